#pragma once
#include <string>

#include "blocks/block_inventory.h"

struct Controller;
struct Report;
struct RunRequest;

// A run of one type summed up, without block channels (Summary=Only, and
// every run of the plugin dialect): only fingerprinted blocks are read, then
// the header text naming the blocks behind the counts, the errors of the
// reads, the summary channels (two, or four with fingerprint lines of the
// type) and the summary for a document that writes it at its end. When the
// inventory cannot be counted (InventoryCounted), the errors alone.
void WriteSummaryResult(Controller& plc, Report& report, BlockInventory& inventory, const RunRequest& request,
                        const std::string& description);
