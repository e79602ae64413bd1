#include "capture/read_controller.h"

#include <set>
#include <utility>

#include "blocks/block_code_hash.h"
#include "blocks/block_info_texts.h"
#include "blocks/block_inventory.h"
#include "blocks/fill_block_table.h"
#include "capture/capture_plan.h"
#include "capture/read_captured_blocks.h"
#include "core/profile_settings.h"
#include "output/report.h"
#include "plc/controller.h"
#include "plc/plc_connection.h"

namespace {

// The listed numbers of the type, in the controller's order; why, when the list was not read.
Result<std::vector<std::uint16_t>> ListTypeNumbers(Controller& plc, Report& report, const BlockType& type) {
    BlockInventory inventory(type);
    if (const Result<> filled = FillBlockTable(plc, report, inventory); !filled) return Failure{filled.Reason()};
    std::vector<std::uint16_t> numbers;
    for (const BlockEntry& entry : inventory.Table) numbers.push_back(entry.Number);
    // The blocks beyond the table, which the sensor leaves out too, after them by number.
    const std::set<std::uint16_t> inTable(numbers.begin(), numbers.end());
    for (const std::uint16_t number : inventory.Listed) {
        if (!inTable.contains(number)) numbers.push_back(number);
    }
    return numbers;
}

}  // namespace

Result<> ReadControllerTypes(Controller& plc, Report& report, const ProfileSettings& settings,
                             const std::vector<BlockType>& types, const std::vector<std::string>& profileLines,
                             platform::TextEncoding mark, const std::vector<BlockType>& hashed, FingerprintMode mode,
                             const CaptureProgress& progress, std::vector<TypeCapture>& captures) {
    plc.Client = std::make_unique<TS7Client>();
    // A connection that failed was reported as it failed: that failure is why.
    if (!ConnectPlc(plc, report, settings).GoesOn()) return Failure{LastFailure(report.Result)};
    const BlockQuestions ask{
        [&](const BlockType& type, std::uint16_t number) { return ReadBlockInfo(plc, report, type, number); },
        // Only a hash that two uploads agree on is written.
        [&](const BlockType& type, std::uint16_t number, const BlockInformation& information) -> Result<UploadHashes> {
            Result<UploadHashes> first = ReadCodeHash(plc, report, type, number, information);
            if (!first || plc.ConnectionLost) return first;
            return BothUploadsAgree(report, type, number, first.Value(),
                                    ReadCodeHash(plc, report, type, number, information));
        },
        [&plc] { return plc.ConnectionLost; },
    };
    Result<> read;
    for (const BlockType& type : types) {
        const Result<std::vector<std::uint16_t>> numbers = ListTypeNumbers(plc, report, type);
        if (!numbers) {
            read = Failure{numbers.Reason()};
            break;
        }
        captures.push_back(PlanTypeCapture(type, numbers.Value(), profileLines, mark));
        captures.back().Hashed = IsAmong(hashed, type);
        read = ReadCapturedBlocks(captures.back(), mode, ask, progress);
        if (!read) break;
    }
    DisconnectPlc(plc);
    return read;
}
