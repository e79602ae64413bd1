#pragma once
// One connection's S7 conversation with a simulated controller, free of
// sockets: a request telegram in, the answer telegram out.
#include <optional>
#include <string>

#include "block_directory.h"
#include "block_upload.h"
#include "bytes.h"
#include "controller_config.h"
#include "s7_telegrams.h"
#include "user_data.h"

namespace s7sim {

// What the last answer answered, for the faults that single out an answer.
enum class AnsweredFunction {
    Other,
    Setup,
    Clock,
    BlockCounts,
    ListStart,
    ListFollowUp,
    BlockInfo,
    UploadStart,
    Upload,
    UploadEnd
};

// A request as the session served it: its function, and the block type a
// block list names, or the block a block information or upload names.
struct ServedRequest {
    AnsweredFunction Function = AnsweredFunction::Other;
    std::optional<BlockTypeIndex> Type;
    std::optional<std::uint16_t> Number;
};

// The request as the request log names it: "setup", "clock", "block-counts",
// "block-list DB" (the first telegram), "block-list-next DB" (a follow-up),
// "block-info DB 10", "upload-start OB 1", "upload OB 1", "upload-end OB 1";
// "other" for the requests that get the protocol's error answer.
std::string RequestText(const ServedRequest& request);

class ControllerSession {
  public:
    explicit ControllerSession(const ControllerConfig& config) : Config(config) {}

    // Nothing when the telegram is no S7 request the controller can read,
    // exceeds the negotiated PDU or comes before the communication setup:
    // the controller then drops the connection. Requests it can read but
    // does not serve get the protocol's error answer.
    std::optional<Bytes> Answer(ByteView telegram);

    // 0 until the communication setup.
    int NegotiatedPdu() const { return Pdu; }

    // The block whose information the last answer carries, if it does.
    std::optional<BlockKey> DescribedBlock() const { return Described; }

    AnsweredFunction Answered() const { return Function; }

    // The request the last answer answered.
    ServedRequest Served() const;

  private:
    Bytes AnswerJob(const S7Request& request);
    std::optional<Bytes> AnswerUserData(const S7Request& request);
    UserDataReply ReplyTo(const UserDataRequest& request);

    const ControllerConfig& Config;
    int Pdu = 0;
    int ListPdu = 0;  // the size block lists are cut to
    BlockListPaging Lists;
    BlockUploads Uploads;
    std::optional<BlockKey> Described;
    std::optional<BlockKey> Uploading;         // the block the last upload request named
    std::optional<BlockTypeIndex> ListedType;  // of the list the last answer carried
    AnsweredFunction Function = AnsweredFunction::Other;
    bool InfoDamaged = false;  // the damaged-info answer of this connection is sent
};

}  // namespace s7sim
