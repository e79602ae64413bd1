// Files created new, renamed and removed on POSIX; a file created new is
// removed when SIGINT, SIGTERM or SIGHUP ends the program before it was
// renamed or removed.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>

#include "platform/native_path.h"

namespace platform {

namespace {

constexpr std::array<int, 3> Interruptions = {SIGINT, SIGTERM, SIGHUP};

// The name the handler removes. Changed only while the interruptions are
// held back, so that the handler never sees it half written, and never
// removes a name that is not (or no longer) the new file's.
std::string Guarded;
volatile std::sig_atomic_t IsGuarded = 0;

extern "C" void RemoveGuardedAndEnd(int signal) {
    // Only async-signal-safe calls here: unlink and raise.
    if (IsGuarded) unlink(Guarded.c_str());
    // The handler was reset to the default action on entry (SA_RESETHAND):
    // raised again, the signal ends the program once the handler returns.
    raise(signal);
}

void InstallHandlersOnce() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    for (const int interruption : Interruptions) {
        struct sigaction current {};
        // Ignored by whoever started the program (nohup, a background job): stays so.
        if (sigaction(interruption, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = RemoveGuardedAndEnd;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        for (const int other : Interruptions) sigaddset(&action.sa_mask, other);
        sigaction(interruption, &action, nullptr);
    }
}

// Holds the interruptions back for its lifetime; one that comes meanwhile is
// delivered at its end.
class InterruptionsHeld {
  public:
    InterruptionsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int interruption : Interruptions) sigaddset(&held, interruption);
        pthread_sigmask(SIG_BLOCK, &held, &Previous);
    }
    ~InterruptionsHeld() { pthread_sigmask(SIG_SETMASK, &Previous, nullptr); }
    InterruptionsHeld(const InterruptionsHeld&) = delete;
    InterruptionsHeld& operator=(const InterruptionsHeld&) = delete;

  private:
    sigset_t Previous;
};

void EndGuardOf(const std::filesystem::path& nativePath) {
    if (IsGuarded && Guarded == nativePath.native()) IsGuarded = 0;
}

}  // namespace

FileKind KindOfNativeFile(const std::filesystem::path& nativePath) {
    struct stat status {};
    if (lstat(nativePath.c_str(), &status) != 0) return FileKind::Missing;
    return S_ISREG(status.st_mode) ? FileKind::Regular : FileKind::Other;
}

std::FILE* CreateNewNativeFile(const std::filesystem::path& nativePath, std::error_code& error) {
    InstallHandlersOnce();
    const InterruptionsHeld held;
    const int fd = open(nativePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd == -1) {
        error.assign(errno, std::generic_category());
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        error.assign(errno, std::generic_category());
        close(fd);
        unlink(nativePath.c_str());
        return nullptr;
    }
    Guarded = nativePath.native();
    IsGuarded = 1;
    return file;
}

bool WriteThrough(std::FILE* file) { return fsync(fileno(file)) == 0; }

void RenameNativeFile(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error) {
    const InterruptionsHeld held;
    if (rename(from.c_str(), to.c_str()) != 0) {
        error.assign(errno, std::generic_category());
        return;
    }
    EndGuardOf(from);
}

void KeepNativeModeAndOwner(std::FILE* file, const std::filesystem::path& nativePath, std::error_code& error) {
    struct stat kept {};
    struct stat now {};
    const int fd = fileno(file);
    if (stat(nativePath.c_str(), &kept) != 0 || fstat(fd, &now) != 0 ||
        ((kept.st_uid != now.st_uid || kept.st_gid != now.st_gid) && fchown(fd, kept.st_uid, kept.st_gid) != 0) ||
        fchmod(fd, kept.st_mode & 07777) != 0) {
        error.assign(errno, std::generic_category());
    }
}

void AppendToNativeFile(const std::filesystem::path& nativePath, const std::string& bytes, std::error_code& error) {
    const int fd = open(nativePath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd == -1) {
        error.assign(errno, std::generic_category());
        return;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = std::make_error_code(std::errc::invalid_argument);
    } else if (const ssize_t written = write(fd, bytes.data(), bytes.size()); written == -1) {
        error.assign(errno, std::generic_category());
    } else if (static_cast<std::size_t>(written) != bytes.size()) {
        error = std::make_error_code(std::errc::no_space_on_device);
    }
    if (close(fd) != 0 && !error) error.assign(errno, std::generic_category());
}

void RemoveNativeFile(const std::filesystem::path& nativePath) {
    const InterruptionsHeld held;
    unlink(nativePath.c_str());
    EndGuardOf(nativePath);
}

}  // namespace platform
