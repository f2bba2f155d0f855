# Installs the build into a fresh prefix and runs the installed programs:
#   cmake -DBUILD_DIR=... -DPREFIX=... -DGUI=ON|OFF -P install_test.cmake
cmake_minimum_required(VERSION 3.25)

function(fail)
    string(JOIN "" message ${ARGN})
    message(FATAL_ERROR "${message}")
endfunction()

function(expect_file path)
    if(NOT EXISTS "${path}")
        fail("not installed: ${path}")
    endif()
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    fail("cmake --install failed (${rc}):\n${out}\n${err}")
endif()

include(GNUInstallDirs)
set(bin "${PREFIX}/${CMAKE_INSTALL_BINDIR}")
set(share "${PREFIX}/${CMAKE_INSTALL_DATADIR}")
set(samples "${share}/zidodez")
expect_file("${bin}/zidodez-cli")
foreach(folder ZELsystems GLZfiles VBDfiles DRPfiles RLDfiles BUGfiles GASfiles)
    if(NOT IS_DIRECTORY "${samples}/${folder}")
        fail("sample folder not installed: ${samples}/${folder}")
    endif()
endforeach()

# The installed command line works from its new place.
execute_process(COMMAND "${bin}/zidodez-cli" mix argon=0.9 air=0.1
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "MixMhat=38\\.8502\n")
    fail("installed zidodez-cli mix failed (${rc}): ${out}${err}")
endif()
execute_process(COMMAND "${bin}/zidodez-cli" --help
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "Usage: zidodez-cli")
    fail("installed zidodez-cli --help failed (${rc}): ${out}")
endif()

if(NOT GUI)
    return()
endif()

expect_file("${bin}/zidodez")
set(desktop "${share}/applications/org.zidodez.ZIDodez.desktop")
set(metainfo "${share}/metainfo/org.zidodez.ZIDodez.metainfo.xml")
expect_file("${desktop}")
expect_file("${metainfo}")
expect_file("${share}/icons/hicolor/scalable/apps/org.zidodez.ZIDodez.svg")
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
    execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} "${desktop}"
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
        fail("desktop-file-validate: ${out}${err}")
    endif()
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
    execute_process(COMMAND ${APPSTREAMCLI} validate --no-net "${metainfo}"
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        fail("appstreamcli validate: ${out}${err}")
    endif()
endif()

# The installed editor cannot keep its data beside itself: it makes the
# user's own folder below XDG_DATA_HOME, with the sample files copied in.
set(home "${PREFIX}/home")
set(xdg "${PREFIX}/home/xdg-data")
file(MAKE_DIRECTORY "${home}")
set(ENV{HOME} "${home}")
set(ENV{XDG_DATA_HOME} "${xdg}")
execute_process(COMMAND "${bin}/zidodez" --print-folder
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "${xdg}/ZIDodez")
    fail("installed zidodez --print-folder gave \"${out}\" (${rc}) ${err}, "
         "expected ${xdg}/ZIDodez")
endif()
file(GLOB_RECURSE sample_files RELATIVE "${samples}" "${samples}/*")
foreach(folder ZELsystems GLZfiles VBDfiles DRPfiles RLDfiles BUGfiles GASfiles)
    if(NOT IS_DIRECTORY "${xdg}/ZIDodez/${folder}")
        fail("the user's folder lacks ${folder}")
    endif()
endforeach()
foreach(f ${sample_files})
    expect_file("${xdg}/ZIDodez/${f}")
endforeach()

# A file the user changed survives the next start; without XDG_DATA_HOME the
# folder is ~/.local/share/ZIDodez.
file(WRITE "${xdg}/ZIDodez/GASfiles/mine.gas" "mine\n")
execute_process(COMMAND "${bin}/zidodez" --print-folder RESULT_VARIABLE rc OUTPUT_QUIET)
file(READ "${xdg}/ZIDodez/GASfiles/mine.gas" mine)
if(NOT rc EQUAL 0 OR NOT mine STREQUAL "mine\n")
    fail("the user's file did not survive a second start")
endif()
unset(ENV{XDG_DATA_HOME})
execute_process(COMMAND "${bin}/zidodez" --print-folder
                RESULT_VARIABLE rc OUTPUT_VARIABLE out OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "${home}/.local/share/ZIDodez")
    fail("without XDG_DATA_HOME the folder is \"${out}\"")
endif()

# --folder still wins.
file(MAKE_DIRECTORY "${PREFIX}/elsewhere")
execute_process(COMMAND "${bin}/zidodez" --folder "${PREFIX}/elsewhere" --print-folder
                RESULT_VARIABLE rc OUTPUT_VARIABLE out OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "${PREFIX}/elsewhere")
    fail("--folder gave \"${out}\"")
endif()
message(STATUS "installed into ${PREFIX} and ran the installed programs")
