// content/README.md against the game: its example files load without a problem, and every component
// type, field and bound method its other blocks name exists, so the README cannot drift from the code.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "app/component_types.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_library.h"
#include "engine/content/content_tree.h"
#include "tests/engine/content/content_folder.h"

namespace tusk::test {
namespace {

// Pulls the fenced JSON blocks out of the README and tests them in two ways. Blocks introduced by
// a file name are written to a content folder and loaded together as real content. Then every
// block, named or not, is parsed by itself and its component types, fields and bound methods are
// looked up in the registry. JsonBlocks supplies both tests, and ExpectKnownNames collects the
// unknown names so that one run reports all those of a block.
struct Block {
    std::string file;  // the content file it is, when the line before it names one ("`scenes/x.json`:")
    std::string text;
    int line = 0;
};

std::vector<Block> JsonBlocks() {
    std::ifstream readme(std::filesystem::path(TUSK_SOURCE_DIR) / "content" / "README.md");
    // Matches a line such as "`scenes/x.json`: a scene". The path may hold only lowercase letters,
    // underscores and slashes, so a name with a digit or hyphen would leave its block without a
    // file.
    const std::regex fileName("^`([a-z_/]+\\.json)`:.*");
    std::vector<Block> blocks;
    std::string line, lastText;
    // Points at the block being filled, or is null between blocks. It leads into the vector, which
    // is sound because another block is added only while this is null.
    Block* open = nullptr;
    for (int number = 1; std::getline(readme, line); ++number) {
        if (open) {
            // Only a line of exactly three backquotes closes a block; an indented fence would be
            // taken as part of its text.
            if (line == "```") open = nullptr;
            else open->text += line + "\n";
        } else if (line == "```json") {
            std::smatch match;
            blocks.push_back({std::regex_match(lastText, match, fileName) ? match[1].str() : "", "", number});
            open = &blocks.back();
        } else if (!line.empty()) {
            // Blank lines are passed over, so the line naming the file may be separated from its
            // block by empty ones.
            lastText = line;
        }
    }
    return blocks;
}

// Every component below `node`, with its fields, and every method binding, against the registry.
void ExpectKnownNames(const ContentValue& node, const ComponentRegistry& registry, std::vector<std::string>& unknown) {
    for (const ContentValue component : node.Find("components").Elements()) {
        const ContentValue typeName = component.Find("type");
        // A missing or non-string type becomes an empty name, which is then looked up and reported
        // like other unknown types.
        const std::string type = typeName.IsString() ? typeName.AsString() : "";
        const ComponentType* known = registry.Find(type);
        if (!known) {
            unknown.push_back("component type " + type);
            // With no known type there is nothing to look the fields up in, so only the type is
            // reported.
            continue;
        }
        // "type", "enabled" and keys starting with an underscore are allowed on every component
        // without being fields of its type.
        for (const ContentMember& field : component.Members())
            if (field.key != "type" && field.key != "enabled" && !field.key.starts_with('_') &&
                !known->FindField(field.key))
                unknown.push_back("field " + type + "." + std::string(field.key));
    }
    const ContentValue component = node.Find("component");
    const ContentValue method = node.Find("method");
    // Only the two keys together make a binding. Values that are not strings are reported as
    // unknown too, which is why the message dumps them instead of reading them as text.
    if (component && method) {
        const ComponentType* bound = component.IsString() ? registry.Find(component.AsString()) : nullptr;
        if (!bound || !method.IsString() || !bound->FindMethod(method.AsString()))
            unknown.push_back("method " + component.Dump() + "." + method.Dump());
    }
    // The components just checked are visited again here as plain nodes, which is how bindings
    // inside their fields are found.
    for (const ContentMember& member : node.Members()) ExpectKnownNames(member.value, registry, unknown);
    for (const ContentValue element : node.Elements()) ExpectKnownNames(element, registry, unknown);
}

class ReadmeExamples : public ::testing::Test {
protected:
    ReadmeExamples() { RegisterAllComponents(registry); }
    ComponentRegistry registry;
};

TEST_F(ReadmeExamples, ExampleFiles_LoadWithoutProblems) {
    ContentFolder folder;
    int files = 0;
    for (const Block& block : JsonBlocks()) {
        // Blocks without a file name are fragments for the other test, not files that could be
        // loaded.
        if (block.file.empty()) continue;
        folder.Write(block.file, block.text);
        ++files;
    }
    ASSERT_GE(files, 3) << "a template, a scene and a timeline";
    ContentLibrary content(registry);
    ASSERT_TRUE(content.Load(folder.Path()).Ok());
    EXPECT_THAT(content.LoadErrors(), ::testing::IsEmpty());
    EXPECT_THAT(content.SceneNames(), ::testing::Not(::testing::IsEmpty()));
    EXPECT_NE(content.FindTemplate("deer"), nullptr);
    EXPECT_THAT(content.CheckAll(), ::testing::IsEmpty());
}

TEST_F(ReadmeExamples, EveryBlock_IsJsonNamingTypesFieldsAndMethodsThatExist) {
    const std::vector<Block> blocks = JsonBlocks();
    // An unreadable README would give no blocks at all, and the loop would then pass without
    // testing anything.
    ASSERT_GE(blocks.size(), 10u);
    for (const Block& block : blocks) {
        SCOPED_TRACE("content/README.md line " + std::to_string(block.line));
        const Result<ContentTree> parsed = ContentTree::Parse(block.text);
        ASSERT_TRUE(parsed) << parsed.ErrorMessage() << "\n" << block.text;
        std::vector<std::string> unknown;
        ExpectKnownNames(parsed.Value().Root(), registry, unknown);
        EXPECT_THAT(unknown, ::testing::IsEmpty());
    }
}

}  // namespace
}  // namespace tusk::test
