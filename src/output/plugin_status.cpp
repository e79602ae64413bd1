/*
 * Builds the plugin dialect's text from a RunSummary. StateOf picks the state from which alert
 * counts hold blocks. SummaryStatusLine joins that state, the subject, a description of the counts
 * and PerformanceData, and AttentionLines lists each block behind the counts. The status line, the
 * performance data and the long text all walk AlertCounts in the same order. Text from the profile
 * or the controller passes through PluginText before it enters a line, so it cannot end the line
 * or start the performance data early.
 */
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
    // Reached for Unknown and for any value outside the listed cases.
    return "UNKNOWN";
}

std::string StatusLine(PluginState state, const std::string& subject, const std::string& text) {
    // An empty subject drops the "subject: " prefix entirely.
    const std::string about = subject.empty() ? std::string() : PluginText(subject) + ": ";
    return std::string(PluginName) + " " + StateWord(state) + " - " + about + text;
}

// What the count's blocks are, in the status line and the long text.
const char* Words(AlertCount count) {
    switch (count) {
        case AlertCount::NotInProfile:
            return "not in profile";
        case AlertCount::Missing:
            return "missing";
        case AlertCount::Changed:
            return "changed";
        case AlertCount::NotVerified:
            break;
    }
    return "not verified";
}

// The count's performance label: its words joined by "_" ("not_in_profile").
std::string PerformanceLabel(AlertCount count) {
    std::string label = Words(count);
    for (char& c : label) {
        if (c == ' ') c = '_';
    }
    return label;
}

// "2 not in profile (DB20, DB21)"; empty for no blocks.
std::string CountPart(const std::vector<FoundBlock>& blocks, const std::string& what) {
    if (blocks.empty()) return std::string();
    return std::to_string(blocks.size()) + " " + what + " (" + PluginText(NamedBlocks(blocks)) + ")";
}

std::string WhatText(const RunSummary& summary) {
    std::vector<std::string> parts;
    // One part per alert count, plus one for the types not listed.
    parts.reserve(AlertCounts.size() + 1);
    for (const AlertCount count : AlertCounts)
        parts.push_back(CountPart(BlocksOf(summary.Blocks, count), Words(count)));
    parts.push_back(
        CountPart(summary.NotListed, Plural(summary.NotListed.size(), "type not listed", "types not listed")));
    std::string text;
    for (const std::string& part : parts) {
        // Empty parts are skipped, so ", " only ever joins counts above 0.
        if (!part.empty()) text += (text.empty() ? "" : ", ") + part;
    }
    if (!text.empty()) return text;
    // Reached only when every part is empty. For 2 listed blocks this gives "2 blocks as in the
    // profile" when the run compared, and "2 blocks listed" otherwise.
    const std::size_t listed = ListedBlocks(summary);
    return summary.Compared ? Counted(listed, "block as in the profile", "blocks as in the profile")
                            : Counted(listed, "block listed", "blocks listed");
}

// "label=value;warn;crit;min": counts carry no unit and are never below 0.
std::string Performance(const std::string& label, std::size_t value, const char* thresholds) {
    // For example, Performance("missing", 0, ";0") gives "missing=0;;0;0": thresholds fills both
    // the warn and the crit field.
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
    // A type not listed is unchecked, as a block not verified is.
    PluginState state = !summary.NotListed.empty() || traceFailed ? PluginState::Warning : PluginState::Ok;
    for (const AlertCount count : AlertCounts) {
        if (BlocksOf(summary.Blocks, count).empty()) continue;
        // A Critical count returns at once, since nothing can raise the state further. A Warning
        // count only sets the state, and the loop goes on looking for a Critical one.
        if (LevelOf(count) == AlertLevel::Critical) return PluginState::Critical;
        state = PluginState::Warning;
    }
    return state;
}

std::string SummaryStatusLine(const std::string& subject, const RunSummary& summary, const std::string& failure,
                              const std::string& traceError) {
    // A failure overrides any state with UNKNOWN and takes the trace error's place in the text, so
    // at most one of the two is appended.
    const PluginState state = failure.empty() ? StateOf(summary, !traceError.empty()) : PluginState::Unknown;
    const std::string& error = failure.empty() ? traceError : failure;
    const std::string what = error.empty() ? WhatText(summary) : WhatText(summary) + " - " + PluginText(error);
    return StatusLine(state, subject, what) + " | " + PerformanceData(summary);
}

std::string UnknownStatusLine(const std::string& subject, const std::string& message) {
    return StatusLine(PluginState::Unknown, subject, PluginText(message));
}

std::string PerformanceData(const RunSummary& summary) {
    // Passing ";" as thresholds leaves warn and crit empty: "blocks=123;;;0".
    std::string data = Performance("blocks", ListedBlocks(summary), ";");
    if (summary.AllTypes) {
        for (const BlockType& type : BlockTypes) {
            // A type without a value in Listed is left out of the data.
            const std::optional<std::size_t>& listed = summary.Listed[static_cast<std::size_t>(type.Index)];
            std::string label(type.Word);
            for (char& c : label) c = LowerAscii(c);
            if (listed) data += " " + Performance(label, *listed, ";");
        }
    }
    // Without a comparison the alert counts mean nothing, so they are left out.
    if (!summary.Compared) return data;
    for (const AlertCount count : AlertCounts) {
        // Warning above 0, or critical above 0.
        const char* const thresholds = LevelOf(count) == AlertLevel::Critical ? ";0" : "0;";
        data += " " + Performance(PerformanceLabel(count), BlocksOf(summary.Blocks, count).size(), thresholds);
    }
    return data;
}

std::vector<std::string> AttentionLines(const RunSummary& summary) {
    std::vector<std::string> lines;
    for (const AlertCount count : AlertCounts) {
        std::vector<FoundBlock> blocks = BlocksOf(summary.Blocks, count);
        // A missing block's detail is its reference line.
        if (count == AlertCount::Missing) {
            // The prefix changes only this local vector, never the summary's blocks.
            for (FoundBlock& block : blocks) block.Detail = "* " + block.Detail;
        }
        AppendLines(lines, blocks, Words(count));
    }
    AppendLines(lines, summary.NotListed, "not listed");
    return lines;
}

std::string PluginText(const std::string& text) {
    // Converts to UTF-8 first. The loop then replaces only ASCII control bytes and DEL, so the
    // bytes of multi-byte characters pass through untouched.
    std::string safe = Utf8FromEither(text);
    for (char& c : safe) {
        if (c == '|') c = '/';
        else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return safe;
}
