// Files created new, renamed and removed on Windows; a file created new is
// removed when Ctrl-C, Ctrl-Break or the console's closing ends the program
// before it was renamed or removed.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/native_path.h"

namespace platform {

namespace {

// The name the console handler removes, and the lock that keeps the handler
// (which runs on a thread of its own) and the file calls below apart.
SRWLOCK GuardLock = SRWLOCK_INIT;
std::wstring Guarded;
bool IsGuarded = false;

BOOL WINAPI RemoveGuarded(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) return FALSE;
    // The lock stays taken: the program ends now, and no rename may follow.
    AcquireSRWLockExclusive(&GuardLock);
    // The file is open with FILE_SHARE_DELETE: it goes when its handle closes at the end.
    if (IsGuarded) DeleteFileW(Guarded.c_str());
    return FALSE;  // the next handler, the system's, ends the program
}

void InstallHandlerOnce() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    SetConsoleCtrlHandler(RemoveGuarded, TRUE);
}

class GuardHeld {
  public:
    GuardHeld() { AcquireSRWLockExclusive(&GuardLock); }
    ~GuardHeld() { ReleaseSRWLockExclusive(&GuardLock); }
    GuardHeld(const GuardHeld&) = delete;
    GuardHeld& operator=(const GuardHeld&) = delete;
};

void EndGuardOf(const std::filesystem::path& nativePath) {
    if (IsGuarded && Guarded == nativePath.native()) IsGuarded = false;
}

std::error_code LastError() {
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS) return std::make_error_code(std::errc::file_exists);
    return std::error_code(static_cast<int>(code), std::system_category());
}

}  // namespace

std::FILE* CreateNewNativeFile(const std::filesystem::path& nativePath, std::error_code& error) {
    InstallHandlerOnce();
    const GuardHeld held;
    const HANDLE handle = CreateFileW(nativePath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = LastError();
        return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    std::FILE* file = fd == -1 ? nullptr : _fdopen(fd, "wb");
    if (!file) {
        error.assign(errno, std::generic_category());
        if (fd == -1) CloseHandle(handle);
        else _close(fd);
        DeleteFileW(nativePath.c_str());
        return nullptr;
    }
    Guarded = nativePath.native();
    IsGuarded = true;
    return file;
}

bool WriteThrough(std::FILE* file) {
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    return handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle);
}

void RenameNativeFile(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error) {
    const GuardHeld held;
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = LastError();
        return;
    }
    EndGuardOf(from);
}

void KeepNativeModeAndOwner(std::FILE*, const std::filesystem::path&, std::error_code& error) { error.clear(); }

void AppendToNativeFile(const std::filesystem::path& nativePath, const std::string& bytes, std::error_code& error) {
    // FILE_APPEND_DATA alone: every write goes to the end as it is then.
    const HANDLE handle = CreateFileW(nativePath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = LastError();
        return;
    }
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) error = LastError();
    else if (written != bytes.size()) error = std::make_error_code(std::errc::no_space_on_device);
    CloseHandle(handle);
}

void RemoveNativeFile(const std::filesystem::path& nativePath) {
    const GuardHeld held;
    DeleteFileW(nativePath.c_str());
    EndGuardOf(nativePath);
}

}  // namespace platform
