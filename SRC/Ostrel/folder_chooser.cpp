// The system's open-file dialog, dressed as a folder chooser. It ends only when it is given a file name, so the hook
// makes one up inside the chosen folder, and the caller takes it off again.
#include "folder_chooser.h"

#include <array>
#include <string_view>

#include "ostrel_ids.h"
#include "ui/window.h"
#include "win/common_dialogs.h"
#include "win/handles.h"
#include "win/module.h"

namespace {

constexpr std::string_view kMadeUpFile = "\\1";
constexpr UINT kFolderOpened = WM_APP;

std::string CurrentFolder() {
  std::array<char, MAX_PATH> folder{};
  GetCurrentDirectoryA(folder.size(), folder.data());
  return folder.data();
}

void OnChooserCommand(ui::WindowRef chooser, int id, int code) {
  if (id == IDOK) {
    std::string path = chooser.Item(IDC_CHOSEN_FOLDER).Text();
    if (path.ends_with('\\')) path.pop_back();
    chooser.Item(IDC_FILE_NAME).SetText(path.append(kMadeUpFile));
  } else if (code == LBN_DBLCLK || (id == IDC_DRIVE_LIST && code == CBN_SELCHANGE)) {
    // The dialog opens the folder or the drive after the hook has returned.
    chooser.Post(kFolderOpened);
  }
}

UINT_PTR CALLBACK ChooseFolderHookProc(HWND window, UINT message, WPARAM wParam, LPARAM) try {
  const ui::WindowRef chooser(window);
  if (message == WM_COMMAND) OnChooserCommand(chooser, LOWORD(wParam), HIWORD(wParam));
  if (message == kFolderOpened) {
    chooser.Item(IDC_FILE_NAME).SetText("");
    chooser.Item(IDC_CHOSEN_FOLDER).SetText(CurrentFolder());
  }
  return message == WM_INITDIALOG;
} catch (const std::exception&) {
  return FALSE;
}

}  // namespace

std::string ChooseFolder(HWND owner) {
  std::array<char, kFolderBufferSize> path{}, title{};
  const std::string caption = win::LoadText(IDS_CHOOSE_FOLDER);
  OPENFILENAMEA request{};
  request.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
  request.hwndOwner = owner;
  request.hInstance = win::ThisModule();
  request.lpstrFile = path.data();
  request.nMaxFile = path.size();
  request.lpstrFileTitle = title.data();
  request.nMaxFileTitle = title.size();
  request.lpstrTitle = caption.c_str();  // or the system puts its own over the template's
  request.Flags = OFN_ENABLETEMPLATE | OFN_ENABLEHOOK | OFN_NONETWORKBUTTON;
  request.lpfnHook = ChooseFolderHookProc;
  request.lpTemplateName = "FILE_OPEN";

  // The dialog browses by changing the current folder, which is the host's.
  const win::OnExit restore([folder = CurrentFolder()] { SetCurrentDirectoryA(folder.c_str()); });
  if (!win::RunFileDialog(win::FileDialog::Open, request)) return {};
  const std::string_view file = path.data();
  return file.ends_with(kMadeUpFile) ? std::string(file.substr(0, file.size() - kMadeUpFile.size())) : "";
}
