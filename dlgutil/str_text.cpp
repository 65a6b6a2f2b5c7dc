/* Small text helpers: empty texts, lists of texts, formatting into a buffer
 * and the length of a first line. */
#include "dlgutil/dlgutil.h"

#include <stdarg.h>
#include <string.h>

static const char emptyText[] = "";

/* The most wvsprintfA writes, the NUL included. */
enum { FORMAT_MAX = 1024 };
/* Takes the text of StrFormat calls that bring no buffer of their own. */
static char sharedFormat[FORMAT_MAX];

const char *StrOrEmpty(const char *text) {
    return text && *text ? text : emptyText;
}

const char *StrOrNull(const char *text) {
    return text && *text ? text : NULL;
}

char *StrAppend(char **cursor, const char *text) {
    if (!cursor || !*cursor || !text || !*text)
        return NULL;
    char *start = *cursor;
    size_t size = strlen(text) + 1;
    memcpy(start, text, size);
    start[size] = '\0';
    *cursor = start + size;
    return start;
}

char *StrFormat(char *buf, const char *format, ...) {
    if (!buf)
        buf = sharedFormat;
    if (!format) {
        buf[0] = '\0';
        return buf;
    }
    va_list args;
    va_start(args, format);
    int n = wvsprintfA(buf, format, args);
    va_end(args);
    /* A text cut at the limit ends inside the bytes written, whatever the
     * platform's wvsprintfA answers then. */
    if (n >= FORMAT_MAX - 1)
        buf[FORMAT_MAX - 1] = '\0';
    return buf;
}

int StrLineLength(const char *text) {
    if (!text)
        return 0;
    int n = 0;
    while (text[n] && text[n] != '\r' && text[n] != '\n')
        ++n;
    if (text[n] == '\r' && text[n + 1] == '\n')
        return n + 2;
    return text[n] ? n + 1 : n;
}
