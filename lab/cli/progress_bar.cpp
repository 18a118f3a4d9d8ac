/*
 * Draws a text progress bar by rewriting one stderr line in place, from callbacks that map each
 * stage's own 0 to 1 onto its share of the whole.
 */
#include "progress_bar.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace lab {

ProgressBar::ProgressBar()
    : terminal_(isatty(STDERR_FILENO) != 0), start_(std::chrono::steady_clock::now()) {}

ProgressBar::~ProgressBar() {
  if (shown_) std::fputs("\r\033[K", stderr);
}

// The callback holds `this`, so the bar must outlive it; Stage(0.5, 1) turns 0.5 into 0.75.
Progress ProgressBar::Stage(double from, double to) {
  return [this, from, to](double fraction) { Show(from + (to - from) * fraction); };
}

void ProgressBar::Show(double fraction) {
  if (!terminal_ || std::chrono::steady_clock::now() - start_ < std::chrono::seconds(1)) return;
  constexpr int kWidth = 40;
  const int filled = static_cast<int>(std::clamp(fraction, 0.0, 1.0) * kWidth);
  char bar[kWidth + 1];
  std::fill(bar, bar + filled, '#');
  std::fill(bar + filled, bar + kWidth, '.');
  bar[kWidth] = '\0';
  std::fprintf(stderr, "\r[%s] %3d%%", bar, static_cast<int>(fraction * 100));
  std::fflush(stderr);
  shown_ = true;
}

}  // namespace lab
