# Bullet 3 (libbullet-dev): CMake's own find module gives BULLET_INCLUDE_DIRS and BULLET_LIBRARIES,
# shared libraries with no imported targets.
find_package(Bullet REQUIRED)
