/*
 * Tests the message that CheckSettings gives for the first setting that cannot serve a connection.
 * ProblemOf feeds every line both to ApplySettingLine and to NoteRequiredLine, so the check sees
 * the parsed values together with what NoteRequiredLine recorded. A passing Result becomes an
 * empty string. The cases fix the order address, rack, slot and the wording for missing, empty,
 * non-numeric and out-of-range values, including the hint that quotes a line that only looks like
 * the key.
 */
#include "profile/profile_problem.h"

#include <gtest/gtest.h>

#include <vector>

#include "profile/profile_lines.h"

namespace {

// The settings pass in memory: every line applied and noted.
std::string ProblemOf(const std::vector<std::string>& lines) {
    ProfileSettings settings;
    RequiredLines required;
    for (const std::string& line : lines) {
        ApplySettingLine(settings, line);
        NoteRequiredLine(required, line);
    }
    // An empty string means no problem; otherwise the failure's Reason is the text that the cases
    // compare.
    const Result<> valid = CheckSettings(settings, required);
    return valid ? std::string() : valid.Reason();
}

// The first of address, rack and slot that cannot serve, and why; a line
// that only looks like its key is named, as written.
TEST(SettingsProblem, FirstCauseInTheOrderAddressRackSlot) {
    // Well-formed lines for each required key; each case swaps one of them out to cause one
    // problem.
    const std::string address = "IP-Addr....: 127.0.0.1";
    const std::string rack = "SPS-Rack...: 0";
    const std::string slot = "SPS-Slot...: 2";
    // Extra leading blanks and a plus sign still pass. Of several look-alike address lines, the
    // first one is quoted in the hint. An empty value after a look-alike is reported as empty, not
    // missing. When rack and slot are both bad, only the rack is named. A value too large for int
    // is reported as not a whole number, not as out of range.
    const struct {
        std::vector<std::string> Lines;
        std::string Problem;
    } cases[] = {
        {{address, rack, slot}, ""},
        {{"IP-Addr....:  x", "SPS-Rack...:  7", "SPS-Slot...: +31"}, ""},
        {{}, "IP-Addr....: missing"},
        {{"* DB.1: Only references", rack}, "IP-Addr....: missing"},
        {{rack, slot}, "IP-Addr....: missing"},
        {{address, rack}, "SPS-Slot...: missing"},
        {{address, slot}, "SPS-Rack...: missing"},
        {{address, "IP-Addr....: ", rack, slot}, "IP-Addr....: empty"},
        {{"IP-Addr....:", rack, slot},
         "IP-Addr....: missing (the line \"IP-Addr....:\" is not recognised: write the key exactly as \"IP-Addr....: \", "
         "one blank after the colon)"},
        {{"IP-Addr...: 127.0.0.1", rack, slot},
         "IP-Addr....: missing (the line \"IP-Addr...: 127.0.0.1\" is not recognised: write the key exactly as "
         "\"IP-Addr....: \", one blank after the colon)"},
        {{"ip-addr....: 127.0.0.1", " IP-Addr ....: 127.0.0.2", rack, slot},
         "IP-Addr....: missing (the line \"ip-addr....: 127.0.0.1\" is not recognised: write the key exactly as "
         "\"IP-Addr....: \", one blank after the colon)"},
        {{address, "SPS-Rack...:0", slot},
         "SPS-Rack...: missing (the line \"SPS-Rack...:0\" is not recognised: write the key exactly as \"SPS-Rack...: \", "
         "one blank after the colon)"},
        {{address, rack, "SPS-Slot....: 2"},
         "SPS-Slot...: missing (the line \"SPS-Slot....: 2\" is not recognised: write the key exactly as "
         "\"SPS-Slot...: \", one blank after the colon)"},
        {{address, rack, "SPS-Slot: 2", "SPS-Slot...: "}, "SPS-Slot...: empty"},
        {{address, rack, "SPS-Slots..: 2"}, "SPS-Slot...: missing"},  // another word, not a near miss
        {{address, "SPS-Rack...: x", "SPS-Slot...: x"}, "SPS-Rack...: \"x\" is not a whole number"},
        {{address, rack, "SPS-Slot...: 2 "}, "SPS-Slot...: \"2 \" is not a whole number"},
        {{address, rack, "SPS-Slot...: 1.5"}, "SPS-Slot...: \"1.5\" is not a whole number"},
        {{address, "SPS-Rack...: 8", slot}, "SPS-Rack...: 8 is not within 0 to 7"},
        {{address, "SPS-Rack...: -1", "SPS-Slot...: -1"}, "SPS-Rack...: -1 is not within 0 to 7"},
        {{address, rack, "SPS-Slot...: 32"}, "SPS-Slot...: 32 is not within 0 to 31"},
        {{address, rack, "SPS-Slot...: 99999999999"}, "SPS-Slot...: \"99999999999\" is not a whole number"},
    };
    for (const auto& c : cases) EXPECT_EQ(ProblemOf(c.Lines), c.Problem) << ::testing::PrintToString(c.Lines);
}

}  // namespace
