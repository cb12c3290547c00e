# The libraries that the game uses; scripts/packages names the Debian packages that hold them.

find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
# The game decodes the music, which the build encodes.
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile vorbis ogg)
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
find_package(ALSA REQUIRED)
find_package(PNG REQUIRED)
find_program(PNGQUANT pngquant REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_library(SIMPLEINI simpleini REQUIRED)

# These two are headers only.
find_path(ASIO_HEADERS asio.hpp REQUIRED)
find_path(UTFCPP_HEADERS utf8.h PATH_SUFFIXES utf8cpp REQUIRED)
