#pragma once
// What one run of the sensor found, typed: the value that each result
// document renders once, at the run's end. The run's steps add to it as they
// decide; none of them writes a line of the document.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/block_finding.h"
#include "core/run_summary.h"

// What a failure stands for.
enum class ErrorKind {
    // The run could not do its work: the connection failed or was lost, an
    // answer was broken, the block list or the profile could not be read,
    // the run budget ran out.
    Run,
    // The trace file could not be written any more: what the run found is
    // whole, but the trace that the person setting the sensor up reads is
    // not.
    Trace,
    // One block's information or code was refused while the rest was read:
    // that block is not verified (or not described), which the summary's
    // counts show.
    BlockRefused,
};

// One failure on the way, in the order they happened.
struct RunFailure {
    // The step that failed as the documents name it ("Block-Info DB 11"),
    // empty for a failure of the run as a whole (the run budget, the trace).
    std::string Step;
    // The whole message, trimmed: "Block-Info DB 11: SPS CPU : Item not available".
    std::string Message;
    ErrorKind Kind = ErrorKind::Run;
    // The library's result code of a controller call; 0 for any other failure.
    int Code = 0;
};

// A count's limit: above 0 the sensor goes into Warning or Error, with the
// message.
enum class LimitKind { Warning, Error };
struct ChannelLimit {
    LimitKind Kind;
    std::string Message;
};

// A listed block's channel: its name ("DB10: Valves"), its number (the
// channel's value) and what the run found of it.
struct BlockChannel {
    std::string Name;
    std::uint16_t Number = 0;
    BlockFinding Finding;
};

// A count channel, with its limit when it has one.
struct CountChannel {
    std::string Name;
    std::size_t Value = 0;
    std::optional<ChannelLimit> Limit;
};

using ResultChannel = std::variant<BlockChannel, CountChannel>;

struct RunResult {
    // What the run is about: the controller's description, or the profile's
    // name while there is none.
    std::string Subject;
    // The header text: what the run looked at and what it found, when it got
    // as far as to say.
    std::optional<std::string> Text;
    std::vector<RunFailure> Failures;
    // In their order: the count channels first where a run writes them.
    std::vector<ResultChannel> Channels;
    // What the run counted, once it could count.
    std::optional<RunSummary> Summary;
};

// Whether a channel counts blocks with a limit: the document can then alarm
// on a refused block without calling the run an error.
bool BlocksCounted(const RunResult& result);
// The last failure's message; empty without one.
std::string LastFailure(const RunResult& result);
