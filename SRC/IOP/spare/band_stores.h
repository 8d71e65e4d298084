// A page kept band by band, in memory or in temporary files, and read back in the order that a turn asks for.
// No scan uses them: the driver turns its pages itself.
#pragma once

#include "image/image_memory.h"
#include "image/orientation.h"
#include "image/pixels.h"
#include "win/file.h"

class IopImageBand {
 public:
  explicit IopImageBand(bool inMemory) : m_inMemory(inMemory) {}

  int Write(const Pixels& band);
  // That many lines from where the last read ended, or with 0 all of them. Gives their number or a failure.
  int Read(uint8_t* buffer, uint32_t lines);
  const Pixels& Shape() const { return m_shape; }

 private:
  int Prepare(uint32_t bytes);

  bool m_inMemory;
  win::VirtualBlock m_memory;
  win::File m_file;
  Pixels m_shape;
  uint32_t m_linesRead = 0;
};

class BandStores {
 public:
  int AllocImageBands(const Pixels& page, uint32_t linesPerBand);
  // A band is stored as it comes, which is after its turn.
  int WriteBand(const Pixels& band, uint32_t linesDone);

  // These give the lines read, 0 after the last, or a failure. Quarter-turned bands are strips side by side, and
  // fill the target; others come one band at a time.
  int ReadFirstBand(const Pixels& target, Enh_Orient_Type action);
  int ReadNextBand(const Pixels& target, Enh_Orient_Type action);

 private:
  int ReadImageBand(uint32_t index, const Pixels& target, Enh_Orient_Type action);
  int JoinStrips(const Pixels& target, bool reversed);

  std::vector<IopImageBand> m_stores;
  uint32_t m_linesPerBand = 1;
  uint32_t m_readIndex = 0;
  uint32_t m_linesJoined = 0;
};
