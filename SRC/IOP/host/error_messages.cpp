// Many codes share a few texts: the user can free memory, free the disk or reinstall, and the rest is internal.
#include "host/error_messages.h"

#include <algorithm>
#include <optional>

#include "host/string_ids.h"
#include "tarrock/iop_results.h"
#include "win/handles.h"
#include "win/module.h"
#include "win/text.h"

namespace {

// Turns result codes into text, for a message box or for a string handed back. The box path drops
// silent and driver-reported codes, maps the others through a table to a shared message, and uses
// an internal-error text for codes that the table lacks. The string path asks the scanner, the
// system or the module's message table, depending on the code, and falls back on system error
// texts when that fails. Both paths format through one wrapper.
constexpr DWORD kLineWidth = 60;

// The user has cancelled, or the caller tells what happened.
constexpr int kSilentCodes[] = {0, IOP_W_CANCELED, IOP_W_NOFEEDER, IOP_E_DEVICEWINDOW, IOP_E_DEVICEREAD};

struct Wording {
  int code;
  int shownAs;
};

// A code that has its own text must map to itself here, since one without a row is shown as an
// internal error.
constexpr Wording kWordings[] = {
    {IOP_W_DEVICEMEMORY, IOP_W_DEVICEMEMORY},
    {IOP_E_DISKFULL, IOP_E_DISKFULL},
    {IOP_E_SETUP, IOP_E_SETUP},
    {IOP_E_CMSPROFILES, IOP_E_SETUP},
    {IOP_E_CMSINIT, IOP_E_SETUP},
    {IOP_E_BINLOAD, IOP_E_SETUP},
    {IOP_E_DRVNOTFOUND, IOP_E_SETUP},
    {IOP_E_NOUIENTRY, IOP_E_SETUP},
    {IOP_E_UINOTFOUND, IOP_E_SETUP},
    {IOP_E_BUFFERTOOSMALL, IOP_E_OUTOFMEMORY},
    {IOP_E_LOWMEMORY, IOP_E_OUTOFMEMORY},
    {IOP_E_OUTOFMEMORY, IOP_E_OUTOFMEMORY},
};

// The system allocates the buffer and stores its address through the cast pointer. The low byte of
// the flags is the line width, which is why kLineWidth is or-ed in. Inserts are ignored because no
// arguments are passed.
std::optional<std::string> Format(DWORD sourceKind, const void* source, DWORD id) {
  char* text = nullptr;
  if (!FormatMessageA(sourceKind | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | kLineWidth, source,
                      id, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<char*>(&text), 0, nullptr)) {
    return std::nullopt;
  }
  // Frees the system's buffer on return, after the result has been copied from it.
  const win::LocalBlock block(text);
  return text;
}

std::optional<std::string> TableText(int code) { return Format(FORMAT_MESSAGE_FROM_HMODULE, win::ThisModule(), code); }
std::optional<std::string> SystemText(DWORD error) { return Format(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, error); }

std::optional<std::string> DriverText(ScannerInterface& scanner) {
  DrvErrorInfo error{};
  error.size = sizeof error;
  scanner.GetLastErrorInfo(&error);
  return Format(FORMAT_MESSAGE_FROM_STRING, std::string(win::FieldText(error.message)).c_str(), 0);
}

std::optional<std::string> InternalErrorText() {
  const std::string start = win::LoadText(IDS_INTERNAL_ERROR);
  const std::string end = win::LoadText(IDS_DRIVER_CLOSES);
  if (start.empty() || end.empty()) return std::nullopt;
  return start + " 7000)\n" + end;
}

std::optional<std::string> BoxText(int code) {
  const Wording* wording = std::ranges::find(kWordings, code, &Wording::code);
  if (wording == std::end(kWordings)) return InternalErrorText();

  constexpr std::string_view kStoredBreak = "\\n";
  std::optional<std::string> text = TableText(wording->shownAs);
  // The table holds a break as two characters, a backslash and an n. The replacement contains no
  // backslash, so searching again from the same place cannot find it twice.
  for (size_t at = 0; text && (at = text->find(kStoredBreak, at)) != std::string::npos;) {
    text->replace(at, kStoredBreak.size(), " \n");
  }
  return text;
}

// Information and warnings come up task-modal and in front; everything else gets the stop icon
// alone.
UINT BoxStyle(int code) {
  constexpr UINT kInFront = MB_TASKMODAL | MB_SETFOREGROUND;
  if (SeverityOf(code) == IopSeverity::Information) return MB_ICONINFORMATION | kInFront;
  return IsWarning(code) ? MB_ICONEXCLAMATION | kInFront : MB_ICONSTOP;
}

}  // namespace

bool ShowErrorBox(int code, HWND owner) {
  if (IsReportedByDriver(code) || std::ranges::count(kSilentCodes, code) != 0) return false;
  const std::optional<std::string> text = BoxText(code);
  if (text) MessageBoxA(owner, text->c_str(), win::LoadText(IDS_CAPTION).c_str(), BoxStyle(code));
  return text.has_value();
}

std::string FormatErrorString(int code, ScannerInterface* scanner) {
  // Must be read before anything else, as later calls can overwrite the thread's last error, which
  // IOP_E_SYSTEM is worded from.
  const DWORD lastError = GetLastError();
  const bool isDrivers = scanner && (code == IOP_E_DEVICEREAD || code == IOP_E_DEVICEWINDOW);
  std::optional<std::string> text = isDrivers              ? DriverText(*scanner)
                                    : code == IOP_E_SYSTEM ? SystemText(lastError)
                                                           : TableText(code);
  const DWORD failure = GetLastError();
  // A code that the message table does not know is worded by the system error in force on entry.
  if (!text && failure == ERROR_MR_MID_NOT_FOUND) text = SystemText(lastError);
  // For any other failure, or when that wording fails too, the text describes why the first lookup
  // failed.
  if (!text) text = SystemText(failure);
  return text.value_or("");
}
