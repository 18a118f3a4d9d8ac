#pragma once

#include <cstdint>
#include <span>

// One size of an icon: Size x Size pixels, row by row from the top, each 0xAARRGGBB with the
// colour premultiplied by alpha.
struct TIconPixels {
  int Size;
  const std::uint32_t* Pixels;
};

// How desktops know the program: its icon at the sizes title bars and task switchers show,
// rendered from tomography.svg at build time, and the name of its desktop entry (without
// ".desktop"), by which they match its windows to the entry.
extern const std::span<const TIconPixels> ProgramIcon;
extern const char* const DesktopFileName;
