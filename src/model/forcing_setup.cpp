/*
 * Prepares the forcing in two stages: first as series with one element per input row, then as
 * values on the finer unsteady steps. forcingSeries builds the first stage, and timeAxisFor gives
 * the abscissa that places those rows among the unsteady steps. forcingOnUnsteadySteps and
 * sunOnUnsteadySteps interpolate against that axis, so both need the same one. lateralInflows
 * comes last, since it spreads the already interpolated tributaries over the unsteady nodes.
 */
#include "model/forcing_setup.h"

#include <cstddef>

#include "inputs/record_layout.h"
#include "model/grids.h"
#include "model/interpolation.h"
#include "model/reach_setup.h"
#include "model/reflectivity.h"

namespace calvora {

namespace {

// Pads a short series with its last value: 2, 5 held to length 4 becomes 2, 5, 5, 5. A longer
// series is not cut, and an empty one stays empty because it has no last value to repeat. The
// argument is a copy, so the caller's series keeps its length.
Series heldToLength(Series values, std::size_t length) {
  if (!values.empty() && values.size() < length) values.resize(length, values.back());
  return values;
}

// Replaces the whole row of the node instead of adding to it, so the later of two calls for one
// row wins.
void placeInflow(int32_t row, int32_t unsteadyNodeCount, const Series& discharge, const Series& temperature,
                 LateralInflows& inflows) {
  // The test comes before the casts, which would turn a negative row into a huge index.
  if (row < 0 || row >= unsteadyNodeCount) return;
  inflows.discharge[static_cast<std::size_t>(row)] = discharge;
  inflows.temperature[static_cast<std::size_t>(row)] = temperature;
}

}  // namespace

Series timeAxisFor(const Series& unsteadySteps, const WeatherData& weather, int32_t unsteadyStepCount) {
  // The end iterator is computed without a length check, which is why unsteadySteps must hold that
  // many elements.
  Series axis(unsteadySteps.begin(), unsteadySteps.begin() + timeRowsOnAxis(weather));
  // The end of the run closes the axis: rows at steps 0, 60 and 120 with a step count of 180 give
  // 0, 60, 120, 180.
  axis.push_back(static_cast<double>(unsteadyStepCount));
  return axis;
}

TributarySeries tributarySeries(const InflowData& inflow) {
  // Drops the leading data rows, which are not time steps. The result may be shorter than the time
  // axis; it is padded only when it is interpolated.
  const auto stepRows = [&inflow](const Series& column) { return inflowStepRows(column, inflow); };
  TributarySeries series;
  series.inflow1Discharge = stepRows(inflow.inflow1Discharge);
  series.inflow1Temperature = stepRows(inflow.inflow1Temperature);
  series.inflow2Discharge = stepRows(inflow.inflow2Discharge);
  series.inflow2Temperature = stepRows(inflow.inflow2Temperature);
  series.inflow3Discharge = stepRows(inflow.inflow3Discharge);
  series.inflow3Temperature = stepRows(inflow.inflow3Temperature);
  return series;
}

ForcingSeries forcingSeries(const ModelInputs& inputs, const SolarPosition& solarPosition) {
  const SolarRadiationData& radiation = inputs.solarRadiation;
  const WeatherData& weather = inputs.weather;
  // The radiation record sets the row count for the weather columns and the solar angles too, so
  // that element k of these series belongs to one forcing row.
  const int32_t rows = forcingRowCount(radiation);
  const auto first = [rows](const Series& column) { return forcingRows(column, rows); };
  ForcingSeries forcing;
  forcing.directRadiation = first(radiation.directRadiation);
  forcing.diffuseRadiation = first(radiation.diffuseRadiation);
  forcing.airTemperature = first(weather.airTemperature);
  forcing.relativeHumidity = first(weather.relativeHumidity);
  forcing.windSpeed = first(weather.windSpeed);
  forcing.cloudCover = first(weather.cloudCover);
  forcing.upstreamTemperature = first(weather.upstreamTemperature);
  // Copies the integer hours as doubles. The range is taken directly, so the weather record must
  // hold at least rows hours.
  forcing.hourOfDay.assign(weather.hour.begin(), weather.hour.begin() + rows);
  forcing.bedTemperature = first(weather.sedimentTemperature);
  forcing.tributaries = tributarySeries(inputs.inflow);
  forcing.solarAzimuth = first(solarPosition.azimuthSeries);
  forcing.solarAltitude = first(solarPosition.altitudeSeries);
  // Computed from the full zenith series, not cut to rows as the angles are.
  forcing.surfaceReflectivity = surfaceReflectivitySeries(solarPosition.zenithSeries);
  return forcing;
}

UnsteadyForcing forcingOnUnsteadySteps(const ForcingSeries& forcing, const Series& axis, const Series& steps) {
  const auto onSteps = [&axis, &steps](const Series& values) { return interpolateLinear(axis, values, steps); };
  // interpolateLinear needs at least one value per axis point, and Inflow.dat may end before the
  // weather does, so tributaries are padded first. The radiation and weather series go in as they
  // are.
  const auto tributary = [&axis, &onSteps](const Series& values) {
    return onSteps(heldToLength(values, axis.size()));
  };
  const TributarySeries& tributaries = forcing.tributaries;
  UnsteadyForcing unsteady;
  unsteady.inflow1Discharge = tributary(tributaries.inflow1Discharge);
  unsteady.upstreamTemperature = onSteps(forcing.upstreamTemperature);
  unsteady.inflow2Discharge = tributary(tributaries.inflow2Discharge);
  unsteady.inflow2Temperature = tributary(tributaries.inflow2Temperature);
  unsteady.inflow3Discharge = tributary(tributaries.inflow3Discharge);
  unsteady.inflow3Temperature = tributary(tributaries.inflow3Temperature);
  unsteady.directRadiation = onSteps(forcing.directRadiation);
  unsteady.diffuseRadiation = onSteps(forcing.diffuseRadiation);
  unsteady.airTemperature = onSteps(forcing.airTemperature);
  unsteady.relativeHumidity = onSteps(forcing.relativeHumidity);
  unsteady.cloudCover = onSteps(forcing.cloudCover);
  unsteady.windSpeed = onSteps(forcing.windSpeed);
  unsteady.bedTemperature = onSteps(forcing.bedTemperature);
  return unsteady;
}

LateralInflows lateralInflows(const UnsteadyForcing& forcing, const std::array<double, 3>& inflowNodes,
                              const UnsteadySpacing& spacing) {
  const auto nodes = static_cast<std::size_t>(spacing.nodeCount);
  const auto steps = static_cast<std::size_t>(spacing.stepCount);
  LateralInflows inflows;
  // Nodes without a tributary keep these zeros for the whole run.
  inflows.discharge.assign(nodes, Series(steps, 0.0));
  inflows.temperature.assign(nodes, Series(steps, 0.0));
  // Index 1 is inflow 2 and index 2 is inflow 3; the node number of inflow 1 is not used here.
  // With a distance step of 10, node 25 gives row 2.
  const int32_t row2 = unsteadyNodeOfInflow(inflowNodes[1], spacing.distanceStep);
  const int32_t row3 = unsteadyNodeOfInflow(inflowNodes[2], spacing.distanceStep);
  placeInflow(row2, spacing.nodeCount, forcing.inflow2Discharge, forcing.inflow2Temperature, inflows);
  // Nodes 21 and 27 with a distance step of 10 both fall on row 2, which then holds inflow 3
  // alone.
  placeInflow(row3, spacing.nodeCount, forcing.inflow3Discharge, forcing.inflow3Temperature, inflows);
  return inflows;
}

UnsteadySun sunOnUnsteadySteps(const ForcingSeries& forcing, const Series& axis, const Series& steps) {
  UnsteadySun sun;
  // The reflectivity may have more rows than the axis has points; the axis decides which of them
  // are read.
  sun.surfaceReflectivity = interpolateLinear(axis, forcing.surfaceReflectivity, steps);
  sun.solarAzimuth = interpolateLinear(axis, forcing.solarAzimuth, steps);
  sun.solarAltitude = interpolateLinear(axis, forcing.solarAltitude, steps);
  return sun;
}

}  // namespace calvora
