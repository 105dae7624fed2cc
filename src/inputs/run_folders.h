// The folders a run reads from and writes to, checked before any input file is read:
// the input folder must exist, and the output folder must exist and take a new file
// (a probe file is created and removed). A failure throws InputError naming the folder.
#pragma once

#include "markup/config_file.h"

namespace calvora {

void checkRunFolders(const ConfigFile& config);

}  // namespace calvora
