# The web build (Emscripten): the libraries come from a prefix that scripts/web/libraries
# builds from Debian's sources, named by STRIPES_WEB_PREFIX. They are linked by file path,
# since Emscripten quietly maps -lSDL2 to a port it would download. The targets carry the
# names the modules ask pkg-config for, so the modules' CMakeLists.txt stay as they are.
if(NOT STRIPES_WEB_PREFIX OR NOT EXISTS ${STRIPES_WEB_PREFIX}/done)
  message(FATAL_ERROR "STRIPES_WEB_PREFIX must name a prefix built by scripts/web/libraries")
endif()
set(web_lib ${STRIPES_WEB_PREFIX}/lib)
set(web_include ${STRIPES_WEB_PREFIX}/include)

# Header-only libraries from the host's Debian packages; copied, so that the rest of the
# host's /usr/include stays out of sight.
set(web_host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(COPY /usr/include/nlohmann /usr/include/glm DESTINATION ${web_host_headers})
file(COPY /usr/include/stb DESTINATION ${web_host_headers})

function(web_library name)
  cmake_parse_arguments(L "" "" "INCLUDES;FILES;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${L_INCLUDES}"
                                           INTERFACE_LINK_LIBRARIES "${L_FILES};${L_OPTIONS}")
endfunction()

web_library(PkgConfig::sdl2 INCLUDES ${web_include}/SDL2 FILES ${web_lib}/libSDL2.a)
web_library(PkgConfig::SDL2_mixer INCLUDES ${web_include}/SDL2 FILES ${web_lib}/libSDL2_mixer.a
            ${web_lib}/libSDL2.a)
web_library(PkgConfig::bullet INCLUDES ${web_include}/bullet
            FILES ${web_lib}/libBulletDynamics.a ${web_lib}/libBulletCollision.a
                  ${web_lib}/libLinearMath.a)
web_library(PkgConfig::sqlite3 INCLUDES ${web_include} FILES ${web_lib}/libsqlite3.a)
web_library(PkgConfig::imgui INCLUDES ${web_include}/imgui FILES ${web_lib}/libimgui.a)
# stb's implementations, which the desktop takes from Debian's libstb, compiled from the same
# headers.
set(web_stb_source ${CMAKE_BINARY_DIR}/stb_implementation.c)
file(WRITE ${web_stb_source}.in
     "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n"
     "#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb_truetype.h>\n")
configure_file(${web_stb_source}.in ${web_stb_source} COPYONLY)
add_library(web_stb STATIC ${web_stb_source})
target_include_directories(web_stb SYSTEM PUBLIC ${web_host_headers}/stb)
target_compile_options(web_stb PRIVATE -w)
web_library(PkgConfig::stb FILES web_stb)
# WebGL 2 is OpenGL ES 3.0: Emscripten's own headers and library stand in for the loader.
web_library(PkgConfig::epoxy OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
web_library(Recast INCLUDES ${web_include} FILES ${web_lib}/libRecast.a)
web_library(Detour INCLUDES ${web_include} FILES ${web_lib}/libDetour.a)
web_library(DetourCrowd INCLUDES ${web_include} FILES ${web_lib}/libDetourCrowd.a)

include_directories(SYSTEM ${web_host_headers})
# The C++20 the toolchain lacks, ahead of every source file.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web/include)
add_compile_options(
  "$<$<COMPILE_LANGUAGE:CXX>:-include${CMAKE_SOURCE_DIR}/cmake/web/include/StripesWebCompat.h>"
  -fexceptions -mtail-call
  # Coroutines come from <experimental/coroutine> in this toolchain, and it says so.
  $<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-fexceptions -mtail-call)
