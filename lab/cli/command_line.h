#pragma once

namespace lab {

// The tomography-lab command line: "phantom", "sinogram" or "reconstruct" and their options,
// "--help", "--version". Returns the exit status: 0 done, 2 bad input (one line on stderr, no
// file written), 1 any other failure.
int RunCommandLine(int argc, char** argv);

// Whether the arguments are for RunCommandLine: a first argument that is a word (a subcommand,
// known or not) or --help, -h, --version; not nothing, and not an option for Qt.
bool IsCommandLine(int argc, char** argv);

}  // namespace lab
