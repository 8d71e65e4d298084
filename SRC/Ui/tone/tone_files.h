// Choosing, reading and writing the Adjust page's files, with the messages that go with that.
#pragma once

#include <optional>
#include <string>

#include "tone/tone_context.h"

struct ToneFileKind {
  int filterText;
  const char* extension;
};

constexpr ToneFileKind kCurveFiles{IDS_CURVE_FILES, "crv"};
constexpr ToneFileKind kHistogramFiles{IDS_HISTOGRAM_FILES, "hst"};

// The text of the file that the user chooses; nothing when there is none or it cannot be opened.
std::optional<std::string> LoadToneFile(const ToneContext& tone, const ToneFileKind& kind);

// A file that cannot be written whole is deleted.
void SaveToneFile(const ToneContext& tone, const ToneFileKind& kind, const std::string& text);

void ShowToneMessage(const ToneContext& tone, int textId, UINT icon = MB_ICONEXCLAMATION);
