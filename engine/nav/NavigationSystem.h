#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/scene/SceneSystem.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;

namespace engine {

class NavMeshAgent;
class Scene;

// The navigation of one scene: a navigation mesh built from the scene's ground and
// obstacle boxes, and the crowd that moves the scene's NavMeshAgents on it. It runs in the
// frame's motion phase, before the animators.
//
// The mesh is built explicitly: the scene builder calls BuildNavMesh once the world's
// ground (boxes under a NavMeshSurface) and obstacles (boxes under a NavMeshObstacle)
// exist. Agents enabled before that wait off the mesh and join it when it is built.
// Building again replaces the mesh; agents are placed on the new one and their
// destinations asked for again.
class NavigationSystem final : public SceneSystem {
public:
    explicit NavigationSystem(Scene& scene);
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    // The system of a scene, created on first use.
    static NavigationSystem& Of(Scene& scene);

    // Builds the mesh from the enabled box colliders on active objects. Returns false, logs
    // the reason and keeps no mesh when there is no walkable ground or the build fails.
    // A mesh made from the same boxes and settings when the game was built (the shipped
    // folder) or by an earlier run (the cache folder) is loaded instead; a mesh built here is
    // stored in the cache folder.
    bool BuildNavMesh(const NavMeshBuildSettings& settings = {});
    bool hasNavMesh() const { return _crowd != nullptr; }
    // The last BuildNavMesh loaded its mesh from the shipped or the cache folder.
    bool loadedFromCache() const { return _loadedFromCache; }

    // Where built meshes are kept between runs, for every scene of the process: one file,
    // named by a hash of the boxes and settings it was built from, replaced when they
    // change. Empty (the default) builds every time and writes nothing.
    static void SetCacheFolder(std::filesystem::path folder);
    // Meshes made at build time and shipped with the assets, in the cache's file format and
    // names (so only a mesh of the very same boxes and settings is ever taken). Read only;
    // looked in before the cache folder. Empty (the default): none.
    static void SetShippedFolder(std::filesystem::path folder);
    static constexpr const char* kShippedFolderName = "NavMesh";
    const NavMeshBuildSettings& settings() const { return _settings; }
    // Number of polygons of the mesh; 0 without one.
    int polygonCount() const;

    // The nearest point of the mesh within maxDistance (horizontally and vertically) of a
    // point; none without a mesh or when nothing is that close.
    std::optional<glm::vec3> SamplePosition(glm::vec3 point, float maxDistance) const;
    // The corners of the shortest path between two points of the mesh (both ends included);
    // none when either end is off the mesh or no path joins them.
    std::optional<std::vector<glm::vec3>> CalculatePath(glm::vec3 from, glm::vec3 to) const;

    // Advances every agent; called by the frame.
    void Step(float deltaTime) override;
    // An agent that survives a scene change leaves this crowd and joins `next`'s (at once
    // when `next` has a mesh, else when it is built), keeping its destination.
    void MoveToScene(Component& component, Scene& next) override;
    // Some agent walks, or waits for the path to a new destination.
    bool IsMoving() const override;

    // Agents join while enabled (NavMeshAgent does this itself).
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    std::size_t agentCount() const;
    // Places in the crowd as it is sized now (it grows on demand); 0 without a mesh.
    int crowdCapacity() const;

private:
    friend class NavMeshAgent;

    struct Mesh;
    static std::filesystem::path& CacheFolder();
    static std::filesystem::path& ShippedFolder();
    struct CrowdDeleter {
        void operator()(dtCrowd* crowd) const;
    };
    using CrowdPointer = std::unique_ptr<dtCrowd, CrowdDeleter>;
    enum class Join { Joined, NoMesh, OffMesh, Full };

    void ReleaseMesh();
    // Puts an agent into the crowd at its transform (nearest mesh point), growing the
    // crowd when it is full and may grow.
    Join AddToCrowd(NavMeshAgent& agent);
    int MaxAgents() const;
    CrowdPointer CreateCrowd(dtNavMesh& navMesh, int capacity) const;
    bool GrowCrowd();
    void WalkTowardMesh(NavMeshAgent& agent, float deltaTime);
    void TurnTowardVelocity(NavMeshAgent& agent, float deltaTime);
    void RemoveFromCrowd(NavMeshAgent& agent);
    bool RequestDestination(NavMeshAgent& agent, glm::vec3 destination);
    bool MoveAgentTo(NavMeshAgent& agent, glm::vec3 position);  // a warp
    void MoveSimulationToward(NavMeshAgent& agent, glm::vec3 position);
    void PushParameters(NavMeshAgent& agent);
    void PullState(NavMeshAgent& agent, float deltaTime);
    std::optional<glm::vec3> NearestPoint(glm::vec3 point, glm::vec3 extents,
                                          unsigned int* polygon) const;

    Scene& _scene;
    NavMeshBuildSettings _settings;
    std::unique_ptr<Mesh> _mesh;
    dtCrowd* _crowd = nullptr;           // owned by _mesh; null without a mesh
    std::vector<NavMeshAgent*> _agents;  // a left agent is nulled during a walk
    bool _walking = false;
    bool _loadedFromCache = false;
    std::uint64_t _steps = 0;  // crowd updates so far
};

}  // namespace engine
