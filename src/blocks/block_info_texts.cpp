#include "blocks/block_info_texts.h"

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

}  // namespace

std::string NormaliseCase(const std::string& text) {
    bool hasLower = false;
    bool hasUpper = false;
    for (const char c : text) {
        hasLower = hasLower || IsLower(c);
        hasUpper = hasUpper || IsUpper(c);
    }
    if (hasLower && hasUpper) return text;

    // Kept on purpose: "0" stands twice, harmlessly; the set the profiles were written against.
    static constexpr std::string_view Separators = " _-.:01234567890()!/&";
    std::string working = text;
    for (std::size_t i = 0; i < working.size(); ++i)
        working[i] = i == 0 ? UpperAscii(working[i]) : LowerAscii(working[i]);
    for (std::size_t i = 0; i + 1 < working.size(); ++i) {
        if (Separators.find(working[i]) != std::string_view::npos) working[i + 1] = UpperAscii(working[i + 1]);
    }
    return working;
}

namespace {

// The library does not match answers to requests: a repeated or left-over
// answer shifts every later one by a block. Taken as a broken connection, so
// that nothing more is asked.
bool AnswerInStep(RunContext& ctx, const BlockRecordTexts& texts, int asked, const std::string& step,
                  const UnreadText& unread) {
    const std::int32_t received = texts.Number;
    if (received == asked) return true;
    ReportBrokenAnswer(ctx, step, "SPS Answer out of step (block " + std::to_string(received) + " received)", unread);
    return false;
}

}  // namespace

std::optional<BlockRecordTexts> ReadBlockInfo(RunContext& ctx, const BlockType& type, const std::string& number,
                                              const UnreadText& unread) {
    BlockRecordTexts texts;
    const int asked = std::stoi(number);
    const int result = ctx.Client->GetAgBlockInfo(type, asked, texts);
    const std::string step = "Block-Info " + std::string(type.Word) + " " + number;
    // A failed call is reported as such; a delivered record first has to describe the block asked for.
    const bool read =
        (result != 0 || AnswerInStep(ctx, texts, asked, step, unread)) && CheckResult(ctx, result, step, unread);
    if (!read) return std::nullopt;
    return texts;
}

std::optional<std::string> ReadBlockDescription(RunContext& ctx, const BlockType& type, const std::string& number,
                                                const UnreadText& unread) {
    const std::optional<BlockRecordTexts> texts = ReadBlockInfo(ctx, type, number, unread);
    if (!texts) return std::nullopt;
    return BlockDescription(NormaliseCase(texts->HeaderName), NormaliseCase(texts->Family),
                            NormaliseCase(texts->Author));
}
