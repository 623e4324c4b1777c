#pragma once
// The console runner of the checks (check.h), for programs built without
// GoogleTest: the checks run in the order they were added, one line each,
// the findings of a failed one below it, and a closing
// "N passed, N failed, N skipped".

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "escaped_text.h"

namespace checks {

// Adds a check to the program's list; answers true, for a static initializer.
bool add(const std::string& name, std::function<void()> run);

// Runs every check added; answers the program's exit code.
int runAll();

// Whether the running check has returned on a REQUIRE.
bool hasFatalFailure();

class Message {
  public:
    template <class T>
    Message& operator<<(const T& value) {
        text << value;
        return *this;
    }
    std::string str() const { return text.str(); }

  private:
    std::ostringstream text;
};

// Records a failure of the running check, with the message streamed into it.
class Failure {
  public:
    Failure(const char* file, int line, std::string what, bool fatal)
        : file_(file), line_(line), what_(std::move(what)), fatal_(fatal) {}
    void operator=(const Message& message) const;

  private:
    const char* file_;
    int line_;
    std::string what_;
    bool fatal_;
};

// Ends the running check as skipped, with the reason streamed into it.
struct Skip {
    void operator=(const Message& message) const;
};

struct Comparison {
    bool ok;
    std::string values;  // both sides, when they differ
    explicit operator bool() const { return ok; }
};

// A value as a failure shows it.
template <class T>
std::string describe(const T& value) {
    std::ostringstream out;
    if constexpr (std::is_same_v<T, std::string>) {
        out << '"' << escaped(value) << '"';
    } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
        out << "null";
    } else if constexpr (std::is_enum_v<T>) {
        out << static_cast<long long>(value);
    } else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, signed char> ||
                         std::is_same_v<T, unsigned char>) {
        out << static_cast<int>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        out.precision(std::numeric_limits<T>::max_digits10);
        out << value;
    } else if constexpr (std::is_arithmetic_v<T> || std::is_pointer_v<T> ||
                         std::is_array_v<T>) {
        out << value;
    } else {  // a container
        out << '{';
        const char* separator = "";
        for (const auto& element : value) {
            out << separator << describe(element);
            separator = ", ";
        }
        out << '}';
    }
    return out.str();
}

template <class A, class B>
Comparison compared(bool ok, const A& a, const B& b, const char* relation) {
    return ok ? Comparison{true, {}} : Comparison{false, describe(a) + relation + describe(b)};
}
template <class A, class B>
Comparison equal(const A& a, const B& b) {
    return compared(a == b, a, b, " vs ");
}
template <class A, class B>
Comparison unequal(const A& a, const B& b) {
    return compared(a != b, a, b, " vs ");
}
template <class A, class B>
Comparison atLeast(const A& a, const B& b) {
    return compared(a >= b, a, b, " < ");
}
// Two texts compare as texts, not as pointers.
inline Comparison equal(const char* a, const char* b) {
    return compared(std::strcmp(a, b) == 0, std::string(a), std::string(b), " vs ");
}

}  // namespace checks
