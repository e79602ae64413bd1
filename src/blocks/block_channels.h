#pragma once

struct RunContext;

// The one line naming the controller's description and the requested block
// type, and how many listed blocks get no channel when the table could not
// hold them all; left out once an error has been reported.
void WriteHeaderText(RunContext& ctx);

// One channel per used entry in table order, describing bare entries from
// the controller's block information while the connection and the run
// budget last.
void WriteBlockChannels(RunContext& ctx);
