// Whether a test program runs on Wine rather than on Windows, for the few
// places where the two differ.
#ifndef TESTS_WIN_ON_WINE_H
#define TESTS_WIN_ON_WINE_H

#include <windows.h>

inline bool OnWine() {
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

#endif
