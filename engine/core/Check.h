#pragma once

#include <cstdio>
#include <cstdlib>

// A broken contract in our own code: print what to fix and stop. Bad data from files or
// the player never reaches this; it is reported through the log and handled.
#define ENGINE_CHECK(condition, message)                                                   \
  do {                                                                                     \
    if (!(condition)) {                                                                    \
      std::fprintf(stderr, "%s:%d: contract broken: %s\n", __FILE__, __LINE__, (message)); \
      std::abort();                                                                        \
    }                                                                                      \
  } while (false)
