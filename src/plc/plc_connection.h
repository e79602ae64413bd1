#pragma once
#include "core/phase_outcome.h"

struct Controller;
struct ProfileSettings;
struct Report;

// Connects the run's client to the controller the settings name: a LOGO!
// unit by its TSAP pair, any other controller by rack and slot with one
// retry. The connection takes at most what is left of the run budget; one
// cut short by it is the budget used up, not retried. Done when the
// connection is up; Ended once a failure has been reported.
PhaseOutcome ConnectPlc(Controller& plc, Report& report, const ProfileSettings& settings);

// Reads the controller's clock into the trace, unless the run budget is used
// up. Abandoned (error 1008) only when the read ended in an exception.
PhaseOutcome ReadPlcDateTime(Controller& plc, Report& report);

void DisconnectPlc(Controller& plc);
