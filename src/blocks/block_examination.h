#pragma once
// The reads a run makes of the listed blocks' information, and what they
// find: a bare block's description from its header texts, a fingerprinted
// block's check against its fingerprint line.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "blocks/block_inventory.h"

struct Controller;
struct Report;

// Which blocks' information a run reads: those the profile does not describe
// (for their descriptions) and those with a fingerprint line, or only the
// latter, where no block channel shows a description.
enum class InformationReads { DescribeAndCheck, CheckOnly };

// Whether the block's information is read.
bool NeedsInformation(const BlockInventory& inventory, const BlockEntry& entry, InformationReads reads);

// The finding of the table's entry at the position, which needs its
// information: one read describes a bare entry from the controller's texts
// (DescribeAndCheck) and checks a fingerprinted one. The reads after the
// table's, readsAfterTable, count among those left unread when the questions
// end. A fingerprinted block whose information differs from its line is read
// a second time: a change is found only when both reads agree.
BlockFinding ExamineEntry(Controller& plc, Report& report, BlockInventory& inventory, std::size_t at,
                          std::size_t readsAfterTable, InformationReads reads);

// A block whose information is not read: its status as the profile gives
// it, (Done) for every block with noCheck; not verified, with why, for a
// block whose fingerprint line is malformed (unless noCheck).
BlockFinding UnreadFinding(const BlockInventory& inventory, const BlockEntry& entry, bool noCheck);

// The recorded information of the fingerprinted blocks beyond the table,
// which have no channel: checked for the summary alone (CheckBeyondTable),
// readsAfter more reads to follow them; those with a malformed line are not
// verified, without a read.
std::vector<const BlockInformation*> FingerprintsBeyondTable(const BlockInventory& inventory);
std::map<std::uint16_t, FingerprintFinding> CheckBeyondTable(Controller& plc, Report& report,
                                                             const BlockInventory& inventory,
                                                             const std::vector<const BlockInformation*>& recorded,
                                                             std::size_t readsAfter);

// The reads that checking every listed block of the inventory against its
// fingerprint line takes (CheckListedBlocks).
std::size_t CheckReads(const BlockInventory& inventory);

// Every listed block of the inventory, found without a header-text read:
// the table's entries in table order and the checks of the fingerprinted
// blocks beyond it; nothing is read with noCheck. readsAfter more reads are
// to follow (another type's), for what is left unread when the questions end.
struct ListedFindings {
    std::vector<BlockFinding> Table;
    std::map<std::uint16_t, FingerprintFinding> Beyond;
};
ListedFindings CheckListedBlocks(Controller& plc, Report& report, BlockInventory& inventory, bool noCheck,
                                 std::size_t readsAfter);
