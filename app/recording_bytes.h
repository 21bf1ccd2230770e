// Byte writing and reading for recordings: varints, exact floats and doubles, strings, CRC-32.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tusk {

uint32_t Crc32(std::string_view bytes);

class ByteWriter {
public:
    void Byte(uint8_t value) { bytes.push_back(static_cast<char>(value)); }
    void Varint(uint64_t value);
    void Signed(int64_t value);  // zig-zag, so small negatives stay short
    void Float(float value);     // the exact bits
    void Double(double value);
    // A pixel coordinate or similar: whole numbers as a short varint, anything else exactly.
    void Coordinate(float value);
    void String(std::string_view text);
    void U32(uint32_t value);
    void U64(uint64_t value);

    const std::string& Bytes() const { return bytes; }
    std::string Take() { return std::move(bytes); }
    void Clear() { bytes.clear(); }

private:
    std::string bytes;
};

// Reads what ByteWriter wrote. Reading past the end sets Failed() and yields zeros, so a decoder
// reads on and checks once at the end.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes(bytes) {}

    uint8_t Byte();
    uint64_t Varint();
    int64_t Signed();
    float Float();
    double Double();
    float Coordinate();
    std::string String();
    uint32_t U32();
    uint64_t U64();

    bool Failed() const { return failed; }
    bool AtEnd() const { return position == bytes.size(); }
    size_t Position() const { return position; }
    size_t Remaining() const { return bytes.size() - position; }

private:
    bool Take(size_t count);

    std::string_view bytes;
    size_t position = 0;
    bool failed = false;
};

}  // namespace tusk
