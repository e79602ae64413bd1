// The Windows side of the platform layer: what the probe's Windows gives the
// sensor, asked of Windows itself. Paths are Windows texts already, in the
// ANSI code page, as the ANSI ("A") calls give them (the current directory,
// the program's name, the arguments). For the file calls each is converted
// once from the ANSI code page to UTF-16 (NativePath), as the ANSI calls
// themselves convert it, and handed to the wide ("W") calls: the C
// library's narrow calls and std::filesystem read a narrow name otherwise
// (bytes 0x80 to 0x9F as other characters than the code page's).
#include <winsock2.h>  // before windows.h, which would otherwise pull in the old winsock.h

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "platform/native_path.h"
#include "platform/platform.h"

namespace platform {

std::string CurrentDirectory() {
    // The first call tells the size needed, terminator included.
    const DWORD needed = GetCurrentDirectoryA(0, nullptr);
    if (needed == 0) return std::string();
    std::string directory(needed, '\0');
    const DWORD length = GetCurrentDirectoryA(needed, directory.data());
    if (length == 0 || length >= needed) return std::string();
    directory.resize(length);
    return directory;
}

std::string ProgramFileName() {
    // GetModuleFileNameA cuts the name silently when the buffer is too small,
    // so grow the buffer until the name fits with room to spare.
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return std::string("Morvaset.exe");
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::string::size_type slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::optional<std::filesystem::path> NativePath(const std::string& path) {
    if (path.empty()) return std::filesystem::path();
    const int length = static_cast<int>(path.size());
    const int wideLength = MultiByteToWideChar(CP_ACP, 0, path.data(), length, nullptr, 0);
    if (wideLength == 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_ACP, 0, path.data(), length, wide.data(), wideLength);
    return std::filesystem::path(std::move(wide));
}

std::optional<std::string> PathFromUtf8(const std::string& text) {
    if (text.empty()) return text;
    const int length = static_cast<int>(text.size());
    const int wideLength = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    if (wideLength == 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, wide.data(), wideLength);
    // A Windows whose ANSI code page is UTF-8 takes the text as it is (and
    // refuses the question below for that code page).
    if (GetACP() == CP_UTF8) return text;
    // No best fit: a character the code page lacks must not turn into a
    // look-alike that names another folder.
    BOOL lacking = FALSE;
    const int ansiLength =
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, nullptr, 0, nullptr, &lacking);
    if (ansiLength == 0 || lacking) return std::nullopt;
    std::string ansi(static_cast<std::size_t>(ansiLength), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, ansi.data(), ansiLength, nullptr,
                        nullptr);
    return ansi;
}

namespace {

// The C library's stream over the handle, which it then owns; null (the
// handle closed) when that fails.
std::FILE* StreamOf(HANDLE handle, int flags, const char* mode) {
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
    if (fd == -1) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, mode);
    if (!file) _close(fd);
    return file;
}

// True for an open's error that says another program holds the file without
// sharing it.
bool RefusedAsInUse(DWORD error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION; }

// An open's error as the portable reason where there is one, so that the
// texts formed of it read alike on both builds.
std::error_code ReasonOf(DWORD error) {
    if (RefusedAsInUse(error)) return std::make_error_code(std::errc::device_or_resource_busy);
    switch (error) {
        case ERROR_ACCESS_DENIED:
            return std::make_error_code(std::errc::permission_denied);
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return std::make_error_code(std::errc::no_such_file_or_directory);
        default:
            return std::error_code(static_cast<int>(error), std::system_category());
    }
}

}  // namespace

bool HeldWithoutSharing(const std::filesystem::path& nativePath) {
    constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const HANDLE handle =
        CreateFileW(nativePath.c_str(), DELETE, ShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        CloseHandle(handle);
        return false;
    }
    return RefusedAsInUse(GetLastError());
}

std::FILE* OpenForReading(const std::filesystem::path& nativePath, std::error_code& error) {
    // Sharing as the C library's own open does; the open itself tells why it
    // failed, which the C library's open would turn into a mere EACCES.
    const HANDLE handle = CreateFileW(nativePath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = ReasonOf(GetLastError());
        return nullptr;
    }
    error.clear();
    std::FILE* file = StreamOf(handle, _O_RDONLY, "rb");
    if (!file) error = std::error_code(errno, std::generic_category());
    return file;
}

namespace {

// A regular file: on a disk, and no folder, reparse point (a symbolic link, a
// junction) or device.
bool IsRegularFile(HANDLE handle) {
    constexpr DWORD NotAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
    BY_HANDLE_FILE_INFORMATION information;
    return GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &information) &&
           (information.dwFileAttributes & NotAFile) == 0;
}

}  // namespace

FileKind KindOfNativeFile(const std::filesystem::path& nativePath) {
    // Opened for no access, a reparse point itself and a folder too, to be
    // examined (the attributes alone would not tell a pipe or a device).
    const HANDLE handle =
        CreateFileW(nativePath.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return FileKind::Missing;
        // There, but not to be opened even so: a file as far as can be told;
        // writing it reports the reason.
        return FileKind::Regular;
    }
    const bool regular = IsRegularFile(handle);
    CloseHandle(handle);
    return regular ? FileKind::Regular : FileKind::Other;
}

void PrepareStandardOutput() {
    // Text mode would turn the "\n" of every CR LF into a second CR.
    _setmode(_fileno(stdout), _O_BINARY);
}

namespace {

std::string Utf8OfWide(const std::wstring& wide) {
    const int wideLength = static_cast<int>(wide.size());
    const int utf8Length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string value(static_cast<std::size_t>(utf8Length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, value.data(), utf8Length, nullptr, nullptr);
    return value;
}

}  // namespace

std::optional<std::string> EnvironmentVariable(const std::string& name) {
    const std::wstring wideName(name.begin(), name.end());  // the names asked for are ASCII
    // A call with too small a buffer tells the size needed, terminator
    // included (1 for an empty value); 0 when the variable is not set.
    DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (size == 0) return std::nullopt;
    std::wstring wide;
    for (;;) {
        wide.resize(size);
        const DWORD length = GetEnvironmentVariableW(wideName.c_str(), wide.data(), size);
        if (length < size) {
            wide.resize(length);
            break;
        }
        size = length;  // grown since the size was asked
    }
    return Utf8OfWide(wide);
}

std::string Utf8FromPath(const std::string& path) {
    const std::optional<std::filesystem::path> native = NativePath(path);
    return native ? Utf8OfWide(native->native()) : path;
}

std::string UserName() {
    std::wstring name(257, L'\0');  // UNLEN + 1
    DWORD size = static_cast<DWORD>(name.size());
    if (!GetUserNameW(name.data(), &size) || size == 0) return "?";
    name.resize(size - 1);  // the size counts the ending NUL
    return Utf8OfWide(name);
}

bool StandardErrorIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

void Pause(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }

unsigned long ProcessId() { return GetCurrentProcessId(); }

void DispatchPendingMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

LocalDateTime LocalNow() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return LocalDateTime{now.wYear, now.wMonth, now.wDay, TimeOfDay{now.wHour, now.wMinute, now.wSecond}};
}

TimeOfDay LocalTimeOfDay() { return LocalNow().Time; }

}  // namespace platform
