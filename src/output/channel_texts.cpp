/*
 * Derives a channel's name, value and unit texts from either alternative of ResultChannel. A count
 * has no unit, and a block's unit looks at its fingerprint check before its status.
 */
#include "output/channel_texts.h"

namespace {

std::string StatusText(BlockStatus status) {
    switch (status) {
        case BlockStatus::Done:
            return "(Done)";
        case BlockStatus::New:
            return "New...";
        case BlockStatus::Unnamed:
            // Unnamed, and any value outside the enumeration, fall through to "(None)".
            break;
    }
    return "(None)";
}

}  // namespace

std::string BlockUnitText(const BlockFinding& finding) {
    return finding.Fingerprint.Check == FingerprintCheck::Changed ? "Changed!" : StatusText(finding.Status);
}

const std::string& ChannelNameOf(const ResultChannel& channel) {
    // Both alternatives have a Name, so one generic lambda serves them; the reference points into
    // the channel.
    return std::visit([](const auto& of) -> const std::string& { return of.Name; }, channel);
}

std::string ChannelValueText(const ResultChannel& channel) {
    if (const BlockChannel* block = std::get_if<BlockChannel>(&channel)) return std::to_string(block->Number);
    return std::to_string(std::get<CountChannel>(channel).Value);
}

std::string ChannelUnitText(const ResultChannel& channel) {
    const BlockChannel* block = std::get_if<BlockChannel>(&channel);
    return block == nullptr ? std::string() : BlockUnitText(block->Finding);
}
