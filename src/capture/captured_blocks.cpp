#include "capture/captured_blocks.h"

#include <utility>

#include "blocks/block_info_texts.h"

namespace {

// The information as the sensor reads it back from its line in the profile.
BlockInformation AsStored(const BlockType& type, const BlockInformation& information, ProfileEncoding encoding) {
    return ReadFingerprintLine(type, LineAsRead(FingerprintLine(type, information), encoding)).Value().Recorded;
}

// The code hashes read, where the upload gave them.
std::optional<UploadHashes> HashesRead(const CapturedBlock& block) {
    if (!block.Code || !*block.Code) return std::nullopt;
    return block.Code->Value();
}

// The hash a line is written with: all the upload delivers, where it was read.
std::optional<BlockHash> HashWritten(const CapturedBlock& block) {
    const std::optional<UploadHashes> read = HashesRead(block);
    if (!read) return std::nullopt;
    return BlockHash{HashCover::Upload, read->Upload};
}

// A valid first line's code hash, where it has one.
std::optional<BlockHash> RecordedHash(const CapturedBlock& block) {
    if (!block.Recorded || !block.Recorded->Read) return std::nullopt;
    return block.Recorded->Read.Value().Hash;
}

// The first line kept byte for byte, the hash at its end: the recorded
// fields stay as they were written, whatever the form.
void AddHash(CapturedBlock& block, const BlockHash& hash) {
    block.Step = FingerprintStep::Hashed;
    block.FingerprintText = ", " + CodeHashField(hash);
}

void SettleRefresh(const BlockType& type, CapturedBlock& block, ProfileEncoding encoding) {
    const std::optional<UploadHashes> hash = HashesRead(block);
    const std::optional<BlockHash> recordedHash = RecordedHash(block);
    // A recorded hash is never dropped, nor kept beside fields newer than it.
    const BlockInformation* information = block.InformationRead();
    if (!information || (recordedHash && !hash)) {
        block.Step = FingerprintStep::NotRefreshed;
        return;
    }
    const Result<Fingerprint>& old = block.Recorded->Read;
    if (old) {
        block.Changes = FingerprintChanges(old.Value().Recorded, AsStored(type, *information, encoding));
        if (recordedHash) {
            if (std::optional<FieldChange> change = CodeHashChange(*recordedHash, *hash))
                block.Changes.push_back(std::move(*change));
        }
        // A hash of the code alone gives way to one of all the upload delivers.
        block.HashReplaced = recordedHash && recordedHash->Cover == HashCover::Code;
        if (block.Changes.empty() && !block.HashReplaced) {
            if (hash && !recordedHash) AddHash(block, *HashWritten(block));
            return;
        }
        block.HashAdded = hash && !recordedHash;
    }
    block.Step = FingerprintStep::Rewritten;
    block.FingerprintText = old ? FingerprintLine(type, *information, HashWritten(block), old.Value().Unknown)
                                : FingerprintLine(type, *information, HashWritten(block));
}

void SettleFingerprint(const BlockType& type, CapturedBlock& block, ProfileEncoding encoding, FingerprintMode mode) {
    block.Changes.clear();
    block.FingerprintText.clear();
    block.HashAdded = false;
    block.HashReplaced = false;
    if (!block.Recorded) {
        const BlockInformation* information = block.InformationRead();
        block.Step = information ? FingerprintStep::Added : FingerprintStep::NotWritten;
        if (information) block.FingerprintText = FingerprintLine(type, *information, HashWritten(block));
        return;
    }
    block.Step = FingerprintStep::Kept;
    if (mode == FingerprintMode::Refresh) {
        SettleRefresh(type, block, encoding);
    } else if (const std::optional<BlockHash> hash = HashWritten(block); hash && !RecordedHash(block)) {
        AddHash(block, *hash);
    }
}

}  // namespace

bool NeedsInformation(const CapturedBlock& block, FingerprintMode mode) {
    return block.New || !block.Recorded || mode == FingerprintMode::Refresh;
}

bool WantsCodeHash(const CapturedBlock& block, FingerprintMode mode, bool hashed) {
    const bool validLine = block.Recorded && block.Recorded->Read;
    if (mode == FingerprintMode::Refresh) return hashed || RecordedHash(block);
    return hashed && (!block.Recorded || (validLine && !RecordedHash(block)));
}

bool HashesBlock(const TypeCapture& capture, const CapturedBlock& block) {
    return capture.Hashed || (capture.ProfileHashes && !block.Recorded);
}

bool NeedsCodeHash(const CapturedBlock& block, FingerprintMode mode, bool hashed) {
    return WantsCodeHash(block, mode, hashed) && (block.InformationRead() || !NeedsInformation(block, mode));
}

void TakeInformation(CapturedBlock& block, Result<BlockInformation> information) {
    block.Information = std::move(information);
    if (block.New && block.InformationRead()) block.Description = InformationDescription(*block.InformationRead());
}

void SettleFingerprints(TypeCapture& capture, ProfileEncoding encoding, FingerprintMode mode) {
    for (CapturedBlock& block : capture.Blocks) SettleFingerprint(capture.Type, block, encoding, mode);
}
