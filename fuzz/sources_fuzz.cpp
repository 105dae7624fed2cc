// Fuzz target of the physical scheme's sources file and Physical_inputs element: the
// bytes are read as a sources file, placed on a reach of 50 cells of 10 m and
// interpolated at a few instants; and as the attributes of a Physical_inputs element. A
// refused text (InputError) is an expected outcome.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "base/input_error.h"
#include "markup/config_file.h"
#include "markup/markup_tree.h"
#include "physical/physical_options.h"
#include "physical/point_sources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const calvora::SourcesOnReach sources =
        calvora::placeSources(calvora::parsePointSources(text, "Sources.csv"), 50, 10.0, "Sources.csv");
    calvora::Series q, t;
    for (double time : {0.0, 0.5, 1.25, 7.5, 100000.5}) {
      const calvora::Series atCell = sources.cellDischarge(50, time, q, t);
      if (atCell.size() != 50 || q.size() != sources.series.count()) __builtin_trap();
    }
  } catch (const calvora::InputError&) {
  }
  try {
    std::ostringstream console;
    const calvora::ConfigFile config = calvora::ConfigFile::parseText(
        "<Calvora><Inputs folder=\"in\"/><Outputs folder=\"out\"/><Temporal_Domain start=\"20260715\"/>"
        "<Shading_inputs latitude=\"45\"/><Unsteady_inputs distanceStep=\"10\"/><Physical_inputs " +
            text + "/></Calvora>",
        console);
    const calvora::PhysicalOptions options = calvora::readPhysicalOptions(config);
    if (!(options.cellLength >= 0.1 && options.cellLength <= 10000.0)) __builtin_trap();
    calvora::physicalCellCount(2000, options.cellLength);
  } catch (const calvora::InputError&) {
  } catch (const calvora::MarkupError&) {
  }
  return 0;
}
