// DecodeBlockInfo over every 89-byte block information record: each text
// lies within its 8-byte field (9 with a terminator), has no NUL, is
// trimmed and begins with a letter; then NormaliseCase as the run applies it.
#include <cstring>

#include "blocks/block_info_texts.h"
#include "fuzz_support.h"
#include "plc/block_info_record.h"

namespace {

template <std::size_t Width>
void CheckField(const std::string& text, const char (&field)[Width]) {
    fuzz::Require(text.size() <= Width, "a text lies within its field", text);
    fuzz::Require(text.find('\0') == std::string::npos, "a text ends at its NUL", text);
    if (text.empty()) return;
    const char first = text.front();
    fuzz::Require((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'), "a text begins with a letter",
                  text);
    fuzz::Require(static_cast<unsigned char>(text.back()) > 32, "a text is trimmed", text);
    fuzz::Require(std::string(field, strnlen(field, Width)).find(text) != std::string::npos,
                  "a text is taken from its own field", text);
    fuzz::Require(NormaliseCase(text).size() == text.size(), "normalising keeps the length", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Exactly the record's bytes, on the heap so that AddressSanitizer sees
    // any read beyond it.
    auto* info = new BlockInfo;
    std::memset(info, 0, sizeof *info);
    std::memcpy(info, data, size < sizeof *info ? size : sizeof *info);
    const BlockInformation texts = DecodeBlockInfo(*info);
    CheckField(texts.Author, info->Author);
    CheckField(texts.Family, info->Family);
    CheckField(texts.HeaderName, info->Header);
    delete info;
    return 0;
}
