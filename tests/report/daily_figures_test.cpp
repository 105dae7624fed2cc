#include "report/daily_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace calvora {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// One row: a column an hour whose value is its hour of the day plus 100 × its day number.
ResultMatrix hourlyRow(const RunClock& clock, int32_t columns) {
  ResultMatrix matrix{1, columns, {}};
  for (int32_t column = 0; column < columns; ++column) {
    const int64_t minute = clock.minuteOf(column);
    matrix.values.push_back(static_cast<double>(minute / 1440 * 100 + minute % 1440 / 60));
  }
  return matrix;
}

TEST(DailyFigures, DaysFollowTheCalendarOfTheClock) {
  // From 20:00 on 31 July: 4 hours of the first day, a whole day, then 2 hours.
  const RunClock clock{20260731, 20, 60, 2};
  const std::vector<RunDay> days = runDays(clock, 4 + 24 + 2);
  ASSERT_EQ(days.size(), 3u);
  const RunDay expected[] = {{20260731, 0, 4, false}, {20260801, 4, 24, true}, {20260802, 28, 2, false}};
  for (std::size_t d = 0; d < 3; ++d) {
    EXPECT_EQ(days[d].date, expected[d].date);
    EXPECT_EQ(days[d].firstColumn, expected[d].firstColumn);
    EXPECT_EQ(days[d].columnCount, expected[d].columnCount);
    EXPECT_EQ(days[d].complete, expected[d].complete);
  }
  EXPECT_TRUE(runDays({20260731, 0, 1, 2}, 1440)[0].complete);  // a column a minute: 1440 make a day
  // A column every 3 hours: 8 make a day; every 5 hours no day has a column at each of its steps.
  EXPECT_TRUE(runDays({20260731, 0, 180, 2}, 16)[1].complete);
  EXPECT_EQ(runDays({20260731, 0, 180, 2}, 16).size(), 2u);
  for (const RunDay& day : runDays({20260731, 0, 300, 2}, 10)) EXPECT_FALSE(day.complete);

  const ResultMatrix matrix = hourlyRow(clock, 30);
  const std::vector<DayProfile> profiles = dailyProfiles(matrix, days);
  EXPECT_EQ(profiles[0].maximum[0], 23);
  EXPECT_EQ(profiles[0].minimum[0], 20);
  EXPECT_EQ(profiles[0].mean[0], 21.5);
  EXPECT_EQ(profiles[1].maximum[0], 123);
  EXPECT_EQ(profiles[1].mean[0], 111.5);
  EXPECT_EQ(profiles[2].minimum[0], 200);
  const std::vector<DayAtRow> atRow = dailyFiguresAtRow(matrix, 0, days);
  EXPECT_EQ(atRow[1].maximum, 123);
  EXPECT_EQ(atRow[1].maximumColumn, 4 + 23);
  EXPECT_TRUE(dailyFiguresAtRow(matrix, 1, days).empty());
}

TEST(DailyFigures, SevenDayAverageOfTheDailyMaximumTakesTheHighestWeekOfCompleteDays) {
  const RunClock clock{20260715, 0, 60, 2};
  // Nine complete days and one hour of a tenth: daily maxima 23, 123, …, 823 (and 923 for the hour, left out).
  ResultMatrix matrix = hourlyRow(clock, 9 * 24 + 1);
  std::vector<DayProfile> profiles = dailyProfiles(matrix, runDays(clock, matrix.columns));
  SevenDayMaximum week = sevenDayAverageOfDailyMaximum(profiles);
  EXPECT_EQ(week.windowCount, 3);
  ASSERT_EQ(week.value.size(), 1u);
  EXPECT_DOUBLE_EQ(week.value[0], (223 + 323 + 423 + 523 + 623 + 723 + 823) / 7.0);

  // Six complete days: no week.
  profiles = dailyProfiles(hourlyRow(clock, 6 * 24), runDays(clock, 6 * 24));
  EXPECT_EQ(sevenDayAverageOfDailyMaximum(profiles).windowCount, 0);
  EXPECT_TRUE(sevenDayAverageOfDailyMaximum(profiles).value.empty());

  // A day without a finite value makes every week that holds it unknown at that row.
  for (int32_t column = 24; column < 48; ++column) matrix.values[column] = kNaN;
  profiles = dailyProfiles(matrix, runDays(clock, matrix.columns));
  EXPECT_TRUE(std::isnan(profiles[1].maximum[0]));
  EXPECT_TRUE(std::isnan(sevenDayAverageOfDailyMaximum(profiles).value[0]));
}

TEST(DailyFigures, ShadeOverTheSunlitHoursAndTheDaysShortwaveEnergy) {
  const RunClock clock{20260715, 0, 60, 2};
  const std::vector<RunDay> days = runDays(clock, 24);
  ResultMatrix shade{1, 24, std::vector<double>(24, 1.0)};  // the night counts as all shade
  ResultMatrix shortwave{1, 24, std::vector<double>(24, 0.0)};
  for (int32_t hour = 6; hour < 18; ++hour) {
    shade.values[hour] = hour < 12 ? 0.2 : 0.6;
    shortwave.values[hour] = 500.0;
  }
  EXPECT_DOUBLE_EQ(dailyMeanWhere(shade, &shortwave, days)[0][0], 0.4);
  EXPECT_DOUBLE_EQ(dailyMeanWhere(shade, nullptr, days)[0][0], (6 * 0.2 + 6 * 0.6 + 12) / 24);
  // 12 hours of 500 W/m²: 12 × 3600 s × 500 J/(s m²) = 21.6 MJ/m².
  EXPECT_DOUBLE_EQ(dailyEnergy(shortwave, days, 60)[0][0], 21.6);
}

}  // namespace
}  // namespace calvora
