#pragma once
// The one way a line reaches standard output.
#include <stdexcept>
#include <string>

struct Report;

// Thrown when standard output no longer takes lines; the run ends at once.
struct StandardOutputFailed : std::runtime_error {
    StandardOutputFailed() : std::runtime_error("standard output failed") {}
};

// Writes the text and CR LF. Lines are buffered: the monitor reads the
// document only once the run has ended, and a write per line would cost
// more than the rest of the run at loopback speed.
void EmitLine(Report& report, const std::string& text);
// Writes the text and LF alone: the plugin dialect's line end, since a
// monitor that splits its output at LF would keep a CR as part of the last
// performance value.
void EmitLfLine(Report& report, const std::string& text);

// Writes out what the document's lines left buffered; called as each kind of
// document ends, while the trace can still tell of a failure.
void EndDocument(Report& report);
