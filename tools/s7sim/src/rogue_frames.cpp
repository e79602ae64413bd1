#include "rogue_frames.h"

#include <algorithm>

#include "iso_frames.h"

namespace s7sim {

namespace {

// What a short answer keeps: the S7 header up to its lengths.
constexpr std::size_t S7HeaderSize = 10;
constexpr std::size_t ReferenceAt = 4;
constexpr std::size_t TpktLengthAt = 2;
// TPKT and COTP data headers ahead of a frame's payload.
constexpr std::size_t DataHeaderSize = TpktHeaderSize + 3;
// Bytes a lying TPKT length claims beyond those that follow.
constexpr unsigned LyingExtraBytes = 64;
// The most frames Snap7's client joins into one telegram.
constexpr std::size_t MaxJoinedFrames = 64;
// What comes after the empty frames.
constexpr std::size_t EmptyFramesTailSize = 10;
// Version 0, reserved byte not 0, a length shorter than the header itself.
const Bytes NoTpktHeader = {0x00, 0xFF, 0x00, 0x03};
// A data frame header whose TPKT length claims the most it can.
const Bytes LongestFrameHeader = {0x03, 0x00, 0xFF, 0xFF, 0x02, 0xF0, 0x80};
// Stray bytes after an answer: a multiple of the 512 bytes Snap7 purged at a time.
constexpr std::size_t TrailingByteCount = 512;

// All but the last bytes, then empty data frames, then the last bytes: odd
// but legal ISO on TCP, in as many frames as the client joins.
std::vector<Bytes> SplitByEmptyFrames(ByteView telegram, std::size_t tpduSize) {
    const std::size_t tailSize = std::min(EmptyFramesTailSize, telegram.size() - 1);
    std::vector<Bytes> frames = DataFrames(telegram.first(telegram.size() - tailSize), tpduSize, false);
    const std::size_t empty = MaxJoinedFrames - 1 - std::min(frames.size(), MaxJoinedFrames - 1);
    frames.insert(frames.end(), empty, DataFrame({}, false));
    frames.push_back(DataFrame(telegram.last(tailSize), true));
    return frames;
}

// One frame claiming 65535 bytes, with payloadSize of them: the telegram,
// cut or padded with zeros.
Bytes LyingTpktFrame(const Bytes& telegram, std::size_t payloadSize) {
    Bytes frame = LongestFrameHeader;
    Bytes payload = telegram;
    payload.resize(payloadSize);
    PutBytes(frame, payload);
    return frame;
}

// The first frame with more payload than that cut after it, its length
// still claiming all; nothing after it.
void CutAfterPayload(std::vector<Bytes>& frames, std::size_t payloadSize) {
    const auto longer = std::find_if(frames.begin(), frames.end(),
                                     [&](const Bytes& frame) { return frame.size() > DataHeaderSize + payloadSize; });
    if (longer == frames.end()) return;
    longer->resize(DataHeaderSize + payloadSize);
    frames.erase(longer + 1, frames.end());
}

}  // namespace

std::vector<Bytes> RogueFrames(const FaultSettings& faults, Bytes telegram, std::size_t tpduSize,
                               std::optional<BlockKey> described) {
    const auto is = [&](RogueMode mode) { return faults.Rogue.count(mode) > 0; };
    if (is(RogueMode::ShortPdu)) telegram.resize(std::min(telegram.size(), S7HeaderSize));
    if (is(RogueMode::WrongSequence)) SetWordAt(telegram, ReferenceAt, WordAt(telegram, ReferenceAt) + 1u);
    std::vector<Bytes> frames;
    if (is(RogueMode::LyingTpkt)) {
        frames = {LyingTpktFrame(telegram, faults.LyingTpktPayload)};
    } else if (is(RogueMode::EmptyFrames) || is(RogueMode::Dribble)) {
        frames = SplitByEmptyFrames(telegram, tpduSize);
    } else {
        frames = DataFrames(telegram, tpduSize);
    }
    for (Bytes& frame : frames) {
        if (is(RogueMode::BadTpkt)) std::copy(NoTpktHeader.begin(), NoTpktHeader.end(), frame.begin());
        if (is(RogueMode::LyingLength)) SetWordAt(frame, TpktLengthAt, WordAt(frame, TpktLengthAt) + LyingExtraBytes);
    }
    if (is(RogueMode::PartialAnswer)) CutAfterPayload(frames, faults.PartialAnswerPayload);
    const std::vector<Bytes> answer = frames;
    if (is(RogueMode::RepeatedInfo) && described == faults.RepeatedInfoBlock)
        frames.insert(frames.end(), answer.begin(), answer.end());
    if (is(RogueMode::TrailingBytes) && described == faults.TrailingBytesBlock)
        frames.push_back(Bytes(TrailingByteCount, 0));
    return frames;
}

Bytes RogueConfirmFrame(const FaultSettings& faults, Bytes confirm) {
    if (faults.Rogue.count(RogueMode::StrayConfirm) == 0) return confirm;
    // The stray bytes inside the frame: its length counts them, as far as it can.
    const std::size_t claimed = std::min<std::size_t>(confirm.size() + faults.StrayConfirmBytes, 0xFFFF);
    confirm.resize(confirm.size() + faults.StrayConfirmBytes);
    SetWordAt(confirm, TpktLengthAt, static_cast<unsigned>(claimed));
    return confirm;
}

}  // namespace s7sim
