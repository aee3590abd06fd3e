#pragma once
// Loading the plug-in's bundle. Under an address-space limit the dynamic
// loader says "failed to map segment from shared object", which is also
// what it says for a file system mounted noexec, and no errno is left.
#include "host/Bundle.h"
#include "host/Host.h"

#include <string>

namespace varnel::render {

// The bundle loaded into the host. A mapping the loader could not make, on a
// file system that lets code run, throws "not enough memory to load the
// bundle '<path>' (<the loader's words>)"; any other failure is thrown as
// the host said it.
host::Bundle& loadBundle(host::Host& host, const std::string& bundlePath);

}  // namespace varnel::render
