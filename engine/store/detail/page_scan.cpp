// The page scan: SQLite's documented file format read by hand, trusting nothing in it.
#include "engine/store/detail/page_scan.h"

#include <cstdint>
#include <optional>

namespace tusk::store {
namespace {

constexpr uint8_t kInteriorIndexPage = 2;
constexpr uint8_t kLeafIndexPage = 10;
constexpr size_t kFileHeaderBytes = 100;

uint32_t ReadBigEndian(std::string_view bytes, size_t at, int width) {
    uint32_t value = 0;
    for (int i = 0; i < width; ++i) {
        value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    }
    return value;
}

// A cursor over one span of bytes whose reads fail instead of running past its end.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes(bytes) {}

    bool Varint(uint64_t* value) {
        *value = 0;
        for (int i = 0; i < 9; ++i) {
            if (at >= bytes.size()) {
                return false;
            }
            const auto byte = static_cast<uint8_t>(bytes[at++]);
            if (i == 8) {
                *value = (*value << 8) | byte;
                return true;
            }
            *value = (*value << 7) | (byte & 0x7f);
            if ((byte & 0x80) == 0) {
                return true;
            }
        }
        return false;
    }
    bool Take(size_t count, std::string_view* out) {
        if (count > bytes.size() - at) {
            return false;
        }
        *out = bytes.substr(at, count);
        at += count;
        return true;
    }
    size_t Offset() const { return at; }

private:
    std::string_view bytes;
    size_t at = 0;
};

// Where pages start and how much of each holds cells.
struct Geometry {
    size_t pageSize = 0;
    size_t usableSize = 0;
    size_t pageCount = 0;
    // Overflow pages the scan may still follow. In a sound file each belongs to one cell, so
    // the whole scan needs at most one hop per page; a file whose cells all claim long chains
    // would otherwise cost cells times pages.
    size_t hopsLeft = 0;
};

// A record of the progress table's shape: a text key, then an int or a text value, with a
// header that accounts for the payload exactly. Anything else is not one of our rows.
std::optional<std::pair<std::string, StoreValue>> ParseRecord(std::string_view payload) {
    Reader reader(payload);
    uint64_t headerSize = 0;
    uint64_t keyType = 0;
    uint64_t valueType = 0;
    if (!reader.Varint(&headerSize) || !reader.Varint(&keyType) || !reader.Varint(&valueType) ||
        reader.Offset() != headerSize || keyType < 13 || keyType % 2 == 0) {
        return std::nullopt;
    }
    static constexpr int kIntWidths[] = {0, 1, 2, 3, 4, 6, 8};
    const bool textValue = valueType >= 13 && valueType % 2 == 1;
    const bool intValue = (valueType >= 1 && valueType <= 6) || valueType == 8 || valueType == 9;
    if (!textValue && !intValue) {
        return std::nullopt;
    }
    const uint64_t keyBytes = (keyType - 13) / 2;
    const uint64_t valueBytes = textValue ? (valueType - 13) / 2 : valueType <= 6 ? kIntWidths[valueType] : 0;
    std::string_view key;
    std::string_view value;
    if (keyBytes > payload.size() || !reader.Take(keyBytes, &key) || !reader.Take(valueBytes, &value) ||
        reader.Offset() != payload.size()) {
        return std::nullopt;
    }
    if (textValue) {
        return std::pair{std::string(key), StoreValue(std::string(value))};
    }
    int64_t number = valueType == 8 ? 0 : valueType == 9 ? 1 : 0;
    if (valueType <= 6) {
        // Big-endian two's complement, sign taken from the first byte.
        number = static_cast<int8_t>(value[0]);
        for (size_t i = 1; i < value.size(); ++i) {
            number = number * 256 + static_cast<uint8_t>(value[i]);
        }
    }
    if (!FitsStoredInt(number)) {
        return std::nullopt;
    }
    return std::pair{std::string(key), StoreValue(static_cast<int>(number))};
}

// The payload of one cell, following its overflow chain when it has one; nullopt when the
// chain leaves the file or loops.
std::optional<std::string> CellPayload(std::string_view file, Geometry& geometry, std::string_view page,
                                       size_t cellStart, bool interior) {
    Reader reader(page.substr(cellStart));
    std::string_view skipped;
    uint64_t payloadSize = 0;
    if ((interior && !reader.Take(4, &skipped)) || !reader.Varint(&payloadSize) || payloadSize > file.size()) {
        return std::nullopt;
    }
    // The index b-tree limits of the file format: payloads above maxLocal spill to overflow
    // pages, keeping between minLocal and maxLocal bytes on the page.
    const size_t usable = geometry.usableSize;
    const size_t maxLocal = (usable - 12) * 64 / 255 - 23;
    const size_t minLocal = (usable - 12) * 32 / 255 - 23;
    size_t local = payloadSize;
    if (payloadSize > maxLocal) {
        local = minLocal + (payloadSize - minLocal) % (usable - 4);
        local = local <= maxLocal ? local : minLocal;
    }
    std::string_view onPage;
    if (!reader.Take(local, &onPage)) {
        return std::nullopt;
    }
    std::string payload(onPage);
    std::string_view next;
    if (local < payloadSize && !reader.Take(4, &next)) {
        return std::nullopt;
    }
    uint32_t overflowPage = local < payloadSize ? ReadBigEndian(next, 0, 4) : 0;
    while (payload.size() < payloadSize) {
        if (overflowPage == 0 || overflowPage > geometry.pageCount || geometry.hopsLeft == 0) {
            return std::nullopt;
        }
        --geometry.hopsLeft;
        const std::string_view overflow = file.substr((overflowPage - 1) * geometry.pageSize, usable);
        const size_t take = std::min<size_t>(payloadSize - payload.size(), usable - 4);
        payload.append(overflow.substr(4, take));
        overflowPage = ReadBigEndian(overflow, 0, 4);
    }
    return payload;
}

void ScanPage(std::string_view file, Geometry& geometry, size_t pageNumber,
              std::vector<std::pair<std::string, StoreValue>>* found) {
    const std::string_view page = file.substr((pageNumber - 1) * geometry.pageSize, geometry.usableSize);
    const size_t header = pageNumber == 1 ? kFileHeaderBytes : 0;
    const auto type = static_cast<uint8_t>(page[header]);
    if (type != kLeafIndexPage && type != kInteriorIndexPage) {
        return;
    }
    const bool interior = type == kInteriorIndexPage;
    const size_t pointers = header + (interior ? 12 : 8);
    const size_t cellCount = ReadBigEndian(page, header + 3, 2);
    if (pointers + 2 * cellCount > page.size()) {
        return;
    }
    for (size_t cell = 0; cell < cellCount; ++cell) {
        const size_t cellStart = ReadBigEndian(page, pointers + 2 * cell, 2);
        if (cellStart < pointers + 2 * cellCount || cellStart >= page.size()) {
            continue;
        }
        const std::optional<std::string> payload = CellPayload(file, geometry, page, cellStart, interior);
        if (auto record = payload ? ParseRecord(*payload) : std::nullopt) {
            found->push_back(std::move(*record));
        }
    }
}

bool IsPageSize(size_t size) {
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

std::vector<std::pair<std::string, StoreValue>> ScanAtPageSize(std::string_view file, size_t pageSize) {
    Geometry geometry;
    geometry.pageSize = pageSize;
    // Bytes reserved at the end of each page; an implausible count is damage, read as none.
    const size_t reserved = file.size() >= kFileHeaderBytes ? static_cast<uint8_t>(file[20]) : 0;
    geometry.usableSize = pageSize - (reserved < 64 ? reserved : 0);
    geometry.pageCount = file.size() / pageSize;
    geometry.hopsLeft = geometry.pageCount;
    std::vector<std::pair<std::string, StoreValue>> found;
    for (size_t page = 1; page <= geometry.pageCount; ++page) {
        ScanPage(file, geometry, page, &found);
    }
    return found;
}

}  // namespace

std::vector<std::pair<std::string, StoreValue>> ScanPages(std::string_view file) {
    size_t headerSize = 0;
    if (file.size() >= kFileHeaderBytes) {
        const size_t field = ReadBigEndian(file, 16, 2);
        headerSize = field == 1 ? 65536 : field;
    }
    std::vector<std::pair<std::string, StoreValue>> best = IsPageSize(headerSize) ? ScanAtPageSize(file, headerSize)
                                                                                  : decltype(best){};
    // The size field itself may be what is damaged: every size the format allows is tried,
    // and the one that finds the most records is the file's. Records are strict enough that
    // a wrong size finds few.
    for (size_t pageSize = 512; pageSize <= 65536; pageSize *= 2) {
        if (pageSize == headerSize) {
            continue;
        }
        auto found = ScanAtPageSize(file, pageSize);
        if (found.size() > best.size()) {
            best = std::move(found);
        }
    }
    return best;
}

}  // namespace tusk::store
