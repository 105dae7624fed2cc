// The reach as the physical scheme sees it, built once from the inputs before the run
// and read-only afterwards: node i (a cell) is centred i cell lengths downstream of the
// upstream end and stands for the cell length of channel around it (1 m unless the
// configuration chooses another). Every reach file is interpolated linearly between its
// rows at the cell centres (the sediment class: the nearer row), extrapolated beyond them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/series.h"
#include "fluxes/node_fluxes.h"
#include "inputs/model_inputs.h"
#include "physical/trapezoid.h"
#include "sun/terrain_grid.h"
#include "sun/terrain_horizon.h"

namespace calvora {

// The canopy density of a bank's vegetation where Canopy.dat does not give one: a dense
// riparian stand.
inline constexpr double kDefaultCanopyDensity = 0.8;

// One bank side of every node: obstacles (Shading.dat) and the canopy density of its
// vegetation (Canopy.dat, 0 .. 1).
struct BankSideOfReach {
  std::vector<BankObstacles> obstacles;
  Series canopyDensity;
};

struct PhysicalReach {
  int32_t nodeCount = 0;
  double nodeLength = 1.0;  // m, the cell length

  std::vector<Trapezoid> section;  // Morphology.dat columns 4 and 12
  Series bedSlope;                 // column 7
  Series roughness;                // Manning's n fitted to columns 5 and 6

  // Groundwater: Q_gw(x_i) - Q_gw(0) of GW_Discharge.dat, and the temperature of the
  // water it brings (BedData.dat column 4).
  Series groundwaterAccretion;
  Series groundwaterTemperature;

  // Bed conduction: sediment depth (BedData.dat column 3) and the conductivity of the
  // sediment class.
  Series sedimentDepth, bedConductivity;

  Series groundElevation;  // Shading.dat column 17, m
  Series channelAzimuth;   // Shading.dat column 18, rad
  std::array<BankSideOfReach, 2> banks;  // first (right bank looking downstream), second
  Series shadeFraction, percentSkyView;  // ShadingPercent.dat
  // The terrain's horizon around each node's cell (shading method 1), one per cell:
  // node i sees terrainHorizons[horizonOfNode[i]]. Both empty without a grid.
  std::vector<TerrainHorizon> terrainHorizons;
  std::vector<std::size_t> horizonOfNode;

  // Cells at which inflows 2 and 3 of Inflow.dat enter.
  std::array<int32_t, 2> tributaryNode{0, 0};
};

// Builds the reach of nodeCount cells of nodeLength m, without the terrain's shade (shading
// method 2), or with the horizons of the terrain grid around each cell (shading method 1).
// Throws InputError for what the scheme cannot run on: a trapezoid without positive area at
// the reference depth, a non-positive bed slope or reference discharge, a terrain cell
// outside the grid, a tributary node outside the reach, an unknown sediment class.
PhysicalReach buildPhysicalReach(const ModelInputs& inputs, int32_t nodeCount, double nodeLength);
PhysicalReach buildPhysicalReach(const ModelInputs& inputs, const TerrainGrid& terrain, int32_t nodeCount,
                                 double nodeLength);

// Refuses (InputError) a node of a reach of nodeCount nodes whose terrain cell, as the
// reach assigns them, lies outside DEM.txt's grid: the check before a run with shading
// method 1, before the grid's slopes are computed.
void checkTerrainCellsOfReach(const ModelInputs& inputs, int32_t nodeCount, double nodeLength);

// "Warning: Inflow.dat line <n>, column <c>: ..." for a tributary node number with a
// fractional part: the nodes are whole metres, and the reach takes the node the number
// truncates to. Empty when both numbers are whole, when Inflow.dat has no node row, and
// on cells of another length than 1 m (the numbers are then distances in metres).
std::vector<std::string> tributaryNodeWarnings(const InflowData& inflow, double nodeLength);

}  // namespace calvora
