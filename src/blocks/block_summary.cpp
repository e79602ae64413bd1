#include "blocks/block_summary.h"

#include <algorithm>
#include <string_view>

#include "blocks/block_entry.h"
#include "output/result_writers.h"
#include "core/run_context.h"

namespace {

const char* const NotInProfileMessage =
    "Blocks on the controller that the profile does not describe (New... or (None)): check who changed the program, "
    "then describe each in the profile with a line such as * DB.10: Description";
const char* const MissingMessage =
    "Blocks that the profile describes are missing on the controller: check who changed the program; for a block "
    "removed on purpose, delete its reference line from the profile";

}  // namespace

bool SummaryWanted(const RunContext& ctx) {
    return ctx.Summary && ctx.Dialect == OutputDialect::Xml && ctx.BlockListRead && ctx.ReferencesRead &&
           !ctx.BrokenAnswer;
}

std::size_t NotInProfileCount(const std::array<const char*, BlockTableSize>& statuses) {
    return static_cast<std::size_t>(std::count_if(statuses.begin(), statuses.end(), [](const char* status) {
        return status && (std::string_view(status) == "New..." || std::string_view(status) == "(None)");
    }));
}

std::size_t UndescribedCount(const std::map<std::string, std::string>& entries) {
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [](const auto& entry) { return !IsDescribed(entry.second); }));
}

std::size_t MissingCount(const std::set<std::string>& described, const std::set<std::string>& listed) {
    return static_cast<std::size_t>(
        std::count_if(described.begin(), described.end(), [&](const std::string& key) { return !listed.contains(key); }));
}

void WriteSummaryChannels(RunContext& ctx, std::size_t notInProfile) {
    WriteLimitChannel(ctx, "Blocks not in profile", notInProfile, LimitKind::Warning, NotInProfileMessage);
    WriteLimitChannel(ctx, "Profile blocks missing", MissingCount(ctx.DescribedBlocks, ctx.ListedBlocks),
                      LimitKind::Error, MissingMessage);
}
