#pragma once

struct RunContext;

// Connects the run's client to the controller the profile names: a LOGO!
// unit by its TSAP pair, any other controller by rack and slot with one
// retry. True when the connection is up; a failure has been reported.
bool ConnectPlc(RunContext& ctx);

// Reads the controller's clock into the trace, unless the run budget is used
// up. False only when the read ended in an exception.
bool ReadPlcDateTime(RunContext& ctx);

void DisconnectPlc(RunContext& ctx);
