# Helpers that give every library, test program and benchmark the same settings.

# lbx_add_library(<name> SOURCES ... [LIBS ...] [QT_PCH])
# A static library for one subsystem folder; its folder is the include root, so code includes
# "foundation/Variant.h" style paths from the source tree.
function(lbx_add_library name)
    cmake_parse_arguments(ARG "QT_PCH" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    if(ARG_QT_PCH)
        target_precompile_headers(${name} PRIVATE <QtCore> <QtGui>)
    endif()
endfunction()

# lbx_add_test(<name> SOURCES ... [LIBS ...])
# One GoogleTest program per test folder; Qt runs offscreen so widget tests need no display.
function(lbx_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/tests")
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
    gtest_discover_tests(${name}
        WORKING_DIRECTORY "${LBX_OUTPUT_DIR}"
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        DISCOVERY_TIMEOUT 60)
endfunction()

# lbx_add_benchmark(<name> SOURCES ... [LIBS ...])
function(lbx_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()
