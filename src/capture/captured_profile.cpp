#include "capture/captured_profile.h"

#include "blocks/block_inventory.h"

std::string CapturedProfileText(const std::string& source, ProfileEncoding encoding,
                                const std::vector<TypeCapture>& captures) {
    std::string text(WholeCharacters(source, encoding));
    if (!EndsWithLineEnd(text, encoding)) text += EncodedLine("", encoding);
    for (const TypeCapture& capture : captures) {
        // A line that is neither a setting nor a reference: the sensor passes it by.
        text += EncodedLine("# " + std::string(capture.Type.Word) + " blocks captured from the controller", encoding);
        for (const NewBlock& block : capture.NewBlocks) {
            const std::string& description = block.Description.empty() ? NoTextDescription : block.Description;
            text += EncodedLine("* " + BlockKey(capture.Type, block.Number) + " " + description, encoding);
        }
    }
    return text;
}
