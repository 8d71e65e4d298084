// The file dialogs start in the data source's folder.
#include "tone/tone_files.h"

#include <algorithm>

#include "brannock/scanner_interface.h"
#include "frame/frame_ids.h"
#include "frame/main_frame.h"
#include "frame/messages.h"
#include "ui/dialog.h"
#include "win/file.h"
#include "win/module.h"

namespace {

// Hundreds of times the size of a real file; whatever else the user picks is not read to its end.
constexpr DWORD kMostBytesRead = 256 * 1024;

std::string SourceFolder(const ToneContext& tone) {
  ScannerInterface* scanner = tone.dispatch.Scanner();
  const char* file = scanner ? scanner->GetDSFileName() : nullptr;
  const std::string path = file ? file : "";
  return path.substr(0, path.rfind('\\') + 1);
}

template <typename Ask>
std::optional<std::string> ChooseFile(const ToneContext& tone, const ToneFileKind& kind, Ask ask) {
  const std::optional<std::string> path = ask(tone.page, {.filter = win::LoadText(kind.filterText),
                                                          .defaultExtension = kind.extension,
                                                          .fileName = std::string("*.") + kind.extension,
                                                          .folder = SourceFolder(tone)});
  if (tone.dispatch.IsWindowUp()) tone.dispatch.Frame().Post(UWM_ABOUTCLOSED);
  return path;
}

}  // namespace

std::optional<std::string> LoadToneFile(const ToneContext& tone, const ToneFileKind& kind) {
  const std::optional<std::string> path = ChooseFile(tone, kind, ui::AskFileToOpen);
  if (!path) return {};
  const win::File file = win::File::OpenForReading(*path);
  // A file that another program holds loads nothing, and must not pass for a curve that the user has edited.
  if (!file) return {};
  std::string text(std::min(file.Size(), kMostBytesRead), '\0');
  if (!file.Read(text.data(), text.size())) text.clear();
  return text;
}

void SaveToneFile(const ToneContext& tone, const ToneFileKind& kind, const std::string& text) {
  const std::optional<std::string> path = ChooseFile(tone, kind, ui::AskFileToSave);
  if (!path) return;
  win::File file = win::File::Create(*path);
  if (!file) return ShowToneMessage(tone, IDS_CANNOT_OPEN_FILE, MB_ICONINFORMATION);
  if (file.Write(text.data(), text.size())) return;
  file.Reset();
  DeleteFileA(path->c_str());
  ShowToneMessage(tone, IDS_DISK_FULL);
}

void ShowToneMessage(const ToneContext& tone, int textId, UINT icon) {
  ui::ShowMessage(tone.page, win::LoadText(textId), win::LoadText(IDS_APP_TITLE), icon);
}
