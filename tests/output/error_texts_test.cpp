// The bounded forms of a run's errors: the one text of an Xml document and
// the error lines of the other dialects.
#include "output/error_texts.h"

#include <gtest/gtest.h>

namespace {

// Builds count messages numbered from 1, so Errors(3) gives "Block-Info DB 1" to "Block-Info DB
// 3"; a count of 0 or less gives an empty list.
std::vector<std::string> Errors(int count, const std::string& stem = "Block-Info DB ") {
    std::vector<std::string> errors;
    for (int n = 1; n <= count; ++n) errors.push_back(stem + std::to_string(n));
    return errors;
}

// The rows show that one error joins the header after " - ", several are counted before up to five
// names, and the rest become " and N more". The limit counts characters, so a UTF-8 character
// counts once and is never split, while a byte that is not valid UTF-8 counts as one character.
TEST(TextWithErrors, CountsAndNamesWithinTheLimit) {
    const std::string header = "(SPS) Line 3: Check/Verify Blocks for DB,";
    // The first five messages of Errors(5) joined by "; ", which is what both the five-error and
    // the 120-error rows expect.
    const std::string twelve = "Block-Info DB 1; Block-Info DB 2; Block-Info DB 3; Block-Info DB 4; Block-Info DB 5";
    // Each row gives a name for the trace, the header, the errors, the character limit and the
    // expected text.
    const struct {
        const char* Name;
        std::string Header;
        std::vector<std::string> Errors;
        std::size_t Limit;
        std::string Text;
    } cases[] = {
        {"no error", header, {}, 2000, header},
        {"one error as it is",
         header,
         {"Unit Connection: SPS TCP : Connection refused"},
         2000,
         header + " - Unit Connection: SPS TCP : Connection refused"},
        {"no header text",
         "",
         {"Unit Connection: SPS TCP : Connection refused"},
         2000,
         "Unit Connection: SPS TCP : Connection refused"},
        {"few counted and named", header, Errors(3), 2000,
         header + " - 3 errors: Block-Info DB 1; Block-Info DB 2; Block-Info DB 3"},
        {"five named", "", Errors(5), 2000, "5 errors: " + twelve},
        {"many: five named, the rest counted", "", Errors(120), 2000, "120 errors: " + twelve + " and 115 more"},
        // "5 errors: " (10), 14 a message, "; " between, " and 3 more" (11): 51 for two.
        {"long messages: fewer named until it fits", "", Errors(5, std::string(13, 'e')), 51,
         "5 errors: eeeeeeeeeeeee1; eeeeeeeeeeeee2 and 3 more"},
        {"none named when not one fits", "H", Errors(2, std::string(60, 'e')), 50, "H - 2 errors"},
        {"a single long error is counted", "H", {std::string(60, 'e')}, 50, "H - 1 error"},
        {"a header too long alone is cut", std::string(60, 'h'), Errors(2), 50, std::string(50, 'h')},
        // 46 characters in 48 bytes.
        {"UTF-8 counted by characters",
         "\xC3\xBC" + std::string(38, 'x'),
         {"\xC3\xBC"
          "ber"},
         46,
         "\xC3\xBC" + std::string(38, 'x') +
             " - \xC3\xBC"
             "ber"},
        {"UTF-8 never cut inside a character",
         std::string(49, 'h') + "\xC3\xBC\xC3\xBC",
         {},
         50,
         std::string(49, 'h') + "\xC3\xBC"},
        {"Windows-1252 one byte a character", std::string(49, 'h') + "\xFC\xFC", {}, 50, std::string(49, 'h') + "\xFC"},
    };
    // The case name is attached to any failure, because every row shares the one expectation
    // below.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TextWithErrors(c.Header, c.Errors, c.Limit), c.Text);
    }
}

// No more than five lines stay as they are, and any further errors become one counting line, so
// six errors give five lines plus "... and 1 more".
TEST(BoundedErrorLines, FiveThenTheRestCounted) {
    EXPECT_EQ(BoundedErrorLines({}), std::vector<std::string>{});
    EXPECT_EQ(BoundedErrorLines(Errors(5)), Errors(5));
    std::vector<std::string> six = Errors(5);
    six.push_back("... and 1 more");
    EXPECT_EQ(BoundedErrorLines(Errors(6)), six);
}

// A refused block is an error of the run only where nothing counts it; a
// trace error is one for Xml, but leaves a plugin's count standing.
TEST(MakesRunAnError, ARefusedBlockOnlyWithoutCountsATraceErrorNotForTheCount) {
    // Each row gives the kind and whether blocks were counted, then the expected MakesRunAnError
    // and MakesCountUnknown results.
    const struct {
        ErrorKind Kind;
        bool BlocksCounted;
        bool RunError;
        bool CountUnknown;
    } cases[] = {
        {ErrorKind::Run, true, true, true},
        {ErrorKind::Run, false, true, true},
        {ErrorKind::BlockRefused, true, false, false},
        {ErrorKind::BlockRefused, false, true, true},
        {ErrorKind::Trace, true, true, false},
        {ErrorKind::Trace, false, true, false},
    };
    for (const auto& c : cases) {
        // Twice the kind's value plus the 0 or 1 of the flag gives each row its own number for the
        // trace.
        SCOPED_TRACE(static_cast<int>(c.Kind) * 2 + c.BlocksCounted);
        EXPECT_EQ(MakesRunAnError(c.Kind, c.BlocksCounted), c.RunError);
        EXPECT_EQ(MakesCountUnknown(c.Kind, c.BlocksCounted), c.CountUnknown);
    }
}

}  // namespace
