#include "strong/SecretsOutOfDumps.h"

#include <windows.h>

namespace strong {
namespace {

// werapi.h of MinGW-w64 does not compile on its own, so the one call is
// looked up in kernel32, where Windows keeps it.
using WerSetFlagsCall = HRESULT(WINAPI *)(DWORD);
constexpr DWORD kReportWithoutHeap = 1; // WER_FAULT_REPORTING_FLAG_NOHEAP

void reportWithoutHeap()
{
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    if (!kernel)
        return;
    const auto call = reinterpret_cast<WerSetFlagsCall>(
        reinterpret_cast<void *>(GetProcAddress(kernel, "WerSetFlags")));
    if (call)
        (void)call(kReportWithoutHeap);
}

} // namespace

void keepSecretsOutOfDumps() noexcept
{
    // A crash ends the process without the fault box that offers to send a
    // report; a report made all the same carries no heap, where the key
    // word and the text are. (Leaving the program out of every report
    // needs an administrator's registry entry; that is the machine's
    // owner's choice, not the program's.)
    SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    reportWithoutHeap();
}

} // namespace strong
