#pragma once
// A fresh temporary directory per test, removed afterwards.
#include <set>
#include <string>

namespace e2e {

class Sandbox {
  public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    const std::string& Path() const { return Root; }
    // A path below the sandbox; WriteFile creates the directories on the way.
    std::string operator/(const std::string& relative) const { return Root + "/" + relative; }
    void WriteFile(const std::string& relative, const std::string& content) const;
    void MakeDirectory(const std::string& relative) const;

  private:
    std::string Root;
};

// Whole file, byte for byte; empty when it does not exist.
std::string ReadWholeFile(const std::string& path);
bool FileExistsAt(const std::string& path);
// Every name below the folder, relative to it; a link is not followed.
std::set<std::string> FilesIn(const std::string& directory);
// Whether a capture's temporary file (*.capture-part) lies below the folder.
bool HoldsTemporaryFile(const std::string& directory);
void WriteWholeFile(const std::string& path, const std::string& content);

}  // namespace e2e
