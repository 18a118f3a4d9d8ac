/*
 * Runs event handlers so that no exception escapes them, passing its message to one shared
 * reporter; while none is set, the message is dropped.
 */
#include "events.h"

#include <exception>

namespace {

TExceptionReporter Reporter = nullptr;

void Report(const std::string& message) {
  if (Reporter) Reporter(message);
}

}  // namespace

void SetExceptionReporter(TExceptionReporter reporter) { Reporter = reporter; }

void CallHandler(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& error) {
    Report(error.what());
  } catch (...) {
    Report("Unknown error");
  }
}
