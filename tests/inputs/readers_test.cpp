/*
 * Writes small input files to a temporary folder, runs the readers on them and compares the
 * records, the console text and the log with exact expected values. The reach files, keyed by an
 * id, keep a row for the header and drop keys above a node count. The weather and radiation files
 * are filtered by a date period instead and end with an extra final copy. Expected row counts
 * therefore depend on the header, the filter, the copies and whether the text ends with a line
 * break. One reporter collects the text of a whole test, so tests with several reads compare
 * either the added part or a running total.
 */
#include "inputs/readers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "inputs/reader_fixture.h"

namespace calvora {
namespace {

using testing::ReaderTest;
using Reals = std::vector<double>;
using Keys = std::vector<int32_t>;

constexpr double kNone = -99999.0;  // the initial value of the real fields of the reach files
// Three fields, none of them a number: the reader takes this line as row 0, where the key stays -1
// and both reals stay at kNone. Expected series built on it therefore start with those initial
// values.
const std::string kHeader = "ID,Distance,Discharge\n";

// One file content with the complete record expected from it. The series are written out in full,
// row 0 and the end-of-file copy included, so a missing or surplus row fails as surely as a wrong
// value.
struct GroundwaterCase {
  const char* name;
  std::string content;
  // A real number, not an integer, and the limit is inclusive: with 100.5 the key 100 is kept and
  // 101 is dropped, and with 100 the key 100 is still kept.
  double nodeCount;
  // Expected keys after the fraction is cut. Row 0 has -1 unless the header's first field converts
  // to a number.
  Keys key;
  Reals distance, discharge;
  // Left empty, it means the lines are not compared, not that none are expected.
  Keys line = {};              // the file line of each stored row, where the case shows it
  std::string warnings = "";  // console and log, after the file is read
};

// The three pieces below are joined around the line number, the column and the field found, so an
// expected warning in a case reads as the complete message, line break included.
const std::string kWarning = "Warning: GW_Discharge.dat ";
const std::string kByPosition = " are read; values are taken by position, so later columns may be shifted.\n";
const std::string kLineBefore = " where a number is read; the value of the line before is used.\n";

// The common line rules, shown on the three-field groundwater file, with the warnings
// about the irregular lines (the reading is the same with and without them).
TEST_F(ReaderTest, ReachFileLineRules) {
  const GroundwaterCase cases[] = {
      {"final line break: header, three lines, end-of-file copy", kHeader + "1,0,1.5\n2,10,2.5\n3,20,3.5\n", 100,
       {-1, 1, 2, 3, 3}, {kNone, 0, 10, 20, 20}, {kNone, 1.5, 2.5, 3.5, 3.5}, {1, 2, 3, 4, 4}},
      {"no final line break: no copy", kHeader + "1,0,1.5\n2,10,2.5\n3,20,3.5", 100,
       {-1, 1, 2, 3}, {kNone, 0, 10, 20}, {kNone, 1.5, 2.5, 3.5}, {},
       kWarning + "does not end with a line break, so its last line (line 4) is taken as the end of the file "
                  "and not read as a data row.\n"},
      {"key above nodeCount dropped, also from the copy", kHeader + "99,0,1\n100,5,2\n101,9,3\n", 100.5,
       {-1, 99, 100}, {kNone, 0, 5}, {kNone, 1, 2}, {1, 2, 3}},
      {"key kept at nodeCount", kHeader + "100,5,2\n", 100, {-1, 100, 100}, {kNone, 5, 5}, {kNone, 2, 2}},
      {"field that does not convert repeats the previous value", kHeader + "1,abc,\n2,5,x\n3,,7\n", 100,
       {-1, 1, 2, 3, 3}, {kNone, kNone, 5, 5, 5}, {kNone, kNone, kNone, 7, 7}, {},
       kWarning + "line 2 column 2 holds \"abc\"" + kLineBefore + kWarning + "line 2 column 3 is empty" +
           kLineBefore + kWarning + "line 3 column 3 holds \"x\"" + kLineBefore +
           "Warning: GW_Discharge.dat: 1 more warning of these kinds, not listed.\n"},
      {"key 7.9 is 7", kHeader + "7.9,1,2\n", 100, {-1, 7, 7}, {kNone, 1, 1}, {kNone, 2, 2}},
      {"empty file: one row of initial values", "", 100, {-1}, {kNone}, {kNone}},
      {"header only", kHeader, 100, {-1, -1}, {kNone, kNone}, {kNone, kNone}},
      {"carriage returns", "ID,Distance,Discharge\r\n1,0,1.5\r\n2,10,2.5\r\n", 100,
       {-1, 1, 2, 2}, {kNone, 0, 10, 10}, {kNone, 1.5, 2.5, 2.5}},
      {"spaces after commas", "ID, Distance, Discharge\n1, 0, 1.5\n 2 , 10 , 2.5\n", 100,
       {-1, 1, 2, 2}, {kNone, 0, 10, 10}, {kNone, 1.5, 2.5, 2.5}},
      {"blank line between rows", kHeader + "1,0,1.5\n\n\r\n2,10,2.5\n", 100,
       {-1, 1, 2, 2}, {kNone, 0, 10, 10}, {kNone, 1.5, 2.5, 2.5}, {1, 2, 5, 5},
       kWarning + "line 3 is empty; the reading passes over it to the next line, whose first field it takes as "
                  "the key.\n"},
      // The short line's last field runs to the next comma, across the line break:
      // its discharge is the next line's distance, and that line's key is lost.
      {"short line borrows from the next", kHeader + "1,0\n2,10,2.5\n3,20,3.5\n", 100,
       {-1, 1, 3, 3}, {kNone, 0, 20, 20}, {kNone, 10, 3.5, 3.5}, {1, 2, 4, 4},
       kWarning + "line 2 has 2 fields where 3" + kByPosition},
      {"long line: surplus text in the last field", kHeader + "1,0,1.5,9,9\n", 100,
       {-1, 1, 1}, {kNone, 0, 0}, {kNone, 1.5, 1.5}, {}, kWarning + "line 2 has 5 fields where 3" + kByPosition},
      {"header without commas takes the first line's fields", "Groundwater\n1,0,1.5\n2,10,2.5\n", 100,
       {-1, 2, 2}, {0, 10, 10}, {1.5, 2.5, 2.5}},
  };
  // Collects the warnings in case order for the comparison with the log after the loop.
  std::string allWarnings;
  for (const GroundwaterCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The size must be taken before the reading: the reporter is shared by the cases, and the text
    // from this offset on is what the current case adds.
    const std::size_t before = console().size();
    // Each case writes the same file name again, replacing the content of the case before. The
    // name has to stay the same because the expected warnings contain it.
    const GroundwaterData record =
        readGroundwaterFileAt(fixture("GW_Discharge.dat", c.content), c.nodeCount, reporter());
    // The count is compared apart from the series, since it is a field of its own. The vector
    // comparisons below also compare lengths, so the series must hold exactly the stored rows and
    // nothing behind them.
    EXPECT_EQ(record.rowCount, static_cast<int32_t>(c.key.size()));
    EXPECT_EQ(record.key, c.key);
    EXPECT_EQ(record.distance, c.distance);
    EXPECT_EQ(record.discharge, c.discharge);
    // Only cases that list file lines check them. An unconditional comparison would fail for the
    // others, whose list is empty while the record has at least row 0.
    if (!c.line.empty()) {
      EXPECT_EQ(record.line, c.line);
    }
    EXPECT_EQ(console().substr(before), c.warnings);
    allWarnings += c.warnings;
  }
  // The log must hold the same warnings as the console, in the same order and with nothing between
  // them. Comparing once at the end covers all the cases, because the log accumulates too.
  EXPECT_EQ(log(), allWarnings);
}

// Each stored row knows the file line it came from, so refusals can name it; copies
// carry the line of the row they copy.
TEST_F(ReaderTest, RowsRememberTheirFileLines) {
  const WeatherData weather = readWeatherFileAt(fixture("Weather.dat",
                                                        "Date,Hour,T,W,C,H,U,B\n"
                                                        "20260714,23,60,1,0.1,50,14,12\n"
                                                        "20260715,0,60,1,0.1,50,14,12\n"
                                                        "20260715,1,60,1,0.1,50,14,12\n"),
                                                20260715, 20260715, reporter());
  EXPECT_EQ(weather.line, (Keys{3, 4, 4, 4}));
  const GroundwaterData groundwater =
      readGroundwaterFileAt(fixture("GW_Discharge.dat", kHeader + "1,0,1.5\n\n2,10,2.5\n"), 100, reporter());
  EXPECT_EQ(groundwater.line, (Keys{1, 2, 4, 4}));  // after the empty line 3, line 4 holds the values
}

// Outside the reach files a last line without a line break is read but not copied, so
// the file gives one row fewer; only kept lines are warned about.
TEST_F(ReaderTest, ForcingFileWarningsConcernOnlyTheKeptLines) {
  const std::string header = "Date,Hour,T,W,C,H,U,B\n";
  const WeatherData kept =
      readWeatherFileAt(fixture("Weather.dat", header + "20260714,23,60,1,0.1,50\n20260715,0,60,1,nan,50,14,12"),
                        20260715, 20260715, reporter());
  // The kept line and the final copy. With a line break at the end there would be an end-of-file
  // copy as well, three rows in all.
  EXPECT_EQ(kept.rowCount, 2);
  EXPECT_EQ(console(),
            "Warning: Weather.dat line 3 column 5 holds \"nan\" where a number is read; the value of the line "
            "before is used.\n"
            "Warning: Weather.dat does not end with a line break, so its last line (line 3) is not repeated as the "
            "end-of-file row: the file gives one row fewer.\n");
  EXPECT_EQ(log(), console());
}

TEST_F(ReaderTest, BedSedimentTypeIsTheFirstWordOrThePreviousOne) {
  const BedData bed = readBedFileAt(fixture("BedData.dat",
                                            "ID,Distance,Depth,GwTemp,Type,C6,C7,C8\n"
                                            "1,0,0.25,10.5,coarse sand,60,64,0.05\n"
                                            "2,400,0.29,10.6,,25,12,0.12\r\n"
                                            "3, 800, 0.33, 10.7, gravel, 26, 13, 0.13\n"),
                                    100, reporter());
  // The header's fifth field is a word, so row 0 holds it.
  EXPECT_EQ(bed.sedimentType, (std::vector<std::string>{"Type", "coarse", "coarse", "gravel", "gravel"}));
  // Row 0 from the header, three data lines and the end-of-file copy. The mixed line endings and
  // the spaces after commas change neither the count nor the values.
  EXPECT_EQ(bed.rowCount, 5);
  EXPECT_EQ(bed.key, (Keys{-1, 1, 2, 3, 3}));
  EXPECT_EQ(bed.distance, (Reals{kNone, 0, 400, 800, 800}));
  EXPECT_EQ(bed.sedimentDepth, (Reals{kNone, 0.25, 0.29, 0.33, 0.33}));
  EXPECT_EQ(bed.groundwaterTemperature, (Reals{kNone, 10.5, 10.6, 10.7, 10.7}));
  // Fields 6, 7 and 8 follow the text field, so these three series also show that reading a word
  // of any length, or none, leaves the later columns in place.
  EXPECT_EQ(bed.hydraulicConductivity, (Reals{kNone, 60, 25, 26, 26}));
  EXPECT_EQ(bed.grainSize, (Reals{kNone, 64, 12, 13, 13}));
  EXPECT_EQ(bed.finesFraction, (Reals{kNone, 0.05, 0.12, 0.13, 0.13}));
}

// The fifth header field is left out, so row 0 has no word to store and the next row, whose field
// is missing as well, has nothing earlier to repeat. The last line has no line break, so three
// rows come out and no copy of "sand".
TEST_F(ReaderTest, BedSedimentTypeStartsEmpty) {
  const BedData bed =
      readBedFileAt(fixture("BedData.dat", "a,b,c,d,,f,g,h\n1,0,1,1,,1,1,1\n2,0,1,1,sand,1,1,1"), 100, reporter());
  EXPECT_EQ(bed.sedimentType, (std::vector<std::string>{"", "", "sand"}));
}

// Every reach file stores its fields in file order: line "1,2,...,k" gives row 1
// with the value n in the column of field n (fields read but not stored have none).
struct ColumnOrderCase {
  const char* fileName;
  int fields;
  // Reads the file and returns the key and the stored columns of row 1 in file order, each as a
  // one-element vector. This hides the different record types from the loop that compares them.
  std::function<std::vector<Reals>(const std::string& path)> columnsOfRow1;
  // Field numbers counted from 1. The reader must still step over these fields, or the columns
  // after them would shift.
  std::vector<int> unstoredFields = {};
};

// Since field n holds the value n, a swapped or shifted column shows directly which field it was
// read from. In Morphology.dat, fields 3, 10 and 11 are left out, so the expected values are 1, 2,
// 4 to 9 and 12, and the side slope must be 12.
TEST_F(ReaderTest, ReachFilesStoreTheirFieldsInFileOrder) {
  // Takes row 1 because row 0 belongs to the header. The columns must be passed in file order, as
  // the comparison goes by position. The pointers refer to a record local to the caller, so the
  // values are copied out here before that record ends.
  const auto row = [](const std::vector<const Series*>& columns, const IntSeries& key) {
    std::vector<Reals> values{{static_cast<double>(key.at(1))}};
    for (const Series* column : columns) values.push_back({column->at(1)});
    return values;
  };
  const ColumnOrderCase cases[] = {
      {"Morphology.dat", 12,
       [&](const std::string& path) {
         const MorphologyData m = readMorphologyFileAt(path, 100, reporter());
         return row({&m.distance, &m.bottomWidth, &m.referenceDepth, &m.referenceDischarge, &m.bedSlope,
                     &m.terrainRow, &m.terrainColumn, &m.sideSlope},
                    m.key);
       },
       {3, 10, 11}},
      {"Shading.dat", 18,
       [&](const std::string& path) {
         const ShadingData s = readShadingFileAt(path, 100, reporter());
         const BankObstacleSeries& a = s.firstBank;
         const BankObstacleSeries& b = s.secondBank;
         return row({&s.distance, &a.bankHeight, &a.vegetationHeight, &a.buildingHeight, &a.bankDistance,
                     &a.vegetationDistance, &a.buildingDistance, &a.canopyLength, &b.bankHeight,
                     &b.vegetationHeight, &b.buildingHeight, &b.bankDistance, &b.vegetationDistance,
                     &b.buildingDistance, &b.canopyLength, &s.groundElevation, &s.channelAzimuth},
                    s.key);
       }},
      {"ShadingPercent.dat", 4,
       [&](const std::string& path) {
         const ShadingPercentData s = readShadingPercentFileAt(path, 100, reporter());
         return row({&s.distance, &s.shadeFraction, &s.skyViewFactor}, s.key);
       }},
      {"Inflow.dat", 7,
       [&](const std::string& path) {
         const InflowData f = readInflowFileAt(path, 100, reporter());
         return row({&f.inflow1Discharge, &f.inflow1Temperature, &f.inflow2Discharge, &f.inflow2Temperature,
                     &f.inflow3Discharge, &f.inflow3Temperature},
                    f.key);
       }},
      {"GW_Discharge.dat", 3,
       [&](const std::string& path) {
         const GroundwaterData g = readGroundwaterFileAt(path, 100, reporter());
         return row({&g.distance, &g.discharge}, g.key);
       }},
  };
  for (const ColumnOrderCase& c : cases) {
    SCOPED_TRACE(c.fileName);
    std::string header, line;
    std::vector<Reals> expected;
    // Builds the header and the data line together so that both have the same number of fields. A
    // header with fewer commas would take its missing fields from the data line, and row 1 would
    // no longer hold it.
    for (int n = 1; n <= c.fields; ++n) {
      if (n > 1) {
        header += ',';
        line += ',';
      }
      header += 'h';
      line += std::to_string(n);
      // An unstored field is written to the line but not expected back, so the numbers after it
      // keep their place in the file and leave a gap in the expected values.
      if (std::find(c.unstoredFields.begin(), c.unstoredFields.end(), n) == c.unstoredFields.end()) {
        expected.push_back({static_cast<double>(n)});
      }
    }
    EXPECT_EQ(c.columnsOfRow1(fixture(c.fileName, header + "\n" + line + "\n")), expected);
  }
}

// Inflow rows carry an id where other reach files carry a node number, yet the same limit applies:
// with 3 as the limit, id 4 is dropped. The four rows left are the header's and the ids 1 to 3.
TEST_F(ReaderTest, InflowRowsAreFilteredByKeyLikeThePositions) {
  const InflowData inflow = readInflowFileAt(fixture("Inflow.dat",
                                                     "ID,Q1,T1,Q2,T2,Q3,T3\n"
                                                     "1,0,12.9,0,600,0,1400\n"
                                                     "2,1.2,13.7,0.15,11.4,0.1,15.0\n"
                                                     "3,1.3,13.4,0.16,11.1,0.1,14.7\n"
                                                     "4,1.4,13.0,0.17,10.9,0.1,14.5\n"),
                                             3, reporter());
  EXPECT_EQ(inflow.rowCount, 4);  // the key-4 line and the copy of it are dropped
  EXPECT_EQ(inflow.inflow1Temperature, (Reals{kNone, 12.9, 13.7, 13.4}));
}

// This reading takes no node count, so id 900 stays, and the ids need not be in order. The
// end-of-file copy is still made, which is why 1.4 stands twice at the end.
TEST_F(ReaderTest, InflowAsWrittenKeepsEveryIdAndReportsNothing) {
  const InflowData inflow = readInflowAsWrittenAt(fixture("Inflow.dat",
                                                          "ID,Q1,T1,Q2,T2,Q3,T3\n"
                                                          "1,0,12.9,0,600,0,1400\n"
                                                          "2,1.2,13.7,0.15,11.4,0.1,15.0\n"
                                                          "900,1.3,13.4,0.16,11.1,0.1,14.7\n"
                                                          "4,1.4,13.0,0.17,10.9,0.1,14.5\n"),
                                                  reporter());
  EXPECT_EQ(inflow.rowCount, 6);  // header, four lines, end-of-file copy
  EXPECT_EQ(inflow.inflow1Discharge, (Reals{kNone, 0, 1.2, 1.3, 1.4, 1.4}));
  EXPECT_EQ(console(), "");
}

// Its first field is a word, so the line matches no date of a period and gives no row. This
// differs from the reach files, where the header becomes row 0.
const std::string kWeatherHeader = "Date,Hour,AirTempF,Wind,Cloud,Humidity,UpstreamTemp,BedTemp\n";

TEST_F(ReaderTest, WeatherKeepsTheDatesOfThePeriodInDegreesCelsius) {
  const WeatherData weather = readWeatherFileAt(fixture("Weather.dat", kWeatherHeader +
                                                                           "20160703,23,50,1,0.1,70,12,11\n"
                                                                           "20160704,0,212,1.4,0.15,77.6,13.7,12.5\n"
                                                                           "20160705,1,32,1.5,0.2,81.1,13.4,12.3\r\n"
                                                                           "20160706,2,41,1.6,0.3,83.3,13.0,12.2\n"),
                                                20160704, 20160705, reporter());
  // Two kept lines; the last line read is out of the period, so there is no
  // end-of-file copy, and the final copy carries its date.
  EXPECT_EQ(weather.rowCount, 3);
  // The last line is read only as far as its date: the final copy takes 20160706 from it, while
  // the hour stays 1, not 2, and the other columns repeat the last kept line.
  EXPECT_EQ(weather.date, (Keys{20160704, 20160705, 20160706}));
  EXPECT_EQ(weather.hour, (Keys{0, 1, 1}));
  // The file gives degrees Fahrenheit: (212 - 32) * 5 / 9 = 100 and (32 - 32) * 5 / 9 = 0. The
  // upstream and sediment temperatures are stored as they stand in the file.
  EXPECT_EQ(weather.airTemperature, (Reals{100.0, 0.0, 0.0}));
  EXPECT_EQ(weather.windSpeed, (Reals{1.4, 1.5, 1.5}));
  EXPECT_EQ(weather.cloudCover, (Reals{0.15, 0.2, 0.2}));
  EXPECT_EQ(weather.relativeHumidity, (Reals{77.6, 81.1, 81.1}));
  EXPECT_EQ(weather.upstreamTemperature, (Reals{13.7, 13.4, 13.4}));
  EXPECT_EQ(weather.sedimentTemperature, (Reals{12.5, 12.3, 12.3}));
  EXPECT_EQ(console(), "");
}

// The air temperature is converted when its field is read, so a copy must take the stored value.
// Converting 100 once more would give (100 - 32) * 5 / 9, about 37.8.
TEST_F(ReaderTest, WeatherCopiesRepeatTheCelsiusValueWithoutConvertingAgain) {
  const WeatherData weather =
      readWeatherFileAt(fixture("Weather.dat", kWeatherHeader + "20160704,5,212,1,1,1,1,1\n"), 0, 20991231, reporter());
  // Kept line, end-of-file copy, final copy.
  EXPECT_EQ(weather.rowCount, 3);
  EXPECT_EQ(weather.airTemperature, (Reals{100.0, 100.0, 100.0}));
  EXPECT_EQ(weather.date, (Keys{20160704, 20160704, 20160704}));
}

TEST_F(ReaderTest, WeatherRowCounts) {
  // The last of the three lines has no line break, so each count below decides for itself whether
  // to add one.
  const std::string lines = "20160704,0,50,1,1,1,1,1\n20160704,1,50,1,1,1,1,1\n20160704,2,50,1,1,1,1,1";
  const auto rows = [&](const std::string& content) {
    return readWeatherFileAt(fixture("Weather.dat", content), 20160704, 20160704, reporter()).rowCount;
  };
  // Three lines, the end-of-file copy and the final copy make 5. Without the last line break the
  // end-of-file copy falls away, and an empty file has only the final copy.
  EXPECT_EQ(rows(kWeatherHeader + lines + "\n"), 5);
  EXPECT_EQ(rows(kWeatherHeader + lines), 4);
  EXPECT_EQ(rows(""), 1);
}

TEST_F(ReaderTest, WeatherInitialValues) {
  // An empty hour on the first kept line gives 0; an empty real gives -99999.0 (the
  // air temperature too, which converts only values read from the file).
  const WeatherData weather =
      readWeatherFileAt(fixture("Weather.dat", "20160704,,,3,,,,\n"), 20160704, 20160704, reporter());
  // The file has no header and its first line is kept as row 0. The hour's initial value differs
  // from that of the reals, so an empty hour cannot be told from a real hour 0.
  EXPECT_EQ(weather.hour.at(0), 0);
  EXPECT_EQ(weather.airTemperature.at(0), kNone);
  EXPECT_EQ(weather.windSpeed.at(0), 3.0);
  EXPECT_EQ(weather.sedimentTemperature.at(0), kNone);
}

const std::string kRadiationHeader = "Date,Hour,Direct,Diffuse\n";

// The direct radiation moves by no more than 250 from the value stored before: 100 to 500 is held
// at 350, 700 at 600, and 200 at 350 on the way down. The comparison is with the limited value,
// not with the one in the file.
TEST_F(ReaderTest, RadiationStoresTheFirstLineTwiceAndLimitsTheChange) {
  const SolarRadiationData radiation =
      readSolarRadiationFileAt(fixture("SolarRadiation.dat", kRadiationHeader +
                                                                 "20160704,0,100,10\n"
                                                                 "20160704,1,500,20\n"
                                                                 "20160704,2,700,30\n"
                                                                 "20160704,3,200,40\n"),
                               20160704, 20160704, reporter());
  // Four lines, the first one a second time, the end-of-file copy and the final copy. The copies
  // repeat the stored 350; limiting 200 again from 350 would have given 200.
  EXPECT_EQ(radiation.rowCount, 7);
  EXPECT_EQ(radiation.directRadiation, (Reals{100, 100, 350, 600, 350, 350, 350}));
  EXPECT_EQ(radiation.diffuseRadiation, (Reals{10, 10, 20, 30, 40, 40, 40}));
}

// The counterpart of the limited reading: the jump from 0 to 700 and the fall to 100 stay as in
// the file, the first line is stored once, and there is no final copy, so the row number equals
// the position within the period.
TEST_F(ReaderTest, RadiationAsWrittenStoresEachLineOnceWithItsValue) {
  const std::string lines = kRadiationHeader +
                            "20160703,23,900,5\n"
                            "20160704,0,0,10\n"
                            "20160704,1,700,20\n"
                            "20160704,2,100,30\n"
                            "20160705,0,800,40\n";
  const SolarRadiationData radiation =
      readSolarRadiationAsWrittenAt(fixture("SolarRadiation.dat", lines), 20160704, 20160704, reporter());
  // Line h of the dates at row h; the last line read lies past the dates, so no
  // end-of-file copy follows.
  EXPECT_EQ(radiation.directRadiation, (Reals{0, 700, 100}));
  EXPECT_EQ(radiation.diffuseRadiation, (Reals{10, 20, 30}));
  EXPECT_EQ(radiation.rowCount, 3);
  EXPECT_EQ(console(), "");  // the legacy reading echoes every field
}

// The echo shows the raw text of the fields, with the space before 100, the carriage return and
// the "abc" that does not convert. A line outside the period is echoed only up to its date. The
// line of three spaces is the attempt to read past the end, with four empty fields. The warnings
// come after the closing message, not between the echoed lines.
TEST_F(ReaderTest, RadiationEchoesEveryFieldAsRead) {
  const SolarRadiationData radiation =
      readSolarRadiationFileAt(fixture("SolarRadiation.dat", kRadiationHeader +
                                                                 "20160703,23,5,1\n"
                                                                 "20160704,0, 100,10\r\n"
                                                                 "20160704,1,abc,\n"),
                               20160704, 20160704, reporter());
  EXPECT_EQ(console(),
            "Reading SolarRadiation.dat file\n\n"
            "20160703 "
            "20160704 0  100 10\r\n"
            "20160704 1 abc \n"
            "   \n"
            "SolarRadiation.txt reading done\n\n"
            "Warning: SolarRadiation.dat line 4 column 3 holds \"abc\" where a number is read; the value of the "
            "line before is used.\n"
            "Warning: SolarRadiation.dat line 4 column 4 is empty where a number is read; the value of the line "
            "before is used.\n");
  // Two kept lines (the first twice), the end-of-file copy and the final copy; a
  // field that does not convert repeats the previous value.
  EXPECT_EQ(radiation.directRadiation, (Reals{100, 100, 100, 100, 100}));
  EXPECT_EQ(radiation.diffuseRadiation, (Reals{10, 10, 10, 10, 10}));
}

// The attempt to read past the end echoes an empty date, hence the second space after 20160706.
// The date stays the one read last, outside the period, so no end-of-file copy follows. The three
// rows are the first line twice and the final copy.
TEST_F(ReaderTest, RadiationLastLineOutOfThePeriod) {
  const SolarRadiationData radiation = readSolarRadiationFileAt(
      fixture("SolarRadiation.dat", kRadiationHeader + "20160704,0,100,10\n20160706,1,300,20\n"), 20160704,
      20160705, reporter());
  EXPECT_EQ(console(),
            "Reading SolarRadiation.dat file\n\n"
            "20160704 0 100 10\n"
            "20160706  "
            "SolarRadiation.txt reading done\n\n");
  EXPECT_EQ(radiation.rowCount, 3);
  EXPECT_EQ(radiation.directRadiation, (Reals{100, 100, 100}));
}

// The initial radiation is 0, unlike the -99999 of the weather fields, so a file without kept
// lines gives one row of zero radiation.
TEST_F(ReaderTest, RadiationInitialValuesAndRowCountsMatchWeather) {
  // Only a header: nothing is kept, and the final copy holds the initial values.
  const SolarRadiationData empty =
      readSolarRadiationFileAt(fixture("SolarRadiation.dat", kRadiationHeader), 1, 2, reporter());
  EXPECT_EQ(empty.directRadiation, (Reals{0.0}));
  EXPECT_EQ(empty.diffuseRadiation, (Reals{0.0}));

  std::string weatherLines, radiationLines;
  // Two full days of hourly lines, with the date changing at hour 24 and the hour starting again
  // at 0.
  for (int hour = 0; hour < 48; ++hour) {
    const std::string date = hour < 24 ? "20160704" : "20160705";
    weatherLines += date + "," + std::to_string(hour % 24) + ",50,1,0.5,70,12,11\n";
    radiationLines += date + "," + std::to_string(hour % 24) + ",100,50\n";
  }
  const WeatherData weather = readWeatherFileAt(fixture("Weather.dat", kWeatherHeader + weatherLines), 20160704,
                                                20160705, reporter());
  const SolarRadiationData radiation =
      readSolarRadiationFileAt(fixture("SolarRadiation.dat", kRadiationHeader + radiationLines), 20160704, 20160705,
                               reporter());
  // Weather has 48 lines and two copies, 50 rows. Radiation stores its first line twice and has
  // 51, so for the same period the same row number does not mean the same hour in both records.
  EXPECT_EQ(weather.rowCount, 50);
  EXPECT_EQ(radiation.rowCount, 51);
}

// The header here is made of numbers on purpose: read as data, "5,5" would be dropped by the step
// limit of 2, but its 5 would remain as the earlier value. The fraction of 90.7 is cut, not
// rounded, and the empty field of step 2 repeats 90.
TEST_F(ReaderTest, TimeSkipsItsHeaderAndCutsTheFraction) {
  const TimeData time =
      readTimeFileAt(fixture("Time.dat", "5,5\n0,0\n1,90.7\n2,\n3,2160\n"), 2, reporter());
  // The header line is not read; the step-3 line and its copy are dropped.
  EXPECT_EQ(time.rowCount, 3);
  EXPECT_EQ(time.step, (Keys{0, 1, 2}));
  EXPECT_EQ(time.unsteadyStep, (Reals{0, 90, 90}));

  // With no earlier value, an empty field gives the initial -99999. The same step may occur twice,
  // and both lines are kept.
  const TimeData first = readTimeFileAt(fixture("Time.dat", "Step,UnsteadyStep\n1,\n1,720"), 24, reporter());
  EXPECT_EQ(first.unsteadyStep, (Reals{-99999.0, 720.0}));  // no final line break: no copy
  // Without data lines there are no rows at all, since this record has neither a header row nor a
  // final copy.
  EXPECT_EQ(readTimeFileAt(fixture("Time.dat", "Step,UnsteadyStep"), 24, reporter()).rowCount, 0);
}

// The readers return different record types and take different arguments, so each case wraps its
// call and gives back only the row count.
struct MissingFileCase {
  const char* fileName;
  std::function<int32_t(const std::string& path, Reporter& reporter)> read;  // gives the rowCount
  // Log and console have separate texts because the wording differs between them and from file to
  // file.
  const char* log;
  const char* console;
};

TEST_F(ReaderTest, MissingFilesAreReportedAndGiveEmptyRecords) {
  const MissingFileCase cases[] = {
      {"SolarRadiation.dat",
       [](const std::string& p, Reporter& r) { return readSolarRadiationFileAt(p, 0, 1, r).rowCount; },
       "Cannot find SolarRadiation.dat file needed to run simulation.\n", "Cannot find SolarRadiation.dat file\n"},
      {"Weather.dat", [](const std::string& p, Reporter& r) { return readWeatherFileAt(p, 0, 1, r).rowCount; }, "",
       "Weather.dat could not be opened!\n"},
      {"DEM.txt", [](const std::string& p, Reporter& r) { return readDemFileAt(p, r).rowCount; },
       "Cannot find DEM.txt file needed to run simulation.\n", "Cannot find DEM.txt file\n"},
      {"Shading.dat", [](const std::string& p, Reporter& r) { return readShadingFileAt(p, 1, r).rowCount; }, "",
       "Shading.dat could not be opened!\n"},
      {"Morphology.dat", [](const std::string& p, Reporter& r) { return readMorphologyFileAt(p, 1, r).rowCount; },
       "Cannot find Morphology.dat file needed to run simulation.\n", "Morphology.dat could not be opened!\n"},
      {"Time.dat", [](const std::string& p, Reporter& r) { return readTimeFileAt(p, 1, r).rowCount; }, "",
       "Time.dat could not be opened!\n"},
      {"GW_Discharge.dat", [](const std::string& p, Reporter& r) { return readGroundwaterFileAt(p, 1, r).rowCount; },
       "Cannot find GW_Discharge.dat file needed to run simulation.\n", "GW_Discharge.dat could not be opened!\n"},
      {"BedData.dat", [](const std::string& p, Reporter& r) { return readBedFileAt(p, 1, r).rowCount; },
       "Cannot find BedData.dat file needed to run simulation.\n", "BedData.dat could not be opened!\n"},
      {"ShadingPercent.dat",
       [](const std::string& p, Reporter& r) { return readShadingPercentFileAt(p, 1, r).rowCount; }, "",
       "ShadingPercent.dat could not be opened!\n"},
      {"Inflow.dat", [](const std::string& p, Reporter& r) { return readInflowFileAt(p, 1, r).rowCount; },
       "Cannot find Inflow.dat file needed to run simulation.\n", "Inflow.dat could not be opened!\n"},
  };
  std::string expectedLog, expectedConsole;
  for (const MissingFileCase& c : cases) {
    SCOPED_TRACE(c.fileName);
    // The path leads into a folder that does not exist, so opening the file fails. The expected
    // messages contain the file name alone, not this path.
    EXPECT_EQ(c.read(missing(c.fileName), reporter()), 0);
    expectedLog += c.log;
    expectedConsole += c.console;
    // The totals are compared after every file rather than once at the end, so a wrong message is
    // reported under the name of the file that caused it.
    EXPECT_EQ(log(), expectedLog);
    EXPECT_EQ(console(), expectedConsole);
  }
}

}  // namespace
}  // namespace calvora
