#pragma once

// The rooms of src/ and the arrows between them: which rooms a room's files
// may include, as docs/code-style.md's table states it, and the includes
// that break it.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace structure {

// Room → the rooms its files may include besides its own.
using ArrowTable = std::map<std::string, std::set<std::string>>;

// The table under the heading `heading` of a Markdown text: each row's first
// cell names a room in backticks, its second the rooms it may include, each
// in backticks ("—" for none).
ArrowTable readArrowTable(std::string_view markdown, std::string_view heading);

// The room of a file under src/, by its path from there ("files/X.cpp",
// "platform/posix/Y.cpp"); the files at the top are the forms'.
std::string roomOfFile(std::string_view pathInSource);

inline constexpr std::string_view kFormsRoom = "forms";

struct SourceFile {
    std::string path;    // from src/, with '/'
    std::string content;
};

// Every quoted include whose room the table does not allow its file's room
// to include, as "file: line (arrow)". A header named without a room is one
// of the forms' at the top of src/; the headers uic makes are left alone.
std::vector<std::string> brokenIncludes(const ArrowTable &table, const std::vector<SourceFile> &files);

} // namespace structure
