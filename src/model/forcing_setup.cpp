#include "model/forcing_setup.h"

#include <cstddef>

#include "model/grids.h"
#include "model/interpolation.h"

namespace calvora {

namespace {

Series heldToLength(Series values, std::size_t length) {
  if (!values.empty() && values.size() < length) values.resize(length, values.back());
  return values;
}

void placeInflow(int32_t row, int32_t unsteadyNodeCount, const Series& discharge, const Series& temperature,
                 Matrix& dischargeRows, Matrix& temperatureRows) {
  if (row < 0 || row >= unsteadyNodeCount) return;
  dischargeRows[static_cast<std::size_t>(row)] = discharge;
  temperatureRows[static_cast<std::size_t>(row)] = temperature;
}

}  // namespace

Series timeAxisFor(const Series& unsteadySteps, int32_t weatherRowCount, int32_t unsteadyStepCount) {
  Series axis(unsteadySteps.begin(), unsteadySteps.begin() + (weatherRowCount - 1));
  axis.push_back(static_cast<double>(unsteadyStepCount));
  return axis;
}

void buildTimeAxis(ModelState& state) {
  state.timeAxis =
      timeAxisFor(state.inputs.time.unsteadyStep, state.inputs.weather.rowCount, state.unsteadyStepCount);
}

void buildForcingSeries(const ModelState& state, SetupWorkspace& setup) {
  const SolarRadiationData& radiation = state.inputs.solarRadiation;
  const WeatherData& weather = state.inputs.weather;
  const auto rows = static_cast<std::size_t>(radiation.rowCount - 1);
  const auto first = [rows](const Series& column) { return Series(column.begin(), column.begin() + rows); };
  setup.directRadiationSeries = first(radiation.directRadiation);
  setup.diffuseRadiationSeries = first(radiation.diffuseRadiation);
  setup.airTemperatureSeries = first(weather.airTemperature);
  setup.relativeHumiditySeries = first(weather.relativeHumidity);
  setup.windSpeedSeries = first(weather.windSpeed);
  setup.cloudCoverSeries = first(weather.cloudCover);
  setup.upstreamTemperatureSeries = first(weather.upstreamTemperature);
  setup.hourOfDaySeries.assign(weather.hour.begin(), weather.hour.begin() + rows);
  setup.sedimentTemperatureSeries = first(weather.sedimentTemperature);
}

void copySolarAngles(ModelState& state) {
  const auto rows = static_cast<std::size_t>(state.inputs.solarRadiation.rowCount - 1);
  const SolarPosition& sun = state.solarPosition;
  state.solarAzimuth.assign(sun.azimuthSeries.begin(), sun.azimuthSeries.begin() + rows);
  state.solarAltitude.assign(sun.altitudeSeries.begin(), sun.altitudeSeries.begin() + rows);
}

void interpolateForcingToUnsteadySteps(ModelState& state, SetupWorkspace& setup) {
  const Series& axis = state.timeAxis;
  const Series& steps = setup.unsteadyStepIndices;
  const auto onSteps = [&axis, &steps](const Series& values) {
    return interpolateLinear(axis, values, steps);
  };
  const auto tributary = [&axis, &onSteps](const Series& values) {
    return onSteps(heldToLength(values, axis.size()));
  };
  state.inflow1DischargeUnsteady = tributary(setup.inflow1Discharge);
  state.upstreamTemperatureUnsteady = onSteps(setup.upstreamTemperatureSeries);
  state.inflow2DischargeUnsteady = tributary(setup.inflow2Discharge);
  state.inflow2TemperatureUnsteady = tributary(setup.inflow2Temperature);
  state.inflow3DischargeUnsteady = tributary(setup.inflow3Discharge);
  state.inflow3TemperatureUnsteady = tributary(setup.inflow3Temperature);
  setup.directRadiationUnsteady = onSteps(setup.directRadiationSeries);
  setup.diffuseRadiationUnsteady = onSteps(setup.diffuseRadiationSeries);
  setup.airTemperatureUnsteady = onSteps(setup.airTemperatureSeries);
  setup.relativeHumidityUnsteady = onSteps(setup.relativeHumiditySeries);
  setup.cloudCoverUnsteady = onSteps(setup.cloudCoverSeries);
  setup.windSpeedUnsteady = onSteps(setup.windSpeedSeries);
  setup.sedimentTemperatureUnsteady = onSteps(setup.sedimentTemperatureSeries);
}

void buildLateralInflows(ModelState& state, SetupWorkspace& setup) {
  const auto nodes = static_cast<std::size_t>(state.unsteadyNodeCount);
  const auto steps = static_cast<std::size_t>(state.unsteadyStepCount);
  state.lateralInflowDischarge.assign(nodes, Series(steps, 0.0));
  setup.lateralInflowTemperature.assign(nodes, Series(steps, 0.0));
  const int32_t row2 = unsteadyNodeOfInflow(setup.inflowNodes[1], state.distanceStep);
  const int32_t row3 = unsteadyNodeOfInflow(setup.inflowNodes[2], state.distanceStep);
  placeInflow(row2, state.unsteadyNodeCount, state.inflow2DischargeUnsteady, state.inflow2TemperatureUnsteady,
              state.lateralInflowDischarge, setup.lateralInflowTemperature);
  placeInflow(row3, state.unsteadyNodeCount, state.inflow3DischargeUnsteady, state.inflow3TemperatureUnsteady,
              state.lateralInflowDischarge, setup.lateralInflowTemperature);
}

void interpolateSunToUnsteadySteps(ModelState& state, const SetupWorkspace& setup) {
  state.reflectivityUnsteady =
      interpolateLinear(state.timeAxis, state.surfaceReflectivity, setup.unsteadyStepIndices);
  state.solarAzimuthUnsteady =
      interpolateLinear(state.timeAxis, state.solarAzimuth, setup.unsteadyStepIndices);
  state.solarAltitudeUnsteady =
      interpolateLinear(state.timeAxis, state.solarAltitude, setup.unsteadyStepIndices);
}

}  // namespace calvora
