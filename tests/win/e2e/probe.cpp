/* Looks at the running meter from another process, as a test driver needs it:
 * reads its rows, list, window state and resource use, and sends or posts it
 * messages.  Commands come one per line on standard input (or one per
 * argument); each answer is a few lines ended by a line holding ".".
 *
 *   find                 window handle, process id, thread id, window count
 *   wait MS              waits until the window is there and visible
 *   rows                 row NAME BAR CAPACITY PERCENT for ALL and A: to F:
 *   state                topmost, foreground, focus id, window and client rects
 *   rect ID              screen rectangle of a control
 *   client ID            screen rectangle of a control's client area
 *   extent HEX           width in pixels of a text (hexadecimal UTF-8) and
 *                        of its first character, in the meter's font
 *   text ID              text of a control (0: the window's caption)
 *   codepage             the code pages for non-Unicode programs: ANSI, OEM
 *   font HEX             whether a font family of that name (hexadecimal
 *                        UTF-8) is installed: font 1 or font 0
 *   combo                entries, selection, dropped state, and the screen
 *                        rectangles of the entries while the list is open
 *   closebox             a screen point on which the caption's close box lies
 *   timer N ID           sends WM_TIMER with id ID, N times
 *   post MSG W L         posts a message to the dialog
 *   show CMD             ShowWindow with the show command CMD
 *   select N             selects entry N of the list without notifying the
 *                        dialog, as a program would (CB_SETCURSEL)
 *   res                  GDI and USER objects, private bytes, windows
 *   mark                 takes the rows as they are now as the reference
 *   waitchange MS        waits up to MS for the rows to differ from the
 *                        reference: changed ELAPSED, the phase, the rows
 *   sync MS              waitchange, and the moment of the change becomes
 *                        the phase origin of the meter's timer
 *   sleepphase MS        sleeps until MS milliseconds past a tick (by the
 *                        phase), then marks
 *   phase                milliseconds past the last tick, by the phase
 *   xwindow              the X window that Wine made for the dialog
 *   idle MS              invalidates the dialog's own client area and waits up
 *                        to MS until no shown window of the meter's thread
 *                        has anything left to paint: idle ELAPSED, or gone if
 *                        the dialog is hidden or destroyed meanwhile
 *
 * sync and waitchange without a reference mark first; a change they find
 * uses up the mark, while "unchanged" keeps it, so that a wait can go on in
 * slices; the time they print is counted from the mark.  The rows they print are the
 * first snapshot that differs from the reference and that a second snapshot
 * straight after it repeats: a snapshot reads the rows one message at a time,
 * and a refresh can fall between two of the reads.
 *
 * The thread of a window takes a WM_PAINT from its queue only once it holds
 * no sent, posted or input message; so when idle has seen the invalidated
 * area painted, the meter has handled every input message that was in its
 * queue when idle began, and the messages they posted.
 *
 * Texts are printed as hexadecimal UTF-8 ("-" for an empty text), list
 * entries also in code page 932.  Numbers given to commands may be decimal
 * or 0x-hexadecimal. */
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

const int kListId = 1653;
const UINT kTimeout = 20000; // per cross-process message, so that nothing hangs

struct Row {
    const char *name;
    int text;
    int percent;
    int bar;
};
const Row kRows[7] = {
    {"ALL", 1091, 1092, 1458}, {"A", 1094, 1095, 1459}, {"B", 1097, 1098, 1460},
    {"C", 1100, 1101, 1461},   {"D", 1103, 1104, 1462}, {"E", 1106, 1107, 1463},
    {"F", 1109, 1110, 1464},
};

struct Found {
    HWND wnd;
    int count;
};

bool IsClass(HWND wnd, const wchar_t *name) {
    wchar_t cls[64];
    return wnd && GetClassNameW(wnd, cls, 64) && wcscmp(cls, name) == 0;
}

/* The meter is known by its make, a dialog with the list and the bar of ALL,
 * not by its caption, so that a caption shown wrong is still found. */
BOOL CALLBACK FindProc(HWND wnd, LPARAM param) {
    Found *found = reinterpret_cast<Found *>(param);
    if (IsClass(wnd, L"#32770") && IsClass(GetDlgItem(wnd, kListId), L"ComboBox") &&
        IsClass(GetDlgItem(wnd, kRows[0].bar), L"msctls_progress32")) {
        if (!found->wnd)
            found->wnd = wnd;
        found->count++;
    }
    return TRUE;
}

Found FindMeter() {
    Found found = {nullptr, 0};
    EnumWindows(FindProc, reinterpret_cast<LPARAM>(&found));
    return found;
}

double NowMs() {
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

std::string Hex(const std::string &bytes) {
    if (bytes.empty())
        return "-";
    std::string out;
    char two[3];
    for (unsigned char c : bytes) {
        snprintf(two, sizeof two, "%02x", c);
        out += two;
    }
    return out;
}

std::string FromWide(const wchar_t *text, UINT codePage) {
    int n = WideCharToMultiByte(codePage, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1)
        return std::string();
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(codePage, 0, text, -1, &out[0], n, nullptr, nullptr);
    out.resize(static_cast<size_t>(n - 1));
    return out;
}

/* The text of hexadecimal UTF-8 ("-" for an empty text) as UTF-16. */
std::wstring FromHexUtf8(const std::string &hex) {
    std::string bytes;
    for (size_t i = 0; hex != "-" && i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(strtol(hex.substr(i, 2).c_str(), nullptr, 16));
    std::wstring out(bytes.size(), L'\0');
    int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), &out[0],
                                static_cast<int>(out.size()));
    out.resize(static_cast<size_t>(n > 0 ? n : 0));
    return out;
}

/* Widths of a text and of its first character in a font made as the dialog
 * manager makes the meter's from its template: 8 points of "ＭＳ ゴシック",
 * weight 400, Shift-JIS. */
void PrintExtent(const std::wstring &text) {
    HDC dc = GetDC(nullptr);
    HFONT font =
        CreateFontW(-MulDiv(8, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, 400, FALSE, FALSE,
                    FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                    FF_DONTCARE, L"\uff2d\uff33 \u30b4\u30b7\u30c3\u30af");
    HGDIOBJ old = SelectObject(dc, font);
    SIZE whole = {0, 0}, first = {0, 0};
    int n = static_cast<int>(text.size());
    GetTextExtentPoint32W(dc, text.c_str(), n, &whole);
    GetTextExtentPoint32W(dc, text.c_str(), n > 0 ? 1 : 0, &first);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    printf("extent %ld %ld\n", whole.cx, first.cx);
}

BOOL CALLBACK NoteFamily(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM param) {
    *reinterpret_cast<bool *>(param) = true;
    return FALSE;
}

/* Whether the system knows a font family of the name, in any character set. */
bool HasFont(const std::wstring &family) {
    LOGFONTW lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(lf.lfFaceName, family.c_str(), LF_FACESIZE - 1);
    bool found = false;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExW(dc, &lf, NoteFamily, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, dc);
    return found;
}

bool notAnswering; // a message to the meter timed out during this command

/* Sends a message across processes; once one has timed out, the rest of the
 * command sends nothing more, so that a hung meter costs one timeout. */
LRESULT Send(HWND wnd, UINT msg, WPARAM w, LPARAM l, bool *ok = nullptr) {
    DWORD_PTR result = 0;
    LRESULT sent = 0;
    if (!notAnswering) {
        sent = SendMessageTimeoutW(wnd, msg, w, l, SMTO_NORMAL, kTimeout, &result);
        if (!sent && GetLastError() == ERROR_TIMEOUT)
            notAnswering = true;
    }
    if (ok)
        *ok = sent != 0;
    return static_cast<LRESULT>(result);
}

std::string WindowText(HWND wnd) {
    wchar_t buf[256] = {0};
    Send(wnd, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(buf));
    buf[255] = 0;
    return FromWide(buf, CP_UTF8);
}

/* One snapshot of all rows.  The meter's thread answers each read between two
 * of its messages, so no row is seen half refreshed, but a refresh can fall
 * between the reads of two rows. */
std::vector<std::string> Snapshot(HWND dlg) {
    std::vector<std::string> rows;
    for (const Row &row : kRows) {
        char bar[16];
        snprintf(bar, sizeof bar, "%d",
                 static_cast<int>(Send(GetDlgItem(dlg, row.bar), PBM_GETPOS, 0, 0)));
        rows.push_back(std::string("row ") + row.name + " " + bar + " " +
                       Hex(WindowText(GetDlgItem(dlg, row.text))) + " " +
                       Hex(WindowText(GetDlgItem(dlg, row.percent))));
    }
    return rows;
}

void PrintRect(const char *what, const RECT &r) {
    printf("%s %ld %ld %ld %ld\n", what, r.left, r.top, r.right, r.bottom);
}

void ClientScreenRect(HWND wnd, RECT *r) {
    GetClientRect(wnd, r);
    MapWindowPoints(wnd, nullptr, reinterpret_cast<POINT *>(r), 2);
}

struct WindowCount {
    DWORD pid;
    int count;
};

BOOL CALLBACK CountChild(HWND, LPARAM param) {
    reinterpret_cast<WindowCount *>(param)->count++;
    return TRUE;
}

BOOL CALLBACK CountTop(HWND wnd, LPARAM param) {
    WindowCount *wc = reinterpret_cast<WindowCount *>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    if (pid == wc->pid) {
        wc->count++;
        EnumChildWindows(wnd, CountChild, param);
    }
    return TRUE;
}

/* Wine answers GetGuiResources with ERROR_CALL_NOT_IMPLEMENTED.  Its GDI
 * objects live in a per-process table that the PEB points to (at 0x94 in a
 * 32-bit PEB), entries of 24 bytes whose byte 14 holds the object type and
 * is 0 for a free entry: count the live entries there.  -1 if the table
 * cannot be read. */
long WineGdiObjects(HANDLE proc) {
    typedef LONG(WINAPI * QueryProcess)(HANDLE, int, void *, ULONG, ULONG *);
    QueryProcess query = reinterpret_cast<QueryProcess>(reinterpret_cast<void *>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
    struct {
        LONG exitStatus;
        void *peb;
        ULONG_PTR rest[4];
    } basic = {};
    if (!query || query(proc, 0, &basic, sizeof basic, nullptr) != 0)
        return -1;
    DWORD table = 0;
    if (!ReadProcessMemory(proc, static_cast<char *>(basic.peb) + 0x94, &table, sizeof table,
                           nullptr) ||
        !table)
        return -1;
    const size_t entry = 24, entries = 0x10000, chunk = 4096;
    std::vector<unsigned char> buf(entry * chunk);
    long live = 0;
    for (size_t first = 0; first < entries; first += chunk) {
        if (!ReadProcessMemory(proc, reinterpret_cast<void *>(table + first * entry), buf.data(),
                               buf.size(), nullptr))
            return first ? live : -1;
        for (size_t i = 0; i < chunk; i++)
            if (buf[i * entry + 14])
                live++;
    }
    return live;
}

bool OnWine() {
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

/* Committed private memory of a process, region by region. */
unsigned long long PrivateBytes(HANDLE proc) {
    unsigned long long bytes = 0;
    MEMORY_BASIC_INFORMATION info;
    for (char *at = nullptr; VirtualQueryEx(proc, at, &info, sizeof info) == sizeof info;
         at = static_cast<char *>(info.BaseAddress) + info.RegionSize) {
        if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE)
            bytes += info.RegionSize;
        if (static_cast<char *>(info.BaseAddress) + info.RegionSize < at)
            break;
    }
    return bytes;
}

BOOL CALLBACK FindDropList(HWND wnd, LPARAM param) {
    wchar_t cls[32];
    if (IsWindowVisible(wnd) && GetClassNameW(wnd, cls, 32) && wcscmp(cls, L"ComboLBox") == 0) {
        *reinterpret_cast<HWND *>(param) = wnd;
        return FALSE;
    }
    return TRUE;
}

long Number(const char *text) {
    return strtol(text, nullptr, 0);
}

double tickOrigin = -1; // the probe's clock at an observed refresh, ms

/* Milliseconds since the last tick, by the phase origin. */
double Phase(double t) {
    return t - tickOrigin - 1000.0 * static_cast<long>((t - tickOrigin) / 1000.0);
}

void PrintPhase(double t) {
    printf("phase %.0f\n", tickOrigin < 0 ? -1.0 : Phase(t));
}

std::vector<std::string> reference; // the rows at the last mark
double referenceTime = -1;          // the probe's clock at the mark, ms

void Mark(HWND dlg) {
    reference = Snapshot(dlg);
    referenceTime = NowMs();
}

/* Polls the rows every few milliseconds until they differ from the
 * reference; returns the moment of the first snapshot that differs, or -1
 * after `ms`.  `rows` gets the first differing snapshot that the next one
 * repeats.  A change uses up the mark. */
double WaitChange(HWND dlg, long ms, std::vector<std::string> *rows) {
    if (referenceTime < 0)
        Mark(dlg);
    double start = NowMs();
    for (;;) {
        double now = NowMs();
        *rows = Snapshot(dlg);
        if (*rows != reference) {
            referenceTime = -1;
            /* rows that never hold still are taken as the last ones read */
            std::vector<std::string> again = Snapshot(dlg);
            for (double end = NowMs() + ms; again != *rows && NowMs() < end;
                 again = Snapshot(dlg))
                *rows = again;
            return now;
        }
        if (now - start > ms)
            return -1;
        Sleep(2);
    }
}

BOOL CALLBACK AddWindow(HWND wnd, LPARAM param) {
    reinterpret_cast<std::vector<HWND> *>(param)->push_back(wnd);
    return TRUE;
}

/* Whether a shown window of the thread `tid`, top-level or child, still has
 * an update region. */
bool AnythingToPaint(DWORD tid) {
    std::vector<HWND> windows;
    EnumThreadWindows(tid, AddWindow, reinterpret_cast<LPARAM>(&windows));
    for (size_t i = 0, tops = windows.size(); i < tops; i++)
        EnumChildWindows(windows[i], AddWindow, reinterpret_cast<LPARAM>(&windows));
    for (HWND wnd : windows)
        if (IsWindowVisible(wnd) && GetUpdateRect(wnd, nullptr, FALSE))
            return true;
    return false;
}

enum Idle { kGone, kIdle, kBusy };

/* The idle command: the moment it ended, counted from its start. */
Idle WaitIdle(HWND dlg, long ms, double *elapsed) {
    double start = NowMs();
    DWORD tid = GetWindowThreadProcessId(dlg, nullptr);
    RedrawWindow(dlg, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
    for (;;) {
        *elapsed = NowMs() - start;
        if (!IsWindow(dlg) || !IsWindowVisible(dlg))
            return kGone;
        if (!AnythingToPaint(tid))
            return kIdle;
        if (*elapsed > ms)
            return kBusy;
        Sleep(2);
    }
}

void Command(const std::vector<std::string> &args) {
    const std::string &cmd = args[0];
    auto arg = [&](size_t i) { return i < args.size() ? Number(args[i].c_str()) : 0; };
    Found found = FindMeter();
    HWND dlg = found.wnd;
    if (cmd == "wait") {
        double end = NowMs() + static_cast<double>(arg(1));
        while ((!dlg || !IsWindowVisible(dlg)) && NowMs() < end) {
            Sleep(20);
            found = FindMeter();
            dlg = found.wnd;
        }
    }
    if (cmd == "extent") {
        PrintExtent(FromHexUtf8(args.size() > 1 ? args[1] : "-"));
        return;
    }
    if (cmd == "codepage") {
        printf("codepage %u %u\n", GetACP(), GetOEMCP());
        return;
    }
    if (cmd == "font") {
        printf("font %d\n", HasFont(FromHexUtf8(args.size() > 1 ? args[1] : "-")) ? 1 : 0);
        return;
    }
    if (cmd == "find" || cmd == "wait") {
        DWORD pid = 0, tid = dlg ? GetWindowThreadProcessId(dlg, &pid) : 0;
        printf("window %p %lu %lu %d\n", static_cast<void *>(dlg), pid, tid, found.count);
        return;
    }
    if (!dlg) {
        printf("error no-window\n");
        return;
    }
    if (cmd == "rows") {
        for (const std::string &row : Snapshot(dlg))
            printf("%s\n", row.c_str());
    } else if (cmd == "state") {
        DWORD tid = GetWindowThreadProcessId(dlg, nullptr);
        GUITHREADINFO info = {};
        info.cbSize = sizeof info;
        int focus = -1;
        if (GetGUIThreadInfo(tid, &info) && info.hwndFocus)
            focus = info.hwndFocus == dlg ? 0 : GetDlgCtrlID(info.hwndFocus);
        RECT r;
        printf("topmost %d\n", (GetWindowLongW(dlg, GWL_EXSTYLE) & WS_EX_TOPMOST) ? 1 : 0);
        printf("foreground %d\n", GetForegroundWindow() == dlg ? 1 : 0);
        printf("visible %d\n", IsWindowVisible(dlg) ? 1 : 0);
        printf("focus %d\n", focus);
        GetWindowRect(dlg, &r);
        PrintRect("window", r);
        ClientScreenRect(dlg, &r);
        PrintRect("client", r);
    } else if (cmd == "text") {
        int id = static_cast<int>(arg(1));
        printf("text %s\n", Hex(WindowText(id ? GetDlgItem(dlg, id) : dlg)).c_str());
    } else if (cmd == "rect" || cmd == "client") {
        RECT r = {0, 0, 0, 0};
        HWND ctl = GetDlgItem(dlg, static_cast<int>(arg(1)));
        if (ctl && cmd == "rect")
            GetWindowRect(ctl, &r);
        else if (ctl)
            ClientScreenRect(ctl, &r);
        PrintRect(cmd.c_str(), r);
    } else if (cmd == "combo") {
        HWND list = GetDlgItem(dlg, kListId);
        long count = static_cast<long>(Send(list, CB_GETCOUNT, 0, 0));
        printf("count %ld\n", count);
        for (long i = 0; i < count && i < 64; i++) {
            /* The wide form: Wine hands the text across processes as UTF-16
             * even to the ANSI message. */
            wchar_t buf[256] = {0};
            if (Send(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) < 255)
                Send(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            printf("item %ld %s %s\n", i, Hex(FromWide(buf, CP_UTF8)).c_str(),
                   Hex(FromWide(buf, 932)).c_str());
        }
        printf("sel %ld\n", static_cast<long>(Send(list, CB_GETCURSEL, 0, 0)));
        printf("dropped %ld\n", static_cast<long>(Send(list, CB_GETDROPPEDSTATE, 0, 0)));
        /* The dropped-down list is a window of its own on the meter's
         * thread; where it shows, its entries' screen rectangles. */
        HWND drop = nullptr;
        EnumThreadWindows(GetWindowThreadProcessId(dlg, nullptr), FindDropList,
                          reinterpret_cast<LPARAM>(&drop));
        for (long i = 0; drop && i < count && i < 64; i++) {
            RECT r = {0, 0, 0, 0};
            Send(drop, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
            MapWindowPoints(drop, nullptr, reinterpret_cast<POINT *>(&r), 2);
            printf("itemrect %ld %ld %ld %ld %ld\n", i, r.left, r.top, r.right, r.bottom);
        }
    } else if (cmd == "closebox") {
        RECT w, c;
        GetWindowRect(dlg, &w);
        ClientScreenRect(dlg, &c);
        /* Along the middle of the caption, from the right, the first point
         * that the window itself calls its close box. */
        long y = (w.top + c.top) / 2;
        for (long x = w.right - 1; x > w.left; x--) {
            if (Send(dlg, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) {
                printf("closebox %ld %ld\n", x - 3, y);
                return;
            }
        }
        printf("closebox none\n");
    } else if (cmd == "timer") {
        long n = arg(1), failed = 0;
        double start = NowMs();
        for (long i = 0; i < n; i++) {
            bool ok;
            Send(dlg, WM_TIMER, static_cast<WPARAM>(arg(2)), 0, &ok);
            if (!ok)
                failed++;
        }
        printf("timer sent %ld failed %ld ms %.0f\n", n, failed, NowMs() - start);
    } else if (cmd == "post") {
        BOOL ok = PostMessageW(dlg, static_cast<UINT>(arg(1)), static_cast<WPARAM>(arg(2)),
                               static_cast<LPARAM>(arg(3)));
        printf("post %d\n", ok ? 1 : 0);
    } else if (cmd == "select") {
        printf("select %ld\n", static_cast<long>(Send(GetDlgItem(dlg, kListId), CB_SETCURSEL,
                                                      static_cast<WPARAM>(arg(1)), 0)));
    } else if (cmd == "show") {
        printf("show %d\n", ShowWindow(dlg, static_cast<int>(arg(1))) ? 1 : 0);
    } else if (cmd == "res") {
        DWORD pid = 0;
        GetWindowThreadProcessId(dlg, &pid);
        HANDLE proc = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
        SetLastError(0);
        long gdi = static_cast<long>(GetGuiResources(proc, GR_GDIOBJECTS));
        long user = static_cast<long>(GetGuiResources(proc, GR_USEROBJECTS));
        bool counted = GetLastError() != ERROR_CALL_NOT_IMPLEMENTED;
        if (!counted && OnWine())
            gdi = WineGdiObjects(proc);
        printf("gdi %ld %s\n", gdi, counted ? "system" : "table");
        printf("user %ld %s\n", user, counted ? "system" : "none");
        printf("private %llu\n", PrivateBytes(proc));
        DWORD handles = 0;
        if (GetProcessHandleCount(proc, &handles))
            printf("handles %lu\n", handles);
        WindowCount wc = {pid, 0};
        EnumWindows(CountTop, reinterpret_cast<LPARAM>(&wc));
        printf("windows %d\n", wc.count);
        CloseHandle(proc);
    } else if (cmd == "mark") {
        Mark(dlg);
    } else if (cmd == "sync" || cmd == "waitchange") {
        std::vector<std::string> rows;
        double start = referenceTime < 0 ? NowMs() : referenceTime;
        double at = WaitChange(dlg, arg(1), &rows);
        if (at < 0) {
            printf("unchanged\n");
            return;
        }
        if (cmd == "sync")
            tickOrigin = at;
        printf("changed %.0f\n", at - start);
        PrintPhase(at);
        for (const std::string &row : rows)
            printf("%s\n", row.c_str());
    } else if (cmd == "xwindow") {
        printf("xwindow %lu\n", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(
                                   GetPropA(dlg, "__wine_x11_whole_window"))));
    } else if (cmd == "idle") {
        double elapsed = 0;
        Idle idle = WaitIdle(dlg, arg(1), &elapsed);
        printf("%s %.0f\n", idle == kGone ? "gone" : idle == kIdle ? "idle" : "error busy",
               elapsed);
    } else if (cmd == "phase") {
        PrintPhase(NowMs());
    } else if (cmd == "sleepphase") {
        if (tickOrigin >= 0) {
            double wait = static_cast<double>(arg(1)) - Phase(NowMs());
            if (wait < 0)
                wait += 1000;
            Sleep(static_cast<DWORD>(wait));
        }
        PrintPhase(NowMs());
        Mark(dlg);
    } else {
        printf("error unknown-command %s\n", cmd.c_str());
    }
}

std::vector<std::string> Split(const char *line) {
    std::vector<std::string> words;
    std::string word;
    for (const char *p = line;; p++) {
        if (*p == 0 || *p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
            if (*p == 0)
                return words;
        } else {
            word += *p;
        }
    }
}

void Run(const std::vector<std::string> &words) {
    notAnswering = false;
    if (!words.empty())
        Command(words);
    if (notAnswering)
        printf("error not-answering\n");
    printf(".\n");
    fflush(stdout);
}

} // namespace

int main(int argc, char **argv) {
    if (argc > 1) {
        for (int i = 1; i < argc; i++)
            Run(Split(argv[i]));
        return 0;
    }
    char line[512];
    while (fgets(line, sizeof line, stdin)) {
        std::vector<std::string> words = Split(line);
        if (!words.empty() && words[0] == "quit")
            break;
        Run(words);
    }
    return 0;
}
