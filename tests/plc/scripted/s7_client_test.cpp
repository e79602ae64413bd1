/*
 * Tests TS7Client, the wrapper around the library client, against the scripted library: its
 * lifetime calls, connected state, PDU sizes, PLC clock and system status lists. It also tests the
 * free functions ErrorText and TmToDateTime. Each test sets answers through Script() and checks
 * either the recorded calls or the wrapper's results. TmToDateTime is checked on its own against a
 * table of valid and invalid broken-down times.
 */
#include "plc/s7_client.h"

#include <cstring>

#include "plc/scripted/scripted_library.h"
#include "support/s7_protocol.h"

namespace {

using S7ClientTest = ScriptedTest;

TEST_F(S7ClientTest, CreatedAndReleasedWithTheLibraryClient) {
    { TS7Client client; }
    EXPECT_EQ(Script().Calls, (std::vector<std::string>{"Create", "Destroy"}));
}

TEST_F(S7ClientTest, ConnectedOnlyWhenTheCallSucceedsAndSaysSo) {
    TS7Client client;
    // Answers are used in order. The third answer says connected, but the call itself fails, so
    // Connected is false.
    Script().ConnectedAnswers = {1, 0, 1};
    EXPECT_TRUE(client.Connected());
    EXPECT_FALSE(client.Connected());
    Script().GetConnectedResult = s7::HostUnreachable;
    EXPECT_FALSE(client.Connected());
}

TEST_F(S7ClientTest, PduSizesAreTheTwoOutValuesOrZeroOnFailure) {
    TS7Client client;
    // The values 480 and 240 are the script's defaults. A failing call gives 0 for both.
    EXPECT_EQ(client.PduRequested(), 480);
    EXPECT_EQ(client.PduNegotiated(), 240);
    Script().PduResult = -1;
    EXPECT_EQ(client.PduRequested(), 0);
    EXPECT_EQ(client.PduNegotiated(), 0);
}

TEST_F(S7ClientTest, ClockValueWrittenOnlyOnSuccess) {
    TS7Client client;
    Script().Clock = std::tm{};
    Script().Clock.tm_mday = 15;
    Script().Clock.tm_mon = 11;
    Script().Clock.tm_year = 126;
    Script().Clock.tm_hour = 12;
    double value = 7;
    EXPECT_EQ(client.GetPlcDateTime(value), 0);
    // tm_mon 11 and tm_year 126 mean 15 December 2026. That is day 46371 counted from 30 December
    // 1899, and noon adds 0.5.
    EXPECT_DOUBLE_EQ(value, 46371.5);
    Script().ClockResult = s7::ItemNotAvailable;
    value = 7;
    EXPECT_EQ(client.GetPlcDateTime(value), s7::ItemNotAvailable);
    // On failure the caller's value is left as it was.
    EXPECT_DOUBLE_EQ(value, 7);
}

TEST_F(S7ClientTest, ErrorTextIsTheLibrarysTextOrTheFallback) {
    EXPECT_EQ(ErrorText(s7::ItemNotAvailable), " CPU : text of 12582912");
    Script().ErrorTextFillsBuffer = true;
    // A buffer filled with 1024 'x' and no NUL comes back as exactly those 1024 characters.
    EXPECT_EQ(ErrorText(1), std::string(1024, 'x'));
    Script().ErrorTextResult = -1;
    // A failing result gives the fallback even though the buffer holds text.
    EXPECT_EQ(ErrorText(1), "LIB : Error getting text");
}

// A system status list: the header's two words apart, the records as they
// came; nothing on a refusal. The list's time is set on every call.
TEST_F(S7ClientTest, SystemStatusListSplitsItsHeaderFromItsRecords) {
    TS7Client client;
    const std::uint16_t length = 4, count = 2;
    std::vector<std::uint8_t> delivered(4);
    // The header words are copied in host byte order. The key id*65536+index matches the one the
    // scripted Cli_ReadSZL builds.
    std::memcpy(delivered.data(), &length, 2);
    std::memcpy(delivered.data() + 2, &count, 2);
    const std::vector<std::uint8_t> records = {1, 2, 3, 4, 5, 6, 7, 8};
    delivered.insert(delivered.end(), records.begin(), records.end());
    Script().SzlLists[0x0232 * 65536 + 4] = delivered;

    SystemStatusList list;
    EXPECT_EQ(client.ReadSzl(0x0232, 4, 1500, list), 0);
    EXPECT_EQ(list.RecordLength, length);
    EXPECT_EQ(list.RecordCount, count);
    EXPECT_EQ(list.Records, records);

    SystemStatusList refused;
    // No list is scripted for this key, so the script refuses it. The calls show the time
    // parameter 32 set before each read, 0 included, and the ids in decimal: 0x0232 as 562 and
    // 0x0424 as 1060.
    EXPECT_EQ(client.ReadSzl(0x0424, 0, 0, refused), 0x00C00000);
    EXPECT_TRUE(refused.Records.empty());
    EXPECT_EQ(Script().Calls, (std::vector<std::string>{"Create", "SetParam 32 1500", "ReadSZL 562 4", "SetParam 32 0",
                                                        "ReadSZL 1060 0"}));
}

// The fields are second, minute, hour, day, zero-based month and years since 1900, so 10:30:45
// adds 37845/86400 of a day. Any field out of range, or a year outside 1 to 9999, gives 0.0.
// Before the epoch, the fraction takes the day's sign: 29 December 1899 06:00 is -1 - 0.25 =
// -1.25.
TEST(TmToDateTime, ValidDatesAndTimesOrZero) {
    const struct {
        BrokenDownTime Time;
        double Value;
    } cases[] = {
        {{0, 0, 0, 30, 11, -1}, 0.0},  // the epoch
        {{0, 0, 12, 15, 11, 126}, 46371.5},
        {{45, 30, 10, 15, 11, 126}, 46371.0 + 37845.0 / 86400.0},
        {{0, 0, 0, 29, 1, 100}, 36585.0},  // 2000 is a leap year
        {{0, 0, 0, 29, 1, 200}, 0.0},      // 2100 is not
        {{0, 0, 0, 29, 1, 124}, 45351.0},  // 2024 is
        {{0, 0, 0, 29, 1, 123}, 0.0},
        {{0, 0, 0, 31, 11, 126}, 46387.0},
        {{0, 0, 0, 1, 12, 126}, 0.0},  // month field 12
        {{0, 0, 0, 0, 0, 126}, 0.0},
        {{0, 0, 24, 1, 0, 126}, 0.0},
        {{0, 60, 0, 1, 0, 126}, 0.0},
        {{60, 0, 0, 1, 0, 126}, 0.0},
        {{0, 0, 0, 31, 11, 8099}, 2958465.0},     // 31 December 9999
        {{0, 0, 0, 1, 0, 8100}, 0.0},             // year 10000
        {{0, 0, 0, 1, 0, -1900}, 0.0},            // year 0
        {{0, 0, 0, 1, 0, 65536 + 126}, 46023.0},  // only the low 16 bits count
        {{0, 0, 6, 29, 11, -1}, -1.25},           // before the epoch
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(TmToDateTime(c.Time), c.Value)
            << c.Time.YearsSince1900 << "-" << c.Time.Month << "-" << c.Time.Day << " " << c.Time.Hour << ":"
            << c.Time.Minute << ":" << c.Time.Second;
    }
}

}  // namespace
