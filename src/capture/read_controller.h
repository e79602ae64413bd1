#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "capture/capture_arguments.h"
#include "capture/type_capture.h"

struct Controller;
struct ProfileSettings;
struct Report;

// Called after each block information read: the type, how many are read, of how many.
using CaptureProgress = std::function<void(const BlockType& type, std::size_t done, std::size_t total)>;

// Connects to the controller that the settings name, lists the blocks of
// each type, merges them with the profile's lines and reads the block
// information of each block that needs it (NeedsInformation), once per
// block: the description of a new block and its fingerprint come from the
// same read. A refused block information leaves that block without text
// and without a new fingerprint. False when the connection or a list failed
// or the connection was lost: nothing more is asked, the failure has been
// reported.
bool ReadControllerTypes(Controller& plc, Report& report, const ProfileSettings& settings,
                         const std::vector<BlockType>& types, const std::vector<std::string>& profileLines,
                         FingerprintMode mode, const CaptureProgress& progress, std::vector<TypeCapture>& captures);
