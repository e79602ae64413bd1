#pragma once

struct RunContext;

// Asks the controller for its block counts and the numbers of the requested
// type, and writes one entry per block from the table's start.
void FillBlockTable(RunContext& ctx);
