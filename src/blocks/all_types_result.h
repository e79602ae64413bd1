#pragma once
#include <string>

struct Controller;
struct Report;
struct RunRequest;

// A run of every block type (ALL,) over the one connection: the block counts
// once, the list of each type that has blocks, one pass over the profile for
// the references and fingerprint lines of every listed type, the check of
// each fingerprinted block (no header texts are read; nothing with NoChk),
// then the header text naming the blocks behind the counts, the errors on the
// way, and a document of counts: "Blocks on controller", the four alert
// counts (not with NoChk) and a count per listed type. A type whose list is
// not read is left out and the others still count; nothing is summed up when
// the counts are not read, no type with blocks is listed, the profile cannot
// be read or an answer was out of step.
void WriteAllTypesResult(Controller& plc, Report& report, const RunRequest& request, const std::string& description,
                         const std::string& profilePath);
