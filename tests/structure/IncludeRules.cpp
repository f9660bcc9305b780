/*
 * Checks the quoted includes of source files against a table, kept in a markdown document, of
 * which room may include from which. readArrowTable turns the table under one heading into a map
 * from a room to the rooms it may use, and brokenIncludes looks up each include in that map and
 * returns a line of text for each one not allowed. Both the including file and its target get
 * their room from roomOfFile, so the table must use the same folder names. The cell and line
 * helpers return views, so the text they are given must outlive their results.
 */
#include "IncludeRules.h"

#include <regex>

namespace structure {
namespace {

std::vector<std::string> backticked(std::string_view cell)
{
    std::vector<std::string> names;
    // The search resumes after each closing backtick, so "`a`, `b`" gives a and b; a backtick
    // without a partner ends it.
    for (std::size_t open = cell.find('`'); open != std::string_view::npos; open = cell.find('`', open)) {
        const std::size_t close = cell.find('`', open + 1);
        if (close == std::string_view::npos)
            break;
        names.emplace_back(cell.substr(open + 1, close - open - 1));
        open = close + 1;
    }
    return names;
}

std::vector<std::string_view> cells(std::string_view row)
{
    std::vector<std::string_view> found;
    std::size_t start = row.find('|');
    while (start != std::string_view::npos) {
        const std::size_t end = row.find('|', start + 1);
        if (end == std::string_view::npos)
            break;
        found.push_back(row.substr(start + 1, end - start - 1));
        // The bar that closes one cell opens the next, so "| a | b |" gives two cells; text after
        // the last bar is dropped.
        start = end;
    }
    return found;
}

std::vector<std::string_view> lines(std::string_view text)
{
    std::vector<std::string_view> found;
    // A final line break adds no empty line, but blank lines inside the text are kept.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        found.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return found;
}

} // namespace

ArrowTable readArrowTable(std::string_view markdown, std::string_view heading)
{
    ArrowTable table;
    bool inSection = false;
    for (std::string_view line : lines(markdown)) {
        if (line.starts_with("#")) {
            // Any heading, of whatever level, ends the section unless it ends with the wanted
            // words; a number in front of them does no harm.
            inSection = line.ends_with(heading);
            continue;
        }
        if (!inSection || !line.starts_with("|"))
            continue;
        const std::vector<std::string_view> row = cells(line);
        if (row.size() < 2)
            continue;
        const std::vector<std::string> room = backticked(row[0]);
        if (room.empty())
            continue; // the header and its rule
        const std::vector<std::string> allowed = backticked(row[1]);
        // Rows that repeat a room add to its set. A row that allows nothing still enters the room,
        // with an empty set.
        table[room.front()].insert(allowed.begin(), allowed.end());
    }
    return table;
}

std::string roomOfFile(std::string_view pathInSource)
{
    // "a/b/c.h" belongs to room a; a path without a slash belongs to the forms room.
    const std::size_t slash = pathInSource.find('/');
    if (slash == std::string_view::npos)
        return std::string(kFormsRoom);
    return std::string(pathInSource.substr(0, slash));
}

std::vector<std::string> brokenIncludes(const ArrowTable &table, const std::vector<SourceFile> &files)
{
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> broken;
    for (const SourceFile &file : files) {
        const std::string room = roomOfFile(file.path);
        const auto allowed = table.find(room);
        for (std::string_view line : lines(file.content)) {
            std::match_results<std::string_view::const_iterator> match;
            if (!std::regex_search(line.begin(), line.end(), match, include))
                continue;
            const std::string target = match[1].str();
            // What uic makes from a .ui file lies in the build folder.
            if (target.starts_with("ui_"))
                continue;
            const std::string targetRoom = roomOfFile(target);
            if (targetRoom == room)
                continue;
            // A room missing from the table may include only its own files.
            if (allowed == table.end() || !allowed->second.contains(targetRoom))
                broken.push_back(file.path + ": " + std::string(line) + " (" + room + " → " + targetRoom + ")");
        }
    }
    return broken;
}

} // namespace structure
