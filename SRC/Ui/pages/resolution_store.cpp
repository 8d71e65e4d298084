/*
 * Turns the numbered registry values into named resolutions and back, and checks resolutions
 * against the scanner's ranges. Both loading functions share LoadEntriesFrom and differ only in
 * the number they start at. Saving starts from the loaded section and sets entries above the
 * presets, so the presets go back as they were read.
 */
#include "pages/resolution_store.h"

#include <algorithm>
#include <map>

#include "common/settings.h"
#include "logic/number_text.h"

namespace {

constexpr char kSection[] = "Resolutions";
constexpr char kCountValue[] = "Count";
constexpr char kDefaultValue[] = "Default";
constexpr uint32_t kPresetCount = 9;
constexpr size_t kMaxEntryLength = 255;

RegistryValueList LoadValues() { return LoadSection(kProductKey, kSection, HKEY_CURRENT_USER); }

NamedResolution ParseEntry(std::string text, bool isDefault) {
  text.resize(std::min(text.size(), kMaxEntryLength));
  const size_t comma = text.find(',');
  const size_t nameStart = comma == std::string::npos ? 1 : comma + 1;
  // "19661100,Photo" gives 300 dpi for both axes, as 300 * 65536 + 300, and the name "Photo". For
  // an empty text nameStart is 1, where substr would throw, so it is held to the size.
  return {LeadingNumber(text), text.substr(std::min(nameStart, text.size())), isDefault};
}

std::vector<NamedResolution> LoadEntriesFrom(uint32_t first) {
  const RegistryValueList values = LoadValues();
  const uint32_t last = values.FindDword(kCountValue).value_or(0);
  const uint32_t chosen = values.FindDword(kDefaultValue).value_or(0);

  // The map puts the entries in order of number, whatever order the registry lists them in; as
  // texts, "10" would come before "2".
  std::map<uint32_t, std::string> texts;
  for (int index = 0; index < values.GetCount(); ++index) {
    const RegistryValue& value = *values.GetAt(index);
    const uint32_t number = LeadingNumber(value.GetName());
    // Comparing the name with the number written out drops names such as "07" or "7a".
    if (number >= first && number <= last && value.GetName() == std::to_string(number)) texts[number] = value.AsText();
  }

  std::vector<NamedResolution> entries;
  for (const auto& [number, text] : texts) entries.push_back(ParseEntry(text, number == chosen));
  return entries;
}

}  // namespace

bool ResolutionLimits::Holds(const IopRange& range, uint32_t dpi) {
  // The step is tested first because a range left at its default has step 0, which must not reach
  // the division. From 100 to 600 in steps of 100, 300 is taken, but 250 leaves a remainder of 50
  // and is refused.
  return range.step != 0 && dpi >= range.minimum && dpi <= range.maximum && (dpi - range.minimum) % range.step == 0;
}

bool ResolutionLimits::Accepts(Resolution resolution) const {
  return Holds(x, resolution.x) && Holds(y, resolution.y) && (!mustBeEqual || resolution.x == resolution.y);
}

std::vector<NamedResolution> LoadAllResolutions() { return LoadEntriesFrom(1); }

std::vector<NamedResolution> LoadCustomResolutions() { return LoadEntriesFrom(kPresetCount + 1); }

void SaveCustomResolutions(const std::vector<NamedResolution>& entries) {
  RegistryValueList values = LoadValues();
  uint32_t number = kPresetCount;
  uint32_t chosen = kPresetCount;
  for (const NamedResolution& entry : entries) {
    ++number;
    values.SetString(std::to_string(number).c_str(), (std::to_string(entry.itemValue) + ',' + entry.name).c_str());
    if (entry.isDefault) chosen = number;
  }
  // Entries left from a longer list lie above the new count, and loading skips them.
  values.SetDword(kCountValue, number);
  values.SetDword(kDefaultValue, chosen);
  values.Save(kMakerKey, kProductKey, kSection, HKEY_CURRENT_USER);
}
