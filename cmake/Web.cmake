# The browser build's dependencies: the web sysroot that scripts/web-setup builds from
# Debian's source packages (Recast/Detour, SDL2, SQLite) with the header-only libraries
# linked in. find_package cannot see Debian's packages under the emscripten toolchain, and
# pointing it at the desktop's include folder would let the C library's headers in, so the
# same targets the desktop build finds are made here by hand.
set(MW_WEB_SYSROOT "${CMAKE_SOURCE_DIR}/build/web-sysroot" CACHE PATH
    "Web sysroot made by scripts/web-setup")
if(NOT EXISTS "${MW_WEB_SYSROOT}/stamp")
  message(FATAL_ERROR "No web sysroot at ${MW_WEB_SYSROOT}: run scripts/setup --web first")
endif()
get_filename_component(MW_WEB_SYSROOT_REAL "${MW_WEB_SYSROOT}" REALPATH)
set(web_include "${MW_WEB_SYSROOT_REAL}/include")
set(web_lib "${MW_WEB_SYSROOT_REAL}/lib")

# Exceptions are on in every build of the game; the browser's need the flag at compile
# and at link time.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

function(mw_web_interface name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${ARGN})
endfunction()

mw_web_interface(glm::glm "${web_include}")
mw_web_interface(nlohmann_json::nlohmann_json "${web_include}")
mw_web_interface(tweeny "${web_include}")
mw_web_interface(stb "${web_include}/stb")
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

mw_web_interface(SQLite::SQLite3 "${web_include}")
target_link_libraries(SQLite::SQLite3 INTERFACE "${web_lib}/libsqlite3.a")

mw_web_interface(recastnavigation "${web_include}/recastnavigation")
target_link_libraries(recastnavigation INTERFACE "${web_lib}/libDetourCrowd.a"
                      "${web_lib}/libDetour.a" "${web_lib}/libRecast.a")

# Ahead of the system folders: emscripten's own folders hold an old SDL's SDL.h.
add_library(SDL2::SDL2 INTERFACE IMPORTED GLOBAL)
target_compile_options(SDL2::SDL2 INTERFACE "-I${web_include}/SDL2")
target_link_libraries(SDL2::SDL2 INTERFACE "${web_lib}/libSDL2.a")
