#pragma once

// The encodings a plain text may be read and written in: a file the window
// opens or saves, or the plain side of kloverin-cli. The panes and the
// cipher always hold Windows-1251 codes; UTF-8 is converted at the text's
// edge. UTF-16 is the window's only (kloverin-cli's plain text is a stream,
// where UTF-8 serves).

namespace codepage {

enum class TextEncoding { Windows1251, Utf8, Utf16 };

} // namespace codepage
