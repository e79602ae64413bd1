#pragma once
// A block's code hash as a scan reads it: the block's code uploaded out of
// the controller's memory and hashed (SHA-256).
#include <cstdint>

#include "core/block_types.h"
#include "core/code_hash.h"
#include "core/result.h"
#include "plc/check_result.h"

struct Controller;
struct Report;

// The hash of the block's code; when the upload failed (it has been
// reported), the failure as the report names it ("Upload OB 1: SPS CPU :
// Function not available"). The upload stops asking once the run budget is
// used up; answers that contradict the upload are taken as a broken
// connection. A failure that ends the questions names what is left unread.
Result<CodeHash> ReadCodeHash(Controller& plc, Report& report, const BlockType& type, std::uint16_t number,
                              const UnreadText& unread = {});
