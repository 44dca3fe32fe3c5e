/* The one public entry of the analysis engine KORVAL2013_DLL.
 *
 * A call with the handshake 13 performs one complete analysis run: the engine reads the names file
 * "NAMES.dat" in the current folder (four lines: data file, report, plot-data file, run notes),
 * analyses every problem of the data file and writes its three output files. The result is 0 when
 * the run was performed (also when it stopped at an input error, which is reported in the report
 * file) and 1 when the handshake was refused, in which case no file is touched.
 *
 * Both names lead to the same code; callers look up "_IKORVAL". The entry is not re-entrant: one
 * run at a time per process, because the run's files are named by the shared current folder. */
#ifndef KORVAL_IKORVAL_H
#define KORVAL_IKORVAL_H

#include <stdint.h>

#if defined(_WIN32)
#define KORVAL_EXPORT __declspec(dllexport)
#else
#define KORVAL_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

KORVAL_EXPORT int32_t IKORVAL(int32_t handshake);
KORVAL_EXPORT int32_t _IKORVAL(int32_t handshake);

/* The handshake that ties a caller to an engine of the same build. */
#define KORVAL_HANDSHAKE 13

#ifdef __cplusplus
}
#endif

#endif
