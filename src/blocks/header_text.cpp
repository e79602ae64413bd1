#include "blocks/header_text.h"

#include "core/argument_line.h"
#include "output/report.h"
#include "output/result_writers.h"

void WriteRunText(Report& report, const RunRequest& request, const std::string& description, const std::string& ending,
                  bool errorBefore) {
    if (errorBefore) return;
    const char* purpose = request.NoCheck ? ": Edit/Modify for " : ": Check/Verify Blocks for ";
    WriteText(report, "(SPS) " + description + purpose + request.SecondWord + ending);
}
