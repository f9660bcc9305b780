#include "strong/SecretsOutOfDumps.h"

#include <windows.h>

#include <werapi.h>

namespace strong {
namespace {

// werapi.h of MinGW-w64 declares WerSetFlags without its flags; the value
// is the system's own.
constexpr DWORD kReportWithoutHeap = 1; // WER_FAULT_REPORTING_FLAG_NOHEAP

} // namespace

void keepSecretsOutOfDumps() noexcept
{
    // A crash ends the process without the fault box that offers to send a
    // report; a report made all the same carries no heap, where the key
    // word and the text are. (Leaving the program out of every report
    // needs an administrator's registry entry; that is the installer's
    // user's choice, not the program's.)
    SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    (void)WerSetFlags(kReportWithoutHeap);
}

} // namespace strong
