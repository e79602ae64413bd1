#include "capture/captured_profile.h"

#include <map>

#include "blocks/block_inventory.h"

std::string CapturedProfileText(const std::string& source, ProfileEncoding encoding,
                                const std::vector<TypeCapture>& captures) {
    std::map<std::size_t, std::string> rewritten;
    std::map<std::size_t, std::string> extended;
    for (const TypeCapture& capture : captures) {
        for (const CapturedBlock& block : capture.Blocks) {
            if (block.Step == FingerprintStep::Rewritten)
                rewritten.emplace(block.Recorded->Line, block.FingerprintText);
            if (block.Step == FingerprintStep::Hashed) extended.emplace(block.Recorded->Line, block.FingerprintText);
        }
    }
    std::string text =
        ExtendedLines(ReplacedLines(WholeCharacters(source, encoding), encoding, rewritten), encoding, extended);
    if (!EndsWithLineEnd(text, encoding)) text += EncodedLine("", encoding);
    for (const TypeCapture& capture : captures) {
        // A line that is neither a setting nor a reference: the sensor passes it by.
        text += EncodedLine("# " + std::string(capture.Type.Word) + " blocks captured from the controller", encoding);
        for (const CapturedBlock& block : capture.Blocks) {
            if (block.New) {
                const std::string& description = block.Description.empty() ? NoTextDescription : block.Description;
                text += EncodedLine("* " + BlockKey(capture.Type, block.Number) + " " + description, encoding);
            }
            if (block.Step == FingerprintStep::Added) text += EncodedLine(block.FingerprintText, encoding);
        }
    }
    return text;
}
