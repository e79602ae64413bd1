#pragma once
// A block's code hashes as a scan reads them: the block uploaded out of the
// controller's memory, its header checked against the block information
// read just before, its code hashed (SHA-256), and all it delivers after
// the header.
#include <cstdint>

#include "core/block_types.h"
#include "core/code_hash.h"
#include "core/result.h"
#include "plc/check_result.h"
#include "plc/s7_client.h"

struct Controller;
struct Report;

// The hashes of the block's upload; when the upload failed or its header
// contradicts the information (it has been reported), the failure as the
// report names it ("Upload OB 1: SPS CPU : Function not available"). The
// upload stops asking once the run budget is used up; answers that
// contradict the upload protocol are taken as a broken connection. A failure
// that ends the questions names what is left unread.
Result<UploadHashes> ReadCodeHash(Controller& plc, Report& report, const BlockType& type, std::uint16_t number,
                                  const BlockInformation& information, const UnreadText& unread = {});

// One damaged answer is no evidence: the first upload's hashes where a
// second upload gave the same; the second's failure, or that the two differ
// (reported as a refused upload is), otherwise.
Result<UploadHashes> BothUploadsAgree(Report& report, const BlockType& type, std::uint16_t number,
                                      const UploadHashes& first, const Result<UploadHashes>& second);
