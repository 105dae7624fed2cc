// What a study reads from a physical run, through the program: the output cells and
// interval chosen in Physical_inputs, the daily summary and the NetCDF file. One reach
// of 21 cells run over eight days twice: once with every cell and hour in the CSV files
// (the reference), once with every 50 m, every second hour, the daily summary and the
// NetCDF file. Each output is checked against the reference's values, computed here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/physical_reach_fixture.h"

namespace calvora {
namespace {

using testing::ResultMatrix;

// Eight days. The value is even so that an outputEvery of 2 leaves exactly kHours / 2 = 96
// columns; the literal 96 in the NetCDF test and the nine dates in the summary test depend on it
// too.
constexpr int kHours = 192;

// Both runs share this reach and differ only in the Physical_inputs attributes passed in, so
// differences in their files come from the output settings alone. Nodes 0 to 200 in cells of 10 m
// make 21 cells.
testing::PhysicalReach weekReach(const std::string& physicalInputs) {
  testing::PhysicalReach reach;
  reach.nodeCount = 201;
  reach.hours = kHours;  // from 12:00 of day 1: 12 hours, 7 whole days, 12 hours
  reach.physicalInputs = physicalInputs;
  // The fixture starts with a forcing row of its own; it has to go before the hourly rows are
  // appended, or every row would sit an hour late.
  reach.forcing.clear();
  // The end is included: 193 rows bound 192 hours.
  for (int hour = 0; hour <= kHours; ++hour) {
    testing::HourlyForcing f;
    // Adding 12 turns hours since the noon start into clock hours, so the wave peaks at 06:00. The
    // integer division raises the temperature by 0.05 degrees after each 24 hours, which gives
    // successive days different maxima and lets a seven-day mean taken over the wrong days show
    // up.
    f.upstreamTemperature = 15.0 + 3.0 * std::sin(2.0 * 3.141592653589793 * (hour + 12) / 24.0) + 0.05 * (hour / 24);
    f.direct = 300.0;
    reach.forcing.push_back(f);
  }
  return reach;
}

struct StudyRun {
  testing::ProgramResult program;
  std::filesystem::path out;
};

// The result holds only a path into the folder, so the caller's TempFolder has to outlive it. The
// exit status is left for the caller to check.
StudyRun runStudy(const testing::TempFolder& folder, const std::string& physicalInputs) {
  testing::writePhysicalReach(folder.path(), weekReach(physicalInputs));
  return {testing::runProgram(folder.path(), "config.xml"), folder.path() / "out"};
}

struct SummaryLine {
  std::string date;
  double distance = 0.0;
  int hours = 0;
  double minimum = 0.0, mean = 0.0, maximum = 0.0;
  std::string sevenDay;  // empty until seven days have passed
};

// The header is checked with EXPECT because ASSERT returns without a value and cannot be used in a
// function that returns one. An empty numeric field makes std::stod or std::stoi throw.
std::vector<SummaryLine> readSummary(const std::filesystem::path& path) {
  std::istringstream lines(testing::readWholeFile(path));
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "date,distance_m,hours,min_C,mean_C,max_C,max7_mean_C");
  std::vector<SummaryLine> summary;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    SummaryLine s;
    std::string field;
    std::getline(fields, s.date, ',');
    std::getline(fields, field, ',');
    s.distance = std::stod(field);
    std::getline(fields, field, ',');
    s.hours = std::stoi(field);
    std::getline(fields, field, ',');
    s.minimum = std::stod(field);
    std::getline(fields, field, ',');
    s.mean = std::stod(field);
    std::getline(fields, field, ',');
    s.maximum = std::stod(field);
    // Without a delimiter this takes the rest of the line, which is empty when nothing follows the
    // last comma.
    std::getline(fields, s.sevenDay);
    summary.push_back(s);
  }
  return summary;
}

class PhysicalStudyOutputs : public ::testing::Test {
 protected:
  // The two runs are made once and shared by the tests, which only read the results or add files
  // beside the output folder. A failed ASSERT leaves this function at once, so the study is not
  // run after a failed reference.
  static void SetUpTestSuite() {
    reference_ = new testing::TempFolder;
    study_ = new testing::TempFolder;
    const StudyRun all = runStudy(*reference_, "cellLength=\"10\"");
    ASSERT_EQ(all.program.exitStatus, 0) << all.program.console;
    const StudyRun chosen = runStudy(
        *study_, "cellLength=\"10\" outputSpacing=\"50\" outputEvery=\"2\" dailySummary=\"yes\" netcdf=\"study.nc\"");
    ASSERT_EQ(chosen.program.exitStatus, 0) << chosen.program.console;
  }
  static void TearDownTestSuite() {
    delete reference_;
    delete study_;
  }
  static ResultMatrix referenceTemperature() {
    return testing::readResultMatrix(reference_->path() / "out" / "2D_Temperature.csv");
  }
  static std::filesystem::path studyOut() { return study_->path() / "out"; }

  // Static because googletest builds a new fixture object for each test, while the folders must
  // last for the whole suite.
  static testing::TempFolder* reference_;
  static testing::TempFolder* study_;
};
testing::TempFolder* PhysicalStudyOutputs::reference_ = nullptr;
testing::TempFolder* PhysicalStudyOutputs::study_ = nullptr;

TEST_F(PhysicalStudyOutputs, CsvFilesHoldTheChosenCellsAndHours) {
  const ResultMatrix all = referenceTemperature();
  ASSERT_TRUE(testing::hasShape(all, 21, kHours));
  for (const char* name : {"2D_Temperature.csv", "2D_Depth.csv", "2D_Latent.csv"}) {
    const ResultMatrix every = testing::readResultMatrix(reference_->path() / "out" / name);
    const ResultMatrix chosen = testing::readResultMatrix(studyOut() / name);
    ASSERT_TRUE(testing::hasShape(chosen, 5, kHours / 2)) << name;  // 0, 50, ..., 200 m
    for (int k = 0; k < 5; ++k) {
      // Chosen cells are 50 m apart against 10 m, and columns two hours apart against one:
      // chosen[3][5] is every[15][10], the cell at 150 m at hour 10. Equality is exact because
      // choosing the output must not alter the solution.
      for (int c = 0; c < kHours / 2; ++c) EXPECT_EQ(chosen[k][c], every[5 * k][2 * c]) << name << k << " " << c;
    }
  }
}

// The summary is recomputed from the reference's hourly values. Its hours count must be 24 on
// whole days although the study writes only every second hour to its CSV files.
TEST_F(PhysicalStudyOutputs, DailySummaryHoldsEachDaysExtremesMeanAndSevenDayMaximum) {
  const ResultMatrix all = referenceTemperature();
  const std::vector<SummaryLine> summary = readSummary(studyOut() / "Daily_Summary.csv");
  ASSERT_EQ(summary.size(), 9u * 5u);  // nine calendar days, five cells
  const std::vector<std::string> dates = {"2026-07-15", "2026-07-16", "2026-07-17", "2026-07-18", "2026-07-19",
                                          "2026-07-20", "2026-07-21", "2026-07-22", "2026-07-23"};
  std::vector<std::vector<double>> maxima(5);
  for (std::size_t line = 0; line < summary.size(); ++line) {
    const SummaryLine& s = summary[line];
    const std::size_t day = line / 5, k = line % 5;
    EXPECT_EQ(s.date, dates[day]);
    EXPECT_EQ(s.distance, 50.0 * k);
    // Hours of the day: the run starts at 12:00 on the 15th.
    const int first = day == 0 ? 0 : static_cast<int>(12 + 24 * (day - 1));
    // Day 1 spans columns 12 to 35. Day 8 starts at 180 and would end at 204, so it is cut to 192
    // and holds 12 hours, like day 0.
    const int last = std::min(kHours, static_cast<int>(12 + 24 * day));
    EXPECT_EQ(s.hours, last - first) << line;
    const std::vector<double>& hourly = all[5 * k];
    double lo = 1e9, hi = -1e9, sum = 0.0;
    for (int c = first; c < last; ++c) {
      lo = std::min(lo, hourly[c]);
      hi = std::max(hi, hourly[c]);
      sum += hourly[c];
    }
    EXPECT_NEAR(s.minimum, lo, 1e-4) << line;
    EXPECT_NEAR(s.maximum, hi, 1e-4) << line;
    EXPECT_NEAR(s.mean, sum / (last - first), 1e-4) << line;
    maxima[k].push_back(hi);
    // Day 6 is the first with seven maxima, days 0 to 6; the half day 0 counts as a full member.
    // Day 8 averages days 2 to 8.
    if (day < 6) {
      EXPECT_EQ(s.sevenDay, "") << line;
    } else {
      double week = 0.0;
      for (std::size_t d = day - 6; d <= day; ++d) week += maxima[k][d];
      ASSERT_FALSE(s.sevenDay.empty()) << line;
      EXPECT_NEAR(std::stod(s.sevenDay), week / 7.0, 1e-4) << line;
    }
  }
}

// python3's netCDF4 (Debian's python3-netcdf4) reads the file: its dimensions, units and
// the values the CSV files hold.
TEST_F(PhysicalStudyOutputs, NetcdfFileReadsInPythonWithTheCsvValues) {
  const std::filesystem::path script = study_->path() / "read.py";
  // The lines are printed in the order in which they are read back below. The format %.17g keeps a
  // double's full value, and each data row is one time across all distances, the transpose of the
  // CSV matrices.
  testing::writeWholeFile(script,
                          "import netCDF4, sys\n"
                          "d = netCDF4.Dataset(sys.argv[1])\n"
                          "print('dims', len(d.dimensions['time']), len(d.dimensions['distance']))\n"
                          "print('units', d['temperature'].units, d['time'].units, d['depth'].units)\n"
                          "print('conventions', d.Conventions, d.config_Physical_inputs_cellLength)\n"
                          "print('distance', *['%.17g' % v for v in d['distance'][:]])\n"
                          "print('time', *['%.17g' % v for v in d['time'][:]])\n"
                          "for name in ('temperature', 'depth', 'shortwave', 'shade'):\n"
                          "    for row in d[name][:]:\n"
                          "        print(name, *['%.17g' % v for v in row])\n");
  const std::filesystem::path printed = study_->path() / "printed.txt";
  // Error output goes to the same file, so a Python traceback appears in the failure message.
  const std::string command = "/usr/bin/python3 " + testing::shellQuote(script.string()) + " " +
                              testing::shellQuote((studyOut() / "study.nc").string()) + " > " +
                              testing::shellQuote(printed.string()) + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << testing::readWholeFile(printed);
  std::istringstream lines(testing::readWholeFile(printed));
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "dims 96 5");
  std::getline(lines, line);
  EXPECT_EQ(line, "units degree_Celsius hours since 2026-07-15 11:00:00 m");  // 12:00 at UTC+1
  std::getline(lines, line);
  EXPECT_EQ(line, "conventions CF-1.8 10");
  std::getline(lines, line);
  EXPECT_EQ(line, "distance 0 50 100 150 200");
  std::getline(lines, line);
  // Skips the word "time" and its space. A value missing at the end leaves t at -1, which matches
  // no expected hour.
  std::istringstream times(line.substr(5));
  for (int c = 0; c < 96; ++c) {
    double t = -1.0;
    times >> t;
    EXPECT_EQ(t, 2.0 * c);
  }
  std::map<std::string, ResultMatrix> csv = {
      {"temperature", testing::readResultMatrix(studyOut() / "2D_Temperature.csv")},
      {"depth", testing::readResultMatrix(studyOut() / "2D_Depth.csv")},
      {"shortwave", testing::readResultMatrix(studyOut() / "2D_Shortwave.csv")},
      {"shade", testing::readResultMatrix(studyOut() / "2D_Shade.csv")}};
  int rows = 0;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string name;
    fields >> name;
    // Each variable prints 96 rows in turn: row 100 is depth, column 4, hour 8.
    const int c = rows % 96;
    ++rows;
    for (int k = 0; k < 5; ++k) {
      double value = 0.0;
      fields >> value;
      const double written = csv.at(name)[k][c];  // six significant digits
      // Rounding to six significant digits errs by at most 5e-6 of the value; below 1 the bound
      // stays at 5e-6 absolute.
      EXPECT_NEAR(value, written, 5e-6 * std::max(1.0, std::fabs(written))) << name << " " << k << " " << c;
    }
  }
  // Without this count, a script that printed too few data rows would pass the loop unnoticed.
  EXPECT_EQ(rows, 4 * 96);
}

}  // namespace
}  // namespace calvora
