#pragma once
// The header name, family and author of one block, read from the controller
// for blocks that the profile does not describe.
#include <cstdint>
#include <optional>
#include <string>

#include "plc/s7_records.h"

struct BlockType;
struct RunContext;

struct BlockTexts {
    std::string Author;
    std::string Family;
    std::string HeaderName;
};

// Each field up to its first NUL, trimmed, kept only when it begins with a letter A-Z/a-z.
BlockTexts ExtractBlockTexts(const BlockInfo& info);

// The number of the block that the record describes.
std::int32_t InfoBlockNumber(const BlockInfo& info);

// A text in mixed case stays; any other gets a capital first letter, the rest
// lower case, and a capital after each separator of " _-.:01234567890()!/&".
std::string NormaliseCase(const std::string& text);

// The block's texts as the controller delivered its record; none when the
// read failed (it has been reported). An answer that describes another block
// than the one asked for belongs to another request: the connection is taken
// as lost.
std::optional<BlockTexts> ReadBlockInfo(RunContext& ctx, const BlockType& type, const std::string& number);

// Reads the block's texts (ReadBlockInfo), each after the case rule, and
// answers the description they give, which may be empty; none when the read
// failed (it has been reported).
std::optional<std::string> ReadBlockDescription(RunContext& ctx, const BlockType& type, const std::string& number);
