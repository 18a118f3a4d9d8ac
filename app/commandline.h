#pragma once

#include <cstdio>
#include <optional>

// The program's own options, read before the toolkit starts, so that they work without a
// display: --help and --version print and end the program, an unknown option or an argument ends
// it with one line and status 2. Qt's own options (-platform, -reverse, -style, ...) are left for
// Qt. Returns the exit status when the program is to end, nothing when it is to run.
std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::FILE* out,
                                     std::FILE* err);
