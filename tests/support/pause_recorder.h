#pragma once
// A clock that records the pauses asked for instead of waiting; its time stands still.
#include <vector>

#include "core/run_clock.h"

class PauseRecorder final : public RunClock {
  public:
    void Pause(int milliseconds) override { Pauses.push_back(milliseconds); }
    platform::TimeOfDay TimeOfDay() override { return platform::TimeOfDay{}; }
    double Seconds() override { return 0; }
    std::vector<int> Pauses;
};
