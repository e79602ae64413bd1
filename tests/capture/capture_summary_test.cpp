#include "capture/capture_summary.h"

#include <gtest/gtest.h>

namespace {

TEST(CaptureSummary, CountsPerTypeAndTheBlocksToEditByHand) {
    const TypeCapture ob{*BlockTypeNamed("OB"), 1, {{1, "Main", false}}, {}, 0};
    const TypeCapture db{*BlockTypeNamed("DB"), 5, {{1, "", false}, {2, "", true}, {4, "Values", false}}, {3, 5}, 1};
    const TypeCapture fc{*BlockTypeNamed("FC"), 0, {}, {}, 2};
    EXPECT_EQ(CaptureSummary({ob, db, fc}),
              "OB: 1 block, 1 new line, 0 without text\n"
              "DB: 5 blocks, 3 new lines, 2 without text (1 block information refused), 1 reference to blocks not on "
              "the controller (kept)\n"
              "FC: 0 blocks, 0 new lines, 0 without text, 2 references to blocks not on the controller (kept)\n"
              "To edit by hand (a reference line with one character after the colon sets them): DB.3: DB.5:\n");
}

}  // namespace
