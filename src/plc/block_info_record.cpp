#include "plc/block_info_record.h"

#include <cstring>
#include <string_view>

#include "core/text.h"

namespace {

bool IsLetter(char c) {
    const char upper = UpperAscii(c);
    return upper >= 'A' && upper <= 'Z';
}

std::string FieldText(const BlockInfo& info, int offset) {
    const char* field = reinterpret_cast<const char*>(info.Bytes + offset);
    const std::string text = Trim(std::string_view(field, strnlen(field, BlockInfoTextWidth)));
    return !text.empty() && IsLetter(text.front()) ? text : std::string();
}

}  // namespace

BlockRecordTexts DecodeBlockInfo(const BlockInfo& info) {
    BlockRecordTexts texts;
    std::memcpy(&texts.Number, info.Bytes + BlockInfoNumberOffset, sizeof texts.Number);
    texts.Author = FieldText(info, BlockInfoAuthorOffset);
    texts.Family = FieldText(info, BlockInfoFamilyOffset);
    texts.HeaderName = FieldText(info, BlockInfoHeaderOffset);
    return texts;
}
