#pragma once
// Turns what one connection sent and received into the TCP/IPv4 packets a
// capture on loopback would have shown: handshake, data segments with
// running sequence numbers, and the closing FIN exchange.
#include <cstdint>

#include "bytes.h"
#include "pcap_file.h"

namespace s7sim {

struct Endpoint {
    std::uint32_t Address = 0;  // host byte order
    std::uint16_t Port = 0;
};

class TcpRecorder {
  public:
    // With no file, nothing is recorded.
    TcpRecorder(PcapFile* file, Endpoint client, Endpoint server);

    void Opened();
    void FromClient(ByteView payload);
    void FromServer(ByteView payload);
    void Closed(bool byServer);

  private:
    void Segment(bool fromServer, std::uint8_t flags, ByteView payload);

    PcapFile* File;
    Endpoint Client, Server;
    std::uint32_t ClientSequence = 0x1000;
    std::uint32_t ServerSequence = 0x8000;
    std::uint16_t PacketId = 1;
};

}  // namespace s7sim
