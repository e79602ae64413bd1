/*
 * Uploads a block and hashes it, turning each kind of upload failure into the report entry and the
 * Failure that the scan expects. ReadCodeHash computes two hashes: one of the code part that
 * UploadedBody picks out, and one of everything after the upload header. BothUploadsAgree compares
 * a repeat upload with the first one. NotTaken reports a block that is not hashed as a refused
 * upload with an "SNS" reason.
 */
#include "blocks/block_code_hash.h"

#include <string>
#include <vector>

#include "blocks/uploaded_code.h"
#include "platform/sha256.h"
#include "plc/controller.h"
#include "plc/run_budget.h"

namespace {

std::string UploadStep(const BlockType& type, std::uint16_t number) {
    return "Upload " + std::string(type.Word) + " " + std::to_string(number);
}

// A block whose upload is not taken: reported as a refused upload is, the
// block left unverified with the reason.
Failure NotTaken(Report& report, const BlockType& type, std::uint16_t number, const std::string& why) {
    const std::string step = UploadStep(type, number);
    ReportStepFailure(report, step, "SNS " + why, {}, ErrorKind::BlockRefused);
    return Failure{StepFailureText(step, "SNS " + why)};
}

}  // namespace

Result<UploadHashes> ReadCodeHash(Controller& plc, Report& report, const BlockType& type, std::uint16_t number,
                                  const BlockInformation& information, const UnreadText& unread) {
    std::vector<std::uint8_t> image;
    // UploadRoom bounds the upload from the block information, and a larger block comes back as
    // UploadTooLargeResult and is left unverified.
    const int room = UploadRoom(information);
    const int result = plc.Client->Upload(type, number, RunBudgetMillisecondsLeft(plc), room, image);
    const std::string step = UploadStep(type, number);
    // A used-up budget is reported with what stays unread, and the block's reason becomes the
    // not-asked text rather than an upload error.
    if (result == UploadTimeUpResult) {
        ReportRunBudgetUsedUp(plc, report, unread ? unread() : std::string());
        return Failure{NotAskedReason(plc)};
    }
    if (result == UploadTooLargeResult)
        return NotTaken(report, type, number, "too large to hash (over " + std::to_string(room) + " bytes)");
    if (!CheckResult(plc, report, result, step, unread, ErrorKind::BlockRefused))
        return Failure{StepFailureText(step, ResultErrorText(result))};
    const Result<std::span<const std::uint8_t>> body = UploadedBody(image, type, number, information);
    if (!body) return NotTaken(report, type, number, body.Reason());
    const std::optional<platform::Sha256Digest> code = platform::Sha256(body.Value());
    const std::optional<platform::Sha256Digest> all =
        platform::Sha256(std::span<const std::uint8_t>(image).subspan(UploadHeaderSize));
    // Both hashes must be computed, and if either is missing the block is left unverified.
    if (!code || !all) return Failure{StepFailureText(step, "SNS SHA-256 not available")};
    return UploadHashes{*code, *all};
}

Result<UploadHashes> BothUploadsAgree(Report& report, const BlockType& type, std::uint16_t number,
                                      const UploadHashes& first, const Result<UploadHashes>& second) {
    // The second upload's failure is returned unchanged, because ReadCodeHash has already reported
    // it.
    if (!second) return second;
    if (second.Value() != first) return NotTaken(report, type, number, "two uploads gave different code");
    return first;
}
