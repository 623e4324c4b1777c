/*
 * Prints one prefixed line to stderr, passing the text through printable first so that a line
 * break inside a file name cannot split the warning.
 */
#include "warning.h"

#include <cstdio>

#include "host/code_text.h"

namespace render {

void warn(const std::string& line) {
    std::fprintf(stderr, "quellane-render: %s\n", printable(line).c_str());
}

}  // namespace render
