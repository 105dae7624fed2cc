#include "app/program_text.h"

namespace calvora {

const std::string_view kHelpText =
    "Usage: calvora [CONFIG.xml]\n"
    "       calvora --help | -h | --version\n"
    "\n"
    "Models the water temperature along a river reach. Reads the configuration CONFIG.xml\n"
    "(asked for on the console when not given) and the ten input files of its input folder,\n"
    "writes the result files to its output folder and the run's messages to log.txt in the\n"
    "working folder, then waits for a key press when its input is a terminal.\n"
    "\n"
    "Exit status:\n"
    "  1  the run completed and every result file was written (methodologies 1 to 3)\n"
    "  0  the same for methodology 4, the physical scheme; and --help, -h, --version\n"
    "  2  any other ending: the configuration could not be read, the run was refused\n"
    "     (log.txt ends with \"Simulation could not be run. \" and the reason), the lengths\n"
    "     of Weather.dat and SolarRadiation.dat do not match, the methodology code is\n"
    "     wrong, or a result file could not be written\n";

const std::string_view kVersionText = "calvora 1.0\n";

}  // namespace calvora
