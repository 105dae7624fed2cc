// The line loop of the comma-separated input files, configured per file by a layout:
// the field kinds and the record column each one fills, the row filter on the first
// field, the optional header skip, console echo and extra copies of rows. One holding
// value per field persists from line to line; every stored row appends the holding
// values to their columns. Messages go to the reporter given.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "base/reporter.h"
#include "base/series.h"
#include "inputs/field_stream.h"
#include "inputs/input_columns.h"
#include "inputs/irregular_lines.h"

namespace calvora {

template <class Record>
struct FieldLayout {
  FieldKind kind = FieldKind::ignored;
  // The column the holding value is appended to; all null for a field read but not
  // stored. An integer field may be stored in a real column, which may be a member of a
  // member of the record.
  IntSeries Record::*integerColumn = nullptr;
  std::function<Series&(Record&)> realColumn;
  std::vector<std::string> Record::*textColumn = nullptr;
  int32_t initialInteger = 0;
  double initialReal = 0.0;
  // Applied to a real taken from the file (not to a repeated holding value), given
  // the column before this line's value is appended.
  double (*adjustReal)(double value, const Series& column) = nullptr;
};

// What a file that cannot be opened reports: the log text (none when empty), then the
// console line.
struct MissingFileReport {
  std::string_view logText;
  std::string_view consoleLine;
};

template <class Record>
struct DelimitedLayout {
  std::vector<FieldLayout<Record>> fields;  // in file order; the first, an integer, is the row key
  // A line is stored when keyMin <= key <= keyMax, compared as reals.
  double keyMin = -std::numeric_limits<double>::infinity();
  double keyMax = std::numeric_limits<double>::infinity();
  MissingFileReport missing;
  bool skipHeaderLine = false;
  bool echoFields = false;     // each field's text, then " " (the last field: "\n")
  bool firstRowTwice = false;  // the first stored line is stored twice
  bool finalCopy = false;      // after the last line the holding values are stored again
  std::string_view openedConsoleText;  // printed once the file is open
  std::string_view doneConsoleText;    // printed after the last line
  std::string_view fileName;           // named in the warnings about irregular lines
  // The first stored row is the header row 0 and the end-of-file copy ends the data rows
  // (the reach files): a last line without a line break takes the copy's place.
  bool headerIsRowZero = false;
};

namespace detail {

struct Holding {
  int32_t integer = 0;
  double real = 0.0;
  std::string text;
};

template <class Record>
void storeRow(Record& record, const std::vector<FieldLayout<Record>>& fields,
              const std::vector<Holding>& holdings, int32_t line) {
  if constexpr (requires { record.line; }) record.line.push_back(line);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FieldLayout<Record>& field = fields[i];
    const Holding& holding = holdings[i];
    if (field.integerColumn != nullptr) (record.*field.integerColumn).push_back(holding.integer);
    if (field.realColumn != nullptr) {
      field.realColumn(record).push_back(field.kind == FieldKind::integer ? static_cast<double>(holding.integer)
                                                                          : holding.real);
    }
    if (field.textColumn != nullptr) (record.*field.textColumn).push_back(holding.text);
  }
  ++record.rowCount;
}

}  // namespace detail

// Reads the file at path by the layout. A file that cannot be opened is reported and
// gives the empty record. The console texts and the warnings go to reporter.
template <class Record>
Record readDelimitedFile(const std::string& path, const DelimitedLayout<Record>& layout, Reporter& reporter) {
  Record record;
  std::string content;
  if (!readWholeTextFile(path, content)) {
    if (!layout.missing.logText.empty()) reporter.logText(layout.missing.logText);
    reporter.console(std::string(layout.missing.consoleLine) + '\n');
    return record;
  }
  if (!layout.openedConsoleText.empty()) reporter.console(layout.openedConsoleText);

  const std::vector<FieldLayout<Record>>& fields = layout.fields;
  std::vector<detail::Holding> holdings(fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    holdings[i].integer = fields[i].initialInteger;
    holdings[i].real = fields[i].initialReal;
  }

  FieldStream stream(content);
  LineCounter lines(content);
  IrregularLines irregular(layout.fileName, static_cast<int32_t>(fields.size()));
  int32_t line = 0;     // the line the current row starts on
  bool noting = false;  // the current row is a data line whose irregularities are noted
  bool regular = false;  // and it has the layout's field count (a field is its own text)
  // Reads field i up to its delimiter into its holding value; returns the field's text.
  const auto readField = [&](std::size_t i) {
    const bool last = i + 1 == fields.size();
    const std::string_view text = stream.next(last ? '\n' : ',');
    if (layout.echoFields) {
      reporter.console(text);
      reporter.console(last ? "\n" : " ");
    }
    const FieldLayout<Record>& field = fields[i];
    detail::Holding& holding = holdings[i];
    double value = 0.0;
    bool converted = true;
    switch (field.kind) {
      case FieldKind::integer:
        converted = convertInteger(text, holding.integer);
        break;
      case FieldKind::real:
        converted = convertReal(text, value);
        if (converted) {
          holding.real =
              field.adjustReal == nullptr ? value : field.adjustReal(value, field.realColumn(record));
        }
        break;
      case FieldKind::text:
        convertWord(text, holding.text);
        break;
      case FieldKind::ignored:
        break;
    }
    if (!converted && noting) irregular.textForNumber(line, static_cast<int32_t>(i) + 1, text);
    if (converted && noting && regular && (field.kind == FieldKind::integer || field.kind == FieldKind::real)) {
      const std::string_view rest = textAfterNumber(text, field.kind == FieldKind::integer);
      if (!rest.empty()) irregular.textAfterNumber(line, static_cast<int32_t>(i) + 1, text, rest);
    }
    return text;
  };

  if (layout.skipHeaderLine) stream.skipLine();
  bool storedAny = false;
  int32_t lastKeptLine = 0;
  while (!stream.reachedEnd()) {
    const std::size_t start = stream.position();
    const int32_t startLine = lines.lineAt(start);
    // The end of the text (after the last line break, or blank lines only) yields the
    // end-of-file copy of the last kept row, not a line of the file: it keeps that row's
    // line. Any other row's line is where its first character that is not white space
    // stands (after an empty line, the line the values come from).
    const bool endOfText = onlyBlanksFrom(content, start);
    std::size_t first = start;
    while (first < content.size() && isBlank(content[first])) ++first;
    line = endOfText ? lastKeptLine : lines.lineAt(first);
    noting = false;
    regular = false;
    const std::string_view keyText = readField(0);
    const double key = static_cast<double>(holdings[0].integer);
    if (!(layout.keyMin <= key && key <= layout.keyMax)) {
      stream.skipLine();
      continue;
    }
    noting = !endOfText && !(layout.headerIsRowZero && !storedAny);
    if (noting) {
      if (isEmptyLine(content, start)) {
        irregular.emptyLine(startLine);
      } else {
        const int32_t found = fieldCountOfLine(content, start);
        regular = found == static_cast<int32_t>(fields.size());
        if (!regular) irregular.fieldCount(line, found);
        int32_t unused = 0;
        if (!convertInteger(keyText, unused)) irregular.textForNumber(line, 1, keyText);
      }
    }
    for (std::size_t i = 1; i < fields.size(); ++i) readField(i);
    if (!endOfText) lastKeptLine = line;
    detail::storeRow(record, fields, holdings, lastKeptLine);
    if (layout.firstRowTwice && !storedAny) detail::storeRow(record, fields, holdings, lastKeptLine);
    storedAny = true;
  }
  if (!content.empty() && content.back() != '\n' && lastKeptLine > 0 &&
      lastKeptLine == lines.lineAt(content.size()) && !(layout.headerIsRowZero && record.rowCount == 1)) {
    irregular.noFinalLineBreak(lastKeptLine, layout.headerIsRowZero);
  }
  if (layout.finalCopy) detail::storeRow(record, fields, holdings, lastKeptLine);
  if (!layout.doneConsoleText.empty()) reporter.console(layout.doneConsoleText);
  irregular.report(reporter);
  return record;
}

}  // namespace calvora
