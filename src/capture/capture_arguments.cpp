/*
 * Parses the capture's command line into CaptureArguments. ParseCaptureArguments walks the
 * arguments once. Help and version end the walk at once; each option sets its field; positional
 * words are collected. Afterwards the first positional word is the profile, and the second is
 * turned into types by ParseTypes. A --hash option seen anywhere is then resolved against those
 * types by HashedTypes. A failure with an empty reason means that the usage alone is shown.
 */
#include "capture/capture_arguments.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "core/block_types.h"
#include "core/text.h"

namespace {

constexpr std::string_view HashOption = "--hash";

// OB, FB and FC: the blocks whose code the program does not change while it
// runs, unlike a data block's values.
bool HoldsCode(const BlockType& type) { return type.Index < 3; }

std::string Words(const std::vector<BlockType>& types) {
    // Joins the words with commas, with none in front: OB then DB gives "OB,DB".
    std::string words;
    for (const BlockType& type : types) words += (words.empty() ? "" : ",") + std::string(type.Word);
    return words;
}

// The types of the list in the order given, each once; why not for an
// unknown word (the usage alone tells what is wrong with an empty list).
Result<std::vector<BlockType>> ParseTypes(const std::string& list) {
    std::vector<BlockType> types;
    std::size_t start = 0;
    // The bound includes size, so an empty piece after a final comma is visited and skipped. After
    // the last piece, comma is size and start becomes size + 1, which ends the loop.
    while (start <= list.size()) {
        // find answers npos when no comma is left; min turns that into size, so the last piece
        // runs to the end.
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string given = list.substr(start, comma - start);
        std::string word = given;
        // Only the upper-case copy is matched; given keeps the word as typed for the error text.
        for (char& c : word) c = UpperAscii(c);
        start = comma + 1;
        // Empty pieces (",,", or the trailing comma in "DB,") are skipped.
        if (word.empty()) continue;
        // ALL stands for every type in BlockTypes order, and a named type replaces that list with
        // itself alone.
        std::vector<BlockType> expanded(BlockTypes.begin(), BlockTypes.end());
        if (word != "ALL") {
            const std::optional<BlockType> type = BlockTypeNamed(word);
            if (!type) return Failure{UnknownTypeText(given)};
            expanded = {*type};
        }
        // A type seen before keeps its first place, so "DB,ALL" gives DB first and then the other
        // types in BlockTypes order.
        for (const BlockType& type : expanded) {
            if (!IsAmong(types, type)) types.push_back(type);
        }
    }
    // Only empty pieces, as in "," or "", leave no type; the empty reason shows the usage alone.
    if (types.empty()) return Failure{""};
    return types;
}

// The types to hash: by --hash, the code blocks among those asked; by
// --hash=TYPES, those named, each of which must be asked.
Result<std::vector<BlockType>> HashedTypes(const std::string& option, const std::vector<BlockType>& asked) {
    // Only the bare option; "--hash=..." goes to the named branch below.
    if (option == HashOption) {
        std::vector<BlockType> code;
        // Keeps the order in which the types were asked.
        std::copy_if(asked.begin(), asked.end(), std::back_inserter(code), HoldsCode);
        if (code.empty()) {
            return Failure{option + ": none of OB,FB,FC is among the types asked (" + Words(asked) +
                           "); name the types to hash: " + option + "=" + Words(asked)};
        }
        return code;
    }
    // The + 1 skips the '='. "--hash=" with nothing after it yields the empty-reason failure.
    const Result<std::vector<BlockType>> named = ParseTypes(option.substr(HashOption.size() + 1));
    // An empty reason stays empty, so that the usage alone is shown; any other reason is prefixed
    // with the option.
    if (!named) return Failure{named.Reason().empty() ? "" : option + ": " + named.Reason()};
    for (const BlockType& type : named.Value()) {
        // With OB,FB asked, --hash=DB fails here and names DB.
        if (!IsAmong(asked, type)) {
            return Failure{option + ": " + std::string(type.Word) + " is not among the types asked (" + Words(asked) +
                           ")"};
        }
    }
    return named.Value();
}

}  // namespace

std::string UnknownTypeText(const std::string& word) {
    return "unknown block type \"" + word +
           "\": the types are OB, FB, FC, DB, SFB, SFC and SDB, separated by commas (\"DB,\" as the sensor takes "
           "it), or ALL, for every type";
}

Result<CaptureArguments> ParseCaptureArguments(const std::vector<std::string>& arguments) {
    // The empty reason: the caller shows the usage alone.
    const Failure wrong{""};
    CaptureArguments parsed;
    std::optional<std::string> hash;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // "/?" is how Windows programs are asked for their usage.
        if (argument == "--help" || argument == "-h" || argument == "/?") {
            parsed.Help = true;
            return parsed;
        }
        if (argument == "--version" || argument == "-V") {
            parsed.Version = true;
            return parsed;
        }
        if (argument == "-o") {
            // Fails for a second -o, for -o as the last argument, or for -o with an empty value.
            if (parsed.OutputPath || i + 1 == arguments.size() || arguments[i + 1].empty()) return wrong;
            parsed.OutputPath = arguments[++i];
        } else if (argument == "--refresh") {
            parsed.Mode = FingerprintMode::Refresh;
        } else if (argument == "--keep-missing") {
            parsed.KeepMissing = true;
        } else if (argument == HashOption || argument.starts_with(std::string(HashOption) + "=")) {
            // A second --hash option in either form is wrong.
            if (hash) return wrong;
            hash = argument;
        } else if (argument.starts_with("-") || argument.empty()) {
            return wrong;
        } else {
            positional.push_back(argument);
        }
    }
    // PROFILE is required; TYPES is the one optional positional word.
    if (positional.empty() || positional.size() > 2) return wrong;
    parsed.ProfilePath = positional[0];
    // Without TYPES, every type, in BlockTypes order.
    const Result<std::vector<BlockType>> types = positional.size() == 1
                                                     ? std::vector<BlockType>(BlockTypes.begin(), BlockTypes.end())
                                                     : ParseTypes(positional[1]);
    if (!types) return Failure{types.Reason()};
    parsed.Types = types.Value();
    // Resolved only here, after the types are known, because the hashed types are checked against
    // them wherever --hash stood on the line.
    if (hash) {
        const Result<std::vector<BlockType>> hashed = HashedTypes(*hash, parsed.Types);
        if (!hashed) return Failure{hashed.Reason()};
        parsed.HashTypes = hashed.Value();
    }
    return parsed;
}

std::string CaptureUsage(const std::string& programName) {
    // Plain LF line ends; the caller converts them where the text goes to standard output.
    return "Usage: " + programName +
           " PROFILE [TYPES] [-o NEW_PROFILE] [--refresh] [--keep-missing] [--hash[=TYPES]]\n"
           "\n"
           "Reads the controller that PROFILE names and writes a complete profile:\n"
           "the lines of PROFILE unchanged, then per type, for each listed block\n"
           "in the controller's order, a reference line \"* DB.10: description\"\n"
           "when PROFILE does not describe it yet (\"(no text)\" for a block without\n"
           "texts) and a fingerprint line \"= DB.10: code ..., checksum ..., ...\"\n"
           "when it has none yet: the baseline against which the sensor reports a\n"
           "changed block. A new block of a type whose lines in PROFILE record a\n"
           "code hash gets one too.\n"
           "\n"
           "  TYPES           block types separated by commas (OB,FB,FC,DB,SFB,SFC,SDB,\n"
           "                  either case, \"DB,\" as the sensor takes it), or ALL,\n"
           "                  for every type; default every type\n"
           "  -o NEW_PROFILE  write to this file (never PROFILE itself) instead of\n"
           "                  standard output\n"
           "  --refresh       accept the changes: read every listed block again,\n"
           "                  rewrite each fingerprint line that differs from the\n"
           "                  block as it is now (a code hash included), remove the\n"
           "                  lines of blocks no longer on the controller; without\n"
           "                  -o, PROFILE itself is replaced (the one before kept as\n"
           "                  PROFILE.bak) and each change is added to\n"
           "                  Morvaset-Changes.log in its folder\n"
           "  --keep-missing  with --refresh: keep the lines of blocks no longer on\n"
           "                  the controller\n"
           "  --hash          hash the code of each OB, FB and FC asked as well: the\n"
           "                  SHA-256 of the code uploaded from the controller, as\n"
           "                  \", hash ...\" in its fingerprint line (added to a line\n"
           "                  without one)\n"
           "  --hash=TYPES    the same for exactly the types named, all among TYPES;\n"
           "                  a DB only so, for its values change while it runs\n"
           "  --help, -h, /?  show this text\n"
           "  --version, -V   show the version\n"
           "\n"
           "Exit status: 0 written, 1 the controller could not be read or the\n"
           "profile or the change log not written, 2 wrong arguments.\n";
}
