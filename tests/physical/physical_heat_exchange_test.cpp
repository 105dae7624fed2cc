// The physical scheme's heat exchange through the program on generated reaches: the
// forcing's clock, the shade of the banks by hemisphere, the Bowen ratio of the written
// fluxes, and what a shade restoration gives. Expected values come from the inputs, from
// geometry by hand or from standard formulas (FAO-56), never from the scheme's code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "support/physical_reach_fixture.h"

namespace calvora::testing {
namespace {

namespace fs = std::filesystem;

// A day of forcing from 00:00: a clear July day at 45-47 N (sun from about 04:30 to
// 19:45 on the clock of UTC+1 at 15 E), air warming to 26 degrees at 15:00.
std::vector<HourlyForcing> clearDay(int fromHour, int hours) {
  std::vector<HourlyForcing> rows;
  for (int r = 0; r <= hours; ++r) {
    const double h = fromHour + r;
    const double light = std::max(0.0, std::sin(std::numbers::pi * (h - 4.5) / 15.2));
    HourlyForcing f;
    f.hour = static_cast<int>(h) % 24;
    f.direct = 800.0 * light;
    f.diffuse = 110.0 * light;
    f.airTemperature = 18.0 + 8.0 * std::cos(std::numbers::pi * (h - 15.0) / 12.0);
    f.windSpeed = 1.5;
    f.cloudCover = 0.0;
    f.relativeHumidity = 50.0;
    f.upstreamTemperature = 15.0;
    f.upstreamDischarge = 1.5;
    rows.push_back(f);
  }
  return rows;
}

// Line h of the files is hour h of the run on the configured clock, as written: a spike
// of 700 W/m2 on the 12:00 line reaches the water at 12:00 in full, less what a calm water
// surface reflects with the sun some 60 degrees up (Fresnel, under 3 %), and nothing of it
// before or after (the legacy reading gave hour h the line before and limited its rise to
// 250 W/m2).
TEST(PhysicalClock, ARadiationSpikeArrivesAtItsHourInFull) {
  PhysicalReach reach;
  reach.nodeCount = 50;
  reach.hours = 24;
  reach.startHour = 0;
  reach.forcing = std::vector<HourlyForcing>(25);
  reach.forcing[12].direct = 700.0;
  const PhysicalRun run = runPhysicalReach(reach);
  ASSERT_TRUE(run.complete) << run.program.console;
  for (int k : {0, reach.nodeCount - 1}) {
    const std::vector<double>& shortwave = run.shortwave[k];
    EXPECT_EQ(std::max_element(shortwave.begin(), shortwave.end()) - shortwave.begin(), 12) << k;
    EXPECT_GT(shortwave[12], 0.97 * 700.0) << k;
    EXPECT_LT(shortwave[12], 700.0) << k;
    EXPECT_EQ(shortwave[11], 0.0) << k;
    EXPECT_EQ(shortwave[13], 0.0) << k;
  }
}

// The sun of the run is that of its clock: a site 15 degrees further east on a clock an
// hour ahead sees the same sun at every hour, and every result file stays the same.
TEST(PhysicalClock, LongitudeAndTimeZoneMovedTogetherLeaveEveryFile) {
  PhysicalReach reach;
  reach.nodeCount = 200;
  reach.hours = 16;
  reach.startHour = 4;
  reach.shadingMethod = 1;
  reach.firstBank = {1.0, 12.0, 0.0, 0.5, 2.0, 0.0, 0.0};
  reach.secondBank = {0.5, 6.0, 0.0, 0.5, 1.0, 0.0, 0.0};
  reach.forcing = clearDay(reach.startHour, reach.hours);
  std::vector<std::string> files[2];
  for (int moved = 0; moved < 2; ++moved) {
    PhysicalReach r = reach;
    r.longitude += 15.0 * moved;
    r.timeZone += moved;
    TempFolder folder;
    writePhysicalReach(folder.path(), r);
    const ProgramResult program = runProgram(folder.path(), "config.xml");
    ASSERT_EQ(program.exitStatus, 0) << program.console;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path() / "out"))
      if (entry.path().extension() == ".csv") files[moved].push_back(entry.path().filename().string() + "\n" + readWholeFile(entry.path()));
    std::sort(files[moved].begin(), files[moved].end());
  }
  ASSERT_EQ(files[0].size(), 11u);
  EXPECT_EQ(files[0], files[1]);
}

// An east-flowing channel with a 3 m wall on one bank, 0.5 m from the water, at 12:00
// (the sun near due south in the northern hemisphere, due north in the southern): the
// wall shades the water from the sunward bank only. The first bank of Shading.dat is the
// right bank looking downstream, here the south bank.
TEST(PhysicalShade, AWallShadesFromTheSunwardBankOnly) {
  struct Case {
    const char* what;
    double latitude;
    bool wallOnSouthBank;
    bool shades;
  };
  const Case cases[] = {
      {"northern hemisphere, south bank", 47.0, true, true},
      {"northern hemisphere, north bank", 47.0, false, false},
      {"southern hemisphere, south bank", -35.0, true, false},
      {"southern hemisphere, north bank", -35.0, false, true},
  };
  for (const Case& c : cases) {
    PhysicalReach reach;
    reach.nodeCount = 50;
    reach.hours = 2;
    reach.startHour = 12;
    reach.latitude = c.latitude;
    reach.shadingMethod = 1;
    const std::array<double, 7> wall = {3.0, 0.0, 0.0, 0.5, 0.0, 0.0, 0.0};
    (c.wallOnSouthBank ? reach.firstBank : reach.secondBank) = wall;
    HourlyForcing f;
    f.direct = 600.0;
    reach.forcing = {f};
    const PhysicalRun run = runPhysicalReach(reach);
    ASSERT_TRUE(run.complete) << c.what << "\n" << run.program.console;
    const double shade = run.shade[25][0];
    if (c.shades) {
      EXPECT_GT(shade, 0.05) << c.what;
    } else {
      EXPECT_EQ(shade, 0.0) << c.what;
    }
  }
}

// One aerodynamic resistance carries both turbulent fluxes: at every node and hour of a
// sunny day, 2D_Sensible / 2D_Latent is the Bowen ratio gamma (T_w - T_a) / (e_s(T_w) -
// e_a), with T_w from 2D_Temperature.csv, T_a and e_a from Weather.dat and gamma of
// FAO-56 (0.665e-3 P, P from the ground elevation). Tolerance 1.5 %: FAO's gamma and
// pressure against the scheme's (c_p / (0.622 lambda) and a linear pressure) differ by
// about 1 %; a second resistance would differ by a factor.
TEST(PhysicalTurbulentHeat, SensibleOverLatentIsTheBowenRatioEverywhere) {
  PhysicalReach reach;
  reach.nodeCount = 400;
  reach.hours = 12;
  reach.startHour = 6;
  reach.forcing = clearDay(reach.startHour, reach.hours);
  const PhysicalRun run = runPhysicalReach(reach);
  ASSERT_TRUE(run.complete) << run.program.console;
  const double elevation = 100.0;  // the fixture's ground elevation
  const double gamma = 0.665e-3 * 101.3 * std::pow((293.0 - 0.0065 * elevation) / 293.0, 5.26);
  const auto es = [](double t) { return 0.6108 * std::exp(17.27 * t / (t + 237.3)); };
  int compared = 0;
  for (int k = 0; k < reach.nodeCount; k += 7)
    for (int c = 0; c < reach.hours; ++c) {
      const HourlyForcing f = forcingAt(reach, c);
      const double tw = run.temperature[k][c];
      const double bowen = gamma * (tw - f.airTemperature) / (es(tw) - f.relativeHumidity / 100.0 * es(f.airTemperature));
      ASSERT_NEAR(run.sensible[k][c] / run.latent[k][c], bowen, 0.015 * std::fabs(bowen) + 1e-4)
          << "node " << k << ", hour " << c;
      ++compared;
    }
  EXPECT_GT(compared, 600);
}

// A shade restoration as a study would try it: 10 km of an east-flowing channel 7-8 m
// wide at 47 N on a clear July day, with and without 15 m trees 1 m from the water on both
// banks (canopy density 0.8). The shortwave reaching the water over the day falls by at
// least 40 % and the outlet's daily maximum by at least 1 K (planting studies report
// 1-5 K for such reaches).
TEST(PhysicalShade, RiparianTreesCoolTheOutlet) {
  PhysicalReach reach;
  reach.nodeCount = 10000;
  reach.hours = 17;
  reach.startHour = 4;
  reach.latitude = 47.0;
  reach.shadingMethod = 1;
  reach.channel = {0.0, 6.5, 0.4, 1.5, 0.002, 1.0};
  reach.initialTemperature = 15.0;
  reach.forcing = clearDay(reach.startHour, reach.hours);
  PhysicalRun runs[2];
  for (int trees = 0; trees < 2; ++trees) {
    PhysicalReach r = reach;
    if (trees == 1) {
      r.firstBank = r.secondBank = {0.0, 15.0, 0.0, 0.0, 1.0, 0.0, 0.0};
      r.canopyLines = "1,0,0.8,0.8\n";
    }
    runs[trees] = runPhysicalReach(r);
    ASSERT_TRUE(runs[trees].complete) << runs[trees].program.console;
  }
  const auto dailyShortwave = [&](const PhysicalRun& run) {
    double sum = 0.0;
    for (int k = 0; k < reach.nodeCount; ++k)
      for (int c = 0; c < reach.hours; ++c) sum += run.shortwave[k][c] * run.topWidth[k][c];
    return sum;
  };
  const auto outletMaximum = [&](const PhysicalRun& run) {
    const std::vector<double>& t = run.temperature[reach.nodeCount - 1];
    return *std::max_element(t.begin(), t.end());
  };
  const double open = dailyShortwave(runs[0]), shaded = dailyShortwave(runs[1]);
  const double cooling = outletMaximum(runs[0]) - outletMaximum(runs[1]);
  EXPECT_LT(shaded, 0.6 * open);
  EXPECT_GT(cooling, 1.0);
  RecordProperty("shortwaveKept", numberText(shaded / open));
  RecordProperty("outletMaximumOpen", numberText(outletMaximum(runs[0])));
  RecordProperty("outletMaximumShaded", numberText(outletMaximum(runs[1])));
  RecordProperty("cooling", numberText(cooling));
}

}  // namespace
}  // namespace calvora::testing
