/*
 * Answers the user-data requests of the block functions group: the counts of every type, one
 * block's information record and the paged numbers of one type. Each answer checks the request's
 * shape first, then a configured refusal, then the block's existence, and refuses with an error
 * code at the first check that fails. BlockListPaging keeps the one list in progress between
 * telegrams: a follow-up must carry its sequence number, and a bad follow-up or any new first
 * request drops it. Rogue modes in the configuration bend particular answers: short records,
 * repeated, looping or endless lists, and lying lengths.
 */
#include "block_directory.h"

#include <algorithm>

#include "block_info_record.h"

namespace s7sim {

namespace {

constexpr std::uint8_t TransportOctets = 0x09;
constexpr std::uint8_t BlockListFlags = 0x22;
// Header, user data parameters and data header ahead of the list items.
constexpr std::size_t ListAnswerOverhead = 10 + 12 + 4;
// One listed block: its number as a word, the flags byte and the language byte.
constexpr std::size_t ListItemSize = 4;
// Rogue answers: the first 20 bytes of the block information, well before its
// time stamps and texts; a list telegram that claims 16383 numbers.
constexpr std::size_t ShortBlockInfoSize = 20;
constexpr std::uint16_t LongBlockListClaim = 0xFFFC;

// The size check runs before Payload[0] is read, so an empty or short payload is rejected without
// being indexed.
bool IsWellFormedFirstRequest(const UserDataRequest& request, std::size_t payloadSize) {
    return !request.FollowUp && request.ReturnCode == 0xFF && request.TransportSize == TransportOctets &&
           request.Payload.size() == payloadSize && request.Payload[0] == '0';
}

std::size_t CountOf(const ControllerConfig& config, BlockTypeIndex type) {
    // A configured ReportedCount overrides the real number of blocks, so the counts answer can
    // disagree with the lists.
    return config.ReportedCount[type].value_or(static_cast<std::uint16_t>(config.Blocks[type].size()));
}

// Five ASCII digits, 0 to 65535.
std::optional<std::uint16_t> BlockNumberFromDigits(ByteView digits) {
    // An unsigned holds five digits (at most 99999) without overflow, so "70000" reaches the range
    // check below and is rejected there.
    unsigned number = 0;
    for (const std::uint8_t digit : digits) {
        if (digit < '0' || digit > '9') return std::nullopt;
        number = number * 10 + (digit - '0');
    }
    if (number > 0xFFFF) return std::nullopt;
    return static_cast<std::uint16_t>(number);
}

}  // namespace

UserDataReply AnswerBlockCounts(const ControllerConfig& config, const UserDataRequest& request) {
    if (request.FollowUp || !CarriesNoData(request)) return Refusal(ErrorFunctionNotAvailable);
    if (config.Faults.RefuseCounts) return Refusal(*config.Faults.RefuseCounts);
    UserDataReply reply;
    // Four bytes per type, in BlockTypes order: '0', the type code and the count as a word, 28
    // bytes for the seven types.
    for (BlockTypeIndex type = 0; type < BlockTypes.size(); ++type) {
        PutByte(reply.Payload, '0');
        PutByte(reply.Payload, BlockTypes[type].Code);
        PutWord(reply.Payload, static_cast<unsigned>(CountOf(config, type)));
    }
    return reply;
}

std::optional<BlockKey> BlockNamed(ByteView name) {
    // Example: 'A','0','0','0','1','0','A' gives DB 10. A code not in BlockTypes, a non-digit or a
    // last byte other than 'A' gives nothing.
    if (name.size() != 7) return std::nullopt;
    const auto type = BlockTypeByCode(name[0]);
    const auto number = BlockNumberFromDigits(name.subspan(1, 5));
    if (!type || !number || name[6] != 'A') return std::nullopt;
    return BlockKey{*type, *number};
}

std::optional<BlockKey> RequestedBlock(const UserDataRequest& request) {
    // '0', then the block's name.
    if (!IsWellFormedFirstRequest(request, 8)) return std::nullopt;
    return BlockNamed(request.Payload.subspan(1));
}

std::optional<BlockTypeIndex> RequestedType(const UserDataRequest& request) {
    // '0' and the type code.
    if (!IsWellFormedFirstRequest(request, 2)) return std::nullopt;
    return BlockTypeByCode(request.Payload[1]);
}

UserDataReply AnswerBlockInfo(const ControllerConfig& config, const UserDataRequest& request) {
    // A badly shaped request gets ErrorFunctionNotAvailable. A well-shaped one whose name does not
    // parse gets ErrorBlockNameSyntax below.
    if (!IsWellFormedFirstRequest(request, 8)) return Refusal(ErrorFunctionNotAvailable);
    const auto requested = RequestedBlock(request);
    if (!requested) return Refusal(ErrorBlockNameSyntax);
    const auto [type, number] = *requested;
    // The configured refusal is checked before FindBlock, so it is answered even for a block the
    // controller does not have.
    const auto refused = config.Faults.RefuseInfo.find(*requested);
    if (refused != config.Faults.RefuseInfo.end()) return Refusal(refused->second);
    const Block* block = FindBlock(config, type, number);
    if (block == nullptr) return Refusal(ErrorBlockNotFound);
    const TimeStamps stamps = IsRogue(config, RogueMode::FarDates) ? TimeStamps::LastDay : TimeStamps::Plausible;
    UserDataReply reply{0, false, 0, BlockInfoRecord(type, *block, stamps), std::nullopt};
    // ClaimedLength keeps the full record's length while the payload is cut to 20 bytes, so the
    // answer announces more than it carries.
    if (IsRogue(config, RogueMode::ShortBlockInfo)) {
        reply.ClaimedLength = static_cast<std::uint16_t>(reply.Payload.size());
        reply.Payload.resize(ShortBlockInfoSize);
    }
    return reply;
}

UserDataReply BlockListPaging::Answer(const ControllerConfig& config, const UserDataRequest& request, int pduSize) {
    // A follow-up continues only when it carries no data and the sequence of the open list. Any
    // other follow-up drops the list and is refused.
    if (request.FollowUp) {
        if (!CarriesNoData(request) || !Open || request.Sequence != Open->Sequence) {
            Open.reset();
            return Refusal(ErrorJobNotFound);
        }
        return NextSlice(config, *Open, pduSize);
    }
    // A new list request abandons one still being sent.
    Open.reset();
    if (!IsWellFormedFirstRequest(request, 2)) return Refusal(ErrorFunctionNotAvailable);
    const auto type = RequestedType(request);
    if (!type) return Refusal(ErrorBlockNameSyntax);
    const auto refused = config.Faults.RefuseList.find(*type);
    if (refused != config.Faults.RefuseList.end()) return Refusal(refused->second);
    // An empty type is refused instead of getting an empty list, and it uses up no sequence
    // number.
    if (config.Blocks[*type].empty()) return Refusal(ErrorNoFurtherBlock);
    // Sequence numbers run 1 to 255 and skip 0: after 0xFF comes 1.
    LastSequence = static_cast<std::uint8_t>(LastSequence == 0xFF ? 1 : LastSequence + 1);
    return NextSlice(config, Pending{*type, 0, LastSequence}, pduSize);
}

UserDataReply BlockListPaging::NextSlice(const ControllerConfig& config, Pending pending, int pduSize) {
    const auto& blocks = config.Blocks[pending.Type];
    // With PDU 240, (240 - 26) / 4 = 53 numbers fit in each telegram.
    const std::size_t fitting = (static_cast<std::size_t>(pduSize) - ListAnswerOverhead) / ListItemSize;
    // The ListSlice fault narrows the slice, clamped between 1 and what fits.
    const std::size_t perTelegram = IsRogue(config, RogueMode::ListSlice)
                                        ? std::clamp<std::size_t>(config.Faults.ListSliceNumbers, 1, fitting)
                                        : fitting;
    const std::size_t end = std::min(blocks.size(), pending.Next + perTelegram);
    UserDataReply reply;
    reply.Sequence = pending.Sequence;
    // Listed twice: the last number replaced by the first, so the count still holds.
    const bool firstAgain = IsRogue(config, RogueMode::ListedTwice) && blocks.size() > 1;
    for (std::size_t i = pending.Next; i < end; ++i) {
        PutWord(reply.Payload, firstAgain && i + 1 == blocks.size() ? blocks[0].Number : blocks[i].Number);
        PutByte(reply.Payload, BlockListFlags);
        PutByte(reply.Payload, BlockTypes[pending.Type].Language);
    }
    if (IsRogue(config, RogueMode::LongBlockList)) reply.ClaimedLength = LongBlockListClaim;
    // A list that never ends but delivers numbers: after the last, the first again.
    const bool startOver = end == blocks.size() && IsRogue(config, RogueMode::LoopingList);
    // Under EndlessList past the end, end equals blocks.size(), so every later slice is empty yet
    // still says more follows.
    reply.More = end < blocks.size() || startOver || IsRogue(config, RogueMode::EndlessList);
    if (reply.More) {
        pending.Next = startOver ? 0 : end;
        Open = pending;
    } else {
        Open.reset();
    }
    return reply;
}

}  // namespace s7sim
