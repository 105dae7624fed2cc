// What the readers print and log, in the loader's order, when the input folder holds
// none of the ten input files.
#pragma once

#include <string>

namespace calvora::testing {

inline const std::string kMissingFilesConsole =
    "Cannot find SolarRadiation.dat file\n"
    "Weather.dat could not be opened!\n"
    "Cannot find DEM.txt file\n"
    "Shading.dat could not be opened!\n"
    "Morphology.dat could not be opened!\n"
    "Time.dat could not be opened!\n"
    "GW_Discharge.dat could not be opened!\n"
    "BedData.dat could not be opened!\n"
    "ShadingPercent.dat could not be opened!\n"
    "Inflow.dat could not be opened!\n";

inline const std::string kMissingFilesLog =
    "Cannot find SolarRadiation.dat file needed to run simulation.\n"
    "Cannot find DEM.txt file needed to run simulation.\n"
    "Cannot find Morphology.dat file needed to run simulation.\n"
    "Cannot find GW_Discharge.dat file needed to run simulation.\n"
    "Cannot find BedData.dat file needed to run simulation.\n"
    "Cannot find Inflow.dat file needed to run simulation.\n";

}  // namespace calvora::testing
