#include "controller_session.h"

#include <algorithm>

#include "block_info_record.h"
#include "clock_read.h"
#include "setup_communication.h"

namespace s7sim {

namespace {

constexpr std::uint8_t FunctionSetup = 0xF0;

bool IsSetupCommunication(const S7Request& request) {
    // Needs at least one parameter byte, so a job with an empty parameter block is never taken for
    // a setup.
    return request.Type == Rosctr::Job && !request.Params.empty() && request.Params[0] == FunctionSetup;
}

AnsweredFunction UploadFunction(std::uint8_t function) {
    if (function == FunctionStartUpload) return AnsweredFunction::UploadStart;
    // Every upload code other than start and upload itself maps to UploadEnd; AnswerJob passes
    // only codes IsUploadFunction accepts.
    return function == FunctionUpload ? AnsweredFunction::Upload : AnsweredFunction::UploadEnd;
}

}  // namespace

std::string RequestText(const ServedRequest& request) {
    // Type and block each carry a leading space, e.g. type DB and number 10 give " DB 10", so
    // "block-info" + block reads "block-info DB 10"; an absent part adds nothing.
    const std::string type = request.Type ? " " + std::string(BlockTypes[*request.Type].Name) : std::string();
    const std::string block = type + (request.Number ? " " + std::to_string(*request.Number) : std::string());
    switch (request.Function) {
        case AnsweredFunction::Setup:
            return "setup";
        case AnsweredFunction::Clock:
            return "clock";
        case AnsweredFunction::BlockCounts:
            return "block-counts";
        case AnsweredFunction::ListStart:
            return "block-list" + type;
        case AnsweredFunction::ListFollowUp:
            return "block-list-next" + type;
        case AnsweredFunction::BlockInfo:
            return "block-info" + block;
        case AnsweredFunction::UploadStart:
            return "upload-start" + block;
        case AnsweredFunction::Upload:
            return "upload" + block;
        case AnsweredFunction::UploadEnd:
            return "upload-end" + block;
        case AnsweredFunction::Other:
            break;
    }
    return "other";
}

ServedRequest ControllerSession::Served() const {
    // A described block wins over an uploaded one; with neither, the listed type, possibly none,
    // fills the type and no number is given.
    if (const auto block = Described ? Described : Uploading) return {Function, block->first, block->second};
    return {Function, ListedType, std::nullopt};
}

std::optional<Bytes> ControllerSession::Answer(ByteView telegram) {
    // Reset on every answer so Served never reports a block or type of an earlier request, even
    // when this request is dropped.
    Described.reset();
    Uploading.reset();
    ListedType.reset();
    Function = AnsweredFunction::Other;
    const auto request = ParseS7Request(telegram);
    if (!request) return std::nullopt;
    // Until a setup negotiates a PDU, anything else drops the connection; a setup that negotiates
    // nothing leaves Pdu at 0, so the next request must again be a setup.
    if (Pdu == 0) {
        if (!IsSetupCommunication(*request)) return std::nullopt;
        Function = AnsweredFunction::Setup;
        const auto announced =
            IsRogue(Config, RogueMode::Pdu) ? std::optional(Config.Faults.AnnouncedPdu) : std::nullopt;
        SetupAnswer setup = AnswerSetupCommunication(*request, Config.MaxPdu, announced);
        if (setup.NegotiatedPdu) Pdu = *setup.NegotiatedPdu;
        // A rogue controller that announces a larger size also sends lists that long.
        ListPdu = std::max<int>(Pdu, announced.value_or(0));
        return std::move(setup.Telegram);
    }
    // A telegram longer than the negotiated PDU drops the connection instead of getting an error
    // answer.
    if (telegram.size() > static_cast<std::size_t>(Pdu)) return std::nullopt;
    if (request->Type == Rosctr::Job) return AnswerJob(*request);
    // Every type other than Job is handed to user data; ParseUserDataRequest decides whether it is
    // one.
    return AnswerUserData(*request);
}

Bytes ControllerSession::AnswerJob(const S7Request& request) {
    if (IsSetupCommunication(request)) {
        Function = AnsweredFunction::Setup;
        // A second setup after negotiation gets a refusal and leaves Pdu unchanged.
        return RefuseSetupCommunication(request);
    }
    // A job with no parameter byte names no function, so it gets the wrong-frame error rather than
    // the not-available one.
    if (request.Params.empty()) return AckTelegram(request.Reference, ErrorWrongFrame);
    // A LOGO! unit has no blocks to upload.
    if (BlockUploads::IsUploadFunction(request.Params[0]) && Config.Kind == ControllerKind::S7) {
        Function = UploadFunction(request.Params[0]);
        Bytes answer = Uploads.Answer(Config, request, Pdu);
        // Taken from the upload state after it answered this request.
        Uploading = Uploads.NamedBlock();
        return answer;
    }
    return AckTelegram(request.Reference, ErrorFunctionNotAvailable);
}

std::optional<Bytes> ControllerSession::AnswerUserData(const S7Request& request) {
    const auto parsed = ParseUserDataRequest(request);
    // A telegram that does not parse as user data drops the connection; one that parses but is not
    // well formed gets the not-available refusal in ReplyTo.
    if (!parsed) return std::nullopt;
    return UserDataAnswer(request.Reference, *parsed, ReplyTo(*parsed));
}

UserDataReply ControllerSession::ReplyTo(const UserDataRequest& request) {
    UserDataReply notAvailable = Refusal(ErrorFunctionNotAvailable);
    if (!request.WellFormed) return notAvailable;
    // The clock is answered for both controller kinds, since this test comes before the LOGO!
    // check.
    if (request.Group == GroupTimeFunctions && request.Subfunction == SubfunctionReadClock) {
        Function = AnsweredFunction::Clock;
        return AnswerClockRead(Config, request);
    }
    // A LOGO! unit speaks S7 for data exchange only: it has no block directory.
    if (request.Group != GroupBlockFunctions || Config.Kind == ControllerKind::Logo) return notAvailable;
    switch (request.Subfunction) {
        case SubfunctionListAll:
            Function = AnsweredFunction::BlockCounts;
            return AnswerBlockCounts(Config, request);
        case SubfunctionListOfType:
            Function = request.FollowUp ? AnsweredFunction::ListFollowUp : AnsweredFunction::ListStart;
            // A follow-up is named by the type of the list the paging state has open, a first
            // request by the type it asks for.
            ListedType = request.FollowUp ? Lists.OpenType() : RequestedType(request);
            return Lists.Answer(Config, request, ListPdu);
        case SubfunctionBlockInfo: {
            Function = AnsweredFunction::BlockInfo;
            Described = RequestedBlock(request);
            UserDataReply reply = AnswerBlockInfo(Config, request);
            // One damaged answer of the block per connection: a second read tells it from a change.
            if (IsRogue(Config, RogueMode::DamagedInfo) && Described == Config.Faults.DamagedInfoBlock &&
                reply.Error == 0 && !InfoDamaged) {
                // A refusal, with a non-zero Error, is neither damaged nor uses up the one damaged
                // answer; once InfoDamaged is set, every later read of the block stays sound for
                // the rest of the connection.
                DamageChecksum(reply.Payload);
                InfoDamaged = true;
            }
            return reply;
        }
        default:
            // Other block subfunctions get not-available, with Function left at Other.
            return notAvailable;
    }
}

}  // namespace s7sim
