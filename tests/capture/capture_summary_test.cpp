/*
 * Checks the summary of three captures built with the shared fixture: OB with one named block, DB
 * with several kinds of trouble, and FC with nothing listed.
 */
#include "capture/capture_summary.h"

#include <gtest/gtest.h>

#include "capture/capture_fixture.h"

namespace {

// Each type's block lines and its counts in the order of the types, the
// blocks to edit by hand after all of them.
TEST(CaptureSummary, PerTypeInTurnThenTheBlocksToEditByHand) {
    const std::string settings = "IP-Addr....: 127.0.0.25\r\n";
    const BlockType ob = *BlockTypeNamed("OB");
    const BlockType db = *BlockTypeNamed("DB");
    // The block's name gives its new reference line text, so OB counts no line without text.
    const TypeCapture obs = RunTypeCapture(ob, settings, {1}, {{1, SampleBlockInformation(1, "MAIN")}}).Capture;
    // Information exists only for DB 1 and 4. DB 3 and 4 already have one-character text and land
    // in the edit-by-hand list. DB 5's malformed line is kept and not read, leaving 2 and 3 as the
    // two refusals. DB 999 is kept though not listed.
    const TypeCapture dbs =
        RunTypeCapture(db, settings + "* DB.3:x\r\n* DB.4:y\r\n* DB.5: Kept\r\n= DB.5: broken\r\n* DB.999: Gone\r\n",
                       {1, 2, 3, 4, 5}, {{1, SampleBlockInformation(1)}, {4, SampleBlockInformation(4)}})
            .Capture;
    // FC lists no block, so both of its lines count as references to blocks not on the controller.
    const TypeCapture fc =
        RunTypeCapture(*BlockTypeNamed("FC"), settings + "* FC.7: Old\r\n* FC.8: Old\r\n", {}, {}).Capture;
    EXPECT_EQ(CaptureSummary({obs, dbs, fc}),
              "OB: 1 block, 1 new reference line, 0 without text, 1 fingerprint line added, 0 changed\n"
              "DB.5: fingerprint line malformed: 'broken' is no field (a name, a blank, a value); --refresh rewrites "
              "it\n"
              "DB: 5 blocks, 2 new reference lines, 2 without text, 2 fingerprint lines added, 0 changed, 2 block "
              "information refused, 1 reference to blocks not on the controller (kept)\n"
              "FC: 0 blocks, 0 new reference lines, 0 without text, 0 fingerprint lines added, 0 changed, 2 "
              "references to blocks not on the controller (kept)\n"
              "To edit by hand (a reference line with one character after the colon sets them): DB.3: DB.4:\n");
}

}  // namespace
