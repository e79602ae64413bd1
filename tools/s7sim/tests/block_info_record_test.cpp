// The 78 bytes of a block's information record, whole: the defaults a block
// line leaves, every field a line can set, and the far-dates fault.
#include "block_info_record.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "parse_controller_config.h"

namespace {

std::string Hex(const s7sim::Bytes& bytes) {
    std::string text;
    for (const std::uint8_t byte : bytes) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02X ", byte);
        text += digits;
    }
    if (!text.empty()) text.pop_back();
    return text;
}

struct RecordCase {
    const char* Name;
    std::string Type;
    std::string BlockLine;
    s7sim::TimeStamps Stamps;
    std::string Record;  // hex, a blank between bytes
};

// Test names in CTest show the case's name rather than its bytes.
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.Name; }

class BlockInfoRecord : public testing::TestWithParam<RecordCase> {};

TEST_P(BlockInfoRecord, CarriesTheBlockLinesValuesOrTheDefaults) {
    const RecordCase& c = GetParam();
    const auto parsed = s7sim::ParseControllerConfig("address 127.0.0.11\n" + c.BlockLine + "\n");
    ASSERT_EQ(parsed.Error, "");
    const auto type = *s7sim::BlockTypeByName(c.Type);
    ASSERT_EQ(parsed.Config.Blocks[type].size(), 1u);
    EXPECT_EQ(Hex(s7sim::BlockInfoRecord(type, parsed.Config.Blocks[type][0], c.Stamps)), c.Record);
}

using s7sim::TimeStamps;
INSTANTIATE_TEST_SUITE_P(
    Records, BlockInfoRecord,
    testing::Values(
        // Flags 01, language 01, load 142, 2024-01-01 10:00:00, local data 20, MC7 38, version 0.1, number ^ 5A5A.
        RecordCase{"DefaultCodeBlock", "OB", R"(block OB 1 "MAIN" "PROGRAM" "SIEMENS")", TimeStamps::Plausible,
                   "30 38 00 4A 00 00 70 70 00 01 01 08 00 01 00 00 00 8E 00 00 00 00 02 25 51 00 39 12 02 25 51 00 "
                   "39 12 00 00 00 00 00 14 00 26 53 49 45 4D 45 4E 53 00 50 52 4F 47 52 41 4D 00 4D 41 49 4E 00 00 "
                   "00 00 01 00 5A 5B 00 00 00 00 00 00 00 00"},
        // Language 05, no local data.
        RecordCase{"DefaultDataBlock", "DB", R"(block DB 7 "" "" "")", TimeStamps::Plausible,
                   "30 41 00 4A 00 00 70 70 00 01 05 0A 00 07 00 00 00 8E 00 00 00 00 02 25 51 00 39 12 02 25 51 00 "
                   "39 12 00 00 00 00 00 00 00 26 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                   "00 00 01 00 5A 5D 00 00 00 00 00 00 00 00"},
        RecordCase{"EveryField", "FB",
                   R"(block FB 300 "VALVE" "CTRL" "ME" checksum=1A2B code=2024-03-01T12:30:15 interface=2024-02-11 )"
                   "load=70000 mc7=512 local=36 sbb=28 version=2.3 language=SCL flags=0B",
                   TimeStamps::Plausible,
                   "30 45 00 4A 00 00 70 70 00 0B 04 0E 01 2C 00 01 11 70 00 00 00 00 02 AE DF D8 39 4E 00 00 00 00 "
                   "39 3B 00 1C 00 00 00 24 02 00 4D 45 00 00 00 00 00 00 43 54 52 4C 00 00 00 00 56 41 4C 56 45 00 "
                   "00 00 23 00 1A 2B 00 00 00 00 00 00 00 00"},
        // The fault moves the days only: the times of day stay.
        RecordCase{"FarDatesKeepTheTimesOfDay", "OB", R"(block OB 1 "" "" "" code=2024-03-01T12:30:15)",
                   TimeStamps::LastDay,
                   "30 38 00 4A 00 00 70 70 00 01 01 08 00 01 00 00 00 8E 00 00 00 00 02 AE DF D8 FF FF 02 25 51 00 "
                   "FF FF 00 00 00 00 00 14 00 26 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                   "00 00 01 00 5A 5B 00 00 00 00 00 00 00 00"}),
    [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.Name); });

}  // namespace
