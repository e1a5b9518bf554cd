/* Norvale: the support library's C interface. The programs load libnorvale.so by name and
   bind these entry points with dlsym, so every name here is a plain, undecorated C symbol. */
#ifndef NORVALE_H
#define NORVALE_H

#include <stddef.h>

#if defined(__GNUC__)
#define NORVALE_API __attribute__((visibility("default")))
#else
#define NORVALE_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Receives an escape block for the printer named by printerContext and returns the escape's
   result (above 0 when the printer took it). The printing code installs it. */
typedef int (*NorvaleEscapeSink)(void* printerContext, const unsigned char* block, size_t size);

/* Decodes a compressed image record into the bitmap file "Norvale.bmp" in the current folder.
   0: written; 1: unknown picture type, no file; -1: the record could not be decoded, its
   picture has more than 64 megapixels (2^26 pixels), or the file could not be written; a
   failure leaves any file already at that name untouched. The record is trusted to be as long as its contents need; callers that know its length should
   use DecompressImageLen. */
NORVALE_API int DecompressImage(const void* record);

/* As DecompressImage, writing to fileName. */
NORVALE_API int DecompressImageTo(const void* record, const char* fileName);

/* As DecompressImage and DecompressImageTo, reading no byte at or beyond record + length;
   a record shorter than its contents need, or inconsistent with itself, gives -1. */
NORVALE_API int DecompressImageLen(const void* record, size_t length);
NORVALE_API int DecompressImageToLen(const void* record, size_t length, const char* fileName);

/* Answers its argument unchanged. */
NORVALE_API const void* ReflectAddress(const void* address);

/* Sends text to the printer as a pass-through escape block: a 16-bit little-endian count,
   the text (cut to 497 bytes) and a NUL. The block goes to the installed sink together with
   printerContext; the result is the sink's, 0 when no sink is installed and -1 for a null
   text. */
NORVALE_API int SendEscape(void* printerContext, const char* text);

/* Installs the sink that SendEscape hands its blocks to; a null sink removes it. */
NORVALE_API void SetEscapeSink(NorvaleEscapeSink sink);

/* The interface version: 42. */
NORVALE_API int fnNorvale(void);

/* Sets the factors applied to the palette of the palette pictures; all three are 1.0 when the
   library is loaded. */
NORVALE_API void SetColourCorrections(float red, float green, float blue);

/* Exported for other users; the library itself never reads or writes it. */
NORVALE_API extern int nNorvale;

#ifdef __cplusplus
}
#endif

#endif
