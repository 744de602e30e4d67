# The browser build's libraries (scripts/web builds them from Debian's source packages into
# SV_WEB_PREFIX), under the same target names the desktop build gets from pkg-config, so the
# module list stays one. There are no threads in the browser build; epoxy and curl have
# browser stand-ins in platform code (GLES 3 headers, fetch).
set(SV_WEB_PREFIX "" CACHE PATH "Prefix of the libraries built for the browser")
set(SV_WEB_IMGUI_SRC "" CACHE PATH "Dear ImGui's source folder")
if(NOT EXISTS "${SV_WEB_PREFIX}/include" OR NOT EXISTS "${SV_WEB_IMGUI_SRC}/imgui.cpp")
  message(FATAL_ERROR "The browser build needs SV_WEB_PREFIX and SV_WEB_IMGUI_SRC: run scripts/web")
endif()
set(inc "${SV_WEB_PREFIX}/include")
# Its libc++ (LLVM 14) lacks <coroutine>: a small one of ours stands in.
include(CheckIncludeFileCXX)
check_include_file_cxx(coroutine SV_HAVE_COROUTINE_HEADER)
if(NOT SV_HAVE_COROUTINE_HEADER)
  include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/tools/web/include)
endif()
# Nor floating-point to_chars/from_chars: ours are forced into every C++ file.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("#include <charconv>
int main() { char b[32]; double d = 0; std::from_chars(b, b + 1, d); return 0; }"
  SV_HAVE_FLOAT_CHARCONV)
if(NOT SV_HAVE_FLOAT_CHARCONV)
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${PROJECT_SOURCE_DIR}/tools/web/include/sv_charconv.h>"
                      "$<$<COMPILE_LANGUAGE:CXX>:-I${inc}>")
endif()
set(lib "${SV_WEB_PREFIX}/lib")

function(sv_web_target name)
  cmake_parse_arguments(T "" "" "INCLUDES;LIBS;DEFS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${T_INCLUDES}" INTERFACE_LINK_LIBRARIES "${T_LIBS}"
    INTERFACE_COMPILE_DEFINITIONS "${T_DEFS}" INTERFACE_LINK_OPTIONS "${T_OPTIONS}")
endfunction()

sv_web_target(Threads::Threads)
sv_web_target(fmt::fmt INCLUDES ${inc} DEFS FMT_HEADER_ONLY)
sv_web_target(nlohmann_json::nlohmann_json INCLUDES ${inc})
sv_web_target(glm INCLUDES ${inc})
set(SV_GLM glm)
sv_web_target(CLI11::CLI11 INCLUDES ${inc})
sv_web_target(PkgConfig::STB INCLUDES ${inc}/stb)
sv_web_target(PkgConfig::SDL2 INCLUDES ${inc}/SDL2 LIBS ${lib}/libSDL2.a)
sv_web_target(PkgConfig::SDL2_MIXER INCLUDES ${inc}/SDL2 LIBS ${lib}/libSDL2_mixer.a)
sv_web_target(PkgConfig::EPOXY OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
sv_web_target(PkgConfig::CURL OPTIONS -sFETCH=1)
sv_web_target(PkgConfig::BULLET INCLUDES ${inc}/bullet
  LIBS ${lib}/libBulletCollision.a ${lib}/libLinearMath.a)
sv_web_target(freetype INCLUDES ${inc}/freetype2 LIBS ${lib}/libfreetype.a)

# stb keeps its implementation in its headers; the desktop links Debian's built library.
file(WRITE ${PROJECT_BINARY_DIR}/web/stb.c
  "#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n"
  "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n")
add_library(sv_web_stb STATIC ${PROJECT_BINARY_DIR}/web/stb.c)
target_include_directories(sv_web_stb PUBLIC ${inc}/stb)
set_property(TARGET PkgConfig::STB APPEND PROPERTY INTERFACE_LINK_LIBRARIES sv_web_stb)

set(im ${SV_WEB_IMGUI_SRC})
add_library(sv_web_imgui STATIC ${im}/imgui.cpp ${im}/imgui_draw.cpp ${im}/imgui_tables.cpp
            ${im}/imgui_widgets.cpp ${im}/imgui_demo.cpp ${im}/misc/freetype/imgui_freetype.cpp
            ${im}/misc/cpp/imgui_stdlib.cpp)
target_include_directories(sv_web_imgui PUBLIC ${im} ${im}/misc/freetype ${im}/misc/cpp)
target_compile_definitions(sv_web_imgui PUBLIC IMGUI_ENABLE_FREETYPE)
target_link_libraries(sv_web_imgui PUBLIC freetype)
sv_web_target(PkgConfig::IMGUI LIBS sv_web_imgui)
