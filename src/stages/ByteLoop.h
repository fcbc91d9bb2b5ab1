#pragma once

// Marks a function that only steps over bytes (white space, the plain run of a string, a
// table look-up per segment). A fuzzing build leaves such functions out of its coverage:
// there they would count every byte and trace every compare, for no branch worth guiding
// the fuzzer by, at a cost per byte that outweighed the reading itself. Their callers,
// which act on where they stop, keep their coverage; the sanitizers check them as ever.
// Not inlined, or the caller's coverage would take them in again.
#if defined(__clang__)
#define BYTE_LOOP __attribute__((noinline, no_sanitize("coverage")))
#else
#define BYTE_LOOP
#endif
