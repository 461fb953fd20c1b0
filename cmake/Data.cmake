# Copies every file under data/ into the program's working folder, keeping
# sub-folders; a changed file is copied again at the next build. Files the
# program writes there (defaults, active dictionary, projects) are never touched.
file(GLOB_RECURSE TOLV_DATA_FILES CONFIGURE_DEPENDS LIST_DIRECTORIES false ${PROJECT_SOURCE_DIR}/data/*)
set(TOLV_DATA_COPIES)
foreach(source ${TOLV_DATA_FILES})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/data ${source})
    set(copy ${TOLV_PROGRAM_DIR}/${rel})
    add_custom_command(OUTPUT ${copy}
                       COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${copy}
                       DEPENDS ${source}
                       COMMENT "Copying data/${rel}")
    list(APPEND TOLV_DATA_COPIES ${copy})
endforeach()
add_custom_target(tolv_data ALL DEPENDS ${TOLV_DATA_COPIES})
add_dependencies(tolvarine tolv_data)
