// NormaliseCase: only ASCII letters change, the length stays, and a second
// pass changes nothing.
#include "blocks/block_info_texts.h"
#include "fuzz_support.h"

namespace {
// Only ASCII letters count; bytes above 127 must pass through unchanged.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    const std::string normal = NormaliseCase(text);
    fuzz::Require(normal.size() == text.size(), "the length stays", text);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // OR with 0x20 folds case, so 'A' (0x41) and 'a' (0x61) both give 0x61: a letter may
        // change only its case.
        if (!IsLetter(text[i])) fuzz::Require(normal[i] == text[i], "only letters change", text);
        else fuzz::Require((normal[i] | 0x20) == (text[i] | 0x20), "a letter keeps its identity", text);
    }
    // A normalised text must be a fixed point of NormaliseCase.
    fuzz::Require(NormaliseCase(normal) == normal, "a second pass changes nothing", text);
    return 0;
}
