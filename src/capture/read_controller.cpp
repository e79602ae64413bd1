#include "capture/read_controller.h"

#include <optional>
#include <set>

#include "blocks/block_info_texts.h"
#include "blocks/block_inventory.h"
#include "blocks/fill_block_table.h"
#include "capture/capture_plan.h"
#include "core/profile_settings.h"
#include "plc/controller.h"
#include "plc/plc_connection.h"

namespace {

// The listed numbers of the type, in the controller's order; none when the list was not read.
std::optional<std::vector<std::uint16_t>> ListTypeNumbers(Controller& plc, Report& report, const BlockType& type) {
    BlockInventory inventory(type);
    FillBlockTable(plc, report, inventory);
    if (!inventory.ListRead) return std::nullopt;
    std::vector<std::uint16_t> numbers;
    for (const BlockEntry& entry : inventory.Table) numbers.push_back(entry.Number);
    // The blocks beyond the table, which the sensor leaves out too, after them by number.
    const std::set<std::uint16_t> inTable(numbers.begin(), numbers.end());
    for (const std::uint16_t number : inventory.Listed) {
        if (!inTable.contains(number)) numbers.push_back(number);
    }
    return numbers;
}

// False when the connection was lost on the way.
bool DescribeNewBlocks(Controller& plc, Report& report, TypeCapture& capture, const CaptureProgress& progress) {
    std::size_t done = 0;
    for (NewBlock& block : capture.NewBlocks) {
        const std::optional<std::string> description = ReadBlockDescription(plc, report, capture.Type, block.Number);
        if (plc.ConnectionLost) return false;
        block.Description = description.value_or("");
        block.Refused = !description;
        progress(capture.Type, ++done, capture.NewBlocks.size());
    }
    return true;
}

}  // namespace

bool ReadControllerTypes(Controller& plc, Report& report, const ProfileSettings& settings,
                         const std::vector<BlockType>& types, const std::vector<std::string>& profileLines,
                         const CaptureProgress& progress, std::vector<TypeCapture>& captures) {
    plc.Client = std::make_unique<TS7Client>();
    if (!ConnectPlc(plc, report, settings).GoesOn()) return false;
    bool read = true;
    for (const BlockType& type : types) {
        const std::optional<std::vector<std::uint16_t>> numbers = ListTypeNumbers(plc, report, type);
        read = numbers.has_value();
        if (!read) break;
        captures.push_back(PlanTypeCapture(type, *numbers, profileLines));
        read = DescribeNewBlocks(plc, report, captures.back(), progress);
        if (!read) break;
    }
    DisconnectPlc(plc);
    return read;
}
