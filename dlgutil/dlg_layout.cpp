/* Runs of controls: packing a run into a row or a column around one chosen
 * control, and checking and reading radio-button runs, one or many at once.
 *
 * The runs are walked over the dialog's own children rather than over every
 * id from first to last, so that ids that name no control cost nothing and
 * a wide range of ids cannot keep the caller busy. */
#include "dlgutil/dlgutil.h"

#include <limits.h>
#include <stdarg.h>

/* Finds the least id in (after, last] among the direct children of dlg,
 * where GetDlgItem looks.  Returns 0 when there is none. */
static int NextId(HWND dlg, long long after, int last, int *id) {
    int found = 0;
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        int cid = GetDlgCtrlID(c);
        if (cid > after && cid <= last && (!found || cid < *id)) {
            *id = cid;
            found = 1;
        }
    }
    return found;
}

/* Lays out the run; with `enable` the chosen control is disabled and the
 * others enabled.  Returns 0 if `enable` found the chosen control disabled
 * already, otherwise 1. */
static int LayoutRun(HWND dlg, int first, int last, int chosen, const char *const *chosenTexts,
                     const char *const *otherTexts, int enable) {
    SIZE large = {0, 0}, small = {INT_MAX, INT_MAX};
    RECT head = {0, 0, 0, 0}, tail = {0, 0, 0, 0};
    int id, found = 0;
    long long after;

    /* Greatest and least width and height, each by itself; the first and
     * the last control present give the start point and the orientation. */
    for (after = (long long)first - 1; NextId(dlg, after, last, &id); after = id) {
        RECT r = {0, 0, 0, 0};
        GetWindowRect(GetDlgItem(dlg, id), &r);
        LONG w = r.right - r.left, h = r.bottom - r.top;
        if (w > large.cx)
            large.cx = w;
        if (w < small.cx)
            small.cx = w;
        if (h > large.cy)
            large.cy = h;
        if (h < small.cy)
            small.cy = h;
        if (!found)
            head = r;
        tail = r;
        found = 1;
    }
    if (!found)
        return 1;

    int row = tail.top == head.top, result = 1;
    POINT pt = {head.left, head.top};
    ScreenToClient(dlg, &pt);
    for (after = (long long)first - 1; NextId(dlg, after, last, &id); after = id) {
        HWND ctl = GetDlgItem(dlg, id);
        long long pos = (long long)id - first;
        int isChosen = pos == chosen;
        SIZE size = isChosen ? large : small;
        const char *const *texts = isChosen ? chosenTexts : otherTexts;
        if (enable) {
            if (isChosen && !IsWindowEnabled(ctl))
                result = 0;
            EnableWindow(ctl, !isChosen);
        }
        SetWindowPos(ctl, NULL, pt.x, pt.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOOWNERZORDER);
        if (texts)
            SetDlgItemTextA(dlg, id, texts[pos]);
        if (row)
            pt.x += size.cx;
        else
            pt.y += size.cy;
    }
    return result;
}

int DlgLayoutGroup(HWND dlg, int first, int last, int chosen, const char *const *chosenTexts,
                   const char *const *otherTexts) {
    return LayoutRun(dlg, first, last, chosen, chosenTexts, otherTexts, 1);
}

int DlgLayoutRadioGroup(HWND dlg, int first, int last, int chosen, const char *const *chosenTexts,
                        const char *const *otherTexts) {
    LayoutRun(dlg, first, last, chosen, chosenTexts, otherTexts, 0);
    return DlgCheckRadio(dlg, first, last, chosen);
}

int DlgCheckRadio(HWND dlg, int first, int last, int pos) {
    long long id = (long long)first + pos;
    if (pos < 0 || id > last) {
        /* No position of the run: check an id outside it, so that all of
         * its buttons are cleared.  That is -1 unless the run holds -1. */
        id = -1;
        if (first <= -1 && last >= -1)
            id = first > INT_MIN ? (long long)first - 1 : (long long)last + 1;
    }
    return CheckRadioButton(dlg, first, last, (int)id);
}

int DlgGetCheckedRadio(HWND dlg, int first, int last) {
    int id;
    for (long long after = (long long)first - 1; NextId(dlg, after, last, &id); after = id)
        if (IsDlgButtonChecked(dlg, id) == BST_CHECKED)
            return (int)((long long)id - first);
    return -1;
}

/* One run of a many-run call: checks the position *index, or stores the
 * position found in it.  Returns 0 if the run failed. */
static int OneRun(HWND dlg, int get, int first, int last, int *index) {
    if (!get)
        return DlgCheckRadio(dlg, first, last, *index) != 0;
    *index = DlgGetCheckedRadio(dlg, first, last);
    return *index != -1;
}

/* The runs of a many-run call in the form its count selects: 0, a table up
 * to a record with a negative first id; -n, a table of n records; n, n
 * argument triples.  Every run is done; returns 1 if none failed.  A null
 * table holds no runs and fails. */
static int EachRun(HWND dlg, int get, int count, va_list args) {
    int ok = 1;
    if (count > 0) {
        for (; count > 0; --count) {
            int first = va_arg(args, int);
            int last = va_arg(args, int);
            int index = 0, *out = &index;
            if (get) {
                out = va_arg(args, int *);
                if (!out)
                    out = &index;
            } else {
                index = va_arg(args, int);
            }
            if (!OneRun(dlg, get, first, last, out))
                ok = 0;
        }
        return ok;
    }
    DlgRadioGroup *g = va_arg(args, DlgRadioGroup *);
    if (!g)
        return 0;
    unsigned n = 0u - (unsigned)count;
    for (unsigned i = 0; count == 0 ? g[i].first >= 0 : i < n; ++i)
        if (!OneRun(dlg, get, g[i].first, g[i].last, &g[i].index))
            ok = 0;
    return ok;
}

int DlgCheckRadioGroups(HWND dlg, int count, ...) {
    va_list args;
    va_start(args, count);
    int ok = EachRun(dlg, 0, count, args);
    va_end(args);
    return ok;
}

int DlgGetRadioGroups(HWND dlg, int count, ...) {
    va_list args;
    va_start(args, count);
    int ok = EachRun(dlg, 1, count, args);
    va_end(args);
    return ok;
}
