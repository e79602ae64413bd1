/*
 * Builds and parses the texts that name a block: the profile's key "DB.10:", the summary name
 * "DB10", the channel name and the entry text. KeyNumber reads a key back to a number only when
 * the key is exactly what BlockKey would write for it. So a reference keyed "DB.010:" never
 * matches a listed block, while ReferenceName still gives it a name, "DB010", for the missing
 * list.
 */
#include "blocks/block_inventory.h"

#include "core/text.h"

namespace {

// What a text holds after its first colon; empty without one.
std::string_view AfterColon(std::string_view text) {
    const std::size_t colon = text.find(':');
    return colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
}

}  // namespace

// Both count the characters after the colon. "DB.10: " leaves only a blank, so the block is bare,
// while "DB.10: V" leaves " V" and is described.
bool IsDescribed(const BlockEntry& entry) { return entry.Text.size() >= 2; }

bool IsDescribedReference(const std::string& referenceText) { return AfterColon(referenceText).size() >= 2; }

std::string BlockKey(const BlockType& type, std::uint16_t number) {
    return std::string(type.Word) + "." + std::to_string(number) + ":";
}

std::string EntryText(const BlockType& type, const BlockEntry& entry) {
    return BlockKey(type, entry.Number) + entry.Text;
}

std::string ChannelName(const BlockType& type, const BlockEntry& entry) {
    return BlockName(type, entry.Number) + ":" + CapCopy(entry.Text);
}

std::string BlockName(const BlockType& type, std::uint16_t number) {
    return std::string(type.Word) + std::to_string(number);
}

std::string ReferenceKey(const std::string& referenceText) {
    const std::size_t colon = referenceText.find(':');
    return colon == std::string::npos ? std::string() : referenceText.substr(0, colon + 1);
}

std::optional<std::uint16_t> KeyNumber(const BlockType& type, std::string_view key) {
    // For the word "DB", the key "DB.10:" passes these checks, and dropping the word, the dot and
    // the colon leaves the digits "10".
    if (!key.starts_with(type.Word) || !key.substr(type.Word.size()).starts_with('.') || !key.ends_with(':')) {
        return std::nullopt;
    }
    const std::string_view digits = key.substr(type.Word.size() + 1, key.size() - type.Word.size() - 2);
    // At most five digits keeps the sum well within unsigned before the 0xFFFF check. An empty
    // number ("DB.:") and a leading zero ("DB.010:") are refused, so that each number has exactly
    // one key.
    if (digits.empty() || digits.size() > 5 || (digits.size() > 1 && digits.front() == '0')) return std::nullopt;
    unsigned number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + static_cast<unsigned>(c - '0');
    }
    if (number > 0xFFFF) return std::nullopt;
    return static_cast<std::uint16_t>(number);
}

std::string ReferenceName(const std::string& referenceText) {
    std::string name = ReferenceKey(referenceText);
    if (name.empty()) return name;
    name.pop_back();
    // Only the first dot is dropped, and the colon is already gone, so "DB.010: X" gives "DB010".
    if (const std::size_t dot = name.find('.'); dot != std::string::npos) name.erase(dot, 1);
    return name;
}

std::string BlockDescription(const std::string& headerName, const std::string& family, const std::string& author) {
    std::string description;
    // The order is fixed and empty texts are skipped, so ("Pump", "", "Ann") gives "Pump, Ann"
    // without a doubled separator.
    for (const std::string* text : {&headerName, &family, &author}) {
        if (text->empty()) continue;
        if (!description.empty()) description += ", ";
        description += *text;
    }
    return description;
}
