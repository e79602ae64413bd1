#pragma once
// The pauses a run makes, the time of day it stamps on its trace lines and
// the time its budget is measured on: the system's clock in a run, a
// stand-in in tests that must not wait.
#include "platform/platform.h"

class RunClock {
  public:
    virtual ~RunClock() = default;
    virtual void Pause(int milliseconds) = 0;
    virtual platform::TimeOfDay TimeOfDay() = 0;
    // Seconds from an arbitrary start, never going back.
    virtual double Seconds() = 0;
};

// The system's clock, for the whole program.
RunClock& SystemClock();
