#include "report/report_page.h"

#include <gtest/gtest.h>

#include "app/number_format.h"
#include "model/series.h"
#include "model/input_error.h"
#include "support/program_run.h"

namespace calvora {
namespace {

using testing::TempFolder;

// The result file text of the run, written here so that no run log is touched.
void writeMatrix(const std::filesystem::path& folder, const std::string& name, const Matrix& matrix) {
  std::string text;
  for (const Series& row : matrix) {
    for (double value : row) text += numberText(value) + ",";
    text += "\n";
  }
  testing::writeWholeFile(folder / ("2D_" + name + ".csv"), text);
}

void writeMatrix(const std::filesystem::path& folder, const std::string& name, int32_t rows, int32_t columns,
                 double base) {
  Matrix matrix(rows, Series(columns));
  for (int32_t row = 0; row < rows; ++row)
    for (int32_t column = 0; column < columns; ++column) matrix[row][column] = base + row * 0.01 + column * 0.001;
  writeMatrix(folder, name, matrix);
}

std::string loadError(const std::string& folder) {
  try {
    loadResults(folder);
  } catch (const InputError& error) {
    return error.what();
  }
  return "no error";
}

TEST(ReportPage, LoadsTheFilesPresentInShowingOrder) {
  TempFolder folder;
  for (const char* name : {"Hourly_Temperature", "Minutely_TotalFlux", "Hourly_TotalFlux", "Minutely_Temperature"})
    writeMatrix(folder.path(), name, 4, 6, 10);
  const auto results = loadResults(folder.path().string());
  ASSERT_EQ(results.size(), 4u);
  EXPECT_EQ(results[0].kind->name, "Minutely_Temperature");
  EXPECT_EQ(results[1].kind->name, "Minutely_TotalFlux");
  EXPECT_EQ(results[2].kind->name, "Hourly_Temperature");
  EXPECT_EQ(results[3].kind->name, "Hourly_TotalFlux");
  EXPECT_EQ(results[0].matrix.columns, 6);
}

TEST(ReportPage, MissingOrBadResultsAreRefused) {
  TempFolder folder;
  EXPECT_NE(loadError((folder.path() / "nowhere").string()).find("nowhere does not exist"), std::string::npos);
  EXPECT_NE(loadError(folder.path().string()).find("holds no result file (looked for 2D_Temperature.csv, "),
            std::string::npos);
  writeMatrix(folder.path(), "Temperature", 3, 3, 10);
  testing::writeWholeFile(folder.path() / "2D_EnergyFlux.csv", "1,2,3,\n4,oops,6,\n");
  EXPECT_NE(loadError(folder.path().string()).find("2D_EnergyFlux.csv, row 2, value 2: \"oops\" is not a number"),
            std::string::npos);
}

TEST(ReportPage, QuotesFiguresFromEveryValue) {
  TempFolder folder;
  Matrix matrix(2000, Series(1440, 15.0));
  matrix[1234][777] = 31.5;  // one value: invisible in the drawn cells, quoted in the figures
  writeMatrix(folder.path(), "Temperature", matrix);
  const std::string html = renderReport(folder.path().string(), loadResults(folder.path().string()));
  EXPECT_NE(html.find("<td class=\"n\">31.5 °C</td><td>1235 m</td><td>time step 777</td><td>row 1235, value 778</td>"),
            std::string::npos);
  EXPECT_NE(html.find("<section id=\"Temperature\">"), std::string::npos);
  EXPECT_EQ(html.find("<section id=\"EnergyFlux\">"), std::string::npos);
  EXPECT_LT(html.size(), 1'000'000u);
}

TEST(ReportPage, ExtremeAndMissingValuesStillRender) {
  TempFolder folder;
  testing::writeWholeFile(folder.path() / "2D_Temperature.csv", "1e+308,1.7e+308,\n-1.7e+308,inf,\nnan,-nan,\n");
  const std::string html = renderReport(folder.path().string(), loadResults(folder.path().string()));
  EXPECT_NE(html.find("<td class=\"n\">1.7e+308 °C</td>"), std::string::npos);
  EXPECT_NE(html.find("3 values are not finite"), std::string::npos);
}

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
  testing::writeWholeFile(folder.path() / "config.xml", configText("1.9", "100"));
  const ReportSettings settings = readReportSettings((folder.path() / "config.xml").string());
  EXPECT_EQ(settings.methodology, 1);
  EXPECT_EQ(settings.distanceStep, 100);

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
  testing::writeWholeFile(folder.path() / "bad.xml", "<Calvora><Inputs folder=\"in\"/></Calvora>");
  EXPECT_NE(errorOf((folder.path() / "bad.xml").string()).find("bad.xml: Missing sections"), std::string::npos);
}

TEST(ReportPage, EnergyFluxUnitFollowsTheScheme) {
  TempFolder folder;
  writeMatrix(folder.path(), "EnergyFlux", Matrix{{600, -120}, {30, 0}});
  const auto results = loadResults(folder.path().string());
  const std::string crankNicolson = renderReport(folder.path().string(), results, {1, 0});
  EXPECT_NE(crankNicolson.find("<td class=\"n\">10 W/m²</td><td>1 m</td>"), std::string::npos);
  EXPECT_NE(crankNicolson.find("it is shown divided by 60"), std::string::npos);
  const std::string rungeKutta = renderReport(folder.path().string(), results, {3, 0});
  EXPECT_NE(rungeKutta.find("<td class=\"n\">600 W/m²</td>"), std::string::npos);
  EXPECT_EQ(rungeKutta.find("class=\"note\">Crank"), std::string::npos);
  const std::string unknown = renderReport(folder.path().string(), results);
  EXPECT_NE(unknown.find("<td class=\"n\">600 (W/m², × 60 after Crank-Nicolson)</td>"), std::string::npos);
  EXPECT_NE(unknown.find("give calvora-report the run's configuration (--config)"), std::string::npos);
}

TEST(ReportPage, HourlyRowsStandAtTheirDistanceWhenTheSpacingIsKnown) {
  TempFolder folder;
  writeMatrix(folder.path(), "Hourly_Temperature", Matrix{{10, 11}, {12, 13}, {14, 19}});
  const auto results = loadResults(folder.path().string());
  EXPECT_NE(renderReport(folder.path().string(), results, {2, 100}).find("<td>200 m</td><td>hour 1</td>"),
            std::string::npos);
  EXPECT_NE(renderReport(folder.path().string(), results).find("<td>unsteady node 2</td><td>hour 1</td>"),
            std::string::npos);
}

TEST(ReportProgram, WritesThePageOrSaysWhatIsWrong) {
  TempFolder folder;
  writeMatrix(folder.path() / "out", "Temperature", 5, 8, 12);
  writeMatrix(folder.path() / "out", "EnergyFlux", 5, 8, -40);
  const std::string exe = testing::shellQuote(CALVORA_REPORT_EXE);
  const std::string in = "cd " + testing::shellQuote(folder.path().string()) + " && ";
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
  EXPECT_EQ(testing::readWholeFile(folder.path() / "sub.html"), page);

  EXPECT_EQ(status("missing"), 1);
  EXPECT_NE(testing::readWholeFile(folder.path() / "errors.txt").find("calvora-report: the output folder missing does not exist"),
            std::string::npos);
  EXPECT_EQ(status("out --out no/such/folder/r.html"), 1);
  EXPECT_NE(testing::readWholeFile(folder.path() / "errors.txt").find("cannot write no/such/folder/r.html"),
            std::string::npos);
  testing::writeWholeFile(folder.path() / "config.xml", configText("1", "20"));
  EXPECT_EQ(status("out --config config.xml --out cn.html"), 0);
  EXPECT_NE(testing::readWholeFile(folder.path() / "cn.html").find("it is shown divided by 60"), std::string::npos);
  EXPECT_EQ(status("out --config none.xml"), 1);
  EXPECT_NE(testing::readWholeFile(folder.path() / "errors.txt").find("cannot open the configuration none.xml"),
            std::string::npos);
  EXPECT_EQ(status(""), 2);
  EXPECT_EQ(status("out --colour"), 2);
  EXPECT_EQ(status("out --out"), 2);
}

}  // namespace
}  // namespace calvora
