// Byte writing and reading for recordings.
#include "app/recording_bytes.h"

#include <array>
#include <bit>
#include <cmath>

namespace tusk {
namespace {

// Turns values into a compact byte string, least significant byte first, and back. ByteWriter
// appends to one buffer and ByteReader moves a position through a view, each read undoing the
// write of the same name. The bytes carry no type marks, so reads must come in the order of the
// writes. Crc32 looks up a table built at compile time.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

// Coordinates whose magnitude is below this and whole go as varints.
constexpr float kWholeLimit = 1 << 24;

}  // namespace

uint32_t Crc32(std::string_view bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (char b : bytes) c = kCrcTable[(c ^ static_cast<uint8_t>(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Seven bits per byte, lowest first, with the high bit set on each byte but the last: 300 becomes
// AC 02.
void ByteWriter::Varint(uint64_t value) {
    while (value >= 0x80) {
        Byte(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    Byte(static_cast<uint8_t>(value));
}

void ByteWriter::Signed(int64_t value) {
    Varint((static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
}

void ByteWriter::U32(uint32_t value) {
    for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(value >> (8 * i)));
}

void ByteWriter::U64(uint64_t value) {
    for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(value >> (8 * i)));
}

void ByteWriter::Float(float value) { U32(std::bit_cast<uint32_t>(value)); }

void ByteWriter::Double(double value) { U64(std::bit_cast<uint64_t>(value)); }

// Negative zero, infinities and NaN take the exact path, since a cast to an integer would lose the
// sign or be undefined.
void ByteWriter::Coordinate(float value) {
    // Low bit 0: a whole number follows in the varint; 1: the exact bits follow.
    const bool whole = std::isfinite(value) && std::fabs(value) < kWholeLimit && value == std::trunc(value) &&
                       !(value == 0 && std::signbit(value));
    if (whole) {
        Signed(static_cast<int64_t>(value) * 2);
    } else {
        // Signed reads this byte back as -1, whose low bit is set. Whole numbers are doubled first
        // (3 goes out as 12), so theirs is clear.
        Byte(1);
        Float(value);
    }
}

void ByteWriter::String(std::string_view text) {
    Varint(text.size());
    bytes.append(text);
}

// Only checks; the caller moves the position. Once failed, later reads fail too, even if bytes
// remain.
bool ByteReader::Take(size_t count) {
    if (failed || Remaining() < count) {
        failed = true;
        return false;
    }
    return true;
}

uint8_t ByteReader::Byte() {
    if (!Take(1)) return 0;
    return static_cast<uint8_t>(bytes[position++]);
}

uint64_t ByteReader::Varint() {
    uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        const uint8_t b = Byte();
        value |= static_cast<uint64_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) return value;
    }
    // Reached after ten bytes that all ask for more. Input that merely ends stops earlier, because
    // Byte then yields 0.
    failed = true;
    return 0;
}

int64_t ByteReader::Signed() {
    const uint64_t raw = Varint();
    return static_cast<int64_t>(raw >> 1) ^ -static_cast<int64_t>(raw & 1);
}

uint32_t ByteReader::U32() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(Byte()) << (8 * i);
    return value;
}

uint64_t ByteReader::U64() {
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i) value |= static_cast<uint64_t>(Byte()) << (8 * i);
    return value;
}

float ByteReader::Float() { return std::bit_cast<float>(U32()); }

double ByteReader::Double() { return std::bit_cast<double>(U64()); }

float ByteReader::Coordinate() {
    const int64_t tagged = Signed();
    if ((tagged & 1) == 0) return static_cast<float>(tagged / 2);
    return Float();
}

std::string ByteReader::String() {
    const uint64_t size = Varint();
    // Checked before the copy, so a damaged length gives an empty string and not a huge
    // allocation.
    if (!Take(size)) return {};
    std::string text(bytes.substr(position, size));
    position += size;
    return text;
}

}  // namespace tusk
