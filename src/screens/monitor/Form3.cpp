#include "screens/monitor/Form3.h"

#include "base/CodePage.h"
#include "display/ScreenLabelTables.h"
#include "display/SweepTables.h"
#include "platform/Timer.h"
#include "platform/widgets/PictureBox.h"
#include "platform/widgets/Place.h"
#include "platform/widgets/QtColour.h"
#include "screens/monitor/DisplayFreeze.h"
#include "screens/monitor/Form3Names.h"
#include "screens/monitor/TestPanelFrame.h"
#include "screens/monitor/UserPanels.h"
#include "session/setup/CaptureSetup.h"
#include "state/MonitorState.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <stdexcept>

using namespace Form3Names;

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kWidthTwips = Form3::kWidthPixels * kTwipsPerPixel;
// Inside a window frame: the scale labels at the left edge, the trace picture after them and
// the numerics in a column at the right.
constexpr int kScaleWidth = 570;
constexpr int kPictureLeft = 600;
constexpr int kPictureTop = 60;
constexpr int kPictureWidth = 904 * kTwipsPerPixel; // 900 columns and the border
constexpr int kRightLeft = kPictureLeft + kPictureWidth + 90;
constexpr int kRightWidth = kWidthTwips - kRightLeft - 60;
constexpr int kRow = 285;
constexpr int kLabelHeight = 270;
// Below the window stack: the message row, then the button row.
constexpr int kMessageRowTop = 718 * kTwipsPerPixel;
constexpr int kButtonRowTop = 746 * kTwipsPerPixel;
constexpr int kButtonWidth = 1200;
constexpr int kButtonHeight = 375;
// The temperature plot pictures in their normal form.
constexpr int kTscreenHeight = 825;

QString Text(const char* text) {
  return QString::fromLatin1(text);
}

// A row of the right-hand column, in twips.
int RowTop(int row) {
  return kPictureTop + row * kRow;
}

int Px(int twips) {
  return twips / kTwipsPerPixel;
}

void SetWidgetText(QWidget* w, const QString& text) {
  if (auto* label = qobject_cast<QLabel*>(w))
    label->setText(text);
  else if (auto* button = qobject_cast<QAbstractButton*>(w))
    button->setText(text);
  else if (auto* box = qobject_cast<QLineEdit*>(w))
    box->setText(text);
  else
    throw std::logic_error("the control " + w->objectName().toStdString() + " has no caption");
}

// The text colour of labels, buttons and boxes alike, or their background.
void SetForeRoles(QPalette& p, BgrColour colour) {
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
    p.setColor(role, ToQColor(colour));
}
void SetBackRoles(QPalette& p, BgrColour colour) {
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
    p.setColor(role, ToQColor(colour));
}

void SetWidgetColours(QWidget* w, BgrColour fore, BgrColour back) {
  QPalette palette = w->palette();
  SetForeRoles(palette, fore);
  SetBackRoles(palette, back);
  w->setPalette(palette);
}

} // namespace

Form3::Form3(MonitorState& state, const MonitorCore::Platform& platform, SetupRecord& setupImage,
             const QString& programFolder, int versionMajor, int versionMinor, QWidget* parent)
    : QWidget(parent), state_(state), setupImage_(setupImage), versionMajor_(versionMajor),
      versionMinor_(versionMinor), core_(state, platform, *this, setupImage, programFolder,
                                         ProgramVersionOf(versionMajor, versionMinor)) {
  setObjectName(QStringLiteral("Form3"));
  resize(kWidthPixels, kHeightPixels);
  BuildFrames();
  BuildTopLevelLabels();
  BuildButtonRow();
  BuildTestPanel(*this, core_);
  core_.Playback.ClearPictures = [this] { ClearPictures(); };
  core_.Playback.FocusDummy = [this] { FocusDummy(); };
  // The widgets follow their models at the screen's pace, never per frame.
  connect(&refresh_, &QTimer::timeout, this, [this] { RefreshScreen(); });
  refresh_.start(kRefreshMs);
  RefreshScreen();
}

Form3::~Form3() {
  refresh_.stop();
  core_.Stop();
}

// ---------------------------------------------------------------------------------------------
// Building

QFrame* Form3::MakeFrame(const QString& name, int heightPixels) {
  QFrame* frame = MakeShape(this, name, 0, 0, kWidthTwips, heightPixels * kTwipsPerPixel);
  frame->hide();
  return controls_.Add(frame);
}

PictureBox* Form3::MakePicture(QWidget* parent, const QString& name, int left, int top, int rows) {
  PictureBox* p = ::MakePicture(parent, name, left, top, 0, 0);
  p->resize(SweepTables::kSweepColumns + 2 * p->BorderWidth(), rows + 2 * p->BorderWidth());
  p->SetBackColor(static_cast<BgrColour>(state_.settings.GraphBackColor));
  pictures_.push_back(p);
  return controls_.Add(p);
}

void Form3::Bind(LabelModel& model, QWidget* widget) {
  labelBindings_.push_back({&model, widget, ~0u});
  modelled_.insert(widget, &model);
}

void Form3::Bind(const MessageLabelModel& model, QWidget* widget) {
  widget->setAutoFillBackground(true);
  messageBindings_.push_back({&model, widget, ~0u, ~0u, ~0u});
}

void Form3::Bind(const PictureVisibility& model, QWidget* widget) {
  pictureBindings_.push_back({&model, widget, ~0u});
}

void Form3::BuildFrames() {
  DisplayDriver& d = core_.Driver;
  MonitorNumerics& n = d.Numerics;
  auto right = [this](QWidget* f, const QString& name, int column, int row, int columns = 1) {
    const int width = kRightWidth / columns;
    return MakeLabel(f, name, kRightLeft + column * width, RowTop(row), width - 30, kLabelHeight);
  };
  // A static caption of the right-hand column: three columns, caption, digits and unit.
  auto caption = [&right](QWidget* f, const QString& name, int column, int row, const char* text) {
    right(f, name, column, row, 3)->setText(QString::fromLatin1(text));
  };
  auto gateStrip = [&](QLatin1String frameName, QLatin1String picture, QLatin1String source,
                       QLatin1String rate, QLatin1String grid, QLatin1String white,
                       QLatin1String red, LabelModel& gridModel) {
    QFrame* f = MakeFrame(frameName, 45);
    PictureBox* p = MakePicture(f, picture, kPictureLeft, kPictureTop, kGateStripRows);
    MakeLabel(f, source, kPictureLeft, 300, 3000, kLabelHeight);
    MakeLabel(f, rate, 3700, 300, 1500, kLabelHeight);
    Bind(gridModel, MakeLabel(f, grid, 5300, 300, 3600, kLabelHeight));
    QLabel* w = MakeLabel(f, white, 9000, 300, 300, kLabelHeight);
    QLabel* r = MakeLabel(f, red, 9400, 300, 300, kLabelHeight);
    SetWidgetColours(w, Bgr::Black, Bgr::White);
    SetWidgetColours(r, Bgr::Black, Bgr::Red);
    return p;
  };

  // The window frames, in their stacking order.
  d.CardioGateScreen =
      gateStrip(FrameCardioSweepGate, CardioGateScreen, LabelCardioGateSource, LabelCSweepRate,
                LabelHorizGridC, LabelCardioWhiteBox, LabelCardioRedBox, d.Clocks.LabelHorizGridC);

  static constexpr std::array<int, 4> kEcgFrameHeights{436, 235, 229, 127};
  for (int k = 0; k < 4; ++k) {
    QFrame* f = MakeFrame(IndexedName(FrameECG, k), kEcgFrameHeights[static_cast<std::size_t>(k)]);
    const int rows = (k == 0 || k == 2) ? kEcgFullRows : kEcgHalfRows;
    const int pictureTwips = (rows + 4) * kTwipsPerPixel;
    d.Ecg.ECGscreen[static_cast<std::size_t>(k)] =
        MakePicture(f, IndexedName(ECGscreen, k), kPictureLeft, kPictureTop, rows);
    MakeLabel(f, IndexedName(LabelECGscalePlus, k), 0, kPictureTop, kScaleWidth, kLabelHeight);
    MakeLabel(f, IndexedName(LabelECGscaleMinus, k), 0, kPictureTop + pictureTwips - kLabelHeight,
              kScaleWidth, kLabelHeight);
    if (k < 2) {
      const int lowerTop = kPictureTop + pictureTwips + 30;
      d.Ecg.ECG2screen[static_cast<std::size_t>(k)] =
          MakePicture(f, IndexedName(ECG2screen, k), kPictureLeft, lowerTop, rows);
      MakeLabel(f, IndexedName(LabelECG2scalePlus, k), 0, lowerTop, kScaleWidth, kLabelHeight);
      MakeLabel(f, IndexedName(LabelECG2scaleMinus, k), 0, lowerTop + pictureTwips - kLabelHeight,
                kScaleWidth, kLabelHeight);
    }
    caption(f, IndexedName(LabelECG, k), 0, 0, "ECG");
    Bind(n.Ecg.LabelHRdigits[static_cast<std::size_t>(k)],
         right(f, IndexedName(LabelHRdigits, k), 1, 0, 3));
    caption(f, IndexedName(LabelECG_BPM, k), 2, 0, "BPM");
    if (k < 3) {
      caption(f, IndexedName(LabelECGperiod, k), 0, 1, "Period");
      Bind(n.Ecg.LabelECGperiodDigits[static_cast<std::size_t>(k)],
           right(f, IndexedName(LabelECGperiodDigits, k), 1, 1, 3));
      caption(f, IndexedName(labelECGms, k), 2, 1, "ms");
    }
  }

  {
    QFrame* f = MakeFrame(FrameIBP, 201);
    d.Ibp.IBPscreen = MakePicture(f, IBPscreen, kPictureLeft, kPictureTop, 151);
    MakeLabel(f, LabelIBPmax, 0, kPictureTop, kScaleWidth, kLabelHeight);
    MakeLabel(f, labelIBPzero, 0, 2205, kScaleWidth, kLabelHeight, QStringLiteral("  0 -"))->hide();
    MakeLabel(f, LabelIBPmin, 0, 2205, kScaleWidth, kLabelHeight);
    // One channel's digits show at a time, all at one place.
    caption(f, LabelIBP, 0, 2, "IBP");
    caption(f, LabelIBPmmHgSD, 2, 2, "mmHg S/D");
    caption(f, LabelIBPmmHg, 2, 3, "mmHg");
    caption(f, LabelIBP_BPM, 2, 4, "BPM");
    caption(f, LabelIBPperiod, 0, 5, "Period");
    caption(f, LabelIBPms, 2, 5, "ms");
    for (int ch = 0; ch < 3; ++ch) {
      const auto i = static_cast<std::size_t>(ch);
      const QString number = QString::number(ch + 1);
      const int width = kRightWidth / 3;
      MakeButton(f, QStringLiteral("CmdIBP") + number, kRightLeft + ch * width, kPictureTop,
                 width - 30, 300, QStringLiteral("BP") + number);
      MakeLabel(f, LabelIBP + number, kRightLeft + ch * width, RowTop(1), width - 30, kLabelHeight,
                QStringLiteral("BP") + number);
      Bind(n.Ibp.LabelIBPsys_diaDigits[i],
           right(f, IndexedName(LabelIBPsys_diaDigits, ch), 1, 2, 3));
      Bind(n.Ibp.LabelIBPmeanDigits[i], right(f, IndexedName(LabelIBPmeanDigits, ch), 1, 3, 3));
      Bind(n.Ibp.LabelIBPRateDigits[i], right(f, IndexedName(LabelIBPRateDigits, ch), 1, 4, 3));
      Bind(n.Ibp.LabelIBPperiodDigits[i], right(f, IndexedName(LabelIBPperiodDigits, ch), 1, 5, 3));
    }
  }

  {
    QFrame* f = MakeFrame(FrameNIBP, 47);
    auto* box = new QLineEdit(QStringLiteral("10"), f);
    box->setObjectName(boxNIBPtmr);
    box->setMaxLength(2);
    SetWidgetColours(box, Bgr::Black, 0xE0E0E0);
    PlaceTwips(box, kPictureLeft, kPictureTop, 450, 300);
    AddControl(box->objectName(), box);
    auto* shape = new QFrame(f);
    shape->setObjectName(shapeNIBPauto);
    shape->setFrameShape(QFrame::Box);
    shape->setAutoFillBackground(true);
    SetWidgetColours(shape, 0x0000C0, 0x0000C0);
    PlaceTwips(shape, 1140, kPictureTop - 30, 1260, 360);
    AddControl(shape->objectName(), shape);
    static constexpr std::array<const char*, 3> kNibpCaptions{"BP Auto", "BP Stat", "BP STOP"};
    for (int i = 0; i < 3; ++i)
      MakeButton(f, IndexedName(cmdNIBP, i), 1170 + i * 1290, kPictureTop, 1200, 300,
                 Text(kNibpCaptions[static_cast<std::size_t>(i)]));
    for (int i = 0; i < 7; ++i) {
      QLabel* label =
          MakeLabel(f, IndexedName(LabelNIBP, i), 5100 + i * 1500, kPictureTop, 1440, kLabelHeight);
      if (i == 4) Bind(core_.Link.Tick.Labels.LabelNIBP4, label);
    }
    for (int i = 0; i < 5; ++i) {
      QLabel* digits = MakeLabel(f, IndexedName(LabelNIBPdigits, i), 5100 + i * 1500, RowTop(1),
                                 1440, kLabelHeight);
      if (i == 0) Bind(core_.Link.Tick.Labels.LabelNIBPdigits0, digits);
      if (i == 2) Bind(d.Nibp.LabelNIBPdigits2, digits);
      if (i == 3) Bind(d.Nibp.LabelNIBPdigits3, digits);
      if (i == 4) Bind(d.Nibp.LabelNIBPdigits4, digits);
    }
  }

  {
    QFrame* f = MakeFrame(FrameUserBP3, 123);
    d.UserBP3.UserBP3Screen = MakePicture(f, UserBP3Screen, kPictureLeft, kPictureTop, 101);
    Bind(d.UserBP3.LabelUserBP3Top,
         MakeLabel(f, LabelUserBP3Top, 0, kPictureTop, kScaleWidth, kLabelHeight));
    Bind(d.UserBP3.LabelUserBP3Bottom,
         MakeLabel(f, LabelUserBP3Bottom, 0, 1335, kScaleWidth, kLabelHeight));
    Bind(d.UserBP3.LabelUserBP3, right(f, LabelUserBP3, 0, 0, 3));
    Bind(n.UserBP3.LabelUserBP3Digits, right(f, LabelUserBP3Digits, 1, 0, 3));
    Bind(d.UserBP3.LabelUserBP3units, right(f, LabelUserBP3units, 2, 0, 3));
    Bind(n.UserBP3.LabelUserBP3PeriodDigits, right(f, LabelUserBP3PeriodDigits, 1, 1, 3));
    caption(f, LabelUserBP3ms, 2, 1, "ms");
    caption(f, LabelUserBP3_BPM, 2, 2, "BPM");
  }

  {
    QFrame* f = MakeFrame(FramePOX, 98);
    d.Pleth.POXscreen = MakePicture(f, POXscreen, kPictureLeft, kPictureTop, 64);
    Bind(n.Pox.LabelPOXsig, MakeLabel(f, LabelPOXsig, 0, kPictureTop, kScaleWidth, kLabelHeight));
    caption(f, LabelPOX, 0, 0, "Pulse");
    Bind(n.Pox.LabelPOXRdigits, right(f, LabelPOXRdigits, 1, 0, 3));
    caption(f, LabelPOX_BPM, 2, 0, "BPM");
    Bind(n.Pox.LabelSpO2digits, right(f, LabelSpO2digits, 1, 1, 3));
    caption(f, LabelPOXPct, 2, 1, "%SpO2");
    QPushButton* scale = MakeButton(f, cmdPOXscaleAutoManual, kRightLeft, RowTop(2), 900, 300,
                                    QStringLiteral("Scale"));
    Bind(n.Pox.cmdPOXscaleAutoManual, scale);
    Bind(n.Pox.LabelPOXauto,
         MakeLabel(f, LabelPOXauto, kRightLeft, RowTop(2) + 30, kRightWidth, kLabelHeight));
  }

  d.RespGateScreen =
      gateStrip(FrameRespSweepGate, RespGateScreen, LabelRespGateSource, LabelRSweepRate,
                LabelHorizGridR, LabelRespWhiteBox, LabelRespRedBox, d.Clocks.LabelHorizGridR);

  {
    QFrame* f = MakeFrame(FrameZilra, 123);
    d.Zilra.ZilraScreen = MakePicture(f, ZilraScreen, kPictureLeft, kPictureTop, 101);
    MakeLabel(f, LabelZilraPlus, 0, kPictureTop, kScaleWidth, kLabelHeight);
    MakeLabel(f, LabelZilraMinus, 0, 1335, kScaleWidth, kLabelHeight);
    caption(f, LabelZilra, 0, 0, "Zilra");
    Bind(n.Zilra.LabelZilraRateDigits, right(f, LabelZilraRateDigits, 1, 0, 3));
    caption(f, LabelZilraRateUnits, 2, 0, "Breaths/min");
    Bind(n.Zilra.LabelZilraPeriodDigits, right(f, LabelZilraPeriodDigits, 1, 1, 3));
    caption(f, LabelZilra_ms, 2, 1, "ms");
  }

  {
    QFrame* f = MakeFrame(FrameResp, 123);
    d.Resp.RespScreen = MakePicture(f, RespScreen, kPictureLeft, kPictureTop, 101);
    caption(f, LabelResp, 0, 0, "Resp");
    Bind(n.Resp.LabelRespRateDigits, right(f, LabelRespRateDigits, 1, 0, 3));
    caption(f, LabelRespRateUnits, 2, 0, "Breaths/min");
    Bind(n.Resp.LabelRespPeriodDigits, right(f, LabelRespPeriodDigits, 1, 1, 3));
    caption(f, LabelResp_ms, 2, 1, "ms");
    Bind(n.Resp.LabelResp_Gain, right(f, LabelResp_Gain, 0, 2, 3));
    Bind(n.Resp.LabelRespGain, right(f, LabelRespGain, 1, 2, 3));
    QPushButton* hold =
        MakeButton(f, cmdRespGainAutoHold, kRightLeft, RowTop(3), 900, 300, QStringLiteral("Auto"));
    Bind(n.Resp.cmdRespGainAutoHold, hold);
    Bind(n.Resp.LabelRespGainAutoHold, MakeLabel(f, LabelRespGainAutoHold, kRightLeft + 960,
                                                 RowTop(3), kRightWidth - 960, kLabelHeight));
  }

  {
    QFrame* f = MakeFrame(FrameCapno, 136);
    d.Capno.CapnoScreen = MakePicture(f, CapnoScreen, kPictureLeft, kPictureTop, 101);
    Bind(d.Capno.LabelCapnoTop,
         MakeLabel(f, LabelCapnoTop, 0, kPictureTop, kScaleWidth, kLabelHeight));
    Bind(d.Capno.LabelCapnoUnits,
         MakeLabel(f, LabelCapnoUnits, 0, 1335, kScaleWidth, kLabelHeight));
    // Captions in the left column, their readouts beside them; the bottom row (3..5, the
    // inspired CO2 and the period) goes in the short capnograph.
    for (int i = 0; i < 7; ++i)
      Bind(d.Capno.LabelCapno[static_cast<std::size_t>(i)],
           right(f, IndexedName(LabelCapno, i), i < 4 ? 0 : 2, i < 4 ? i : i - 3, 3));
    Bind(n.Capno.LabelCapno_EtCO2, right(f, LabelCapno_EtCO2, 1, 2, 3));
    Bind(n.Capno.LabelCapnoRateDigits, right(f, LabelCapnoRateDigits, 1, 1, 3));
    Bind(n.Capno.LabelCapno_InspCO2, right(f, LabelCapno_InspCO2, 1, 3, 3));
    Bind(n.Capno.LabelCapno_prd, right(f, LabelCapno_prd, 1, 4, 3));
    Bind(n.Capno.LabelUsingManualAP, right(f, LabelUsingManualAP, 2, 0, 3));
  }

  {
    QFrame* f = MakeFrame(FrameUserResp, 123);
    d.UserResp.UserRespScreen = MakePicture(f, UserRespScreen, kPictureLeft, kPictureTop, 101);
    Bind(d.UserResp.LabelUserRespTop,
         MakeLabel(f, LabelUserRespTop, 0, kPictureTop, kScaleWidth, kLabelHeight));
    Bind(d.UserResp.LabelUserRespBottom,
         MakeLabel(f, LabelUserRespBottom, 0, 1335, kScaleWidth, kLabelHeight));
    right(f, LabelUserResp, 0, 0, 2);
    right(f, LabelUserRespUnits, 1, 0, 2);
    Bind(n.UserResp.LabelUserRespRateDigits, right(f, LabelUserRespRateDigits, 0, 1, 2));
    right(f, LabelUserRespRateUnits, 1, 1, 2)->setText(QStringLiteral("Breaths/min"));
    Bind(core_.Link.Tick.Labels.LabelUserRespPeriodDigits,
         right(f, LabelUserRespPeriodDigits, 0, 2, 2));
    right(f, LabelUserResp_ms, 1, 2, 2)->setText(QStringLiteral("ms"));
  }

  {
    QFrame* f = MakeFrame(FrameVent, 31);
    VentilatorDisplay& v = d.Ventilator;
    const std::array<std::pair<QLatin1String, LabelModel*>, 5> vent{
        {{LabelVentRate, &v.LabelVentRate},
         {LabelVentMV, &v.LabelVentMV},
         {LabelVentIE, &v.LabelVentIE},
         {LabelVentTV, &v.LabelVentTV},
         {LabelVentFlow, &v.LabelVentFlow}}};
    for (std::size_t i = 0; i < vent.size(); ++i)
      Bind(*vent[i].second, MakeLabel(f, vent[i].first, kPictureLeft + static_cast<int>(i) * 2700,
                                      kPictureTop, 2640, kLabelHeight));
  }

  {
    QFrame* f = MakeFrame(FrameTemps, 87);
    TempTrend& t = d.Temps.Trend;
    for (int i = 0; i < 2; ++i) {
      PictureBox* p = MakePicture(f, IndexedName(Tscreen, i), kPictureLeft, kPictureTop, 0);
      p->resize(p->width(), Px(kTscreenHeight));
      t.Tscreen[static_cast<std::size_t>(i)] = p;
      Bind(t.TscreenVisible[static_cast<std::size_t>(i)], p);
    }
    Bind(t.LabelT_Top, MakeLabel(f, LabelT_Top, 0, kPictureTop, kScaleWidth, kLabelHeight));
    Bind(t.LabelT_Bottom, MakeLabel(f, LabelT_Bottom, 0, 720, kScaleWidth, kLabelHeight));
    MakeLabel(f, LabelT_TimeLegend, kPictureLeft, 1020, 2340, kLabelHeight,
              QStringLiteral("5 minutes"));
    for (int i = 0; i < kTempSlots; ++i)
      Bind(d.Temps.LabelTpush[static_cast<std::size_t>(i)],
           MakeLabel(f, IndexedName(LabelTpush, i), 3000 + i * 1500, 1020, 1440, kLabelHeight));
    MakeLabel(f, LabelT_Instruct, 12000, 1020, 2160, kLabelHeight,
              QStringLiteral("Left Click View/Select   Right Click Hides"));
    MakeLabel(f, LabelT, kRightLeft, kPictureTop, 1200, kLabelHeight, QStringLiteral("T1"));
    Bind(d.Temps.LabelBigTdigits,
         MakeLabel(f, LabelBigTdigits, kRightLeft, RowTop(1), 2100, 2 * kLabelHeight));
    MakeLabel(f, LabelT_DegreeSign, kRightLeft + 2160, 855, 240, kLabelHeight,
              QString(QChar(0xB0)));
    Bind(d.Temps.LabelT_CF, MakeLabel(f, LabelT_CF, kRightLeft + 2400, 855, 300, kLabelHeight));
  }
}

void Form3::BuildTopLevelLabels() {
  OneSecLabels& tick = core_.Link.Tick.Labels;
  QLabel* message = MakeLabel(this, MessageBox, 0, kMessageRowTop, 9000, 360);
  message->setAlignment(Qt::AlignCenter);
  Bind(core_.Link.Messages.MessageBox, message);
  Bind(tick.LabelDateTime, MakeLabel(this, LabelDateTime, 9150, kMessageRowTop, 3300, 360));
  QLabel* sw = MakeLabel(this, LabelSW, 12600, kMessageRowTop, 1500, 360);
  Bind(tick.LabelSW, sw);
  ::OnClick(sw, [this] {
    if (core_.Link.Tick.LabelSWClick()) FocusDummy();
  });
  MakeLabel(this, ImageHeartFilled, 14400, kMessageRowTop, 360, 360, QString(QChar(0x2665)))
      ->hide();
  MakeLabel(this, ImageLungFilled, 14850, kMessageRowTop, 360, 360, QStringLiteral("L"))->hide();

  // The user channels' set-up panels and the IBP calibration entry, shown over the windows.
  BuildUserPanels(*this);

  // The trend menu and the event comment, above the button row.
  auto* trend = new QFrame(this);
  trend->setObjectName(FrameTrend);
  trend->setFrameShape(QFrame::Box);
  trend->setAutoFillBackground(true);
  PlaceTwips(trend, 0, kMessageRowTop - 1500, 5400, 1440);
  trend->hide();
  AddControl(trend->objectName(), trend);
  MakeLabel(trend, LabelTrend, 60, 60, 5280, kLabelHeight);
  for (int i = 0; i < 3; ++i)
    MakeButton(trend, IndexedName(CmdTrend, i), 60, 390 + i * 330, 5280, 300, {});

  auto* event = new QFrame(this);
  event->setObjectName(FrameEvent);
  event->setFrameShape(QFrame::Box);
  event->setAutoFillBackground(true);
  PlaceTwips(event, 5520, kMessageRowTop - 900, 7200, 840);
  event->hide();
  AddControl(event->objectName(), event);
  MakeLabel(event, LabelEventCaption, 60, 60, 2400, kLabelHeight, QStringLiteral("Event Comment"));
  MakeLabel(event, LabelEventNum, 2520, 60, 1200, kLabelHeight);
  auto* comment = new QLineEdit(event);
  comment->setObjectName(boxEventComment);
  comment->setMaxLength(EventFrameModel::CommentMaxLength);
  PlaceTwips(comment, 60, 390, 7080, 360);
  AddControl(comment->objectName(), comment);
  connect(comment, &QLineEdit::textEdited, this, [this](const QString& text) {
    EventFrameModel& m = core_.Events.FrameEvent;
    m.SetComment(text);
    eventFrameShown_ = m.Revision; // what the box shows already
  });
}

void Form3::BuildButtonRow() {
  // Slots along the bottom edge; the playback's buttons take the first slots and the rest move
  // right by one button at the first playback start.
  auto slotLeft = [](int slot) { return 60 + slot * (kButtonWidth + 30); };
  QPushButton* dummy =
      MakeButton(this, cmdDummy, 0, kButtonRowTop - 30, 15, 15, QStringLiteral("Dummy"));
  dummy->setFlat(true);
  const std::array<std::pair<QLatin1String, const char*>, 3> live{
      {{CmdSnapShot, "SnapShot"}, {CmdTrendMenu, "&Trend"}, {cmdEvent, "Event"}}};
  for (int i = 0; i < 3; ++i)
    MakeButton(this, live[static_cast<std::size_t>(i)].first, slotLeft(i), kButtonRowTop,
               kButtonWidth, kButtonHeight, Text(live[static_cast<std::size_t>(i)].second));
  const std::array<std::pair<QLatin1String, const char*>, 3> playback{
      {{CmdSetUp, "Set-Up"}, {CmdReRun, "ReRun"}, {CmdExport, "Export"}}};
  for (int i = 0; i < 3; ++i)
    MakeButton(this, playback[static_cast<std::size_t>(i)].first, slotLeft(i), kButtonRowTop,
               kButtonWidth, kButtonHeight, Text(playback[static_cast<std::size_t>(i)].second))
        ->hide();
  const std::array<std::pair<QLatin1String, const char*>, 10> rest{{{CmdPrint, "&Print"},
                                                                    {cmdGating, "&Gating"},
                                                                    {cmdSysInfo, "Sys &Info"},
                                                                    {cmdBrkOut, "BrkOut"},
                                                                    {cmdColors, "Colors"},
                                                                    {cmdTestView, "Test"},
                                                                    {CmdHeat, "Heater"},
                                                                    {cmdCharger, "Charger"},
                                                                    {cmdAlarms, "&Alarms"},
                                                                    {cmdFreeze, "Freeze"}}};
  for (int i = 0; i < 10; ++i)
    MakeButton(this, rest[static_cast<std::size_t>(i)].first, slotLeft(3 + i), kButtonRowTop,
               kButtonWidth, kButtonHeight, Text(rest[static_cast<std::size_t>(i)].second));
  // Enabled by the test panel and test mode.
  Control(CmdPrint)->setEnabled(false);
  Control(cmdTestView)->setEnabled(false);

  auto* snap = static_cast<QPushButton*>(Control(CmdSnapShot));
  connect(snap, &QPushButton::clicked, this, [this, dummy] {
    dummy->setFocus();
    core_.Snapshots.CmdSnapShotClick();
  });
  connect(static_cast<QPushButton*>(Control(CmdSetUp)), &QPushButton::clicked, this, [this, dummy] {
    dummy->setFocus();
    if (state_.session.DisplayFrozen) Thaw();
    ReturnToSetupScreen();
  });
  OnPress(CmdReRun, [this](int button) { core_.Playback.CmdReRun(button == 1); });
}

// ---------------------------------------------------------------------------------------------
// Controls by name

void Form3::FocusDummy() {
  Control(cmdDummy)->setFocus();
}

void Form3::SetBackColor(const QString& control, BgrColour colour) {
  QWidget* w = Control(control);
  if (LabelModel* m = modelled_.value(w, nullptr)) return m->SetBackColor(colour);
  if (auto* p = qobject_cast<PictureBox*>(w)) return p->SetBackColor(colour);
  w->setAutoFillBackground(true);
  QPalette palette = w->palette();
  SetBackRoles(palette, colour);
  w->setPalette(palette);
}

void Form3::SetForeColor(const QString& control, BgrColour colour) {
  QWidget* w = Control(control);
  if (LabelModel* m = modelled_.value(w, nullptr)) return m->SetForeColor(colour);
  if (auto* p = qobject_cast<PictureBox*>(w)) return p->SetForeColor(colour);
  QPalette palette = w->palette();
  SetForeRoles(palette, colour);
  w->setPalette(palette);
}

void Form3::SetVisible(const QString& control, bool visible) {
  QWidget* w = Control(control);
  if (LabelModel* m = modelled_.value(w, nullptr)) return m->SetVisible(visible);
  w->setVisible(visible);
}

void Form3::SetCaption(const QString& control, const QString& caption) {
  QWidget* w = Control(control);
  if (LabelModel* m = modelled_.value(w, nullptr)) return m->SetText(caption);
  SetWidgetText(w, caption);
}

void Form3::SetTop(const QString& control, int twips) {
  QWidget* w = Control(control);
  w->move(w->x(), Px(twips));
}

QString Form3::Caption(const QString& control) const {
  QWidget* w = Control(control);
  if (LabelModel* m = modelled_.value(w, nullptr)) return m->Text;
  return w->property("text").toString();
}

// ---------------------------------------------------------------------------------------------
// The screen receiver

void Form3::SetMonitorCaption(const QString& caption) {
  setWindowTitle(caption);
}

void Form3::SendMonitorToBack() {
  lower();
}

void Form3::RegisterScreenHandlers(ScreenHandlers& handlers) {
  handlers_.Register(handlers);
}

ScreenHandlers& Form3::Handlers() {
  return *handlers_;
}

// ---------------------------------------------------------------------------------------------
// Refresh

void Form3::RefreshScreen() {
  for (ModelBinding& b : labelBindings_) {
    if (b.Model->Revision == b.Shown) continue;
    b.Shown = b.Model->Revision;
    SetWidgetText(b.Widget, b.Model->Text);
    if (b.Model->HasBackColor) {
      SetWidgetColours(b.Widget, b.Model->ForeColor, b.Model->BackColor);
    } else {
      QPalette palette = b.Widget->palette();
      SetForeRoles(palette, b.Model->ForeColor);
      b.Widget->setPalette(palette);
    }
    b.Widget->setVisible(b.Model->Visible);
  }
  for (MessageBinding& b : messageBindings_) {
    if (b.Model->Revision != b.Shown) {
      b.Shown = b.Model->Revision;
      SetWidgetText(b.Widget, b.Model->Text);
    }
    // The colours carry no revision of their own: compare them.
    if (b.Model->ForeColor != b.Fore || b.Model->BackColor != b.Back) {
      b.Fore = b.Model->ForeColor;
      b.Back = b.Model->BackColor;
      SetWidgetColours(b.Widget, b.Fore, b.Back);
    }
  }
  for (PictureBinding& b : pictureBindings_) {
    if (b.Model->Revision == b.Shown) continue;
    b.Shown = b.Model->Revision;
    b.Widget->setVisible(b.Model->Visible && tempPlotParts_);
  }
  const PacketDecoder& decoder = core_.Link.Decoder;
  if (int heart = decoder.ImageHeartFilledVisible ? 1 : 0; heart != heartShown_) {
    heartShown_ = heart;
    Control(ImageHeartFilled)->setVisible(heart != 0);
  }
  if (int lung = decoder.ImageLungFilledVisible ? 1 : 0; lung != lungShown_) {
    lungShown_ = lung;
    Control(ImageLungFilled)->setVisible(lung != 0);
  }
  const SnapShotButtonModel& snap = core_.Snapshots.CmdSnapShot;
  if (snap.Revision != snapButtonShown_) {
    snapButtonShown_ = snap.Revision;
    Control(CmdSnapShot)->setEnabled(snap.Enabled);
  }
  RefreshTrendMenu();
  RefreshEventFrame();
}

void Form3::RefreshTrendMenu() {
  const TrendMenuModel& m = core_.Recorder.Menu;
  if (m.Revision == trendMenuShown_) return;
  trendMenuShown_ = m.Revision;
  SetWidgetText(Control(LabelTrend), m.LabelTrend);
  for (int i = 0; i < 3; ++i) {
    QWidget* b = Control(IndexedName(CmdTrend, i));
    SetWidgetText(b, m.CmdTrendCaption[static_cast<std::size_t>(i)]);
    b->setEnabled(m.CmdTrendEnabled[static_cast<std::size_t>(i)]);
  }
  Control(FrameTrend)->setVisible(m.Visible);
  if (m.Visible) Control(FrameTrend)->raise();
}

void Form3::RefreshEventFrame() {
  const EventFrameModel& m = core_.Events.FrameEvent;
  if (m.Revision == eventFrameShown_) return;
  eventFrameShown_ = m.Revision;
  auto* box = static_cast<QLineEdit*>(Control(boxEventComment));
  if (box->text() != m.Comment) box->setText(m.Comment);
  SetWidgetText(Control(LabelEventNum), m.LabelEventNum);
  QWidget* frame = Control(FrameEvent);
  frame->setVisible(m.Visible);
  if (m.Visible) frame->raise();
  if (m.Visible && m.CommentFocus) box->setFocus();
}

void Form3::ClearPictures() {
  for (PictureBox* p : pictures_)
    p->Cls();
}

// ---------------------------------------------------------------------------------------------
// Layout

void Form3::ApplyScreenLayout(const ScreenLayout& layout) {
  if (!loaded_) Load();
  for (int i = 0; i < LayoutFrameCount; ++i) {
    const FramePlace& place = layout.Frames[static_cast<std::size_t>(i)];
    QWidget* f = Control(LayoutFrameName(static_cast<LayoutFrame>(i)));
    f->setGeometry(0, place.Top, kWidthPixels, place.Height);
    f->setVisible(place.Visible);
  }
  // Each frame in turn to the back, so every window lies behind the one above it in their
  // overlap, and all of them behind the screen's other controls.
  for (LayoutFrame f : layout.BackOrder)
    Control(LayoutFrameName(f))->lower();

  MonitorNumerics& n = core_.Driver.Numerics;
  for (int ch = 0; ch < 3; ++ch) {
    const auto i = static_cast<std::size_t>(ch);
    const QString number = QString::number(ch + 1);
    Control(QStringLiteral("CmdIBP") + number)->setVisible(layout.CmdIBPVisible[i]);
    Control(LabelIBP + number)->setVisible(layout.CmdIBPVisible[i]);
    n.Ibp.LabelIBPsys_diaDigits[i].SetVisible(false);
    n.Ibp.LabelIBPmeanDigits[i].SetVisible(false);
    n.Ibp.LabelIBPRateDigits[i].SetVisible(false);
    n.Ibp.LabelIBPperiodDigits[i].SetVisible(false);
  }

  CapnographWindow& capno = core_.Driver.Capno;
  for (int i = 3; i <= 5; ++i)
    capno.LabelCapno[static_cast<std::size_t>(i)].SetVisible(layout.CapnoBottomRowVisible);
  n.Capno.LabelCapno_InspCO2.SetVisible(layout.CapnoBottomRowVisible);
  n.Capno.LabelCapno_prd.SetVisible(layout.CapnoBottomRowVisible);

  if (layout.UserRespReadoutsSet) {
    SetCaption(LabelUserRespRateUnits, layout.LabelUserRespRateUnits);
    Control(LabelUserRespPeriodDigits)->setVisible(layout.LabelUserRespPeriodDigitsVisible);
    if (layout.LabelUserResp_msVisible) SetCaption(LabelUserResp_ms, layout.LabelUserResp_ms);
    Control(LabelUserResp_ms)->setVisible(layout.LabelUserResp_msVisible);
  }

  // The temperature window: its plot parts, its selector labels and where they stand.
  Temperatures& temps = core_.Driver.Temps;
  tempPlotParts_ = layout.TempPlotPartsVisible;
  for (PictureBinding& b : pictureBindings_)
    b.Shown = ~0u;
  for (int i = 0; i < 2; ++i) {
    QWidget* p = Control(IndexedName(Tscreen, i));
    p->resize(p->width(), Px(layout.TscreenHeight));
  }
  temps.Trend.LabelT_Top.SetVisible(layout.TempPlotPartsVisible);
  temps.Trend.LabelT_Bottom.SetVisible(layout.TempPlotPartsVisible);
  temps.LabelBigTdigits.SetVisible(layout.TempPlotPartsVisible);
  Control(LabelT_TimeLegend)->setVisible(layout.TempPlotPartsVisible);
  Control(LabelT)->setVisible(layout.TempPlotPartsVisible);
  for (int i = 0; i < kTempSlots; ++i) {
    temps.LabelTpush[static_cast<std::size_t>(i)].SetVisible(
        layout.LabelTpushVisible[static_cast<std::size_t>(i)]);
    SetTop(IndexedName(LabelTpush, i), layout.LabelTpushTop);
  }
  SetTop(LabelT_TimeLegend, layout.LabelT_TimeLegendTop);
  SetTop(LabelT_Instruct, layout.LabelT_InstructTop);
  SetTop(LabelT_Bottom, layout.LabelT_BottomTop);
  SetTop(LabelT_DegreeSign, layout.LabelT_DegreeSignTop);
  SetTop(LabelT_CF, layout.LabelT_CFTop);
  RefreshScreen();
}

// ---------------------------------------------------------------------------------------------
// Load and start

void Form3::Load() {
  // The screen's handlers do part of the load: nothing runs without them.
  ScreenHandlers& handlers = Handlers();
  loaded_ = true;
  GateChoice.Reset();
  SnapPrintOn = false;
  state_.session.MonitorRunning = false;
  state_.session.LiveDisplayReady = false;
  // The manual scale set, then its button's click turns the scale automatic.
  handlers.StartPoxScaleAutomatic();
}

void Form3::ShowAndInit() {
  show();
  InitForm3();
}

void Form3::InitForm3() {
  // The first access to the screen loads it.
  if (!loaded_) Load();
  Settings& s = state_.settings;
  ScreenHandlers& h = Handlers();
  DisplayDriver& d = core_.Driver;
  OneSecTick& tick = core_.Link.Tick;

  SetCaptionForStart();
  h.SetGraphBackColor();
  h.SetFrameBackColor();
  h.SetSepFrameBackColor();
  CardioGateSetup();
  h.SetECGcolor();
  const auto ecgScale = static_cast<std::size_t>(ScreenLabels::ScaleTableIndex(s.ECGScaleIndex));
  for (int k = 0; k < 4; ++k) {
    SetCaption(IndexedName(LabelECGscalePlus, k), Text(ScreenLabels::ScalePlusText[ecgScale]));
    SetCaption(IndexedName(LabelECGscaleMinus, k), Text(ScreenLabels::ScaleMinusText[ecgScale]));
  }
  for (int k = 0; k < 2; ++k) {
    SetCaption(IndexedName(LabelECG2scalePlus, k), Text(ScreenLabels::ScalePlusText[ecgScale]));
    SetCaption(IndexedName(LabelECG2scaleMinus, k), Text(ScreenLabels::ScaleMinusText[ecgScale]));
  }
  if (s.IBPWindow) IbpSetup();
  h.SetUserBP3Color();
  d.UserBP3.SetUserBP3Scale();
  if (s.IBPCalFactor != 1.0f)
    core_.Link.Messages.Raise(StatusMsg::IbpCalFactor, QString::number(s.IBPCalFactor, 'f', 3));
  h.SetNIBPcolor();
  SetCaption(boxNIBPtmr, QString::number(s.NIBPInterval));
  tick.NIBPSecondsSinceReading = OneSecTick::NoNibpReading;
  h.SetPOXcolor();
  RespGateSetup();
  h.SetZilraColor();
  const auto zilraScale =
      static_cast<std::size_t>(ScreenLabels::ScaleTableIndex(s.ZilraScaleIndex));
  SetCaption(LabelZilraPlus, Text(ScreenLabels::ScalePlusText[zilraScale]));
  SetCaption(LabelZilraMinus, Text(ScreenLabels::ScaleMinusText[zilraScale]));
  h.SetRespColor();
  h.SetCapnoColor();
  // Until the module reports the ambient pressure.
  s.AbsPress = 7600;
  d.Capno.SetCapnoUnits();
  h.SetUserRespColor();
  SetCaption(LabelUserResp, Cp1252ToText(s.UserRespTitleText));
  SetCaption(LabelUserRespUnits, Cp1252ToText(s.UserRespUnitsText));
  h.ComputeUserRespLimits(false);
  TemperatureSetup();
  // The time grid always starts shown.
  d.Clocks.TimeGridOn = false;
  d.Clocks.ToggleTimeGrid();
  state_.session.DisplayFrozen = false;
  tick.LabelSWClick();

  if (state_.session.RetrocamMode) {
    PlaybackStart();
  } else {
    // The port opened, the start timer and the transmit cycle run; the problem help for the
    // port otherwise.
    core_.StartLive();
  }
  RefreshScreen();
}

void Form3::SetCaptionForStart() {
  const QString version =
      QStringLiteral("%1.%2").arg(versionMajor_).arg(versionMinor_, 2, 10, QLatin1Char('0'));
  if (state_.session.RetrocamMode)
    setWindowTitle(QStringLiteral("Retrocam ") + version + QStringLiteral("  ") +
                   state_.session.SessionFolder + QLatin1Char('/') +
                   state_.session.SnapshotFileName);
  else
    setWindowTitle(QStringLiteral("KOV PC Monitor ") + version +
                   QString(kCaptionBlanks, QLatin1Char(' ')) + QStringLiteral("Calvenor"));
}

void Form3::CardioGateSetup() {
  const Settings& s = state_.settings;
  std::int32_t enabled = GateSources::kAuxGates;
  if (s.ECGWindow) enabled |= 0x100 | 0x80000;
  if (s.BP1InIBPWindow) enabled |= 0x1;
  if (s.BP2InIBPWindow) enabled |= 0x2;
  if (s.BP3InIBPWindow || s.UserBP3Window) enabled |= 0x4;
  if (s.POXWindow) enabled |= 0x20;
  if (s.EwinZilraMode == 2) enabled |= GateSources::kEwinZilraModeBit;
  GateChoice.CardioGatesEnabled = enabled;
  GateChoice.CardioCaptions[GateSources::kCardioBP3Row] =
      s.UserBP3Window ? Text(GateSources::kCardioUserBP3Caption)
                      : Text(GateSources::kCardioCaptions[GateSources::kCardioBP3Row]);
  // Every start clears a gate highlight chosen earlier.
  core_.Driver.Clocks.Cardio().Reset(s.CardioSweepIndex,
                                     GateSources::CardioMask(s.CardioGateShown));
  SetBackColor(LabelCardioWhiteBox, Bgr::White);
  SetBackColor(LabelCardioRedBox, Bgr::Red);
  ShowStripLabels(LabelCardioGateSource, GateChoice.CardioCaption(s.CardioGateShown),
                  LabelCSweepRate, core_.Driver.Clocks.LabelHorizGridC, s.CardioSweepIndex);
}

void Form3::ShowStripLabels(const QString& sourceLabel, const QString& source,
                            const QString& rateLabel, LabelModel& gridLegend, int sweepIndex) {
  const auto sweep = static_cast<std::size_t>(SweepTables::SweepTableIndex(sweepIndex));
  SetCaption(sourceLabel, source);
  SetCaption(rateLabel, Text(SweepTables::SweepRateText[sweep]));
  gridLegend.SetText(Text(SweepTables::GridStepText[sweep]) +
                     QStringLiteral(" second per grid line"));
}

void Form3::RespGateSetup() {
  const Settings& s = state_.settings;
  std::int32_t enabled = GateSources::kAuxGates;
  if (s.ZilraWindow) enabled |= 0x800;
  if (s.RespWindow) enabled |= 0x8;
  if (s.UserRespWindow) enabled |= 0x10;
  if (s.CapnoWindow || s.VentWindow) enabled |= 0x40;
  if (s.EwinZilraMode == 2) enabled |= GateSources::kEwinZilraModeBit;
  GateChoice.RespGatesEnabled = enabled;
  core_.Driver.Clocks.Resp().Reset(s.RespSweepIndex, GateSources::RespMask(s.RespGateShown));
  SetBackColor(LabelRespWhiteBox, Bgr::White);
  SetBackColor(LabelRespRedBox, Bgr::Red);
  SetUpCV();
  ShowStripLabels(LabelRespGateSource, GateChoice.RespCaption(s.RespGateShown), LabelRSweepRate,
                  core_.Driver.Clocks.LabelHorizGridR, s.RespSweepIndex);
}

void Form3::SetUpCV() {
  const Settings& s = state_.settings;
  GateChoice.RespCaptions[GateSources::kRespCapnoRow] =
      s.GateCapnoIsVent ? Text(GateSources::kRespVentCaption)
                        : Text(GateSources::kRespCaptions[GateSources::kRespCapnoRow]);
  if (s.RespGateShown == GateSources::kRespCapnoRow)
    SetCaption(LabelRespGateSource, GateChoice.RespCaptions[GateSources::kRespCapnoRow]);
}

void Form3::IbpSetup() {
  Settings& s = state_.settings;
  ScreenHandlers& h = Handlers();
  // The digits go to a channel the window shows.
  std::int16_t& ch = s.IBPDigitsChannel;
  if (ch == 2 && !s.BP2InIBPWindow) ch = 1;
  if (ch == 3 && !s.BP3InIBPWindow) ch = 1;
  if (ch == 1 && !s.BP1InIBPWindow) ch = 2;
  if (ch == 2 && !s.BP2InIBPWindow) ch = 3;
  h.SetBP1Color();
  h.SetBP2Color();
  h.SetBP3Color();
  if (ch >= 1 && ch <= 3) h.CmdIBP(ch);
  h.SetIbpScaleLabels();
  h.SetIbpOffsetLabels();
}

void Form3::TemperatureSetup() {
  Settings& s = state_.settings;
  ScreenHandlers& h = Handlers();
  if (s.MainTempSelect < 16) {
    // No channel was ever chosen on the screen: T1 alone.
    s.MainTempSelect = 0;
    s.TempShownT1 = true;
    s.TempShownT2 = false;
    s.TempShownFOT1 = false;
    s.TempShownFOT2 = false;
    s.TempShownFOT3 = false;
    s.TempShownFOT4 = false;
    Control(LabelT_Instruct)->hide();
  } else {
    for (int slot = 0; slot < kTempSlots; ++slot)
      if (TempSlotShown(s, slot)) h.SelectMainTemperature(slot);
    for (int slot = 0; slot < kTempSlots; ++slot)
      if (!TempSlotShown(s, slot)) h.HideTemperature(slot);
  }
  core_.Driver.Temps.Trend.TempRingHead = 0;
  core_.Driver.Temps.ShowTemperatures();
  h.SelectMainTemperature(s.MainTempSelect & 7);
}

void Form3::PlaybackStart() {
  if (!PlaybackButtonsMoved) {
    PlaybackButtonsMoved = true;
    MovePlaybackButtons();
  }
  // Printing allowed and every picture keeping its drawing, as the test panel's print switch
  // leaves them, and the charger dialog's set-up unlocked.
  core_.Link.Test.PlaybackStart();
  ShowTestPanel(*this, core_.Link.Test);
  for (PictureBox* p : pictures_)
    p->SetAutoRedraw(true);
  if (auto& charger = core_.Link.Services.Dialogs.Charger; charger.Registered())
    charger->SetCmdChgSetEnabled(10, true);
  core_.Link.Tick.PlaybackLoop = false;
  core_.Playback.RunDisplay();
}

void Form3::MovePlaybackButtons() {
  for (QLatin1String name : {CmdSnapShot, CmdTrendMenu, cmdEvent})
    Control(name)->hide();
  for (QLatin1String name : {CmdSetUp, CmdReRun, CmdExport})
    Control(name)->show();
  const int shift = Control(cmdEvent)->width();
  for (QLatin1String name : {CmdPrint, cmdGating, cmdSysInfo, cmdBrkOut, cmdColors, cmdTestView,
                             CmdHeat, cmdCharger, cmdAlarms, cmdFreeze}) {
    QWidget* b = Control(name);
    b->move(b->x() + shift, b->y());
  }
}

void Form3::Thaw() {
  ThawDisplay(state_, core_.Link, *this);
}

void Form3::ReturnToSetupScreen() {
  // What the operator changed on the monitor screen is kept.
  CaptureSetup(state_.settings, setupImage_);
  hide();
  if (ShowLaunchScreen) ShowLaunchScreen();
}

void Form3::closeEvent(QCloseEvent* event) {
  if (QueryUnload && !QueryUnload()) {
    event->ignore();
    return;
  }
  event->accept();
  EndMonitor();
}

void Form3::EndMonitor() {
  if (core_.Recorder.TrendFileOpen()) core_.Recorder.CloseTrendSegment();
  core_.Stop();
  refresh_.stop();
  hide();
  if (EndProgram)
    EndProgram();
  else
    QCoreApplication::quit();
}
