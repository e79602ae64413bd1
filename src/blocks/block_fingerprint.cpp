/*
 * Reads and writes a block's fingerprint line through one table of field rules, each pairing a
 * text function with a read function over a BlockInformation member, chosen by member-pointer
 * templates. ReadFingerprintLine splits the text after the key with NextField and hands each name
 * to its rule, to the hash fields, or to the list of unknown fields, and it needs every known
 * field exactly once. FingerprintLine writes the same rules in table order, so a written line
 * reads back to the same texts. FingerprintChanges compares through those text functions, so
 * values differ only where their written texts differ. FingerprintLines remembers the numbers it
 * has seen, so only a block's first line counts.
 */
#include "blocks/block_fingerprint.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "blocks/block_inventory.h"
#include "core/profile_line_encoding.h"
#include "core/windows_1252.h"

namespace {

// The changes' names of the two covers.
const char* const CodeHashName = "code hash";
const char* const UploadHashName = "upload hash";

// The library's language codes 1 to 6, by the names engineers know them by.
constexpr std::array<std::string_view, 6> LanguageNames = {"STL", "LAD", "FBD", "SCL", "DB", "GRAPH"};

// The sum is kept in 64 bits. The length cap of 8 hex or 10 decimal digits keeps it from
// overflowing, and the check below then rejects anything above 32 bits: "4294967296" has 10 digits
// but is 2^32 and fails. Signs, blanks and empty text all give none.
std::optional<std::uint32_t> DigitsValue(std::string_view text, unsigned base) {
    if (text.empty() || text.size() > (base == 16 ? 8U : 10U)) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        unsigned digit = 0;
        if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
        else if (base == 16 && c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
        else return std::nullopt;
        value = value * base + digit;
    }
    if (value > 0xFFFFFFFFULL) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// The record's values are unsigned on the wire; the library hands some over as negative ints.
std::string Unsigned(int value) { return std::to_string(static_cast<std::uint32_t>(value)); }

// Written through Unsigned, so an int the library handed over as -1 shows as 4294967295.
// ReadDecimal stores that value back as the same int.
template <int BlockInformation::*Member>
std::string DecimalText(const BlockInformation& information) {
    return Unsigned(information.*Member);
}

template <int BlockInformation::*Member>
bool ReadDecimal(std::string_view text, BlockInformation& information) {
    const std::optional<std::uint32_t> value = DigitsValue(text, 10);
    // A value above INT_MAX converts to a negative int, which is the form the library uses, so
    // text and member round-trip.
    if (value) information.*Member = static_cast<int>(*value);
    return value.has_value();
}

template <int BlockInformation::*Member, int Width>
std::string HexText(const BlockInformation& information) {
    char text[16];
    // Upper-case digits, padded to at least Width: checksum 0x1A2B with width 4 gives "1A2B", and
    // flags 1 with width 2 gives "01". The cast to unsigned prints a negative int in full, as in
    // -1 giving "FFFFFFFF", which fits the buffer.
    std::snprintf(text, sizeof text, "%0*X", Width, static_cast<unsigned>(information.*Member));
    return text;
}

template <int BlockInformation::*Member>
bool ReadHex(std::string_view text, BlockInformation& information) {
    const std::optional<std::uint32_t> value = DigitsValue(text, 16);
    if (value) information.*Member = static_cast<int>(*value);
    return value.has_value();
}

template <std::optional<CivilDate> BlockInformation::*Member>
std::string DateText(const BlockInformation& information) {
    const std::optional<CivilDate>& date = information.*Member;
    // An absent date is written as "none", which ReadDate reads back as absent.
    if (!date) return "none";
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", date->Year, date->Month, date->Day);
    return text;
}

template <std::optional<CivilDate> BlockInformation::*Member>
bool ReadDate(std::string_view text, BlockInformation& information) {
    if (text == "none") {
        information.*Member = std::nullopt;
        return true;
    }
    // Only the fixed form YYYY-MM-DD is taken. Each part must be plain digits, the month must be 1
    // to 12, and the day is checked against DaysInMonth for that year and month. On failure the
    // member keeps its old value.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    const std::optional<std::uint32_t> year = DigitsValue(text.substr(0, 4), 10);
    const std::optional<std::uint32_t> month = DigitsValue(text.substr(5, 2), 10);
    const std::optional<std::uint32_t> day = DigitsValue(text.substr(8, 2), 10);
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month))
        return false;
    information.*Member = CivilDate{*year, *month, *day};
    return true;
}

std::string VersionText(const BlockInformation& information) {
    const auto version = static_cast<std::uint32_t>(information.Version);
    // The low nibble is the minor number and the rest the major: 0x11 gives "1.1" and 0x2A gives
    // "2.10".
    return std::to_string(version >> 4) + "." + std::to_string(version & 0xF);
}

bool ReadVersion(std::string_view text, BlockInformation& information) {
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos) return false;
    const std::optional<std::uint32_t> major = DigitsValue(text.substr(0, dot), 10);
    const std::optional<std::uint32_t> minor = DigitsValue(text.substr(dot + 1), 10);
    // The minor number must fit the nibble, so "1.16" fails. The major number must fit 28 bits, so
    // the shift cannot lose bits. The text is split at its first dot, so "1.2.3" gives minor
    // "2.3", which fails.
    if (!major || !minor || *major > 0x0FFFFFFF || *minor > 0xF) return false;
    information.Version = static_cast<int>(*major << 4 | *minor);
    return true;
}

std::string LanguageText(const BlockInformation& information) {
    // Codes 1 to 6 are written by name and any other as unsigned decimal, so 0 gives "0" and 7
    // gives "7".
    const int code = information.Language;
    if (code >= 1 && code <= static_cast<int>(LanguageNames.size()))
        return std::string(LanguageNames[static_cast<std::size_t>(code - 1)]);
    return Unsigned(code);
}

bool ReadLanguage(std::string_view text, BlockInformation& information) {
    // Names match case-sensitively; anything else is read as decimal, so "7" reads back as 7 and
    // "4" reads the same as "SCL".
    for (std::size_t i = 0; i < LanguageNames.size(); ++i) {
        if (text == LanguageNames[i]) {
            information.Language = static_cast<int>(i + 1);
            return true;
        }
    }
    return ReadDecimal<&BlockInformation::Language>(text, information);
}

// A header text's bytes as a line keeps them: control characters and the
// five bytes that Windows-1252 leaves unassigned become "?", as they do when
// the line is stored in a UTF-8 or UTF-16 profile, so that the text compared
// is the text that the profile gives back in any encoding.
std::string KeptText(const std::string& text) {
    std::string kept = text;
    for (char& c : kept) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || IsUnassignedInWindows1252(byte)) c = '?';
    }
    return kept;
}

constexpr std::string_view HexDigits = "0123456789ABCDEF";

// A header text in quotes, a quote inside doubled; one that a profile's line
// would give back as other bytes (see MisreadInLine) in hex instead, which
// reads alike in every encoding: x"4DC3BC484C45".
std::string QuotedText(const std::string& text) {
    const std::string kept = KeptText(text);
    // In the hex form each kept byte becomes two upper-case digits.
    if (MisreadInLine(kept)) {
        std::string hex = "x\"";
        for (const char c : kept) {
            const auto byte = static_cast<unsigned char>(c);
            hex += {HexDigits[byte >> 4], HexDigits[byte & 0xF]};
        }
        return hex + "\"";
    }
    std::string quoted = "\"";
    // A quote inside the text is doubled: He said "x" becomes "He said ""x""".
    for (const char c : kept) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// The end of a quoted value (after its closing quote); npos without one.
std::size_t QuotedEnd(std::string_view text) {
    // The text is assumed to start with its opening quote, so the scan begins at 1 and skips each
    // doubled quote as one escaped quote. For "a""b", c it skips the pair at 2 and 3 and returns
    // 6, just past the quote at 5.
    for (std::size_t at = 1; at < text.size(); ++at) {
        if (text[at] != '"') continue;
        if (at + 1 < text.size() && text[at + 1] == '"') ++at;
        else return at + 1;
    }
    return std::string_view::npos;
}

template <std::string BlockInformation::*Member>
std::string TextOf(const BlockInformation& information) {
    return QuotedText(information.*Member);
}

// The bytes of a text's hex form (without its x and quotes), upper- or
// lower-case digits; none when it is no such form.
std::optional<std::string> HexTextBytes(std::string_view digits) {
    // An odd number of digits is no hex form. An empty one gives an empty text, so x"" reads as
    // "".
    if (digits.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (std::size_t at = 0; at < digits.size(); at += 2) {
        const std::optional<std::uint32_t> byte = DigitsValue(digits.substr(at, 2), 16);
        if (!byte) return std::nullopt;
        bytes += static_cast<char>(*byte);
    }
    return bytes;
}

template <std::string BlockInformation::*Member>
bool ReadText(std::string_view text, BlockInformation& information) {
    // The hex form is tried first, since it starts with x rather than a quote. It needs at least
    // x"" to be valid.
    if (text.size() >= 3 && text.starts_with("x\"") && text.ends_with('"')) {
        const std::optional<std::string> bytes = HexTextBytes(text.substr(2, text.size() - 3));
        if (bytes) information.*Member = *bytes;
        return bytes.has_value();
    }
    // The closing quote must be the text's last character, so "a"b or a lone quote fails.
    if (text.size() < 2 || text.front() != '"' || QuotedEnd(text) != text.size()) return false;
    std::string unquoted;
    // The outer quotes are dropped and each doubled quote is kept once. A "?" that KeptText wrote
    // stays a "?", since the original bytes are gone.
    for (std::size_t at = 1; at + 1 < text.size(); ++at) {
        unquoted += text[at];
        if (text[at] == '"') ++at;
    }
    information.*Member = unquoted;
    return true;
}

// Every Read function returns false without touching the member when the value does not fit its
// form. ReadFingerprintLine relies on this to report the field.
struct FieldRule {
    std::string_view Name;
    std::string (*Text)(const BlockInformation&);
    bool (*Read)(std::string_view, BlockInformation&);
};

// The fields in the order a line writes them.
constexpr std::array<FieldRule, 13> FieldRules = {{
    {"code", &DateText<&BlockInformation::CodeDate>, &ReadDate<&BlockInformation::CodeDate>},
    {"interface", &DateText<&BlockInformation::InterfaceDate>, &ReadDate<&BlockInformation::InterfaceDate>},
    {"checksum", &HexText<&BlockInformation::Checksum, 4>, &ReadHex<&BlockInformation::Checksum>},
    {"load", &DecimalText<&BlockInformation::LoadSize>, &ReadDecimal<&BlockInformation::LoadSize>},
    {"mc7", &DecimalText<&BlockInformation::Mc7Size>, &ReadDecimal<&BlockInformation::Mc7Size>},
    {"local", &DecimalText<&BlockInformation::LocalData>, &ReadDecimal<&BlockInformation::LocalData>},
    {"sbb", &DecimalText<&BlockInformation::SbbLength>, &ReadDecimal<&BlockInformation::SbbLength>},
    {"version", &VersionText, &ReadVersion},
    {"language", &LanguageText, &ReadLanguage},
    {"flags", &HexText<&BlockInformation::Flags, 2>, &ReadHex<&BlockInformation::Flags>},
    {"name", &TextOf<&BlockInformation::HeaderName>, &ReadText<&BlockInformation::HeaderName>},
    {"family", &TextOf<&BlockInformation::Family>, &ReadText<&BlockInformation::Family>},
    {"author", &TextOf<&BlockInformation::Author>, &ReadText<&BlockInformation::Author>},
}};

// The key's text after "= ", up to its colon; empty without a colon.
std::string_view LineKey(std::string_view line) {
    const std::size_t colon = line.find(':');
    // The key returned includes the colon, so "= DB.10: code …" gives "DB.10:".
    // ReadFingerprintLine skips 2 plus its length to land just after the colon. Callers check the
    // "= " prefix first.
    return colon == std::string_view::npos ? std::string_view() : line.substr(2, colon - 1);
}

// One field from the start of the text: its name and its value as written,
// the text after it (with its ", " still in front); the reason when it is no field.
struct FieldRead {
    std::string_view Name;
    std::string_view Value;
    std::string_view Rest;
};

// The name runs up to the first blank and may hold only lower-case letters, digits and hyphens. A
// quoted value ends at its closing quote, quotes included; any other value, a hex text among them,
// runs to the next ", " or to the end. "load 1234, mc7 1000" gives load, 1234 and the rest ", mc7
// 1000".
Result<FieldRead> NextField(std::string_view text) {
    const std::size_t blank = text.find(' ');
    const std::string_view name = text.substr(0, blank);
    if (blank == std::string_view::npos || name.empty() ||
        name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") != std::string_view::npos) {
        // The reason quotes the text up to the next ", ", so it names just the broken field.
        return Failure{"'" + std::string(text.substr(0, text.find(", "))) + "' is no field (a name, a blank, a value)"};
    }
    const std::string_view rest = text.substr(blank + 1);
    const std::size_t end = rest.starts_with('"') ? QuotedEnd(rest) : rest.find(", ");
    if (end == std::string_view::npos && rest.starts_with('"'))
        return Failure{std::string(name) + ": no closing quote"};
    // Blanks and tabs after a value are no part of it, as after the line's
    // last one: a value written again reads the same.
    const std::string_view written = rest.substr(0, end);
    const std::string_view value =
        rest.starts_with('"') ? written : written.substr(0, written.find_last_not_of(" \t\r") + 1);
    if (value.empty()) return Failure{std::string(name) + ": no value"};
    // Rest starts after the untrimmed value, so "1234 , mc7 1" still leaves ", mc7 1".
    return FieldRead{name, value, rest.substr(written.size())};
}

std::string NoValueOf(const FieldRead& read) {
    return std::string(read.Name) + ": '" + std::string(read.Value) + "' is no value of it";
}

// The code hash's fields: optional, for a block's code is read only where
// asked; one of them.
constexpr std::string_view HashField = "hash";
constexpr std::string_view UploadHashField = "upload-hash";

}  // namespace

std::string FingerprintPrefix(const BlockType& type) { return "= " + std::string(type.Word) + "."; }

// The prefix is checked before LineKey is taken. The key must also read as KeyNumber takes it, or
// the line names no block.
std::optional<std::uint16_t> FingerprintNumber(const BlockType& type, std::string_view line) {
    if (!line.starts_with(FingerprintPrefix(type))) return std::nullopt;
    return KeyNumber(type, LineKey(line));
}

Result<Fingerprint> ReadFingerprintLine(const BlockType& type, std::string_view line) {
    // Blanks, tabs and a CR an editor leaves at the end carry no field.
    line = line.substr(0, line.find_last_not_of(" \t\r") + 1);
    const std::optional<std::uint16_t> number = FingerprintNumber(type, line);
    // The reason shows the key's form with block 10 as its example.
    if (!number) return Failure{"its key names no block: it is written as " + BlockKey(type, 10)};
    std::string_view text = line.substr(2 + LineKey(line).size());
    // Exactly one blank after the colon is required. A second one would make the next field's name
    // empty and fail there.
    if (!text.starts_with(' ')) return Failure{"no blank after the colon"};
    text.remove_prefix(1);

    Fingerprint print;
    print.Recorded.Number = *number;
    // Marks which of FieldRules' entries have been read, by position in the table, to catch a
    // field written twice and one missing.
    std::array<bool, FieldRules.size()> seen{};
    while (true) {
        const Result<FieldRead> field = NextField(text);
        if (!field) return Failure{field.Reason()};
        const FieldRead& read = field.Value();
        const auto rule = std::find_if(FieldRules.begin(), FieldRules.end(),
                                       [&](const FieldRule& known) { return known.Name == read.Name; });
        // The hash names are not in FieldRules, so they must be handled before rule == end would
        // file them as unknown.
        if (read.Name == HashField || read.Name == UploadHashField) {
            const HashCover cover = read.Name == HashField ? HashCover::Code : HashCover::Upload;
            if (print.Hash && print.Hash->Cover == cover) return Failure{std::string(read.Name) + " twice"};
            // A second field of the same cover is reported as twice. A field of the other cover is
            // reported as a mix.
            if (print.Hash) return Failure{"hash and upload-hash: a line has one of them"};
            const std::optional<CodeHash> digest = ReadCodeHashText(read.Value);
            if (!digest) return Failure{NoValueOf(read)};
            print.Hash = BlockHash{cover, *digest};
        } else if (rule == FieldRules.end()) {
            // Unknown fields are kept in their order, with their values exactly as written, quotes
            // included, so FingerprintLine writes them back unchanged.
            print.Unknown.push_back(UnknownField{std::string(read.Name), std::string(read.Value)});
        } else {
            bool& known = seen[static_cast<std::size_t>(rule - FieldRules.begin())];
            if (known) return Failure{std::string(read.Name) + " twice"};
            if (!rule->Read(read.Value, print.Recorded)) return Failure{NoValueOf(read)};
            known = true;
        }
        text = read.Rest;
        // An empty rest ends the line. A line that ends in ", " leaves an empty text for
        // NextField, which fails it as no field.
        if (text.empty()) break;
        if (!text.starts_with(", ")) return Failure{std::string(read.Name) + ": no \", \" after its value"};
        text.remove_prefix(2);
    }
    // The first known field missing, in table order, names the failure, as in "no checksum".
    for (std::size_t i = 0; i < FieldRules.size(); ++i) {
        if (!seen[i]) return Failure{"no " + std::string(FieldRules[i].Name)};
    }
    return print;
}

FingerprintLineRead FingerprintLines::Take(std::string_view line, platform::TextEncoding mark) {
    const std::optional<std::uint16_t> number = FingerprintNumber(Type, line);
    // Counts is true only when the number enters Seen for the first time; a line whose key names
    // no block never counts. The key is read from the raw line and the fields from its
    // Windows-1252 form.
    const bool counts = number && Seen.insert(*number).second;
    return FingerprintLineRead{number, counts, ReadFingerprintLine(Type, Windows1252Line(mark, line))};
}

std::string FingerprintLine(const BlockType& type, const BlockInformation& information,
                            const std::optional<BlockHash>& hash, const std::vector<UnknownField>& unknown) {
    const auto number = static_cast<std::uint16_t>(information.Number);
    // The first field follows the key after one blank and every later one after ", ". The hash
    // comes after the table's fields and the kept unknown fields come last.
    std::string line = "= " + BlockKey(type, number);
    const char* separator = " ";
    for (const FieldRule& rule : FieldRules) {
        line += separator + std::string(rule.Name) + " " + rule.Text(information);
        separator = ", ";
    }
    if (hash) line += ", " + CodeHashField(*hash);
    for (const UnknownField& field : unknown) line += ", " + field.Name + " " + field.Value;
    return line;
}

std::string CodeHashField(const BlockHash& hash) {
    return std::string(hash.Cover == HashCover::Code ? HashField : UploadHashField) + " " + CodeHashText(hash.Digest);
}

// Comparing written texts means that bytes KeptText writes alike count as unchanged: a name "A"
// followed by a control byte and a name "A?" both write "A?".
std::vector<FieldChange> FingerprintChanges(const BlockInformation& recorded, const BlockInformation& now) {
    std::vector<FieldChange> changes;
    // Most blocks have not changed: equal values need no texts.
    if (recorded == now) return changes;
    for (const FieldRule& rule : FieldRules) {
        std::string was = rule.Text(recorded);
        std::string is = rule.Text(now);
        if (was != is) changes.push_back(FieldChange{std::string(rule.Name), std::move(was), std::move(is)});
    }
    return changes;
}

std::optional<FieldChange> CodeHashChange(const BlockHash& recorded, const UploadHashes& now) {
    // Only the digest of the recorded hash's cover is compared; the other cover's hash in now is
    // never looked at.
    const CodeHash& read = now.Of(recorded.Cover);
    if (recorded.Digest == read) return std::nullopt;
    return FieldChange{recorded.Cover == HashCover::Code ? CodeHashName : UploadHashName, CodeHashText(recorded.Digest),
                       CodeHashText(read)};
}

std::string ChangeText(const FieldChange& change) { return change.Field + " " + change.Was + " -> " + change.Now; }

std::string BriefChangeText(const FieldChange& change) {
    // Hash changes are named by field alone and every other change gets its full values.
    return change.Field == CodeHashName || change.Field == UploadHashName ? change.Field : ChangeText(change);
}
