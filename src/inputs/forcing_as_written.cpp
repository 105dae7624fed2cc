#include "inputs/forcing_as_written.h"

#include "base/result_file.h"
#include "base/silent_reporter.h"
#include "inputs/readers.h"

namespace calvora {

ForcingAsWritten readForcingAsWritten(const ConfigFile& config) {
  SilentReporter quiet;  // the legacy reading of the same files has given their messages
  ForcingAsWritten forcing;
  forcing.solarRadiation = readSolarRadiationAsWrittenAt(joinPath(config.inputFolder(), "SolarRadiation.dat"),
                                                         config.startDate(), config.endDate(), quiet);
  forcing.inflow = readInflowAsWrittenAt(joinPath(config.inputFolder(), "Inflow.dat"), quiet);
  return forcing;
}

}  // namespace calvora
