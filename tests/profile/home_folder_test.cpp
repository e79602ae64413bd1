// The search for the home folder, in its order: the folder that
// MORVASET_HOME names, the start folder, the path file's custom-sensor
// folders. Drive C: is a temporary folder (MORVASET_DRIVE_C), so that the
// path file is the test's own.
#include "profile/home_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "support/temporary_folder.h"

namespace {

// Each test gets a temporary root holding c, which stands for drive C, and start, which is the
// start folder.
class HomeFolderSearch : public ::testing::Test {
  protected:
    // Keeps any existing MORVASET_DRIVE_C so that TearDown can put it back, then points it at
    // Root/c so the path file is looked up there.
    void SetUp() override {
        const char* drive = std::getenv("MORVASET_DRIVE_C");
        if (drive) SavedDrive = drive;
        setenv("MORVASET_DRIVE_C", (Root + "/c").c_str(), 1);
        std::filesystem::create_directories(Root + "/c");
        std::filesystem::create_directories(Root + "/start");
    }
    // An unset SavedDrive means the variable was absent before the test, so it is removed rather
    // than set to an empty value.
    void TearDown() override {
        if (SavedDrive) setenv("MORVASET_DRIVE_C", SavedDrive->c_str(), 1);
        else unsetenv("MORVASET_DRIVE_C");
    }
    // Creates the parent folders first, so a case can name a file deep inside c or named without
    // preparing its folders.
    void Write(const std::string& relative, const std::string& content) const {
        const std::filesystem::path path = Root + "/" + relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    // Declared before Root so that it is built first: Root reads its path during member
    // initialisation.
    TemporaryFolder Folder{"morvaset-home"};
    const std::string Root = Folder.Path();
    std::optional<std::string> SavedDrive;
};

// What is on the disk, what the variable says (ROOT stands for the test's
// folder) and what the search finds: a folder, or the error text.
struct SearchCase {
    const char* What;
    std::vector<std::pair<std::string, std::string>> Files;
    // Empty when the variable is unset; an empty string is passed through as it stands.
    std::optional<std::string> Variable;
    // The folder expected, or empty when the search fails.
    std::string Directory;
    // The expected error text, or empty when the search succeeds.
    std::string Problem;
    // Also checked when the search fails, where the default Xml is expected.
    OutputDialect Dialect = OutputDialect::Xml;
};

// Replaces every "ROOT" with the root. For example, "ROOT/named" with root "/tmp/h" becomes
// "/tmp/h/named".
std::string WithRoot(std::string text, const std::string& root) {
    // The next search starts after the inserted root, so a root that itself contains "ROOT" is not
    // replaced again.
    for (std::size_t at = text.find("ROOT"); at != std::string::npos; at = text.find("ROOT", at + root.size())) {
        text.replace(at, 4, root);
    }
    return text;
}

TEST_F(HomeFolderSearch, TheNamedFolderFirstThenTheStartFolderThenThePathFile) {
    const std::string pathFileToExeXml = "C:\\";
    // The common start of every error about a named folder; each case appends its own reason.
    const std::string namedMissing = "Error 1004: Invalid Starting-Path - \"ROOT/named\" (named by MORVASET_HOME): ";
    const SearchCase cases[] = {
        {"unset: the start folder", {{"start/Morvaset.ini", ""}}, std::nullopt, "ROOT/start", ""},
        {"empty counts as unset", {{"start/Morvaset.ini", ""}}, "", "ROOT/start", ""},
        {"named before the start folder",
         {{"start/Morvaset.ini", ""}, {"named/Morvaset.ini", ""}},
         "ROOT/named",
         "ROOT/named",
         ""},
        {"named before the path file",
         {{"c/Prtg_Path.Txt", pathFileToExeXml}, {"c/Custom Sensors/ExeXml/Morvaset.ini", ""}, {"named/morvaset", ""}},
         "ROOT/named",
         "ROOT/named",
         ""},
        {"named folder of any dialect",
         {{"named/Morvaset.ini", "OutputDialect=Statistic\r\n"}},
         "ROOT/named",
         "ROOT/named",
         "",
         OutputDialect::Statistic},
        {"named, relative to the start folder", {{"start/sub/Morvaset.ini", ""}}, "sub", "sub", ""},
        {"named folder without the installation: no fallback",
         {{"start/Morvaset.ini", ""}, {"named/Other.ini", ""}},
         "ROOT/named",
         "",
         namedMissing + "neither Morvaset.ini nor morvaset"},
        {"named folder missing", {{"start/Morvaset.ini", ""}}, "ROOT/named", "", namedMissing + "no such folder"},
        {"named file is no folder", {{"named", ""}}, "ROOT/named", "", namedMissing + "no such folder"},
        {"named folder with an invalid setting",
         {{"named/Morvaset.ini", "Summary=Yes\r\n"}},
         "ROOT/named",
         "",
         "Invalid Summary \"Yes\" in ROOT/named\\Morvaset.ini, line 1 (use On, Off or Only)"},
        {"unset, start folder empty: the path file",
         {{"c/Prtg_Path.Txt", pathFileToExeXml}, {"c/Custom Sensors/ExeXml/Morvaset.ini", ""}},
         std::nullopt,
         "C:\\Custom Sensors\\ExeXml",
         ""},
        {"unset, nothing anywhere", {}, std::nullopt, "", "Error 1002: File \"C:\\Prtg_Path.Txt\" not found"},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case starts with no named or c folder and an empty start folder, so files from
        // earlier cases cannot be found; c is only re-created when the case writes into it.
        std::filesystem::remove_all(Root + "/named");
        std::filesystem::remove_all(Root + "/c");
        std::filesystem::remove_all(Root + "/start");
        std::filesystem::create_directories(Root + "/start");
        for (const auto& [file, content] : c.Files) Write(file, content);
        // Only a set variable has ROOT replaced; an unset one stays unset.
        const std::optional<std::string> variable =
            c.Variable ? std::optional(WithRoot(*c.Variable, Root)) : std::nullopt;

        // A relative name is taken from the current directory, the start folder.
        const std::filesystem::path before = std::filesystem::current_path();
        // The current directory becomes the start folder, so a relative name such as "sub"
        // resolves inside it.
        std::filesystem::current_path(Root + "/start");
        // The lambda supplies the name "morvaset", which the cases accept in place of
        // Morvaset.ini; a folder holding neither is refused.
        const HomeFolder home = FindHomeFolder(Root + "/start", variable, [] { return std::string("morvaset"); });
        // Restored before the checks, so later cases and tests run from the original directory.
        std::filesystem::current_path(before);

        // A failed search has no Directory, and it is compared as the empty string.
        EXPECT_EQ(home.Directory.value_or(""), WithRoot(c.Directory, Root));
        EXPECT_EQ(home.Problem, WithRoot(c.Problem, Root));
        EXPECT_EQ(home.Settings.Dialect, c.Dialect);
    }
}

}  // namespace
