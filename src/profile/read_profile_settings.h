#pragma once
#include <cstdint>
#include <string>

#include "core/phase_outcome.h"

struct ProfileSettings;
struct Report;

// No real profile comes near this size (16 MiB). A larger file is refused
// before it is read: reading one of gigabytes alone outlasts the run budget.
constexpr std::uintmax_t ProfileSizeLimit = 16 * 1024 * 1024;

// The settings pass over the profile at the path, into settings. Ended when
// the run must end (the profile larger than ProfileSizeLimit, not readable,
// or its settings not valid); the error document has then been written.
PhaseOutcome ReadProfileSettings(Report& report, const std::string& profilePath, ProfileSettings& settings);
