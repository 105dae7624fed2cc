// The calibration section of the report page (calvora-report --calibration FOLDER): the
// objective of every evaluation with the best so far, the parameters with their bounds,
// start, best value and sensitivity, the fit at each station before and after, and the
// observed temperatures against the start's and the best run's at each station.
#pragma once

#include <string>

#include "report/calibration_record.h"

namespace calvora {

std::string calibrationSection(const CalibrationRecord& record);

}  // namespace calvora
