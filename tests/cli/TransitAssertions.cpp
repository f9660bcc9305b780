/*
 * Runs decrypt once for each harmless change, feeding the changed letter on stdin and comparing
 * stdout with the text byte for byte.
 */
#include "TransitAssertions.h"

#include "ByteAssertions.h"
#include "CliProcess.h"
#include "support/LetterTransit.h"

#include <gtest/gtest.h>

namespace clitest {

void expectDecryptsAfterHarmlessChanges(const std::string &letter, const std::string &text, const std::string &keyFile)
{
    for (const testsupport::LetterChange &change : testsupport::harmlessChanges()) {
        SCOPED_TRACE(change.name);
        const auto decrypted = runCli({"decrypt", "--key-file", keyFile}, change.apply(letter));
        // A failure here returns from this function only: the remaining changes are skipped, the
        // calling test goes on.
        ASSERT_EQ(decrypted.exitCode, 0) << decrypted.describe();
        EXPECT_TRUE(sameBytes(decrypted.out, text));
    }
}

} // namespace clitest
