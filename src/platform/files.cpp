// File access shared by both builds: the C library's byte-exact binary mode
// behaves alike on Windows and POSIX once the path is in native form.
#include <filesystem>
#include <system_error>

#include "platform/platform.h"
#include "platform/regular_file.h"

namespace platform {

namespace {

// The name for the file calls; none for a text with a NUL in it, which they
// would cut short at the NUL and so take for another file.
std::optional<std::string> FileName(const std::string& path) {
    if (path.find('\0') != std::string::npos) return std::nullopt;
    return NativePath(path);
}

}  // namespace

void FileCloser::operator()(std::FILE* file) const { std::fclose(file); }

bool FileExists(const std::string& path) {
    const std::optional<std::string> native = FileName(path);
    std::error_code error;
    return native && std::filesystem::is_regular_file(*native, error);
}

TextFileReader OpenTextFile(const std::string& path) {
    TextFileReader reader;
    if (FileExists(path)) reader.File.reset(std::fopen(FileName(path)->c_str(), "rb"));
    return reader;
}

bool ReadLine(TextFileReader& reader, std::string& line) {
    line.clear();
    std::FILE* file = reader.File.get();
    if (!file) return false;
    int c = std::getc(file);
    if (c == EOF) {
        reader.Failed = std::ferror(file) != 0;
        return false;
    }
    while (c != EOF && c != '\n') {
        line.push_back(static_cast<char>(c));
        c = std::getc(file);
    }
    if (c == EOF && std::ferror(file)) {
        reader.Failed = true;
        return false;
    }
    if (c == '\n' && !line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

FileHandle CreateLineFile(const std::string& path) {
    const std::optional<std::string> native = FileName(path);
    return FileHandle(native ? CreateRegularFile(*native) : nullptr);
}

bool WriteLine(std::FILE* file, const std::string& text) {
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
                         std::fwrite("\r\n", 1, 2, file) == 2;
    return std::fflush(file) == 0 && written;
}

}  // namespace platform
