// kloverin-cli: the key-word cipher of the window program for files and
// pipes, without a window. POSIX hands over the arguments as the bytes the
// user typed, UTF-8 in any usual locale.

#include "cli/Program.h"
#include "strong/SecretsOutOfDumps.h"

int main(int argc, char **argv)
{
    strong::keepSecretsOutOfDumps();
    return cli::runProgram(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}
