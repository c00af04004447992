# Installs the build into a fresh prefix and starts the installed headless game from there,
# with no assets folder named: it must find its tables in the installed data folder.
# Run by ctest with -DBUILD=<build folder> -DPREFIX=<scratch prefix>.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(file
    bin/munition-works bin/munition-works-headless bin/munition-works-simulator
    share/munition-works/GameData/research.json
    share/applications/munition-works.desktop
    share/icons/hicolor/48x48/apps/munition-works.png
    share/icons/hicolor/256x256/apps/munition-works.png)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(READ ${PREFIX}/share/applications/munition-works.desktop entry)
if(NOT entry MATCHES "Exec=munition-works\n" OR NOT entry MATCHES "Icon=munition-works\n")
  message(FATAL_ERROR "the desktop entry does not start the game with its icon")
endif()
# The menus read the entry by the freedesktop rules: keys, categories, the Exec line.
execute_process(COMMAND desktop-file-validate ${PREFIX}/share/applications/munition-works.desktop
                RESULT_VARIABLE valid OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT valid EQUAL 0)
  message(FATAL_ERROR "the desktop entry breaks the desktop entry rules:\n${said}")
endif()
unset(ENV{MW_ASSETS_DIR})
set(ENV{MW_DATA_DIR} ${PREFIX}/save)
execute_process(COMMAND ${PREFIX}/bin/munition-works-headless --seconds 1
                RESULT_VARIABLE ran OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT ran EQUAL 0 OR NOT out MATCHES "Ran [0-9]+ frames")
  message(FATAL_ERROR "the installed game did not run (${ran}):\n${out}\n${err}")
endif()
