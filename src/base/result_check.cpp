/*
 * Writes a run's result matrices one at a time, scans them for values no run should produce, and
 * gives the verdict at the end. Each ResultFileWriter::write records the file's outcome and hands
 * the matrix to the scanners, which add up their finds across files and remember the first. finish
 * comes after the last write: it reports failed files or lets the scanners throw, by which time
 * the files are already written.
 */
#include "base/result_check.h"

#include <cmath>
#include <string_view>

#include "base/input_error.h"
#include "base/result_catalogue.h"
#include "base/number_format.h"
#include "base/result_file.h"
#include "base/water_temperature.h"

namespace calvora {

void NonFiniteResults::scan(const Matrix& matrix, const std::string& file) {
  int64_t inFile = 0;
  for (std::size_t r = 0; r < matrix.size(); ++r) {
    const Series& row = matrix[r];
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (std::isfinite(row[c])) continue;
      // count grows only after the loops, so the sum is zero just for the first find across all
      // files. With 2 finds in one file and 3 in the next, count ends at 5 and the place named
      // stays in the first file.
      if (count + inFile == 0) firstFile = file, firstRow = r, firstColumn = c, firstValue = row[c];
      ++inFile;
    }
  }
  if (inFile == 0) return;
  count += inFile;
  perFile += (perFile.empty() ? "" : ", ") + std::to_string(inFile) + " in " + file;
}

void NonFiniteResults::requireFinite() const {
  if (count == 0) return;
  throw InputError("The results are not finite: " + firstFile + " holds " + numberText(firstValue) + " at node " +
                   std::to_string(firstRow) + ", time step " + std::to_string(firstColumn) + " (line " +
                   std::to_string(firstRow + 1) + ", value " + std::to_string(firstColumn + 1) + "), the first of " +
                   std::to_string(count) + " values that are inf or NaN (" + perFile +
                   "). The files are kept for inspection; check the inputs of that node and step.");
}

void ImpossibleTemperatures::scan(const Matrix& matrix, const std::string& file) {
  int64_t inFile = 0;
  for (std::size_t r = 0; r < matrix.size(); ++r) {
    const Series& row = matrix[r];
    for (std::size_t c = 0; c < row.size(); ++c) {
      // Values that are not finite belong to NonFiniteResults; skipping them here keeps the two
      // counts apart.
      if (!std::isfinite(row[c]) || isWaterTemperature(row[c])) continue;
      if (count + inFile == 0) firstFile = file, firstRow = r, firstColumn = c, firstValue = row[c];
      ++inFile;
    }
  }
  if (inFile == 0) return;
  count += inFile;
  perFile += (perFile.empty() ? "" : ", ") + std::to_string(inFile) + " in " + file;
}

void ImpossibleTemperatures::requireInRange() const {
  if (count == 0) return;
  throw InputError("The results hold water temperatures no river has: " + firstFile + " holds " +
                   numberText(firstValue) + " degrees C at node " + std::to_string(firstRow) + ", time step " +
                   std::to_string(firstColumn) + " (line " + std::to_string(firstRow + 1) + ", value " +
                   std::to_string(firstColumn + 1) + "), the first of " + std::to_string(count) +
                   " temperatures outside " + numberText(kLowestWaterTemperature) + " to " +
                   numberText(kHighestWaterTemperature) + " degrees C (" + perFile +
                   "). The files are kept for inspection; check the inputs of that node and step (discharges, "
                   "radiation, shading).");
}

// The underscore is part of the suffix: "Hourly_Temperature" and the bare "Temperature" match,
// "Hourly_TotalFlux" does not.
bool holdsWaterTemperatures(const std::string& name) {
  constexpr std::string_view kTemperature = "Temperature";
  return name == kTemperature || std::string_view(name).ends_with("_Temperature");
}

void ResultFileWriter::write(int32_t rows, int32_t columns, Matrix& matrix, const std::string& name) {
  files_.push_back(writeResultFile(rows, columns, matrix, name, outputFolder_, reporter_));
  const std::string file = joinPath(outputFolder_, resultFileName(name));
  // Scanned whether or not the file could be written, but only temperature files get the range
  // check, since fluxes may lie far outside it.
  nonFinite_.scan(matrix, file);
  if (holdsWaterTemperatures(name)) impossible_.scan(matrix, file);
}

// Failed writes are judged first and return false without the value checks. With all files
// written, values that are not finite throw before impossible temperatures, so one refusal names
// one kind of fault.
bool ResultFileWriter::finish() const {
  std::string failed, written;
  for (const ResultFileWrite& file : files_) {
    if (file) {
      written += (written.empty() ? "" : ", ") + file.path;
    } else {
      failed += (failed.empty() ? "" : "; ") + file.path + " (" + file.failure + ")";
    }
  }
  if (!failed.empty()) {
    reporter_.line("The run ends without all its result files: " + failed + " could not be written. Written: " +
                   (written.empty() ? std::string("none") : written) +
                   ". A result file not written keeps what was there before.");
    return false;
  }
  nonFinite_.requireFinite();
  impossible_.requireInRange();
  return true;
}

}  // namespace calvora
