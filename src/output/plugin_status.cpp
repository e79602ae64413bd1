#include "output/plugin_status.h"

#include "core/run_summary.h"
#include "core/text.h"
#include "core/windows_1252.h"

namespace {

const char* const PluginName = "MORVASET";

const char* StateWord(PluginState state) {
    switch (state) {
        case PluginState::Ok:
            return "OK";
        case PluginState::Warning:
            return "WARNING";
        case PluginState::Critical:
            return "CRITICAL";
        case PluginState::Unknown:
            break;
    }
    return "UNKNOWN";
}

std::string StatusLine(PluginState state, const std::string& subject, const std::string& text) {
    const std::string about = subject.empty() ? std::string() : PluginText(subject) + ": ";
    return std::string(PluginName) + " " + StateWord(state) + " - " + about + text;
}

// "2 not in profile (DB20, DB21)"; empty for no blocks.
std::string CountPart(const std::vector<FoundBlock>& blocks, const std::string& what) {
    if (blocks.empty()) return std::string();
    return std::to_string(blocks.size()) + " " + what + " (" + PluginText(NamedBlocks(blocks)) + ")";
}

// "1 block" or "12 blocks".
std::string Counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string WhatText(const RunSummary& summary) {
    const SummaryBlocks& blocks = summary.Blocks;
    const std::string typesNotListed = summary.NotListed.size() == 1 ? "type not listed" : "types not listed";
    std::string text;
    for (const std::string& part :
         {CountPart(blocks.NotInProfile, "not in profile"), CountPart(blocks.Missing, "missing"),
          CountPart(blocks.Changed, "changed"), CountPart(blocks.NotVerified, "not verified"),
          CountPart(summary.NotListed, typesNotListed)}) {
        if (!part.empty()) text += (text.empty() ? "" : ", ") + part;
    }
    if (!text.empty()) return text;
    const std::size_t listed = ListedBlocks(summary);
    return summary.Compared ? Counted(listed, "block as in the profile", "blocks as in the profile")
                            : Counted(listed, "block listed", "blocks listed");
}

// "label=value;warn;crit;min": counts carry no unit and are never below 0.
std::string Performance(const std::string& label, std::size_t value, const char* thresholds) {
    return label + "=" + std::to_string(value) + ";" + thresholds + ";0";
}

void AppendLines(std::vector<std::string>& lines, const std::vector<FoundBlock>& blocks, const std::string& what) {
    for (const FoundBlock& block : blocks) {
        const std::string detail = block.Detail.empty() ? std::string() : " (" + PluginText(block.Detail) + ")";
        lines.push_back(PluginText(block.Name) + ": " + what + detail);
    }
}

}  // namespace

PluginState StateOf(const RunSummary& summary, bool traceFailed) {
    const SummaryBlocks& blocks = summary.Blocks;
    if (!blocks.Missing.empty() || !blocks.Changed.empty()) return PluginState::Critical;
    if (!blocks.NotInProfile.empty() || !blocks.NotVerified.empty() || !summary.NotListed.empty() || traceFailed)
        return PluginState::Warning;
    return PluginState::Ok;
}

std::string SummaryStatusLine(const std::string& subject, const RunSummary& summary, const std::string& failure,
                              const std::string& traceError) {
    const PluginState state = failure.empty() ? StateOf(summary, !traceError.empty()) : PluginState::Unknown;
    const std::string& error = failure.empty() ? traceError : failure;
    const std::string what = error.empty() ? WhatText(summary) : WhatText(summary) + " - " + PluginText(error);
    return StatusLine(state, subject, what) + " | " + PerformanceData(summary);
}

std::string UnknownStatusLine(const std::string& subject, const std::string& message) {
    return StatusLine(PluginState::Unknown, subject, PluginText(message));
}

std::string PerformanceData(const RunSummary& summary) {
    std::string data = Performance("blocks", ListedBlocks(summary), ";");
    if (summary.AllTypes) {
        for (const BlockType& type : BlockTypes) {
            const std::optional<std::size_t>& listed = summary.Listed[static_cast<std::size_t>(type.Index)];
            std::string label(type.Word);
            for (char& c : label) c = LowerAscii(c);
            if (listed) data += " " + Performance(label, *listed, ";");
        }
    }
    if (!summary.Compared) return data;
    const SummaryBlocks& blocks = summary.Blocks;
    // Warning above 0, or critical above 0.
    const char* const warns = "0;";
    const char* const criticises = ";0";
    return data + " " + Performance("not_in_profile", blocks.NotInProfile.size(), warns) + " " +
           Performance("missing", blocks.Missing.size(), criticises) + " " +
           Performance("changed", blocks.Changed.size(), criticises) + " " +
           Performance("not_verified", blocks.NotVerified.size(), warns);
}

std::vector<std::string> AttentionLines(const RunSummary& summary) {
    std::vector<std::string> lines;
    AppendLines(lines, summary.Blocks.NotInProfile, "not in profile");
    std::vector<FoundBlock> missing = summary.Blocks.Missing;
    for (FoundBlock& block : missing) block.Detail = "* " + block.Detail;
    AppendLines(lines, missing, "missing");
    AppendLines(lines, summary.Blocks.Changed, "changed");
    AppendLines(lines, summary.Blocks.NotVerified, "not verified");
    AppendLines(lines, summary.NotListed, "not listed");
    return lines;
}

std::string PluginText(const std::string& text) {
    std::string safe = Utf8FromEither(text);
    for (char& c : safe) {
        if (c == '|') c = '/';
        else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return safe;
}
