/*
 * Turns one run's arguments into an array file, with optional metrics on stdout. RunCommandLine
 * picks a handler by the first word; the handler parses its options into a map, checks the output
 * path and the numbers, sets the thread count, and only then computes and writes. The helpers
 * report bad input by throwing Error, which RunCommandLine turns into one line on stderr and
 * status 2.
 */
#include "command_line.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "array_io.h"
#include "error.h"
#include "geometry.h"
#include "metrics.h"
#include "objects.h"
#include "parallel.h"
#include "progress_bar.h"
#include "projection.h"
#include "reconstruction.h"

namespace lab {

namespace {

// The limits here are plain text, while the checks use kMinSize, kMaxSize, kMinViews and
// kMaxViews: a change of those has to be repeated here.
constexpr const char* kUsage =
    "Usage:\n"
    "  tomography-lab phantom     --object NAME|FILE.png --size N --out FILE\n"
    "  tomography-lab sinogram    --object NAME|FILE.png --size N --views M --out FILE\n"
    "  tomography-lab reconstruct (--object NAME|FILE.png --size N --views M | --sinogram FILE)\n"
    "                             --method bp|fbp|sart [--filter "
    "ramp|shepp-logan|cosine|hamming|hann]\n"
    "                             [--iterations K] [--threads T] [--metrics] --out FILE\n"
    "  tomography-lab --help | --version\n"
    "\n"
    "NAME is bumps, point, disc or shepp-logan; N is 16 to 2048, M is 1 to 1440.\n"
    "FILE is .npy (float64, C order), .csv or .png (grey, minimum to maximum).\n"
    "Images are N x N with row 0 at the top; sinograms are N bins x M views over [0, 180) "
    "degrees,\n"
    "the layout of scikit-image's radon. --metrics prints RMSE, PSNR and SSIM against the object.\n"
    "--threads defaults to all cores.\n";

using Options = std::map<std::string, std::string>;

// Options that take no value. Parse stores them with an empty string, so they are tested by
// presence.
const std::set<std::string> kFlags = {"--metrics"};

// Needs argc of at least 2, since options start after the command word in argv[1]. "--size 256
// --metrics" becomes {"--size": "256", "--metrics": ""}. An option that is absent is no error
// here; Required finds that out when a handler asks for it.
Options Parse(int argc, char** argv, const std::set<std::string>& allowed) {
  Options options;
  for (int i = 2; i < argc; ++i) {
    const std::string name = argv[i];
    if (!allowed.count(name)) {
      throw Error(name.rfind("--", 0) == 0 ? "unknown option " + name + " for " + argv[1]
                                           : "unexpected argument \"" + name + "\"");
    }
    // A repeated option is refused, so neither value silently wins.
    if (options.count(name)) throw Error(name + " given twice");
    if (kFlags.count(name)) {
      options[name] = "";
    } else {
      if (i + 1 >= argc) throw Error(name + " needs a value");
      // The next argument is the value even if it starts with dashes: "--out --size" asks for a
      // file named "--size".
      options[name] = argv[++i];
    }
  }
  return options;
}

// The reference points into the map, so options must outlive it.
const std::string& Required(const Options& options, const std::string& name) {
  const auto found = options.find(name);
  if (found == options.end()) throw Error("missing " + name);
  return found->second;
}

int Integer(const Options& options, const std::string& name, int low, int high) {
  const std::string& text = Required(options, name);
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an older error would
  // otherwise reject a good number.
  errno = 0;
  const long value = std::strtol(text.c_str(), &end, 10);
  // The whole text must be a number: "256px" stops at "p" and is refused. Leading spaces and a
  // plus sign pass, because strtol skips them.
  if (text.empty() || *end != '\0' || errno != 0 || value < low || value > high) {
    throw Error(name + " must be a whole number from " + std::to_string(low) + " to " +
                std::to_string(high) + ", not \"" + text + "\"");
  }
  // Nothing is lost in the cast, since the value lies between two ints.
  return static_cast<int>(value);
}

// Checks the output's format and folder before any work, so that bad input writes nothing.
std::string Output(const Options& options) {
  const std::string& path = Required(options, "--out");
  if (!KnownExtension(path)) {
    throw Error("cannot tell the format of " + path + " (use .npy, .csv or .png)");
  }
  const std::size_t slash = path.find_last_of('/');
  // The slash is kept so that "/a.npy" gives "/" and not an empty path; "out/a.npy" gives "out/",
  // and a bare name gives the current folder.
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  // A folder that does not exist fails here as well, and errno tells the two cases apart in the
  // message.
  if (access(folder.c_str(), W_OK) != 0) {
    throw Error("cannot write " + path + ": " + std::strerror(errno));
  }
  return path;
}

void ApplyThreads(const Options& options) {
  // 0 asks for all cores.
  SetThreadCount(options.count("--threads") ? Integer(options, "--threads", 1, 1024) : 0);
}

int Phantom(int argc, char** argv) {
  const Options options = Parse(argc, argv, {"--object", "--size", "--out", "--threads"});
  const std::string out = Output(options);
  const int n = Integer(options, "--size", kMinSize, kMaxSize);
  ApplyThreads(options);
  const Object object = ParseObject(Required(options, "--object"));
  WriteArray(out, MakePhantom(object, n));
  return 0;
}

int SinogramCommand(int argc, char** argv) {
  const Options options =
      Parse(argc, argv, {"--object", "--size", "--views", "--out", "--threads"});
  const std::string out = Output(options);
  const int n = Integer(options, "--size", kMinSize, kMaxSize);
  const int m = Integer(options, "--views", kMinViews, kMaxViews);
  ApplyThreads(options);
  const Object object = ParseObject(Required(options, "--object"));
  ProgressBar bar;
  // Projecting is the only step that reports progress here, so it gets the whole bar.
  WriteArray(out, Project(object, n, m, bar.Stage(0, 1)));
  return 0;
}

// Every rule about which options go together is checked before anything is read or computed. The
// sinogram then comes from a file or from projecting the object, and one method turns it into the
// image.
int ReconstructCommand(int argc, char** argv) {
  const Options options = Parse(argc, argv,
                                {"--object", "--size", "--views", "--sinogram", "--method",
                                 "--filter", "--iterations", "--threads", "--metrics", "--out"});
  const std::string out = Output(options);
  const std::string method = Required(options, "--method");
  if (method != "bp" && method != "fbp" && method != "sart") {
    throw Error("unknown method \"" + method + "\" (use bp, fbp or sart)");
  }
  Filter filter = Filter::kRamp;
  if (options.count("--filter")) {
    // An option that the chosen method would not use is an error, so that nobody takes it to have
    // had an effect.
    if (method != "fbp") throw Error("--filter goes with --method fbp");
    filter = ParseFilter(options.at("--filter"));
  }
  int iterations = 1;
  if (options.count("--iterations")) {
    if (method != "sart") throw Error("--iterations goes with --method sart");
    iterations = Integer(options, "--iterations", 1, 1000);
  }
  const bool from_file = options.count("--sinogram") != 0;
  if (from_file && options.count("--object")) throw Error("give --object or --sinogram, not both");
  if (!from_file && !options.count("--object")) throw Error("missing --object or --sinogram");
  // Only --object fills the object that the comparison at the end needs.
  if (from_file && options.count("--metrics")) {
    throw Error("--metrics needs --object: a sinogram file has no object to compare with");
  }
  ApplyThreads(options);

  ProgressBar bar;
  Sinogram sinogram;
  Object object;
  int n = 0;
  if (from_file) {
    const std::string& path = options.at("--sinogram");
    sinogram = ReadArray(path);
    // Rows are bins and columns are views, so the file itself gives N and M.
    n = sinogram.rows;
    if (n < kMinSize || n > kMaxSize || sinogram.cols < kMinViews || sinogram.cols > kMaxViews) {
      throw Error("mismatched sinogram " + path + ": " + std::to_string(sinogram.rows) + " x " +
                  std::to_string(sinogram.cols) + ", but a sinogram is N x M with N from " +
                  std::to_string(kMinSize) + " to " + std::to_string(kMaxSize) + " and M from " +
                  std::to_string(kMinViews) + " to " + std::to_string(kMaxViews));
    }
    // With a file, --size and --views are optional and only cross-checked: a file of 256 bins with
    // --size 128 is refused.
    if (options.count("--size") && Integer(options, "--size", kMinSize, kMaxSize) != n) {
      throw Error("mismatched sinogram " + path + ": it has " + std::to_string(n) +
                  " bins, not --size " + options.at("--size"));
    }
    if (options.count("--views") &&
        Integer(options, "--views", kMinViews, kMaxViews) != sinogram.cols) {
      throw Error("mismatched sinogram " + path + ": it has " + std::to_string(sinogram.cols) +
                  " views, not --views " + options.at("--views"));
    }
  } else {
    n = Integer(options, "--size", kMinSize, kMaxSize);
    const int m = Integer(options, "--views", kMinViews, kMaxViews);
    object = ParseObject(options.at("--object"));
    // Projecting takes the first 30% of the bar and the method the rest; with a file the method
    // has all of it.
    sinogram = Project(object, n, m, bar.Stage(0, 0.3));
  }
  const Progress rest = bar.Stage(from_file ? 0 : 0.3, 1);
  // The sinogram is not needed once filtered: giving it away lowers the peak of memory.
  Image image = method == "bp"    ? Backproject(std::move(sinogram), rest)
                : method == "fbp" ? Fbp(std::move(sinogram), filter, rest)
                                  : Sart(sinogram, iterations, kSartRelaxation, rest);
  // For bp and fbp the sinogram has been moved from by now, so nothing below may read it.
  WriteArray(out, image);
  if (options.count("--metrics")) {
    // The object is drawn at the same n, so both images are N x N. The file is already written at
    // this point, whatever the comparison does.
    const Metrics metrics = Compare(MakePhantom(object, n), image);
    std::printf("RMSE %.9g\nPSNR %.9g dB\nSSIM %.9g\n", metrics.rmse, metrics.psnr, metrics.ssim);
  }
  return 0;
}

}  // namespace

// False sends the run to the window where there is one: no arguments at all, or a first argument
// with a dash other than the three listed, even "--size". An empty first argument counts as a
// command, and RunCommandLine reports it as unknown.
bool IsCommandLine(int argc, char** argv) {
  if (argc < 2) return false;
  // Qt's own options (-platform, -style, ...) start with one dash; a word or --help is ours.
  const std::string first = argv[1];
  return first.empty() || first[0] != '-' || first == "--help" || first == "-h" ||
         first == "--version";
}

int RunCommandLine(int argc, char** argv) {
  // Usage goes to stderr with status 2 here because nothing was asked for; --help prints the same
  // text to stdout with 0.
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string command = argv[1];
  try {
    if (command == "--help" || command == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (command == "--version") {
      std::printf("tomography-lab %s\n", TOMO_VERSION);
      return 0;
    }
    if (command == "phantom") return Phantom(argc, argv);
    if (command == "sinogram") return SinogramCommand(argc, argv);
    if (command == "reconstruct") return ReconstructCommand(argc, argv);
    throw Error("unknown command \"" + command +
                "\" (use phantom, sinogram or reconstruct; --help shows how)");
  } catch (const Error& error) {
    std::fprintf(stderr, "tomography-lab: %s\n", error.what());
    return 2;
  } catch (const std::exception& error) {
    // Other standard exceptions, such as a failed allocation, give 1, so a script can tell them
    // from the 2 of an Error.
    std::fprintf(stderr, "tomography-lab: %s\n", error.what());
    return 1;
  }
}

}  // namespace lab
