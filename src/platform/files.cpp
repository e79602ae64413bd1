// File access shared by both builds: every file call of the programs, each
// on the name that NativePath gives for the path text. The C library's
// byte-exact binary mode and std::filesystem behave alike on Windows and
// POSIX once the path is in native form.
#include <array>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/ascii_case.h"
#include "platform/native_path.h"
#include "platform/platform.h"
#include "platform/utf8_encoding.h"

namespace platform {

namespace {

// The name for the file calls; none for a text with a NUL in it, which they
// would cut short at the NUL and so take for another file.
std::optional<std::filesystem::path> FileName(const std::string& path) {
    if (path.find('\0') != std::string::npos) return std::nullopt;
    return NativePath(path);
}

// A text file open for reading line by line.
struct TextFileReader {
    FileHandle File;
    TextEncoding Encoding = TextEncoding::Bytes;
    bool Failed = false;    // reading stopped on an error, not at the end
    std::error_code Error;  // why it was not opened, or why reading stopped
    // Bytes read ahead: a byte at a time through the C library's lock costs
    // more than the rest of a scan's own work on a large profile.
    std::array<unsigned char, 16 * 1024> Buffer{};
    std::size_t At = 0;
    std::size_t Filled = 0;
};

const std::error_code NoSuchFile = std::make_error_code(std::errc::no_such_file_or_directory);
// A read that failed once the file was open: one reason for every cause, as
// the C libraries of the two builds set errno differently there.
const std::error_code ReadError = std::make_error_code(std::errc::io_error);

constexpr char32_t Replacement = 0xFFFD;

bool IsUtf16(TextEncoding encoding) { return encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be; }

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Decodes UTF-16 one unit at a time: a high surrogate waits in high for the
// low half that must follow it.
void AppendUtf16Unit(std::string& text, char16_t& high, char16_t unit) {
    if (high != 0 && IsLowSurrogate(unit)) {
        AppendUtf8(text, 0x10000 + ((char32_t{high} - 0xD800) << 10) + (char32_t{unit} - 0xDC00));
        high = 0;
        return;
    }
    if (high != 0) AppendUtf8(text, Replacement);
    high = IsHighSurrogate(unit) ? unit : 0;
    if (high == 0) AppendUtf8(text, IsLowSurrogate(unit) ? Replacement : char32_t{unit});
}

// The next unit of the file: a byte, or a UTF-16 unit of two bytes (an odd
// last byte is dropped). Empty at the end, and on a read error, which marks
// the reader failed.
// The next byte of the file; EOF at its end and on a read error.
int NextByte(TextFileReader& reader) {
    if (reader.At == reader.Filled) {
        reader.At = 0;
        reader.Filled = std::fread(reader.Buffer.data(), 1, reader.Buffer.size(), reader.File.get());
        if (reader.Filled == 0) return EOF;
    }
    return reader.Buffer[reader.At++];
}

std::optional<char16_t> NextUnit(TextFileReader& reader) {
    const int first = NextByte(reader);
    const int second = first != EOF && IsUtf16(reader.Encoding) ? NextByte(reader) : 0;
    if (first == EOF || second == EOF) {
        reader.Failed = std::ferror(reader.File.get()) != 0;
        if (reader.Failed) reader.Error = ReadError;
        return std::nullopt;
    }
    switch (reader.Encoding) {
        case TextEncoding::Utf16Le:
            return static_cast<char16_t>(first | (second << 8));
        case TextEncoding::Utf16Be:
            return static_cast<char16_t>((first << 8) | second);
        default:
            return static_cast<char16_t>(first);
    }
}

}  // namespace

void FileCloser::operator()(std::FILE* file) const { std::fclose(file); }

bool FileExists(const std::string& path) {
    const std::optional<std::filesystem::path> native = FileName(path);
    std::error_code error;
    return native && std::filesystem::is_regular_file(*native, error);
}

std::optional<std::uintmax_t> FileSize(const std::string& path) {
    const std::optional<std::filesystem::path> native = FileName(path);
    std::error_code error;
    if (!native || !std::filesystem::is_regular_file(*native, error)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(*native, error);
    if (error) return std::nullopt;
    return size;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::uintmax_t limit) {
    if (!FileExists(path)) return std::nullopt;
    std::error_code error;
    const FileHandle file(OpenForReading(*FileName(path), error));
    if (!file) return std::nullopt;
    std::string bytes;
    char buffer[64 * 1024];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get())) {
        if (got > limit - bytes.size()) return std::nullopt;
        bytes.append(buffer, got);
    }
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

FileKind KindOfFile(const std::string& path) {
    const std::optional<std::filesystem::path> native = FileName(path);
    return native ? KindOfNativeFile(*native) : FileKind::Missing;
}

bool RenameFile(const std::string& from, const std::string& to, std::error_code& error) {
    const std::optional<std::filesystem::path> nativeFrom = FileName(from);
    const std::optional<std::filesystem::path> nativeTo = FileName(to);
    error.clear();
    if (!nativeFrom || !nativeTo) error = NoSuchFile;
    else RenameNativeFile(*nativeFrom, *nativeTo, error);
    // The rename itself answers a mere "access denied" for a file that is
    // held, as for one that may not be written.
    if (error && nativeTo && HeldWithoutSharing(*nativeTo)) {
        error = std::make_error_code(std::errc::device_or_resource_busy);
    }
    return !error;
}

bool LookupDenied(const std::string& path) {
    const std::optional<std::filesystem::path> native = FileName(path);
    std::error_code error;
    if (native) static_cast<void>(std::filesystem::status(*native, error));
    return error == std::errc::permission_denied;
}

void RemoveFile(const std::string& path) {
    const std::optional<std::filesystem::path> native = FileName(path);
    if (native) RemoveNativeFile(*native);
}

bool SameFile(const std::string& first, const std::string& second) {
    const std::optional<std::filesystem::path> nativeFirst = FileName(first);
    const std::optional<std::filesystem::path> nativeSecond = FileName(second);
    std::error_code error;
    return nativeFirst && nativeSecond && std::filesystem::equivalent(*nativeFirst, *nativeSecond, error) && !error;
}

bool DirectoryExists(const std::string& path) {
    const std::optional<std::filesystem::path> native = FileName(path);
    std::error_code error;
    return native && std::filesystem::is_directory(*native, error);
}

namespace {

// Empty File when the file cannot be opened for reading.
TextFileReader OpenTextFile(const std::string& path) {
    TextFileReader reader;
    if (!FileExists(path)) {
        reader.Error = NoSuchFile;
        return reader;
    }
    reader.File.reset(OpenForReading(*FileName(path), reader.Error));
    std::FILE* file = reader.File.get();
    if (!file) return reader;
    unsigned char head[3] = {};
    const std::size_t got = std::fread(head, 1, sizeof head, file);
    long markLength = 0;
    if (got == 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF) {
        reader.Encoding = TextEncoding::Utf8;
        markLength = 3;
    } else if (got >= 2 && head[0] == 0xFF && head[1] == 0xFE) {
        reader.Encoding = TextEncoding::Utf16Le;
        markLength = 2;
    } else if (got >= 2 && head[0] == 0xFE && head[1] == 0xFF) {
        reader.Encoding = TextEncoding::Utf16Be;
        markLength = 2;
    }
    reader.Failed = std::ferror(file) != 0 || std::fseek(file, markLength, SEEK_SET) != 0;
    if (reader.Failed) reader.Error = ReadError;
    return reader;
}

// False at the end of the file or on a read error.
bool ReadLine(TextFileReader& reader, std::string& line) {
    line.clear();
    if (!reader.File || reader.Failed) return false;
    const bool utf16 = IsUtf16(reader.Encoding);
    const std::size_t unitLimit = utf16 ? LineLimitBytes / 2 : LineLimitBytes;
    std::optional<char16_t> unit = NextUnit(reader);
    if (!unit) return false;
    std::size_t kept = 0;
    bool cut = false;
    char16_t high = 0;  // UTF-16: a high surrogate waiting for its low half
    for (; unit && *unit != u'\n'; unit = NextUnit(reader)) {
        if (kept == unitLimit) {
            cut = true;
            continue;
        }
        ++kept;
        if (utf16) AppendUtf16Unit(line, high, *unit);
        else line.push_back(static_cast<char>(*unit));
    }
    if (high != 0) AppendUtf8(line, Replacement);
    if (reader.Failed) return false;
    if (unit && !cut && !line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

}  // namespace

TextFileRead ReadTextFile(const std::string& path, const std::function<void(const std::string&)>& onLine) {
    return ReadMarkedTextFile(path, [&onLine](const std::string& line, TextEncoding) { onLine(line); });
}

TextFileRead ReadMarkedTextFile(const std::string& path,
                                const std::function<void(const std::string&, TextEncoding)>& onLine) {
    TextFileReader reader = OpenTextFile(path);
    for (std::string line; ReadLine(reader, line);) onLine(line, reader.Encoding);
    TextFileRead read;
    read.Encoding = reader.Encoding;
    read.Read = reader.File && !reader.Failed;
    if (!read.Read) read.Error = reader.Error;
    return read;
}

std::string ReadFailureText(const std::error_code& error) {
    if (error == std::errc::permission_denied) return "permission denied";
    if (error == std::errc::no_such_file_or_directory) return "no such file";
    if (error == std::errc::device_or_resource_busy) return "it is in use by another program";
    if (error == std::errc::io_error) return "read error";
    // Windows' own texts end with a full stop and a line break.
    std::string text = error.message();
    while (!text.empty() && (text.back() == '.' || static_cast<unsigned char>(text.back()) <= ' ')) text.pop_back();
    if (!text.empty()) text.front() = LowerAscii(text.front());
    return text;
}

TextFileLines ReadTextFileLines(const std::string& path) {
    TextFileLines text;
    static_cast<TextFileRead&>(text) =
        ReadTextFile(path, [&text](const std::string& line) { text.Lines.push_back(line); });
    return text;
}

FileHandle CreateNewFile(const std::string& path, std::error_code& error) {
    const std::optional<std::filesystem::path> native = FileName(path);
    error.clear();
    if (!native) {
        error = NoSuchFile;
        return nullptr;
    }
    return FileHandle(CreateNewNativeFile(*native, error));
}

bool CloseWrittenThrough(FileHandle& file) {
    const bool written = std::fflush(file.get()) == 0 && WriteThrough(file.get());
    return std::fclose(file.release()) == 0 && written;
}

bool KeepModeAndOwner(std::FILE* file, const std::string& path, std::error_code& error) {
    const std::optional<std::filesystem::path> native = FileName(path);
    error.clear();
    if (!native) error = NoSuchFile;
    else KeepNativeModeAndOwner(file, *native, error);
    return !error;
}

bool AppendToFile(const std::string& path, const std::string& bytes, std::error_code& error) {
    const std::optional<std::filesystem::path> native = FileName(path);
    error.clear();
    if (!native) error = NoSuchFile;
    else AppendToNativeFile(*native, bytes, error);
    return !error;
}

bool WriteLine(std::FILE* file, const std::string& text) {
    const bool written =
        std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fwrite("\r\n", 1, 2, file) == 2;
    return std::fflush(file) == 0 && written;
}

}  // namespace platform
