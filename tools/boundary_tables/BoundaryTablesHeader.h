#pragma once
// Builds the two boundary tables and the text of engine/BoundaryTables.h.
#include <string>
#include <vector>

namespace varnel::boundaryTables {

// 361 entries, one per degree of Oklab hue; entry 360 repeats entry 0.
std::vector<double> rec709BoundaryEntries();

// The complete generated header.
std::string boundaryTablesHeaderText();

}  // namespace varnel::boundaryTables
