// The codepage tests run once per implementation of the block decoder:
// `--block-decoder=portable` makes every conversion use the portable one,
// which this processor would otherwise not pick; without it the tests run
// the one the program picks.

#include "Utf8BlockDecoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    using codepage::Utf8BlockDecoder;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--block-decoder=portable") {
            Utf8BlockDecoder::use(Utf8BlockDecoder::Implementation::Portable);
        } else {
            std::fprintf(stderr, "unknown argument: %s\n", argv[i]);
            return 2;
        }
    }
    return RUN_ALL_TESTS();
}
