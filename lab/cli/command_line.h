#pragma once

namespace lab {

// The tomography-lab command line: "phantom", "sinogram" or "reconstruct" and their options,
// "--help", "--version". Returns the exit status: 0 done, 2 bad input (one line on stderr, no
// file written), 1 any other failure.
int RunCommandLine(int argc, char** argv);

// Whether the arguments name a subcommand (or --help/--version), i.e. are for RunCommandLine.
bool IsCommandLine(int argc, char** argv);

}  // namespace lab
