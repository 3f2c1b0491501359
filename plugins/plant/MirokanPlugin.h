#pragma once
/*
 * The plant selection library as the program sees it: a shared library named
 * "libMirokan.so" that exports one C function, "SelectModel". The program looks
 * for it in its own folder (the folder of the executable), then in the
 * application's library paths, loads it for one selection and releases it
 * right after the call.
 *
 * const char* SelectModel(const char* dataFile, const char* rangeName,
 *                         const char* refrigerant, double te, double tc,
 *                         double duty);
 *
 *   dataFile     the data file chosen in the plant designer (UTF-8, may be "")
 *   rangeName    the range name of the plant designer (UTF-8, may be "")
 *   refrigerant  the refrigerant of the plant designer, e.g. "R404A" (UTF-8, may be "")
 *   te           evaporating temperature, °C
 *   tc           condensing temperature, °C
 *   duty         plant duty, kW
 *
 * Returns a zero-terminated UTF-8 text naming the selected plant, or saying why
 * none could be selected. The program shows it on its Plant page. The text
 * must stay valid until the library is released; the program copies it at once
 * and shows at most its first 64 KB. A null pointer is shown as a failed
 * selection. The function uses the C calling convention and must not let a C++
 * exception escape.
 *
 * Texts are UTF-8 and numbers in texts use "." as decimal separator, whatever
 * the locale.
 */

#if defined(__GNUC__)
#define MIROKAN_EXPORT __attribute__((visibility("default")))
#else
#define MIROKAN_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/** The type of "SelectModel", for loaders that resolve it by name. */
typedef const char* (*MirokanSelectModelFn)(const char* dataFile, const char* rangeName,
                                            const char* refrigerant, double te, double tc, double duty);

MIROKAN_EXPORT const char* SelectModel(const char* dataFile, const char* rangeName, const char* refrigerant,
                                       double te, double tc, double duty);

#ifdef __cplusplus
}
#endif
