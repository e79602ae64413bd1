// A helper of the Windows programs' end-to-end tests under wine: holds a
// file open without sharing it, as some editors and spreadsheets hold the
// files they show, so that every other program's open of it fails with a
// sharing violation. A Windows program, since wine applies share modes
// between Windows processes only.
//
//     hold_file FILE
//
// Says "ready" once the file is held, then holds it until it is ended.
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: hold_file FILE\n", stderr);
        return 2;
    }
    const HANDLE file =
        CreateFileA(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "hold_file: cannot open %s (error %lu)\n", argv[1], GetLastError());
        return 1;
    }
    // Written as is: the C library's text mode would make it "ready\r\n".
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "ready\n", 6, &written, nullptr);
    Sleep(INFINITE);
}
