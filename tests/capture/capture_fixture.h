#pragma once
// The capture of one block type run through its steps as the program runs
// them: the source profile read back from a file, the plan, the block
// information reads (answered from a table that stands for the controller),
// the fingerprints settled, the captured profile and the summary. The
// reads go through the capture's own loop, so that which block is asked
// what, and in which order, is the program's.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "capture/capture_arguments.h"
#include "capture/type_capture.h"
#include "support/sample_block_information.h"

// What the controller answers per block; a block without an entry refuses
// its block information ("Block-Info DB 1: SPS CPU : Item not available").
using ControllerInformation = std::map<std::uint16_t, BlockInformation>;

// The hash of each block's code as an upload gives it; a block without an
// entry refuses the upload ("Upload DB 1: SPS CPU : Function not available").
// The block's code hash, the same for both covers of its upload.
using ControllerCode = std::map<std::uint16_t, CodeHash>;

// A code hash of the byte repeated, to tell the blocks' code apart.
CodeHash SampleHash(std::uint8_t byte);

struct TypeCaptureRun {
    std::vector<std::uint16_t> Asked;     // the blocks whose information was read, in order
    std::vector<std::uint16_t> Uploaded;  // the blocks whose code was uploaded, in order
    std::string Questions;                // both in the order asked: "info 1, upload 1, info 2"
    TypeCapture Capture;
    std::string Profile;  // the captured profile, byte for byte
    std::string Summary;
};

// A refresh removes the lines of blocks not listed unless keepMissing, as the program does.
TypeCaptureRun RunTypeCapture(const BlockType& type, const std::string& source,
                              const std::vector<std::uint16_t>& listed, const ControllerInformation& controller,
                              FingerprintMode mode = FingerprintMode::Baseline, bool hashed = false,
                              const ControllerCode& code = {}, bool keepMissing = false);

// UTF-16 of a text of characters up to U+00FF, one per byte; no byte order mark.
std::string Utf16(std::string_view latin1, bool bigEndian);
