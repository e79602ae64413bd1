/*
 * Gives each test a fresh directory, made by mkdtemp under the system temp folder. The directory
 * is removed with everything in it when the Sandbox is destroyed. Paths below it come from
 * operator/, and WriteFile creates any missing parent directories. Free helpers read, write and
 * list files for the tests' checks.
 */
#include "e2e/sandbox.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace e2e {

Sandbox::Sandbox() {
    std::string pattern = (std::filesystem::temp_directory_path() / "morvaset-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so the pattern must be a writable buffer.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    Root = pattern;
}

Sandbox::~Sandbox() {
    std::error_code ignored;
    // Restoring the owner's full permissions first lets remove_all enter folders a test made
    // unreadable; errors are ignored so the destructor never throws.
    std::filesystem::permissions(Root, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(Root, ignored);
}

void Sandbox::WriteFile(const std::string& relative, const std::string& content) const {
    WriteWholeFile(*this / relative, content);
}

void Sandbox::MakeDirectory(const std::string& relative) const {
    std::filesystem::create_directories(*this / relative);
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened leaves the stream failed, which yields an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileExistsAt(const std::string& path) { return std::filesystem::is_regular_file(path); }

std::set<std::string> FilesIn(const std::string& directory) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
        names.insert(std::filesystem::relative(entry.path(), directory).generic_string());
    }
    return names;
}

bool HoldsTemporaryFile(const std::string& directory) {
    for (const std::string& name : FilesIn(directory)) {
        if (name.ends_with(".capture-part")) return true;
    }
    return false;
}

void WriteWholeFile(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    // Checking the stream after the write makes a failed open or a failed write throw.
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace e2e
