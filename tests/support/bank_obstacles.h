// Banks of one kind of obstacle for the shade and sky-view tests: an opaque bank of the
// given height (m above the water) at the given distance from the water's edge, or
// trees of that height and distance with nothing else on the bank.
#pragma once

#include "fluxes/node_fluxes.h"

namespace calvora::testing {

inline BankObstacles wall(double height, double distance) {
  BankObstacles o;
  o.bankHeight = height;
  o.bankDistance = distance;
  return o;
}

inline BankObstacles trees(double height, double distance) {
  BankObstacles o;
  o.vegetationHeight = height;
  o.vegetationDistance = distance;
  return o;
}

}  // namespace calvora::testing
