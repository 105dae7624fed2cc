// Fuzz target of the configuration values: the bytes are read as a configuration, and
// every value is checked two ways. A configuration written back from the values, every
// value in double quotes, must read back to the same values, bit for bit; and the
// conversions the run makes of the real-valued counts must be defined for every value
// read. A refused markup is an expected outcome; a difference aborts with both values.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

#include "base/truncation.h"
#include "markup/config_file.h"
#include "markup/markup_tree.h"
#include "model/grids.h"

namespace {

using namespace calvora;

struct Values {
  std::string inputFolder;
  std::string outputFolder;
  int32_t integers[8];
  double reals[9];
};

Values valuesOf(const ConfigFile& config) {
  return {config.inputFolder(),
          config.outputFolder(),
          {config.startDate(), config.endDate(), config.startHour(), config.shadingMethod(), config.timeZone(),
           config.timeStepCount(), config.sensibleHeatMethod(), config.distanceStep()},
          {config.initialWaterTemperature(), config.shadowOffsetFactor(), config.explicitMethodRoughness(),
           config.extinctionPathLength(), config.latitude(), config.longitude(), config.nodeCount(),
           config.methodologyCode(), config.unsteadyTimeStep()}};
}

bool sameReal(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

// Folders are compared when they read back unchanged inside double quotes: no
// backslash, no comment opener, no character the markup splits at.
bool writableFolder(std::string_view folder) {
  if (folder.find("//") != std::string_view::npos || folder.find("/*") != std::string_view::npos) return false;
  for (char c : folder) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-' || c == '.' || c == '/';
    if (!plain) return false;
  }
  return true;
}

void requireSame(const Values& a, const Values& b, const char* what, bool compareFolders) {
  bool same = !compareFolders || (a.inputFolder == b.inputFolder && a.outputFolder == b.outputFolder);
  for (std::size_t k = 0; k < std::size(a.integers); ++k) same = same && a.integers[k] == b.integers[k];
  for (std::size_t k = 0; k < std::size(a.reals); ++k) same = same && sameReal(a.reals[k], b.reals[k]);
  if (same) return;
  std::fprintf(stderr, "%s: the values differ\n", what);
  for (std::size_t k = 0; k < std::size(a.integers); ++k) std::fprintf(stderr, "  %d %d\n", a.integers[k], b.integers[k]);
  for (std::size_t k = 0; k < std::size(a.reals); ++k) std::fprintf(stderr, "  %.17g %.17g\n", a.reals[k], b.reals[k]);
  std::abort();
}

std::string realText(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// The configuration of the values in the attribute order of the five sections.
std::string writtenBack(const Values& v) {
  auto integer = [&](std::size_t k) { return "\"" + std::to_string(v.integers[k]) + "\""; };
  auto real = [&](std::size_t k) { return "\"" + realText(v.reals[k]) + "\""; };
  return "<Calvora>\n<Inputs folder=\"" + v.inputFolder + "\"/>\n<Outputs folder=\"" + v.outputFolder +
         "\"/>\n<Temporal_Domain start=" + integer(0) + " end=" + integer(1) + " unused=\"0\" startHour=" +
         integer(2) + " shadingMethod=" + integer(3) + " initialTemperature=" + real(0) + " shadowOffset=" +
         real(1) + " roughness=" + real(2) + " extinctionPath=" + real(3) + "/>\n<Shading_inputs latitude=" +
         real(4) + " longitude=" + real(5) + " unused1=\"0\" unused2=\"0\" timeZone=" + integer(4) +
         " nodes=" + real(6) + " methodology=" + real(7) + " unused3=\"0\" timeSteps=" + integer(5) +
         " sensibleHeat=" + integer(6) + "/>\n<Unsteady_inputs distanceStep=" + integer(7) + " timeStep=" +
         real(8) + "/>\n</Calvora>\n";
}

volatile double sink;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::ostream console(nullptr);
  Values values;
  try {
    values = valuesOf(ConfigFile::parseText(text, console));
  } catch (const MarkupError& error) {
    if (error.consoleText().empty()) std::abort();
    return 0;
  }
  const bool folders = writableFolder(values.inputFolder) && writableFolder(values.outputFolder);
  if (!folders) values.inputFolder = values.outputFolder = "folder";
  try {
    requireSame(values, valuesOf(ConfigFile::parseText(writtenBack(values), console)), "written back", folders);
  } catch (const MarkupError& error) {
    std::fprintf(stderr, "the written-back configuration is refused: %s", error.consoleText().c_str());
    std::abort();
  }

  // What the run derives from the counts before any check.
  sink = truncateToInt32(values.reals[6]);
  sink = truncateToInt32(values.reals[7]);
  sink = unsteadyStepCountFor(values.integers[5], values.reals[8]);
  return 0;
}
