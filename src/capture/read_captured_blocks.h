#pragma once
// The reads of one type's blocks, block after block: its information where
// the capture needs it, then the upload of its code where it hashes it,
// in the order the sensor asks them.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "capture/capture_arguments.h"
#include "capture/type_capture.h"
#include "core/result.h"

// The questions to the controller about one block; a refused one gives the
// reason, once it is reported.
struct BlockQuestions {
    std::function<Result<BlockInformation>(const BlockType& type, std::uint16_t number)> Information;
    // The information is the one read just before, or the block's line records.
    std::function<Result<UploadHashes>(const BlockType& type, std::uint16_t number,
                                       const BlockInformation& information)>
        Code;
    std::function<bool()> ConnectionLost;  // true: nothing more is asked
};

// Called after each block read: the type, how many are read, of how many.
using CaptureProgress = std::function<void(const BlockType& type, std::size_t done, std::size_t total)>;

// Asks each block of the capture what it needs (NeedsInformation, then
// NeedsCodeHash) and keeps the answers. When the connection was lost on the
// way, the failure of the question that lost it.
Result<> ReadCapturedBlocks(TypeCapture& capture, FingerprintMode mode, const BlockQuestions& ask,
                            const CaptureProgress& progress);
