// A second process for the single-instance tests.
//   walk NAME  looks for a window marked NAME and activates it; exits with
//              10 if one was found, 11 if not.
//   fresh      tries every action on a window of its own before any name is
//              stored; exits with 0 if each did nothing and returned 0,
//              otherwise with a bit set for each action that did not.
#include <windows.h>

#include <string.h>

#include "dlgutil/dlgutil.h"

static BOOL CALLBACK CountProp(HWND, LPSTR, HANDLE, ULONG_PTR count) {
    ++*reinterpret_cast<int *>(count);
    return TRUE;
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR cmdLine, int) {
    if (strncmp(cmdLine, "walk ", 5) == 0)
        return DlgFindInstance(nullptr, reinterpret_cast<LPARAM>(cmdLine + 5)) ? 11 : 10;
    if (strcmp(cmdLine, "fresh") != 0)
        return 2;
    HWND wnd =
        CreateWindowA("STATIC", "peer", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    if (!wnd)
        return 3;
    // The system may keep properties of its own on the window.
    int before = 0, after = 0;
    EnumPropsExA(wnd, CountProp, reinterpret_cast<LPARAM>(&before));
    int failed = 0;
    const LPARAM actions[] = {1, 2, 0, 3};
    for (int i = 0; i < 4; ++i)
        if (DlgFindInstance(wnd, actions[i]) != 0)
            failed |= 1 << i;
    EnumPropsExA(wnd, CountProp, reinterpret_cast<LPARAM>(&after));
    if (after != before)
        failed |= 16;
    DestroyWindow(wnd);
    return failed;
}
