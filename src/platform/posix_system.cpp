// The POSIX stand-ins for what Windows gives the sensor.
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/drive_paths.h"
#include "platform/native_path.h"
#include "platform/platform.h"

namespace platform {

std::string CurrentDirectory() {
    // getcwd itself: std::filesystem's first call costs some 10 µs more at
    // every start, for the same text.
    char* const path = getcwd(nullptr, 0);
    if (!path) return std::string();
    std::string directory(path);
    std::free(path);
    return directory;
}

std::string ProgramFileName() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("morvaset") : self.filename().string();
}

unsigned long ProcessId() { return static_cast<unsigned long>(getpid()); }

std::optional<std::filesystem::path> NativePath(const std::string& path) {
    const std::optional<std::string> translated = TranslateWindowsPath(path, EnvironmentVariable);
    if (!translated) return std::nullopt;
    return std::filesystem::path(*translated);
}

std::optional<std::string> PathFromUtf8(const std::string& text) { return text; }

std::FILE* OpenForReading(const std::filesystem::path& nativePath, std::error_code& error) {
    // No program can hold a file here against others' reading: the reason is
    // the open's own.
    std::FILE* file = std::fopen(nativePath.c_str(), "rb");
    error = file ? std::error_code() : std::error_code(errno, std::generic_category());
    return file;
}

bool HeldWithoutSharing(const std::filesystem::path&) { return false; }

void PrepareStandardOutput() {
    // A closed pipe and a file-size limit (ulimit -f) must fail the write
    // they hit, to be reported as such, instead of ending the process
    // before any document is written.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    // Started with standard output closed, the first file opened would take
    // its descriptor and receive the document. A descriptor open for reading
    // only holds the place, and every write to it fails as it should.
    if (fcntl(STDOUT_FILENO, F_GETFD) == -1 && errno == EBADF) {
        // open takes the lowest free descriptor: 1, or first 0 when standard
        // input is closed too.
        if (open("/dev/null", O_RDONLY) == STDIN_FILENO) open("/dev/null", O_RDONLY);
    }
}

std::optional<std::string> EnvironmentVariable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

std::string Utf8FromPath(const std::string& path) { return path; }

std::string UserName() {
    const uid_t user = geteuid();
    const passwd* entry = getpwuid(user);
    return entry && entry->pw_name ? std::string(entry->pw_name) : std::to_string(user);
}

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

void Pause(int milliseconds) {
    timespec wait{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
    while (nanosleep(&wait, &wait) != 0) {
    }
}

void DispatchPendingMessages() {}

LocalDateTime LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                         TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec}};
}

TimeOfDay LocalTimeOfDay() { return LocalNow().Time; }

}  // namespace platform
