# OpenAL Soft (libopenal-dev) plays the sound; libsndfile (libsndfile1-dev) reads and writes WAV,
# OGG and FLAC, for the engine and for the sound generator alike.
find_package(OpenAL REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
