#pragma once
#include <optional>
#include <string>

#include "blocks/block_inventory.h"

struct Controller;
struct Report;
struct RunRequest;

// The one line naming the controller's description and the requested block
// type, how many listed blocks get no channel when the table could not hold
// them all (and that the summary channels count them, when they are
// written), and then the summary's names (SummaryNamesText, may be empty);
// from its start (RunText; none after a failure before the blocks were
// examined).
void WriteHeaderText(Report& report, const BlockInventory& inventory, const std::optional<std::string>& start,
                     const std::string& summaryNames, bool summaryWritten);

// Every table entry examined in table order (bare entries described from
// the controller's block information while the connection and the run
// budget last), then the header text and one channel per entry. With the
// summary channels (asked for by summary), and in a dialect that names the
// blocks found whatever Summary= says (NamesFoundBlocks), the header text
// names the blocks behind the summary's counts; the summary channels stand
// before the block channels. The description is the controller's, from its
// profile.
void WriteBlockResult(Controller& plc, Report& report, BlockInventory& inventory, const RunRequest& request,
                      const std::string& description, bool summary);
