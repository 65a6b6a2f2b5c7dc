// Packing runs of controls into rows and columns around a chosen control.
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "dlgutil/dlgutil.h"
#include "test_res.h"
#include "test_support.h"
#include "tests/win/message_names.h"

namespace {

struct Box {
    int x, y, width, height;
    bool operator==(const Box &o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

void PrintTo(const Box &b, std::ostream *os) {
    *os << "(" << b.x << "," << b.y << " " << b.width << "x" << b.height << ")";
}

Box BoxOf(HWND ctl) {
    RECT r = RectInParent(ctl);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void Place(HWND ctl, const Box &b) {
    SetWindowPos(ctl, nullptr, b.x, b.y, b.width, b.height, SWP_NOZORDER);
}

std::string TextOf(HWND ctl) {
    char buf[64] = "";
    GetWindowTextA(ctl, buf, sizeof buf);
    return buf;
}

const int kRun[3] = {IDC_PUSH_A, IDC_PUSH_B, IDC_PUSH_C};

class Layout : public ::testing::Test {
  protected:
    // The three push buttons, 40 x 20, 60 x 24 and 50 x 30, each at its
    // corner.
    void PlaceRun(const POINT (&corners)[3]) {
        const SIZE sizes[3] = {{40, 20}, {60, 24}, {50, 30}};
        for (int i = 0; i < 3; ++i)
            Place(dlg.item(kRun[i]), {corners[i].x, corners[i].y, sizes[i].cx, sizes[i].cy});
    }
    void ExpectRun(const Box (&boxes)[3]) {
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(BoxOf(dlg.item(kRun[i])), boxes[i]) << "control " << kRun[i];
    }

    TestDialog dlg{IDD_LAYOUT};
};

const POINT kRowCorners[3] = {{10, 10}, {70, 10}, {150, 10}};
const POINT kColumnCorners[3] = {{10, 10}, {30, 40}, {5, 80}};

TEST_F(Layout, PacksRowOrColumnFromFirstCorner) {
    struct Case {
        const char *name;
        const POINT (&corners)[3];
        Box expected[3];
    } cases[] = {
        // Tops agree: a row, packed from the left without gaps.
        {"row", kRowCorners, {{10, 10, 40, 20}, {50, 10, 60, 30}, {110, 10, 40, 20}}},
        // Tops differ: a column on the first control's left edge.
        {"column", kColumnCorners, {{10, 10, 40, 20}, {10, 30, 60, 30}, {10, 60, 40, 20}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlaceRun(c.corners);
        EnableWindow(dlg.item(IDC_PUSH_C), FALSE);
        EXPECT_EQ(DlgLayoutGroup(dlg.hwnd(), IDC_PUSH_A, IDC_PUSH_C, 1, nullptr, nullptr), 1);
        // The chosen control has the widest width and the tallest height
        // of the run, from two different controls; the others the least.
        ExpectRun(c.expected);
        EXPECT_TRUE(IsWindowEnabled(dlg.item(IDC_PUSH_A)));
        EXPECT_FALSE(IsWindowEnabled(dlg.item(IDC_PUSH_B)));
        EXPECT_TRUE(IsWindowEnabled(dlg.item(IDC_PUSH_C)));
        EnableWindow(dlg.item(IDC_PUSH_B), TRUE);
    }
}

// The largest size starts from nothing: a run that is nowhere wider than 0
// stays 0 wide, also the chosen control.
TEST_F(Layout, RunWithoutWidthStaysWithoutWidth) {
    const int heights[3] = {20, 30, 24};
    for (int i = 0; i < 3; ++i)
        Place(dlg.item(kRun[i]), {kColumnCorners[i].x, kColumnCorners[i].y, 0, heights[i]});
    DlgLayoutGroup(dlg.hwnd(), IDC_PUSH_A, IDC_PUSH_C, 1, nullptr, nullptr);
    const Box column[3] = {{10, 10, 0, 20}, {10, 30, 0, 30}, {10, 60, 0, 20}};
    ExpectRun(column);
}

TEST_F(Layout, SecondCallFindsChosenDisabledAndLaysOutAlike) {
    PlaceRun(kRowCorners);
    const Box row[3] = {{10, 10, 40, 20}, {50, 10, 60, 30}, {110, 10, 40, 20}};
    EXPECT_EQ(DlgLayoutGroup(dlg.hwnd(), IDC_PUSH_A, IDC_PUSH_C, 1, nullptr, nullptr), 1);
    ExpectRun(row);
    EXPECT_EQ(DlgLayoutGroup(dlg.hwnd(), IDC_PUSH_A, IDC_PUSH_C, 1, nullptr, nullptr), 0);
    ExpectRun(row);
    EXPECT_FALSE(IsWindowEnabled(dlg.item(IDC_PUSH_B)));
}

TEST_F(Layout, PositionOutsideRunGivesEveryControlTheLeastSize) {
    for (int chosen : {-1, 3, 1000, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(chosen);
        PlaceRun(kRowCorners);
        EnableWindow(dlg.item(IDC_PUSH_A), FALSE);
        EXPECT_EQ(DlgLayoutGroup(dlg.hwnd(), IDC_PUSH_A, IDC_PUSH_C, chosen, nullptr, nullptr), 1);
        const Box small[3] = {{10, 10, 40, 20}, {50, 10, 40, 20}, {90, 10, 40, 20}};
        ExpectRun(small);
        for (int id : kRun)
            EXPECT_TRUE(IsWindowEnabled(dlg.item(id))) << id;
        // All sizes are equal now, so a chosen control no longer grows.
        EXPECT_EQ(DlgLayoutGroup(dlg.hwnd(), IDC_PUSH_A, IDC_PUSH_C, 1, nullptr, nullptr), 1);
        ExpectRun(small);
        EnableWindow(dlg.item(IDC_PUSH_B), TRUE);
    }
}

TEST_F(Layout, FirstIdAfterLastTouchesNothing) {
    PlaceRun(kRowCorners);
    EnableWindow(dlg.item(IDC_PUSH_B), FALSE);
    const char *texts[3] = {"x", "y", "z"};
    EXPECT_EQ(DlgLayoutGroup(dlg.hwnd(), IDC_PUSH_C, IDC_PUSH_A, 1, texts, texts), 1);
    const Box placed[3] = {{10, 10, 40, 20}, {70, 10, 60, 24}, {150, 10, 50, 30}};
    ExpectRun(placed);
    EXPECT_TRUE(IsWindowEnabled(dlg.item(IDC_PUSH_A)));
    EXPECT_FALSE(IsWindowEnabled(dlg.item(IDC_PUSH_B)));
    EXPECT_EQ(TextOf(dlg.item(IDC_PUSH_A)), "A");
    EXPECT_EQ(TextOf(dlg.item(IDC_PUSH_B)), "B");
}

TEST_F(Layout, TextsComeFromTheTableOfEachControlsRole) {
    // Entries that must never be read hold "never".
    const char *chosenTexts[3] = {"never", "big", "never"};
    const char *otherTexts[3] = {"a", "never", "c"};
    struct Case {
        const char *const *chosen;
        const char *const *other;
        const char *expected[3];
    } cases[] = {
        {chosenTexts, otherTexts, {"a", "big", "c"}},
        {nullptr, otherTexts, {"a", "B", "c"}},
        {chosenTexts, nullptr, {"A", "big", "C"}},
        {nullptr, nullptr, {"A", "B", "C"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected[0] + std::string(c.expected[1]) + c.expected[2]);
        const char *initial[3] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i)
            SetWindowTextA(dlg.item(kRun[i]), initial[i]);
        DlgLayoutGroup(dlg.hwnd(), IDC_PUSH_A, IDC_PUSH_C, 1, c.chosen, c.other);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(TextOf(dlg.item(kRun[i])), c.expected[i]) << kRun[i];
        EnableWindow(dlg.item(IDC_PUSH_B), TRUE);
    }
}

TEST_F(Layout, IdsWithoutControlTakeNoRoom) {
    // 121 and 123 exist, 122 does not.
    struct Case {
        int first, last, chosen;
        Box p, q;
    } cases[] = {
        {IDC_TEXT_P, IDC_TEXT_Q, 2, {10, 40, 40, 20}, {50, 40, 50, 30}},
        {IDC_TEXT_P, IDC_TEXT_Q, 1, {10, 40, 40, 20}, {50, 40, 40, 20}},
        // Neither end of the run names a control: the run starts at the
        // first control there is.
        {IDC_TEXT_P - 1, IDC_TEXT_Q + 1, 3, {10, 40, 40, 20}, {50, 40, 50, 30}},
        {IDC_TEXT_P - 1, IDC_TEXT_Q + 1, 2, {10, 40, 40, 20}, {50, 40, 40, 20}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last << " chosen " << c.chosen);
        Place(dlg.item(IDC_TEXT_P), {10, 40, 40, 20});
        Place(dlg.item(IDC_TEXT_Q), {70, 40, 50, 30});
        // Texts by position in the run, whatever controls are missing.
        const char *chosenTexts[5] = {"never", "never", "never", "never", "never"};
        const char *otherTexts[5] = {"never", "never", "never", "never", "never"};
        int posP = IDC_TEXT_P - c.first, posQ = IDC_TEXT_Q - c.first;
        (posP == c.chosen ? chosenTexts : otherTexts)[posP] = "p";
        (posQ == c.chosen ? chosenTexts : otherTexts)[posQ] = "q";
        EXPECT_EQ(DlgLayoutGroup(dlg.hwnd(), c.first, c.last, c.chosen, chosenTexts, otherTexts),
                  1);
        EXPECT_EQ(BoxOf(dlg.item(IDC_TEXT_P)), c.p);
        EXPECT_EQ(BoxOf(dlg.item(IDC_TEXT_Q)), c.q);
        EXPECT_EQ(TextOf(dlg.item(IDC_TEXT_P)), "p");
        EXPECT_EQ(TextOf(dlg.item(IDC_TEXT_Q)), "q");
        EnableWindow(dlg.item(IDC_TEXT_Q), TRUE);
    }
}

TEST_F(Layout, RadioRunIsLaidOutCheckedAndLeftEnabledAsItWas) {
    const int radios[3] = {IDC_RADIO_X, IDC_RADIO_Y, IDC_RADIO_Z};
    struct Case {
        int chosen;
        int checked; // the radio button left checked, 0 for none
        Box y;
    } cases[] = {
        {1, IDC_RADIO_Y, {50, 70, 60, 30}},
        {-1, 0, {50, 70, 40, 20}},
        {3, 0, {50, 70, 40, 20}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen);
        Place(dlg.item(IDC_RADIO_X), {10, 70, 40, 20});
        Place(dlg.item(IDC_RADIO_Y), {80, 70, 60, 24});
        Place(dlg.item(IDC_RADIO_Z), {160, 70, 50, 30});
        EnableWindow(dlg.item(IDC_RADIO_Z), FALSE);
        CheckDlgButton(dlg.hwnd(), IDC_RADIO_X, BST_CHECKED);
        EXPECT_NE(
            DlgLayoutRadioGroup(dlg.hwnd(), IDC_RADIO_X, IDC_RADIO_Z, c.chosen, nullptr, nullptr),
            0);
        EXPECT_EQ(BoxOf(dlg.item(IDC_RADIO_X)), (Box{10, 70, 40, 20}));
        EXPECT_EQ(BoxOf(dlg.item(IDC_RADIO_Y)), c.y);
        EXPECT_EQ(BoxOf(dlg.item(IDC_RADIO_Z)), (Box{50 + c.y.width, 70, 40, 20}));
        for (int id : radios)
            EXPECT_EQ(CheckState(IsDlgButtonChecked(dlg.hwnd(), id)),
                      CheckState(id == c.checked ? BST_CHECKED : BST_UNCHECKED))
                << id;
        EXPECT_TRUE(IsWindowEnabled(dlg.item(IDC_RADIO_X)));
        EXPECT_TRUE(IsWindowEnabled(dlg.item(IDC_RADIO_Y)));
        EXPECT_FALSE(IsWindowEnabled(dlg.item(IDC_RADIO_Z)));
    }
}

TEST_F(Layout, MovesEachControlInOneCallAndKeepsTheZOrder) {
    struct Case {
        const char *name;
        int (*layout)(HWND, int, int, int, const char *const *, const char *const *);
    } cases[] = {{"DlgLayoutGroup", DlgLayoutGroup}, {"DlgLayoutRadioGroup", DlgLayoutRadioGroup}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlaceRun(kRowCorners);
        const std::vector<HWND> order = ZOrder(dlg.hwnd());
        std::vector<WindowPos> calls;
        {
            WindowPosRecorder recorder;
            ASSERT_TRUE(recorder.Installed());
            c.layout(dlg.hwnd(), IDC_PUSH_A, IDC_PUSH_C, 1, nullptr, nullptr);
            calls = recorder.calls();
        }
        const UINT flags = SWP_NOZORDER | SWP_NOOWNERZORDER;
        const std::vector<WindowPos> expected = {
            {dlg.item(IDC_PUSH_A), nullptr, 10, 10, 40, 20, flags},
            {dlg.item(IDC_PUSH_B), nullptr, 50, 10, 60, 30, flags},
            {dlg.item(IDC_PUSH_C), nullptr, 110, 10, 40, 20, flags},
        };
        EXPECT_EQ(calls, expected);
        EXPECT_EQ(ZOrder(dlg.hwnd()), order) << "the children's order changed";
        EnableWindow(dlg.item(IDC_PUSH_B), TRUE);
    }
}

TEST_F(Layout, RedrawsTheControlsAndThePlacesTheyLeave) {
    PlaceRun(kRowCorners);
    RedrawWindow(dlg.hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    RedrawWindow(dlg.hwnd(), nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
    ASSERT_FALSE(WaitsForPaint(dlg.hwnd(), {180, 25}));
    ASSERT_FALSE(WaitsForPaint(dlg.item(IDC_PUSH_B), {30, 27}));
    DlgLayoutGroup(dlg.hwnd(), IDC_PUSH_A, IDC_PUSH_C, 1, nullptr, nullptr);
    // C went from 150..200 to 110..150, B grew from 24 to 30 pixels high.
    EXPECT_TRUE(WaitsForPaint(dlg.hwnd(), {180, 25})) << "the place that C left";
    EXPECT_TRUE(WaitsForPaint(dlg.item(IDC_PUSH_B), {30, 27})) << "B's new bottom";
}

BOOL WINAPI CheckAnswering7(HWND, int, int, int) {
    return 7;
}

TEST_F(Layout, RadioRunAnswersWhatItsCheckAnswered) {
    ImportHook hook("user32.dll", "CheckRadioButton", reinterpret_cast<void *>(CheckAnswering7));
    ASSERT_TRUE(hook.Installed());
    EXPECT_EQ(DlgLayoutRadioGroup(dlg.hwnd(), IDC_RADIO_X, IDC_RADIO_Z, 1, nullptr, nullptr), 7);
    EXPECT_EQ(DlgLayoutRadioGroup(dlg.hwnd(), IDC_RADIO_Z, IDC_RADIO_X, 1, nullptr, nullptr), 7);
}

TEST_F(Layout, EmptyRadioRunAnswersAsItsCheck) {
    CheckDlgButton(dlg.hwnd(), IDC_RADIO_Y, BST_CHECKED);
    EXPECT_EQ(DlgLayoutRadioGroup(dlg.hwnd(), IDC_RADIO_Z, IDC_RADIO_X, 0, nullptr, nullptr),
              DlgCheckRadio(dlg.hwnd(), IDC_RADIO_Z, IDC_RADIO_X, 0));
    EXPECT_EQ(CheckState(IsDlgButtonChecked(dlg.hwnd(), IDC_RADIO_Y)), CheckState(BST_CHECKED));
}

// The text is set, and the call answers that it failed.
ImportHook *labellingHook;

BOOL WINAPI FailedSetDlgItemTextA(HWND dlg, int id, LPCSTR text) {
    labellingHook->Original<decltype(&SetDlgItemTextA)>()(dlg, id, text);
    return FALSE;
}

TEST_F(Layout, FailedMovesAndLabelsDoNotStopTheRun) {
    PlaceRun(kRowCorners);
    const char *chosenTexts[3] = {"never", "big", "never"};
    const char *otherTexts[3] = {"a", "never", "c"};
    {
        WindowPosRecorder moving;
        ImportHook labelling("user32.dll", "SetDlgItemTextA",
                             reinterpret_cast<void *>(FailedSetDlgItemTextA));
        ASSERT_TRUE(moving.Installed());
        ASSERT_TRUE(labelling.Installed());
        moving.AnswerWith(FALSE);
        labellingHook = &labelling;
        EXPECT_EQ(DlgLayoutGroup(dlg.hwnd(), IDC_PUSH_A, IDC_PUSH_C, 1, chosenTexts, otherTexts),
                  1);
    }
    const Box row[3] = {{10, 10, 40, 20}, {50, 10, 60, 30}, {110, 10, 40, 20}};
    ExpectRun(row);
    const char *expected[3] = {"a", "big", "c"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(TextOf(dlg.item(kRun[i])), expected[i]) << kRun[i];
    EXPECT_FALSE(IsWindowEnabled(dlg.item(IDC_PUSH_B)));
}

// Sizes are measured as the 32-bit numbers that they are, beyond what a
// 16-bit number holds.  What the routine asks SetWindowPos for is compared,
// since a system may cut what it sets.
TEST_F(Layout, MeasuresSizesBeyond16Bits) {
    const int widths[3] = {50000, 70000, 60000};
    std::vector<HWND> wide;
    for (int i = 0; i < 3; ++i)
        wide.push_back(CreateWindowA("STATIC", "", WS_CHILD, 0, 0, widths[i], 40000 + i, dlg.hwnd(),
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(141 + i)),
                                     GetModuleHandleA(nullptr), nullptr));
    RECT r;
    GetWindowRect(wide[0], &r);
    ASSERT_EQ(r.right - r.left, widths[0]) << "the system cut the width it was made with";
    std::vector<WindowPos> calls;
    {
        WindowPosRecorder recorder;
        ASSERT_TRUE(recorder.Installed());
        DlgLayoutGroup(dlg.hwnd(), 141, 143, 1, nullptr, nullptr);
        calls = recorder.calls();
    }
    const UINT flags = SWP_NOZORDER | SWP_NOOWNERZORDER;
    const std::vector<WindowPos> expected = {
        {wide[0], nullptr, 0, 0, 50000, 40000, flags},
        {wide[1], nullptr, 50000, 0, 70000, 40002, flags},
        {wide[2], nullptr, 120000, 0, 50000, 40000, flags},
    };
    EXPECT_EQ(calls, expected);
    for (HWND w : wide)
        DestroyWindow(w);
}

ImportHook *readingHook;
HWND unreadable; // the control whose rectangle cannot be read

BOOL WINAPI GetWindowRectFailingForOne(HWND wnd, RECT *r) {
    if (wnd == unreadable)
        return FALSE;
    return readingHook->Original<decltype(&GetWindowRect)>()(wnd, r);
}

BOOL WINAPI FailingScreenToClient(HWND, POINT *) {
    return FALSE;
}

// What a failed read leaves is used as it is: a rectangle that cannot be
// read is empty, a start point that cannot be converted stays on the screen.
TEST_F(Layout, FailedReadsAreTakenAsTheyAre) {
    PlaceRun(kRowCorners);
    POINT screen = {10, 10};
    ClientToScreen(dlg.hwnd(), &screen);
    struct Case {
        const char *name, *function;
        void *hook;
        Box expected[3];
    } cases[] = {
        {"B's rectangle",
         "GetWindowRect",
         reinterpret_cast<void *>(GetWindowRectFailingForOne),
         {{10, 10, 0, 0}, {10, 10, 50, 30}, {60, 10, 0, 0}}},
        {"the start point",
         "ScreenToClient",
         reinterpret_cast<void *>(FailingScreenToClient),
         {{screen.x, screen.y, 40, 20},
          {screen.x + 40, screen.y, 60, 30},
          {screen.x + 100, screen.y, 40, 20}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlaceRun(kRowCorners);
        unreadable = dlg.item(IDC_PUSH_B);
        {
            ImportHook hook("user32.dll", c.function, c.hook);
            ASSERT_TRUE(hook.Installed());
            readingHook = &hook;
            EXPECT_EQ(DlgLayoutGroup(dlg.hwnd(), IDC_PUSH_A, IDC_PUSH_C, 1, nullptr, nullptr), 1);
        }
        ExpectRun(c.expected);
        EnableWindow(dlg.item(IDC_PUSH_B), TRUE);
    }
}

} // namespace
