// The catalogue of result files, per scheme, declared once: each file's name (the file
// is "<output folder>/2D_<name>.csv"), the quantity and unit it holds, what its rows and
// columns are and the matrix of the scheme's results it writes. The writers name their
// files from it and write them in its order, the memory estimates count its files, the
// report recognises them and the example digests list them.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace calvora {

enum class ResultRows { node, unsteadyNode, outputCell };
enum class ResultColumns { timeStep, minute, hour };

struct ResultFileEntry {
  std::string_view name;
  std::string_view quantity;
  std::string_view unit;
  ResultRows rows;
  ResultColumns columns;
  std::string_view matrix;  // the member of the scheme's results written
};

// Crank-Nicolson and Runge-Kutta (methodologies 1 and 3): FineGridResults.
inline constexpr std::array<ResultFileEntry, 2> kFineGridResultCatalogue = {{
    {"Temperature", "water temperature", "°C", ResultRows::node, ResultColumns::timeStep, "waterTemperature"},
    {"EnergyFlux", "total energy flux", "W/m²", ResultRows::node, ResultColumns::timeStep, "totalEnergyFlux"},
}};

// The explicit scheme (methodology 2): ExplicitResults.
inline constexpr std::array<ResultFileEntry, 4> kExplicitResultCatalogue = {{
    {"Minutely_TotalFlux", "total energy flux", "W/m²", ResultRows::node, ResultColumns::minute, "minutelyTotalFlux"},
    {"Minutely_Temperature", "water temperature", "°C", ResultRows::node, ResultColumns::minute,
     "minutelyTemperature"},
    {"Hourly_TotalFlux", "total energy flux", "W/m²", ResultRows::unsteadyNode, ResultColumns::timeStep,
     "hourlyTotalFlux"},
    {"Hourly_Temperature", "water temperature", "°C", ResultRows::unsteadyNode, ResultColumns::timeStep,
     "hourlyTemperature"},
}};

// The physical scheme (methodology 4): PhysicalResults, one column an output hour.
inline constexpr std::array<ResultFileEntry, 11> kPhysicalResultCatalogue = {{
    {"Temperature", "water temperature", "°C", ResultRows::outputCell, ResultColumns::hour, "temperature"},
    {"EnergyFlux", "total energy flux", "W/m²", ResultRows::outputCell, ResultColumns::hour, "energyFlux"},
    {"Depth", "water depth", "m", ResultRows::outputCell, ResultColumns::hour, "depth"},
    {"Velocity", "flow velocity", "m/s", ResultRows::outputCell, ResultColumns::hour, "velocity"},
    {"TopWidth", "top width", "m", ResultRows::outputCell, ResultColumns::hour, "topWidth"},
    {"Shortwave", "net shortwave flux", "W/m²", ResultRows::outputCell, ResultColumns::hour, "shortwave"},
    {"Longwave", "net longwave flux", "W/m²", ResultRows::outputCell, ResultColumns::hour, "longwave"},
    {"Latent", "latent heat flux", "W/m²", ResultRows::outputCell, ResultColumns::hour, "latent"},
    {"Sensible", "sensible heat flux", "W/m²", ResultRows::outputCell, ResultColumns::hour, "sensible"},
    {"BedConduction", "bed conduction flux", "W/m²", ResultRows::outputCell, ResultColumns::hour, "bedConduction"},
    {"Shade", "beam shade", "", ResultRows::outputCell, ResultColumns::hour, "shade"},
}};

// The number of a catalogue's files with those rows and columns (for a memory estimate).
constexpr double cataloguedMatrices(std::span<const ResultFileEntry> catalogue, ResultRows rows,
                                    ResultColumns columns) {
  double count = 0.0;
  for (const ResultFileEntry& entry : catalogue) count += entry.rows == rows && entry.columns == columns ? 1.0 : 0.0;
  return count;
}

// The files a methodology code (1 to 4) writes; none for another code.
std::span<const ResultFileEntry> resultCatalogueOf(int methodology);

// "2D_<name>.csv".
std::string resultFileName(std::string_view name);

}  // namespace calvora
