find_program(CLANG_FORMAT_EXE NAMES clang-format clang-format-14)
if(CLANG_FORMAT_EXE)
    file(GLOB_RECURSE _tickora_format_files CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/settings/*.[ch]pp ${PROJECT_SOURCE_DIR}/settings/*.h
        ${PROJECT_SOURCE_DIR}/engine/*.[ch]pp ${PROJECT_SOURCE_DIR}/engine/*.h
        ${PROJECT_SOURCE_DIR}/sound/*.[ch]pp ${PROJECT_SOURCE_DIR}/sound/*.h
        ${PROJECT_SOURCE_DIR}/present/*.[ch]pp ${PROJECT_SOURCE_DIR}/present/*.h
        ${PROJECT_SOURCE_DIR}/desktop/*.[ch]pp ${PROJECT_SOURCE_DIR}/desktop/*.h
        ${PROJECT_SOURCE_DIR}/display/*.[ch]pp ${PROJECT_SOURCE_DIR}/display/*.h
        ${PROJECT_SOURCE_DIR}/dialog/*.[ch]pp ${PROJECT_SOURCE_DIR}/dialog/*.h
        ${PROJECT_SOURCE_DIR}/app/*.[ch]pp ${PROJECT_SOURCE_DIR}/app/*.h
        ${PROJECT_SOURCE_DIR}/lite/*.[ch]pp ${PROJECT_SOURCE_DIR}/lite/*.h
        ${PROJECT_SOURCE_DIR}/tests/*.[ch]pp ${PROJECT_SOURCE_DIR}/tests/*.h
        ${PROJECT_SOURCE_DIR}/bench/*.[ch]pp ${PROJECT_SOURCE_DIR}/bench/*.h)
    add_custom_target(format COMMAND ${CLANG_FORMAT_EXE} -i ${_tickora_format_files}
        COMMENT "clang-format over the sources" VERBATIM)
endif()
