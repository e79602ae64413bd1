// The platform layer's file calls on POSIX: a name's bytes as they are
// (Windows-1252 bytes as well as UTF-8), sizes, whole reads within a limit,
// renames, removal and sameness.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/platform.h"

namespace {

class FileCalls : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/morvaset-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        Root = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(Root, ignored);
    }
    std::string Path(const std::string& name) const { return Root + "/" + name; }
    void Write(const std::string& name, const std::string& content) const {
        std::ofstream(Path(name), std::ios::binary) << content;
    }

    std::string Root;
};

TEST_F(FileCalls, NamesAreTakenByteForByte) {
    for (const std::string name : {"L\xe2\x82\xac.Prf", "L\x80.Prf", "\xe2\x80\x9c" "A\xe2\x80\x9d \x93\x94.Prf"}) {
        SCOPED_TRACE(name);
        Write(name, "IP\r\n");
        EXPECT_TRUE(platform::FileExists(Path(name)));
        EXPECT_EQ(platform::FileSize(Path(name)), 4u);
        EXPECT_EQ(platform::ReadWholeFile(Path(name), 100), "IP\r\n");
        std::error_code error;
        EXPECT_TRUE(platform::RenameFile(Path(name), Path(name + "2"), error)) << error.message();
        EXPECT_TRUE(platform::SameFile(Path(name + "2"), Root + "/./" + name + "2"));
        EXPECT_FALSE(platform::FileExists(Path(name)));
        platform::RemoveFile(Path(name + "2"));
        EXPECT_FALSE(std::filesystem::exists(Path(name + "2")));
    }
}

TEST_F(FileCalls, SizeOfASparseFileBeyond16MiB) {
    Write("Big.Prf", "");
    std::filesystem::resize_file(Path("Big.Prf"), 16 * 1024 * 1024 + 1);
    EXPECT_EQ(platform::FileSize(Path("Big.Prf")), 16u * 1024 * 1024 + 1);
    EXPECT_EQ(platform::FileSize(Path("None.Prf")), std::nullopt);
    EXPECT_EQ(platform::FileSize(Root), std::nullopt);  // a directory has no file size here
}

TEST_F(FileCalls, WholeReadWithinItsLimit) {
    const std::string content(200 * 1024, 'x');
    Write("A.Prf", content);
    EXPECT_EQ(platform::ReadWholeFile(Path("A.Prf"), content.size()), content);
    EXPECT_EQ(platform::ReadWholeFile(Path("A.Prf"), content.size() - 1), std::nullopt);
    Write("Empty.Prf", "");
    EXPECT_EQ(platform::ReadWholeFile(Path("Empty.Prf"), 0), "");
    EXPECT_EQ(platform::ReadWholeFile(Path("None.Prf"), 10), std::nullopt);
    EXPECT_EQ(platform::ReadWholeFile(Root, 10), std::nullopt);
}

TEST_F(FileCalls, RenameReplacesAndReportsFailure) {
    Write("A.Prf", "new");
    Write("B.Prf", "old");
    std::error_code error;
    EXPECT_TRUE(platform::RenameFile(Path("A.Prf"), Path("B.Prf"), error));
    EXPECT_EQ(platform::ReadWholeFile(Path("B.Prf"), 10), "new");
    EXPECT_FALSE(platform::RenameFile(Path("A.Prf"), Path("C.Prf"), error));
    EXPECT_TRUE(error);
    EXPECT_FALSE(platform::RenameFile(Path("B.Prf"), "Q:\\C.Prf", error));  // a drive this machine lacks
    EXPECT_TRUE(error);
}

TEST_F(FileCalls, SameFileOnlyForOneExistingFile) {
    Write("A.Prf", "a");
    Write("B.Prf", "a");
    EXPECT_TRUE(platform::SameFile(Path("A.Prf"), Path("A.Prf")));
    EXPECT_FALSE(platform::SameFile(Path("A.Prf"), Path("B.Prf")));
    EXPECT_FALSE(platform::SameFile(Path("A.Prf"), Path("None.Prf")));
    EXPECT_FALSE(platform::SameFile(Path("None.Prf"), Path("None.Prf")));
}

}  // namespace
