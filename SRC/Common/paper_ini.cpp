#include "common/paper_ini.h"

#include <windows.h>

#include "win/text.h"

namespace {

constexpr double kLongestSideInches = 100;

std::optional<double> ReadNumber(const std::string& path, const std::string& section, const char* key) {
  char text[10];
  if (!GetPrivateProfileStringA(section.c_str(), key, "", text, sizeof text, path.c_str())) return std::nullopt;
  return win::ParseDecimal(text);
}

std::optional<double> ReadSide(const std::string& path, const std::string& section, const char* key) {
  const auto inches = ReadNumber(path, section, key);
  return inches > 0 && inches <= kLongestSideInches ? inches : std::nullopt;
}

}  // namespace

PaperEntry ReadPaperEntry(const std::string& folder, uint32_t paper) {
  const std::string path = folder + "\\paper.ini";
  const std::string section = "Paper" + std::to_string(paper + 1);
  PaperEntry entry{ReadSide(path, section, "PaperWidth"), ReadSide(path, section, "PaperHeight"), std::nullopt};
  if (const auto edge = ReadNumber(path, section, "PaperEdge")) entry.edge = static_cast<int>(*edge);
  return entry;
}
