/*
 * Keeps a drawing in an off-screen image, so that it survives repaints, and shows it inside an
 * optional border. Drawing calls map scale units to pixels, write into the image and add the
 * touched area to one dirty rectangle; a single-shot timer later turns that into one widget
 * update. ResizeImage ties image and default scale to the widget's size and has to run before
 * either is used, which is why the public drawing and scale methods begin with it, directly or
 * through CanDraw. Mouse positions take the opposite way, from pixels to scale units, and leave as
 * signals.
 */
#include "platform/widgets/PictureBox.h"
#include "platform/widgets/Mouse.h"
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {
// Milliseconds in which drawing is gathered into one update, at most about 60 a second.
constexpr int kRefreshMs = 16;
// Mapped coordinates are held to this range so the integer line arithmetic cannot overflow.
constexpr double kFar = 5.0e8;

// Halves go up: 2.5 gives 3 and -2.5 gives -2. NaN is tested first because clamp does not hold it
// and casting it to int is undefined; it lands far off the image instead.
int RoundPixel(double v) {
  if (std::isnan(v)) return static_cast<int>(-kFar);
  return static_cast<int>(std::floor(std::clamp(v, -kFar, kFar) + 0.5));
}

// floor(a / b) for b > 0.
int64_t FloorDiv(int64_t a, int64_t b) {
  // Plain division cuts toward zero: -7 / 2 is -3, while this gives -((7 + 1) / 2) = -4.
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// A bit mask of Shift 1, Ctrl 2 and Alt 4, so Shift+Ctrl gives 3.
int ShiftOf(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
         (m & Qt::AltModifier ? 4 : 0);
}
} // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  // Qt then skips erasing the background before a paint, which avoids flicker; paintEvent has to
  // cover the area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  repaintTimer_ = new QTimer(this);
  repaintTimer_->setSingleShot(true);
  repaintTimer_->setInterval(kRefreshMs);
  connect(repaintTimer_, &QTimer::timeout, this, &PictureBox::FlushRepaint);
  ResizeImage();
}

PictureBox::~PictureBox() = default;

void PictureBox::SetBorder(bool on) {
  // The border takes 2 pixels on every side, so the image loses 4 in width and in height.
  border_ = on ? 2 : 0;
  ResizeImage();
  update();
}

// Takes image pixels, not scale units. A position outside the image reads as 0xFFFFFFFF.
BgrColour PictureBox::Pixel(int x, int y) const {
  ResizeImage();
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return 0xFFFFFFFFu;
  return ArgbToBgr(reinterpret_cast<const uint32_t*>(image_.constScanLine(y))[x]);
}

// ResizeImage runs while the axis still follows the image, so the value not being set is current
// when userScaleY_ freezes both. On an image 200 high, SetScaleTop(100) leaves the height at 200,
// and later resizes do not change it. The other three setters work alike.
void PictureBox::SetScaleTop(double top) {
  ResizeImage();
  scaleTop_ = top;
  userScaleY_ = true;
}
void PictureBox::SetScaleHeight(double height) {
  ResizeImage();
  scaleHeight_ = height;
  userScaleY_ = true;
}
void PictureBox::SetScaleLeft(double left) {
  ResizeImage();
  scaleLeft_ = left;
  userScaleX_ = true;
}
void PictureBox::SetScaleWidth(double width) {
  ResizeImage();
  scaleWidth_ = width;
  userScaleX_ = true;
}
void PictureBox::ResetScale() {
  // Cleared first, so that ResizeImage puts both axes back to one unit a pixel.
  userScaleX_ = userScaleY_ = false;
  ResizeImage();
}

bool PictureBox::CanDraw() const {
  ResizeImage();
  // A zero scale would divide by zero in PixelX or PixelY, and an image without width or height
  // has no pixels to write.
  return scaleWidth_ != 0 && scaleHeight_ != 0 && !image_.isNull();
}

int PictureBox::MapX(double x) const {
  ResizeImage();
  return PixelX(x);
}
int PictureBox::MapY(double y) const {
  ResizeImage();
  return PixelY(y);
}
// Left 0, width 100 and an image 200 wide put x = 25 at pixel 50. A negative extent turns the axis
// round: in PixelY, top 100, height -100 and 200 pixels put y = 75 at (75 - 100) * 200 / -100 =
// 50. Callers refresh the image size first.
int PictureBox::PixelX(double x) const {
  return RoundPixel((x - scaleLeft_) * image_.width() / scaleWidth_);
}
int PictureBox::PixelY(double y) const {
  return RoundPixel((y - scaleTop_) * image_.height() / scaleHeight_);
}
// The inverse of PixelX without rounding. An image with no width answers with the left edge rather
// than dividing by zero.
double PictureBox::UnmapX(int px) const {
  return image_.width() ? scaleLeft_ + px * scaleWidth_ / image_.width() : scaleLeft_;
}
double PictureBox::UnmapY(int py) const {
  return image_.height() ? scaleTop_ + py * scaleHeight_ / image_.height() : scaleTop_;
}

// Erases the drawing too, since Cls fills the whole image with the new colour.
void PictureBox::SetBackColor(BgrColour colour) {
  backColour_ = colour & 0xFFFFFF;
  Cls();
}

void PictureBox::Cls() {
  ResizeImage();
  image_.fill(BgrToArgb(backColour_));
  MarkDirty(image_.rect());
}

// Clips to the image but neither refreshes its size nor marks anything dirty; the caller does
// both.
void PictureBox::SetPixelRaw(int x, int y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
  reinterpret_cast<uint32_t*>(image_.scanLine(y))[x] = argb;
}

void PictureBox::PSet(double x, double y, BgrColour colour) {
  if (!CanDraw()) return;
  const int px = PixelX(x), py = PixelY(y);
  if (px < 0 || py < 0 || px >= image_.width() || py >= image_.height()) return;
  SetPixelRaw(px, py, BgrToArgb(colour));
  MarkDirty(QRect(px, py, 1, 1));
}

void PictureBox::Line(double x1, double y1, double x2, double y2, BgrColour colour) {
  if (!CanDraw()) return;
  LinePixels(PixelX(x1), PixelY(y1), PixelX(x2), PixelY(y2), BgrToArgb(colour));
}

// Steps along the longer axis; the other coordinate is the nearest pixel to the ideal line
// (a half rounds toward +infinity). Only the steps inside the image are visited, so a line
// that runs far outside costs no more than one across it.
void PictureBox::LinePixels(int x1, int y1, int x2, int y2, uint32_t argb) {
  // 64 bits are needed for the product 2 * i * dMinor below: with coordinates up to 5e8 either way
  // it can near 2e18.
  const int64_t dx = int64_t(x2) - x1, dy = int64_t(y2) - y1;
  if (dx == 0 && dy == 0) return; // the end point is never drawn
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const int64_t n = xMajor ? std::llabs(dx) : std::llabs(dy);
  const int64_t step = (xMajor ? dx : dy) > 0 ? 1 : -1;
  // m1 is the start on the longer axis and n1 on the other, so the code below serves flat and
  // steep lines alike.
  const int64_t m1 = xMajor ? x1 : y1, n1 = xMajor ? y1 : x1;
  const int64_t dMinor = xMajor ? dy : dx;
  const int64_t size = xMajor ? image_.width() : image_.height();
  // Narrows the steps to those whose major coordinate lies in 0..size-1; n - 1 leaves out the end
  // point. From x = -10 to 50 on a width of 40, n is 60, lo becomes 10 and hi 49, which are pixels
  // 0 to 39.
  int64_t lo = 0, hi = n - 1;
  if (step > 0) {
    lo = std::max(lo, -m1);
    hi = std::min(hi, size - 1 - m1);
  } else {
    // The same bounds for a falling coordinate m1 - i: starting at 50 on a width of 40, step 11 is
    // the first inside, at pixel 39.
    lo = std::max(lo, m1 - (size - 1));
    hi = std::min(hi, m1);
  }
  if (lo > hi) return;
  const int w = image_.width(), h = image_.height();
  uchar* bits = image_.bits(); // one detach check for the whole line
  const qsizetype stride = image_.bytesPerLine();
  if (dMinor == 0) {
    // Level or upright (the sweeps' clearing lines): the same pixels without the per-step
    // division.
    if (n1 < 0 || n1 >= (xMajor ? h : w)) return;
    // A line drawn backwards has from above to; sorting them lets one ascending fill serve both
    // directions.
    const int64_t from = m1 + step * lo, to = m1 + step * hi;
    const int first = static_cast<int>(std::min(from, to)),
              last = static_cast<int>(std::max(from, to));
    const int fixed = static_cast<int>(n1);
    if (xMajor) {
      auto* row = reinterpret_cast<uint32_t*>(bits + fixed * stride);
      std::fill(row + first, row + last + 1, argb);
      MarkDirty(QRect(QPoint(first, fixed), QPoint(last, fixed)));
    } else {
      for (int y = first; y <= last; ++y)
        reinterpret_cast<uint32_t*>(bits + y * stride)[fixed] = argb;
      MarkDirty(QRect(QPoint(fixed, first), QPoint(fixed, last)));
    }
    return;
  }
  // An inverted, empty rectangle: maxX stays -1 if no pixel is drawn, and then nothing is marked.
  int minX = w, minY = h, maxX = -1, maxY = -1;
  for (int64_t i = lo; i <= hi; ++i) {
    const int64_t major = m1 + step * i;
    // Adding n before dividing by 2n rounds to the nearest pixel. From (0,0) to (4,2), n is 4 and
    // step 1 gives (4 + 4) / 8 = 1, step 2 gives 12 / 8 = 1 and step 3 gives 16 / 8 = 2. FloorDiv
    // keeps this rounding the same for negative slopes.
    const int64_t minor = n1 + FloorDiv(2 * i * dMinor + n, 2 * n);
    const int px = static_cast<int>(xMajor ? major : minor);
    const int py = static_cast<int>(xMajor ? minor : major);
    // Only the major axis was clipped beforehand; the line may still leave the image across the
    // other one.
    if (px < 0 || py < 0 || px >= w || py >= h) continue;
    reinterpret_cast<uint32_t*>(bits + py * stride)[px] = argb;
    minX = std::min(minX, px);
    maxX = std::max(maxX, px);
    minY = std::min(minY, py);
    maxY = std::max(maxY, py);
  }
  if (maxX >= 0) MarkDirty(QRect(QPoint(minX, minY), QPoint(maxX, maxY)));
}

void PictureBox::Box(double x1, double y1, double x2, double y2, BgrColour colour, bool filled) {
  if (!CanDraw()) return;
  int ax = PixelX(x1), ay = PixelY(y1), bx = PixelX(x2), by = PixelY(y2);
  // Corners may come in any order, and a negative scale swaps them as well.
  if (ax > bx) std::swap(ax, bx);
  if (ay > by) std::swap(ay, by);
  const uint32_t argb = BgrToArgb(colour);
  const QRect box = QRect(QPoint(ax, ay), QPoint(bx, by));
  const QRect clip = box & image_.rect();
  if (clip.isEmpty()) return;
  if (filled) {
    for (int y = clip.top(); y <= clip.bottom(); ++y) {
      auto* line = reinterpret_cast<uint32_t*>(image_.scanLine(y));
      std::fill(line + clip.left(), line + clip.right() + 1, argb);
    }
  } else {
    // Loops over the clipped range but draws at the box's true edges, and SetPixelRaw drops those
    // off the image. Using the clip's edges would draw a false side along the image border.
    for (int x = clip.left(); x <= clip.right(); ++x) {
      SetPixelRaw(x, ay, argb);
      SetPixelRaw(x, by, argb);
    }
    for (int y = clip.top(); y <= clip.bottom(); ++y) {
      SetPixelRaw(ax, y, argb);
      SetPixelRaw(bx, y, argb);
    }
  }
  MarkDirty(clip);
}

// A running timer is left alone: restarting it at each call would let steady drawing put off the
// repaint for as long as it lasts.
void PictureBox::MarkDirty(const QRect& r) {
  dirty_ |= r;
  if (!repaintTimer_->isActive()) repaintTimer_->start();
}

void PictureBox::FlushRepaint() {
  // Matters when called other than from the timer, as a pending timeout would be needless then.
  repaintTimer_->stop();
  if (dirty_.isNull()) return;
  // The dirty area is in image pixels; the shift by the border makes it widget coordinates.
  const QRect r = dirty_.translated(border_, border_);
  dirty_ = QRect();
  ++repaints_;
  update(r);
}

// Const because readers such as Pixel and MapX need it too; it changes just the cached image and
// scale. The old drawing stays at the top left: growth adds back colour to the right and below,
// shrinking cuts the drawing for good.
void PictureBox::ResizeImage() const {
  // A widget narrower than its two borders would otherwise ask for a negative size.
  const QSize want(std::max(0, width() - 2 * border_), std::max(0, height() - 2 * border_));
  if (want != image_.size()) {
    QImage next(want, QImage::Format_RGB32);
    next.fill(BgrToArgb(backColour_));
    // Painting from or onto an image without pixels is skipped; QPainter cannot begin on a null
    // one.
    if (!image_.isNull() && !next.isNull()) {
      QPainter p(&next);
      p.drawImage(0, 0, image_);
    }
    image_ = next;
  }
  // An axis without a scale of its own follows the image, one unit a pixel.
  if (!userScaleX_) {
    scaleLeft_ = 0;
    scaleWidth_ = image_.width();
  }
  if (!userScaleY_) {
    scaleTop_ = 0;
    scaleHeight_ = image_.height();
  }
}

void PictureBox::paintEvent(QPaintEvent*) {
  ResizeImage();
  QPainter p(this);
  if (border_ > 0) {
    // A sunken edge: dark above and left, light below and right.
    const QRect o = rect();
    p.setPen(QColor(160, 160, 160));
    p.drawLine(o.topLeft(), o.topRight());
    p.drawLine(o.topLeft(), o.bottomLeft());
    p.setPen(QColor(105, 105, 105));
    p.drawLine(o.left() + 1, o.top() + 1, o.right() - 1, o.top() + 1);
    p.drawLine(o.left() + 1, o.top() + 1, o.left() + 1, o.bottom() - 1);
    p.setPen(QColor(255, 255, 255));
    p.drawLine(o.bottomLeft(), o.bottomRight());
    p.drawLine(o.topRight(), o.bottomRight());
    p.setPen(QColor(227, 227, 227));
    p.drawLine(o.left() + 1, o.bottom() - 1, o.right() - 1, o.bottom() - 1);
    p.drawLine(o.right() - 1, o.top() + 1, o.right() - 1, o.bottom() - 1);
  }
  p.drawImage(border_, border_, image_);
}

void PictureBox::resizeEvent(QResizeEvent*) {
  ResizeImage();
}

void PictureBox::mousePressEvent(QMouseEvent* e) {
  // Counted from the image's corner, so a press on the border lies outside the scale: widget x 0
  // with a border of 2 is pixel -2.
  const QPoint p = e->position().toPoint() - QPoint(border_, border_);
  emit MouseDown(MouseButtonValue(e->button()), ShiftOf(e->modifiers()), UnmapX(p.x()),
                 UnmapY(p.y()));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint() - QPoint(border_, border_);
  emit MouseUp(MouseButtonValue(e->button()), ShiftOf(e->modifiers()), UnmapX(p.x()),
               UnmapY(p.y()));
  // The widget holds the mouse from press to release, so a release may arrive from outside it and
  // is then no click. MouseUp goes out before Click.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit Click();
}

// Replaces the second press of a double click, so that one emits no MouseDown; its release still
// passes through mouseReleaseEvent.
void PictureBox::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) emit DblClick();
}
