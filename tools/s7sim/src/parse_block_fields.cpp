/*
 * Reads the FIELD=VALUE words of a block line into a BlockInfoSettings. A static table pairs each
 * field name with a text describing the form of its value and a setter made by Setting. Each
 * setter runs one of the small value parsers here and stores the result in the matching optional
 * member. ParseBlockFields looks each word up in that table and refuses repeated names. It returns
 * the first reason it meets, or an empty string when every word was applied.
 */
#include "parse_block_fields.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "config_values.h"

namespace s7sim {

namespace {

using Value = std::string_view;

// The time stamps' day 0 and their last day, 65535 days later.
constexpr std::chrono::sys_days FirstStampDay = std::chrono::year{1984} / 1 / 1;
// 0xFFFF days is the most the 16-bit day count can hold, so every day up to this one fits the
// uint16_t cast in ParseTimeStamp.
constexpr std::chrono::sys_days LastStampDay = FirstStampDay + std::chrono::days{0xFFFF};

// yyyy-mm-dd, or yyyy-mm-ddThh:mm:ss; midnight when no time is given.
std::optional<BlockTimeStamp> ParseTimeStamp(Value text) {
    // Without a 'T', find gives npos and substr(0, npos) is the whole text, which is then read as
    // the date while the time defaults to midnight.
    const std::size_t t = text.find('T');
    const auto date = ParseDate(text.substr(0, t));
    const auto time = t == Value::npos ? std::optional(TimeOfDay{}) : ParseTimeOfDay(text.substr(t + 1));
    if (!date || !time) return std::nullopt;
    const std::chrono::sys_days day{*date};
    // The range check comes before the cast, so the day offset always fits 16 bits instead of
    // wrapping.
    if (day < FirstStampDay || day > LastStampDay) return std::nullopt;
    // Worked example: 12:30:15 gives (12 * 60 + 30) * 60 + 15 = 45015 seconds, stored as 45015000
    // ms; a date ten days after FirstStampDay gives a day count of 10.
    const auto seconds = (time->Hour * 60 + time->Minute) * 60 + time->Second;
    return BlockTimeStamp{static_cast<std::uint16_t>((day - FirstStampDay).count()),
                          static_cast<std::uint32_t>(seconds * 1000)};
}

// MAJOR.MINOR, each 0 to 15: one nibble each.
std::optional<std::uint8_t> ParseVersion(Value text) {
    // Only the first dot splits the text; everything after it must parse as the minor number.
    const std::size_t dot = text.find('.');
    if (dot == Value::npos) return std::nullopt;
    const auto major = ParseNumber(text.substr(0, dot), 15);
    const auto minor = ParseNumber(text.substr(dot + 1), 15);
    if (!major || !minor) return std::nullopt;
    // Major goes into the high nibble and minor into the low one: "2.5" gives 0x25.
    return static_cast<std::uint8_t>(*major << 4 | *minor);
}

// Snap7's names (and their English ones), or the code.
std::optional<std::uint8_t> ParseLanguage(Value text) {
    static const std::map<Value, std::uint8_t> Names = {{"AWL", 1}, {"STL", 1}, {"KOP", 2}, {"LAD", 2},  {"FUP", 3},
                                                        {"FBD", 3}, {"SCL", 4}, {"DB", 5},  {"GRAPH", 6}};
    // Names are matched first, exactly as written; any other text must be a number that fits a
    // byte.
    if (const auto named = Names.find(text); named != Names.end()) return named->second;
    return ParseUnsigned<std::uint8_t>(text);
}

// Up to 4 MiB: a block far larger than any a controller holds.
std::optional<std::uint32_t> ParseInterfaceBytes(Value text) {
    const auto bytes = ParseUnsigned<std::uint32_t>(text);
    // The limit is inclusive: 4194304 itself is accepted.
    if (!bytes || *bytes > 4194304) return std::nullopt;
    return bytes;
}

// One row of the field table: the name before '=', the form quoted in error messages, and the
// setter.
struct Field {
    Value Name;
    const char* Expected;  // the form of its value
    std::function<bool(Value, BlockInfoSettings&)> Parse;
};

// Builds a setter that assigns the parser's result to the member, even an empty one on failure,
// and reports whether a value came out.
template <typename T>
std::function<bool(Value, BlockInfoSettings&)> Setting(std::optional<T> BlockInfoSettings::*setting,
                                                       std::optional<T> (*parse)(Value)) {
    return
        [setting, parse](Value value, BlockInfoSettings& into) { return (into.*setting = parse(value)).has_value(); };
}

const char* const TimeStampForm = "yyyy-mm-dd or yyyy-mm-ddThh:mm:ss, 1984-01-01 to 2163-06-06";
const char* const WordForm = "a number 0 to 65535";

// Built once on first use and shared by every call; lookups scan it in this order.
const std::vector<Field>& Fields() {
    using S = BlockInfoSettings;
    static const std::vector<Field> All = {
        {"checksum", "a hex word", Setting(&S::Checksum, ParseUnsigned<std::uint16_t, 16>)},
        {"code", TimeStampForm, Setting(&S::CodeDate, ParseTimeStamp)},
        {"interface", TimeStampForm, Setting(&S::InterfaceDate, ParseTimeStamp)},
        {"load", "a number 0 to 4294967295", Setting(&S::LoadSize, ParseUnsigned<std::uint32_t>)},
        {"mc7", WordForm, Setting(&S::Mc7Size, ParseUnsigned<std::uint16_t>)},
        {"local", WordForm, Setting(&S::LocalData, ParseUnsigned<std::uint16_t>)},
        {"sbb", WordForm, Setting(&S::SbbLength, ParseUnsigned<std::uint16_t>)},
        {"version", "MAJOR.MINOR, each 0 to 15", Setting(&S::Version, ParseVersion)},
        {"language", "STL (AWL), LAD (KOP), FBD (FUP), SCL, DB, GRAPH or a number 0 to 255",
         Setting(&S::Language, ParseLanguage)},
        {"flags", "a hex byte", Setting(&S::Flags, ParseUnsigned<std::uint8_t, 16>)},
        {"code-seed", "a number 0 to 4294967295", Setting(&S::CodeSeed, ParseUnsigned<std::uint32_t>)},
        {"interface-bytes", "a number 0 to 4194304", Setting(&S::InterfaceBytes, ParseInterfaceBytes)},
        {"interface-seed", "a number 0 to 4294967295", Setting(&S::InterfaceSeed, ParseUnsigned<std::uint32_t>)},
    };
    return All;
}

}  // namespace

std::string ParseBlockFields(std::span<const ConfigToken> words, BlockInfoSettings& into) {
    std::set<Value> given;
    for (const ConfigToken& word : words) {
        // The name is the text before the first '='; a word with no '=' keeps its whole text as
        // the name but is refused just below.
        const std::size_t equals = word.Text.find('=');
        const Value name = Value(word.Text).substr(0, equals);
        const auto field =
            std::find_if(Fields().begin(), Fields().end(), [&](const Field& f) { return f.Name == name; });
        // Quoted words, words without '=', and unknown names all get the same message, so a quoted
        // "mc7=1" is never taken as a field.
        if (word.Quoted || equals == std::string::npos || field == Fields().end())
            return "unknown block field '" + word.Text +
                   "' (checksum, code, interface, load, mc7, local, sbb, version, language, flags, code-seed, "
                   "interface-bytes or interface-seed, as FIELD=VALUE)";
        // given holds views into the words, which live for this call only. A repeat is refused
        // before its value is parsed, so "mc7=1 mc7=2" fails with "mc7 given twice".
        if (!given.insert(name).second) return std::string(name) + " given twice";
        // Only the text after the first '=' goes to the field's parser.
        if (!field->Parse(Value(word.Text).substr(equals + 1), into))
            return std::string(name) + " expects " + field->Expected;
    }
    // Fields applied before an error stay written into `into`; an empty result means every word
    // was applied.
    return {};
}

}  // namespace s7sim
