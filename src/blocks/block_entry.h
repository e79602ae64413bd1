#pragma once
// The text rules of a BlockTable entry: type, ".", number, ":", and
// optionally a blank and the block's description.
#include <string>

std::string BlockEntryText(const std::string& typeWord, unsigned number);

// The decimal text between the first "." and the first ":" after it.
std::string EntryNumber(const std::string& entry);

// Described when text begins at the second character after the first colon;
// bare otherwise (nothing, or a single character, after the colon).
bool IsDescribed(const std::string& entry);

// The entry up to and including its first colon, without its first ".",
// followed by at most 99 characters after the colon.
std::string ChannelName(const std::string& entry);

// A reference text up to and including its first colon; empty without one.
std::string ReferenceKey(const std::string& referenceText);

// The non-empty texts among header name, family and author, joined with ", ".
std::string BlockDescription(const std::string& headerName, const std::string& family, const std::string& author);
