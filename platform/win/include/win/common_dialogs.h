// The system's open and save dialogs. Their library brings the whole shell with it, so it is loaded when the user
// first asks for one and not at every open of the source. It then stays, as the shell's threads may outlast a dialog.
#pragma once

#include "win/handles.h"
// After windows.h, which it needs.
#include <commdlg.h>

namespace win {

enum class FileDialog { Open, Save };

// False when the user cancels or there is no such dialog.
inline bool RunFileDialog(FileDialog kind, OPENFILENAMEA& request) {
  const auto run = Library::Find<decltype(GetOpenFileNameA)>(
      Library::Load("comdlg32.dll").Release(), kind == FileDialog::Open ? "GetOpenFileNameA" : "GetSaveFileNameA");
  return run && run(&request);
}

}  // namespace win
