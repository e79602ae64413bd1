#pragma once
// A pcap file of raw IPv4 packets, written by all connections at once.
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "bytes.h"

namespace s7sim {

class PcapFile {
  public:
    // Nothing, with the reason in error, when the file cannot be created.
    static std::unique_ptr<PcapFile> Create(const std::string& path, std::string& error);
    ~PcapFile();
    PcapFile(const PcapFile&) = delete;
    PcapFile& operator=(const PcapFile&) = delete;

    // Stamped with the current time and flushed, so that the file is
    // complete whenever the simulator stops.
    void WritePacket(ByteView packet);

  private:
    explicit PcapFile(std::FILE* file) : File(file) {}

    std::FILE* File;
    std::mutex Lock;
};

}  // namespace s7sim
