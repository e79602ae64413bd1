#include "capture/capture_summary.h"

#include <algorithm>

#include "blocks/block_inventory.h"

namespace {

std::string Counted(std::size_t count, const std::string& singular, const std::string& plural) {
    return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

std::string TypeLine(const TypeCapture& capture) {
    const auto withoutText = std::count_if(capture.NewBlocks.begin(), capture.NewBlocks.end(),
                                           [](const NewBlock& block) { return block.Description.empty(); });
    const auto refused = std::count_if(capture.NewBlocks.begin(), capture.NewBlocks.end(),
                                       [](const NewBlock& block) { return block.Refused; });
    std::string line = std::string(capture.Type.Word) + ": " + Counted(capture.Listed, "block", "blocks") + ", " +
                       Counted(capture.NewBlocks.size(), "new line", "new lines") + ", " + std::to_string(withoutText) +
                       " without text";
    if (refused > 0) line += " (" + std::to_string(refused) + " block information refused)";
    if (capture.UnknownReferences > 0) {
        line += ", " + Counted(capture.UnknownReferences, "reference", "references") +
                " to blocks not on the controller (kept)";
    }
    return line + "\n";
}

}  // namespace

std::string CaptureSummary(const std::vector<TypeCapture>& captures) {
    std::string summary;
    std::string handEdits;
    for (const TypeCapture& capture : captures) {
        summary += TypeLine(capture);
        for (const std::uint16_t number : capture.HandEdits) handEdits += " " + BlockKey(capture.Type, number);
    }
    if (!handEdits.empty()) {
        summary +=
            "To edit by hand (a reference line with one character after the colon sets them):" + handEdits + "\n";
    }
    return summary;
}
