#pragma once

// Names each instance of a table-driven test after its case's `name` field,
// so a failure reads as the case that broke rather than as an index.

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case> &instance) const
    {
        return instance.param.name;
    }
};

} // namespace testsupport
