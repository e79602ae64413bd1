// The four dialects' writers, driven by the input: the one-shot error
// document, or the header, texts, channels and errors in any order, and the
// footer. An Xml document must stay well-formed and ASCII whatever the texts
// hold; a plugin's, whose run counted nothing, one UNKNOWN status line and a
// line per further error, whatever line ends the texts hold.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

#include "fuzz_support.h"
#include "output/report.h"
#include "output/result_writers.h"
#include "support/memory_file.h"

namespace {

const char* const ElementNames[] = {"Prtg", "Error", "Text", "Result", "Channel", "Unit", "CustomUnit", "Value"};

bool IsElementName(const std::string& name) {
    for (const char* known : ElementNames) {
        if (name == known) return true;
    }
    return false;
}

// A decimal character reference "&#N;" to a character that XML 1.0 allows
// beyond ASCII (below it the character itself stands); its length, or 0.
std::size_t CharacterReferenceLength(std::string_view rest) {
    if (!rest.starts_with("&#")) return 0;
    std::size_t at = 2;
    unsigned long code = 0;
    while (at < rest.size() && at < 10 && rest[at] >= '0' && rest[at] <= '9') code = code * 10 + (rest[at++] - '0');
    if (at == 2 || at >= rest.size() || rest[at] != ';' || rest[2] == '0') return 0;
    const bool allowed =
        (code >= 0x80 && code <= 0xD7FF) || (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
    return allowed ? at + 1 : 0;
}

// The Xml document's structure: only the writers' elements, nested and
// closed in order, under one root; "&" only in the three entity references
// and in character references; no "<" or ">" in texts; nothing but ASCII,
// and no character that XML 1.0 forbids.
void CheckXml(const std::string& document) {
    std::vector<std::string> open;
    int roots = 0;
    for (std::size_t at = 0; at < document.size(); ++at) {
        const char c = document[at];
        const unsigned char u = static_cast<unsigned char>(c);
        fuzz::Require(u < 0x80, "the document is ASCII", document);
        fuzz::Require(u >= 0x20 || c == '\t' || c == '\r' || c == '\n', "no control character in the document",
                      document);
        if (c == '&') {
            const std::string_view rest = std::string_view(document).substr(at);
            const std::size_t reference = CharacterReferenceLength(rest);
            fuzz::Require(
                rest.starts_with("&amp;") || rest.starts_with("&lt;") || rest.starts_with("&gt;") || reference > 0,
                "an ampersand begins an entity reference or a reference to a character XML allows", document);
            at += reference > 0 ? reference - 1 : 0;
            continue;
        }
        fuzz::Require(c != '>', "no bare \">\" in a text", document);
        if (c != '<') {
            const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
            fuzz::Require(!open.empty() || blank, "no text outside the root element", document);
            continue;
        }
        const std::size_t end = document.find('>', at);
        fuzz::Require(end != std::string::npos, "a tag is closed", document);
        std::string name = document.substr(at + 1, end - at - 1);
        const bool closing = name.starts_with("/");
        if (closing) name.erase(0, 1);
        fuzz::Require(IsElementName(name), "a tag is one of the writers' elements", document);
        if (closing) {
            fuzz::Require(!open.empty() && open.back() == name, "elements close in order", document);
            open.pop_back();
        } else {
            if (open.empty()) ++roots;
            open.push_back(name);
        }
        at = end;
    }
    fuzz::Require(open.empty() && roots == 1, "one root element, closed", document);
    const auto count = [&](const std::string& tag) {
        std::size_t found = 0;
        for (std::size_t at = document.find(tag); at != std::string::npos; at = document.find(tag, at + 1)) ++found;
        return found;
    };
    fuzz::Require(count("<Text>") <= 1 && count("<Error>") <= 1, "one text and one error element at most", document);
}

// Line-based dialects: the document ends with a line end. (A CR or LF inside
// a text would still split its line: these dialects carry texts as they are.)
void CheckLines(const std::string& document) {
    fuzz::Require(document.empty() || document.ends_with("\r\n"), "the document ends with a line end", document);
}

// The plugin dialect: LF-ended lines without CR or any other control
// character, the first an UNKNOWN status line, one for each error after the
// first, five at most and one that counts the rest (the one-shot error
// document: one line).
void CheckPlugin(const std::string& document, std::size_t errors) {
    fuzz::Require(document.starts_with("MORVASET UNKNOWN - "), "an UNKNOWN status line comes first", document);
    fuzz::Require(document.ends_with("\n"), "the document ends with a line end", document);
    std::size_t lines = 0;
    for (const char c : document) {
        if (c == '\n') ++lines;
        else fuzz::Require(static_cast<unsigned char>(c) >= 0x20, "no control character but LF", document);
    }
    const std::size_t earlier = errors > 0 ? errors - 1 : 0;
    const std::size_t longText = std::min<std::size_t>(earlier, ErrorsNamed) + (earlier > ErrorsNamed ? 1 : 0);
    fuzz::Require(lines == 1 + longText, "a line per error, five at most, the status line first", document);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    MemoryFile out;
    Report report;
    report.Document.Out = out.Stream();
    SelectDialect(report, input.PickValueInArray({OutputDialect::Xml, OutputDialect::Statistic, OutputDialect::ConText,
                                                  OutputDialect::Plugin}));

    std::size_t channels = 0;
    std::size_t errorCount = 0;
    bool errors = false;
    if (input.ConsumeBool()) {
        ReportFatal(report, input.ConsumeRemainingBytesAsString());
        errorCount = 1;
    } else {
        WriteHeader(report);
        while (input.remaining_bytes() > 0) {
            switch (input.ConsumeIntegralInRange(0, 2)) {
                case 0:
                    WriteText(report, input.ConsumeRandomLengthString());
                    break;
                case 1: {
                    const std::string name = input.ConsumeRandomLengthString();
                    const auto number = input.ConsumeIntegral<std::uint16_t>();
                    BlockFinding finding;
                    finding.Status =
                        input.PickValueInArray({BlockStatus::Done, BlockStatus::New, BlockStatus::Unnamed});
                    finding.Fingerprint.Check =
                        input.PickValueInArray({FingerprintCheck::None, FingerprintCheck::Same,
                                                FingerprintCheck::Changed, FingerprintCheck::NotVerified});
                    WriteChannel(report, name, number, finding);
                    ++channels;
                    break;
                }
                default:
                    ReportError(report, input.ConsumeRandomLengthString());
                    errors = true;
                    ++errorCount;
            }
        }
        WriteFooter(report);
    }
    fuzz::Require(report.Result.Channels.size() == channels, "every channel is kept");
    fuzz::Require(RunFailed(report.Result) == errors, "an error makes the run one");
    if (report.Document.Dialect == OutputDialect::Xml) CheckXml(out.Text());
    else if (report.Document.Dialect == OutputDialect::Plugin) CheckPlugin(out.Text(), errorCount);
    else CheckLines(out.Text());
    return 0;
}
