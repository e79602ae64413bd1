/*
 * Appends replayed frames to an answer. A block counts answer gets a copy of itself, and a block
 * list start gets the last clock answer passed in, or nothing if none was kept yet.
 */
#include "replayed_answers.h"

namespace s7sim {

void AnswerReplays::Add(const FaultSettings& faults, AnsweredFunction answered, std::vector<Bytes>& frames) {
    const auto is = [&](RogueMode mode) { return faults.Rogue.count(mode) > 0; };
    // This is a copy, so appending the answer never reads from the vector being grown.
    const std::vector<Bytes> answer = frames;
    if (answered == AnsweredFunction::Clock) ClockFrames = answer;
    if (answered == AnsweredFunction::BlockCounts && is(RogueMode::ReplayedCounts))
        frames.insert(frames.end(), answer.begin(), answer.end());
    if (answered == AnsweredFunction::ListStart && is(RogueMode::ClockInList))
        frames.insert(frames.end(), ClockFrames.begin(), ClockFrames.end());
}

}  // namespace s7sim
