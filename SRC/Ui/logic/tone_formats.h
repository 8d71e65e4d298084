// The texts of curve files (.crv) and histogram files (.hst): a mark, a version, then numbers for each channel, every
// item followed by a blank. A text is taken whole or not at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/curve_spline.h"

using CurvePoints = std::vector<CurvePoint>;

std::string FormatCurveFile(const PerChannel<CurvePoints>& curves);
// Keeps the first kMaxCurvePoints of each channel, sorted by x.
std::optional<PerChannel<CurvePoints>> ParseCurveFile(std::string_view text);

std::string FormatHistogramFile(const PerChannel<LevelPoints>& points);
std::optional<PerChannel<LevelPoints>> ParseHistogramFile(std::string_view text);
