// Keeping the list of spool folders and the driver in step.
#include "spool_folder_list.h"

#include <array>
#include <optional>
#include <string>

#include "folder_chooser.h"
#include "win/text.h"

namespace {

// Fills the combo box with the folders that the driver remembers and reports the user's choice
// back to it. ShowSpoolFolders fills the list and selects the current folder; later
// UseSelectedSpoolFolder and BrowseForSpoolFolder send a new one. All traffic with the driver goes
// through AskFolder and TellFolder, as text in a buffer.
constexpr int kMaxFolders = 5;
constexpr size_t kMaxFolderLength = 128;

ui::ComboBox FolderList(const DevicePage& page) { return page.dialog.Item<ui::ComboBox>(IDC_SPOOL_FOLDERS); }

// No value means that the driver refused the request; an empty string means that it answered with
// no folder. The callers treat the two differently.
std::optional<std::string> AskFolder(const DevicePage& page, int request, uint32_t number = 0) {
  std::array<char, kFolderBufferSize> text{};
  if (page.scanner.DeviceControl(request, &number, sizeof number, text.data(), text.size()) != 0) return {};
  return std::string(win::FieldText(text));
}

void TellFolder(const DevicePage& page, int request, std::string folder) {
  // The length includes the terminating null.
  page.scanner.DeviceControl(request, folder.data(), folder.size() + 1, nullptr, 0);
}

bool IsListed(const ui::ComboBox& list, const std::string& folder) { return list.FindPrefix(folder) != ui::kNoItem; }

void SelectFolder(const ui::ComboBox& list, const std::string& folder) {
  // A prefix search alone could stop at "C:\SCANS" when "C:\SCAN" stands further down.
  const int exact = list.FindExact(folder);
  list.Select(exact != ui::kNoItem ? exact : list.FindPrefix(folder));
}

}  // namespace

// The page opens and switches spooling on with the same list: an entry left empty is a gap, not the end.
void FillSpoolFoldersIfEmpty(const DevicePage& page) {
  const ui::ComboBox list = FolderList(page);
  if (list.Count() != 0) return;
  for (int number = 1; number <= kMaxFolders; ++number) {
    const std::optional<std::string> folder = AskFolder(page, DRVCTL_GETSPOOLDIRENTRY, number);
    if (!folder) return;
    if (!folder->empty() && !IsListed(list, *folder)) list.Add(*folder);
  }
}

void ShowSpoolFolders(const DevicePage& page) {
  FillSpoolFoldersIfEmpty(page);
  const std::string current = AskFolder(page, DRVCTL_GETSPOOLDIR).value_or("");
  if (current.empty()) return;
  const ui::ComboBox list = FolderList(page);
  // The folder in use need not be among the remembered entries.
  if (!IsListed(list, current)) list.Add(current);
  SelectFolder(list, current);
}

void UseSelectedSpoolFolder(const DevicePage& page) {
  const ui::ComboBox list = FolderList(page);
  if (list.Selection() != ui::kNoItem) TellFolder(page, DRVCTL_SETSPOOLDIR, list.TextAt(list.Selection()));
}

void BrowseForSpoolFolder(const DevicePage& page) {
  const std::string folder = ChooseFolder(page.dialog.Handle());
  if (folder.empty() || folder.size() > kMaxFolderLength) return;
  const ui::ComboBox list = FolderList(page);
  if (!IsListed(list, folder)) {
    // A full list gives up its first entry to make room for the new one.
    if (list.Count() >= kMaxFolders) list.Remove(0);
    list.Add(folder);
    TellFolder(page, DRVCTL_ADDSPOOLDIR, folder);
  }
  SelectFolder(list, folder);
  TellFolder(page, DRVCTL_SETSPOOLDIR, folder);
}
