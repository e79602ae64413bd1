/*
 * Builds expected CR LF text, masks the time stamps of traces and asks xmllint whether a document
 * is well formed.
 */
#include "support/expected_text.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <regex>

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

std::string MaskTimeStamps(const std::string& trace) {
    // A stamp must start the text or follow an LF; "$1" puts that LF back, so only the stamp
    // itself is replaced.
    static const std::regex Stamp("(^|\n)[0-2][0-9]:[0-5][0-9]:[0-5][0-9] ");
    return std::regex_replace(trace, Stamp, "$1hh:mm:ss ");
}

std::string XmlProblems(const std::string& document) {
    char name[] = "/tmp/morvaset-xml-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) return "cannot create a temporary file";
    close(fd);
    std::ofstream(name, std::ios::binary) << document;
    // Standard error is redirected into the pipe so that xmllint's complaints are captured.
    const std::string command = std::string("xmllint --noout ") + name + " 2>&1";
    std::string complaint;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) complaint += buffer;
        // A failing exit with no output still gives a complaint that is not empty.
        if (pclose(pipe) != 0 && complaint.empty()) complaint = "xmllint failed";
    }
    std::remove(name);
    return complaint;
}
