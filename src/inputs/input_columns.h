// What a column of a comma-separated input file is, declared once per column in the
// file's table (inputs/input_files.h): its name as messages and the README name it, its
// unit, how the reader reads it and where it stores it, the range a value the run reads
// must lie in and which methodologies read it. The column's position is its place in
// the table (the first entry is field 1). The readers' layouts, the field count of the
// irregular-line warnings, the finite and range checks and their wording all come from
// these tables.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/series.h"
#include "base/value_range.h"
#include "inputs/records.h"

namespace calvora {

enum class FieldKind { integer, real, text, ignored };

// The methodologies (1 to 4) that read a column, one bit each.
struct Readers {
  uint8_t bits = 0;
  constexpr bool includes(int methodology) const {
    return methodology >= 1 && methodology <= 4 && (bits >> (methodology - 1) & 1u) != 0;
  }
};
constexpr Readers readBy(std::initializer_list<int> methodologies) {
  Readers readers;
  for (int m : methodologies) readers.bits = static_cast<uint8_t>(readers.bits | 1u << (m - 1));
  return readers;
}
inline constexpr Readers kEveryMethodology = readBy({1, 2, 3, 4});
inline constexpr Readers kNoMethodology{};

template <class Record>
struct InputColumn {
  std::string_view name;  // "" for a column read but not used
  std::string_view unit;  // as the README writes it ("m³/s", "°C"); "" for none
  FieldKind kind = FieldKind::real;
  // Where the reader stores the field; all null for a field read but not stored. An
  // integer field may be stored in a real column; a bank's quantity is
  // (record.*bank).*bankQuantity.
  Series Record::*real = nullptr;
  IntSeries Record::*integer = nullptr;
  std::vector<std::string> Record::*text = nullptr;
  BankObstacleSeries Record::*bank = nullptr;
  Series BankObstacleSeries::*bankQuantity = nullptr;
  // The holding value before the first line (see delimited_file.h), and the change the
  // reading applies to a value taken from the file.
  double initial = -99999.0;
  double (*adjust)(double value, const Series& column) = nullptr;
  ValueRange range;
  std::string_view rangeWords;  // how a refusal states the range, when not "a to b unit"
  Readers readers = kEveryMethodology;
};

template <class Record>
struct InputFile {
  std::string_view fileName;
  std::vector<InputColumn<Record>> columns;  // in file order: columns[k] is field k + 1
};

// The stored values of a real column (one stored as a real), or null.
template <class Record>
const Series* realValues(const Record& record, const InputColumn<Record>& column) {
  if (column.bank != nullptr) return &((record.*column.bank).*column.bankQuantity);
  if (column.real != nullptr) return &(record.*column.real);
  return nullptr;
}
template <class Record>
Series* realValues(Record& record, const InputColumn<Record>& column) {
  return const_cast<Series*>(realValues(static_cast<const Record&>(record), column));
}

// A column of a table with its 1-based position.
template <class Record>
struct PlacedColumn {
  const InputColumn<Record>& column;
  int32_t position;
};

template <class Record>
std::vector<PlacedColumn<Record>> placedColumns(const InputFile<Record>& file) {
  std::vector<PlacedColumn<Record>> placed;
  for (std::size_t k = 0; k < file.columns.size(); ++k) {
    placed.push_back({file.columns[k], static_cast<int32_t>(k) + 1});
  }
  return placed;
}

// The column of the table that stores into `real` (bank quantities: see below).
template <class Record>
PlacedColumn<Record> columnOf(const InputFile<Record>& file, Series Record::*real) {
  for (const PlacedColumn<Record>& placed : placedColumns(file)) {
    if (placed.column.real == real) return placed;
  }
  return {file.columns.front(), 0};  // not reached for a column of the table
}
template <class Record>
PlacedColumn<Record> columnOf(const InputFile<Record>& file, BankObstacleSeries Record::*bank,
                              Series BankObstacleSeries::*quantity) {
  for (const PlacedColumn<Record>& placed : placedColumns(file)) {
    if (placed.column.bank == bank && placed.column.bankQuantity == quantity) return placed;
  }
  return {file.columns.front(), 0};
}

// The unit as a console message writes it: "degrees C", "m3/s", "W/m2".
std::string unitInMessages(std::string_view unit);

// How a refusal states a column's range: its rangeWords, or "a to b unit", or "the
// values from a unit up".
std::string rangeInMessages(std::string_view unit, const ValueRange& range, std::string_view rangeWords);

}  // namespace calvora
