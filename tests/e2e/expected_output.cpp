#include "e2e/expected_output.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "e2e/sandbox.h"

namespace e2e {

std::string XmlFatal(const std::string& text) {
    return Lines({"<Prtg>", "", "<Error>1</Error>", "<Text>" + text + "</Text>", "", "</Prtg>"});
}

std::string XmlProblems(const std::string& document) {
    char name[] = "/tmp/morvaset-xml-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) return "cannot create a temporary file";
    close(fd);
    WriteWholeFile(name, document);
    const std::string command = std::string("xmllint --noout ") + name + " 2>&1";
    std::string complaint;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) complaint += buffer;
        if (pclose(pipe) != 0 && complaint.empty()) complaint = "xmllint failed";
    }
    std::remove(name);
    return complaint;
}

}  // namespace e2e
