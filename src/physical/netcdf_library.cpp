/*
 * Loads the NetCDF library with dlopen on first use and fills a table of typed function pointers.
 * netcdfLibrary() keeps the table that load() returns and hands out the same one afterwards;
 * load() fetches each entry through symbol(), which throws on a missing name, so callers never see
 * a partly filled table.
 */
#include "physical/netcdf_library.h"

#include <dlfcn.h>

#include <string>

#include "base/input_error.h"

namespace calvora {

namespace {

// The cast takes its type from the struct member, so the compiler cannot notice a name paired with
// the wrong member.
template <typename Function>
Function symbol(void* library, const char* name) {
  void* address = dlsym(library, name);
  if (address == nullptr) {
    throw InputError(std::string("The NetCDF library has no function ") + name + "; the NetCDF results need libnetcdf 4.");
  }
  return reinterpret_cast<Function>(address);
}

NetcdfLibrary load() {
  void* library = nullptr;
  for (const char* name : {"libnetcdf.so.19", "libnetcdf.so"}) {
    // RTLD_NOW resolves the library's own function references here, so an unresolved one fails at
    // loading, not in a later call.
    library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (library != nullptr) break;
  }
  if (library == nullptr) {
    throw InputError("The NetCDF library (libnetcdf.so) could not be loaded; the NetCDF results need it "
                     "(Debian: apt-get install libnetcdf-dev).");
  }
  NetcdfLibrary f{};
  f.create = symbol<decltype(f.create)>(library, "nc_create");
  f.close = symbol<decltype(f.close)>(library, "nc_close");
  f.defineDimension = symbol<decltype(f.defineDimension)>(library, "nc_def_dim");
  f.defineVariable = symbol<decltype(f.defineVariable)>(library, "nc_def_var");
  f.defineChunking = symbol<decltype(f.defineChunking)>(library, "nc_def_var_chunking");
  f.setChunkCache = symbol<decltype(f.setChunkCache)>(library, "nc_set_var_chunk_cache");
  f.putText = symbol<decltype(f.putText)>(library, "nc_put_att_text");
  f.endDefinitions = symbol<decltype(f.endDefinitions)>(library, "nc_enddef");
  f.putVariable = symbol<decltype(f.putVariable)>(library, "nc_put_var_double");
  f.putValue = symbol<decltype(f.putValue)>(library, "nc_put_var1_double");
  f.putSlab = symbol<decltype(f.putSlab)>(library, "nc_put_vara_double");
  f.errorText = symbol<decltype(f.errorText)>(library, "nc_strerror");
  return f;  // the library stays loaded for the process
}

}  // namespace

const NetcdfLibrary& netcdfLibrary() {
  // If load() throws, the static stays uninitialised and the next call tries again.
  static const NetcdfLibrary library = load();
  return library;
}

}  // namespace calvora
