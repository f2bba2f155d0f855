# Brings the sample data folders into a program folder:
#   cmake -DSOURCE=<data> -DDEST=<program folder> -P CopySamples.cmake
# Every folder is made if missing, and a sample file is copied only where no
# file of that name exists, so that a file the user changed or saved under a
# sample's name is never replaced.
if(NOT SOURCE OR NOT DEST)
    message(FATAL_ERROR "CopySamples.cmake needs -DSOURCE=... and -DDEST=...")
endif()
file(MAKE_DIRECTORY "${DEST}")
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${SOURCE}" "${SOURCE}/*")
list(SORT entries)
foreach(entry IN LISTS entries)
    get_filename_component(name "${entry}" NAME)
    if(name STREQUAL ".gitkeep")
        continue()
    endif()
    if(IS_DIRECTORY "${SOURCE}/${entry}")
        file(MAKE_DIRECTORY "${DEST}/${entry}")
    elseif(NOT EXISTS "${DEST}/${entry}" AND NOT IS_SYMLINK "${DEST}/${entry}")
        get_filename_component(folder "${DEST}/${entry}" DIRECTORY)
        file(MAKE_DIRECTORY "${folder}")
        file(COPY_FILE "${SOURCE}/${entry}" "${DEST}/${entry}")
    endif()
endforeach()
