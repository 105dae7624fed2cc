// Fuzz target of a whole run: the loaders and the run driver of the Crank-Nicolson,
// explicit, Runge-Kutta and physical schemes on a tiny reach (40 nodes, 2 forcing rows)
// whose configuration settings and input files come from the fuzz bytes.
//
// The bytes are split at lines "==" into at most thirteen pieces. The first holds
// settings, whitespace-separated values in the order of kSettings (a missing value keeps
// the tiny reach's). The next ten replace the input files in the order the loaders read
// them (kFiles); a missing piece keeps the tiny reach's file, a piece "!" leaves the file
// out. The last two are the physical scheme's optional files (kOptionalFiles), absent
// unless given; a sources file comes with the Physical_inputs element that names it.
// Node and step counts are capped so that a run stays within milliseconds.
//
// Every run takes place in a private temporary working folder (log.txt, in/, out/),
// with console output discarded. InputError is an expected outcome, also the one of a
// depth iteration that finds no depth: it restarts for 30 s before it refuses the run.
// Any other exception escapes and is a finding, like a crash or a sanitizer report.
// Time limit per input: 45 s
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "app/console_log_reporter.h"
#include "app/run_simulation.h"
#include "base/input_error.h"
#include "base/run_log.h"
#include "inputs/model_inputs.h"
#include "markup/config_file.h"

namespace {

using namespace calvora;

class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

struct InputFile {
  const char* name;
  const char* tinyReach;
};

// The tiny reach: 40 m of a 2 m wide channel, two hours from 12:00, one terrain cell.
constexpr std::array<InputFile, 10> kFiles{{
    {"SolarRadiation.dat", "Date,Hour,Direct,Diffuse\n20260715,12,700,120\n20260715,13,650,110\n"},
    {"Weather.dat",
     "Date,Hour,AirTempF,Wind,Cloud,Humidity,UpstreamTemp,BedTemp\n"
     "20260715,12,77,1.5,0.2,55,15,12\n20260715,13,79,1.8,0.3,52,15.4,12.1\n"},
    {"DEM.txt",
     "ncols 3\nnrows 3\nxllcorner 0\nyllcorner 0\ncellsize 100\nNODATA_value -9999\n"
     "104 103 105\n101 100 102\n99 98 -9999\n"},
    {"Shading.dat",
     "ID,Distance,B1_BankHeight,B1_VegHeight,B1_BuildingHeight,B1_BankDist,B1_VegDist,B1_BuildingDist,"
     "B1_Canopy,B2_BankHeight,B2_VegHeight,B2_BuildingHeight,B2_BankDist,B2_VegDist,B2_BuildingDist,"
     "B2_Canopy,Elevation,ChannelAzimuth\n"
     "1,0,1,12,0,1,3,40,6,0.8,10,5,1,2,30,5,100,1.5708\n2,40,1.2,14,0,1,4,40,7,0.9,11,0,1,3,40,5,99.9,1.7\n"},
    {"Morphology.dat",
     "ID,Distance,Unused,BottomWidth,RefDepth,RefDischarge,BedSlope,DemRow,DemColumn,Unused,Unused,SideSlope\n"
     "1,0,0,2,0.3,0.05,0.002,2,2,0,0,1\n2,20,0,2.2,0.3,0.05,0.002,2,2,0,0,1\n"
     "3,40,0,2.4,0.31,0.052,0.0018,2,3,0,0,1.2\n"},
    {"Time.dat", "Step,UnsteadyStep\n0,0\n1,360\n2,719\n"},
    {"GW_Discharge.dat", "ID,Distance,Discharge\n1,0,0.05\n2,40,0.052\n"},
    {"BedData.dat",
     "ID,Distance,SedimentDepth,GroundwaterTemp,SedimentType,Conductivity,GrainSize,FineFraction\n"
     "1,0,0.3,11,gravel,25,12,0.1\n2,40,0.3,11,sand,10,1,0.2\n"},
    {"ShadingPercent.dat", "ID,Distance,ShadeFraction,SkyViewFactor\n1,0,0.3,0.7\n2,40,0.4,0.6\n"},
    {"Inflow.dat",
     "ID,Q1,T1,Q2,T2,Q3,T3\n1,0,1,0,10,0,20\n2,0.05,15,0.002,11,0.001,14\n"
     "3,0.05,15.4,0.002,11,0.001,14\n4,0.05,15.8,0.002,11,0.001,14\n"},
}};

// The physical scheme's optional files: the sources file (named by Physical_inputs) and
// the canopy densities.
constexpr std::array<const char*, 2> kOptionalFiles{"Sources.csv", "Canopy.dat"};

enum class Cap { none, methodology, roughness, nodes, steps, distanceStep, unsteadyTimeStep };

struct Setting {
  const char* tinyReach;
  Cap cap;
};

// In this order: methodology, shading method, sensible-heat method, start hour,
// initial temperature, shadow offset, roughness, extinction path, latitude,
// longitude, time zone, nodes, time steps, unsteady node spacing, unsteady time step,
// start date, end date.
constexpr std::array<Setting, 17> kSettings{{{"1", Cap::methodology},
                                             {"1", Cap::none},
                                             {"1", Cap::none},
                                             {"12", Cap::none},
                                             {"15", Cap::none},
                                             {"0.1", Cap::none},
                                             {"0.035", Cap::roughness},
                                             {"8", Cap::none},
                                             {"47.2", Cap::none},
                                             {"8.3", Cap::none},
                                             {"2", Cap::none},
                                             {"40", Cap::nodes},
                                             {"2", Cap::steps},
                                             {"20", Cap::distanceStep},
                                             {"10", Cap::unsteadyTimeStep},
                                             {"20260715", Cap::none},
                                             {"20260715", Cap::none}}};

// A value is kept when the configuration would read it within the caps: at most 40
// nodes and 2 time steps, unsteady nodes at least 10 nodes apart and unsteady steps
// of at least 10 s (values the run refuses pass), and one of the four methodologies or
// the wrong-code path below them. The explicit scheme writes a log
// line per unsteady step, so its runs are the slowest: 720 steps at most. A roughness
// above 1 asks the depth iteration for depths it cannot reach from its restart depths.
bool withinCap(const std::string& value, Cap cap) {
  const double real = std::atof(value.c_str());
  switch (cap) {
    case Cap::none:
      return true;
    case Cap::methodology:
      return real > -1.0 && real < 5.0;
    case Cap::roughness:
      return !(real > 1.0);
    case Cap::nodes:
      return real <= 40.0;
    case Cap::steps:
      return std::atoi(value.c_str()) <= 2;
    case Cap::distanceStep:
      return std::atoi(value.c_str()) <= 0 || std::atoi(value.c_str()) >= 10;
    case Cap::unsteadyTimeStep:
      return !(real > 0.0) || real >= 10.0;
  }
  return false;
}

// Characters a number can be written with; anything else is dropped, so the
// configuration stays well-formed markup.
std::string numberCharacters(std::string_view token) {
  std::string value;
  for (char c : token.substr(0, 32)) {
    if (std::string_view("0123456789+-.eEinfaINFAxXpP").find(c) != std::string_view::npos) value += c;
  }
  return value;
}

std::vector<std::string> settingValues(std::string_view part) {
  std::vector<std::string> values;
  for (const Setting& setting : kSettings) values.emplace_back(setting.tinyReach);
  std::istringstream tokens{std::string(part)};
  std::string token;
  for (std::size_t k = 0; k < kSettings.size() && tokens >> token; ++k) {
    std::string value = numberCharacters(token);
    if (withinCap(value, kSettings[k].cap)) values[k] = std::move(value);
  }
  return values;
}

std::string configurationText(const std::vector<std::string>& v, bool withSources) {
  auto quoted = [&](std::size_t k) { return "\"" + v[k] + "\""; };
  return "<?xml version=\"1.0\"?>\n<Calvora>\n  <Inputs folder=\"in\"/>\n  <Outputs folder=\"out\"/>\n"
         "  <Temporal_Domain start=" + quoted(15) + " end=" + quoted(16) + " unused=\"0\" startHour=" +
         quoted(3) + " shadingMethod=" + quoted(1) + " initialTemperature=" + quoted(4) +
         " shadowOffset=" + quoted(5) + " roughness=" + quoted(6) + " extinctionPath=" + quoted(7) +
         "/>\n  <Shading_inputs latitude=" + quoted(8) + " longitude=" + quoted(9) +
         " unused1=\"0\" unused2=\"0\" timeZone=" + quoted(10) + " nodes=" + quoted(11) +
         " methodology=" + quoted(0) + " unused3=\"0\" timeSteps=" + quoted(12) + " sensibleHeat=" +
         quoted(2) + "/>\n  <Unsteady_inputs distanceStep=" + quoted(13) + " timeStep=" + quoted(14) +
         "/>\n" + (withSources ? "  <Physical_inputs sources=\"Sources.csv\"/>\n" : "") + "</Calvora>\n";
}

// Splits at every line that is exactly "==" (the line end of the line before stays
// with its part).
std::vector<std::string_view> splitParts(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  std::size_t search = 0;
  while (parts.size() + 1 < 1 + kFiles.size() + kOptionalFiles.size()) {
    const std::size_t mark = text.find("==\n", search);
    if (mark == std::string_view::npos) break;
    if (mark != 0 && text[mark - 1] != '\n') {
      search = mark + 1;
      continue;
    }
    parts.push_back(text.substr(start, mark - start));
    start = mark + 3;
    search = start;
  }
  parts.push_back(text.substr(start));
  return parts;
}

void writeFile(const std::filesystem::path& path, std::string_view content) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (!content.empty()) std::fwrite(content.data(), 1, content.size(), file);
  std::fclose(file);
}

// The private working folder of the runs, in memory where the machine has /dev/shm,
// removed when the process ends. The fuzzer's own files are named relative to the
// folder it was started in, so each run enters the working folder and leaves it again.
class WorkingFolder {
 public:
  WorkingFolder() {
    const std::filesystem::path parent =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (parent / "calvora-run-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
    std::filesystem::create_directory(path_ / "in");
    std::filesystem::create_directory(path_ / "out");
  }
  ~WorkingFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class Entered {
 public:
  explicit Entered(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~Entered() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static NullBuffer discard;
  std::cout.rdbuf(&discard);
  static const WorkingFolder folder;
  const Entered entered(folder.path());

  const std::vector<std::string_view> parts =
      splitParts(std::string_view(reinterpret_cast<const char*>(data), size));
  for (std::size_t k = 0; k < kFiles.size(); ++k) {
    const std::filesystem::path path = std::filesystem::path("in") / kFiles[k].name;
    if (k + 1 >= parts.size()) {
      writeFile(path, kFiles[k].tinyReach);
    } else if (parts[k + 1] == "!\n" || parts[k + 1] == "!") {
      std::filesystem::remove(path);
    } else {
      writeFile(path, parts[k + 1]);
    }
  }

  for (std::size_t k = 0; k < kOptionalFiles.size(); ++k) {
    const std::filesystem::path path = std::filesystem::path("in") / kOptionalFiles[k];
    const std::size_t part = 1 + kFiles.size() + k;
    if (part < parts.size()) {
      writeFile(path, parts[part]);
    } else {
      std::filesystem::remove(path);
    }
  }

  std::ostream console(nullptr);
  startRunLog();
  try {
    const bool withSources = 1 + kFiles.size() < parts.size();
    const std::string configuration = configurationText(settingValues(parts[0]), withSources);
    ConsoleLogReporter reporter;  // console discarded, log kept, as in the program
    const ModelInputs inputs = readModelInputs(ConfigFile::parseText(configuration, console), reporter);
    runSimulation(inputs, reporter);
  } catch (const InputError& error) {
    appendLogText(std::string("Simulation could not be run. ") + error.what());
  }
  return 0;
}
