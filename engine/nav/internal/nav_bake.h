#pragma once
// Private to engine/nav. Baked navigation meshes: a built mesh written to a file together with a
// key of what it was built from, so that a scene load can take it instead of building, and can
// tell when the scene or its settings have changed since.
//
// The file: a header (a mark, the format, the size of a polygon reference, the key, the size and a
// checksum of the mesh data) and then the mesh data as the library lays it out.

#include "engine/nav/internal/nav_geometry.h"
#include "engine/nav/internal/nav_mesh.h"
#include "engine/nav/nav_settings.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// Every number the build reads from the geometry and the settings, and the builder's version.
// Positions count to a ten-thousandth of a unit, so that the same scene read by another
// compiler gives the same key.
std::uint64_t navBakeKey(const NavGeometry& geometry, const NavBuildSettings& settings);

// Writes the mesh with its key; false (and `error` set) when the file cannot be written.
bool writeNavBake(const std::filesystem::path& file, std::uint64_t key, const NavMesh& mesh,
                  std::string& error);

struct NavBakeRead {
    enum class Outcome { Loaded, Stale, Damaged } outcome = Outcome::Damaged;
    std::unique_ptr<NavMesh> mesh; // when loaded
    std::string problem;           // what was wrong with a damaged file
};
// The mesh in the file when its key is `key` and the file is whole; a file that is short, too long,
// fails its checksum or holds no mesh the library accepts is damaged.
NavBakeRead readNavBake(const std::filesystem::path& file, std::uint64_t key);

} // namespace engine
