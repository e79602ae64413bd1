#pragma once
// The one way a line reaches standard output.
#include <stdexcept>
#include <string>

struct RunContext;

// Thrown when standard output no longer takes lines; the run ends at once.
struct StandardOutputFailed : std::runtime_error {
    StandardOutputFailed() : std::runtime_error("standard output failed") {}
};

// Writes the text and CR LF, at once.
void EmitLine(RunContext& ctx, const std::string& text);
