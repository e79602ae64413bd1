#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "capture/type_capture.h"

struct Controller;
struct ProfileSettings;
struct Report;

// Called after each block information read: the type, how many are read, of how many.
using CaptureProgress = std::function<void(const BlockType& type, std::size_t done, std::size_t total)>;

// Connects to the controller that the settings name, lists the blocks of
// each type, merges them with the profile's lines and reads the
// descriptions of the new ones. A refused block information leaves that
// block without text. False when the connection or a list failed or the
// connection was lost: nothing more is asked, the failure has been reported.
bool ReadControllerTypes(Controller& plc, Report& report, const ProfileSettings& settings,
                         const std::vector<BlockType>& types, const std::vector<std::string>& profileLines,
                         const CaptureProgress& progress, std::vector<TypeCapture>& captures);
