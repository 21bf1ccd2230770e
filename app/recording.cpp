// Recording files: chunks with checksums; frames coded short where the common case allows.
#include "app/recording.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "app/recording_bytes.h"

namespace tusk {
namespace {

// Writes a run to a file as a chain of checksummed chunks and reads it back. After the magic bytes
// comes a header chunk, then chunks of frames each closed by a state check, then an end chunk with
// the last frames and the digest. Writers and readers come in pairs that must keep the same field
// order, as the payload carries no field names. Both sides carry a FrameCoder from frame to frame,
// so chunks must be written and read in play order. Readers report no errors themselves;
// ParseRecording tests the reader's failed flag after each chunk.
constexpr std::string_view kMagic = "TUSKREC\x01";
constexpr char kHeaderChunk = 'H', kSecondChunk = 'S', kEndChunk = 'E';

// A frame's flags byte.
enum FrameFlags : uint8_t {
    kClockRaw = 1,        // the clock's exact value follows; else it moved by the previous frame's step
    kGameDeltaSame = 2,   // the game clock moved as much as in the previous frame
    kGameDeltaZero = 4,   // the game clock stood still
    kBeforeFrame = 8,     // script actions follow
    kInput = 16,          // input follows
    kAdDecisions = 32,    // ad decisions follow
};

// Stored as the number of its place here, from Key = 0, so a new tag belongs at the end; inserting
// one would change what recorded bytes mean.
enum class InputTag : uint8_t { Key, MouseMove, MouseButton, Wheel, Touches, Pointer, Focus, UiClick };

// Each value is led by a type byte, 0 for an integer and 1 for a string: the entry lives=7 is its
// key, a 0 and the signed 7.
void WriteEntries(ByteWriter& out, const std::vector<StoredEntry>& entries) {
    out.Varint(entries.size());
    for (const auto& [key, value] : entries) {
        out.String(key);
        if (const int* number = std::get_if<int>(&value)) {
            out.Byte(0);
            out.Signed(*number);
        } else {
            out.Byte(1);
            out.String(std::get<std::string>(value));
        }
    }
}

std::vector<StoredEntry> ReadEntries(ByteReader& in) {
    std::vector<StoredEntry> entries;
    // An entry takes at least one byte, so a count above the bytes left cannot be true: a count of
    // 1000 with 20 bytes remaining ends the loop at once instead of growing the vector on bad
    // data. The other list readers use the same guard.
    for (uint64_t n = in.Varint(); n > 0 && !in.Failed() && n <= in.Remaining(); --n) {
        std::string key = in.String();
        if (in.Byte() == 0) entries.emplace_back(std::move(key), static_cast<int>(in.Signed()));
        else entries.emplace_back(std::move(key), in.String());
    }
    return entries;
}

void WriteStrings(ByteWriter& out, const std::vector<std::string>& texts) {
    out.Varint(texts.size());
    for (const std::string& text : texts) out.String(text);
}

std::vector<std::string> ReadStrings(ByteReader& in) {
    std::vector<std::string> texts;
    for (uint64_t n = in.Varint(); n > 0 && !in.Failed() && n <= in.Remaining(); --n) texts.push_back(in.String());
    return texts;
}

void WritePoint(ByteWriter& out, Vec2 point) {
    out.Coordinate(point.x);
    out.Coordinate(point.y);
}

Vec2 ReadPoint(ByteReader& in) {
    const float x = in.Coordinate();
    return {x, in.Coordinate()};
}

// Visitor with one overload per event type; each writes its tag first, since ReadInput picks the
// fields to read by that byte.
struct InputWriter {
    ByteWriter& out;
    void operator()(const KeyEvent& e) {
        out.Byte(static_cast<uint8_t>(InputTag::Key));
        out.String(e.key);
        out.Byte(e.down);
    }
    void operator()(const MouseMoveEvent& e) {
        out.Byte(static_cast<uint8_t>(InputTag::MouseMove));
        WritePoint(out, e.position);
        WritePoint(out, e.delta);
    }
    void operator()(const MouseButtonEvent& e) {
        out.Byte(static_cast<uint8_t>(InputTag::MouseButton));
        out.Signed(e.button);
        out.Byte(e.down);
    }
    void operator()(const MouseWheelEvent& e) {
        out.Byte(static_cast<uint8_t>(InputTag::Wheel));
        out.Float(e.steps);
    }
    void operator()(const TouchesEvent& e) {
        out.Byte(static_cast<uint8_t>(InputTag::Touches));
        out.Varint(e.touches.size());
        for (const Touch& t : e.touches) {
            out.Signed(t.fingerId);
            WritePoint(out, t.position);
            WritePoint(out, t.delta);
            out.Byte(static_cast<uint8_t>(t.phase));
        }
    }
    void operator()(const PointerEvent& e) {
        out.Byte(static_cast<uint8_t>(InputTag::Pointer));
        out.Byte(static_cast<uint8_t>(e.kind));
        out.Signed(e.pointerId);
        WritePoint(out, e.position);
    }
    void operator()(const FocusEvent& e) {
        out.Byte(static_cast<uint8_t>(InputTag::Focus));
        out.Byte(e.focused);
    }
    // FrameInput holds either an InputEvent or a UiClick, and InputEvent is itself a variant, so
    // this overload visits a second time to reach the concrete event.
    void operator()(const InputEvent& e) { std::visit(*this, e); }
    void operator()(const UiClick& click) {
        out.Byte(static_cast<uint8_t>(InputTag::UiClick));
        out.String(click.objectName);
    }
};

FrameInput ReadInput(ByteReader& in) {
    switch (static_cast<InputTag>(in.Byte())) {
        case InputTag::Key: {
            std::string key = in.String();
            return InputEvent(KeyEvent{std::move(key), in.Byte() != 0});
        }
        case InputTag::MouseMove: {
            const Vec2 position = ReadPoint(in);
            return InputEvent(MouseMoveEvent{position, ReadPoint(in)});
        }
        case InputTag::MouseButton: {
            const int button = static_cast<int>(in.Signed());
            return InputEvent(MouseButtonEvent{button, in.Byte() != 0});
        }
        case InputTag::Wheel: return InputEvent(MouseWheelEvent{in.Float()});
        case InputTag::Touches: {
            TouchesEvent event;
            for (uint64_t n = in.Varint(); n > 0 && !in.Failed() && n <= in.Remaining(); --n) {
                Touch t;
                t.fingerId = in.Signed();
                t.position = ReadPoint(in);
                t.delta = ReadPoint(in);
                t.phase = static_cast<Touch::Phase>(in.Byte() & 3);
                event.touches.push_back(t);
            }
            return InputEvent(std::move(event));
        }
        case InputTag::Pointer: {
            PointerEvent e;
            // The remainder keeps the kind within 0 to 2; a kind added as 3 would read back as 0
            // unless the divisor grows with it. The touch phase and the script action kind are
            // limited in the same way.
            e.kind = static_cast<PointerEvent::Kind>(in.Byte() % 3);
            e.pointerId = in.Signed();
            e.position = ReadPoint(in);
            return InputEvent(e);
        }
        case InputTag::Focus: return InputEvent(FocusEvent{in.Byte() != 0});
        case InputTag::UiClick: return UiClick{in.String()};
    }
    in.Varint();  // an unknown tag: make the reader fail at once by reading past what is left
    while (!in.Failed()) in.Byte();
    return UiClick{};
}

// Encodes each frame against the one before it, held in `coder`. With a start clock of 10, frames
// at 10.5, 11 and 11.5 store only the first clock: it misses the prediction 10 + 0 and sets the
// step to 0.5, after which 10.5 + 0.5 and 11 + 0.5 match. A steady frame without input, actions or
// ad decisions then takes just its flags byte.
void WriteFrames(ByteWriter& out, RecordingFile::FrameCoder& coder, const std::vector<RecordedFrame>& frames) {
    out.Varint(frames.size());
    for (const RecordedFrame& frame : frames) {
        uint8_t flags = 0;
        // The comparison is exact because the reader redoes the same sum: a predicted clock comes
        // back bit for bit, and one that is off by the smallest amount is stored in full.
        if (frame.clockSeconds != coder.clock + coder.step) flags |= kClockRaw;
        if (frame.gameDeltaSeconds == 0) flags |= kGameDeltaZero;
        else if (frame.gameDeltaSeconds == coder.gameDelta) flags |= kGameDeltaSame;
        if (!frame.beforeFrame.empty()) flags |= kBeforeFrame;
        if (!frame.input.empty()) flags |= kInput;
        if (!frame.adDecisions.empty()) flags |= kAdDecisions;
        out.Byte(flags);
        if (flags & kClockRaw) out.Double(frame.clockSeconds);
        if (!(flags & (kGameDeltaZero | kGameDeltaSame))) out.Float(frame.gameDeltaSeconds);
        if (flags & kBeforeFrame) {
            out.Varint(frame.beforeFrame.size());
            for (const ScriptAction& action : frame.beforeFrame) {
                out.Byte(static_cast<uint8_t>(action.kind));
                out.String(action.text);
                out.Double(action.number);
                out.Byte(action.flag);
            }
        }
        if (flags & kInput) {
            out.Varint(frame.input.size());
            for (const FrameInput& input : frame.input) std::visit(InputWriter{out}, input);
        }
        if (flags & kAdDecisions) WriteStrings(out, frame.adDecisions);
        // The step needs the previous clock, so it is worked out before coder.clock is
        // overwritten. ReadFrames ends each frame with the same three updates, and the two must
        // stay alike or later frames decode to other times.
        coder.step = frame.clockSeconds - coder.clock;
        coder.clock = frame.clockSeconds;
        coder.gameDelta = frame.gameDeltaSeconds;
    }
}

// Appends to `frames` rather than replacing them, so successive chunks build up one run; `coder`
// comes in as the previous chunk left it.
void ReadFrames(ByteReader& in, RecordingFile::FrameCoder& coder, std::vector<RecordedFrame>& frames) {
    for (uint64_t n = in.Varint(); n > 0 && !in.Failed() && n <= in.Remaining(); --n) {
        RecordedFrame frame;
        const uint8_t flags = in.Byte();
        frame.clockSeconds = (flags & kClockRaw) ? in.Double() : coder.clock + coder.step;
        if (flags & kGameDeltaZero) frame.gameDeltaSeconds = 0;
        else if (flags & kGameDeltaSame) frame.gameDeltaSeconds = coder.gameDelta;
        else frame.gameDeltaSeconds = in.Float();
        if (flags & kBeforeFrame) {
            for (uint64_t a = in.Varint(); a > 0 && !in.Failed() && a <= in.Remaining(); --a) {
                ScriptAction action;
                action.kind = static_cast<ScriptAction::Kind>(in.Byte() % 5);
                action.text = in.String();
                action.number = in.Double();
                action.flag = in.Byte() != 0;
                frame.beforeFrame.push_back(std::move(action));
            }
        }
        if (flags & kInput)
            for (uint64_t i = in.Varint(); i > 0 && !in.Failed() && i <= in.Remaining(); --i)
                frame.input.push_back(ReadInput(in));
        if (flags & kAdDecisions) frame.adDecisions = ReadStrings(in);
        coder.step = frame.clockSeconds - coder.clock;
        coder.clock = frame.clockSeconds;
        coder.gameDelta = frame.gameDeltaSeconds;
        frames.push_back(std::move(frame));
    }
}

std::string EncodeHeader(const RecordingHeader& h) {
    ByteWriter out;
    out.String(h.version);
    out.U64(h.contentHash);
    WriteStrings(out, h.startFlags);
    out.String(h.scene);
    out.Byte(h.headless);
    out.Varint(h.fps);
    out.String(h.ads);
    out.Byte(h.offlineOk);
    out.Varint(h.width);
    out.Varint(h.height);
    out.U32(h.adSeed);
    out.Double(h.utcStartSeconds);
    out.Double(h.clockStartSeconds);
    out.String(h.settingsText);
    WriteEntries(out, h.progress);
    return out.Take();
}

RecordingHeader DecodeHeader(ByteReader& in) {
    RecordingHeader h;
    h.version = in.String();
    h.contentHash = in.U64();
    h.startFlags = ReadStrings(in);
    h.scene = in.String();
    h.headless = in.Byte() != 0;
    h.fps = static_cast<int>(in.Varint());
    h.ads = in.String();
    h.offlineOk = in.Byte() != 0;
    h.width = static_cast<int>(in.Varint());
    h.height = static_cast<int>(in.Varint());
    h.adSeed = in.U32();
    h.utcStartSeconds = in.Double();
    h.clockStartSeconds = in.Double();
    h.settingsText = in.String();
    h.progress = ReadEntries(in);
    return h;
}

void WriteCheck(ByteWriter& out, const StateCheck& check) {
    out.Varint(check.frame);
    WriteEntries(out, check.changedProgress);
    WriteStrings(out, check.newEvents);
    out.U64(check.transformsHash);
    out.Varint(check.rootHashes.size());
    for (uint16_t hash : check.rootHashes) {
        // Low byte first: 0xABCD is stored as CD, then AB.
        out.Byte(static_cast<uint8_t>(hash));
        out.Byte(static_cast<uint8_t>(hash >> 8));
    }
}

StateCheck ReadCheck(ByteReader& in) {
    StateCheck check;
    check.frame = in.Varint();
    check.changedProgress = ReadEntries(in);
    check.newEvents = ReadStrings(in);
    check.transformsHash = in.U64();
    for (uint64_t n = in.Varint(); n > 0 && !in.Failed() && n <= in.Remaining(); --n) {
        // Read in its own statement, since the two operands of | may be evaluated in either order
        // and the low byte comes first in the file.
        const uint8_t low = in.Byte();
        check.rootHashes.push_back(static_cast<uint16_t>(low | in.Byte() << 8));
    }
    return check;
}

}  // namespace

Result<RecordingFile> RecordingFile::Create(const std::filesystem::path& path, const RecordingHeader& header) {
    std::FILE* raw = std::fopen(path.c_str(), "wb");
    if (!raw) return Error{fmt::format("the recording {} cannot be written", path.string())};
    // The start clock also stands in the header, and ParseRecording seeds its coder from there;
    // both sides have to begin with the same clock, or the first prediction differs.
    RecordingFile file(path, raw, header.clockStartSeconds);
    if (std::fwrite(kMagic.data(), 1, kMagic.size(), raw) != kMagic.size())
        return Error{fmt::format("the recording {} cannot be written", path.string())};
    file.written = kMagic.size();
    if (Result<void> written = file.WriteChunk(kHeaderChunk, EncodeHeader(header)); !written) return Error{written.ErrorMessage()};
    return file;
}

// Lays a chunk out as kind (1 byte), payload length (4), payload and CRC (4), so 100 bytes of
// payload take 109 in the file. The CRC covers kind and payload but not the length. The length is
// a 32-bit field, so a payload has to stay below 4 GiB.
Result<void> RecordingFile::WriteChunk(char kind, const std::string& payload) {
    ByteWriter framing;
    framing.Byte(static_cast<uint8_t>(kind));
    framing.U32(static_cast<uint32_t>(payload.size()));
    ByteWriter check;
    check.U32(Crc32(std::string(1, kind) + payload));
    // The writes stop at the first that fails, and the flush hands the finished chunk to the
    // system, so a later crash of the game does not lose it.
    const bool ok = std::fwrite(framing.Bytes().data(), 1, framing.Bytes().size(), file.get()) == framing.Bytes().size() &&
                    std::fwrite(payload.data(), 1, payload.size(), file.get()) == payload.size() &&
                    std::fwrite(check.Bytes().data(), 1, 4, file.get()) == 4 && std::fflush(file.get()) == 0;
    if (!ok) return Error{fmt::format("the recording {} could not be written on (disk full?)", path.string())};
    written += framing.Bytes().size() + payload.size() + 4;
    return {};
}

// Encoding moves `coder` past these frames before the write is tried, so each frame is passed once
// and in order, and a failed chunk cannot simply be sent again.
Result<void> RecordingFile::AddSecond(const std::vector<RecordedFrame>& frames, const StateCheck& check) {
    ByteWriter out;
    WriteFrames(out, coder, frames);
    WriteCheck(out, check);
    return WriteChunk(kSecondChunk, out.Take());
}

// Takes the frames since the last AddSecond, with the digest in place of a state check. Nothing
// may be written after it: ParseRecording refuses bytes behind the end chunk.
Result<void> RecordingFile::Finish(const std::vector<RecordedFrame>& frames, const RunDigest& digest) {
    ByteWriter out;
    WriteFrames(out, coder, frames);
    out.Varint(digest.frames);
    WriteEntries(out, digest.progress);
    WriteStrings(out, digest.events);
    out.U64(digest.transformsHash);
    return WriteChunk(kEndChunk, out.Take());
}

// Refuses the file at the first thing that is off and never returns part of a recording. Within a
// chunk the checks go from the outside in: length, checksum, position, then the fields, so nothing
// is decoded from bytes that failed their CRC.
Result<Recording> ParseRecording(std::string_view bytes, const std::string& name) {
    if (bytes.size() < kMagic.size() || bytes.substr(0, kMagic.size()) != kMagic)
        return Error{fmt::format("{} is not a Tuskmoor recording", name)};
    Recording recording;
    RecordingFile::FrameCoder coder;
    size_t at = kMagic.size();
    bool ended = false;
    for (int chunk = 0; at < bytes.size() && !ended; ++chunk) {
        ByteReader framing(bytes.substr(at));
        const char kind = static_cast<char>(framing.Byte());
        const uint32_t length = framing.U32();
        // Widening to a 64-bit size_t keeps the sum from wrapping: a length of 0xFFFFFFFF plus 4
        // would be 3 in 32 bits and pass as a short chunk.
        if (framing.Failed() || framing.Remaining() < size_t{length} + 4)
            return Error{fmt::format("{} is truncated: chunk {} at byte {} is cut short", name, chunk, at)};
        const std::string_view payload = bytes.substr(at + 5, length);
        ByteReader crc(bytes.substr(at + 5 + length, 4));
        if (crc.U32() != Crc32(std::string(1, kind) + std::string(payload)))
            return Error{fmt::format("{} is damaged: chunk {} at byte {} fails its checksum", name, chunk, at)};
        // One test for two mistakes: the first chunk not being a header, and a header turning up
        // later.
        if ((chunk == 0) != (kind == kHeaderChunk))
            return Error{fmt::format("{} is damaged: chunk {} at byte {} is out of place", name, chunk, at)};
        ByteReader in(payload);
        if (kind == kHeaderChunk) {
            recording.header = DecodeHeader(in);
            coder = {recording.header.clockStartSeconds, 0, 0};
        } else if (kind == kSecondChunk) {
            ReadFrames(in, coder, recording.frames);
            recording.checks.push_back(ReadCheck(in));
        } else if (kind == kEndChunk) {
            ReadFrames(in, coder, recording.frames);
            recording.digest.frames = in.Varint();
            recording.digest.progress = ReadEntries(in);
            recording.digest.events = ReadStrings(in);
            recording.digest.transformsHash = in.U64();
            ended = true;
        } else {
            return Error{fmt::format("{} is damaged: chunk {} at byte {} is of no known kind", name, chunk, at)};
        }
        if (in.Failed() || !in.AtEnd())
            return Error{fmt::format("{} is damaged: chunk {} at byte {} does not read as written", name, chunk, at)};
        // Past kind and length (5), payload and CRC (4): a first chunk at byte 8 with a 100-byte
        // payload puts the next at 117.
        at += 5 + length + 4;
    }
    // Reached when the file stops between two chunks; a stop inside a chunk is caught in the loop.
    if (!ended)
        return Error{fmt::format("{} is truncated: it ends after {} frames without its final digest (the run did "
                                 "not finish writing it)",
                                 name, recording.frames.size())};
    if (at != bytes.size()) return Error{fmt::format("{} is damaged: bytes follow its end at byte {}", name, at)};
    if (recording.digest.frames != recording.frames.size())
        return Error{fmt::format("{} is damaged: it holds {} frames, its digest counts {}", name,
                                 recording.frames.size(), recording.digest.frames)};
    return recording;
}

Result<Recording> ReadRecording(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return Error{fmt::format("the recording {} cannot be read", path.string())};
    std::ostringstream bytes;
    bytes << file.rdbuf();
    // An empty file yields empty text here and so fails the magic test.
    return ParseRecording(bytes.str(), path.string());
}

}  // namespace tusk
