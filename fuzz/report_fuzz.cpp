// Fuzz target of calvora-report's readers: the bytes are read as an observation file
// and, when they are one, compared with a small run of every scheme and rendered; they
// are also read as a result file and, when they are one, rendered as a page (also as a
// run's temperature and shade, with a second scenario, on two clocks). A refused
// file (InputError) is an expected outcome.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/input_error.h"
#include "report/report_page.h"

namespace {

const calvora::ResultKind& kindNamed(const std::string& name) {
  for (const calvora::ResultKind& kind : calvora::resultKinds())
    if (kind.name == name) return kind;
  __builtin_trap();
}

calvora::LoadedResult smallRun(const std::string& name) {
  calvora::LoadedResult result{&kindNamed(name), "2D_" + name + ".csv", {4, 6, {}}};
  for (int i = 0; i < 24; ++i) result.matrix.values.push_back(i == 7 ? __builtin_nan("") : 10.0 + i * 0.1);
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const std::vector<calvora::Observation> observations = calvora::parseObservations(text, "obs.csv");
    const std::vector<calvora::LoadedResult> runs[] = {
        {smallRun("Temperature")}, {smallRun("Minutely_Temperature")}, {smallRun("Hourly_Temperature")}};
    const calvora::ReportSettings settings[] = {
        {1, 0, 20261231, 22}, {3, 0, 20260715, 0}, {4, 0, 20280228, 23}, {2, 0, 20260715, 5}, {2, 100, 20260715, 5}};
    for (const calvora::ReportSettings& setting : settings) {
      for (const auto& run : runs) {
        try {
          calvora::Comparison comparison =
              calvora::compareObservations(observations, calvora::comparedFile(run, setting));
          comparison.observationFile = "obs.csv";
          calvora::fitTableCsv(comparison);
          calvora::renderReport("out", run, setting, &comparison);
        } catch (const calvora::InputError&) {
        }
      }
    }
  } catch (const calvora::InputError&) {
  }
  try {
    calvora::LoadedResult result{&kindNamed("Shortwave"), "2D_Shortwave.csv",
                                 calvora::parseResultMatrix(text, "2D_Shortwave.csv")};
    if (result.matrix.values.size() <= 100000) {
      calvora::renderReport("out", {result}, {4, 0, 20260715, 0});
      // The same values as a temperature and a shade of a run on a clock of a column every
      // hour or every 3 hours (its days and weeks), held against a run of them shifted by a degree.
      calvora::LoadedResult temperature{&kindNamed("Temperature"), "2D_Temperature.csv", result.matrix};
      calvora::LoadedResult shade{&kindNamed("Shade"), "2D_Shade.csv", result.matrix};
      calvora::Scenarios scenarios{"A", "B", "other", {temperature}};
      for (double& value : scenarios.resultsB[0].matrix.values) value += 1.0;
      const std::vector<calvora::LoadedResult> run = {temperature, result, shade};
      for (const calvora::ReportSettings& setting :
           {calvora::ReportSettings{4, 0, 20261230, 21, -5}, calvora::ReportSettings{4, 0, 20260715, 0, 2, 50.0, 0.0,
                                                                                       false, 3}}) {
        calvora::requireSameNodesAndTimes("out", run, scenarios, setting);
        calvora::renderReport("out", run, setting, nullptr, &scenarios);
      }
    }
  } catch (const calvora::InputError&) {
  }
  return 0;
}
