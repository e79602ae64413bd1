#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "capture/capture_arguments.h"
#include "capture/read_captured_blocks.h"
#include "capture/type_capture.h"
#include "core/result.h"
#include "platform/platform.h"

struct Controller;
struct ProfileSettings;
struct Report;

// Connects to the controller that the settings name, lists the blocks of
// each type, merges them with the profile's lines and reads the block
// information of each block that needs it (NeedsInformation), once per
// block: the description of a new block and its fingerprint come from the
// same read; then, for the hashed types' blocks (and on a refresh every
// block whose line has a hash), the upload of its code (NeedsCodeHash). A
// refused block information leaves that block without text and without a
// new fingerprint; a refused upload leaves it without a hash. When a list
// failed or the connection was lost, nothing more is asked and the failure
// (reported already) is answered; a failed connection, which ConnectPlc
// reports alone, with no reason.
Result<> ReadControllerTypes(Controller& plc, Report& report, const ProfileSettings& settings,
                             const std::vector<BlockType>& types, const std::vector<std::string>& profileLines,
                             platform::TextEncoding mark, const std::vector<BlockType>& hashed, FingerprintMode mode,
                             const CaptureProgress& progress, std::vector<TypeCapture>& captures);
