#pragma once

// Which encoding the bytes of a file opened as Windows-1251 were really
// written in, where the bytes leave no reasonable doubt. A cipher text that
// Kloverin saved is any bytes 1..255 and must always open byte for byte, so
// the rule asks for evidence that such a text practically never shows:
//
// - UTF-16: the bytes hold a code 0 (which no Windows-1251 text of
//   Kloverin's holds), start with a UTF-16 byte-order mark and are
//   well-formed UTF-16 in its order, of even length.
// - UTF-8: the bytes hold no code 0, are well-formed UTF-8 throughout, and
//   hold Russian letters (А..я, Ё, ё): at least kRussianLettersWithoutMark
//   of them (one is enough after the UTF-8 mark), and at least as many as
//   all their other characters outside ASCII. A Windows-1251 text with
//   Russian words is never well-formed UTF-8 (its letters are all lead
//   bytes, none a continuation). In random bytes a Russian letter in UTF-8
//   is about one byte pair in 500 (one of 2 lead bytes, then one of 64
//   continuations), and every other byte above 127 must fall into a
//   well-formed sequence too, so one pair proves nothing and three in a
//   text that is UTF-8 throughout are strong evidence: the question this
//   answer brings reads the file as UTF-8 unless the user says otherwise.

#include <cstddef>
#include <string_view>

namespace codepage {

enum class EncodingEvidence { None, Utf16, Utf8 };

inline constexpr std::size_t kRussianLettersWithoutMark = 3;

EncodingEvidence encodingEvidence(std::string_view bytes);

} // namespace codepage
