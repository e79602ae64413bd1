#pragma once
// The calling convention of the Snap7 library's C calls, named S7API as in
// the library's own header: __stdcall in the Windows build, the compiler's
// default elsewhere.
#ifdef _WIN32
#define S7API __stdcall
#else
#define S7API
#endif
