/* The meter dialog: its procedure, the refresh of its rows and the disk
 * query that the refresh goes through. */
#ifndef APP_METER_H
#define APP_METER_H

#include <windows.h>

#include "decnum/decnum.h"

/* Display modes: the index of the entry chosen in the drop-down list. */
#define MODE_USED 0
#define MODE_FREE 1
#define MODE_TOTAL 2

/* The drives shown, A: onwards. */
#define METER_DRIVES 6

/* Buffer sizes, in bytes, of a row's texts, each longer than the longest
 * text it holds (a capacity text has at most 39 characters): a text read
 * back from a control, so that one longer than any row's text differs from
 * every text to show; the grouped byte count and the percentage; the unit
 * and the capacity text. */
#define METER_SHOWN_SIZE 68
#define METER_FIELD_SIZE 68
#define METER_TEXT_SIZE 64

/* The dialog's one timer, which refreshes the rows. */
#define METER_TIMER_ID 1
#define METER_TIMER_MS 1000

/* How the rows learn a drive's figures; GetDiskFreeSpaceExA unless a test
 * puts another function here. */
typedef BOOL(WINAPI *MeterDiskQuery)(LPCSTR root, PULARGE_INTEGER freeToCaller,
                                     PULARGE_INTEGER total, PULARGE_INTEGER totalFree);
extern MeterDiskQuery MeterQueryDisk;

/* The procedure of dialog template IDD_METER. */
INT_PTR CALLBACK MeterDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

/* Refreshes the rows A: to F:, then "ALL" from their sums.  A negative mode
 * reads the mode from the list; a mode outside MODE_USED..MODE_TOTAL only
 * clears the rows of drives that do not answer. */
void MeterRefresh(HWND dlg, int mode);

/* Queries drive `letter` ('A' to 'F') and shows it in the capacity text
 * `textId`, the percentage textId + 1 and the bar `barId`; a drive that does
 * not answer gets empty texts and an empty bar.  An answering drive's free
 * and total bytes (10 digits, free at most total) are added to the sums. */
void MeterUpdateDrive(HWND dlg, int textId, int barId, DecNum *freeSum, DecNum *totalSum,
                      int letter, int mode);

#endif
