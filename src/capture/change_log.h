#pragma once
// The record of accepted changes: one line per block in a log beside the
// profile, shared by every profile of the folder, so that who accepted what,
// and when, can be read in one place.
#include <string>
#include <vector>

#include "capture/profile_encoding.h"
#include "capture/type_capture.h"
#include "core/result.h"
#include "platform/platform.h"

inline const std::string ChangeLogName = "Morvaset-Changes.log";

// What an accept did to one block, in UTF-8: the block ("FC.2") and
// "added", "changed " with what changed ("changed load 1234 -> 1236"), or
// "removed".
struct BlockChange {
    std::string Block;
    std::string What;
};

// The changes the captures make to the profile, type after type: each
// block that gets a reference or fingerprint line (added), whose first
// fingerprint line is rewritten or gets its code hash (changed, with the
// fields old -> new as standard error names them), then each block whose
// lines are removed (removed). The texts, Windows-1252 as the fingerprint
// lines are read, in UTF-8.
std::vector<BlockChange> AcceptedChanges(const std::vector<TypeCapture>& captures);

// One line of the log: local date-time "YYYY-MM-DD hh:mm:ss", user,
// profile file name, block, what; separated by TAB, ended by CR LF. A
// control character in a field (a TAB among them) becomes "?", so that
// every line keeps its five fields.
std::string ChangeLogLine(const platform::LocalDateTime& time, const std::string& user, const std::string& profile,
                          const BlockChange& change);

// Appends the changes' lines to the log beside the profile in one write;
// nothing when there are none; the reason when it failed.
Result<> AppendChangeLog(const std::string& profilePath, const std::vector<BlockChange>& changes);
