#pragma once
// The client's two tagged log entry points. The tag goes into the line through "%s", never into
// the format, and callers pass literal formats only.

#if defined(__GNUC__)
#define ZT_PRINTF_FORMAT(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define ZT_PRINTF_FORMAT(fmt, args)
#endif

void ZTInfo(const char* tag, const char* format, ...) ZT_PRINTF_FORMAT(2, 3);
void ZTErr(const char* tag, const char* format, ...) ZT_PRINTF_FORMAT(2, 3);
