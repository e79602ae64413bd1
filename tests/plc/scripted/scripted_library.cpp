/*
 * Scripted versions of the library's C client functions, driven by one shared ScriptedLibrary
 * reached through Script(). Each function records its call as text in Calls and answers from
 * queued or keyed fields. Calls that go to the controller pass through Request, which also
 * advances Seconds by SecondsPerRequest. ScriptedClock reads that same Seconds, so budget logic
 * sees scripted time. Tests set fields before the code under test runs, and ResetScript replaces
 * the whole state with a default one.
 */
#include "plc/scripted/scripted_library.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "plc/snap7_api.h"

namespace {
ScriptedLibrary current;

// This pops the front value. An empty queue gives the fallback, so an unscripted Connect succeeds
// with 0 and an unscripted GetConnected answers 1.
int NextOr(std::vector<int>& queue, int fallback) {
    if (queue.empty()) return fallback;
    const int value = queue.front();
    queue.erase(queue.begin());
    return value;
}

// A request to the controller takes its scripted time.
void Request(const std::string& call) {
    // Create, SetParam, the connect calls, GetConnected and GetPduLength do not go through
    // Request, so they do not advance scripted time.
    current.Calls.push_back(call);
    current.Seconds += current.SecondsPerRequest;
}

template <std::size_t Width>
void CopyField(char (&field)[Width], const std::string& text) {
    // At most Width bytes are copied, so a text as wide as the field leaves no NUL. Bytes after a
    // shorter text are left as they were.
    std::memcpy(field, text.data(), std::min(text.size(), Width));
}
// The scripted code of the block; for an upload after the first of the
// block, its later code where one is scripted.
std::vector<std::uint8_t> ScriptedBody(int number, const std::string& uploadCall = {}) {
    // Request has already appended this call, so a count above 1 means an earlier upload of the
    // same block. For example, the second "Upload" of a block counts 2 and gets its later code.
    const auto later = current.LaterBodies.find(number);
    if (!uploadCall.empty() && later != current.LaterBodies.end() &&
        std::count(current.Calls.begin(), current.Calls.end(), uploadCall) > 1)
        return later->second;
    const auto body = current.Bodies.find(number);
    return body != current.Bodies.end() ? body->second : std::vector<std::uint8_t>{};
}
}  // namespace

ScriptedLibrary& Script() { return current; }
// Assigning a default object clears every field, including Calls and all queues.
void ResetScript() { current = ScriptedLibrary{}; }
RunClock& ScriptedClock() {
    // Pause does nothing, so a pause never advances scripted time, and TimeOfDay is always the
    // default value.
    class ScriptTime final : public RunClock {
      public:
        void Pause(int) override {}
        platform::TimeOfDay TimeOfDay() override { return platform::TimeOfDay{}; }
        double Seconds() override { return current.Seconds; }
    };
    // One static instance is shared by every caller. It reads whichever state is current.
    static ScriptTime clock;
    return clock;
}

extern "C" {

S7Object S7API Cli_Create() {
    current.Calls.push_back("Create");
    return 1;
}

void S7API Cli_Destroy(S7Object& client) {
    current.Calls.push_back("Destroy");
    // The handle is zeroed after the call is recorded.
    client = 0;
}

int S7API Cli_SetConnectionType(S7Object, std::uint16_t connectionType) {
    current.Calls.push_back("SetConnectionType " + std::to_string(connectionType));
    return 0;
}

int S7API Cli_SetParam(S7Object, int paramNumber, void* value) {
    std::int32_t number = 0;
    // The value is read as a 32-bit integer, so every parameter is logged as a number.
    std::memcpy(&number, value, sizeof number);
    current.Calls.push_back("SetParam " + std::to_string(paramNumber) + " " + std::to_string(number));
    return 0;
}

int S7API Cli_ConnectTo(S7Object, const char* address, int rack, int slot) {
    current.Calls.push_back("ConnectTo " + std::string(address) + " " + std::to_string(rack) + " " +
                            std::to_string(slot));
    return NextOr(current.ConnectResults, 0);
}

int S7API Cli_SetConnectionParams(S7Object, const char* address, std::uint16_t localTsap, std::uint16_t remoteTsap) {
    current.Calls.push_back("SetConnectionParams " + std::string(address) + " " + std::to_string(localTsap) + " " +
                            std::to_string(remoteTsap));
    return 0;
}

int S7API Cli_Connect(S7Object) {
    current.Calls.push_back("Connect");
    return NextOr(current.ConnectResults, 0);
}

int S7API Cli_Disconnect(S7Object) {
    current.Calls.push_back("Disconnect");
    return 0;
}

int S7API Cli_GetConnected(S7Object, int& connected) {
    current.Calls.push_back("GetConnected");
    connected = NextOr(current.ConnectedAnswers, 1);
    return current.GetConnectedResult;
}

int S7API Cli_GetPduLength(S7Object, int& requested, int& negotiated) {
    requested = current.PduRequested;
    negotiated = current.PduNegotiated;
    return current.PduResult;
}

int S7API Cli_ListBlocks(S7Object, BlocksList* list) {
    Request("ListBlocks");
    *list = current.Counts;
    return current.ListBlocksResult;
}

int S7API Cli_ListBlocksOfType(S7Object, int blockType, BlockNumbers* numbers, int& count) {
    Request("ListBlocksOfType " + std::to_string(blockType) + " " + std::to_string(count));
    // A count that is not positive is refused before anything is copied. The call text shows the
    // count as it was passed in.
    if (count <= 0) return 0x01900000;
    // At most count numbers are delivered, count is rewritten to that number, and ListOfTypeResult
    // is returned even after copying.
    const int delivered = std::min<int>(count, static_cast<int>(current.Numbers.size()));
    for (int i = 0; i < delivered; ++i) (*numbers)[i] = current.Numbers[static_cast<std::size_t>(i)];
    count = delivered;
    return current.ListOfTypeResult;
}

int S7API Cli_GetAgBlockInfo(S7Object, int blockType, int blockNumber, BlockInfo* info) {
    Request("GetAgBlockInfo " + std::to_string(blockType) + " " + std::to_string(blockNumber));
    // The record is zeroed first, so a refused call leaves zeros and short texts end in NUL.
    std::memset(info, 0, sizeof *info);
    const auto result = current.InfoResults.find(blockNumber);
    // A scripted result of 0 counts as no result.
    if (result != current.InfoResults.end() && result->second != 0) return result->second;
    const auto answered = current.AnsweredNumbers.find(blockNumber);
    // AnsweredNumbers lets the answer name another block. That number then selects the texts and
    // the code size.
    const std::int32_t number = answered != current.AnsweredNumbers.end() ? answered->second : blockNumber;
    info->BlkNumber = number;
    const auto texts = current.Infos.find(number);
    if (texts != current.Infos.end()) {
        CopyField(info->Author, texts->second.Author);
        CopyField(info->Family, texts->second.Family);
        CopyField(info->Header, texts->second.HeaderName);
        info->CheckSum = texts->second.Checksum;
    }
    // A block with no scripted code reports an MC7 size of 0.
    info->MC7Size = static_cast<int>(ScriptedBody(number).size());
    return 0;
}

int S7API Cli_Upload(S7Object, int, int, void*, int&) {
    Request("Upload (code only)");
    // A code-only upload is always refused.
    return 0x01400000;
}

// The block as uploaded: a header whose type, number and MC7 size are the
// scripted ones, the code, an empty trailer.
int S7API Cli_FullUpload(S7Object, int blockType, int blockNumber, void* data, int& size) {
    const std::string call = "Upload " + std::to_string(blockType) + " " + std::to_string(blockNumber);
    Request(call);
    const auto result = current.UploadResults.find(blockNumber);
    if (result != current.UploadResults.end() && result->second != 0) return result->second;
    const std::vector<std::uint8_t> code = ScriptedBody(blockNumber, call);
    std::vector<std::uint8_t> image(36 + code.size() + 36);
    // The type is a character code: '0' to '9' map to 0 to 9 and letters map from 'A' = 10
    // upwards, so 'B' gives 11.
    image[5] = static_cast<std::uint8_t>(blockType <= '9' ? blockType - '0' : blockType - 'A' + 10);
    // The number is stored high byte first, so block 300 (0x012C) gives bytes 1 and 44. The MC7
    // size at bytes 34 and 35 is stored the same way.
    image[6] = static_cast<std::uint8_t>(blockNumber >> 8);
    image[7] = static_cast<std::uint8_t>(blockNumber);
    image[34] = static_cast<std::uint8_t>(code.size() >> 8);
    image[35] = static_cast<std::uint8_t>(code.size());
    std::copy(code.begin(), code.end(), image.begin() + 36);
    // At most the caller's size is copied, and size is set to the count copied.
    size = std::min(size, static_cast<int>(image.size()));
    std::copy_n(image.begin(), size, static_cast<std::uint8_t*>(data));
    return 0;
}

int S7API Cli_GetPlcDateTime(S7Object, std::tm& dateTime) {
    Request("GetPlcDateTime");
    // The call is recorded before the throw, and the clock value is left untouched.
    if (current.ClockThrows) throw std::runtime_error("clock read failed");
    if (current.ClockResult == 0) dateTime = current.Clock;
    return current.ClockResult;
}

int S7API Cli_ReadSZL(S7Object, int id, int index, void* list, int& size) {
    Request("ReadSZL " + std::to_string(id) + " " + std::to_string(index));
    // This key matches the one tests use to fill SzlLists and SzlResults.
    const int key = id * 65536 + index;
    const auto result = current.SzlResults.find(key);
    if (result != current.SzlResults.end() && result->second != 0) return result->second;
    const auto delivered = current.SzlLists.find(key);
    // An id and index with no scripted list are refused with the same code as a CPU refusal.
    if (delivered == current.SzlLists.end()) return 0x00C00000;
    size = static_cast<int>(std::min(delivered->second.size(), static_cast<std::size_t>(size)));
    std::copy_n(delivered->second.begin(), size, static_cast<std::uint8_t*>(list));
    return 0;
}

int S7API Cli_ErrorText(int code, char* text, int textLength) {
    if (current.ErrorTextFillsBuffer) {
        // The whole buffer is filled with no NUL, which checks that the caller stays within the
        // buffer's width.
        std::memset(text, 'x', static_cast<std::size_t>(textLength));
        return current.ErrorTextResult;
    }
    const std::string message = " CPU : text of " + std::to_string(code);
    // strncpy pads the rest with NUL. It leaves no NUL when the message is at least textLength
    // long.
    std::strncpy(text, message.c_str(), static_cast<std::size_t>(textLength));
    return current.ErrorTextResult;
}

}  // extern "C"
