// DecodeBlockInfo over every 89-byte block information record: each text
// lies within its 8-byte field (9 with a terminator), has no NUL, is
// trimmed and begins with a letter; then NormaliseCase as the run applies it.
#include <cstring>

#include "blocks/block_info_texts.h"
#include "plc/block_info_record.h"
#include "fuzz_support.h"

namespace {

void CheckField(const std::string& text, const BlockInfo& info, int offset) {
    fuzz::Require(text.size() <= BlockInfoTextWidth, "a text lies within its field", text);
    fuzz::Require(text.find('\0') == std::string::npos, "a text ends at its NUL", text);
    if (text.empty()) return;
    const char first = text.front();
    fuzz::Require((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'), "a text begins with a letter", text);
    fuzz::Require(static_cast<unsigned char>(text.back()) > 32, "a text is trimmed", text);
    const char* field = reinterpret_cast<const char*>(info.Bytes + offset);
    fuzz::Require(std::string(field, strnlen(field, BlockInfoTextWidth)).find(text) != std::string::npos,
                  "a text is taken from its own field", text);
    fuzz::Require(NormaliseCase(text).size() == text.size(), "normalising keeps the length", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Exactly the record's bytes, on the heap so that AddressSanitizer sees
    // any read beyond it.
    auto* info = new BlockInfo;
    std::memset(info, 0, sizeof *info);
    std::memcpy(info->Bytes, data, size < sizeof info->Bytes ? size : sizeof info->Bytes);
    const BlockRecordTexts texts = DecodeBlockInfo(*info);
    CheckField(texts.Author, *info, BlockInfoAuthorOffset);
    CheckField(texts.Family, *info, BlockInfoFamilyOffset);
    CheckField(texts.HeaderName, *info, BlockInfoHeaderOffset);
    delete info;
    return 0;
}
