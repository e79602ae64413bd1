// The clock that run time is measured on, alike on both builds.
#include <chrono>

#include "platform/platform.h"

namespace platform {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace platform
