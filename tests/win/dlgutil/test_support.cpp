#include "test_support.h"

#include <gtest/gtest.h>

#include "dlgutil/dlgutil.h"
#include "tests/win/message_names.h"

std::vector<Command> commands;

namespace {

// How long a wait for an event may take before the test gives up on it: a
// wait ends as soon as the event has come, so the bound costs only a failing
// test, and it leaves room for a machine whose every core is busy.
const DWORD kPatienceMs = 60000;

INT_PTR CALLBACK TestDlgProc(HWND, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
        // What a dialog does at each click of a remapped control: ask
        // whether the right button made it.
        commands.push_back({LOWORD(wParam), HIWORD(wParam),
                            DlgRightButtonHook(1, nullptr, 0, nullptr, nullptr, nullptr)});
        return TRUE;
    }
    return FALSE;
}

const char kWindowClass[] = "DlgUtilTestWindow";

std::vector<WindowPos> windowPosCalls;
ImportHook *windowPosHook;
bool windowPosAnswering;
BOOL windowPosAnswer;

BOOL WINAPI RecordingSetWindowPos(HWND wnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
    windowPosCalls.push_back({wnd, after, x, y, cx, cy, flags});
    BOOL ok = windowPosHook->Original<decltype(&SetWindowPos)>()(wnd, after, x, y, cx, cy, flags);
    return windowPosAnswering ? windowPosAnswer : ok;
}

} // namespace

void PrintTo(const WindowPos &p, std::ostream *os) {
#define SWP_FLAG(f)                                                                                \
    { f, f, #f }
    static const std::vector<FlagName> kFlags = {
        SWP_FLAG(SWP_NOSIZE),         SWP_FLAG(SWP_NOMOVE),         SWP_FLAG(SWP_NOZORDER),
        SWP_FLAG(SWP_NOREDRAW),       SWP_FLAG(SWP_NOACTIVATE),     SWP_FLAG(SWP_FRAMECHANGED),
        SWP_FLAG(SWP_SHOWWINDOW),     SWP_FLAG(SWP_HIDEWINDOW),     SWP_FLAG(SWP_NOCOPYBITS),
        SWP_FLAG(SWP_NOOWNERZORDER),  SWP_FLAG(SWP_NOSENDCHANGING), SWP_FLAG(SWP_DEFERERASE),
        SWP_FLAG(SWP_ASYNCWINDOWPOS),
    };
#undef SWP_FLAG
    *os << "SetWindowPos(" << Hex(reinterpret_cast<ULONG_PTR>(p.wnd)) << ", after "
        << Hex(reinterpret_cast<ULONG_PTR>(p.after)) << ", " << p.x << ", " << p.y << ", " << p.cx
        << " x " << p.cy << ", " << FlagNames(p.flags, kFlags) << ")";
}

WindowPosRecorder::WindowPosRecorder()
    : hook_("user32.dll", "SetWindowPos", reinterpret_cast<void *>(RecordingSetWindowPos)) {
    windowPosCalls.clear();
    windowPosHook = &hook_;
    windowPosAnswering = false;
}

WindowPosRecorder::~WindowPosRecorder() {
    windowPosHook = nullptr;
}

const std::vector<WindowPos> &WindowPosRecorder::calls() const {
    return windowPosCalls;
}

void WindowPosRecorder::AnswerWith(BOOL answer) {
    windowPosAnswering = true;
    windowPosAnswer = answer;
}

std::vector<HWND> ZOrder(HWND parent) {
    std::vector<HWND> order;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        order.push_back(c);
    return order;
}

bool WaitsForPaint(HWND wnd, POINT pt) {
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    bool waits = GetUpdateRgn(wnd, rgn, FALSE) != ERROR && PtInRegion(rgn, pt.x, pt.y);
    DeleteObject(rgn);
    return waits;
}

TestDialog::TestDialog(int templateId, int x, int y)
    : wnd_(CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(templateId), nullptr,
                              TestDlgProc, 0)) {
    EXPECT_NE(wnd_, nullptr) << "dialog template " << templateId;
    SetWindowPos(wnd_, HWND_TOP, x, y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    Drain();
}

TestDialog::~TestDialog() {
    DestroyWindow(wnd_);
    Drain();
}

TestWindow::TestWindow(DWORD style, int x, int y, int width, int height, HWND owner,
                       DWORD exStyle) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kWindowClass;
    RegisterClassA(&wc); // fails harmlessly once the class is registered
    wnd_ = CreateWindowExA(exStyle, kWindowClass, "test", style, x, y, width, height, owner,
                           nullptr, wc.hInstance, nullptr);
    EXPECT_NE(wnd_, nullptr);
    Drain();
}

TestWindow::~TestWindow() {
    DestroyWindow(wnd_);
    Drain();
}

bool PumpUntil(const std::function<bool()> &done) {
    DWORD start = GetTickCount();
    for (;;) {
        Drain();
        if (done())
            return true;
        DWORD spent = GetTickCount() - start;
        if (spent >= kPatienceMs)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
}

bool Xdo(const std::string &args) {
    // Wine's start runs a Unix program with /unix and waits for it with
    // /wait; the Unix environment, and with it DISPLAY, is passed on.
    std::string cmd = "start.exe /wait /unix /usr/bin/xdotool " + args;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi;
    if (!CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &si, &pi))
        return false;
    CloseHandle(pi.hThread);
    bool ended = PumpUntil([&] { return WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0; });
    if (!ended)
        TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hProcess);
    return ended;
}

POINT Centre(HWND wnd) {
    RECT r;
    GetWindowRect(wnd, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

RECT RectInParent(HWND wnd) {
    RECT r;
    GetWindowRect(wnd, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(wnd), reinterpret_cast<POINT *>(&r), 2);
    return r;
}
