#pragma once
// What one kind of result document writes at each of its points: a table per
// dialect, chosen once the dialect is known (SelectDialect), and one for a
// program without a document that takes the errors itself (SendErrorsTo).
#include <string>

struct Report;

struct DocumentWriter {
    void (*Fatal)(Report& report, const std::string& message);  // the one-shot error document, ended
    void (*Error)(Report& report, const std::string& message);  // one error within the open document
    void (*Header)(Report& report);
    void (*Footer)(Report& report);
    void (*AbandonedEnd)(Report& report);  // the end after the error that abandons a run
    void (*Text)(Report& report, const std::string& text);
    // Called once the channel is counted in the ChannelCount.
    void (*Channel)(Report& report, const std::string& name, const std::string& value, const std::string& unit);
};

extern const DocumentWriter XmlDocument;
extern const DocumentWriter StatisticDocument;
extern const DocumentWriter ConTextDocument;
extern const DocumentWriter ErrorSinkDocument;
