#include "inputs/forcing_as_written.h"

#include <string_view>

#include "base/reporter.h"
#include "base/result_file.h"
#include "inputs/readers.h"

namespace calvora {

namespace {

// The legacy reading of the same files has given their messages already.
class Quiet : public Reporter {
 public:
  void line(std::string_view) override {}
  void console(std::string_view) override {}
  void logLine(std::string_view) override {}
  void logText(std::string_view) override {}
  void flush() override {}
};

}  // namespace

ForcingAsWritten readForcingAsWritten(const ConfigFile& config) {
  Quiet quiet;
  ForcingAsWritten forcing;
  forcing.solarRadiation = readSolarRadiationAsWrittenAt(joinPath(config.inputFolder(), "SolarRadiation.dat"),
                                                         config.startDate(), config.endDate(), quiet);
  forcing.inflow = readInflowAsWrittenAt(joinPath(config.inputFolder(), "Inflow.dat"), quiet);
  return forcing;
}

}  // namespace calvora
