/*
 * Holds the table of parameters a run can be given and the functions that look up, set, list and
 * apply them. Each entry joins a name and range to two small functions, one writing the value into
 * PhysicalParameters and one reading it back, so lookup, checking and listing need no code per
 * parameter. Values enter through setPhysicalParameter; withParameters and applyToForcing then
 * carry them to the reach and the forcing rows.
 */
#include "physical/physical_parameters.h"

#include <cmath>

#include "base/input_error.h"
#include "base/number_format.h"

namespace calvora {

namespace {

// The comparison is exact, so a parameter set to its default counts as not set: roughness_factor=1
// is not listed as changed. The canopy density does not pass through here, since its optional is
// empty until a value is given.
std::optional<double> changed(double value, double asRead) {
  if (value == asRead) return std::nullopt;
  return value;
}

// The ranges hold what a river can take: a factor of ten either way on the roughness and
// the bed, a wind function whose resistance stays finite and positive at calm air, and
// offsets of a few kelvin (a mis-calibrated logger or a warmer aquifer).
const std::array<PhysicalParameterDefinition, 7> kDefinitions = {{
    {"roughness_factor", "multiplies Manning's n of every node (Morphology.dat's, or the n fitted to the reference depth)", "", 0.1,
     10.0, [](PhysicalParameters& p, double v) { p.roughnessFactor = v; },
     [](const PhysicalParameters& p) { return changed(p.roughnessFactor, 1.0); }},
    {"canopy_density", "the vegetation's canopy density on both banks of every node, in place of Canopy.dat's", "", 0.0, 1.0,
     [](PhysicalParameters& p, double v) { p.canopyDensity = v; },
     [](const PhysicalParameters& p) { return p.canopyDensity; }},
    {"wind_function_a", "a of the aerodynamic resistance 245 / (a * wind + b) of evaporation and sensible heat", "per m/s", 0.0, 5.0,
     [](PhysicalParameters& p, double v) { p.windFunction.a = v; },
     [](const PhysicalParameters& p) { return changed(p.windFunction.a, kWindFunctionA); }},
    {"wind_function_b", "b of the aerodynamic resistance 245 / (a * wind + b) of evaporation and sensible heat", "", 0.01, 5.0,
     [](PhysicalParameters& p, double v) { p.windFunction.b = v; },
     [](const PhysicalParameters& p) { return changed(p.windFunction.b, kWindFunctionB); }},
    {"bed_conductivity_factor", "multiplies the sediment's thermal conductivity at every node", "", 0.0, 10.0,
     [](PhysicalParameters& p, double v) { p.bedConductivityFactor = v; },
     [](const PhysicalParameters& p) { return changed(p.bedConductivityFactor, 1.0); }},
    {"groundwater_temperature_offset", "added to the temperature of the groundwater inflow (BedData.dat)", "K",
     -10.0, 10.0, [](PhysicalParameters& p, double v) { p.groundwaterTemperatureOffset = v; },
     [](const PhysicalParameters& p) { return changed(p.groundwaterTemperatureOffset, 0.0); }},
    {"upstream_temperature_offset", "added to the upstream water temperature of every hour (Weather.dat)", "K",
     -10.0, 10.0, [](PhysicalParameters& p, double v) { p.upstreamTemperatureOffset = v; },
     [](const PhysicalParameters& p) { return changed(p.upstreamTemperatureOffset, 0.0); }},
}};

}  // namespace

const std::array<PhysicalParameterDefinition, 7>& physicalParameterDefinitions() { return kDefinitions; }

const PhysicalParameterDefinition* findPhysicalParameter(std::string_view name) {
  // The match is exact and case-sensitive. The pointer returned points into the constant table, so
  // the caller does not own it.
  for (const PhysicalParameterDefinition& definition : kDefinitions) {
    if (name == definition.name) return &definition;
  }
  return nullptr;
}

std::string physicalParameterNames() {
  std::string names;
  for (const PhysicalParameterDefinition& definition : kDefinitions) {
    names += (names.empty() ? "" : ", ") + std::string(definition.name);
  }
  return names;
}

void setPhysicalParameter(PhysicalParameters& parameters, std::string_view name, double value,
                          const std::string& where) {
  const PhysicalParameterDefinition* definition = findPhysicalParameter(name);
  if (definition == nullptr) {
    throw InputError(where + ": there is no parameter \"" + std::string(name) +
                     "\"; the parameters are " + physicalParameterNames() + ".");
  }
  // The finite check is needed for NaN, which both range comparisons let through. The bounds
  // themselves are accepted: a roughness_factor of 10 is set, 10.5 is refused. Nothing is written
  // to parameters before this test has passed.
  if (!std::isfinite(value) || value < definition->lower || value > definition->upper) {
    const std::string unit = *definition->unit == '\0' ? "" : std::string(" ") + definition->unit;
    throw InputError(where + ": " + definition->name + " is " + numberText(value) + unit + ", outside its range " +
                     numberText(definition->lower) + " to " + numberText(definition->upper) + unit + ".");
  }
  definition->set(parameters, value);
}

std::string changedParametersText(const PhysicalParameters& parameters) {
  std::string text;
  for (const PhysicalParameterDefinition& definition : kDefinitions) {
    if (const std::optional<double> value = definition.setValue(parameters)) {
      text += (text.empty() ? "" : ", ") + std::string(definition.name) + "=" + numberText(*value);
    }
  }
  return text;
}

// A factor of 1 and an offset of 0 leave every value as it is, bit for bit.
bool changesReach(const PhysicalParameters& parameters) {
  // Compares the three fields that withParameters applies. A parameter added there must be
  // compared here too, or the answer would be false for a reach that does change.
  const PhysicalParameters untouched;
  return parameters.roughnessFactor != untouched.roughnessFactor ||
         parameters.bedConductivityFactor != untouched.bedConductivityFactor ||
         parameters.groundwaterTemperatureOffset != untouched.groundwaterTemperatureOffset;
}

PhysicalReach withParameters(const PhysicalReach& built, const PhysicalParameters& parameters) {
  // Works on a copy, so the built reach can serve again with other parameters. Pass the reach as
  // built, not a result of this function: a roughness factor of 1.3 applied twice would multiply n
  // by 1.69.
  PhysicalReach reach = built;
  for (double& n : reach.roughness) n *= parameters.roughnessFactor;
  for (double& k : reach.bedConductivity) k *= parameters.bedConductivityFactor;
  // Adding 0.0 would turn a temperature of -0.0 into +0.0, so the loop is skipped to keep the
  // bits.
  if (parameters.groundwaterTemperatureOffset != 0.0) {
    for (double& t : reach.groundwaterTemperature) t += parameters.groundwaterTemperatureOffset;
  }
  return reach;
}

void applyToForcing(const PhysicalParameters& parameters, std::vector<ForcingRow>& rows) {
  // The rows are changed in place, so a second call adds the offset again: with 2 K, 15 becomes 17
  // and then 19.
  if (parameters.upstreamTemperatureOffset == 0.0) return;
  for (ForcingRow& row : rows) row.upstreamTemperature += parameters.upstreamTemperatureOffset;
}

}  // namespace calvora
