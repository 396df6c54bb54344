// Templates of a scene source share an enumeration list, named in the source
// or in a file it includes: every template that takes it numbers its names
// alike, so a property set by name means the same in each.

#include "content/ContentError.h"
#include "content/GlaSourceCompiler.h"
#include "content/support/ContentTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using content::GlaSource;
using content::GlaSourceCompiler;
using content::SourceText;

// Returns the first declaration named key in the first template named glaTemplate, as a pointer
// into source that stays valid only while source lives; nullptr when either name is absent, which
// the test asserts against before dereferencing.
const content::GlaDeclaration* declarationOf(const GlaSource& source, const std::string& glaTemplate,
                                             const std::string& key) {
    for (const content::GlaTemplate& t : source.templates)
        if (t.name == glaTemplate)
            for (const content::GlaDeclaration& d : t.declarations)
                if (d.name == key)
                    return &d;
    return nullptr;
}

// Returns the number of the first prop named key in the first scene with that name; -1 when none
// matches, a value unlike every index the test expects, so a missing prop fails the comparison
// instead of passing.
double propOf(const GlaSource& source, const std::string& scene, const std::string& key) {
    for (const content::GlaScene& s : source.scenes)
        if (s.name == scene)
            for (const content::GlaProp& p : s.props)
                if (p.name == key)
                    return p.value.number;
    return -1;
}

TEST(ContentEnumLists, TemplatesTakingOneListNumberItsNamesAlike) {
    TempDir folder;
    // set.gla sits one folder below kinds.enums, so its include of "../kinds.enums" is found only
    // when resolved against the including file's own folder.
    std::filesystem::create_directories(folder.file("levels"));
    // The list file opens with a # line, which the parse must accept alongside enumeration lines.
    contenttest::writeFile(folder.file("kinds.enums"), "# shared kinds\n"
                                                       "enumeration \"Blasts\" \"None\" \"Small\" \"Wall\" \"Vehicle\"\n");
    const std::string path = folder.file("levels/set.gla");
    contenttest::writeFile(path, "include \"../kinds.enums\"\n"
                                 "enumeration \"Sizes\" \"S\" \"M\"\n"
                                 "template \"Truck\"\n"
                                 "    enum \"Explosion Type\" from \"Blasts\"\n"
                                 "    enum \"Size\" from \"Sizes\"\n"
                                 "end\n"
                                 "template \"Wagon\"\n"
                                 "    enum \"Explosion\" from \"Blasts\"\n"
                                 "    enum \"Own\" \"from\" \"list\"\n"
                                 "end\n"
                                 "scene \"A\"\n"
                                 "    template \"Truck\"\n"
                                 "    prop enum \"Explosion Type\" \"Vehicle\"\n"
                                 "    prop enum \"Size\" \"M\"\n"
                                 "end\n"
                                 "scene \"B\"\n"
                                 "    template \"Wagon\"\n"
                                 "    prop enum \"Explosion\" \"Vehicle\"\n"
                                 "    prop enum \"Own\" \"list\"\n"
                                 "end\n");
    const GlaSource source = GlaSourceCompiler::parse(SourceText::load(path));
    // Blasts in declaration order: "Vehicle" is index 3, so Truck's "Explosion Type" and Wagon's
    // "Explosion" must both store 3, showing that the two templates number the shared list alike.
    const std::vector<std::string> blasts = {"None", "Small", "Wall", "Vehicle"};
    ASSERT_NE(declarationOf(source, "Truck", "Explosion Type"), nullptr);
    ASSERT_NE(declarationOf(source, "Wagon", "Explosion"), nullptr);
    EXPECT_EQ(declarationOf(source, "Truck", "Explosion Type")->enumNames, blasts);
    EXPECT_EQ(declarationOf(source, "Wagon", "Explosion")->enumNames, blasts);
    EXPECT_EQ(declarationOf(source, "Wagon", "Own")->enumNames, (std::vector<std::string>{"from", "list"}))
        << "a quoted \"from\" is a name";
    EXPECT_EQ(propOf(source, "A", "Explosion Type"), 3);
    EXPECT_EQ(propOf(source, "B", "Explosion"), 3);
    // "M" is index 1 of Sizes, and "list" is index 1 of Wagon's inline list {"from", "list"}, so
    // inline and named lists both number from 0.
    EXPECT_EQ(propOf(source, "A", "Size"), 1);
    EXPECT_EQ(propOf(source, "B", "Own"), 1);
    // Compiling loads and parses the file again, and its output must not be empty.
    EXPECT_FALSE(GlaSourceCompiler::compile(SourceText::load(path)).empty());
}

// A list used before it is named, named twice, empty, or an included file
// that holds more than lists: the error names the file and the line.
TEST(ContentEnumLists, BadListsNameTheFileAndLine) {
    const struct {
        const char* what;
        std::string included;
        std::string source;
        const char* file;
        int line;
        const char* expected;
    } cases[] = {
        {"unnamed list", "", "template \"T\"\n    enum \"K\" from \"Blasts\"\nend\n", "set.gla", 2,
         "no enumeration 'Blasts'"},
        {"named twice", "enumeration \"Blasts\" \"A\"\n", "include \"kinds.enums\"\nenumeration \"Blasts\" \"B\"\n",
         "set.gla", 2, "named twice"},
        {"empty", "", "enumeration \"Blasts\"\n", "set.gla", 1, "lists no names"},
        {"more than lists", "enumeration \"Blasts\" \"A\"\ntemplate \"T\"\nend\n", "include \"kinds.enums\"\n",
         "kinds.enums", 2, "only enumeration lines"},
        {"missing file", "", "include \"absent.enums\"\n", "absent.enums", 0, "cannot be read"},
    };
    // Each case gets its own TempDir, so files from one case never reach the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        contenttest::writeFile(folder.file("kinds.enums"), c.included);
        const std::string path = folder.file("set.gla");
        contenttest::writeFile(path, c.source);
        try {
            // A parse that returns is a failure; an exception other than ContentError propagates
            // and fails the test too.
            GlaSourceCompiler::parse(SourceText::load(path));
            ADD_FAILURE() << "accepted";
        } catch (const content::ContentError& error) {
            // Comparing only the filename keeps the check independent of the per-run scratch
            // folder.
            EXPECT_EQ(std::filesystem::path(error.file()).filename().string(), c.file);
            EXPECT_EQ(error.line(), c.line);
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
        }
    }
}

} // namespace
