#pragma once

#include <stdexcept>
#include <string>

// A window's layout does not fit its class: a handler name without a method, an unknown event or
// anchor. Raised while the window is created.
class ELayoutError : public std::runtime_error {
 public:
  explicit ELayoutError(const std::string& message) : std::runtime_error(message) {}
};
