// One pass from the top down, over runs of ink rather than pixels. Only the blots that reach the current line are
// kept open, so the work space does not grow with the page.
#include "blots.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zelrdd {
namespace {

constexpr int kWordBits = 32;

// Far more than any page of text has: what follows them is noise or a screened picture.
constexpr size_t kMaxBlots = 400'000;

// Lists where a line turns black and where it turns white again, in turn. Returns how many places there are.
size_t FindEdges(const uint8_t* line, int width, int* edges) {
  int* next = edges;
  uint32_t pixelBefore = 0;
  const auto take = [&](uint32_t word, int x) {
    // A bit is set where a pixel differs from the one on its left, which for the first bit is the
    // last pixel of the word before. Pixels 0110 give 0101: black from 1, white again from 3.
    for (uint32_t changes = word ^ (word >> 1 | pixelBefore << (kWordBits - 1)); changes != 0;) {
      const int bit = std::countl_zero(changes);
      *next++ = x + bit;
      changes ^= 1u << (kWordBits - 1 - bit);
    }
    pixelBefore = word & 1;
  };
  int x = 0;
  for (; x + kWordBits <= width; x += kWordBits) {
    uint32_t word;
    std::memcpy(&word, line + x / CHAR_BIT, sizeof word);
    // A white word still holds an edge if the pixel before it is black, since that run ends here.
    if (word | pixelBefore) take(__builtin_bswap32(word), x);
  }
  uint32_t rest = 0;
  std::memcpy(&rest, line + x / CHAR_BIT, (width - x + CHAR_BIT - 1) / CHAR_BIT);
  // Clearing the bits past the width ends a black run at the width itself, even with no pixels
  // left over. The edges therefore come in pairs, as AddLine needs.
  take(__builtin_bswap32(rest) & ~(UINT32_MAX >> (width - x)), x);
  return next - edges;
}

class BlotFinder {
 public:
  void AddLine(int y, const int* edges, size_t count);
  bool IsFull() const { return m_closed.size() >= kMaxBlots; }
  std::vector<Box> TakeBlots() { return std::move(m_closed); }

 private:
  static constexpr int kNone = -1;

  struct Run {
    int left;
    int right;
    int blot;
  };
  struct OpenBlot {
    Box box;
    int joinedTo = kNone;
  };

  int Open(const Box& box);
  int Root(int blot) const;
  void Grow(int blot, const Box& box);
  void CloseAbove(int y);

  std::vector<Run> m_above;
  std::vector<Run> m_runs;
  std::vector<OpenBlot> m_blots;
  std::vector<int> m_inUse;
  std::vector<int> m_free;
  std::vector<Box> m_closed;
};

void BlotFinder::AddLine(int y, const int* edges, size_t count) {
  m_runs.resize(count / 2);
  auto firstAbove = m_above.begin();
  for (Run& run : m_runs) {
    run = {edges[0], edges[1], kNone};
    edges += 2;
    while (firstAbove != m_above.end() && firstAbove->right < run.left) ++firstAbove;
    // A run's right is one past its last pixel, so `<=` also joins runs that touch only at a
    // corner: one over pixels 3 and 4 has right 5 and meets a run that starts at 5. firstAbove
    // stays put, since a run above may touch several below.
    for (auto above = firstAbove; above != m_above.end() && above->left <= run.right; ++above) {
      const int touched = Root(above->blot);
      if (run.blot == kNone) {
        run.blot = touched;
      } else if (touched != run.blot) {
        Grow(touched, m_blots[run.blot].box);
        m_blots[run.blot].joinedTo = touched;
        run.blot = touched;
      }
    }
    const Box box{run.left, y, run.right, y + 1};
    if (run.blot == kNone) run.blot = Open(box);
    Grow(run.blot, box);
  }
  // A later run may have joined the blot of an earlier one to another. Roots must be found before
  // CloseAbove frees the joined places, which Open hands out again.
  for (Run& run : m_runs) run.blot = Root(run.blot);
  CloseAbove(y);
  m_above.swap(m_runs);
}

int BlotFinder::Open(const Box& box) {
  if (m_free.empty()) {
    m_free.push_back(m_blots.size());
    m_blots.emplace_back();
  }
  const int blot = m_free.back();
  m_free.pop_back();
  m_blots[blot] = {box};
  m_inUse.push_back(blot);
  return blot;
}

int BlotFinder::Root(int blot) const {
  while (m_blots[blot].joinedTo != kNone) blot = m_blots[blot].joinedTo;
  return blot;
}

void BlotFinder::Grow(int blot, const Box& box) {
  Box& own = m_blots[blot].box;
  own = {std::min(own.left, box.left), std::min(own.top, box.top), std::max(own.right, box.right),
         std::max(own.bottom, box.bottom)};
}

void BlotFinder::CloseAbove(int y) {
  size_t kept = 0;
  for (const int blot : m_inUse) {
    const auto& [box, joinedTo] = m_blots[blot];
    // A blot with ink on this line has its bottom at y + 1; the others can no longer grow.
    if (joinedTo == kNone && box.bottom > y) {
      m_inUse[kept++] = blot;
      continue;
    }
    // A joined blot's box is already part of another's, so only its place is freed.
    if (joinedTo == kNone && (box.Width() > 1 || box.Height() > 1)) m_closed.push_back(box);
    m_free.push_back(blot);
  }
  m_inUse.resize(kept);
}

}  // namespace

std::vector<Box> FindBlots(const Page& page) {
  BlotFinder finder;
  // Alternating pixels that begin and end black give width + 1 edges, the most there can be.
  std::vector<int> edges(page.width + 1);
  for (int y = 0; y < page.height && !finder.IsFull(); ++y) {
    finder.AddLine(y, edges.data(), FindEdges(page.pixels + y * page.bytesPerLine, page.width, edges.data()));
  }
  // An empty line below the page closes the blots still open, also when the loop stopped early
  // because the finder was full.
  finder.AddLine(page.height, nullptr, 0);
  return finder.TakeBlots();
}

}  // namespace zelrdd
