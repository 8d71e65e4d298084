// The brightest pixels of a stretch wider than any stroke are paper, unless the stretch is so dark that it is a solid
// area. Whether it is depends on the row at hand alone, and any other change is believed within a few rows, so
// nothing that one page has taught can spoil the next.
#include "paper_tracker.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace snqlib {
namespace {

constexpr int kPercent = 100;

// A stretch is solid when it is this dark beside the row's brightest paper, or nearly as dark as the black level...
constexpr int kSolidPercent = 40;
constexpr int kNearlyBlackPercent = 125;
// ...unless a shadow leads down to it from paper, in steps from cell to cell, or from the row above, no steeper than
// this.
constexpr int kShadowStepPercent = 86;

// Within this of the known level, a sample is the same paper and is blended in.
constexpr int kSamePaperPercent = 6;
constexpr int kBlendRows = 4;
// The brightest level of each cell is forgotten by this much, in 256ths of a grey level, with each row: slowly enough
// to outlast the shade at the foot of a book's page.
constexpr int kBrightestFading = 16;

// A darker stretch is a ruled line at first, and tinted paper when it lasts for longer than this, changing by no more
// than this from row to row. The holes between the dots of a dark halftone are a paper that keeps changing.
constexpr int kRuledLineRows = 5;
constexpr int kSteadyPercent = 3;

// Solid areas hide their paper. It is taken to be at least this many times as bright as they are, and brighter by the
// faintest ink, which keeps them black; where no paper has been seen yet, as along the dark top edge of a copy, just
// that bright, so that the paper that follows is believed at once.
constexpr int kPaperOverSolid = 2;

// Beyond the edge of the sheet lie the scanner's lid, or the edge of a book and its binding, darker than anything
// printed: a solid area at either end of the row that reflects less than this share, in 256ths, of what the page's
// own ink reflects is not of the page, and is its own paper. Until the page's ink is known, it is taken to lie this
// deep, in 256ths of its paper. The light may change along the area, so it is judged only within this many cells of
// the paper beside it. It stays so down the page for as long as it is solid, and so does the rest of the solid area
// that it grows into, even where the paper shows on both sides of it, as where the dark above a book's page brightens
// into the page unevenly along the row.
constexpr int kBeyondShare = 112, kUnseenInkShare = 128;
constexpr size_t kBesideReach = 4;
// Beside a book's edge the page curves away into a shade: the paper that the area is judged by is the brightest before
// the shade, within this many cells of it and further on for as long as the shade still brightens by more than one
// part in this many from one cell to the next. Light that changes across the whole page brightens far more slowly.
constexpr size_t kShadeReach = 8;
constexpr int kShadeRise = 64;
// Above the top edge of the sheet, rows are solid right across, with no paper yet to judge them by: one that reflects
// less than this along the greater part of it is the lid, whose light may vary along the row. A copier's black edge
// reflects more. Below the sheet, as beyond the foot of a book's page, a row that is solid right across is judged like
// the edge beside the sheet, once the page's ink is known, by the paper each cell had before any shade fell on it.
constexpr int kLidLevel = 52;

int MiddleOf(std::span<const uint8_t> levels) {
  std::vector<uint8_t> sorted(levels.begin(), levels.end());
  const auto middle = sorted.begin() + sorted.size() / 2;
  std::ranges::nth_element(sorted, middle);
  return *middle;
}

// Whether a level lies no deeper below a brighter one than a shadow's step.
bool IsShadeOf(int level, int brighter) { return level * kPercent >= brighter * kShadowStepPercent; }

void Update(PaperTracker::Cell& cell, int sample) {
  cell.brightest = std::max(cell.brightest - kBrightestFading, cell.level);
  const int tolerance = cell.level * kSamePaperPercent / kPercent;
  const bool isBelow = sample < cell.level - tolerance;
  const bool isSteady = std::abs(sample - std::exchange(cell.lastSample, sample)) <= sample * kSteadyPercent / kPercent;
  cell.rowsBelow = !isBelow ? 0 : isSteady ? cell.rowsBelow + 1 : 1;
  cell.isNew = cell.rowsBelow > kRuledLineRows;
  if (cell.isNew || sample > cell.level + tolerance) {
    cell.level = sample;
  } else if (!isBelow) {
    cell.level += (sample - cell.level) / kBlendRows;
  }
}

// A shade falls from the paper's brightest in gentle steps from row to row, and is followed by the mean of the last
// few. A deeper step for a few rows is a mark across it, as a rule, and the shade goes on from where it was; a deeper
// step that lasts is other paper, or a solid area.
void FollowShade(PaperTracker::Cell& cell, int sample) {
  if (!IsShadeOf(sample, cell.shadeLevel)) {
    if (++cell.deepRows <= kRuledLineRows) return;
    cell.shadeLevel = sample;
    cell.isShaded = false;
    return;
  }
  cell.deepRows = 0;
  const int before = std::exchange(cell.shadeLevel, (cell.shadeLevel + sample) / 2);
  cell.isShaded = !IsShadeOf(cell.shadeLevel, cell.brightest) && (cell.isShaded || IsShadeOf(before, cell.brightest));
}

}  // namespace

void PaperTracker::Follow(Profile& levels, const Parameters& parameters, int inkShare) {
  levels.Close(parameters.widestStroke / kCellPixels / 2);

  const std::span<uint8_t> samples = levels.Levels();
  FindSolidAreas(samples, parameters.blackLevel);
  for (size_t at = 0; at < samples.size(); ++at) {
    if (!m_cells[at].isSolid) {
      Update(m_cells[at], samples[at] * kLevelUnit);
      // The sheet begins again beyond a dark area: of its ink nothing is known here.
      if (std::exchange(m_cells[at].isBeyond, false)) m_cells[at].isNew = true;
    }
  }
  CoverSolidAreas(samples, parameters.faintestInk, inkShare);
  for (size_t at = 0; at < samples.size(); ++at) {
    FollowShade(m_cells[at], samples[at] * kLevelUnit);
    samples[at] = m_cells[at].level / kLevelUnit;
  }
  // A cell that the edge of a shadow or a tint runs through must go by its darker side.
  levels.Erode(1);
}

// A solid area is measured against the paper on both sides of it in the row, taken along a straight line from one to
// the other: under light that changes across the row, as from a copy's shadow or a book's gutter, paper at the far end
// of a long rule is not the paper beneath it. A dark edge of the sheet, with paper on one side only, is judged by that
// side like the text beside it; where the row has no bare paper at all, the area keeps the paper that it had above.
// A shade that falls across most of the row, as at the foot of a book's page, may fall below the black level in places
// and leads down to the dark beyond the sheet: an area that it led down to, up to the row above, is its own paper,
// however deep the page's ink, which a bold title can make as dark. A copier's black foot comes at once, and a black
// picture on the page is reached across less of the row.
void PaperTracker::CoverSolidAreas(std::span<const uint8_t> samples, int faintestInk, int inkShare) {
  const auto isMostlyShaded = [](std::span<const Cell> cells) {
    return static_cast<size_t>(std::ranges::count_if(cells, &Cell::isShaded)) * 2 > cells.size();
  };
  const bool isRowShaded = isMostlyShaded(m_cells);
  Stretch area{};
  for (area.end = 0; area.end <= m_cells.size(); ++area.end) {
    if (area.end < m_cells.size() && m_cells[area.end].isSolid) continue;
    area.after = area.end < m_cells.size() ? m_cells[area.end].level : 0;
    const bool isAtEnd = area.first == 0 || area.end == m_cells.size();
    const auto cells = std::span(m_cells).subspan(area.first, area.end - area.first);
    const bool isShade = isRowShaded && isMostlyShaded(cells);
    const bool isBeyond = !cells.empty() && (isShade || std::ranges::any_of(cells, &Cell::isBeyond) ||
                                             (isAtEnd && IsBeyond(samples, area, inkShare)));
    for (size_t at = area.first; at < area.end; ++at) {
      Cell& cell = m_cells[at];
      const int beside = area.Beside(at);
      const int least = std::max(samples[at] * kPaperOverSolid, samples[at] + faintestInk) * kLevelUnit;
      cell.level = isBeyond ? samples[at] * kLevelUnit
                            : std::min(std::max(beside != 0 ? beside : cell.level, least), kWhite * kLevelUnit);
      cell.isBeyond = isBeyond;
      cell.rowsBelow = 0;
      cell.isNew = false;
    }
    area.before = area.after;
    area.first = area.end + 1;
  }
}

bool PaperTracker::IsBeyond(std::span<const uint8_t> samples, const Stretch& area, int inkShare) const {
  const auto cells = std::span(m_cells).subspan(area.first, area.end - area.first);
  // The last cell may hold a single pixel, repeated to fill it, and tells nothing on its own.
  if (cells.size() == 1 && area.end == m_cells.size() && m_isLastCellPart) return false;
  const int inkReflects = kLevelUnit - (inkShare > 0 ? inkShare : kUnseenInkShare);
  const auto isBelowInk = [&](size_t at, int paper) {
    return samples[at] * kLevelUnit < paper / kLevelUnit * inkReflects / kLevelUnit * kBeyondShare;
  };
  if (area.before == 0 && area.after == 0) {
    if (std::ranges::all_of(cells, [](const Cell& cell) { return cell.level == 0; }))
      return MiddleOf(samples.subspan(area.first, cells.size())) < kLidLevel;
    if (inkShare == 0) return false;
    size_t below = 0;
    for (size_t at = area.first; at < area.end; ++at) below += isBelowInk(at, m_cells[at].brightest);
    return below * 2 > cells.size();
  }
  int paper = 0;
  for (size_t step = 0;; ++step) {
    const size_t at = area.before == 0 ? area.end + step : area.first - 1 - step;
    if (at >= m_cells.size() || m_cells[at].isSolid) break;
    const int level = m_cells[at].level;
    if (step >= kShadeReach && level * kShadeRise <= paper * (kShadeRise + 1)) break;
    paper = std::max(paper, level);
  }
  const size_t reach = std::min(kBesideReach, cells.size());
  const size_t nearest = area.before == 0 ? area.end - reach : area.first;
  for (size_t at = nearest; at < nearest + reach; ++at) {
    if (isBelowInk(at, paper)) return true;
  }
  return false;
}

void PaperTracker::FindSolidAreas(std::span<const uint8_t> samples, int blackLevel) {
  const auto [darkest, brightest] = std::ranges::minmax(samples);
  const int solidBelow = std::max(brightest * kSolidPercent, blackLevel * kNearlyBlackPercent) / kPercent;
  // A shade that falls over the row, as at the foot of a book's page, leaves each cell nearly as bright as the paper
  // that it has followed down the page.
  for (size_t at = 0; at < samples.size(); ++at) {
    const Cell& cell = m_cells[at];
    const bool isShade = cell.level > 0 && samples[at] >= blackLevel && IsShadeOf(samples[at] * kLevelUnit, cell.level);
    m_cells[at].isSolid = samples[at] < solidBelow && !isShade;
  }
  if (darkest >= solidBelow) return;

  const auto followShadow = [&](size_t from, size_t to) {
    if (!m_cells[from].isSolid && samples[to] >= blackLevel && IsShadeOf(samples[to], samples[from])) {
      m_cells[to].isSolid = false;
    }
  };
  for (size_t at = 1; at < samples.size(); ++at) followShadow(at - 1, at);
  for (size_t at = samples.size() - 1; at > 0; --at) followShadow(at, at - 1);
}

}  // namespace snqlib
