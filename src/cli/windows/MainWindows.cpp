// kloverin-cli.exe: the key-word cipher of the window program for files and
// pipes, as a Windows console program. The arguments come in UTF-16
// (wmain), so that a path in any language reaches the wide-character file
// calls intact, whatever the console's code page; the program works in
// UTF-8 and widens them again where it opens files.

#include "cli/Program.h"
#include "cli/windows/WideText.h"
#include "strong/SecretsOutOfDumps.h"

int wmain(int argc, wchar_t **argv)
{
    strong::keepSecretsOutOfDumps();
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(cli::narrow(argv[i]));
    return cli::runProgram(arguments);
}
