// The device's memory: one scanned page in the form in which READ hands it out.
//
// A page is drawn whole at SCAN. Scanning the same original in the same way again keeps the drawing, so that a
// measurement which repeats a page sees only the cost of moving it.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "simulator/scanner/window.h"

namespace sim {

using GreyTable = std::array<uint8_t, 256>;

class PageMemory {
 public:
  void Scan(const Original& original, const Window& window, const GreyTable& table);
  // Copies as much as is left, and tells whether that filled the buffer.
  bool Read(std::span<uint8_t> buffer);
  void DiscardUnread() { m_read = m_lines.size(); }

  // The window of the last SCAN, or null before the first.
  const Window* ScannedWindow() const { return m_subject ? &m_subject->window : nullptr; }
  size_t BytesLeft() const { return m_lines.size() - m_read; }

 private:
  struct Subject {
    Original original;
    Window window;
    GreyTable table;

    bool operator==(const Subject&) const = default;
  };

  void Draw(const Subject& subject);

  std::optional<Subject> m_subject;
  std::vector<uint8_t> m_lines;
  size_t m_read = 0;
};

}  // namespace sim
