// What the parts of one scanning window share: the manager, the preview tool, the paper in preview pixels, and the
// way to one another. Every part is given this object at construction and must not use its siblings before its own
// window exists.
//
// The host may close the source while one of our modal boxes is up. The parts then outlive their windows until the
// call stack has unwound, and the manager is gone: the capability and device operations here do nothing from then on.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "logic/real_size.h"
#include "tarrock/iop_manager.h"
#include "win/handles.h"

class CDwelView;
class CMainFrame;
class CPageMain;
class CPageTone;
class CPicView;
class ToviSheet;

enum ToolState { TOOL_CROP, TOOL_MOVE, TOOL_ZOOM, TOOL_PICKWHITE, TOOL_PICKMID, TOOL_PICKBLACK, TOOL_NONE };

constexpr bool IsPickTool(ToolState tool) { return tool >= TOOL_PICKWHITE && tool <= TOOL_PICKBLACK; }

class CDwelDispatch {
 public:
  CDwelDispatch(CMainFrame& frame, Iop_Manager& manager);

  ToolState tool = TOOL_CROP;
  // The paper in preview pixels, not truncated.
  RealSize blankFrame;

  CMainFrame& Frame() const { return m_frame; }
  CDwelView& View() const;
  CPicView& Preview() const;
  ToviSheet& Sheet() const;
  CPageMain& MainPage() const;
  CPageTone& TonePage() const;
  // False while the window is being built, when there is no view to clear yet, and after it was closed.
  bool IsWindowUp() const;

  // Both are null once the window is closed.
  Iop_Manager* GetManager() const { return m_manager; }
  ScannerInterface* Scanner() const;
  void ForgetManager() { m_manager = nullptr; }

  // Current values. T is the capability's item: 32 bits, double, IopFrame, IopPaperSize or IopLut.
  // A capability that cannot be read gives T{}. The capability must be one that holds a T: see CapId.
  template <class T = std::uint32_t>
  T Read(CapOf<T> capability) const {
    T value{};
    ReadInto(capability, &value);
    return value;
  }
  // Reads a value and writes it back, which brings the driver and the dependent capabilities into line with it.
  std::uint32_t ReadBackCapability(CapOf<std::uint32_t> capability) const;
  // Both return the manager's result. 32-bit values may be given as int, bool or an enumerator.
  int Write(CapOf<std::uint32_t> capability, std::uint32_t value) const { return WriteFrom(capability, &value); }
  template <class T>
  requires std::is_class_v<T>
  int Write(std::type_identity_t<CapOf<T>> capability, const T& value) const { return WriteFrom(capability, &value); }
  // Keeps the driver from storing the value as the user's setting.
  void WriteUnsaved(CapOf<std::uint32_t> capability, std::uint32_t value) const;

  // While one lives, the driver keeps nothing that the window writes as the user's settings. The window opens on what
  // the application negotiated or on choices of its own, and putting back what a preview borrowed is no choice
  // either: only what the user changes in the window is kept. Unlike a value that WriteUnsaved lends, what is written
  // here is what the driver counts the image's size at, as for an application's choice.
  class NotSaving {
   public:
    explicit NotSaving(const CDwelDispatch& dispatch) : m_dispatch(dispatch) { ++m_dispatch.m_notSaving; }
    NotSaving(const NotSaving&) = delete;
    NotSaving& operator=(const NotSaving&) = delete;
    ~NotSaving();

   private:
    const CDwelDispatch& m_dispatch;
  };

  std::uint32_t ReadDefault(CapOf<std::uint32_t> capability) const;
  bool HasChanged(long capability) const;
  std::optional<IopRange> ReadRange(long capability) const;
  // The values of an enumeration; none when it cannot be read.
  std::vector<std::uint32_t> ReadAllowedValues(long capability) const;

  // A driver request that answers 32 bits (0 when it fails), and one that takes and answers nothing.
  std::uint32_t AskDevice(int request) const;
  void TellDevice(int request) const;
  std::string DriverName() const;

  // The current paper from paper.ini, in millimetres: as listed, and as it lies in the scanner.
  RealSize GetIniPaperSize() const;
  RealSize GetOrientedPaperSize() const;
  int ReadPaperEdge() const;

  // A message box over the window that the user works in, with the product's title.
  void ShowMessage(const std::string& text) const;
  // The system's text for a failed registry write.
  void ShowSystemError(DWORD error) const;
  void ShowHelp(UINT command = HELP_FINDER, DWORD data = 0) const;

  // Returns the number of palette entries that changed.
  UINT RealizeHalftonePalette(HDC dc) const;

 private:
  bool ReadInto(long capability, void* value) const;
  int WriteFrom(long capability, const void* value) const;
  void ShowBox(const std::string& text, const std::string& caption, UINT style) const;

  CMainFrame& m_frame;
  Iop_Manager* m_manager;
  win::Palette m_halftonePalette;
  mutable int m_notSaving = 0;
};
