#pragma once
// The header name, family and author of one block, read from the controller
// for blocks that the profile does not describe.
#include <cstdint>
#include <string>

#include "core/result.h"
#include "plc/check_result.h"
#include "plc/s7_client.h"

struct BlockType;
struct Controller;
struct Report;

// A text in mixed case stays; any other gets a capital first letter, the rest
// lower case, and a capital after each separator of " _-.:01234567890()!/&".
std::string NormaliseCase(const std::string& text);

// The block's information as the controller delivered its record; when the
// read failed (it has been reported), the failure as the report names it
// ("Block-Info DB 11: SPS CPU : Item not available"). An answer that
// describes another block than the one asked for belongs to another request:
// the connection is taken as lost. A failure that loses the connection names
// what is left unread.
Result<BlockInformation> ReadBlockInfo(Controller& plc, Report& report, const BlockType& type, std::uint16_t number,
                                       const UnreadText& unread = {});

// The description the block's texts give, each after the case rule; may be empty.
std::string InformationDescription(const BlockInformation& information);
