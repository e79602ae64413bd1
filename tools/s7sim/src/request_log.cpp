/*
 * Writes one text line per served request. Write builds the line outside the lock, so the mutex
 * covers only the write and flush, and lines from different connections never interleave.
 */
#include "request_log.h"

#include <cerrno>
#include <cstring>

namespace s7sim {

std::unique_ptr<RequestLog> RequestLog::Create(const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        error = path + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<RequestLog>(new RequestLog(file));
}

RequestLog::~RequestLog() { std::fclose(File); }

void RequestLog::Write(const std::string& address, unsigned connection, const ServedRequest& request) {
    const std::string line = address + " " + std::to_string(connection) + " " + RequestText(request) + "\n";
    const std::lock_guard<std::mutex> guard(Lock);
    std::fwrite(line.data(), 1, line.size(), File);
    std::fflush(File);
}

}  // namespace s7sim
