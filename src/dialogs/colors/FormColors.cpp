/*
 * Mixes one colour and moves it between the mixer, the palettes and the screen elements' settings.
 * ColorsLogic holds the mix and FormColors the widgets: clicks and bar movements go from the form
 * into the logic, which works out the parts and writes them back through ColorsControls. Taking a
 * colour splits it into parts, while a bar movement changes the parts and composes the colour
 * again. Setting a bar from code raises the same signal as dragging it, so the logic ignores bar
 * changes while it sets them itself. Show loads the palette and the starting grey.
 */
#include "dialogs/colors/FormColors.h"

#include "base/Format.h"
#include "dialogs/colors/ColorsNames.h"
#include "display/ScreenHandlers.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Mouse.h"
#include "platform/widgets/Place.h"
#include "platform/widgets/QtColour.h"
#include "state/MonitorState.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <utility>

// The toolkit's &H00BBGGRR& values, as the boxes were designed.
const std::array<std::int32_t, ColorsLogic::kBoxes> ColorsLogic::QuickPicks{
    0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000, 0x0000FF, 0x0040C0, 0x008080,
    0x00C040, 0x00FF00, 0x4000C0, 0x404080, 0x406060, 0x408040, 0x40C000, 0x800080,
    0x802A55, 0x804040, 0x80552A, 0x808000, 0xC00040, 0xC0152A, 0xC02020, 0xC02A15,
    0xC04000, 0x152AC0, 0x2A5580, 0xFF0000, 0x2A8055, 0x15C02A};

namespace {

// Three components of at most 255 each, 3 * 255 = 765, so white stands at the top of the total
// bar.
constexpr int kTotalTop = 765;
constexpr int kComponentTop = 255;

// Twips of the window.
constexpr int FormWidth = 9840;
constexpr int FormHeight = 6420;
constexpr int MixerLeft = 120;
constexpr int PreviewTop = 120;
constexpr int PreviewHeight = 720;
constexpr int BarTop = 1020;
constexpr int BarHeight = 4200;
// One pitch holds a bar, a gap and its level box: 255 + 60 + 300 = 615 of 840.
constexpr int BarPitch = 840;
constexpr int ScrollWidth = 255;
constexpr int LevelWidth = 300;
constexpr int NumberTop = BarTop + BarHeight + 60;
constexpr int PaletteLeft = 3600;
constexpr int BoxPitchX = 480;
constexpr int BoxPitchY = 390;
constexpr int BoxSize = 360;
constexpr int QuickCaptionTop = 120;
constexpr int UserCaptionTop = 2700;
constexpr int TargetLeft = 6720;
constexpr int TargetWidth = 3000;
constexpr int TargetHeight = 630;
constexpr int TargetPitch = 690;
constexpr int Row = 285;

// The index is the target number, so the order must match the cases of CommandGetColorClick and
// CommandSetColorClick.
const char* const TargetCaptions[ColorsLogic::kTargets] = {
    "Waveform Screens Color",  "ECG Trace/Digits Color",
    "IBP3/User IBP3 Color",    "Zilra Trace/Digits Color",
    "Resp Trace/Digits Color", "User (Resp) Color",
    "T1 Trace/Digits Color",   "Panel Color",
    "Seperator Panel Color"};

// Filling must be switched on, as a child widget otherwise leaves its Window colour undrawn. The
// mask hands ToQColor only the low 24 bits of a stored value.
void Paint(QWidget* w, std::int32_t colour) {
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, ToQColor(static_cast<BgrColour>(colour) & 0xFFFFFF));
  w->setPalette(p);
}

} // namespace

// Only stores what it is given: FormColors passes itself as controls before its widgets exist, so
// nothing here may call them.
ColorsLogic::ColorsLogic(MonitorState& state, std::function<ScreenHandlers&()> screen,
                         ColorsControls& controls, std::function<std::int32_t(int)> foreColour)
    : state_(state), screen_(std::move(screen)), controls_(controls),
      foreColour_(std::move(foreColour)) {}

void ColorsLogic::Load() {
  for (int i = 0; i < kBoxes; ++i) {
    userBoxes_[static_cast<std::size_t>(i)] =
        state_.colours.UserColors[static_cast<std::size_t>(i)];
    controls_.ShowUserBox(i, userBoxes_[static_cast<std::size_t>(i)]);
  }
  // Drops the previous mix, so each load starts from grey.
  TakeColour(kGrey);
}

// Anything outside 0 to 0xFFFFFF becomes grey first, so the shift for blue needs no mask. 0x0040C0
// gives red 0xC0 = 192, green 0x40 = 64, blue 0 and a total of 256.
void ColorsLogic::Split() {
  if (current_ > 0xFFFFFF || current_ < 0) current_ = kGrey;
  red_ = current_ & 0xFF;
  green_ = (current_ >> 8) & 0xFF;
  blue_ = current_ >> 16;
  total_ = red_ + green_ + blue_;
  Ratios();
}

// Keeps each component's share for later moves of the total bar. Black has no shares and would
// divide by zero, so it gets equal thirds: raising the total from 0 to 300 then gives 100 of each,
// a grey.
void ColorsLogic::Ratios() {
  if (total_ == 0) {
    r_ = g_ = b_ = 1.0f / 3;
    return;
  }
  r_ = static_cast<float>(red_) / static_cast<float>(total_);
  g_ = static_cast<float>(green_) / static_cast<float>(total_);
  b_ = static_cast<float>(blue_) / static_cast<float>(total_);
}

void ColorsLogic::ShowLevels() {
  controls_.ShowLevels(total_, red_, green_, blue_, current_);
}

// The form's setValue emits valueChanged inside this call. Without the flag, the total bar's
// change would come back through ScrollChanged and rescale the components before the other bars
// have their positions.
void ColorsLogic::SetScrollBars() {
  settingBars_ = true;
  controls_.SetScrollBars(total_, red_, green_, blue_);
  settingBars_ = false;
}

// Split runs first because it may replace the colour and sets the values that the two displays
// show.
void ColorsLogic::TakeColour(std::int32_t colour) {
  current_ = colour;
  Split();
  ShowLevels();
  SetScrollBars();
}

// A move of the total scales the components by the kept shares and does not renew the shares, so a
// saturated mix finds its way back. Red 200, green 50, blue 0 has shares 0.8, 0.2 and 0; a total
// of 500 gives 400 cut to 255, 100 and 0, and a return to 250 gives 200 and 50 again.
void ColorsLogic::ScrollChanged(int index, int value) {
  if (settingBars_) return;
  if (index == 0) {
    total_ = std::clamp(value, 0, kTotalTop);
    // The hue stays and the brightness scales; a large share saturates first.
    const auto scaled = [this](float ratio) {
      return std::min(kComponentTop,
                      RoundHalfEven(static_cast<double>(ratio * static_cast<float>(total_))));
    };
    red_ = scaled(r_);
    green_ = scaled(g_);
    blue_ = scaled(b_);
    // total_ stays at the bar's own value even when a component was cut, so it can exceed the sum
    // of the three: 500 against 355 in the example above.
    SetScrollBars();
  } else {
    const int v = std::clamp(value, 0, kComponentTop);
    if (index == 1) red_ = v;
    if (index == 2) green_ = v;
    if (index == 3) blue_ = v;
    total_ = red_ + green_ + blue_;
    Ratios();
  }
  // Composes what Split takes apart, with red in the low byte: 192 + 256 * 64 = 16576, which is
  // 0x0040C0.
  current_ = red_ + 256 * green_ + 65536 * blue_;
  ShowLevels();
}

void ColorsLogic::ColorBoxClick(int index) {
  if (index < 0 || index >= kBoxes) return;
  TakeColour(QuickPicks[static_cast<std::size_t>(index)]);
}

void ColorsLogic::ColorBoxUserMouseDown(int index, int button) {
  if (index < 0 || index >= kBoxes) return;
  const auto i = static_cast<std::size_t>(index);
  if (button == 1) {
    TakeColour(userBoxes_[i]);
    return;
  }
  // These three change together: the copy a later left click reads, the setting the next Load
  // reads, and the painted box.
  userBoxes_[i] = current_;
  state_.colours.UserColors[i] = current_;
  controls_.ShowUserBox(index, current_);
}

void ColorsLogic::CommandGetColorClick(int target) {
  const Settings& s = state_.settings;
  switch (target) {
  case 0:
    return TakeColour(s.GraphBackColor);
  case 6:
    return TakeColour(s.T1Color);
  case 7:
    return TakeColour(s.FrameBackColor);
  case 8:
    return TakeColour(s.SepFrameBackColor);
  default:
    // Targets 1 to 5 come from foreColour_ and not from the settings. Without that function, or
    // with an unknown target, the mix stays as it is.
    if (target >= 1 && target <= 5 && foreColour_) TakeColour(foreColour_(target));
    return;
  }
}

// Each setting is written before its applier runs, because the applier is passed no colour.
// screen_ is called on each Set and its result is not held, so the handlers need not exist when
// the dialog is built.
void ColorsLogic::CommandSetColorClick(int target) {
  Settings& s = state_.settings;
  const std::int32_t c = current_;
  ScreenHandlers& screen = screen_();
  switch (target) {
  case 0:
    s.GraphBackColor = c;
    return screen.SetGraphBackColor();
  case 1:
    s.ECGColor = c;
    return screen.SetECGcolor();
  case 2:
    // The user IBP3 window and the IBP3 labels share the colour.
    s.UserBP3Color = c;
    screen.SetUserBP3Color();
    s.BP3Color = c;
    return screen.SetBP3Color();
  case 3:
    s.ZilraColor = c;
    return screen.SetZilraColor();
  case 4:
    s.RespColor = c;
    return screen.SetRespColor();
  case 5:
    s.UserRespColor = c;
    return screen.SetUserRespColor();
  case 6:
    s.T1Color = c;
    return screen.SetT1Color();
  case 7:
    s.FrameBackColor = c;
    return screen.SetFrameBackColor();
  case 8:
    s.SepFrameBackColor = c;
    return screen.SetSepFrameBackColor();
  default:
    return;
  }
}

FormColors::FormColors(MonitorState& state, std::function<ScreenHandlers&()> screen,
                       std::function<std::int32_t(int)> foreColour, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state),
      logic_(state, std::move(screen), *this, std::move(foreColour)) {
  setObjectName(ColorsNames::FormColors);
  setWindowTitle(QStringLiteral("Color Setup"));
  PlaceTwips(this, 0, 0, FormWidth, FormHeight);
  setFixedSize(size());

  ColorBoxOut = MakeLabel(this, ColorsNames::ColorBoxOut, MixerLeft, PreviewTop, 4 * BarPitch - 240,
                          PreviewHeight);
  ColorBoxOut->setFrameShape(QFrame::Box);
  // In blue-green-red order, so 0x0000FF is red; the entries follow the bars: total, red, green,
  // blue.
  const std::int32_t levelColours[] = {0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000};
  for (int i = 0; i < 4; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const int left = MixerLeft + i * BarPitch;
    QScrollBar* bar = MakePlaced<QScrollBar>(this, IndexedName(ColorsNames::VScrollColor, i), left,
                                             BarTop, ScrollWidth, BarHeight);
    bar->setOrientation(Qt::Vertical);
    // The top is the largest value: drawn so, and the up keys and the wheel raise it.
    bar->setInvertedAppearance(true);
    bar->setInvertedControls(false);
    // The toolkit's arrows and trough still step toward the top's minimum; a step of the
    // mouse (a held press repeats it) is taken the other way, toward the end it stands at.
    connect(bar, &QAbstractSlider::actionTriggered, bar, [bar](int action) {
      // A step without a mouse button held, as from the keyboard, keeps its direction.
      if (QGuiApplication::mouseButtons() == Qt::NoButton) return;
      // At this signal Qt has moved the slider position but not yet value(), so old is the value
      // before the step. Setting the position replaces Qt's step: from 100, an Add that stood at
      // 101 becomes 99.
      const int old = bar->value();
      switch (action) {
      case QAbstractSlider::SliderSingleStepAdd:
        return bar->setSliderPosition(old - bar->singleStep());
      case QAbstractSlider::SliderSingleStepSub:
        return bar->setSliderPosition(old + bar->singleStep());
      case QAbstractSlider::SliderPageStepAdd:
        return bar->setSliderPosition(old - bar->pageStep());
      case QAbstractSlider::SliderPageStepSub:
        return bar->setSliderPosition(old + bar->pageStep());
      default:
        return;
      }
    });
    bar->setRange(0, i == 0 ? kTotalTop : kComponentTop);
    bar->setSingleStep(1);
    bar->setPageStep(i == 0 ? 50 : 25);
    connect(bar, &QScrollBar::valueChanged, this,
            [this, i](int value) { logic_.ScrollChanged(i, value); });
    VScrollColor[k] = bar;

    BoxColor[k] = MakeShape(this, IndexedName(ColorsNames::BoxColor, i), left + ScrollWidth + 60,
                            BarTop, LevelWidth, BarHeight);
    Paint(BoxColor[k], i == 0 ? 0x000000 : 0x808080);
    // A child of its box, so ShowLevels can place it in the box's own coordinates; it starts empty
    // at the bottom.
    BoxColorLevel[k] = MakePlaced<QFrame>(BoxColor[k], IndexedName(ColorsNames::BoxColorLevel, i),
                                          0, BarHeight, LevelWidth, 0);
    Paint(BoxColorLevel[k], levelColours[k]);
    LabelColor[k] = MakeLabel(this, IndexedName(ColorsNames::LabelColor, i), left, NumberTop,
                              BarPitch - 60, Row);
  }

  MakeLabel(this, {}, PaletteLeft, QuickCaptionTop, 6 * BoxPitchX, Row,
            QStringLiteral("Quick Pick Colors"));
  MakeLabel(this, {}, PaletteLeft, UserCaptionTop, 6 * BoxPitchX, 2 * Row,
            QStringLiteral("       User Palette           Left Click Gets    Right Click Sets"))
      ->setWordWrap(true);
  // The boxes fill columns of five from the top: box 7 stands in column 1, row 2, at left 3600 +
  // 480 = 4080 and 780 below the first row.
  for (int i = 0; i < ColorsLogic::kBoxes; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const int left = PaletteLeft + (i / 5) * BoxPitchX;
    const int row = (i % 5) * BoxPitchY;
    ColorBox[k] = MakeLabel(this, IndexedName(ColorsNames::ColorBox, i), left,
                            QuickCaptionTop + Row + 60 + row, BoxSize, BoxSize - 60);
    ColorBox[k]->setFrameShape(QFrame::Box);
    Paint(ColorBox[k], ColorsLogic::QuickPicks[k]);
    OnClick(ColorBox[k], [this, i] { logic_.ColorBoxClick(i); });
    ColorBoxUser[k] = MakeLabel(this, IndexedName(ColorsNames::ColorBoxUser, i), left,
                                UserCaptionTop + 2 * Row + 60 + row, BoxSize, BoxSize - 60);
    ColorBoxUser[k]->setFrameShape(QFrame::Box);
    OnPress(ColorBoxUser[k], [this, i](int button) { logic_.ColorBoxUserMouseDown(i, button); });
  }

  for (int t = 0; t < ColorsLogic::kTargets; ++t) {
    const auto k = static_cast<std::size_t>(t);
    QGroupBox* frame =
        MakeFrame(this, ColorsNames::TargetFrame[k], TargetLeft, 120 + t * TargetPitch, TargetWidth,
                  TargetHeight, QLatin1String(TargetCaptions[k]));
    CommandGetColor[k] = MakeButton(frame, IndexedName(ColorsNames::CommandGetColor, t), 120, 270,
                                    900, Row + 30, QStringLiteral("Get"));
    CommandSetColor[k] = MakeButton(frame, IndexedName(ColorsNames::CommandSetColor, t),
                                    TargetWidth - 1020, 270, 900, Row + 30, QStringLiteral("Set"));
    connect(CommandGetColor[k], &QPushButton::clicked, this,
            [this, t] { logic_.CommandGetColorClick(t); });
    connect(CommandSetColor[k], &QPushButton::clicked, this,
            [this, t] { logic_.CommandSetColorClick(t); });
  }
}

FormColors::~FormColors() = default;

void FormColors::Show() {
  // Showing a dialog that is already open keeps the mix in progress.
  if (!loaded_) {
    logic_.Load();
    loaded_ = true;
  }
  show();
}

void FormColors::BringToFront() {
  raise();
  activateWindow();
}

void FormColors::closeEvent(QCloseEvent* event) {
  event->accept();
  // Makes the next Show read UserColors again and start from grey.
  loaded_ = false;
  state_.session.MainToBack = true;
}

void FormColors::ShowLevels(int total, int red, int green, int blue, std::int32_t colour) {
  const int values[] = {total, red, green, blue};
  for (int i = 0; i < 4; ++i) {
    const auto k = static_cast<std::size_t>(i);
    LabelColor[k]->setText(QString::number(values[i]));
    // Filled from the bottom up in proportion.
    const int height = BoxColor[k]->height();
    // Multiplied before dividing, as the integer quotient alone would be 0 below the top. In a box
    // 280 pixels high, red 128 fills 280 * 128 / 255 = 140.
    const int filled = height * values[i] / (i == 0 ? kTotalTop : kComponentTop);
    BoxColorLevel[k]->setGeometry(0, height - filled, BoxColor[k]->width(), filled);
  }
  Paint(ColorBoxOut, colour);
}

void FormColors::SetScrollBars(int total, int red, int green, int blue) {
  const int values[] = {total, red, green, blue};
  for (int i = 0; i < 4; ++i)
    VScrollColor[static_cast<std::size_t>(i)]->setValue(values[i]);
}

void FormColors::ShowUserBox(int index, std::int32_t colour) {
  Paint(ColorBoxUser[static_cast<std::size_t>(index)], colour);
}
