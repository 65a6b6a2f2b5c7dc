// Single-instance activation: marks, walks over the top-level windows, and
// the activation of a marked window from another process.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dlgutil/dlgutil.h"
#include "test_support.h"
#include "tests/win/import_hook.h"

namespace {

const DWORD kFrame = WS_OVERLAPPEDWINDOW | WS_VISIBLE;

// Runs the peer program beside the test program and returns its exit code,
// handling this thread's messages meanwhile: activating one of our windows
// from there waits for us.
DWORD RunPeer(const std::string &args) {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string exe(path, n);
    exe = exe.substr(0, exe.find_last_of('\\') + 1) + "dlg_instance_peer.exe";
    std::string cmd = "\"" + exe + "\" " + args;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi;
    if (!CreateProcessA(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi)) {
        ADD_FAILURE() << "cannot start " << exe;
        return 1000;
    }
    CloseHandle(pi.hThread);
    DWORD code = 1001;
    if (PumpUntil([&] { return WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0; }))
        GetExitCodeProcess(pi.hProcess, &code);
    else
        TerminateProcess(pi.hProcess, code);
    CloseHandle(pi.hProcess);
    return code;
}

void Minimise(HWND wnd) {
    ShowWindow(wnd, SW_MINIMIZE);
    Drain();
    ASSERT_TRUE(IsIconic(wnd));
}

// Stores a name and makes sure that no window bears it yet.
void StoreName(const char *name) {
    ASSERT_NE(DlgFindInstance(nullptr, reinterpret_cast<LPARAM>(name)), 0);
}

BOOL CALLBACK CollectWindow(HWND w, LPARAM list) {
    reinterpret_cast<std::vector<HWND> *>(list)->push_back(w);
    return TRUE;
}

TEST(Instance, FreshProcessActsOnNothingBeforeANameIsStored) {
    EXPECT_EQ(RunPeer("fresh"), 0u);
}

TEST(Instance, WalkWithoutMarkChangesNoWindow) {
    TestWindow minimised(kFrame, 50, 50, 200, 100), front(kFrame, 300, 50, 200, 100);
    Minimise(minimised.hwnd());
    SetForegroundWindow(front.hwnd());
    Drain();
    ASSERT_EQ(GetForegroundWindow(), front.hwnd());
    EXPECT_NE(DlgFindInstance(nullptr, reinterpret_cast<LPARAM>("dlgutil-test-nobody")), 0);
    Drain();
    EXPECT_TRUE(IsIconic(minimised.hwnd()));
    EXPECT_EQ(GetForegroundWindow(), front.hwnd());
}

TEST(Instance, MarkedWindowIsBroughtToTheFrontFromAnotherProcess) {
    struct Case {
        const char *name;
        bool minimised, withPopup;
    } cases[] = {
        {"minimised", true, false},
        {"behind another window, with an open pop-up", false, true},
        {"minimised, with an open pop-up", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        static const char kName[] = "dlgutil-test-peer";
        StoreName(kName);
        TestWindow main(kFrame, 50, 50, 300, 200);
        TestWindow popup(c.withPopup ? WS_POPUP | WS_CAPTION | WS_VISIBLE : WS_POPUP, 100, 100, 150,
                         80, main.hwnd());
        TestWindow other(kFrame, 400, 50, 200, 100);
        if (c.withPopup) {
            SetForegroundWindow(popup.hwnd());
            Drain();
        }
        HWND expected = c.withPopup ? popup.hwnd() : main.hwnd();
        ASSERT_EQ(GetLastActivePopup(main.hwnd()), expected);
        // Wine's restore activates the owner, which thereby becomes its own
        // last active pop-up; Windows keeps the pop-up.
        if (c.minimised && OnWine())
            expected = main.hwnd();
        ASSERT_NE(DlgFindInstance(main.hwnd(), 1), 0);
        EXPECT_EQ(GetPropA(main.hwnd(), kName), reinterpret_cast<HANDLE>(1));
        SetForegroundWindow(other.hwnd());
        Drain();
        ASSERT_EQ(GetForegroundWindow(), other.hwnd());
        if (c.minimised)
            Minimise(main.hwnd());

        EXPECT_EQ(RunPeer(std::string("walk ") + kName), 10u);
        EXPECT_TRUE(PumpUntil([&] {
            return !IsIconic(main.hwnd()) && GetForegroundWindow() == expected;
        })) << "iconic "
            << IsIconic(main.hwnd()) << ", foreground " << GetForegroundWindow() << ", expected "
            << expected;
        EXPECT_EQ(DlgFindInstance(main.hwnd(), 2), 1);
    }
}

TEST(Instance, OnlyTheFirstMarkedWindowMetIsActivated) {
    static const char kName[] = "dlgutil-test-two";
    StoreName(kName);
    TestWindow a(kFrame, 50, 50, 200, 100), b(kFrame, 300, 50, 200, 100);
    for (HWND w : {a.hwnd(), b.hwnd()}) {
        ASSERT_NE(DlgFindInstance(w, 1), 0);
        Minimise(w);
    }
    // The walk meets the windows in the order that EnumWindows gives.
    std::vector<HWND> order;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&order));
    HWND first = nullptr;
    for (HWND w : order)
        if (w == a.hwnd() || w == b.hwnd()) {
            first = w;
            break;
        }
    ASSERT_NE(first, nullptr);
    HWND second = first == a.hwnd() ? b.hwnd() : a.hwnd();

    EXPECT_EQ(DlgFindInstance(nullptr, reinterpret_cast<LPARAM>(kName)), 0);
    Drain();
    EXPECT_FALSE(IsIconic(first));
    EXPECT_EQ(GetForegroundWindow(), first);
    EXPECT_TRUE(IsIconic(second));
    DlgFindInstance(a.hwnd(), 2);
    DlgFindInstance(b.hwnd(), 2);
}

TEST(Instance, RemovedMarkIsNoLongerFound) {
    static const char kName[] = "dlgutil-test-removed";
    StoreName(kName);
    TestWindow w(kFrame, 50, 50, 200, 100);
    EXPECT_EQ(DlgFindInstance(w.hwnd(), 2), 0);
    ASSERT_NE(DlgFindInstance(w.hwnd(), 1), 0);
    EXPECT_EQ(DlgFindInstance(w.hwnd(), 2), 1);
    EXPECT_EQ(GetPropA(w.hwnd(), kName), nullptr);
    EXPECT_EQ(DlgFindInstance(w.hwnd(), 2), 0);
    Minimise(w.hwnd());
    EXPECT_NE(DlgFindInstance(nullptr, reinterpret_cast<LPARAM>(kName)), 0);
    Drain();
    EXPECT_TRUE(IsIconic(w.hwnd()));
}

TEST(Instance, OtherActionsActivateOnlyAMarkedWindow) {
    static const char kName[] = "dlgutil-test-actions";
    StoreName(kName);
    for (LPARAM action : {0, 3, -1}) {
        for (bool marked : {false, true}) {
            SCOPED_TRACE(testing::Message() << "action " << action << (marked ? ", marked" : ""));
            TestWindow w(kFrame, 50, 50, 200, 100);
            if (marked) {
                ASSERT_NE(DlgFindInstance(w.hwnd(), 1), 0);
            }
            Minimise(w.hwnd());
            EXPECT_EQ(DlgFindInstance(w.hwnd(), action), marked ? 0 : 1);
            Drain();
            EXPECT_EQ(IsIconic(w.hwnd()) != 0, !marked);
            DlgFindInstance(w.hwnd(), 2);
        }
    }
}

TEST(Instance, MarksUseTheStoredTextAsItIsNow) {
    // The name's pointer is stored, not a copy of its text.
    static char name[] = "dlgutil-test-pointer-a";
    StoreName(name);
    TestWindow w(kFrame, 50, 50, 200, 100);
    name[sizeof name - 2] = 'b';
    ASSERT_NE(DlgFindInstance(w.hwnd(), 1), 0);
    EXPECT_EQ(GetPropA(w.hwnd(), "dlgutil-test-pointer-b"), reinterpret_cast<HANDLE>(1));
    EXPECT_EQ(GetPropA(w.hwnd(), "dlgutil-test-pointer-a"), nullptr);
    EXPECT_EQ(DlgFindInstance(w.hwnd(), 2), 1);
}

TEST(Instance, NullNameFindsNothingAndActionsThenDoNothing) {
    static const char kName[] = "dlgutil-test-unnamed";
    StoreName(kName);
    TestWindow w(kFrame, 50, 50, 200, 100);
    ASSERT_NE(DlgFindInstance(w.hwnd(), 1), 0);
    Minimise(w.hwnd());
    // The marked window exists, but a walk for no name is no walk for it.
    EXPECT_NE(DlgFindInstance(nullptr, 0), 0);
    Drain();
    EXPECT_TRUE(IsIconic(w.hwnd()));
    for (LPARAM action : {1, 2, 0, 3})
        EXPECT_EQ(DlgFindInstance(w.hwnd(), action), 0) << action;
    Drain();
    EXPECT_TRUE(IsIconic(w.hwnd()));
    EXPECT_EQ(GetPropA(w.hwnd(), kName), reinterpret_cast<HANDLE>(1));
    RemovePropA(w.hwnd(), kName);
}

TEST(Instance, AnyValueOfThePropertyIsTheMark) {
    static const char kName[] = "dlgutil-test-value";
    StoreName(kName);
    const HANDLE value = reinterpret_cast<HANDLE>(0x10000);
    TestWindow w(kFrame, 50, 50, 200, 100);
    ASSERT_TRUE(SetPropA(w.hwnd(), kName, value));
    Minimise(w.hwnd());
    EXPECT_EQ(DlgFindInstance(w.hwnd(), 0), 0);
    Drain();
    EXPECT_FALSE(IsIconic(w.hwnd()));
    EXPECT_EQ(DlgFindInstance(w.hwnd(), 2), 1);
    EXPECT_EQ(GetPropA(w.hwnd(), kName), nullptr);
}

BOOL WINAPI FailingSetPropA(HWND, LPCSTR, HANDLE) {
    return FALSE;
}

TEST(Instance, MarkAnswersWhatSetPropAnswered) {
    static const char kName[] = "dlgutil-test-setprop";
    StoreName(kName);
    TestWindow w(kFrame, 50, 50, 200, 100);
    ImportHook hook("user32.dll", "SetPropA", reinterpret_cast<void *>(FailingSetPropA));
    ASSERT_TRUE(hook.Installed());
    EXPECT_EQ(DlgFindInstance(w.hwnd(), 1), 0);
    EXPECT_EQ(GetPropA(w.hwnd(), kName), nullptr);
}

BOOL enumAnswer;
int enumCalls;

BOOL WINAPI AnsweringEnumWindows(WNDENUMPROC, LPARAM) {
    ++enumCalls;
    return enumAnswer;
}

// A marked window behind another is found by a walk, but EnumWindows has
// the last word.
TEST(Instance, WalkAnswersWhatEnumWindowsAnswered) {
    static const char kName[] = "dlgutil-test-enum";
    TestWindow w(kFrame, 50, 50, 200, 100), other(kFrame, 300, 50, 200, 100);
    StoreName(kName);
    ASSERT_NE(DlgFindInstance(w.hwnd(), 1), 0);
    SetForegroundWindow(other.hwnd());
    Drain();
    ASSERT_EQ(GetForegroundWindow(), other.hwnd());
    ImportHook hook("user32.dll", "EnumWindows", reinterpret_cast<void *>(AnsweringEnumWindows));
    ASSERT_TRUE(hook.Installed());
    for (BOOL answer : {FALSE, TRUE}) {
        SCOPED_TRACE(answer);
        enumAnswer = answer;
        enumCalls = 0;
        EXPECT_EQ(DlgFindInstance(nullptr, reinterpret_cast<LPARAM>(kName)), answer);
        EXPECT_EQ(enumCalls, 1);
    }
    Drain();
    EXPECT_EQ(GetForegroundWindow(), other.hwnd()) << "activated without a walk";
    DlgFindInstance(w.hwnd(), 2);
}

std::vector<std::pair<std::string, HWND>> activationCalls;

BOOL WINAPI FailingOpenIcon(HWND wnd) {
    activationCalls.push_back({"OpenIcon", wnd});
    return FALSE;
}

BOOL WINAPI FailingSetForegroundWindow(HWND wnd) {
    activationCalls.push_back({"SetForegroundWindow", wnd});
    return FALSE;
}

// The restore and the activation are asked for, their results are not
// looked at, and the walk stops at the marked window all the same.
TEST(Instance, ActivationThatFailsStillStopsTheWalk) {
    static const char kName[] = "dlgutil-test-failing";
    StoreName(kName);
    for (bool minimised : {true, false}) {
        SCOPED_TRACE(minimised ? "minimised" : "shown");
        TestWindow w(kFrame, 50, 50, 200, 100);
        ASSERT_NE(DlgFindInstance(w.hwnd(), 1), 0);
        if (minimised)
            Minimise(w.hwnd());
        activationCalls.clear();
        {
            ImportHook open("user32.dll", "OpenIcon", reinterpret_cast<void *>(FailingOpenIcon));
            ImportHook front("user32.dll", "SetForegroundWindow",
                             reinterpret_cast<void *>(FailingSetForegroundWindow));
            ASSERT_TRUE(open.Installed());
            ASSERT_TRUE(front.Installed());
            EXPECT_EQ(DlgFindInstance(w.hwnd(), 0), 0);
            EXPECT_EQ(DlgFindInstance(nullptr, reinterpret_cast<LPARAM>(kName)), 0);
        }
        std::vector<std::pair<std::string, HWND>> expected;
        for (int call = 0; call < 2; ++call) {
            if (minimised)
                expected.push_back({"OpenIcon", w.hwnd()});
            expected.push_back({"SetForegroundWindow", w.hwnd()});
        }
        EXPECT_EQ(activationCalls, expected);
        DlgFindInstance(w.hwnd(), 2);
    }
}

} // namespace
