#include "capture/read_controller.h"

#include <memory>
#include <set>

#include "blocks/block_entry.h"
#include "blocks/block_info_texts.h"
#include "blocks/fill_block_table.h"
#include "capture/capture_plan.h"
#include "core/block_types.h"
#include "core/run_context.h"
#include "plc/plc_connection.h"
#include "plc/s7_client.h"

namespace {

// The listed keys of the type in the controller's order; false when the list was not read.
bool ListTypeKeys(RunContext& ctx, const std::string& typeWord, std::vector<std::string>& keys) {
    ctx.BlockTypeWord = typeWord;
    ctx.BlockTypeIndex = BlockTypeNamed(typeWord).value().Index;
    ctx.Blocks.fill(std::string());
    ctx.ListedBlocks.clear();
    ctx.BlockListRead = false;
    FillBlockTable(ctx);
    if (!ctx.BlockListRead) return false;
    for (const std::string& entry : ctx.Blocks) {
        if (entry.empty()) break;
        keys.push_back(entry);
    }
    // The blocks beyond the table, which the sensor leaves out too, after them.
    const std::set<std::string> inTable(keys.begin(), keys.end());
    for (const std::string& key : ctx.ListedBlocks) {
        if (!inTable.contains(key)) keys.push_back(key);
    }
    return true;
}

// False when the connection was lost on the way.
bool DescribeNewBlocks(RunContext& ctx, TypeCapture& capture, const CaptureProgress& progress) {
    std::size_t done = 0;
    for (NewBlock& block : capture.NewBlocks) {
        const std::optional<std::string> description =
            ReadBlockDescription(ctx, BlockTypeAt(ctx.BlockTypeIndex), EntryNumber(block.Key));
        if (ctx.ConnectionLost) return false;
        block.Description = description.value_or("");
        block.Refused = !description;
        progress(capture.Word, ++done, capture.NewBlocks.size());
    }
    return true;
}

}  // namespace

bool ReadControllerTypes(RunContext& ctx, const std::vector<std::string>& types,
                         const std::vector<std::string>& profileLines, const CaptureProgress& progress,
                         std::vector<TypeCapture>& captures) {
    ctx.Client = NewClient();
    if (!ConnectPlc(ctx).GoesOn()) return false;
    bool read = true;
    for (const std::string& typeWord : types) {
        std::vector<std::string> keys;
        read = ListTypeKeys(ctx, typeWord, keys);
        if (!read) break;
        captures.push_back(PlanTypeCapture(typeWord, keys, profileLines));
        read = DescribeNewBlocks(ctx, captures.back(), progress);
        if (!read) break;
    }
    DisconnectPlc(ctx);
    return read;
}
