// The meter dialog made from the program's own resources, with drives whose
// figures the test chooses, and a log of what reaches the rows.
#ifndef TESTS_WIN_METER_METER_FIXTURE_H
#define TESTS_WIN_METER_METER_FIXTURE_H

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/meter.h"
#include "app/res/resource.h"
#include "tests/win/message_names.h"

inline const char *ModeName(LRESULT mode) {
    switch (mode) {
    case MODE_USED: return "used";
    case MODE_FREE: return "free";
    case MODE_TOTAL: return "total";
    case CB_ERR: return "none chosen";
    default: return "no mode";
    }
}

// A display mode, "1 (free)".
using Mode = Named<ModeName>;

// A text of the W functions in UTF-8, as the tests compare texts.
inline std::string Utf8(const wchar_t *text) {
    char utf8[256] = "";
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    return utf8;
}

// One drive as the fake disk query answers for it.
struct FakeDrive {
    bool answers;
    uint64_t total;
    uint64_t free;
};

// A row as the dialog shows it.
struct Row {
    std::string text;
    std::string percent;
    int bar;
    bool operator==(const Row &o) const {
        return text == o.text && percent == o.percent && bar == o.bar;
    }
};

inline void PrintTo(const Row &r, std::ostream *os) {
    *os << "{\"" << r.text << "\", \"" << r.percent << "\", " << r.bar << "}";
}

class MeterTest : public ::testing::Test {
  protected:
    // Drives A: to F:.
    static inline FakeDrive drives[METER_DRIVES];
    // What happens, in its order: a query (Asked), a text written (Wrote),
    // a bar position set (Moved).
    static inline std::vector<std::string> events;

    // "C:\?", the query of a root.
    static std::string Asked(const char *root) {
        return std::string(root) + "?";
    }
    // "1097=40.0% ", control `id` given a text.
    static std::string Wrote(int id, const char *text) {
        return std::to_string(id) + "=" + (text != nullptr ? text : "");
    }
    // "1460:40", bar `id` set to a position.
    static std::string Moved(int id, WPARAM pos) {
        return std::to_string(id) + ":" + std::to_string(pos);
    }

    void SetUp() override {
        for (FakeDrive &d : drives)
            d = FakeDrive{false, 0, 0};
        events.clear();
        saved = MeterQueryDisk;
        MeterQueryDisk = FakeQuery;
    }
    void TearDown() override {
        if (dlg != nullptr)
            DestroyWindow(dlg);
        MeterQueryDisk = saved;
    }

    // Opens the dialog modelessly; WM_INITDIALOG has run when it returns.
    HWND Open() {
        dlg = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_METER), nullptr,
                                 MeterDlgProc, 0);
        EXPECT_NE(dlg, nullptr);
        return dlg;
    }

    // Puts the recorders on every capacity text, percentage and bar.
    void RecordRows() {
        for (int i = -1; i < 6; i++) {
            Record(GetDlgItem(dlg, TextId(i)));
            Record(GetDlgItem(dlg, TextId(i) + 1));
            Record(GetDlgItem(dlg, BarId(i)));
        }
    }

    // Row i: -1 for "ALL", 0 to 5 for A: to F:.
    static int TextId(int i) {
        return i < 0 ? IDC_ALL_TEXT : IDC_DRIVE_TEXT(i);
    }
    static int BarId(int i) {
        return i < 0 ? IDC_ALL_BAR : IDC_DRIVE_BAR(i);
    }
    // "row ALL", "row C:".
    static std::string RowName(int i) {
        return i < 0 ? "row ALL" : std::string("row ") + static_cast<char>('A' + i) + ":";
    }

    Row ReadRow(int i) const {
        char text[128], percent[128];
        GetDlgItemTextA(dlg, TextId(i), text, sizeof text);
        GetDlgItemTextA(dlg, TextId(i) + 1, percent, sizeof percent);
        int bar = static_cast<int>(SendDlgItemMessageA(dlg, BarId(i), PBM_GETPOS, 0, 0));
        return Row{text, percent, bar};
    }

    void SelectMode(int mode) {
        SendDlgItemMessageA(dlg, IDC_MODE, CB_SETCURSEL, mode, 0);
    }

    // A tick of the timer, as the dialog manager hands it over.
    BOOL Tick(WPARAM id = 1) {
        return static_cast<BOOL>(MeterDlgProc(dlg, WM_TIMER, id, 0));
    }

    int Queries() const {
        int n = 0;
        for (const std::string &e : events)
            n += e.size() == 4 && e[3] == '?';
        return n;
    }

    HWND dlg = nullptr;

  private:
    static BOOL WINAPI FakeQuery(LPCSTR root, PULARGE_INTEGER callerFree, PULARGE_INTEGER total,
                                 PULARGE_INTEGER totalFree) {
        events.push_back(Asked(root));
        if (root[0] < 'A' || root[0] > 'F' || std::string(root + 1) != ":\\" ||
            !drives[root[0] - 'A'].answers) {
            // A failed query promises nothing of its results: figures of
            // their own show if they were read.
            callerFree->QuadPart = 3;
            total->QuadPart = 7000;
            totalFree->QuadPart = 5000;
            SetLastError(ERROR_PATH_NOT_FOUND);
            return FALSE;
        }
        const FakeDrive &d = drives[root[0] - 'A'];
        // The caller's free bytes are never shown: a figure of its own shows
        // if they were.
        callerFree->QuadPart = 1;
        total->QuadPart = d.total;
        totalFree->QuadPart = d.free;
        return TRUE;
    }

    static LRESULT CALLBACK Recorder(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        int id = GetDlgCtrlID(wnd);
        if (msg == WM_SETTEXT)
            events.push_back(Wrote(id, reinterpret_cast<const char *>(lParam)));
        else if (msg == PBM_SETPOS)
            events.push_back(Moved(id, wParam));
        auto old = reinterpret_cast<WNDPROC>(GetPropA(wnd, "meter.old"));
        return CallWindowProcA(old, wnd, msg, wParam, lParam);
    }

    static void Record(HWND control) {
        SetPropA(control, "meter.old",
                 reinterpret_cast<HANDLE>(GetWindowLongPtrA(control, GWLP_WNDPROC)));
        SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Recorder));
    }

    MeterDiskQuery saved = nullptr;
};

#endif
