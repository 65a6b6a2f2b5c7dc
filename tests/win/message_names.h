// Window messages by the names that the Windows headers give them, for the
// failure messages of the tests on Wine.
#ifndef DISKMETER_TESTS_WIN_MESSAGE_NAMES_H
#define DISKMETER_TESTS_WIN_MESSAGE_NAMES_H

#include <windows.h>
#include <commctrl.h>

#include <stdio.h>

#include <string>

// "WM_LBUTTONDOWN" for 0x0201; a message not named here as its number in
// hexadecimal.  The progress bar's and the up-down control's messages, both
// counted from WM_USER, do not overlap.
inline std::string MessageName(UINT msg) {
#define DISKMETER_MESSAGE(m)                                                                       \
    { m, #m }
    static const struct {
        UINT msg;
        const char *name;
    } kNames[] = {
        DISKMETER_MESSAGE(WM_CLOSE),          DISKMETER_MESSAGE(WM_ENDSESSION),
        DISKMETER_MESSAGE(WM_SYSCOLORCHANGE), DISKMETER_MESSAGE(WM_KEYDOWN),
        DISKMETER_MESSAGE(WM_KEYUP),          DISKMETER_MESSAGE(WM_COMMAND),
        DISKMETER_MESSAGE(WM_SYSCOMMAND),     DISKMETER_MESSAGE(WM_TIMER),
        DISKMETER_MESSAGE(WM_MOUSEMOVE),      DISKMETER_MESSAGE(WM_LBUTTONDOWN),
        DISKMETER_MESSAGE(WM_LBUTTONUP),      DISKMETER_MESSAGE(WM_LBUTTONDBLCLK),
        DISKMETER_MESSAGE(WM_RBUTTONDOWN),    DISKMETER_MESSAGE(WM_RBUTTONUP),
        DISKMETER_MESSAGE(WM_RBUTTONDBLCLK),  DISKMETER_MESSAGE(WM_MBUTTONDOWN),
        DISKMETER_MESSAGE(WM_MBUTTONUP),      DISKMETER_MESSAGE(WM_MBUTTONDBLCLK),
        DISKMETER_MESSAGE(CB_GETCURSEL),      DISKMETER_MESSAGE(CB_SETCURSEL),
        DISKMETER_MESSAGE(PBM_SETRANGE),      DISKMETER_MESSAGE(PBM_SETPOS),
        DISKMETER_MESSAGE(PBM_DELTAPOS),      DISKMETER_MESSAGE(PBM_SETSTEP),
        DISKMETER_MESSAGE(PBM_STEPIT),        DISKMETER_MESSAGE(PBM_SETRANGE32),
        DISKMETER_MESSAGE(PBM_GETRANGE),      DISKMETER_MESSAGE(PBM_GETPOS),
        DISKMETER_MESSAGE(UDM_SETRANGE),      DISKMETER_MESSAGE(UDM_GETRANGE),
        DISKMETER_MESSAGE(UDM_SETPOS),        DISKMETER_MESSAGE(UDM_GETPOS),
        DISKMETER_MESSAGE(UDM_SETBUDDY),      DISKMETER_MESSAGE(UDM_GETBUDDY),
        DISKMETER_MESSAGE(UDM_SETRANGE32),    DISKMETER_MESSAGE(UDM_GETRANGE32),
        DISKMETER_MESSAGE(UDM_SETPOS32),      DISKMETER_MESSAGE(UDM_GETPOS32),
    };
#undef DISKMETER_MESSAGE
    for (const auto &n : kNames)
        if (n.msg == msg)
            return n.name;
    char number[16];
    snprintf(number, sizeof number, "0x%04X", msg);
    return number;
}

#endif
