#pragma once
// A picture control over a persistent image. Drawing goes into the image at once; the
// screen is repainted from it at most once a refresh (~16 ms), from one dirty rectangle.
#include "base/Colour.h"
#include <QImage>
#include <QRect>
#include <QWidget>

class QTimer;

class PictureBox : public QWidget {
  Q_OBJECT
public:
  explicit PictureBox(QWidget* parent = nullptr);
  ~PictureBox() override;

  // A 2-pixel sunken border around the drawing area (on by default); the drawing area is
  // the widget less the border.
  void SetBorder(bool on);
  bool HasBorder() const { return border_ > 0; }
  int BorderWidth() const { return border_; }

  // The drawing area in pixels, and its pixels as 0xBBGGRR (0xFFFFFFFF outside).
  int ImageWidth() const { return Img().width(); }
  int ImageHeight() const { return Img().height(); }
  const QImage& Image() const { return Img(); }
  BgrColour Pixel(int x, int y) const;

  // User scale, per axis. Until an axis is set its scale is the drawing area in pixels
  // (left or top 0, width or height the pixel size) and follows resizing; a set axis keeps
  // its scale when resized.
  void SetScaleTop(double top);
  void SetScaleHeight(double height);
  void SetScaleLeft(double left);
  void SetScaleWidth(double width);
  double ScaleTop() const { return (ResizeImage(), scaleTop_); }
  double ScaleHeight() const { return (ResizeImage(), scaleHeight_); }
  double ScaleLeft() const { return (ResizeImage(), scaleLeft_); }
  double ScaleWidth() const { return (ResizeImage(), scaleWidth_); }
  void ResetScale(); // back to pixels
  // The pixel a scale coordinate lands on: floor(v + 0.5) of the mapped value.
  int MapX(double x) const;
  int MapY(double y) const;
  // False while a scale width or height is 0: then nothing is drawn.
  bool CanDraw() const;

  void SetForeColor(BgrColour colour) { foreColour_ = colour & 0xFFFFFF; }
  BgrColour ForeColor() const { return foreColour_; }
  // Setting the back colour clears the picture to it, as a picture control does.
  void SetBackColor(BgrColour colour);
  BgrColour BackColor() const { return backColour_; }

  void Cls(); // clears to the back colour
  void PSet(double x, double y) { PSet(x, y, foreColour_); }
  void PSet(double x, double y, BgrColour colour);
  // From (x1, y1) up to but not including (x2, y2).
  void Line(double x1, double y1, double x2, double y2) { Line(x1, y1, x2, y2, foreColour_); }
  void Line(double x1, double y1, double x2, double y2, BgrColour colour);
  // The rectangle with both corners included, filled or as its outline.
  void Box(double x1, double y1, double x2, double y2, BgrColour colour, bool filled);

  // Every picture keeps its image, hidden or covered; the flag records what a form asked
  // for (pictures that must keep their drawing for printing).
  void SetAutoRedraw(bool on) { autoRedraw_ = on; }
  bool AutoRedraw() const { return autoRedraw_; }

  // Repaints requested from the toolkit since construction (tests check the coalescing).
  int RepaintsIssued() const { return repaints_; }
  // Pushes a pending repaint now instead of at the timer.
  void FlushRepaint();

signals:
  // Mouse events in scale units; button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl,
  // 4 Alt.
  void MouseDown(int button, int shift, double x, double y);
  void MouseUp(int button, int shift, double x, double y);
  void Click();
  void DblClick();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  void SetPixelRaw(int x, int y, uint32_t argb);
  void LinePixels(int x1, int y1, int x2, int y2, uint32_t argb);
  void MarkDirty(const QRect& r);
  // A hidden widget gets its resize event only when shown; drawing into it before that must
  // still see its set size.
  void ResizeImage() const;
  const QImage& Img() const {
    ResizeImage();
    return image_;
  }
  // MapX and MapY on an image already brought to size (CanDraw did it): a drawing call
  // checks the widget's size once, not at every coordinate.
  int PixelX(double x) const;
  int PixelY(double y) const;
  double UnmapX(int px) const;
  double UnmapY(int py) const;

  mutable QImage image_;
  int border_ = 2;
  bool userScaleX_ = false, userScaleY_ = false;
  mutable double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 0, scaleHeight_ = 0;
  BgrColour foreColour_ = 0x000000;
  BgrColour backColour_ = 0xF0F0F0;
  bool autoRedraw_ = false;
  QRect dirty_;
  QTimer* repaintTimer_ = nullptr;
  int repaints_ = 0;
};
