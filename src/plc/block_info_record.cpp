#include "plc/block_info_record.h"

#include <cstring>
#include <string_view>

#include "core/text.h"

namespace {

bool IsLetter(char c) {
    const char upper = UpperAscii(c);
    return upper >= 'A' && upper <= 'Z';
}

// A field ends at its first NUL or, without one, at its last byte.
template <std::size_t Width>
std::string FieldText(const char (&field)[Width]) {
    const std::string text = Trim(std::string_view(field, strnlen(field, Width)));
    return !text.empty() && IsLetter(text.front()) ? text : std::string();
}

}  // namespace

BlockRecordTexts DecodeBlockInfo(const BlockInfo& info) {
    BlockRecordTexts texts;
    texts.Number = info.BlkNumber;
    texts.Author = FieldText(info.Author);
    texts.Family = FieldText(info.Family);
    texts.HeaderName = FieldText(info.Header);
    return texts;
}
