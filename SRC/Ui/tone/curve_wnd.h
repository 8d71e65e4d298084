// The free-hand curve editor of Special Tone Curves mode. A click adds or grabs a point, a right click removes one, and
// so does dragging it out of the window or onto the x of another. The parent hears of it with UWM_CURVEEDITED.
#pragma once

#include <optional>

#include "logic/tone_formats.h"
#include "tone/tone_context.h"
#include "ui/window.h"

constexpr CurvePoint kStraightLine[] = {{0, 0}, {kMaxToneLevel, kMaxToneLevel}};

class CCurveWnd : public ui::Window {
 public:
  explicit CCurveWnd(const ToneContext& tone);

  // Gives every channel the straight line.
  void Reset();
  // The points must be sorted by x.
  void SetCurvePoints(ToneChannel channel, std::span<const CurvePoint> points);
  const PerChannel<CurvePoints>& Points() const { return m_points; }
  void SendTable(ToneChannel channel) const { m_tone.SendCurve(channel, m_tables[channel]); }

 protected:
  LRESULT OnMessage(const ui::Message& message) override;

 private:
  void OnPaint() const;
  void OnLeftButtonDown(POINT place);
  void OnDrag(POINT place);
  void OnLeftButtonUp();
  void OnRightButtonDown(POINT place);
  void EndDrag();

  std::optional<size_t> AddCurvePoint(CurvePoint point);
  void RemoveCurvePoint(size_t index);
  void MoveCurvePoint(size_t index, CurvePoint point);
  void RebuildCurveLut(ToneChannel channel);
  // Only the distance across counts, so a point can be grabbed at any height.
  std::optional<size_t> HitTestCurvePoint(POINT place) const;
  bool IsEndPoint(size_t index) const { return index == 0 || index + 1 == CurrentPoints().size(); }
  bool IsTakenByAnother(size_t index, int x) const;

  POINT CurveToClient(CurvePoint point) const;
  CurvePoint ClientToCurve(POINT place) const;
  CurvePoints& CurrentPoints() { return m_points[m_tone.channel]; }
  const CurvePoints& CurrentPoints() const { return m_points[m_tone.channel]; }

  const ToneContext& m_tone;
  PerChannel<CurvePoints> m_points;
  PerChannel<ToneCurve> m_tables;
  std::optional<size_t> m_dragged;
};
