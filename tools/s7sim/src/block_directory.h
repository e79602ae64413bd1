#pragma once
// The block functions group: the block counts of all types, the block
// numbers of one type (in several telegrams when one PDU cannot hold them)
// and the information of one block. Refusals configured as faults are
// answered here too.
#include <cstdint>
#include <optional>

#include "controller_config.h"
#include "user_data.h"

namespace s7sim {

inline constexpr std::uint8_t SubfunctionListAll = 0x01;
inline constexpr std::uint8_t SubfunctionListOfType = 0x02;
inline constexpr std::uint8_t SubfunctionBlockInfo = 0x03;

UserDataReply AnswerBlockCounts(const ControllerConfig& config, const UserDataRequest& request);
UserDataReply AnswerBlockInfo(const ControllerConfig& config, const UserDataRequest& request);

// A block as requests name it: the type code, five digits, 'A' for the block
// in the controller's work memory. Nothing when the bytes name no block.
std::optional<BlockKey> BlockNamed(ByteView name);

// The block a block information request asks for; nothing when it names none.
std::optional<BlockKey> RequestedBlock(const UserDataRequest& request);
// The type whose numbers a first block list request asks for; nothing when it names none.
std::optional<BlockTypeIndex> RequestedType(const UserDataRequest& request);

// The block numbers of one type. Remembers, per connection, the list that is
// still being sent and the sequence number its follow-ups must carry.
class BlockListPaging {
  public:
    UserDataReply Answer(const ControllerConfig& config, const UserDataRequest& request, int pduSize);
    // The type of the list still being sent, if one is.
    std::optional<BlockTypeIndex> OpenType() const { return Open ? std::optional(Open->Type) : std::nullopt; }

  private:
    struct Pending {
        BlockTypeIndex Type = 0;
        std::size_t Next = 0;
        std::uint8_t Sequence = 0;
    };
    UserDataReply NextSlice(const ControllerConfig& config, Pending pending, int pduSize);

    std::optional<Pending> Open;
    std::uint8_t LastSequence = 0;
};

}  // namespace s7sim
