// The codepage tests run once per implementation of the block decoder:
// `--block-decoder=portable`, `=ssse3`, `=avx2` or `=avx512` makes every
// conversion use that one, which this processor might otherwise not pick;
// without it the tests run the one the program picks. An implementation the
// processor (or the compiler) lacks is reported and the run exits with
// kNotHere, which CTest counts as skipped.

#include "Utf8BlockDecoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>

namespace {

constexpr int kNotHere = 77;

struct Choice {
    std::string_view argument;
    codepage::Utf8BlockDecoder::Implementation implementation;
};

using Implementation = codepage::Utf8BlockDecoder::Implementation;
constexpr Choice kChoices[] = {
    {"--block-decoder=portable", Implementation::Portable},
    {"--block-decoder=ssse3", Implementation::Ssse3},
    {"--block-decoder=avx2", Implementation::Avx2},
    {"--block-decoder=avx512", Implementation::Avx512},
};

} // namespace

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    using codepage::Utf8BlockDecoder;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const Choice *choice = nullptr;
        for (const Choice &c : kChoices)
            if (c.argument == argument)
                choice = &c;
        if (choice == nullptr) {
            std::fprintf(stderr, "unknown argument: %s\n", argv[i]);
            return 2;
        }
        if (!Utf8BlockDecoder::use(choice->implementation)) {
            std::fprintf(stderr, "not an implementation this processor has: %s\n", argv[i]);
            return kNotHere;
        }
    }
    return RUN_ALL_TESTS();
}
