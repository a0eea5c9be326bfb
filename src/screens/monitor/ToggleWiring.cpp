/*
 * Connects labels and buttons of the monitor screen, by name, to the toggles and screen handlers.
 * Some handlers first take the focus off the entry boxes or send the monitor to the back, and only
 * then act. The two sounder labels are created here, before their clicks are connected.
 */
#include "screens/monitor/ToggleWiring.h"

#include "display/MonitorScreenHandlers.h"
#include "display/ScreenToggles.h"
#include "display/TempTrend.h"
#include "platform/widgets/Place.h"
#include "screens/monitor/Form3.h"
#include "screens/monitor/Form3Names.h"

#include <QLabel>

using namespace Form3Names;

namespace {

// 718 pixels at 15 twips each, which is 10770 twips.
constexpr int kMessageRowTop = 718 * 15;
constexpr int kSounderSize = 360;

// The two sounder pictures sit in the message row after the heart and the lung.
void BuildSounders(Form3& form) {
  struct Sounder {
    QLatin1String name;
    int left;
  };
  // The first square ends at 15660, which leaves 90 twips before the second.
  for (const Sounder& s : {Sounder{ImageCSounder, 15300}, Sounder{ImageRSounder, 15750}}) {
    // The picture is the text character U+266A, a musical note, so no image is loaded.
    QLabel* image = form.MakeLabel(&form, s.name, s.left, kMessageRowTop, kSounderSize,
                                   kSounderSize, QString(QChar(0x266A)));
    image->setAlignment(Qt::AlignCenter);
  }
}

} // namespace

void WireScreenToggles(Form3& form, MonitorScreenHandlers& handlers, ScreenToggles& toggles) {
  for (int slot = 0; slot < kTempSlots; ++slot)
    form.OnPress(IndexedName(LabelTpush, slot), [&form, &handlers, slot](int button) {
      // The monitor goes to the back before the handler runs, so anything that the handler brings
      // up is not covered by it.
      form.SendMonitorToBack();
      handlers.LabelTpushPress(slot, button);
    });
  // The digits, the unit and the degree sign act as one target: a click on any of them changes the
  // unit.
  for (QLatin1String name : {LabelT, LabelT_CF, LabelT_DegreeSign, LabelBigTdigits})
    form.OnClick(name, [&toggles] { toggles.ToggleTempUnits(); });

  BuildSounders(form);
  form.OnClick(ImageCSounder, [&toggles] { toggles.ImageCSounderClick(); });
  form.OnClick(ImageRSounder, [&toggles] { toggles.ImageRSounderClick(); });

  // Its double click belongs to the test panel; a click only takes the focus off the boxes.
  form.OnClick(LabelDateTime, [&form] { form.FocusDummy(); });

  form.OnClick(cmdRespGainAutoHold, [&form, &toggles] {
    form.FocusDummy();
    toggles.CmdRespGainAutoHoldClick();
  });
  // These names count from 1 and have no brackets, unlike the indexed controls, and the handler
  // gets the same number.
  for (int channel = 1; channel <= 3; ++channel)
    form.OnClick(QStringLiteral("CmdIBP%1").arg(channel), [&form, &handlers, channel] {
      form.FocusDummy();
      handlers.CmdIBP(channel);
    });
}
