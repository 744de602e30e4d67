# The module graph. Game modules depend on platform modules and on core/; platform never
# depends on game code. Each backend library is linked only by the platform module that wraps it.

sv_module(platform_core
  DIRS platform/math platform/log platform/random platform/scene platform/time platform/timeline
       platform/storage platform/loc
  DEPS fmt::fmt nlohmann_json::nlohmann_json ${SV_GLM} Threads::Threads)

sv_module(platform_physics DIRS platform/physics DEPS sv_platform_core PkgConfig::BULLET)
sv_module(platform_nav DIRS platform/nav DEPS sv_platform_core)
sv_module(platform_render
  DIRS platform/render platform/camera platform/anim platform/effects
  DEPS sv_platform_core PkgConfig::EPOXY PkgConfig::SDL2 PkgConfig::STB)
sv_module(platform_input DIRS platform/input DEPS sv_platform_core sv_platform_render PkgConfig::SDL2)
sv_module(platform_app DIRS platform/app DEPS sv_platform_render sv_platform_input sv_platform_ui sv_platform_audio)
sv_module(platform_ui DIRS platform/ui DEPS sv_platform_render sv_platform_input PkgConfig::IMGUI freetype)
sv_module(platform_audio DIRS platform/audio DEPS sv_platform_core PkgConfig::SDL2_MIXER PkgConfig::SDL2)
sv_module(platform_net DIRS platform/net DEPS sv_platform_core PkgConfig::CURL)
sv_module(platform_services DIRS platform/ads platform/analytics DEPS sv_platform_core)

add_library(sv_platform INTERFACE)
target_link_libraries(sv_platform INTERFACE
  sv_platform_core sv_platform_physics sv_platform_nav sv_platform_render sv_platform_input
  sv_platform_app
  sv_platform_ui sv_platform_audio sv_platform_net sv_platform_services)

# Shared test helpers (fresh engine per test, temporary folders, log capture).
if(SV_BUILD_TESTS)
  file(GLOB SV_TEST_SUPPORT CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/support/*.cpp)
  add_library(sv_testsupport STATIC ${SV_TEST_SUPPORT})
  target_include_directories(sv_testsupport PUBLIC ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(sv_testsupport PUBLIC sv_platform_core GTest::gtest)
endif()

# Game modules.
sv_module(core DIRS core DEPS sv_platform_core sv_platform_physics)
sv_module(content DIRS content DEPS sv_core TEST_DEPS sv_planet)
sv_module(planet DIRS planet DEPS sv_platform_core sv_platform_physics sv_platform_nav sv_platform_render
  sv_platform_audio sv_content)
# Planets are rebuilt from their seed on every machine: no fused multiply-adds (on by default
# in C++ wherever the CPU has them, as on ARM64), so float results match everywhere.
sv_module(guidance DIRS guidance DEPS sv_core sv_platform_ui)
sv_module(services DIRS services DEPS sv_core sv_platform_services sv_platform_audio)
sv_module(widgets DIRS widgets DEPS sv_core sv_input sv_platform_ui)
sv_module(persistence DIRS persistence DEPS sv_platform_core)
sv_module(input DIRS input DEPS sv_core sv_loading sv_player sv_persistence sv_guidance sv_planet
  sv_platform_ui sv_platform_render sv_platform_physics TEST_DEPS sv_scenes)
sv_module(player DIRS player DEPS sv_core sv_planet sv_input sv_inventory sv_services sv_platform_nav
  sv_platform_render TEST_DEPS sv_scenes)
sv_module(inventory DIRS inventory DEPS sv_core sv_content sv_input sv_widgets sv_persistence sv_services sv_platform_ui sv_platform_render sv_platform_physics)
sv_module(loading DIRS loading DEPS sv_core sv_planet sv_persistence sv_input sv_platform_ui)
sv_module(menu DIRS menu DEPS sv_core sv_persistence sv_loading sv_services sv_guidance sv_platform_net
  sv_platform_ui sv_platform_render TEST_DEPS sv_scenes)
sv_module(enemies DIRS enemies DEPS sv_core sv_player sv_inventory sv_planet sv_services sv_platform_nav
  sv_platform_physics sv_platform_render TEST_DEPS sv_scenes)
sv_module(buildings DIRS buildings DEPS sv_core sv_content sv_planet sv_input sv_inventory sv_widgets
  sv_persistence sv_services sv_player sv_platform_ui sv_platform_render sv_platform_physics TEST_DEPS sv_scenes)
# Hints reach into the world (ores, placed objects, the player), which sits above the
# toasts and dialogs every lower module may show: a module of their own.
sv_module(hints DIRS guidance/hints DEPS sv_guidance sv_inventory sv_player sv_planet
  sv_platform_physics sv_platform_ui TEST_DEPS sv_scenes)
sv_module(quests DIRS quests DEPS sv_core sv_content sv_inventory sv_input sv_services sv_guidance
  sv_persistence sv_platform_ui sv_platform_render TEST_DEPS sv_scenes)
# The ship is a building that the player boards.
sv_module(flight DIRS flight DEPS sv_core sv_buildings sv_player sv_planet sv_input sv_inventory
  sv_widgets sv_guidance sv_services sv_loading sv_platform_ui sv_platform_render sv_platform_physics
  sv_platform_audio)
sv_module(scenes DIRS scenes scenes/models DEPS sv_platform sv_menu sv_content sv_planet sv_inventory sv_widgets
  sv_buildings sv_enemies sv_quests sv_hints sv_flight)
