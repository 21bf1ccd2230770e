# Third-party libraries, all from Debian 12 packages (tools/install-deps.sh installs them).
#
# Nothing here is REQUIRED: each find step is followed by a check that the imported target it must
# give exists, so a missing package stops the configure step with one line naming the package,
# rather than a find-module trace or a generate-step error about an unknown target.

# tusk_require(<target> <debian package>): notes the package as missing when the target is absent.
function(tusk_require target package)
  if(NOT TARGET ${target})
    set_property(GLOBAL APPEND PROPERTY TUSK_MISSING_PACKAGES ${package})
    message(STATUS "Not found: ${target} (Debian package ${package})")
  endif()
endfunction()

# tusk_import_library(<target> <library name> <header> <debian package> [PATH_SUFFIXES ...]):
# an imported target for a library that ships neither CMake nor pkg-config files.
function(tusk_import_library target library header package)
  cmake_parse_arguments(ARG "" "" "PATH_SUFFIXES" ${ARGN})
  find_path(${target}_INCLUDE_DIR ${header} PATH_SUFFIXES ${ARG_PATH_SUFFIXES})
  find_library(${target}_LIBRARY ${library})
  if(${target}_INCLUDE_DIR AND ${target}_LIBRARY)
    add_library(${target} UNKNOWN IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES
      IMPORTED_LOCATION "${${target}_LIBRARY}"
      INTERFACE_INCLUDE_DIRECTORIES "${${target}_INCLUDE_DIR}")
  endif()
  tusk_require(${target} ${package})
endfunction()

find_package(Threads)
tusk_require(Threads::Threads libc6-dev)
find_package(SQLite3)
tusk_require(SQLite::SQLite3 libsqlite3-dev)
find_package(nlohmann_json 3 QUIET)
tusk_require(nlohmann_json::nlohmann_json nlohmann-json3-dev)
find_package(fmt QUIET)
tusk_require(fmt::fmt libfmt-dev)
find_package(spdlog QUIET)
tusk_require(spdlog::spdlog libspdlog-dev)
find_package(CLI11 QUIET)
tusk_require(CLI11::CLI11 libcli11-dev)
find_package(glm QUIET)
tusk_require(glm::glm libglm-dev)
find_package(CURL QUIET)
tusk_require(CURL::libcurl libcurl4-openssl-dev)

# FindOpenGL reports the component found with libGL.so alone, but OpenGL::OpenGL needs libOpenGL.so.
find_package(OpenGL COMPONENTS OpenGL)
tusk_require(OpenGL::OpenGL libopengl-dev)

# Bullet's CMake config is broken on Debian; its single-precision pkg-config file is not.
find_package(PkgConfig)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(BULLET IMPORTED_TARGET bullet)
  pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)
  pkg_check_modules(SDL2_TTF IMPORTED_TARGET SDL2_ttf)
else()
  set_property(GLOBAL APPEND PROPERTY TUSK_MISSING_PACKAGES pkg-config)
endif()
tusk_require(PkgConfig::BULLET libbullet-dev)
tusk_require(PkgConfig::SDL2 libsdl2-dev)
tusk_require(PkgConfig::SDL2_TTF libsdl2-ttf-dev)

foreach(lib_header Recast:Recast.h Detour:DetourNavMesh.h DetourCrowd:DetourCrowd.h)
  string(REPLACE ":" ";" lib_header ${lib_header})
  list(GET lib_header 0 lib)
  list(GET lib_header 1 header)
  tusk_import_library(Recast::${lib} ${lib} ${header} librecast-dev PATH_SUFFIXES recastnavigation)
endforeach()
tusk_import_library(stb stb stb/stb_image_write.h libstb-dev)

if(TUSKMOOR_TESTS)
  find_package(GTest QUIET)
  tusk_require(GTest::gtest libgtest-dev)
  tusk_require(GTest::gmock libgmock-dev)
endif()
# The fuzz preset builds with Debian's clang, whose runtime brings libFuzzer.
if(TUSKMOOR_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set_property(GLOBAL APPEND PROPERTY TUSK_MISSING_PACKAGES clang)
  message(STATUS "Not found: clang for TUSKMOOR_FUZZ (Debian package clang)")
endif()
if(TUSKMOOR_BENCH)
  find_package(benchmark QUIET)
  tusk_require(benchmark::benchmark libbenchmark-dev)
endif()

# The renderer draws every text in DejaVu Sans.
if(NOT EXISTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
  set_property(GLOBAL APPEND PROPERTY TUSK_MISSING_PACKAGES fonts-dejavu-core)
endif()

get_property(tusk_missing GLOBAL PROPERTY TUSK_MISSING_PACKAGES)
if(tusk_missing)
  list(REMOVE_DUPLICATES tusk_missing)
  list(JOIN tusk_missing " " tusk_missing)
  # The leading space keeps CMake from wrapping the line.
  message(FATAL_ERROR " Missing Debian packages: ${tusk_missing} (install them with tools/install-deps.sh)")
endif()
