// What the dialog helper tests share: test dialogs, a message pump that waits
// for a condition, and real mouse input through xdotool.
#ifndef TESTS_WIN_DLGUTIL_TEST_SUPPORT_H
#define TESTS_WIN_DLGUTIL_TEST_SUPPORT_H

#include <windows.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/win/import_hook.h"
#include "tests/win/on_wine.h"
#include "tests/win/window_support.h"

// One WM_COMMAND that reached a test dialog, with the answer of the
// right-click test at that moment.
struct Command {
    int id;
    int code;
    int fromRight;
};

// The commands of all test dialogs, oldest first.  Tests clear it.
extern std::vector<Command> commands;

// A modeless dialog from one of the test templates, shown at (x, y) on the
// screen and destroyed with the object.
class TestDialog {
  public:
    explicit TestDialog(int templateId, int x = 100, int y = 100);
    ~TestDialog();
    TestDialog(const TestDialog &) = delete;
    TestDialog &operator=(const TestDialog &) = delete;

    HWND hwnd() const {
        return wnd_;
    }
    HWND item(int id) const {
        return GetDlgItem(wnd_, id);
    }

  private:
    HWND wnd_;
};

// A plain top-level window of a class of the tests' own, destroyed with the
// object.
class TestWindow {
  public:
    TestWindow(DWORD style, int x, int y, int width, int height, HWND owner = nullptr,
               DWORD exStyle = 0);
    ~TestWindow();
    TestWindow(const TestWindow &) = delete;
    TestWindow &operator=(const TestWindow &) = delete;

    HWND hwnd() const {
        return wnd_;
    }

  private:
    HWND wnd_;
};

// One SetWindowPos call: the window, the window to insert after, the place,
// the size and the flags.
struct WindowPos {
    HWND wnd, after;
    int x, y, cx, cy;
    UINT flags;
    bool operator==(const WindowPos &o) const {
        return wnd == o.wnd && after == o.after && x == o.x && y == o.y && cx == o.cx &&
               cy == o.cy && flags == o.flags;
    }
};

// "SetWindowPos(0x1002A, after 0x0, 10, 20, 40 x 30, SWP_NOZORDER | SWP_NOOWNERZORDER)".
void PrintTo(const WindowPos &p, std::ostream *os);

// Records every SetWindowPos call that this program makes while it lives, and
// lets each one through to the system.
class WindowPosRecorder {
  public:
    WindowPosRecorder();
    ~WindowPosRecorder();
    WindowPosRecorder(const WindowPosRecorder &) = delete;
    WindowPosRecorder &operator=(const WindowPosRecorder &) = delete;

    bool Installed() const {
        return hook_.Installed();
    }
    // The calls, oldest first.
    const std::vector<WindowPos> &calls() const;
    // From now on each call, still let through, answers `answer` in place
    // of the system's answer.
    void AnswerWith(BOOL answer);

  private:
    ImportHook hook_;
};

// The children of a window, topmost first.
std::vector<HWND> ZOrder(HWND parent);

// Whether the point, in the window's client coordinates, waits to be drawn.
bool WaitsForPaint(HWND wnd, POINT pt);

// Handles messages until `done` holds; false if it still does not after a
// minute, so that a lost event fails the test instead of hanging it.
bool PumpUntil(const std::function<bool()> &done);

// Runs xdotool with the arguments on the test display and waits for it.
// False if it could not be started or did not end.
bool Xdo(const std::string &args);

// The screen point at the middle of a window.
POINT Centre(HWND wnd);

// A window's rectangle in the client coordinates of its parent.
RECT RectInParent(HWND wnd);

#endif
