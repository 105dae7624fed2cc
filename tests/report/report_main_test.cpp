// calvora-report through the program: where its page and fit table go (standard output,
// a device or FIFO written through, a link followed and its file replaced whole) and how
// it treats observations no river gives (no-data codes) and an observation path that is
// a folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/program_run.h"

namespace calvora {
namespace {

namespace fs = std::filesystem;
using testing::readWholeFile;
using testing::TempFolder;
using testing::writeWholeFile;

const char* const kConfig =
    "<Calvora>\n  <Inputs folder=\"in\"/>\n  <Outputs folder=\"out\"/>\n"
    "  <Temporal_Domain start=\"20260715\" end=\"20260715\" unused=\"0\" startHour=\"0\" shadingMethod=\"1\" "
    "initialTemperature=\"14.0\" shadowOffset=\"0.1\" roughness=\"0.035\" extinctionPath=\"8.0\"/>\n"
    "  <Shading_inputs latitude=\"47.2\" longitude=\"8.3\" unused1=\"0\" unused2=\"0\" timeZone=\"1\" "
    "nodes=\"2\" methodology=\"1\" unused3=\"0\" timeSteps=\"3\" sensibleHeat=\"1\"/>\n"
    "  <Unsteady_inputs distanceStep=\"1\" timeStep=\"5\"/>\n</Calvora>\n";

// Two nodes (1 m and 2 m) over three hours, a configuration and three observations.
class ReportRun {
 public:
  ReportRun() {
    fs::create_directory(work_.path() / "out");
    writeWholeFile(work_.path() / "out" / "2D_Temperature.csv", "10,11,12,\n20,21,22,\n");
    writeWholeFile(work_.path() / "config.xml", kConfig);
    writeWholeFile(work_.path() / "obs.csv", "distance,date,hour,temperature\n2,20260715,1,20\n2,20260715,2,23\n");
  }
  // Runs the report with arguments in the folder, with a shell command beside it (a
  // reader of a FIFO); the report's status.
  int run(const std::string& arguments, const std::string& beside = ":") {
    const std::string command = "cd " + testing::shellQuote(work_.path().string()) + " && { " + beside + " & " +
                                testing::shellQuote(CALVORA_REPORT_EXE) + " " + arguments +
                                " > stdout.txt 2> stderr.txt; status=$?; wait; exit $status; }";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  std::string file(const std::string& name) const { return readWholeFile(work_.path() / name); }
  fs::path path(const std::string& name) const { return work_.path() / name; }
  // No "<name>.part" is left anywhere in the folder.
  bool noPartFiles() const {
    for (const auto& entry : fs::recursive_directory_iterator(work_.path()))
      if (entry.path().extension() == ".part") return false;
    return true;
  }

 private:
  TempFolder work_;
};

const char* const kFit = "distance,n,bias,mae,rmse,nse,max_abs_error\n2,2,0,1,1,0.555556,1\nall,2,0,1,1,0.555556,1\n";
const std::string kObserved = "--config config.xml --observed obs.csv ";

TEST(ReportTargets, StandardOutputTakesThePageOrTheFitTable) {
  const struct {
    const char* name;
    std::string arguments;
    bool pageOnStandardOutput;
  } cases[] = {
      {"dash", "out --out -", true},
      {"link to /proc/self/fd/1", "out --out link.html", true},
      {"/dev/stdout", "out " + kObserved + "--out page.html --fit /dev/stdout", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportRun run;
    fs::create_symlink("/proc/self/fd/1", run.path("link.html"));
    ASSERT_EQ(run.run(c.arguments), 0) << run.file("stderr.txt");
    const std::string out = run.file("stdout.txt");
    if (c.pageOnStandardOutput) {
      EXPECT_EQ(out.rfind("<!DOCTYPE html>", 0), 0u) << out.substr(0, 200);
      EXPECT_NE(out.find("</html>"), std::string::npos);
      EXPECT_NE(run.file("stderr.txt").find("Report written to "), std::string::npos);
    } else {
      EXPECT_EQ(out, kFit);
      EXPECT_NE(run.file("page.html").find("</html>"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(run.path("-")));
    EXPECT_TRUE(fs::is_symlink(run.path("link.html")));
    EXPECT_TRUE(run.noPartFiles());
  }
}

TEST(ReportTargets, AFifoIsWrittenThroughAndStaysAFifo) {
  ReportRun run;
  ASSERT_EQ(mkfifo(run.path("pipe").c_str(), 0666), 0);
  ASSERT_EQ(run.run("out " + kObserved + "--fit pipe", "cat pipe > got.csv"), 0);
  EXPECT_EQ(run.file("got.csv"), kFit);
  EXPECT_TRUE(fs::is_fifo(run.path("pipe")));
  EXPECT_TRUE(run.noPartFiles());
}

// Creating a device needs the superuser; a run as root once replaced /dev/null.
TEST(ReportTargets, ADeviceIsWrittenThroughAndStaysADevice) {
  ReportRun run;
  if (geteuid() != 0 || mknod(run.path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
    GTEST_SKIP() << "creating a device needs the superuser";
  ASSERT_EQ(run.run("out --out null"), 0) << run.file("stderr.txt");
  EXPECT_TRUE(fs::is_character_file(run.path("null")));
  EXPECT_EQ(run.file("null"), "");
  EXPECT_TRUE(run.noPartFiles());
}

TEST(ReportTargets, ALinkToARegularFileIsFollowedAndItsFileReplaced) {
  ReportRun run;
  fs::create_directory(run.path("pages"));
  writeWholeFile(run.path("pages/real.html"), "old");
  chmod(run.path("pages/real.html").c_str(), 0640);
  fs::create_symlink("pages/real.html", run.path("report.html"));
  ASSERT_EQ(run.run("out"), 0) << run.file("stderr.txt");
  EXPECT_TRUE(fs::is_symlink(run.path("report.html")));
  EXPECT_NE(run.file("pages/real.html").find("</html>"), std::string::npos);
  EXPECT_EQ(fs::status(run.path("pages/real.html")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(run.noPartFiles());

  fs::create_directory(run.path("folder.html"));
  EXPECT_EQ(run.run("out --out folder.html"), 1);
  EXPECT_NE(run.file("stderr.txt").find("cannot write folder.html (Is a directory)."), std::string::npos);
  EXPECT_TRUE(fs::is_directory(run.path("folder.html")));
}

// Logger no-data codes and overflowing numbers are no water temperatures: listed as out of
// range with their lines, never compared, so the fit is that of the real observations.
TEST(ReportObservations, NoDataCodesAreListedAndNotCompared) {
  for (const char* noData : {"-9999", "1e308", "-1e308"}) {
    SCOPED_TRACE(noData);
    ReportRun run;
    writeWholeFile(run.path("obs.csv"), "distance,date,hour,temperature\n2,20260715,1,20\n2,20260715,2," +
                                            std::string(noData) + "\n2,20260715,2,23\n1,20260715,0," + noData +
                                            "\n2,20260716,0,9\n");
    ASSERT_EQ(run.run("out " + kObserved + "--fit fit.csv"), 0) << run.file("stderr.txt");
    EXPECT_EQ(run.file("fit.csv"), kFit);  // the two real observations at 2 m alone
    EXPECT_EQ(run.file("stdout.txt"),
              "Report written to report.html: 2D_Temperature.csv (2 x 3)\n"
              "Compared 2 of 5 observations at 1 stations with 2D_Temperature.csv; 2 out of range, not compared "
              "(not from -5 to 100 °C: line 3, 5); 1 outside the run (listed in the report).\n"
              "Fit table written to fit.csv.\n");
    const std::string page = run.file("report.html");
    EXPECT_NE(page.find("<tr><td class=\"n\">5</td>"), std::string::npos);
    EXPECT_NE(page.find("out of range: no water temperature (-5 to 100 °C), a no-data code"), std::string::npos);
  }
}

TEST(ReportObservations, AnObservationFolderIsSaidToBeOne) {
  ReportRun run;
  fs::create_directory(run.path("logger"));
  EXPECT_EQ(run.run("out --config config.xml --observed logger"), 1);
  EXPECT_EQ(run.file("stderr.txt"),
            "calvora-report: the observation file logger is a directory; name the file of observations in it.\n");
}

}  // namespace
}  // namespace calvora
