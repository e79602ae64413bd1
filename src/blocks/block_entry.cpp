/*
 * Builds and takes apart the texts of BlockTable entries, such as "DB.12:" or "DB.12: Motor data",
 * and joins block information into a description.
 */
#include "blocks/block_entry.h"

#include <string_view>

#include "core/text.h"

std::string BlockEntryText(const std::string& typeWord, unsigned number) {
    return typeWord + "." + std::to_string(number) + ":";
}

std::string EntryNumber(const std::string& entry) {
    const std::size_t dot = entry.find('.');
    if (dot == std::string::npos) return std::string();
    const std::size_t colon = entry.find(':', dot + 1);
    // Without a colon the rest after the dot is taken, so "DB.12:" and "DB.12" both give "12",
    // while "DB12:" gives an empty text.
    return entry.substr(dot + 1, colon == std::string::npos ? std::string::npos : colon - dot - 1);
}

bool IsDescribed(const std::string& entry) {
    const std::size_t colon = entry.find(':');
    // Two characters past the colon are needed, so "DB.12: x" is described but "DB.12: " is not.
    return colon != std::string::npos && entry.size() > colon + 2;
}

std::string ChannelName(const std::string& entry) {
    const std::size_t colon = entry.find(':');
    std::string head = entry.substr(0, colon == std::string::npos ? std::string::npos : colon + 1);
    const std::size_t dot = head.find('.');
    // Only the first dot is removed, so "DB.12: Motor" becomes "DB12:" followed by CapCopy of "
    // Motor", leading blank included.
    if (dot != std::string::npos) head.erase(dot, 1);
    if (colon == std::string::npos) return head;
    return head + CapCopy(std::string_view(entry).substr(colon + 1));
}

std::string ReferenceKey(const std::string& referenceText) {
    const std::size_t colon = referenceText.find(':');
    return colon == std::string::npos ? std::string() : referenceText.substr(0, colon + 1);
}

std::string BlockDescription(const std::string& headerName, const std::string& family, const std::string& author) {
    std::string description;
    for (const std::string* text : {&headerName, &family, &author}) {
        if (text->empty()) continue;
        if (!description.empty()) description += ", ";
        description += *text;
    }
    return description;
}
