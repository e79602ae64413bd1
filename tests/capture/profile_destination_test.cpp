// The temporary file's name, and the pending profile's file on each way out.
#include "capture/profile_destination.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/temporary_folder.h"

namespace {

// The folder part of the target is kept up to its last backslash, slash or drive colon. The file
// name is replaced by "~", the number in eight lowercase hex digits (42 gives 0000002a) and
// ".capture-part", so even a 250-character target gives a short name.
TEST(TemporaryName, InTheTargetsFolderAndShort) {
    const struct {
        std::string Target;
        std::string Temporary;
    } cases[] = {
        {"B.Prf", "~0000002a.capture-part"},
        {"sub\\B.Prf", "sub\\~0000002a.capture-part"},
        {"sub/B.Prf", "sub/~0000002a.capture-part"},
        {"C:\\Profiles\\sub/B.Prf", "C:\\Profiles\\sub/~0000002a.capture-part"},
        {"C:B.Prf", "C:~0000002a.capture-part"},
        {std::string(250, 'n'), "~0000002a.capture-part"},
    };
    for (const auto& c : cases) EXPECT_EQ(TemporaryNameBeside(c.Target, 42), c.Temporary) << c.Target;
    // The largest 32-bit number uses all eight digits, as 42 does with its zero padding, so the
    // temporary name always has the same length.
    EXPECT_EQ(TemporaryNameBeside("B.Prf", 0xFFFFFFFF), "~ffffffff.capture-part");
}

// Each test gets its own folder. Root is declared after Folder, so it is initialised from a folder
// that already exists.
class PendingProfileFile : public ::testing::Test {
  protected:
    std::size_t FileCount() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(Root), {}));
    }
    std::string Read(const std::string& name) const {
        std::ifstream file(Root + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    TemporaryFolder Folder{"morvaset-pending"};
    const std::string Root = Folder.Path();
};

// Open creates the temporary file beside the target at once, so two entries exist while the target
// still holds its old text. Complete replaces the target with the new text and leaves no temporary
// file.
TEST_F(PendingProfileFile, CompletedReplacesTheTargetAndLeavesNoTemporaryFile) {
    std::ofstream(Root + "/B.Prf") << "old";
    PendingProfile pending;
    const Result<> opened = pending.Open(Root + "/B.Prf");
    ASSERT_TRUE(opened) << opened.Reason();
    EXPECT_EQ(FileCount(), 2u);
    EXPECT_EQ(Read("B.Prf"), "old");  // until complete
    const Result<> completed = pending.Complete("new\r\n");
    ASSERT_TRUE(completed) << completed.Reason();
    EXPECT_EQ(Read("B.Prf"), "new\r\n");
    EXPECT_EQ(FileCount(), 1u);
}

// A run that ends early, by a failure or an exception, drops the pending profile.
TEST_F(PendingProfileFile, AbandonedLeavesNothing) {
    {
        // Destroying a PendingProfile without Complete removes its temporary file, and no target
        // is created.
        PendingProfile pending;
        const Result<> opened = pending.Open(Root + "/B.Prf");
        ASSERT_TRUE(opened) << opened.Reason();
    }
    EXPECT_EQ(FileCount(), 0u);
}

TEST_F(PendingProfileFile, FailedRenameLeavesNothing) {
    // A directory that is not empty stands where the target should be, so the rename fails.
    // Complete reports that and removes its temporary file, leaving only the directory.
    std::filesystem::create_directories(Root + "/B.Prf/inside");
    PendingProfile pending;
    const Result<> opened = pending.Open(Root + "/B.Prf");
    ASSERT_TRUE(opened) << opened.Reason();
    const Result<> completed = pending.Complete("new\r\n");
    ASSERT_FALSE(completed);
    EXPECT_TRUE(completed.Reason().starts_with("cannot rename ")) << completed.Reason();
    EXPECT_EQ(FileCount(), 1u);
}

TEST_F(PendingProfileFile, FolderThatDoesNotExist) {
    PendingProfile pending;
    // Open fails when the target's folder is missing, and its reason ends with the system's error
    // text.
    const Result<> opened = pending.Open(Root + "/missing/B.Prf");
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.Reason(),
              "cannot create a new file in the folder of " + Root + "/missing/B.Prf: No such file or directory");
}

}  // namespace
