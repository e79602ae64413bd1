#pragma once
// What one simulated controller is, as its configuration file says. A
// connection is served with the configuration it was accepted with.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "block_types.h"

namespace s7sim {

enum class ControllerKind { S7, Logo };

// Eight bytes each, exactly as the block information carries them.
using BlockText = std::array<std::uint8_t, 8>;

// A time stamp of the block information, as the record carries it.
struct BlockTimeStamp {
    std::uint16_t DaysSince1984 = 0;
    std::uint32_t MillisecondsOfDay = 0;
    bool operator==(const BlockTimeStamp&) const = default;
};

// The block information values a block line sets; those it leaves out take
// the record's defaults (see block_description.cpp). The code seed is no
// part of the information: it varies the block's code alone.
struct BlockInfoSettings {
    std::optional<std::uint8_t> Flags{};
    std::optional<std::uint8_t> Language{};
    std::optional<std::uint32_t> LoadSize{};
    std::optional<BlockTimeStamp> CodeDate{};
    std::optional<BlockTimeStamp> InterfaceDate{};
    std::optional<std::uint16_t> SbbLength{};
    std::optional<std::uint16_t> LocalData{};
    std::optional<std::uint16_t> Mc7Size{};
    std::optional<std::uint8_t> Version{};  // major in the high nibble, minor in the low one
    std::optional<std::uint16_t> Checksum{};
    std::optional<std::uint32_t> CodeSeed{};
    std::optional<std::uint32_t> InterfaceBytes{};  // the interface part's length; none without
    std::optional<std::uint32_t> InterfaceSeed{};
    bool operator==(const BlockInfoSettings&) const = default;
};

struct Block {
    std::uint16_t Number = 0;
    BlockText Header{};
    BlockText Family{};
    BlockText Author{};
    BlockInfoSettings Info;
};

struct ClockSetting {
    enum class Mode { Host, Fixed, Invalid };
    Mode Source = Mode::Host;
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;  // Fixed only
};

// The malformed answers of a rogue controller; modes combine. The
// communication setup is answered soundly (but for Pdu), so that the client
// connects at all.
enum class RogueMode {
    BadTpkt,             // answers in frames whose TPKT header is no RFC 1006 one
    LyingLength,         // TPKT lengths that claim more bytes than follow
    EmptyFrames,         // answers split by empty data frames before their last bytes
    ShortPdu,            // answers cut after their S7 header, whose lengths claim the rest
    WrongSequence,       // answers that carry another PDU reference than their request
    Pdu,                 // the setup announces AnnouncedPdu
    ShortBlockInfo,      // block information cut before its texts; its lengths claim the whole record
    LongBlockList,       // block list telegrams whose data length claims far more numbers than they carry
    EndlessList,         // a block list that never ends: "more follows", with no numbers, forever
    LoopingList,         // a block list that never says "last telegram": after the last number it starts over
    LyingTpkt,           // TPKT lengths of 65535, then LyingTpktPayload bytes and nothing more
    PartialAnswer,       // answers that stop after PartialAnswerPayload bytes, their lengths claiming all
    Dribble,             // answers split by empty data frames as EmptyFrames, DribbleGapMs apart
    RepeatedInfo,        // the block information of RepeatedInfoBlock sent twice: later answers lag one behind
    TrailingBytes,       // stray bytes after the block information of TrailingBytesBlock
    DamagedInfo,         // the first block information of DamagedInfoBlock per connection with a checksum bit flipped
    StrayConfirm,        // the connection confirm carries StrayConfirmBytes stray bytes
    FarDates,            // block time stamps on the last day they can hold
    ListSlice,           // block list telegrams of at most ListSliceNumbers numbers each
    SlowList,            // every block list telegram after the first SlowListMs late
    ListedTwice,         // the block list's last number replaced by its first: one number twice, the count kept
    ReplayedCounts,      // the block counts answer sent twice: later answers lag one behind
    ClockInList,         // the clock answer sent once more right after the first block list telegram
    WrongUploadId,       // the start of an upload hands out upload id 0
    UploadSliceTooMany,  // after the block's last bytes one more slice of 16 bytes, flagged last
    LyingUploadLength,   // the start of an upload announces 100 bytes more than the block has
    EndlessUpload,       // after the block's last bytes, "more follows" with no bytes, forever
    UploadOtherBlock,    // the first slice's header names the block's number plus one
    DamagedUploadSize,   // the uploaded header's MC7 size with its lowest bit flipped
    ShiftingCode,        // every upload of a connection other code: the code seed plus the uploads started before
};

// A block of one type, as faults name it.
using BlockKey = std::pair<BlockTypeIndex, std::uint16_t>;

struct FaultSettings {
    std::optional<std::uint16_t> RefuseCounts;
    std::map<BlockTypeIndex, std::uint16_t> RefuseList;
    std::map<BlockKey, std::uint16_t> RefuseInfo;
    std::map<BlockKey, std::uint16_t> RefuseUpload;
    std::optional<std::uint16_t> RefuseClock;
    bool RefuseFirstConnect = false;
    bool Silent = false;
    bool FullAcceptQueue = false;
    std::optional<unsigned> CloseAfterRequests;
    std::optional<unsigned> StallAfterRequests;
    unsigned DelayMicroseconds = 0;
    // The connection confirm and the setup's answer that many milliseconds late.
    unsigned SlowConfirmMs = 0;
    unsigned SlowSetupMs = 0;
    std::optional<unsigned> UploadSliceBytes;  // the most block bytes an upload slice carries
    std::set<RogueMode> Rogue;
    // The values and blocks of the rogue modes that take one.
    std::uint16_t AnnouncedPdu = 0;
    unsigned LyingTpktPayload = 0;
    unsigned PartialAnswerPayload = 0;
    unsigned DribbleGapMs = 0;
    unsigned StrayConfirmBytes = 0;
    unsigned ListSliceNumbers = 0;
    unsigned SlowListMs = 0;
    BlockKey RepeatedInfoBlock{};
    BlockKey TrailingBytesBlock{};
    BlockKey DamagedInfoBlock{};
};

// Most blocks of one type a controller delivers in its block list.
inline constexpr std::size_t MaxBlocksPerType = 8192;

struct ControllerConfig {
    std::string Address;  // dotted, 127.x.x.x
    ControllerKind Kind = ControllerKind::S7;
    int Rack = 0;
    int Slot = 2;
    std::uint16_t LocalTsap = 0x0100;   // LOGO! only: the client's own TSAP
    std::uint16_t RemoteTsap = 0x0200;  // LOGO! only: the TSAP the client calls
    int MaxPdu = 480;
    ClockSetting Clock;
    // Per type, in the order the controller delivers them.
    std::array<std::vector<Block>, BlockTypes.size()> Blocks;
    // A count reported in place of the real one.
    std::array<std::optional<std::uint16_t>, BlockTypes.size()> ReportedCount;
    FaultSettings Faults;
};

const Block* FindBlock(const ControllerConfig& config, BlockTypeIndex type, std::uint16_t number);

bool IsRogue(const ControllerConfig& config, RogueMode mode);

}  // namespace s7sim
