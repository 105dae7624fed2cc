/*
 * Sums the inflows that have entered the channel by a given node and refuses a total that is not
 * positive, so a caller receives only a discharge above zero.
 */
#include "physical/physical_hydraulics.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "base/input_error.h"
#include "base/number_format.h"

namespace calvora {

double nodeDischarge(const PhysicalReach& reach, double upstreamDischarge,
                     const std::array<double, 2>& tributaryDischarge, std::size_t node, double hour,
                     double sourcesAbove) {
  double q = upstreamDischarge + reach.groundwaterAccretion[node];
  for (std::size_t j = 0; j < 2; ++j) {
    if (static_cast<std::size_t>(reach.tributaryNode[j]) <= node) q += tributaryDischarge[j];
  }
  if (sourcesAbove != 0.0) q += sourcesAbove;
  // Written as a negated comparison so that a NaN total is refused along with zero and negative
  // ones.
  if (!(q > 0.0)) {
    // Whole hours are named as forcing rows counted from 1: hour 3 reads as row 4, while 3.5 stays
    // an hour.
    const std::string when = hour == std::floor(hour) ? "in forcing row " + numberText(hour + 1.0)
                                                      : "at hour " + numberText(hour) + " of the run";
    throw InputError("The discharge at node " + std::to_string(node) + " " + when + " is " + numberText(q) +
                     " m3/s (Inflow.dat inflows 1 to 3, the growth of GW_Discharge.dat and the sources file); the "
                     "physical scheme "
                     "needs water flowing downstream at every node.");
  }
  return q;
}

}  // namespace calvora
