/*
 * Turns a scene's box colliders into a Detour navigation mesh and moves the scene's agents over it
 * with a Detour crowd. BuildNavMesh gathers boxes into triangles and solids, hashes them into a
 * key, loads matching tile data from disk or builds it with Recast, then creates the query and
 * crowd. From then on Step carries data both ways: agent settings go into the crowd, the crowd
 * updates, and positions and velocities come back. Agents hold an index into the crowd, -1 while
 * outside it, so code that replaces the crowd must renew or clear those indices.
 */
#include "engine/nav/NavigationSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/debug/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Set on walkable polygons by BuildMeshData. A default dtQueryFilter rejects polygons whose flags
// are zero, so without this bit the queries and the crowd would find no ground.
constexpr unsigned short kWalkFlag = 1;
// Sizes the stack arrays in CalculatePath, for the polygon corridor as well as for the corners.
constexpr int kMaxPathPolygons = 256;
// Separation weight of an agent with avoidance priority 99; lower priorities scale down linearly
// to 0.
constexpr float kMaxSeparationWeight = 2.0f;
// A transform further than this from the position last written to it counts as moved from outside,
// and Step then places the agent anew.
constexpr float kMovedEpsilon = 1e-3f;
// The crowd's first size; it doubles on demand up to the settings' maxAgents.
constexpr int kInitialCrowdCapacity = 32;
// Each agent looks for a shortcut along its corridor once in this many steps.
constexpr std::uint64_t kShortcutEverySteps = 4;
// The crowd files its agents in a grid of cells three times this size to find neighbours.
// Cells wider than the collision query (a few agent radii) keep each query to one to four
// cells, which costs less than many small cells where workers bunch up at a door.
constexpr float kNeighbourGridRadius = 3.0f;

// The freeing function is a template argument, not a stored pointer, so the deleter has no state
// and each library type gets its matching free function at compile time.
template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* pointer) const { Free(pointer); }
};
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Deleter<T, Free>>;

// Triangles of the scene's boxes, as Recast takes them, with one area per triangle.
struct Geometry {
    // Three floats per vertex and, below, three vertex indices per triangle; areas holds one entry
    // per triangle, so triangles.size() / 3 must equal areas.size() after each AddBox.
    std::vector<float> vertices;
    std::vector<int> triangles;
    std::vector<unsigned char> areas;
    // Counts ground boxes, whether or not a face of theirs is flat enough. BuildNavMesh gives up
    // when it is zero, which also guarantees that the bounds are computed from at least one
    // vertex.
    int walkableBoxes = 0;
    // Obstacles are also filled in solid, column by column: their faces alone would leave
    // a walkable room inside every box tall enough for an agent.
    struct Solid {
        // Turns a world position into the box's own space, where the box is aligned to the axes
        // between low and high even if it is rotated in the world.
        glm::mat4 toLocal;
        glm::vec3 low, high;  // in local space
        // World bounds of the corners. FillSolids uses them to limit the columns it tests.
        glm::vec3 worldMin, worldMax;
    };
    std::vector<Solid> solids;

    // Appends the box's eight corners and twelve triangles. Ground triangles are marked by slope;
    // obstacle triangles keep the null area, and the obstacle is also recorded as a solid.
    // Vertices are not shared between boxes, so the indices start at the current vertex count.
    void AddBox(const BoxCollider& box, bool obstacle, float maxSlopeDegrees) {
        if (obstacle) {
            const glm::mat4 toWorld = box.transform().localToWorldMatrix();
            // A box scaled flat on some axis has no inverse matrix, so it gets no solid; its
            // triangles are still added below.
            if (std::abs(glm::determinant(toWorld)) > 1e-12f) {
                // The absolute value keeps low below high when a size is negative; VerticalExtent
                // relies on that order.
                const glm::vec3 half = glm::abs(box.size) * 0.5f;
                Solid solid{glm::inverse(toWorld), box.center - half, box.center + half,
                            glm::vec3(std::numeric_limits<float>::max()),
                            glm::vec3(std::numeric_limits<float>::lowest())};
                for (const auto& corner : box.WorldCorners()) {
                    solid.worldMin = glm::min(solid.worldMin, corner);
                    solid.worldMax = glm::max(solid.worldMax, corner);
                }
                solids.push_back(solid);
            }
        }
        const std::array<glm::vec3, 8> corners = box.WorldCorners();
        // The average of the corners lies inside the box and serves as the reference for which way
        // is out.
        glm::vec3 middle(0.0f);
        for (const auto& corner : corners) {
            middle += corner / 8.0f;
        }
        // Read before the corners are appended: the face indices below are relative to this box's
        // first corner.
        const int base = static_cast<int>(vertices.size() / 3);
        for (const auto& corner : corners) {
            vertices.insert(vertices.end(), {corner.x, corner.y, corner.z});
        }
        // Each face as a loop of corner indices (bit 0: +x, bit 1: +y, bit 2: +z).
        static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                             {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
        const std::size_t firstTriangle = triangles.size() / 3;
        for (const auto& face : kFaces) {
            glm::vec3 faceMiddle(0.0f);
            for (int corner : face) {
                faceMiddle += corners[corner] / 4.0f;
            }
            // For face {0, 2, 6, 4}, the -x side, the edges are (0, 1, 0) and (0, 1, 1) in an
            // unrotated unit box. Their cross product is (1, 0, 0), which points inward, so the
            // loop is reversed to 0, 4, 6, 2. A mirrored transform flips the result, which is why
            // this is tested per box and not fixed in the table.
            const glm::vec3 normal = glm::cross(corners[face[1]] - corners[face[0]],
                                                corners[face[2]] - corners[face[0]]);
            // Recast reads the winding for the normal: make every face point outward.
            const bool outward = glm::dot(normal, faceMiddle - middle) >= 0.0f;
            const int a = base + face[0];
            const int b = base + face[outward ? 1 : 3];
            const int c = base + face[2];
            const int d = base + face[outward ? 3 : 1];
            // Splits the quad along the a-c diagonal. Swapping b and d above reverses both
            // triangles while the diagonal stays the same.
            triangles.insert(triangles.end(), {a, b, c, a, c, d});
        }
        const int count = static_cast<int>(triangles.size() / 3 - firstTriangle);
        // New triangles start as not walkable, because rcMarkWalkableTriangles sets the area of
        // those within the slope limit and leaves the others as they are.
        areas.resize(areas.size() + count, RC_NULL_AREA);
        if (!obstacle) {
            rcContext context(false);
            // The indices are absolute, so the full vertex array is passed, while triangles and
            // areas are offset to this box's part. The offset differs by a factor of three, since
            // a triangle takes three indices but one area.
            rcMarkWalkableTriangles(
                &context, maxSlopeDegrees, vertices.data(), static_cast<int>(vertices.size() / 3),
                triangles.data() + firstTriangle * 3, count, areas.data() + firstTriangle);
            ++walkableBoxes;
        }
    }
};

// Where the vertical line through (x, z) crosses a solid: its lowest and highest world y.
std::optional<std::pair<float, float>> VerticalExtent(const Geometry::Solid& solid, float x,
                                                      float z) {
    // The line starts at world y = 0 and its direction is one world unit up, left unnormalised
    // after the transform. The parameter along it is therefore the world y itself, whatever the
    // box's scale or rotation.
    const glm::vec3 origin = glm::vec3(solid.toLocal * glm::vec4(x, 0.0f, z, 1.0f));
    const glm::vec3 direction = glm::vec3(solid.toLocal * glm::vec4(0.0f, 1.0f, 0.0f, 0.0f));
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        // The line runs parallel to this pair of sides: it either misses the box or the pair sets
        // no limit. Dividing by such a direction would give infinities or NaN.
        if (std::abs(direction[axis]) < 1e-9f) {
            if (origin[axis] < solid.low[axis] || origin[axis] > solid.high[axis]) {
                return std::nullopt;
            }
            continue;
        }
        // Where the line meets the two planes of this axis. For an unrotated box of height 2
        // centred at y = 5, origin.y is -5 and the planes at -1 and 1 give 4 and 6, the world
        // heights of bottom and top.
        float t0 = (solid.low[axis] - origin[axis]) / direction[axis];
        float t1 = (solid.high[axis] - origin[axis]) / direction[axis];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        // The line is inside the box where it is between the planes of all three axes at once, so
        // the latest entry and the earliest exit count. If entry comes after exit, the line passes
        // by.
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
    }
    if (enter > exit) {
        return std::nullopt;
    }
    return std::make_pair(enter, exit);
}

// Adds one non-walkable span per grid column through each obstacle, from its lowest to its highest
// point there. It must run after the triangles are rasterised and before the filters, which judge
// headroom and ledges from the finished spans.
void FillSolids(rcContext& context, const Geometry& geometry, rcHeightfield& heightfield,
                int flagMergeThreshold) {
    const float cs = heightfield.cs;
    const float ch = heightfield.ch;
    for (const auto& solid : geometry.solids) {
        // The column range is clamped to the grid, so a solid that reaches past the border cannot
        // address a column outside the height field.
        const int x0 = std::max(
            0, static_cast<int>(std::floor((solid.worldMin.x - heightfield.bmin[0]) / cs)));
        const int x1 =
            std::min(heightfield.width - 1,
                     static_cast<int>(std::floor((solid.worldMax.x - heightfield.bmin[0]) / cs)));
        const int z0 = std::max(
            0, static_cast<int>(std::floor((solid.worldMin.z - heightfield.bmin[2]) / cs)));
        const int z1 =
            std::min(heightfield.height - 1,
                     static_cast<int>(std::floor((solid.worldMax.z - heightfield.bmin[2]) / cs)));
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                // A column is tested at its centre, so one that the solid touches without covering
                // its centre gets no fill here; the rasterised faces still mark it.
                auto extent =
                    VerticalExtent(solid, heightfield.bmin[0] + (static_cast<float>(x) + 0.5f) * cs,
                                   heightfield.bmin[2] + (static_cast<float>(z) + 0.5f) * cs);
                if (!extent) {
                    continue;
                }
                // Rounds outward, down for the bottom and up for the top. With cells 0.2 high and
                // the field starting at 0, an extent of 0.5 to 1.1 becomes 2 to 6. The upper clamp
                // keeps the values within what a span can store, and using low as the lower limit
                // of high keeps the span from turning over.
                const int low = std::clamp(
                    static_cast<int>(std::floor((extent->first - heightfield.bmin[1]) / ch)), 0,
                    RC_SPAN_MAX_HEIGHT);
                const int high = std::clamp(
                    static_cast<int>(std::ceil((extent->second - heightfield.bmin[1]) / ch)), low,
                    RC_SPAN_MAX_HEIGHT);
                rcAddSpan(&context, heightfield, x, z, static_cast<unsigned short>(low),
                          static_cast<unsigned short>(high), RC_NULL_AREA, flagMergeThreshold);
            }
        }
    }
}

void FreeHeightfield(rcHeightfield* p) {
    rcFreeHeightField(p);
}

// Tile data as Detour allocates and frees it.
class MeshData {
public:
    MeshData() = default;
    MeshData(unsigned char* bytes, int size) : _bytes(bytes), _size(size) {}
    MeshData(MeshData&& other) noexcept
        : _bytes(std::exchange(other._bytes, nullptr)), _size(std::exchange(other._size, 0)) {}
    MeshData& operator=(MeshData&& other) noexcept {
        if (this != &other) {
            dtFree(_bytes);
            _bytes = std::exchange(other._bytes, nullptr);
            _size = std::exchange(other._size, 0);
        }
        return *this;
    }
    ~MeshData() { dtFree(_bytes); }

    bool empty() const { return _bytes == nullptr; }
    unsigned char* bytes() const { return _bytes; }
    int size() const { return _size; }
    // Gives up ownership without freeing. Call it once something else has taken the bytes, as
    // BuildNavMesh does after the mesh accepts them.
    void release() {
        _bytes = nullptr;
        _size = 0;
    }

private:
    unsigned char* _bytes = nullptr;
    int _size = 0;
};

// --- The cache of built meshes --------------------------------------------------------
// One file per folder, "navmesh-<key>.bin": a header (magic, format, key, checksum, size)
// and Detour's tile data. The key is a hash of everything the build reads (the boxes'
// triangles and solids, the build settings, the format of the data), so a changed world or
// setting never loads an old mesh; the checksum catches a damaged file, which is then built
// again and replaced. The data is in this machine's byte order, as Detour writes it.

constexpr char kCacheMagic[4] = {'M', 'W', 'N', 'M'};
// Part of both the header and the key. Raise it when CacheHeader or the build steps change: the
// keys then differ, older files are no longer looked up, and the next store removes them from the
// cache folder.
constexpr std::uint32_t kCacheFormat = 1;
constexpr const char* kCachePrefix = "navmesh-";
constexpr const char* kCacheSuffix = ".bin";

// Written and read as raw memory. The two 4-byte fields fill the first 8 bytes, so the 64-bit
// fields follow without padding and the header takes 32 bytes. Reordering the fields changes the
// file format.
struct CacheHeader {
    char magic[4];
    std::uint32_t format;
    std::uint64_t key;
    std::uint64_t checksum;
    std::uint64_t size;
};

// 64-bit FNV-1a.
class Hash {
public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            _value = (_value ^ bytes[i]) * 0x100000001b3ULL;
        }
    }
    // Hashes the bytes in memory, so pass types without padding, whose unused bytes could differ
    // between equal values. For floats it means that 0.0 and -0.0 hash differently.
    template <class T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        Add(&value, sizeof value);
    }
    template <class T>
    void AddAll(const std::vector<T>& values) {
        // The length goes in first to mark where one vector ends: without it {1, 2} followed by
        // {3} would hash the same as {1} followed by {2, 3}.
        Add(values.size());
        Add(values.data(), values.size() * sizeof(T));
    }
    std::uint64_t value() const { return _value; }

private:
    std::uint64_t _value = 0xcbf29ce484222325ULL;
};

// A setting that BuildMeshData or AddBox reads must be added here too, or a change to it would
// load a stale mesh. Crowd settings such as maxAgents are left out because they do not affect the
// tile data. The order of the boxes counts as well; the same boxes in another order cost a
// rebuild.
std::uint64_t CacheKey(const Geometry& geometry, const NavMeshBuildSettings& settings) {
    Hash hash;
    hash.Add(kCacheFormat);
    hash.Add(DT_NAVMESH_VERSION);
    // Separates the files of 32-bit and 64-bit programs.
    hash.Add(static_cast<int>(sizeof(void*)));
    for (float value :
         {settings.agentRadius, settings.agentHeight, settings.agentMaxClimb,
          settings.agentMaxSlope, settings.cellSize, settings.cellHeight, settings.regionMinSize,
          settings.regionMergeSize, settings.edgeMaxLength, settings.edgeMaxError,
          settings.detailSampleDistance, settings.detailSampleMaxError}) {
        hash.Add(value);
    }
    hash.Add(settings.vertsPerPoly);
    hash.AddAll(geometry.vertices);
    hash.AddAll(geometry.triangles);
    hash.AddAll(geometry.areas);
    hash.Add(geometry.solids.size());
    for (const auto& solid : geometry.solids) {
        hash.Add(solid.toLocal);
        hash.Add(solid.low);
        hash.Add(solid.high);
        hash.Add(solid.worldMin);
        hash.Add(solid.worldMax);
    }
    return hash.value();
}

std::filesystem::path CacheFile(const std::filesystem::path& folder, std::uint64_t key) {
    // The prefix takes 8 characters, the key 16 hex digits and the suffix 4, which makes 29 with
    // the terminator.
    char name[32];
    std::snprintf(name, sizeof name, "%s%016llx%s", kCachePrefix,
                  static_cast<unsigned long long>(key), kCacheSuffix);
    return folder / name;
}

std::uint64_t Checksum(const unsigned char* data, std::size_t size) {
    Hash hash;
    hash.Add(data, size);
    return hash.value();
}

// The cached data for this key, or empty data when there is none or it does not check out.
MeshData LoadCachedMesh(const std::filesystem::path& folder, std::uint64_t key) {
    if (folder.empty()) {
        return {};
    }
    const std::filesystem::path file = CacheFile(folder, key);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {};  // not built yet
    }
    CacheHeader header{};
    // The header is checked before its size is used for an allocation. The limit on the size is
    // that of int, the type MeshData and Detour take.
    const bool headerRead =
        static_cast<bool>(in.read(reinterpret_cast<char*>(&header), sizeof header));
    if (!headerRead || std::memcmp(header.magic, kCacheMagic, sizeof kCacheMagic) != 0 ||
        header.format != kCacheFormat || header.key != key || header.size == 0 ||
        header.size > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        Log::Warning("Navigation mesh cache '" + file.string() + "' is damaged: building again");
        return {};
    }
    // Allocated with dtAlloc because the navigation mesh later frees the block itself. From here
    // on the early returns free it through MeshData.
    MeshData data(
        static_cast<unsigned char*>(dtAlloc(static_cast<std::size_t>(header.size), DT_ALLOC_PERM)),
        static_cast<int>(header.size));
    if (data.empty()) {
        return {};
    }
    // The file must hold exactly the announced number of bytes: a short read fails, and peek finds
    // leftover bytes after the data. The checksum comes last, once the buffer is known to be full.
    if (!in.read(reinterpret_cast<char*>(data.bytes()),
                 static_cast<std::streamsize>(header.size)) ||
        in.peek() != std::ifstream::traits_type::eof() ||
        Checksum(data.bytes(), static_cast<std::size_t>(header.size)) != header.checksum) {
        Log::Warning("Navigation mesh cache '" + file.string() + "' is damaged: building again");
        return {};
    }
    return data;
}

// Writes the data under its key (through a temporary file, so a reader never sees half a
// file) and removes the files of other keys. A failure is logged; the game goes on.
void StoreCachedMesh(const std::filesystem::path& folder, std::uint64_t key, const MeshData& data) {
    if (folder.empty()) {
        return;
    }
    const std::filesystem::path file = CacheFile(folder, key);
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    std::error_code error;
    // The error is not examined here: if the folder is missing, opening the file below fails and
    // is reported there.
    std::filesystem::create_directories(folder, error);
    {
        const CacheHeader header{{kCacheMagic[0], kCacheMagic[1], kCacheMagic[2], kCacheMagic[3]},
                                 kCacheFormat,
                                 key,
                                 Checksum(data.bytes(), static_cast<std::size_t>(data.size())),
                                 static_cast<std::uint64_t>(data.size())};
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(data.bytes()), data.size());
        // Closing flushes the buffered bytes, so a full disk may show up only now; the stream is
        // tested after that. The file must also be closed before the rename, which Windows refuses
        // for an open file.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, error);
            Log::Warning("Navigation mesh not cached: cannot write '" + temporary.string() + "'");
            return;
        }
    }
    // Puts the complete file in place under its final name, replacing one that is already there.
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        Log::Warning("Navigation mesh not cached: cannot write '" + file.string() + "'");
        return;
    }
    // Leaves one mesh per folder, so worlds that share a cache folder would remove each other's
    // files. If the folder cannot be listed, the loop has nothing to visit. Names ending in .tmp
    // do not match the suffix and stay.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.path() != file && name.rfind(kCachePrefix, 0) == 0 &&
            name.size() > std::string_view(kCacheSuffix).size() &&
            name.compare(name.size() - std::string_view(kCacheSuffix).size(), std::string::npos,
                         kCacheSuffix) == 0) {
            std::error_code ignored;
            std::filesystem::remove(entry.path(), ignored);  // a mesh of an older world
        }
    }
}

// Builds the tile data of the mesh from the boxes' triangles; on failure `error` says why.
bool BuildMeshData(const Geometry& geometry, const NavMeshBuildSettings& settings, MeshData& out,
                   std::string& error) {
    auto fail = [&error](const std::string& reason) {
        error = reason;
        return false;
    };
    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.agentMaxSlope;
    // Recast counts in cells here. Height and radius round up and climb rounds down, so the mesh
    // does not promise more room than there is. With cells 0.3 wide and 0.2 high, a height of 1.9
    // gives 10, a climb of 0.5 gives 2 and a radius of 0.4 gives 2.
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    config.maxEdgeLen = static_cast<int>(settings.edgeMaxLength / config.cs);
    config.maxSimplificationError = settings.edgeMaxError;
    // The settings give the side of a square in cells and Recast wants its area: a side of 8
    // becomes 64 cells.
    config.minRegionArea = static_cast<int>(rcSqr(settings.regionMinSize));
    config.mergeRegionArea = static_cast<int>(rcSqr(settings.regionMergeSize));
    // Detour cannot store polygons with more than DT_VERTS_PER_POLYGON corners, and fewer than
    // three make no polygon.
    config.maxVertsPerPoly = std::clamp(settings.vertsPerPoly, 3, DT_VERTS_PER_POLYGON);
    // Zero turns off the sampling of heights inside polygons; otherwise the distance is scaled
    // from cells to world units.
    config.detailSampleDist =
        settings.detailSampleDistance < 0.9f ? 0.0f : config.cs * settings.detailSampleDistance;
    config.detailSampleMaxError = config.ch * settings.detailSampleMaxError;

    const int vertexCount = static_cast<int>(geometry.vertices.size() / 3);
    const int triangleCount = static_cast<int>(geometry.triangles.size() / 3);
    // Obstacle vertices count towards the bounds too, so an obstacle that reaches past the ground
    // enlarges the grid.
    rcCalcBounds(geometry.vertices.data(), vertexCount, config.bmin, config.bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

    rcContext context(false);
    Owned<rcHeightfield, FreeHeightfield> heightfield(rcAllocHeightfield());
    if (!heightfield || !rcCreateHeightfield(&context, *heightfield, config.width, config.height,
                                             config.bmin, config.bmax, config.cs, config.ch)) {
        return fail("out of memory for the height field");
    }
    if (!rcRasterizeTriangles(&context, geometry.vertices.data(), vertexCount,
                              geometry.triangles.data(), geometry.areas.data(), triangleCount,
                              *heightfield, config.walkableClimb)) {
        return fail("could not rasterise the boxes");
    }
    FillSolids(context, geometry, *heightfield, config.walkableClimb);
    // This filter comes first because it can make a span walkable again: one whose top is within
    // the climb above walkable ground below it. Run after the ledge filter, it would undo part of
    // that filter's work.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *heightfield);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *heightfield);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *heightfield);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, config.walkableHeight,
                                               config.walkableClimb, *heightfield, *compact)) {
        return fail("could not build the compact height field");
    }
    // The compact field now holds what the later stages need, so the voxel spans are freed early
    // to keep peak memory down.
    heightfield.reset();
    // Erosion pulls the walkable area back from walls and edges by the agent's radius, so a path
    // can treat the agent as a point. It must precede the distance field, from which the regions
    // are grown; the || chain keeps this order and stops at the first failure.
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact) ||
        !rcBuildDistanceField(&context, *compact) ||
        !rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea)) {
        return fail("could not build the walkable regions");
    }
    Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context, *compact, config.maxSimplificationError,
                                      config.maxEdgeLen, *contours)) {
        return fail("could not trace the region contours");
    }
    Owned<rcPolyMesh, rcFreePolyMesh> polyMesh(rcAllocPolyMesh());
    if (!polyMesh || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polyMesh)) {
        return fail("could not build the polygons");
    }
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&context, *polyMesh, *compact, config.detailSampleDist,
                                          config.detailSampleMaxError, *detail)) {
        return fail("could not build the detail mesh");
    }
    // Erosion can remove narrow ground entirely, and Detour would refuse to pack a mesh without
    // polygons. Checking here gives a reason the user can act on.
    if (polyMesh->npolys == 0) {
        return fail("no ground is left walkable for agents of radius " +
                    std::to_string(settings.agentRadius));
    }
    // Vertex indices are 16 bits wide and 0xffff is reserved for "no vertex".
    if (polyMesh->nverts >= 0xffff) {
        return fail("too many vertices for one tile; use larger cells");
    }
    for (int i = 0; i < polyMesh->npolys; ++i) {
        polyMesh->flags[i] = polyMesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = polyMesh->verts;
    params.vertCount = polyMesh->nverts;
    params.polys = polyMesh->polys;
    params.polyAreas = polyMesh->areas;
    params.polyFlags = polyMesh->flags;
    params.polyCount = polyMesh->npolys;
    params.nvp = polyMesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the cell counts in config.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, polyMesh->bmin);
    rcVcopy(params.bmax, polyMesh->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        return fail("could not pack the mesh data");
    }
    // Detour allocated the block, so MeshData can own it and free it with dtFree.
    out = MeshData(data, dataSize);
    return true;
}

}  // namespace

void NavigationSystem::CrowdDeleter::operator()(dtCrowd* crowd) const {
    dtFreeCrowd(crowd);
}

// What belongs to one built mesh, replaced as a unit. The query and the crowd keep pointers to
// navMesh, so it has to stay declared above them to be destroyed after them.
struct NavigationSystem::Mesh {
    Owned<dtNavMesh, dtFreeNavMesh> navMesh;
    Owned<dtNavMeshQuery, dtFreeNavMeshQuery> query;
    CrowdPointer crowd;  // declared last: freed before the mesh it walks on
    dtQueryFilter filter;
};

NavigationSystem::NavigationSystem(Scene& scene) : _scene(scene) {}

// Agents can outlive the system. Their indices are cleared so that they do not appear to be in a
// crowd that is gone.
NavigationSystem::~NavigationSystem() {
    for (NavMeshAgent* agent : _agents) {
        if (agent) {
            agent->_crowdIndex = -1;
        }
    }
}

// One folder for the whole process, shared by the systems of different scenes. An empty path turns
// this cache off for loading and storing alike.
std::filesystem::path& NavigationSystem::CacheFolder() {
    static std::filesystem::path folder;
    return folder;
}

void NavigationSystem::SetCacheFolder(std::filesystem::path folder) {
    CacheFolder() = std::move(folder);
}

// Also shared by the whole process. BuildNavMesh looks here first but writes to CacheFolder alone,
// so meshes in this folder are not replaced or cleaned up.
std::filesystem::path& NavigationSystem::ShippedFolder() {
    static std::filesystem::path folder;
    return folder;
}

void NavigationSystem::SetShippedFolder(std::filesystem::path folder) {
    ShippedFolder() = std::move(folder);
}

NavigationSystem& NavigationSystem::Of(Scene& scene) {
    return scene.GetOrCreateSystem<NavigationSystem>(SystemSlot::Navigation);
}

int NavigationSystem::polygonCount() const {
    if (!_mesh) {
        return 0;
    }
    // The const reference is needed: on a non-const mesh the call would pick Detour's private
    // overload of getTile.
    const dtNavMesh& navMesh = *_mesh->navMesh;
    int count = 0;
    for (int i = 0; i < navMesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = navMesh.getTile(i);
        // A tile slot that is not in use has no header.
        if (tile && tile->header) {
            count += tile->header->polyCount;
        }
    }
    return count;
}

// Takes the agents out by clearing their indices, without removing them one by one, since the
// crowd goes away as a whole. Their destinations stay stored, and AddToCrowd asks for them again
// after the next build.
void NavigationSystem::ReleaseMesh() {
    for (NavMeshAgent* agent : _agents) {
        if (agent) {
            agent->_crowdIndex = -1;
        }
    }
    _crowd = nullptr;
    _mesh.reset();
}

// The old mesh is released first, so after a failure there is no mesh and no crowd, and Step does
// nothing until a build succeeds. Registered agents stay in the list and are put into the new
// crowd at the end.
bool NavigationSystem::BuildNavMesh(const NavMeshBuildSettings& settings) {
    ReleaseMesh();
    _settings = settings;
    auto fail = [](const std::string& reason) {
        Log::Error("Navigation mesh not built: " + reason);
        return false;
    };

    Geometry geometry;
    for (BoxCollider* box : _scene.FindObjectsOfType<BoxCollider>()) {
        if (!box->enabled()) {
            continue;
        }
        const GameObject& object = box->gameObject();
        const NavMeshObstacle* obstacle = object.GetComponentInParent<NavMeshObstacle>();
        const NavMeshSurface* surface = object.GetComponentInParent<NavMeshSurface>();
        // The obstacle is tested first and wins when a box has both. A disabled obstacle does not
        // exclude the box: it falls through and can still be ground under an enabled surface.
        if (obstacle && obstacle->enabled()) {
            geometry.AddBox(*box, true, settings.agentMaxSlope);
        } else if (surface && surface->enabled()) {
            geometry.AddBox(*box, false, settings.agentMaxSlope);
        }
    }
    if (geometry.walkableBoxes == 0) {
        return fail("no box collider under a NavMeshSurface");
    }

    const std::uint64_t key = CacheKey(geometry, settings);
    MeshData data = LoadCachedMesh(ShippedFolder(), key);
    if (data.empty()) {
        data = LoadCachedMesh(CacheFolder(), key);
    }
    _loadedFromCache = !data.empty();
    if (!_loadedFromCache) {
        std::string error;
        if (!BuildMeshData(geometry, settings, data, error)) {
            return fail(error);
        }
        StoreCachedMesh(CacheFolder(), key, data);  // before Detour takes the bytes and links them
    }

    auto mesh = std::make_unique<Mesh>();
    mesh->navMesh.reset(dtAllocNavMesh());
    const int dataSize = data.size();
    // DT_TILE_FREE_DATA makes the mesh free the bytes when it is destroyed. If init fails, the
    // bytes have not been taken over and `data` still frees them.
    if (!mesh->navMesh ||
        dtStatusFailed(mesh->navMesh->init(data.bytes(), dataSize, DT_TILE_FREE_DATA))) {
        return fail("could not load the mesh data");
    }
    data.release();  // the mesh frees it now
    mesh->query.reset(dtAllocNavMeshQuery());
    // The query may visit at most 2048 nodes in one search. A search that runs out before the goal
    // gives a partial result, which CalculatePath reports as no path.
    if (!mesh->query || dtStatusFailed(mesh->query->init(mesh->navMesh.get(), 2048))) {
        return fail("could not set up the mesh queries");
    }
    mesh->crowd = CreateCrowd(*mesh->navMesh, std::min(kInitialCrowdCapacity, MaxAgents()));
    if (!mesh->crowd) {
        return fail("could not set up the crowd");
    }

    // Both members are set only after each part has been created, and before the agents join,
    // because AddToCrowd needs the query as well as the crowd. _crowd merely points into _mesh,
    // and GrowCrowd can change it during this loop.
    _mesh = std::move(mesh);
    _crowd = _mesh->crowd.get();
    for (NavMeshAgent* agent : _agents) {
        if (agent) {
            AddToCrowd(*agent);
        }
    }
    return true;
}

// Detour's agent count is the number of slots, used or not.
int NavigationSystem::crowdCapacity() const {
    return _crowd ? _crowd->getAgentCount() : 0;
}

// `extents` is half the size of the search box on each axis. An empty result means that there is
// no mesh or that no walkable polygon is in the box. The polygon's reference is written to
// `polygon` on success alone and belongs to the current mesh.
std::optional<glm::vec3> NavigationSystem::NearestPoint(glm::vec3 point, glm::vec3 extents,
                                                        unsigned int* polygon) const {
    if (!_mesh) {
        return std::nullopt;
    }
    dtPolyRef ref = 0;
    glm::vec3 nearest;
    const dtStatus status =
        _mesh->query->findNearestPoly(&point.x, &extents.x, &_mesh->filter, &ref, &nearest.x);
    // An empty box is not an error to Detour: the call succeeds with a reference of 0.
    if (dtStatusFailed(status) || ref == 0) {
        return std::nullopt;
    }
    if (polygon) {
        *polygon = ref;
    }
    return nearest;
}

std::optional<glm::vec3> NavigationSystem::SamplePosition(glm::vec3 point,
                                                          float maxDistance) const {
    auto nearest = NearestPoint(point, glm::vec3(maxDistance), nullptr);
    // The search box reaches further at its corners than maxDistance. With a distance of 2, a
    // point offset by (1.5, 0, 1.5) is in the box but 2.12 away, so it is refused.
    if (nearest && glm::distance(*nearest, point) > maxDistance) {
        return std::nullopt;
    }
    return nearest;
}

// Moves both ends onto the mesh, finds the chain of polygons between them, then pulls a straight
// line through it to get the corners. The path therefore begins and ends at the nearest mesh
// points, not at the exact arguments. An end outside the search box or a goal that cannot be
// reached gives an empty result.
std::optional<std::vector<glm::vec3>> NavigationSystem::CalculatePath(glm::vec3 from,
                                                                      glm::vec3 to) const {
    dtPolyRef start = 0;
    dtPolyRef end = 0;
    auto startPoint = NearestPoint(from, _settings.searchExtents, &start);
    auto endPoint = NearestPoint(to, _settings.searchExtents, &end);
    if (!startPoint || !endPoint) {
        return std::nullopt;
    }
    std::array<dtPolyRef, kMaxPathPolygons> polygons;
    int polygonCount = 0;
    const dtStatus status =
        _mesh->query->findPath(start, end, &startPoint->x, &endPoint->x, &_mesh->filter,
                               polygons.data(), &polygonCount, kMaxPathPolygons);
    // A partial result leads to the reachable place closest to the goal; it is refused because the
    // caller asked for a path to the goal itself.
    if (dtStatusFailed(status) || dtStatusDetail(status, DT_PARTIAL_RESULT) || polygonCount == 0) {
        return std::nullopt;
    }
    std::array<float, kMaxPathPolygons * 3> corners;
    int cornerCount = 0;
    if (dtStatusFailed(_mesh->query->findStraightPath(&startPoint->x, &endPoint->x, polygons.data(),
                                                      polygonCount, corners.data(), nullptr,
                                                      nullptr, &cornerCount, kMaxPathPolygons))) {
        return std::nullopt;
    }
    std::vector<glm::vec3> path;
    for (int i = 0; i < cornerCount; ++i) {
        path.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    }
    return path;
}

// Can be called again for the same agent without listing it twice. The list holds plain pointers,
// so an agent must be unregistered before it is destroyed. Joining may fail here; Step tries
// again.
void NavigationSystem::Register(NavMeshAgent& agent) {
    if (std::find(_agents.begin(), _agents.end(), &agent) == _agents.end()) {
        _agents.push_back(&agent);
    }
    AddToCrowd(agent);
}

void NavigationSystem::MoveToScene(Component& component, Scene& next) {
    auto* agent = dynamic_cast<NavMeshAgent*>(&component);
    if (!agent || std::find(_agents.begin(), _agents.end(), agent) == _agents.end()) {
        return;
    }
    // Leaves the old crowd before joining the next one, because the index has a meaning in one
    // crowd only. The approach is dropped since its target lies on the old mesh, and the agent may
    // warn afresh in its new scene.
    Unregister(*agent);
    agent->_approaching = false;
    agent->_warned = false;
    NavigationSystem::Of(next).Register(*agent);
}

void NavigationSystem::Unregister(NavMeshAgent& agent) {
    RemoveFromCrowd(agent);
    auto found = std::find(_agents.begin(), _agents.end(), &agent);
    if (found == _agents.end()) {
        return;
    }
    // During Step the slot is emptied instead of erased, so the positions of the other agents in
    // the list do not shift under its loops. Step removes the empty slots at its end.
    if (_walking) {
        *found = nullptr;
    } else {
        _agents.erase(found);
    }
}

bool NavigationSystem::IsMoving() const {
    // Below this an agent stands: the crowd's steering leaves a residue of velocity.
    constexpr float kStandingSpeed = 1e-3f;
    // An agent that waits for its path has no speed yet but is about to go, so it counts as
    // moving.
    return std::any_of(_agents.begin(), _agents.end(), [](const NavMeshAgent* agent) {
        return agent && (glm::length(agent->velocity()) > kStandingSpeed ||
                         (agent->isOnNavMesh() && agent->pathPending()));
    });
}

std::size_t NavigationSystem::agentCount() const {
    // Skips the slots emptied while Step runs, which _agents.size() would include.
    return static_cast<std::size_t>(
        std::count_if(_agents.begin(), _agents.end(), [](NavMeshAgent* a) { return a; }));
}

namespace {
// What an agent's next step asks of the crowd beyond what every step does (turn early at
// corners, straighten its corridor now and then, keep apart from its neighbours).
struct Steering {
    bool stopping = false;      // within its stopping distance: brakes to a stand
    bool avoiding = false;      // samples velocities around its neighbours
    bool shortcutting = false;  // looks for a straighter line to the corner after the next
};

// Translates an agent's public fields into Detour's, limiting values that could upset the crowd,
// such as a negative speed or a height of zero.
dtCrowdAgentParams ParametersOf(const NavMeshAgent& agent, const NavMeshBuildSettings& settings,
                                Steering steering) {
    dtCrowdAgentParams params{};
    params.radius = std::max(0.0f, agent.radius);
    params.height = std::max(0.01f, agent.height);
    params.maxAcceleration = std::max(0.0f, agent.acceleration);
    // Stopping sets the top speed to zero and leaves the target in place, so the agent slows down
    // at its own acceleration and can go on if it falls outside the stopping distance again.
    params.maxSpeed = steering.stopping ? 0.0f : std::max(0.0f, agent.speed);
    // The ranges are multiples of the agent's radius and are at least one radius.
    params.collisionQueryRange = params.radius * std::max(1.0f, settings.collisionQueryRadii);
    params.pathOptimizationRange = params.radius * std::max(1.0f, settings.pathOptimizationRadii);
    // Priority 0 gives no separation push, 50 gives about 1.01 and 99 the full 2.0, so agents with
    // higher numbers make way more strongly.
    const float priority = static_cast<float>(std::clamp(agent.avoidancePriority, 0, 99));
    params.separationWeight = kMaxSeparationWeight * priority / 99.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    if (steering.avoiding) {
        params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    }
    if (steering.shortcutting) {
        params.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
    }
    // Slot 0 is the one CreateCrowd configures.
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = 0;
    return params;
}
}  // namespace

// Places the agent at the mesh point nearest to its position and restores its stored destination.
// The result tells Step what to do next: OffMesh means walk towards the mesh, Full and NoMesh mean
// wait. An agent that is already in the crowd is left as it is.
NavigationSystem::Join NavigationSystem::AddToCrowd(NavMeshAgent& agent) {
    if (agent._crowdIndex >= 0) {
        return Join::Joined;
    }
    if (!_crowd) {
        return Join::NoMesh;
    }
    // An agent walking to the mesh joins from where its walk has got to.
    const glm::vec3 position =
        agent._approaching ? agent._nextPosition : agent.transform().position();
    auto nearest = NearestPoint(position, _settings.searchExtents, nullptr);
    if (!nearest) {
        // AddToCrowd is tried in each step while the agent is outside, so the flag limits the log
        // to one warning until it joins.
        if (!agent._warned) {
            Log::Warning("NavMeshAgent on '" + agent.gameObject().name() +
                         "' is too far from the navigation mesh: it walks to the nearest point");
            agent._warned = true;
        }
        return Join::OffMesh;
    }
    const dtCrowdAgentParams params = ParametersOf(agent, _settings, Steering{});
    int index = _crowd->addAgent(&nearest->x, &params);
    // GrowCrowd replaces _crowd, so the second attempt goes to the larger one. This agent still
    // has index -1 and is skipped when the others are carried over.
    if (index < 0 && GrowCrowd()) {
        index = _crowd->addAgent(&nearest->x, &params);
    }
    if (index < 0) {
        if (!agent._warned) {
            Log::Warning("NavMeshAgent on '" + agent.gameObject().name() +
                         "' waits: the crowd is full (" + std::to_string(MaxAgents()) + " agents)");
            agent._warned = true;
        }
        return Join::Full;
    }
    // The index must be set before the destination is requested below, since RequestDestination
    // asks the crowd only for agents with an index.
    agent._crowdIndex = index;
    agent._warned = false;
    agent._approaching = false;
    agent._nextPosition = *nearest;
    agent._velocity = agent._desiredVelocity = glm::vec3(0.0f);
    if (agent.updatePosition) {
        agent.transform().setPosition(*nearest);
    }
    // Read back from the transform, so Step later compares the transform with what it really
    // reported and does not take rounding for a move from outside.
    agent._writtenPosition = agent.transform().position();
    // The destination may have been set before the agent joined, or kept through a rebuild or a
    // placement. It is forgotten if it has no mesh nearby or the crowd refuses it.
    if (agent._hasDestination && !RequestDestination(agent, agent._destination)) {
        agent._hasDestination = false;
    }
    return Join::Joined;
}

int NavigationSystem::MaxAgents() const {
    return std::max(1, _settings.maxAgents);
}

NavigationSystem::CrowdPointer NavigationSystem::CreateCrowd(dtNavMesh& navMesh,
                                                             int capacity) const {
    // Detour derives the cell width of its neighbour grid from this radius, times three. With an
    // agent radius of 0.5 the larger value, 3, wins and the cells are 9 wide.
    CrowdPointer crowd(dtAllocCrowd());
    if (!crowd ||
        !crowd->init(capacity, std::max(_settings.agentRadius, kNeighbourGridRadius), &navMesh)) {
        return nullptr;
    }
    // Works on a copy of Detour's defaults, changes the sampling pattern and writes it back. The
    // clamps keep the values within Detour's pattern limits and within an unsigned char.
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = static_cast<unsigned char>(
        std::clamp(_settings.avoidanceDivisions, 1, DT_MAX_PATTERN_DIVS));
    avoidance.adaptiveRings =
        static_cast<unsigned char>(std::clamp(_settings.avoidanceRings, 1, DT_MAX_PATTERN_RINGS));
    avoidance.adaptiveDepth =
        static_cast<unsigned char>(std::clamp(_settings.avoidanceDepth, 1, 8));
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    return crowd;
}

// A crowd cannot grow in place: a crowd twice the size takes every agent over with its
// position, velocity, path and target, so no one stops or replans for it.
bool NavigationSystem::GrowCrowd() {
    // This is the number of slots. Starting at 32 with a maximum of 100, the crowd grows to 64,
    // then to 100, and after that growth is refused.
    const int capacity = _crowd->getAgentCount();
    if (capacity >= MaxAgents()) {
        return false;
    }
    CrowdPointer next = CreateCrowd(*_mesh->navMesh, std::min(MaxAgents(), capacity * 2));
    if (!next) {
        return false;
    }
    for (NavMeshAgent* agent : _agents) {
        if (!agent || agent->_crowdIndex < 0) {
            continue;
        }
        const dtCrowdAgent& old = *_crowd->getAgent(agent->_crowdIndex);
        // addAgent resets the movement state and starts with a corridor of one polygon, so the
        // path, velocities and timers are copied over afterwards.
        const int index = next->addAgent(old.npos, &old.params);
        if (index < 0) {
            agent->_crowdIndex = -1;  // joins again in the next step
            continue;
        }
        dtCrowdAgent& moved = *next->getEditableAgent(index);
        moved.corridor.setCorridor(old.corridor.getTarget(), old.corridor.getPath(),
                                   old.corridor.getPathCount());
        dtVcopy(moved.npos, old.npos);
        dtVcopy(moved.vel, old.vel);
        dtVcopy(moved.dvel, old.dvel);
        dtVcopy(moved.nvel, old.nvel);
        moved.desiredSpeed = old.desiredSpeed;
        moved.topologyOptTime = old.topologyOptTime;
        // A valid target is copied field by field, because requesting it again would start a new
        // path search. A path still being computed sits in the old crowd's queue and cannot be
        // carried over, so that target is requested anew.
        if (old.targetState == DT_CROWDAGENT_TARGET_VALID) {
            moved.targetRef = old.targetRef;
            dtVcopy(moved.targetPos, old.targetPos);
            moved.targetState = old.targetState;
            moved.targetReplan = old.targetReplan;
            moved.targetReplanTime = old.targetReplanTime;
        } else if (old.targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
            next->requestMoveVelocity(index, old.targetPos);
        } else if (old.targetState != DT_CROWDAGENT_TARGET_NONE &&
                   old.targetState != DT_CROWDAGENT_TARGET_FAILED) {
            next->requestMoveTarget(index, old.targetRef, old.targetPos);  // asked again
        }
        agent->_crowdIndex = index;
    }
    // Frees the old crowd, so pointers to its agents are invalid from here on. _crowd has to be
    // set again straight away.
    _mesh->crowd = std::move(next);
    _crowd = _mesh->crowd.get();
    return true;
}

// Harmless for an agent that is not in the crowd; the index ends at -1 either way.
void NavigationSystem::RemoveFromCrowd(NavMeshAgent& agent) {
    if (_crowd && agent._crowdIndex >= 0) {
        _crowd->removeAgent(agent._crowdIndex);
    }
    agent._crowdIndex = -1;
}

// Stores the nearest mesh point as the destination, not the point asked for. An agent outside the
// crowd gets false although the destination is kept, and AddToCrowd requests it once the agent
// joins. With no mesh near the point, the earlier destination stays unchanged.
bool NavigationSystem::RequestDestination(NavMeshAgent& agent, glm::vec3 destination) {
    dtPolyRef polygon = 0;
    auto nearest = NearestPoint(destination, _settings.searchExtents, &polygon);
    if (!nearest) {
        return false;
    }
    agent._destination = *nearest;
    agent._hasDestination = true;
    return agent._crowdIndex >= 0 &&
           _crowd->requestMoveTarget(agent._crowdIndex, polygon, &nearest->x);
}

bool NavigationSystem::MoveAgentTo(NavMeshAgent& agent, glm::vec3 position) {
    // Tested before the agent leaves the crowd, so a position away from the mesh is refused and
    // the agent goes on from where it was.
    if (!_crowd || !NearestPoint(position, _settings.searchExtents, nullptr)) {
        return false;
    }
    RemoveFromCrowd(agent);
    // AddToCrowd reads the transform, so the new position is written there for the call. If the
    // agent does not drive its transform, the old position is put back afterwards.
    const glm::vec3 previous = agent.transform().position();
    agent.transform().setPosition(position);
    agent._approaching = false;
    const bool placed = AddToCrowd(agent) == Join::Joined;
    if (!agent.updatePosition) {
        agent.transform().setPosition(previous);
    }
    return placed;
}

// Shifts the simulated position along the mesh without removing the agent from the crowd, so its
// path and velocity survive, unlike in MoveAgentTo. The corridor stops the move at the edge of the
// mesh, so the agent may end up short of `position`.
void NavigationSystem::MoveSimulationToward(NavMeshAgent& agent, glm::vec3 position) {
    if (!_crowd || agent._crowdIndex < 0) {
        return;
    }
    dtCrowdAgent* crowdAgent = _crowd->getEditableAgent(agent._crowdIndex);
    if (crowdAgent->state != DT_CROWDAGENT_STATE_WALKING) {
        return;
    }
    crowdAgent->corridor.movePosition(&position.x, _mesh->query.get(), &_mesh->filter);
    // The crowd works from npos, so it has to follow the corridor's position or the two would
    // disagree in the next update.
    dtVcopy(crowdAgent->npos, crowdAgent->corridor.getPos());
    agent._nextPosition = glm::vec3(crowdAgent->npos[0], crowdAgent->npos[1], crowdAgent->npos[2]);
}

// Works in three passes: place agents and push their settings, update the crowd, then pull the
// results back. Settings changed on an agent thus take effect in the next step. Waiting agents are
// tried again here, which is how they join when they reach the mesh or a slot becomes free.
void NavigationSystem::Step(float deltaTime) {
    if (!_crowd || _agents.empty()) {
        return;  // an idle world spends nothing here
    }
    _walking = true;
    int inCrowd = 0;
    // The count is fixed and the list is read by index, because an agent registered during the
    // step is appended and may move the list in memory. It gets its turn in the next step.
    const std::size_t count = _agents.size();
    for (std::size_t i = 0; i < count; ++i) {
        NavMeshAgent* agent = _agents[i];
        if (!agent) {
            continue;
        }
        if (agent->_crowdIndex < 0) {
            const Join joined = AddToCrowd(*agent);
            if (joined == Join::OffMesh) {
                WalkTowardMesh(*agent, deltaTime);
            }
            if (joined != Join::Joined) {
                continue;
            }
        } else if (agent->updatePosition &&
                   glm::distance(agent->transform().position(), agent->_writtenPosition) >
                       kMovedEpsilon) {
            // Something else moved the transform, so the agent is placed there. If no mesh is
            // near, the call changes nothing and PullState puts the transform back to the
            // simulated position.
            MoveAgentTo(*agent, agent->transform().position());
        }
        // Checked again because placing the agent anew can leave it outside the crowd.
        if (agent->_crowdIndex >= 0) {
            PushParameters(*agent);
            ++inCrowd;
        }
    }
    if (inCrowd > 0) {
        _crowd->update(deltaTime, nullptr);
        // Drives the turns that agents take to look for shortcuts in PushParameters.
        ++_steps;
        for (std::size_t i = 0; i < count; ++i) {
            if (NavMeshAgent* agent = _agents[i]; agent && agent->_crowdIndex >= 0) {
                PullState(*agent, deltaTime);
            }
        }
    }
    _walking = false;
    // Unregister left empty slots while _walking was set; they are removed now that no loop uses
    // the indices.
    _agents.erase(std::remove(_agents.begin(), _agents.end(), nullptr), _agents.end());
}

// An agent placed beyond the search box of the mesh walks in a straight line, at its speed,
// to the nearest point of the mesh, and joins the crowd once the mesh is in reach.
void NavigationSystem::WalkTowardMesh(NavMeshAgent& agent, float deltaTime) {
    // The target is chosen once and kept until the agent joins or is placed elsewhere. The walk is
    // tracked in _nextPosition, which AddToCrowd tests in each step to see whether the mesh is in
    // reach.
    if (!agent._approaching) {
        const glm::vec3 from = agent.transform().position();
        // BuildNavMesh loads the mesh as a single tile, so tile 0 gives the bounds of the whole.
        // The cast selects the public const getTile.
        const dtMeshTile* tile = static_cast<const dtNavMesh&>(*_mesh->navMesh).getTile(0);
        if (!tile || !tile->header) {
            return;
        }
        const glm::vec3 low(tile->header->bmin[0], tile->header->bmin[1], tile->header->bmin[2]);
        const glm::vec3 high(tile->header->bmax[0], tile->header->bmax[1], tile->header->bmax[2]);
        // A box around the agent that holds the whole mesh finds its nearest point.
        const glm::vec3 reach = glm::max(glm::abs(from - low), glm::abs(from - high)) + 1.0f;
        auto target = NearestPoint(from, reach, nullptr);
        if (!target) {
            return;
        }
        agent._approaching = true;
        agent._approachTarget = *target;
        agent._nextPosition = from;
    }
    const glm::vec3 gap = agent._approachTarget - agent._nextPosition;
    const float distance = glm::length(gap);
    const float step = std::max(0.0f, agent.speed) * deltaTime;
    agent._velocity = agent._desiredVelocity =
        distance > 1e-6f ? gap / distance * std::max(0.0f, agent.speed) : glm::vec3(0.0f);
    // Lands on the target when it is within one step, so the agent does not overshoot. This also
    // covers a distance of zero, since the step is not negative, and so avoids dividing by it.
    agent._nextPosition =
        distance <= step ? agent._approachTarget : agent._nextPosition + gap / distance * step;
    Transform& body = agent.transform();
    if (agent.updatePosition) {
        body.setPosition(agent._nextPosition);
        agent._writtenPosition = body.position();
    }
    TurnTowardVelocity(agent, deltaTime);
}

void NavigationSystem::PushParameters(NavMeshAgent& agent) {
    // A stopping distance of 0 switches this off. The remaining distance is judged before the
    // update, so braking begins in the step after the agent comes within range.
    const bool stopping = agent._hasDestination && agent.stoppingDistance > 0.0f &&
                          agent.remainingDistance() <= agent.stoppingDistance;
    // Velocity-obstacle avoidance samples candidate velocities against the neighbours and
    // walls in range, the costliest part of a step. Workers mostly walk alone, so an agent
    // that had no neighbour in range at the last step takes its desired velocity as it is
    // (walls need no avoiding: its corridor keeps it on the mesh); it avoids from the step
    // after another agent comes into range.
    const bool avoiding = _crowd->getAgent(agent._crowdIndex)->nneis > 0;
    // The look for a straighter line (a ray cast along the corridor) runs every few steps
    // for each agent, the agents taking turns: a shortcut seen a few frames later makes no
    // visible difference to a walker.
    const bool shortcutting =
        (_steps + static_cast<std::uint64_t>(agent._crowdIndex)) % kShortcutEverySteps == 0;
    // Sent in each step because the flags change from step to step. With a turn every 4 steps, the
    // agent with index 1 looks for a shortcut when _steps is 3, 7, 11 and so on, while index 2
    // does so at 2, 6, 10.
    const dtCrowdAgentParams params =
        ParametersOf(agent, _settings,
                     {.stopping = stopping, .avoiding = avoiding, .shortcutting = shortcutting});
    _crowd->updateAgentParameters(agent._crowdIndex, &params);
}

// Copies the crowd's result into the agent, whose accessors can then be read without the crowd.
// With updatePosition off the transform is left alone, and _nextPosition tells where the
// simulation is.
void NavigationSystem::PullState(NavMeshAgent& agent, float deltaTime) {
    const dtCrowdAgent* crowdAgent = _crowd->getAgent(agent._crowdIndex);
    agent._nextPosition = glm::vec3(crowdAgent->npos[0], crowdAgent->npos[1], crowdAgent->npos[2]);
    agent._velocity = glm::vec3(crowdAgent->vel[0], crowdAgent->vel[1], crowdAgent->vel[2]);
    agent._desiredVelocity =
        glm::vec3(crowdAgent->dvel[0], crowdAgent->dvel[1], crowdAgent->dvel[2]);
    Transform& body = agent.transform();
    if (agent.updatePosition) {
        body.setPosition(agent._nextPosition);
        agent._writtenPosition = body.position();
    }
    TurnTowardVelocity(agent, deltaTime);
}

namespace {
// The turn about y that faces a direction of the ground plane, given as (x, z) of unit
// length. (1 + cos, sin) points at half the direction's angle, which is what the
// quaternion holds, so no angle is ever computed.
glm::quat FacingYaw(glm::vec2 unit) {
    // Facing +x is (1, 0), which gives (1, 1) and, once normalised, 0.707 for both w and y: a
    // quarter turn about y. Facing -z gives (0, 0), which has no direction and is handled below.
    const glm::vec2 half(1.0f + unit.y, unit.x);
    const float length = glm::length(half);
    if (length < 1e-6f) {
        return glm::quat(0.0f, 0.0f, 1.0f, 0.0f);  // facing -z: half a turn
    }
    return glm::quat(half.x / length, 0.0f, half.y / length, 0.0f);
}
}  // namespace

// Turns the body about y toward the agent's velocity, the shorter way, by at most
// angularSpeed * deltaTime. It works on directions alone: a yaw's direction is (sin, cos)
// of it in (x, z), and the cosine and sine of the largest step are kept per agent.
void NavigationSystem::TurnTowardVelocity(NavMeshAgent& agent, float deltaTime) {
    const glm::vec2 heading(agent._velocity.x, agent._velocity.z);
    const float headingLength = glm::length(heading);
    // At a near standstill the direction of the velocity means little, so the body keeps its
    // facing.
    if (!agent.updateRotation || headingLength <= 1e-3f) {
        return;
    }
    Transform& body = agent.transform();
    const glm::vec2 target = heading / headingLength;
    const glm::vec3 forward = body.forward();
    glm::vec2 facing(forward.x, forward.z);
    const float facingLength = glm::length(facing);
    // A body that looks straight up or down has no direction on the ground; +z stands in so that
    // the turn has a start.
    facing = facingLength > 1e-6f ? facing / facingLength : glm::vec2(0.0f, 1.0f);

    const float maxTurn = glm::radians(std::max(0.0f, agent.angularSpeed)) * deltaTime;
    // Cosine and sine are computed again only when the turn speed or the time step changes. A step
    // of half a turn or more stores -1 and 0, so the test below accepts practically any target;
    // should rounding fail it, the half turn still ends at the target.
    if (maxTurn != agent._turnStep) {
        agent._turnStep = maxTurn;
        agent._turnStepCos = maxTurn < glm::pi<float>() ? std::cos(maxTurn) : -1.0f;
        agent._turnStepSin = maxTurn < glm::pi<float>() ? std::sin(maxTurn) : 0.0f;
    }
    // A larger cosine means a smaller angle, so this asks whether the target is within one step.
    // The new rotation is a pure turn about y, so a tilt the body had is lost.
    if (glm::dot(facing, target) >= agent._turnStepCos) {
        body.setRotation(FacingYaw(target));  // within one step
        return;
    }
    // Sine of the angle from facing to target: positive turns toward +x from +z.
    const float side = target.x * facing.y - target.y * facing.x;
    // When the target is directly behind, side is 0 and the body turns the positive way, so it
    // does not hesitate between the two.
    const float sine = side >= 0.0f ? agent._turnStepSin : -agent._turnStepSin;
    const float cosine = agent._turnStepCos;
    // Angle addition on (sin, cos). Facing +z, (0, 1), with the target at +x and a step of 30
    // degrees, sine is 0.5 and cosine 0.866, which gives (0.5, 0.866): 30 degrees towards +x.
    const glm::vec2 turned(facing.x * cosine + facing.y * sine,
                           facing.y * cosine - facing.x * sine);
    // Normalised again because FacingYaw needs unit length and rounding can shift it slightly.
    body.setRotation(FacingYaw(turned / glm::length(turned)));
}

}  // namespace engine
