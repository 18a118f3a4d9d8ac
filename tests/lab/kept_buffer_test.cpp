#include <gtest/gtest.h>

#include <vector>

#include "kept_buffer.h"

namespace lab {

namespace {

// A buffer given back is lent again, with the size asked for; one larger than the limit, or
// smaller than the one kept, is dropped. A new one holds zeros.
TEST(KeptBuffer, LendsTheKeptBufferAgainUpToTheLimit) {
  struct Case {
    std::size_t given, limit;
    bool kept;
  };
  for (const Case c : {Case{100, 1000, true}, Case{1000, 1000, true}, Case{1001, 1000, false}}) {
    KeptBuffer buffers(c.limit);
    std::vector<double> given(c.given, 7.0);
    const double* address = given.data();
    buffers.Give(std::move(given));
    const std::vector<double> taken = buffers.Take(50);
    EXPECT_EQ(taken.size(), 50u) << "given " << c.given;
    EXPECT_EQ(taken.data() == address, c.kept) << "given " << c.given;
    if (!c.kept) {
      EXPECT_EQ(taken, std::vector<double>(50, 0.0)) << "given " << c.given;
    }
  }
  KeptBuffer buffers(1000);
  std::vector<double> larger(500), smaller(100);
  const double* larger_address = larger.data();
  buffers.Give(std::move(larger));
  buffers.Give(std::move(smaller));
  const std::vector<double> first = buffers.Take(10);
  const std::vector<double> second = buffers.Take(10);
  EXPECT_EQ(first.data(), larger_address);
  EXPECT_NE(second.data(), larger_address) << "lent twice";
}

}  // namespace
}  // namespace lab
