// The meter's refresh, which is built for Windows only, built natively
// against a stand-in for the Windows calls that it makes, so that the asan
// stage checks every byte that it writes into its buffers on the stack: the
// longest texts that can occur, those of six drives of 2^64 - 1 bytes, in
// every mode.  What the refresh shows is tested on Wine, on the real dialog.
#include <gtest/gtest.h>

#include <stdint.h>

#include <string>
#include <vector>

#include "app/meter.h"
#include "app/res/resource.h"
#include "tests/native/windows/stand_in.h"

namespace {

// The drives' free bytes; every drive holds 2^64 - 1 bytes.
uint64_t freeBytes;
// The roots that the refresh asked for, in order.
std::vector<std::string> asked;

BOOL WINAPI FullestDrive(LPCSTR root, PULARGE_INTEGER callerFree, PULARGE_INTEGER total,
                         PULARGE_INTEGER totalFree) {
    asked.push_back(root);
    callerFree->QuadPart = freeBytes;
    total->QuadPart = UINT64_MAX;
    totalFree->QuadPart = freeBytes;
    return TRUE;
}

struct LongestCase {
    const char *name;
    int mode;   // as MeterRefresh takes it
    int chosen; // the list's entry, which a negative mode reads
    uint64_t free;
    size_t shown; // the length of the texts that the rows hold before, of 9s
};

// A text that a row holds is read back within the refresh's buffer however
// long it is, and written anew.
const LongestCase kLongest[] = {
    {"used, all used", MODE_USED, MODE_FREE, 0, 0},
    {"free, all free", MODE_FREE, MODE_USED, UINT64_MAX, 0},
    {"total", MODE_TOTAL, MODE_USED, 0, 0},
    {"from the list: total", -1, MODE_TOTAL, 0, 0},
    {"total, over texts longer than any row's", MODE_TOTAL, MODE_USED, 0, 300},
};

TEST(MeterRefreshNative, TheLongestTextsOfEveryRowFitTheirBuffers) {
    MeterDiskQuery saved = MeterQueryDisk;
    MeterQueryDisk = FullestDrive;
    for (const LongestCase &c : kLongest) {
        SCOPED_TRACE(c.name);
        StandInReset(c.chosen);
        for (int i = -1; i < METER_DRIVES && c.shown != 0; i++) {
            const int text = i < 0 ? IDC_ALL_TEXT : IDC_DRIVE_TEXT(i);
            StandInShow(text, std::string(c.shown, '9'));
            StandInShow(text + 1, std::string(c.shown, '9'));
        }
        freeBytes = c.free;
        asked.clear();

        MeterRefresh(nullptr, c.mode);

        EXPECT_EQ(asked,
                  (std::vector<std::string>{"A:\\", "B:\\", "C:\\", "D:\\", "E:\\", "F:\\"}));
        // 39 characters, the longest capacity text
        EXPECT_EQ(StandInText(IDC_ALL_TEXT), "110,680,464,442,257,309,690( 95.999EB) ");
        EXPECT_EQ(StandInText(IDC_ALL_PERCENT), "100.0% ");
        EXPECT_EQ(StandInPos(IDC_ALL_BAR), 100);
        for (int i = 0; i < METER_DRIVES; i++) {
            SCOPED_TRACE(std::string("drive ") + static_cast<char>('A' + i));
            EXPECT_EQ(StandInText(IDC_DRIVE_TEXT(i)), "18,446,744,073,709,551,615( 15.999EB) ");
            EXPECT_EQ(StandInText(IDC_DRIVE_TEXT(i) + 1), "100.0% ");
            EXPECT_EQ(StandInPos(IDC_DRIVE_BAR(i)), 100);
        }
    }
    MeterQueryDisk = saved;
}

} // namespace
