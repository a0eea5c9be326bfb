// The one-way order of the folders, read off the sources: every project #include of src/,
// apps/ and standins/ must name the file's own folder or one the table allows below it. The
// build's include roots catch most of this; the check also catches paths that slip past them
// ("../", Qt's module-prefixed widget headers through Qt's root include folder).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Folders = std::set<std::string>;

// Folder -> the folders it may include besides itself. Every dialog folder ("dialogs/<n>")
// has the row of "dialogs" and may not include another dialog's folder.
const std::map<std::string, Folders>& AllowedTable() {
  // A lambda run on the spot fills the table on the first call, because later rows are computed
  // from earlier ones. A row grants direct includes only and is not followed onward: display may
  // include platform/widgets and session/setup may include display, yet session/setup may not
  // include platform/widgets.
  static const std::map<std::string, Folders> table = [] {
    std::map<std::string, Folders> t;
    // Builds the row of a folder that sits on `lower`: what `lower` may include, `lower` itself,
    // and the extras in `more`.
    auto above = [&t](const std::string& lower, Folders more) {
      // This copies the row as it stands now. A `lower` not filled in yet would be created empty
      // by operator[] without any error, so rows have to be assigned from the bottom up.
      Folders row = t[lower];
      row.insert(lower);
      row.insert(more.begin(), more.end());
      return row;
    };
    t["base"] = {};
    t["platform"] = {"base"};
    t["platform/widgets"] = {"base", "platform"};
    t["state"] = {"base"};
    t["shared"] = {"base", "platform"};
    t["link"] = {"base", "platform", "state", "shared"};
    t["display"] = {"base", "platform", "platform/widgets", "state", "shared", "link"};
    // The session's libraries build without widgets.
    t["session/setup"] = {"base", "platform", "state", "shared", "link", "display"};
    // Comes out as the six folders of session/setup plus session/setup itself. A folder added to
    // that row therefore reaches this one and those stacked on it.
    t["session/recording"] = above("session/setup", {});
    t["session/core"] = above("session/recording", {});
    // Widgets enter the stack here. The rows built on this one inherit platform/widgets, while the
    // session rows below stay without it.
    t["screens/launch"] = above("session/core", {"platform/widgets"});
    t["screens/monitor"] = above("screens/launch", {});
    // These three get equal rows that name none of the three, so an include from one to another,
    // such as gating to waterbed, is an offence.
    for (const char* top : {"gating", "dialogs", "waterbed"})
      t[top] = above("screens/monitor", {});
    t["program"] = above("screens/monitor", {"gating", "dialogs", "waterbed"});
    t["apps/bellcourt"] = above("program", {});
    // Written out in full instead of stacked with above(), which keeps link, state, display and
    // the session folders out of the viewer's reach.
    t["viewer"] = {"base", "platform", "platform/widgets", "shared"};
    t["apps/kestrane"] = {"base", "platform", "platform/widgets", "shared", "viewer"};
    t["standins/line"] = {};
    t["standins/module"] = {"standins/line"};
    t["standins/bed"] = {"standins/line"};
    return t;
  }();
  return table;
}

// A dialog's folder stands for its row; the program and the app may include any dialog.
std::string RowOf(const std::string& folder) {
  // rfind with position 0 can only match at the start, so this is a prefix test: "dialogs/opload"
  // gives "dialogs", and "link" comes back unchanged.
  return folder.rfind("dialogs/", 0) == 0 ? "dialogs" : folder;
}

// Folders that build without widgets, and the Qt headers that would bring them in.
const Folders kWidgetFree = {
    "base",          "platform",          "state",        "shared",        "link",
    "session/setup", "session/recording", "session/core", "standins/line", "standins/module",
    "standins/bed"};
// Matched as prefixes of the include path. The closing slash limits the match to the whole folder
// name, as in <QtWidgets/QLabel>.
const std::vector<std::string> kWidgetHeaders = {"QtWidgets/", "QtPrintSupport/",
                                                 "QtMultimediaWidgets/"};
// The widget classes' own headers, reached through Qt's module folders.
const Folders kWidgetClasses = {"QWidget",   "QApplication", "QLabel",       "QPushButton",
                                "QLineEdit", "QFrame",       "QCheckBox",    "QRadioButton",
                                "QComboBox", "QScrollBar",   "QMenu",        "QMessageBox",
                                "QDialog",   "QFileDialog",  "QInputDialog", "QGroupBox"};

// Libraries of two levels: "src/session/setup/X.h" is in "session/setup".
bool TwoLevels(const std::string& first) {
  return first == "session" || first == "screens" || first == "dialogs";
}

// "src/platform/widgets/PictureBox.cpp" -> "platform/widgets", "src/link/X.h" -> "link",
// "apps/bellcourt/main.cpp" -> "apps/bellcourt".
std::string FolderOfFile(const std::string& path) {
  std::vector<std::string> parts;
  std::stringstream in(path);
  for (std::string part; std::getline(in, part, '/');)
    parts.push_back(part);
  // The code below reads parts[1] and parts[2], so a shorter path is returned whole. "src/X.cpp"
  // then matches no row, and an include of another folder from it is reported as not in the table.
  if (parts.size() < 3) return path;
  if (parts[0] == "src") {
    if (parts[1] == "platform" && parts.size() > 3 && parts[2] == "widgets")
      return "platform/widgets";
    // The fourth part proves that parts[2] is a folder and not the file name:
    // "src/session/setup/X.h" gives "session/setup", but "src/session/X.h" gives just "session",
    // which has no row.
    if (TwoLevels(parts[1]) && parts.size() > 3) return parts[1] + "/" + parts[2];
    return parts[1];
  }
  // Files under apps and standins belong to their second-level folder however deep they lie.
  return parts[0] + "/" + parts[1];
}

// "platform/widgets/Dialogs.h" -> "platform/widgets", "standins/module/X.h" ->
// "standins/module", "link/X.h" -> "link"; "" for a name in the file's own folder.
std::string FolderOfInclude(const std::string& include) {
  const auto slash = include.find('/');
  if (slash == std::string::npos) return "";
  const std::string first = include.substr(0, slash);
  if (first == "platform" && include.rfind("platform/widgets/", 0) == 0) return "platform/widgets";
  if (first == "standins" || first == "tests" || first == "apps" || TwoLevels(first)) {
    // A second slash shows that the second part is a folder. "session/Events.h" has none and falls
    // through to "session", which no row lists, so including it from another folder is an offence.
    const auto second = include.find('/', slash + 1);
    if (second != std::string::npos) return include.substr(0, second);
  }
  return first;
}

// Tells project includes from system and Qt ones when the name is in angle brackets. <vector>
// gives an empty folder and <QtWidgets/QLabel> gives "QtWidgets", so both are false;
// <display/FrameRing.h> is true.
bool IsProjectFolder(const std::string& folder) {
  if (AllowedTable().count(RowOf(folder))) return true;
  for (const char* top : {"tests/", "standins/", "apps/"})
    if (folder.rfind(top, 0) == 0) return true;
  return false;
}

// One forbidden include. `line` counts from 1, and `include` keeps its quotes or angle brackets so
// that the message shows it as written.
struct Offence {
  std::string file;
  int line = 0;
  std::string include;
  std::string reason;
};

// Gives, for example, src/link/Alarms.cpp:1: #include "platform/widgets/Dialogs.h": link may not
// include platform/widgets. The parameterised test relies on the leading file and line.
std::string Describe(const Offence& o) {
  return o.file + ":" + std::to_string(o.line) + ": #include " + o.include + ": " + o.reason;
}

// Checks one file's text; `path` is relative to the source tree. Counts its includes.
std::vector<Offence> CheckFile(const std::string& path, const std::string& text,
                               int* includes = nullptr) {
  // Group 1 is the opening quote or bracket, group 2 the path. Only blanks may precede the #, so
  // an include behind // does not match, and the end is left open, so a trailing comment or
  // carriage return does no harm.
  static const std::regex includeLine(R"(^\s*#\s*include\s*(["<])([^">]+)[">])");
  std::vector<Offence> offences;
  const std::string from = FolderOfFile(path);
  // May be end() for a folder without a row. That matters only once the file includes another
  // folder, so it is tested further down, before the row is read.
  const auto row = AllowedTable().find(RowOf(from));
  std::istringstream in(text);
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    std::smatch m;
    if (!std::regex_search(line, m, includeLine)) continue;
    // Counted ahead of the filters below, so system and Qt includes are in the total too.
    if (includes) ++*includes;
    const bool quoted = m[1] == "\"";
    const std::string include = m[2];
    const std::string shown = quoted ? "\"" + include + "\"" : "<" + include + ">";
    auto report = [&](const std::string& reason) {
      offences.push_back({path, lineNo, shown, reason});
    };
    if (!quoted) {
      // The two checks cannot both fire for one include: the prefixes contain a slash and the
      // class names do not. <QtWidgets/QWidget> in link is thus one offence, and the project
      // folder test then ends its handling.
      if (kWidgetFree.count(from)) {
        for (const auto& prefix : kWidgetHeaders)
          if (include.rfind(prefix, 0) == 0) report(from + " builds without widgets");
        if (kWidgetClasses.count(include)) report(from + " builds without widgets");
      }
      // Brackets do not exempt a project header: <display/FrameRing.h> goes on to the same table
      // check as the quoted form.
      if (!IsProjectFolder(FolderOfInclude(include))) continue;
    }
    if (include.find("..") != std::string::npos) {
      report("a path out of the folder; name the folder instead");
      // Stops after one report. Otherwise "../display/FrameRing.h" would yield the folder "..",
      // which no row lists, and be reported a second time.
      continue;
    }
    const std::string to = FolderOfInclude(include);
    // A bare name or the file's own folder needs no permission, which is why the rows do not list
    // themselves.
    if (to.empty() || to == from) continue;
    if (row == AllowedTable().end()) {
      report(from + " is not in the table of allowed includes");
    } else if (!row->second.count(RowOf(to)) ||
               (RowOf(from) == "dialogs" && RowOf(to) == "dialogs")) {
      // Reached when the target's row name is absent from this row, or when both ends are dialog
      // folders. The second test keeps dialogs apart even if "dialogs" were ever added to its own
      // row. The message names the real folder, such as dialogs/alarms, not the row.
      report(from + " may not include " + to);
    }
  }
  return offences;
}

struct Scan {
  int files = 0;
  int includes = 0;
  std::vector<Offence> offences;
};

// `root` must be the folder that holds src, apps and standins, because the first parts of the
// relative paths decide each file's folder.
Scan ScanTree(const fs::path& root) {
  Scan scan;
  for (const char* top : {"src", "apps", "standins"}) {
    // recursive_directory_iterator throws on a missing folder, so an absent one is skipped.
    if (!fs::exists(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      // generic_string gives forward slashes on every platform, and FolderOfFile splits on those
      // alone.
      const std::string rel = entry.path().lexically_relative(root).generic_string();
      ++scan.files;
      auto found = CheckFile(rel, text.str(), &scan.includes);
      scan.offences.insert(scan.offences.end(), found.begin(), found.end());
    }
  }
  return scan;
}

TEST(IncludeOrder, EveryIncludeOfTheSourcesFollowsTheTable) {
  const Scan scan = ScanTree(BC_SOURCE_DIR);
  // The whole tree was read, not an empty folder.
  EXPECT_GT(scan.files, 100);
  // Also guards the pattern: if it stopped matching, no offence would be found and the test would
  // pass without checking anything.
  EXPECT_GT(scan.includes, 500);
  // ADD_FAILURE does not end the test, so one run lists every offence.
  for (const auto& o : scan.offences)
    ADD_FAILURE() << Describe(o);
}

// One file given as text, with no file on disk; `file` matters because its path picks the row.
// `line` is not looked at when `offences` is 0.
struct Case {
  const char* file;
  const char* text;
  int offences; // how many the check must report
  int line;     // and the line of the first
};

class IncludeCases : public ::testing::TestWithParam<Case> {};

TEST_P(IncludeCases, AreReportedWithFileAndLine) {
  const Case& c = GetParam();
  const auto found = CheckFile(c.file, c.text);
  // Has to be an ASSERT: a wrong count ends the test here, before found[0] could be read from an
  // empty result.
  ASSERT_EQ(static_cast<int>(found.size()), c.offences) << c.file << ": " << c.text;
  if (c.offences > 0) {
    EXPECT_EQ(found[0].line, c.line);
    EXPECT_EQ(found[0].file, c.file);
    // The colon after the number is part of the comparison, so an expected 1 does not accept 12.
    EXPECT_EQ(Describe(found[0]).rfind(std::string(c.file) + ":" + std::to_string(c.line) + ":", 0),
              0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, IncludeCases,
    ::testing::Values(
        // Upward and sideways includes.
        Case{"src/link/PacketDecoder.cpp",
             "#include \"link/PacketDecoder.h\"\n"
             "#include \"display/FrameRing.h\"\n",
             1, 2},
        Case{"src/link/Alarms.cpp", "#include \"platform/widgets/Dialogs.h\"\n", 1, 1},
        Case{"src/shared/TrendFormat.cpp", "#include \"link/ModulePacket.h\"\n", 1, 1},
        Case{"src/state/Settings.h", "#include \"platform/Clock.h\"\n", 1, 1},
        Case{"src/platform/Sound.cpp", "#include \"platform/widgets/PictureBox.h\"\n", 1, 1},
        Case{"src/viewer/Viewer.cpp",
             "#include \"link/PacketDecoder.h\"\n"
             "#include \"session/Events.h\"\n",
             2, 1},
        Case{"src/display/EcgWindow.cpp", "#include \"session/Events.h\"\n", 1, 1},
        Case{"src/session/recording/Events.cpp", "#include \"gating/Gating.h\"\n", 1, 1},
        // Each edge of the session's libraries, the screens, the features and the program.
        Case{"src/session/setup/ConfigStore.cpp",
             "#include \"session/setup/SetupRecord.h\"\n"
             "#include \"session/recording/Events.h\"\n",
             1, 2},
        Case{"src/session/recording/TrendRecorder.cpp", "#include \"session/core/MonitorCore.h\"\n",
             1, 1},
        Case{"src/session/core/MonitorCore.cpp", "#include \"screens/launch/Form2.h\"\n", 1, 1},
        Case{"src/screens/launch/Form2.cpp", "#include \"screens/monitor/Form3.h\"\n", 1, 1},
        Case{"src/screens/monitor/Form3.cpp", "#include \"dialogs/opload/OpLoad.h\"\n", 1, 1},
        Case{"src/screens/monitor/Form3.cpp", "#include \"gating/FormSimpleGateSetup.h\"\n", 1, 1},
        Case{"src/dialogs/opload/OpLoad.cpp", "#include \"dialogs/alarms/FormAlarms.h\"\n", 1, 1},
        Case{"src/dialogs/opload/OpLoad.cpp", "#include \"program/MonitorProgram.h\"\n", 1, 1},
        Case{"src/dialogs/charger/FormCharger.cpp", "#include \"dialogs/nibp/FormSetNIBP.h\"\n", 1,
             1},
        Case{"src/gating/Gating.cpp", "#include \"waterbed/FormVRD.h\"\n", 1, 1},
        Case{"src/waterbed/FormVRD.cpp", "#include \"program/Installers.h\"\n", 1, 1},
        Case{"src/program/MonitorProgram.cpp", "#include \"apps/bellcourt/X.h\"\n", 1, 1},
        // The session's libraries build without widgets.
        Case{"src/session/setup/ConfigStore.cpp", "#include \"platform/widgets/Dialogs.h\"\n", 1,
             1},
        Case{"src/session/core/MonitorCore.cpp", "#include <QWidget>\n", 1, 1},
        Case{"src/session/recording/Events.cpp", "#include <QtWidgets/QLabel>\n", 1, 1},
        Case{"apps/kestrane/main.cpp", "#include \"link/Transmit.h\"\n", 1, 1},
        Case{"standins/module/PacketGenerator.cpp", "#include \"base/Format.h\"\n", 1, 1},
        Case{"src/link/Transmit.cpp", "#include \"tests/support/link/TickRig.h\"\n", 1, 1},
        Case{"src/base/Format.cpp", "#include \"standins/module/ModuleStandin.h\"\n", 1, 1},
        // Paths around the include roots.
        Case{"src/link/Transmit.cpp", "#include \"../display/FrameRing.h\"\n", 1, 1},
        Case{"src/link/Transmit.cpp", "#include <display/FrameRing.h>\n", 1, 1},
        Case{"src/link/Transmit.cpp", "#include <QtWidgets/QWidget>\n", 1, 1},
        Case{"src/newfolder/X.cpp", "#include \"base/Format.h\"\n", 1, 1},
        // Allowed: the own folder, a name beside the file, what the table gives, Qt, comments.
        Case{"src/link/Transmit.cpp",
             "#include \"link/Transmit.h\"\n#include \"state/Settings.h\"\n"
             "#include \"shared/TrendFormat.h\"\n#include <QString>\n",
             0, 0},
        Case{"src/display/EcgWindow.cpp", "#include \"platform/widgets/PictureBox.h\"\n", 0, 0},
        Case{"src/dialogs/abspress/AbsPressLogic.cpp",
             "#include \"platform/widgets/Place.h\"\n"
             "#include \"screens/monitor/DialogSlots.h\"\n",
             0, 0},
        Case{"src/platform/widgets/Place.cpp",
             "#include \"platform/widgets/Place.h\"\n"
             "#include \"base/Twips.h\"\n",
             0, 0},
        Case{"src/viewer/Viewer.cpp", "#include \"shared/TrendFormat.h\"\n#include <QWidget>\n", 0,
             0},
        Case{"apps/bellcourt/main.cpp",
             "#include \"InterimMonitor.h\"\n"
             "#include \"program/MonitorProgram.h\"\n",
             0, 0},
        Case{"src/program/Installers.cpp",
             "#include \"dialogs/opload/OpLoad.h\"\n#include \"gating/Gating.h\"\n"
             "#include \"waterbed/FormVRD.h\"\n#include \"screens/monitor/Form3.h\"\n",
             0, 0},
        Case{"src/screens/monitor/Form3.cpp",
             "#include \"screens/launch/Form2.h\"\n#include \"session/core/MonitorCore.h\"\n"
             "#include \"platform/widgets/Place.h\"\n#include <QWidget>\n",
             0, 0},
        Case{"src/session/core/MonitorCore.cpp",
             "#include \"session/recording/Events.h\"\n#include \"session/setup/SetupRecord.h\"\n"
             "#include \"display/FrameRing.h\"\n#include \"platform/Dialogs.h\"\n",
             0, 0},
        Case{"standins/module/ModuleStandin.h", "#include \"standins/module/CommandChecker.h\"\n",
             0, 0},
        Case{"src/link/Transmit.cpp", "// #include \"display/FrameRing.h\"\n", 0, 0}));

} // namespace
