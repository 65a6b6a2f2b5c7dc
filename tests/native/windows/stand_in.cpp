// The stand-in Windows calls of the refresh and the text helpers, each as
// its Windows documentation describes it for what they pass; they read and
// write the caller's buffers with the C library, so that AddressSanitizer
// checks every byte.  DlgProgress, of dlgutil (which builds for Windows
// only), sets a bar's position as PBM_SETPOS does.
#include <windows.h>
#include <commctrl.h>
#include <shlwapi.h>

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include <map>
#include <string>

#include "dlgutil/dlgutil.h"
#include "app/res/resource.h"
#include "tests/native/windows/stand_in.h"

static std::map<int, std::string> texts;
static std::map<int, int> positions;
static int listChoice;

void StandInReset(int chosen) {
    texts.clear();
    positions.clear();
    listChoice = chosen;
}

void StandInShow(int id, const std::string &text) {
    texts[id] = text;
}

std::string StandInText(int id) {
    return texts[id];
}

int StandInPos(int id) {
    return positions[id];
}

// Copies at most size - 1 bytes of the text, and a NUL.
UINT GetDlgItemTextA(HWND, int id, char *text, int size) {
    const std::string &shown = texts[id];
    size_t n = shown.size() < (size_t)size - 1 ? shown.size() : (size_t)size - 1;
    memcpy(text, shown.c_str(), n);
    text[n] = '\0';
    return (UINT)n;
}

BOOL SetDlgItemTextA(HWND, int id, LPCSTR text) {
    texts[id] = text;
    return TRUE;
}

LRESULT SendDlgItemMessageA(HWND, int id, UINT msg, WPARAM, LPARAM) {
    if (msg == PBM_GETPOS)
        return positions[id];
    if (msg == CB_GETCURSEL && id == IDC_MODE)
        return listChoice;
    return 0;
}

// At most 1024 bytes with the NUL, as wsprintfA writes; the formats that the
// refresh passes, %s and %c, are C's.
int wsprintfA(char *out, LPCSTR format, ...) {
    char text[1024];
    va_list args;

    va_start(args, format);
    int n = vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n < 0)
        n = 0;
    if (n > (int)sizeof text - 1)
        n = (int)sizeof text - 1;
    memcpy(out, text, (size_t)n + 1);
    return n;
}

// At most 1024 bytes, wvsprintfA's limit.  A text cut at the limit is
// written as its first 1024 bytes and no NUL, since the documentation
// promises none then: the worst that a caller must bear.  The formats that
// the tests pass are C's.
int wvsprintfA(char *out, LPCSTR format, va_list args) {
    char text[1025];
    int n = vsnprintf(text, sizeof text, format, args);
    if (n < 0)
        n = 0;
    if (n >= 1024) {
        memcpy(out, text, 1024);
        return 1024;
    }
    memcpy(out, text, (size_t)n + 1);
    return n;
}

// The leading decimal integer, with its sign.
int StrToIntA(LPCSTR text) {
    int sign = *text == '-' ? -1 : 1;
    int value = 0;

    if (*text == '-')
        text++;
    for (; *text >= '0' && *text <= '9'; text++)
        value = value * 10 + (*text - '0');
    return sign * value;
}

// No drive answers unless a test puts its own query in MeterQueryDisk.
BOOL GetDiskFreeSpaceExA(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER) {
    return FALSE;
}

int DlgProgress(unsigned code, HWND, int id, WORD, WORD, int value) {
    if (code == DLG_PROGRESS_POS)
        positions[id] = value;
    return code <= DLG_PROGRESS_STEPIT;
}
