// The Adjust page's window, and the changes of mode and channel.
#include "tone/page_tone.h"

#include <commctrl.h>

#include "frame/main_frame.h"
#include "frame/messages.h"
#include "tone/tone_layout.h"

namespace {

// OnCommand uses the selected row as an index into kToneChannels, so the names must be added in
// the order of that array.
constexpr PerChannel<int> kChannelNames{IDS_CHANNEL_MASTER, IDS_CHANNEL_RED, IDS_CHANNEL_GREEN, IDS_CHANNEL_BLUE};

}  // namespace

CPageTone::CPageTone(CDwelDispatch& dispatch) : PropertyPage(IDD_PAGE_TONE), m_tone(dispatch, *this) {}

// The display and the modes' controls must exist before SetToneMode, which fills them in and
// repaints. BrightnessMode's InitControls also gives the colour channels their starting values,
// which the first curves are computed from.
bool CPageTone::OnInitDialog() {
  ReloadToneBitmaps();
  ArrangeTonePage(*this);
  for (const int name : kChannelNames) Item<ui::ComboBox>(IDC_CHANNEL).Add(win::LoadText(name));
  m_tone.SelectChannel(m_channelBeforeAuto = CHANNEL_MASTER);
  m_display.Create(CurveDisplaySpec(*this));
  for (ToneMode* mode : std::initializer_list<ToneMode*>{&m_brightness, &m_gamma, &m_histogram, &m_curves}) {
    mode->InitControls();
  }
  SinkCurveFrame(*this);
  m_tips.CreateFor(*this, {IDC_MODE_BRIGHTNESS, IDC_MODE_GAMMA, IDC_MODE_AUTO, IDC_MODE_HISTOGRAM, IDC_MODE_CURVES,
                           IDC_CHANNEL, IDC_CONTRAST, IDC_BRIGHTNESS, IDC_GAMMA, IDC_GAMMA_EDIT, IDC_PICK_BLACK,
                           IDC_PICK_MID, IDC_PICK_WHITE, IDC_PRESET, IDC_TONE_LOAD, IDC_TONE_SAVE, IDC_TONE_DEFAULTS});
  // An 8-bit gray image never starts in Auto mode; ReapplyToneMode keeps the same rule when the
  // type changes later.
  SetToneMode(ImageType() != IMAGETYPE_GRAY8 && m_tone.autoTone ? IDC_MODE_AUTO : IDC_MODE_BRIGHTNESS);
  return true;
}

// Moving the focus commits a field that is being typed in.
bool CPageTone::OnKillActive() {
  const ui::WindowRef focused = Focused();
  // The edit that loses the focus is notified before this call returns, so its handler has already
  // run when the next line looks for an error. A pending error keeps the page active; otherwise
  // the focus goes back to where it was.
  Item(IDC_CHANNEL).Focus();
  if (m_error.IsPending()) return false;
  focused.Focus();
  return true;
}

LRESULT CPageTone::OnMessage(const ui::Message& message) {
  switch (message.id) {
    case WM_HSCROLL:
      // A trackbar reports through WM_HSCROLL with its window handle in lParam and the kind of
      // movement in the low word of wParam.
      OnScroll(GetDlgCtrlID(reinterpret_cast<HWND>(message.lParam)), LOWORD(message.wParam));
      return 0;
    case WM_DRAWITEM:
      DrawOutputLabel(*this, *reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam));
      return TRUE;
    case UWM_CURVEEDITED:
      m_curves.OnCurveEdited();
      return 0;
    // PickPoint only posts its error; the message comes back here, where it is shown.
    case UWM_DEFERREDERROR:
      m_error.Show(message);
      return 0;
    case WM_DESTROY:
      // The message still goes on to the base class after the bitmaps are cleared.
      m_bitmaps.Clear();
      break;
  }
  return PropertyPage::OnMessage(message);
}

bool CPageTone::OnCommand(int id, int code) {
  // OnButton returns false for the pick buttons, so their clicks reach HistogramMode at the end of
  // this method. That mode gets commands only while it is current, so its fields commit nothing in
  // the other modes.
  if (code == BN_CLICKED && OnButton(id)) return true;
  if (id == IDC_CHANNEL && code == CBN_SELCHANGE) {
    const int selection = Item<ui::ComboBox>(IDC_CHANNEL).Selection();
    if (selection != ui::kNoItem) ChangeChannel(kToneChannels[selection]);
    return true;
  }
  if (id == IDC_PRESET && code == CBN_SELCHANGE) {
    m_curves.ApplyPresetCurve();
    return true;
  }
  return (m_tone.mode == IDC_MODE_HISTOGRAM && m_histogram.OnCommand(id, code)) || PropertyPage::OnCommand(id, code);
}

std::optional<LRESULT> CPageTone::OnNotify(NMHDR& header) {
  if (header.code == TTN_NEEDTEXTA) return m_tone.dispatch.View().GetToolTipText(header);
  return PropertyPage::OnNotify(header);
}

bool CPageTone::OnButton(int id) {
  switch (id) {
    case IDC_MODE_BRIGHTNESS:
    case IDC_MODE_GAMMA:
    case IDC_MODE_AUTO:
    case IDC_MODE_HISTOGRAM:
    case IDC_MODE_CURVES:
      SetToneMode(id);
      return true;
    case IDC_TONE_DEFAULTS:
      CurrentMode().RestoreDefaults();
      m_tone.RepaintDisplay();
      Item(id).Focus();
      return true;
    case IDC_TONE_LOAD:
      if (m_tone.mode == IDC_MODE_CURVES) m_curves.LoadCurveFile();
      // ReadHstFile only stores the points, so the curves are sent from here. LoadCurveFile sends
      // its own tables.
      if (m_tone.mode == IDC_MODE_HISTOGRAM && m_histogram.ReadHstFile()) SendAllToneCurves();
      return true;
    case IDC_TONE_SAVE:
      if (m_tone.mode == IDC_MODE_CURVES) m_curves.SaveCurveFile();
      if (m_tone.mode == IDC_MODE_HISTOGRAM) m_histogram.WriteHstFile();
      return true;
  }
  return false;
}

void CPageTone::OnScroll(int slider, int code) {
  if (slider == IDC_GAMMA) m_gamma.OnScroll(code);
  // Either slider leads to the same call, because BrightnessMode reads both positions and computes
  // one curve from them.
  if (slider == IDC_BRIGHTNESS || slider == IDC_CONTRAST) m_brightness.OnScroll(code);
  m_tone.RepaintDisplay();
}

ToneMode& CPageTone::CurrentMode() {
  switch (m_tone.mode) {
    case IDC_MODE_GAMMA:
      return m_gamma;
    case IDC_MODE_AUTO:
      return m_auto;
    case IDC_MODE_HISTOGRAM:
      return m_histogram;
    case IDC_MODE_CURVES:
      return m_curves;
    default:
      return m_brightness;
  }
}

// Choosing the mode that is already current is not a shortcut: the controls are set up and all
// curves are sent again, which ReapplyToneMode depends on.
void CPageTone::SetToneMode(int mode) {
  // This must come before EnterAutoTone saves the channel again. If Auto was entered from the
  // master, the current channel is now red; applying Auto a second time without stepping back
  // would save red, and the master would be lost as the channel to return to.
  if (m_tone.mode == IDC_MODE_AUTO) ChangeChannel(m_channelBeforeAuto);
  m_tone.mode = mode;
  m_tone.autoTone = mode == IDC_MODE_AUTO;

  const uint32_t type = ImageType();
  ShowModeControls(*this, mode, !m_tone.autoTone && PixelTypeOf(type) != TWPT_GRAY);
  if (mode == IDC_MODE_AUTO) EnterAutoTone();
  if (mode == IDC_MODE_HISTOGRAM) m_tone.ReadHistograms();
  ShowChannelSettings();
  SendAllToneCurves();
  // The eyedroppers set the points of Histogram mode, so a pick tool is dropped when another mode
  // takes over.
  if (mode != IDC_MODE_HISTOGRAM && IsPickTool(m_tone.dispatch.tool)) m_tone.dispatch.Frame().SetToolState(TOOL_CROP);
}

// The display shows the three colour curves only while one of them is current.
void CPageTone::EnterAutoTone() {
  // The channel is saved before ChangeChannel replaces it. The mode has already been set, so that
  // call works on the automatic mode.
  m_channelBeforeAuto = m_tone.channel;
  if (m_tone.channel == CHANNEL_MASTER) ChangeChannel(CHANNEL_RED);
  ApplyAutoLevels(true);
  Item(IDC_MODE_AUTO).Focus();
}

void CPageTone::ChangeChannel(ToneChannel channel) {
  // The channel is selected first because the modes show the settings of m_tone.Current().
  m_tone.SelectChannel(channel);
  ShowChannelSettings();
  CurrentMode().ComputeChannelCurve(channel);
}

void CPageTone::ShowChannelSettings() {
  CurrentMode().ShowChannelSettings();
  m_tone.RepaintDisplay();
}

// Each curve is computed anew by the current mode, replacing what another mode left in the
// channel. An image that is not colour gets the master alone; for a colour image the current
// channel decides the order of sending.
void CPageTone::SendAllToneCurves() {
  std::span<const ToneChannel> order = kMasterOnly;
  if (ImageType() == IMAGETYPE_COLOR) order = m_tone.channel == CHANNEL_MASTER ? kMasterLast : kToneChannels;
  m_tone.SendInTurn(order, [this](ToneChannel channel) { CurrentMode().ComputeChannelCurve(channel); });
  m_tone.RepaintDisplay();
}

void CPageTone::CommitGammaText() {
  m_gamma.CommitText();
  m_tone.RepaintDisplay();
}

void CPageTone::ReapplyToneMode() {
  const bool autoToneLapses = m_tone.mode == IDC_MODE_AUTO && ImageType() == IMAGETYPE_GRAY8;
  // SetToneMode still sees the old mode, so when Auto lapses the channel used before it is
  // restored.
  SetToneMode(autoToneLapses ? IDC_MODE_BRIGHTNESS : m_tone.mode);
}

void CPageTone::ResetToneSettings() {
  m_tone.SelectChannel(CHANNEL_MASTER);
  // Only brightness and contrast come from the capabilities' defaults; the other fields keep the
  // initial values of ChannelTone.
  ChannelTone defaults;
  defaults.brightness = m_tone.dispatch.ReadDefault(ICAP_BRIGHTNESS);
  defaults.contrast = m_tone.dispatch.ReadDefault(ICAP_CONTRAST);
  // The next window takes its sliders from these.
  m_tone.dispatch.Write(ICAP_BRIGHTNESS, defaults.brightness);
  m_tone.dispatch.Write(ICAP_CONTRAST, defaults.contrast);
  for (const ToneChannel channel : kToneChannels) {
    m_tone.channels[channel] = defaults;
    // The curves are computed from the gamma setting whichever mode is current. The channel's
    // settings must be stored first, as the computation reads them.
    m_gamma.ComputeChannelCurve(channel);
  }
  ShowChannelSettings();
}

void CPageTone::RefreshToneHistogram() {
  // The counts are needed only in Histogram mode, so other modes skip the reading. Bilevel images
  // are left out, and the display is repainted only if the histograms could be read.
  if (m_tone.mode != IDC_MODE_HISTOGRAM) return;
  if (!IsBilevel(m_tone.dispatch.Read(XCAP_IMAGETYPE)) && m_tone.ReadHistograms()) m_tone.RepaintDisplay();
}

void CPageTone::ReloadToneBitmaps() { SetToneBitmaps(*this, m_bitmaps); }

void CPageTone::SetPickButtonCheck(ToolState tool, bool check) {
  for (const PointControls& controls : kPointControls) {
    // A tool that is not one of the three eyedroppers matches no entry and changes no button.
    if (controls.tool == tool) Item<ui::Button>(controls.pickButton).SetChecked(check);
  }
}

void CPageTone::PickPoint(const PointControls& controls, int level) {
  // LOBYTE limits the level to 0 to 255. A refused point leaves the stored one unchanged, and the
  // error names the point's own edit.
  if (!m_histogram.SetPoint(controls.marker, LOBYTE(level))) {
    m_error.Post(win::LoadText(IDS_INVALID_POINT), Item(controls.edit));
  }
}
