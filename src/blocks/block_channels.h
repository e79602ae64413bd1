#pragma once
#include <string>

struct RunContext;

// The one line naming the controller's description and the requested block
// type, how many listed blocks get no channel when the table could not hold
// them all, and then the summary's names (SummaryNamesText, may be empty);
// left out once an error has been reported.
void WriteHeaderText(RunContext& ctx, const std::string& summaryNames);

// The header text, then one channel per used entry in table order,
// describing bare entries from the controller's block information while the
// connection and the run budget last. With the summary every block is read
// first, and the header text names the blocks behind its counts.
void WriteBlockResult(RunContext& ctx);
