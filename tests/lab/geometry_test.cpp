#include <gtest/gtest.h>

#include "geometry.h"

namespace lab {

namespace {

// DiscColumns gives every row's disc exactly, at every size: its ends are columns of the image
// in the disc, and the columns just beyond them are not in it.
TEST(Geometry, DiscColumnsAreExactlyTheRowsColumnsInTheDisc) {
  for (int n = kMinSize; n <= kMaxSize; ++n) {
    for (int r = 0; r < n; ++r) {
      const ColumnRange disc = DiscColumns(n, r);
      ASSERT_TRUE(0 <= disc.first && disc.first <= disc.last && disc.last < n)
          << "n " << n << ", row " << r;
      ASSERT_TRUE(InReconstructionDisc(n, r, disc.first)) << "n " << n << ", row " << r;
      ASSERT_TRUE(InReconstructionDisc(n, r, disc.last)) << "n " << n << ", row " << r;
      if (disc.first > 0) {
        ASSERT_FALSE(InReconstructionDisc(n, r, disc.first - 1)) << "n " << n << ", row " << r;
      }
      if (disc.last < n - 1) {
        ASSERT_FALSE(InReconstructionDisc(n, r, disc.last + 1)) << "n " << n << ", row " << r;
      }
    }
  }
}

}  // namespace
}  // namespace lab
