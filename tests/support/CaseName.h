#pragma once

// A table-driven test's case goes by its `name` field: each instance is
// named after it, and a failure prints it, so that a failure reads as the
// case that broke rather than as an index or a dump of the case's bytes.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace testsupport {

template <typename Case>
concept NamedCase = requires(const Case &c) { std::string_view(c.name); };

// For INSTANTIATE_TEST_SUITE_P's name generator.
struct CaseName {
    template <NamedCase Case>
    std::string operator()(const testing::TestParamInfo<Case> &instance) const
    {
        return std::string(instance.param.name);
    }
};

// GoogleTest prints a case through PrintTo, looked up beside the case's
// type: a test brings this one in with `using testsupport::PrintTo;` in the
// namespace of its cases.
template <NamedCase Case>
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

} // namespace testsupport
