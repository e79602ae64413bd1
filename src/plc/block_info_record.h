#pragma once
// What a block information record holds, typed.
#include "plc/s7_client.h"
#include "plc/s7_records.h"

BlockInformation DecodeBlockInfo(const BlockInfo& info);
