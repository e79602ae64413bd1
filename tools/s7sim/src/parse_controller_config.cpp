/*
 * Turns the text of one simulator configuration file into a ControllerConfig.
 * ParseControllerConfig splits the text into lines, tokenizes each, and hands the tokens to a
 * single ConfigParser. ParseLine dispatches on the first word and writes straight into the
 * parser's public Config. The parser's sets remember which once-only directives, faults and block
 * numbers earlier lines gave, so repeats are refused across lines. The first error ends parsing
 * with its line number, and Finish checks what must be present after the last line.
 * LoadControllerConfig and LoadControllerConfigs read files and put the path in front of any
 * error.
 */
#include "parse_controller_config.h"

#include <arpa/inet.h>

#include <chrono>
#include <fstream>
#include <map>
#include <set>
#include <span>
#include <sstream>

#include "config_tokens.h"
#include "config_values.h"
#include "parse_block_fields.h"

namespace s7sim {

namespace {

using Tokens = std::vector<ConfigToken>;

// Request counts and microseconds: ten seconds is more delay than any test wants.
constexpr unsigned long MaxFaultValue = 10000000;
// The longest a step of the connection may be held up: a minute, as long as a monitor waits for a run.
constexpr unsigned long MaxConnectionDelayMs = 60000;
// Block bytes an upload slice may be cut to: 1 up to far beyond what any PDU holds.
constexpr unsigned long MaxUploadSlice = 4096;

// An S7 error code: a refusal with code 0 would read as success.
std::optional<std::uint16_t> ParseErrorCode(const ConfigToken& token) {
    const auto code = ParseHexWord(token);
    if (!code || *code == 0) return std::nullopt;
    return code;
}

// Only quoted tokens are accepted, so a bare word is never taken for a text. Text longer than
// BlockText is refused rather than cut; bytes past a shorter text stay zero because text is
// value-initialized.
std::optional<BlockText> ParseBlockText(const ConfigToken& token) {
    if (!token.Quoted || token.Text.size() > BlockText{}.size()) return std::nullopt;
    BlockText text{};
    std::copy(token.Text.begin(), token.Text.end(), text.begin());
    return text;
}

bool IsLoopbackAddress(const std::string& text) {
    in_addr address{};
    if (inet_pton(AF_INET, text.c_str(), &address) != 1) return false;
    return (ntohl(address.s_addr) >> 24) == 127;
}

// yyyy-mm-dd hh:mm:ss, a real date the controller's two-digit year can hold.
std::optional<ClockSetting> ParseFixedClock(const ConfigToken& date, const ConfigToken& time) {
    // Only bare date and time words are read; quoted ones are refused.
    if (date.Quoted || time.Quoted) return std::nullopt;
    const auto day = ParseDate(date.Text);
    const auto clockTime = ParseTimeOfDay(time.Text);
    if (!day || !clockTime || day->year() < std::chrono::year{1990} || day->year() > std::chrono::year{2089})
        return std::nullopt;
    // Fields in ClockSetting's order: mode, year, month, day, hour, minute, second; chrono's month
    // and day go through unsigned to reach int.
    return ClockSetting{ClockSetting::Mode::Fixed,
                        static_cast<int>(day->year()),
                        static_cast<int>(static_cast<unsigned>(day->month())),
                        static_cast<int>(static_cast<unsigned>(day->day())),
                        clockTime->Hour,
                        clockTime->Minute,
                        clockTime->Second};
}

// Holds the state of one file. Config is filled line by line, and the three sets at the end
// remember what earlier lines gave. ParseLine must get at least one token; ParseControllerConfig
// passes only non-empty token lists.
class ConfigParser {
  public:
    std::string ParseLine(const Tokens& tokens) {
        const std::string& keyword = tokens[0].Text;
        const Tokens args(tokens.begin() + 1, tokens.end());
        if (tokens[0].Quoted) return "directive expected";
        if (keyword == "fault") return ParseFault(args);
        if (keyword == "block") return ParseBlock(args);
        if (keyword == "blocks") return ParseBlockRange(args);
        if (keyword == "count") return ParseCount(args);
        // fault, block, blocks and count may repeat and check their own duplicates. Every other
        // keyword is recorded before it is parsed, so each may appear once per file.
        if (!SingleDirectives.insert(keyword).second) return "'" + keyword + "' given twice";
        if (keyword == "address") return ParseAddress(args);
        if (keyword == "kind") return ParseKind(args);
        if (keyword == "rack") return ParseSmall(args, 7, Config.Rack, "rack 0 to 7");
        if (keyword == "slot") return ParseSmall(args, 31, Config.Slot, "slot 0 to 31");
        if (keyword == "pdu") return ParsePdu(args);
        if (keyword == "tsap") return ParseTsap(args);
        if (keyword == "clock") return ParseClock(args);
        return "unknown directive '" + keyword + "'";
    }

    // Runs after the last line. The address is the only directive that must be present; everything
    // else keeps ControllerConfig's defaults.
    std::string Finish() const {
        if (Config.Address.empty()) return "no address given";
        return {};
    }

    // Public so that ParseControllerConfig can move it out once the lines are parsed.
    ControllerConfig Config;

  private:
    std::string ParseAddress(const Tokens& args) {
        // Exactly one unquoted token, which must be an IPv4 address whose first number is 127.
        if (args.size() != 1 || args[0].Quoted || !IsLoopbackAddress(args[0].Text))
            return "address must be one dotted 127.x.x.x address";
        Config.Address = args[0].Text;
        return {};
    }

    std::string ParseKind(const Tokens& args) {
        if (args.size() == 1 && args[0].Text == "s7") {
            Config.Kind = ControllerKind::S7;
        } else if (args.size() == 1 && args[0].Text == "logo") {
            Config.Kind = ControllerKind::Logo;
        } else {
            return "kind must be s7 or logo";
        }
        return {};
    }

    // max is passed to ParseNumber as the bound; what names the directive and its range in the
    // error, as in "rack 0 to 7 expected".
    static std::string ParseSmall(const Tokens& args, unsigned long max, int& into, const std::string& what) {
        const auto value = args.size() == 1 ? ParseNumber(args[0], max) : std::nullopt;
        if (!value) return what + " expected";
        into = static_cast<int>(*value);
        return {};
    }

    std::string ParsePdu(const Tokens& args) {
        // The smallest size that still carries a block information answer.
        const auto value = args.size() == 1 ? ParseNumber(args[0], 960) : std::nullopt;
        // ParseNumber enforces the upper bound of 960; the lower bound of 128 is checked here.
        if (!value || *value < 128) return "pdu size 128 to 960 expected";
        Config.MaxPdu = static_cast<int>(*value);
        return {};
    }

    std::string ParseTsap(const Tokens& args) {
        const auto local = args.size() == 2 ? ParseHexWord(args[0]) : std::nullopt;
        const auto remote = args.size() == 2 ? ParseHexWord(args[1]) : std::nullopt;
        // Both words must parse before either is stored, so a malformed line leaves both TSAPs at
        // their defaults.
        if (!local || !remote) return "tsap expects two hex words: local remote";
        Config.LocalTsap = *local;
        Config.RemoteTsap = *remote;
        return {};
    }

    // host and invalid change only Source and leave the other clock fields as they are; a fixed
    // date and time replaces the whole setting.
    std::string ParseClock(const Tokens& args) {
        if (args.size() == 1 && args[0].Text == "host") {
            Config.Clock.Source = ClockSetting::Mode::Host;
        } else if (args.size() == 1 && args[0].Text == "invalid") {
            Config.Clock.Source = ClockSetting::Mode::Invalid;
        } else if (const auto fixed = args.size() == 2 ? ParseFixedClock(args[0], args[1]) : std::nullopt) {
            Config.Clock = *fixed;
        } else {
            return "clock expects host, invalid or yyyy-mm-dd hh:mm:ss (years 1990 to 2089)";
        }
        return {};
    }

    // The texts at args[texts], then the block information fields.
    std::string AddBlocks(const Tokens& args, std::size_t texts, unsigned long first, unsigned long last) {
        // texts is 2 for block lines and 3 for blocks lines. The callers have checked the token
        // count, so args[texts + 2] exists. A quoted type word is refused even if it names a type.
        const auto type = BlockTypeByName(args[0].Text);
        if (!type || args[0].Quoted) return "unknown block type '" + args[0].Text + "'";
        const auto header = ParseBlockText(args[texts]);
        const auto family = ParseBlockText(args[texts + 1]);
        const auto author = ParseBlockText(args[texts + 2]);
        if (!header || !family || !author) return "header, family and author must be quoted, up to 8 bytes each";
        BlockInfoSettings info;
        // The fields are parsed once, and the same settings are copied into every block of a
        // range.
        std::string fieldError = ParseBlockFields(std::span(args).subspan(texts + 3), info);
        if (!fieldError.empty()) return fieldError;
        auto& blocks = Config.Blocks[*type];
        for (unsigned long number = first; number <= last; ++number) {
            // BlockNumbers keeps every number given for a type across all block and blocks lines,
            // so a single block inside an earlier range is caught. The duplicate check runs before
            // the cap.
            if (!BlockNumbers[*type].insert(number).second)
                return "block " + args[0].Text + " " + std::to_string(number) + " given twice";
            // Checked before each push, so a type never holds more than MaxBlocksPerType blocks.
            // Blocks pushed before an error stay in Config, but the error ends the parse.
            if (blocks.size() == MaxBlocksPerType)
                return "more than " + std::to_string(MaxBlocksPerType) + " blocks of type " + args[0].Text;
            blocks.push_back(Block{static_cast<std::uint16_t>(number), *header, *family, *author, info});
        }
        return {};
    }

    std::string ParseBlock(const Tokens& args) {
        // At least five tokens: TYPE, NUMBER and three texts, as in block TYPE 1 "h" "f" "a". The
        // count is checked before args[1] is read.
        const auto number = args.size() >= 5 ? ParseNumber(args[1], 0xFFFF) : std::nullopt;
        if (!number) return "block expects TYPE NUMBER \"header\" \"family\" \"author\" [FIELD=VALUE ...]";
        return AddBlocks(args, 2, *number, *number);
    }

    std::string ParseBlockRange(const Tokens& args) {
        const auto first = args.size() >= 6 ? ParseNumber(args[1], 0xFFFF) : std::nullopt;
        const auto last = args.size() >= 6 ? ParseNumber(args[2], 0xFFFF) : std::nullopt;
        // FIRST equal to LAST is allowed and acts like a single block line.
        if (!first || !last || *first > *last)
            return "blocks expects TYPE FIRST LAST \"header\" \"family\" \"author\" [FIELD=VALUE ...] with FIRST <= "
                   "LAST";
        return AddBlocks(args, 3, *first, *last);
    }

    std::string ParseCount(const Tokens& args) {
        const auto type = args.size() == 2 ? BlockTypeByName(args[0].Text) : std::nullopt;
        const auto count = args.size() == 2 ? ParseNumber(args[1], 0xFFFF) : std::nullopt;
        if (!type || !count) return "count expects TYPE N (N up to 65535)";
        // Each type's reported count may be given once.
        if (Config.ReportedCount[*type]) return "count " + args[0].Text + " given twice";
        Config.ReportedCount[*type] = static_cast<std::uint16_t>(*count);
        return {};
    }

    std::string ParseFault(const Tokens& args) {
        if (args.empty()) return "fault expects a kind";
        const std::string& kind = args[0].Text;
        const Tokens rest(args.begin() + 1, args.end());
        // The key is recorded before the kind is checked, for refuse and rogue lines too. FaultKey
        // decides which lines count as repeats.
        if (!FaultKinds.insert(FaultKey(args)).second) return "this fault is given twice";
        if (kind == "refuse") return ParseRefusal(rest);
        if (kind == "rogue") return ParseRogue(rest);
        FaultSettings& faults = Config.Faults;
        // A value is read only when exactly one token follows the kind. number falls back to 0,
        // but only branches that require value use it.
        const auto value = rest.size() == 1 ? ParseNumber(rest[0], MaxFaultValue) : std::nullopt;
        const auto number = static_cast<unsigned>(value.value_or(0));
        // Kinds without a value need nothing after them; a kind with the wrong number of tokens
        // falls through to the error below.
        if (kind == "refuse-first-connect" && rest.empty()) {
            faults.RefuseFirstConnect = true;
        } else if (kind == "silent" && rest.empty()) {
            faults.Silent = true;
        } else if (kind == "full-queue" && rest.empty()) {
            faults.FullAcceptQueue = true;
        } else if (kind == "close-after" && value) {
            faults.CloseAfterRequests = number;
        } else if (kind == "stall-after" && value) {
            faults.StallAfterRequests = number;
        } else if (kind == "delay-us" && value) {
            faults.DelayMicroseconds = number;
        } else if (kind == "slow-confirm" && value && number <= MaxConnectionDelayMs) {
            faults.SlowConfirmMs = number;
        } else if (kind == "slow-setup" && value && number <= MaxConnectionDelayMs) {
            faults.SlowSetupMs = number;
        } else if (kind == "upload-slice" && value && number >= 1 && number <= MaxUploadSlice) {
            faults.UploadSliceBytes = number;
        } else {
            return "unknown fault (refuse, refuse-first-connect, silent, full-queue, close-after N, stall-after N, "
                   "delay-us D, slow-confirm MS, slow-setup MS (up to 60000), upload-slice N (1 to 4096 bytes), "
                   "rogue)";
        }
        return {};
    }

    // What makes two fault lines the same fault: everything but the value.
    static std::string FaultKey(const Tokens& args) {
        const std::string& kind = args[0].Text;
        // A rogue mode once, whatever its value or block.
        if (kind == "rogue") return args.size() > 1 ? "rogue " + args[1].Text : kind;
        std::string key;
        // For kinds that take a value, the last token is left out of the key. close-after 5 and
        // close-after 7 both give "close-after ". refuse info TYPE 1 CODE gives "refuse info TYPE
        // 1 ", so the same block with another code is a repeat but another block is not. Kinds
        // without a value keep every token.
        const bool valueLast = kind != "refuse-first-connect" && kind != "silent" && kind != "full-queue";
        for (std::size_t i = 0; i + (valueLast ? 1 : 0) < args.size(); ++i) key += args[i].Text + " ";
        return key;
    }

    std::string ParseRefusal(const Tokens& args) {
        // The code is always the last token. A type is read from the second token when there are
        // three or more, and a number from the third only when there are exactly four. So each
        // branch below also fixes the token count: two for counts and clock, three for list, four
        // for info and upload.
        const std::string what = args.empty() ? "" : args[0].Text;
        const auto code = args.size() >= 2 ? ParseErrorCode(args.back()) : std::nullopt;
        const auto type = args.size() >= 3 ? BlockTypeByName(args[1].Text) : std::nullopt;
        const auto number = args.size() == 4 ? ParseNumber(args[2], 0xFFFF) : std::nullopt;
        // value_or: the optimiser cannot follow the checks below to the dereference.
        const BlockKey block{type.value_or(0), static_cast<std::uint16_t>(number.value_or(0))};
        FaultSettings& faults = Config.Faults;
        if (what == "counts" && args.size() == 2 && code) {
            faults.RefuseCounts = code;
        } else if (what == "clock" && args.size() == 2 && code) {
            faults.RefuseClock = code;
        } else if (what == "list" && args.size() == 3 && type && code) {
            faults.RefuseList[*type] = *code;
        } else if (what == "info" && type && number && code) {
            faults.RefuseInfo[block] = *code;
        } else if (what == "upload" && type && number && code) {
            faults.RefuseUpload[block] = *code;
        } else {
            return "refuse expects counts CODE, list TYPE CODE, info TYPE NUMBER CODE, upload TYPE NUMBER CODE or "
                   "clock CODE (CODE a non-zero hex word)";
        }
        return {};
    }

    std::string ParseRogue(const Tokens& args) {
        // Modes without an argument, given as rogue NAME.
        static const std::map<std::string, RogueMode> Modes = {{"bad-tpkt", RogueMode::BadTpkt},
                                                               {"lying-length", RogueMode::LyingLength},
                                                               {"empty-frames", RogueMode::EmptyFrames},
                                                               {"short-pdu", RogueMode::ShortPdu},
                                                               {"wrong-sequence", RogueMode::WrongSequence},
                                                               {"short-block-info", RogueMode::ShortBlockInfo},
                                                               {"long-block-list", RogueMode::LongBlockList},
                                                               {"endless-list", RogueMode::EndlessList},
                                                               {"looping-list", RogueMode::LoopingList},
                                                               {"far-dates", RogueMode::FarDates},
                                                               {"listed-twice", RogueMode::ListedTwice},
                                                               {"replayed-counts", RogueMode::ReplayedCounts},
                                                               {"clock-in-list", RogueMode::ClockInList},
                                                               {"wrong-upload-id", RogueMode::WrongUploadId},
                                                               {"upload-slice-too-many", RogueMode::UploadSliceTooMany},
                                                               {"lying-upload-length", RogueMode::LyingUploadLength},
                                                               {"endless-upload", RogueMode::EndlessUpload},
                                                               {"upload-other-block", RogueMode::UploadOtherBlock},
                                                               {"damaged-upload-size", RogueMode::DamagedUploadSize},
                                                               {"shifting-code", RogueMode::ShiftingCode}};
        // A mode with a numeric argument: Max is the largest value accepted, and Value is the
        // FaultSettings member the value goes into.
        struct ValueMode {
            RogueMode Mode;
            unsigned long Max;
            unsigned FaultSettings::*Value;
        };
        // Byte counts up to the most a frame carries; a second between dribbled frames at most.
        static const std::map<std::string, ValueMode> ValueModes = {
            {"lying-tpkt", {RogueMode::LyingTpkt, 0xFFFF, &FaultSettings::LyingTpktPayload}},
            {"partial-answer", {RogueMode::PartialAnswer, 0xFFFF, &FaultSettings::PartialAnswerPayload}},
            {"stray-confirm-bytes", {RogueMode::StrayConfirm, 0xFFFF, &FaultSettings::StrayConfirmBytes}},
            {"dribble", {RogueMode::Dribble, 1000, &FaultSettings::DribbleGapMs}},
            {"list-slice", {RogueMode::ListSlice, MaxBlocksPerType, &FaultSettings::ListSliceNumbers}},
            {"slow-list", {RogueMode::SlowList, 10000, &FaultSettings::SlowListMs}}};
        // Modes that name one block as TYPE NUMBER; the pair holds the mode and the member that
        // receives the block.
        static const std::map<std::string, std::pair<RogueMode, BlockKey FaultSettings::*>> BlockModes = {
            {"repeated-info", {RogueMode::RepeatedInfo, &FaultSettings::RepeatedInfoBlock}},
            {"trailing-bytes", {RogueMode::TrailingBytes, &FaultSettings::TrailingBytesBlock}},
            {"damaged-info", {RogueMode::DamagedInfo, &FaultSettings::DamagedInfoBlock}}};
        FaultSettings& faults = Config.Faults;
        // A quoted name becomes empty and matches no table. The token count picks the table: one
        // token for Modes, two for ValueModes or pdu, three for BlockModes, so at most one lookup
        // can succeed.
        const std::string name = args.empty() || args[0].Quoted ? "" : args[0].Text;
        const auto mode = args.size() == 1 ? Modes.find(name) : Modes.end();
        const auto valueMode = args.size() == 2 ? ValueModes.find(name) : ValueModes.end();
        const auto blockMode = args.size() == 3 ? BlockModes.find(name) : BlockModes.end();
        // pdu is handled apart from ValueModes because its value goes into the 16-bit AnnouncedPdu
        // rather than an unsigned member.
        const auto pdu = args.size() == 2 && name == "pdu" ? ParseNumber(args[1], 0xFFFF) : std::nullopt;
        if (mode != Modes.end()) {
            // Rogue is a set, so different rogue modes on separate lines combine.
            faults.Rogue.insert(mode->second);
        } else if (pdu) {
            faults.Rogue.insert(RogueMode::Pdu);
            faults.AnnouncedPdu = static_cast<std::uint16_t>(*pdu);
        } else if (const auto value =
                       valueMode != ValueModes.end() ? ParseNumber(args[1], valueMode->second.Max) : std::nullopt) {
            faults.Rogue.insert(valueMode->second.Mode);
            faults.*(valueMode->second.Value) = static_cast<unsigned>(*value);
        } else if (const auto block = blockMode != BlockModes.end() ? ParseBlockKey(args[1], args[2]) : std::nullopt) {
            faults.Rogue.insert(blockMode->second.first);
            faults.*(blockMode->second.second) = *block;
        } else {
            return "rogue expects bad-tpkt, lying-length, empty-frames, short-pdu, wrong-sequence, short-block-info, "
                   "long-block-list, endless-list, looping-list, far-dates, listed-twice, replayed-counts, "
                   "clock-in-list, wrong-upload-id, upload-slice-too-many, lying-upload-length, endless-upload, "
                   "upload-other-block, damaged-upload-size, shifting-code, pdu N (N up to 65535), lying-tpkt N, partial-answer N, stray-confirm-bytes N "
                   "(N bytes up to 65535), dribble MS (up to 1000), list-slice N (1 to 8192 numbers), slow-list MS "
                   "(up to 10000), repeated-info TYPE NUMBER, trailing-bytes TYPE NUMBER or damaged-info TYPE NUMBER";
        }
        return {};
    }

    // Used by the block modes of rogue lines. A quoted type is refused, and the number is checked
    // against 0xFFFF.
    static std::optional<BlockKey> ParseBlockKey(const ConfigToken& typeName, const ConfigToken& numberText) {
        const auto type = typeName.Quoted ? std::nullopt : BlockTypeByName(typeName.Text);
        const auto number = ParseNumber(numberText, 0xFFFF);
        if (!type || !number) return std::nullopt;
        return BlockKey{*type, static_cast<std::uint16_t>(*number)};
    }

    // Keywords of once-only directives seen so far.
    std::set<std::string> SingleDirectives;
    // FaultKey's key for every fault line seen so far.
    std::set<std::string> FaultKinds;
    // Block numbers seen for each type, indexed by the same type index as Config.Blocks.
    std::array<std::set<unsigned long>, BlockTypes.size()> BlockNumbers;
};

}  // namespace

// Lines are split on '\n' and counted from 1. Text after the final newline is the last line, while
// a trailing newline adds no empty line. Lines that tokenize to nothing are skipped.
ConfigResult ParseControllerConfig(std::string_view text) {
    ConfigParser parser;
    ConfigResult result;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        const TokenizedLine tokens = TokenizeConfigLine(line);
        std::string error = tokens.Error;
        if (error.empty() && !tokens.Tokens.empty()) error = parser.ParseLine(tokens.Tokens);
        if (!error.empty()) {
            result.Error = "line " + std::to_string(lineNumber) + ": " + error;
            return result;
        }
    }
    // Finish's error is returned alongside the Config parsed so far, so callers must check Error
    // first.
    result.Error = parser.Finish();
    result.Config = std::move(parser.Config);
    return result;
}

ConfigResult LoadControllerConfig(const std::string& path) {
    // Binary mode keeps the bytes as they are, so the parser sees every line ending unchanged.
    std::ifstream file(path, std::ios::binary);
    if (!file) return ConfigResult{{}, path + ": cannot be read"};
    std::ostringstream text;
    text << file.rdbuf();
    ConfigResult result = ParseControllerConfig(text.str());
    // Errors become "PATH: line N: reason", or "PATH: no address given".
    if (!result.Error.empty()) result.Error = path + ": " + result.Error;
    return result;
}

// Each file gets its own parser, so duplicate checks apply within one file only. The first failing
// file ends the load with an empty Configs; otherwise the configs come in the order of paths.
ConfigsResult LoadControllerConfigs(const std::vector<std::string>& paths) {
    ConfigsResult result;
    for (const std::string& path : paths) {
        ConfigResult loaded = LoadControllerConfig(path);
        if (!loaded.Error.empty()) return ConfigsResult{{}, loaded.Error};
        result.Configs.push_back(std::move(loaded.Config));
    }
    return result;
}

}  // namespace s7sim
