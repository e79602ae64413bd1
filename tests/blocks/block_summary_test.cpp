#include "blocks/block_summary.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Names(int from, int to) {
    std::vector<std::string> names;
    for (int n = from; n <= to; ++n) names.push_back("DB" + std::to_string(n));
    return names;
}

// A part per count above 0, ten names at most; a missing block is named
// after its reference text's key, whatever that holds.
TEST(SummaryNamesText, NamesTheBlocksBehindEachCount) {
    const struct {
        SummaryBlocks Blocks;
        std::string Text;
    } cases[] = {
        {{}, ""},
        {{{"DB20", "DB21"}, {"DB.5: Valves"}, false, {}, {}}, " | new: DB20, DB21 | missing: DB5"},
        {{{}, {"DB.5: Valves", "DB.10 : Blank before the colon", "DB.010: Leading zero"}, false, {}, {}},
         " | missing: DB5, DB10 , DB010"},
        {{Names(1, 10), {}, false, {}, {}}, " | new: DB1, DB2, DB3, DB4, DB5, DB6, DB7, DB8, DB9, DB10"},
        {{Names(1, 11), {}, false, {}, {}}, " | new: DB1, DB2, DB3, DB4, DB5, DB6, DB7, DB8, DB9, DB10 and 1 more"},
        {{Names(1, 400), {}, false, {}, {}}, " | new: DB1, DB2, DB3, DB4, DB5, DB6, DB7, DB8, DB9, DB10 and 390 more"},
        {{{}, {}, true, {}, {}}, ""},
        {{{"DB20"}, {"DB.5: Valves"}, true, {"DB7", "DB20"}, {"DB9"}},
         " | new: DB20 | missing: DB5 | changed: DB7, DB20 | not verified: DB9"},
        {{{}, {}, true, Names(1, 12), {}}, " | changed: DB1, DB2, DB3, DB4, DB5, DB6, DB7, DB8, DB9, DB10 and 2 more"},
    };
    for (const auto& c : cases) EXPECT_EQ(SummaryNamesText(c.Blocks), c.Text);
}

}  // namespace
