// Writes the boundary tables header: generate_boundary_tables <output file>.
#include <cstdio>
#include <exception>
#include <string>

#include "BoundaryTablesHeader.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output header>\n", argv[0]);
        return 2;
    }
    try {
        const std::string text = varnel::boundaryTables::boundaryTablesHeaderText();
        std::FILE* out = std::fopen(argv[1], "wb");
        if (out == nullptr) {
            std::fprintf(stderr, "cannot write %s\n", argv[1]);
            return 1;
        }
        const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
        if (std::fclose(out) != 0 || !written) {
            std::fprintf(stderr, "writing %s failed\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
