# Builds a private MIME database from the battle-file type and checks that "*.vornik" maps to it.
# update-mime-database refuses a file that breaks the schema, so its success is the validation.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR}/packages)
file(COPY ${SOURCE} DESTINATION ${DIR}/packages)
execute_process(COMMAND ${UPDATE} -V ${DIR} RESULT_VARIABLE result OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
if(NOT result EQUAL 0 OR out MATCHES "[Ww]arning|[Ee]rror")
    message(FATAL_ERROR "update-mime-database refused the type:\n${out}")
endif()
file(READ ${DIR}/globs2 globs)
if(NOT globs MATCHES "application/x-vornik-battle:\\*\\.vornik")
    message(FATAL_ERROR "*.vornik does not map to application/x-vornik-battle:\n${globs}")
endif()
