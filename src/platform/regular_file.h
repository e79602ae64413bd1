#pragma once
// What each platform's file gives the shared file code.
#include <cstdio>
#include <string>

namespace platform {

// The file of that native name created, or opened and emptied when it is a
// regular file; null for anything else there (a link, a directory, a pipe, a
// device): no link is followed, nothing else is written to or waited on.
std::FILE* CreateRegularFile(const std::string& nativePath);

}  // namespace platform
