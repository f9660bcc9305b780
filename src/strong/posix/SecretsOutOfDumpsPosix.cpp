#include "strong/SecretsOutOfDumps.h"

#include <sys/prctl.h>
#include <sys/resource.h>

namespace strong {

void keepSecretsOutOfDumps() noexcept
{
    // Both: a process made dumpable again (by exec of another program, say)
    // still writes no core, and the core limit alone would leave the memory
    // to a debugger of the same user.
    (void)::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    const rlimit noCore{0, 0};
    (void)::setrlimit(RLIMIT_CORE, &noCore);
}

} // namespace strong
