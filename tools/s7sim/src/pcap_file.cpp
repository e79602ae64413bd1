/*
 * Writes a pcap capture. Create opens the file and writes the global header once. Each WritePacket
 * call then appends one record header and the packet bytes, and flushes them. The mutex covers
 * only the writes, so when threads stamp their packets at the same moment, each record header
 * still lands next to its own bytes.
 */
#include "pcap_file.h"

#include <cerrno>
#include <chrono>
#include <cstring>

namespace s7sim {

namespace {

constexpr std::uint32_t PcapMagic = 0xA1B2C3D4;  // microsecond stamps, in the writer's byte order
constexpr std::uint16_t VersionMajor = 2;
constexpr std::uint16_t VersionMinor = 4;
constexpr std::uint32_t SnapLength = 65535;
constexpr std::uint32_t LinkTypeRawIp = 101;

// The fields follow the order of the pcap global header, with the zone offset and accuracy written
// as 0.
struct FileHeader {
    std::uint32_t Magic;
    std::uint16_t Major, Minor;
    std::int32_t ZoneOffset;
    std::uint32_t Accuracy;
    std::uint32_t SnapLength;
    std::uint32_t LinkType;
};

struct RecordHeader {
    std::uint32_t Seconds, Microseconds, Captured, Original;
};

}  // namespace

std::unique_ptr<PcapFile> PcapFile::Create(const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = path + ": " + std::strerror(errno);
        return nullptr;
    }
    const FileHeader header{PcapMagic, VersionMajor, VersionMinor, 0, 0, SnapLength, LinkTypeRawIp};
    std::fwrite(&header, sizeof header, 1, file);
    std::fflush(file);
    return std::unique_ptr<PcapFile>(new PcapFile(file));
}

PcapFile::~PcapFile() { std::fclose(File); }

void PcapFile::WritePacket(ByteView packet) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    const auto length = static_cast<std::uint32_t>(packet.size());
    // The time is split into whole seconds and the remainder in microseconds: 1,700,000,123,456 µs
    // gives 1,700,000 s and 123,456 µs. Captured and original length are equal, since the packet
    // is written whole.
    const RecordHeader record{static_cast<std::uint32_t>(micros / 1000000),
                              static_cast<std::uint32_t>(micros % 1000000), length, length};
    const std::lock_guard<std::mutex> guard(Lock);
    std::fwrite(&record, sizeof record, 1, File);
    std::fwrite(packet.data(), 1, packet.size(), File);
    std::fflush(File);
}

}  // namespace s7sim
