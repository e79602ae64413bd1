/*
 * Builds the accept's change log. AcceptedChanges turns the settled captures into one BlockChange
 * per block, and ChangeLogLine formats each as a TAB-separated line. AppendChangeLog stamps them
 * all with one local time, user and profile name and appends them in a single write to the log
 * beside the profile.
 */
#include "capture/change_log.h"

#include <cstdio>
#include <set>
#include <system_error>

#include "blocks/block_inventory.h"
#include "capture/capture_summary.h"
#include "capture/profile_destination.h"
#include "core/windows_1252.h"

namespace {

// "DB.10" for the key "DB.10:".
std::string BlockText(const BlockType& type, std::uint16_t number) {
    std::string key = BlockKey(type, number);
    // Drops the key's closing colon.
    key.pop_back();
    return key;
}

std::string Field(std::string text) {
    // Bytes from 0x80 up pass unchanged, so the UTF-8 of a name or text stays whole.
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return text;
}

}  // namespace

std::vector<BlockChange> AcceptedChanges(const std::vector<TypeCapture>& captures) {
    std::vector<BlockChange> changes;
    for (const TypeCapture& capture : captures) {
        for (const CapturedBlock& block : capture.Blocks) {
            const std::string key = BlockText(capture.Type, block.Number);
            // A New block that also gets its fingerprint line is logged once, as added.
            if (block.New || block.Step == FingerprintStep::Added) {
                changes.push_back({key, "added"});
            } else if (block.Step == FingerprintStep::Rewritten || block.Step == FingerprintStep::Hashed) {
                changes.push_back({key, "changed " + Utf8FromWindows1252(FingerprintNews(block))});
            }
        }
        if (!capture.RemoveMissing) continue;
        // Several Missing lines can share a block number; the set logs each number once.
        std::set<std::uint16_t> removed;
        for (const MissingLine& missing : capture.Missing) {
            if (removed.insert(missing.Number).second)
                changes.push_back({BlockText(capture.Type, missing.Number), "removed"});
        }
    }
    return changes;
}

std::string ChangeLogLine(const platform::LocalDateTime& time, const std::string& user, const std::string& profile,
                          const BlockChange& change) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", time.Year, time.Month, time.Day, time.Time.Hour,
                  time.Time.Minute, time.Time.Second);
    return std::string(stamp) + "\t" + Field(user) + "\t" + Field(profile) + "\t" + Field(change.Block) + "\t" +
           Field(change.What) + "\r\n";
}

Result<> AppendChangeLog(const std::string& profilePath, const std::vector<BlockChange>& changes) {
    // An accept with no changes leaves the log untouched, not even created.
    if (changes.empty()) return {};
    // Read once, so every line of this accept carries the same time, user and profile.
    const platform::LocalDateTime now = platform::LocalNow();
    const std::string user = platform::UserName();
    const std::string profile = platform::Utf8FromPath(FileNameOf(profilePath));
    std::string lines;
    for (const BlockChange& change : changes) lines += ChangeLogLine(now, user, profile, change);
    const std::string log = NameBeside(profilePath, ChangeLogName);
    std::error_code error;
    if (!platform::AppendToFile(log, lines, error)) return Failure{"cannot append to " + log + ": " + error.message()};
    return {};
}
