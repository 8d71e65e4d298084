// The shared state's way to its siblings, the manager, the driver and paper.ini.
#include "frame/dispatch.h"

#include "common/paper_ini.h"
#include "frame/frame_ids.h"
#include "frame/main_frame.h"
#include "win/gdi.h"
#include "win/module.h"
#include "win/text.h"

namespace {

constexpr long kMostAllowedValues = 50;
constexpr int kLongEdgeFirst = 1;

// Looking up the paper is not a pure read: ReadBackCapability also writes the paper size back to
// the manager.
PaperEntry CurrentPaper(const CDwelDispatch& dispatch) {
  return ReadPaperEntry(win::ModuleFolder(), dispatch.ReadBackCapability(XCAP_PAPERSIZE));
}

// Where the help program would find the file: by the system's search for programs' files, or in the Windows help
// folder.
bool IsHelpFileInstalled(const char* file) {
  // A driver may have no help file at all, so a null or empty name counts as not installed.
  if (!file || !*file) return false;
  char found[MAX_PATH];
  // Any result but 0 means found, even a path too long for the buffer, since the path itself is
  // not used.
  if (SearchPathA(nullptr, file, nullptr, MAX_PATH, found, nullptr) != 0) return true;
  char windows[MAX_PATH];
  const UINT length = GetWindowsDirectoryA(windows, MAX_PATH);
  // 0 is a failure, and a length of MAX_PATH or more means that the buffer was too small and holds
  // no usable path.
  if (length == 0 || length >= MAX_PATH) return false;
  const std::string helpFolder = std::string(windows) + "\\help";
  return SearchPathA(helpFolder.c_str(), file, nullptr, MAX_PATH, found, nullptr) != 0;
}

}  // namespace

CDwelDispatch::CDwelDispatch(CMainFrame& frame, Iop_Manager& manager)
    : m_frame(frame), m_manager(&manager), m_halftonePalette(CreateHalftonePalette(win::WindowDc(nullptr))) {}

CDwelView& CDwelDispatch::View() const { return m_frame.View(); }

CPicView& CDwelDispatch::Preview() const { return View().Preview(); }

ToviSheet& CDwelDispatch::Sheet() const { return m_frame.Sheet(); }

CPageMain& CDwelDispatch::MainPage() const { return Sheet().MainPage(); }

CPageTone& CDwelDispatch::TonePage() const { return Sheet().TonePage(); }

bool CDwelDispatch::IsWindowUp() const { return m_frame.IsUp(); }

// Null without a manager as well as without a device, so callers need only the one test.
ScannerInterface* CDwelDispatch::Scanner() const { return m_manager ? m_manager->GetDeviceObject() : nullptr; }

bool CDwelDispatch::ReadInto(long capability, void* value) const {
  return m_manager && m_manager->GetCurrentCapabilitySetting(capability, value) == 0;
}

// The driver skips only the next change that it would store, so every write asks anew.
int CDwelDispatch::WriteFrom(long capability, const void* value) const {
  // Without a manager the write is refused with a code of the manager's own kind, so callers can
  // treat both alike.
  if (!m_manager) return IOP_W_NOTINITIALIZED;
  if (m_notSaving > 0) m_manager->NotSaveRegistry(capability);
  return m_manager->SetCurrentCapability(capability, value);
}

// A skip that no change has used up would swallow the user's next one.
CDwelDispatch::NotSaving::~NotSaving() {
  ScannerInterface* const scanner = m_dispatch.Scanner();
  // Guards can nest, and only the last one to go restores saving: with two alive, the first takes
  // the count from 2 to 1 and returns. The count drops before the scanner is tested, so it stays
  // right even when there is no scanner.
  if (--m_dispatch.m_notSaving > 0 || !scanner) return;
  TellDriver(*scanner, DRVCTL_SETSAVESETTINGS, TRUE);
  TellDriver(*scanner, DRVCTL_SETFRAMEUPDATE, FALSE);
}

// Writes the setting back as it was read, but only after a successful read, so the initial 0 is
// never written in its place. Without a manager the caller gets that 0.
std::uint32_t CDwelDispatch::ReadBackCapability(CapOf<std::uint32_t> capability) const {
  std::uint32_t value = 0;
  if (ReadInto(capability, &value)) Write(capability, value);
  return value;
}

// The driver must hear of the skip before the change that it applies to. Without a scanner the
// write is still tried.
void CDwelDispatch::WriteUnsaved(CapOf<std::uint32_t> capability, std::uint32_t value) const {
  if (ScannerInterface* const scanner = Scanner()) TellDriver(*scanner, DRVCTL_SETSAVESETTINGS, FALSE);
  Write(capability, value);
}

std::uint32_t CDwelDispatch::ReadDefault(CapOf<std::uint32_t> capability) const {
  std::uint32_t value = 0;
  if (m_manager) m_manager->GetDefaultCapabilitySetting(capability, &value);
  return value;
}

// Only 1 counts as changed; any other result of the manager reads as no change.
bool CDwelDispatch::HasChanged(long capability) const { return m_manager && m_manager->HasCapChanged(capability) == 1; }

std::optional<IopRange> CDwelDispatch::ReadRange(long capability) const {
  IopRange range = {};
  // The manager gets the record as a plain array, with its length in elements. The division is
  // right only while all members are as large as step.
  long count = sizeof range / sizeof range.step;
  if (!m_manager || m_manager->GetFinalCapabilityRange(capability, &range, &count) != 0) return std::nullopt;
  return range;
}

std::vector<std::uint32_t> CDwelDispatch::ReadAllowedValues(long capability) const {
  std::vector<std::uint32_t> values(kMostAllowedValues);
  long count = kMostAllowedValues;
  if (!m_manager || m_manager->GetFinalCapabilityRange(capability, values.data(), &count) != 0) return {};
  // The count goes in as the room in the buffer and comes back as the number of values, so the
  // unused tail is cut off. An empty list means that the range could not be read.
  values.resize(count);
  return values;
}

std::uint32_t CDwelDispatch::AskDevice(int request) const { return Scanner() ? AskDriver(*Scanner(), request) : 0; }

void CDwelDispatch::TellDevice(int request) const {
  // Storing the frame stores the resolution as the user's.
  if (request == DRVCTL_SAVEFRAME && m_notSaving > 0) return;
  if (Scanner()) TellDriver(*Scanner(), request);
}

std::string CDwelDispatch::DriverName() const { return Scanner() ? Scanner()->GetDriverName() : ""; }

// paper.ini gives inches and the result is in millimetres: a width of 8.5 becomes 215.9. Width and
// height fall back separately, so an entry with only one of them still uses it.
RealSize CDwelDispatch::GetIniPaperSize() const {
  const PaperEntry paper = CurrentPaper(*this);
  return {paper.width.value_or(kFallbackPaperWidth) * kMmPerInch,
          paper.height.value_or(kFallbackPaperHeight) * kMmPerInch};
}

int CDwelDispatch::ReadPaperEdge() const { return CurrentPaper(*this).edge.value_or(kLongEdgeFirst); }

// Paper that enters long edge first is turned, and so is paper fed sideways; both together cancel
// out and leave the size as paper.ini has it. The feed orientation is only looked at when the
// feeder is on. Each setting consulted is also written back, the paper size twice.
RealSize CDwelDispatch::GetOrientedPaperSize() const {
  const bool fedSideways = ReadBackCapability(CAP_AUTOFEED) && ReadBackCapability(XCAP_FEEDORIENTATION) >= FEED_LEFT;
  const bool longEdgeFirst = ReadPaperEdge() == kLongEdgeFirst;
  const RealSize size = GetIniPaperSize();
  return longEdgeFirst != fedSideways ? size.Turned() : size;
}

void CDwelDispatch::ShowMessage(const std::string& text) const {
  ShowBox(text, win::LoadText(IDS_APP_TITLE), MB_ICONEXCLAMATION);
}

void CDwelDispatch::ShowSystemError(DWORD error) const { ShowBox(win::SystemErrorText(error), "", MB_OK); }

// With no frame window there is nothing to own the box, and the message is dropped.
void CDwelDispatch::ShowBox(const std::string& text, const std::string& caption, UINT style) const {
  if (!m_frame.Exists()) return;
  // A disabled frame has one of our modal dialogs over it.
  ui::ShowMessage(m_frame.IsEnabled() ? m_frame.Handle() : GetLastActivePopup(m_frame.Handle()), text, caption, style);
}

// Without a file the help program would come up empty, and would outlive the host's window for nothing.
void CDwelDispatch::ShowHelp(UINT command, DWORD data) const {
  if (!Scanner()) return;
  const char* const file = Scanner()->GetHelpFileName();
  // This also turns away a null name, so WinHelpA is not called with one.
  if (!IsHelpFileInstalled(file)) return ShowMessage(win::LoadText(IDS_NO_HELP));
  WinHelpA(m_frame.Handle(), file, command, data);
}

// Gives the number of entries that the system remapped, or 0 when there is no palette or the
// device does not use one. The palette is still selected in dc on return.
UINT CDwelDispatch::RealizeHalftonePalette(HDC dc) const {
  if (!m_halftonePalette || !(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE)) return 0;
  SelectPalette(dc, m_halftonePalette.Get(), TRUE);
  // Forgets the earlier mapping, so that RealizePalette works it out afresh against the system
  // palette as it is now. UpdateColors then fits the pixels already on screen to the new mapping,
  // and so has to come last.
  UnrealizeObject(m_halftonePalette.Get());
  const UINT entries = RealizePalette(dc);
  UpdateColors(dc);
  return entries;
}
