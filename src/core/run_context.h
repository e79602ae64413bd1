#pragma once
// All run-wide state of one sensor run, owned by the run sequence and passed
// explicitly to the functions of every subsystem.
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/block_table.h"
#include "core/client_handle.h"
#include "core/output_dialect.h"
#include "core/profile_settings.h"
#include "core/run_clock.h"
#include "platform/platform.h"

struct DocumentWriter;

struct RunContext {
    std::vector<std::string> Arguments;  // arguments 1 to 5 as the command line gave them
    std::string StartDirectory;
    std::string ArgumentLine;
    std::string HomeDirectory;
    OutputDialect Dialect = OutputDialect::Xml;
    const DocumentWriter* Writer = nullptr;  // the dialect's, chosen with it (SelectDialect)
    std::string ProfilePath;
    ProfileSettings Settings;
    platform::FileHandle TraceFile;  // open while the trace is open
    bool TraceFailed = false;        // a line could not be written to the trace, which was closed then
    bool DocumentOpen = false;       // from the header to the end of the document
    bool ErrorFlag = false;
    // While held (HoldErrors), the errors wait here, unwritten and unflagged.
    std::optional<std::vector<std::string>> HeldErrors;
    bool ConnectionLost = false;  // a call failed at the TCP or ISO level: ask nothing more
    // An answer was not the one to its request, or contradicted itself: the
    // connection counts as lost, and nothing of this run is summed up.
    bool BrokenAnswer = false;
    int ChannelCount = 0;
    ClientHandle Client;
    int BlockTypeIndex = 0;
    std::string BlockTypeWord;
    BlockTable Blocks;
    // For the summary channels (Summary=On): the entry text up to its colon of
    // every block the controller listed, those beyond the table included, and
    // the reference text of the first line of the type that describes each
    // block, in the profile's order.
    bool Summary = false;
    bool BlockListRead = false;   // the block list was read without error
    bool ReferencesRead = false;  // the profile was read to its end for the merge
    std::set<std::string> ListedBlocks;
    std::vector<std::string> DescribingReferences;
    // The listed blocks that the table cannot hold, by key: each entry merged
    // with the profile's references as a table entry is. They get no channel
    // and no block information is read for them; the summary counts them and
    // the header text says how many there are.
    std::map<std::string, std::string> BlocksBeyondTable;

    std::ostream* Out = nullptr;  // the result document's destination
    // Where a program without a result document (the profile capture) takes
    // the errors that would go into the document (SendErrorsTo).
    std::function<void(const std::string&)> ErrorSink;

    // The pauses, the trace's time of day and the run's seconds; tests replace it.
    RunClock* TimeSource = &SystemClock();
    // The run budget: seconds from RunStart after which the controller is
    // asked nothing more (0: none).
    double RunStart = 0;
    int RunBudgetSeconds = 0;
    bool RunBudgetUsedUp = false;  // found used up and reported: ask nothing more

    // Argument i (1-based) as given, or empty.
    std::string Argument(std::size_t i) const {
        return i >= 1 && i <= Arguments.size() ? Arguments[i - 1] : std::string();
    }
};
