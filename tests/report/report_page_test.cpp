/*
 * Checks the HTML page built from a run's result files, and the program that writes it. A test
 * writes small matrices whose maxima, errors and differences can be worked out by hand as result
 * files in a temporary folder, loads them with loadResults and passes them to renderReport with
 * settings, and in some tests with observations or a second run. It then looks for exact pieces of
 * HTML and counts charts, lines and dots within one section. The ReportProgram tests run the
 * executable through the shell instead and check its exit status, its messages and the files it
 * leaves. Since expected strings are literal, a change of wording, rounding or table layout in the
 * page has to be made here too.
 */
#include "report/report_page.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

#include "base/input_error.h"
#include "base/number_format.h"
#include "base/series.h"
#include "support/program_run.h"

namespace calvora {
namespace {

using testing::TempFolder;

// The result file text of the run, written here so that no run log is touched.
void writeMatrix(const std::filesystem::path& folder, const std::string& name, const Matrix& matrix) {
  std::string text;
  for (const Series& row : matrix) {
    // The comma also follows the last value, so a row ends in ",\n". The loader must not take this
    // for one more value: the first test writes 6 values a row and expects 6 columns.
    for (double value : row) text += numberText(value) + ",";
    text += "\n";
  }
  testing::writeWholeFile(folder / ("2D_" + name + ".csv"), text);
}

// Fills the matrix with base + row / 100 + column / 1000, so the maximum lies in the last row and
// column: 5 rows by 4 columns from base 2 end at 2 + 0.04 + 0.003 = 2.043. Values are distinct up
// to 10 columns; an eleventh would repeat the first value of the next row.
void writeMatrix(const std::filesystem::path& folder, const std::string& name, int32_t rows, int32_t columns,
                 double base) {
  Matrix matrix(rows, Series(columns));
  for (int32_t row = 0; row < rows; ++row)
    for (int32_t column = 0; column < columns; ++column) matrix[row][column] = base + row * 0.01 + column * 0.001;
  writeMatrix(folder, name, matrix);
}

// Turns the refusal into a string that a test can search. Only InputError is caught, so an
// exception of another type leaves the function and fails the test.
std::string loadError(const std::string& folder) {
  try {
    loadResults(folder);
  } catch (const InputError& error) {
    return error.what();
  }
  return "no error";
}

// The files are written in a mixed order to show that the result order does not follow their
// creation: minutely comes before hourly, and temperature before flux within each.
TEST(ReportPage, LoadsTheFilesPresentInShowingOrder) {
  TempFolder folder;
  for (const char* name : {"Hourly_Temperature", "Minutely_TotalFlux", "Hourly_TotalFlux", "Minutely_Temperature"})
    writeMatrix(folder.path(), name, 4, 6, 10);
  const auto results = loadResults(folder.path().string());
  // Stops the test on a wrong count, because the lines below index four elements.
  ASSERT_EQ(results.size(), 4u);
  EXPECT_EQ(results[0].kind->name, "Minutely_Temperature");
  EXPECT_EQ(results[1].kind->name, "Minutely_TotalFlux");
  EXPECT_EQ(results[2].kind->name, "Hourly_Temperature");
  EXPECT_EQ(results[3].kind->name, "Hourly_TotalFlux");
  EXPECT_EQ(results[0].matrix.columns, 6);
}

// The same folder goes through three states: absent, present without a result file, and holding
// one good and one bad file.
TEST(ReportPage, MissingOrBadResultsAreRefused) {
  TempFolder folder;
  EXPECT_NE(loadError((folder.path() / "nowhere").string()).find("nowhere does not exist"), std::string::npos);
  EXPECT_NE(loadError(folder.path().string()).find("holds no result file (looked for 2D_Temperature.csv, "),
            std::string::npos);
  writeMatrix(folder.path(), "Temperature", 3, 3, 10);
  // The temperature file beside it is valid, so one bad file is enough to refuse the whole folder.
  // The message counts from 1: "oops" is the second value of the second row.
  testing::writeWholeFile(folder.path() / "2D_EnergyFlux.csv", "1,2,3,\n4,oops,6,\n");
  EXPECT_NE(loadError(folder.path().string()).find("2D_EnergyFlux.csv, row 2, value 2: \"oops\" is not a number"),
            std::string::npos);
}

TEST(ReportPage, QuotesFiguresFromEveryValue) {
  TempFolder folder;
  // 2000 × 1440 gives 2,880,000 values, far more than the page can draw one by one.
  Matrix matrix(2000, Series(1440, 15.0));
  matrix[1234][777] = 31.5;  // one value: invisible in the drawn cells, quoted in the figures
  writeMatrix(folder.path(), "Temperature", matrix);
  const std::string html = renderReport(folder.path().string(), loadResults(folder.path().string()));
  // The zero-based indexes 1234 and 777 appear in three ways: without settings the first
  // temperature row stands at 1 m, so the row is at 1235 m; the time step stays zero-based at 777;
  // and the position in the file counts from 1, as row 1235, value 778.
  EXPECT_NE(html.find("<td class=\"n\">31.5 °C</td><td>1235 m</td><td>time step 777</td><td>row 1235, value 778</td>"),
            std::string::npos);
  EXPECT_NE(html.find("<section id=\"Temperature\">"), std::string::npos);
  EXPECT_EQ(html.find("<section id=\"EnergyFlux\">"), std::string::npos);
  // Even one character per value would take 2.88 million, so this limit fails as soon as the page
  // embeds the whole matrix.
  EXPECT_LT(html.size(), 1'000'000u);
}

TEST(ReportPage, ExtremeAndMissingValuesStillRender) {
  TempFolder folder;
  // The finite values span 3.4e308, beyond the largest double of about 1.8e308, so a plain maximum
  // minus minimum overflows to infinity. The inf, nan and -nan are the three values to be counted
  // as not finite, and the quoted maximum must be the finite 1.7e+308.
  testing::writeWholeFile(folder.path() / "2D_Temperature.csv", "1e+308,1.7e+308,\n-1.7e+308,inf,\nnan,-nan,\n");
  const std::string html = renderReport(folder.path().string(), loadResults(folder.path().string()));
  EXPECT_NE(html.find("<td class=\"n\">1.7e+308 °C</td>"), std::string::npos);
  EXPECT_NE(html.find("3 values are not finite"), std::string::npos);
}

// A complete configuration with two variable settings. They are strings so that a test can pass a
// spelling such as "1.9", which an integer parameter could not carry.
std::string configText(const std::string& methodology, const std::string& distanceStep) {
  return "<Calvora>\n  <Inputs folder=\"in\"/>\n  <Outputs folder=\"out\"/>\n"
         "  <Temporal_Domain start=\"20260715\" end=\"20260715\" unused=\"0\" startHour=\"0\" shadingMethod=\"1\" "
         "initialTemperature=\"14.0\" shadowOffset=\"0.1\" roughness=\"0.035\" extinctionPath=\"8.0\"/>\n"
         "  <Shading_inputs latitude=\"47.2\" longitude=\"8.3\" unused1=\"0\" unused2=\"0\" timeZone=\"1\" "
         "nodes=\"2000\" methodology=\"" + methodology + "\" unused3=\"0\" timeSteps=\"24\" sensibleHeat=\"1\"/>\n"
         "  <Unsteady_inputs distanceStep=\"" + distanceStep + "\" timeStep=\"5\"/>\n</Calvora>\n";
}

TEST(ReportPage, SettingsComeFromTheConfiguration) {
  TempFolder folder;
  // A methodology of "1.9" must be read as 1: the fraction is dropped, not rounded and not
  // refused.
  testing::writeWholeFile(folder.path() / "config.xml", configText("1.9", "100"));
  const ReportSettings settings = readReportSettings((folder.path() / "config.xml").string());
  EXPECT_EQ(settings.methodology, 1);
  EXPECT_EQ(settings.distanceStep, 100);
  EXPECT_EQ(settings.timeZone, 1);

  // The return type is spelled out because the lambda returns a const char* in both places, and
  // what() points into an exception that is gone after the catch block. The string copies the text
  // in time.
  auto errorOf = [](const std::string& path) -> std::string {
    try {
      readReportSettings(path);
    } catch (const InputError& error) {
      return error.what();
    }
    return "no error";
  };
  const std::string missing = (folder.path() / "none.xml").string();
  EXPECT_EQ(errorOf(missing), "cannot open the configuration " + missing + ".");
  // This file is well formed but has just one of the sections, so the refusal concerns its content
  // and names the file.
  testing::writeWholeFile(folder.path() / "bad.xml", "<Calvora><Inputs folder=\"in\"/></Calvora>");
  EXPECT_NE(errorOf((folder.path() / "bad.xml").string()).find("bad.xml: Missing sections"), std::string::npos);
}

TEST(ReportPage, PhysicalRowsAndColumnsFollowTheConfiguration) {
  TempFolder folder;
  // Puts one more element just before the closing tag and rewrites the same config.xml, so each
  // call replaces the settings of the call before. An empty element adds a mere line break and
  // leaves the defaults in force.
  auto settingsWith = [&](const std::string& element) {
    std::string text = configText("4", "100");
    text.insert(text.find("</Calvora>"), element + "\n");
    testing::writeWholeFile(folder.path() / "config.xml", text);
    return readReportSettings((folder.path() / "config.xml").string());
  };
  // Relies on temperature being the first kind in the table. Both references, and the begin and
  // end pair below, need resultKinds() to return one lasting container rather than a fresh copy.
  const ResultKind& temperature = resultKinds()[0];
  const ResultKind& depth = *std::find_if(resultKinds().begin(), resultKinds().end(),
                                          [](const ResultKind& kind) { return kind.name == "Depth"; });
  // Row step and column length expected for each element. Without one, rows are 1 m apart and
  // columns 60 minutes; the distanceStep of 100 has no influence. outputEvery="3" gives 3 × 60 =
  // 180 minutes. A spacing of 200 m is four cells of 50 m and is kept, but 120 m is no whole
  // number of cells, and the listed distances are uneven. In those two cases no single step fits,
  // so the axis counts output rows.
  const struct {
    const char* element;
    double rowStep;
    const char* rowLabel;
    int32_t minutesPerColumn;
  } cases[] = {
      {"", 1.0, "distance downstream (m)", 60},
      {"<Physical_inputs cellLength=\"50\" outputEvery=\"3\"/>", 50.0, "distance downstream (m)", 180},
      {"<Physical_inputs cellLength=\"50\" outputSpacing=\"200\"/>", 200.0, "distance downstream (m)", 60},
      {"<Physical_inputs cellLength=\"50\" outputSpacing=\"120\"/>", 1.0, "output row", 60},
      {"<Physical_inputs outputDistances=\"10 250 1999\"/>", 1.0, "output row", 60},
  };
  for (const auto& c : cases) {
    const ReportSettings settings = settingsWith(c.element);
    // Temperature and depth must take the same axes from the physical scheme's settings.
    for (const ResultKind* kind : {&temperature, &depth}) {
      const ResultKind shown = kindAsShown(*kind, settings);
      EXPECT_EQ(shown.rowStep, c.rowStep) << c.element << " " << kind->name;
      EXPECT_EQ(shown.rowLabel, c.rowLabel) << c.element << " " << kind->name;
      EXPECT_EQ(shown.minutesPerColumn, c.minutesPerColumn) << c.element << " " << kind->name;
    }
  }

  // A column every 3 hours: an observation between two columns is not compared with either.
  writeMatrix(folder.path(), "Temperature", Matrix{{10, 11, 12}, {20, 21, 22}});
  // An observation is written as distance, date, hour, temperature and its line in the file. With
  // cells of 50 m and a column every 3 hours, 50 m is the second row and hour 3 the second column,
  // where 21 is simulated. Hour 4 falls between the columns of hours 3 and 6.
  const auto results = loadResults(folder.path().string());
  const Comparison comparison = compareObservations({{50, 20260715, 3, 21, 2}, {50, 20260715, 4, 21, 3}},
                                                    comparedFile(results, settingsWith(cases[1].element)));
  // The counts are asserted first because the next line reads element 0, which an empty vector
  // does not have.
  ASSERT_EQ(comparison.allMatches.size(), 1u);
  EXPECT_EQ(comparison.allMatches[0].simulated, 21);
  ASSERT_EQ(comparison.outside.size(), 1u);
  EXPECT_EQ(comparison.outside[0].reason, "between two result columns (one every 3 hours)");
}

// The same file is rendered three times, and just the settings differ. Their first value, the
// methodology, decides how the numbers of the flux file are read.
TEST(ReportPage, EnergyFluxUnitFollowsTheScheme) {
  TempFolder folder;
  writeMatrix(folder.path(), "EnergyFlux", Matrix{{600, -120}, {30, 0}});
  const auto results = loadResults(folder.path().string());
  // Methodology 1: the largest value, 600, is divided by 60 and shown as 10 W/m². It stands in the
  // first row, which is at 1 m.
  const std::string crankNicolson = renderReport(folder.path().string(), results, {1, 0});
  EXPECT_NE(crankNicolson.find("<td class=\"n\">10 W/m²</td><td>1 m</td>"), std::string::npos);
  EXPECT_NE(crankNicolson.find("it is shown divided by 60"), std::string::npos);
  // Methodology 3 has its flux in W/m² already, so 600 stays as it is and the note on the division
  // must be absent.
  const std::string rungeKutta = renderReport(folder.path().string(), results, {3, 0});
  EXPECT_NE(rungeKutta.find("<td class=\"n\">600 W/m²</td>"), std::string::npos);
  EXPECT_EQ(rungeKutta.find("class=\"note\">Crank"), std::string::npos);
  // Without settings the scheme is unknown. The number is then left undivided, its unit names both
  // readings, and the page says which option would settle it.
  const std::string unknown = renderReport(folder.path().string(), results);
  EXPECT_NE(unknown.find("<td class=\"n\">600 (W/m², × 60 after Crank-Nicolson)</td>"), std::string::npos);
  EXPECT_NE(unknown.find("give calvora-report the run's configuration (--config)"), std::string::npos);
}

TEST(ReportPage, HourlyRowsStandAtTheirDistanceWhenTheSpacingIsKnown) {
  TempFolder folder;
  // The maximum, 19, is in the third row, index 2. With a spacing of 100 m that is 2 × 100 = 200
  // m; without one the page can give just the node's index.
  writeMatrix(folder.path(), "Hourly_Temperature", Matrix{{10, 11}, {12, 13}, {14, 19}});
  const auto results = loadResults(folder.path().string());
  EXPECT_NE(renderReport(folder.path().string(), results, {2, 100}).find("<td>200 m</td><td>hour 1</td>"),
            std::string::npos);
  EXPECT_NE(renderReport(folder.path().string(), results).find("<td>unsteady node 2</td><td>hour 1</td>"),
            std::string::npos);
}

// The section of one result file, from its heading to the next section.
std::string sectionOf(const std::string& html, const std::string& id) {
  // The end is searched from the section's own start, so closing tags of earlier sections are
  // passed over. The closing tag itself is left out. An absent section gives an empty string, in
  // which searches find nothing and counts are 0. A section nested inside would cut the text short
  // at its own end.
  const std::size_t begin = html.find("<section id=\"" + id + "\">");
  if (begin == std::string::npos) return "";
  return html.substr(begin, html.find("</section>", begin) - begin);
}

// Moves on by one character after each match, so overlapping matches count too: "aa" occurs twice
// in "aaa".
std::size_t countOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

const char* const kPhysicalFiles[] = {"Temperature", "EnergyFlux", "Depth",  "Velocity", "TopWidth", "Shortwave",
                                      "Longwave",    "Latent",     "Sensible", "BedConduction"};

// The settings hold, in order, methodology, distance step, start date, start hour and time zone;
// values left out keep their defaults.
TEST(ReportPage, PhysicalSchemeFilesAreDrawnInTheirUnits) {
  TempFolder folder;
  for (const char* name : kPhysicalFiles) writeMatrix(folder.path(), name, 5, 4, 2);
  // Replaces the 5 by 4 velocity file of the loop. The largest value, 0.6, occurs in both rows,
  // and the table below expects the first of them, at 0 m.
  writeMatrix(folder.path(), "Velocity", Matrix{{0.4, 0.5, 0.5, 0.6}, {0.4, 0.5, 0.5, 0.6}});  // 2 rows: not a part
  const auto results = loadResults(folder.path().string());
  ASSERT_EQ(results.size(), 10u);
  // The distance step of 100 must not reach these rows: the fifth row is expected at 4 m, not 400
  // m. Column 3 counted from midnight is 03:00.
  const std::string html = renderReport(folder.path().string(), results, {4, 100, 20260715, 0});
  const struct {
    const char* id;
    const char* maximum;
    const char* label;
  } shown[] = {
      {"Temperature", "<td class=\"n\">2.043 °C</td><td>4 m</td><td>2026-07-15 03:00</td>", "water temperature (°C)"},
      {"EnergyFlux", "<td class=\"n\">2.043 W/m²</td><td>4 m</td><td>2026-07-15 03:00</td>", "total energy flux (W/m²)"},
      {"Depth", "<td class=\"n\">2.043 m</td><td>4 m</td><td>2026-07-15 03:00</td>", "water depth (m)"},
      {"Velocity", "<td class=\"n\">0.6 m/s</td><td>0 m</td><td>2026-07-15 03:00</td>", "flow velocity (m/s)"},
      {"TopWidth", "<td class=\"n\">2.043 m</td>", "top width (m)"},
      {"Shortwave", "<td class=\"n\">2.043 W/m²</td>", "net shortwave flux (W/m²)"},
      {"Longwave", "<td class=\"n\">2.043 W/m²</td>", "net longwave flux (W/m²)"},
      {"Latent", "<td class=\"n\">2.043 W/m²</td>", "latent heat flux (W/m²)"},
      {"Sensible", "<td class=\"n\">2.043 W/m²</td>", "sensible heat flux (W/m²)"},
      {"BedConduction", "<td class=\"n\">2.043 W/m²</td><td>4 m</td><td>2026-07-15 03:00</td>", "bed conduction flux (W/m²)"},
  };
  for (const auto& file : shown) {
    const std::string section = sectionOf(html, file.id);
    EXPECT_NE(section.find(file.maximum), std::string::npos) << file.id;
    EXPECT_NE(section.find(file.label), std::string::npos) << file.id;
    // These values change with time, so each file gets its three charts; the single profile of
    // steady hydraulics has a test of its own.
    EXPECT_EQ(countOf(section, "<svg"), 3u) << file.id;
  }
  EXPECT_EQ(html.find("divided by 60"), std::string::npos);
  EXPECT_EQ(html.find("× 60 after Crank-Nicolson"), std::string::npos);

  // The five parts and their sum at the first, middle and last node, before the parts' own sections.
  const std::string parts = sectionOf(html, "FluxParts");
  // With five rows, the first, middle and last nodes are rows 0, 2 and 4, which gives the
  // distances in the titles below.
  EXPECT_LT(html.find("<section id=\"FluxParts\">"), html.find("<section id=\"Shortwave\">"));
  EXPECT_EQ(countOf(parts, "<svg"), 3u);
  for (const char* title : {"Heat flux parts at the upstream node, 0 m", "Heat flux parts at the middle node, 2 m",
                            "Heat flux parts at the downstream node, 4 m"})
    EXPECT_NE(parts.find(title), std::string::npos) << title;
  // The angle brackets tie each label to a whole text element, so a mention inside a longer
  // sentence does not count. Three means once per chart.
  for (const char* part : {">Net shortwave flux<", ">Net longwave flux<", ">Latent heat flux<", ">Sensible heat flux<",
                           ">Bed conduction flux<", ">net flux (2D_EnergyFlux.csv)<"})
    EXPECT_EQ(countOf(parts, part), 3u) << part;
  EXPECT_EQ(countOf(parts, "<polyline"), 18u);  // six lines in each of the three charts

  // Without the configuration the files are known by their names; the total flux's unit is not.
  const std::string unknown = renderReport(folder.path().string(), results);
  // With no start date the time is given as "hour 3" instead of a date and clock time.
  EXPECT_NE(sectionOf(unknown, "Depth").find("<td class=\"n\">2.043 m</td><td>4 m</td><td>hour 3</td>"),
            std::string::npos);
  // The total flux is left out while its unit is unknown, as it could not share an axis with parts
  // in W/m². Five lines in three charts make 15 instead of 18.
  EXPECT_EQ(countOf(sectionOf(unknown, "FluxParts"), "<polyline"), 15u);
  EXPECT_NE(sectionOf(unknown, "EnergyFlux").find("W/m² when Runge-Kutta or the physical scheme wrote it"),
            std::string::npos);
}

// The flux part charts need files of one shape, because they read the same node and hour from each
// of them.
TEST(ReportPage, FluxPartsOfAnotherShapeAreLeftOutAndSaidSo) {
  TempFolder folder;
  writeMatrix(folder.path(), "Shortwave", 5, 4, 100);
  writeMatrix(folder.path(), "Latent", 5, 4, -50);
  writeMatrix(folder.path(), "Sensible", 3, 4, 5);  // left from another run
  const auto results = loadResults(folder.path().string());
  const std::string parts = sectionOf(renderReport(folder.path().string(), results, {4, 0, 20260715, 0}), "FluxParts");
  // Two matching parts at three nodes make 6 lines. No EnergyFlux file was written, so there is no
  // line for the net flux.
  EXPECT_EQ(countOf(parts, "<polyline"), 6u);
  EXPECT_NE(parts.find("rows and columns differ from the other parts: 2D_Sensible.csv."), std::string::npos);
}

TEST(ReportPage, ObservationsAreShownOverTheSimulatedSeries) {
  TempFolder folder;
  writeMatrix(folder.path(), "Temperature", Matrix{{10, 11, 12, 13}, {20, 21, 22, 23}});
  const auto results = loadResults(folder.path().string());
  // The run starts at 22:00, so its four columns are 22:00, 23:00, 00:00 and 01:00 of the next
  // day. The observations at 2 m meet 21 at 23:00 and 23 at 01:00. The one at 03:00 comes after
  // the last column, and the one at 9 m is beyond the two rows.
  const ReportSettings settings{1, 0, 20260715, 22};
  Comparison comparison = compareObservations(
      {{2, 20260715, 23, 20, 2}, {2, 20260716, 1, 24.5, 3}, {2, 20260716, 3, 24, 4}, {9, 20260715, 23, 20, 5}},
      comparedFile(results, settings));
  // The angle brackets in the name would be read as a tag if they went into the page as they are.
  // The check below expects them escaped.
  comparison.observationFile = "logger<1>.csv";
  const std::string html = renderReport(folder.path().string(), results, settings, &comparison);
  const std::string section = sectionOf(html, "Observed");
  ASSERT_FALSE(section.empty());
  EXPECT_LT(html.find("<section id=\"Observed\">"), html.find("<section id=\"Temperature\">"));
  EXPECT_NE(section.find("Observed temperatures (logger&lt;1&gt;.csv)"), std::string::npos);
  EXPECT_NE(section.find("2 of 4 observations at 2 stations compared with 2D_Temperature.csv"), std::string::npos);
  EXPECT_NE(section.find("column 0 at 2026-07-15 22:00, one column an hour"), std::string::npos);
  // Errors +1 and −1.5: bias −0.25, MAE 1.25, RMSE √1.625; the observations' spread 2 × 2.25² = 10.125.
  EXPECT_NE(section.find("<tr><th>2 m</th><td>2 m (row 2)</td><td class=\"n\">2</td><td class=\"n\">-0.25</td>"
                         "<td class=\"n\">1.25</td><td class=\"n\">1.27475</td><td class=\"n\">0.679012</td>"
                         "<td class=\"n\">-1.5</td><td>2026-07-16 01:00</td></tr>"),
            std::string::npos);
  // A station without a compared observation keeps its row in the table, with a count of 0 and the
  // reason in place of a simulated node.
  EXPECT_NE(section.find("<tr><th>9 m</th><td>outside the reach</td><td class=\"n\">0</td>"), std::string::npos);
  EXPECT_NE(section.find("<tr><th>all stations</th><td></td><td class=\"n\">2</td>"), std::string::npos);
  // Across the stations, the time of the largest error does not identify it, so the distance is
  // added to it.
  EXPECT_NE(section.find("2026-07-16 01:00, 2 m</td>"), std::string::npos);
  // One chart, for the station inside the reach: the simulated line and the observed dots.
  EXPECT_EQ(countOf(section, "<svg"), 1u);
  EXPECT_NE(section.find("Station at 2 m: simulated (2 m) and observed"), std::string::npos);
  EXPECT_EQ(countOf(section, "a3.5 3.5 0 1 0 7 0"), 3u);  // two dots and the legend's
  EXPECT_NE(section.find("<h3 id=\"outside\">Observations outside the run (2)</h3>\n<p>after the end of the run "
                         "(last column 2026-07-16 01:00): 1; outside the reach (rows from 1 m to 2 m): 1.</p>"),
            std::string::npos);
  // The first cell is the line number given as the last value of the observation, so a reader can
  // find the entry in the logger file.
  EXPECT_NE(section.find("<tr><td class=\"n\">4</td><td class=\"n\">2 m</td><td>20260716</td><td class=\"n\">3</td>"
                         "<td class=\"n\">24 °C</td><td>after the end of the run (last column 2026-07-16 01:00)"
                         "</td></tr>"),
            std::string::npos);
}

TEST(ReportPage, SimulatedAgainstObservedHasEveryComparedObservation) {
  TempFolder folder;
  writeMatrix(folder.path(), "Temperature", Matrix{{10, 11, 12, 13}, {20, 21, 22, 23}});
  const auto results = loadResults(folder.path().string());
  // The time zone of 2 is what puts UTC+2 on the hour axis below.
  const ReportSettings settings{1, 0, 20260715, 22, 2};
  // Three of the four can be compared: 21 against 20 and 23 against 24.5 at 2 m, and 10 against 11
  // at 1 m. The last one is dated days after the run.
  const Comparison comparison = compareObservations(
      {{2, 20260715, 23, 20, 2}, {2, 20260716, 1, 24.5, 3}, {1, 20260715, 22, 11, 4}, {1, 20260720, 1, 11, 5}},
      comparedFile(results, settings));
  const std::string html = renderReport(folder.path().string(), results, settings, &comparison);
  const std::string section = sectionOf(html, "Residuals");
  EXPECT_LT(html.find("<section id=\"Observed\">"), html.find("<section id=\"Residuals\">"));
  EXPECT_EQ(countOf(section, "<svg"), 2u);
  // Three compared observations in each chart, plus a legend dot per station.
  EXPECT_EQ(countOf(section, "a3.5 3.5 0 1 0 7 0"), 2u * (3 + 2));
  // Each station has its own legend entry, and each chart has its reference line: 1:1 in one, no
  // error in the other.
  for (const char* legend : {">1 m</text>", ">2 m</text>", ">1:1</text>", ">no error</text>"})
    EXPECT_NE(section.find(legend), std::string::npos) << legend;
  EXPECT_NE(section.find("hour of the day (UTC+2)"), std::string::npos);
  EXPECT_NE(section.find(">24:00</text>"), std::string::npos);

  // Without a compared observation there is nothing to draw.
  const Comparison none = compareObservations({{9, 20260715, 23, 20, 2}}, comparedFile(results, settings));
  // The single observation lies outside the reach. The section must then be absent altogether, not
  // present with empty charts.
  EXPECT_EQ(renderReport(folder.path().string(), results, settings, &none).find("id=\"Residuals\""),
            std::string::npos);
}

// Each matrix tests one condition of the steady form. The depth never changes in time and gets a
// single profile. The top width changes in one value, and the velocity has a value that is not a
// number, which equals nothing, so neither counts as steady. The temperature is constant but keeps
// its three charts.
TEST(ReportPage, SteadyHydraulicsAreOneProfileAndTimesAreOnTheClock) {
  TempFolder folder;
  writeMatrix(folder.path(), "Depth", Matrix{{0.5, 0.5, 0.5}, {0.7, 0.7, 0.7}});
  writeMatrix(folder.path(), "TopWidth", Matrix{{8, 8, 8}, {9, 9, 9.1}});  // changes once: not steady
  writeMatrix(folder.path(), "Velocity", Matrix{{0.4, 0.4, 0.4}, {0.5, 0.5, nan("")}});
  writeMatrix(folder.path(), "Temperature", Matrix{{15, 15, 15}, {15, 15, 15}});
  const auto results = loadResults(folder.path().string());
  // The start at 23:00 makes the three columns 23:00, 00:00 and 01:00, so the run crosses midnight
  // and its labels need the date.
  const std::string html = renderReport(folder.path().string(), results, {4, 0, 20260715, 23, 2});
  const struct {
    const char* id;
    std::size_t charts;
  } expected[] = {{"Depth", 1}, {"TopWidth", 3}, {"Velocity", 3}, {"Temperature", 3}};
  for (const auto& file : expected) {
    const std::string section = sectionOf(html, file.id);
    EXPECT_EQ(countOf(section, "<svg"), file.charts) << file.id;
    // The sentence and the single chart must come together: the comparison fails if either appears
    // without the other.
    EXPECT_EQ(section.find("Steady: every node keeps its value") != std::string::npos, file.charts == 1) << file.id;
  }
  EXPECT_NE(sectionOf(html, "Depth").find("<polyline"), std::string::npos);
  // Tables and axes on the run's clock: the maximum of the top width at its hour, the span of every file.
  const std::string width = sectionOf(html, "TopWidth");
  // The 9.1 is in the second row and third column: 1 m downstream, two hours after the start.
  EXPECT_NE(width.find("<td class=\"n\">9.1 m</td><td>1 m</td><td>2026-07-16 01:00</td>"), std::string::npos);
  EXPECT_NE(width.find("3 columns (2026-07-15 23:00 to 2026-07-16 01:00, one an hour, UTC+2)"), std::string::npos);
  EXPECT_NE(width.find(">date and hour (UTC+2)</text>"), std::string::npos);
  EXPECT_NE(width.find(">16 Jul</text>"), std::string::npos);
}

// Rows a degree apart, a column an hour from midnight: value = row + day + hour / 100.
Matrix daysOfHours(int32_t rows, int32_t days) {
  // The day comes from an integer division and the hour's share from one by 100.0; an integer 100
  // would make it 0. Row 1, column 47 gives 1 + 1 + 0.23 = 2.23. Each day thus has its minimum at
  // 00:00 and its maximum at 23:00.
  Matrix matrix(rows, Series(days * 24));
  for (int32_t row = 0; row < rows; ++row)
    for (int32_t column = 0; column < days * 24; ++column) matrix[row][column] = row + column / 24 + column % 24 / 100.0;
  return matrix;
}

TEST(ReportPage, DailyFiguresAlongTheReachAndAtTheStations) {
  TempFolder folder;
  writeMatrix(folder.path(), "Temperature", daysOfHours(3, 8));
  // Daily figures need the date and the start hour, since they decide where one day ends and the
  // next begins.
  const ReportSettings settings{4, 0, 20260715, 0, 2};
  std::string html = renderReport(folder.path().string(), loadResults(folder.path().string()), settings);
  std::string daily = sectionOf(html, "Daily");
  EXPECT_LT(html.find("<section id=\"Daily\">"), html.find("<section id=\"Temperature\">"));
  EXPECT_EQ(countOf(daily, "<svg"), 4u);  // maximum, mean, minimum, 7-day average
  EXPECT_EQ(countOf(daily, ">22 Jul</text>"), 3u);  // the last day's line in each daily chart's legend
  // Eight days hold 8 − 7 + 1 = 2 runs of seven days in a row.
  EXPECT_NE(daily.find("at its highest over the run's 2 such weeks"), std::string::npos);
  // The middle node: daily maxima 1.23, 2.23, …, 8.23; the highest week 2.23 … 8.23.
  EXPECT_NE(daily.find("1 m (row 2): 7-day average of the daily maximum 5.23 °C"), std::string::npos);
  // The second day at the middle node runs from 2.00 to 2.23. The mean of the hours 0 to 23 is
  // 11.5, so the daily mean is 2 + 0.115. The last cell is the number of hours that went into the
  // row.
  EXPECT_NE(daily.find("<tr><td>2026-07-16</td><td class=\"n\">2.23</td><td>23:00</td><td class=\"n\">2.115</td>"
                       "<td class=\"n\">2</td><td class=\"n\">24</td></tr>"),
            std::string::npos);
  EXPECT_EQ(countOf(daily, "<table class=\"daily\">"), 3u);

  // Two weeks: each daily chart draws the band of the days; without the configuration a note says what is missing.
  writeMatrix(folder.path(), "Temperature", daysOfHours(3, 14));
  // Eight days still had a line each, but 14 are drawn as a band. The files were rewritten, so
  // they have to be loaded again.
  html = renderReport(folder.path().string(), loadResults(folder.path().string()), settings);
  EXPECT_NE(sectionOf(html, "Daily").find("Daily maximum water temperature along the reach: the band of the 14 days"),
            std::string::npos);
  daily = sectionOf(renderReport(folder.path().string(), loadResults(folder.path().string())), "Daily");
  EXPECT_NE(daily.find("Daily figures need the run's configuration (--config)"), std::string::npos);
  EXPECT_EQ(countOf(daily, "<svg"), 0u);
}

TEST(ReportPage, ShadeAndShortwaveByDay) {
  TempFolder folder;
  Matrix shade(2, Series(24, 1.0));
  Matrix shortwave(2, Series(24, 0.0));
  // The commas make the three assignments one statement, the whole body of the loop; semicolons
  // without braces would leave the last two outside it. From 06:00 to 17:00 the nodes have shades
  // of 0.25 and 0.5, and the nights stay at 1.
  for (int hour = 6; hour < 18; ++hour) shade[0][hour] = 0.25, shade[1][hour] = 0.5, shortwave[1][hour] = 400;
  writeMatrix(folder.path(), "Shade", shade);
  writeMatrix(folder.path(), "Shortwave", shortwave);
  const auto results = loadResults(folder.path().string());
  const std::string sun = sectionOf(renderReport(folder.path().string(), results, {4, 0, 20260715, 0, 2}), "Sun");
  EXPECT_EQ(countOf(sun, "<svg"), 2u);
  // Nights with a shade of 1 would hide the difference between nodes: over 24 hours the second
  // node would average 0.75 instead of 0.5. The page has to say that it uses the sunlit hours.
  EXPECT_NE(sun.find("over the day's sunlit hours"), std::string::npos);
  EXPECT_NE(sun.find("Daily effective shade along the reach, one line a day"), std::string::npos);
  EXPECT_NE(sun.find("Daily received shortwave along the reach, one line a day"), std::string::npos);
  // Without settings the hours cannot be assigned to days, so the daily section asks for the
  // configuration. The file's own charts need no dates and are still drawn.
  const std::string page = renderReport(folder.path().string(), results);
  EXPECT_NE(sectionOf(page, "Sun").find("need the run's configuration (--config)"), std::string::npos);
  EXPECT_EQ(countOf(sectionOf(page, "Shade"), "<svg"), 3u);  // the file's own section: the hours over the reach
}

TEST(ReportPage, TwoScenariosSideBySideAndTheirDifference) {
  TempFolder a;
  TempFolder b;
  // Run B starts as a copy of run A, so the two changes below are the whole difference: +0.5 for
  // the 24 hours of 16 July at the last node, and −0.25 at the first node at 05:00 on 15 July.
  Matrix warmer = daysOfHours(3, 8);
  for (int32_t column = 24; column < 48; ++column) warmer[2][column] += 0.5;  // B: the outlet warmer on day 2
  warmer[0][5] -= 0.25;                                                      // and cooler once upstream
  writeMatrix(a.path(), "Temperature", daysOfHours(3, 8));
  writeMatrix(b.path(), "Temperature", warmer);
  Scenarios scenarios{"today", "planted", b.path().string(), loadResults(b.path().string())};
  const auto results = loadResults(a.path().string());
  const ReportSettings settings{4, 0, 20260715, 0, 2};
  // Stands before the rendering, as both runs are compared cell by cell and need the same rows and
  // columns. Here it must not throw.
  requireSameNodesAndTimes(a.path().string(), results, scenarios, settings);
  // The null pointer takes the place of the comparison with observations, so that the scenarios
  // can be given without one.
  const std::string html = renderReport(a.path().string(), results, settings, nullptr, &scenarios);
  const std::string section = sectionOf(html, "Scenarios");
  // The difference is the second run minus the first, and its sign depends on that order. The
  // largest is reported at the first hour of the warmer day.
  EXPECT_NE(section.find("<h2>Two scenarios: today and planted</h2>"), std::string::npos);
  EXPECT_NE(section.find("<tr><th>planted − today (K)</th><td class=\"n\">0.5</td><td>2 m</td><td>2026-07-16 "
                         "00:00</td><td class=\"n\">-0.25</td><td>0 m</td><td>2026-07-15 05:00</td>"),
            std::string::npos);
  // Both profiles, both weeks, the daily and weekly differences, the map, both runs at three nodes.
  EXPECT_EQ(countOf(section, "<svg"), 1u + 1 + 1 + 1 + 1 + 3);
  EXPECT_NE(section.find("Difference of the daily maximum, planted − today, one line a day"), std::string::npos);
  EXPECT_NE(section.find("Difference planted − today over distance and time"), std::string::npos);
  // B dashed over A, line and legend: its maximum and mean, its week and its series at the three nodes.
  EXPECT_EQ(countOf(section, "stroke-dasharray"), 2 * (2u + 1 + 3));

  // With observations, each run's fit to them: at the outlet on 16 July 00:00 (3.00 today,
  // 3.50 planted) and 15 July 12:00 (2.12 both), observed 3.25 and 2.12.
  const Comparison comparison =
      compareObservations({{2, 20260716, 0, 3.25, 2}, {2, 20260715, 12, 2.12, 3}}, comparedFile(results, settings));
  // At the outlet the errors are −0.25 and 0 today, +0.25 and 0 planted. The biases are therefore
  // −0.125 and +0.125, while both RMSE are √(0.0625 / 2) = 0.176777: the two runs miss by the same
  // amount in opposite directions.
  const std::string fit =
      sectionOf(renderReport(a.path().string(), results, settings, &comparison, &scenarios), "Scenarios");
  EXPECT_NE(fit.find("<tr><th>today</th><td class=\"n\">2</td><td class=\"n\">-0.125</td><td class=\"n\">"
                     "0.176777</td>"),
            std::string::npos);
  EXPECT_NE(fit.find("<tr><th>planted</th><td class=\"n\">2</td><td class=\"n\">0.125</td><td class=\"n\">"
                     "0.176777</td>"),
            std::string::npos);
}

TEST(ReportPage, ScenariosOfOtherNodesOrTimesAreRefused) {
  TempFolder a;
  TempFolder b;
  writeMatrix(a.path(), "Temperature", daysOfHours(3, 2));
  writeMatrix(a.path(), "Depth", daysOfHours(3, 2));
  const auto results = loadResults(a.path().string());
  // Loads run B anew at each call, so a file rewritten between two calls takes effect. Run A is
  // loaded once and stays the same throughout.
  auto refusal = [&](const ReportSettings& settings) -> std::string {
    const Scenarios scenarios{"A", "B", b.path().string(), loadResults(b.path().string())};
    try {
      requireSameNodesAndTimes("a", results, scenarios, settings);
    } catch (const InputError& error) {
      return error.what();
    }
    return "no error";
  };
  // Run B has a result file, so loading succeeds, and the refusal comes from the lack of
  // temperatures to compare.
  writeMatrix(b.path(), "EnergyFlux", daysOfHours(3, 2));
  EXPECT_EQ(refusal({4, 0, 20260715, 0}), "the runs in a and " + b.path().string() + " cannot be compared: " +
                                              b.path().string() + " holds no 2D_Temperature.csv.");
  // Now the runs can be compared, although Depth exists just in A and EnergyFlux just in B: a file
  // that one run lacks is no obstacle.
  writeMatrix(b.path(), "Temperature", daysOfHours(3, 2));
  EXPECT_EQ(refusal({4, 0, 20260715, 0}), "no error");
  writeMatrix(b.path(), "Depth", daysOfHours(4, 2));  // another file of another reach: refused too
  // Default settings are enough here, because the shapes are compared without knowing the scheme
  // or the start.
  EXPECT_NE(refusal({}).find("2D_Depth.csv has 3 rows × 48 columns in a and 4 rows × 48 columns in "),
            std::string::npos);
  // Puts the depth right again, so that the refusal below can come just from the temperature,
  // which has 24 columns against 48.
  writeMatrix(b.path(), "Depth", daysOfHours(3, 2));
  writeMatrix(b.path(), "Temperature", daysOfHours(3, 1));
  EXPECT_NE(refusal({}).find("2D_Temperature.csv has 3 rows × 48 columns in a and 3 rows × 24 columns in "),
            std::string::npos);
}

// The exit statuses have fixed meanings here: 0 for a page written, 1 for input or output that
// fails, and 2 for a wrong command line.
TEST(ReportProgram, WritesThePageOrSaysWhatIsWrong) {
  TempFolder folder;
  writeMatrix(folder.path() / "out", "Temperature", 5, 8, 12);
  writeMatrix(folder.path() / "out", "EnergyFlux", 5, 8, -40);
  const std::string exe = testing::shellQuote(CALVORA_REPORT_EXE);
  // The program runs inside the temporary folder, so its arguments and messages hold short
  // relative names that can be compared exactly, and report.html, its default output, lands there.
  const std::string in = "cd " + testing::shellQuote(folder.path().string()) + " && ";
  // Each run overwrites console.txt and errors.txt, so they must be read before the next call. A
  // program ended by a signal has no exit status and gives −1, which matches none of the expected
  // values.
  auto status = [&](const std::string& arguments) {
    const int raw = std::system((in + exe + " " + arguments + " > console.txt 2> errors.txt").c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  };

  EXPECT_EQ(status("out"), 0);
  const std::string page = testing::readWholeFile(folder.path() / "report.html");
  EXPECT_NE(page.find("<section id=\"EnergyFlux\">"), std::string::npos);
  EXPECT_EQ(testing::readWholeFile(folder.path() / "console.txt"),
            "Report written to report.html: 2D_Temperature.csv (5 x 8) 2D_EnergyFlux.csv (5 x 8)\n");
  EXPECT_EQ(status("out --out sub.html"), 0);
  // Two runs on the same results must give identical pages, so a page may hold neither its own
  // file name nor the time it was written.
  EXPECT_EQ(testing::readWholeFile(folder.path() / "sub.html"), page);

  EXPECT_EQ(status("missing"), 1);
  EXPECT_NE(testing::readWholeFile(folder.path() / "errors.txt").find("calvora-report: the output folder missing does not exist"),
            std::string::npos);
  // The program does not create folders on the way to its output.
  EXPECT_EQ(status("out --out no/such/folder/r.html"), 1);
  EXPECT_NE(testing::readWholeFile(folder.path() / "errors.txt").find("cannot write no/such/folder/r.html"),
            std::string::npos);
  testing::writeWholeFile(folder.path() / "config.xml", configText("1", "20"));
  EXPECT_EQ(status("out --config config.xml --out cn.html"), 0);
  EXPECT_NE(testing::readWholeFile(folder.path() / "cn.html").find("it is shown divided by 60"), std::string::npos);
  EXPECT_EQ(status("out --config none.xml"), 1);
  EXPECT_NE(testing::readWholeFile(folder.path() / "errors.txt").find("cannot open the configuration none.xml"),
            std::string::npos);
  // Three wrong command lines: no results folder, an unknown option, and an option without its
  // value.
  EXPECT_EQ(status(""), 2);
  EXPECT_EQ(status("out --colour"), 2);
  EXPECT_EQ(status("out --out"), 2);

  // A second run of the same nodes and times, drawn with this one; any other is refused.
  writeMatrix(folder.path() / "other", "Temperature", 5, 8, 13);
  // The second run starts from 13 instead of 12, so the difference is 1 K in each cell and both
  // ends of the range read +1. The largest is then reported at the first cell, which is 1 m and
  // time step 0.
  EXPECT_EQ(status("out --compare other --label now --label later --out both.html"), 0);
  EXPECT_EQ(testing::readWholeFile(folder.path() / "console.txt"),
            "Report written to both.html: 2D_Temperature.csv (5 x 8) 2D_EnergyFlux.csv (5 x 8)\n"
            "Compared now (out) with later (other); later − now: from +1 to +1 K (the largest at 1 m, time step 0).\n");
  EXPECT_NE(testing::readWholeFile(folder.path() / "both.html").find("<h2>Two scenarios: now and later</h2>"),
            std::string::npos);
  // One column more in the second run is enough for a refusal.
  writeMatrix(folder.path() / "other", "Temperature", 5, 9, 13);
  EXPECT_EQ(status("out --compare other --out refused.html"), 1);
  EXPECT_NE(testing::readWholeFile(folder.path() / "errors.txt")
                .find("calvora-report: the runs in out and other cannot be compared: 2D_Temperature.csv has 5 rows "
                      "× 8 columns in out and 5 rows × 9 columns in other"),
            std::string::npos);
  // The check has to come before any output: a refused comparison leaves no page behind.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "refused.html"));
  EXPECT_EQ(status("out --compare missing"), 1);
  EXPECT_EQ(status("out --label now"), 2);
  EXPECT_NE(testing::readWholeFile(folder.path() / "errors.txt").find("--label names the runs of --compare"),
            std::string::npos);
  // Two labels name the two runs; a third has nothing to name.
  EXPECT_EQ(status("out --compare other --label a --label b --label c"), 2);
  EXPECT_EQ(status("out --compare"), 2);
}

TEST(ReportProgram, ComparesObservationsAndWritesTheFitTable) {
  TempFolder folder;
  writeMatrix(folder.path() / "out", "Temperature", Matrix{{10, 11, 12}, {20, 21, 22}});
  testing::writeWholeFile(folder.path() / "config.xml", configText("1", "20"));
  // At 2 m the run has 21 and 22 against observed 20 and 23. The squared errors add up to 2 and
  // the observations' spread to 2 × 1.5² = 4.5, so the nse is 1 − 2 / 4.5 = 0.555556.
  testing::writeWholeFile(folder.path() / "obs.csv",
                          "distance,date,hour,temperature\n2,20260715,1,20\n2,20260715,2,23\n1,20260716,0,9\n");
  const std::string exe = testing::shellQuote(CALVORA_REPORT_EXE);
  const std::string in = "cd " + testing::shellQuote(folder.path().string()) + " && ";
  auto status = [&](const std::string& arguments) {
    const int raw = std::system((in + exe + " " + arguments + " > console.txt 2> errors.txt").c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  };
  // Reads the file at each call, so it gives the messages of the latest run.
  auto errors = [&] { return testing::readWholeFile(folder.path() / "errors.txt"); };

  EXPECT_EQ(status("out --config config.xml --observed obs.csv --fit fit.csv"), 0) << errors();
  EXPECT_EQ(testing::readWholeFile(folder.path() / "console.txt"),
            "Report written to report.html: 2D_Temperature.csv (2 x 3)\n"
            "Compared 2 of 3 observations at 2 stations with 2D_Temperature.csv; 1 outside the run (listed in the "
            "report).\nFit table written to fit.csv.\n");
  // Errors +1 and −1 at 2 m; the observation at 1 m lies a day after the run.
  EXPECT_EQ(testing::readWholeFile(folder.path() / "fit.csv"),
            "distance,n,bias,mae,rmse,nse,max_abs_error\n1,0,NaN,NaN,NaN,NaN,NaN\n2,2,0,1,1,0.555556,1\n"
            "all,2,0,1,1,0.555556,1\n");
  EXPECT_NE(testing::readWholeFile(folder.path() / "report.html").find("<section id=\"Observed\">"), std::string::npos);
  // The table must stand under its final name, with no partly written file beside it.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "fit.csv.part"));

  // An option given without the one it depends on is a wrong command line, so the status is 2
  // although the files exist.
  EXPECT_EQ(status("out --observed obs.csv"), 2);
  EXPECT_NE(errors().find("calvora-report: --observed needs the run's configuration (--config CONFIG.xml)"),
            std::string::npos);
  EXPECT_EQ(status("out --config config.xml --fit fit.csv"), 2);
  EXPECT_NE(errors().find("calvora-report: --fit needs observations to compare with (--observed OBS.csv)."),
            std::string::npos);
  EXPECT_EQ(status("out --config config.xml --observed"), 2);
  // With an equals sign the value can be empty, unlike in the form with a space. An empty name is
  // refused as such and not tried as a file.
  EXPECT_EQ(status("out --config=config.xml --observed= --fit=fit.csv"), 2);
  EXPECT_NE(errors().find("calvora-report: --observed needs a file name."), std::string::npos);
  EXPECT_EQ(status("out --config=config.xml --observed=obs.csv --out=eq.html"), 0) << errors();
  EXPECT_NE(testing::readWholeFile(folder.path() / "eq.html").find("<section id=\"Observed\">"), std::string::npos);

  testing::writeWholeFile(folder.path() / "bad.csv",
                          "distance,date,hour,temperature\n2,20260715,1,20\n2,20260715,25,1\n");
  EXPECT_EQ(status("out --config config.xml --observed bad.csv --out bad.html"), 1);
  EXPECT_EQ(errors(), "calvora-report: bad.csv line 3: column 3 (hour) \"25\" is not a whole hour from 0 to 23.\n");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "bad.html"));
  EXPECT_EQ(status("out --config config.xml --observed none.csv"), 1);
  EXPECT_EQ(errors(), "calvora-report: cannot open the observation file none.csv.\n");
  testing::writeWholeFile(folder.path() / "rk.xml", configText("3", "20"));
  // A column a minute: the observations at 2 m, an hour and two after the start, lie beyond the 3 columns.
  EXPECT_EQ(status("out --config rk.xml --observed obs.csv --fit rk.csv"), 0);
  // No observation can be compared, yet the run succeeds and the table keeps a row per station.
  // With a count of 0 the figures have no value, so they are NaN rather than 0, which would read
  // as a perfect fit.
  EXPECT_EQ(testing::readWholeFile(folder.path() / "rk.csv"),
            "distance,n,bias,mae,rmse,nse,max_abs_error\n1,0,NaN,NaN,NaN,NaN,NaN\n2,0,NaN,NaN,NaN,NaN,NaN\n"
            "all,0,NaN,NaN,NaN,NaN,NaN\n");
  // The message carries the system's reason in brackets, which tells a wrong path from, say, a
  // lack of permission.
  EXPECT_EQ(status("out --config config.xml --observed obs.csv --fit no/such/folder/fit.csv"), 1);
  EXPECT_EQ(errors(), "calvora-report: cannot write no/such/folder/fit.csv (No such file or directory).\n");
}

}  // namespace
}  // namespace calvora
