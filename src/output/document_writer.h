#pragma once
// What one kind of result document writes at each of its points: a table per
// dialect, chosen once the dialect is known (SelectDialect), and one for a
// program without a document that takes the errors itself (SendErrorsTo).
// Tables name their slots (.Fatal = ...), so that no two are swapped.
#include <cstddef>
#include <string>

#include "output/result_writers.h"

struct Report;

// A slot that every table fills: a table that leaves it out, or fills it
// with nullptr, does not compile.
template <typename Function>
class RequiredSlot;

template <typename... Parameters>
class RequiredSlot<void(Parameters...)> {
  public:
    constexpr RequiredSlot(void (*function)(Parameters...)) : Function(function) {}
    RequiredSlot(std::nullptr_t) = delete;
    void operator()(Parameters... parameters) const { Function(parameters...); }

  private:
    void (*Function)(Parameters...);
};

struct DocumentWriter {
    RequiredSlot<void(Report&, const std::string& message)> Fatal;  // the one-shot error document, ended
    RequiredSlot<void(Report&, const std::string& message)> Error;  // one error within the open document
    RequiredSlot<void(Report&)> Header;
    RequiredSlot<void(Report&)> Footer;
    RequiredSlot<void(Report&)> AbandonedEnd;  // the end after the error that abandons a run
    RequiredSlot<void(Report&, const std::string& text)> Text;
    // Called once the channel is counted in the ChannelCount.
    RequiredSlot<void(Report&, const std::string& name, const std::string& value, const std::string& unit)> Channel;
    // Left out by a document without limits on its channels: a run then
    // writes no limit channel (WritesLimitChannels).
    void (*LimitChannel)(Report& report, const std::string& name, std::size_t value, LimitKind limit,
                         const std::string& message) = nullptr;
};

extern const DocumentWriter XmlDocument;
extern const DocumentWriter StatisticDocument;
extern const DocumentWriter ConTextDocument;
