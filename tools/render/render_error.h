#pragma once
// The one kind of failure the tool reports: a single line for stderr. Usage
// errors (a bad option) and failures of the work itself exit differently.

#include <stdexcept>
#include <string>

namespace render {

class RenderError : public std::runtime_error {
public:
    explicit RenderError(const std::string& message) : std::runtime_error(message) {}
};

class UsageError : public RenderError {
public:
    using RenderError::RenderError;
};

}  // namespace render
