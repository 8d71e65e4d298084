// Writing and reading the two formats. Every read uses up text or fails, so no count can keep the reader busy.
#include "logic/tone_formats.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr std::string_view kCurveMark = "CRV";
constexpr std::string_view kHistogramMark = "HST";
constexpr int kVersion = 1;

void Append(std::string& text, int number) { text += std::to_string(number) + ' '; }

std::string Header(std::string_view mark) {
  std::string text = std::string(mark) + ' ';
  Append(text, kVersion);
  return text;
}

class Reader {
 public:
  explicit Reader(std::string_view text) : m_rest(text) {}

  bool ReadHeader(std::string_view mark) {
    for (const char letter : mark) {
      SkipSpace();
      if (!m_rest.starts_with(letter)) return false;
      m_rest.remove_prefix(1);
    }
    int version = 0;
    return Read(version);
  }

  bool Read(int& number) {
    SkipSpace();
    const auto [end, error] = std::from_chars(m_rest.data(), m_rest.data() + m_rest.size(), number);
    m_rest.remove_prefix(end - m_rest.data());
    return error == std::errc{};
  }

 private:
  void SkipSpace() { m_rest.remove_prefix(std::min(m_rest.find_first_not_of(" \t\r\n\v\f"), m_rest.size())); }

  std::string_view m_rest;
};

bool IsOnChart(CurvePoint point) {
  return point.x >= 0 && point.x <= kMaxToneLevel && point.y >= 0 && point.y <= kMaxToneLevel;
}

bool ReadChannel(Reader& reader, CurvePoints& points) {
  int count = 0;
  if (!reader.Read(count) || count < 1) return false;
  for (; count > 0; --count) {
    CurvePoint point{};
    if (!reader.Read(point.x) || !reader.Read(point.y)) return false;
    if (points.size() < kMaxCurvePoints) points.push_back(point);
  }
  std::ranges::sort(points, {}, &CurvePoint::x);
  return std::ranges::all_of(points, IsOnChart) &&
         std::ranges::adjacent_find(points, {}, &CurvePoint::x) == points.end();
}

bool ReadChannel(Reader& reader, LevelPoints& points) {
  for (const LevelMarker marker : kLevelMarkers) {
    if (!reader.Read(points[marker])) return false;
    points[marker] = static_cast<uint8_t>(points[marker]);
  }
  return points.black != points.mid && points.mid != points.white && points.black != points.white;
}

template <typename Points>
std::optional<PerChannel<Points>> Parse(std::string_view text, std::string_view mark) {
  Reader reader(text);
  if (!reader.ReadHeader(mark)) return {};
  PerChannel<Points> channels;
  for (Points& points : channels) {
    if (!ReadChannel(reader, points)) return {};
  }
  return channels;
}

}  // namespace

std::string FormatCurveFile(const PerChannel<CurvePoints>& curves) {
  std::string text = Header(kCurveMark);
  for (const CurvePoints& points : curves) {
    Append(text, points.size());
    for (const auto [x, y] : points) {
      Append(text, x);
      Append(text, y);
    }
  }
  return text;
}

std::optional<PerChannel<CurvePoints>> ParseCurveFile(std::string_view text) {
  return Parse<CurvePoints>(text, kCurveMark);
}

std::string FormatHistogramFile(const PerChannel<LevelPoints>& points) {
  std::string text = Header(kHistogramMark);
  for (const LevelPoints& channel : points) {
    for (const LevelMarker marker : kLevelMarkers) Append(text, channel[marker]);
  }
  return text;
}

std::optional<PerChannel<LevelPoints>> ParseHistogramFile(std::string_view text) {
  return Parse<LevelPoints>(text, kHistogramMark);
}
