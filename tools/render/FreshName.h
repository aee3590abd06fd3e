#pragma once
// Names no one can guess, for entries that must not exist yet: each is
// made exclusively, and another name is drawn when one is taken.
#include <string>

namespace varnel::render {

// prefix, eight random hexadecimal digits, suffix.
std::string freshName(const std::string& prefix, const std::string& suffix);

}  // namespace varnel::render
