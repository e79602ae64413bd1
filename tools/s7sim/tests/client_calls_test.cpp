// Every call the sensor makes, through the real Snap7 client, against
// simulated controllers that behave normally.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <numeric>

#include "simulator_process.h"
#include "test_client.h"

namespace {

// Each simulated controller listens on its own loopback address, and a test chooses a controller
// by the address it connects to.
const char* const PlantS7 = "127.0.0.11";
const char* const SecondS7 = "127.0.0.14";
const char* const LogoUnit = "127.0.0.12";
const char* const LargeS7 = "127.0.0.15";

// The tests below depend on these lines. Slot 2 and pdu 480 are what ConnectTo(PlantS7, 0, 2) and
// the PDU cases expect. The four OB lines give the count of 4 and the list order 1, 35, 100, 82.
// The DB range 1 to 300 gives the 300-entry list. The \x00 escapes in OB 82 become NUL bytes in
// its eight-byte texts, as ReadingBlockInfo checks.
const std::string PlantConfig = R"(# the controller most tests talk to
address 127.0.0.11
rack 0
slot 2
pdu 480
clock 2026-12-15 10:30:45
block OB 1 "MAIN" "PROGRAM" "SIEMENS"
block OB 35 "Cyc_Int" "timing" "jsmith"
block OB 100 "" "" ""
block OB 82 " diag\x00 x" "\x00\x00\x00\x00\x00\x00\x00A" "12345678"
block FB 10 "valve" "" ""
block FB 5 "motor" "" ""
block FC 1 "calc" "" ""
blocks DB 1 300 "" "" ""
block SFC 0 "SET_CLK" "CLK" "SIEMENS"
block SFB 4 "TON" "IEC" "SIEMENS"
)";

// Rack 1 and slot 3 make a rack 0 slot 2 connect fail here, and pdu 240 caps what any client
// negotiates. The invalid clock is read back with tm_mon 12.
const std::string SecondConfig = R"(
address 127.0.0.14
rack 1
slot 3
pdu 240
clock invalid
block OB 1 "" "" ""
)";

// ConnectLogo must present this tsap pair; a swapped pair, a changed pair and a rack-and-slot
// connect are all refused.
const std::string LogoConfig = R"(
address 127.0.0.12
kind logo
tsap 0100 0200
clock host
)";

// This is the largest DB range the configuration format takes, served through a 240-byte PDU so
// the list needs the most telegrams.
const std::string LargeConfig = R"(
address 127.0.0.15
pdu 240
blocks DB 1 8192 "" "" ""
)";

// One simulator process serves every test in the suite. SetUpTestSuite starts it with all four
// configurations, and TearDownTestSuite ends it by destroying it.
class SimulatedPlant : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        Simulator = std::make_unique<SimulatedControllers>(
            std::vector<std::string>{PlantConfig, SecondConfig, LogoConfig, LargeConfig});
        // A failed ASSERT only returns from SetUpTestSuite. SetUp therefore checks Ready again, so
        // each test fails by itself instead of running against a process that is not there.
        ASSERT_TRUE(Simulator->Ready());
    }
    static void TearDownTestSuite() { Simulator.reset(); }

    void SetUp() override { ASSERT_TRUE(Simulator->Ready()); }

    static std::unique_ptr<SimulatedControllers> Simulator;
};
// The static member must be defined outside the class, and it stays null until SetUpTestSuite
// runs.
std::unique_ptr<SimulatedControllers> SimulatedPlant::Simulator;

// ---- Connection: the TSAPs decide ----

struct ConnectCase {
    const char* Name;
    const char* Address;
    bool Logo;       // connect by TSAP pair rather than rack and slot
    int Rack, Slot;  // or local TSAP, remote TSAP
    // Only the rack-and-slot path passes this to ConnectTo; the TSAP path ignores it.
    std::uint16_t ConnectionType;
    // Decides whether the result must be 0 with the client connected, or
    // Snap7ConnectionRefusedByPeer with it disconnected.
    bool Accepted;
};

// Test names in CTest show the case's name rather than its bytes.
void PrintTo(const ConnectCase& c, std::ostream* os) { *os << c.Name; }

class Connecting : public SimulatedPlant, public testing::WithParamInterface<ConnectCase> {};

TEST_P(Connecting, AcceptsOnlyTheTsapsOfTheController) {
    const ConnectCase& c = GetParam();
    // Each case gets a new client, so no connection carries over from one case to the next.
    TestClient client;
    // On the TSAP path the Rack and Slot fields are narrowed to 16-bit TSAPs, and every value
    // given fits in 16 bits.
    const int result =
        c.Logo ? client.ConnectLogo(c.Address, static_cast<std::uint16_t>(c.Rack), static_cast<std::uint16_t>(c.Slot))
               : client.ConnectTo(c.Address, c.Rack, c.Slot, c.ConnectionType);
    if (c.Accepted) {
        EXPECT_EQ(result, 0) << Snap7ErrorText(result);
        EXPECT_TRUE(client.Connected());
    } else {
        // A refusal must come back as the peer's refusal and not as some other error.
        EXPECT_EQ(result, Snap7ConnectionRefusedByPeer) << Snap7ErrorText(result);
        EXPECT_FALSE(client.Connected());
    }
}

// Snap7 builds the remote TSAP with the connection type in the high byte and rack times 32 plus
// slot in the low byte. Rack 0, slot 2 and type 1 therefore give 0x0102, the pair S7ByTsapPair
// sends directly. WrongRack sends 0x0122 and WrongSlot sends 0x0101. The last argument names each
// instance after its Name.
INSTANTIATE_TEST_SUITE_P(Tsaps, Connecting,
                         testing::Values(ConnectCase{"Pg", PlantS7, false, 0, 2, 1, true},
                                         ConnectCase{"Op", PlantS7, false, 0, 2, 2, true},
                                         ConnectCase{"S7Basic", PlantS7, false, 0, 2, 3, true},
                                         ConnectCase{"ConnectionType0", PlantS7, false, 0, 2, 0, false},
                                         ConnectCase{"ConnectionType4", PlantS7, false, 0, 2, 4, false},
                                         ConnectCase{"WrongSlot", PlantS7, false, 0, 1, 1, false},
                                         ConnectCase{"WrongRack", PlantS7, false, 1, 2, 1, false},
                                         ConnectCase{"OtherRackAndSlot", SecondS7, false, 1, 3, 1, true},
                                         ConnectCase{"DefaultSlotOnOtherController", SecondS7, false, 0, 2, 1, false},
                                         ConnectCase{"S7ByTsapPair", PlantS7, true, 0x1000, 0x0102, 0, true},
                                         ConnectCase{"LogoPair", LogoUnit, true, 0x0100, 0x0200, 0, true},
                                         ConnectCase{"LogoSwappedPair", LogoUnit, true, 0x0200, 0x0100, 0, false},
                                         ConnectCase{"LogoWrongLocal", LogoUnit, true, 0x0300, 0x0200, 0, false},
                                         ConnectCase{"LogoByRackAndSlot", LogoUnit, false, 0, 2, 1, false}),
                         [](const testing::TestParamInfo<ConnectCase>& info) { return std::string(info.param.Name); });

// ---- PDU size: the smaller of the client's request and the controller's maximum ----

struct PduCase {
    const char* Name;
    const char* Address;
    int Rack, Slot;
    // Requested is the size the client asks for. Negotiated is the smaller of Requested and the
    // controller's pdu line.
    int Requested;
    int Negotiated;
};

// Test names in CTest show the case's name rather than its bytes.
void PrintTo(const PduCase& c, std::ostream* os) { *os << c.Name; }

class NegotiatingPdu : public SimulatedPlant, public testing::WithParamInterface<PduCase> {};

TEST_P(NegotiatingPdu, TakesTheSmallerSize) {
    const PduCase& c = GetParam();
    TestClient client;
    client.SetPduRequest(c.Requested);
    ASSERT_EQ(client.ConnectTo(c.Address, c.Rack, c.Slot), 0);
    EXPECT_EQ(client.NegotiatedPdu(), c.Negotiated);
}

// 240 is under the plant's 480 and stays 240. 960 is cut to the plant's 480. 480 is cut to the
// second controller's 240.
INSTANTIATE_TEST_SUITE_P(Sizes, NegotiatingPdu,
                         testing::Values(PduCase{"ClientSmaller", PlantS7, 0, 2, 240, 240},
                                         PduCase{"ControllerMaximum", PlantS7, 0, 2, 960, 480},
                                         PduCase{"SmallController", SecondS7, 1, 3, 480, 240}),
                         [](const testing::TestParamInfo<PduCase>& info) { return std::string(info.param.Name); });

// A request of 64 bytes makes the connect itself fail with Snap7NegotiatingPdu.
TEST_F(SimulatedPlant, RefusesAPduTooSmallForItsAnswers) {
    TestClient client;
    client.SetPduRequest(64);
    EXPECT_EQ(client.ConnectTo(PlantS7, 0, 2), Snap7NegotiatingPdu);
}

// ---- Block directory ----

class ConnectedToPlant : public SimulatedPlant {
  protected:
    // The base SetUp runs first so a missing simulator fails before the connect. gtest builds the
    // fixture anew for each test, so every test gets its own freshly connected Client.
    void SetUp() override {
        SimulatedPlant::SetUp();
        ASSERT_EQ(Client.ConnectTo(PlantS7, 0, 2), 0);
    }
    TestClient Client;
};

TEST_F(ConnectedToPlant, CountsTheBlocksOfAllSevenTypes) {
    // The list starts zeroed, so any count the answer leaves unset reads 0. The plant has no SDB
    // blocks.
    BlocksList counts{};
    ASSERT_EQ(Client.ListBlocks(counts), 0);
    EXPECT_EQ(counts.OBCount, 4);
    EXPECT_EQ(counts.FBCount, 2);
    EXPECT_EQ(counts.FCCount, 1);
    EXPECT_EQ(counts.DBCount, 300);
    EXPECT_EQ(counts.SDBCount, 0);
    EXPECT_EQ(counts.SFCCount, 1);
    EXPECT_EQ(counts.SFBCount, 1);
}

// Numbers come back in the order they are configured, not sorted: OB 100 before OB 82, and FB 10
// before FB 5.
TEST_F(ConnectedToPlant, ListsBlockNumbersInTheConfiguredOrder) {
    const auto obs = Client.ListBlocksOfType(Snap7BlockOB);
    EXPECT_EQ(obs.Result, 0);
    EXPECT_EQ(obs.Numbers, (std::vector<std::uint16_t>{1, 35, 100, 82}));
    const auto fbs = Client.ListBlocksOfType(Snap7BlockFB);
    EXPECT_EQ(fbs.Result, 0);
    EXPECT_EQ(fbs.Numbers, (std::vector<std::uint16_t>{10, 5}));
    const auto sfcs = Client.ListBlocksOfType(Snap7BlockSFC);
    EXPECT_EQ(sfcs.Numbers, (std::vector<std::uint16_t>{0}));
}

TEST_F(ConnectedToPlant, DeliversALongListInSeveralTelegrams) {
    // 300 numbers need three telegrams of a 480-byte PDU.
    std::vector<std::uint16_t> expected(300);
    // The expected numbers are 1 through 300, one for each block of the DB range.
    std::iota(expected.begin(), expected.end(), 1);
    const auto dbs = Client.ListBlocksOfType(Snap7BlockDB);
    EXPECT_EQ(dbs.Result, 0) << Snap7ErrorText(dbs.Result);
    EXPECT_EQ(dbs.Numbers, expected);
}

TEST_F(ConnectedToPlant, ReportsAPartialReadWhenTheBufferIsSmaller) {
    // The second argument caps the buffer at 100 entries. The client keeps the first 100 numbers
    // and reports Snap7PartialDataRead instead of 0.
    const auto dbs = Client.ListBlocksOfType(Snap7BlockDB, 100);
    EXPECT_EQ(dbs.Result, Snap7PartialDataRead);
    ASSERT_EQ(dbs.Numbers.size(), 100u);
    EXPECT_EQ(dbs.Numbers.front(), 1);
    EXPECT_EQ(dbs.Numbers.back(), 100);
}

// Asking for the list of a type with no blocks is refused, not answered with an empty list.
TEST_F(ConnectedToPlant, RefusesTheListOfATypeItHasNoBlocksOf) {
    const auto sdbs = Client.ListBlocksOfType(Snap7BlockSDB);
    EXPECT_EQ(sdbs.Result, Snap7ItemNotAvailable);
    EXPECT_TRUE(sdbs.Numbers.empty());
}

// At two bytes each, 8192 numbers come to 16384 bytes. That is many times what one 240-byte PDU
// carries, so this test runs the longest chain of follow-up telegrams.
TEST_F(SimulatedPlant, DeliversTheLargestListThroughASmallPdu) {
    TestClient client;
    ASSERT_EQ(client.ConnectTo(LargeS7, 0, 2), 0);
    ASSERT_EQ(client.NegotiatedPdu(), 240);
    const auto dbs = client.ListBlocksOfType(Snap7BlockDB);
    EXPECT_EQ(dbs.Result, 0) << Snap7ErrorText(dbs.Result);
    ASSERT_EQ(dbs.Numbers.size(), 8192u);
    EXPECT_EQ(dbs.Numbers.front(), 1);
    EXPECT_EQ(dbs.Numbers.back(), 8192);
}

// Header, Family and Author hold the exact eight bytes the client must return, padding included.
// SubBlockType is the BlkType value expected for the block's type.
struct InfoCase {
    const char* Name;
    int Type;
    int Number;
    std::string Header, Family, Author;
    int SubBlockType;
};

// Test names in CTest show the case's name rather than its bytes.
void PrintTo(const InfoCase& c, std::ostream* os) { *os << c.Name; }

class ReadingBlockInfo : public ConnectedToPlant, public testing::WithParamInterface<InfoCase> {};

TEST_P(ReadingBlockInfo, GivesTheConfiguredTextsByteForByte) {
    const InfoCase& c = GetParam();
    const BlockInfoResult info = Client.BlockInfo(c.Type, c.Number);
    ASSERT_EQ(info.Result, 0) << Snap7ErrorText(info.Result);
    // The texts are compared as full eight-byte strings, so NUL padding and embedded NULs must
    // match byte for byte.
    EXPECT_EQ(info.Header(), c.Header);
    EXPECT_EQ(info.Family(), c.Family);
    EXPECT_EQ(info.Author(), c.Author);
    EXPECT_EQ(info.Info.BlkNumber, c.Number);
    EXPECT_EQ(info.Info.BlkType, c.SubBlockType);
}

using namespace std::string_literals;
// A block configured with "" as a text returns eight NULs.
const std::string AllNul(8, '\0');
// The s suffix makes each literal a std::string of its full length; without it, the string would
// end at the first \0. Only "12345678" has no NUL, so it needs no suffix.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadingBlockInfo,
    testing::Values(
        InfoCase{"Capitals", Snap7BlockOB, 1, "MAIN\0\0\0\0"s, "PROGRAM\0"s, "SIEMENS\0"s, 0x08},
        InfoCase{"MixedAndLowerCase", Snap7BlockOB, 35, "Cyc_Int\0"s, "timing\0\0"s, "jsmith\0\0"s, 0x08},
        InfoCase{"AllNul", Snap7BlockOB, 100, AllNul, AllNul, AllNul, 0x08},
        InfoCase{"BlanksNulsAndDigits", Snap7BlockOB, 82, " diag\0 x"s, "\0\0\0\0\0\0\0A"s, "12345678", 0x08},
        InfoCase{"FunctionBlock", Snap7BlockFB, 5, "motor\0\0\0"s, AllNul, AllNul, 0x0E},
        InfoCase{"Function", Snap7BlockFC, 1, "calc\0\0\0\0"s, AllNul, AllNul, 0x0C},
        InfoCase{"DataBlock", Snap7BlockDB, 300, AllNul, AllNul, AllNul, 0x0A},
        InfoCase{"SystemFunction", Snap7BlockSFC, 0, "SET_CLK\0"s, "CLK\0\0\0\0\0"s, "SIEMENS\0"s, 0x0D},
        InfoCase{"SystemFunctionBlock", Snap7BlockSFB, 4, "TON\0\0\0\0\0"s, "IEC\0\0\0\0\0"s, "SIEMENS\0"s, 0x0F}),
    [](const testing::TestParamInfo<InfoCase>& info) { return std::string(info.param.Name); });

// OB 2 is not configured, DB 301 is one past the range 1 to 300, and SDB 0 belongs to a type that
// has no blocks.
TEST_F(ConnectedToPlant, RefusesTheInfoOfABlockItDoesNotHave) {
    EXPECT_EQ(Client.BlockInfo(Snap7BlockOB, 2).Result, Snap7ItemNotAvailable);
    EXPECT_EQ(Client.BlockInfo(Snap7BlockDB, 301).Result, Snap7ItemNotAvailable);
    EXPECT_EQ(Client.BlockInfo(Snap7BlockSDB, 0).Result, Snap7ItemNotAvailable);
    // The connection stays usable after a refusal.
    EXPECT_EQ(Client.BlockInfo(Snap7BlockOB, 1).Result, 0);
}

// The capped read leaves the DB list unfinished. The next request must still get exactly the four
// OB numbers, so nothing left over from the interrupted list may leak into it.
TEST_F(ConnectedToPlant, AnswersAListAfterAnInterruptedOne) {
    ASSERT_EQ(Client.ListBlocksOfType(Snap7BlockDB, 100).Result, Snap7PartialDataRead);
    EXPECT_EQ(Client.ListBlocksOfType(Snap7BlockOB).Numbers.size(), 4u);
}

// ---- Clock ----

TEST_F(ConnectedToPlant, ReadsAFixedClock) {
    // In struct tm, tm_year counts from 1900 and tm_mon from 0. So 126 and 11 are the configured
    // year less 1900 and the configured month less 1.
    const ClockResult clock = Client.ReadClock();
    ASSERT_EQ(clock.Result, 0) << Snap7ErrorText(clock.Result);
    EXPECT_EQ(clock.Time.tm_year, 126);
    EXPECT_EQ(clock.Time.tm_mon, 11);
    EXPECT_EQ(clock.Time.tm_mday, 15);
    EXPECT_EQ(clock.Time.tm_hour, 10);
    EXPECT_EQ(clock.Time.tm_min, 30);
    EXPECT_EQ(clock.Time.tm_sec, 45);
    EXPECT_EQ(clock.Time.tm_wday, 2);  // a Tuesday
}

// tm_mon 12 is month 13 counted from 0. The read itself still succeeds and passes the out-of-range
// month through unchanged.
TEST_F(SimulatedPlant, ReadsAnInvalidClockAsMonth13) {
    TestClient client;
    ASSERT_EQ(client.ConnectTo(SecondS7, 1, 3), 0);
    const ClockResult clock = client.ReadClock();
    ASSERT_EQ(clock.Result, 0);
    EXPECT_EQ(clock.Time.tm_mon, 12);
}

TEST_F(SimulatedPlant, ReadsTheHostClockFromALogoUnit) {
    TestClient client;
    ASSERT_EQ(client.ConnectLogo(LogoUnit, 0x0100, 0x0200), 0);
    // The read is taken between two host clock samples. The one-second margin on each side allows
    // for rounding to whole seconds.
    const std::time_t before = std::time(nullptr);
    ClockResult clock = client.ReadClock();
    const std::time_t after = std::time(nullptr);
    ASSERT_EQ(clock.Result, 0) << Snap7ErrorText(clock.Result);
    // Setting -1 lets mktime work out daylight saving itself. mktime reads the fields as local
    // time, so the bounds hold only if the unit reports the host's local time.
    clock.Time.tm_isdst = -1;
    const std::time_t read = std::mktime(&clock.Time);
    EXPECT_GE(read, before - 1);
    EXPECT_LE(read, after + 1);
}

}  // namespace
