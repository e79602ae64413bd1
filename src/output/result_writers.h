#pragma once
// The writers through which every line of the result reaches standard
// output, in the installation's dialect.
#include <string>

struct RunContext;

// The one-shot error document of a run that fails before WriteHeader.
void ReportFatal(RunContext& ctx, const std::string& message);
// Sets the ErrorFlag and writes one error element into the open document.
void ReportError(RunContext& ctx, const std::string& message);
void WriteHeader(RunContext& ctx);
void WriteFooter(RunContext& ctx);
void WriteText(RunContext& ctx, const std::string& text);
// Counts the channel, then writes it (Statistic writes only the first ten).
void WriteChannel(RunContext& ctx, const std::string& name, const std::string& value, const std::string& unit);
