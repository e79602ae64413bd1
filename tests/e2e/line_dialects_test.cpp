// The Statistic and ConText dialects show every change: their header text
// names the new, missing and changed blocks with any Summary=, as the Xml
// text does with the summary channels, and Summary=On writes the summary
// channels first, which in Statistic take their place among its ten
// channels; whole documents.
#include <gtest/gtest.h>

#include "e2e/controller_run.h"
#include "e2e/expected_output.h"

namespace e2e {
namespace {

std::string DescribedBlocks() {
    std::string lines;
    for (int n = 1; n <= 12; ++n) lines += "* DB." + std::to_string(n) + ": Block " + std::to_string(n) + "\r\n";
    return lines;
}

// DB 1 to 12 described, DB 12 fingerprinted, DB 13 described too.
const std::string Profile =
    "IP-Addr....: 127.0.0.38\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2\r\nDescription: Line 8\r\n" + DescribedBlocks() +
    "* DB.13: Gone\r\n"
    "= DB.12: code 2024-05-05, interface 2024-05-04, checksum D000, load 1234, mc7 1000, local 0, sbb 20, "
    "version 1.1, language DB, flags 01, name \"\", family \"\", author \"\"\r\n";
const std::string ControllerHead =
    "address 127.0.0.38\nclock 2026-12-15 10:30:45\npdu 240\nblocks DB 1 11 \"\" \"\" \"\"\n";
const std::string Db12 =
    "block DB 12 \"\" \"\" \"\" checksum=D000 code=2024-05-05 interface=2024-05-04 load=1234 mc7=1000 local=0 "
    "sbb=20 version=1.1 language=DB flags=01\n";
const std::string Db13 = "block DB 13 \"\" \"\" \"\"\n";
// Past the tenth channel: DB 12 changed, DB 13 gone, DB 14 new.
const std::string Changed =
    ControllerHead + ReplaceFirst(Db12, "checksum=D000", "checksum=D001") + "block DB 14 \"NEW\" \"\" \"\"\n";
const std::string Unchanged = ControllerHead + Db12 + Db13;

const std::string Text = "# (SPS) Line 8: Check/Verify Blocks for DB,";
const std::string Names = " | new: DB14 | missing: DB13 | changed: DB12 (checksum D000 -> D001)";

// The channels of a run, each as name, value and unit.
struct Channel {
    std::string Name;
    std::string Value;
    std::string Unit;
};

std::vector<Channel> BlockChannels(bool changed) {
    std::vector<Channel> channels;
    for (int n = 1; n <= 12; ++n) {
        const std::string number = std::to_string(n);
        channels.push_back({"DB" + number + ": Block " + number, number, n == 12 && changed ? "Changed!" : "(Done)"});
    }
    if (changed) channels.push_back({"DB14: New", "14", "New..."});
    else channels.push_back({"DB13: Gone", "13", "(Done)"});
    return channels;
}

std::vector<Channel> SummaryChannels(bool changed) {
    const std::string count = changed ? "1" : "0";
    return {{"Blocks not in profile", count, "#"},
            {"Profile blocks missing", count, "#"},
            {"Blocks changed", count, "#"},
            {"Blocks not verified", "0", "#"}};
}

std::string Key(const std::string& name) {
    std::string key = name;
    for (char& c : key) {
        if (c == ' ' || c == ':') c = '_';
    }
    return key;
}

// The document: the text line, then the channels, Statistic's first ten.
std::string Document(const std::string& dialect, const std::string& text, const std::vector<Channel>& channels) {
    std::vector<std::string> lines = {text};
    const bool statistic = dialect == "Statistic";
    for (std::size_t at = 0; at < channels.size() && (!statistic || at < 10); ++at) {
        const Channel& c = channels[at];
        if (statistic) {
            lines.insert(lines.end(), {"Message." + Key(c.Name) + ": " + c.Name + " (" + c.Unit + ")",
                                       "Statistic." + Key(c.Name) + ": " + c.Value, ""});
        } else {
            lines.push_back("ConText." + Key(c.Name) + " " + c.Value + ", <" + c.Name + " (" + c.Unit + ")>");
        }
    }
    lines.push_back("");
    return Lines(lines);
}

TEST(LineDialects, ChangesPastTheTenthChannelAreNamedWithAnySummary) {
    for (const std::string dialect : {"Statistic", "ConText"}) {
        for (const bool summary : {false, true}) {
            for (const bool changed : {true, false}) {
                SCOPED_TRACE(dialect + (summary ? " Summary=On" : " Summary=Off") + (changed ? " changed" : ""));
                std::vector<Channel> channels = summary ? SummaryChannels(changed) : std::vector<Channel>();
                for (const Channel& channel : BlockChannels(changed)) channels.push_back(channel);
                const RunOutcome outcome = RunAgainstController(dialect, Profile, changed ? Changed : Unchanged,
                                                                {"DB,"}, summary ? "Summary=On\r\n" : "");
                EXPECT_EQ(outcome.Document, Document(dialect, Text + (changed ? Names : ""), channels));
                EXPECT_EQ(outcome.ExitStatus, 0);
            }
        }
    }
}

}  // namespace
}  // namespace e2e
