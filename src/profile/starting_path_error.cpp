/*
 * Builds the texts of error 1004 from what the folder search passed over. Reason turns each
 * passed-over folder into a short cause, and StartingPathError joins these after a lead that says
 * where the search path came from.
 */
#include "profile/starting_path_error.h"

#include "core/text.h"
#include "profile/installation.h"

namespace {

std::string Reason(PassedOverFolder::Why why, OutputDialect dialect, const std::string& programFile) {
    // OtherDialect leaves the switch and takes the text after it, which names the dialect that the
    // folder's Morvaset.ini stated.
    switch (why) {
        case PassedOverFolder::Why::NoSuchFolder:
            return "no such folder";
        case PassedOverFolder::Why::NoInstallation:
            return "neither Morvaset.ini nor " + programFile;
        case PassedOverFolder::Why::OtherDialect:
            break;
    }
    return "OutputDialect=" + std::string(DialectName(dialect)) +
           " in its Morvaset.ini (only Xml serves through the path file)";
}

}  // namespace

std::string StartingPathError(const SearchPathOrigin& origin, const std::string& startDirectory,
                              const std::vector<PassedOverFolder>& folders, const std::string& programFile) {
    std::string text = "Error 1004: Invalid Starting-Path - ";
    if (origin.FromPathFile) {
        // The trailing blank is named because the search path keeps the line as it stands, blank
        // included.
        text += QuotedCapCopy(origin.Line) + " (the last line of C:\\Prtg_Path.Txt" +
                (origin.Line.ends_with(' ') ? ", which ends with a blank" : "") + "; the start folder " +
                startDirectory + " holds no installation):";
    } else {
        text += QuotedCapCopy(startDirectory) +
                " (the start folder, which holds no installation, as C:\\Prtg_Path.Txt is empty):";
    }
    // The first reason follows a blank, the rest follow "; ". Folders A (NoSuchFolder) and B
    // (NoInstallation) give " A: no such folder; B: neither Morvaset.ini nor " followed by the
    // program file name.
    for (std::size_t i = 0; i < folders.size(); ++i) {
        text += (i == 0 ? " " : "; ") + folders[i].Folder + ": " +
                Reason(folders[i].Reason, folders[i].Dialect, programFile);
    }
    return text;
}

std::string NamedHomeError(const std::string& variable, const std::string& folder, PassedOverFolder::Why reason,
                           const std::string& programFile) {
    // No dialect is passed over here: the reason is one of the other two.
    return "Error 1004: Invalid Starting-Path - " + QuotedCapCopy(folder) + " (named by " + variable +
           "): " + Reason(reason, OutputDialect::Xml, programFile);
}

std::string HomeVariableOutsideCodePage(const std::string& variable, const std::string& value) {
    return "Error 1004: Invalid Starting-Path - " + QuotedCapCopy(value) + " (named by " + variable +
           ") holds characters that the ANSI code page of this Windows cannot hold";
}
