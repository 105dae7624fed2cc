// calvora-calibrate as a user runs it on the twin experiment: the files it writes, the
// best values taken by calvora --parameters as they are, Ctrl-C ending the search with
// the best so far written, and wrong uses refused with the reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calibrate/twin_reach.h"
#include "support/program_run.h"

namespace calvora::testing {
namespace {

struct Command {
  // Stays -1 for a command that did not exit by itself, for example one ended by a signal, so it
  // cannot be mistaken for an exit status.
  int status = -1;
  std::string output;
};

// Runs command in folder; its standard output and error together.
Command run(const std::filesystem::path& folder, const std::string& command) {
  // The redirections bind to the command after the cd, so output.txt lands in the folder. Input
  // from /dev/null gives end of file at once where a prompt would otherwise wait. 2>&1 must come
  // after the file redirection, or errors would go to the test's own output.
  const std::string line = "cd " + shellQuote(folder.string()) + " && " + command + " < /dev/null > output.txt 2>&1";
  const int status = std::system(line.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readWholeFile(folder / "output.txt")};
}

const std::string kCalibrate = shellQuote(CALVORA_CALIBRATE_EXE);

// Counts line ends, so the header is included and a last line without a line end is not.
std::size_t lineCount(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

class CalibrateProgram : public ::testing::Test {
 protected:
  // Each test gets its own config.xml, obs.csv and params.csv, so a fit folder written by one test
  // cannot satisfy the checks of another.
  void SetUp() override { writeTwinExperiment(work_.path(), 0.1, 1); }
  TempFolder work_;
};

TEST_F(CalibrateProgram, WritesItsFilesAndTheBestValuesAreARunsParameters) {
  const Command calibration =
      run(work_.path(), kCalibrate + " config.xml --observed obs.csv --parameters params.csv --jobs 3 --out fit");
  ASSERT_EQ(calibration.status, 0) << calibration.output;
  EXPECT_NE(calibration.output.find("Calibrating 3 parameters against 288 observations of 288 with 3 jobs"),
            std::string::npos)
      << calibration.output;
  EXPECT_NE(calibration.output.find("Search converged: "), std::string::npos) << calibration.output;

  const std::filesystem::path fit = work_.path() / "fit";
  const std::string evaluations = readWholeFile(fit / "evaluations.csv");
  // The first evaluation must be the start point. Its 1.82 appears with 17 significant digits,
  // enough to read back the same double.
  EXPECT_TRUE(evaluations.starts_with(
      "evaluation,phase,roughness_factor,canopy_density,wind_function_a,rmse,bias,pairs,seconds,failure\n1,start,1.8200000000000001,"))
      << evaluations.substr(0, 200);
  EXPECT_GT(lineCount(evaluations), 20u);
  // One header line plus the 288 observations; the sensitivity table below is likewise a header
  // plus one line for each of the three parameters.
  EXPECT_EQ(lineCount(readWholeFile(fit / "comparison.csv")), 289u);
  EXPECT_EQ(lineCount(readWholeFile(fit / "sensitivity.csv")), 4u);
  EXPECT_TRUE(readWholeFile(fit / "parameters.csv").starts_with("name,lower,upper,start,best\nroughness_factor,0.5,3,1.82,"));
  EXPECT_TRUE(readWholeFile(fit / "fit.csv").starts_with("distance,n,bias,mae,rmse,nse,max_abs_error\n1500,96,"));

  const std::string best = readWholeFile(fit / "best_parameters.csv");
  // The leading line end ties the match to a whole header line and lets other lines precede it.
  const std::size_t roughness = best.find("\nname,value\nroughness_factor,");
  ASSERT_NE(roughness, std::string::npos) << best;
  // 29 is the length of the text searched for above: 12 characters up to the second line end, then
  // 17 for "roughness_factor,". stod stops at the end of the number. The tolerance is a tenth of
  // 1.3, so 1.17 to 1.43 passes.
  EXPECT_NEAR(std::stod(best.substr(roughness + 29)), 1.3, 0.13) << best;
  const ProgramResult refit = runProgram(work_.path(), "config.xml --parameters fit/best_parameters.csv");
  EXPECT_EQ(refit.exitStatus, 0) << refit.console;
  EXPECT_NE(refit.log.find("Parameters applied on top of the inputs: roughness_factor=1."), std::string::npos);
}

TEST_F(CalibrateProgram, AnInterruptStopsTheSearchAndWritesTheBestSoFar) {
  // A global start of a hundred thousand points would run for an hour. The interrupt comes
  // once the progress line has counted three evaluations (at most a minute later), so a
  // slow start on a busy machine cannot make it arrive before the first evaluation.
  const Command stopped = run(work_.path(), "(" + kCalibrate +
                                                " config.xml --observed obs.csv --parameters params.csv --jobs 2 "
                                                "--global 100000 --max-evaluations 1000000 --out fit & pid=$!; i=0; "
                                                "until grep -Eq 'Evaluations: ([3-9]|[1-9][0-9]+)' output.txt || "
                                                "[ $i -ge 600 ]; do sleep 0.1; i=$((i + 1)); done; "
                                                "kill -INT $pid; wait $pid)");
  // 130 is 128 plus SIGINT's number 2. The shell's wait would give the same for a program killed
  // by the signal, so the message checked next is what shows an orderly stop.
  EXPECT_EQ(stopped.status, 130) << stopped.output;
  EXPECT_NE(stopped.output.find("Search stopped on request after "), std::string::npos) << stopped.output;
  const std::filesystem::path fit = work_.path() / "fit";
  EXPECT_TRUE(readWholeFile(fit / "best_parameters.csv").find("\nname,value\nroughness_factor,") != std::string::npos);
  EXPECT_GT(lineCount(readWholeFile(fit / "evaluations.csv")), 2u);
  EXPECT_LT(lineCount(readWholeFile(fit / "evaluations.csv")), 100000u);
  // Only the header is expected: an interrupted search still creates the table but fills in no
  // rows.
  EXPECT_EQ(readWholeFile(fit / "sensitivity.csv"),
            "name,best,minus_value,minus_rmse,minus_change,plus_value,plus_rmse,plus_change\n");
}

TEST_F(CalibrateProgram, WrongUsesAreRefusedWithTheReason) {
  std::string legacy = readWholeFile(work_.path() / "config.xml");
  // 15 is the length of methodology="4". If the configuration lacks that text, replace throws and
  // the test fails instead of running an unchanged file.
  legacy.replace(legacy.find("methodology=\"4\""), 15, "methodology=\"1\"");
  writeWholeFile(work_.path() / "legacy.xml", legacy);
  struct Case {
    std::string arguments;
    int status;
    std::string message;
  };
  // Status 2 goes with faults in the options themselves, status 1 with those found in the files or
  // parameter values. In the second --global case both numbers are equal, so the rule that refuses
  // 40 against 30 is met and only the sample limit can refuse it.
  const std::vector<Case> cases = {
      {"config.xml --parameters params.csv", 2, "--observed OBS.csv is needed"},
      {"config.xml --observed obs.csv --parameters params.csv --objective max", 2,
       "--objective takes all or daily-max, not \"max\"."},
      {"config.xml --observed obs.csv --parameters params.csv --jobs 0", 2, "--jobs takes a whole number from 1"},
      {"config.xml --observed obs.csv --parameters params.csv --speed 2", 2, "unknown option --speed."},
      {"config.xml --observed obs.csv --parameters params.csv --global 40 --max-evaluations 30", 2,
       "--global 40 asks for more points than --max-evaluations 30 lets run."},
      {"config.xml --observed obs.csv --parameters params.csv --global 1000000000 --max-evaluations 1000000000", 2,
       "--global 1000000000 asks for more points than a sample may hold (1000000)."},
      {"config.xml --observed obs.csv --parameters absent.csv", 1, "cannot open the parameter list absent.csv."},
      {"legacy.xml --observed obs.csv --parameters params.csv", 1,
       "does not name the physical scheme (methodology 4), the scheme a calibration fits."},
      {"config.xml --observed obs.csv --parameters params.csv --set canopy_density=3", 1,
       "--set canopy_density=3: canopy_density is 3, outside its range 0 to 1."},
  };
  for (const Case& c : cases) {
    const Command result = run(work_.path(), kCalibrate + " " + c.arguments);
    EXPECT_EQ(result.status, c.status) << c.arguments << "\n" << result.output;
    EXPECT_NE(result.output.find("calvora-calibrate: "), std::string::npos) << result.output;
    EXPECT_NE(result.output.find(c.message), std::string::npos) << c.arguments << "\n" << result.output;
  }
}

}  // namespace
}  // namespace calvora::testing
