// The block information fields a block line sets, as the Snap7 client
// decodes them: each configured value in the client's field of the same
// meaning, and today's defaults where a line sets none; the dates as the
// configured days, whatever the time zone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>

#include "simulator_process.h"
#include "test_client.h"

namespace {

const char* const FieldsS7 = "127.0.0.17";

const std::string FieldsConfig = R"(address 127.0.0.17
block OB 1 "" "" ""
block DB 7 "" "" ""
block FB 300 "VALVE" "CTRL" "ME" checksum=1A2B code=2024-03-01T12:30:15 interface=2024-02-11 load=70000 mc7=512 local=36 sbb=28 version=2.3 language=SCL flags=0B
block FC 9 "" "" "" checksum=FFFF code=1984-01-01 interface=2163-06-06T23:59:59 load=4294967295 mc7=65535 local=65535 sbb=65535 version=15.15 language=255 flags=FF
block SFC 0 "" "" "" checksum=0 load=0 mc7=0 local=0 version=0.0 language=0 flags=0
)";

// West of Greenwich, where the local date of a day's midnight UTC is the
// day before: the client must still give the day the answer carries. New
// York's rules spelled out, so that no zone database is needed.
class WestOfUtc {
  public:
    WestOfUtc() {
        if (const char* zone = std::getenv("TZ")) Saved = zone;
        setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
        tzset();
    }
    ~WestOfUtc() {
        if (Saved) {
            setenv("TZ", Saved->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    WestOfUtc(const WestOfUtc&) = delete;
    WestOfUtc& operator=(const WestOfUtc&) = delete;

    // Whether the zone took: the first midnight UTC is still 31 December.
    static bool InEffect() {
        const std::time_t epoch = 0;
        std::tm local{};
        return localtime_r(&epoch, &local) != nullptr && local.tm_mday == 31;
    }

  private:
    std::optional<std::string> Saved;
};

struct DecodedCase {
    const char* Name;
    int Type, Number;
    int BlkType, BlkLang, BlkFlags, MC7Size, LoadSize, LocalData, SBBLength, CheckSum, Version;
    std::string CodeDate, IntfDate;
};

// Test names in CTest show the case's name rather than its bytes.
void PrintTo(const DecodedCase& c, std::ostream* os) { *os << c.Name; }

class DecodingBlockInformation : public testing::TestWithParam<DecodedCase> {
  protected:
    static void SetUpTestSuite() { Simulator = std::make_unique<SimulatedControllers>(std::vector{FieldsConfig}); }
    static void TearDownTestSuite() { Simulator.reset(); }
    void SetUp() override {
        ASSERT_TRUE(Simulator->Ready());
        ASSERT_TRUE(WestOfUtc::InEffect());
    }

    static std::unique_ptr<SimulatedControllers> Simulator;
    WestOfUtc Zone;
};
std::unique_ptr<SimulatedControllers> DecodingBlockInformation::Simulator;

TEST_P(DecodingBlockInformation, GivesEachConfiguredValueItsClientField) {
    const DecodedCase& c = GetParam();
    TestClient client;
    ASSERT_EQ(client.ConnectTo(FieldsS7, 0, 2), 0);
    const BlockInfoResult info = client.BlockInfo(c.Type, c.Number);
    ASSERT_EQ(info.Result, 0) << Snap7ErrorText(info.Result);
    const BlockInfo& got = info.Info;
    EXPECT_EQ(got.BlkType, c.BlkType);
    EXPECT_EQ(got.BlkNumber, c.Number);
    EXPECT_EQ(got.BlkLang, c.BlkLang);
    EXPECT_EQ(got.BlkFlags, c.BlkFlags);
    EXPECT_EQ(got.MC7Size, c.MC7Size);
    EXPECT_EQ(got.LoadSize, c.LoadSize);
    EXPECT_EQ(got.LocalData, c.LocalData);
    EXPECT_EQ(got.SBBLength, c.SBBLength);
    EXPECT_EQ(got.CheckSum, c.CheckSum);
    EXPECT_EQ(got.Version, c.Version);
    EXPECT_EQ(std::string(got.CodeDate), c.CodeDate);
    EXPECT_EQ(std::string(got.IntfDate), c.IntfDate);
}

INSTANTIATE_TEST_SUITE_P(Fields, DecodingBlockInformation,
                         testing::Values(DecodedCase{"DefaultsOfACodeBlock", Snap7BlockOB, 1, 0x08, 1, 0x01, 38, 142,
                                                     20, 0, 1 ^ 0x5A5A, 0x01, "2024/01/01", "2024/01/01"},
                                         DecodedCase{"DefaultsOfADataBlock", Snap7BlockDB, 7, 0x0A, 5, 0x01, 38, 142, 0,
                                                     0, 7 ^ 0x5A5A, 0x01, "2024/01/01", "2024/01/01"},
                                         DecodedCase{"EveryField", Snap7BlockFB, 300, 0x0E, 4, 0x0B, 512, 70000, 36, 28,
                                                     0x1A2B, 0x23, "2024/03/01", "2024/02/11"},
                                         // The client holds the load size in a signed int: 4294967295 comes out as -1.
                                         DecodedCase{"LargestValues", Snap7BlockFC, 9, 0x0C, 255, 0xFF, 65535, -1,
                                                     65535, 65535, 0xFFFF, 0xFF, "1984/01/01", "2163/06/06"},
                                         DecodedCase{"Zeros", Snap7BlockSFC, 0, 0x0D, 0, 0x00, 0, 0, 0, 0, 0, 0x00,
                                                     "2024/01/01", "2024/01/01"}),
                         [](const testing::TestParamInfo<DecodedCase>& info) { return std::string(info.param.Name); });

}  // namespace
