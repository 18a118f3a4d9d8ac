// Preloaded into the program by the lost-display test: a call of exit() says so on stderr, in a
// line of its own, and then runs as usual. When its display goes away the program ends at once
// after Qt's one line, without exit()'s clean-up over the broken connection, so the line never
// shows there.
#include <dlfcn.h>
#include <unistd.h>

extern "C" [[noreturn]] void exit(int status) noexcept {
  static constexpr char Line[] = "exit() called: its clean-up runs over the broken connection\n";
  if (write(STDERR_FILENO, Line, sizeof Line - 1) < 0) {
    // Nothing more can be said.
  }
  using TExit = void (*)(int);
  reinterpret_cast<TExit>(dlsym(RTLD_NEXT, "exit"))(status);
  __builtin_unreachable();
}
