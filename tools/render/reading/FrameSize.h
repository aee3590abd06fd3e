#pragma once
// Refusing a frame too big for this machine's memory, before anything of
// that size is allocated.
#include <string>

namespace varnel::render {

// Throws std::runtime_error naming what (the user's path or "the chart"),
// its size in pixels and the memory it needs in GiB.
void requireFrameFits(const std::string& what, long long width, long long height);

}  // namespace varnel::render
