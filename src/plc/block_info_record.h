#pragma once
// The texts and the block number that a block information record holds.
#include "plc/s7_client.h"
#include "plc/s7_records.h"

BlockRecordTexts DecodeBlockInfo(const BlockInfo& info);
