/*
 * Turns the type captures into the new profile text. It gathers, per source line index, the first
 * fingerprint lines to rewrite, those to extend with a hash and the Missing lines to drop. It
 * edits the source once for each kind, then appends each adding type's comment, reference and
 * fingerprint lines.
 */
#include "capture/captured_profile.h"

#include <algorithm>
#include <map>
#include <set>

#include "blocks/block_inventory.h"

bool AddsLines(const TypeCapture& capture) {
    return std::any_of(capture.Blocks.begin(), capture.Blocks.end(),
                       [](const CapturedBlock& block) { return block.New || block.Step == FingerprintStep::Added; });
}

std::string CapturedProfileText(const std::string& source, ProfileEncoding encoding,
                                const std::vector<TypeCapture>& captures) {
    // Keyed by the source's line index; emplace keeps the first text given for an index.
    std::map<std::size_t, std::string> rewritten;
    std::map<std::size_t, std::string> extended;
    std::set<std::size_t> removed;
    for (const TypeCapture& capture : captures) {
        if (capture.RemoveMissing) {
            for (const MissingLine& missing : capture.Missing) removed.insert(missing.Line);
        }
        for (const CapturedBlock& block : capture.Blocks) {
            if (block.Step == FingerprintStep::Rewritten)
                rewritten.emplace(block.Recorded->Line, block.FingerprintText);
            if (block.Step == FingerprintStep::Hashed) extended.emplace(block.Recorded->Line, block.FingerprintText);
        }
    }
    // Replacing and extending keep every line, so removal goes last and all three sets of indexes
    // still count the source's lines.
    std::string text = RemovedLines(
        ExtendedLines(ReplacedLines(WholeCharacters(source, encoding), encoding, rewritten), encoding, extended),
        encoding, removed);
    // Otherwise the first appended line would run on from the source's last one.
    if (!EndsWithLineEnd(text, encoding)) text += EncodedLine("", encoding);
    for (const TypeCapture& capture : captures) {
        if (!AddsLines(capture)) continue;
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
