// Numbers and pointers as text, for records and misuse messages.
#pragma once

#include <string>

namespace varnel::host {

// The shortest text that reads back as the same double.
std::string formatDouble(double value);
std::string formatPointer(const void* pointer);

}  // namespace varnel::host
