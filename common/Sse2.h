// Whether the processor is known to have SSE2: every x86-64 processor has it,
// on both systems. Code that uses it keeps a portable way beside it.
#pragma once

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define TQ58_SSE2 1
#endif
