#pragma once
// The requests the simulator serves, one line each, written by all
// connections at once: the controller's address, the connection's number at
// that controller (from 1, in the order accepted) and the request
// (RequestText), such as "127.0.0.34 1 block-info DB 10".
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "controller_session.h"

namespace s7sim {

class RequestLog {
  public:
    // Nothing, with the reason in error, when the file cannot be created.
    static std::unique_ptr<RequestLog> Create(const std::string& path, std::string& error);
    ~RequestLog();
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    // Flushed at once: a client that has the answer finds its request's line
    // written, since it is written before the answer is sent.
    void Write(const std::string& address, unsigned connection, const ServedRequest& request);

  private:
    explicit RequestLog(std::FILE* file) : File(file) {}

    std::FILE* File;
    std::mutex Lock;
};

}  // namespace s7sim
