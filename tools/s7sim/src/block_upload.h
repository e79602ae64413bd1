#pragma once
// Block uploads, three jobs: the start hands out an upload id and announces
// the block's length, each upload request with that id gets the next slice
// of the block, the end closes the upload. Remembers, per connection, the
// upload in progress and the next id to hand out.
#include <cstdint>
#include <optional>

#include "bytes.h"
#include "controller_config.h"
#include "s7_telegrams.h"

namespace s7sim {

inline constexpr std::uint8_t FunctionStartUpload = 0x1D;
inline constexpr std::uint8_t FunctionUpload = 0x1E;
inline constexpr std::uint8_t FunctionEndUpload = 0x1F;

// The ids count up from here: every one of their four bytes matters.
inline constexpr std::uint32_t FirstUploadId = 0x00010007;

class BlockUploads {
  public:
    static bool IsUploadFunction(std::uint8_t function) {
        return function == FunctionStartUpload || function == FunctionUpload || function == FunctionEndUpload;
    }

    // The answer to a request whose first parameter byte is one of the three
    // functions; pduSize bounds the slices.
    Bytes Answer(const ControllerConfig& config, const S7Request& request, int pduSize);

    // The block the last request named: the one a start asks for, the one
    // in progress for the others.
    std::optional<BlockKey> NamedBlock() const { return Named; }

  private:
    struct Upload {
        BlockKey Block;
        std::uint32_t Id = 0;
        Bytes Content;
        std::size_t Next = 0;  // of Content, the first byte not yet sent
        bool ExtraSliceSent = false;
    };

    Bytes Start(const ControllerConfig& config, const S7Request& request);
    Bytes NextSlice(const ControllerConfig& config, const S7Request& request, int pduSize);
    Bytes End(const S7Request& request);
    // Whether the request carries the id of the upload in progress.
    bool CarriesOpenId(const S7Request& request) const;

    std::optional<Upload> Open;
    std::uint32_t NextId = FirstUploadId;
    std::uint32_t Started = 0;  // uploads started on the connection
    std::optional<BlockKey> Named;
};

}  // namespace s7sim
