// The installed source with its scanning window, worked as a user works it: by real controls, keys and mouse buttons.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/source_fixture.h"

class WindowFixture : public SourceFixture {
 protected:
  static constexpr int kScanButton = 1091;
  static constexpr int kPreviewButton = 1092;
  static constexpr int kPreviewPane = 1094;
  static constexpr int kToolBar = 0xE800;
  static constexpr int kStatusBar = 0xE801;
  static constexpr int kTabControl = 0x3020;
  // Of the Main page, which every test of a page passes through.
  static constexpr int kImageType = 1003;
  static constexpr int kUseFeeder = 1156;
  // A small paper of paper.ini, so that a preview and a scan are quick.
  static constexpr uint32_t kStatementR = 13;

  // What the window keeps of its own: its place, its rulers and its units.
  static TestKey Settings() { return TestKey::Product("Lumetra"); }

  // Opens the source when it is not open, and enables it with its window.
  void OpenWindow();
  // Closes the window by its close box and answers the source's request.
  void CloseWindow();
  // Null while there is none.
  HWND Frame() const;

  // Handles every waiting message and gives the window its idle time.
  void Settle();
  // Pumps until the condition holds; fails the test when it never does.
  void Await(const std::function<bool()>& condition);

  // The control of that id in the modal dialog that is up, else in the window. One that is visible comes first.
  HWND Control(int id) const;
  std::string TextOf(int id) const;
  // An edit, or a combo box's edit.
  HWND FieldEdit(int id) const;
  bool IsEnabled(int id) const { return IsWindowEnabled(Control(id)); }
  bool IsChecked(int id) const;
  std::vector<std::string> EntriesOf(int comboBox) const;
  int SliderPosition(int trackbar) const;
  std::string StatusText(int pane) const;

  void Click(int id);
  // With the mouse itself, so that a window that holds the mouse captive gets the click instead.
  void ClickWithMouse(int id);
  void Choose(int comboBox, const std::string& entry);
  // Replaces the text of an edit or of a combo box's edit key by key, and then presses `lastKey` unless it is 0.
  void Type(int id, const std::string& text, int lastKey = VK_TAB);
  enum class PasteBy { ShiftInsert, ContextMenu };
  // Replaces the text of an edit or of a combo box's edit with the clipboard's, and then presses Tab.
  void Paste(int id, const std::string& text, PasteBy way);
  // Lets go of a trackbar's thumb at that position.
  void Slide(int trackbar, int position);
  // Rests the mouse on a control and gives the text of the tooltip that comes up.
  std::string HoverOver(int id);
  // To the window that has the focus. The modifier is VK_SHIFT, VK_CONTROL or VK_MENU.
  void PressKey(int key, int modifier = 0);

  std::vector<std::string> Tabs() const;
  void SelectTab(const std::string& title);

  void ClickTool(int command);
  bool IsToolEnabled(int command) const;
  bool IsToolChecked(int command) const;

  // `work` runs inside the modal dialog that `open` brings up, and has to close it.
  void InModalDialog(const std::function<void()>& open, const std::function<void()>& work);

  // Presses Preview and waits for its end.
  void Preview();
  // What the preview pane shows on the screen.
  sim::Image PreviewPicture() { return PictureOf(Control(kPreviewPane)); }
  static sim::Image PictureOf(HWND window);
  // With the left button, in the control's client pixels.
  void Drag(POINT from, POINT to, int id = kPreviewPane);

  // Presses Scan, takes the whole batch and waits until the window is idle again.
  std::vector<TwainPage> ScanPages(const TransferPlan& plan = {});
  // The same for a batch of one page.
  sim::Image ScanPage();
};
