#pragma once
// What a run found of the controller's blocks against its profile, typed,
// for the documents that sum a run up: the summary channels and the
// monitoring-plugin status line. Blocks carry the names the summary gives
// them ("DB20"); every other text is made where a document is written.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/block_types.h"

// A block (or a block type) behind a count: its name ("DB20", "SFB") and what
// more there is to tell of it: the reference text of a missing block ("DB.5:
// Valves"), the fields that moved on a changed one ("checksum 1A2B -> 1A2C"),
// why one was not verified or a type not listed; empty for a block that the
// profile does not describe.
struct FoundBlock {
    FoundBlock(std::string name, std::string detail, std::string brief = {})
        : Name(std::move(name)), Detail(std::move(detail)), Brief(std::move(brief)) {}
    std::string Name;
    std::string Detail;
    // A changed block's fields in short, for the one-line texts: "load 1234
    // -> 1236, code hash" (a code hash's values are too long to show there);
    // why a block is not verified where no error of the run says it.
    std::string Brief;
};

// The blocks behind the summary's counts.
struct SummaryBlocks {
    // The blocks the profile does not describe: those of the table in table
    // order, then those beyond it by number.
    std::vector<FoundBlock> NotInProfile;
    // The described blocks that the controller does not list, in the
    // profile's order, named after their reference's key whatever that holds
    // ("DB.010: X" gives "DB010"), with the reference text.
    std::vector<FoundBlock> Missing;
    // Whether the profile has fingerprint lines of the type, and the blocks
    // whose check found a change or could not be made: those of the table in
    // table order, then those beyond it by number.
    bool Fingerprinted = false;
    std::vector<FoundBlock> Changed;
    std::vector<FoundBlock> NotVerified;
};

// The four counts that alert, in the order every document gives them, and
// how much a count above 0 matters: the one rating that the summary
// channels' limits, the plugin's state and its thresholds follow.
enum class AlertCount { NotInProfile, Missing, Changed, NotVerified };
inline constexpr std::array<AlertCount, 4> AlertCounts = {AlertCount::NotInProfile, AlertCount::Missing,
                                                          AlertCount::Changed, AlertCount::NotVerified};
enum class AlertLevel { Warning, Critical };
// A missing or changed block is critical: the program is not what the
// profile holds. A block the profile does not describe, or one that could
// not be checked, is a warning: someone has to look.
AlertLevel LevelOf(AlertCount count);
// The blocks behind the count.
const std::vector<FoundBlock>& BlocksOf(const SummaryBlocks& blocks, AlertCount count);

// What one run counted: the blocks of one type, or of every type (ALL,).
struct RunSummary {
    bool AllTypes = false;
    // The blocks were compared with the profile: not with ALL,NoChk, which
    // only counts them.
    bool Compared = true;
    // The blocks listed of each type, in BlockTypes' order: none for a type
    // whose list was not read, and for every other type in a run of one type.
    std::array<std::optional<std::size_t>, BlockTypes.size()> Listed{};
    // ALL,: the types with blocks whose list was not read (named by their
    // word), with why.
    std::vector<FoundBlock> NotListed;
    SummaryBlocks Blocks;
};

// The blocks named in a one-line text: "DB20, OB1 (code hash), DB10 (load
// 1234 -> 1236) and 3 more", each with its Brief when it has one, ten at
// most (enough to find the blocks in a short line; the count says how many
// more).
std::string NamedBlocks(const std::vector<FoundBlock>& blocks);

// The blocks listed, over every type.
std::size_t ListedBlocks(const RunSummary& summary);
