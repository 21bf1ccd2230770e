// The recording file: what is written reads back the same, and a cut or damaged file is named as such.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/recording.h"
#include "app/recording_bytes.h"
#include "tests/support/temp_dir.h"

namespace tusk {
namespace {

// Checks the recording format at two levels. The fixture fills a header, three frames, a state
// check and a digest, and writes them to a temporary file through the same create, add and finish
// calls for each test. One test reads that file back field by field; another takes its raw bytes,
// damages copies in memory and parses those. The plain tests at the end cover the number codes and
// the checksum underneath.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A small run: frames with every kind of input, a script action and an ad decision, two checks.
class RecordingFileTest : public ::testing::Test {
protected:
    RecordingFileTest() {
        header.version = "1.2.3";
        header.contentHash = 0xfeedfacecafebeefull;
        header.scene = "GamePlay Main";
        header.fps = 30;
        header.clockStartSeconds = 100.25;
        header.settingsText = R"({"look": {"invertLook": true}})";
        header.progress = {{"LevelSelected", 3}, {"PlayerName", std::string("Ada")}};

        RecordedFrame first;
        // The times are all quarters of a second, which binary floating point holds exactly, so
        // the tests can compare with plain equality. The clock starts at 100.25, and the three
        // frames step by 0.25, 0.25 and 2.25 seconds.
        first.clockSeconds = 100.5;
        first.gameDeltaSeconds = 0.25f;
        first.beforeFrame = {{ScriptAction::Kind::Bot, "hunt", 0, true}, {ScriptAction::Kind::Speed, "", 0.5}};
        // The read-back test picks these events out by position: 1 is the mouse move, 4 the
        // touches, 5 the pointer, 6 the focus and 7 the click. Insert new kinds at the end or move
        // those indexes too.
        first.input = {InputEvent(KeyEvent{"W", true}), InputEvent(MouseMoveEvent{{640.5f, -3}, {-0.125f, 7}}),
                       InputEvent(MouseButtonEvent{1, true}), InputEvent(MouseWheelEvent{-1.5f}),
                       InputEvent(TouchesEvent{{Touch{7, {10, 20}, {0.5f, 0}, Touch::Phase::Moved}}}),
                       InputEvent(PointerEvent{PointerEvent::Kind::Release, -1, {3, 4}}),
                       InputEvent(FocusEvent{false}), UiClick{"OK Button"}};
        first.adDecisions = {"Rewarded r-1: NoFill after 0.5 s"};
        RecordedFrame steady;  // the same step and game delta as before: stored as flags alone
        steady.clockSeconds = 100.75;
        steady.gameDeltaSeconds = 0.25f;
        RecordedFrame stalled;
        stalled.clockSeconds = 103;
        stalled.gameDeltaSeconds = 0;
        frames = {first, steady, stalled};

        // Frame indexes count from zero, so 1 names the second frame, the last of the two written
        // together with this check.
        check.frame = 1;
        check.changedProgress = {{"TotalCoins", 150}};
        check.newEvents = {"level_start {level=1}"};
        check.transformsHash = 42;
        check.rootHashes = {1, 65535};
        digest = {3, {{"TotalCoins", 150}}, {"level_start {level=1}"}, 99};
    }

    // Frames 0 and 1 go out with the check, and frame 2 goes out with the digest that ends the
    // file. The checks are EXPECT rather than ASSERT because GoogleTest's ASSERT macros return
    // nothing and cannot stand in a function that returns a path.
    std::filesystem::path Write() {
        const std::filesystem::path file = dir.Path() / "run.rec";
        Result<RecordingFile> out = RecordingFile::Create(file, header);
        EXPECT_TRUE(out) << out.ErrorMessage();
        EXPECT_TRUE(out.Value().AddSecond({frames[0], frames[1]}, check));
        EXPECT_TRUE(out.Value().Finish({frames[2]}, digest));
        return file;
    }

    test::TempDir dir{"recording-test"};
    RecordingHeader header;
    std::vector<RecordedFrame> frames;
    StateCheck check;
    RunDigest digest;
};

TEST_F(RecordingFileTest, ReadBack_GivesWhatWasWritten) {
    Result<Recording> read = ReadRecording(Write());
    ASSERT_TRUE(read) << read.ErrorMessage();
    const Recording& r = read.Value();
    EXPECT_EQ(r.header.version, "1.2.3");
    EXPECT_EQ(r.header.contentHash, header.contentHash);
    EXPECT_EQ(r.header.settingsText, header.settingsText);
    EXPECT_EQ(r.header.progress, header.progress);
    ASSERT_EQ(r.frames.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r.frames[i].clockSeconds, frames[i].clockSeconds) << "frame " << i;
        EXPECT_EQ(r.frames[i].gameDeltaSeconds, frames[i].gameDeltaSeconds) << "frame " << i;
    }
    EXPECT_EQ(r.frames[0].beforeFrame, frames[0].beforeFrame);
    EXPECT_EQ(r.frames[0].adDecisions, frames[0].adDecisions);
    ASSERT_EQ(r.frames[0].input.size(), frames[0].input.size());
    // An input entry is a variant of InputEvent or UiClick, and InputEvent is a variant again,
    // hence the two gets. A wrong kind at either level throws, which fails the test.
    const auto& move = std::get<MouseMoveEvent>(std::get<InputEvent>(r.frames[0].input[1]));
    EXPECT_EQ(move.position, Vec2(640.5f, -3));
    EXPECT_EQ(move.delta, Vec2(-0.125f, 7));
    const auto& touches = std::get<TouchesEvent>(std::get<InputEvent>(r.frames[0].input[4]));
    ASSERT_EQ(touches.touches.size(), 1u);
    EXPECT_EQ(touches.touches[0].fingerId, 7);
    EXPECT_EQ(touches.touches[0].phase, Touch::Phase::Moved);
    EXPECT_EQ(std::get<PointerEvent>(std::get<InputEvent>(r.frames[0].input[5])).pointerId, -1);
    EXPECT_FALSE(std::get<FocusEvent>(std::get<InputEvent>(r.frames[0].input[6])).focused);
    EXPECT_EQ(std::get<UiClick>(r.frames[0].input[7]).objectName, "OK Button");
    ASSERT_EQ(r.checks.size(), 1u);
    EXPECT_EQ(r.checks[0].frame, 1u);
    EXPECT_EQ(r.checks[0].changedProgress, check.changedProgress);
    EXPECT_EQ(r.checks[0].rootHashes, check.rootHashes);
    EXPECT_EQ(r.digest, digest);
}

// Every way a file can be wrong gives its own message, naming the file; none reads as a recording.
TEST_F(RecordingFileTest, CutOrDamaged_IsRefusedWithWhatIsWrong) {
    const std::string whole = ReadBytes(Write());
    std::string flipped = whole;
    // Changes a single bit in the middle and leaves the length alone, so only the checksum can be
    // what gives it away.
    flipped[whole.size() / 2] ^= 0x20;
    // Eight bytes of magic come first, then a chunk opens with one byte and a four-byte length,
    // which therefore sits at offset 9. After the payload four more bytes close the chunk. With a
    // payload of 100 bytes the header-only file would be 8 + 5 + 100 + 4 = 117 bytes long.
    ByteReader headerLength(std::string_view(whole).substr(9, 4));
    const std::string headerOnly = whole.substr(0, 8 + 5 + headerLength.U32() + 4);  // magic and the header chunk
    // The cut at 4 bytes falls inside the magic. The cut at 20 keeps 7 bytes of the header's
    // payload, which begins at byte 13.
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"empty", "", "is not a Tuskmoor recording"},
        {"another file", "{\"look\": {}}", "is not a Tuskmoor recording"},
        {"cut in the magic", whole.substr(0, 4), "is not a Tuskmoor recording"},
        {"cut in the header", whole.substr(0, 20), "is truncated: chunk 0 at byte 8 is cut short"},
        {"cut before the end chunk", headerOnly, "without its final digest"},
        {"cut in the last chunk", whole.substr(0, whole.size() - 3), "is truncated"},
        {"a byte flipped", flipped, "fails its checksum"},
        {"bytes after the end", whole + "x", "bytes follow its end"},
    };
    for (const Case& c : cases) {
        Result<Recording> read = ParseRecording(c.bytes, "bug.rec");
        ASSERT_FALSE(read) << c.what;
        EXPECT_NE(read.ErrorMessage().find("bug.rec"), std::string::npos) << c.what << ": " << read.ErrorMessage();
        EXPECT_NE(read.ErrorMessage().find(c.message), std::string::npos) << c.what << ": " << read.ErrorMessage();
    }
}

// The codes the frames are written with: whole coordinates short, the rest exact.
TEST(RecordingBytes, NumbersReadBackExactly) {
    // Besides plain whole numbers and a fraction, the list holds the edges: negative zero, a tiny
    // value, 3e9, which is whole but too large for a signed 32-bit integer, and 2 to the 24th,
    // where floats stop holding every whole number.
    const float coordinates[] = {0, 1, -1, 1279, -640, 0.5f, -0.0f, 1e-7f, 3e9f, 16777216.0f};
    ByteWriter out;
    for (float c : coordinates) out.Coordinate(c);
    out.Varint(300);
    out.Signed(-2);
    out.Double(0.1);
    ByteReader in(out.Bytes());
    for (float c : coordinates) {
        const float read = in.Coordinate();
        EXPECT_EQ(read, c);
        // Negative zero compares equal to zero, so the line above would miss a lost sign.
        EXPECT_EQ(std::signbit(read), std::signbit(c)) << c;
    }
    EXPECT_EQ(in.Varint(), 300u);
    EXPECT_EQ(in.Signed(), -2);
    EXPECT_EQ(in.Double(), 0.1);
    EXPECT_TRUE(in.AtEnd());
    // Standing exactly at the end is no failure; only the further read below sets the flag.
    EXPECT_FALSE(in.Failed());
    in.Byte();
    EXPECT_TRUE(in.Failed()) << "reading past the end";
}

// These nine digits are the customary check input for CRC-32; another polynomial, start value or
// final inversion would give a different result.
TEST(RecordingBytes, Crc32_MatchesTheStandardCheckValue) { EXPECT_EQ(Crc32("123456789"), 0xCBF43926u); }

}  // namespace
}  // namespace tusk
