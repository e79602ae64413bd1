#pragma once
// Answers a rogue controller sends again, as a device on the way that
// repeats packets would: the block counts answer twice, or the clock answer
// once more right after the first telegram of a block list. Every later
// answer then lags one behind its request.
#include <vector>

#include "bytes.h"
#include "controller_config.h"
#include "controller_session.h"

namespace s7sim {

class AnswerReplays {
  public:
    // The frames of the answer just made, with the replayed ones added.
    void Add(const FaultSettings& faults, AnsweredFunction answered, std::vector<Bytes>& frames);

  private:
    std::vector<Bytes> ClockFrames;  // the last clock answer, as sent
};

}  // namespace s7sim
