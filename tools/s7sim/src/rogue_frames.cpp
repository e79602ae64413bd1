#include "rogue_frames.h"

#include <algorithm>

#include "iso_frames.h"

namespace s7sim {

namespace {

// What a short answer keeps: the S7 header up to its lengths.
constexpr std::size_t S7HeaderSize = 10;
constexpr std::size_t ReferenceAt = 4;
constexpr std::size_t TpktLengthAt = 2;
// Bytes a lying TPKT length claims beyond those that follow.
constexpr unsigned LyingExtraBytes = 64;
// The most frames Snap7's client joins into one telegram.
constexpr std::size_t MaxJoinedFrames = 64;
// What comes after the empty frames.
constexpr std::size_t EmptyFramesTailSize = 10;
// Version 0, reserved byte not 0, a length shorter than the header itself.
const Bytes NoTpktHeader = {0x00, 0xFF, 0x00, 0x03};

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

}  // namespace

std::vector<Bytes> RogueFrames(const std::set<RogueMode>& modes, Bytes telegram, std::size_t tpduSize) {
    const auto is = [&](RogueMode mode) { return modes.count(mode) > 0; };
    if (is(RogueMode::ShortPdu)) telegram.resize(std::min(telegram.size(), S7HeaderSize));
    if (is(RogueMode::WrongSequence)) SetWordAt(telegram, ReferenceAt, WordAt(telegram, ReferenceAt) + 1u);
    std::vector<Bytes> frames =
        is(RogueMode::EmptyFrames) ? SplitByEmptyFrames(telegram, tpduSize) : DataFrames(telegram, tpduSize);
    for (Bytes& frame : frames) {
        if (is(RogueMode::BadTpkt)) std::copy(NoTpktHeader.begin(), NoTpktHeader.end(), frame.begin());
        if (is(RogueMode::LyingLength)) SetWordAt(frame, TpktLengthAt, WordAt(frame, TpktLengthAt) + LyingExtraBytes);
    }
    return frames;
}

}  // namespace s7sim
