/* Dialog helper routines: common controls, runs of controls and radio
 * groups, right-button remapping, single-instance activation, window
 * geometry and small text helpers.
 *
 * Routines take the window first and control ids behind it; a control id of
 * 0 means the window itself where a routine allows it.  A run of controls is
 * given by its first and last id, both included, positions counted from 0.
 * Texts are NUL-terminated ANSI strings, measured in bytes. */
#ifndef DLGUTIL_DLGUTIL_H
#define DLGUTIL_DLGUTIL_H

#include <windows.h>

/* ---- Common-control wrappers -------------------------------------------- */

/* Progress bar `id` of `dlg`: 0 InitCommonControls; 1 range low..high, then
 * step `value`; 2 step `value`; 3 position `value`; 4 step it.  Returns 1 for
 * the codes 0 to 4, 0 (nothing sent) for any other code. */
int DlgProgress(unsigned code, HWND dlg, int id, WORD low, WORD high, int value);

/* Up-down control `id` of `dlg`: 0 registers the class once (the result of
 * InitCommonControlsEx the first time, 1 afterwards); 1 buddy, range, then
 * position; 2 range low..high; 3 position (low 16 bits).  Returns 1 for the
 * codes 1 to 3, 0 for any other code. */
int DlgUpDown(int code, HWND dlg, int id, int buddyId, int low, int high, WORD pos);

/* Page, range and position of a scroll bar (SB_HORZ, SB_VERT or SB_CTL);
 * returns SetScrollInfo's result. */
int DlgSetScrollInfo(HWND wnd, UINT page, int min, int max, int pos, int bar);

/* Position alone of a scroll bar; returns SetScrollInfo's result. */
int DlgSetScrollPos(HWND wnd, int pos, int bar);

