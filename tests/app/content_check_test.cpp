// The --check-content run: content that builds passes even with files out of layout, each named in a
// warning; a problem fails it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/component_types.h"
#include "app/content_check.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_format.h"
#include "engine/content/content_library.h"
#include "tests/engine/content/content_folder.h"

namespace tusk::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Feeds CheckContent a folder of hand-written content and checks both the number it returns and
// the text it prints. The constructor registers the component types, a test then writes its files,
// and Check loads the folder and runs the check, so a file has to be written before Check is
// called. The closing verdict on sound content is read from `out`, while warnings and problems are
// read from `errors`.
class ContentCheck : public ::testing::Test {
protected:
    ContentCheck() {
        RegisterAllComponents(registry);
        // The check reads the sound recipes too; none is no problem.
        std::filesystem::create_directories(folder.Path() / "sounds");
    }

    // The load has to succeed even for content with a problem in it: the tests below expect the
    // fault to show only in the returned 1 and in `errors`, not as a failed Load.
    int Check() {
        ContentLibrary content(registry);
        EXPECT_TRUE(content.Load(folder.Path()).Ok());
        return CheckContent(content, folder.Path(), out, errors);
    }

    ContentFolder folder;
    ComponentRegistry registry;
    std::ostringstream out, errors;
};

TEST_F(ContentCheck, UnformattedFiles_AreWarnedAboutByName_WithoutFailing) {
    folder.Write("scenes/tidy.json", FormatContent(R"({"scene": "Tidy", "objects": [{"name": "A"}]})").Value());
    // Valid content whose line break after the first member is not where FormatContent would put
    // it, so layout is the only thing to warn about.
    folder.Write("scenes/spread.json", "{\"scene\": \"Spread\",\n\"objects\": []}\n");
    EXPECT_EQ(Check(), 0);
    EXPECT_THAT(out.str(), HasSubstr("Content is fine."));
    EXPECT_THAT(errors.str(), HasSubstr("warning: scenes/spread.json is not in the content layout"));
    EXPECT_THAT(errors.str(), Not(HasSubstr("tidy.json")));
}

TEST_F(ContentCheck, AProblem_FailsTheCheck) {
    // The misspelt key is the single problem. The message points at the object that holds it,
    // /objects/0, not at the key itself.
    folder.Write("scenes/bad.json", FormatContent(R"({"scene": "Bad", "objects": [{"nmae": "A"}]})").Value());
    EXPECT_EQ(Check(), 1);
    EXPECT_THAT(errors.str(), HasSubstr("scenes/bad.json at /objects/0"));
    EXPECT_THAT(errors.str(), HasSubstr("1 problem found."));
}

TEST_F(ContentCheck, ABadHouseAd_FailsTheCheckNamingItsPlace) {
    // The background has two numbers where three are needed; the accent is a complete triple, so
    // only the background is named.
    folder.Write("ads/creatives.json",
                 FormatContent(R"({"creatives": [{"name": "jeep", "headline": "Jeep Chase", "body": "Race.",
                     "action": "Drive", "icon": "play", "background": [0.1, 0.2], "accent": [1, 1, 1]}]})").Value());
    EXPECT_EQ(Check(), 1);
    EXPECT_THAT(errors.str(), HasSubstr("ads/creatives.json: /creatives/0/background must be [r, g, b] from 0 to 1"));
}

}  // namespace
}  // namespace tusk::test
