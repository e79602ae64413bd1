#include "blocks/block_summary.h"

#include <gtest/gtest.h>

namespace {

std::vector<FoundBlock> Names(int from, int to) {
    std::vector<FoundBlock> names;
    for (int n = from; n <= to; ++n) names.push_back({"DB" + std::to_string(n), {}});
    return names;
}

// Missing blocks as the summary finds them: named after each reference text's key.
std::vector<FoundBlock> Missing(const std::vector<std::string>& references) {
    std::vector<FoundBlock> missing;
    missing.reserve(references.size());
    for (const std::string& reference : references) missing.push_back({ReferenceName(reference), reference});
    return missing;
}

// A part per count above 0, ten names at most; a missing block is named
// after its reference text's key, whatever that holds.
TEST(SummaryNamesText, NamesTheBlocksBehindEachCount) {
    const struct {
        SummaryBlocks Blocks;
        std::string Text;
    } cases[] = {
        {{}, ""},
        {{{{"DB20", ""}, {"DB21", ""}}, Missing({"DB.5: Valves"}), false, {}, {}}, " | new: DB20, DB21 | missing: DB5"},
        {{{}, Missing({"DB.5: Valves", "DB.10 : Blank before the colon", "DB.010: Leading zero"}), false, {}, {}},
         " | missing: DB5, DB10 , DB010"},
        {{Names(1, 10), {}, false, {}, {}}, " | new: DB1, DB2, DB3, DB4, DB5, DB6, DB7, DB8, DB9, DB10"},
        {{Names(1, 11), {}, false, {}, {}}, " | new: DB1, DB2, DB3, DB4, DB5, DB6, DB7, DB8, DB9, DB10 and 1 more"},
        {{Names(1, 400), {}, false, {}, {}}, " | new: DB1, DB2, DB3, DB4, DB5, DB6, DB7, DB8, DB9, DB10 and 390 more"},
        {{{}, {}, true, {}, {}}, ""},
        {{{{"DB20", ""}}, Missing({"DB.5: Valves"}), true, {{"DB7", ""}, {"DB20", ""}}, {{"DB9", ""}}},
         " | new: DB20 | missing: DB5 | changed: DB7, DB20 | not verified: DB9"},
        {{{}, {}, true, Names(1, 12), {}}, " | changed: DB1, DB2, DB3, DB4, DB5, DB6, DB7, DB8, DB9, DB10 and 2 more"},
    };
    for (const auto& c : cases) EXPECT_EQ(SummaryNamesText(c.Blocks), c.Text);
}

}  // namespace
