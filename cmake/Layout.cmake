# Where an installed game puts its parts, and what the binary must know of it. Debian keeps
# games in <prefix>/games and their data in <prefix>/share/games/<name>; the binary finds its
# assets relative to itself, so any prefix (a package, `cmake --install --prefix DIR`) works
# without rebuilding.
include(GNUInstallDirs)
set(SV_INSTALL_BINDIR "games" CACHE STRING "Folder of the game binary, under the prefix")
set(SV_INSTALL_DATADIR "share/games/starvane" CACHE STRING "Folder of the game's data, under the prefix")
set(SV_INSTALL_ASSETSDIR "${SV_INSTALL_DATADIR}/assets")
file(RELATIVE_PATH SV_INSTALL_ASSETS_REL "/prefix/${SV_INSTALL_BINDIR}" "/prefix/${SV_INSTALL_ASSETSDIR}")

# Only the two files that read them see these, so a version bump rebuilds two objects.
set_property(SOURCE ${PROJECT_SOURCE_DIR}/src/core/AppVersion.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS SV_VERSION="${PROJECT_VERSION}")
set_property(SOURCE ${PROJECT_SOURCE_DIR}/src/platform/storage/AssetFolder.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS SV_INSTALL_ASSETS_REL="${SV_INSTALL_ASSETS_REL}"
                                 SV_BUILD_DIR="${PROJECT_BINARY_DIR}")
