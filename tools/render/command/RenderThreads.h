#pragma once
// The grade's threads are the host's: a thread the host could not start
// (no memory for its stack under an address-space limit) fails the plug-in's
// multiThread call, and with it the render.
#include "host/Host.h"

namespace varnel::render {

// Throws "not enough memory to start its threads (<count> for the
// <width>x<height> frame: <the system's words>)" when one of the render's
// threads could not be started.
void requireThreadsStarted(const host::Host& host, int width, int height);

}  // namespace varnel::render
