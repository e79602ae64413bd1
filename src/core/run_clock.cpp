#include "core/run_clock.h"

namespace {

class SystemRunClock final : public RunClock {
  public:
    void Pause(int milliseconds) override { platform::Pause(milliseconds); }
    platform::TimeOfDay TimeOfDay() override { return platform::LocalTimeOfDay(); }
    double Seconds() override { return platform::SteadySeconds(); }
};

}  // namespace

RunClock& SystemClock() {
    static SystemRunClock clock;
    return clock;
}
