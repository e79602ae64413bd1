// The platform layer's file calls on POSIX: a name's bytes as they are
// (Windows-1252 bytes as well as UTF-8), sizes, whole reads within a limit,
// renames, removal and sameness, what a name leads to, files created new.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/platform.h"
#include "support/temporary_folder.h"

namespace {

// Each test works in its own temporary folder; Path joins a name onto it, and Write stores the
// content in binary mode so CR LF pairs reach the file unchanged.
class FileCalls : public ::testing::Test {
  protected:
    std::string Path(const std::string& name) const { return Root + "/" + name; }
    void Write(const std::string& name, const std::string& content) const {
        std::ofstream(Path(name), std::ios::binary) << content;
    }

    TemporaryFolder Folder{"morvaset-files"};
    // Root is declared after Folder, so the folder exists before its path is read.
    const std::string Root = Folder.Path();
};

TEST_F(FileCalls, NamesAreTakenByteForByte) {
    // The names hold UTF-8 bytes, Windows-1252 bytes, and both mixed; each must pass unchanged
    // through every call below.
    for (const std::string name : {"L\xe2\x82\xac.Prf", "L\x80.Prf",
                                   "\xe2\x80\x9c"
                                   "A\xe2\x80\x9d \x93\x94.Prf"}) {
        SCOPED_TRACE(name);
        Write(name, "IP\r\n");
        EXPECT_TRUE(platform::FileExists(Path(name)));
        // Four bytes: the CR LF is converted neither on writing nor on reading.
        EXPECT_EQ(platform::FileSize(Path(name)), 4u);
        EXPECT_EQ(platform::ReadWholeFile(Path(name), 100), "IP\r\n");
        std::error_code error;
        EXPECT_TRUE(platform::RenameFile(Path(name), Path(name + "2"), error)) << error.message();
        // SameFile compares the files, not the spelling, so a path through "./" still matches.
        EXPECT_TRUE(platform::SameFile(Path(name + "2"), Root + "/./" + name + "2"));
        EXPECT_FALSE(platform::FileExists(Path(name)));
        platform::RemoveFile(Path(name + "2"));
        EXPECT_FALSE(std::filesystem::exists(Path(name + "2")));
    }
}

TEST_F(FileCalls, SizeOfASparseFileBeyond16MiB) {
    Write("Big.Prf", "");
    // resize_file extends the empty file to one byte past 16 MiB without writing data, and
    // FileSize must report the full size.
    std::filesystem::resize_file(Path("Big.Prf"), 16 * 1024 * 1024 + 1);
    EXPECT_EQ(platform::FileSize(Path("Big.Prf")), 16u * 1024 * 1024 + 1);
    EXPECT_EQ(platform::FileSize(Path("None.Prf")), std::nullopt);
    EXPECT_EQ(platform::FileSize(Root), std::nullopt);  // a directory has no file size here
}

TEST_F(FileCalls, WholeReadWithinItsLimit) {
    const std::string content(200 * 1024, 'x');
    Write("A.Prf", content);
    // The limit is inclusive: a read of exactly the file's size succeeds, and one byte less gives
    // nullopt rather than a shortened text.
    EXPECT_EQ(platform::ReadWholeFile(Path("A.Prf"), content.size()), content);
    EXPECT_EQ(platform::ReadWholeFile(Path("A.Prf"), content.size() - 1), std::nullopt);
    Write("Empty.Prf", "");
    // An empty file read with a limit of zero gives an empty text, not a failure; a missing file
    // and a directory give nullopt.
    EXPECT_EQ(platform::ReadWholeFile(Path("Empty.Prf"), 0), "");
    EXPECT_EQ(platform::ReadWholeFile(Path("None.Prf"), 10), std::nullopt);
    EXPECT_EQ(platform::ReadWholeFile(Root, 10), std::nullopt);
}

TEST_F(FileCalls, RenameReplacesAndReportsFailure) {
    Write("A.Prf", "new");
    Write("B.Prf", "old");
    std::error_code error;
    // RenameFile replaces an existing target, so B.Prf now holds the source's content.
    EXPECT_TRUE(platform::RenameFile(Path("A.Prf"), Path("B.Prf"), error));
    EXPECT_EQ(platform::ReadWholeFile(Path("B.Prf"), 10), "new");
    // Renaming A.Prf again fails, since it was moved away, and sets the error code.
    EXPECT_FALSE(platform::RenameFile(Path("A.Prf"), Path("C.Prf"), error));
    EXPECT_TRUE(error);
    EXPECT_FALSE(platform::RenameFile(Path("B.Prf"), "Q:\\C.Prf", error));  // a drive this machine lacks
    EXPECT_TRUE(error);
}

TEST_F(FileCalls, SameFileOnlyForOneExistingFile) {
    Write("A.Prf", "a");
    Write("B.Prf", "a");
    EXPECT_TRUE(platform::SameFile(Path("A.Prf"), Path("A.Prf")));
    // Two files with the same content are still different files, and a missing name never matches
    // anything, not even itself.
    EXPECT_FALSE(platform::SameFile(Path("A.Prf"), Path("B.Prf")));
    EXPECT_FALSE(platform::SameFile(Path("A.Prf"), Path("None.Prf")));
    EXPECT_FALSE(platform::SameFile(Path("None.Prf"), Path("None.Prf")));
}

TEST_F(FileCalls, KindOfWhatANameLeadsTo) {
    Write("A.Prf", "a");
    std::filesystem::create_directory(Path("Dir"));
    std::filesystem::create_symlink("A.Prf", Path("Link.Prf"));
    std::filesystem::create_symlink("None.Prf", Path("Dangling.Prf"));
    ASSERT_EQ(mkfifo(Path("Pipe.Prf").c_str(), 0666), 0);
    const struct {
        std::string Name;
        platform::FileKind Kind;
    } cases[] = {
        {"None.Prf", platform::FileKind::Missing},   {"A.Prf", platform::FileKind::Regular},
        {"Dir", platform::FileKind::Other},          {"Link.Prf", platform::FileKind::Other},
        {"Dangling.Prf", platform::FileKind::Other}, {"Pipe.Prf", platform::FileKind::Other},
    };
    // Only a plain regular file counts as Regular. A link, even one to a regular file, is Other
    // and is not followed, and so are the dangling link, the directory, the pipe and a device.
    for (const auto& c : cases) EXPECT_EQ(platform::KindOfFile(Path(c.Name)), c.Kind) << c.Name;
    EXPECT_EQ(platform::KindOfFile("/dev/null"), platform::FileKind::Other);
}

// Whatever has the name, a file, a link to one or a link to none, it is
// neither opened nor emptied nor created through.
TEST_F(FileCalls, NewFileOnlyUnderANameNothingHas) {
    Write("A.Prf", "a");
    std::filesystem::create_symlink("A.Prf", Path("Link.Prf"));
    std::filesystem::create_symlink("Elsewhere.Prf", Path("Dangling.Prf"));
    for (const std::string name : {"A.Prf", "Link.Prf", "Dangling.Prf"}) {
        std::error_code error;
        // Each existing name fails with file_exists: the file is left as it was, and the dangling
        // link does not create its target.
        EXPECT_FALSE(platform::CreateNewFile(Path(name), error)) << name;
        EXPECT_EQ(error, std::errc::file_exists) << name;
    }
    EXPECT_EQ(platform::ReadWholeFile(Path("A.Prf"), 10), "a");
    EXPECT_FALSE(std::filesystem::exists(Path("Elsewhere.Prf")));

    std::error_code error;
    platform::FileHandle file = platform::CreateNewFile(Path("New.Prf"), error);
    ASSERT_TRUE(file) << error.message();
    EXPECT_GE(std::fputs("text", file.get()), 0);
    // The text goes in through the handle's FILE pointer, and CloseWrittenThrough must report
    // success before the file is read back.
    EXPECT_TRUE(platform::CloseWrittenThrough(file));
    EXPECT_EQ(platform::ReadWholeFile(Path("New.Prf"), 10), "text");
    platform::RemoveFile(Path("New.Prf"));
}

}  // namespace
