#pragma once
// What the sensor needs of the operating system. Every path the sensor forms
// is a Windows text such as "C:\Prtg_Path.Txt", built from the start
// directory, the arguments and the path file: bytes in the ANSI code page,
// as Windows' narrow calls give and take them. Every file call of both
// programs goes through the functions below, which take such texts and
// translate them once (NativePath in platform/native_path.h) into the name
// the operating system's file calls take: on Windows the text converted
// from the ANSI code page to UTF-16, as the ANSI ("A") calls would convert
// it; on POSIX the Windows form translated, its bytes as they are. No code
// above this layer makes a file name of its own.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace platform {

// The current working directory in this platform's form, without a trailing
// separator unless it is a root.
std::string CurrentDirectory();

// The file name of the running program itself, without its directory.
std::string ProgramFileName();

// The running process's number, which no other running process has.
unsigned long ProcessId();

// True only when a regular file of that name exists (a directory does not count).
bool FileExists(const std::string& path);
// True only when a directory of that name exists.
bool DirectoryExists(const std::string& path);
// Whether a folder on the way to the file keeps this process from even
// looking for it: then "no such file" would be a guess.
bool LookupDenied(const std::string& path);

// The size in bytes of the regular file of that name; empty when there is
// none or its size cannot be asked.
std::optional<std::uintmax_t> FileSize(const std::string& path);

// The file's bytes, read whole; empty when it cannot be opened or read, or
// when it holds more than limit bytes.
std::optional<std::string> ReadWholeFile(const std::string& path, std::uintmax_t limit);

// What a name leads to, a link not followed: nothing, a regular file, or
// something else (a folder, a link, a device, a pipe).
enum class FileKind { Missing, Regular, Other };
FileKind KindOfFile(const std::string& path);

// Renames the file, replacing one of the new name in one step (a reader sees
// the old file or the new one, never none); false with the reason in error
// when that failed: std::errc::device_or_resource_busy when another program
// holds the file of the new name open without sharing it (Windows).
bool RenameFile(const std::string& from, const std::string& to, std::error_code& error);

// Removes the file if it is there.
void RemoveFile(const std::string& path);

// True when both names lead to the same existing file.
bool SameFile(const std::string& first, const std::string& second);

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

// A text file's lines: CR LF or LF ends a line. A last line without an end
// counts; a break at the very end adds none. Of a line longer than
// LineLimitBytes (as stored in the file) the first LineLimitBytes are kept
// and the rest is skipped, so that no line can exhaust the memory.
constexpr std::size_t LineLimitBytes = 64 * 1024;
// How a text file was read.
struct TextFileRead {
    TextEncoding Encoding = TextEncoding::Bytes;
    bool Read = false;  // opened and read to its end without an error
    // Why it was not read: as the open's failure said (permission_denied,
    // no_such_file_or_directory, device_or_resource_busy when another
    // program holds the file open without sharing it, which only Windows
    // does, or another), or io_error when reading the open file failed.
    std::error_code Error;
};
// The one reader of text files: hands each line to onLine in the file's
// order, all of them or, when reading stops on an error, those before the
// line it stopped in; none when the file cannot be opened. Line by line, so
// that a large file costs no more memory than its longest line.
TextFileRead ReadTextFile(const std::string& path, const std::function<void(const std::string&)>& onLine);
// The same, with the file's encoding handed on with each line.
TextFileRead ReadMarkedTextFile(const std::string& path,
                                const std::function<void(const std::string&, TextEncoding)>& onLine);

// Why a file was not read, for the error texts: "permission denied", "no
// such file", "it is in use by another program", "read error" (it opened,
// but reading it failed), or the system's own text.
std::string ReadFailureText(const std::error_code& error);

// The same, with the lines kept, for a file whose lines are wanted together.
struct TextFileLines : TextFileRead {
    std::vector<std::string> Lines;
};
TextFileLines ReadTextFileLines(const std::string& path);

// The path that the file calls take for a path text read as UTF-8 (from a
// text file with a byte order mark): on Windows it is converted to the ANSI
// code page, the form of every other path the sensor forms; on POSIX, whose
// file names are UTF-8, it stays as it is. Empty when one of its characters
// has no place in the ANSI code page.
std::optional<std::string> PathFromUtf8(const std::string& text);

// A file created for writing under a name that nothing has yet: an
// exclusive create, so that no file there (nor one a link there leads to) is
// ever opened or emptied; null with error file_exists when the name is taken,
// else with the system's reason. Until RenameFile or RemoveFile is called on
// it, the file is removed when the program is interrupted, which then ends as
// it would have: SIGINT, SIGTERM or SIGHUP on POSIX (one ignored when the
// program started stays ignored), Ctrl-C, Ctrl-Break or the console closed on
// Windows. One such file at a time.
FileHandle CreateNewFile(const std::string& path, std::error_code& error);
// Flushes the file, writes it through to the disk and closes it; false when
// any of that failed.
bool CloseWrittenThrough(FileHandle& file);

// Gives the open file the mode and the owner (user and group) of the file
// at the path, so that a file renamed over it changes neither who may read
// it nor whose it is; false with the reason in error when that failed (a
// user other than root may not give a file away). Nothing to keep on
// Windows, where a file renamed over another takes its folder's rights.
bool KeepModeAndOwner(std::FILE* file, const std::string& path, std::error_code& error);

// Appends the bytes to the file, created when it is not there, in one write
// to a file opened for appending only: what others append meanwhile comes
// before or after them, never among them. False with the reason in error
// when that failed or something other than a regular file has the name.
bool AppendToFile(const std::string& path, const std::string& bytes, std::error_code& error);

// Writes text + CR LF and flushes, so what was written survives an abnormal
// end; false when the write failed.
bool WriteLine(std::FILE* file, const std::string& text);

// Standard output takes bytes as they are: "\r\n" is written as two bytes, and
// a closed pipe or a file-size limit reports a failed write instead of
// ending the process.
void PrepareStandardOutput();

// The value of the environment variable, none when it is not set: on Windows
// read as UTF-16 and handed on as UTF-8 (PathFromUtf8 makes a path text of
// it), on POSIX its bytes as they are.
std::optional<std::string> EnvironmentVariable(const std::string& name);

// The path text in UTF-8: on Windows from the ANSI code page; on POSIX its bytes as they are.
std::string Utf8FromPath(const std::string& path);

// The login name of the user the program runs as, in UTF-8 (on POSIX the
// user id's name, or its number when it has none).
std::string UserName();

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

struct LocalDateTime {
    int Year;
    int Month;
    int Day;
    TimeOfDay Time;
};
LocalDateTime LocalNow();

}  // namespace platform
