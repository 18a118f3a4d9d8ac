#pragma once

#include <stdexcept>
#include <string>

namespace lab {

// Bad input from the user (a name, a size, a file): the message is one line, fit to show as is.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace lab
