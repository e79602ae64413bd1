#include "blocks/block_code_hash.h"

#include <string>
#include <vector>

#include "platform/sha256.h"
#include "plc/controller.h"
#include "plc/run_budget.h"

Result<CodeHash> ReadCodeHash(Controller& plc, Report& report, const BlockType& type, std::uint16_t number,
                              const UnreadText& unread) {
    std::vector<std::uint8_t> code;
    const int result = plc.Client->Upload(type, number, RunBudgetMillisecondsLeft(plc), code);
    const std::string step = "Upload " + std::string(type.Word) + " " + std::to_string(number);
    if (result == UploadTimeUpResult) {
        ReportRunBudgetUsedUp(plc, report, unread ? unread() : std::string());
        return Failure{NotAskedReason(plc)};
    }
    if (!CheckResult(plc, report, result, step, unread, ErrorKind::BlockRefused))
        return Failure{StepFailureText(step, ResultErrorText(result))};
    const std::optional<platform::Sha256Digest> hash = platform::Sha256(code);
    if (!hash) return Failure{StepFailureText(step, "SNS SHA-256 not available")};
    return *hash;
}
