#pragma once

// Whether this build has the x86-64 kernels: GCC's and clang's per-function
// targets and x86 intrinsics let them sit beside the portable code and be
// chosen at run time; other processors and compilers build without them.
#if (defined(__x86_64__) || defined(_M_X64)) && defined(__GNUC__)
#define KLOVERIN_X86_KERNELS 1
#else
#define KLOVERIN_X86_KERNELS 0
#endif
