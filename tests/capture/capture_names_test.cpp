/*
 * Checks which profile names carry their own folder, by a slash, a backslash or a drive letter
 * with its colon, and that ResolveCaptureNames keeps such names exactly as given.
 */
#include "capture/capture_names.h"

#include <gtest/gtest.h>

namespace {

TEST(CaptureNames, ANameSaysItsFolderBySeparatorOrDrive) {
    for (const std::string name :
         {".\\A.Prf", "./A.Prf", "sub\\A.Prf", "sub/A.Prf", "C:\\A.Prf", "C:A.Prf", "/tmp/A.Prf"}) {
        EXPECT_TRUE(NamesItsFolder(name)) << name;
    }
    for (const std::string name : {"A.Prf", "Line 3.Prf", "A", ".Prf", "..Prf"})
        EXPECT_FALSE(NamesItsFolder(name)) << name;
}

// Names with folders need no home folder, and are taken as they stand.
TEST(CaptureNames, NamesWithTheirFoldersStandAsGiven) {
    CaptureArguments arguments;
    arguments.ProfilePath = "sub\\A.Prf";
    arguments.OutputPath = ".\\B.Prf";
    const Result<CaptureNames> names = ResolveCaptureNames(arguments);
    ASSERT_TRUE(names) << names.Reason();
    EXPECT_EQ(names.Value().Profile, "sub\\A.Prf");
    EXPECT_EQ(names.Value().Output, ".\\B.Prf");
}

}  // namespace
