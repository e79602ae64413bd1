#pragma once
// The run's controller: the one client, what the run learnt of the
// connection, and the run budget that bounds the questions.
#include <memory>

#include "core/run_clock.h"
#include "plc/s7_client.h"

// The run budget: seconds from Start after which the controller is asked
// nothing more (0: none).
struct RunBudget {
    int Seconds = 0;
    double Start = 0;
    bool UsedUp = false;  // found used up and reported: ask nothing more
};

struct Controller {
    std::unique_ptr<TS7Client> Client;  // made once the run turns to the controller
    bool ConnectionLost = false;        // a call failed at the TCP or ISO level: ask nothing more
    // An answer was not the one to its request, or contradicted itself: the
    // connection counts as lost, and nothing of this run is summed up.
    bool BrokenAnswer = false;
    RunBudget Budget;
    // The pauses and the budget's seconds; tests replace it.
    RunClock* Clock = &SystemClock();
};
