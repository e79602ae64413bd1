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
    std::string problem;
    const std::optional<CaptureNames> names = ResolveCaptureNames(arguments, problem);
    ASSERT_TRUE(names) << problem;
    EXPECT_EQ(names->Profile, "sub\\A.Prf");
    EXPECT_EQ(names->Output, ".\\B.Prf");
}

}  // namespace
