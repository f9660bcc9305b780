#pragma once

// The encodings a text file may be read and written in. The panes always
// hold Windows-1251 codes; UTF-8 is converted at the file's edge.
enum class TextEncoding { Windows1251, Utf8 };
