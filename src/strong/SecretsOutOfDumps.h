#pragma once

// A program that holds a key word and the text it guards keeps them out of
// the dumps the system makes of a crashed or inspected process: a core
// file, another user's debugger, an error report sent away. Each system's
// part lives in posix/ and windows/.

namespace strong {

// Called first thing in main(), before any secret is read, by the window
// and kloverin-cli alike. Linux: the process is not dumpable (no core file,
// no debugger of the same user, /proc/PID/ owned by root) and its core
// limit is 0. Windows: no fault box and no heap in an error report. What
// the system refuses is let be: the program runs on.
void keepSecretsOutOfDumps() noexcept;

} // namespace strong
