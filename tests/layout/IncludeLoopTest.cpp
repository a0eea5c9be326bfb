// No include loop inside a folder: a file pair (X.h with X.cpp) that includes another's header
// may not be included back by it, directly or through others, so that each piece builds
// against the ones below it (the monitor screen's areas against its controls, not the screen).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Unit ("screens/monitor/Form3") -> the units of its folder that its header or source includes.
using Graph = std::map<std::string, std::set<std::string>>;

void AddFile(Graph& graph, const std::string& unit, const std::string& text) {
  const std::string folder = unit.substr(0, unit.rfind('/') + 1);
  static const std::regex include(R"(#include\s+"([^"]+)\.h")");
  graph[unit];
  for (auto it = std::sregex_iterator(text.begin(), text.end(), include);
       it != std::sregex_iterator(); ++it) {
    const std::string target = (*it)[1];
    if (target != unit && target.rfind(folder, 0) == 0 &&
        target.find('/', folder.size()) == std::string::npos)
      graph[unit].insert(target);
  }
}

// One loop as its units in order ("a -> b -> a"), or empty.
std::string FindLoop(const Graph& graph) {
  std::map<std::string, int> state; // 1 on the path, 2 done
  std::vector<std::string> path;
  std::string loop;
  std::function<bool(const std::string&)> visit = [&](const std::string& unit) {
    state[unit] = 1;
    path.push_back(unit);
    const auto edges = graph.find(unit);
    if (edges != graph.end())
      for (const std::string& next : edges->second) {
        if (state[next] == 1) {
          for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
            loop += *it + " -> ";
          loop += next;
          return true;
        }
        if (state[next] == 0 && visit(next)) return true;
      }
    path.pop_back();
    state[unit] = 2;
    return false;
  };
  for (const auto& [unit, edges] : graph)
    if (state[unit] == 0 && visit(unit)) break;
  return loop;
}

TEST(IncludeLoop, NoFolderOfTheSourcesHasOne) {
  Graph graph;
  int files = 0;
  const fs::path src = fs::path(BC_SOURCE_DIR) / "src";
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    fs::path unit = entry.path().lexically_relative(src);
    unit.replace_extension();
    AddFile(graph, unit.generic_string(), text.str());
    ++files;
  }
  EXPECT_GT(files, 100);
  EXPECT_EQ(FindLoop(graph), "");
}

TEST(IncludeLoop, IsFoundThroughSourcesAndHeaders) {
  // The monitor screen including an area whose source includes the screen.
  Graph graph;
  AddFile(graph, "screens/monitor/Form3", "#include \"screens/monitor/UserPanels.h\"\n");
  AddFile(graph, "screens/monitor/UserPanels",
          "#include \"screens/monitor/MonitorControls.h\"\n#include \"screens/monitor/Form3.h\"\n");
  AddFile(graph, "screens/monitor/MonitorControls", "#include \"display/ScreenHandlers.h\"\n");
  EXPECT_EQ(FindLoop(graph),
            "screens/monitor/Form3 -> screens/monitor/UserPanels -> screens/monitor/Form3");

  // Through a third file of the folder.
  Graph longer;
  AddFile(longer, "viewer/A", "#include \"viewer/B.h\"\n");
  AddFile(longer, "viewer/B", "#include \"viewer/C.h\"\n");
  AddFile(longer, "viewer/C", "#include \"viewer/A.h\"\n");
  EXPECT_EQ(FindLoop(longer), "viewer/A -> viewer/B -> viewer/C -> viewer/A");

  // Includes of other folders, of deeper folders and of the unit itself are no loop.
  Graph none;
  AddFile(none, "screens/monitor/Form3",
          "#include \"screens/monitor/Form3.h\"\n#include \"screens/launch/Form2.h\"\n");
  AddFile(none, "screens/launch/Form2", "#include \"screens/monitor/Form3.h\"\n");
  AddFile(none, "platform/Clock", "#include \"platform/widgets/Controls.h\"\n");
  AddFile(none, "platform/widgets/Controls", "#include \"platform/Clock.h\"\n");
  EXPECT_EQ(FindLoop(none), "");
}

} // namespace
