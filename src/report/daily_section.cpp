// The daily figures of the run's temperatures and, for the physical scheme, its shade
// and received shortwave by day (declared in page_sections.h).
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "base/input_error.h"
#include "base/number_format.h"
#include "report/daily_figures.h"
#include "report/page_parts.h"
#include "report/page_sections.h"

namespace calvora {

namespace {

// A table cell for one figure; NaN and infinity appear as a dash, so a day without values still
// fills its column.
std::string cell(double value) {
  return "<td class=\"n\">" + (std::isfinite(value) ? numberText(value) : std::string("–")) + "</td>";
}

}  // namespace

// Builds the section as one string: it picks the temperature file, cuts it into days, then adds
// the three daily charts, the 7-day chart or a note in its place, and one table per chosen row.
// Problems with the configuration or the files that comparedFile reports end in a note inside a
// closed section, so the page stays well formed.
std::string dailySection(const std::vector<LoadedResult>& results, const ReportSettings& settings,
                         const Comparison* comparison) {
  std::string html = "<section id=\"Daily\">\n<h2>Daily water temperatures</h2>\n";
  // Code 0 is handled before comparedFile, which would refuse it with a message about the
  // methodology instead of asking for the configuration.
  if (settings.methodology == 0) {
    return html + "<p class=\"note\">Daily figures need the run's configuration (--config): its start date, start "
                  "hour and methodology place the columns on the calendar.</p>\n</section>\n";
  }
  ComparedFile file;
  // Only InputError becomes a note; other exceptions pass on to the caller. The message can quote
  // input, so it is escaped before it enters the page.
  try {
    file = comparedFile(results, settings);
  } catch (const InputError& error) {
    return html + "<p class=\"note\">No daily figures: " + escapeMarkup(error.what()) + "</p>\n</section>\n";
  }
  const ResultMatrix& matrix = file.result->matrix;
  const ResultKind& kind = file.kind;
  const RunClock& clock = file.clock;
  const int32_t minutesPerColumn = clock.minutesPerColumn;
  const std::vector<RunDay> days = runDays(clock, matrix.columns);
  const std::vector<DayProfile> profiles = dailyProfiles(matrix, days);
  const SevenDayMaximum week = sevenDayAverageOfDailyMaximum(profiles);
  int complete = 0;
  for (const RunDay& day : days) complete += day.complete ? 1 : 0;

  // front() and back() need at least one day, which means a matrix with a column and a clock with
  // a positive step.
  html += "<p>From 2D_" + escapeMarkup(kind.name) + ".csv: " + std::to_string(days.size()) +
          (days.size() == 1 ? " day" : " days") + " on the run's clock (" + escapeMarkup(clock.zoneText()) + "), " +
          escapeMarkup(dayText(days.front().date, true)) + " to " + escapeMarkup(dayText(days.back().date, true)) +
          ", " + std::to_string(complete) + " of them complete (a value at every " +
          (clock.minutesPerColumn == 1 ? "minute" : "hour") +
          " of the day). A day's maximum, mean and minimum are taken over the columns that fall on it; a day "
          "that is not complete is named with the hours it has.</p>\n";

  // The profiles are split into three lists with one series per day, in the same order as days, so
  // that index d means the same day in each list.
  std::vector<Series> maxima, means, minima;
  for (const DayProfile& profile : profiles) {
    maxima.push_back(profile.maximum);
    means.push_back(profile.mean);
    minima.push_back(profile.minimum);
  }
  html += dayLinesSvg("Daily maximum water temperature along the reach", "daily maximum (°C)", kind, days, maxima,
                        minutesPerColumn);
  html += dayLinesSvg("Daily mean water temperature along the reach", "daily mean (°C)", kind, days, means,
                        minutesPerColumn);
  html += dayLinesSvg("Daily minimum water temperature along the reach", "daily minimum (°C)", kind, days, minima,
                        minutesPerColumn);

  // week.value is empty when no week was found, so this count must be checked before the series is
  // charted here or indexed by row in the tables below.
  if (week.windowCount > 0) {
    LineChart chart;
    chart.title = "7-day average of the daily maximum along the reach";
    chart.xLabel = kind.rowLabel;
    chart.yLabel = "water temperature (°C)";
    chart.xMinimumStep = kind.rowStep;
    const Series distances = rowDistances(kind, matrix.rows);
    // Starts as NaN, and the negated comparison below is true against NaN, so the first finite
    // maximum is taken: NaN, 18, 17 ends at 18. A row without finite values stays NaN. Incomplete
    // days count here, although they are left out of the 7-day average.
    Series highest(distances.size(), std::numeric_limits<double>::quiet_NaN());
    for (const Series& day : maxima)
      for (std::size_t row = 0; row < day.size(); ++row)
        if (std::isfinite(day[row]) && !(highest[row] >= day[row])) highest[row] = day[row];
    chart.series.push_back({"highest daily maximum", "#e0a100", distances, highest});
    chart.series.push_back({"7-day average of the daily maximum", "#c0392b", distances, week.value});
    html += "<p>The 7-day average of the daily maximum (7DADM) at each node: the mean of the daily maxima of 7 "
            "consecutive complete days, at its highest over the run's " + std::to_string(week.windowCount) +
            (week.windowCount == 1 ? " such week" : " such weeks") + ".</p>\n" + lineChartSvg(chart);
  } else {
    html += "<p class=\"note\">The run holds fewer than 7 consecutive complete days: no 7-day average of the daily "
            "maximum.</p>\n";
  }

  // The daily figures at the upstream, middle and downstream nodes and at every observation station.
  std::set<int32_t> rows;
  // The set drops duplicates and sorts, so a station that falls on the middle node gets one table
  // and the tables follow the row order.
  for (const NamedRow& place : threePlaces(matrix.rows)) rows.insert(place.row);
  // There is no comparison when the pointer is null. A station outside the reach has row -1 and is
  // left out, since it has no row to tabulate.
  if (comparison != nullptr)
    for (const StationFit& station : comparison->stations)
      if (station.row >= 0) rows.insert(station.row);
  html += "<h3>Daily maxima at the stations</h3>\n";
  for (int32_t row : rows) {
    // Rows count from 0 in the code and from 1 on the page.
    html += "<table class=\"daily\">\n<tr><th colspan=\"6\">" + escapeMarkup(rowPlace(kind, row)) + " (row " +
            std::to_string(row + 1) + ")";
    if (week.windowCount > 0) html += ": 7-day average of the daily maximum " + numberText(week.value[row]) + " °C";
    html += "</th></tr>\n<tr><th>day</th><th>maximum (°C)</th><th>at</th><th>mean (°C)</th><th>minimum (°C)</th>"
            "<th>columns</th></tr>\n";
    // Uses the same day list as the charts, so each table has a line for every day, including
    // those without a finite value.
    for (const DayAtRow& at : dailyFiguresAtRow(matrix, row, days)) {
      // substr(11) drops as many characters as a YYYY-MM-DD date and a space take, leaving the
      // time, since the day has its own cell. It throws if the text is shorter than that. Column
      // -1 has no time and is caught first.
      html += "<tr><td>" + isoDateText(at.day.date) + "</td>" + cell(at.maximum) + "<td>" +
              (at.maximumColumn >= 0 ? clock.timeText(at.maximumColumn).substr(11) : std::string("–")) + "</td>" +
              cell(at.mean) + cell(at.minimum) + "<td class=\"n\">" + std::to_string(at.day.columnCount) +
              "</td></tr>\n";
    }
    html += "</table>\n";
  }
  return html + "</section>\n";
}

// Either file is enough for a section: the shade chart and the shortwave chart are added
// independently, and with neither file the result is an empty string, without even a heading.
std::string sunSection(const std::vector<LoadedResult>& results, const ReportSettings& settings) {
  const LoadedResult* shade = nullptr;
  const LoadedResult* shortwave = nullptr;
  for (const LoadedResult& result : results) {
    if (result.kind->name == "Shade") shade = &result;
    if (result.kind->name == "Shortwave") shortwave = &result;
  }
  if (shade == nullptr && shortwave == nullptr) return "";
  // One kind serves both charts, the shade's when it is loaded, so the clock and the row placement
  // taken from it have to hold for the shortwave too.
  const ResultKind kind = kindAsShown(*(shade != nullptr ? shade : shortwave)->kind, settings);
  const std::optional<RunClock> clock = clockOf(kind, settings);
  std::string html = "<section id=\"Sun\">\n<h2>Shade and sunlight along the reach, by day</h2>\n";
  if (!clock) {
    return html + "<p class=\"note\">The daily shade and shortwave need the run's configuration (--config): its "
                  "start date and hour place the hours on the calendar.</p>\n</section>\n";
  }
  const int32_t minutesPerColumn = clock->minutesPerColumn;
  if (shade != nullptr) {
    const std::vector<RunDay> days = runDays(*clock, shade->matrix.columns);
    // dailyMeanWhere checks only the bounds of the shade matrix while reading both, so the
    // shortwave serves as a filter only when rows and columns agree. Otherwise the mean covers all
    // hours, and the paragraph below says so.
    const bool daylight = shortwave != nullptr && shortwave->matrix.rows == shade->matrix.rows &&
                          shortwave->matrix.columns == shade->matrix.columns;
    html += "<p>The daily effective shade of a node is the mean share of the beam kept from the water "
            "(2D_Shade.csv) over the day's " +
            std::string(daylight ? "sunlit hours, those in which the node receives shortwave (2D_Shortwave.csv "
                                   "above zero)"
                                 : "hours (2D_Shortwave.csv, which tells the sunlit hours, is not there or has "
                                   "other rows and columns)") +
            ": 0 leaves the water in the open sun, 1 keeps the beam from it all day.</p>\n";
    // With shade 0.8 and 0.6 in two sunlit hours and 1.0 in the dark ones, the filtered mean is
    // 0.7; without the filter the dark hours would pull it towards 1.
    html += dayLinesSvg("Daily effective shade along the reach", "effective shade (0-1)", kind, days,
                          dailyMeanWhere(shade->matrix, daylight ? &shortwave->matrix : nullptr, days),
                          minutesPerColumn);
  }
  if (shortwave != nullptr) {
    // The days are taken again from this matrix's own width, because it may have another number of
    // columns than the shade.
    const std::vector<RunDay> days = runDays(*clock, shortwave->matrix.columns);
    html += "<p>The daily received shortwave is the net shortwave into the water (2D_Shortwave.csv) summed over the "
            "day: MJ/m² of water surface.</p>\n";
    html += dayLinesSvg("Daily received shortwave along the reach", "received shortwave (MJ/m² a day)", kind, days,
                          dailyEnergy(shortwave->matrix, days, clock->minutesPerColumn), minutesPerColumn);
  }
  return html + "</section>\n";
}

}  // namespace calvora
