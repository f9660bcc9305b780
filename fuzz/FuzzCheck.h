#pragma once

// A broken promise ends the run at once, so that libFuzzer keeps the input
// and the sanitizers' stack shows where.

#include <cstdlib>

inline void require(bool condition)
{
    if (!condition)
        std::abort();
}
