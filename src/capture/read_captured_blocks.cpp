/*
 * Walks one type's listed blocks in order, asking each only what the mode needs, and keeps the
 * answers on the block. A lost connection ends the walk at once.
 */
#include "capture/read_captured_blocks.h"

#include <algorithm>

#include "capture/captured_blocks.h"

namespace {

// The capture's end where a question lost the connection: the question's
// failure names why.
template <typename T>
Result<> LostWith(const Result<T>& answer) {
    // A question can succeed and still leave the connection lost; its answer then gives no reason,
    // so "connection lost" stands in its place.
    return Failure{answer ? "connection lost" : answer.Reason()};
}

}  // namespace

Result<> ReadCapturedBlocks(TypeCapture& capture, FingerprintMode mode, const BlockQuestions& ask,
                            const CaptureProgress& progress) {
    const auto asked = [&capture, mode](const CapturedBlock& block) {
        return NeedsInformation(block, mode) || WantsCodeHash(block, mode, HashesBlock(capture, block));
    };
    // The asked blocks are counted before any is read, so that progress can report done of total;
    // for example 3 of 5 when 5 of 8 listed blocks need a read.
    const auto total = static_cast<std::size_t>(std::count_if(capture.Blocks.begin(), capture.Blocks.end(), asked));
    std::size_t done = 0;
    for (CapturedBlock& block : capture.Blocks) {
        if (!asked(block)) continue;
        if (NeedsInformation(block, mode)) {
            Result<BlockInformation> information = ask.Information(capture.Type, block.Number);
            if (ask.ConnectionLost()) return LostWith(information);
            TakeInformation(block, std::move(information));
        }
        // This is checked after TakeInformation, so the information just read can decide whether
        // the code is uploaded.
        if (NeedsCodeHash(block, mode, HashesBlock(capture, block))) {
            // Without a read, the line's record stands for it (NeedsCodeHash).
            const BlockInformation& information =
                block.InformationRead() ? *block.InformationRead() : block.Recorded->Read.Value().Recorded;
            block.Code = ask.Code(capture.Type, block.Number, information);
            if (ask.ConnectionLost()) return LostWith(*block.Code);
        }
        // Only asked blocks count toward done, so done reaches total exactly when the last asked
        // block is read.
        progress(capture.Type, ++done, total);
    }
    return {};
}
