#pragma once
// What the sensor needs of the operating system. Every path the sensor forms
// is a Windows text such as "C:\Prtg_Path.Txt", built from the start
// directory, the arguments and the path file. The Windows build hands such
// texts, in the ANSI code page, to Windows' ANSI file calls as they are; the
// POSIX build translates them (NativePath) before each file call.
#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// The current working directory in this platform's form, without a trailing
// separator unless it is a root.
std::string CurrentDirectory();

// The file name of the running program itself, without its directory.
std::string ProgramFileName();

// The name that the operating system's file calls take for a path text that
// the sensor formed; empty when it lies on a drive that this machine lacks.
// Identity on Windows.
std::optional<std::string> NativePath(const std::string& path);

// True only when a regular file of that name exists (a directory does not count).
bool FileExists(const std::string& path);
// True only when a directory of that name exists.
bool DirectoryExists(const std::string& path);

struct FileCloser {
    void operator()(std::FILE* file) const;
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// How a text file stores its text, as the byte order mark at its start says.
// Bytes: no mark; the lines are the file's bytes as they are (8-bit, e.g. the
// ANSI code page). Utf8: the mark is skipped. Utf16Le, Utf16Be: the text is
// decoded and its lines handed on as UTF-8 (a surrogate without its other
// half becomes U+FFFD; an odd last byte is dropped).
enum class TextEncoding { Bytes, Utf8, Utf16Le, Utf16Be };

// A text file read line by line: CR LF or LF ends a line. A last line without
// an end counts; a break at the very end adds none. Of a line longer than
// LineLimitBytes (as stored in the file) the first LineLimitBytes are kept
// and the rest is skipped, so that no line can exhaust the memory.
constexpr std::size_t LineLimitBytes = 64 * 1024;
struct TextFileReader {
    FileHandle File;
    TextEncoding Encoding = TextEncoding::Bytes;
    bool Failed = false;  // reading stopped on an error, not at the end
};
// Empty File when the file cannot be opened for reading.
TextFileReader OpenTextFile(const std::string& path);
// False at the end of the file or on a read error.
bool ReadLine(TextFileReader& reader, std::string& line);

// The path that the file calls take for a path text read as UTF-8 (from a
// text file with a byte order mark): on Windows it is converted to the ANSI
// code page, the form of every other path the sensor forms; on POSIX, whose
// file names are UTF-8, it stays as it is. Empty when one of its characters
// has no place in the ANSI code page.
std::optional<std::string> PathFromUtf8(const std::string& text);

// A text file created or emptied, for writing line by line with CR LF.
// Null when it cannot be created or opened for writing, or when something
// other than a regular file has the name (a link, a directory, a pipe, a
// device): a trace is written into the home directory's own file only.
FileHandle CreateLineFile(const std::string& path);
// Writes text + CR LF and flushes, so what was written survives an abnormal
// end; false when the write failed.
bool WriteLine(std::FILE* file, const std::string& text);

// Standard output takes bytes as they are: "\r\n" is written as two bytes, and
// a closed pipe reports a failed write instead of ending the process.
void PrepareStandardOutput();

// True when standard error goes to a terminal (where progress lines help).
bool StandardErrorIsTerminal();

// Blocks the run for the given time.
void Pause(int milliseconds);

// Lets pending window messages be dispatched once (nothing to do where there
// is no message queue).
void DispatchPendingMessages();

struct TimeOfDay {
    int Hour;
    int Minute;
    int Second;
};
TimeOfDay LocalTimeOfDay();

// Seconds from an arbitrary start on a clock that never goes back: what the
// run's time is measured on.
double SteadySeconds();

}  // namespace platform
