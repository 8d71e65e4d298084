#include "capabilities/papers.h"

#include "common/paper_ini.h"

std::optional<PaperInfo> ReadPaper(const std::string& folder, uint32_t paper) {
  const PaperEntry entry = ReadPaperEntry(folder, paper);
  if (!entry.width || !entry.height) return std::nullopt;
  return PaperInfo{{*entry.width, *entry.height}, entry.edge != 0};
}

uint8_t DevicePaperCode(uint32_t paper) {
  constexpr uint8_t kCodes[PAPER_COUNT] = {0x06, 0x28, 0x08, 0x2A, 0x0A, 0x18, 0x3A,
                                           0x1A, 0x46, 0x58, 0x68, 0x48, 0x6A, 0x4A};
  constexpr uint8_t kUnknownPaper = 0xFF;
  return paper < PAPER_COUNT ? kCodes[paper] : kUnknownPaper;
}
