/*
 * Writes one connection's traffic to a capture file as IPv4/TCP packets. Opened, FromClient,
 * FromServer and Closed each pass Segment a direction, flags and a payload. Segment builds the TCP
 * header and its pseudo-header checksum, wraps it in an IPv4 header, writes the packet and then
 * advances the sender's sequence number. The sequence counters and the packet id carry over from
 * call to call, so the calls must follow the connection's own order, with Opened first and Closed
 * last.
 */
#include "tcp_recorder.h"

namespace s7sim {

namespace {

constexpr std::uint8_t Fin = 0x01, Syn = 0x02, Psh = 0x08, Ack = 0x10;
constexpr std::size_t IpHeaderSize = 20;
constexpr std::size_t TcpHeaderSize = 20;
constexpr std::uint8_t ProtocolTcp = 6;
constexpr std::uint16_t Window = 65535;

// The Internet checksum (RFC 1071): the one's complement of the folded sum of 16-bit words.
std::uint32_t SumOfWords(ByteView bytes) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) sum += WordAt(bytes, i);
    if (bytes.size() % 2 != 0) sum += static_cast<std::uint32_t>(bytes.back()) << 8;
    return sum;
}

// One fold can carry again, which is why this loops: 0x2FFFF folds to 0x10001, then to 0x0002, and
// its complement 0xFFFD is the checksum.
std::uint16_t Checksum(std::uint32_t sum) {
    while (sum > 0xFFFF) sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

void StoreWord(Bytes& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value >> 8);
    bytes[at + 1] = static_cast<std::uint8_t>(value & 0xFF);
}

}  // namespace

TcpRecorder::TcpRecorder(PcapFile* file, Endpoint client, Endpoint server)
    : File(file), Client(client), Server(server) {}

// Each SYN takes one sequence number. So the SYN|ACK acknowledges 0x1001, and the final ACK
// carries sequence 0x1001 and acknowledgement 0x8001.
void TcpRecorder::Opened() {
    Segment(false, Syn, {});
    Segment(true, Syn | Ack, {});
    Segment(false, Ack, {});
}

void TcpRecorder::FromClient(ByteView payload) { Segment(false, Psh | Ack, payload); }

void TcpRecorder::FromServer(ByteView payload) { Segment(true, Psh | Ack, payload); }

void TcpRecorder::Closed(bool byServer) {
    Segment(byServer, Fin | Ack, {});
    Segment(!byServer, Fin | Ack, {});
    Segment(byServer, Ack, {});
}

void TcpRecorder::Segment(bool fromServer, std::uint8_t flags, ByteView payload) {
    // With no file, the counters are not advanced either, because this return comes before them.
    if (File == nullptr) return;
    const Endpoint& from = fromServer ? Server : Client;
    const Endpoint& to = fromServer ? Client : Server;
    std::uint32_t& sequence = fromServer ? ServerSequence : ClientSequence;
    // A SYN carries no acknowledgement; every later segment acknowledges all the peer sent.
    const bool opening = (flags & Syn) && !(flags & Ack);
    const std::uint32_t acknowledged = opening ? 0 : (fromServer ? ClientSequence : ServerSequence);

    Bytes tcp;
    PutWord(tcp, from.Port);
    PutWord(tcp, to.Port);
    PutLong(tcp, sequence);
    PutLong(tcp, acknowledged);
    PutByte(tcp, (TcpHeaderSize / 4) << 4);
    PutByte(tcp, flags);
    PutWord(tcp, Window);
    PutWord(tcp, 0);  // checksum, below
    PutWord(tcp, 0);
    PutBytes(tcp, payload);
    Bytes pseudo;
    PutLong(pseudo, from.Address);
    PutLong(pseudo, to.Address);
    PutWord(pseudo, ProtocolTcp);
    PutWord(pseudo, static_cast<unsigned>(tcp.size()));
    StoreWord(tcp, 16, Checksum(SumOfWords(pseudo) + SumOfWords(tcp)));

    Bytes packet;
    PutByte(packet, 0x45);  // IPv4, 5-word header
    PutByte(packet, 0);
    PutWord(packet, static_cast<unsigned>(IpHeaderSize + tcp.size()));
    PutWord(packet, PacketId++);
    PutWord(packet, 0x4000);  // don't fragment
    PutByte(packet, 64);      // TTL
    PutByte(packet, ProtocolTcp);
    PutWord(packet, 0);  // checksum, below
    PutLong(packet, from.Address);
    PutLong(packet, to.Address);
    // This covers only the 20-byte header, so it is stored before the TCP bytes are appended.
    StoreWord(packet, 10, Checksum(SumOfWords(packet)));
    PutBytes(packet, tcp);
    File->WritePacket(packet);

    // SYN and FIN count as one byte each: 5 data bytes move the client from 0x1001 to 0x1006.
    sequence += static_cast<std::uint32_t>(payload.size()) + ((flags & (Syn | Fin)) ? 1 : 0);
}

}  // namespace s7sim
