// Opens reports in headless Chromium: the page loads without errors, every chart is
// rendered with visible content, and a screenshot is taken. Chromium is found through
// CALVORA_CHROMIUM or on PATH; without it the test fails and says so.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "base/number_format.h"
#include "support/program_run.h"

namespace calvora {
namespace {

namespace fs = std::filesystem;
using testing::shellQuote;

std::string findChromium() {
  if (const char* chosen = std::getenv("CALVORA_CHROMIUM"); chosen != nullptr && *chosen != '\0') return chosen;
  const char* path = std::getenv("PATH");
  std::stringstream folders(path != nullptr ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    for (const char* name : {"chromium", "chromium-browser"}) {
      const fs::path candidate = fs::path(folder.empty() ? "." : folder) / name;
      if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
  }
  return "";
}

int exitStatus(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1; }

// Runs the browser headless on one page with a fresh profile; returns its exit status.
int runChromium(const std::string& chromium, const fs::path& work, const std::string& arguments,
                const fs::path& page, const std::string& outputName) {
  std::string command = "timeout 120 " + shellQuote(chromium) +
                        " --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking"
                        " --disable-component-update --disable-sync --enable-logging=stderr --v=0 --user-data-dir=" +
                        shellQuote((work / ("profile-" + outputName)).string());
  if (::geteuid() == 0) command += " --no-sandbox";  // the sandbox refuses to run as root
  command += " " + arguments + " " + shellQuote("file://" + page.string()) + " > " +
             shellQuote((work / (outputName + ".out")).string()) + " 2> " +
             shellQuote((work / (outputName + ".err")).string());
  return exitStatus(std::system(command.c_str()));
}

// Page errors and console errors are collected from the first moment; at the end every chart is measured.
std::string withLayoutCheck(std::string page) {
  const std::string collect =
      "<script>var calvoraErrors=[];addEventListener('error',function(e){calvoraErrors.push(String(e.message||"
      "(e.target&&e.target.outerHTML)))},true);var calvoraConsoleError=console.error;console.error=function(){"
      "calvoraErrors.push('console: '+Array.prototype.join.call(arguments,' '));"
      "calvoraConsoleError.apply(console,arguments)};</script>\n";
  const std::string measure = R"(<pre id="calvora-check"></pre><script>
(function(){var charts=document.querySelectorAll('svg'),drawn=0,empty=[];
charts.forEach(function(svg,i){var box=svg.getBoundingClientRect(),marks=0;
svg.querySelectorAll('path,polyline').forEach(function(m){var b=m.getBBox();
if((b.width>0||b.height>0)&&(m.getAttribute('d')||m.getAttribute('points')||'').trim())marks++;});
if(box.width>0&&box.height>0&&marks>0)drawn++;else empty.push(i);});
document.getElementById('calvora-check').textContent='charts='+charts.length+' drawn='+drawn+
' empty=['+empty.join(',')+'] errors='+calvoraErrors.length+' '+calvoraErrors.join(' | ');})();
</script>
)";
  page.insert(page.find("<head>") + 6, collect);
  page.insert(page.rfind("</body>"), measure);
  return page;
}

// Width and height from the header of a PNG file, or (0, 0) if it is not one.
std::pair<uint32_t, uint32_t> pngSize(const std::string& bytes) {
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
    return {0, 0};
  auto word = [&](std::size_t at) {
    uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  return {word(16), word(20)};
}

// Writes the report of resultsFolder (with further options of calvora-report) and checks it in the browser.
void checkReportInBrowser(const fs::path& resultsFolder, int expectedCharts, const std::string& options = "") {
  const std::string chromium = findChromium();
  ASSERT_FALSE(chromium.empty()) << "Chromium was not found: install the Debian package chromium (.ci/run does)"
                                    " or set CALVORA_CHROMIUM to the browser's path.";
  testing::TempFolder work;
  const fs::path report = work.path() / "report.html";
  ASSERT_EQ(exitStatus(std::system((shellQuote(CALVORA_REPORT_EXE) + " " + shellQuote(resultsFolder.string()) +
                                    " --out " + shellQuote(report.string()) + " " + options + " > /dev/null")
                                       .c_str())),
            0);
  const fs::path checked = work.path() / "checked.html";
  testing::writeWholeFile(checked, withLayoutCheck(testing::readWholeFile(report)));

  ASSERT_EQ(runChromium(chromium, work.path(), "--dump-dom", checked, "dom"), 0)
      << testing::readWholeFile(work.path() / "dom.err");
  const std::string dom = testing::readWholeFile(work.path() / "dom.out");
  const std::string count = std::to_string(expectedCharts);
  EXPECT_NE(dom.find("<pre id=\"calvora-check\">charts=" + count + " drawn=" + count + " empty=[] errors=0 </pre>"),
            std::string::npos)
      << dom.substr(0, 400) << "\n...\n" << dom.substr(dom.size() > 600 ? dom.size() - 600 : 0);
  EXPECT_EQ(testing::readWholeFile(work.path() / "dom.err").find("Uncaught"), std::string::npos);

  const fs::path shot = work.path() / "report.png";
  ASSERT_EQ(runChromium(chromium, work.path(), "--window-size=1100,3000 --screenshot=" + shellQuote(shot.string()),
                        report, "shot"),
            0)
      << testing::readWholeFile(work.path() / "shot.err");
  const std::string png = testing::readWholeFile(shot);
  EXPECT_EQ(pngSize(png), (std::pair<uint32_t, uint32_t>{1100, 3000}));
  EXPECT_GT(png.size(), 20000u);  // a blank page compresses to far less
}

void writeField(const fs::path& folder, const std::string& name, int rows, int columns, double mean, double swing) {
  std::string text;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      text += numberText(mean + swing * std::sin(6.2831853 * column / columns - row * 0.01) + row * 0.005);
      text += ',';
    }
    text += '\n';
  }
  testing::writeWholeFile(folder / ("2D_" + name + ".csv"), text);
}

TEST(ReportBrowser, FineGridResultsRender) {
  testing::TempFolder results;
  writeField(results.path(), "Temperature", 300, 240, 18, 4);
  writeField(results.path(), "EnergyFlux", 300, 240, 50, 300);
  checkReportInBrowser(results.path(), 6);
}

TEST(ReportBrowser, ExplicitResultsRender) {
  testing::TempFolder results;
  writeField(results.path(), "Minutely_Temperature", 301, 1440, 18, 4);
  writeField(results.path(), "Minutely_TotalFlux", 301, 1440, 50, 300);
  writeField(results.path(), "Hourly_Temperature", 4, 24, 18, 4);
  writeField(results.path(), "Hourly_TotalFlux", 4, 24, 50, 300);
  checkReportInBrowser(results.path(), 12);
}

// A run of the physical scheme: its ten files, the flux parts at three nodes, and
// observations drawn over the simulated temperatures at two stations.
TEST(ReportBrowser, PhysicalSchemeResultsWithObservationsRender) {
  testing::TempFolder results;
  for (const char* name : {"Temperature", "Depth", "Velocity", "TopWidth"})
    writeField(results.path(), name, 300, 48, 1, 0.2);
  for (const char* name : {"EnergyFlux", "Shortwave", "Longwave", "Latent", "Sensible", "BedConduction"})
    writeField(results.path(), name, 300, 48, 20, 150);
  const fs::path config = results.path() / "config.xml";
  std::string text = testing::readWholeFile(fs::path(CALVORA_SOURCE_DIR) / "examples" / "config.xml");
  text.replace(text.find("methodology=\"1\""), 15, "methodology=\"4\"");
  testing::writeWholeFile(config, text);
  const fs::path observed = results.path() / "observed.csv";
  testing::writeWholeFile(observed, "distance,date,hour,temperature\n10,20260715,3,1.1\n10,20260715,20,0.9\n"
                                    "250,20260715,12,1.2\n250,20260716,12,1.2\n");
  checkReportInBrowser(results.path(), 10 * 3 + 3 + 2 + 2 + 3 + 1,
                       "--config " + shellQuote(config.string()) + " --observed " + shellQuote(observed.string()));
}

// A study's page: a week of the physical scheme with its shade, a second scenario on the
// same nodes and hours, and observations at three stations over the week.
TEST(ReportBrowser, TwoScenariosWithObservationsRender) {
  testing::TempFolder a;
  testing::TempFolder b;
  for (const auto& [folder, warm] : {std::pair{&a, 0.0}, std::pair{&b, 0.6}}) {
    writeField(folder->path(), "Temperature", 400, 168, 16 + warm, 3);
    for (const char* name : {"Depth", "Velocity", "TopWidth", "Shade"}) writeField(folder->path(), name, 400, 168, 0.5, 0.3);
    for (const char* name : {"EnergyFlux", "Shortwave", "Longwave", "Latent", "Sensible", "BedConduction"})
      writeField(folder->path(), name, 400, 168, 20, 150);
  }
  const fs::path config = a.path() / "config.xml";
  std::string text = testing::readWholeFile(fs::path(CALVORA_SOURCE_DIR) / "examples" / "config_physical.xml");
  text.replace(text.find("end=\"20260715\""), 14, "end=\"20260721\"");
  testing::writeWholeFile(config, text);
  std::string observed = "distance,date,hour,temperature\n";
  for (int day = 15; day <= 21; ++day)
    for (int hour : {4, 15})
      for (int distance : {20, 200, 390}) observed += std::to_string(distance) + ",202607" + std::to_string(day) + "," +
                                                      std::to_string(hour) + "," + (hour == 4 ? "13.5\n" : "18.5\n");
  testing::writeWholeFile(a.path() / "observed.csv", observed);
  // Scenarios: summary profile, both weeks, the daily and weekly differences, the map, five stations.
  const int scenarios = 1 + 1 + 1 + 1 + 1 + 5;
  // Observed: a chart per station, simulated against observed, the error by hour of the day.
  const int observations = 3 + 2;
  // Daily: maximum, mean, minimum, the week; shade and shortwave by day.
  const int daily = 4 + 2;
  // A heat map, a profile and three series per file but the flux parts', their three nodes.
  const int files = 11 * 3 + 3;
  checkReportInBrowser(a.path(), scenarios + observations + daily + files,
                       "--config " + shellQuote(config.string()) + " --observed " +
                           shellQuote((a.path() / "observed.csv").string()) + " --compare " +
                           shellQuote(b.path().string()) + " --label today --label planted");
}

// The report of the bundled example's Crank-Nicolson run, as a user first sees it.
TEST(ReportBrowser, ExampleRunRenders) {
  const fs::path examples = fs::path(CALVORA_SOURCE_DIR) / "examples";
  testing::TempFolder work;
  fs::copy(examples / "in", work.path() / "in", fs::copy_options::recursive);
  fs::copy(examples / "config.xml", work.path() / "config.xml");
  fs::create_directory(work.path() / "out");
  const auto run = testing::runProgram(work.path(), "config.xml");
  ASSERT_EQ(run.exitStatus, 1) << run.console;
  ASSERT_NE(run.log.find("End of Simulation..."), std::string::npos);
  checkReportInBrowser(work.path() / "out", 6);
}

// The observed-data workflow of the README on the bundled example and its made-up logger file.
TEST(ReportBrowser, ExampleRunWithObservationsRenders) {
  const fs::path examples = fs::path(CALVORA_SOURCE_DIR) / "examples";
  testing::TempFolder work;
  fs::copy(examples / "in", work.path() / "in", fs::copy_options::recursive);
  fs::copy(examples / "config.xml", work.path() / "config.xml");
  fs::create_directory(work.path() / "out");
  const auto run = testing::runProgram(work.path(), "config.xml");
  ASSERT_EQ(run.exitStatus, 1) << run.console;
  checkReportInBrowser(work.path() / "out", 6 + 3 + 2 + 3,
                       "--config " + shellQuote((work.path() / "config.xml").string()) + " --observed " +
                           shellQuote((examples / "observed.csv").string()));
}

}  // namespace
}  // namespace calvora
