/*
 * Tests how single profile lines set the fields of ProfileSettings, and how plc type, rack and
 * slot text is read. Read applies each line in order to one default ProfileSettings, so a later
 * line with the same key overwrites an earlier one, and a line with no recognised key leaves the
 * settings as they were. The cases pin exact key matching (case, dot count and the one blank after
 * the colon), a cut of values to 99 characters, and the first-character mapping of the connection
 * type. They also pin the decimal rules of ParseDecimalInteger and the ranges that ParseRack and
 * ParseSlot add on top of it.
 */
#include "profile/profile_lines.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Applies the lines in their given order to fresh default settings; the tests rely on that order
// to check which line wins.
ProfileSettings Read(const std::vector<std::string>& lines) {
    ProfileSettings settings;
    for (const std::string& line : lines) ApplySettingLine(settings, line);
    return settings;
}

TEST(ProfileLines, EachKeyAssignsItsSetting) {
    const ProfileSettings s = Read({
        "IP-Addr....: 10.0.0.1 ",
        "SPS-Rack...: 0",
        "SPS-Slot...: 2",
        "SPS-Type...: S7-300",
        "SPS-Local..: 01.00",
        "SPS-Remote.: 02.00",
        "SPS-ConTyp.: OP",
        "SPS-Async..: Yes",
        "SPS-Profile: Line 3",
        "Description: Packaging",
    });
    EXPECT_EQ(s.IpAddress, "10.0.0.1 ");  // values are not trimmed
    EXPECT_EQ(s.RackText, "0");
    EXPECT_EQ(s.SlotText, "2");
    EXPECT_EQ(s.PlcType, "S7-300");
    EXPECT_EQ(s.LocalTsap, "01.00");
    EXPECT_EQ(s.RemoteTsap, "02.00");
    // The value "OP" gives connection type 2, by its first character, as the cases of the third
    // test show.
    EXPECT_EQ(s.ConnectionType, 2u);
    EXPECT_TRUE(s.AsyncAccess);
    EXPECT_EQ(s.ProfileLabel, "Line 3");
    EXPECT_EQ(s.Description, "Packaging");
}

TEST(ProfileLines, KeysMatchExactlyAndTheLastLineWins) {
    // Keys are case-sensitive: a lower-case key is ignored and IpAddress keeps its empty default.
    EXPECT_EQ(Read({"ip-addr....: 1.2.3.4"}).IpAddress, "");
    // Three dots instead of four also miss the key.
    EXPECT_EQ(Read({"IP-Addr...: 1.2.3.4"}).IpAddress, "");
    // Without the blank after the colon the key is not recognised either.
    EXPECT_EQ(Read({"IP-Addr....:1.2.3.4"}).IpAddress, "");
    EXPECT_EQ(Read({"IP-Addr....: 1.2.3.4", "IP-Addr....: 5.6.7.8"}).IpAddress, "5.6.7.8");
    // An empty value still counts as a line with that key, so it overwrites the earlier address.
    EXPECT_EQ(Read({"IP-Addr....: 1.2.3.4", "IP-Addr....: "}).IpAddress, "");
    // A 120-character value is kept as its first 99 characters.
    EXPECT_EQ(Read({"Description: " + std::string(120, 'd')}).Description, std::string(99, 'd'));
    // The key must start the line; a reference line that holds it further on sets nothing.
    EXPECT_EQ(Read({"* DB.1: IP-Addr....: 1.2.3.4"}).IpAddress, "");
}

TEST(ProfileLines, ConnectionTypeFromItsFirstCharacter) {
    // No line leaves the default 1; a value starting with 'P' gives 1, 'O' gives 2 and 'S' gives
    // 3, while an empty value or any other first character, even lower case, gives 0.
    // "SPS-ConTyp.:" without its blank is no key line, so the default 1 stays, and because the
    // last line wins, "x" after "OP" yields 0.
    const struct {
        std::vector<std::string> Lines;
        unsigned Type;
    } cases[] = {
        {{}, 1},
        {{"SPS-ConTyp.: PG"}, 1},
        {{"SPS-ConTyp.: OP"}, 2},
        {{"SPS-ConTyp.: S7 Basic"}, 3},
        {{"SPS-ConTyp.: pg"}, 0},
        {{"SPS-ConTyp.: Basic"}, 0},
        {{"SPS-ConTyp.: "}, 0},
        {{"SPS-ConTyp.:"}, 1},
        {{"SPS-ConTyp.: OP", "SPS-ConTyp.: x"}, 0},
    };
    // The lines are printed on a failure, since several cases expect the same type.
    for (const auto& c : cases) EXPECT_EQ(Read(c.Lines).ConnectionType, c.Type) << ::testing::PrintToString(c.Lines);
}

// Only a value starting with the exact text "Yes" sets the flag, and a later "No" does not clear
// it.
TEST(ProfileLines, AsyncAccessOnlySwitchesOn) {
    EXPECT_TRUE(Read({"SPS-Async..: Yes please"}).AsyncAccess);
    EXPECT_FALSE(Read({"SPS-Async..: YES"}).AsyncAccess);
    EXPECT_FALSE(Read({"SPS-Async..: yes"}).AsyncAccess);
    EXPECT_TRUE(Read({"SPS-Async..: Yes", "SPS-Async..: No"}).AsyncAccess);
}

// Only the exact upper-case "S7 - " loses the blanks around its dash; any other spelling passes
// through unchanged.
TEST(ProfileLines, PlcTypeNormalisation) {
    EXPECT_EQ(NormalisePlcType("S7 - 400"), "S7-400");
    EXPECT_EQ(NormalisePlcType("S7 - "), "S7-");
    EXPECT_EQ(NormalisePlcType("s7 - 400"), "s7 - 400");
    EXPECT_EQ(NormalisePlcType("S7 -400"), "S7 -400");
    EXPECT_EQ(NormalisePlcType("LOGO!"), "LOGO!");
}

TEST(ProfileLines, RackAndSlotAreDecimalIntegers) {
    // Leading blanks, one optional sign and leading zeros are accepted within the int range;
    // trailing blanks, a tab, a lone or doubled sign, any other character and overflow give
    // nullopt. -2147483647 - 1 writes the int minimum without the literal 2147483648, which does
    // not fit int.
    const struct {
        const char* Text;
        std::optional<int> Value;
    } cases[] = {
        {"0", 0},
        {"2", 2},
        {"  7", 7},
        {"-1", -1},
        {"+3", 3},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"2 ", std::nullopt},
        {"x", std::nullopt},
        {"1x", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"\t1", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseDecimalInteger(c.Text), c.Value) << '"' << c.Text << '"';
}

// Only what the connection can address: a rack beyond 7 or a slot beyond 31
// would reach another CPU's address.
TEST(ProfileLines, RackAndSlotWithinWhatTheConnectionAddresses) {
    // Rack takes 0 to 7 and slot 0 to 31, both checked after the decimal parse, so "-0" passes as
    // 0 and "8" is only a valid slot.
    const struct {
        const char* Text;
        std::optional<int> Rack;
        std::optional<int> Slot;
    } cases[] = {
        {"0", 0, 0},
        {"7", 7, 7},
        {"  +2", 2, 2},
        {"8", std::nullopt, 8},
        {"31", std::nullopt, 31},
        {"32", std::nullopt, std::nullopt},
        {"33", std::nullopt, std::nullopt},
        {"-1", std::nullopt, std::nullopt},
        {"-0", 0, 0},
        {"2147483647", std::nullopt, std::nullopt},
        {"x", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseRack(c.Text), c.Rack) << '"' << c.Text << '"';
        EXPECT_EQ(ParseSlot(c.Text), c.Slot) << '"' << c.Text << '"';
    }
}

}  // namespace
