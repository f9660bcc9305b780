#pragma once

// The platform's own code page converter, as an independent reference for
// the code page table: the C library's iconv, or Windows' own conversion.

#ifdef _WIN32
#include "WindowsCodePageConverter.h"
namespace testsupport {
using ReferenceConverter = WindowsCodePageConverter;
}
#else
#include "IconvConverter.h"
namespace testsupport {
using ReferenceConverter = IconvConverter;
}
#endif
