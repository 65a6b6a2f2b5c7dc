// The rows of the meter: what each drive and "ALL" show in each mode, and
// how drives that fail, change or report odd figures are shown.
#include "meter_fixture.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "app/meter.h"
#include "decnum/decnum.h"
#include "tests/win/window_support.h"

namespace {

// A: and E: do not answer.  D: reports more free bytes than its total and
// counts as all free.  All figures, and their sums, stay below 10^12.
void MixedDrives(FakeDrive *d) {
    d[0] = {false, 0, 0};
    d[1] = {true, 80026361856ull, 40013180928ull};
    d[2] = {true, 1000000, 999};
    d[3] = {true, 5000, 7000};
    d[4] = {false, 0, 0};
    d[5] = {true, 123456789012ull, 1024};
}

// Every drive of 2^64 - 1 bytes, all free: the longest texts the rows can
// show, 38 characters for a drive and 39 for "ALL" in the modes free and
// total.
void LargestDrives(FakeDrive *d) {
    for (int i = 0; i < METER_DRIVES; i++)
        d[i] = {true, UINT64_MAX, UINT64_MAX};
}

const Row kEmpty = {"", "", 0};

// Rows "ALL", A: to F: of MixedDrives, by mode.
const Row kMixedRows[3][7] = {
    {// MODE_USED
     {"163,470,967,917(152.244GB) ", "80.3% ", 80},
     kEmpty,
     {"40,013,180,928( 37.265GB) ", "50.0% ", 50},
     {"999,001(975.586KB) ", "99.9% ", 99},
     {"0(  0.000 B) ", "0.0% ", 0},
     kEmpty,
     {"123,456,787,988(114.978GB) ", "99.9% ", 99}},
    {// MODE_FREE
     {"40,013,187,951( 37.265GB) ", "19.6% ", 19},
     kEmpty,
     {"40,013,180,928( 37.265GB) ", "50.0% ", 50},
     {"999(999.000 B) ", "0.0% ", 0},
     {"5,000(  4.882KB) ", "100.0% ", 100},
     kEmpty,
     {"1,024(  1.000KB) ", "0.0% ", 0}},
    {// MODE_TOTAL
     {"203,484,155,868(189.509GB) ", "100.0% ", 100},
     kEmpty,
     {"80,026,361,856( 74.530GB) ", "100.0% ", 100},
     {"1,000,000(  0.953MB) ", "100.0% ", 100},
     {"5,000(  4.882KB) ", "100.0% ", 100},
     kEmpty,
     {"123,456,789,012(114.978GB) ", "100.0% ", 100}},
};

TEST_F(MeterTest, EveryRowShowsItsDriveInEachMode) {
    MixedDrives(drives);
    Open();
    for (int mode : {MODE_FREE, MODE_USED, MODE_TOTAL, MODE_FREE}) {
        SelectMode(mode);
        EXPECT_TRUE(Tick());
        for (int i = -1; i < 6; i++)
            EXPECT_EQ(ReadRow(i), kMixedRows[mode][i + 1])
                << "mode " << Mode(mode) << ", " << RowName(i);
    }
}

TEST_F(MeterTest, RightAfterStartTheRowsShowTheFreeBytes) {
    MixedDrives(drives);
    Open();
    for (int i = -1; i < 6; i++)
        EXPECT_EQ(ReadRow(i), kMixedRows[MODE_FREE][i + 1]) << RowName(i);
}

TEST_F(MeterTest, DrivesAreQueriedInOrderAndAllIsWrittenLast) {
    // At the start every row shows something other than what the tick
    // brings, so that the tick writes every control.
    MixedDrives(drives);
    drives[0] = {true, 1000, 250};
    drives[1].free = 30000000000ull;
    drives[4] = {true, 1000, 600};
    Open();
    RecordRows();
    MixedDrives(drives); // A: and E: go away
    SelectMode(MODE_USED);
    events.clear();
    Tick();
    const std::vector<std::string> expected = {
        Asked("A:\\"),
        Wrote(IDC_A_TEXT, ""),
        Wrote(IDC_A_PERCENT, ""),
        Moved(IDC_A_BAR, 0),
        Asked("B:\\"),
        Wrote(IDC_B_TEXT, "40,013,180,928( 37.265GB) "),
        Wrote(IDC_B_PERCENT, "50.0% "),
        Moved(IDC_B_BAR, 50),
        Asked("C:\\"),
        Wrote(IDC_C_TEXT, "999,001(975.586KB) "),
        Wrote(IDC_C_PERCENT, "99.9% "),
        Moved(IDC_C_BAR, 99),
        Asked("D:\\"),
        Wrote(IDC_D_TEXT, "0(  0.000 B) "),
        Wrote(IDC_D_PERCENT, "0.0% "),
        Moved(IDC_D_BAR, 0),
        Asked("E:\\"),
        Wrote(IDC_E_TEXT, ""),
        Wrote(IDC_E_PERCENT, ""),
        Moved(IDC_E_BAR, 0),
        Asked("F:\\"),
        Wrote(IDC_F_TEXT, "123,456,787,988(114.978GB) "),
        Wrote(IDC_F_PERCENT, "99.9% "),
        Moved(IDC_F_BAR, 99),
        Wrote(IDC_ALL_TEXT, "163,470,967,917(152.244GB) "),
        Wrote(IDC_ALL_PERCENT, "80.3% "),
        Moved(IDC_ALL_BAR, 80),
    };
    EXPECT_EQ(events, expected);
}

// Writing a text or a bar position repaints the control, so a tick writes
// only the texts and bars whose figures change.
TEST_F(MeterTest, ATickWritesOnlyWhatChanges) {
    const struct {
        const char *what;
        void (*start)(FakeDrive *);
        int drive; // the drive that changes, -1 for none
        FakeDrive now;
        int mode;
        std::vector<std::string> writes;
    } cases[] = {
        {"the same figures", MixedDrives, -1, {}, MODE_FREE, {}},
        // The texts read back are whole however long they are.
        {"the same longest texts", LargestDrives, -1, {}, MODE_FREE, {}},
        {"the same longest texts in another mode", LargestDrives, -1, {}, MODE_TOTAL, {}},
        {"F: of the longest texts uses one byte",
         LargestDrives,
         5,
         {true, UINT64_MAX, UINT64_MAX - 1},
         MODE_FREE,
         {Wrote(IDC_F_TEXT, "18,446,744,073,709,551,614( 15.999EB) "),
          Wrote(IDC_F_PERCENT, "99.9% "), Moved(IDC_F_BAR, 99),
          Wrote(IDC_ALL_TEXT, "110,680,464,442,257,309,689( 95.999EB) "),
          Wrote(IDC_ALL_PERCENT, "99.9% "), Moved(IDC_ALL_BAR, 99)}},
        {"B: frees one byte",
         MixedDrives,
         1,
         {true, 80026361856ull, 40013180929ull},
         MODE_FREE,
         {Wrote(IDC_B_TEXT, "40,013,180,929( 37.265GB) "),
          Wrote(IDC_ALL_TEXT, "40,013,187,952( 37.265GB) ")}},
        {"B: frees another 20 GB",
         MixedDrives,
         1,
         {true, 80026361856ull, 60019771392ull},
         MODE_FREE,
         {Wrote(IDC_B_TEXT, "60,019,771,392( 55.897GB) "), Wrote(IDC_B_PERCENT, "75.0% "),
          Moved(IDC_B_BAR, 75), Wrote(IDC_ALL_TEXT, "60,019,778,415( 55.897GB) "),
          Wrote(IDC_ALL_PERCENT, "29.4% "), Moved(IDC_ALL_BAR, 29)}},
        // its bar stands at 0 already
        {"C: stops answering",
         MixedDrives,
         2,
         {false, 0, 0},
         MODE_FREE,
         {Wrote(IDC_C_TEXT, ""), Wrote(IDC_C_PERCENT, ""),
          Wrote(IDC_ALL_TEXT, "40,013,186,952( 37.265GB) ")}},
        {"A: starts answering",
         MixedDrives,
         0,
         {true, 1000, 250},
         MODE_FREE,
         {Wrote(IDC_A_TEXT, "250(250.000 B) "), Wrote(IDC_A_PERCENT, "25.0% "),
          Moved(IDC_A_BAR, 25), Wrote(IDC_ALL_TEXT, "40,013,188,201( 37.265GB) ")}},
        // B: is half full, so its used bytes are its free bytes
        {"the mode changes to used",
         MixedDrives,
         -1,
         {},
         MODE_USED,
         {Wrote(IDC_C_TEXT, "999,001(975.586KB) "), Wrote(IDC_C_PERCENT, "99.9% "),
          Moved(IDC_C_BAR, 99), Wrote(IDC_D_TEXT, "0(  0.000 B) "), Wrote(IDC_D_PERCENT, "0.0% "),
          Moved(IDC_D_BAR, 0), Wrote(IDC_F_TEXT, "123,456,787,988(114.978GB) "),
          Wrote(IDC_F_PERCENT, "99.9% "), Moved(IDC_F_BAR, 99),
          Wrote(IDC_ALL_TEXT, "163,470,967,917(152.244GB) "), Wrote(IDC_ALL_PERCENT, "80.3% "),
          Moved(IDC_ALL_BAR, 80)}},
    };
    for (const auto &c : cases) {
        c.start(drives);
        Open();
        RecordRows();
        Tick();
        if (c.drive >= 0)
            drives[c.drive] = c.now;
        SelectMode(c.mode);
        events.clear();
        Tick();
        std::vector<std::string> writes;
        for (const std::string &e : events)
            if (e.back() != '?')
                writes.push_back(e);
        EXPECT_EQ(writes, c.writes) << c.what;
        DestroyWindow(dlg);
        dlg = nullptr;
    }
}

// A control is read back whole up to one character past the longest text a
// row shows, so that a text that only begins with the one to show is
// rewritten.
TEST_F(MeterTest, ATextOneCharacterLongerThanTheLongestIsRewritten) {
    LargestDrives(drives);
    Open();
    SelectMode(MODE_TOTAL);
    Tick();
    const std::string longest = ReadRow(-1).text;
    ASSERT_EQ(longest, "110,680,464,442,257,309,690( 95.999EB) ");
    SetDlgItemTextA(dlg, IDC_ALL_TEXT, (longest + "X").c_str());
    SetDlgItemTextA(dlg, IDC_DRIVE_TEXT(0), (ReadRow(0).text + "X").c_str());
    Tick();
    EXPECT_EQ(ReadRow(-1).text, longest);
    EXPECT_EQ(ReadRow(0).text, "18,446,744,073,709,551,615( 15.999EB) ");
}

// The client area's pixels as the window's device context gives them.
std::vector<uint32_t> ClientPixels(HWND wnd) {
    RECT rc;
    GetClientRect(wnd, &rc);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = rc.right;
    info.bmiHeader.biHeight = -rc.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC window = GetDC(wnd), memory = CreateCompatibleDC(window);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, rc.right, rc.bottom, window, 0, 0, SRCCOPY);
    GdiFlush();
    const uint32_t *p = static_cast<const uint32_t *>(bits);
    std::vector<uint32_t> pixels(p, p + rc.right * rc.bottom);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(wnd, window);
    DeleteObject(bitmap);
    return pixels;
}

// Hands out what the window's messages ask for, paints above all, as the
// dialog's message loop does between ticks.
void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

// Rows left as they were look the same as rows painted afresh: after ticks
// that change some rows and keep others, a repaint of the whole window
// changes no pixel.
TEST_F(MeterTest, RowsLeftAsTheyWereLookAsIfPaintedAfresh) {
    MixedDrives(drives);
    Open();
    Pump();
    SelectMode(MODE_USED);
    Tick();
    Pump();
    drives[0] = {true, 1000, 250};
    drives[1].free -= 1;
    drives[2].answers = false;
    Tick();
    Pump();
    const std::vector<uint32_t> ticked = ClientPixels(dlg);
    RedrawWindow(dlg, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const std::vector<uint32_t> afresh = ClientPixels(dlg);
    ASSERT_FALSE(afresh.empty());
    EXPECT_NE(std::count(afresh.begin(), afresh.end(), afresh[0]), (long)afresh.size())
        << "the window shows something";
    EXPECT_TRUE(ticked == afresh);
}

// The static controls that paint, seen at the dialog: each asks its parent
// for its colours as it does.
std::vector<int> painted;

void SeePaints(HWND, UINT msg, WPARAM, LPARAM lParam) {
    if (msg == WM_CTLCOLORSTATIC)
        painted.push_back(GetDlgCtrlID(reinterpret_cast<HWND>(lParam)));
}

// The static controls, by id, and the dialog, as 0, that a tick repaints:
// those that painted during the tick (Wine's statics paint as their text is
// set) and those left to repaint (as Windows' statics are).  A bar that is
// set repaints itself; its writes are what ATickWritesOnlyWhatChanges sees.
std::vector<int> TickRepaints(HWND dlg) {
    painted.clear();
    {
        WindowSpy spy(dlg, SeePaints);
        MeterDlgProc(dlg, WM_TIMER, 1, 0);
    }
    std::vector<int> ids = painted;
    RECT r;
    if (GetUpdateRect(dlg, &r, FALSE))
        ids.push_back(0);
    for (HWND c = GetWindow(dlg, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
        if (GetUpdateRect(c, &r, FALSE))
            ids.push_back(GetDlgCtrlID(c));
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// A tick repaints the texts that it changes and nothing else: not the
// dialog, not the rows that keep their figures.
TEST_F(MeterTest, ATickRepaintsOnlyTheTextsItChanges) {
    const struct {
        const char *what;
        int drive; // the drive that changes, -1 for none
        FakeDrive now;
        int mode;
        std::vector<int> repainted;
    } cases[] = {
        {"the same figures", -1, {}, MODE_FREE, {}},
        {"B: frees one byte",
         1,
         {true, 80026361856ull, 40013180929ull},
         MODE_FREE,
         {IDC_ALL_TEXT, IDC_B_TEXT}},
        {"B: frees another 20 GB",
         1,
         {true, 80026361856ull, 60019771392ull},
         MODE_FREE,
         {IDC_ALL_TEXT, IDC_ALL_PERCENT, IDC_B_TEXT, IDC_B_PERCENT}},
        {"C: stops answering",
         2,
         {false, 0, 0},
         MODE_FREE,
         {IDC_ALL_TEXT, IDC_C_TEXT, IDC_C_PERCENT}},
        {"the mode changes to total",
         -1,
         {},
         MODE_TOTAL,
         {IDC_ALL_TEXT, IDC_ALL_PERCENT, IDC_B_TEXT, IDC_B_PERCENT, IDC_C_TEXT, IDC_C_PERCENT,
          IDC_F_TEXT, IDC_F_PERCENT}},
    };
    for (const auto &c : cases) {
        MixedDrives(drives);
        Open();
        Pump();
        RedrawWindow(dlg, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
        if (c.drive >= 0)
            drives[c.drive] = c.now;
        SelectMode(c.mode);
        EXPECT_EQ(TickRepaints(dlg), c.repainted) << c.what;
        DestroyWindow(dlg);
        dlg = nullptr;
    }
}

TEST_F(MeterTest, WithNoDriveAnsweringAllShowsZeroOfZeroAsFull) {
    Open();
    for (int mode : {MODE_USED, MODE_FREE, MODE_TOTAL}) {
        SelectMode(mode);
        Tick();
        EXPECT_EQ(ReadRow(-1), (Row{"0(  0.000 B) ", "100.0% ", 100})) << "mode " << Mode(mode);
        for (int i = 0; i < 6; i++)
            EXPECT_EQ(ReadRow(i), kEmpty) << "mode " << Mode(mode) << ", " << RowName(i);
    }
}

TEST_F(MeterTest, UsedBytesNeverWrapWhenADriveReportsMoreFreeThanTotal) {
    const struct {
        uint64_t total, free;
        Row used, freeRow;
    } cases[] = {
        {1, 2, {"0(  0.000 B) ", "0.0% ", 0}, {"1(  1.000 B) ", "100.0% ", 100}},
        {0, 5, {"0(  0.000 B) ", "100.0% ", 100}, {"0(  0.000 B) ", "100.0% ", 100}},
        {999999999999ull,
         18446744073709551615ull,
         {"0(  0.000 B) ", "0.0% ", 0},
         {"999,999,999,999(931.322GB) ", "100.0% ", 100}},
    };
    Open();
    for (const auto &c : cases) {
        drives[2] = {true, c.total, c.free};
        SelectMode(MODE_USED);
        Tick();
        EXPECT_EQ(ReadRow(2), c.used) << c.total << " < " << c.free;
        EXPECT_EQ(ReadRow(-1), c.used) << c.total << " < " << c.free;
        SelectMode(MODE_FREE);
        Tick();
        EXPECT_EQ(ReadRow(2), c.freeRow) << c.total << " < " << c.free;
        EXPECT_EQ(ReadRow(-1), c.freeRow) << c.total << " < " << c.free;
    }
}

TEST_F(MeterTest, ADriveThatStopsAnsweringIsClearedAndLeavesAll) {
    MixedDrives(drives);
    Open();
    SelectMode(MODE_TOTAL);
    Tick();
    drives[1].answers = false;     // B: goes away
    drives[0] = {true, 1000, 250}; // A: comes
    Tick();
    EXPECT_EQ(ReadRow(1), kEmpty);
    EXPECT_EQ(ReadRow(0), (Row{"1,000(  0.976KB) ", "100.0% ", 100}));
    // 1,000 + 1,000,000 + 5,000 + 123,456,789,012
    EXPECT_EQ(ReadRow(-1), (Row{"123,457,795,012(114.979GB) ", "100.0% ", 100}));
}

// A list without a selection reads as CB_ERR: every drive is still
// queried, those that fail are cleared, and nothing else changes.
TEST_F(MeterTest, AModeOutsideTheListKeepsTheRowsOfAnsweringDrives) {
    const struct {
        const char *what;
        int selection, mode;
    } cases[] = {
        {"no selection", -1, -1},
        {"mode 3", MODE_FREE, 3},
        {"mode 1000", MODE_FREE, 1000},
    };
    for (const auto &c : cases) {
        MixedDrives(drives);
        Open();
        drives[1].free = 1;             // B: changes
        drives[2].answers = false;      // C: goes away
        drives[4] = {true, 1000, 1000}; // E: comes
        SelectMode(c.selection);
        events.clear();
        MeterRefresh(dlg, c.mode);
        EXPECT_EQ(Queries(), 6) << c.what;
        for (int i = -1; i < 6; i++) {
            const Row &before = kMixedRows[MODE_FREE][i + 1];
            EXPECT_EQ(ReadRow(i), i == 2 ? kEmpty : before) << c.what << ", " << RowName(i);
        }
        DestroyWindow(dlg);
        dlg = nullptr;
    }
}

TEST_F(MeterTest, ANegativeModeIsReadFromTheList) {
    MixedDrives(drives);
    Open();
    for (int mode : {MODE_USED, MODE_TOTAL, MODE_FREE}) {
        SelectMode(mode);
        MeterRefresh(dlg, -1);
        EXPECT_EQ(ReadRow(1), kMixedRows[mode][2]) << "mode " << Mode(mode);
        SelectMode(MODE_FREE);
        MeterRefresh(dlg, mode); // a mode given wins over the list
        EXPECT_EQ(ReadRow(-1), kMixedRows[mode][0]) << "mode " << Mode(mode);
    }
}

// Every negative mode, not -1 alone, is read from the list; a list
// without a selection then keeps the answering drives' rows.
TEST_F(MeterTest, EveryNegativeModeIsReadFromTheList) {
    const int modes[] = {-1, -2, -1000, INT_MIN};
    MixedDrives(drives);
    Open();
    for (int mode : modes)
        for (int selection : {MODE_USED, MODE_TOTAL, CB_ERR, MODE_FREE}) {
            // the rows of another mode first, so that each refresh shows
            SelectMode(selection == MODE_TOTAL ? MODE_USED : MODE_TOTAL);
            MeterRefresh(dlg, -1);
            const int before = selection == MODE_TOTAL ? MODE_USED : MODE_TOTAL;
            SelectMode(selection);
            MeterRefresh(dlg, mode);
            const int shown = selection == CB_ERR ? before : selection;
            for (int i = -1; i < 6; i++)
                EXPECT_EQ(ReadRow(i), kMixedRows[shown][i + 1])
                    << "mode " << mode << ", list " << Mode(selection) << ", " << RowName(i);
        }
}

// MeterUpdateDrive queries the drive of the letter it is given and shows it
// in the controls it is given, whichever row they belong to; a mode outside
// 0 to 2, negative too (it reads no list), keeps an answering drive's row
// and still clears the row of one that fails.
TEST_F(MeterTest, UpdateDriveShowsTheGivenDriveInTheGivenControlsInItsMode) {
    const struct {
        int drive; // whose figures
        int row;   // whose controls; -1 for "ALL"
        int mode;
        Row shown; // in the row's controls
    } cases[] = {
        {1, -1, MODE_USED, kMixedRows[MODE_USED][2]},
        {5, 0, MODE_TOTAL, kMixedRows[MODE_TOTAL][6]},
        {2, 4, MODE_FREE, kMixedRows[MODE_FREE][3]},
        {0, 3, MODE_TOTAL, kEmpty}, // A: fails
        {4, -1, -1, kEmpty},        // E: fails
        {1, 2, -1, kMixedRows[MODE_FREE][3]},
        {1, 2, 3, kMixedRows[MODE_FREE][3]},
        {1, 2, 257, kMixedRows[MODE_FREE][3]},
        {1, 2, 65537, kMixedRows[MODE_FREE][3]},
        {1, 2, INT_MAX, kMixedRows[MODE_FREE][3]},
        {1, 2, INT_MIN, kMixedRows[MODE_FREE][3]},
    };
    MixedDrives(drives);
    for (const auto &c : cases) {
        Open();
        std::vector<Row> before;
        for (int i = -1; i < 6; i++)
            before.push_back(ReadRow(i));
        events.clear();
        DecNum freeSum[10] = {}, totalSum[10] = {};
        MeterUpdateDrive(dlg, TextId(c.row), BarId(c.row), freeSum, totalSum, 'A' + c.drive,
                         c.mode);
        const std::string what = std::string("drive ") + static_cast<char>('A' + c.drive) + " in " +
                                 RowName(c.row) + ", mode " + std::to_string(c.mode);
        const char root[] = {static_cast<char>('A' + c.drive), ':', '\\', 0};
        ASSERT_FALSE(events.empty()) << what;
        EXPECT_EQ(events[0], Asked(root)) << what << ": the one query first";
        EXPECT_EQ(Queries(), 1) << what;
        for (int i = -1; i < 6; i++)
            EXPECT_EQ(ReadRow(i), i == c.row ? c.shown : before[i + 1])
                << what << ", " << RowName(i);
        DestroyWindow(dlg);
        dlg = nullptr;
    }
}

// The decimal text of a 10-digit number.
std::string Decimal(const DecNum *num) {
    int top = 9;
    while (top > 0 && num[top] == 0)
        top--;
    std::string text = std::to_string(num[top]);
    for (int i = top - 1; i >= 0; i--) {
        char group[4];
        wsprintfA(group, "%03u", num[i]);
        text += group;
    }
    return text;
}

// MeterUpdateDrive adds what an answering drive holds to the sums it is
// given, whatever the mode, and leaves them for a drive that fails.
TEST_F(MeterTest, UpdateDriveAddsToTheSums) {
    const struct {
        FakeDrive drive;
        int mode;
        const char *freeSum, *totalSum; // after adding to 1,000 and 5,000
    } cases[] = {
        {{true, 7000, 3000}, MODE_USED, "4000", "12000"},
        {{true, 7000, 9000}, MODE_TOTAL, "8000", "12000"}, // free counts as the total
        {{true, 7000, 3000}, -1, "4000", "12000"},
        {{true, 7000, 3000}, 5, "4000", "12000"},
        {{false, 7000, 3000}, MODE_FREE, "1000", "5000"},
        {{true, 18446744073709551615ull, 18446744073709551615ull},
         MODE_FREE,
         "18446744073709552615",
         "18446744073709556615"},
    };
    Open();
    for (const auto &c : cases) {
        drives[3] = c.drive;
        DecNum freeSum[10], totalSum[10];
        uint64_t f = 1000, t = 5000;
        DecFromUInt64(&f, freeSum, 10);
        DecFromUInt64(&t, totalSum, 10);
        MeterUpdateDrive(dlg, IDC_DRIVE_TEXT(3), IDC_DRIVE_BAR(3), freeSum, totalSum, 'D', c.mode);
        EXPECT_EQ(Decimal(freeSum), c.freeSum) << c.drive.total << ", mode " << Mode(c.mode);
        EXPECT_EQ(Decimal(totalSum), c.totalSum) << c.drive.total << ", mode " << Mode(c.mode);
    }
}

} // namespace
