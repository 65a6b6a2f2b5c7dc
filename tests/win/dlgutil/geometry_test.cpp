// Window geometry helpers on real windows: style bits and frames, hit tests,
// the cursor, colours, the system menu request, and window placement.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dlgutil/dlgutil.h"
#include "test_res.h"
#include "test_support.h"
#include "tests/win/message_names.h"

namespace {

SIZE ClientSize(HWND wnd) {
    RECT r;
    GetClientRect(wnd, &r);
    return {r.right, r.bottom};
}

TEST(ModifyStyle, SetsAndClearsBitsAndAppliesTheFrame) {
    TestDialog dlg(IDD_GEOMETRY);
    const int border = 2 * GetSystemMetrics(SM_CXBORDER);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    struct Case {
        const char *name;
        int id, index;
        LONG initial, set, clear, expected;
        SIZE clientGrowth;
    } cases[] = {
        // A bit in both masks ends set.
        {"border set and cleared",
         IDC_STATIC_BOX,
         GWL_STYLE,
         0,
         WS_BORDER,
         WS_BORDER,
         WS_BORDER,
         {-border, -border}},
        {"border cleared", IDC_STATIC_BOX, GWL_STYLE, WS_BORDER, 0, WS_BORDER, 0, {border, border}},
        {"edge set",
         IDC_BUTTON_BOX,
         GWL_EXSTYLE,
         0,
         WS_EX_CLIENTEDGE,
         0,
         WS_EX_CLIENTEDGE,
         {-2 * GetSystemMetrics(SM_CXEDGE), -2 * GetSystemMetrics(SM_CYEDGE)}},
        // Clearing the caption and setting the frame half of it again
        // leaves the frame and drops the caption bar.
        {"caption cleared from the window",
         0,
         GWL_STYLE,
         WS_CAPTION,
         WS_DLGFRAME,
         WS_CAPTION,
         WS_DLGFRAME,
         {0, caption}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HWND target = c.id ? dlg.item(c.id) : dlg.hwnd();
        const LONG mask = c.set | c.clear;
        LONG others = GetWindowLongA(target, c.index) & ~mask;
        SetWindowLongA(target, c.index, others | c.initial);
        SetWindowPos(target, nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
        SIZE before = ClientSize(target);

        EXPECT_NE(DlgModifyStyle(dlg.hwnd(), c.id, c.index, c.set, c.clear), 0);
        EXPECT_EQ(WindowStyle(target, c.index), WindowStyle(target, c.index, others | c.expected));
        SIZE after = ClientSize(target);
        EXPECT_EQ(after.cx - before.cx, c.clientGrowth.cx);
        EXPECT_EQ(after.cy - before.cy, c.clientGrowth.cy);
    }
}

TEST(ModifyStyle, MissingControlChangesNothing) {
    TestDialog dlg(IDD_GEOMETRY);
    const Style style = WindowStyle(dlg.hwnd(), GWL_STYLE);
    EXPECT_EQ(DlgModifyStyle(dlg.hwnd(), 999, GWL_STYLE, WS_BORDER, WS_CAPTION), 0);
    EXPECT_EQ(WindowStyle(dlg.hwnd(), GWL_STYLE), style);
}

TEST(ModifyStyle, MissingControlGetsNoFrameApplied) {
    TestDialog dlg(IDD_GEOMETRY);
    WindowPosRecorder recorder;
    ASSERT_TRUE(recorder.Installed());
    EXPECT_EQ(DlgModifyStyle(dlg.hwnd(), 999, GWL_STYLE, WS_BORDER, 0), 0);
    EXPECT_EQ(recorder.calls(), std::vector<WindowPos>{});
}

TEST(ModifyStyle, ActivatesTheWindowItChanges) {
    TestDialog dlg(IDD_GEOMETRY);
    TestWindow other(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 100, 200, 100);
    SetForegroundWindow(other.hwnd());
    Drain();
    ASSERT_EQ(GetActiveWindow(), other.hwnd());
    EXPECT_NE(DlgModifyStyle(dlg.hwnd(), 0, GWL_EXSTYLE, 0, 0), 0);
    Drain();
    EXPECT_EQ(GetActiveWindow(), dlg.hwnd());
}

int framePaints;

void CountFramePaints(HWND, UINT msg, WPARAM, LPARAM) {
    framePaints += msg == WM_NCPAINT;
}

TEST(ModifyStyle, AppliesTheFrameInPlaceAndRedrawsIt) {
    TestDialog dlg(IDD_GEOMETRY);
    const UINT flags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED;
    struct Case {
        int id;
        HWND target;
    } cases[] = {{IDC_BUTTON_BOX, dlg.item(IDC_BUTTON_BOX)}, {0, dlg.hwnd()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        const std::vector<HWND> order = ZOrder(dlg.hwnd());
        std::vector<WindowPos> calls;
        {
            WindowPosRecorder recorder;
            ASSERT_TRUE(recorder.Installed());
            EXPECT_NE(DlgModifyStyle(dlg.hwnd(), c.id, GWL_EXSTYLE, 0, 0), 0);
            calls = recorder.calls();
        }
        const std::vector<WindowPos> expected = {{c.target, nullptr, 0, 0, 0, 0, flags}};
        EXPECT_EQ(calls, expected);
        // The button is the second child; brought to the top it would be
        // the first.
        EXPECT_EQ(ZOrder(dlg.hwnd()), order) << "the children's order changed";
    }

    // The new frame is drawn: the box hears WM_NCPAINT, during the call or
    // once the messages that it left are handled.
    HWND box = dlg.item(IDC_STATIC_BOX);
    RedrawWindow(dlg.hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    framePaints = 0;
    {
        WindowSpy spy(box, CountFramePaints);
        DlgModifyStyle(dlg.hwnd(), IDC_STATIC_BOX, GWL_STYLE, WS_BORDER, 0);
        Drain();
    }
    EXPECT_GT(framePaints, 0) << "the new frame was not drawn";
}

TEST(PtInControl, LeftAndTopEdgesInsideRightAndBottomOutside) {
    TestDialog dlg(IDD_GEOMETRY);
    SetWindowPos(dlg.item(IDC_STATIC_BOX), nullptr, 20, 30, 40, 20, SWP_NOZORDER);
    SIZE client = ClientSize(dlg.hwnd());
    struct Case {
        int id, x, y, inside;
    } cases[] = {
        {IDC_STATIC_BOX, 20, 30, 1},
        {IDC_STATIC_BOX, 59, 49, 1},
        {IDC_STATIC_BOX, 60, 30, 0},
        {IDC_STATIC_BOX, 20, 50, 0},
        {IDC_STATIC_BOX, 19, 40, 0},
        {IDC_STATIC_BOX, 40, 29, 0},
        {0, 0, 0, 1},
        {0, client.cx - 1, client.cy - 1, 1},
        {0, client.cx, 0, 0},
        {0, 0, client.cy, 0},
        {0, -1, 0, 0},
        {999, 20, 30, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DlgPtInControl(dlg.hwnd(), c.id, c.x, c.y) != 0, c.inside != 0)
            << "id " << c.id << " at " << c.x << "," << c.y;
}

// In a window laid out from right to left the client x grows to the left,
// so the control's screen corners turn into its right and left client edges.
TEST(PtInControl, MirroredWindowHoldsItsControlsToo) {
    TestWindow w(WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, WS_EX_LAYOUTRTL);
    HWND box = CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE, 20, 30, 40, 20, w.hwnd(),
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_STATIC_BOX)),
                             GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(GetWindowLongA(box, GWL_EXSTYLE) & WS_EX_LAYOUTRTL, 0) << "no mirrored layout";
    struct Case {
        int x, y, inside;
    } cases[] = {{40, 40, 1}, {21, 31, 1}, {58, 48, 1}, {15, 40, 0}, {65, 40, 0}, {40, 55, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(DlgPtInControl(w.hwnd(), IDC_STATIC_BOX, c.x, c.y) != 0, c.inside != 0)
            << "at " << c.x << "," << c.y;
}

TEST(CursorInControl, WindowCountsItsFrameAndCaption) {
    TestDialog dlg(IDD_GEOMETRY, 200, 200);
    RECT w, box;
    GetWindowRect(dlg.hwnd(), &w);
    GetWindowRect(dlg.item(IDC_BUTTON_BOX), &box);
    POINT clientOrigin = {0, 0};
    ClientToScreen(dlg.hwnd(), &clientOrigin);
    ASSERT_GT(clientOrigin.y - w.top, GetSystemMetrics(SM_CYCAPTION) - 1);
    struct Case {
        const char *where;
        int id, x, y, inside;
    } cases[] = {
        {"frame corner", 0, w.left, w.top, 1},
        {"caption", 0, w.left + 30, (w.top + clientOrigin.y) / 2, 1},
        {"last pixel", 0, w.right - 1, w.bottom - 1, 1},
        {"right of the window", 0, w.right, w.top + 5, 0},
        {"above the window", 0, w.left + 5, w.top - 1, 0},
        {"control", IDC_BUTTON_BOX, box.left, box.top, 1},
        {"right of the control", IDC_BUTTON_BOX, box.right, box.top, 0},
        {"caption, not the control", IDC_BUTTON_BOX, w.left + 30, w.top + 2, 0},
        {"no such control", 999, box.left, box.top, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_TRUE(SetCursorPos(c.x, c.y));
        POINT now;
        GetCursorPos(&now);
        ASSERT_EQ(now.x, c.x);
        ASSERT_EQ(now.y, c.y);
        EXPECT_EQ(DlgCursorInControl(dlg.hwnd(), c.id) != 0, c.inside != 0);
    }
}

TEST(SetDCColors, SetsColoursAndReturnsTheBrushWhateverTheWindow) {
    TestDialog dlg(IDD_GEOMETRY);
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(9, 8, 7));
    struct Case {
        HWND wnd;
        COLORREF text, back;
        HBRUSH brush;
    } cases[] = {
        {nullptr, RGB(1, 2, 3), RGB(250, 128, 7), brush},
        {dlg.hwnd(), RGB(255, 255, 255), RGB(0, 0, 0),
         static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH))},
        {reinterpret_cast<HWND>(0x1234), RGB(10, 20, 30), RGB(40, 50, 60), nullptr},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DlgSetDCColors(dc, c.wnd, c.text, c.back, c.brush), c.brush);
        EXPECT_EQ(GetTextColor(dc), c.text);
        EXPECT_EQ(GetBkColor(dc), c.back);
    }
    DeleteObject(brush);
    DeleteDC(dc);
}

struct SystemMenuRequest {
    int count;
    Message last;
} request;

WNDPROC plainProc;

LRESULT CALLBACK RecordSystemMenu(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kPopupSystemMenu) {
        request = {request.count + 1, {msg, wParam, lParam}};
        return 0x5A5A;
    }
    return CallWindowProcA(plainProc, wnd, msg, wParam, lParam);
}

TEST(ShowSystemMenu, SendsTheScreenPointCutTo16Bits) {
    struct Case {
        POINT origin, at;
        WORD x, y;
    } cases[] = {
        {{300, 400}, {10, 20}, 310, 420},
        {{-500, -300}, {10, 20}, 0xFE16, 0xFEE8}, // -490, -280
        {{0, 0}, {70000, -5}, 70000 - 65536, 0xFFFB},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.origin.x << "," << c.origin.y);
        TestWindow w(WS_POPUP | WS_VISIBLE, c.origin.x, c.origin.y, 200, 100);
        POINT origin = {0, 0};
        ClientToScreen(w.hwnd(), &origin);
        ASSERT_EQ(origin.x, c.origin.x);
        ASSERT_EQ(origin.y, c.origin.y);
        plainProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
            w.hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordSystemMenu)));
        request = {};
        EXPECT_EQ(DlgShowSystemMenu(w.hwnd(), c.at.x, c.at.y), 0x5A5A);
        EXPECT_EQ(request.count, 1);
        EXPECT_EQ(request.last, (Message{kPopupSystemMenu, 0, MAKELPARAM(c.x, c.y)}));
    }
}

// Looks for the open pop-up menu while the menu's own message loop runs,
// notes where it is and closes it.
struct OpenMenu {
    bool found;
    RECT rect;
    int ticks;
} openMenu;

BOOL CALLBACK FindOpenMenu(HWND wnd, LPARAM) {
    char cls[16] = "";
    GetClassNameA(wnd, cls, sizeof cls);
    if (lstrcmpA(cls, "#32768") == 0 && IsWindowVisible(wnd)) {
        GetWindowRect(wnd, &openMenu.rect);
        openMenu.found = true;
    }
    return TRUE;
}

void CALLBACK WatchForMenu(HWND, UINT, UINT_PTR, DWORD) {
    EnumWindows(FindOpenMenu, 0);
    if (openMenu.found || ++openMenu.ticks > 100)
        EndMenu();
}

TEST(ShowSystemMenu, DefaultProcedureOpensTheSystemMenuAtThePoint) {
    TestDialog dlg(IDD_GEOMETRY, 250, 300);
    POINT at = {10, 20};
    POINT screen = at;
    ClientToScreen(dlg.hwnd(), &screen);
    openMenu = {};
    UINT_PTR timer = SetTimer(nullptr, 0, 20, WatchForMenu);
    ASSERT_NE(timer, 0u);
    DlgShowSystemMenu(dlg.hwnd(), at.x, at.y);
    KillTimer(nullptr, timer);
    ASSERT_TRUE(openMenu.found);
    EXPECT_EQ(openMenu.rect.left, screen.x);
    EXPECT_EQ(openMenu.rect.top, screen.y);
}

TEST(ScreenToClient, ConvertsAndWritesBackEitherWay) {
    TestWindow w(WS_POPUP | WS_VISIBLE, 300, 400, 200, 100);
    int x = 310, y = 420;
    EXPECT_NE(DlgScreenToClient(w.hwnd(), &x, &y), 0);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);

    HWND gone;
    {
        TestWindow shortLived(WS_POPUP, 0, 0, 10, 10);
        gone = shortLived.hwnd();
    }
    POINT expected = {310, 420};
    BOOL expectedResult = ScreenToClient(gone, &expected);
    x = 310, y = 420;
    EXPECT_EQ(DlgScreenToClient(gone, &x, &y), expectedResult);
    EXPECT_EQ(expectedResult, 0);
    EXPECT_EQ(x, expected.x);
    EXPECT_EQ(y, expected.y);

    x = 310;
    EXPECT_EQ(DlgScreenToClient(w.hwnd(), &x, nullptr), 0);
    EXPECT_EQ(x, 310);
    EXPECT_EQ(DlgScreenToClient(w.hwnd(), nullptr, &y), 0);
}

TEST(PlaceWindow, ClampsMovesSavesOrLeavesAlone) {
    const RECT wide = {0, 0, 1024, 768}, narrow = {0, 0, 200, 768}, low = {0, 0, 1024, 50};
    struct Case {
        const char *name;
        int width;
        const RECT *bounds;
        int clamp, save;
        POINT in, out, window;
    } cases[] = {
        {"beyond the right", 200, &wide, 1, 0, {900, 700}, {824, 668}, {824, 668}},
        {"before the left", 200, &wide, 1, 0, {-50, -20}, {0, 0}, {0, 0}},
        {"inside", 200, &wide, 1, 0, {100, 50}, {100, 50}, {100, 50}},
        // The last place inside, and one pixel past it.
        {"at the right and the bottom", 200, &wide, 1, 0, {824, 668}, {824, 668}, {824, 668}},
        {"one past the right and the bottom", 200, &wide, 1, 0, {825, 669}, {824, 668}, {824, 668}},
        // Taller than the bounds: the bottom edge wins, unless y is above
        // the top edge.
        {"too tall", 200, &low, 1, 0, {10, 10}, {10, -50}, {10, -50}},
        {"too tall, above the top", 200, &low, 1, 0, {10, -10}, {10, 0}, {10, 0}},
        // Wider than the bounds: the right edge wins, unless x is before
        // the left edge.
        {"too wide", 300, &narrow, 1, 0, {10, 50}, {-100, 50}, {-100, 50}},
        {"too wide, before the left", 300, &narrow, 1, 0, {-10, 50}, {0, 50}, {0, 50}},
        {"no clamping", 200, &wide, 0, 0, {900, 700}, {900, 700}, {900, 700}},
        {"no x stored", 200, &wide, 1, 0, {-1, 300}, {-1, 300}, {40, 60}},
        {"no y stored", 200, &wide, 0, 0, {300, -1}, {300, -1}, {40, 60}},
        {"save", 200, &wide, 0, 1, {-1, -1}, {40, 60}, {40, 60}},
        {"save with clamping", 200, &narrow, 1, 1, {900, 700}, {40, 60}, {40, 60}},
        // Any value other than 0 is a flag that is set.
        {"clamp flag 0x100", 200, &wide, 0x100, 0, {900, 700}, {824, 668}, {824, 668}},
        {"clamp flag -1", 200, &wide, -1, 0, {-50, -20}, {0, 0}, {0, 0}},
        {"save flag 0x10000", 200, &wide, 0, 0x10000, {900, 700}, {40, 60}, {40, 60}},
        {"save flag -1", 200, &wide, 1, -1, {900, 700}, {40, 60}, {40, 60}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestWindow w(WS_POPUP | WS_VISIBLE, 40, 60, c.width, 100);
        POINT pos = c.in;
        DlgPlaceWindow(w.hwnd(), &pos, c.bounds, c.clamp, c.save);
        EXPECT_EQ(pos.x, c.out.x);
        EXPECT_EQ(pos.y, c.out.y);
        RECT r;
        GetWindowRect(w.hwnd(), &r);
        EXPECT_EQ(r.left, c.window.x);
        EXPECT_EQ(r.top, c.window.y);
        EXPECT_EQ(r.right - r.left, c.width);
        EXPECT_EQ(r.bottom - r.top, 100);
    }
}

TEST(PlaceWindow, MovesInOneCallThatKeepsSizeAndZOrderAndActivates) {
    const RECT wide = {0, 0, 1024, 768};
    const UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER;
    struct Case {
        const char *name;
        int clamp, save;
        POINT in;
        bool moves;
        POINT at;
    } cases[] = {
        {"clamped", 1, 0, {900, 700}, true, {824, 668}},
        {"as given", 0, 0, {900, 700}, true, {900, 700}},
        {"no x stored", 1, 0, {-1, 300}, false, {}},
        {"save", 1, 1, {900, 700}, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestWindow w(WS_POPUP | WS_VISIBLE, 40, 60, 200, 100);
        TestWindow other(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 100, 200, 100);
        SetForegroundWindow(other.hwnd());
        Drain();
        ASSERT_EQ(GetActiveWindow(), other.hwnd());
        POINT pos = c.in;
        std::vector<WindowPos> calls;
        {
            WindowPosRecorder recorder;
            ASSERT_TRUE(recorder.Installed());
            DlgPlaceWindow(w.hwnd(), &pos, &wide, c.clamp, c.save);
            calls = recorder.calls();
        }
        Drain();
        std::vector<WindowPos> expected;
        if (c.moves)
            expected.push_back({w.hwnd(), nullptr, c.at.x, c.at.y, 0, 0, flags});
        EXPECT_EQ(calls, expected);
        EXPECT_EQ(GetActiveWindow(), c.moves ? w.hwnd() : other.hwnd());
    }
}

TEST(PlaceWindow, NullBoundsMeanTheWorkArea) {
    RECT work;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    TestWindow w(WS_POPUP | WS_VISIBLE, 40, 60, 200, 100);
    POINT pos = {5000, 5000};
    DlgPlaceWindow(w.hwnd(), &pos, nullptr, 1, 0);
    EXPECT_EQ(pos.x, work.right - 200);
    EXPECT_EQ(pos.y, work.bottom - 100);
    pos = {-5000, -5000};
    DlgPlaceWindow(w.hwnd(), &pos, nullptr, 1, 0);
    EXPECT_EQ(pos.x, work.left);
    EXPECT_EQ(pos.y, work.top);
    RECT r;
    GetWindowRect(w.hwnd(), &r);
    EXPECT_EQ(r.left, work.left);
    EXPECT_EQ(r.top, work.top);

    DlgPlaceWindow(w.hwnd(), nullptr, nullptr, 1, 1);
    GetWindowRect(w.hwnd(), &r);
    EXPECT_EQ(r.left, work.left);
}

// ---- Values that the usual callers never pass, and system calls that fail

TEST(ModifyStyle, AnyIndexAndAnyBitsOfTheLong) {
    TestDialog dlg(IDD_GEOMETRY);
    struct Case {
        const char *name;
        LONG initial, set, clear, expected;
    } cases[] = {
        {"some set, some cleared", 0x1234, 0x0F00, 0x00F4, 0x1F00},
        {"from zero, the top bit too", 0, LONG(0x80000001u), 0, LONG(0x80000001u)},
        {"every bit cleared", -1, 0, -1, 0},
        {"every bit in both masks", 0, -1, -1, -1},
    };
    for (int id : {0, IDC_BUTTON_BOX}) {
        HWND target = id ? dlg.item(id) : dlg.hwnd();
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << "id " << id << ": " << c.name);
            SetWindowLongPtrA(target, GWLP_USERDATA, c.initial);
            EXPECT_NE(DlgModifyStyle(dlg.hwnd(), id, GWLP_USERDATA, c.set, c.clear), 0);
            EXPECT_EQ(Hex(GetWindowLongPtrA(target, GWLP_USERDATA)), Hex(c.expected));
        }
    }
}

ImportHook *windowLongHook;

// SetWindowLongA answers 0 when the value before was 0, and when it fails.
LONG WINAPI ZeroAnsweringSetWindowLongA(HWND wnd, int index, LONG value) {
    windowLongHook->Original<decltype(&SetWindowLongA)>()(wnd, index, value);
    return 0;
}

TEST(ModifyStyle, AnswersWhatSetWindowPosAnsweredWhateverCameBefore) {
    TestDialog dlg(IDD_GEOMETRY);
    HWND box = dlg.item(IDC_BUTTON_BOX);
    for (BOOL answer : {FALSE, TRUE}) {
        SCOPED_TRACE(answer);
        WindowPosRecorder recorder;
        ASSERT_TRUE(recorder.Installed());
        recorder.AnswerWith(answer);
        SetWindowLongPtrA(box, GWLP_USERDATA, 0);
        EXPECT_EQ(DlgModifyStyle(dlg.hwnd(), IDC_BUTTON_BOX, GWLP_USERDATA, 6, 0), answer);
        EXPECT_EQ(GetWindowLongPtrA(box, GWLP_USERDATA), 6) << "the value was not written";
    }
    // An answer of 0 from SetWindowLongA: the frame is applied all the same.
    ImportHook hook("user32.dll", "SetWindowLongA",
                    reinterpret_cast<void *>(ZeroAnsweringSetWindowLongA));
    ASSERT_TRUE(hook.Installed());
    windowLongHook = &hook;
    std::vector<WindowPos> calls;
    {
        WindowPosRecorder recorder;
        ASSERT_TRUE(recorder.Installed());
        EXPECT_NE(DlgModifyStyle(dlg.hwnd(), 0, GWLP_USERDATA, 1, 0), 0);
        calls = recorder.calls();
    }
    EXPECT_EQ(calls.size(), 1u) << "the frame was not applied";
}

// Writes the real cursor position, or what a failed read may leave, and
// answers as the test chose.
ImportHook *cursorHook;
BOOL cursorAnswer;

BOOL WINAPI AnsweringGetCursorPos(POINT *pt) {
    cursorHook->Original<decltype(&GetCursorPos)>()(pt);
    return cursorAnswer;
}

TEST(CursorInControl, NoHitWhenTheCursorPositionCannotBeRead) {
    TestDialog dlg(IDD_GEOMETRY, 200, 200);
    ImportHook hook("user32.dll", "GetCursorPos", reinterpret_cast<void *>(AnsweringGetCursorPos));
    ASSERT_TRUE(hook.Installed());
    cursorHook = &hook;
    for (int id : {0, IDC_BUTTON_BOX}) {
        HWND target = id ? dlg.item(id) : dlg.hwnd();
        POINT centre = Centre(target);
        ASSERT_TRUE(SetCursorPos(centre.x, centre.y));
        // The failed read leaves a point inside the target.
        for (BOOL answer : {TRUE, FALSE}) {
            SCOPED_TRACE(testing::Message() << "id " << id << ", GetCursorPos answers " << answer);
            cursorAnswer = answer;
            EXPECT_EQ(DlgCursorInControl(dlg.hwnd(), id) != 0, answer != 0);
        }
    }
}

BOOL WINAPI FailingGetWindowRect(HWND, RECT *) {
    return FALSE;
}

BOOL WINAPI FailingGetClientRect(HWND, RECT *) {
    return FALSE;
}

// A rectangle that cannot be read holds no point.
TEST(PtInControl, RectangleThatCannotBeReadHoldsNoPoint) {
    TestDialog dlg(IDD_GEOMETRY, 200, 200);
    SetWindowPos(dlg.item(IDC_STATIC_BOX), nullptr, 0, 0, 40, 20, SWP_NOZORDER);
    POINT centre = Centre(dlg.item(IDC_STATIC_BOX));
    ASSERT_TRUE(SetCursorPos(centre.x, centre.y));
    ASSERT_NE(DlgPtInControl(dlg.hwnd(), IDC_STATIC_BOX, 0, 0), 0);
    ASSERT_NE(DlgPtInControl(dlg.hwnd(), 0, 0, 0), 0);
    ASSERT_NE(DlgCursorInControl(dlg.hwnd(), IDC_STATIC_BOX), 0);
    {
        ImportHook hook("user32.dll", "GetWindowRect",
                        reinterpret_cast<void *>(FailingGetWindowRect));
        ASSERT_TRUE(hook.Installed());
        EXPECT_EQ(DlgPtInControl(dlg.hwnd(), IDC_STATIC_BOX, 0, 0), 0);
        EXPECT_EQ(DlgCursorInControl(dlg.hwnd(), IDC_STATIC_BOX), 0);
        EXPECT_EQ(DlgCursorInControl(dlg.hwnd(), 0), 0);
    }
    {
        ImportHook hook("user32.dll", "GetClientRect",
                        reinterpret_cast<void *>(FailingGetClientRect));
        ASSERT_TRUE(hook.Installed());
        EXPECT_EQ(DlgPtInControl(dlg.hwnd(), 0, 0, 0), 0);
    }
    // A window that is gone has neither.
    HWND gone;
    {
        TestWindow shortLived(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
        gone = shortLived.hwnd();
    }
    EXPECT_EQ(DlgPtInControl(gone, 0, 0, 0), 0);
    EXPECT_EQ(DlgCursorInControl(gone, 0), 0);
}

std::string colourCalls;
COLORREF WINAPI FailingSetTextColor(HDC, COLORREF c) {
    colourCalls += "text " + Hex(c) + ";";
    return CLR_INVALID;
}
COLORREF WINAPI FailingSetBkColor(HDC, COLORREF c) {
    colourCalls += "back " + Hex(c) + ";";
    return CLR_INVALID;
}

TEST(SetDCColors, SetsBothColoursAndReturnsTheBrushWhenTheCallsFail) {
    ImportHook text("gdi32.dll", "SetTextColor", reinterpret_cast<void *>(FailingSetTextColor));
    ImportHook back("gdi32.dll", "SetBkColor", reinterpret_cast<void *>(FailingSetBkColor));
    ASSERT_TRUE(text.Installed());
    ASSERT_TRUE(back.Installed());
    HBRUSH brush = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    colourCalls.clear();
    EXPECT_EQ(DlgSetDCColors(nullptr, nullptr, RGB(1, 2, 3), RGB(4, 5, 6), brush), brush);
    EXPECT_EQ(colourCalls, "text 0x30201;back 0x60504;");
}

BOOL WINAPI FailingClientToScreen(HWND, POINT *) {
    return FALSE;
}

TEST(ShowSystemMenu, SendsThePointAsAFailedConversionLeftIt) {
    TestWindow w(WS_POPUP | WS_VISIBLE, 300, 400, 200, 100);
    plainProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(w.hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordSystemMenu)));
    ImportHook hook("user32.dll", "ClientToScreen",
                    reinterpret_cast<void *>(FailingClientToScreen));
    ASSERT_TRUE(hook.Installed());
    request = {};
    EXPECT_EQ(DlgShowSystemMenu(w.hwnd(), 10, -20), 0x5A5A);
    EXPECT_EQ(request.count, 1);
    EXPECT_EQ(request.last, (Message{kPopupSystemMenu, 0, MAKELPARAM(10, -20)}));
}

// A conversion that fails after writing a point of its own.
BOOL WINAPI ScrawlingScreenToClient(HWND, POINT *pt) {
    *pt = {-7, 9};
    return FALSE;
}

TEST(ScreenToClient, WritesBackWhatAFailedConversionLeft) {
    TestWindow w(WS_POPUP | WS_VISIBLE, 300, 400, 200, 100);
    ImportHook hook("user32.dll", "ScreenToClient",
                    reinterpret_cast<void *>(ScrawlingScreenToClient));
    ASSERT_TRUE(hook.Installed());
    int x = 310, y = 420;
    EXPECT_EQ(DlgScreenToClient(w.hwnd(), &x, &y), 0);
    EXPECT_EQ(x, -7);
    EXPECT_EQ(y, 9);
}

BOOL WINAPI FailingSystemParametersInfoA(UINT, UINT, void *, UINT) {
    return FALSE;
}

TEST(PlaceWindow, WhatCannotBeReadCountsAsEmpty) {
    const RECT wide = {0, 0, 1024, 768};
    struct Case {
        const char *name, *failing;
        void *hook;
        const RECT *bounds;
        int clamp, save;
        POINT in, out;
    } cases[] = {
        // A work area that cannot be read is the empty rectangle at the
        // origin: the window's right and bottom edges are put there.
        {"work area",
         "SystemParametersInfoA",
         reinterpret_cast<void *>(FailingSystemParametersInfoA),
         nullptr,
         1,
         0,
         {100, 50},
         {-200, -100}},
        // A window rectangle that cannot be read is an empty one at the
        // origin.
        {"window rectangle, saved",
         "GetWindowRect",
         reinterpret_cast<void *>(FailingGetWindowRect),
         &wide,
         0,
         1,
         {5, 5},
         {0, 0}},
        {"window rectangle, clamped",
         "GetWindowRect",
         reinterpret_cast<void *>(FailingGetWindowRect),
         &wide,
         1,
         0,
         {1000, 750},
         {1000, 750}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestWindow w(WS_POPUP | WS_VISIBLE, 40, 60, 200, 100);
        POINT pos = c.in;
        {
            ImportHook hook("user32.dll", c.failing, c.hook);
            ASSERT_TRUE(hook.Installed());
            DlgPlaceWindow(w.hwnd(), &pos, c.bounds, c.clamp, c.save);
        }
        EXPECT_EQ(pos.x, c.out.x);
        EXPECT_EQ(pos.y, c.out.y);
        RECT r;
        GetWindowRect(w.hwnd(), &r);
        POINT at = c.save ? POINT{40, 60} : c.out;
        EXPECT_EQ(r.left, at.x);
        EXPECT_EQ(r.top, at.y);
    }
}

} // namespace
