#include "capture/captured_blocks.h"

#include <utility>

#include "blocks/block_info_texts.h"

namespace {

// The information as the sensor reads it back from its line in the profile.
BlockInformation AsStored(const BlockType& type, const BlockInformation& information, ProfileEncoding encoding) {
    return ReadFingerprintLine(type, LineAsRead(FingerprintLine(type, information), encoding)).Value().Recorded;
}

void SettleFingerprint(const BlockType& type, CapturedBlock& block, ProfileEncoding encoding, FingerprintMode mode) {
    block.Changes.clear();
    block.FingerprintText.clear();
    if (!block.Recorded) {
        block.Step = block.Information ? FingerprintStep::Added : FingerprintStep::NotWritten;
        if (block.Information) block.FingerprintText = FingerprintLine(type, *block.Information);
        return;
    }
    block.Step = FingerprintStep::Kept;
    if (mode == FingerprintMode::Baseline) return;
    if (!block.Information) {
        block.Step = FingerprintStep::NotRefreshed;
        return;
    }
    const Result<Fingerprint>& old = block.Recorded->Read;
    if (old) {
        block.Changes = FingerprintChanges(old.Value().Recorded, AsStored(type, *block.Information, encoding));
        if (block.Changes.empty()) return;
    }
    block.Step = FingerprintStep::Rewritten;
    block.FingerprintText = old ? FingerprintLine(type, *block.Information, old.Value().Hash, old.Value().Unknown)
                                : FingerprintLine(type, *block.Information);
}

}  // namespace

bool NeedsInformation(const CapturedBlock& block, FingerprintMode mode) {
    return block.New || !block.Recorded || mode == FingerprintMode::Refresh;
}

void TakeInformation(CapturedBlock& block, std::optional<BlockInformation> information) {
    block.Information = std::move(information);
    block.Refused = !block.Information;
    if (block.New && block.Information) block.Description = InformationDescription(*block.Information);
}

void SettleFingerprints(TypeCapture& capture, ProfileEncoding encoding, FingerprintMode mode) {
    for (CapturedBlock& block : capture.Blocks) SettleFingerprint(capture.Type, block, encoding, mode);
}
