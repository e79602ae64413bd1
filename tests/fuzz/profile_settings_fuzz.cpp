// The profile reader: the settings pass over a whole profile file
// (ReadProfileSettings, as the run does it, byte order marks and UTF-16
// included), the same lines through ApplySettingLine in memory,
// NormalisePlcType and ParseDecimalInteger; a profile is valid with an
// address, a rack of 0 to 7 and a slot of 0 to 31, and CheckSettings names
// a cause exactly for the others.
#include <iconv.h>
#include <unistd.h>

#include <fstream>
#include <optional>

#include "core/profile_settings.h"
#include "fuzz_support.h"
#include "output/report.h"
#include "output/result_writers.h"
#include "profile/profile_lines.h"
#include "profile/profile_problem.h"
#include "profile/read_profile_settings.h"
#include "support/memory_file.h"

namespace {

// The lines as the reader gives them: LF ends a line, a CR just before it
// belongs to the end; a last line without an end counts.
std::vector<std::string> ProfileLines(const std::string& content) {
    std::vector<std::string> lines;
    std::string line;
    for (const char c : content) {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        line.clear();
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The text that the reader hands on: a UTF-8 byte order mark dropped, and
// UTF-16 after its mark converted to UTF-8 by iconv. Empty for UTF-16 that
// iconv refuses (a surrogate without its other half, an odd last byte).
std::optional<std::string> ReaderText(const std::string& content) {
    if (content.starts_with("\xef\xbb\xbf")) return content.substr(3);
    const char* encoding = content.starts_with("\xff\xfe")   ? "UTF-16LE"
                           : content.starts_with("\xfe\xff") ? "UTF-16BE"
                                                             : nullptr;
    if (!encoding) return content;
    const iconv_t converter = iconv_open("UTF-8", encoding);
    fuzz::Require(converter != reinterpret_cast<iconv_t>(-1), "iconv converts UTF-16");
    std::string in = content.substr(2);
    std::string out(2 * in.size(), '\0');
    char* from = in.data();
    char* to = out.data();
    std::size_t fromLeft = in.size();
    std::size_t toLeft = out.size();
    const bool converted = iconv(converter, &from, &fromLeft, &to, &toLeft) != static_cast<std::size_t>(-1);
    iconv_close(converter);
    if (!converted) return std::nullopt;
    out.resize(out.size() - toLeft);
    return out;
}

// An independent reading of a decimal integer: blanks, a sign, digits only,
// within int.
std::optional<int> ReferenceInteger(const std::string& text) {
    std::size_t at = text.find_first_not_of(' ');
    if (at == std::string::npos) return std::nullopt;
    const bool negative = text[at] == '-';
    if (text[at] == '+' || text[at] == '-') ++at;
    const std::string digits = text.substr(at);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const std::size_t significant = digits.find_first_not_of('0');
    if (significant == std::string::npos) return 0;
    if (digits.size() - significant > 10) return std::nullopt;
    const long long magnitude = std::stoll(digits.substr(significant));
    const long long value = negative ? -magnitude : magnitude;
    if (value < -2147483648LL || value > 2147483647LL) return std::nullopt;
    return static_cast<int>(value);
}

bool SameSettings(const ProfileSettings& a, const ProfileSettings& b) {
    return a.IpAddress == b.IpAddress && a.RackText == b.RackText && a.SlotText == b.SlotText &&
           a.PlcType == b.PlcType && a.LocalTsap == b.LocalTsap && a.RemoteTsap == b.RemoteTsap &&
           a.ConnectionType == b.ConnectionType && a.AsyncAccess == b.AsyncAccess && a.ProfileLabel == b.ProfileLabel &&
           a.Description == b.Description;
}

// In memory where the machine has a tmpfs: rewriting a file on ext4 forces
// its data out at each close, which slows the loop a hundredfold.
const std::string& ProfileFile() {
    static const std::string path = std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                                    "/morvaset-fuzz-" + std::to_string(getpid()) + ".Prf";
    static const bool removedAtExit = [] {
        std::atexit([] { unlink(path.c_str()); });
        return true;
    }();
    (void)removedAtExit;
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content = fuzz::Text(data, size);
    const std::optional<std::string> readerText = ReaderText(content);

    // In memory, line by line.
    ProfileSettings expected;
    RequiredLines required;
    for (const std::string& line : ProfileLines(readerText.value_or(""))) {
        ApplySettingLine(expected, line);
        NoteRequiredLine(required, line);
    }
    for (const std::string* value :
         {&expected.IpAddress, &expected.RackText, &expected.SlotText, &expected.PlcType, &expected.LocalTsap,
          &expected.RemoteTsap, &expected.ProfileLabel, &expected.Description}) {
        fuzz::Require(value->size() <= 99, "a setting keeps at most 99 characters", *value);
    }
    fuzz::Require(expected.ConnectionType <= 3, "the connection type is 0 to 3");
    const std::string plcType = NormalisePlcType(expected.PlcType);
    fuzz::Require(plcType.size() <= expected.PlcType.size(), "NormalisePlcType never lengthens", expected.PlcType);
    expected.PlcType = plcType;
    for (const std::string* text : {&expected.RackText, &expected.SlotText}) {
        fuzz::Require(ParseDecimalInteger(*text) == ReferenceInteger(*text), "ParseDecimalInteger as the reference",
                      *text);
    }

    // The same content as a file, through the run's own settings pass.
    {
        std::ofstream file(ProfileFile(), std::ios::binary | std::ios::trunc);
        file << content;
    }
    MemoryFile out;
    Report report;
    report.Document.Out = out.Stream();
    SelectDialect(report, OutputDialect::Xml);
    ProfileSettings settings;
    const bool read = ReadProfileSettings(report, ProfileFile(), settings).GoesOn();
    const std::string document = out.Text();
    const bool refused = document.starts_with(
                             "<Prtg>\r\n\r\n<Error>1</Error>\r\n<Text>Error 1007: Profile Parameters "
                             "invalid... ") &&
                         document.ends_with("</Text>\r\n\r\n</Prtg>\r\n");
    if (!readerText) {
        fuzz::Require(read ? document.empty() : refused, "a profile is accepted or refused", document);
        return 0;
    }
    const std::optional<int> rack = ParseDecimalInteger(expected.RackText);
    const std::optional<int> slot = ParseDecimalInteger(expected.SlotText);
    const bool valid =
        !expected.IpAddress.empty() && rack && *rack >= 0 && *rack <= 7 && slot && *slot >= 0 && *slot <= 31;
    fuzz::Require(read == valid, "the settings pass accepts exactly the valid profiles");
    fuzz::Require(CheckSettings(expected, required).HasValue() == valid, "a cause for exactly the invalid profiles");
    if (read) {
        fuzz::Require(document.empty(), "an accepted profile writes nothing");
        fuzz::Require(SameSettings(settings, expected), "the file gives the settings of its lines");
        fuzz::Require(settings.Rack == *rack && settings.Slot == *slot, "rack and slot as parsed");
    } else {
        fuzz::Require(refused, "a refused profile gives the one-shot error 1007 with its cause", document);
    }
    return 0;
}
