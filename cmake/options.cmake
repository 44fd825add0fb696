# Build switches, in one place.
option(GRINWELL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(GRINWELL_BUILD_TESTS "Build the GoogleTest suites" ON)
option(GRINWELL_BUILD_BENCH "Build the Google Benchmark programs" ON)
option(GRINWELL_BUILD_FUZZ "Build libFuzzer targets (needs clang)" OFF)
# Warnings fail the build for developers and CI (their presets turn it on); a player's build on a newer compiler
# only warns.
option(GRINWELL_WERROR "Treat compiler warnings as errors" OFF)

# Host settings for the ad request: prefix + publisher identifier.
set(GRINWELL_AD_PREFIX "market://details?id=" CACHE STRING "Ad network prefix of the ad request")
set(GRINWELL_AD_PUBLISHER "com.orvane.grinwell" CACHE STRING "Publisher identifier of the ad request")

# A static library of every .cpp under a folder (an interface library while the
# folder has no sources yet), so new files need no CMake edits.
function(grinwell_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC grinwell_flags ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE grinwell_flags ${ARG_DEPS})
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  grinwell_headers(${name} ${folder})
endfunction()

# The library's headers, and through its links those of the libraries below it,
# are all its users can include: a folder of the build tree holds only a link to
# the library's own source folder, at the same path as in the source tree (so
# "engine/base/ref.h" still names the file), and there is no include path to the
# source root. A header of a higher floor cannot be reached from a lower one.
function(grinwell_headers name folder)
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${name} INTERFACE ${root})
  else()
    target_include_directories(${name} PUBLIC ${root})
  endif()
endfunction()
