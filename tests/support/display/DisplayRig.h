#pragma once
// A monitor screen's display core without the form: the link, the driver, the frame ring and
// the pictures, fed with packets built from the wire format.
#include "display/DisplayDriver.h"
#include "display/FrameRing.h"
#include "link/ModulePacket.h"
#include "platform/widgets/PictureBox.h"
#include "tests/support/link/TickRig.h"

#include <memory>
#include <vector>

// One packet by its fields; Build() lays them out byte by byte as the module sends them.
struct PacketSpec {
  int Ecg = 0;             // -512..511
  std::int32_t Status = 0; // PacketStatus bits
  int Phase = 0;           // 0..3
  bool BadE = false;
  bool BadR = false;
  int PressureA = 90; // 0..1023
  int B6 = 0, B7 = 0, B8 = 0, B9 = 0;

  // The 10-bit BP3 input of the even phases (b6 and bits 4-6 of b7).
  PacketSpec& Bp3(int raw) {
    B6 = raw & 0x7F;
    B7 = (B7 & 0x0F) | (((raw >> 7) & 7) << 4);
    return *this;
  }
  // The 14-bit word of phases 0 (CO2) and 1 (user respiration) in b8 and b9.
  PacketSpec& Word(int w) {
    B8 = w & 0x7F;
    B9 = (w >> 7) & 0x7F;
    return *this;
  }
  PacketSpec& SlowItem(int id, int value) {
    Phase = 3;
    B7 = id & 0x3F;
    B8 = value & 0x7F;
    B9 = (value >> 7) & 0x7F;
    return *this;
  }

  ModulePacket Build() const {
    const int e = Ecg + 512;
    ModulePacket p{};
    p[0] = static_cast<std::uint8_t>(0x80 | (e & 0x7F));
    p[1] = static_cast<std::uint8_t>(((e >> 7) & 0x07) | ((Status >> 16) & 0x78));
    p[2] = static_cast<std::uint8_t>(Status & 0x7F);
    p[3] = static_cast<std::uint8_t>((Status >> 8) & 0x7F);
    p[4] = static_cast<std::uint8_t>((Phase & 3) | (BadE ? 4 : 0) | (BadR ? 8 : 0) |
                                     (((PressureA >> 7) & 7) << 4));
    p[5] = static_cast<std::uint8_t>(PressureA & 0x7F);
    p[6] = static_cast<std::uint8_t>(B6 & 0x7F);
    p[7] = static_cast<std::uint8_t>(B7 & 0x7F);
    p[8] = static_cast<std::uint8_t>(B8 & 0x7F);
    p[9] = static_cast<std::uint8_t>(B9 & 0x7F);
    return p;
  }
};

// A packet of the steady stream: phases cycle with n, and no slow item is carried.
inline ModulePacket StreamPacket(int n, int ecg, std::int32_t status = 0) {
  PacketSpec s;
  s.Ecg = ecg;
  s.Status = status;
  s.Phase = n & 3;
  return s.Build();
}

// Colours the tests tell apart.
namespace RigColour {
constexpr BgrColour GraphBack = 0x201000;
constexpr BgrColour EraseBar = 0x606060;
constexpr BgrColour Ecg = 0x40C0FF;
constexpr BgrColour Junk = 0x123456;  // what a picture holds before anything was drawn
constexpr BgrColour Trace = 0x3399CC; // drawing colour of the pictures that draw in theirs
constexpr BgrColour BP1 = 0x0000C0;
constexpr BgrColour BP2 = 0xC0C000;
constexpr BgrColour BP3 = 0xC000C0;
constexpr BgrColour Pox = 0x80FF80;
} // namespace RigColour

// A display step that counts its runs: the test panel's readout where no screen is built.
class CountingStep : public DisplayStep {
public:
  void Run() override { ++Runs; }
  int Runs = 0;
};

struct DisplayRig : TickRig {
  DisplayRig() {
    driver.Slots.TestPanelReadout.Register(readout);
    Settings& s = state.settings;
    s.GraphBackColor = RigColour::GraphBack;
    s.EraseBarColor = RigColour::EraseBar;
    s.ECGColor = RigColour::Ecg;
    s.IBPCalFactor = 1.0f;
    s.CardioGateWindow = true;
    s.RespGateWindow = true;
    s.RespSweepIndex = 2;
    cardioStrip = MakePicture(7);
    respStrip = MakePicture(7);
    driver.CardioGateScreen = cardioStrip.get();
    driver.RespGateScreen = respStrip.get();
    for (int i = 0; i < 4; ++i) {
      ecg[i] = MakePicture((i & 1) ? 101 : 201);
      driver.Ecg.ECGscreen[i] = ecg[i].get();
    }
    for (int i = 0; i < 2; ++i) {
      ecg2[i] = MakePicture((i & 1) ? 101 : 201);
      driver.Ecg.ECG2screen[i] = ecg2[i].get();
    }
    s.BP1Color = RigColour::BP1;
    s.BP2Color = RigColour::BP2;
    s.BP3Color = RigColour::BP3;
    s.POXColor = RigColour::Pox;
    ibp = MakePicture(151);
    driver.Ibp.IBPscreen = ibp.get();
    userBp3 = MakePicture(101);
    driver.UserBP3.UserBP3Screen = userBp3.get();
    resp = MakePicture(101);
    resp->SetScaleHeight(128); // 128 units over the rows, 0 at the top
    driver.Resp.RespScreen = resp.get();
    zilra = MakePicture(101);
    driver.Zilra.ZilraScreen = zilra.get();
    userResp = MakePicture(101);
    driver.UserResp.UserRespScreen = userResp.get();
    pox = MakePicture(64);
    driver.Pleth.POXscreen = pox.get();
    capno = MakePicture(101);
    capno->SetScaleTop(100); // one unit a row, 100 at the top row and 0 at the bottom one
    capno->SetScaleHeight(-101);
    driver.Capno.CapnoScreen = capno.get();
    for (PictureBox* p : {userBp3.get(), resp.get(), zilra.get(), userResp.get(), capno.get()})
      p->SetForeColor(RigColour::Trace);
  }

  // The start of a run: clocks reset to the settings' sweep indexes.
  void Start(std::int32_t cardioSource = 0, std::int32_t respSource = 0) {
    driver.StartSweeps(cardioSource, respSource);
    driver.Frame.RedrawCountdown = 5;
  }

  static std::unique_ptr<PictureBox> MakePicture(int rows) {
    auto p = std::make_unique<PictureBox>();
    p->SetBorder(false);
    p->resize(900, rows);
    p->SetBackColor(RigColour::Junk);
    return p;
  }

  // The live path for one accepted packet.
  void Feed(const ModulePacket& p) {
    ring.SaveWaves(p);
    decoder.DecodePacket(p);
    driver.DisplayPacket();
  }
  // n frames of the steady stream with a constant ECG sample.
  void FeedFrames(int n, int ecg = 0, std::int32_t status = 0) {
    for (int i = 0; i < n; ++i)
      Feed(StreamPacket(fed_++, ecg, status));
  }

  DisplayDriver driver{state, decoder, services, tick};
  CountingStep readout;
  PacketAssembler& assembler = link.Loop.Assembler;
  FrameRing ring{state, assembler, decoder, driver, tick};
  std::unique_ptr<PictureBox> cardioStrip, respStrip;
  std::unique_ptr<PictureBox> ecg[4], ecg2[2];
  std::unique_ptr<PictureBox> ibp, userBp3, pox, resp, zilra, userResp, capno;

private:
  int fed_ = 0;
};

// from..to inclusive: the rows a vertical trace covers.
inline std::vector<int> RowSpan(int from, int to) {
  std::vector<int> r;
  for (int y = from; y <= to; ++y)
    r.push_back(y);
  return r;
}
// The rows of column x of a picture that hold colour c.
inline std::vector<int> RowsOf(const PictureBox& p, int x, BgrColour c) {
  std::vector<int> rows;
  for (int y = 0; y < p.ImageHeight(); ++y)
    if (p.Pixel(x, y) == c) rows.push_back(y);
  return rows;
}
// The columns of a picture in which row y holds colour c.
inline std::vector<int> ColumnsOf(const PictureBox& p, int y, BgrColour c) {
  std::vector<int> cols;
  for (int x = 0; x < p.ImageWidth(); ++x)
    if (p.Pixel(x, y) == c) cols.push_back(x);
  return cols;
}
