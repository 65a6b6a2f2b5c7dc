// Right-button remapping on a real push button: right clicks made with the
// real mouse, and right-button messages sent to the button.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dlgutil/dlgutil.h"
#include "test_res.h"
#include "test_support.h"
#include "tests/win/import_hook.h"
#include "tests/win/message_names.h"

namespace {

// The button messages that reached the button's own procedure: the one
// that the remapping saves and calls.
std::vector<Message> seen;
int movesSeen;
WNDPROC buttonProc;

LRESULT CALLBACK RecordingProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_MOUSEMOVE)
        ++movesSeen;
    else if (msg >= WM_LBUTTONDOWN && msg <= WM_MBUTTONDBLCLK)
        seen.push_back({msg, wParam, lParam});
    return CallWindowProcA(buttonProc, wnd, msg, wParam, lParam);
}

int setterCalls;
HWND setterDialog;

void PutProc(HWND dlg, WNDPROC proc) {
    ++setterCalls;
    setterDialog = dlg;
    SetWindowLongPtrA(GetDlgItem(dlg, IDC_REMAP), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
}

struct Heard {
    HWND parent;
    int id;
};
std::vector<Heard> moves, asked;

void OnMove(HWND parent, int id) {
    moves.push_back({parent, id});
}

int ExemptAll(HWND parent, int id) {
    asked.push_back({parent, id});
    return 1;
}

// The callbacks' calls in the order they came: 'm' for the move callback,
// 'f' for the filter.
std::string heardOrder;

void OnMoveInOrder(HWND, int) {
    heardOrder += 'm';
}

int LetThroughInOrder(HWND, int) {
    heardOrder += 'f';
    return 0;
}

int Word(int value) {
    return DlgRightButtonHook(value, nullptr, 0, nullptr, nullptr, nullptr);
}

int SetWord(int value) {
    return DlgRightButtonHook(value, nullptr, 1, nullptr, nullptr, nullptr);
}

class Remap : public ::testing::Test {
  protected:
    void SetUp() override {
        button = dlg.item(IDC_REMAP);
        buttonProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingProc)));
        seen.clear();
        commands.clear();
        moves.clear();
        asked.clear();
        movesSeen = 0;
        setterCalls = 0;
        setterDialog = nullptr;
    }
    void TearDown() override {
        DlgRightButtonHook(2, dlg.hwnd(), 0, nullptr, nullptr, nullptr);
    }

    int Install(DlgMouseMoveNotify onMove = nullptr, DlgRemapFilter filter = nullptr) {
        return DlgRightButtonHook(1, dlg.hwnd(), IDC_REMAP, PutProc, onMove, filter);
    }

    // Puts the real pointer on the button and waits until the button has
    // heard of it, so that the clicks that follow land there.  The pointer
    // first jumps away: Wine merges pointer moves that arrive together and
    // drops a move that ends where it saw the pointer last.
    void PointAtButton() {
        ASSERT_TRUE(SetCursorPos(0, 0));
        Drain();
        movesSeen = 0;
        POINT c = Centre(button);
        ASSERT_TRUE(Xdo("mousemove " + std::to_string(c.x) + " " + std::to_string(c.y)));
        ASSERT_TRUE(PumpUntil([] { return movesSeen > 0; })) << "the pointer never came";
        seen.clear();
    }

    // The button messages that carry the pointer's place on the button.
    LPARAM AtCentre() const {
        POINT c = Centre(button);
        ScreenToClient(button, &c);
        return MAKELPARAM(c.x, c.y);
    }

    size_t Clicks() const {
        size_t n = 0;
        for (const Command &c : commands)
            n += c.id == IDC_REMAP && c.code == BN_CLICKED;
        return n;
    }

    TestDialog dlg{IDD_REMAP};
    HWND button = nullptr;
};

TEST_F(Remap, RealRightClickReachesButtonAsLeftClick) {
    ASSERT_EQ(Install(), 1);
    PointAtButton();
    ASSERT_TRUE(Xdo("click 3"));
    ASSERT_TRUE(PumpUntil([&] { return Clicks() == 1; })) << "no click reached the dialog";
    // The left-button twins carry the right-button messages' key states.
    const std::vector<Message> twins = {{WM_LBUTTONDOWN, MK_RBUTTON, AtCentre()},
                                        {WM_LBUTTONUP, 0, AtCentre()}};
    EXPECT_EQ(seen, twins);
    EXPECT_EQ(commands.back().fromRight, 1);
    EXPECT_EQ(Word(1), 1);

    // A left click afterwards is a left click again.
    seen.clear();
    ASSERT_TRUE(Xdo("click 1"));
    ASSERT_TRUE(PumpUntil([&] { return Clicks() == 2; }));
    const std::vector<Message> left = {{WM_LBUTTONDOWN, MK_LBUTTON, AtCentre()},
                                       {WM_LBUTTONUP, 0, AtCentre()}};
    EXPECT_EQ(seen, left);
    EXPECT_EQ(commands.back().fromRight, 0);
    EXPECT_EQ(Word(1), 0);
}

TEST_F(Remap, RealRightDoubleClickArrivesAsLeftDoubleClick) {
    ASSERT_EQ(Install(), 1);
    PointAtButton();
    ASSERT_TRUE(Xdo("click --repeat 2 --delay 100 3"));
    ASSERT_TRUE(PumpUntil([&] { return seen.size() >= 4; }));
    Drain();
    const std::vector<Message> twins = {{WM_LBUTTONDOWN, MK_RBUTTON, AtCentre()},
                                        {WM_LBUTTONUP, 0, AtCentre()},
                                        {WM_LBUTTONDBLCLK, MK_RBUTTON, AtCentre()},
                                        {WM_LBUTTONUP, 0, AtCentre()}};
    EXPECT_EQ(seen, twins);
    EXPECT_EQ(Word(1), 1);
    // A push button takes its double-click as a second press.
    ASSERT_EQ(Clicks(), 2u);
    for (const Command &c : commands)
        EXPECT_EQ(c.fromRight, 1);
}

TEST_F(Remap, SentRightButtonMessagesArePostedAsTheirTwins) {
    ASSERT_EQ(Install(), 1);
    const WPARAM keys = MK_RBUTTON | MK_SHIFT;
    const LPARAM at = MAKELPARAM(7, 9);
    struct Step {
        UINT sent, twin;
    } steps[] = {{WM_RBUTTONDOWN, WM_LBUTTONDOWN},
                 {WM_RBUTTONUP, WM_LBUTTONUP},
                 {WM_RBUTTONDBLCLK, WM_LBUTTONDBLCLK},
                 {WM_RBUTTONUP, WM_LBUTTONUP}};
    for (const Step &s : steps) {
        SCOPED_TRACE(MessageName(s.sent));
        seen.clear();
        EXPECT_EQ(Send(button, s.sent, keys, at), 0);
        // Swallowed: nothing has reached the button yet, the twin is
        // waiting in the queue.
        EXPECT_TRUE(seen.empty());
        Drain();
        const std::vector<Message> twin = {{s.twin, keys, at}};
        EXPECT_EQ(seen, twin);
        EXPECT_EQ(Word(1), 1);
    }
    EXPECT_EQ(Clicks(), 2u);

    // A left-button message of its own sets the word back.
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(button, WM_LBUTTONUP, 0, at);
    EXPECT_EQ(Word(0), 1);
    EXPECT_EQ(Clicks(), 3u);
    EXPECT_EQ(commands.back().fromRight, 0);
}

TEST_F(Remap, FilterExemptsMessagesButMovesAreStillHeard) {
    ASSERT_EQ(SetWord(7), 7);
    ASSERT_EQ(Install(OnMove, ExemptAll), 1);
    PointAtButton();
    ASSERT_TRUE(Xdo("click 3"));
    ASSERT_TRUE(PumpUntil([] { return seen.size() >= 2; }));
    Drain();
    const std::vector<Message> unchanged = {{WM_RBUTTONDOWN, MK_RBUTTON, AtCentre()},
                                            {WM_RBUTTONUP, 0, AtCentre()}};
    EXPECT_EQ(seen, unchanged);
    EXPECT_EQ(Clicks(), 0u);
    EXPECT_EQ(Word(7), 1);

    ASSERT_FALSE(moves.empty());
    for (const Heard &h : moves) {
        EXPECT_EQ(h.parent, dlg.hwnd());
        EXPECT_EQ(h.id, IDC_REMAP);
    }
    // The filter was asked for the moves too, after the callback.
    EXPECT_GE(asked.size(), moves.size() + 2);
    for (const Heard &h : asked) {
        EXPECT_EQ(h.parent, dlg.hwnd());
        EXPECT_EQ(h.id, IDC_REMAP);
    }

    // Moves are heard without a filter as well.
    ASSERT_EQ(DlgRightButtonHook(2, dlg.hwnd(), 0, nullptr, nullptr, nullptr), 1);
    ASSERT_EQ(Install(OnMove, nullptr), 1);
    moves.clear();
    SendMessageA(button, WM_MOUSEMOVE, 0, AtCentre());
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].parent, dlg.hwnd());
}

TEST_F(Remap, MoveCallbackHearsOfMovesAloneAndBeforeTheFilter) {
    ASSERT_EQ(Install(OnMoveInOrder, LetThroughInOrder), 1);
    heardOrder.clear();
    SendMessageA(button, WM_MOUSEMOVE, 0, AtCentre());
    EXPECT_EQ(heardOrder, "mf");
    heardOrder.clear();
    // The control's own answer comes back through the remapping.
    EXPECT_EQ(Send(button, WM_GETTEXTLENGTH), 5); // "Remap"
    EXPECT_EQ(heardOrder, "f");
}

TEST_F(Remap, RemovalForgetsTheCallbacks) {
    ASSERT_EQ(Install(OnMove, ExemptAll), 1);
    ASSERT_EQ(DlgRightButtonHook(2, dlg.hwnd(), 0, nullptr, nullptr, nullptr), 1);
    // A message that still reaches the remapping procedure after removal.
    Call(DlgRightButtonProc, button, WM_MOUSEMOVE, 0, AtCentre());
    EXPECT_TRUE(moves.empty()) << "the move callback was called after removal";
    EXPECT_TRUE(asked.empty()) << "the filter was asked after removal";
}

TEST_F(Remap, RightClickPendingOverANewInstallStillCounts) {
    ASSERT_EQ(Install(), 1);
    ASSERT_EQ(SetWord(0), 0);
    // The twin waits in the queue while the remapping is put on anew.
    SendMessageA(button, WM_RBUTTONDOWN, MK_RBUTTON, AtCentre());
    ASSERT_EQ(DlgRightButtonHook(2, dlg.hwnd(), 0, nullptr, nullptr, nullptr), 1);
    ASSERT_EQ(Install(), 1);
    Drain();
    const std::vector<Message> twin = {{WM_LBUTTONDOWN, MK_RBUTTON, AtCentre()}};
    EXPECT_EQ(seen, twin);
    EXPECT_EQ(Word(1), 1);
    SendMessageA(button, WM_LBUTTONUP, 0, AtCentre());
}

TEST_F(Remap, InstallAndRemovalRefuseInTheWrongState) {
    EXPECT_EQ(DlgRightButtonHook(1, dlg.hwnd(), IDC_REMAP, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(DlgRightButtonHook(1, dlg.hwnd(), 999, PutProc, nullptr, nullptr), 0);
    EXPECT_EQ(DlgRightButtonHook(2, dlg.hwnd(), 0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(setterCalls, 0);

    ASSERT_EQ(Install(), 1);
    EXPECT_EQ(setterCalls, 1);
    EXPECT_EQ(setterDialog, dlg.hwnd());
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(button, GWLP_WNDPROC)),
              DlgRightButtonProc);

    EXPECT_EQ(Install(), 0);
    for (int action : {0, 3, -1})
        EXPECT_EQ(DlgRightButtonHook(action, dlg.hwnd(), IDC_REMAP, PutProc, nullptr, nullptr), 0)
            << action;
    EXPECT_EQ(setterCalls, 1);

    // Removal puts back the procedure that install found.
    EXPECT_EQ(DlgRightButtonHook(2, dlg.hwnd(), 0, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(setterCalls, 2);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(button, GWLP_WNDPROC)), RecordingProc);
    EXPECT_EQ(DlgRightButtonHook(2, dlg.hwnd(), 0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(setterCalls, 2);

    // After removal right-button messages reach the button as they are.
    SendMessageA(button, WM_RBUTTONDOWN, MK_RBUTTON, 0);
    Drain();
    const std::vector<Message> plain = {{WM_RBUTTONDOWN, MK_RBUTTON, 0}};
    EXPECT_EQ(seen, plain);
}

TEST_F(Remap, ProcedureWithoutInstallActsAsTheDefault) {
    // Nothing saved to pass the messages on to: the default procedure
    // answers them.
    EXPECT_EQ(Call(DlgRightButtonProc, button, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("plain")),
              TRUE);
    char text[16] = "";
    GetWindowTextA(button, text, sizeof text);
    EXPECT_STREQ(text, "plain");
    EXPECT_EQ(Call(DlgRightButtonProc, button, WM_GETTEXTLENGTH, 0, 0), 5);
}

TEST_F(Remap, WordIsSetAndTestedWithoutDialog) {
    struct Call {
        int action, id, result;
    } calls[] = {{5, 1, 5}, {5, 0, 1}, {1, 0, 0}, {0, -3, 0}, {0, 0, 1}, {1, 0, 0}};
    for (const Call &c : calls)
        EXPECT_EQ(DlgRightButtonHook(c.action, nullptr, c.id, nullptr, nullptr, nullptr), c.result)
            << c.action << ", null, " << c.id;

    // The word outlives removal and a new install.
    SetWord(5);
    ASSERT_EQ(Install(), 1);
    ASSERT_EQ(DlgRightButtonHook(2, dlg.hwnd(), 0, nullptr, nullptr, nullptr), 1);
    ASSERT_EQ(Install(), 1);
    EXPECT_EQ(Word(5), 1);
    SendMessageA(button, WM_RBUTTONDOWN, MK_RBUTTON, 0);
    Drain();
    ASSERT_EQ(DlgRightButtonHook(2, dlg.hwnd(), 0, nullptr, nullptr, nullptr), 1);
    ASSERT_EQ(Install(), 1);
    EXPECT_EQ(Word(1), 1);
    SendMessageA(button, WM_LBUTTONUP, 0, 0);
}

// Any non-zero answer of the filter lets the message through unchanged.
int ExemptWithWideAnswer(HWND, int) {
    return 0x10000;
}

TEST_F(Remap, AnyNonZeroFilterAnswerExempts) {
    ASSERT_EQ(SetWord(7), 7);
    ASSERT_EQ(Install(nullptr, ExemptWithWideAnswer), 1);
    EXPECT_EQ(Send(button, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 4)), 0);
    Drain();
    const std::vector<Message> unchanged = {{WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 4)}};
    EXPECT_EQ(seen, unchanged);
    EXPECT_EQ(Word(7), 1) << "the word changed";
    SendMessageA(button, WM_RBUTTONUP, 0, MAKELPARAM(3, 4));
}

TEST_F(Remap, OtherButtonsPassUnchangedAndLeaveTheWord) {
    ASSERT_EQ(Install(), 1);
    ASSERT_EQ(SetWord(7), 7);
    const LPARAM at = MAKELPARAM(5, 6);
    const std::vector<Message> sent = {{WM_MBUTTONDOWN, MK_MBUTTON, at},
                                       {WM_MBUTTONUP, 0, at},
                                       {WM_MBUTTONDBLCLK, MK_MBUTTON, at},
                                       {WM_MBUTTONUP, 0, at}};
    for (const Message &m : sent)
        SendMessageA(button, m.msg, m.wParam, m.lParam);
    Drain();
    EXPECT_EQ(seen, sent);
    EXPECT_EQ(Word(7), 1) << "the word changed";
    // Nothing was pending: a left click is a left click.
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(button, WM_LBUTTONUP, 0, at);
    EXPECT_EQ(Word(0), 1);
}

BOOL WINAPI FailingPostMessageA(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

// A twin that cannot be posted is lost: the right-button message is still
// swallowed, and the pending flag waits for the next left-button message.
TEST_F(Remap, TwinThatCannotBePostedLeavesTheRightClickPending) {
    ASSERT_EQ(Install(), 1);
    ASSERT_EQ(SetWord(0), 0);
    {
        ImportHook hook("user32.dll", "PostMessageA",
                        reinterpret_cast<void *>(FailingPostMessageA));
        ASSERT_TRUE(hook.Installed());
        EXPECT_EQ(Send(button, WM_RBUTTONDOWN, MK_RBUTTON, AtCentre()), 0);
    }
    Drain();
    EXPECT_TRUE(seen.empty()) << "the right-button message reached the button";
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, AtCentre());
    EXPECT_EQ(Word(1), 1) << "the pending flag was lost";
    SendMessageA(button, WM_LBUTTONUP, 0, AtCentre());
    EXPECT_EQ(Word(0), 1);
}

LONG WINAPI FailingGetWindowLongA(HWND, int) {
    return 0;
}

TEST_F(Remap, InstallRefusesAControlWhoseProcedureCannotBeRead) {
    {
        ImportHook hook("user32.dll", "GetWindowLongA",
                        reinterpret_cast<void *>(FailingGetWindowLongA));
        ASSERT_TRUE(hook.Installed());
        EXPECT_EQ(Install(), 0);
    }
    // Nor is there a control of the id 0 in the dialog.
    EXPECT_EQ(DlgRightButtonHook(1, dlg.hwnd(), 0, PutProc, nullptr, nullptr), 0);
    EXPECT_EQ(setterCalls, 0);
    EXPECT_EQ(DlgRightButtonHook(2, dlg.hwnd(), 0, nullptr, nullptr, nullptr), 0)
        << "a refused install left a remapping to remove";
    EXPECT_EQ(Install(), 1);
}

} // namespace
