// Writes a small, straight test reach (every input file and a configuration) from a
// struct of parameters, runs the program on it and reads its comma-separated results.
// Shading uses fixed percentages (method 2); the channel, bed and banks are uniform.
#pragma once

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace calvora::testing {

// One row of Weather.dat and SolarRadiation.dat.
struct ForcingRow {
  double airTemperature = 20.0;  // degrees Celsius (the file holds Fahrenheit)
  double windSpeed = 2.0;
  double cloudCover = 0.2;
  double relativeHumidity = 60.0;
  double upstreamTemperature = 15.0;
  double bedTemperature = 12.0;  // Weather.dat column 8, bed temperature of the explicit scheme
  double direct = 0.0;
  double diffuse = 0.0;
  int hour = 12;  // the same hour on every row keeps the sun, and so the reflectivity, fixed
};

struct ReachSpec {
  int nodeCount = 50;
  int timeStepCount = 10;
  int methodology = 1;  // 1 Crank-Nicolson, 2 explicit, 3 Runge-Kutta
  int sensibleHeatMethod = 1;
  double initialTemperature = 15.0;

  // Channel, uniform along the reach.
  double bottomWidth = 2.0;
  double referenceDepth = 0.5;
  double sideSlope = 1.0;  // explicit scheme's trapezoid
  double bedSlope = 0.001;
  double roughness = 0.035;  // Manning's n of the explicit scheme
  // Stream discharge at the upstream end and at node nodeCount; its growth is groundwater.
  double dischargeUpstream = 1e-4;
  double dischargeDownstream = 1e-4;
  double referenceDischarge = 0.0;  // 0: equal to dischargeUpstream

  // Bed.
  double sedimentDepth = 0.3;
  double groundwaterTemperature = 11.0;
  std::string sedimentClass = "gravel";

  // Fixed shading.
  double shadeFraction = 0.0;
  double skyView = 1.0;

  // Unsteady grid of the explicit scheme.
  int distanceStep = 10;
  double unsteadyTimeStep = 10.0;

  // One forcing row per time step; a shorter list repeats its last row.
  std::vector<ForcingRow> forcing = std::vector<ForcingRow>(1);
  // Explicit scheme: unsteady step of each forcing row (Time.dat); empty gives row k at
  // k hours, as one row per hour.
  std::vector<long> unsteadyStepOfRow;
};

inline std::string numberText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.12g", value);
  return text;
}

// A Weather.dat line of 2026-07-15 (the air temperature given in degrees Celsius,
// written in Fahrenheit as the file holds it) and the SolarRadiation.dat line of the
// same hour.
inline std::string weatherLine(int hour, double airTemperature, double windSpeed, double cloudCover,
                               double relativeHumidity, double upstreamTemperature, double bedTemperature) {
  const auto t = numberText;
  return "20260715," + std::to_string(hour) + "," + t(airTemperature * 9.0 / 5.0 + 32.0) + "," + t(windSpeed) +
         "," + t(cloudCover) + "," + t(relativeHumidity) + "," + t(upstreamTemperature) + "," + t(bedTemperature) +
         "\n";
}
inline std::string radiationLine(int hour, double direct, double diffuse) {
  return "20260715," + std::to_string(hour) + "," + numberText(direct) + "," + numberText(diffuse) + "\n";
}

inline ForcingRow forcingRow(const ReachSpec& reach, int row) {
  const int last = static_cast<int>(reach.forcing.size()) - 1;
  return reach.forcing[row < last ? row : last];
}

inline long unsteadyStepsPerHour(const ReachSpec& reach) {
  return static_cast<long>(3600.0 / reach.unsteadyTimeStep + 0.5);
}

// Writes folder/in/*, folder/out/ and folder/config.xml.
inline void writeReach(const std::filesystem::path& folder, const ReachSpec& reach) {
  namespace fs = std::filesystem;
  const fs::path in = folder / "in";
  fs::create_directories(in);
  fs::create_directories(folder / "out");
  const std::string n = std::to_string(reach.nodeCount);
  const double qRef = reach.referenceDischarge > 0.0 ? reach.referenceDischarge : reach.dischargeUpstream;
  const auto t = numberText;

  std::ostringstream morphology;
  morphology
      << "ID,Distance,Unused,BottomWidth,RefDepth,RefDischarge,BedSlope,DemRow,DemColumn,Unused,Unused,"
         "SideSlope\n";
  for (int k = 0; k < 2; ++k) {
    morphology << k + 1 << "," << (k == 0 ? "0" : n) << ",0," << t(reach.bottomWidth) << ","
               << t(reach.referenceDepth) << "," << t(qRef) << "," << t(reach.bedSlope) << ",2,2,0,0,"
               << t(reach.sideSlope) << "\n";
  }
  writeWholeFile(in / "Morphology.dat", morphology.str());

  std::ostringstream bed;
  bed << "ID,Distance,SedimentDepth,GroundwaterTemp,SedimentType,Conductivity,GrainSize,FineFraction\n";
  // A bed conductivity of 0 and no fines: no hyporheic exchange in the explicit scheme.
  for (int k = 0; k < 2; ++k) {
    bed << k + 1 << "," << (k == 0 ? "0" : n) << "," << t(reach.sedimentDepth) << ","
        << t(reach.groundwaterTemperature) << "," << reach.sedimentClass << ",0,1,0\n";
  }
  writeWholeFile(in / "BedData.dat", bed.str());

  std::ostringstream shading;
  shading << "ID,Distance";
  for (int k = 0; k < 16; ++k) shading << ",C" << k + 3;
  shading << "\n";
  for (int k = 0; k < 2; ++k) {
    shading << k + 1 << "," << (k == 0 ? "0" : n);
    for (int c = 0; c < 14; ++c) shading << ",0";
    shading << ",100,1.5708\n";  // ground elevation 100 m, channel flowing east
  }
  writeWholeFile(in / "Shading.dat", shading.str());

  std::ostringstream percent;
  percent << "ID,Distance,ShadeFraction,SkyViewFactor\n";
  for (int k = 0; k < 2; ++k) {
    percent << k + 1 << "," << (k == 0 ? "0" : n) << "," << t(reach.shadeFraction) << "," << t(reach.skyView)
            << "\n";
  }
  writeWholeFile(in / "ShadingPercent.dat", percent.str());

  writeWholeFile(in / "GW_Discharge.dat", "ID,Distance,Discharge\n1,0," + t(reach.dischargeUpstream) +
                                              "\n2," + n + "," + t(reach.dischargeDownstream) + "\n");

  const int rows = reach.timeStepCount;
  std::ostringstream weather, radiation, inflow, time;
  radiation << "Date,Hour,Direct,Diffuse\n";
  // Inflows 2 and 3 carry no water; inflow 1 is the upstream discharge of the routing.
  inflow << "ID,Q1,T1,Q2,T2,Q3,T3\n1,0,1,0," << reach.distanceStep << ",0," << reach.distanceStep << "\n";
  for (int r = 0; r < rows; ++r) {
    const ForcingRow f = forcingRow(reach, r);
    weather << weatherLine(f.hour, f.airTemperature, f.windSpeed, f.cloudCover, f.relativeHumidity,
                           f.upstreamTemperature, f.bedTemperature);
    radiation << radiationLine(f.hour, f.direct, f.diffuse);
  }
  for (int r = 0; r < rows + 2; ++r) {
    const ForcingRow f = forcingRow(reach, r);
    inflow << r + 2 << "," << t(reach.dischargeUpstream) << "," << t(f.upstreamTemperature) << ",0,10,0,10\n";
  }
  const long perHour = unsteadyStepsPerHour(reach);
  const long total = perHour * rows;
  time << "Step,UnsteadyStep\n";
  for (int r = 0; r <= rows; ++r) {
    long step =
        r < static_cast<int>(reach.unsteadyStepOfRow.size()) ? reach.unsteadyStepOfRow[r] : r * perHour;
    if (r == rows) step = total - 1;  // the copy of the last row lies before the end of the run
    time << r << "," << step << "\n";
  }
  writeWholeFile(in / "Weather.dat", weather.str());
  writeWholeFile(in / "SolarRadiation.dat", radiation.str());
  writeWholeFile(in / "Inflow.dat", inflow.str());
  writeWholeFile(in / "Time.dat", time.str());

  writeWholeFile(in / "DEM.txt",
                 "ncols 3\nnrows 3\nxllcorner 0\nyllcorner 0\ncellsize 1000\nNODATA_value -9999\n"
                 "100 100 100\n100 100 100\n100 100 100\n");

  std::ostringstream config;
  config << "<?xml version=\"1.0\"?>\n<Calvora>\n  <Inputs folder=\"in\"/>\n  <Outputs folder=\"out\"/>\n"
         << "  <Temporal_Domain start=\"20260715\" end=\"20260715\" unused=\"0\" startHour=\"12\""
            " shadingMethod=\"2\" initialTemperature=\""
         << t(reach.initialTemperature) << "\" shadowOffset=\"0\" roughness=\"" << t(reach.roughness)
         << "\" extinctionPath=\"8\"/>\n"
         << "  <Shading_inputs latitude=\"45\" longitude=\"15\" unused1=\"0\" unused2=\"0\" timeZone=\"1\""
            " nodes=\""
         << n << "\" methodology=\"" << reach.methodology << "\" unused3=\"0\" timeSteps=\"" << rows
         << "\" sensibleHeat=\"" << reach.sensibleHeatMethod << "\"/>\n"
         << "  <Unsteady_inputs distanceStep=\"" << reach.distanceStep << "\" timeStep=\""
         << t(reach.unsteadyTimeStep) << "\"/>\n</Calvora>\n";
  writeWholeFile(folder / "config.xml", config.str());
}

using ResultMatrix = std::vector<std::vector<double>>;  // [row][column]

// Reads a result file: one line per row, every value followed by a comma.
inline ResultMatrix readResultMatrix(const std::filesystem::path& path) {
  ResultMatrix matrix;
  std::istringstream lines(readWholeFile(path));
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<double> row;
    std::size_t start = 0;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
      row.push_back(std::stod(line.substr(start, comma - start)));
    matrix.push_back(row);
  }
  return matrix;
}

struct ReachRun {
  ProgramResult program;
  ResultMatrix temperature;  // fine schemes: [node][step]; explicit: Hourly_Temperature [unsteady node][hour]
  ResultMatrix flux;         // fine schemes: 2D_EnergyFlux; explicit: Hourly_TotalFlux
  ResultMatrix minutelyTemperature;  // explicit only: [node][minute]
  ResultMatrix minutelyFlux;
  // The run completed and every matrix has the rows and columns of the reach.
  bool complete = false;
};

inline bool hasShape(const ResultMatrix& matrix, int rows, int columns) {
  if (static_cast<int>(matrix.size()) != rows) return false;
  for (const auto& row : matrix)
    if (static_cast<int>(row.size()) != columns) return false;
  return true;
}

// Writes the reach into a fresh temporary folder, runs the program and reads its results.
inline ReachRun runReach(const ReachSpec& reach) {
  TempFolder folder;
  writeReach(folder.path(), reach);
  ReachRun run;
  run.program = runProgram(folder.path(), "config.xml");
  const std::filesystem::path out = folder.path() / "out";
  const int steps = reach.timeStepCount;
  if (reach.methodology == 2) {
    run.temperature = readResultMatrix(out / "2D_Hourly_Temperature.csv");
    run.flux = readResultMatrix(out / "2D_Hourly_TotalFlux.csv");
    run.minutelyTemperature = readResultMatrix(out / "2D_Minutely_Temperature.csv");
    run.minutelyFlux = readResultMatrix(out / "2D_Minutely_TotalFlux.csv");
    const int unsteadyNodes = reach.nodeCount / reach.distanceStep + 1;
    run.complete = hasShape(run.temperature, unsteadyNodes, steps) &&
                   hasShape(run.flux, unsteadyNodes, steps) &&
                   hasShape(run.minutelyTemperature, reach.nodeCount, 60 * steps) &&
                   hasShape(run.minutelyFlux, reach.nodeCount, 60 * steps);
  } else {
    run.temperature = readResultMatrix(out / "2D_Temperature.csv");
    run.flux = readResultMatrix(out / "2D_EnergyFlux.csv");
    run.complete =
        hasShape(run.temperature, reach.nodeCount, steps) && hasShape(run.flux, reach.nodeCount, steps);
  }
  run.complete = run.complete && run.program.exitStatus == 1;
  return run;
}

}  // namespace calvora::testing
