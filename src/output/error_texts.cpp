/*
 * Turns a run's error messages into bounded text. Characters are counted as UTF-8 when the whole
 * text is valid UTF-8 and as single bytes otherwise, and CharacterCount and CutAtCharacter follow
 * the same rule, so a count and a cut always agree. TextWithErrors names as many errors as fit the
 * limit, dropping one at a time. BoundedErrorLines applies the same ErrorsNamed bound to documents
 * that list errors as lines.
 */
#include "output/error_texts.h"

#include <algorithm>

#include "core/text.h"

namespace {

// A text that is not valid UTF-8 counts one per byte, as CutAtCharacter cuts it.
std::size_t CharacterCount(const std::string& text) {
    if (!IsUtf8(text)) return text.size();
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += Utf8CharacterLength(text, at)) ++count;
    return count;
}

// The first limit characters of the text, never part of one.
std::string CutAtCharacter(const std::string& text, std::size_t limit) {
    if (!IsUtf8(text)) return text.substr(0, limit);
    std::size_t at = 0;
    // Steps over whole characters, so the cut never falls inside a multi-byte sequence; it stops
    // at limit characters or at the text's end.
    for (std::size_t count = 0; at < text.size() && count < limit; ++count) at += Utf8CharacterLength(text, at);
    return text.substr(0, at);
}

std::string ErrorsCounted(std::size_t count) { return Counted(count, "error", "errors"); }

// The errors with the first named of them: "7 errors: A; B and 5 more",
// "7 errors" with none named; a single error named is the error alone.
std::string ErrorsPart(const std::vector<std::string>& errors, std::size_t named) {
    // Only a single error that is also named appears bare, without the "1 error: " prefix.
    if (errors.size() == 1 && named == 1) return errors.front();
    if (named == 0) return ErrorsCounted(errors.size());
    std::string part = ErrorsCounted(errors.size()) + ": ";
    for (std::size_t i = 0; i < named; ++i) part += (i == 0 ? "" : "; ") + errors[i];
    if (named < errors.size()) part += " and " + std::to_string(errors.size() - named) + " more";
    return part;
}

}  // namespace

bool MakesRunAnError(ErrorKind kind, bool blocksCounted) { return kind != ErrorKind::BlockRefused || !blocksCounted; }

bool MakesCountUnknown(ErrorKind kind, bool blocksCounted) {
    return kind != ErrorKind::Trace && MakesRunAnError(kind, blocksCounted);
}

std::string TextWithErrors(const std::string& header, const std::vector<std::string>& errors, std::size_t limit) {
    if (errors.empty()) return CutAtCharacter(header, limit);
    const std::string separator = header.empty() ? "" : " - ";
    // The start value is one above the most that can be named, and the post-decrement makes the
    // first pass use that most. For 7 errors it tries 5 named, then 4, down to 0 ("7 errors"), and
    // returns the first that fits.
    for (std::size_t named = std::min(errors.size(), ErrorsNamed) + 1; named-- > 0;) {
        std::string text = header + separator + ErrorsPart(errors, named);
        if (CharacterCount(text) <= limit) return text;
    }
    // Reached only when even the bare count does not fit; the cut then falls in the header or in
    // the count itself.
    return CutAtCharacter(header + separator + ErrorsCounted(errors.size()), limit);
}

std::vector<std::string> BoundedErrorLines(const std::vector<std::string>& errors) {
    if (errors.size() <= ErrorsNamed) return errors;
    std::vector<std::string> lines(errors.begin(), errors.begin() + ErrorsNamed);
    lines.push_back("... and " + std::to_string(errors.size() - ErrorsNamed) + " more");
    return lines;
}
