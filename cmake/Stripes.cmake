# Small helpers that keep each folder's CMakeLists.txt to a few lines.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

set(STRIPES_ROOT ${CMAKE_SOURCE_DIR})

# Adds every direct sub-folder of the current folder that has a CMakeLists.txt.
function(stripes_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# stripes_module(NAME <target> [DEPS targets...] [PKGS pkg-config names...] [LIBS plain libs...])
# A static library made of every .cpp in the folder (recursively).
function(stripes_module)
  cmake_parse_arguments(M "" "NAME" "DEPS;PKGS;LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${M_NAME} STATIC ${sources})
  target_include_directories(${M_NAME} PUBLIC ${STRIPES_ROOT})
  target_link_libraries(${M_NAME} PUBLIC ${M_DEPS} ${M_LIBS})
  foreach(pkg ${M_PKGS})
    string(MAKE_C_IDENTIFIER ${pkg} id)
    if(NOT TARGET PkgConfig::${id})
      pkg_check_modules(${id} REQUIRED IMPORTED_TARGET GLOBAL ${pkg})
    endif()
    target_link_libraries(${M_NAME} PUBLIC PkgConfig::${id})
  endforeach()
endfunction()

# stripes_test(NAME <target> DEPS targets...)
# A GoogleTest executable of every .cpp in the folder, registered with CTest.
function(stripes_test)
  cmake_parse_arguments(T "" "NAME" "DEPS" ${ARGN})
  find_package(GTest REQUIRED)
  include(GoogleTest)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${T_NAME} ${sources})
  target_link_libraries(${T_NAME} PRIVATE ${T_DEPS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE STRIPES_SOURCE_DIR="${STRIPES_ROOT}")
  gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "STRIPES_ASSETS=${STRIPES_ROOT}/assets")
endfunction()
