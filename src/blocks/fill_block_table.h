#pragma once

struct RunContext;

// Asks the controller for its block counts and the numbers of the requested
// type, and writes one entry per block from position 1 on.
void FillBlockTable(RunContext& ctx);
