#pragma once
// One sensor run, in parts owned by their layers: each function takes the
// parts it needs. Owned by the run sequence, released in its one teardown.
#include <optional>
#include <string>

#include "blocks/block_inventory.h"
#include "core/argument_line.h"
#include "core/output_dialect.h"
#include "core/profile_settings.h"
#include "core/summary_setting.h"
#include "output/report.h"
#include "plc/controller.h"

struct RunContext {
    RunRequest Request;
    std::string StartDirectory;
    std::string HomeDirectory;
    std::string ProfilePath;
    ProfileSettings Settings;
    // The dialect that the environment states, over the installation's.
    std::optional<OutputDialect> StatedDialect;
    // What a run of one type writes besides its header text (Summary=): the
    // plugin dialect's runs write the summary alone.
    SummarySetting Summary = SummarySetting::Off;
    Report Output;
    Controller Plc;
    // The blocks of the requested type, once the type is known to be one (a
    // run of every type keeps those of each type in its own step).
    std::optional<BlockInventory> Inventory;
};
