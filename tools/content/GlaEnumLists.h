#pragma once
// The enumeration lists that templates of a scene source share: a list is
// named once ("enumeration NAME VALUE..."), in the source itself or in a
// file it includes ("include FILE", relative to the source's folder, holding
// only enumeration lines), and a template takes it with
// "enum KEY from NAME". Every template that takes a list numbers the
// values alike.

#include "SourceText.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace content {

class GlaEnumLists {
public:
    // Reads an "enumeration" line: its name and values.
    void readList(const SourceText& source, LineReader& in);
    // Reads an "include" line and every enumeration line of the file it names.
    void include(const SourceText& source, LineReader& in);
    // The values of the named list; fails on the line when there is none.
    const std::vector<std::string>& values(LineReader& in, const std::string& name) const;

private:
    struct List {
        std::vector<std::string> values;
        std::string fileName;
        int line = 0;
    };
    std::map<std::string, List> m_lists;
    // Included files stay loaded while their lines are read.
    std::vector<std::unique_ptr<SourceText>> m_included;
};

} // namespace content
