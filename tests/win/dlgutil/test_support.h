// What the dialog helper tests share: test dialogs, a message pump that waits
// for a condition, and real mouse input through xdotool.
#ifndef TESTS_WIN_DLGUTIL_TEST_SUPPORT_H
#define TESTS_WIN_DLGUTIL_TEST_SUPPORT_H

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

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

// Whether the tests run on Wine rather than on Windows.
bool OnWine();

// Handles every message that is waiting, then returns.
void Drain();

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
