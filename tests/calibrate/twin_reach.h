// A twin experiment for the calibration: a 6 km trapezoidal channel in 200 m cells, trees
// on both banks (shading method 1), four days of hourly summer weather with a daily cycle,
// and three logger stations. Its observations are made by a run with known parameters and
// Gaussian noise of a fixed seed, so a calibration has a known answer.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/number_format.h"
#include "calibrate/calibration_model.h"
#include "physical/physical_parameter_file.h"
#include "support/physical_reach_fixture.h"
#include "support/recording_reporter.h"

namespace calvora::testing {

inline constexpr int kTwinHours = 96;

inline constexpr double kTwinStations[] = {1500.0, 3500.0, 5900.0};

// Hour h of the run is hour (12 + h) mod 24 of the day: warm afternoons, cool nights.
inline HourlyForcing twinForcing(int h) {
  const int hourOfDay = (12 + h) % 24;
  const double phase = 2.0 * std::numbers::pi * (hourOfDay - 15) / 24.0;  // warmest at 15:00
  HourlyForcing f;
  f.hour = hourOfDay;
  f.airTemperature = 17.0 + 5.0 * std::cos(phase);
  f.relativeHumidity = 45.0 - 15.0 * std::cos(phase);
  // Calm and windy days in turn, so that evaporation, which grows with the wind, and the
  // canopy's shade, which does not, leave different marks.
  const double dayWind[] = {0.8, 4.0, 1.5, 5.0, 2.5};
  f.windSpeed = dayWind[((12 + h) / 24) % 5] * (0.6 + 0.6 * std::max(0.0, std::cos(phase)));
  f.cloudCover = 0.2;
  const double sun = std::sin(std::numbers::pi * (hourOfDay - 5.5) / 15.0);  // up from 05:30 to 20:30
  f.direct = hourOfDay > 5 && hourOfDay < 21 ? 750.0 * std::max(0.0, sun) : 0.0;
  f.diffuse = hourOfDay > 5 && hourOfDay < 21 ? 120.0 * std::max(0.0, sun) : 0.0;
  f.upstreamTemperature = 14.0 + 1.5 * std::cos(phase - 0.5);
  f.upstreamDischarge = 0.8;
  return f;
}

// Writes the reach into folder (config.xml, in/, out/): its folders are relative, so the
// run's working folder must be folder.
inline void writeTwinReach(const std::filesystem::path& folder) {
  PhysicalReach reach;
  reach.nodeCount = 6000;
  reach.hours = kTwinHours;
  reach.initialTemperature = 14.0;
  reach.channel.bottomWidth = 4.0;
  reach.channel.referenceDepth = 0.5;
  reach.channel.referenceDischarge = 1.0;
  reach.channel.bedSlope = 0.002;
  reach.groundwaterAccretion = 0.1;
  reach.physicalInputs = "cellLength=\"200\"";
  reach.forcing.clear();
  for (int h = 0; h <= kTwinHours; ++h) reach.forcing.push_back(twinForcing(h));
  writePhysicalReach(folder, reach);

  // Shading method 1 with trees 12 m tall 1 m from the water on both banks, the channel
  // flowing east, so that the canopy shades the water for much of the day.
  std::string config = readWholeFile(folder / "config.xml");
  config.replace(config.find("shadingMethod=\"2\""), 17, "shadingMethod=\"1\"");
  writeWholeFile(folder / "config.xml", config);
  std::ostringstream shading;
  shading << "ID,Distance";
  for (int k = 0; k < 16; ++k) shading << ",C" << k + 3;
  shading << "\n";
  for (int k = 0; k < 2; ++k) {
    shading << k + 1 << "," << (k == 0 ? 0 : reach.nodeCount);
    for (int bank = 0; bank < 2; ++bank) shading << ",0.5,12,0,1,1,0,3";  // H0, Hv, Hb, d1, d2, d3, canopy
    shading << ",100,1.5708\n";
  }
  writeWholeFile(folder / "in" / "Shading.dat", shading.str());
}

// Observations every hour of the run at the stations, with the given temperatures (one
// per observation, station by station; empty: 0), as an observation file's text.
inline std::string twinObservationText(const std::vector<double>& temperatures) {
  std::ostringstream text;
  text << "distance,date,hour,temperature\n";
  std::size_t k = 0;
  for (const double distance : kTwinStations) {
    for (int h = 0; h < kTwinHours; ++h, ++k) {
      const int hour = 12 + h;
      text << numberText(distance) << "," << 20260715 + hour / 24 << "," << hour % 24 << ","
           << exactNumberText(k < temperatures.size() ? temperatures[k] : 0.0) << "\n";
    }
  }
  return text.str();
}

// A standard normal deviate from two uniform ones (Box-Muller), the same on every platform.
inline double normalDeviate(std::mt19937_64& random) {
  const double u1 = (static_cast<double>(random() >> 11) + 0.5) / 9007199254740992.0;
  const double u2 = (static_cast<double>(random() >> 11) + 0.5) / 9007199254740992.0;
  return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
}

// The calibrated parameters of the twin experiment and the values that made its observations.
inline constexpr char kTwinParameterList[] =
    "name,lower,upper,start\n"
    "roughness_factor,0.5,3,1.82\n"     // 40 % above the truth
    "canopy_density,0,1,0.36\n"         // 40 % below
    "wind_function_a,0.05,1.5,0.54\n";  // 35 % above
inline const Series kTwinTruth = {1.3, 0.6, 0.4};

// Writes the twin reach and obs.csv into folder: the run of the true values at every
// observation, plus Gaussian noise of sigma (K) drawn with seed. Returns the noise's RMS.
inline double writeTwinExperiment(const std::filesystem::path& folder, double sigma, uint64_t seed) {
  writeTwinReach(folder);
  writeWholeFile(folder / "params.csv", kTwinParameterList);
  writeWholeFile(folder / "obs.csv", twinObservationText({}));
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  SilentReporter silent;
  const CalibrationModel truth("config.xml", "obs.csv", Objective::allObservations,
                               parseCalibratedParameters(kTwinParameterList, "params.csv"), {}, silent);
  const RunComparison run = truth.compare(kTwinTruth);
  std::filesystem::current_path(previous);
  std::vector<double> temperatures(run.matches.size());
  std::mt19937_64 random(seed);
  double squares = 0.0;
  for (const ObservationMatch& match : run.matches) {
    const double noise = sigma * normalDeviate(random);
    squares += noise * noise;
    temperatures[static_cast<std::size_t>(match.observation.line - 2)] = match.simulated + noise;  // after the header
  }
  writeWholeFile(folder / "obs.csv", twinObservationText(temperatures));
  return std::sqrt(squares / static_cast<double>(run.matches.size()));
}

}  // namespace calvora::testing
