/* Looks at the running meter from another process, as a test driver needs it:
 * reads its rows, list, window state and resource use, and sends or posts it
 * messages.  Commands come one per line on standard input; each answer is a
 * few lines of key=value words, ended by a line holding ".".  A control is
 * named by the name of its id in app/res/resource.h without IDC_ (MODE,
 * ALL_TEXT, D_BAR, ...), the dialog itself by "dialog".  A rectangle's value
 * is left,top,right,bottom on the screen.
 *
 *   find                 window=HANDLE pid= tid= count= (meter windows)
 *                        visible= (of the window found)
 *   wait MS              find, once the window is there and visible or MS
 *                        have passed
 *   rows                 row=NAME bar= text= percent= for ALL and A: to F:
 *   state                topmost= foreground= visible= focus= (the name of
 *                        the control with the focus, or none)
 *                        window= client= (rectangles)
 *   rect NAME            rect=: the screen rectangle of a control
 *   client NAME          client=: that of a control's client area
 *   extent HEX           width= first=: the width in pixels of a text
 *                        (hexadecimal UTF-8) and of its first character, in
 *                        the meter's font
 *   text NAME            text=: the text of a control (dialog: the caption)
 *   codepage             ansi= oem=: the code pages for non-Unicode programs
 *   font HEX             font=1 if a font family of that name (hexadecimal
 *                        UTF-8) is installed, else font=0
 *   combo                count=, item=I utf8= cp932= for each entry, sel=,
 *                        dropped=, and while the list is open itemrect=I
 *                        rect= for each entry
 *   closebox             x= y=: a screen point on which the caption's close
 *                        box lies, or closebox=none
 *   timer N ID           sends WM_TIMER with id ID, N times: sent= failed= ms=
 *   post MSG W L         posts a message to the dialog: post=1 (0: failed)
 *   show CMD             ShowWindow with the show command CMD: show=
 *   select N             selects entry N of the list without notifying the
 *                        dialog, as a program would (CB_SETCURSEL): select=
 *   res                  gdi= user= private= handles= windows=, and counted=
 *                        system where the system counts GDI and USER objects,
 *                        counted=table where the GDI objects come from Wine's
 *                        table and the USER objects are not counted
 *   mark                 takes the rows as they are now as the reference
 *   sync MS              waits up to MS for the rows to differ from the
 *                        reference: changed=ELAPSED; the moment of the
 *                        change becomes the phase origin of the meter's
 *                        timer; changed=none if they did not
 *   sleepphase MS        sleeps until MS milliseconds past a tick (by the
 *                        phase), then marks: phase=
 *   phase                phase=: milliseconds past the last tick, by the
 *                        phase (-1 before a sync)
 *   xwindow              xwindow=: the X window that Wine made for the dialog
 *   idle MS              invalidates the dialog's own client area and waits up
 *                        to MS until no shown window of the meter's thread
 *                        has anything left to paint: idle=ELAPSED, or
 *                        gone=ELAPSED if the dialog is hidden or destroyed
 *                        meanwhile
 *
 * A failure is a line error=WHAT.  sync without a reference marks first; a
 * change it finds uses up the mark, while changed=none keeps it, so that a
 * wait can go on in slices; the time it prints is counted from the mark.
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

#include "app/res/resource.h"
#include "tests/win/on_wine.h"

namespace {

const UINT kTimeout = 20000; // per cross-process message, so that nothing hangs

/* The rows, each with its capacity text, percentage and bar. */
struct Row {
    const char *name;
    int text;
    int percent;
    int bar;
};
#define PROBE_ROW(row)                                                                             \
    { #row, IDC_##row##_TEXT, IDC_##row##_PERCENT, IDC_##row##_BAR }
const Row kRows[] = {
    PROBE_ROW(ALL), PROBE_ROW(A), PROBE_ROW(B), PROBE_ROW(C),
    PROBE_ROW(D),   PROBE_ROW(E), PROBE_ROW(F),
};
#undef PROBE_ROW

/* The controls by the names of their ids in app/res/resource.h without
 * IDC_. */
struct Control {
    const char *name;
    int id;
};
#define PROBE_CONTROL(name)                                                                        \
    { #name, IDC_##name }
#define PROBE_ROW_CONTROLS(row)                                                                    \
    PROBE_CONTROL(row##_LABEL), PROBE_CONTROL(row##_TEXT), PROBE_CONTROL(row##_PERCENT),           \
        PROBE_CONTROL(row##_BAR)
const Control kControls[] = {
    PROBE_CONTROL(PANEL),    PROBE_CONTROL(MODE_LABEL), PROBE_CONTROL(MODE),
    PROBE_ROW_CONTROLS(ALL), PROBE_ROW_CONTROLS(A),     PROBE_ROW_CONTROLS(B),
    PROBE_ROW_CONTROLS(C),   PROBE_ROW_CONTROLS(D),     PROBE_ROW_CONTROLS(E),
    PROBE_ROW_CONTROLS(F),
};
#undef PROBE_ROW_CONTROLS
#undef PROBE_CONTROL

/* The id of a control by its name; -1 for a name that names none. */
int ControlId(const std::string &name) {
    for (const Control &control : kControls)
        if (name == control.name)
            return control.id;
    return -1;
}

/* The name of a control by its id; other for an id that is none of them. */
const char *ControlName(int id) {
    for (const Control &control : kControls)
        if (id == control.id)
            return control.name;
    return "other";
}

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
    if (IsClass(wnd, L"#32770") && IsClass(GetDlgItem(wnd, IDC_MODE), L"ComboBox") &&
        IsClass(GetDlgItem(wnd, IDC_ALL_BAR), L"msctls_progress32")) {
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
    printf("width=%ld first=%ld\n", whole.cx, first.cx);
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
        rows.push_back(std::string("row=") + row.name + " bar=" + bar +
                       " text=" + Hex(WindowText(GetDlgItem(dlg, row.text))) +
                       " percent=" + Hex(WindowText(GetDlgItem(dlg, row.percent))));
    }
    return rows;
}

void PrintRect(const char *key, const RECT &r) {
    printf("%s=%ld,%ld,%ld,%ld\n", key, r.left, r.top, r.right, r.bottom);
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

double tickOrigin = -1; // the probe's clock at an observed refresh, ms

/* Milliseconds since the last tick, by the phase origin. */
double Phase(double t) {
    return t - tickOrigin - 1000.0 * static_cast<long>((t - tickOrigin) / 1000.0);
}

void PrintPhase(double t) {
    printf("phase=%.0f\n", tickOrigin < 0 ? -1.0 : Phase(t));
}

std::vector<std::string> reference; // the rows at the last mark
double referenceTime = -1;          // the probe's clock at the mark, ms

void Mark(HWND dlg) {
    reference = Snapshot(dlg);
    referenceTime = NowMs();
}

/* Polls the rows every few milliseconds until they differ from the
 * reference; returns the moment of the first snapshot that differs, or -1
 * after `ms`.  A change uses up the mark. */
double WaitChange(HWND dlg, long ms) {
    if (referenceTime < 0)
        Mark(dlg);
    double start = NowMs();
    for (;;) {
        double now = NowMs();
        if (Snapshot(dlg) != reference) {
            referenceTime = -1;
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

/* The words of a command, the command's name first. */
struct Args {
    const std::vector<std::string> &words;

    long Number(size_t i) const {
        return i < words.size() ? strtol(words[i].c_str(), nullptr, 0) : 0;
    }
    std::wstring Text(size_t i) const { return FromHexUtf8(i < words.size() ? words[i] : "-"); }
};

/* The window of the control that argument 1 names, the dialog for
 * "dialog"; where the name names none, it prints the error and gives
 * nullptr. */
HWND NamedWindow(const Found &meter, const Args &args) {
    std::string name = args.words.size() > 1 ? args.words[1] : "";
    if (name == "dialog")
        return meter.wnd;
    int id = ControlId(name);
    HWND wnd = id < 0 ? nullptr : GetDlgItem(meter.wnd, id);
    if (!wnd)
        printf("error=no-control:%s\n", name.empty() ? "-" : name.c_str());
    return wnd;
}

void PrintFound(const Found &meter) {
    DWORD pid = 0, tid = meter.wnd ? GetWindowThreadProcessId(meter.wnd, &pid) : 0;
    printf("window=%p pid=%lu tid=%lu count=%d visible=%d\n", static_cast<void *>(meter.wnd),
           pid, tid, meter.count, meter.wnd && IsWindowVisible(meter.wnd) ? 1 : 0);
}

void CmdFind(const Found &meter, const Args &) {
    PrintFound(meter);
}

void CmdWait(const Found &meter, const Args &args) {
    Found found = meter;
    for (double end = NowMs() + static_cast<double>(args.Number(1));
         (!found.wnd || !IsWindowVisible(found.wnd)) && NowMs() < end; found = FindMeter())
        Sleep(20);
    PrintFound(found);
}

void CmdExtent(const Found &, const Args &args) {
    PrintExtent(args.Text(1));
}

void CmdCodePage(const Found &, const Args &) {
    printf("ansi=%u oem=%u\n", GetACP(), GetOEMCP());
}

void CmdFont(const Found &, const Args &args) {
    printf("font=%d\n", HasFont(args.Text(1)) ? 1 : 0);
}

void CmdRows(const Found &meter, const Args &) {
    for (const std::string &row : Snapshot(meter.wnd))
        printf("%s\n", row.c_str());
}

void CmdState(const Found &meter, const Args &) {
    HWND dlg = meter.wnd;
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    const char *focus = "none";
    if (GetGUIThreadInfo(GetWindowThreadProcessId(dlg, nullptr), &info) && info.hwndFocus)
        focus = info.hwndFocus == dlg ? "dialog" : ControlName(GetDlgCtrlID(info.hwndFocus));
    printf("topmost=%d foreground=%d visible=%d focus=%s\n",
           (GetWindowLongW(dlg, GWL_EXSTYLE) & WS_EX_TOPMOST) ? 1 : 0,
           GetForegroundWindow() == dlg ? 1 : 0, IsWindowVisible(dlg) ? 1 : 0, focus);
    RECT r;
    GetWindowRect(dlg, &r);
    PrintRect("window", r);
    ClientScreenRect(dlg, &r);
    PrintRect("client", r);
}

void CmdText(const Found &meter, const Args &args) {
    if (HWND wnd = NamedWindow(meter, args))
        printf("text=%s\n", Hex(WindowText(wnd)).c_str());
}

/* rect and client: the screen rectangle of a control, whole or its client
 * area. */
void PrintControlRect(const Found &meter, const Args &args, bool client) {
    HWND ctl = NamedWindow(meter, args);
    if (!ctl)
        return;
    RECT r = {0, 0, 0, 0};
    if (client)
        ClientScreenRect(ctl, &r);
    else
        GetWindowRect(ctl, &r);
    PrintRect(client ? "client" : "rect", r);
}

void CmdRect(const Found &meter, const Args &args) {
    PrintControlRect(meter, args, false);
}

void CmdClient(const Found &meter, const Args &args) {
    PrintControlRect(meter, args, true);
}

void CmdCombo(const Found &meter, const Args &) {
    HWND list = GetDlgItem(meter.wnd, IDC_MODE);
    long count = static_cast<long>(Send(list, CB_GETCOUNT, 0, 0));
    printf("count=%ld\n", count);
    for (long i = 0; i < count && i < 64; i++) {
        /* The wide form: Wine hands the text across processes as UTF-16
         * even to the ANSI message. */
        wchar_t buf[256] = {0};
        if (Send(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) < 255)
            Send(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        printf("item=%ld utf8=%s cp932=%s\n", i, Hex(FromWide(buf, CP_UTF8)).c_str(),
               Hex(FromWide(buf, 932)).c_str());
    }
    printf("sel=%ld\n", static_cast<long>(Send(list, CB_GETCURSEL, 0, 0)));
    printf("dropped=%ld\n", static_cast<long>(Send(list, CB_GETDROPPEDSTATE, 0, 0)));
    /* The dropped-down list is a window of its own on the meter's thread;
     * where it shows, its entries' screen rectangles. */
    HWND drop = nullptr;
    EnumThreadWindows(GetWindowThreadProcessId(meter.wnd, nullptr), FindDropList,
                      reinterpret_cast<LPARAM>(&drop));
    for (long i = 0; drop && i < count && i < 64; i++) {
        RECT r = {0, 0, 0, 0};
        Send(drop, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        MapWindowPoints(drop, nullptr, reinterpret_cast<POINT *>(&r), 2);
        printf("itemrect=%ld ", i);
        PrintRect("rect", r);
    }
}

void CmdCloseBox(const Found &meter, const Args &) {
    RECT w, c;
    GetWindowRect(meter.wnd, &w);
    ClientScreenRect(meter.wnd, &c);
    /* Along the middle of the caption, from the right, the first point that
     * the window itself calls its close box. */
    long y = (w.top + c.top) / 2;
    for (long x = w.right - 1; x > w.left; x--) {
        if (Send(meter.wnd, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) {
            printf("x=%ld y=%ld\n", x - 3, y);
            return;
        }
    }
    printf("closebox=none\n");
}

void CmdTimer(const Found &meter, const Args &args) {
    long n = args.Number(1), failed = 0;
    double start = NowMs();
    for (long i = 0; i < n; i++) {
        bool ok;
        Send(meter.wnd, WM_TIMER, static_cast<WPARAM>(args.Number(2)), 0, &ok);
        if (!ok)
            failed++;
    }
    printf("sent=%ld failed=%ld ms=%.0f\n", n, failed, NowMs() - start);
}

void CmdPost(const Found &meter, const Args &args) {
    BOOL ok = PostMessageW(meter.wnd, static_cast<UINT>(args.Number(1)),
                           static_cast<WPARAM>(args.Number(2)),
                           static_cast<LPARAM>(args.Number(3)));
    printf("post=%d\n", ok ? 1 : 0);
}

void CmdSelect(const Found &meter, const Args &args) {
    printf("select=%ld\n", static_cast<long>(Send(GetDlgItem(meter.wnd, IDC_MODE), CB_SETCURSEL,
                                                  static_cast<WPARAM>(args.Number(1)), 0)));
}

void CmdShow(const Found &meter, const Args &args) {
    printf("show=%d\n", ShowWindow(meter.wnd, static_cast<int>(args.Number(1))) ? 1 : 0);
}

void CmdRes(const Found &meter, const Args &) {
    DWORD pid = 0;
    GetWindowThreadProcessId(meter.wnd, &pid);
    HANDLE proc = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    SetLastError(0);
    long gdi = static_cast<long>(GetGuiResources(proc, GR_GDIOBJECTS));
    long user = static_cast<long>(GetGuiResources(proc, GR_USEROBJECTS));
    bool counted = GetLastError() != ERROR_CALL_NOT_IMPLEMENTED;
    if (!counted && OnWine())
        gdi = WineGdiObjects(proc);
    printf("gdi=%ld user=%ld counted=%s\n", gdi, user, counted ? "system" : "table");
    printf("private=%llu\n", PrivateBytes(proc));
    DWORD handles = 0;
    if (GetProcessHandleCount(proc, &handles))
        printf("handles=%lu\n", handles);
    WindowCount wc = {pid, 0};
    EnumWindows(CountTop, reinterpret_cast<LPARAM>(&wc));
    printf("windows=%d\n", wc.count);
    CloseHandle(proc);
}

void CmdMark(const Found &meter, const Args &) {
    Mark(meter.wnd);
}

void CmdSync(const Found &meter, const Args &args) {
    double start = referenceTime < 0 ? NowMs() : referenceTime;
    double at = WaitChange(meter.wnd, args.Number(1));
    if (at < 0) {
        printf("changed=none\n");
        return;
    }
    tickOrigin = at;
    printf("changed=%.0f\n", at - start);
}

void CmdXWindow(const Found &meter, const Args &) {
    printf("xwindow=%lu\n", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(
                                GetPropA(meter.wnd, "__wine_x11_whole_window"))));
}

void CmdIdle(const Found &meter, const Args &args) {
    double elapsed = 0;
    Idle idle = WaitIdle(meter.wnd, args.Number(1), &elapsed);
    if (idle == kBusy)
        printf("error=busy ms=%.0f\n", elapsed);
    else
        printf("%s=%.0f\n", idle == kGone ? "gone" : "idle", elapsed);
}

void CmdPhase(const Found &, const Args &) {
    PrintPhase(NowMs());
}

void CmdSleepPhase(const Found &meter, const Args &args) {
    if (tickOrigin >= 0) {
        double wait = static_cast<double>(args.Number(1)) - Phase(NowMs());
        if (wait < 0)
            wait += 1000;
        Sleep(static_cast<DWORD>(wait));
    }
    PrintPhase(NowMs());
    Mark(meter.wnd);
}

struct Command {
    const char *name;
    bool needsWindow; // answers error=no-window where no meter window is open
    void (*run)(const Found &meter, const Args &args);
};

const Command kCommands[] = {
    {"find", false, CmdFind},
    {"wait", false, CmdWait},
    {"extent", false, CmdExtent},
    {"codepage", false, CmdCodePage},
    {"font", false, CmdFont},
    {"rows", true, CmdRows},
    {"state", true, CmdState},
    {"text", true, CmdText},
    {"rect", true, CmdRect},
    {"client", true, CmdClient},
    {"combo", true, CmdCombo},
    {"closebox", true, CmdCloseBox},
    {"timer", true, CmdTimer},
    {"post", true, CmdPost},
    {"select", true, CmdSelect},
    {"show", true, CmdShow},
    {"res", true, CmdRes},
    {"mark", true, CmdMark},
    {"sync", true, CmdSync},
    {"xwindow", true, CmdXWindow},
    {"idle", true, CmdIdle},
    {"phase", true, CmdPhase},
    {"sleepphase", true, CmdSleepPhase},
};

void RunCommand(const std::vector<std::string> &words) {
    for (const Command &command : kCommands) {
        if (words[0] != command.name)
            continue;
        Found meter = FindMeter();
        if (command.needsWindow && !meter.wnd)
            printf("error=no-window\n");
        else
            command.run(meter, Args{words});
        return;
    }
    printf("error=unknown-command:%s\n", words[0].c_str());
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
        RunCommand(words);
    if (notAnswering)
        printf("error=not-answering\n");
    printf(".\n");
    fflush(stdout);
}

} // namespace

int main() {
    char line[512];
    while (fgets(line, sizeof line, stdin)) {
        std::vector<std::string> words = Split(line);
        if (!words.empty() && words[0] == "quit")
            break;
        Run(words);
    }
    return 0;
}
