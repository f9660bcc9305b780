// The codepage tests run once per implementation of the block decoder:
// `--block-decoder=portable` or `--block-decoder=ssse3` makes every
// conversion use that one, which this processor might otherwise not pick;
// without it the tests run the one the program picks. An implementation the
// processor lacks is reported and its run fails.

#include "Utf8BlockDecoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    using codepage::Utf8BlockDecoder;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        bool chosen = false;
        if (argument == "--block-decoder=portable")
            chosen = Utf8BlockDecoder::use(Utf8BlockDecoder::Implementation::Portable);
        else if (argument == "--block-decoder=ssse3")
            chosen = Utf8BlockDecoder::use(Utf8BlockDecoder::Implementation::Ssse3);
        if (!chosen) {
            std::fprintf(stderr, "not an implementation this processor has: %s\n", argv[i]);
            return 2;
        }
    }
    return RUN_ALL_TESTS();
}
