/*
 * Reads and writes 2-D arrays of doubles, choosing the format by the path's extension. ReadArray
 * hands the path to one reader, and the .npy and .csv readers throw Error on input they cannot
 * use. WriteArray opens a temporary file itself and passes the stream to one writer. The .npy and
 * .csv writers check no result; a failed write stays in the stream's error flag, which WriteArray
 * tests before renaming the file into place.
 */
#include "array_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "error.h"
#include "png_io.h"

namespace lab {

namespace {

// Keeps the dot and the case, so ".NPY" does not match ".npy". "a.b/scan" gives "", as its last
// dot lies before the last slash.
std::string Extension(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return path.substr(dot);
}

// Call this before anything else that may change errno.
std::string Reason() { return std::strerror(errno); }

Array2D ReadNpy(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Error("cannot read " + path + ": " + Reason());
  char magic[8] = {};
  in.read(magic, 8);
  if (!in || std::memcmp(magic, "\x93NUMPY", 6) != 0) throw Error(path + " is not a .npy file");
  std::size_t header_length = 0;
  unsigned char bytes[4] = {};
  // Format version 1 stores the header length in 2 bytes, later versions in 4.
  const int width = magic[6] == 1 ? 2 : 4;
  in.read(reinterpret_cast<char*>(bytes), width);
  // The length is little-endian, so the bytes are folded from the last down: 0x76, 0x00 gives 118.
  for (int i = width - 1; i >= 0; --i) header_length = header_length * 256 + bytes[i];
  if (!in || header_length > 65536) throw Error(path + " is not a .npy file");
  std::string header(header_length, '\0');
  in.read(header.data(), static_cast<std::streamsize>(header_length));
  // The header is a Python dictionary literal: {'descr': '<f8', 'fortran_order': False,
  // 'shape': (rows, cols), }
  auto value_of = [&](const std::string& key) {
    const std::size_t at = header.find("'" + key + "'");
    if (at == std::string::npos) return std::string();
    const std::size_t colon = header.find(':', at);
    if (colon == std::string::npos) return std::string();
    const std::size_t start = header.find_first_not_of(' ', colon + 1);
    if (start == std::string::npos) return std::string();
    // A tuple holds commas itself, so it runs to its closing parenthesis; other values stop at the
    // next comma or brace.
    const std::size_t end =
        header[start] == '(' ? header.find(')', start) + 1 : header.find_first_of(",}", start + 1);
    return header.substr(start, end - start);
  };
  const std::string descr = value_of("descr");
  // value_of keeps the quotes, and returns "" for a missing key, which fails here too.
  if (descr != "'<f8'" && descr != "'|f8'" && descr != "'=f8'" && descr != "'<f4'") {
    throw Error(path + " does not hold float64 or float32 values");
  }
  const bool single = descr == "'<f4'";
  if (value_of("fortran_order") != "False") throw Error(path + " is not in C order");
  long rows = 0;
  long cols = 0;
  char close = 0;
  // The %c takes whatever follows the second number: "(4, 5, 6)" yields ',' and is refused, while
  // "(4,)" stops after one conversion.
  if (std::sscanf(value_of("shape").c_str(), "(%ld ,%ld %c", &rows, &cols, &close) != 3 ||
      close != ')') {
    throw Error(path + " does not hold a 2-D array");
  }
  // Checked before the narrowing to int and the allocation; each side may be at most 65536.
  if (rows <= 0 || cols <= 0 || rows > 1 << 16 || cols > 1 << 16) {
    throw Error(path + " has an unusable shape");
  }
  Array2D array(static_cast<int>(rows), static_cast<int>(cols));
  if (single) {
    std::vector<float> values(array.data.size());
    in.read(reinterpret_cast<char*>(values.data()),
            static_cast<std::streamsize>(values.size() * 4));
    std::copy(values.begin(), values.end(), array.data.begin());
  } else {
    in.read(reinterpret_cast<char*>(array.data.data()),
            static_cast<std::streamsize>(array.data.size() * 8));
  }
  if (!in) throw Error(path + " is shorter than its header says");
  return array;
}

Array2D ReadCsv(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw Error("cannot read " + path + ": " + Reason());
  Array2D array;
  std::string line;
  int line_number = 0;
  while (std::getline(in, line)) {
    ++line_number;
    // Blank lines are skipped but still counted, so the line numbers in messages match the file.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    int count = 0;
    const char* p = line.c_str();
    while (true) {
      char* end = nullptr;
      const double value = std::strtod(p, &end);
      // strtod consumed nothing, as for the empty field in "1,,2" or after a trailing comma.
      if (end == p) throw Error(path + ":" + std::to_string(line_number) + ": not a number");
      array.data.push_back(value);
      ++count;
      p = end;
      while (*p == ' ' || *p == '\t' || *p == '\r') ++p;
      if (*p == '\0') break;
      if (*p != ',') throw Error(path + ":" + std::to_string(line_number) + ": not a number");
      ++p;
    }
    // The first row sets the width that later rows must match.
    if (array.rows > 0 && count != array.cols) {
      throw Error(path + ":" + std::to_string(line_number) + ": rows of different lengths");
    }
    array.cols = count;
    ++array.rows;
  }
  if (array.rows == 0) throw Error(path + " holds no numbers");
  return array;
}

void WriteNpy(std::FILE* file, const Array2D& array) {
  std::string header = "{'descr': '<f8', 'fortran_order': False, 'shape': (" +
                       std::to_string(array.rows) + ", " + std::to_string(array.cols) + "), }";
  // Magic (6) + version (2) + length (2) + header + newline, padded to a multiple of 64.
  const std::size_t total = (10 + header.size() + 1 + 63) / 64 * 64;
  // A 4 x 5 array has a 59-byte dictionary, so total is 128 and 58 spaces are added; with its
  // newline the header is 118 bytes.
  header.append(total - 10 - header.size() - 1, ' ');
  header += '\n';
  const unsigned char preamble[10] = {0x93,
                                      'N',
                                      'U',
                                      'M',
                                      'P',
                                      'Y',
                                      1,
                                      0,
                                      static_cast<unsigned char>(header.size() & 0xff),
                                      static_cast<unsigned char>(header.size() >> 8)};
  std::fwrite(preamble, 1, 10, file);
  std::fwrite(header.data(), 1, header.size(), file);
  std::fwrite(array.data.data(), sizeof(double), array.data.size(), file);
}

void WriteCsv(std::FILE* file, const Array2D& array) {
  for (int r = 0; r < array.rows; ++r) {
    // 17 significant digits are enough for strtod to recover the same double.
    for (int c = 0; c < array.cols; ++c) std::fprintf(file, c ? ",%.17g" : "%.17g", array(r, c));
    std::fputc('\n', file);
  }
}

}  // namespace

bool KnownExtension(const std::string& path) {
  const std::string ext = Extension(path);
  return ext == ".npy" || ext == ".csv" || ext == ".png";
}

Array2D ReadArray(const std::string& path) {
  const std::string ext = Extension(path);
  if (ext == ".npy") return ReadNpy(path);
  if (ext == ".csv") return ReadCsv(path);
  if (ext == ".png") return ReadPng(path);
  throw Error("cannot tell the format of " + path + " (use .npy, .csv or .png)");
}

void WriteArray(const std::string& path, const Array2D& array) {
  const std::string ext = Extension(path);
  if (!KnownExtension(path)) {
    throw Error("cannot tell the format of " + path + " (use .npy, .csv or .png)");
  }
  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) throw Error("cannot write " + path + ": " + Reason());
  // umask can be read only by setting it, so it is put back at once. mkstemp makes the file
  // private to its owner; a mask of 022 gives the usual 0644.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    // Saved first, since close and remove may overwrite errno.
    const std::string reason = Reason();
    close(fd);
    std::remove(temp.c_str());
    throw Error("cannot write " + path + ": " + reason);
  }
  try {
    if (ext == ".npy") WriteNpy(file, array);
    if (ext == ".csv") WriteCsv(file, array);
    if (ext == ".png") WritePng(file, array);
    // Buffered data may fail to reach the disk only now, so flush before testing the error flag.
    if (std::fflush(file) != 0 || std::ferror(file))
      throw Error("cannot write " + path + ": " + Reason());
  } catch (...) {
    std::fclose(file);
    std::remove(temp.c_str());
    throw;
  }
  // If fclose fails, the rename is not tried and `path` keeps its old contents.
  if (std::fclose(file) != 0 || std::rename(temp.c_str(), path.c_str()) != 0) {
    const std::string reason = Reason();
    std::remove(temp.c_str());
    throw Error("cannot write " + path + ": " + reason);
  }
}

}  // namespace lab
