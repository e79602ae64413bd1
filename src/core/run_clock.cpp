#include "core/run_clock.h"

#include <chrono>

namespace {

class SystemRunClock final : public RunClock {
  public:
    void Pause(int milliseconds) override { platform::Pause(milliseconds); }
    platform::TimeOfDay TimeOfDay() override { return platform::LocalTimeOfDay(); }
    // The steady clock, alike on both builds: it never goes back.
    double Seconds() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

}  // namespace

RunClock& SystemClock() {
    static SystemRunClock clock;
    return clock;
}
