// The functions of Debian's libnetcdf that the NetCDF results use, loaded when a run first
// asks for a NetCDF file, so that every other run starts without the library and its
// dependencies (HDF5 and more) in its address space.
#pragma once

#include <netcdf.h>

namespace calvora {

struct NetcdfLibrary {
  decltype(&::nc_create) create;
  decltype(&::nc_close) close;
  decltype(&::nc_def_dim) defineDimension;
  decltype(&::nc_def_var) defineVariable;
  decltype(&::nc_def_var_chunking) defineChunking;
  decltype(&::nc_set_var_chunk_cache) setChunkCache;
  decltype(&::nc_put_att_text) putText;
  decltype(&::nc_enddef) endDefinitions;
  decltype(&::nc_put_var_double) putVariable;
  decltype(&::nc_put_var1_double) putValue;
  decltype(&::nc_put_vara_double) putSlab;
  decltype(&::nc_strerror) errorText;
};

// Throws InputError when the library or one of its functions cannot be found.
const NetcdfLibrary& netcdfLibrary();

}  // namespace calvora
