// The report's calibration section from a calibration folder written here: the summary,
// the parameter table with bounds and sensitivity, the fit before and after per station
// computed from the compared observations, a chart per station; and the refusals of a
// folder that is not a calibration's.
#include "report/calibration_section.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/input_error.h"
#include "support/program_run.h"

namespace calvora {
namespace {

using testing::TempFolder;
using testing::writeWholeFile;

void writeCalibration(const std::filesystem::path& folder) {
  writeWholeFile(folder / "best_parameters.csv", "# calvora-calibrate: the best of 3 evaluations, converged\n"
                                                 "name,value\nroughness_factor,1.25\n");
  writeWholeFile(folder / "evaluations.csv",
                 "evaluation,phase,roughness_factor,rmse,bias,pairs,seconds,failure\n1,start,1,0.5,0.1,4,0.2,\n"
                 "2,local,1.5,inf,NaN,0,0.1,\"The discharge out of node 3, between rows\"\n3,local,1.25,0.2,0,4,0.2,\n");
  writeWholeFile(folder / "parameters.csv", "name,lower,upper,start,best\nroughness_factor,0.5,3,1,1.25\n");
  writeWholeFile(folder / "sensitivity.csv",
                 "name,best,minus_value,minus_rmse,minus_change,plus_value,plus_rmse,plus_change\n"
                 "roughness_factor,1.25,1.125,0.25,0.05,1.375,0.27,0.07\n");
  // Station 100 m: start errors +1 and -1 (RMSE 1, bias 0), best errors +0.5 and +0.5.
  writeWholeFile(folder / "comparison.csv",
                 "distance,date,hour,observed,simulated_start,simulated_best\n100,20260715,23,10,11,10.5\n"
                 "100,20260716,0,12,11,12.5\n900,20260716,1,14,14,14\n");
}

TEST(CalibrationSection, ShowsTheSearchTheParametersAndTheFitBeforeAndAfter) {
  TempFolder folder;
  writeCalibration(folder.path());
  const CalibrationRecord record = readCalibrationRecord(folder.path().string());
  ASSERT_EQ(record.evaluations.size(), 3u);
  EXPECT_FALSE(std::isfinite(record.evaluations[1].rmse));
  const std::string html = calibrationSection(record);
  EXPECT_NE(html.find("<p>calvora-calibrate: the best of 3 evaluations, converged</p>"), std::string::npos);
  EXPECT_NE(html.find("<tr><th>roughness_factor</th><td class=\"n\">0.5</td><td class=\"n\">3</td><td class=\"n\">1</td>"
                      "<td class=\"n\">1.25</td><td class=\"n\">0.05</td><td class=\"n\">0.07</td></tr>"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<tr><th>100 m</th><td class=\"n\">2</td><td class=\"n\">1</td><td class=\"n\">0</td>"
                      "<td class=\"n\">0.5</td><td class=\"n\">0.5</td></tr>"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("Observed and simulated at 900 m"), std::string::npos);
  EXPECT_NE(html.find("hours from 2026-07-15 23:00"), std::string::npos);
  EXPECT_NE(html.find("best so far"), std::string::npos);
}

TEST(CalibrationSection, AFolderThatIsNotACalibrationsIsRefused) {
  TempFolder folder;
  writeCalibration(folder.path());
  std::filesystem::remove(folder.path() / "sensitivity.csv");
  EXPECT_THROW(readCalibrationRecord(folder.path().string()), InputError);
  writeCalibration(folder.path());
  writeWholeFile(folder.path() / "parameters.csv", "name,lower,upper,start,best\nroughness_factor,0.5,x,1,1.25\n");
  try {
    readCalibrationRecord(folder.path().string());
    ADD_FAILURE() << "accepted";
  } catch (const InputError& error) {
    EXPECT_NE(std::string(error.what()).find("parameters.csv line 2, column 3: \"x\" is not a number."),
              std::string::npos)
        << error.what();
  }

  // The compared observations are read as an observation file has them: a station at a
  // finite distance, a date and an hour of the day.
  const struct {
    const char* line;
    const char* refusal;
  } comparisons[] = {
      {"NaN,20260715,23,10,11,10.5", "line 2, column 1: \"NaN\" is not a finite number."},
      {"100,20260715,2000000000,10,11,10.5", "line 2, column 3: \"2000000000\" is not a whole hour from 0 to 23."},
      {"100,202607150000,23,10,11,10.5", "line 2, column 2: \"202607150000\" is not a date YYYYMMDD."},
  };
  for (const auto& c : comparisons) {
    writeCalibration(folder.path());
    writeWholeFile(folder.path() / "comparison.csv",
                   std::string("distance,date,hour,observed,simulated_start,simulated_best\n") + c.line + "\n");
    try {
      readCalibrationRecord(folder.path().string());
      ADD_FAILURE() << "accepted " << c.line;
    } catch (const InputError& error) {
      EXPECT_NE(std::string(error.what()).find(c.refusal), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace calvora
