// scripts/run-scenarios on small scenario sets: each run in its own folder with its key
// press fed, the way each ended read from its exit status and log, and the script's
// exit status telling whether every scenario completed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/physical_reach_fixture.h"
#include "support/program_run.h"

namespace calvora {
namespace {

namespace fs = std::filesystem;
using testing::readWholeFile;
using testing::shellQuote;
using testing::TempFolder;
using testing::writeWholeFile;

// Stands in for the model: what it does is written in the configuration. Like the
// program, it keeps log.txt in its working folder and waits for the final key press.
const char* const kStandIn = R"sh(#!/bin/sh
pwd > where.txt
printf '=====\n' > log.txt
case "$(cat "$1" 2>/dev/null)" in
  *complete*) echo "End of Simulation..." >> log.txt; echo "End of Simulation..."
              read -r key || exit 97; exit 1 ;;
  *physical*) echo "End of Simulation..." >> log.txt; read -r key || exit 97; exit 0 ;;
  *batch*) echo "End of Simulation..." >> log.txt; exit 0 ;;
  *unwritable*) echo "Cannot write the output file"; echo "End of Simulation..." >> log.txt
              read -r key || exit 97; exit 2 ;;
  *log-lost*) echo "Warning: log.txt cannot be written (No space left on device): this run's log is incomplete"
              read -r key || exit 97; exit 2 ;;
  *wrong-code*) echo "Wrong modeling methodology code! Check the methodology code and try again."
              echo "End of Simulation..." >> log.txt; read -r key || exit 97; exit 2 ;;
  *lengths*) echo "SolarRadiation.dat data entries/rows should be equal totTime param in config" >> log.txt
             read -r key || exit 97; exit 2 ;;
  *refuse*) printf 'Simulation could not be run. BedData.dat, row 3: the slope 0 must be positive.' >> log.txt
            exit 2 ;;
  *crash*) kill -SEGV $$ ;;
  *) echo "cannot open $1"; exit 2 ;;
esac
)sh";

// The script's exit status, or -1 when the command did not exit normally, and its standard output
// and error output together in the order written.
struct ScriptRun {
  int exitStatus;
  std::string output;
};

class RunScenarios : public ::testing::Test {
 protected:
  void SetUp() override {
    writeWholeFile(folder_.path() / "stand-in", kStandIn);
    fs::permissions(folder_.path() / "stand-in", fs::perms::owner_all);
  }

  void scenario(const std::string& name, const std::string& behaviour) {
    writeWholeFile(folder_.path() / "scenarios" / name, behaviour + "\n");
  }

  // Changes into the test folder first, so that relative paths in the arguments, the work folder
  // and output.txt all belong to this test. The arguments are left unquoted for the shell to split
  // into words; a path with spaces in them would need its own quoting. Each call replaces
  // output.txt.
  ScriptRun run(const std::string& arguments, const std::string& program = "stand-in") {
    const std::string command = "cd " + shellQuote(folder_.path().string()) + " && " +
                                shellQuote(std::string(CALVORA_SOURCE_DIR) + "/scripts/run-scenarios") +
                                " --program " + shellQuote(program) + " " + arguments + " > output.txt 2>&1";
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not the exit status itself, so it has to be unpacked.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readWholeFile(folder_.path() / "output.txt")};
  }

  // The default is the summary of a whole set. A run with --work-root or --only leaves its summary
  // elsewhere and needs the path given.
  std::string summary(const std::string& relative = "scenario-runs/summary.tsv") {
    return readWholeFile(folder_.path() / relative);
  }

  fs::path root() const { return folder_.path() / "scenario-runs"; }
  // The absolute form of a path in the test folder, as the summary's last column and the copied
  // configurations show it.
  std::string path(const std::string& relative) const { return (folder_.path() / relative).string(); }

  TempFolder folder_;
};

TEST_F(RunScenarios, EachScenarioInItsOwnFolderAndEveryOutcomeSummed) {
  // One relative and one absolute folder: in the copy that the run reads, "in" must become the
  // folder beside the original, while "/data/out" must stay as it is.
  scenario("shade.xml", "<Calvora>\n  <Inputs folder=\"in\"/>\n  <Outputs folder=\"/data/out\"/>\n</Calvora>\ncomplete");
  scenario("low-flow.xml", "refuse");
  scenario("broken.xml", "markup error");
  // The list mixes a comment, an empty line, a Windows line end and a last line without a line
  // end. Only configurations are numbered, so low-flow is 002 although it stands on the fourth
  // line.
  writeWholeFile(folder_.path() / "list.txt", "# restoration set\nscenarios/shade.xml\n\nscenarios/low-flow.xml\r\n"
                                              "scenarios/broken.xml");
  const ScriptRun result = run("--list list.txt --jobs 3");
  EXPECT_EQ(result.exitStatus, 1) << result.output;
  // The rows follow the list, whichever of the three parallel runs ends first. The reason for
  // low-flow is the log text after "could not be run."; broken left no reason in its log, so its
  // row points to console.txt.
  EXPECT_EQ(summary(),
            "scenario\texit status\toutcome\tconfiguration\n"
            "001-shade\t1\tcompleted\t" + path("scenarios/shade.xml") + "\n"
            "002-low-flow\t2\trefused: BedData.dat, row 3: the slope 0 must be positive.\t" +
                path("scenarios/low-flow.xml") + "\n"
            "003-broken\t2\tstopped: the configuration could not be read (see console.txt)\t" +
                path("scenarios/broken.xml") + "\n");
  EXPECT_NE(result.output.find("Completed: 1 of 3 scenarios"), std::string::npos) << result.output;
  for (const char* name : {"001-shade", "002-low-flow", "003-broken"}) {
    EXPECT_EQ(readWholeFile(root() / name / "where.txt"), (root() / name).string() + "\n");
    EXPECT_TRUE(fs::exists(root() / name / "log.txt")) << name;
  }
  EXPECT_EQ(readWholeFile(root() / "001-shade" / "console.txt"), "End of Simulation...\n");
  // The run reads a copy whose relative folders still mean what they meant beside the original.
  EXPECT_EQ(readWholeFile(root() / "001-shade" / "config.xml"),
            "<Calvora>\n  <Inputs folder=\"" + path("scenarios/in") +
                "\"/>\n  <Outputs folder=\"/data/out\"/>\n</Calvora>\ncomplete\n");
}

TEST_F(RunScenarios, SucceedsOnlyWhenEveryScenarioCompleted) {
  scenario("a.xml", "complete");
  scenario("b.xml", "complete");
  scenario("c.xml", "complete");
  scenario("p.xml", "physical");  // the physical scheme ends a completed run with 0
  // Three scenarios end with status 1 and one with 0, and all four count as completed: the exit
  // status alone does not decide the outcome.
  const ScriptRun all = run("scenarios/a.xml scenarios/b.xml scenarios/c.xml scenarios/p.xml");
  EXPECT_EQ(all.exitStatus, 0) << all.output;
  EXPECT_NE(all.output.find("Completed: 4 of 4 scenarios"), std::string::npos) << all.output;
  EXPECT_NE(summary().find("004-p\t0\tcompleted\t"), std::string::npos) << summary();

  scenario("d.xml", "unwritable");
  scenario("e.xml", "crash");
  scenario("f.xml", "wrong-code");
  scenario("g.xml", "lengths");
  scenario("h.xml", "log-lost");
  // The separate work root keeps this summary apart from the first one. Numbering starts again
  // with each call, so d.xml is 002 here.
  const ScriptRun mixed = run(
      "--work-root other scenarios/a.xml scenarios/d.xml scenarios/e.xml scenarios/f.xml scenarios/g.xml "
      "scenarios/h.xml");
  EXPECT_EQ(mixed.exitStatus, 1) << mixed.output;
  const std::string lines = summary("other/summary.tsv");
  // Four of these scenarios end with the same status 2. What tells them apart is the text they
  // left in the log or on the console.
  EXPECT_NE(lines.find("002-d\t2\tcompleted, but result files could not be written (see console.txt)\t"),
            std::string::npos)
      << lines;
  // A process ended by a signal is reported as 128 plus the signal number; a segmentation fault is
  // signal 11, hence 139.
  EXPECT_NE(lines.find("003-e\t139\tfailed: exit status 139 (see console.txt)\t"), std::string::npos) << lines;
  EXPECT_NE(lines.find("004-f\t2\tcompleted without results: wrong methodology code\t"), std::string::npos)
      << lines;
  EXPECT_NE(lines.find("005-g\t2\tstopped: SolarRadiation.dat and Weather.dat lengths do not match"),
            std::string::npos)
      << lines;
  EXPECT_NE(lines.find("006-h\t2\tcompleted, but log.txt could not be written whole (see console.txt)\t"),
            std::string::npos)
      << lines;
}

TEST_F(RunScenarios, OneScenarioAtATimeAsInAJobArray) {
  scenario("a.xml", "complete");
  scenario("b.xml", "refuse");
  writeWholeFile(folder_.path() / "list.txt", "scenarios/a.xml\nscenarios/b.xml\n");
  // The number picks the second entry of the list, and the folder keeps that number: 002-b, not
  // 001-b. The summary goes into the scenario's own folder, so jobs started separately do not
  // write to one file.
  const ScriptRun second = run("--list list.txt --only 2");
  EXPECT_EQ(second.exitStatus, 1) << second.output;
  EXPECT_FALSE(fs::exists(root() / "001-a"));
  EXPECT_NE(summary("scenario-runs/002-b/summary.tsv").find("002-b\t2\trefused: "), std::string::npos);

  const ScriptRun first = run("--list list.txt --only 1");
  EXPECT_EQ(first.exitStatus, 0) << first.output;
  // Adds up what the two separate calls left behind. One refused scenario is enough for status 1,
  // as in a run of the whole set.
  const ScriptRun collected = run("--list list.txt --summary");
  EXPECT_EQ(collected.exitStatus, 1) << collected.output;
  EXPECT_NE(collected.output.find("Completed: 1 of 2 scenarios"), std::string::npos) << collected.output;
}

TEST_F(RunScenarios, WrongUsageIsRefusedBeforeAnythingRuns) {
  scenario("a.xml", "complete");
  // Each case has one mistake and the part of the message that must name it. Wrong usage ends with
  // status 2, which keeps it apart from the 1 of a set with failed scenarios.
  const struct {
    std::string arguments;
    std::string program;
    std::string message;
  } cases[] = {
      {"scenarios/a.xml", "no-such-program", "no-such-program cannot be run"},
      {"", "stand-in", "no configuration files given"},
      {"--list missing.txt", "stand-in", "cannot read the list missing.txt"},
      {"--only 2 scenarios/a.xml", "stand-in", "--only takes a scenario number from 1 to 1, not 2"},
      {"--jobs many scenarios/a.xml", "stand-in", "--jobs takes a positive number"},
      {"--fast scenarios/a.xml", "stand-in", "unknown option --fast"},
  };
  for (const auto& c : cases) {
    const ScriptRun result = run(c.arguments, c.program);
    EXPECT_EQ(result.exitStatus, 2) << c.arguments;
    EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
  }
  // Checked after all the cases, which share the folder: had one of them started a.xml, its folder
  // would still be there.
  EXPECT_FALSE(fs::exists(root() / "001-a"));
}

// The program itself, on a configuration it cannot use: the run stops, nothing hangs.
TEST_F(RunScenarios, RunsTheProgramWithItsKeyPress) {
  // The configuration does not exist, so the real program ends with 2, and the script turns that
  // into its own 1 for an incomplete set.
  const ScriptRun result = run(path("nowhere/config.xml"), CALVORA_EXE);
  EXPECT_EQ(result.exitStatus, 1) << result.output;
  EXPECT_NE(summary().find("001-config\t2\tstopped: "), std::string::npos) << summary();
  EXPECT_TRUE(fs::exists(root() / "001-config" / "log.txt"));
}

// Runs that end without reading their key press (the physical scheme in a batch) are
// summed by their own status: the key press fed to them never turns a completed run into
// a failed one, however soon the run ends (a writer beside the run that found it ended
// made it "exit status 141" now and then).
TEST_F(RunScenarios, RunsThatReadNoKeyPressKeepTheirStatus) {
  std::string list;
  // Many very short runs, 16 at a time, give a problem that depends on timing many chances to show
  // in a single test.
  for (int k = 0; k < 40; ++k) {
    const std::string name = std::string("b").append(std::to_string(k)).append(".xml");
    scenario(name, "batch");
    list += "scenarios/" + name + "\n";
  }
  writeWholeFile(folder_.path() / "list.txt", list);
  const ScriptRun result = run("--list list.txt --jobs 16");
  EXPECT_EQ(result.exitStatus, 0) << result.output;
  EXPECT_NE(result.output.find("Completed: 40 of 40 scenarios"), std::string::npos) << result.output;
}

// Three scenarios of the example reach (initial temperature, shade from fixed
// percentages, a cooler start) run by the real program side by side, each writing its
// own results.
TEST_F(RunScenarios, ThreeScenariosOfTheExampleReach) {
  const fs::path examples = fs::path(CALVORA_SOURCE_DIR) / "examples";
  // The configurations are written to the test folder and name their inputs relative to it, so the
  // example inputs must lie beside them.
  fs::copy(examples / "in", folder_.path() / "in", fs::copy_options::recursive);
  const std::string base = readWholeFile(examples / "config.xml");
  const std::string names[] = {"warm-start", "fixed-shade", "cool-start"};
  // Entry i is the one replacement that turns the example configuration into the scenario
  // names[i]; the two arrays must stay in the same order.
  const std::pair<std::string, std::string> changes[] = {
      {"initialTemperature=\"14.0\"", "initialTemperature=\"18.0\""},
      {"shadingMethod=\"1\"", "shadingMethod=\"2\""},
      {"initialTemperature=\"14.0\"", "initialTemperature=\"10.0\""}};
  std::string list;
  for (int i = 0; i < 3; ++i) {
    std::string text = base;
    const auto& [from, to] = changes[i];
    // Without this check, a setting missing from the example configuration would make the replace
    // below throw std::out_of_range.
    ASSERT_NE(text.find(from), std::string::npos);
    text.replace(text.find(from), from.size(), to);
    // 12 is the length of folder="out" with its quotes. Each scenario gets its own folder, such as
    // out-warm-start, because all three lie beside the same inputs.
    text.replace(text.find("folder=\"out\""), 12, "folder=\"out-" + names[i] + "\"");
    fs::create_directory(folder_.path() / ("out-" + names[i]));
    writeWholeFile(folder_.path() / (names[i] + ".xml"), text);
    list += names[i] + ".xml\n";
  }
  writeWholeFile(folder_.path() / "list.txt", list);
  const ScriptRun result = run("--list list.txt --jobs 3", CALVORA_EXE);
  EXPECT_EQ(result.exitStatus, 0) << result.output;
  const std::string table = summary();
  for (int i = 0; i < 3; ++i) {
    // The scenario's number stands before its name in the row and is left out here. Status 1 is
    // the completed end of this scheme.
    EXPECT_NE(table.find(names[i] + "\t1\tcompleted"), std::string::npos) << table;
    const std::string temperatures =
        readWholeFile(folder_.path() / ("out-" + names[i]) / "2D_Temperature.csv");
    EXPECT_FALSE(temperatures.empty()) << names[i];
  }
  // Starts at 18 and 10 degrees must give different files, which shows that each run used its own
  // configuration.
  EXPECT_NE(readWholeFile(folder_.path() / "out-warm-start" / "2D_Temperature.csv"),
            readWholeFile(folder_.path() / "out-cool-start" / "2D_Temperature.csv"));
}

// A sweep of a physical parameter: a scenario for each value and configuration, each
// run given the value (and the fixed --set) with its results in its own folder.
TEST_F(RunScenarios, SweepsAPhysicalParameter) {
  testing::PhysicalReach reach;
  reach.nodeCount = 40;
  reach.hours = 2;
  testing::writePhysicalReach(folder_.path(), reach);
  // Two values and one configuration make two scenarios; the --set value applies to both.
  const ScriptRun result = run("--sweep roughness_factor=1,2 --set wind_function_a=0.4 config.xml", CALVORA_EXE);
  // Stops here on failure, since everything below reads files that only completed runs leave.
  ASSERT_EQ(result.exitStatus, 0) << result.output;
  const fs::path first = root() / "001-config-roughness_factor=1", second = root() / "002-config-roughness_factor=2";
  // A roughness_factor of 1 is not listed as applied, so the first log names only the fixed
  // parameter.
  EXPECT_NE(readWholeFile(first / "log.txt").find("Parameters applied on top of the inputs: wind_function_a=0.4.\n"),
            std::string::npos);
  EXPECT_NE(readWholeFile(second / "log.txt")
                .find("Parameters applied on top of the inputs: roughness_factor=2, wind_function_a=0.4.\n"),
            std::string::npos);
  const std::string depth1 = readWholeFile(first / "out" / "2D_Depth.csv"), depth2 = readWholeFile(second / "out" / "2D_Depth.csv");
  EXPECT_FALSE(depth1.empty());
  EXPECT_NE(depth1, depth2);  // the rougher channel runs deeper
  EXPECT_FALSE(fs::exists(folder_.path() / "out" / "2D_Depth.csv"));  // not the configuration's folder
  // The last column holds the configuration with its options, the fixed --set before the swept
  // one, while the log above lists the two parameters the other way round.
  EXPECT_NE(summary().find("002-config-roughness_factor=2\t0\tcompleted\t" + path("config.xml") +
                           " --set wind_function_a=0.4 --set roughness_factor=2\n"),
            std::string::npos)
      << summary();
  // A sweep needs values after the parameter name. In the next call there are just two scenarios,
  // so number 3 is out of range; both are wrong usage and end with 2.
  EXPECT_EQ(run("--sweep roughness_factor config.xml", CALVORA_EXE).exitStatus, 2);
  EXPECT_EQ(run("--sweep roughness_factor=1,2 --only 3 config.xml", CALVORA_EXE).exitStatus, 2);
}

}  // namespace
}  // namespace calvora
