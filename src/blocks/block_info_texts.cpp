#include "blocks/block_info_texts.h"

#include <cstring>
#include <string_view>

#include "blocks/block_entry.h"
#include "core/block_types.h"
#include "core/run_context.h"
#include "core/text.h"
#include "plc/check_result.h"
#include "plc/s7_client.h"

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

std::int32_t InfoBlockNumber(const BlockInfo& info) {
    std::int32_t number = 0;
    std::memcpy(&number, info.Bytes + BlockInfoNumberOffset, sizeof number);
    return number;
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

namespace {

// The library does not match answers to requests: a repeated or left-over
// answer shifts every later one by a block. Taken as a broken connection, so
// that nothing more is asked.
bool AnswerInStep(RunContext& ctx, const BlockInfo& info, int asked, const std::string& step) {
    const std::int32_t received = InfoBlockNumber(info);
    if (received == asked) return true;
    ctx.ConnectionLost = true;
    ReportStepFailure(ctx, step, "SPS Answer out of step (block " + std::to_string(received) + " received)");
    return false;
}

}  // namespace

std::optional<BlockTexts> ReadBlockInfo(RunContext& ctx, const BlockType& type, const std::string& number) {
    BlockInfo info;
    std::memset(&info, 0, sizeof info);
    const int asked = std::stoi(number);
    const int result = ctx.Client->GetAgBlockInfo(type.Code, asked, info);
    const std::string step = "Block-Info " + std::string(type.Word) + " " + number;
    // A failed call is reported as such; a delivered record first has to describe the block asked for.
    const bool read = (result != 0 || AnswerInStep(ctx, info, asked, step)) && CheckResult(ctx, result, step);
    if (!read) return std::nullopt;
    return ExtractBlockTexts(info);
}

std::optional<std::string> ReadBlockDescription(RunContext& ctx, const BlockType& type, const std::string& number) {
    const std::optional<BlockTexts> texts = ReadBlockInfo(ctx, type, number);
    if (!texts) return std::nullopt;
    return BlockDescription(NormaliseCase(texts->HeaderName), NormaliseCase(texts->Family), NormaliseCase(texts->Author));
}
