#include "capture/captured_profile.h"

namespace {
const char* const LineEnd = "\r\n";
}  // namespace

std::string CapturedProfileText(const std::string& source, const std::vector<TypeCapture>& captures) {
    std::string text = source;
    if (!text.empty() && text.back() != '\n') text += LineEnd;
    for (const TypeCapture& capture : captures) {
        // A line that is neither a setting nor a reference: the sensor passes it by.
        text += "# " + capture.Word + " blocks captured from the controller" + LineEnd;
        for (const NewBlock& block : capture.NewBlocks) {
            text += "* " + block.Key + " " + (block.Description.empty() ? NoTextDescription : block.Description) + LineEnd;
        }
    }
    return text;
}
