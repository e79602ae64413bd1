// The change log's lines: one per block an accept changed, whole, with its
// five fields.
#include "capture/change_log.h"

#include <gtest/gtest.h>

#include "blocks/block_fingerprint.h"
#include "capture/capture_fixture.h"

namespace {

const std::string Settings = "IP-Addr....: 127.0.0.25\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2\r\n";
const BlockType FC = *BlockTypeNamed("FC");
const platform::LocalDateTime Time{2026, 3, 7, {9, 5, 1}};

TEST(ChangeLogLine, FiveFieldsByTabsEndedByCrLf) {
    const struct {
        std::string User;
        BlockChange Change;
        std::string Expected;
    } cases[] = {
        {"mmeier",
         {"FC.2", "changed load 1234 -> 1236"},
         "2026-03-07 09:05:01\tmmeier\tLine1.Prf\tFC.2\tchanged load 1234 -> 1236\r\n"},
        {"1001", {"DB.10", "removed"}, "2026-03-07 09:05:01\t1001\tLine1.Prf\tDB.10\tremoved\r\n"},
        // A TAB or a line end in a field would split the line or shift its fields.
        {"a\tb",
         {"FC.2", "changed name \"X\tY\r\n\" -> \"Z\""},
         "2026-03-07 09:05:01\ta?b\tLine1.Prf\tFC.2\tchanged name \"X?Y??\" -> \"Z\"\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(ChangeLogLine(Time, c.User, "Line1.Prf", c.Change), c.Expected);
}

std::vector<std::pair<std::string, std::string>> Pairs(const std::vector<BlockChange>& changes) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const BlockChange& change : changes) pairs.emplace_back(change.Block, change.What);
    return pairs;
}

// A refresh of FC.1 (changed), FC.2 (new), FC.3 (unchanged), FC.4 (its hash
// added) and FC.9 (gone, two lines): a line each, FC.9 once.
TEST(AcceptedChanges, OneEntryPerBlockThatChanged) {
    BlockInformation changed = SampleBlockInformation(1, "", 0x1A2C);
    changed.LoadSize = 1236;
    const std::string source =
        Settings + "* FC.1: A\r\n" + FingerprintLine(FC, SampleBlockInformation(1)) + "\r\n* FC.3: C\r\n" +
        FingerprintLine(FC, SampleBlockInformation(3), BlockHash{HashCover::Upload, SampleHash(3)}) +
        "\r\n* FC.4: D\r\n" + FingerprintLine(FC, SampleBlockInformation(4)) + "\r\n* FC.9: Gone\r\n" +
        FingerprintLine(FC, SampleBlockInformation(9)) + "\r\n";
    const TypeCaptureRun run = RunTypeCapture(
        FC, source, {1, 2, 3, 4},
        {{1, changed}, {2, SampleBlockInformation(2)}, {3, SampleBlockInformation(3)}, {4, SampleBlockInformation(4)}},
        FingerprintMode::Refresh, true,
        {{1, SampleHash(1)}, {2, SampleHash(2)}, {3, SampleHash(3)}, {4, SampleHash(4)}});
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"FC.1", "changed checksum 1A2B -> 1A2C, load 1234 -> 1236, code hash added to the fingerprint line"},
        {"FC.2", "added"},
        {"FC.4", "changed code hash added to the fingerprint line"},
        {"FC.9", "removed"},
    };
    EXPECT_EQ(Pairs(AcceptedChanges({run.Capture})), expected);
}

// The log is UTF-8: a header text of an ANSI profile is taken as Windows-1252.
TEST(AcceptedChanges, AnsiTextsInUtf8) {
    const std::string source =
        Settings + "* FC.1: A\r\n" + FingerprintLine(FC, SampleBlockInformation(1, "V\xC4")) + "\r\n";
    const TypeCaptureRun run =
        RunTypeCapture(FC, source, {1}, {{1, SampleBlockInformation(1, "W\xC4")}}, FingerprintMode::Refresh);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"FC.1", "changed name \"V\xC3\x84\" -> \"W\xC3\x84\""}};
    EXPECT_EQ(Pairs(AcceptedChanges({run.Capture})), expected);
}

}  // namespace
