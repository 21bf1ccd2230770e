// NavMeshData: the cache file format — a header with the key, then the tiles one after another.
#include "engine/nav/nav_mesh_data.h"

#include <unistd.h>

#include <fstream>
#include <string>
#include <system_error>

namespace tusk {
namespace {

// Saves a baked mesh to a cache file and loads it back without any parsing: one fixed header, then
// a small header and a blob for each tile, all as raw memory. Write and Read share the two header
// structs, so they agree on the layout. Read gives a mesh only when magic, format version and the
// caller's key match and every tile is there in full; otherwise the caller gets nothing.
constexpr uint32_t kMagic = 0x5641'4e54;  // "TNAV"
// Raise this whenever either header or the order of the data changes, or old files are read with
// the wrong layout.
constexpr uint32_t kFormatVersion = 1;
// A tile blob larger than this is a damaged file, not a tile.
constexpr uint32_t kLargestTileBytes = 64u << 20;

// Goes to disk byte for byte, so the field order is the format; key falls at offset 8 and needs no
// padding before it.
struct Header {
    uint32_t magic = kMagic;
    uint32_t version = kFormatVersion;
    uint64_t key = 0;
    float origin[3] = {0, 0, 0};
    float tileWidth = 0;
    float tileDepth = 0;
    int32_t maxTiles = 0;
    int32_t maxPolygonsPerTile = 0;
    int32_t tileCount = 0;
};

struct TileHeader {
    int32_t x = 0;
    int32_t z = 0;
    uint32_t size = 0;
};

template <class T>
void Put(std::ofstream& out, const T& value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

template <class T>
bool Get(std::ifstream& in, T& value) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof value));
}

}  // namespace

bool NavMeshData::Write(const std::filesystem::path& file, uint64_t key) const {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // Written beside its final name and renamed: a reader (or a second copy of the game) never sees half a file.
    const std::filesystem::path partial = file.string() + ".part" + std::to_string(getpid());
    {
        // The inner scope closes the file before the rename below.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        Header header;
        header.key = key;
        for (int i = 0; i < 3; ++i) header.origin[i] = origin[i];
        header.tileWidth = tileWidth;
        header.tileDepth = tileDepth;
        header.maxTiles = maxTiles;
        header.maxPolygonsPerTile = maxPolygonsPerTile;
        header.tileCount = static_cast<int32_t>(tiles.size());
        Put(out, header);
        for (const NavMeshTile& tile : tiles) {
            Put(out, TileHeader{tile.x, tile.z, static_cast<uint32_t>(tile.bytes.size())});
            out.write(reinterpret_cast<const char*>(tile.bytes.data()),
                      static_cast<std::streamsize>(tile.bytes.size()));
        }
        // A stream keeps its failed state, so this one check covers all the writes above.
        if (!out.flush()) {
            std::filesystem::remove(partial, error);
            return false;
        }
    }
    std::filesystem::rename(partial, file, error);
    if (error) std::filesystem::remove(partial, error);
    return !error;
}

std::optional<NavMeshData> NavMeshData::Read(const std::filesystem::path& file, uint64_t key) {
    std::ifstream in(file, std::ios::binary);
    Header header;
    if (!in || !Get(in, header)) return std::nullopt;
    if (header.magic != kMagic || header.version != kFormatVersion || header.key != key || header.tileCount < 0)
        return std::nullopt;
    NavMeshData data;
    data.origin = Vec3(header.origin[0], header.origin[1], header.origin[2]);
    data.tileWidth = header.tileWidth;
    data.tileDepth = header.tileDepth;
    data.maxTiles = header.maxTiles;
    data.maxPolygonsPerTile = header.maxPolygonsPerTile;
    data.tiles.resize(static_cast<size_t>(header.tileCount));
    for (NavMeshTile& tile : data.tiles) {
        TileHeader tileHeader;
        // The size is checked before the resize, so a damaged header cannot ask for up to 4 GiB.
        if (!Get(in, tileHeader) || tileHeader.size > kLargestTileBytes) return std::nullopt;
        tile.x = tileHeader.x;
        tile.z = tileHeader.z;
        tile.bytes.resize(tileHeader.size);
        // A short read drops the whole result, tiles already loaded included.
        if (!in.read(reinterpret_cast<char*>(tile.bytes.data()), tileHeader.size)) return std::nullopt;
    }
    return data;
}

}  // namespace tusk
