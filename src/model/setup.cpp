/*
 * Builds all that the schemes read, each stage feeding the next: the fine grid fixes the nodes,
 * the reach data are laid on them, and the channel geometry, forcing and flows follow. The
 * explicit scheme also gets an unsteady grid, derived from the finished reach and forcing. Results
 * gather in one ModelSetup, returned at the end, while the reporter announces the stages.
 */
#include "model/setup.h"

#include <utility>

#include "base/run_log.h"
#include "model/forcing_setup.h"
#include "model/grids.h"
#include "model/reach_setup.h"
#include "model/reflectivity.h"
#include "model/sediment.h"
#include "model/volumes.h"

namespace calvora {

namespace {

ReachDescription reachDescription(const ModelInputs& inputs, const FineGrid& grid) {
  const Series& nodes = grid.nodeCoordinates;
  ReachDescription reach;
  reach.discharge = streamDischargeAtNodes(inputs.groundwater, nodes);
  reach.inflowNodes = inflowNodeNumbers(inputs.inflow);
  reach.morphology = morphologyAtNodes(inputs.morphology, nodes);
  reach.bed = bedSedimentAtNodes(inputs.bed, grid);
  reach.shading = shadingAtNodes(inputs.shading, inputs.shadingPercent, grid);
  // Comes after the shading, whose groundElevation[0] it reads.
  reach.bedElevation = bedElevationAtNodes(inputs.morphology, reach.shading.groundElevation[0], nodes);
  return reach;
}

UnsteadyGrid unsteadyGrid(const ModelInputs& inputs, const FineGrid& grid, const ReachDescription& reach,
                          const ForcingSeries& forcing, const UnsteadySpacing& spacing) {
  UnsteadyGrid unsteady;
  // The time axis and the step indices come first, because the forcing and the sun are both
  // interpolated from them.
  unsteady.timeAxis = timeAxisFor(inputs.time.unsteadyStep, inputs.weather, spacing.stepCount);
  unsteady.stepIndices = countingSeries(spacing.stepCount);
  unsteady.forcing = forcingOnUnsteadySteps(forcing, unsteady.timeAxis, unsteady.stepIndices);
  unsteady.reach = reachOnUnsteadyNodes(reach, spacing);
  // Takes the inflow series already interpolated to the unsteady steps, so unsteady.forcing must
  // be filled before this call.
  unsteady.lateralInflows = lateralInflows(unsteady.forcing, reach.inflowNodes, spacing);
  unsteady.sun = sunOnUnsteadySteps(forcing, unsteady.timeAxis, unsteady.stepIndices);
  unsteady.bedMaterial = bedMaterialOnUnsteadyNodes(inputs.bed, grid, spacing);
  unsteady.nodeDistances = unsteadyNodeDistances(spacing);
  return unsteady;
}

}  // namespace

ModelSetup runSetup(const ModelInputs& inputs, const SolarPosition& solarPosition, const RunSettings& settings,
                    Reporter& reporter) {
  const ConfigFile& config = inputs.config;
  ModelSetup setup;
  setup.grid = buildFineGrid(config, reporter);

  reporter.line("Interpolating longitudinal data in space...");
  // A reference into setup, so the stages below that fill reach complete the returned value
  // itself.
  ReachDescription& reach = setup.reach;
  reach = reachDescription(inputs, setup.grid);
  reporter.console("...done!\n\n");

  reporter.line("Interpolating temporal data in time...");
  const bool explicitScheme = settings.methodology == Methodology::explicitUnsteady;
  const double explicitRoughness = explicitScheme ? config.explicitMethodRoughness() : 0.0;
  // Needs morphology and discharge from reachDescription, and supplies the flowArea that nodeFlows
  // reads below.
  reach.geometry = channelGeometry(reach.morphology, reach.discharge, settings.methodology, explicitRoughness);
  setup.unsteadySpacing = unsteadySpacing(config, setup.grid.nodeCount, setup.grid.timeStepCount);
  setup.forcing = forcingSeries(inputs, solarPosition);
  reporter.console("...done!\n");

  // Only the explicit scheme reads the unsteady grid: the fine-grid schemes neither need
  // its time axis, tributaries and time step nor pay for its matrices.
  if (explicitScheme) {
    // Runs last of the interpolations, since it reads reach, the forcing and the spacing; for
    // other schemes setup.unsteady is not assigned here.
    setup.unsteady = unsteadyGrid(inputs, setup.grid, reach, setup.forcing, setup.unsteadySpacing);
  }

  reporter.line("Computing volumes of nodes, discharge rates and groundwater inflow rates...");
  reach.flows = nodeFlows(setup.grid, reach.discharge, reach.geometry.flowArea);
  reporter.console("...done!\n");
  return setup;
}

}  // namespace calvora
