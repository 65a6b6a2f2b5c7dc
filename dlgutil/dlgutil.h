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

/* DlgProgress's codes. */
#define DLG_PROGRESS_INIT 0   /* InitCommonControls */
#define DLG_PROGRESS_RANGE 1  /* range low..high, then step `value` */
#define DLG_PROGRESS_STEP 2   /* step `value` */
#define DLG_PROGRESS_POS 3    /* position `value` */
#define DLG_PROGRESS_STEPIT 4 /* one step */

/* Progress bar `id` of `dlg`, as the code says.  Returns 1 for the codes
 * DLG_PROGRESS_INIT to DLG_PROGRESS_STEPIT, 0 (nothing sent) for any other
 * code. */
int DlgProgress(unsigned code, HWND dlg, int id, WORD low, WORD high, int value);

/* DlgUpDown's codes. */
#define DLG_UPDOWN_INIT 0  /* registers the class, once */
#define DLG_UPDOWN_SETUP 1 /* buddy `buddyId`, range, then position */
#define DLG_UPDOWN_RANGE 2 /* range low..high */
#define DLG_UPDOWN_POS 3   /* position `pos` (low 16 bits) */

/* Up-down control `id` of `dlg`, as the code says.  DLG_UPDOWN_INIT returns
 * the result of InitCommonControlsEx the first time, 1 afterwards; the other
 * codes return 1; any other code 0. */
int DlgUpDown(int code, HWND dlg, int id, int buddyId, int low, int high, WORD pos);

/* Page, range and position of a scroll bar (SB_HORZ, SB_VERT or SB_CTL);
 * returns SetScrollInfo's result. */
int DlgSetScrollInfo(HWND wnd, UINT page, int min, int max, int pos, int bar);

/* Position alone of a scroll bar; returns SetScrollInfo's result. */
int DlgSetScrollPos(HWND wnd, int pos, int bar);

/* ---- Runs of controls and radio-button groups --------------------------- */

/* One run for the many-run radio routines.  A table of them ends, where it
 * needs an end, with a record whose first id is negative. */
typedef struct DlgRadioGroup {
    int first; /* first control id of the run */
    int last;  /* last control id of the run, included */
    int index; /* position to check, or the position found; -1 for none */
} DlgRadioGroup;

/* Packs the run first..last into a row (when the tops of its first and last
 * control agree) or a column from the first control's corner: the control
 * at position `chosen` gets the run's largest width and height and is
 * disabled, the others the smallest and are enabled.  Texts come from
 * chosenTexts[chosen] and otherTexts[p]; a null table leaves the texts.  Ids
 * that name no control are skipped and take no room.  Returns 0 if the
 * chosen control was already disabled, otherwise 1. */
int DlgLayoutGroup(HWND dlg, int first, int last, int chosen, const char *const *chosenTexts,
                   const char *const *otherTexts);

/* The same layout for radio buttons, leaving them enabled as they are, then
 * checks the chosen one; returns DlgCheckRadio's result. */
int DlgLayoutRadioGroup(HWND dlg, int first, int last, int chosen,
                        const char *const *chosenTexts, const char *const *otherTexts);

/* Checks the button at position `pos` of the run and clears the others; -1
 * (or any position outside the run) leaves none checked.  Returns
 * CheckRadioButton's result. */
int DlgCheckRadio(HWND dlg, int first, int last, int pos);

/* Position of the first checked button of the run (BST_CHECKED; an
 * indeterminate one does not count), -1 if none is. */
int DlgGetCheckedRadio(HWND dlg, int first, int last);

/* DlgCheckRadio for several runs.  count 0: a DlgRadioGroup table ended by a
 * negative first id follows; -n: a table of exactly n records; n: n triples
 * (first, last, position).  Returns 1 if every call succeeded, otherwise 0. */
int DlgCheckRadioGroups(HWND dlg, int count, ...);

/* DlgGetCheckedRadio for several runs, in the forms of DlgCheckRadioGroups:
 * the tables receive the positions in their index fields, the triples end
 * in an int * that receives the position.  Returns 1 if every run has a
 * checked button, otherwise 0.  Both routines return 0 for a null table. */
int DlgGetRadioGroups(HWND dlg, int count, ...);

/* ---- Right-button remapping --------------------------------------------- */

/* Puts `proc` on the remapped control of `dlg`; result ignored. */
typedef void (*DlgProcSetter)(HWND dlg, WNDPROC proc);
/* Told of each WM_MOUSEMOVE of the remapped control; result ignored. */
typedef void (*DlgMouseMoveNotify)(HWND parent, int id);
/* Non-zero sends the message to the control unchanged. */
typedef int (*DlgRemapFilter)(HWND parent, int id);

/* DlgRightButtonHook's actions on a dialog. */
#define DLG_RBUTTON_INSTALL 1
#define DLG_RBUTTON_REMOVE 2

/* With a null dialog: a non-zero id sets the right-click word to `action`
 * and returns it; id 0 returns 1 if the word equals `action`, otherwise 0.
 * With a dialog: DLG_RBUTTON_INSTALL installs DlgRightButtonProc on control
 * `id` through `setter` (1, or 0 if one is installed, the setter is null or
 * there is no such control); DLG_RBUTTON_REMOVE removes it (1, or 0 if none
 * is installed); any other action returns 0. */
int DlgRightButtonHook(int action, HWND dlg, int id, DlgProcSetter setter,
                       DlgMouseMoveNotify onMove, DlgRemapFilter filter);

/* The remapping procedure: right-button messages reach the control as their
 * left-button twins, posted in their place with the same wParam and lParam,
 * and each left-button message sets the right-click word.  With no saved
 * procedure to pass messages on to, it answers as DefWindowProcA. */
LRESULT CALLBACK DlgRightButtonProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

/* ---- Single-instance activation ----------------------------------------- */

/* DlgFindInstance's actions on a window. */
#define DLG_INSTANCE_MARK 1
#define DLG_INSTANCE_UNMARK 2

/* Null window: stores the property name `arg` (the pointer, not a copy) and
 * walks the top-level windows; 0 when a marked window was found, restored
 * if minimised and brought to the front, otherwise non-zero (also for a
 * null name, which is not walked for).  A window with arg DLG_INSTANCE_MARK
 * marks it (SetPropA's result), with DLG_INSTANCE_UNMARK unmarks it (1 if it
 * was marked), with any other value activates it if it is marked (0) or
 * returns 1.  Before a name is stored, the actions on a window do nothing
 * and return 0. */
BOOL CALLBACK DlgFindInstance(HWND wnd, LPARAM arg);

/* ---- Window geometry ---------------------------------------------------- */

/* Sets and clears bits of the window long at `index` of control `id` (0 for
 * the window) and applies the frame; SetWindowPos's result, 0 without such
 * a control.  A bit in both masks ends set. */
int DlgModifyStyle(HWND wnd, int id, int index, LONG set, LONG clear);

/* Non-zero if the client point (x, y) lies in control `id`'s rectangle, or
 * in the client area for id 0; 0 without such a control. */
int DlgPtInControl(HWND wnd, int id, int x, int y);

/* Non-zero if the cursor lies in the window rectangle of control `id` (0 for
 * the window, frame included); 0 without such a control or cursor. */
int DlgCursorInControl(HWND wnd, int id);

/* Sets the text and background colours of `dc` and returns `brush`. */
HBRUSH DlgSetDCColors(HDC dc, HWND wnd, COLORREF text, COLORREF back, HBRUSH brush);

/* Opens the system menu at the client point (x, y); SendMessageA's result. */
LRESULT DlgShowSystemMenu(HWND wnd, int x, int y);

/* Converts (*px, *py) from screen to client coordinates; ScreenToClient's
 * result, the point written back either way.  0 for a null pointer. */
BOOL DlgScreenToClient(HWND wnd, int *px, int *py);

/* save: stores the window's top-left corner in *pos.  Otherwise moves the
 * window to *pos unless a coordinate is -1; with `clamp`, first keeps it
 * inside `bounds` (null: the work area) and writes the clamped point back.
 * A null `pos` does nothing. */
void DlgPlaceWindow(HWND wnd, POINT *pos, const RECT *bounds, int clamp, int save);

/* ---- Text helpers ------------------------------------------------------- */

/* The text, or the module's empty text for null or an empty text. */
const char *StrOrEmpty(const char *text);

/* The text, or null for null or an empty text. */
const char *StrOrNull(const char *text);

/* Appends a text to a list ended by an empty text: copies it to *cursor,
 * ends the list behind it and moves *cursor to that end; needs the text's
 * length plus 2 bytes.  Returns where the copy begins; null (nothing
 * written) for null or an empty text, or a null cursor. */
char *StrAppend(char **cursor, const char *text);

/* wvsprintfA into `buf`, or into the shared 1024-byte buffer for null (each
 * such call writes over the last); a null format gives an empty text.
 * Never writes more than 1024 bytes, the NUL included.  Returns the buffer
 * written. */
char *StrFormat(char *buf, const char *format, ...);

/* Bytes of the first line with its line break (CR LF, CR or LF); 0 for null. */
int StrLineLength(const char *text);

#endif
