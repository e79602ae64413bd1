#include "blocks/block_info_texts.h"

#include <cstring>
#include <string_view>

#include "blocks/block_types.h"
#include "plc/check_result.h"
#include "run/run_context.h"
#include "run/text.h"

namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

std::string FieldText(const BlockInfo& info, int offset) {
    const char* field = reinterpret_cast<const char*>(info.Bytes + offset);
    const std::string text = Trim(std::string_view(field, strnlen(field, BlockInfoTextWidth)));
    return !text.empty() && IsUpper(UpperAscii(text.front())) ? text : std::string();
}

}  // namespace

BlockTexts ExtractBlockTexts(const BlockInfo& info) {
    return BlockTexts{FieldText(info, BlockInfoAuthorOffset), FieldText(info, BlockInfoFamilyOffset),
                      FieldText(info, BlockInfoHeaderOffset)};
}

std::string NormaliseCase(const std::string& text) {
    bool hasLower = false;
    bool hasUpper = false;
    for (const char c : text) {
        hasLower = hasLower || IsLower(c);
        hasUpper = hasUpper || IsUpper(c);
    }
    if (hasLower && hasUpper) return text;

    static constexpr std::string_view Separators = " _-.:01234567890()!/&";
    std::string working = text;
    for (std::size_t i = 0; i < working.size(); ++i) working[i] = i == 0 ? UpperAscii(working[i]) : LowerAscii(working[i]);
    for (std::size_t i = 0; i + 1 < working.size(); ++i) {
        if (Separators.find(working[i]) != std::string_view::npos) working[i + 1] = UpperAscii(working[i + 1]);
    }
    return working;
}

void ReadBlockInfo(RunContext& ctx, const std::string& typeWord, const std::string& number) {
    BlockInfo info;
    std::memset(&info, 0, sizeof info);
    const int result = ctx.Client->GetAgBlockInfo(BlockTypeCodeOf(typeWord).value_or(0), std::stoi(number), info);
    const BlockTexts texts = CheckResult(ctx, result, "Block-Info " + typeWord + " " + number) ? ExtractBlockTexts(info)
                                                                                               : BlockTexts{};
    ctx.Author = texts.Author;
    ctx.Family = texts.Family;
    ctx.HeaderName = texts.HeaderName;
}
