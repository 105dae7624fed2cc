/*
 * Builds the help text from fixed passages and from the tables of parameters and configuration
 * attributes, so a new table entry shows up in the help without a change here. The text is only
 * returned; main prints it and ends before the log is opened or a folder is locked.
 */
#include "app/program_text.h"

#include "base/number_format.h"
#include "markup/config_attributes.h"
#include "physical/physical_parameters.h"

namespace calvora {

std::string helpText() {
  std::string text =
      "Usage: calvora [CONFIG.xml]\n"
      "       calvora CONFIG.xml [--set NAME=VALUE]... [--parameters FILE]...\n"
      "       calvora --help | -h | --version\n"
      "\n"
      "Models the water temperature along a river reach. Reads the configuration CONFIG.xml\n"
      "(asked for on the console when not given) and the ten input files of its input folder,\n"
      "writes the result files to its output folder and the run's messages to log.txt in the\n"
      "working folder, then waits for a key press when its input is a terminal.\n"
      "\n"
      "A run of the physical scheme (methodology 4) takes parameters on top of its input\n"
      "files: --set NAME=VALUE, or --parameters FILE (lines NAME,VALUE after the header\n"
      "name,value, as calvora-calibrate writes its best values); a later one overrides an\n"
      "earlier one. Names, meanings and ranges:\n";
  for (const PhysicalParameterDefinition& p : physicalParameterDefinitions()) {
    // The space is joined to the unit, so that a parameter without one has its closing bracket
    // directly after the upper limit.
    const std::string unit = *p.unit == '\0' ? "" : std::string(" ") + p.unit;
    text += "  " + std::string(p.name) + " (" + numberText(p.lower) + " to " + numberText(p.upper) + unit + "): " +
            p.meaning + "\n";
  }
  text += "\n";
  text += configurationHelp();
  // These lines are written by hand, not taken from a table: they must be kept in step with
  // completedRunStatus and with the values main returns.
  text +=
      "\n"
      "Exit status:\n"
      "  1  the run completed and every result file was written (methodologies 1 to 3)\n"
      "  0  the same for methodology 4, the physical scheme; and --help, -h, --version\n"
      "  2  any other ending: the configuration could not be read, the run was refused\n"
      "     (log.txt ends with \"Simulation could not be run. \" and the reason), the lengths\n"
      "     of Weather.dat and SolarRadiation.dat do not match, the methodology code is\n"
      "     wrong, or a result file could not be written\n";
  return text;
}

// Carries its own line end, because main passes it to the console as it is.
const std::string_view kVersionText = "calvora 1.0\n";

}  // namespace calvora
