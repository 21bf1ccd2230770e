// Sharing on the desktop: the message as one text, the clipboard, and the notice that says what happened.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "services/sharing/clipboard_sharing.h"

namespace tusk::test {
namespace {

TEST(ShareText, SubjectBodyAndAddressALineEach_EmptyPartsLeftOut) {
    const std::string store = "https://apps.example.com/details?id=games.tuskmoor";
    struct Case {
        ShareMessage message;
        std::string text;
    };
    const std::vector<Case> cases = {
        {{"Tuskmoor", "Come and hunt", store}, "Tuskmoor\nCome and hunt\n" + store},
        {{"Tuskmoor", "", store}, "Tuskmoor\n" + store},
        {{"Tuskmoor", "Get it: " + store, store}, "Tuskmoor\nGet it: " + store},
        {{"", "", ""}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ShareTextOf(c.message), c.text);
}

class ClipboardSharingTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(1.0 / 60);
            engine.Frame();
        }
    }
    ManualClock clock;
    Engine engine{clock};
};

TEST_F(ClipboardSharingTest, CopiedText_IsNoticedForItsTimeThenTheNoticeGoes) {
    std::vector<std::string> copied;
    ClipboardSharing sharing(engine, [&](const std::string& text, std::string*) {
        copied.push_back(text);
        return true;
    });
    sharing.ShareText({"Tuskmoor", "", "https://apps.example.com/x"});
    ASSERT_EQ(copied, (std::vector<std::string>{"Tuskmoor\nhttps://apps.example.com/x"}));
    EXPECT_NE(sharing.Notice().find("Copied"), std::string::npos);
    UiDrawList drawn;
    sharing.AppendOverlay({1280, 720}, drawn);
    EXPECT_FALSE(drawn.empty());
    Frames(static_cast<int>(ClipboardSharing::kNoticeSeconds * 60) + 2);
    EXPECT_EQ(sharing.Notice(), "");
    drawn.clear();
    sharing.AppendOverlay({1280, 720}, drawn);
    EXPECT_TRUE(drawn.empty());
}

TEST_F(ClipboardSharingTest, AFailedCopy_SaysSoInsteadOfClaimingSuccess) {
    ClipboardSharing sharing(engine, [](const std::string&, std::string* whyNot) {
        *whyNot = "there is no window";
        return false;
    });
    sharing.ShareText({"Tuskmoor", "", ""});
    EXPECT_EQ(sharing.Notice(), "Could not copy to the clipboard");
}

}  // namespace
}  // namespace tusk::test
