// The terrain grid reader: white-space separated items read like a stream, where the
// first read that fails makes every later read fail and the values repeat.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/input_error.h"
#include "base/reporter.h"
#include "inputs/field_stream.h"
#include "inputs/readers.h"

namespace calvora {

namespace {

class ItemStream {
 public:
  explicit ItemStream(std::string_view text) : text_(text) {}

  void skipWord() {
    if (failed_ || !skipBlanks()) return;
    while (position_ < text_.size() && !isBlank(text_[position_])) ++position_;
  }

  template <class Value, std::size_t (*scan)(std::string_view, Value&)>
  void readNumber(Value& value) {
    if (failed_ || !skipBlanks()) return;
    const std::size_t length = scan(text_.substr(position_), value);
    if (length == 0) {
      failed_ = true;
      return;
    }
    position_ += length;
  }

  void readInteger(int32_t& value) { readNumber<int32_t, scanInteger>(value); }
  void readReal(double& value) { readNumber<double, scanReal>(value); }
  bool failed() const { return failed_; }

 private:
  // False (and failed from then on) when only white space is left.
  bool skipBlanks() {
    while (position_ < text_.size() && isBlank(text_[position_])) ++position_;
    if (position_ == text_.size()) failed_ = true;
    return !failed_;
  }

  std::string_view text_;
  std::size_t position_ = 0;
  bool failed_ = false;
};

// Grids up to this many cells (or rows) are built as the header says, whatever the
// file holds; a larger one must fit in the file, at most one cell per character, so
// that a faulty header is refused instead of exhausting the memory.
constexpr uint64_t kCellsBuiltUnchecked = uint64_t{1} << 20;

void checkGridSize(const DemData& dem, std::size_t fileSize) {
  const std::string counts = std::to_string(dem.rowCount) + " rows and " + std::to_string(dem.columnCount) +
                             " columns";
  if (dem.rowCount < 0 || dem.columnCount < 0) {
    throw InputError("DEM.txt gives " + counts + " in its header; neither count may be negative.");
  }
  const uint64_t cells = static_cast<uint64_t>(dem.rowCount) * static_cast<uint64_t>(dem.columnCount);
  const uint64_t limit = std::max<uint64_t>(kCellsBuiltUnchecked, fileSize);
  if (static_cast<uint64_t>(dem.rowCount) > limit || cells > limit) {
    throw InputError("DEM.txt gives " + counts + " in its header, more than its " + std::to_string(fileSize) +
                     " characters can hold.");
  }
}

}  // namespace

DemData readDemFileAt(const std::string& path, Reporter& reporter) {
  DemData dem;
  std::string content;
  if (!readWholeTextFile(path, content)) {
    reporter.logText("Cannot find DEM.txt file needed to run simulation.\n");
    reporter.console("Cannot find DEM.txt file\n");
    return dem;
  }
  reporter.console("Reading DEM.txt file\n\n");
  dem.fileRead = true;

  ItemStream items(content);
  items.skipWord();
  items.readInteger(dem.columnCount);
  items.skipWord();
  items.readInteger(dem.rowCount);
  double corner = 0.0;  // the lower-left corner pairs are read past; nothing uses them
  for (double* value : {&corner, &corner, &dem.cellSize, &dem.noDataValue}) {
    items.skipWord();
    items.readReal(*value);
  }
  dem.headerComplete = !items.failed();
  checkGridSize(dem, content.size());

  double holding = 0.0;
  dem.grid.reserve(static_cast<std::size_t>(dem.rowCount));
  for (int32_t r = 0; r < dem.rowCount; ++r) {
    Series& row = dem.grid.emplace_back(static_cast<std::size_t>(dem.columnCount), 0.0);
    for (double& cell : row) {
      items.readReal(holding);
      cell = holding;
      if (!items.failed()) ++dem.valueCount;
    }
  }
  // Numbers after the grid are not read; they are counted.
  for (double extra = 0.0; dem.headerComplete && !items.failed();) {
    items.readReal(extra);
    if (!items.failed()) ++dem.valueCount;
  }
  return dem;
}

}  // namespace calvora
