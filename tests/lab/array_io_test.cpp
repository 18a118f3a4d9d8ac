/*
 * Writes small arrays to disk and reads them back: .npy and .csv must return the same doubles,
 * .png the values scaled to 0..1, and bad input or an unusable target must throw. Each test works
 * in a temporary directory of its own, made before it and removed after it, so files cannot leak
 * between tests.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "array_io.h"

namespace lab {
namespace {

class ArrayIo : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X's in place, so the name has to be a writable array.
    char name[] = "/tmp/lab-io-XXXXXX";
    dir_ = mkdtemp(name);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  std::string dir_;
};

Array2D Sample() {
  Array2D a(3, 4);
  // The values rise in row order from about -0.35 to 0.75, so the first is the minimum and the
  // last the maximum, which the PNG test relies on.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) a(r, c) = (r * 4 + c) * 0.1 - 0.35 + (r == 2 ? 1e-17 : 0);
  return a;
}

TEST_F(ArrayIo, NpyAndCsvKeepEveryBitAndTheShape) {
  for (const char* name : {"a.npy", "a.csv"}) {
    WriteArray(Path(name), Sample());
    const Array2D back = ReadArray(Path(name));
    EXPECT_EQ(back.rows, 3) << name;
    EXPECT_EQ(back.cols, 4) << name;
    EXPECT_EQ(back.data, Sample().data) << name;
  }
  // numpy's own header: version 1.0, the dictionary padded to a multiple of 64 bytes.
  std::ifstream in(Path("a.npy"), std::ios::binary);
  // Ten bytes of magic, version and length, 59 of dictionary and a newline make 70, which padding
  // takes to 128; the newline comes last, at index 127.
  std::string head(128, '\0');
  in.read(head.data(), 128);
  EXPECT_EQ(head.substr(1, 5), "NUMPY");
  EXPECT_NE(head.find("{'descr': '<f8', 'fortran_order': False, 'shape': (3, 4), }"),
            std::string::npos);
  EXPECT_EQ(head[127], '\n');
}

TEST_F(ArrayIo, PngIsScaledFromMinimumToMaximum) {
  WriteArray(Path("a.png"), Sample());
  const Array2D back = ReadArray(Path("a.png"));
  ASSERT_EQ(back.rows, 3);
  ASSERT_EQ(back.cols, 4);
  EXPECT_EQ(back.data.front(), 0.0);
  EXPECT_EQ(back.data.back(), 1.0);
  // Cell (1, 2) is step 6 of the 11 from minimum to maximum; the tolerance is half a grey level of
  // 8 bits.
  EXPECT_NEAR(back(1, 2), 6.0 / 11, 0.5 / 255);
}

TEST_F(ArrayIo, BadFilesAreRefusedAndFailedWritesLeaveNothing) {
  std::ofstream(Path("ragged.csv")) << "1,2,3\n4,5\n";
  std::ofstream(Path("words.csv")) << "1,x\n";
  std::ofstream(Path("short.npy")) << "\x93NUMPY\x01";
  std::ofstream(Path("fake.png")) << "not a picture";
  // A 1 x 1 colour PNG.
  png_image colour{};
  colour.version = PNG_IMAGE_VERSION;
  colour.width = colour.height = 1;
  colour.format = PNG_FORMAT_RGB;
  const png_byte rgb[3] = {255, 0, 0};
  png_image_write_to_file(&colour, Path("colour.png").c_str(), 0, rgb, 0, nullptr);
  for (const char* name :
       {"ragged.csv", "words.csv", "short.npy", "fake.png", "colour.png", "missing.npy", "a.txt"}) {
    EXPECT_THROW(ReadArray(Path(name)), std::runtime_error) << name;
  }
  EXPECT_THROW(WriteArray(Path("no/such/folder/a.npy"), Sample()), std::runtime_error);
  EXPECT_THROW(WriteArray(Path("a.tiff"), Sample()), std::runtime_error);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_)) ++files;
  // The four bad text-made files and colour.png: neither failed write may add an entry.
  EXPECT_EQ(files, 5u);
}

}  // namespace
}  // namespace lab
