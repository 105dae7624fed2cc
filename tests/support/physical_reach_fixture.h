// Writes a small generated reach for the physical scheme (methodology 4): a trapezoidal
// channel described by Morphology rows, groundwater accretion, up to two tributaries and
// hourly forcing; runs the program on it and reads every result file and the heat budget
// of the run log. Shading uses fixed percentages (method 2); the bed is uniform.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/program_run.h"
#include "support/reach_fixture.h"

namespace calvora::testing {

// One hour of forcing: a row of Weather.dat, SolarRadiation.dat and Inflow.dat.
struct HourlyForcing {
  double airTemperature = 20.0;  // degrees Celsius (the file holds Fahrenheit)
  double windSpeed = 2.0;
  double cloudCover = 0.2;
  double relativeHumidity = 60.0;
  double upstreamTemperature = 15.0;
  double direct = 0.0;
  double diffuse = 0.0;
  int hour = 12;                   // the same hour on every row keeps the sun, and so the reflectivity, fixed
  double upstreamDischarge = 1.0;  // inflow 1, m3/s
  double tributary2Discharge = 0.0;
  double tributary2Temperature = 15.0;
  double tributary3Discharge = 0.0;
  double tributary3Temperature = 15.0;
};

// One row of Morphology.dat; the program interpolates between rows.
struct ChannelRow {
  double distance = 0.0;
  double bottomWidth = 5.0;
  double referenceDepth = 0.5;
  double referenceDischarge = 1.0;
  double bedSlope = 0.001;
  double sideSlope = 1.0;  // horizontal per vertical
  double manningRoughness = 0.0;  // column 10: 0 leaves n to the fit
};

struct PhysicalReach {
  int nodeCount = 200;  // one node per metre, node k at k metres
  int hours = 4;        // timeSteps: result columns, column c at c hours
  int sensibleHeatMethod = 1;
  double initialTemperature = 15.0;

  // Empty: a uniform channel of `channel` from 0 to nodeCount.
  std::vector<ChannelRow> channelRows;
  ChannelRow channel;

  // Bed: conduction over the sediment depth towards the groundwater temperature.
  double sedimentDepth = 0.3;
  double groundwaterTemperature = 11.0;
  std::string sedimentClass = "gravel";

  // Groundwater accretion Q_gw(x) - Q_gw(0) at the outlet, linear along the reach.
  double groundwaterAccretion = 0.0;

  // Tributary nodes as written in Inflow.dat's first data row.
  int tributary2Node = 1;
  int tributary3Node = 1;

  double shadeFraction = 0.0;
  double skyView = 1.0;

  // Shading method 2 reads the two values above; method 1 the banks of Shading.dat (its
  // seven columns of a bank in file order: bank, vegetation and building heights, their
  // distances, canopy length), Canopy.dat's data lines (none: no file) and the terrain.
  int shadingMethod = 2;
  std::array<double, 7> firstBank{}, secondBank{};
  double channelAzimuth = 1.5708;  // rad clockwise from north: the water flows east
  std::string canopyLines;

  // The clock and the site: hour 0 of the run is startHour on 15 July 2026.
  double latitude = 45.0, longitude = 15.0;
  int timeZone = 1, startHour = 12;
  std::string windHeight;  // Shading_inputs' optional eleventh value; empty: left out

  // The attributes of the Physical_inputs element (cellLength="50" ...); none when empty.
  std::string physicalInputs;

  // Forcing row r applies at r hours; a shorter list repeats its last row.
  std::vector<HourlyForcing> forcing = std::vector<HourlyForcing>(1);
};

// Forcing under which a deep channel exchanges almost no heat with the air and the bed:
// no radiation, calm, saturated overcast air near the water's temperature (each test sets
// the air between the temperatures its water takes). Each test bounds what remains from
// the written fluxes or cancels it.
inline HourlyForcing quietForcing(double temperature) {
  HourlyForcing f;
  f.airTemperature = temperature;
  f.windSpeed = 0.0;
  f.cloudCover = 1.0;
  f.relativeHumidity = 100.0;
  f.upstreamTemperature = temperature;
  return f;
}

inline HourlyForcing forcingAt(const PhysicalReach& reach, int row) {
  const int last = static_cast<int>(reach.forcing.size()) - 1;
  return reach.forcing[row < last ? row : last];
}

inline std::vector<ChannelRow> channelRowsOf(const PhysicalReach& reach) {
  if (!reach.channelRows.empty()) return reach.channelRows;
  ChannelRow upstream = reach.channel, downstream = reach.channel;
  upstream.distance = 0.0;
  downstream.distance = reach.nodeCount;
  return {upstream, downstream};
}

// Writes folder/in/*, folder/out/ and folder/config.xml.
inline void writePhysicalReach(const std::filesystem::path& folder, const PhysicalReach& reach) {
  namespace fs = std::filesystem;
  const fs::path in = folder / "in";
  fs::create_directories(in);
  fs::create_directories(folder / "out");
  const std::string n = std::to_string(reach.nodeCount);
  const auto t = numberText;

  std::ostringstream morphology;
  morphology << "ID,Distance,Unused,BottomWidth,RefDepth,RefDischarge,BedSlope,DemRow,DemColumn,Unused,Unused,"
                "SideSlope\n";
  const std::vector<ChannelRow> rows = channelRowsOf(reach);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const ChannelRow& c = rows[k];
    morphology << k + 1 << "," << t(c.distance) << ",0," << t(c.bottomWidth) << "," << t(c.referenceDepth) << ","
               << t(c.referenceDischarge) << "," << t(c.bedSlope) << ",2,2," << t(c.manningRoughness) << ",0,"
               << t(c.sideSlope) << "\n";
  }
  writeWholeFile(in / "Morphology.dat", morphology.str());

  std::ostringstream bed;
  bed << "ID,Distance,SedimentDepth,GroundwaterTemp,SedimentType,Conductivity,GrainSize,FineFraction\n";
  for (int k = 0; k < 2; ++k) {
    bed << k + 1 << "," << (k == 0 ? "0" : n) << "," << t(reach.sedimentDepth) << "," << t(reach.groundwaterTemperature)
        << "," << reach.sedimentClass << ",0,1,0\n";
  }
  writeWholeFile(in / "BedData.dat", bed.str());

  std::ostringstream shading;
  shading << "ID,Distance";
  for (int k = 0; k < 16; ++k) shading << ",C" << k + 3;
  shading << "\n";
  for (int k = 0; k < 2; ++k) {
    shading << k + 1 << "," << (k == 0 ? "0" : n);
    for (const std::array<double, 7>* bank : {&reach.firstBank, &reach.secondBank})
      for (double value : *bank) shading << "," << t(value);
    shading << ",100," << t(reach.channelAzimuth) << "\n";  // ground elevation 100 m
  }
  writeWholeFile(in / "Shading.dat", shading.str());

  std::ostringstream percent;
  percent << "ID,Distance,ShadeFraction,SkyViewFactor\n";
  for (int k = 0; k < 2; ++k) {
    percent << k + 1 << "," << (k == 0 ? "0" : n) << "," << t(reach.shadeFraction) << "," << t(reach.skyView) << "\n";
  }
  writeWholeFile(in / "ShadingPercent.dat", percent.str());

  // GW_Discharge.dat holds a stream discharge; only its growth along the reach is used.
  const double base = forcingAt(reach, 0).upstreamDischarge;
  writeWholeFile(in / "GW_Discharge.dat", "ID,Distance,Discharge\n1,0," + t(base) + "\n2," + n + "," +
                                              t(base + reach.groundwaterAccretion) + "\n");

  // One row more than the result columns, so that every hour has a row behind it.
  const int forcingRows = reach.hours + 1;
  std::ostringstream weather, radiation, inflow;
  radiation << "Date,Hour,Direct,Diffuse\n";
  inflow << "ID,Q1,T1,Q2,T2,Q3,T3\n1,0,1,0," << reach.tributary2Node << ",0," << reach.tributary3Node << "\n";
  for (int r = 0; r < forcingRows; ++r) {
    const HourlyForcing f = forcingAt(reach, r);
    weather << weatherLine(f.hour, f.airTemperature, f.windSpeed, f.cloudCover, f.relativeHumidity,
                           f.upstreamTemperature, reach.groundwaterTemperature);
    radiation << radiationLine(f.hour, f.direct, f.diffuse);
    // Inflow.dat keys are checked against the node count: keep them small.
    inflow << 2 << "," << t(f.upstreamDischarge) << "," << t(f.upstreamTemperature) << "," << t(f.tributary2Discharge)
           << "," << t(f.tributary2Temperature) << "," << t(f.tributary3Discharge) << "," << t(f.tributary3Temperature)
           << "\n";
  }
  writeWholeFile(in / "Weather.dat", weather.str());
  writeWholeFile(in / "SolarRadiation.dat", radiation.str());
  writeWholeFile(in / "Inflow.dat", inflow.str());

  if (!reach.canopyLines.empty()) {
    writeWholeFile(in / "Canopy.dat", "ID,Distance,FirstBankDensity,SecondBankDensity\n" + reach.canopyLines);
  }

  writeWholeFile(in / "DEM.txt",
                 "ncols 3\nnrows 3\nxllcorner 0\nyllcorner 0\ncellsize 1000\nNODATA_value -9999\n"
                 "100 100 100\n100 100 100\n100 100 100\n");

  std::ostringstream config;
  config << "<?xml version=\"1.0\"?>\n<Calvora>\n  <Inputs folder=\"in\"/>\n  <Outputs folder=\"out\"/>\n"
         << "  <Temporal_Domain start=\"20260715\" end=\"20260715\" unused=\"0\" startHour=\"" << reach.startHour
         << "\" shadingMethod=\"" << reach.shadingMethod << "\" initialTemperature=\""
         << t(reach.initialTemperature) << "\" shadowOffset=\"0\" roughness=\"0.035\" extinctionPath=\"8\"/>\n"
         << "  <Shading_inputs latitude=\"" << t(reach.latitude) << "\" longitude=\"" << t(reach.longitude)
         << "\" unused1=\"0\" unused2=\"0\" timeZone=\"" << reach.timeZone << "\" nodes=\""
         << n << "\" methodology=\"4\" unused3=\"0\" timeSteps=\"" << reach.hours << "\" sensibleHeat=\""
         << reach.sensibleHeatMethod << "\""
         << (reach.windHeight.empty() ? std::string() : " windHeight=\"" + reach.windHeight + "\"") << "/>\n"
         // Not read by the physical scheme; the configuration file needs the section.
         << "  <Unsteady_inputs distanceStep=\"10\" timeStep=\"10\"/>\n";
  if (!reach.physicalInputs.empty()) config << "  <Physical_inputs " << reach.physicalInputs << "/>\n";
  config << "</Calvora>\n";
  writeWholeFile(folder / "config.xml", config.str());
}

// The heat budget printed at the end of a run, MJ.
struct HeatBudget {
  double stored = 0.0, advectedIn = 0.0, advectedOut = 0.0, surface = 0.0, bed = 0.0, groundwater = 0.0,
         tributaries = 0.0, closure = 0.0;
  bool complete = false;  // every line was found

  double largestTerm() const {
    double largest = 0.0;
    for (double v : {stored, advectedIn, advectedOut, surface, bed, groundwater, tributaries})
      largest = std::max(largest, std::fabs(v));
    return largest;
  }
  // stored - (in - out + surface + bed + groundwater + tributaries)
  double residual() const { return stored - (advectedIn - advectedOut + surface + bed + groundwater + tributaries); }
};

// Reads the lines after a heading, "<label><number>" each in order; false when one is missing.
inline bool parseBudgetLines(const std::string& text, const std::string& heading,
                             std::initializer_list<std::pair<const char*, double*>> lines) {
  std::size_t at = text.find(heading + "\n");
  if (at == std::string::npos) return false;
  for (const auto& [label, value] : lines) {
    at = text.find(std::string("\n") + label, at);
    if (at == std::string::npos) return false;
    at += 1 + std::string(label).size();
    *value = std::stod(text.substr(at));
  }
  return true;
}

// Reads the heat budget lines of a console or log text; `complete` tells whether all
// eight were present after the heading.
inline HeatBudget parseHeatBudget(const std::string& text) {
  HeatBudget b;
  b.complete = parseBudgetLines(text, "Heat budget of the reach over the run (MJ):",
                                {{"  stored heat change: ", &b.stored},
                                 {"  advected in: ", &b.advectedIn},
                                 {"  advected out: ", &b.advectedOut},
                                 {"  surface exchange: ", &b.surface},
                                 {"  bed conduction: ", &b.bed},
                                 {"  groundwater: ", &b.groundwater},
                                 {"  tributaries: ", &b.tributaries},
                                 {"  closure error: ", &b.closure}});
  return b;
}

// The water budget printed after the heat budget, m3.
struct WaterBudget {
  double stored = 0.0, upstream = 0.0, lateral = 0.0, outflow = 0.0, closure = 0.0;
  bool complete = false;  // every line was found
};

inline WaterBudget parseWaterBudget(const std::string& text) {
  WaterBudget b;
  b.complete = parseBudgetLines(text, "Water budget of the reach over the run (m3):",
                                {{"  stored water change: ", &b.stored},
                                 {"  in through the upstream face: ", &b.upstream},
                                 {"  lateral inflow less abstractions and losses: ", &b.lateral},
                                 {"  out through the downstream face: ", &b.outflow},
                                 {"  closure error: ", &b.closure}});
  return b;
}

// Every result file of the physical scheme, [node][hour].
struct PhysicalRun {
  ProgramResult program;
  ResultMatrix temperature, energyFlux, depth, velocity, topWidth, shortwave, longwave, latent, sensible, bedConduction,
      shade;
  HeatBudget budget;
  // The run completed, every matrix has nodeCount rows of `hours` columns and the log
  // holds the whole budget.
  bool complete = false;
};

inline PhysicalRun readPhysicalRun(const std::filesystem::path& out, ProgramResult program, int nodeCount, int hours) {
  PhysicalRun run;
  run.program = std::move(program);
  const std::pair<const char*, ResultMatrix*> files[] = {{"2D_Temperature.csv", &run.temperature},
                                                         {"2D_EnergyFlux.csv", &run.energyFlux},
                                                         {"2D_Depth.csv", &run.depth},
                                                         {"2D_Velocity.csv", &run.velocity},
                                                         {"2D_TopWidth.csv", &run.topWidth},
                                                         {"2D_Shortwave.csv", &run.shortwave},
                                                         {"2D_Longwave.csv", &run.longwave},
                                                         {"2D_Latent.csv", &run.latent},
                                                         {"2D_Sensible.csv", &run.sensible},
                                                         {"2D_BedConduction.csv", &run.bedConduction},
                                                         {"2D_Shade.csv", &run.shade}};
  run.complete = run.program.exitStatus == 0;  // the physical scheme ends a completed run with 0
  for (const auto& [name, matrix] : files) {
    if (std::filesystem::exists(out / name)) *matrix = readResultMatrix(out / name);
    run.complete = run.complete && hasShape(*matrix, nodeCount, hours);
  }
  run.budget = parseHeatBudget(run.program.log);
  run.complete = run.complete && run.budget.complete;
  return run;
}

// Writes the reach into a fresh temporary folder, runs the program and reads its results.
inline PhysicalRun runPhysicalReach(const PhysicalReach& reach) {
  TempFolder folder;
  writePhysicalReach(folder.path(), reach);
  ProgramResult program = runProgram(folder.path(), "config.xml");
  return readPhysicalRun(folder.path() / "out", std::move(program), reach.nodeCount, reach.hours);
}

}  // namespace calvora::testing
