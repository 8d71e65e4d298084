// Bands kept in memory and in files.
#include "spare/band_stores.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tarrock/iop_results.h"

namespace {

// Writes bands, reads them back and checks the lines, the limits and the removal of the file. Here
// two strips, 3 and 2 pixels wide, are joined into lines of 5 pixels at one bit each. ROT90 takes
// them in the order written, so 101 and 11 give 10111, and ROT270 starts from the other strip.
TEST(BandStores, JoinStripsAtBitPositionsFromEitherSide) {
  uint8_t first[] = {0b1010'0000, 0, 0, 0, 0b0110'0000, 0, 0, 0};
  uint8_t second[] = {0b1100'0000, 0, 0, 0, 0b0100'0000, 0, 0, 0};
  BandStores stores;
  ASSERT_EQ(stores.AllocImageBands({nullptr, 2, 5, 1}, 3), 0);
  ASSERT_EQ(stores.WriteBand({first, 3, 2, 1}, 0), 0);
  ASSERT_EQ(stores.WriteBand({second, 2, 2, 1}, 3), 0);

  uint8_t line[4] = {};
  const Pixels target{line, 5, 1, 1};
  EXPECT_EQ(stores.ReadFirstBand(target, ENH_ORIENT_ROT90), 1);
  EXPECT_EQ(line[0], 0b101'11'000);
  EXPECT_EQ(stores.ReadNextBand(target, ENH_ORIENT_ROT90), 1);
  EXPECT_EQ(line[0], 0b011'01'000);
  EXPECT_EQ(stores.ReadNextBand(target, ENH_ORIENT_ROT90), 0);
  EXPECT_EQ(stores.ReadFirstBand(target, ENH_ORIENT_ROT270), 1);
  EXPECT_EQ(line[0], 0b11'101'000);

  EXPECT_EQ(stores.AllocImageBands({nullptr, 8, 64'000, 1}, 64), 0);
  // At 64 lines a band, 64000 lines make exactly 1000 bands, and one more line would need another.
  EXPECT_EQ(stores.AllocImageBands({nullptr, 8, 64'001, 1}, 64), IOP_E_OUTOFMEMORY);
}

TEST(BandStores, FileHoldsItsBandAndGoesWithIt) {
  {
    uint8_t lines[] = {1, 2, 3, 4, 5, 6, 7, 8};
    IopImageBand band(false);
    ASSERT_EQ(band.Write({lines, 4, 2, 8}), 0);
    EXPECT_FALSE(std::filesystem::is_empty("."));
    EXPECT_EQ(band.Read(lines + 4, 1), 1);
    // Only one line is left. The refused read must not consume it, as the next read still delivers
    // it.
    EXPECT_EQ(band.Read(lines, 2), IOP_E_IMAGECORRUPT);
    EXPECT_EQ(band.Read(lines, 1), 1);
    EXPECT_EQ(std::vector(lines, lines + 8), (std::vector<uint8_t>{5, 6, 7, 8, 1, 2, 3, 4}));
  }
  EXPECT_TRUE(std::filesystem::is_empty("."));
}

}  // namespace
