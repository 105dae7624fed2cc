/*
 * Checks loadModelInputs, which takes the folder, period and limits from a configuration file and
 * reads ten input files with them. One test supplies all ten files, one supplies none, one calls
 * two of the readers directly, and one runs the whole program on a terrain header that is refused.
 * Missing files are reported and leave empty records, while a refused header ends the run.
 */
#include "inputs/model_inputs.h"

#include <gtest/gtest.h>

#include <string>

#include "inputs/reader_fixture.h"
#include "inputs/readers.h"
#include "support/missing_files.h"

namespace calvora {
namespace {

using testing::ReaderTest;
using testing::runProgram;
using testing::writeWholeFile;

// Dates 20160704 .. 20160705, nodeCount 2.5, timeStepCount 2.
std::string configText(const std::string& inputFolder) {
  return "<Run>\n"
         "  <Inputs folder=\"" + inputFolder + "\"/>\n"
         "  <Outputs folder=\"out\"/>\n"
         "  <Temporal_Domain a=\"20160704\" b=\"20160705\" c=\"0\" d=\"0\" e=\"1\" f=\"14\" g=\"0.1\""
         " h=\"0.035\" i=\"8\"/>\n"
         "  <Shading_inputs a=\"47.2\" b=\"8.3\" c=\"0\" d=\"0\" e=\"1\" f=\"2.5\" g=\"1\" h=\"0\""
         " i=\"2\" j=\"1\"/>\n"
         "  <Unsteady_inputs a=\"1\" b=\"5\"/>\n"
         "</Run>\n";
}

// Builds a header and three rows with the given number of fields, each holding 1 after the key.
// reachFile(3) gives "ID,1,1", "1,1,1", "2,1,1" and "3,1,1", each ended by a line break.
std::string reachFile(int fields) {
  std::string text;
  for (int key = 0; key <= 3; ++key) {  // header line, keys 1 .. 3
    text += key == 0 ? "ID" : std::to_string(key);
    // An eight-field file is the bed file, whose fifth field is a word, so "sand" goes there, in
    // the header line too.
    for (int field = 2; field <= fields; ++field) text += field == 5 && fields == 8 ? ",sand" : ",1";
    text += '\n';
  }
  return text;
}

TEST_F(ReaderTest, LoaderReadsEveryFileWithTheSettingsOfTheConfiguration) {
  const std::filesystem::path in = folder() / "in";
  // The dates run one day past the period on both sides. The last line is therefore out of the
  // period, and neither this file nor Weather.dat gets an end-of-file copy.
  writeWholeFile(in / "SolarRadiation.dat",
                 "Date,Hour,Direct,Diffuse\n20160703,23,1,1\n20160704,0,1,1\n20160705,0,1,1\n20160706,0,1,1\n");
  writeWholeFile(in / "Weather.dat",
                 "Date,Hour,A,B,C,D,E,F\n20160703,23,32,1,1,1,1,1\n20160704,0,32,1,1,1,1,1\n"
                 "20160705,0,32,1,1,1,1,1\n20160706,0,32,1,1,1,1,1\n");
  writeWholeFile(in / "DEM.txt", "ncols 2 nrows 1 x 0 y 0 c 1 n 0 7 8\n");
  writeWholeFile(in / "Time.dat", "Step,U\n1,10\n2,20\n3,30\n");
  for (const auto& [name, fields] : {std::pair{"Shading.dat", 18}, {"Morphology.dat", 12}, {"GW_Discharge.dat", 3},
                                     {"BedData.dat", 8}, {"ShadingPercent.dat", 4}, {"Inflow.dat", 7}}) {
    writeWholeFile(in / name, reachFile(fields));
  }
  writeWholeFile(folder() / "config.xml", configText(in.string()));

  const ModelInputs inputs = loadModelInputs((folder() / "config.xml").string(), reporter());
  EXPECT_EQ(inputs.solarRadiation.rowCount, 4);  // first kept line twice, the other, final copy
  EXPECT_EQ(inputs.weather.rowCount, 3);         // two kept lines, final copy
  EXPECT_EQ(inputs.dem.grid, (Matrix{{7, 8}}));
  // Two time steps are configured, so step 3 and the copy of it are dropped.
  EXPECT_EQ(inputs.time.step, (IntSeries{1, 2}));
  // nodeCount 2.5: header, keys 1 and 2; key 3 and its copy are dropped.
  for (int32_t rows : {inputs.shading.rowCount, inputs.morphology.rowCount, inputs.groundwater.rowCount,
                       inputs.bed.rowCount, inputs.shadingPercent.rowCount, inputs.inflow.rowCount}) {
    EXPECT_EQ(rows, 3);
  }
  EXPECT_EQ(inputs.bed.sedimentType.at(1), "sand");
  // The file holds 32 degrees Fahrenheit, which is stored as 0 degrees Celsius.
  EXPECT_EQ(inputs.weather.airTemperature.at(0), 0.0);
  EXPECT_EQ(log(), "");
  // A line outside the period echoes its date and a space and nothing more. The second space after
  // 20160706 comes from the empty read at the end of the file.
  EXPECT_EQ(console(),
            "Reading SolarRadiation.dat file\n\n"
            "20160703 20160704 0 1 1\n20160705 0 1 1\n20160706  "
            "SolarRadiation.txt reading done\n\n"
            "Reading DEM.txt file\n\n");
}

TEST_F(ReaderTest, LoaderReportsMissingFilesInItsOrder) {
  writeWholeFile(folder() / "config.xml", configText((folder() / "absent").string()));
  const ModelInputs inputs = loadModelInputs((folder() / "config.xml").string(), reporter());
  // One sum stands for ten empty records.
  EXPECT_EQ(inputs.solarRadiation.rowCount + inputs.weather.rowCount + inputs.dem.rowCount + inputs.shading.rowCount +
                inputs.morphology.rowCount + inputs.time.rowCount + inputs.groundwater.rowCount +
                inputs.bed.rowCount + inputs.shadingPercent.rowCount + inputs.inflow.rowCount,
            0);
  // The expected texts are shared constants, and they also fix the order in which the loader tries
  // the files.
  EXPECT_EQ(console(), testing::kMissingFilesConsole);
  EXPECT_EQ(log(), testing::kMissingFilesLog);
}

TEST_F(ReaderTest, ConfigurationReadersJoinTheFolderAndTheFileName) {
  writeWholeFile(folder() / "in" / "Morphology.dat", reachFile(12));
  const ConfigFile config = ConfigFile::fromText(configText((folder() / "in").string()));
  // Three rows show that the limit 2.5 was taken from the configuration as well as the folder: the
  // header and keys 1 and 2 are kept, key 3 and its copy are not.
  EXPECT_EQ(readMorphologyFile(config, reporter()).rowCount, 3);
  EXPECT_EQ(readDemFile(config.inputFolder(), reporter()).rowCount, 0);
  EXPECT_EQ(console(), "Cannot find DEM.txt file\n");
}

TEST(InputsProgram, RefusedTerrainGridEndsTheRunWithStatus2) {
  testing::TempFolder work;
  writeWholeFile(work.path() / "in" / "DEM.txt", "ncols 3 nrows -1 x 0 y 0 c 1 n 0\n");
  // The input folder is given relative to the working folder of the program, unlike in the tests
  // above.
  writeWholeFile(work.path() / "config.xml", configText("in"));
  std::filesystem::create_directory(work.path() / "out");
  const auto result = runProgram(work.path(), "config.xml");
  const std::string refusal =
      "Simulation could not be run. DEM.txt gives -1 rows and 3 columns in its header; neither count may be "
      "negative.";
  // The two files missing before the terrain grid are reported and passed over. The refusal stops
  // the loading there, so none of the later files, which are missing too, is mentioned.
  EXPECT_EQ(result.console,
            "Cannot find SolarRadiation.dat file\nWeather.dat could not be opened!\nReading DEM.txt file\n\n" +
                refusal + "\n");
  EXPECT_EQ(result.log, std::string(79, '=') + "\nCannot find SolarRadiation.dat file needed to run simulation.\n" +
                            refusal);
  EXPECT_EQ(result.exitStatus, 2);
}

}  // namespace
}  // namespace calvora
