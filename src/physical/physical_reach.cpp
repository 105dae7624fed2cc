/*
 * Builds the PhysicalReach by bringing the values of the input files from the distances of their
 * rows to the distances of the nodes. buildPhysicalReach computes the node distances and passes
 * them to separate builders for the channel, the groundwater and bed, and the shading, then places
 * the tributaries; each fills its own members of the same reach. The overload with a terrain grid
 * runs all that first and then adds the horizons. The channel and sediment depth checks look at
 * node values, not file rows, because extrapolation can leave the valid range.
 */
#include "physical/physical_reach.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "base/input_error.h"
#include "base/number_format.h"
#include "base/truncation.h"
#include "inputs/record_layout.h"
#include "model/interpolation.h"
#include "model/reach_setup.h"
#include "model/sediment.h"

namespace calvora {

namespace {

std::string text(double value) { return numberText(value); }

Series nodeDistances(int32_t nodeCount, double nodeLength) {
  Series x(static_cast<std::size_t>(nodeCount));
  // Multiplied, not summed step by step, so rounding does not build up along the reach. The
  // distances ascend, which nodeTerrainCells relies on.
  for (int32_t i = 0; i < nodeCount; ++i) x[static_cast<std::size_t>(i)] = i * nodeLength;
  return x;
}

// Whether Morphology.dat gives Manning's n (column 10 positive on every row) or leaves
// it to the fit (0 on every row); a mix, or a value neither positive nor 0, is refused.
bool givesManningRoughness(const MorphologyData& m) {
  const Series n = dataRows(m.manningRoughness, m.rowCount);
  // The first row decides which case holds and the loop holds the other rows to it. Without rows
  // the answer is false and the roughness is fitted.
  const bool given = !n.empty() && n.front() > 0.0;
  for (std::size_t r = 0; r < n.size(); ++r) {
    const bool positive = n[r] > 0.0 && std::isfinite(n[r]);
    // With 0.03 first, a later 0, negative, infinite or NaN value fails the first test; with 0
    // first, a later 0.03 fails it too. A first row of -0.02 or NaN counts as not given and fails
    // the second test.
    if (positive != given || (!given && n[r] != 0.0)) {
      throw InputError("Morphology.dat " + dataRowLineText(m, static_cast<int32_t>(r + 1)) +
                       ", column 10: Manning's n is " + text(n[r]) + " where " + dataRowLineText(m, 1) + " " +
                       (given ? "gives " + text(n.front()) : std::string("leaves 0 (fitted)")) +
                       "; the physical scheme takes n from column 10 when it is positive on every row, and fits "
                       "it to the reference depth and discharge when it is 0 on every row.");
    }
  }
  return given;
}

void buildChannel(const MorphologyData& m, const Series& x, PhysicalReach& reach) {
  const Series distances = dataRows(m.distance, m.rowCount);
  const auto at = [&](const Series& column) { return interpolateLinear(distances, dataRows(column, m.rowCount), x); };
  const Series width = at(m.bottomWidth), side = at(m.sideSlope), depth = at(m.referenceDepth);
  const Series discharge = at(m.referenceDischarge);
  reach.bedSlope = at(m.bedSlope);
  reach.section.resize(x.size());
  reach.roughness.resize(x.size());
  if (givesManningRoughness(m)) {
    reach.roughness = at(m.manningRoughness);
    for (std::size_t i = 0; i < x.size(); ++i) {
      const std::string where = "Morphology.dat: at node " + std::to_string(i) + " (" + text(x[i]) + " m) ";
      // The tests are negated comparisons so that NaN, which compares false, is refused as well. A
      // width of 0 with a positive side slope (a triangle) passes, and so does a positive width
      // with side slope 0 (a rectangle).
      if (!(width[i] >= 0.0) || !(side[i] >= 0.0) || !(width[i] + side[i] > 0.0)) {
        throw InputError(where + "the trapezoid of bottom width " + text(width[i]) + " m and side slope " +
                         text(side[i]) + " holds no water; the physical scheme needs a bottom width and side slope "
                         "not below 0, not both 0.");
      }
      if (!(reach.bedSlope[i] > 0.0)) {
        throw InputError(where + "the bed slope is " + text(reach.bedSlope[i]) +
                         "; Manning's normal depth needs a positive bed slope.");
      }
      reach.section[i] = Trapezoid{width[i], side[i]};
    }
    return;
  }
  for (std::size_t i = 0; i < x.size(); ++i) {
    const std::string where = "Morphology.dat: at node " + std::to_string(i) + " (" + text(x[i]) + " m) ";
    // The area at the reference depth is (width + side * depth) * depth: 4 m, 2 and 0.5 m give 5 *
    // 0.5 = 2.5 m2. The depth is also tested by itself, since a negative one can give a positive
    // product: width 1, side 2 and depth -1 make (-1) * (-1) = 1.
    if (!(width[i] >= 0.0) || !(side[i] >= 0.0) || !(depth[i] > 0.0) ||
        !((width[i] + side[i] * depth[i]) * depth[i] > 0.0)) {
      throw InputError(where + "the trapezoid of bottom width " + text(width[i]) + " m, side slope " +
                       text(side[i]) + " and reference depth " + text(depth[i]) +
                       " m has no positive area; the physical scheme needs a bottom width and side slope not "
                       "below 0 and a positive area at the reference depth.");
    }
    if (!(reach.bedSlope[i] > 0.0)) {
      throw InputError(where + "the bed slope is " + text(reach.bedSlope[i]) +
                       "; Manning's normal depth needs a positive bed slope.");
    }
    if (!(discharge[i] > 0.0)) {
      throw InputError(where + "the reference discharge is " + text(discharge[i]) +
                       " m3/s; the roughness is fitted to a positive reference discharge.");
    }
    reach.section[i] = Trapezoid{width[i], side[i]};
    reach.roughness[i] = fittedRoughness(reach.section[i], reach.bedSlope[i], depth[i], discharge[i]);
  }
}

void buildGroundwaterAndBed(const ModelInputs& inputs, const Series& x, PhysicalReach& reach) {
  const GroundwaterData& g = inputs.groundwater;
  const Series gDistances = dataRows(g.distance, g.rowCount);
  const Series gDischarge = dataRows(g.discharge, g.rowCount);
  const Series stream = interpolateLinear(gDistances, gDischarge, x);
  const double atStart = interpolateLinear(gDistances, gDischarge, 0.0);
  reach.groundwaterAccretion.resize(x.size());
  // Only the gain since distance 0 counts: with a groundwater discharge of 3.0 there and 3.2 at a
  // node, the node's accretion is 0.2. It is negative where the discharge falls below its value at
  // 0.
  for (std::size_t i = 0; i < x.size(); ++i) reach.groundwaterAccretion[i] = stream[i] - atStart;

  const BedData& bed = inputs.bed;
  const Series distances = dataRows(bed.distance, bed.rowCount);
  reach.groundwaterTemperature = interpolateLinear(distances, dataRows(bed.groundwaterTemperature, bed.rowCount), x);
  reach.sedimentDepth = interpolateLinear(distances, dataRows(bed.sedimentDepth, bed.rowCount), x);
  Series classes;
  for (const std::string& name : dataRows(bed.sedimentType, bed.rowCount)) {
    // Every row's class must be known, even one that no node lies nearest to, since classes needs
    // an entry for each distance.
    const std::optional<double> value = sedimentClassConductivity(name);
    if (!value) {
      throw InputError("BedData.dat: unknown sediment class \"" + name +
                       "\"; the classes are clay, sand, gravel and cobbles, in lower case.");
    }
    classes.push_back(*value);
  }
  // The nearest row is taken so that a node has the conductivity of one class and not a blend of
  // two.
  reach.bedConductivity = nearestValues(distances, classes, x);
  for (std::size_t i = 0; i < x.size(); ++i) {
    // Extrapolation can bring the depth to 0 though every row is positive: 1.0 m at 0 m and 0.5 m
    // at 100 m give 0 at 200 m.
    if (!(reach.sedimentDepth[i] > 0.0)) {
      throw InputError("BedData.dat: the sediment depth at node " + std::to_string(i) + " is " +
                       text(reach.sedimentDepth[i]) + " m; bed conduction divides by a positive depth.");
    }
  }
}

// Canopy.dat's density of each bank at the nodes, kDefaultCanopyDensity without the
// file. One data row holds for the whole reach.
std::array<Series, 2> canopyDensities(const CanopyData& c, const Series& x) {
  const Series distances = dataRows(c.distance, c.rowCount);
  const std::array<Series, 2> columns = {dataRows(c.firstBankDensity, c.rowCount),
                                         dataRows(c.secondBankDensity, c.rowCount)};
  std::array<Series, 2> densities;
  for (std::size_t side = 0; side < 2; ++side) {
    if (distances.empty()) {
      densities[side].assign(x.size(), kDefaultCanopyDensity);
    } else if (distances.size() == 1) {
      densities[side].assign(x.size(), columns[side][0]);
    } else {
      densities[side] = interpolateLinear(distances, columns[side], x);
      // Densities of 0.6 at 0 m and 0.9 at 100 m would give 1.2 at 200 m; the clamp makes it 1.
      for (double& d : densities[side]) d = std::clamp(d, 0.0, 1.0);  // extrapolated beyond the rows
    }
  }
  return densities;
}

void buildShading(const ModelInputs& inputs, const Series& x, PhysicalReach& reach) {
  const ShadingData& s = inputs.shading;
  const Series distances = dataRows(s.distance, s.rowCount);
  const auto at = [&](const Series& column) { return interpolateLinear(distances, dataRows(column, s.rowCount), x); };
  reach.groundElevation = at(s.groundElevation);
  reach.channelAzimuth = at(s.channelAzimuth);
  // Index 0 is the first bank and 1 the second in fileBanks, densities and reach.banks alike; the
  // loop below depends on this shared order.
  const std::array<const BankObstacleSeries*, 2> fileBanks = {&s.firstBank, &s.secondBank};
  std::array<Series, 2> densities = canopyDensities(inputs.canopy, x);
  for (std::size_t side = 0; side < 2; ++side) {
    BankObstacleSeries v;
    // Each obstacle quantity is interpolated as a column over all nodes; bankObstaclesAt then
    // gathers the values of node i into one record, the layout the reach keeps.
    for (Series BankObstacleSeries::*quantity : kBankObstaclesInFileOrder) {
      v.*quantity = at(fileBanks[side]->*quantity);
    }
    BankSideOfReach& bank = reach.banks[side];
    bank.obstacles.resize(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) bank.obstacles[i] = bankObstaclesAt(v, i);
    bank.canopyDensity = std::move(densities[side]);
  }
  const ShadingPercentData& p = inputs.shadingPercent;
  const Series percentDistances = dataRows(p.distance, p.rowCount);
  reach.shadeFraction = interpolateLinear(percentDistances, dataRows(p.shadeFraction, p.rowCount), x);
  reach.percentSkyView = interpolateLinear(percentDistances, dataRows(p.skyViewFactor, p.rowCount), x);
}

// The terrain cell of each node in a grid of rowCount x columnCount (row-major index):
// the row and column (1-based) of the last Morphology.dat row at or upstream of the node
// (the first row for nodes upstream of it). A cell outside the grid is refused.
std::vector<std::size_t> nodeTerrainCells(const MorphologyData& m, const Series& x, int32_t rowCount,
                                          int32_t columnCount) {
  const Series distances = dataRows(m.distance, m.rowCount);
  const Series siteRows = dataRows(m.terrainRow, m.rowCount);
  const Series siteColumns = dataRows(m.terrainColumn, m.rowCount);
  Series rows(x.size()), columns(x.size());
  // The cursor only moves forward, so the rows are walked once for all nodes; this needs node and
  // row distances in ascending order. With rows at 0, 50 and 100 m, a node at 60 m takes the row
  // at 50 m and a node at 100 m the row at 100 m.
  std::size_t cursor = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    while (cursor + 1 < distances.size() && distances[cursor + 1] <= x[i]) ++cursor;
    rows[i] = siteRows[cursor];
    columns[i] = siteColumns[cursor];
  }
  std::vector<std::size_t> cells(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) {
    const std::optional<std::size_t> cell = terrainCellIndex(rows[i], columns[i], rowCount, columnCount);
    if (!cell) {
      throw InputError("Morphology.dat: node " + std::to_string(i) + " lies in terrain cell row " + text(rows[i]) +
                       ", column " + text(columns[i]) + ", outside the DEM.txt grid of " +
                       std::to_string(rowCount) + " rows and " + std::to_string(columnCount) +
                       " columns; shading method 1 reads the terrain's horizon around every node's cell.");
    }
    cells[i] = *cell;
  }
  return cells;
}

// The terrain's horizon of every node's cell, computed once per cell.
void buildTerrainHorizons(const ModelInputs& inputs, const TerrainGrid& terrain, const Series& x,
                          PhysicalReach& reach) {
  const std::vector<std::size_t> cells = nodeTerrainCells(inputs.morphology, x, terrain.rowCount, terrain.columnCount);
  std::map<std::size_t, std::size_t> horizonOfCell;
  reach.horizonOfNode.resize(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) {
    // The index offered is the place the next horizon will take. emplace leaves an existing entry
    // alone, so cells 7, 7, 9 give the nodes horizons 0, 0, 1 and only two are computed. Each
    // added entry needs its push_back, or later indices would point at the wrong horizon.
    const auto [found, added] = horizonOfCell.emplace(cells[i], reach.terrainHorizons.size());
    if (added) {
      const auto columns = static_cast<std::size_t>(terrain.columnCount);
      // Splits the row-major index into a row and column counted from 0: in a grid of 10 columns,
      // cell 23 is row 2, column 3.
      reach.terrainHorizons.push_back(terrainHorizon(terrain, cells[i] / columns, cells[i] % columns));
    }
    reach.horizonOfNode[i] = found->second;
  }
}

// Inflow.dat's node numbers are distances in metres: a tributary enters the cell whose
// centre lies at or upstream of it (on 1 m cells, the node its number truncates to).
void placeTributaries(const InflowData& inflow, int32_t nodeCount, PhysicalReach& reach) {
  if (!hasInflowNodeRow(inflow)) throw InputError("Inflow.dat has no data row with the node numbers of the inflows.");
  const std::array<double, 3> numbers = inflowNodeNumbers(inflow);
  const double distances[] = {numbers[1], numbers[2]};
  for (std::size_t k = 0; k < 2; ++k) {
    const double cell = distances[k] / reach.nodeLength;
    // NaN is refused by this form of the test too. It comes before the truncation, so the node
    // stored lies in 0 to nodeCount - 1: on 10 m cells a distance of 25 m gives 2.5 and so node 2,
    // whose centre is at 20 m.
    if (!(cell >= 0.0 && cell < nodeCount)) {
      const std::string extent = reach.nodeLength == 1.0
                                     ? "node " + text(distances[k]) + ", outside the nodes 0 to " +
                                           std::to_string(nodeCount - 1) + " of the reach."
                                     : text(distances[k]) + " m, outside the reach's " + text(nodeCount * reach.nodeLength) +
                                           " m of cells.";
      throw InputError("Inflow.dat " + dataRowLineText(inflow, kInflowNodeDataRow) + ", column " +
                       std::to_string(5 + 2 * k) + ": inflow " +
                       std::to_string(k + 2) + " enters at " + extent);
    }
    reach.tributaryNode[k] = truncateToInt32(cell);
  }
}

}  // namespace

void checkTerrainCellsOfReach(const ModelInputs& inputs, int32_t nodeCount, double nodeLength) {
  // The cells are discarded; the call is made for its exception. The build uses the same function,
  // so both judge a node alike.
  nodeTerrainCells(inputs.morphology, nodeDistances(nodeCount, nodeLength), inputs.dem.rowCount,
                   inputs.dem.columnCount);
}

std::vector<std::string> tributaryNodeWarnings(const InflowData& inflow, double nodeLength) {
  std::vector<std::string> warnings;
  if (!hasInflowNodeRow(inflow) || nodeLength != 1.0) return warnings;
  const std::array<double, 3> numbers = inflowNodeNumbers(inflow);
  const double nodes[] = {numbers[1], numbers[2]};
  for (std::size_t k = 0; k < 2; ++k) {
    const double node = nodes[k];
    // NaN never equals its truncated self and would be reported as a fraction, hence the finite
    // test; placeTributaries refuses such a number. 12.7 gives a warning that node 12 is taken,
    // 12.0 gives none.
    if (!std::isfinite(node) || node == std::trunc(node)) continue;
    warnings.push_back("Warning: Inflow.dat " + dataRowLineText(inflow, kInflowNodeDataRow) + ", column " + std::to_string(5 + 2 * k) +
                       ": inflow " + std::to_string(k + 2) + " enters at node " + text(node) +
                       "; the physical scheme's nodes are whole metres, it takes node " +
                       std::to_string(truncateToInt32(node)) + ".");
  }
  return warnings;
}

PhysicalReach buildPhysicalReach(const ModelInputs& inputs, int32_t nodeCount, double nodeLength) {
  PhysicalReach reach;
  reach.nodeCount = nodeCount;
  // Must be set before placeTributaries runs, which divides the inflow distances by it.
  reach.nodeLength = nodeLength;
  const Series x = nodeDistances(nodeCount, reach.nodeLength);
  buildChannel(inputs.morphology, x, reach);
  buildGroundwaterAndBed(inputs, x, reach);
  buildShading(inputs, x, reach);
  placeTributaries(inputs.forcingAsWritten.inflow, nodeCount, reach);
  return reach;
}

PhysicalReach buildPhysicalReach(const ModelInputs& inputs, const TerrainGrid& terrain, int32_t nodeCount,
                                 double nodeLength) {
  // The other inputs are checked here first, so a refused one costs no horizon computation.
  PhysicalReach reach = buildPhysicalReach(inputs, nodeCount, nodeLength);
  buildTerrainHorizons(inputs, terrain, nodeDistances(nodeCount, nodeLength), reach);
  return reach;
}

}  // namespace calvora
