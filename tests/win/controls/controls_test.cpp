// The common-control wrappers on real controls: what each operation code
// sends, in which order, and what the controls end up holding.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <vector>

#include "dlgutil/dlgutil.h"
#include "tests/win/import_hook.h"
#include "tests/win/message_names.h"
#include "tests/win/window_support.h"

namespace {

enum { ID_BAR = 101, ID_UPDOWN = 102, ID_BUDDY = 103, ID_SCROLL = 104, ID_NONE = 999 };

// The codes by the names that dlgutil.h gives them: "code 3 (DLG_PROGRESS_POS)".
const char *ProgressCodeName(LRESULT code) {
    const char *const names[] = {"DLG_PROGRESS_INIT", "DLG_PROGRESS_RANGE", "DLG_PROGRESS_STEP",
                                 "DLG_PROGRESS_POS", "DLG_PROGRESS_STEPIT"};
    return code >= 0 && code < 5 ? names[code] : "no code";
}
using ProgressCode = Named<ProgressCodeName>;

const char *UpDownCodeName(LRESULT code) {
    const char *const names[] = {"DLG_UPDOWN_INIT", "DLG_UPDOWN_SETUP", "DLG_UPDOWN_RANGE",
                                 "DLG_UPDOWN_POS"};
    return code >= 0 && code < 4 ? names[code] : "no code";
}
using UpDownCode = Named<UpDownCodeName>;

std::vector<Message> sent;

LRESULT CALLBACK Recorder(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg >= WM_USER && msg < 0x8000)
        sent.push_back({msg, wParam, lParam});
    auto old = reinterpret_cast<WNDPROC>(GetPropA(wnd, "recorder.old"));
    return CallWindowProcA(old, wnd, msg, wParam, lParam);
}

void Record(HWND control) {
    SetPropA(control, "recorder.old",
             reinterpret_cast<HANDLE>(GetWindowLongPtrA(control, GWLP_WNDPROC)));
    SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Recorder));
}

class Controls : public ::testing::Test {
  protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_PROGRESS_CLASS | ICC_UPDOWN_CLASS};
        ASSERT_TRUE(InitCommonControlsEx(&icc));
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "ControlsTestHost";
        RegisterClassA(&wc); // fails harmlessly when a previous test registered it
        host = CreateWindowExA(0, "ControlsTestHost", "", WS_OVERLAPPEDWINDOW | WS_VSCROLL, 0, 0,
                               400, 300, nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(host, nullptr);
        bar = Child(PROGRESS_CLASSA, ID_BAR, 0);
        buddy = Child("EDIT", ID_BUDDY, 0);
        upDown = Child(UPDOWN_CLASSA, ID_UPDOWN, 0);
        scroll = Child("SCROLLBAR", ID_SCROLL, SBS_HORZ);
        Record(bar);
        Record(upDown);
        sent.clear();
    }
    void TearDown() override {
        DestroyWindow(host);
    }

    HWND Child(const char *cls, int id, DWORD style) {
        HWND w = CreateWindowExA(
            0, cls, "", WS_CHILD | WS_VISIBLE | style, 10, 10 + 30 * (id - 100), 200, 20, host,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
        EXPECT_NE(w, nullptr) << cls;
        return w;
    }

    HWND host = nullptr, bar = nullptr, buddy = nullptr, upDown = nullptr, scroll = nullptr;
};

// ---- DlgUpDown code 0: must run before any other call of it in this
// program, since its "done" mark lasts for the process.

int icceCalls;
INITCOMMONCONTROLSEX icceSeen;

BOOL WINAPI FailingInitCommonControlsEx(const INITCOMMONCONTROLSEX *icc) {
    icceCalls++;
    icceSeen = *icc;
    return FALSE;
}

TEST(DlgUpDownInit, AsksForTheUpDownClassOnceAndReportsOnlyTheFirstResult) {
    ImportHook hook("comctl32.dll", "InitCommonControlsEx",
                    reinterpret_cast<void *>(FailingInitCommonControlsEx));
    ASSERT_TRUE(hook.Installed());

    EXPECT_EQ(DlgUpDown(0, nullptr, 0, 0, 0, 0, 0), 0); // the failure, once
    EXPECT_EQ(icceCalls, 1);
    EXPECT_EQ(icceSeen.dwSize, sizeof(INITCOMMONCONTROLSEX));
    EXPECT_EQ(icceSeen.dwICC, static_cast<DWORD>(ICC_UPDOWN_CLASS));

    EXPECT_EQ(DlgUpDown(0, nullptr, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(DlgUpDown(0, nullptr, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(icceCalls, 1);
}

// ---- DlgProgress

int iccCalls;
void WINAPI CountingInitCommonControls() {
    iccCalls++;
}

TEST_F(Controls, ProgressCodeZeroInitialisesTheCommonControlsEachTimeAndSendsNothing) {
    ImportHook hook("comctl32.dll", "InitCommonControls",
                    reinterpret_cast<void *>(CountingInitCommonControls));
    ASSERT_TRUE(hook.Installed());
    iccCalls = 0;
    EXPECT_EQ(DlgProgress(0, nullptr, 0, 0, 0, 0), 1);
    EXPECT_EQ(DlgProgress(0, host, ID_BAR, 0, 100, 1), 1);
    EXPECT_EQ(iccCalls, 2);
    EXPECT_TRUE(sent.empty());
}

struct ProgressCase {
    unsigned code;
    WORD low, high;
    int value;
    int result;
    std::vector<Message> messages;
};

TEST_F(Controls, ProgressCodesSendTheirMessages) {
    const ProgressCase cases[] = {
        {1, 0, 100, 1, 1, {{PBM_SETRANGE, 0, MAKELPARAM(0, 100)}, {PBM_SETSTEP, 1, 0}}},
        {1, 10, 60000, 7, 1, {{PBM_SETRANGE, 0, MAKELPARAM(10, 60000)}, {PBM_SETSTEP, 7, 0}}},
        {2, 3, 4, 5, 1, {{PBM_SETSTEP, 5, 0}}},
        {3, 3, 4, 57, 1, {{PBM_SETPOS, 57, 0}}},
        {4, 3, 4, 5, 1, {{PBM_STEPIT, 0, 0}}},
        // Values beyond the meter's 0 to 100 go on as they are.
        {1,
         0xFFFF,
         0,
         -1,
         1,
         {{PBM_SETRANGE, 0, MAKELPARAM(0xFFFF, 0)}, {PBM_SETSTEP, WPARAM(-1), 0}}},
        {2, 0, 0, 70000, 1, {{PBM_SETSTEP, 70000, 0}}},
        {3, 0, 0, -3, 1, {{PBM_SETPOS, WPARAM(-3), 0}}},
        {3, 0, 0, 0x12345678, 1, {{PBM_SETPOS, 0x12345678, 0}}},
        {5, 0, 100, 1, 0, {}},
        {static_cast<unsigned>(-1), 0, 100, 1, 0, {}},
        {static_cast<unsigned>(-100), 0, 100, 1, 0, {}},
        {0x80000001u, 0, 100, 1, 0, {}},
    };
    for (const ProgressCase &c : cases) {
        sent.clear();
        EXPECT_EQ(DlgProgress(c.code, host, ID_BAR, c.low, c.high, c.value), c.result)
            << "code " << ProgressCode(c.code);
        EXPECT_EQ(sent, c.messages) << "code " << ProgressCode(c.code);
    }
}

TEST_F(Controls, ProgressBarTakesRangeStepAndPosition) {
    EXPECT_EQ(DlgProgress(1, host, ID_BAR, 0, 100, 1), 1);
    PBRANGE range;
    SendMessageA(bar, PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&range));
    EXPECT_EQ(range.iLow, 0);
    EXPECT_EQ(range.iHigh, 100);

    EXPECT_EQ(DlgProgress(3, host, ID_BAR, 0, 0, 57), 1);
    EXPECT_EQ(Send(bar, PBM_GETPOS), 57);
    EXPECT_EQ(DlgProgress(4, host, ID_BAR, 0, 0, 0), 1); // one step of 1
    EXPECT_EQ(Send(bar, PBM_GETPOS), 58);

    EXPECT_EQ(DlgProgress(2, host, ID_BAR, 0, 0, 10), 1);
    EXPECT_EQ(DlgProgress(4, host, ID_BAR, 0, 0, 0), 1);
    EXPECT_EQ(Send(bar, PBM_GETPOS), 68);
}

TEST_F(Controls, ProgressReportsSuccessWithoutSuchAControl) {
    for (unsigned code = 1; code <= 4; code++)
        EXPECT_EQ(DlgProgress(code, host, ID_NONE, 0, 100, 1), 1) << "code " << ProgressCode(code);
}

TEST_F(Controls, WrappersReportSuccessWithoutADialog) {
    for (unsigned code = 0; code <= 4; code++)
        EXPECT_EQ(DlgProgress(code, nullptr, ID_BAR, 0, 100, 1), 1)
            << "code " << ProgressCode(code);
    for (int code = 1; code <= 3; code++)
        EXPECT_EQ(DlgUpDown(code, nullptr, ID_UPDOWN, ID_BUDDY, 0, 10, 1), 1)
            << "code " << UpDownCode(code);
    EXPECT_TRUE(sent.empty());
}

// ---- DlgUpDown codes 1 to 3

struct UpDownCase {
    int code;
    int low, high;
    int pos; // passed on as WORD, cut to its low 16 bits
    int result;
    std::vector<Message> messages; // UDM_SETBUDDY's wParam filled in by the test
};

TEST_F(Controls, UpDownCodesSendTheirMessagesInOrder) {
    const WPARAM b = reinterpret_cast<WPARAM>(buddy);
    const UpDownCase cases[] = {
        {1,
         -5,
         300,
         7,
         1,
         {{UDM_SETBUDDY, b, 0},
          {UDM_SETRANGE32, static_cast<WPARAM>(-5), 300},
          {UDM_SETPOS, 0, 7}}},
        {2, -70000, 70000, 9, 1, {{UDM_SETRANGE32, static_cast<WPARAM>(-70000), 70000}}},
        {3, 1, 2, 65536 + 5, 1, {{UDM_SETPOS, 0, 5}}},
        {3, 1, 2, 0xFFFF, 1, {{UDM_SETPOS, 0, 0xFFFF}}},
        {3, 1, 2, -1, 1, {{UDM_SETPOS, 0, 0xFFFF}}},
        {4, 1, 2, 3, 0, {}},
        {-1, 1, 2, 3, 0, {}},
    };
    for (const UpDownCase &c : cases) {
        sent.clear();
        int pos = c.pos;
        EXPECT_EQ(DlgUpDown(c.code, host, ID_UPDOWN, ID_BUDDY, c.low, c.high, pos), c.result)
            << "code " << UpDownCode(c.code);
        // The control may talk to itself while it works; the wrapper's
        // messages are the ones with UDM_ numbers.
        std::vector<Message> udm;
        for (const Message &s : sent)
            if (s.msg >= UDM_SETRANGE && s.msg <= UDM_GETPOS32)
                udm.push_back(s);
        EXPECT_EQ(udm, c.messages) << "code " << UpDownCode(c.code);
    }
}

TEST_F(Controls, UpDownBuddyThatNamesNoControlIsSentAsNone) {
    for (int buddyId : {int(ID_NONE), 0}) {
        sent.clear();
        EXPECT_EQ(DlgUpDown(1, host, ID_UPDOWN, buddyId, 0, 9, 4), 1) << "buddy " << buddyId;
        ASSERT_FALSE(sent.empty()) << "buddy " << buddyId;
        EXPECT_EQ(sent.front(), (Message{UDM_SETBUDDY, 0, 0})) << "buddy " << buddyId;
    }
}

TEST_F(Controls, UpDownHoldsBuddyRangeAndLow16BitsOfThePosition) {
    EXPECT_EQ(DlgUpDown(1, host, ID_UPDOWN, ID_BUDDY, 0, 100, 40), 1);
    EXPECT_EQ(Send(upDown, UDM_GETBUDDY), buddy);
    int low = -1, high = -1;
    SendMessageA(upDown, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                 reinterpret_cast<LPARAM>(&high));
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 100);
    EXPECT_EQ(Send(upDown, UDM_GETPOS32), 40);

    int pos = 65536 + 5;
    EXPECT_EQ(DlgUpDown(3, host, ID_UPDOWN, 0, 0, 0, pos), 1);
    EXPECT_EQ(Send(upDown, UDM_GETPOS32), 5);

    EXPECT_EQ(DlgUpDown(2, host, ID_UPDOWN, 0, 10, 20, 0), 1);
    SendMessageA(upDown, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                 reinterpret_cast<LPARAM>(&high));
    EXPECT_EQ(low, 10);
    EXPECT_EQ(high, 20);
}

TEST_F(Controls, UpDownReportsSuccessWithoutSuchAControl) {
    for (int code = 1; code <= 3; code++)
        EXPECT_EQ(DlgUpDown(code, host, ID_NONE, ID_BUDDY, 0, 10, 1), 1)
            << "code " << UpDownCode(code);
}

// ---- Scroll bars

SCROLLINFO Info(HWND wnd, int bar) {
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    GetScrollInfo(wnd, bar, &si);
    return si;
}

// One SetScrollInfo call as the wrappers made it.  Of the record, only the
// fields that its mask names are compared.
struct ScrollCall {
    HWND wnd;
    int bar;
    SCROLLINFO info;
    BOOL redraw;
    bool operator==(const ScrollCall &o) const {
        auto field = [&](UINT flag) { return (info.fMask & flag) != 0; };
        return wnd == o.wnd && bar == o.bar && redraw == o.redraw && info.cbSize == o.info.cbSize &&
               info.fMask == o.info.fMask &&
               (!field(SIF_RANGE) || (info.nMin == o.info.nMin && info.nMax == o.info.nMax)) &&
               (!field(SIF_PAGE) || info.nPage == o.info.nPage) &&
               (!field(SIF_POS) || info.nPos == o.info.nPos) &&
               (!field(SIF_TRACKPOS) || info.nTrackPos == o.info.nTrackPos);
    }
};

void PrintTo(const ScrollCall &c, std::ostream *os) {
    static const std::vector<FlagName> kMask = {
        {SIF_ALL, SIF_ALL, "SIF_ALL"},
        {SIF_RANGE, SIF_RANGE, "SIF_RANGE"},
        {SIF_PAGE, SIF_PAGE, "SIF_PAGE"},
        {SIF_POS, SIF_POS, "SIF_POS"},
        {SIF_TRACKPOS, SIF_TRACKPOS, "SIF_TRACKPOS"},
        {SIF_DISABLENOSCROLL, SIF_DISABLENOSCROLL, "SIF_DISABLENOSCROLL"},
    };
    *os << "SetScrollInfo(" << Hex(reinterpret_cast<ULONG_PTR>(c.wnd)) << ", bar " << c.bar
        << ", {cbSize " << c.info.cbSize << ", " << FlagNames(c.info.fMask, kMask);
    if (c.info.fMask & SIF_RANGE)
        *os << ", nMin " << c.info.nMin << ", nMax " << c.info.nMax;
    if (c.info.fMask & SIF_PAGE)
        *os << ", nPage " << c.info.nPage;
    if (c.info.fMask & SIF_POS)
        *os << ", nPos " << c.info.nPos;
    if (c.info.fMask & SIF_TRACKPOS)
        *os << ", nTrackPos " << c.info.nTrackPos;
    *os << "}, redraw " << c.redraw << ")";
}

std::vector<ScrollCall> scrollCalls;
ImportHook *scrollHook;

int WINAPI RecordingSetScrollInfo(HWND wnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
    scrollCalls.push_back({wnd, bar, *info, redraw});
    return scrollHook->Original<decltype(&SetScrollInfo)>()(wnd, bar, info, redraw);
}

SCROLLINFO Record(UINT mask, int min, int max, UINT page, int pos, int trackPos) {
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = mask;
    si.nMin = min;
    si.nMax = max;
    si.nPage = page;
    si.nPos = pos;
    si.nTrackPos = trackPos;
    return si;
}

TEST_F(Controls, ScrollWrappersPassTheirRecordAndRedraw) {
    ImportHook hook("user32.dll", "SetScrollInfo",
                    reinterpret_cast<void *>(RecordingSetScrollInfo));
    ASSERT_TRUE(hook.Installed());
    scrollHook = &hook;
    scrollCalls.clear();
    EXPECT_EQ(DlgSetScrollInfo(scroll, 10, -5, 105, 20, SB_CTL), 20);
    EXPECT_EQ(DlgSetScrollInfo(host, 7, 0, 50, 3, SB_VERT), 3);
    EXPECT_EQ(DlgSetScrollPos(scroll, 30, SB_CTL), 30);
    EXPECT_EQ(DlgSetScrollPos(host, 4, SB_VERT), 4);
    const std::vector<ScrollCall> expected = {
        {scroll, SB_CTL, Record(SIF_ALL, -5, 105, 10, 20, 0), TRUE},
        {host, SB_VERT, Record(SIF_ALL, 0, 50, 7, 3, 0), TRUE},
        {scroll, SB_CTL, Record(SIF_POS, 0, 0, 0, 30, 0), TRUE},
        {host, SB_VERT, Record(SIF_POS, 0, 0, 0, 4, 0), TRUE},
    };
    EXPECT_EQ(scrollCalls, expected);
}

int scrollAnswer;

int WINAPI AnsweringSetScrollInfo(HWND, int, LPCSCROLLINFO, BOOL) {
    return scrollAnswer;
}

TEST_F(Controls, ScrollWrappersAnswerWhatSetScrollInfoAnswered) {
    ImportHook hook("user32.dll", "SetScrollInfo",
                    reinterpret_cast<void *>(AnsweringSetScrollInfo));
    ASSERT_TRUE(hook.Installed());
    for (int answer : {0, -7, 123456}) {
        scrollAnswer = answer;
        EXPECT_EQ(DlgSetScrollInfo(scroll, 10, 0, 100, 20, SB_CTL), answer);
        EXPECT_EQ(DlgSetScrollPos(scroll, 30, SB_CTL), answer);
    }
}

// What SIF_ALL without SIF_DISABLENOSCROLL does: a window's own bar that has
// nothing to scroll goes away, and comes back with a range to scroll.
TEST_F(Controls, SetScrollInfoRemovesABarWithNothingToScroll) {
    auto hasBar = [&] { return (GetWindowLongA(host, GWL_STYLE) & WS_VSCROLL) != 0; };
    DlgSetScrollInfo(host, 10, 0, 100, 0, SB_VERT);
    EXPECT_TRUE(hasBar());
    DlgSetScrollInfo(host, 101, 0, 100, 0, SB_VERT);
    EXPECT_FALSE(hasBar()) << "a page of the whole range leaves the bar shown";
    DlgSetScrollInfo(host, 100, 0, 100, 0, SB_VERT);
    EXPECT_TRUE(hasBar()) << "a page one short of the range does not show the bar";
}

// Redraw TRUE: the bar is drawn again, over what was on its place, by the
// time the messages that the call left are handled.
TEST_F(Controls, ScrollWrappersRedrawTheBar) {
    ShowWindow(host, SW_SHOWNOACTIVATE);
    UpdateWindow(host);
    Drain();
    const COLORREF kPaint = RGB(255, 0, 255);
    RECT r;
    GetClientRect(scroll, &r);
    struct Case {
        const char *name;
        int (*call)(HWND);
    } cases[] = {
        {"DlgSetScrollInfo", [](HWND w) { return DlgSetScrollInfo(w, 10, 0, 100, 40, SB_CTL); }},
        {"DlgSetScrollPos", [](HWND w) { return DlgSetScrollPos(w, 60, SB_CTL); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HDC dc = GetDC(scroll);
        HBRUSH brush = CreateSolidBrush(kPaint);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        ASSERT_EQ(GetPixel(dc, r.right / 2, r.bottom / 2), kPaint);
        c.call(scroll);
        Drain();
        int painted = 0;
        for (int x = r.left; x < r.right; x += 4)
            painted += GetPixel(dc, x, r.bottom / 2) == kPaint;
        ReleaseDC(scroll, dc);
        EXPECT_EQ(painted, 0) << "pixels of the bar not drawn again";
    }
}

// SIF_POS alone leaves the bar's enabled state as its owner set it.
TEST_F(Controls, SetScrollPosLeavesADisabledBarDisabled) {
    DlgSetScrollInfo(scroll, 10, 0, 100, 20, SB_CTL);
    ASSERT_TRUE(EnableScrollBar(scroll, SB_CTL, ESB_DISABLE_BOTH));
    SCROLLBARINFO sbi = {};
    sbi.cbSize = sizeof sbi;
    ASSERT_TRUE(GetScrollBarInfo(scroll, OBJID_CLIENT, &sbi));
    ASSERT_NE(sbi.rgstate[0] & STATE_SYSTEM_UNAVAILABLE, 0u);
    EXPECT_EQ(DlgSetScrollPos(scroll, 30, SB_CTL), 30);
    ASSERT_TRUE(GetScrollBarInfo(scroll, OBJID_CLIENT, &sbi));
    EXPECT_NE(sbi.rgstate[0] & STATE_SYSTEM_UNAVAILABLE, 0u) << "the bar was enabled again";
}

struct ScrollCase {
    UINT page;
    int min, max, pos;
    int result; // the position the bar settles on
};

TEST_F(Controls, SetScrollInfoSetsPageRangeAndPosition) {
    // A position beyond the range stops where the last page still fits.
    const ScrollCase cases[] = {
        {10, 0, 100, 50, 50},   {10, 0, 100, 200, 91}, {0, -50, 50, -20, -20},
        {0, -50, 50, -80, -50}, {1, 0, 0, 0, 0},
    };
    const struct {
        HWND wnd;
        int bar;
    } bars[] = {{scroll, SB_CTL}, {host, SB_VERT}, {host, SB_HORZ}};
    for (const auto &b : bars) {
        for (const ScrollCase &c : cases) {
            EXPECT_EQ(DlgSetScrollInfo(b.wnd, c.page, c.min, c.max, c.pos, b.bar), c.result)
                << "bar " << b.bar << ", pos " << c.pos;
            SCROLLINFO si = Info(b.wnd, b.bar);
            EXPECT_EQ(si.nPage, c.page);
            EXPECT_EQ(si.nMin, c.min);
            EXPECT_EQ(si.nMax, c.max);
            EXPECT_EQ(si.nPos, c.result);
        }
    }
}

TEST_F(Controls, SetScrollPosMovesThePositionAlone) {
    for (int bar : {SB_CTL, SB_VERT}) {
        HWND wnd = bar == SB_CTL ? scroll : host;
        DlgSetScrollInfo(wnd, 10, 5, 105, 20, bar);
        EXPECT_EQ(DlgSetScrollPos(wnd, 30, bar), 30);
        SCROLLINFO si = Info(wnd, bar);
        EXPECT_EQ(si.nPos, 30);
        EXPECT_EQ(si.nPage, 10u);
        EXPECT_EQ(si.nMin, 5);
        EXPECT_EQ(si.nMax, 105);
        EXPECT_EQ(DlgSetScrollPos(wnd, 1000, bar), 96); // clamped like any position
        EXPECT_EQ(DlgSetScrollPos(wnd, -7, bar), 5);
        EXPECT_EQ(Info(wnd, bar).nPage, 10u);
    }
}

} // namespace
