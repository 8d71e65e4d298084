// A page, or a band of one, in memory: top line first, lines padded to whole words, white is all ones.
#pragma once

#include <climits>
#include <cstdint>
#include <span>

#include "win/dib.h"
#include "win/handles.h"

constexpr uint8_t kWhite = 0xFF;

constexpr bool IsQuarterTurn(uint32_t degrees) { return degrees == 90 || degrees == 270; }

struct PageLayout {
  uint32_t Stride() const { return win::RowBytes(width, bits); }
  uint32_t Bytes() const { return Stride() * lines; }

  uint32_t width = 0;
  uint32_t lines = 0;
  uint32_t bits = 0;
};

// A part of a page that starts at its first line.
struct Selection {
  uint32_t left = 0;
  uint32_t width = 0;
  uint32_t lines = 0;
};

class PageImage {
 public:
  // Zeroed; empty when there is no memory.
  static PageImage Allocate(const PageLayout& layout);

  explicit operator bool() const { return static_cast<bool>(m_pixels); }
  const PageLayout& Layout() const { return m_layout; }
  std::span<uint8_t> Bytes() const { return {static_cast<uint8_t*>(m_pixels.Get()), m_layout.Bytes()}; }
  std::span<uint8_t> Line(uint32_t index) const {
    return Bytes().subspan(index * m_layout.Stride(), m_layout.Stride());
  }

  // Moves every line to the left by so many pixels.
  void DropColumns(uint32_t count);
  void WhitenPadding();

 private:
  PageLayout m_layout;
  win::LocalBlock m_pixels;
};
