/*
 * Collects named enumeration lists from "enumeration" lines, whether in the source or in files it
 * includes, keyed by name in m_lists. readList parses and stores one list, include loads a file
 * beside the source and passes each of its lines to readList, and values looks a list up for a
 * template declaration. Included SourceText objects are kept in m_included so that the readers
 * built over them read from text that is still loaded.
 */
#include "GlaEnumLists.h"

#include <filesystem>

namespace content {

void GlaEnumLists::readList(const SourceText& source, LineReader& in) {
    const std::string name = in.string("the enumeration's name");
    // Names are compared exactly, so a second list with the same name is refused, citing the file
    // and line of the first.
    auto found = m_lists.find(name);
    if (found != m_lists.end())
        in.fail("enumeration '" + name + "' is named twice (first in " + found->second.fileName + " on line " +
                std::to_string(found->second.line) + ")");
    List list;
    list.fileName = source.fileName();
    // The stored file name and line are used only to cite the first definition when a duplicate is
    // found.
    list.line = in.number();
    while (!in.atEnd())
        list.values.push_back(in.string("an enumeration name"));
    in.finish();
    // An empty list is refused, so every stored list holds at least one value.
    if (list.values.empty())
        in.fail("enumeration '" + name + "' lists no names");
    m_lists.emplace(name, std::move(list));
}

void GlaEnumLists::include(const SourceText& source, LineReader& in) {
    const std::string name = in.string("the file to include", std::string::npos);
    in.finish();
    // The path is relative to the folder of the file that holds the include line; for example,
    // "include enums.txt" in scenes/a.src loads scenes/enums.txt.
    const std::filesystem::path path = std::filesystem::path(source.fileName()).parent_path() / name;
    // Each loaded file is held through unique_ptr, so its address stays fixed as the vector grows,
    // and the reference and readers below stay valid.
    m_included.push_back(std::make_unique<SourceText>(SourceText::load(path.string())));
    const SourceText& included = *m_included.back();
    for (const SourceLine& line : included.lines()) {
        LineReader listLine(included, line);
        // Only enumeration lines are accepted here, so an included file cannot include another.
        if (listLine.keyword() != "enumeration")
            listLine.fail("an included file holds only enumeration lines, found '" + listLine.keyword() + "'");
        readList(included, listLine);
    }
}

const std::vector<std::string>& GlaEnumLists::values(LineReader& in, const std::string& name) const {
    auto found = m_lists.find(name);
    // Only lists read so far are found, so a template can take a list only if it was named on an
    // earlier line or in a file included earlier.
    if (found == m_lists.end())
        in.fail("no enumeration '" + name + "' is named before this line");
    return found->second.values;
}

} // namespace content
