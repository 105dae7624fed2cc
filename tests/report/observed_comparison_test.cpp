/*
 * Checks how observed temperatures are set against a simulated result. The settings choose the
 * result file and its clock, the clock turns a date and hour into a column, and a distance gives
 * the nearest row; the tests take these steps one at a time and then run them together. The last
 * test follows seven observations through to the statistics per station, the list of those left
 * out and the CSV table. Results are built in memory with values that reveal their own row and
 * column.
 */
#include "report/observed_comparison.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/input_error.h"

namespace calvora {
namespace {

// The caller gets a reference into what resultKinds() returns, and resultOf keeps its address, so
// that container has to outlive the results built here.
const ResultKind& kindNamed(const std::string& name) {
  for (const ResultKind& kind : resultKinds())
    if (kind.name == name) return kind;
  // A misspelt name in a test ends here with its text instead of yielding some other kind.
  throw std::logic_error("no kind " + name);
}

// A loaded result of rows × columns whose value at (row, column) is row × 100 + column.
LoadedResult resultOf(const std::string& name, int32_t rows, int32_t columns) {
  LoadedResult result{&kindNamed(name), "2D_" + name + ".csv", {rows, columns, {}}};
  // Values are appended row by row, so (row, column) sits at index row × columns + column; the
  // last test relies on this when it overwrites a single value.
  for (int32_t row = 0; row < rows; ++row)
    for (int32_t column = 0; column < columns; ++column) result.matrix.values.push_back(row * 100.0 + column);
  return result;
}

Observation observedAt(double distance, int32_t date, int32_t hour, double temperature, int32_t line = 2) {
  return {distance, date, hour, temperature, line};
}

// Each scheme's column meaning, with start hours other than 0, runs across midnight,
// a month and year end and a leap day.
TEST(ObservedComparison, ColumnOfADateAndHourFollowsEachScheme) {
  // The matrices stay at 4 columns although some cases expect column 120: the clock turns time
  // into a column without regard to the matrix size, and only the kinds that are present matter
  // here.
  const std::vector<LoadedResult> fineGrid = {resultOf("Temperature", 3, 4)};
  // With both files loaded, code 2 is compared on the minutely one; the hourly file serves when it
  // is alone.
  const std::vector<LoadedResult> explicitBoth = {resultOf("Minutely_Temperature", 3, 4),
                                                  resultOf("Hourly_Temperature", 2, 4)};
  const std::vector<LoadedResult> explicitHourly = {resultOf("Hourly_Temperature", 2, 4)};
  const struct {
    const std::vector<LoadedResult>* results;
    int32_t methodology;
    int32_t startDate;
    int32_t startHour;
    int32_t date;
    int32_t hour;
    std::string file;
    int64_t column;
    // The time of the following column pins down the column width: after column 120 of a minute
    // clock started at 05:00 comes 07:01, while an hourly clock moves on a full hour.
    std::string columnTime;  // of column + 1
  } cases[] = {
      {&fineGrid, 1, 20260715, 0, 20260715, 14, "Temperature", 14, "2026-07-15 15:00"},
      {&fineGrid, 1, 20260715, 5, 20260715, 14, "Temperature", 9, "2026-07-15 15:00"},
      {&fineGrid, 1, 20260715, 20, 20260716, 2, "Temperature", 6, "2026-07-16 03:00"},
      {&fineGrid, 1, 20261231, 22, 20270101, 1, "Temperature", 3, "2027-01-01 02:00"},
      {&fineGrid, 1, 20280228, 23, 20280229, 1, "Temperature", 2, "2028-02-29 02:00"},
      {&fineGrid, 1, 20260715, 5, 20260715, 4, "Temperature", -1, "2026-07-15 05:00"},
      {&fineGrid, 1, 20260715, 5, 20260714, 23, "Temperature", -6, "2026-07-15 00:00"},
      {&fineGrid, 3, 20260715, 5, 20260715, 7, "Temperature", 120, "2026-07-15 07:01"},
      {&fineGrid, 3, 20260715, 23, 20260716, 0, "Temperature", 60, "2026-07-16 00:01"},
      {&fineGrid, 3, 20260715, 5, 20260715, 4, "Temperature", -60, "2026-07-15 04:01"},
      {&fineGrid, 4, 20260715, 6, 20260715, 8, "Temperature", 2, "2026-07-15 09:00"},
      {&fineGrid, 4, 20260715, 22, 20260716, 3, "Temperature", 5, "2026-07-16 04:00"},
      {&explicitBoth, 2, 20260715, 3, 20260715, 4, "Minutely_Temperature", 60, "2026-07-15 04:01"},
      {&explicitBoth, 2, 20260715, 23, 20260716, 1, "Minutely_Temperature", 120, "2026-07-16 01:01"},
      {&explicitHourly, 2, 20260715, 3, 20260715, 4, "Hourly_Temperature", 1, "2026-07-15 05:00"},
  };
  for (const auto& c : cases) {
    const ReportSettings settings{c.methodology, 100, c.startDate, c.startHour};
    const ComparedFile file = comparedFile(*c.results, settings);
    const std::string label = "code " + std::to_string(c.methodology) + " from " + std::to_string(c.startDate) +
                              " " + std::to_string(c.startHour) + " h at " + std::to_string(c.date) + " " +
                              std::to_string(c.hour) + " h";
    EXPECT_EQ(file.result->kind->name, c.file) << label;
    // Hours before the start give negative columns, not an error: 23:00 on the 14th against a
    // start at 05:00 on the 15th is column -6.
    EXPECT_EQ(file.clock.columnAt(c.date, c.hour), c.column) << label;
    EXPECT_EQ(file.clock.timeText(c.column + 1), c.columnTime) << label;
  }
}

TEST(ObservedComparison, RefusesWhatCannotBeCompared) {
  const std::vector<LoadedResult> fineGrid = {resultOf("Temperature", 3, 4)};
  const std::vector<LoadedResult> hourly = {resultOf("Hourly_Temperature", 3, 4)};
  // Returns the refusal's text so that whole messages can be compared. Only InputError is caught;
  // another exception type would escape and fail the test.
  auto errorOf = [](const std::vector<LoadedResult>& results, const ReportSettings& settings) -> std::string {
    try {
      comparedFile(results, settings);
    } catch (const InputError& error) {
      return error.what();
    }
    // If nothing is thrown, this text appears in the failed comparison in place of a message.
    return "no error";
  };
  EXPECT_EQ(errorOf(fineGrid, {5, 100, 20260715, 0}),
            "the configuration names methodology code 5, which writes no temperature results to compare with the "
            "observations (codes 1 to 4 do).");
  // The methodology code decides which file is wanted, so a loaded hourly result does not stand in
  // for the one that code 4 writes.
  EXPECT_EQ(errorOf(hourly, {4, 100, 20260715, 0}),
            "a run of methodology code 4 writes 2D_Temperature.csv, which is not in the output folder: the "
            "observations have nothing to be compared with.");
  EXPECT_EQ(errorOf(fineGrid, {2, 100, 20260715, 0}),
            "a run of methodology code 2 writes 2D_Hourly_Temperature.csv (or 2D_Minutely_Temperature.csv), which is "
            "not in the output folder: the observations have nothing to be compared with.");
  EXPECT_EQ(errorOf(hourly, {2, 0, 20260715, 0}),
            "the configuration's unsteady node spacing is 0: the rows of 2D_Hourly_Temperature.csv cannot be placed "
            "along the reach.");
  // 31 February has the eight digits of a date but is no day of the calendar.
  EXPECT_EQ(errorOf(fineGrid, {1, 100, 20260231, 0}),
            "the start date 20260231 of the configuration is not a date YYYYMMDD; the observations cannot be placed "
            "in time.");
  EXPECT_EQ(errorOf(fineGrid, {1, 100, 20260715, 24}),
            "the start hour 24 of the configuration is not an hour from 0 to 23; the observations cannot be placed "
            "in time.");
}

TEST(ObservedComparison, NearestRowOfEachFile) {
  // The same Temperature kind starts at 1 m under code 1 and at 0 m under code 4, so a row's place
  // along the reach depends on the settings as well as on the kind.
  const ResultKind fineGrid = kindAsShown(kindNamed("Temperature"), {1, 100, 20260715, 0});  // node k at k + 1 m
  const ResultKind physical = kindAsShown(kindNamed("Temperature"), {4, 100, 20260715, 0});  // node k at k m
  const ResultKind minutely = kindNamed("Minutely_Temperature");                            // row k at k m
  const ResultKind hourly = kindAsShown(kindNamed("Hourly_Temperature"), {2, 100, 20260715, 0});  // row k at 100·k m
  // Halfway between two rows the higher one is taken: 1.5 m gives row 1 and, at 100 m spacing, 150
  // m gives row 2. Distances a little beyond the end rows still match, up to 1 m at 1 m spacing
  // and 50 m at 100 m spacing; further out the answer is -1. The 1e300 case fits no int32_t, so
  // the range has to be settled before any conversion to a row number.
  const struct {
    const ResultKind* kind;
    int32_t rows;
    double distance;
    int32_t row;
  } cases[] = {
      {&fineGrid, 2000, 1.0, 0},       {&fineGrid, 2000, 1.49, 0},     {&fineGrid, 2000, 1.5, 1},
      {&fineGrid, 2000, 500, 499},     {&fineGrid, 2000, 2000, 1999},  {&fineGrid, 2000, 0, 0},
      {&fineGrid, 2000, -0.01, -1},    {&fineGrid, 2000, 2001, 1999},  {&fineGrid, 2000, 2001.01, -1},
      {&physical, 2000, 0, 0},         {&physical, 2000, 7.6, 8},      {&physical, 2000, 2000, 1999},
      {&minutely, 2000, 2000, 1999},   {&minutely, 2000, -1.5, -1},    {&hourly, 21, 149, 1},
      {&hourly, 21, 150, 2},           {&hourly, 21, -50, 0},          {&hourly, 21, 2050, 20},
      {&hourly, 21, 2051, -1},         {&hourly, 21, -51, -1},         {&fineGrid, 2000, 1e300, -1},
  };
  for (const auto& c : cases) {
    // The row origin is printed because two of the kinds share the name Temperature.
    EXPECT_EQ(nearestRow(*c.kind, c.rows, c.distance), c.row) << c.kind->name << " origin " << c.kind->rowOrigin
                                                                << " at " << c.distance << " m";
  }
}

// A Crank-Nicolson run of 3 nodes (1, 2, 3 m) and 4 hours from 22:00: columns at 22, 23, 0 and 1 h.
TEST(ObservedComparison, MatchesStationsAndListsWhatLiesOutsideTheRun) {
  std::vector<LoadedResult> results = {resultOf("Temperature", 3, 4)};
  for (double& value : results[0].matrix.values) value -= 2.0;  // observations within -5 to 100 °C
  // Row 2, column 1: the node at 3 m at 23:00, which the last observation asks for.
  results[0].matrix.values[2 * 4 + 1] = std::numeric_limits<double>::quiet_NaN();
  // A node spacing of 0 is accepted here, whereas the hourly file of code 2 is refused with it.
  const ComparedFile file = comparedFile(results, {1, 0, 20260715, 22});
  const std::vector<Observation> observations = {
      observedAt(2, 20260716, 1, 98, 3),       // row 1, column 3: simulated 101, error +3
      observedAt(2, 20260715, 23, 100, 4),     // row 1, column 1: simulated 99, error −1
      observedAt(1.2, 20260715, 22, -1.5, 5),  // row 0, column 0: simulated −2, error −0.5
      observedAt(1.2, 20260715, 21, 10, 6),    // before the start
      observedAt(1.2, 20260716, 2, 10, 7),     // after the last column
      observedAt(10, 20260715, 22, 10, 8),     // beyond the last node
      observedAt(3, 20260715, 23, 10, 9),      // a simulated value that is not a number
  };
  const Comparison comparison = compareObservations(observations, file);
  EXPECT_EQ(comparison.observationCount, 7);
  // Stations are the distinct distances in ascending order, 1.2, 2, 3 and 10 m, and include those
  // without a single match.
  ASSERT_EQ(comparison.stations.size(), 4u);
  EXPECT_EQ(comparison.stations[0].distance, 1.2);
  EXPECT_EQ(comparison.stations[0].row, 0);
  EXPECT_EQ(comparison.stations[0].fit.count, 1);
  const StationFit& second = comparison.stations[1];
  EXPECT_EQ(second.row, 1);
  ASSERT_EQ(second.matches.size(), 2u);
  EXPECT_EQ(second.matches[0].column, 1);  // in time order, not file order
  EXPECT_EQ(second.matches[0].simulated, 99);
  EXPECT_EQ(second.matches[1].column, 3);
  EXPECT_DOUBLE_EQ(second.fit.bias, 1.0);
  EXPECT_DOUBLE_EQ(second.fit.largestError, 3.0);
  // largestIndex counts within the station's own matches, so it has to be looked up there to reach
  // a column and its time.
  EXPECT_EQ(file.clock.timeText(second.matches[second.fit.largestIndex].column), "2026-07-16 01:00");
  EXPECT_EQ(comparison.stations[2].fit.count, 0);  // 3 m: its only value is not a number
  EXPECT_EQ(comparison.stations[3].row, -1);
  EXPECT_EQ(comparison.overall.count, 3);
  EXPECT_DOUBLE_EQ(comparison.overall.bias, (-0.5 - 1 + 3) / 3.0);
  EXPECT_EQ(comparison.allMatches[comparison.overall.largestIndex].observation.line, 3);

  // Three matches and four left out account for all seven observations; those left out keep the
  // order in which they were given.
  ASSERT_EQ(comparison.outside.size(), 4u);
  EXPECT_EQ(comparison.outside[0].observation.line, 6);
  EXPECT_EQ(comparison.outside[0].reason, "before the start of the run (2026-07-15 22:00)");
  EXPECT_EQ(comparison.outside[1].reason, "after the end of the run (last column 2026-07-16 01:00)");
  EXPECT_EQ(comparison.outside[2].reason, "outside the reach (rows from 1 m to 3 m)");
  EXPECT_EQ(comparison.outside[3].reason, "the simulated value is not a finite number (nan)");

  // For 2 m the errors -1 and +3 give an RMSE of √(10/2) = 2.23607, and against observations 100
  // and 98, whose squared deviations sum to 2, an NSE of 1 - 10/2 = -4. At 1.2 m a single
  // observation has no variation, so its NSE is NaN while the other figures stand.
  EXPECT_EQ(fitTableCsv(comparison),
            "distance,n,bias,mae,rmse,nse,max_abs_error\n"
            "1.2,1,-0.5,0.5,0.5,NaN,0.5\n"
            "2,2,1,2,2.23607,-4,3\n"
            "3,0,NaN,NaN,NaN,NaN,NaN\n"
            "10,0,NaN,NaN,NaN,NaN,NaN\n"
            "all,3,0.5,1.5,1.84842,0.998478,3\n");
}

}  // namespace
}  // namespace calvora
