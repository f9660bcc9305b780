#pragma once

// Small helpers for writing 8-bit texts in tests.

#include "support/RandomCodes.h"
#include "support/Windows1251.h"

#include <QByteArray>
#include <QTest>

#include <initializer_list>
#include <random>
#include <string>

inline std::string codes(std::initializer_list<int> values)
{
    std::string text;
    for (int value : values)
        text.push_back(static_cast<char>(value));
    return text;
}

using testsupport::randomCodes;
using testsupport::windows1251;

// Failing comparisons of 8-bit texts print their bytes.
namespace QTest {
template <>
inline char *toString(const std::string &text)
{
    const std::string shown = text.size() > 200 ? text.substr(0, 200) : text;
    return QTest::toString(QByteArray::fromStdString(shown).toHex(' ') + (text.size() > 200 ? " ..." : ""));
}
} // namespace QTest
