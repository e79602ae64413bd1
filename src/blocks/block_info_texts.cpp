#include "blocks/block_info_texts.h"

#include <string_view>

#include "blocks/block_inventory.h"
#include "core/block_types.h"
#include "core/text.h"
#include "plc/check_result.h"
#include "plc/controller.h"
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

Result<BlockInformation> ReadBlockInfo(Controller& plc, Report& report, const BlockType& type, std::uint16_t number,
                                       const UnreadText& unread) {
    BlockInformation information;
    const int result = plc.Client->GetAgBlockInfo(type, number, information);
    const std::string step = "Block-Info " + std::string(type.Word) + " " + std::to_string(number);
    // The library does not match answers to requests: a repeated or left-over
    // answer shifts every later one by a block. Taken as a broken connection,
    // so that nothing more is asked.
    if (result == 0 && information.Number != number) {
        const std::string answer = "SPS Answer out of step (block " + std::to_string(information.Number) + " received)";
        ReportBrokenAnswer(plc, report, step, answer, unread);
        return Failure{StepFailureText(step, answer)};
    }
    if (!CheckResult(plc, report, result, step, unread, ErrorKind::BlockRefused))
        return Failure{StepFailureText(step, ResultErrorText(result))};
    return information;
}

std::string InformationDescription(const BlockInformation& information) {
    return BlockDescription(NormaliseCase(information.HeaderName), NormaliseCase(information.Family),
                            NormaliseCase(information.Author));
}
