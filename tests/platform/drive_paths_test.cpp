/*
 * Checks that TranslateWindowsPath turns backslashes into slashes and maps a drive letter, in
 * either case, through the variable named after it. C: maps to / without a variable, an unmapped
 * drive gives no path, a UNC name becomes a double-slash path and a digit before ':' is left as
 * text.
 */
#include "platform/drive_paths.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(TranslateWindowsPath, BackslashesAndDriveLetters) {
    const std::map<std::string, std::string> environment = {{"MORVASET_DRIVE_D", "/mnt/d/"}, {"MORVASET_DRIVE_Z", "/"}};
    const auto lookup = [&](const std::string& name) -> std::optional<std::string> {
        const auto it = environment.find(name);
        if (it == environment.end()) return std::nullopt;
        return it->second;
    };
    const struct {
        const char* Path;
        std::optional<std::string> Native;
    } cases[] = {
        {"/tmp/t1\\A.Prf", "/tmp/t1/A.Prf"},
        {"C:\\Prtg_Path.Txt", "/Prtg_Path.Txt"},
        {"c:\\x", "/x"},
        {"D:\\Tools\\Custom Sensors", "/mnt/d/Tools/Custom Sensors"},
        {"d:x", "/mnt/d/x"},
        {"Z:\\tmp\\a", "/tmp/a"},
        {"E:\\x", std::nullopt},
        {"\\\\server\\share", "//server/share"},
        {"1:\\x", "1:/x"},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::TranslateWindowsPath(c.Path, lookup), c.Native) << c.Path;
}

}  // namespace
