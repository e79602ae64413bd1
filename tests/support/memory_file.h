#pragma once
// A C stream into memory, standing in for standard output where a test
// reads the result document that a run wrote.
#include <stdio.h>

#include <cstdlib>
#include <string>

class MemoryFile {
  public:
    MemoryFile() : File(open_memstream(&Data, &Size)) {}
    ~MemoryFile() {
        std::fclose(File);
        std::free(Data);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    std::FILE* Stream() const { return File; }
    // What was written so far, the stream's buffer included.
    std::string Text() const {
        std::fflush(File);
        return std::string(Data, Size);
    }

  private:
    char* Data = nullptr;
    std::size_t Size = 0;
    std::FILE* File;
};
