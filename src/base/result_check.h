// The check of the written results: a run whose result matrices hold a value that is
// not finite (inf or NaN) has not succeeded, whatever its files look like. Each
// scheme's writer passes every matrix it has written, with the file's name, to
// NonFiniteResults::scan; once all are written, requireFinite ends the run (InputError,
// exit status 2) naming the first such value and the count, and the files are kept
// for inspection. The same holds for a water temperature no river can have: a file of
// temperatures (2D_Temperature, 2D_*_Temperature) holding a value outside -5 to 100 degrees C
// ends the run the same way (ImpossibleTemperatures). ResultFileWriter does all of it
// for the files of one run.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/reporter.h"
#include "base/result_file.h"
#include "base/series.h"

namespace calvora {

struct NonFiniteResults {
  int64_t count = 0;
  std::string firstFile;  // of the first value found, in the order the files were scanned
  std::size_t firstRow = 0, firstColumn = 0;
  double firstValue = 0.0;
  std::string perFile;  // "46000 in out/2D_Temperature.csv, ..."

  // Counts the values of matrix (as written to file: rows are lines, columns values).
  void scan(const Matrix& matrix, const std::string& file);
  // Throws InputError when a scanned value was not finite.
  void requireFinite() const;
};

// Finite water temperatures outside -5 to 100 degrees C in the files of temperatures.
struct ImpossibleTemperatures {
  int64_t count = 0;
  std::string firstFile;
  std::size_t firstRow = 0, firstColumn = 0;
  double firstValue = 0.0;
  std::string perFile;

  // Counts the finite values of matrix outside the range (the non-finite ones are
  // NonFiniteResults' to name).
  void scan(const Matrix& matrix, const std::string& file);
  // Throws InputError when a scanned value lay outside the range.
  void requireInRange() const;
};

// Whether the result file 2D_<name>.csv holds water temperatures.
bool holdsWaterTemperatures(const std::string& name);

// The result files of one run in one folder: each matrix written by writeResultFile and
// scanned for values that are not finite and, in files of temperatures, for
// temperatures outside -5 to 100 degrees C. Every file is attempted, also after one that
// failed.
class ResultFileWriter {
 public:
  ResultFileWriter(std::string outputFolder, Reporter& reporter)
      : outputFolder_(std::move(outputFolder)), reporter_(reporter) {}

  void write(int32_t rows, int32_t columns, Matrix& matrix, const std::string& name);

  // Once every file is written: when a file could not be written, says so as the run's
  // last line (console and log: each such file with its reason, and the files written)
  // and returns false; else throws InputError when a written value was not finite or a
  // written temperature impossible; else returns true.
  bool finish() const;

 private:
  std::string outputFolder_;
  Reporter& reporter_;
  NonFiniteResults nonFinite_;
  ImpossibleTemperatures impossible_;
  std::vector<ResultFileWrite> files_;  // in the order written
};

}  // namespace calvora
