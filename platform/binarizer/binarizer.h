// Turns rows of one width into black and white, one after another.
#pragma once

#include <array>

#include "binarizer/snqlib.h"
#include "grey_row.h"
#include "paper_tracker.h"

namespace snqlib {

class Binarizer {
 public:
  static constexpr size_t kGrainRows = 48;

  explicit Binarizer(size_t width);

  size_t Width() const { return m_row.Width(); }

  // Fills the whole of `result`, which has at least two bytes for each cell.
  void NextRow(const uint8_t* grey, std::span<uint8_t> result, const Parameters& parameters);

 private:
  // Returns how deep the ink of the row lies, in 256ths of its paper.
  int FollowInk(const Parameters& parameters);
  void CutRow(std::span<uint8_t> result, const Parameters& parameters);
  void LearnInkShare(int rowShare);
  void FollowGrain();
  void FollowPageInk();
  bool IsText(size_t cell, int paper, const Parameters& parameters) const;
  // `noiseSteepness` is how steep the noise alone makes a cell, in 256ths of a grey level.
  bool IsBlurred(size_t cell, int noiseSteepness);

  GreyRow m_row;
  PaperTracker m_paperTracker;
  Profile m_paper;
  Profile m_ink;            // how far below the paper the ink near each cell lies
  Profile m_lastingInk;     // how deep, in 256ths of its paper, the ink near each cell lay over the last few lines
  Profile m_markDepth;      // how deep, in 256ths of its paper, the marks near each cell lay over the last few rows
  Profile m_markSteepness;  // how steeply, in 256ths of its paper, their edges fell over those rows
  std::vector<uint8_t> m_brightest;  // of each cell of the row at hand
  std::vector<int> m_rememberedInk;
  std::vector<int> m_longRememberedInk;
  std::vector<int> m_rememberedMarkDepth;
  std::vector<int> m_rememberedSteepness;
  std::vector<int> m_inkedShares;  // of the cells of the row at hand that hold ink
  std::vector<int> m_textShares;   // of the inked cells away from solid areas
  std::vector<int> m_depthShares;  // how deep each cell of the row at hand lies below its paper, in 256ths of it
  std::array<int, kGrainRows> m_rowGrains{};  // the middle depth share of each of the last rows of paper
  size_t m_grainRows = 0;
  int m_grainShare = 0;  // how deep the paper's own grain lies below its brightest, in 256ths of it
  bool m_isFaintRow = false;
  bool m_isFaintRun = false;  // this row and the one before
  int m_pageInkShare = 0;     // how deep the ink of the text has lain at its deepest, in 256ths of its paper
  int m_inkShare = 0;         // how deep the ink seen lately anywhere in the row lies, in 256ths of its paper
};

}  // namespace snqlib
