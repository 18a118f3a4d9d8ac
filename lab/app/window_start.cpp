#include "window_start.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

int StartWindow(char** argv, const char* window_from_bin) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    std::fprintf(stderr, "tomography-lab: cannot open the window: cannot find this program: %s\n",
                 error.message().c_str());
    return EXIT_FAILURE;
  }
  const std::filesystem::path window = (self.parent_path() / window_from_bin).lexically_normal();
  // argv[0] stays as the user gave it, so that the window's messages and class name are
  // tomography-lab's.
  execv(window.c_str(), argv);
  std::fprintf(stderr, "tomography-lab: cannot open the window: cannot run %s: %s\n",
               window.c_str(), std::strerror(errno));
  return EXIT_FAILURE;
}
