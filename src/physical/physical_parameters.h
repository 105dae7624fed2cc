// Named parameters that a run of the physical scheme takes on top of its input files
// (calvora --set NAME=VALUE, --parameters FILE; calvora-calibrate fits them): each one
// scales or shifts one quantity of the reach, the forcing or the heat exchange. The
// defaults leave every input as read, so a run given no parameter is the run of its files.
// The table below is the one description of every name, its meaning, unit and range.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "physical/physical_forcing.h"
#include "physical/physical_reach.h"
#include "physical/turbulent_exchange.h"

namespace calvora {

struct PhysicalParameters {
  double roughnessFactor = 1.0;          // multiplies Manning's n of every node
  std::optional<double> canopyDensity;   // of both banks' vegetation at every node (0 .. 1), in place of Canopy.dat's
  WindFunction windFunction;             // r_a = 245 / (a * wind + b) of evaporation and sensible heat
  double bedConductivityFactor = 1.0;    // multiplies the sediment's conductivity of every node
  double groundwaterTemperatureOffset = 0.0;  // K, added to the groundwater inflow's temperature
  double upstreamTemperatureOffset = 0.0;     // K, added to the upstream boundary of every hour

  bool operator==(const PhysicalParameters&) const = default;
};

struct PhysicalParameterDefinition {
  const char* name;
  const char* meaning;  // one line for --help and the README
  const char* unit;     // "" for a pure number
  double lower, upper;  // the accepted range, both ends included
  void (*set)(PhysicalParameters&, double);
  // The value set; nothing while the run takes the input as read (the default).
  std::optional<double> (*setValue)(const PhysicalParameters&);
};

// Every parameter, in the order --help, the README and the written files list them.
const std::array<PhysicalParameterDefinition, 7>& physicalParameterDefinitions();

// The definition of name; nothing for a name no parameter has.
const PhysicalParameterDefinition* findPhysicalParameter(std::string_view name);

// "roughness_factor, canopy_density, ...": the names, for messages.
std::string physicalParameterNames();

// Sets the parameter name to value. An unknown name, a value that is not a finite number
// and a value outside the parameter's range throw InputError naming where (a file and
// line, or the command-line option), the name, the value and the range.
void setPhysicalParameter(PhysicalParameters& parameters, std::string_view name, double value,
                          const std::string& where);

// "roughness_factor=1.3, wind_function_a=0.4": the parameters that differ from the
// defaults, for the run log; empty when none does.
std::string changedParametersText(const PhysicalParameters& parameters);

// Where the scheme takes them: the roughness, the bed conductivity and the groundwater
// temperature of every node of the reach; the upstream temperature of every forcing row.
// The wind function and the canopy density reach the fluxes through FluxSettings.
bool changesReach(const PhysicalParameters& parameters);  // false: the reach stays as built
PhysicalReach withParameters(const PhysicalReach& reach, const PhysicalParameters& parameters);
void applyToForcing(const PhysicalParameters& parameters, std::vector<ForcingRow>& rows);

}  // namespace calvora
