#pragma once
// A block's information with every field set, each number told apart from
// the others: as the sensor decodes it, and DB 10 "VALVES" as the client
// library fills its record.
#include <cstdint>
#include <string>

#include "plc/s7_client.h"
#include "plc/s7_records.h"

// Language DB (5), flags 01, mc7 1000, load 1234, local 20, sbb 28, version
// 1.1, code 2024-03-01, interface 2024-02-11, no family or author; the
// number, header name and checksum as given.
inline BlockInformation SampleBlockInformation(std::uint16_t number, const std::string& name = "",
                                               int checksum = 0x1A2B) {
    return BlockInformation{.Number = number,
                            .Language = 5,
                            .Flags = 0x01,
                            .Mc7Size = 1000,
                            .LoadSize = 1234,
                            .LocalData = 20,
                            .SbbLength = 28,
                            .Checksum = checksum,
                            .Version = 0x11,
                            .CodeDate = CivilDate{2024, 3, 1},
                            .InterfaceDate = CivilDate{2024, 2, 11},
                            .Author = "",
                            .Family = "",
                            .HeaderName = name};
}

// SampleBlockInformation(10, "VALVES") as the library's record of it: the
// dates as it renders them, each text ended by a NUL.
inline BlockInfo SampleBlockInfoRecord() {
    return BlockInfo{0x41, 10, 5, 0x01, 1000, 1234, 20, 28, 0x1A2B, 0x11, "2024/03/01", "2024/02/11", "", "", "VALVES"};
}
