// The command line, read before anything else, so that --help, --version and a mistyped option
// are answered at once, with or without a display.
//
// Services:
//   - ReadCommandLine: the files the command line names, in order, or the exit code when it has
//     been answered already: --help and --version print to standard output and give 0; an
//     unknown option prints an error naming it, with a hint to --help, to standard error and
//     gives 2. The toolkit's own options (-platform and the like) are accepted and left to the
//     toolkit. Files after the first are ignored, which standard error says.
#pragma once

#include <string>
#include <variant>
#include <vector>

struct ProgramText {
    std::u16string name;        // the command, as the usage line and --version print it
    std::u16string version;     // the version the build carries
    std::u16string description; // one sentence: what the program is
    std::u16string fileHelp;    // what the optional FILE argument is
};

using CommandLineFiles = std::vector<std::u16string>;
// The files to use, or the exit code of an answered command line.
std::variant<CommandLineFiles, int> ReadCommandLine(int argc, char** argv, const ProgramText& text);
