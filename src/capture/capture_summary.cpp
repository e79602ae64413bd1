/*
 * Builds the text the capture prints on standard error after the profile is written. For each
 * block it gives up to two lines, its fingerprint news and its code hash news, then lines for
 * missing blocks that are removed, then one count line per type. Last comes the list of blocks to
 * edit by hand. FingerprintNews chooses its text from the block's Step, and TypeLine counts over
 * the blocks through CountOf.
 */
#include "capture/capture_summary.h"

#include <algorithm>
#include <functional>

#include "blocks/block_inventory.h"
#include "core/text.h"

namespace {

const std::string HashAddedNews = "code hash added to the fingerprint line";
const std::string HashReplacedNews = "hash (the code alone) replaced by upload-hash (code, interface and trailer)";

std::size_t CountOf(const TypeCapture& capture, const std::function<bool(const CapturedBlock&)>& counts) {
    return static_cast<std::size_t>(std::count_if(capture.Blocks.begin(), capture.Blocks.end(), counts));
}

// Why the block's line has no code hash, where its upload was refused; empty otherwise.
std::string CodeHashNews(const CapturedBlock& block) {
    // Nothing when no upload was made or the upload succeeded; only a refused upload gives news.
    if (!block.Code || *block.Code) return "";
    // NotRefreshed means the old line was left as it stood.
    const bool lineKept = block.Step == FingerprintStep::NotRefreshed;
    return "no code hash: " + block.Code->Reason() + (lineKept ? "; fingerprint line not refreshed" : "");
}

std::string TypeLine(const TypeCapture& capture) {
    const std::size_t newLines = CountOf(capture, [](const CapturedBlock& block) { return block.New; });
    const std::size_t withoutText =
        CountOf(capture, [](const CapturedBlock& block) { return block.New && block.Description.empty(); });
    const std::size_t added =
        CountOf(capture, [](const CapturedBlock& block) { return block.Step == FingerprintStep::Added; });
    const std::size_t changed =
        CountOf(capture, [](const CapturedBlock& block) { return block.Step == FingerprintStep::Rewritten; });
    const std::size_t refused = CountOf(capture, [](const CapturedBlock& block) { return block.Refused(); });
    // Counts every upload made, refused ones too; hashed counts only those that succeeded.
    const std::size_t uploaded = CountOf(capture, [](const CapturedBlock& block) { return block.Code.has_value(); });
    const std::size_t hashed =
        CountOf(capture, [](const CapturedBlock& block) { return block.Code && block.Code->HasValue(); });
    std::string line = std::string(capture.Type.Word) + ": " + Counted(capture.Blocks.size(), "block", "blocks") +
                       ", " + Counted(newLines, "new reference line", "new reference lines") + ", " +
                       std::to_string(withoutText) + " without text, " +
                       Counted(added, "fingerprint line added", "fingerprint lines added") + ", " +
                       std::to_string(changed) + " changed";
    // Shown whenever the type is hashed or any upload was made, even when the count is 0.
    if (capture.Hashed || uploaded > 0) line += ", " + std::to_string(hashed) + " hashed";
    if (refused > 0) line += ", " + std::to_string(refused) + " block information refused";
    // For example, 5 uploads with 3 hashed give "2 uploads refused".
    if (uploaded > hashed) line += ", " + Counted(uploaded - hashed, "upload refused", "uploads refused");
    // Unknown references that are removed as missing lines are subtracted, so that only the kept
    // ones are reported. References without a number are never missing lines, so they always stay
    // in the count.
    const std::size_t removedReferences =
        capture.RemoveMissing
            ? static_cast<std::size_t>(std::ranges::count_if(capture.Missing, &MissingLine::Reference))
            : 0;
    // With 3 unknown references and 2 removed, this reports "1 reference ... (kept)". The
    // comparison also keeps the unsigned subtraction from wrapping.
    if (capture.UnknownReferences > removedReferences) {
        line += ", " + Counted(capture.UnknownReferences - removedReferences, "reference", "references") +
                " to blocks not on the controller (kept)";
    }
    if (capture.RemoveMissing && !capture.Missing.empty()) {
        line += ", " + Counted(capture.Missing.size(), "line", "lines") + " of blocks not on the controller removed";
    }
    return line + "\n";
}

}  // namespace

std::string FingerprintNews(const CapturedBlock& block) {
    switch (block.Step) {
        case FingerprintStep::Rewritten: {
            const Result<Fingerprint>& recorded = block.Recorded->Read;
            // A rewritten line whose recorded read failed is reported as malformed, without field
            // changes.
            if (!recorded) return "fingerprint line rewritten; it was malformed: " + recorded.Reason();
            std::string news;
            for (const FieldChange& change : block.Changes) news += (news.empty() ? "" : ", ") + ChangeText(change);
            // Each flag is paired with its text, so the hash news follows the field changes in a
            // fixed order, joined by ", ".
            for (const auto& [applies, text] :
                 {std::pair{block.HashAdded, &HashAddedNews}, std::pair{block.HashReplaced, &HashReplacedNews}}) {
                if (applies) news += (news.empty() ? "" : ", ") + *text;
            }
            return news;
        }
        case FingerprintStep::Hashed:
            return HashAddedNews;
        case FingerprintStep::NotRefreshed:
            // A line kept for a refused upload is named with the upload's failure.
            if (block.Refused()) {
                return "fingerprint line not refreshed: the block information was refused (" +
                       block.Information->Reason() + ")";
            }
            return "";
        case FingerprintStep::Kept:
            // A malformed line that was left in place gets a hint that --refresh rewrites it.
            if (block.Recorded && !block.Recorded->Read) {
                return "fingerprint line malformed: " + block.Recorded->Read.Reason() + "; --refresh rewrites it";
            }
            return "";
        case FingerprintStep::Added:
        case FingerprintStep::NotWritten:
            return "";
    }
    return "";
}

std::string CaptureSummary(const std::vector<TypeCapture>& captures) {
    std::string summary;
    std::string handEdits;
    for (const TypeCapture& capture : captures) {
        for (const CapturedBlock& block : capture.Blocks) {
            // The two kinds of news each give a separate line, prefixed with the block's key; an
            // empty one gives none.
            for (const std::string& news : {FingerprintNews(block), CodeHashNews(block)}) {
                if (!news.empty()) summary += BlockKey(capture.Type, block.Number) + " " + news + "\n";
            }
        }
        // Removed lines are reported only when the run removes them.
        if (capture.RemoveMissing) {
            for (const MissingLine& missing : capture.Missing) {
                summary += BlockKey(capture.Type, missing.Number) +
                           " line removed, the block is not on the controller: " + missing.Text + "\n";
            }
        }
        summary += TypeLine(capture);
        // Gathered across every type into one closing line.
        for (const std::uint16_t number : capture.HandEdits) handEdits += " " + BlockKey(capture.Type, number);
    }
    // Written only when at least one block of any type needs editing by hand.
    if (!handEdits.empty()) {
        summary +=
            "To edit by hand (a reference line with one character after the colon sets them):" + handEdits + "\n";
    }
    return summary;
}
