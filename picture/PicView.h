// Where the picture sits in a window: drawing coordinates (y up) to pixels
// (y down), with fit, zoom about a pixel and pan.
#pragma once

#include <cmath>

#include "picture/Picture.h"

struct TPicView {
  double scale = 1.0;         // pixels per drawing unit
  double cx = 0.0, cy = 0.0;  // the drawing point at the window's centre
  int width = 1, height = 1;  // the window's drawing area in pixels

  double ScreenX(double x) const { return (x - cx) * scale + width * 0.5; }
  double ScreenY(double y) const { return height * 0.5 - (y - cy) * scale; }
  TPicPt ToDrawing(double px, double py) const;

  // The whole box in view with margin pixels around it; an empty box
  // centres the origin at scale 1.
  void Fit(const TPicBox& box, int w, int h, double margin);
  // The drawing point under pixel (px, py) stays there; the scale stops at
  // maxScale.
  void ZoomAbout(double px, double py, double factor, double maxScale = HUGE_VAL);
  // The picture moves by (dx, dy) pixels.
  void PanBy(double dx, double dy);
  // A new window size; the centre and the scale stay.
  void Resize(int w, int h);
};
