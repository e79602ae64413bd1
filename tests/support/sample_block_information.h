#pragma once
// A block's information with every field set, each number told apart from
// the others: as the sensor decodes it, and DB 10 "VALVES" as the client
// library fills its record.
#include <cstdint>
#include <cstring>
#include <string>

#include "plc/s7_client.h"
#include "plc/s7_records.h"

// Language DB (5), flags 01, mc7 1000, load 1234, local 20, sbb 28, version
// 1.1, code 2024-03-01, interface 2024-02-11, no family or author; the
// number, header name and checksum as given.
inline BlockInformation SampleBlockInformation(std::uint16_t number, const std::string& name = "",
                                               int checksum = 0x1A2B) {
    BlockInformation information;
    information.Number = number;
    information.Language = 5;
    information.Flags = 0x01;
    information.Mc7Size = 1000;
    information.LoadSize = 1234;
    information.LocalData = 20;
    information.SbbLength = 28;
    information.Checksum = checksum;
    information.Version = 0x11;
    information.CodeDate = CivilDate{2024, 3, 1};
    information.InterfaceDate = CivilDate{2024, 2, 11};
    information.HeaderName = name;
    return information;
}

// SampleBlockInformation(10, "VALVES") as the library's record of it: the dates as it
// renders them, each text ended by a NUL.
inline BlockInfo SampleBlockInfoRecord() {
    BlockInfo info{};
    info.BlkType = 0x41;
    info.BlkNumber = 10;
    info.BlkLang = 5;
    info.BlkFlags = 0x01;
    info.MC7Size = 1000;
    info.LoadSize = 1234;
    info.LocalData = 20;
    info.SBBLength = 28;
    info.CheckSum = 0x1A2B;
    info.Version = 0x11;
    std::memcpy(info.CodeDate, "2024/03/01", 11);
    std::memcpy(info.IntfDate, "2024/02/11", 11);
    std::memcpy(info.Header, "VALVES", 7);
    return info;
}
