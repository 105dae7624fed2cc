// The check of the written results: a run whose result matrices hold a value that is
// not finite (inf or NaN) has not succeeded, whatever its files look like. Each
// scheme's writer passes every matrix it has written, with the file's name, to
// NonFiniteResults::scan; once all are written, requireFinite ends the run (InputError,
// exit status 2) naming the first such value and the count, and the files are kept
// for inspection. ResultFileWriter does both for the files of one run.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "base/reporter.h"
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

// The result files of one run in one folder: each matrix written by writeResultFile and
// scanned for values that are not finite. Every file is attempted, also after one that
// failed.
class ResultFileWriter {
 public:
  ResultFileWriter(std::string outputFolder, Reporter& reporter)
      : outputFolder_(std::move(outputFolder)), reporter_(reporter) {}

  void write(int32_t rows, int32_t columns, Matrix& matrix, const std::string& name);

  // Once every file is written: throws InputError when a written value was not finite,
  // else tells whether every file was written.
  bool finish() const;

 private:
  std::string outputFolder_;
  Reporter& reporter_;
  NonFiniteResults nonFinite_;
  bool written_ = true;
};

}  // namespace calvora
