#pragma once
// Checks written once and run two ways: as GoogleTest tests where the build
// has GoogleTest (the native build), or by our own console runner
// (console_runner.h) where it has none: the Windows builds, run under Wine,
// and the 64-bit ARM build, run under qemu. A program built with
// QUELLANE_CHECKS_CONSOLE gets the console form.
//
//   CHECK_CASE(Suite, Name) { ... }                    one check
//   CHECK_EACH(Suite, Name, table, param) { ... }      one check per element of table,
//                                                      named by checkName(element)
//   CHECK_TRUE(c), CHECK_EQ(a, b), CHECK_NE, CHECK_GE  record a failure, go on
//   REQUIRE_TRUE(c), REQUIRE_EQ(a, b), REQUIRE_NE      record a failure, return
//   SKIP_CHECK()                                       end the check as skipped
// Each takes `<< more` for its message, and checks::hasFatalFailure() tells a
// caller that a helper it called has returned on a REQUIRE.

#include <iterator>
#include <string>
#include <type_traits>
#include <utility>

namespace checks {

template <class Table>
using ElementOf = std::decay_t<decltype(*std::begin(std::declval<Table&>()))>;

// A case's name as a test name: letters, digits and underscores only.
inline std::string identifier(const std::string& name) {
    std::string out;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9');
        out += plain ? c : '_';
    }
    return out.empty() ? "empty" : out;
}

}  // namespace checks

#if !QUELLANE_CHECKS_CONSOLE

#include <gtest/gtest.h>

#define CHECK_CASE(suite, name) TEST(suite, name)
#define CHECK_EACH(suite, name, table, element_)                                                  \
    static void suite##_##name##_check(const ::checks::ElementOf<decltype(table)>& element_);    \
    class suite##_##name : public ::testing::TestWithParam<::checks::ElementOf<decltype(table)>> { \
    };                                                                                         \
    TEST_P(suite##_##name, name) { suite##_##name##_check(GetParam()); }                     \
    INSTANTIATE_TEST_SUITE_P(suite, suite##_##name, ::testing::ValuesIn(table),              \
                             [](const auto& checks_info_) {                                  \
                                 return ::checks::identifier(checkName(checks_info_.param)); \
                             });                                                               \
    static void suite##_##name##_check(const ::checks::ElementOf<decltype(table)>& element_)

#define CHECK_TRUE(c) EXPECT_TRUE(c)
#define CHECK_EQ(a, b) EXPECT_EQ(a, b)
#define CHECK_NE(a, b) EXPECT_NE(a, b)
#define CHECK_GE(a, b) EXPECT_GE(a, b)
#define REQUIRE_TRUE(c) ASSERT_TRUE(c)
#define REQUIRE_EQ(a, b) ASSERT_EQ(a, b)
#define REQUIRE_NE(a, b) ASSERT_NE(a, b)
#define SKIP_CHECK() GTEST_SKIP()

namespace checks {
inline bool hasFatalFailure() { return ::testing::Test::HasFatalFailure(); }
}  // namespace checks

#else

#include "console_runner.h"

#define CHECK_CASE(suite, name)                                                       \
    static void suite##_##name##_check();                                             \
    static const bool suite##_##name##_added =                                        \
        ::checks::add(#suite "/" #name, suite##_##name##_check);                      \
    static void suite##_##name##_check()
#define CHECK_EACH(suite, name, table, element_)                                         \
    static void suite##_##name##_check(const ::checks::ElementOf<decltype(table)>& element_); \
    static const bool suite##_##name##_added = [] {                                   \
        for (const auto& element : table) {                                           \
            ::checks::add(#suite "/" #name "/" + ::checks::identifier(checkName(element)), \
                          [element] { suite##_##name##_check(element); });            \
        }                                                                             \
        return true;                                                                  \
    }();                                                                              \
    static void suite##_##name##_check(const ::checks::ElementOf<decltype(table)>& element_)

// `exit` is empty, or `return` for a REQUIRE.
#define CHECKS_FAIL_UNLESS_(ok, what, fatal, exit) \
    if (ok) {                                      \
    } else                                         \
        exit ::checks::Failure(__FILE__, __LINE__, what, fatal) = ::checks::Message()
#define CHECKS_COMPARE_(compare, text, a, b, fatal, exit)                                    \
    if (const ::checks::Comparison checks_compared_ = ::checks::compare((a), (b))) {        \
    } else                                                                                   \
        exit ::checks::Failure(__FILE__, __LINE__, #a text #b ": " + checks_compared_.values, \
                               fatal) = ::checks::Message()

#define CHECK_TRUE(c) CHECKS_FAIL_UNLESS_(c, #c, false, )
#define CHECK_EQ(a, b) CHECKS_COMPARE_(equal, " == ", a, b, false, )
#define CHECK_NE(a, b) CHECKS_COMPARE_(unequal, " != ", a, b, false, )
#define CHECK_GE(a, b) CHECKS_COMPARE_(atLeast, " >= ", a, b, false, )
#define REQUIRE_TRUE(c) CHECKS_FAIL_UNLESS_(c, #c, true, return)
#define REQUIRE_EQ(a, b) CHECKS_COMPARE_(equal, " == ", a, b, true, return)
#define REQUIRE_NE(a, b) CHECKS_COMPARE_(unequal, " != ", a, b, true, return)
#define SKIP_CHECK() return ::checks::Skip() = ::checks::Message()

#endif
