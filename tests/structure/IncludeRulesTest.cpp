// Every include under src/ follows an arrow that docs/code-style.md's table
// allows, and the table and src/ name the same rooms.

#include "IncludeRules.h"

#include "support/CommittedFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

using structure::ArrowTable;
using structure::SourceFile;

// Both the committed style guide and the sample table in the last test are looked up by this text,
// so a renamed heading has to change in all three places.
constexpr std::string_view kHeading = "Arrows between rooms";

std::filesystem::path fromUtf8(std::string_view utf8)
{
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t *>(utf8.data()), utf8.size()));
}

// The generic form separates folders with '/' on every system, which the room lookup and the
// expected messages below rely on.
std::string utf8Of(const std::filesystem::path &path)
{
    const std::u8string text = path.generic_u8string();
    return {reinterpret_cast<const char *>(text.data()), text.size()};
}

std::vector<SourceFile> sourceFiles()
{
    const std::filesystem::path root = fromUtf8(SOURCE_ROOT);
    std::vector<SourceFile> files;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::filesystem::path extension = entry.path().extension();
        // Extensions are matched exactly, so a file ending in .hpp or .H is not checked. Paths are
        // cut textually against the root: root/files/Read.cpp becomes files/Read.cpp.
        if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
            files.push_back({utf8Of(entry.path().lexically_relative(root)),
                             testsupport::committedFileBytes(utf8Of(entry.path()))});
    }
    return files;
}

ArrowTable projectTable()
{
    return structure::readArrowTable(testsupport::committedFileBytes(CODE_STYLE), kHeading);
}

TEST(IncludeRules, everyIncludeFollowsAnAllowedArrow)
{
    const std::vector<SourceFile> files = sourceFiles();
    // Stops here because an empty or nearly empty list would have no broken include to find and
    // the test would pass without checking anything.
    ASSERT_GT(files.size(), 100u) << "src/ not found at " << SOURCE_ROOT;
    const std::vector<std::string> broken = structure::brokenIncludes(projectTable(), files);
    std::string listed;
    for (const std::string &include : broken)
        listed += "\n  " + include;
    EXPECT_TRUE(broken.empty()) << "includes the table in docs/code-style.md does not allow:" << listed;
}

TEST(IncludeRules, theTableNamesEveryRoomOfSrcAndNoOther)
{
    std::set<std::string> rooms;
    for (const SourceFile &file : sourceFiles())
        rooms.insert(structure::roomOfFile(file.path));
    std::set<std::string> tabled;
    for (const auto &[room, allowed] : projectTable()) {
        tabled.insert(room);
        for (const std::string &target : allowed)
            EXPECT_TRUE(rooms.contains(target)) << room << " may include " << target << ", which src/ lacks";
    }
    // Equality catches both directions: a folder without a row in the table, and a row whose room
    // has no files left.
    EXPECT_EQ(tabled, rooms);
}

// The checker itself, on a table and files of its own: arrows back up, to
// the forms too, and from a room the table lacks are each caught, and only
// they.
TEST(IncludeRules, findsEachKindOfBrokenInclude)
{
    // The second table would allow files → commands. A reader that ran on past the next heading
    // would therefore lose the expected complaint about files/Read.cpp.
    const ArrowTable table = structure::readArrowTable(R"(# Style
## Arrows between rooms
| room | may include |
| --- | --- |
| `forms` | `commands`, `files` |
| `commands` | `files` |
| `files` | — |

## Another table
| `files` | `commands` |
)",
                                                       kHeading);
    // Includes that must pass stand beside those that must not: a file's own room, a ui_ header,
    // an angle-bracket include, and spaces around the '#'. platform/Name.h passes as the file's
    // own room although platform has no row.
    const std::vector<SourceFile> files = {
        {"Unit1.cpp", "#include \"Unit1.h\"\n#include \"ui_Unit1.h\"\n#include \"commands/Run.h\"\n"},
        {"commands/Run.cpp", "#include \"commands/Run.h\"\n  #  include \"files/Read.h\"\n#include <QString>\n"},
        {"commands/Box.cpp", "#include \"Unit1.h\"\n"},
        {"files/Read.cpp", "#include \"files/Read.h\"\n#include \"commands/Failure.h\"\n"},
        {"platform/posix/Name.cpp", "#include \"platform/Name.h\"\n#include \"files/Read.h\"\n"},
    };
    // Vectors compare in order, so the complaints must come in the order of the files above.
    // Unit1.h has no folder and counts as forms, which the commands row does not list.
    EXPECT_EQ(structure::brokenIncludes(table, files),
              (std::vector<std::string>{
                  "commands/Box.cpp: #include \"Unit1.h\" (commands → forms)",
                  "files/Read.cpp: #include \"commands/Failure.h\" (files → commands)",
                  "platform/posix/Name.cpp: #include \"files/Read.h\" (platform → files)",
              }));
}

} // namespace
