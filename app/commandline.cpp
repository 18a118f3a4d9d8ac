/*
 * Decides from the raw arguments whether the program runs or ends at once. One table of Qt's
 * options serves both the scan, which steps over those options and their values, and the help
 * text, so a new entry is accepted and listed together. The scan goes from left to right and the
 * first argument that settles the matter wins: help or version gives 0, anything unrecognised
 * gives 2, and reaching the end gives no status. The arguments are only read, so Qt can still take
 * its own from them later.
 */
#include "commandline.h"

#include <array>
#include <string_view>

namespace {

// Name is stored with a single dash, because the scan reduces a double dash to one before it
// compares.
struct TQtOption {
  std::string_view Name;
  std::string_view Value;  // empty: the option takes no value
  bool Joined;             // the value may also follow as NAME=VALUE
  std::string_view Help;
};

// The options QGuiApplication, QApplication and Qt's X11 plugin take and remove from the
// arguments.
constexpr std::array QtOptions{
    TQtOption{"-platform", "NAME", false, "the window system plugin: xcb, wayland, offscreen, ..."},
    TQtOption{"-platformpluginpath", "PATH", false, "where to look for window system plugins"},
    TQtOption{"-platformtheme", "NAME", false, "the platform theme"},
    TQtOption{"-plugin", "NAME", false, "loads an additional input plugin"},
    TQtOption{"-qwindowgeometry", "GEOMETRY", false, "the main window's place: WxH+X+Y"},
    TQtOption{"-qwindowicon", "FILE", false, "the windows' icon"},
    TQtOption{"-qwindowtitle", "TITLE", false, "the main window's title"},
    TQtOption{"-reverse", "", false, "lays the windows out from right to left"},
    TQtOption{"-session", "ID", false, "restores the session ID"},
    TQtOption{"-style", "STYLE", true, "the widget style; also -style=STYLE"},
    TQtOption{"-stylesheet", "FILE", true, "a style sheet; also -stylesheet=FILE"},
    TQtOption{"-widgetcount", "", false, "prints how many widgets were left at the end"},
    // The X11 plugin's own.
    TQtOption{"-display", "DISPLAY", false, "X11: the display to use instead of $DISPLAY"},
    TQtOption{"-geometry", "GEOMETRY", false, "X11: as -qwindowgeometry"},
    TQtOption{"-title", "TITLE", false, "X11: as -qwindowtitle"},
    TQtOption{"-icon", "FILE", false, "X11: as -qwindowicon"},
    TQtOption{"-name", "NAME", false, "X11: the windows' resource name"},
    TQtOption{"-nograb", "", false, "X11: never grabs the pointer or the keyboard"},
    TQtOption{"-dograb", "", false, "X11: grabs them even under a debugger"},
    TQtOption{"-sync", "", false, "X11: talks to the X server synchronously"},
};

constexpr std::string_view Version = TOMO_VERSION;

// The program's name as the user sees it in messages: the last part of argv[0].
std::string_view ProgramName(const char* argv0) {
  // The result is a view into argv0, not a copy, so it lasts only as long as that string; argv0
  // must not be null. "/usr/bin/tomo" gives "tomo", and a name without a slash comes back whole.
  const std::string_view path = argv0;
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

void PrintHelp(std::FILE* out, std::string_view program) {
  std::fprintf(out,
               "Usage: %.*s [OPTION...]\n"
               "Shows how an image is reconstructed from its projections: a test object, its\n"
               "parallel-beam projections and their back-projection, in one window whose texts\n"
               "are in Russian. It needs a display.\n"
               "\n"
               "Options:\n"
               "  -h, --help       prints this help and exits\n"
               "  -v, --version    prints the version and exits\n"
               "\n"
               "Qt's options (one dash or two):\n",
               static_cast<int>(program.size()), program.data());
  // The longest entry, "-qwindowgeometry GEOMETRY", takes 16 + 1 + 8 = 25 columns and so fits.
  // Past 27 the padding below would be negative, which printf reads as a left-justified field of
  // the positive width, and the help texts would no longer line up.
  constexpr int NameWidth = 27;
  for (const TQtOption& option : QtOptions) {
    // "-style STYLE" counts 6 + 1 + 5 = 12, so an empty string in a field of 27 - 12 = 15 pads it
    // to the column.
    const int width = static_cast<int>(option.Name.size()) +
                      (option.Value.empty() ? 0 : 1 + static_cast<int>(option.Value.size()));
    std::fprintf(out, "  %.*s%s%.*s%*s %.*s\n", static_cast<int>(option.Name.size()),
                 option.Name.data(), option.Value.empty() ? "" : " ",
                 static_cast<int>(option.Value.size()), option.Value.data(), NameWidth - width, "",
                 static_cast<int>(option.Help.size()), option.Help.data());
  }
  std::fprintf(out, "\nSee tomography(1) for the window, its controls and the environment.\n");
}

}  // namespace

std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::FILE* out,
                                     std::FILE* err) {
  // argc may be 0, and then argv[0] is no name to print.
  const std::string_view name = ProgramName(argc > 0 ? argv[0] : "tomography");
  const int nameLength = static_cast<int>(name.size());
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // Later arguments are not looked at: "--help --bogus" prints the help and gives 0, while
    // "--bogus --help" gives 2.
    if (argument == "-h" || argument == "--help") {
      PrintHelp(out, name);
      return 0;
    }
    if (argument == "-v" || argument == "--version") {
      std::fprintf(out, "tomography %.*s\n", static_cast<int>(Version.size()), Version.data());
      return 0;
    }
    // Qt reads "--name" as "-name".
    std::string_view option = argument;
    // Only the table lookup uses the shortened form. The program's own options are compared as
    // typed, so "-help" is unknown.
    if (option.starts_with("--")) option.remove_prefix(1);
    bool known = false;
    for (const TQtOption& qtOption : QtOptions) {
      // The "=" must follow the name directly: "-stylesheet=a.qss" also starts with "-style", but
      // leaves "sheet=a.qss" there and so matches only its own entry. The value is in the same
      // argument, so i stays.
      if (qtOption.Joined && option.starts_with(qtOption.Name) &&
          option.substr(qtOption.Name.size()).starts_with("=")) {
        known = true;
      }
      if (option != qtOption.Name) continue;
      known = true;
      if (!qtOption.Value.empty()) {
        if (i + 1 >= argc) {
          std::fprintf(err, "%.*s: option '%s' needs a value (%.*s --help lists the options)\n",
                       nameLength, name.data(), argv[i], nameLength, name.data());
          return 2;
        }
        // Steps over the value whatever it looks like: in "-title --help" the second word is a
        // title. The names in the table differ, so this happens at most once per argument.
        ++i;
      }
    }
    if (known) continue;
    // An empty argument has no dash and is reported by the other branch, as ''.
    if (argument.starts_with("-")) {
      std::fprintf(err, "%.*s: unknown option '%s' (%.*s --help lists the options)\n", nameLength,
                   name.data(), argv[i], nameLength, name.data());
    } else {
      std::fprintf(err, "%.*s: takes no arguments, got '%s' (%.*s --help lists the options)\n",
                   nameLength, name.data(), argv[i], nameLength, name.data());
    }
    return 2;
  }
  return std::nullopt;
}
