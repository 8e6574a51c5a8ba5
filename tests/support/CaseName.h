#pragma once
// Parameterised cases carry a `name`, which names each test (CaseName as the name generator of
// INSTANTIATE_TEST_SUITE_P) and is what a failure prints for the parameter: each case struct has a
// PrintTo beside it, so GoogleTest shows "GetParam() = stick_beyond_one", not a byte dump.
#include <string>

#include <gtest/gtest.h>

namespace testsupport {

struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return std::string(info.param.name);
    }
};

} // namespace testsupport
