/*
 * Writes the result matrices of a finished run to the output folder and reports its heat and water
 * budgets as text lines. The matrices go through one ResultFileWriter, whose finish gives the
 * overall outcome. Both budgets share one formatter and differ only in their headings and terms.
 */
#include "physical/physical_output.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "base/result_check.h"

namespace calvora {

bool writePhysicalResults(PhysicalResults& r, const std::string& outputFolder, Reporter& reporter) {
  ResultFileWriter files(outputFolder, reporter);
  for (std::size_t k = 0; k < kPhysicalResultCatalogue.size(); ++k) {
    // The catalogue's names and the member pointers are matched by index, so both tables must keep
    // the same order or a matrix would be written under another's name.
    Matrix& matrix = r.*kPhysicalResultMatrices[k];
    const auto rows = static_cast<int32_t>(matrix.size());
    // An empty matrix has no front row to measure, so its column count is set to 0.
    const auto columns = rows == 0 ? 0 : static_cast<int32_t>(matrix.front().size());
    files.write(rows, columns, matrix, std::string(kPhysicalResultCatalogue[k].name));
  }
  return files.finish();
}

namespace {

// A heading, a line per term ("%.12e") and the closure error ("%.3e").
void reportBudget(const char* heading, std::initializer_list<std::pair<const char*, double>> terms, double closure,
                  Reporter& reporter) {
  reporter.line(heading);
  // The longest label with its number takes about 70 characters; snprintf would cut a longer line
  // off at the buffer's end.
  char line[160];
  for (const auto& [name, value] : terms) {
    std::snprintf(line, sizeof line, "  %s: %.12e", name, value);
    reporter.line(line);
  }
  std::snprintf(line, sizeof line, "  closure error: %.3e (relative to the largest term)", closure);
  reporter.line(line);
}

}  // namespace

// The terms are printed in the order listed here.
void reportHeatBudget(const HeatBudget& b, Reporter& reporter) {
  reportBudget("Heat budget of the reach over the run (MJ):",
               {{"stored heat change", b.stored},
                {"advected in", b.advectedIn},
                {"advected out", b.advectedOut},
                {"surface exchange", b.surface},
                {"bed conduction", b.bed},
                {"groundwater", b.groundwater},
                {"tributaries", b.tributaries}},
               b.closure(), reporter);
}

void reportWaterBudget(const WaterBudget& b, Reporter& reporter) {
  reportBudget("Water budget of the reach over the run (m3):",
               {{"stored water change", b.stored},
                {"in through the upstream face", b.upstream},
                {"lateral inflow less abstractions and losses", b.lateral},
                {"out through the downstream face", b.outflow}},
               b.closure(), reporter);
}

}  // namespace calvora
