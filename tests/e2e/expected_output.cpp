/*
 * Builds the whole texts that the end-to-end tests compare against: string replacement, joined
 * line lists, the simulated controller's fingerprint lines, trace openings, error 1004 texts and
 * the Xml error document. Trace lines begin with the placeholder hh:mm:ss, so they match traces
 * whose time stamps were masked. Nothing here keeps state apart from two constant tables, so the
 * functions can be called in any order.
 */
#include "e2e/expected_output.h"

#include <cstdio>
#include <regex>

namespace e2e {

std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to) {
    // The text must hold from: otherwise find gives npos and replace throws std::out_of_range.
    text.replace(text.find(from), from.size(), to);
    return text;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // The search goes on after the inserted text, so the replacement is never scanned again. For
    // example, "a" to "aa" in "aa" gives "aaaa" and then stops.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string InSandbox(const std::string& text, const std::string& sandbox) {
    // Only the first "@" is replaced; a text without one comes back unchanged.
    return text.find('@') == std::string::npos ? text : ReplaceFirst(text, "@", sandbox);
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> lines;
    for (const auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

std::string SimulatedFingerprint(const std::string& type, unsigned number, const std::string& name,
                                 const std::string& family, const std::string& author) {
    const bool data = type == "DB" || type == "SDB";
    char checksum[8];
    // The block number XOR 0x5A5A, in at least four upper-case hex digits. For example, DB 1 gives
    // 5A5B and DB 120 gives 5A22; the buffer holds up to seven digits.
    std::snprintf(checksum, sizeof checksum, "%04X", number ^ 0x5A5Au);
    // DB blocks show "DB" and SDB blocks show "7"; every other type shows "STL". Only DB and SDB
    // count as data, with local 0 rather than 20.
    const std::string language = type == "DB" ? "DB" : type == "SDB" ? "7" : "STL";
    return "= " + type + "." + std::to_string(number) + ": code 2024-01-01, interface 2024-01-01, checksum " +
           checksum + ", load 142, mc7 38, local " + (data ? "0" : "20") + ", sbb 0, version 0.1, language " +
           language + ", flags 01, name \"" + name + "\", family \"" + family + "\", author \"" + author + "\"";
}

std::vector<std::string> TraceStart(const std::string& params, const std::string& address, const std::string& plcType) {
    return {"hh:mm:ss SNS Morvaset Ver 3.2 / 18.01.22", "hh:mm:ss SNS Params: " + params,
            "hh:mm:ss SNS IP=" + address + ",SPS=" + plcType, "hh:mm:ss SNS Access: NoAsync",
            "hh:mm:ss SPS Starting Connection..."};
}

std::vector<std::string> ConnectedTraceStart(const std::string& params, const std::string& address,
                                             const std::string& plcType) {
    return Join({TraceStart(params, address, plcType),
                 {"hh:mm:ss SPS Connection-Type: PG", "hh:mm:ss SPS Unit Connection: OK",
                  "hh:mm:ss SPS Connected: " + address + " Rack=0, Slot=2", "hh:mm:ss PDU Requested = 480",
                  "hh:mm:ss PDU Negotiated = 240"}});
}

std::vector<std::string> RetriedConnectionTrace(const std::string& params, const std::string& address,
                                                const std::string& plcType, const std::string& error) {
    return Join({TraceStart(params, address, plcType),
                 {"hh:mm:ss SPS Connection-Type: PG", "hh:mm:ss SPS Connection failed - Retry",
                  "hh:mm:ss SPS Unit Connection --> " + error, "hh:mm:ss SPS Ending Connection..."}});
}

const std::string NoBlockDirectoryError =
    "List Blocks in AG: SPS CPU : Function not available - this controller does not list its program blocks (LOGO!, "
    "S7-1200 and S7-1500 do not), so it cannot be watched";

const std::vector<std::string> CustomSensorFolders = {
    "PRTG Network Monitor\\Custom Sensors\\ExeXml",
    "Custom Sensors\\ExeXml",
    "Programme\\PRTG Network Monitor\\Custom Sensors\\ExeXml",
    "Program Files\\PRTG Network Monitor\\Custom Sensors\\ExeXml",
    "Program Files (x86)\\PRTG Network Monitor\\Custom Sensors\\ExeXml",
    "Programme (x86)\\PRTG Network Monitor\\Custom Sensors\\ExeXml",
};

std::string StartingPathError(const std::string& searched, const std::vector<std::string>& reasons) {
    std::string text = "Error 1004: Invalid Starting-Path - " + searched + ":";
    // Reasons pair with folders by index. With two reasons, folders three to six get "no such
    // folder"; reasons beyond the sixth are ignored.
    for (std::size_t i = 0; i < CustomSensorFolders.size(); ++i) {
        text += std::string(i == 0 ? " " : "; ") + CustomSensorFolders[i] + ": " +
                (i < reasons.size() ? reasons[i] : "no such folder");
    }
    return text;
}

std::string FromPathFile(const std::string& shownLine, const std::string& start, const std::string& remark) {
    return shownLine + " (the last line of C:\\Prtg_Path.Txt" + remark + "; the start folder " + start +
           " holds no installation)";
}

std::string XmlFatal(const std::string& text) {
    return Lines({"<Prtg>", "", "<Error>1</Error>", "<Text>" + text + "</Text>", "", "</Prtg>"});
}

std::string LogWithoutTimeAndUser(const std::string& log) {
    // std::regex has no multiline mode, so (^|\n) anchors each line; the user field stops at the
    // next tab, CR or LF.
    static const std::regex timeAndUser("(^|\n)\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\t[^\t\r\n]+\t");
    // "$1" puts back the newline that the match used up, so the lines stay apart.
    return std::regex_replace(log, timeAndUser, "$1");
}

}  // namespace e2e
