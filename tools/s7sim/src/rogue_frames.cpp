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
// Version 0, reserved byte not 0, a length shorter than the header itself.
const Bytes NoTpktHeader = {0x00, 0xFF, 0x00, 0x03};

// The S7 header, then empty data frames, then the rest: odd but legal ISO
// on TCP, in as many frames as the client joins.
std::vector<Bytes> SplitByEmptyFrames(ByteView telegram, std::size_t tpduSize) {
    const std::size_t headerSize = std::min(S7HeaderSize, telegram.size() - 1);
    std::vector<Bytes> rest = DataFrames(telegram.subspan(headerSize), tpduSize);
    std::vector<Bytes> frames = {DataFrame(telegram.first(headerSize), false)};
    const std::size_t empty = MaxJoinedFrames - 1 - std::min(rest.size(), MaxJoinedFrames - 1);
    frames.insert(frames.end(), empty, DataFrame({}, false));
    frames.insert(frames.end(), rest.begin(), rest.end());
    return frames;
}

}  // namespace

std::vector<Bytes> RogueFrames(RogueMode mode, Bytes telegram, std::size_t tpduSize) {
    if (mode == RogueMode::ShortPdu) telegram.resize(std::min(telegram.size(), S7HeaderSize));
    if (mode == RogueMode::WrongSequence) SetWordAt(telegram, ReferenceAt, WordAt(telegram, ReferenceAt) + 1u);
    if (mode == RogueMode::EmptyFrames) return SplitByEmptyFrames(telegram, tpduSize);
    std::vector<Bytes> frames = DataFrames(telegram, tpduSize);
    for (Bytes& frame : frames) {
        if (mode == RogueMode::BadTpkt) std::copy(NoTpktHeader.begin(), NoTpktHeader.end(), frame.begin());
        if (mode == RogueMode::LyingLength) SetWordAt(frame, TpktLengthAt, WordAt(frame, TpktLengthAt) + LyingExtraBytes);
    }
    return frames;
}

}  // namespace s7sim
