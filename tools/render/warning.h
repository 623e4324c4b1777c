#pragma once
// A warning is one line on stderr: the run goes on and still exits 0.

#include <string>

namespace render {

// "quellane-render: LINE", with control characters spelled out.
void warn(const std::string& line);

}  // namespace render
