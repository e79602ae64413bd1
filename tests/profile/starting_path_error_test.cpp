/*
 * Tests the text of Error 1004, given when no folder can serve as the starting path.
 * StartingPathError quotes the search path, says where it came from, and then appends each
 * passed-over folder in the given order with its reason. NamedHomeError and
 * HomeVariableOutsideCodePage quote a folder named by a variable instead. A quoted value longer
 * than 99 characters is cut to 99 and followed by "...", and a blank at the end of the path file's
 * line is stated in words.
 */
#include "profile/starting_path_error.h"

#include <gtest/gtest.h>

namespace {

using Why = PassedOverFolder::Why;

// Covers each reason, with OtherDialect given twice for different dialects; that reason's text
// names the dialect found in the folder's settings file.
const std::vector<PassedOverFolder> Folders = {
    {"PRTG Network Monitor\\Custom Sensors\\ExeXml", Why::OtherDialect, OutputDialect::Statistic},
    {"Custom Sensors\\ExeXml", Why::NoInstallation, OutputDialect::Xml},
    {"Programme\\PRTG Network Monitor\\Custom Sensors\\ExeXml", Why::NoSuchFolder, OutputDialect::Xml},
    {"Program Files\\PRTG Network Monitor\\Custom Sensors\\ExeXml", Why::OtherDialect, OutputDialect::ConText},
};
// Each folder gives "path: reason", and the entries are joined by "; " after one leading blank;
// the program name passed last appears in the NoInstallation reason.
const std::string Reasons =
    " PRTG Network Monitor\\Custom Sensors\\ExeXml: OutputDialect=Statistic in its Morvaset.ini (only Xml serves "
    "through the path file); Custom Sensors\\ExeXml: neither Morvaset.ini nor Morvaset.exe; Programme\\PRTG Network "
    "Monitor\\Custom Sensors\\ExeXml: no such folder; Program Files\\PRTG Network Monitor\\Custom Sensors\\ExeXml: "
    "OutputDialect=ConText in its Morvaset.ini (only Xml serves through the path file)";

// The search path as the path file gave it, a blank at its end said
// aloud, a line of garbage cut; the start folder when the file is empty.
TEST(StartingPathError, NamesTheSearchPathAndWhyEachFolderWasPassedOver) {
    const std::string hundred(100, 'x');
    const std::string ninetyNine = hundred.substr(0, 99);
    // FromPathFile false with an empty line is the case of an empty path file; the start folder
    // itself is then quoted.
    const struct {
        bool FromPathFile;
        std::string Line;
        std::string Text;
    } cases[] = {
        {true, "D:\\",
         "\"D:\\\" (the last line of C:\\Prtg_Path.Txt; the start folder C:\\Work holds no installation):"},
        {true, "C:\\ ",
         "\"C:\\ \" (the last line of C:\\Prtg_Path.Txt, which ends with a blank; the start folder C:\\Work holds no "
         "installation):"},
        {true, hundred,
         "\"" + ninetyNine +
             "\"... (the last line of C:\\Prtg_Path.Txt; the start folder C:\\Work holds no installation):"},
        {false, "", "\"C:\\Work\" (the start folder, which holds no installation, as C:\\Prtg_Path.Txt is empty):"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StartingPathError({c.FromPathFile, c.Line}, "C:\\Work", Folders, "Morvaset.exe"),
                  "Error 1004: Invalid Starting-Path - " + c.Text + Reasons);
    }
}

// The folder that MORVASET_HOME names, quoted and cut as the path file's
// line; the reason why it cannot serve.
TEST(StartingPathError, NamesTheVariableAndItsFolder) {
    const std::string hundred(100, 'x');
    const std::string prefix = "Error 1004: Invalid Starting-Path - ";
    // The program name given last shows in the reasons that name it, as "morvaset" here and
    // "Morvaset.exe" below.
    EXPECT_EQ(NamedHomeError("MORVASET_HOME", "/etc/morvaset ", Why::NoSuchFolder, "morvaset"),
              prefix + "\"/etc/morvaset \" (named by MORVASET_HOME): no such folder");
    EXPECT_EQ(NamedHomeError("MORVASET_HOME", "C:\\Plc", Why::NoInstallation, "Morvaset.exe"),
              prefix + "\"C:\\Plc\" (named by MORVASET_HOME): neither Morvaset.ini nor Morvaset.exe");
    EXPECT_EQ(NamedHomeError("MORVASET_HOME", hundred, Why::NoSuchFolder, "morvaset"),
              prefix + "\"" + hundred.substr(0, 99) + "\"... (named by MORVASET_HOME): no such folder");
    // The variable's value is quoted byte for byte in the message.
    EXPECT_EQ(HomeVariableOutsideCodePage("MORVASET_HOME", "C:\\\xce\xa9"),
              prefix +
                  "\"C:\\\xce\xa9\" (named by MORVASET_HOME) holds characters that the ANSI code page of this "
                  "Windows cannot hold");
}

}  // namespace
