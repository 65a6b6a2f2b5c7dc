// The meter dialog's procedure: what the start leaves behind and what each
// message does.
#include "meter_fixture.h"

#include <windows.h>
#include <commctrl.h>

#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/meter.h"
#include "app/res/resource.h"
#include "tests/win/import_hook.h"
#include "tests/win/message_names.h"
#include "tests/win/window_support.h"

namespace {

bool Topmost(HWND wnd) {
    return (GetWindowLongA(wnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

bool ClosePosted(HWND wnd) {
    MSG msg;
    return PeekMessageA(&msg, wnd, WM_CLOSE, WM_CLOSE, PM_REMOVE) != 0;
}

struct TimerCall {
    HWND wnd;
    UINT_PTR id;
    UINT ms;
    TIMERPROC proc;
};
std::vector<TimerCall> timerCalls;
ImportHook *setTimerHook;

UINT_PTR WINAPI RecordingSetTimer(HWND wnd, UINT_PTR id, UINT ms, TIMERPROC proc) {
    timerCalls.push_back({wnd, id, ms, proc});
    return setTimerHook->Original<decltype(&SetTimer)>()(wnd, id, ms, proc);
}

TEST_F(MeterTest, StartPreparesBarsListWindowIconsAndTimer) {
    ImportHook hook("user32.dll", "SetTimer", reinterpret_cast<void *>(RecordingSetTimer));
    ASSERT_TRUE(hook.Installed());
    setTimerHook = &hook;
    timerCalls.clear();
    SetErrorMode(0);
    Open();

    for (int id = IDC_ALL_BAR; id <= IDC_F_BAR; id++) {
        PBRANGE range;
        SendDlgItemMessageA(dlg, id, PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&range));
        EXPECT_EQ(range.iLow, 0) << "bar " << id;
        EXPECT_EQ(range.iHigh, 100) << "bar " << id;
        EXPECT_EQ(Send(GetDlgItem(dlg, id), PBM_SETSTEP, 1), 1) << "step of bar " << id;
    }

    EXPECT_TRUE(Topmost(dlg));
    EXPECT_TRUE(IsWindowVisible(dlg));

    HANDLE icon = LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_METER), IMAGE_ICON, 0,
                             0, LR_SHARED);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(Send(dlg, WM_GETICON, ICON_BIG), icon) << "ICON_BIG";
    EXPECT_EQ(Send(dlg, WM_GETICON, ICON_SMALL), icon) << "ICON_SMALL";

    EXPECT_NE(SetErrorMode(0) & SEM_FAILCRITICALERRORS, 0u);

    ASSERT_EQ(timerCalls.size(), 1u);
    EXPECT_EQ(timerCalls[0].wnd, dlg);
    EXPECT_EQ(timerCalls[0].id, 1u);
    EXPECT_EQ(timerCalls[0].ms, 1000u);
    EXPECT_EQ(timerCalls[0].proc, nullptr);
    EXPECT_TRUE(KillTimer(dlg, 1)); // it runs

    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDC_MODE));
}

// Both icons are the 32-pixel icon at its own size.
TEST_F(MeterTest, BothIconsAreTheIconAtItsOwnSize) {
    Open();
    for (WPARAM which : {ICON_BIG, ICON_SMALL}) {
        HICON icon = reinterpret_cast<HICON>(SendMessageW(dlg, WM_GETICON, which, 0));
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(icon, &info)) << "icon " << which;
        BITMAP bitmap = {};
        GetObjectA(info.hbmColor, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, 32) << "icon " << which;
        EXPECT_EQ(bitmap.bmHeight, 32) << "icon " << which;
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
}

// The dialog is a Unicode window and its list holds the entries as UTF-16,
// whatever the system's code page: nothing goes through it.
TEST_F(MeterTest, TheListHoldsTheThreeModesInUnicodeWithFreeSelected) {
    Open();
    EXPECT_TRUE(IsWindowUnicode(dlg));
    HWND list = GetDlgItem(dlg, IDC_MODE);
    EXPECT_TRUE(IsWindowUnicode(list));
    const wchar_t *names[] = {L"使用容量(％)", L"空き容量(％)", L"全容量"};
    ASSERT_EQ(Send(list, CB_GETCOUNT), 3);
    for (int i = 0; i < 3; i++) {
        wchar_t got[32] = {};
        ASSERT_LT(Send(list, CB_GETLBTEXTLEN, i), 32);
        SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(got));
        EXPECT_EQ(std::wstring(got), std::wstring(names[i])) << "entry " << i;
    }
    EXPECT_EQ(Mode(Send(list, CB_GETCURSEL)), Mode(MODE_FREE));
}

// What each message gives back and sets off.  Refreshes are counted by the
// disk queries, six each.
TEST_F(MeterTest, EachMessageHasItsResultAndEffect) {
    const struct {
        const char *what;
        UINT msg;
        WPARAM wParam;
        bool list; // lParam: the list's window, else 0
        INT_PTR result;
        int refreshes;
        bool closes;
    } cases[] = {
        {"timer 1", WM_TIMER, 1, false, TRUE, 1, false},
        {"timer 0", WM_TIMER, 0, false, TRUE, 1, false},
        {"timer 0xBEEF", WM_TIMER, 0xBEEF, false, TRUE, 1, false},
        {"list changed", WM_COMMAND, MAKEWPARAM(IDC_MODE, CBN_SELCHANGE), true, TRUE, 1, false},
        {"list dropped", WM_COMMAND, MAKEWPARAM(IDC_MODE, CBN_DROPDOWN), true, FALSE, 0, false},
        {"list focused", WM_COMMAND, MAKEWPARAM(IDC_MODE, CBN_SETFOCUS), true, FALSE, 0, false},
        {"Enter", WM_COMMAND, IDOK, false, FALSE, 0, false},
        {"other id", WM_COMMAND, IDC_ALL_TEXT, false, FALSE, 0, false},
        {"Escape", WM_COMMAND, IDCANCEL, false, TRUE, 0, true},
        {"end of session", WM_ENDSESSION, TRUE, false, TRUE, 0, true},
        {"cancelled end of session", WM_ENDSESSION, FALSE, false, TRUE, 0, true},
        {"colours changed", WM_SYSCOLORCHANGE, 0, false, TRUE, 0, false},
        {"mouse moved", WM_MOUSEMOVE, 0, false, FALSE, 0, false},
        {"right button down", WM_RBUTTONDOWN, 0, false, FALSE, 0, false},
        // TRUE lets the dialog manager focus the list; the activation at the
        // start focuses it as well, so only the result tells.  Last, as it
        // fills the list again.
        {"start", WM_INITDIALOG, 0, false, TRUE, 1, false},
    };
    Open();
    HWND list = GetDlgItem(dlg, IDC_MODE);
    for (const auto &c : cases) {
        ClosePosted(dlg);
        events.clear();
        LPARAM lParam = c.list ? reinterpret_cast<LPARAM>(list) : 0;
        SCOPED_TRACE(testing::Message() << c.what << ": " << (Message{c.msg, c.wParam, lParam}));
        EXPECT_EQ(Call(MeterDlgProc, dlg, c.msg, c.wParam, lParam), c.result);
        EXPECT_EQ(Queries(), 6 * c.refreshes);
        EXPECT_EQ(ClosePosted(dlg), c.closes);
        EXPECT_TRUE(IsWindowVisible(dlg));
    }
}

// The arguments that a handler does not read, given values that the real
// sender of the message never gives: the result and the effect stay.
TEST_F(MeterTest, EachMessageHasItsResultAndEffectWhateverItsUnreadArguments) {
    const struct {
        const char *what;
        UINT msg;
        WPARAM wParam;
        LPARAM lParam; // the list's window where `list` is set
        bool list;
        INT_PTR result;
        int refreshes;
        bool closes;
    } cases[] = {
        {"timer -1", WM_TIMER, static_cast<WPARAM>(-1), 0, false, TRUE, 1, false},
        {"timer of a procedure", WM_TIMER, 1, 0x401000, false, TRUE, 1, false},
        {"cancel from a control", WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0, true, TRUE, 0,
         true},
        {"end of session at log-off", WM_ENDSESSION, TRUE, static_cast<LPARAM>(ENDSESSION_LOGOFF),
         false, TRUE, 0, true},
        {"end of session, an application asked to close", WM_ENDSESSION, 2,
         ENDSESSION_CLOSEAPP | ENDSESSION_CRITICAL, false, TRUE, 0, true},
        {"cancelled log-off", WM_ENDSESSION, FALSE, static_cast<LPARAM>(ENDSESSION_LOGOFF), false,
         TRUE, 0, true},
        {"colours changed, with arguments", WM_SYSCOLORCHANGE, 1, -1, false, TRUE, 0, false},
        // Last, as it fills the list again.
        {"start with an initial value", WM_INITDIALOG, 0, 12345, true, TRUE, 1, false},
    };
    Open();
    HWND list = GetDlgItem(dlg, IDC_MODE);
    for (const auto &c : cases) {
        ClosePosted(dlg);
        events.clear();
        LPARAM lParam = c.list ? reinterpret_cast<LPARAM>(list) : c.lParam;
        SCOPED_TRACE(testing::Message() << c.what << ": " << (Message{c.msg, c.wParam, lParam}));
        EXPECT_EQ(Call(MeterDlgProc, dlg, c.msg, c.wParam, lParam), c.result);
        EXPECT_EQ(Queries(), 6 * c.refreshes);
        EXPECT_EQ(ClosePosted(dlg), c.closes);
        EXPECT_TRUE(IsWindowVisible(dlg));
    }
}

// The notification codes of the commands, in WM_COMMAND's high word: all,
// or those of the controls and a few beyond, for a command that posts.
std::vector<WORD> AllCodes() {
    std::vector<WORD> codes;
    for (unsigned code = 0; code <= 0xFFFF; code++)
        codes.push_back(static_cast<WORD>(code));
    return codes;
}

const WORD kSomeCodes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0x100, 0x7FFF, 0x8000, 0xFFFE, 0xFFFF};

// "1653 with codes 7, 9 and 3 more", the commands of one id that did what
// they should not have.
std::string Commands(WORD id, const std::vector<WORD> &codes) {
    std::string text = std::to_string(id) + " with codes";
    for (size_t i = 0; i < codes.size() && i < 2; i++)
        text += (i == 0 ? " " : ", ") + std::to_string(codes[i]);
    if (codes.size() > 2)
        text += " and " + std::to_string(codes.size() - 2) + " more";
    return text;
}

// The cancel command closes by its id alone, whatever notification code
// comes with it: the Escape key's 0, an accelerator's 1, or any other.
TEST_F(MeterTest, TheCancelCommandClosesWhateverItsNotificationCode) {
    Open();
    std::vector<WORD> wrong;
    for (WORD code : kSomeCodes) {
        ClosePosted(dlg);
        const bool handled = MeterDlgProc(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, code), 0) == TRUE;
        if (!handled || !ClosePosted(dlg))
            wrong.push_back(code);
    }
    EXPECT_TRUE(wrong.empty()) << "not handled as a close: " << Commands(IDCANCEL, wrong);
    EXPECT_EQ(Queries(), 6) << "the start's refresh alone";
}

// The list refreshes on a change of its selection alone, and no other id
// does anything, whatever its code.
TEST_F(MeterTest, OnlyTheListsSelectionChangeRefreshesAndNoOtherCommandIsHandled) {
    const WORD ids[] = {0, IDOK, 3, IDC_ALL_TEXT, IDC_PANEL, IDC_MODE - 1, IDC_MODE + 1, 0xFFFF};
    Open();
    const LPARAM list = reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDC_MODE));
    events.clear();
    std::vector<WORD> listWrong;
    for (WORD code : AllCodes()) {
        const INT_PTR want = code == CBN_SELCHANGE;
        const size_t before = events.size();
        const INT_PTR got = MeterDlgProc(dlg, WM_COMMAND, MAKEWPARAM(IDC_MODE, code), list);
        if (got != want || (events.size() != before) != (code == CBN_SELCHANGE))
            listWrong.push_back(code);
    }
    EXPECT_TRUE(listWrong.empty())
        << "handled as a selection change, or not: " << Commands(IDC_MODE, listWrong);
    for (WORD id : ids) {
        std::vector<WORD> wrong;
        for (WORD code : AllCodes())
            if (MeterDlgProc(dlg, WM_COMMAND, MAKEWPARAM(id, code), 0) != FALSE)
                wrong.push_back(code);
        EXPECT_TRUE(wrong.empty()) << "handled: " << Commands(id, wrong);
    }
    EXPECT_EQ(Queries(), 6) << "one refresh, for the selection change";
    EXPECT_FALSE(ClosePosted(dlg));
}

// Escape and a change of the list's selection leave the focus with the
// window that lParam names, whichever it is, and with none for null.
TEST_F(MeterTest, CommandsLeaveTheFocusWithTheWindowThatLParamNames) {
    const struct {
        const char *what;
        WPARAM wParam;
        int target; // control id, 0 for null
    } cases[] = {
        {"Escape naming the list", MAKEWPARAM(IDCANCEL, 0), IDC_MODE},
        {"cancel of code 1 naming the panel", MAKEWPARAM(IDCANCEL, 1), IDC_PANEL},
        {"selection change naming no window", MAKEWPARAM(IDC_MODE, CBN_SELCHANGE), 0},
        {"selection change naming the panel", MAKEWPARAM(IDC_MODE, CBN_SELCHANGE), IDC_PANEL},
    };
    Open();
    auto name = [this](HWND w) -> std::string {
        return w == nullptr ? "no window" : "control " + std::to_string(GetDlgCtrlID(w));
    };
    for (const auto &c : cases) {
        HWND target = c.target != 0 ? GetDlgItem(dlg, c.target) : nullptr;
        // the focus somewhere else first
        SetFocus(GetDlgItem(dlg, c.target == IDC_MODE ? IDC_PANEL : IDC_MODE));
        ASSERT_NE(GetFocus(), target) << c.what;
        MeterDlgProc(dlg, WM_COMMAND, c.wParam, reinterpret_cast<LPARAM>(target));
        ClosePosted(dlg);
        EXPECT_EQ(name(GetFocus()), name(target)) << c.what;
    }
}

TEST_F(MeterTest, ChoosingAModeRefreshesAtOnceAndKeepsTheFocusOnTheList) {
    drives[2] = {true, 80026361856ull, 40013180928ull};
    Open();
    HWND list = GetDlgItem(dlg, IDC_MODE);
    SendMessageA(list, CB_SETCURSEL, MODE_TOTAL, 0);
    SetFocus(nullptr);
    MeterDlgProc(dlg, WM_COMMAND, MAKEWPARAM(IDC_MODE, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
    EXPECT_EQ(ReadRow(2), (Row{"80,026,361,856( 74.530GB) ", "100.0% ", 100}));
    EXPECT_EQ(GetFocus(), list);
}

TEST_F(MeterTest, EscapeLeavesNoWindowWithTheFocus) {
    Open();
    ASSERT_NE(GetFocus(), nullptr);
    MeterDlgProc(dlg, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(MeterTest, CloseKillsTheTimer) {
    Open();
    EXPECT_EQ(Call(MeterDlgProc, dlg, WM_CLOSE, 0, 0), TRUE);
    EXPECT_FALSE(KillTimer(dlg, 1)); // already gone
}

TEST_F(MeterTest, DoubleClicksMoveTheWindowInAndOutOfTheTopmostBand) {
    const struct {
        UINT msg;
        bool topmost;
    } steps[] = {
        {WM_RBUTTONDBLCLK, false}, {WM_RBUTTONDBLCLK, false}, {WM_LBUTTONDBLCLK, true},
        {WM_LBUTTONDBLCLK, true},  {WM_RBUTTONDBLCLK, false},
    };
    Open();
    for (const auto &s : steps) {
        EXPECT_EQ(Call(MeterDlgProc, dlg, s.msg, MK_LBUTTON, MAKELPARAM(5, 5)), TRUE);
        EXPECT_EQ(Topmost(dlg), s.topmost) << "after " << MessageName(s.msg);
        EXPECT_TRUE(IsWindowVisible(dlg));
    }
}

// Whether `upper` lies above `lower` in the z-order of top-level windows.
bool Above(HWND upper, HWND lower) {
    for (HWND w = GetWindow(upper, GW_HWNDNEXT); w != nullptr; w = GetWindow(w, GW_HWNDNEXT))
        if (w == lower)
            return true;
    return false;
}

// "(0, 0)-(300, 200)".
std::string RectText(const RECT &r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

// Each double-click shows the window, activates it and puts it on top of
// its band, above another window of that band that was above it, and
// leaves its place and size as they were.
TEST_F(MeterTest, ADoubleClickShowsActivatesAndRaisesTheWindowInPlace) {
    const struct {
        UINT msg;
        DWORD otherExStyle; // of a window of the band the dialog goes into
        bool topmost;
    } cases[] = {
        {WM_LBUTTONDBLCLK, WS_EX_TOPMOST, true},
        {WM_RBUTTONDBLCLK, 0, false},
        {WM_LBUTTONDBLCLK, 0, true},
    };
    Open();
    for (const auto &c : cases) {
        SCOPED_TRACE(MessageName(c.msg) + (c.otherExStyle != 0 ? ", another window topmost"
                                                               : ", another window not topmost"));
        HWND other = CreateWindowExA(c.otherExStyle, "Static", "other", WS_POPUP | WS_VISIBLE, 0, 0,
                                     50, 50, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(other, nullptr);
        const bool otherTopmost = c.otherExStyle != 0;
        SetActiveWindow(other);
        ShowWindow(dlg, SW_HIDE);
        // The dialog goes right behind the other window where it can (a
        // topmost dialog stays above a window of the lower band), at a
        // place of its own.
        SetWindowPos(dlg, other, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        RECT before, after;
        GetWindowRect(dlg, &before);
        ASSERT_EQ(Above(other, dlg), otherTopmost || !Topmost(dlg)) << "before the double-click";
        MeterDlgProc(dlg, c.msg, 0, MAKELPARAM(5, 5));
        EXPECT_TRUE(IsWindowVisible(dlg));
        EXPECT_EQ(GetActiveWindow(), dlg);
        EXPECT_EQ(Topmost(dlg), c.topmost);
        // Wine workaround: Wine puts a window that leaves the topmost band
        // right behind the top window of the band below, where Windows puts
        // it above that window.
        if (c.topmost) {
            EXPECT_TRUE(Above(dlg, other)) << "the dialog above the other window of its band";
        }
        GetWindowRect(dlg, &after);
        EXPECT_TRUE(EqualRect(&before, &after))
            << "moved from " << RectText(before) << " to " << RectText(after);
        DestroyWindow(other);
    }
}

// The background erasures that the dialog's repaints ask for.
int erasures;

void CountErasures(HWND, UINT msg, WPARAM, LPARAM) {
    erasures += msg == WM_ERASEBKGND;
}

// A change of the system's colours repaints the whole client area, its
// background erased first.
TEST_F(MeterTest, AChangeOfTheSystemColoursRepaintsTheWholeWindow) {
    Open();
    UpdateWindow(dlg);
    ValidateRect(dlg, nullptr);
    RECT update, client;
    ASSERT_FALSE(GetUpdateRect(dlg, &update, FALSE)) << "nothing to paint before";
    EXPECT_EQ(Call(MeterDlgProc, dlg, WM_SYSCOLORCHANGE, 0, 0), TRUE);
    ASSERT_TRUE(GetUpdateRect(dlg, &update, FALSE));
    GetClientRect(dlg, &client);
    EXPECT_TRUE(EqualRect(&update, &client))
        << "the update rectangle " << RectText(update) << ", the client area " << RectText(client);
    erasures = 0;
    {
        WindowSpy spy(dlg, CountErasures);
        UpdateWindow(dlg);
    }
    EXPECT_EQ(erasures, 1);
}

// The dialog's own procedure, swapped in to see the message that starts the
// system's move loop without running it.
WNDPROC dialogProc;
std::vector<Message> captionPresses;

LRESULT CALLBACK CatchCaptionPress(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCLBUTTONDOWN) {
        captionPresses.push_back({msg, wParam, lParam});
        return 0;
    }
    return CallWindowProcA(dialogProc, wnd, msg, wParam, lParam);
}

TEST_F(MeterTest, ALeftPressOnTheClientAreaDragsLikeTheCaption) {
    Open();
    dialogProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(dlg, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CatchCaptionPress)));
    captionPresses.clear();
    EXPECT_EQ(Call(MeterDlgProc, dlg, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 40)), TRUE);
    EXPECT_EQ(captionPresses, (std::vector<Message>{{WM_NCLBUTTONDOWN, HTCAPTION, 0}}));
    SetWindowLongPtrA(dlg, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(dialogProc));
}

// ---- The modal dialog, as the program runs it

struct Modal {
    UINT msg; // sent to the dialog, or posted to the focus for WM_KEYDOWN
    WPARAM wParam;
    int ticks; // of the test's own timer
    HWND dlg;
    std::string caption; // in UTF-8
    std::vector<std::string> calls;
    HWND owner;         // of the dialog
    bool unicode;       // the dialog a Unicode window
    HINSTANCE instance; // of the dialog
    bool icon;          // the dialog has its big icon
};
Modal modal;
ImportHook *killTimerHook, *endDialogHook;

BOOL WINAPI RecordingKillTimer(HWND wnd, UINT_PTR id) {
    if (wnd != nullptr && wnd == modal.dlg)
        modal.calls.push_back("KillTimer " + std::to_string(id));
    return killTimerHook->Original<decltype(&KillTimer)>()(wnd, id);
}

BOOL WINAPI RecordingEndDialog(HWND wnd, INT_PTR result) {
    if (wnd == modal.dlg)
        modal.calls.push_back("EndDialog " + std::to_string(result));
    return endDialogHook->Original<decltype(&EndDialog)>()(wnd, result);
}

BOOL CALLBACK FindDialogClass(HWND wnd, LPARAM found) {
    wchar_t cls[16] = L"";
    GetClassNameW(wnd, cls, 16);
    if (lstrcmpW(cls, L"#32770") != 0)
        return TRUE;
    *reinterpret_cast<HWND *>(found) = wnd;
    return FALSE;
}

// The dialog that this thread's modal loop runs: the thread's own top-level
// window of the dialog class, found by that alone, so that the caption is
// checked and not searched for.
HWND ThreadDialog() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialogClass, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::string Caption(HWND wnd) {
    wchar_t text[64] = L"";
    GetWindowTextW(wnd, text, 64);
    return Utf8(text);
}

// Runs inside the dialog's modal loop: sends the message once the dialog is
// there, and ends a dialog that did not close after many more ticks.
void CALLBACK ModalTick(HWND, UINT, UINT_PTR, DWORD) {
    HWND dlg = ThreadDialog();
    if (dlg == nullptr)
        return;
    modal.dlg = dlg;
    if (modal.ticks++ != 0) {
        if (modal.ticks == 50)
            endDialogHook->Original<decltype(&EndDialog)>()(dlg, 99);
        return;
    }
    modal.caption = Caption(dlg);
    modal.owner = GetWindow(dlg, GW_OWNER);
    modal.unicode = IsWindowUnicode(dlg) != 0;
    modal.instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(dlg, GWLP_HINSTANCE));
    modal.icon = SendMessageW(dlg, WM_GETICON, ICON_BIG, 0) != 0;
    if (modal.msg == WM_KEYDOWN) {
        PostMessageA(GetFocus(), WM_KEYDOWN, modal.wParam, 1);
        PostMessageA(GetFocus(), WM_KEYUP, modal.wParam, 0xC0000001);
    } else {
        SendMessageA(dlg, modal.msg, modal.wParam, 0);
    }
}

INT_PTR OpenModal() {
    return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_METER), nullptr,
                           MeterDlgProc, 0);
}

// The program's entry, as the run-time start-up calls it.
INT_PTR StartProgram() {
    char commandLine[] = "";
    return WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWDEFAULT);
}

// Runs the modal dialog, as `open` opens it, until the message ends it.
INT_PTR RunModal(UINT msg, WPARAM wParam, INT_PTR (*open)() = OpenModal) {
    modal = Modal{msg, wParam, 0, nullptr, "", {}, nullptr, false, nullptr, false};
    UINT_PTR tick = SetTimer(nullptr, 0, 10, ModalTick);
    INT_PTR result = open();
    KillTimer(nullptr, tick);
    return result;
}

TEST_F(MeterTest, TheModalDialogEndsWithOneAfterItsTimerIsKilled) {
    const struct {
        const char *what;
        UINT msg;
        WPARAM wParam;
    } cases[] = {
        {"close box", WM_CLOSE, 0},
        {"system menu close", WM_SYSCOMMAND, SC_CLOSE},
        {"Escape key", WM_KEYDOWN, VK_ESCAPE},
        {"cancel command", WM_COMMAND, IDCANCEL},
        {"end of session", WM_ENDSESSION, TRUE},
        {"cancelled end of session", WM_ENDSESSION, FALSE},
    };
    ImportHook kill("user32.dll", "KillTimer", reinterpret_cast<void *>(RecordingKillTimer));
    ImportHook end("user32.dll", "EndDialog", reinterpret_cast<void *>(RecordingEndDialog));
    ASSERT_TRUE(kill.Installed());
    ASSERT_TRUE(end.Installed());
    killTimerHook = &kill;
    endDialogHook = &end;
    for (const auto &c : cases) {
        EXPECT_EQ(RunModal(c.msg, c.wParam), 1) << c.what;
        EXPECT_EQ(modal.caption, "ディスク容量のメータ表示") << c.what;
        EXPECT_EQ(modal.calls, (std::vector<std::string>{"KillTimer 1", "EndDialog 1"})) << c.what;
    }
}

// The entry opens the dialog as a Unicode window of no owner, of the
// program's instance, which the start loads the icons from, and returns what
// the dialog ends with as the exit code.
TEST_F(MeterTest, TheEntryRunsTheDialogAndReturnsItsResult) {
    ImportHook end("user32.dll", "EndDialog", reinterpret_cast<void *>(RecordingEndDialog));
    ASSERT_TRUE(end.Installed());
    endDialogHook = &end;
    EXPECT_EQ(RunModal(WM_CLOSE, 0, StartProgram), 1);
    EXPECT_EQ(modal.caption, "ディスク容量のメータ表示");
    EXPECT_EQ(modal.owner, nullptr);
    EXPECT_TRUE(modal.unicode);
    EXPECT_EQ(modal.instance, GetModuleHandleW(nullptr));
    EXPECT_TRUE(modal.icon);
    // what the dialog is ended with, the test's 99 here, is what the entry returns
    EXPECT_EQ(RunModal(WM_KEYDOWN, VK_RETURN, StartProgram), 99);
}

// What the entry asks DialogBoxParamW for, seen at the call, and what the
// call answers in place of the dialog.
struct DialogBoxCall {
    HINSTANCE instance;
    LPCWSTR name;
    HWND owner;
    DLGPROC proc;
    LPARAM init;
};
std::vector<DialogBoxCall> dialogBoxCalls;
INT_PTR dialogBoxAnswer;

INT_PTR WINAPI AnsweringDialogBox(HINSTANCE instance, LPCWSTR name, HWND owner, DLGPROC proc,
                                  LPARAM init) {
    dialogBoxCalls.push_back({instance, name, owner, proc, init});
    return dialogBoxAnswer;
}

// The entry asks for the dialog of the program's instance, the template as
// an integer id, no owner at all (Wine takes the desktop for none, so only
// the call tells), the meter's procedure and 0, whatever it is started with;
// and it returns what the call answers, a failure's -1 and 0 as well.
TEST_F(MeterTest, TheEntryOpensTheDialogWithNoOwnerAndReturnsWhatTheCallAnswers) {
    char noArguments[] = "", arguments[] = "/x \"y z\"";
    const struct {
        const char *what;
        HINSTANCE previous;
        char *commandLine;
        int show;
        INT_PTR answer;
    } cases[] = {
        {"a normal close", nullptr, noArguments, SW_SHOWDEFAULT, 1},
        {"a dialog that cannot be made", nullptr, noArguments, SW_SHOWDEFAULT, -1},
        {"an owner that is not a window", nullptr, noArguments, SW_SHOWDEFAULT, 0},
        {"arguments, hidden", reinterpret_cast<HINSTANCE>(0x10000000), arguments, SW_HIDE, 1},
        {"minimised", nullptr, arguments, SW_SHOWMINNOACTIVE, 7},
    };
    ImportHook hook("user32.dll", "DialogBoxParamW", reinterpret_cast<void *>(AnsweringDialogBox));
    ASSERT_TRUE(hook.Installed());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        dialogBoxCalls.clear();
        dialogBoxAnswer = c.answer;
        EXPECT_EQ(WinMain(GetModuleHandleA(nullptr), c.previous, c.commandLine, c.show), c.answer);
        ASSERT_EQ(dialogBoxCalls.size(), 1u);
        const DialogBoxCall &call = dialogBoxCalls[0];
        EXPECT_EQ(call.instance, GetModuleHandleA(nullptr));
        EXPECT_TRUE(IS_INTRESOURCE(call.name));
        EXPECT_EQ(reinterpret_cast<ULONG_PTR>(call.name), static_cast<ULONG_PTR>(IDD_METER));
        EXPECT_EQ(call.owner, nullptr) << "the desktop is " << GetDesktopWindow();
        EXPECT_EQ(call.proc, MeterDlgProc);
        EXPECT_EQ(call.init, 0);
    }
}

TEST_F(MeterTest, TheEnterKeyLeavesTheModalDialogOpen) {
    ImportHook end("user32.dll", "EndDialog", reinterpret_cast<void *>(RecordingEndDialog));
    ASSERT_TRUE(end.Installed());
    endDialogHook = &end;
    for (UINT msg : {WM_KEYDOWN, WM_COMMAND}) {
        WPARAM wParam = msg == WM_KEYDOWN ? VK_RETURN : IDOK;
        EXPECT_EQ(RunModal(msg, wParam), 99) << "ended by the test, " << MessageName(msg);
        EXPECT_TRUE(modal.calls.empty());
    }
}

TEST_F(MeterTest, TheRealDiskQueryFillsTheRowsOfTheDrivesThatAnswer) {
    MeterQueryDisk = GetDiskFreeSpaceExA;
    Open();
    int answering = 0;
    for (int i = 0; i < 6; i++) {
        char root[] = {static_cast<char>('A' + i), ':', '\\', 0};
        ULARGE_INTEGER a, t, f;
        bool answers = GetDiskFreeSpaceExA(root, &a, &t, &f) != 0;
        Row row = ReadRow(i);
        answering += answers;
        if (answers) {
            EXPECT_NE(row.text, "") << root;
            EXPECT_EQ(row.percent.substr(row.percent.size() - 2), "% ") << root;
        } else {
            EXPECT_EQ(row, (Row{"", "", 0})) << root;
        }
    }
    EXPECT_GT(answering, 0) << "Wine's prefix has drive C:";
}

// ---- The system calls that the start and the double-clicks make

// A window as the call log shows it first: null, or its number, which the
// log reads as "dialog" once the dialog is known.
std::string Hwnd(HWND wnd) {
    return wnd == nullptr ? "null" : Hex(reinterpret_cast<ULONG_PTR>(wnd));
}

// Where SetWindowPos puts a window: one of the z-order's placeholders, or
// the window it goes behind.
std::string InsertAfter(HWND after) {
    if (after == HWND_TOPMOST)
        return "HWND_TOPMOST";
    if (after == HWND_NOTOPMOST)
        return "HWND_NOTOPMOST";
    if (after == HWND_TOP)
        return "HWND_TOP";
    if (after == HWND_BOTTOM)
        return "HWND_BOTTOM";
    return Hwnd(after);
}

// Records, in one order with the disk queries of the fixture, the calls
// that the meter makes to the system for its window, with what it passes:
// effects that no window state shows, or not all of.
class MeterCallsTest : public MeterTest {
  protected:
    void SetUp() override {
        MeterTest::SetUp();
        const struct {
            const char *dll, *name;
            void *hook;
        } hooked[kHooks] = {
            {"user32.dll", "SetWindowPos", reinterpret_cast<void *>(OnSetWindowPos)},
            {"user32.dll", "LoadImageA", reinterpret_cast<void *>(OnLoadImage)},
            {"user32.dll", "SendMessageA", reinterpret_cast<void *>(OnSendMessage)},
            {"kernel32.dll", "SetErrorMode", reinterpret_cast<void *>(OnSetErrorMode)},
            {"user32.dll", "InvalidateRect", reinterpret_cast<void *>(OnInvalidateRect)},
            {"user32.dll", "SetTimer", reinterpret_cast<void *>(OnSetTimer)},
            {"comctl32.dll", "InitCommonControls", reinterpret_cast<void *>(OnInitCommonControls)},
        };
        loadFails = false;
        for (int i = 0; i < kHooks; i++) {
            hooks[i] = new ImportHook(hooked[i].dll, hooked[i].name, hooked[i].hook);
            ASSERT_TRUE(hooks[i]->Installed()) << hooked[i].name;
        }
    }
    void TearDown() override {
        MeterTest::TearDown();
        for (ImportHook *&h : hooks) {
            delete h;
            h = nullptr;
        }
    }

    // The log, the dialog named as such.
    std::vector<std::string> Calls() const {
        const std::string handle = Hwnd(dlg) + " ";
        std::vector<std::string> calls = events;
        for (std::string &c : calls)
            for (size_t at; (at = c.find(handle)) != std::string::npos;)
                c.replace(at, handle.size(), "dialog ");
        return calls;
    }

    // LoadImageA answers null, as for an icon that cannot be loaded.
    static inline bool loadFails;

  private:
    static const int kHooks = 7;
    static inline ImportHook *hooks[kHooks];
    static inline HANDLE loaded; // by the last LoadImageA

    template <typename F> static F Original(int i) {
        return hooks[i]->Original<F>();
    }
    static BOOL WINAPI OnSetWindowPos(HWND wnd, HWND after, int x, int y, int cx, int cy,
                                      UINT flags) {
        events.push_back("SetWindowPos " + Hwnd(wnd) + " " + InsertAfter(after) + " " +
                         std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(cx) +
                         " " + std::to_string(cy) + " " + Hex(flags));
        return Original<decltype(&SetWindowPos)>(0)(wnd, after, x, y, cx, cy, flags);
    }
    static HANDLE WINAPI OnLoadImage(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy,
                                     UINT flags) {
        const std::string id =
            IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<ULONG_PTR>(name)) : name;
        events.push_back(std::string("LoadImageA ") +
                         (instance == GetModuleHandleA(nullptr) ? "program" : "another module") +
                         " " + id + " type " + std::to_string(type) + " " + std::to_string(cx) +
                         "x" + std::to_string(cy) + " " + Hex(flags));
        loaded = loadFails
                     ? nullptr
                     : Original<decltype(&LoadImageA)>(1)(instance, name, type, cx, cy, flags);
        return loaded;
    }
    static LRESULT WINAPI OnSendMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        // the press is logged, and the move loop it would start left out
        if (msg == WM_NCLBUTTONDOWN) {
            events.push_back("WM_NCLBUTTONDOWN " + Hwnd(wnd) + " " +
                             MessageArgs(msg, wParam, lParam));
            return 0;
        }
        if (msg == WM_SETICON) {
            const char *which = wParam == ICON_BIG     ? "ICON_BIG"
                                : wParam == ICON_SMALL ? "ICON_SMALL"
                                                       : "another size";
            const bool same = loaded != nullptr && reinterpret_cast<HANDLE>(lParam) == loaded;
            events.push_back("WM_SETICON " + Hwnd(wnd) + " " + which +
                             (lParam == 0 ? " no icon"
                              : same      ? " the icon loaded"
                                          : " another icon"));
        }
        return Original<decltype(&SendMessageA)>(2)(wnd, msg, wParam, lParam);
    }
    static UINT WINAPI OnSetErrorMode(UINT mode) {
        events.push_back("SetErrorMode " + Hex(mode));
        return Original<decltype(&SetErrorMode)>(3)(mode);
    }
    static BOOL WINAPI OnInvalidateRect(HWND wnd, const RECT *rect, BOOL erase) {
        events.push_back("InvalidateRect " + Hwnd(wnd) + (rect == nullptr ? " all" : " a part") +
                         (erase ? " erase" : " keep"));
        return Original<decltype(&InvalidateRect)>(4)(wnd, rect, erase);
    }
    static UINT_PTR WINAPI OnSetTimer(HWND wnd, UINT_PTR id, UINT ms, TIMERPROC proc) {
        events.push_back("SetTimer " + Hwnd(wnd) + " " + std::to_string(id) + " " +
                         std::to_string(ms) + (proc == nullptr ? " no procedure" : " a procedure"));
        return Original<decltype(&SetTimer)>(5)(wnd, id, ms, proc);
    }
    static void WINAPI OnInitCommonControls() {
        events.push_back("InitCommonControls");
        Original<decltype(&InitCommonControls)>(6)();
    }
};

TEST_F(MeterCallsTest, TheStartCallsTheSystemInItsOrderWithItsArguments) {
    Open();
    const std::vector<std::string> expected = {
        "InitCommonControls",
        "SetWindowPos dialog HWND_TOPMOST 0 0 0 0 0x43",
        "LoadImageA program 100 type 1 0x0 0x8000",
        "WM_SETICON dialog ICON_BIG the icon loaded",
        "LoadImageA program 100 type 1 0x0 0x8000",
        "WM_SETICON dialog ICON_SMALL the icon loaded",
        "SetErrorMode 0x1",
        "A:\\?",
        "B:\\?",
        "C:\\?",
        "D:\\?",
        "E:\\?",
        "F:\\?",
        "InvalidateRect dialog all erase",
        "SetTimer dialog 1 1000 no procedure",
    };
    EXPECT_EQ(Calls(), expected);
}

// A message and the one call of the system that it makes.
struct MessageCall {
    UINT msg;
    const char *call;
};

const MessageCall kDoubleClickCalls[] = {
    {WM_LBUTTONDBLCLK, "SetWindowPos dialog HWND_TOPMOST 0 0 0 0 0x43"},
    {WM_RBUTTONDBLCLK, "SetWindowPos dialog HWND_NOTOPMOST 0 0 0 0 0x43"},
};

TEST_F(MeterCallsTest, EachDoubleClickPlacesTheWindowWithTheFlagsOfTheStart) {
    Open();
    for (const auto &c : kDoubleClickCalls) {
        events.clear();
        MeterDlgProc(dlg, c.msg, 0, MAKELPARAM(5, 5));
        EXPECT_EQ(Calls(), (std::vector<std::string>{c.call})) << MessageName(c.msg);
    }
}

// The mouse and colour messages call the system alike whatever keys, point
// or arguments they carry, also those that no real message has.
TEST_F(MeterCallsTest, MouseAndColourMessagesCallTheSystemAlikeWhateverTheirArguments) {
    std::vector<MessageCall> messages(std::begin(kDoubleClickCalls), std::end(kDoubleClickCalls));
    messages.push_back({WM_LBUTTONDOWN, "WM_NCLBUTTONDOWN dialog HTCAPTION, (0, 0)"});
    messages.push_back({WM_SYSCOLORCHANGE, "InvalidateRect dialog all erase"});
    const struct {
        WPARAM wParam;
        LPARAM lParam;
    } arguments[] = {
        {0, 0},
        {MK_LBUTTON | MK_RBUTTON | MK_SHIFT | MK_CONTROL | MK_MBUTTON, MAKELPARAM(-20, -1)},
        {static_cast<WPARAM>(-1), -1},
    };
    Open();
    for (const auto &m : messages)
        for (const auto &a : arguments) {
            events.clear();
            SCOPED_TRACE(testing::Message() << (Message{m.msg, a.wParam, a.lParam}));
            EXPECT_EQ(Call(MeterDlgProc, dlg, m.msg, a.wParam, a.lParam), TRUE);
            EXPECT_EQ(Calls(), (std::vector<std::string>{m.call}));
        }
}

// An icon that cannot be loaded is set all the same, as none, in place of
// the icon that the window had: here at a second start.
TEST_F(MeterCallsTest, AnIconThatCannotBeLoadedIsSetAsNone) {
    Open();
    std::vector<std::string> want = Calls();
    const std::string loadedIcon = " the icon loaded";
    for (std::string &c : want)
        if (c.size() > loadedIcon.size() && c.substr(c.size() - loadedIcon.size()) == loadedIcon)
            c.replace(c.size() - loadedIcon.size(), loadedIcon.size(), " no icon");
    const HANDLE none = nullptr;
    ASSERT_NE(Send(dlg, WM_GETICON, ICON_BIG).value, 0) << "an icon before";
    loadFails = true;
    events.clear();
    EXPECT_EQ(Call(MeterDlgProc, dlg, WM_INITDIALOG, 0, 0), TRUE);
    EXPECT_EQ(Calls(), want);
    EXPECT_EQ(Send(dlg, WM_GETICON, ICON_BIG), none);
    EXPECT_EQ(Send(dlg, WM_GETICON, ICON_SMALL), none);
}

// ---- System calls that fail

// The hook of the one call that fails; the calls that it does not fail
// pass through to what the entry held.
ImportHook *failingHook;

template <typename F> F PassedOn() {
    return failingHook->Original<F>();
}

BOOL WINAPI FailingSetWindowPos(HWND, HWND, int, int, int, int, UINT) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}

HANDLE WINAPI FailingLoadImage(HINSTANCE, LPCSTR, UINT, int, int, UINT) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
}

LRESULT WINAPI FailingSetIcon(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SETICON)
        return 0;
    return PassedOn<decltype(&SendMessageA)>()(wnd, msg, wParam, lParam);
}

LONG WINAPI FailingInstanceRead(HWND wnd, int index) {
    if (index == GWL_HINSTANCE) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return PassedOn<decltype(&GetWindowLongA)>()(wnd, index);
}

LRESULT WINAPI FailingAddString(HWND dlg, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == CB_ADDSTRING)
        return CB_ERRSPACE;
    return PassedOn<decltype(&SendDlgItemMessageW)>()(dlg, id, msg, wParam, lParam);
}

LRESULT WINAPI FailingSetCurSel(HWND dlg, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == CB_SETCURSEL)
        return CB_ERR;
    return PassedOn<decltype(&SendDlgItemMessageA)>()(dlg, id, msg, wParam, lParam);
}

BOOL WINAPI FailingInvalidateRect(HWND, const RECT *, BOOL) {
    return FALSE;
}

// The timers of a window fail; the test's own, of none, run.
UINT_PTR WINAPI FailingSetTimer(HWND wnd, UINT_PTR id, UINT ms, TIMERPROC proc) {
    if (wnd == nullptr)
        return PassedOn<decltype(&SetTimer)>()(wnd, id, ms, proc);
    SetLastError(ERROR_NOT_ENOUGH_QUOTA);
    return 0;
}

BOOL WINAPI FailingSetBText(HWND dlg, int id, LPCSTR text) {
    if (id == IDC_B_TEXT) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    return PassedOn<decltype(&SetDlgItemTextA)>()(dlg, id, text);
}

// As Windows fails it: the buffer empty.
UINT WINAPI FailingGetText(HWND, int, LPSTR text, int size) {
    if (size > 0)
        text[0] = '\0';
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
}

BOOL WINAPI FailingPostMessage(HWND, UINT, WPARAM, LPARAM) {
    SetLastError(ERROR_NOT_ENOUGH_QUOTA);
    return FALSE;
}

HWND WINAPI FailingSetFocus(HWND) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
}

BOOL WINAPI FailingKillTimer(HWND wnd, UINT_PTR id) {
    if (wnd != nullptr && wnd == modal.dlg)
        modal.calls.push_back("KillTimer " + std::to_string(id));
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

// One call of the meter made to fail through the import table.
struct Failing {
    const char *dll, *name;
    void *hook;
};

std::ostream &operator<<(std::ostream &os, const Failing &f) {
    return os << f.name << " failing";
}

class MeterFailureTest : public MeterTest {
  protected:
    // A: and B: answer, the others do not.
    void SetUp() override {
        MeterTest::SetUp();
        drives[0] = {true, 1000, 250};
        drives[1] = {true, 80026361856ull, 40013180928ull};
    }

    // Opens the dialog with the call failing, and lets it work again.
    void OpenFailing(const Failing &f) {
        ImportHook hook(f.dll, f.name, f.hook);
        ASSERT_TRUE(hook.Installed()) << f;
        failingHook = &hook;
        Open();
    }

    // What the start leaves that the user sees or the system keeps, by
    // name; `icon` is the program's.  The timer goes, to see it.
    std::map<std::string, std::string> State(HANDLE icon) {
        std::map<std::string, std::string> state;
        for (int i = -1; i < METER_DRIVES; i++)
            state[RowName(i)] = testing::PrintToString(ReadRow(i));
        HWND list = GetDlgItem(dlg, IDC_MODE);
        state["list"] = std::to_string(SendMessageW(list, CB_GETCOUNT, 0, 0)) + " entries, " +
                        testing::PrintToString(Mode(SendMessageW(list, CB_GETCURSEL, 0, 0)));
        state["window"] = std::string(Topmost(dlg) ? "topmost" : "not topmost") +
                          (IsWindowVisible(dlg) ? ", visible" : ", hidden");
        for (WPARAM which : {ICON_BIG, ICON_SMALL}) {
            HANDLE got = reinterpret_cast<HANDLE>(SendMessageW(dlg, WM_GETICON, which, 0));
            state[which == ICON_BIG ? "big icon" : "small icon"] = got == icon ? "the program's"
                                                                   : got == nullptr ? "none"
                                                                                    : "another";
        }
        HWND focus = GetFocus();
        state["focus"] = focus == list ? "the list" : focus == nullptr ? "none" : "another window";
        const UINT errorMode = SetErrorMode(0);
        SetErrorMode(errorMode);
        state["error mode"] = Hex(errorMode);
        state["timer 1"] = KillTimer(dlg, 1) ? "running" : "none";
        return state;
    }

    void Close() {
        DestroyWindow(dlg);
        dlg = nullptr;
    }
};

// Each call of the start whose result the meter ignores, failing, leaves
// all else as a start leaves it.  Without the list's entries or its
// selection the mode reads as none, and the rows of the drives that answer
// keep the template's texts.
TEST_F(MeterFailureTest, ACallOfTheStartThatFailsChangesNothingElse) {
    const std::string kTemplateA = "{\"123,456,789,012(123.999GB) \", \"99.9% \", 0}",
                      kBlank = testing::PrintToString(Row{"", "", 0});
    const struct {
        Failing call;
        std::map<std::string, std::string> changes;
    } cases[] = {
        {{"user32.dll", "SetWindowPos", reinterpret_cast<void *>(FailingSetWindowPos)},
         {{"window", "not topmost, visible"}}},
        {{"user32.dll", "LoadImageA", reinterpret_cast<void *>(FailingLoadImage)},
         {{"big icon", "none"}, {"small icon", "none"}}},
        {{"user32.dll", "SendMessageA", reinterpret_cast<void *>(FailingSetIcon)},
         {{"big icon", "none"}, {"small icon", "none"}}},
        {{"user32.dll", "GetWindowLongA", reinterpret_cast<void *>(FailingInstanceRead)},
         {{"big icon", "none"}, {"small icon", "none"}}},
        {{"user32.dll", "SendDlgItemMessageW", reinterpret_cast<void *>(FailingAddString)},
         {{"list", "0 entries, -1 (none chosen)"},
          {"row ALL", kBlank},
          {"row A:", kTemplateA},
          {"row B:", kBlank}}},
        {{"user32.dll", "SendDlgItemMessageA", reinterpret_cast<void *>(FailingSetCurSel)},
         {{"list", "3 entries, -1 (none chosen)"},
          {"row ALL", kBlank},
          {"row A:", kTemplateA},
          {"row B:", kBlank}}},
        {{"user32.dll", "InvalidateRect", reinterpret_cast<void *>(FailingInvalidateRect)}, {}},
        {{"user32.dll", "SetTimer", reinterpret_cast<void *>(FailingSetTimer)},
         {{"timer 1", "none"}}},
    };
    const HANDLE icon = LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_METER),
                                   IMAGE_ICON, 0, 0, LR_SHARED);
    SetErrorMode(0);
    Open();
    const std::map<std::string, std::string> normal = State(icon);
    ASSERT_EQ(normal.at("timer 1"), "running");
    ASSERT_NE(normal.at("row A:"), kTemplateA);
    Close();
    for (const auto &c : cases) {
        SetErrorMode(0);
        OpenFailing(c.call);
        std::map<std::string, std::string> want = normal;
        for (const auto &change : c.changes)
            want[change.first] = change.second;
        EXPECT_EQ(State(icon), want) << c.call;
        Close();
    }
}

// A text that cannot be written, or controls that cannot be read back,
// leave every other text and bar as the tick shows them.
TEST_F(MeterFailureTest, ARowCallThatFailsChangesNothingElse) {
    const Failing calls[] = {
        {"user32.dll", "SetDlgItemTextA", reinterpret_cast<void *>(FailingSetBText)},
        {"user32.dll", "GetDlgItemTextA", reinterpret_cast<void *>(FailingGetText)},
    };
    for (const Failing &call : calls) {
        drives[0] = {false, 0, 0};
        drives[1].free = 40013180928ull;
        Open();
        const Row bBefore = ReadRow(1);
        drives[0] = {true, 1000, 250};   // A: comes
        drives[1].free = 60019771392ull; // B: frees 20 GB
        std::vector<Row> failing, after;
        {
            ImportHook hook(call.dll, call.name, call.hook);
            ASSERT_TRUE(hook.Installed()) << call;
            failingHook = &hook;
            EXPECT_TRUE(Tick()) << call;
        }
        for (int i = -1; i < METER_DRIVES; i++)
            failing.push_back(ReadRow(i));
        Tick();
        for (int i = -1; i < METER_DRIVES; i++)
            after.push_back(ReadRow(i));
        if (call.hook == reinterpret_cast<void *>(FailingSetBText)) {
            ASSERT_NE(after[2].text, bBefore.text);
            after[2].text = bBefore.text; // the text that was not written
        }
        EXPECT_EQ(failing, after) << call;
        Close();
    }
}

// The modal dialog runs, from its start's refresh until it is closed, when
// its timer cannot be started, and ends with 1 when it cannot be killed.
TEST_F(MeterFailureTest, TheModalDialogRunsAndEndsWithOnePastATimerThatFails) {
    const struct {
        Failing call;
        std::vector<std::string> calls;
        bool timerless; // so that the start's refresh is the only one
    } cases[] = {
        {{"user32.dll", "SetTimer", reinterpret_cast<void *>(FailingSetTimer)},
         {"EndDialog 1"},
         true},
        {{"user32.dll", "KillTimer", reinterpret_cast<void *>(FailingKillTimer)},
         {"KillTimer 1", "EndDialog 1"},
         false},
    };
    for (const auto &c : cases) {
        ImportHook failing(c.call.dll, c.call.name, c.call.hook);
        ImportHook end("user32.dll", "EndDialog", reinterpret_cast<void *>(RecordingEndDialog));
        ASSERT_TRUE(failing.Installed()) << c.call;
        ASSERT_TRUE(end.Installed());
        failingHook = &failing;
        endDialogHook = &end;
        events.clear();
        EXPECT_EQ(RunModal(WM_CLOSE, 0), 1) << c.call;
        EXPECT_EQ(modal.caption, "ディスク容量のメータ表示") << c.call;
        EXPECT_EQ(modal.calls, c.calls) << c.call;
        if (c.timerless) {
            EXPECT_EQ(Queries(), 6) << c.call << ": the start's refresh";
        }
    }
}

// The close and the commands go on past a call that fails: the focus is set
// when the close cannot be posted, and the other way round.
TEST_F(MeterFailureTest, ACallOfTheHandlersThatFailsChangesNothingElse) {
    const struct {
        Failing call;
        UINT msg;
        WPARAM wParam;
        bool focusesList, refreshes, closes;
    } cases[] = {
        {{"user32.dll", "PostMessageA", reinterpret_cast<void *>(FailingPostMessage)},
         WM_COMMAND,
         IDCANCEL,
         true,
         false,
         false},
        {{"user32.dll", "PostMessageA", reinterpret_cast<void *>(FailingPostMessage)},
         WM_ENDSESSION,
         TRUE,
         false,
         false,
         false},
        {{"user32.dll", "SetFocus", reinterpret_cast<void *>(FailingSetFocus)},
         WM_COMMAND,
         IDCANCEL,
         false,
         false,
         true},
        {{"user32.dll", "SetFocus", reinterpret_cast<void *>(FailingSetFocus)},
         WM_COMMAND,
         MAKEWPARAM(IDC_MODE, CBN_SELCHANGE),
         false,
         true,
         false},
        {{"user32.dll", "SetWindowPos", reinterpret_cast<void *>(FailingSetWindowPos)},
         WM_LBUTTONDBLCLK,
         0,
         false,
         false,
         false},
    };
    Open();
    HWND list = GetDlgItem(dlg, IDC_MODE);
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.call << ", " << (Message{c.msg, c.wParam, 0}));
        SetFocus(GetDlgItem(dlg, IDC_PANEL));
        ClosePosted(dlg);
        events.clear();
        {
            ImportHook hook(c.call.dll, c.call.name, c.call.hook);
            ASSERT_TRUE(hook.Installed());
            failingHook = &hook;
            EXPECT_EQ(Call(MeterDlgProc, dlg, c.msg, c.wParam, reinterpret_cast<LPARAM>(list)),
                      TRUE);
        }
        EXPECT_EQ(GetFocus() == list, c.focusesList);
        EXPECT_EQ(Queries(), c.refreshes ? 6 : 0);
        EXPECT_EQ(ClosePosted(dlg), c.closes);
    }
}

} // namespace
