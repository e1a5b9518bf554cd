# Helpers that give every library, test program and benchmark the same settings.

# lbx_add_library(<name> SOURCES ... [LIBS ...] [QT_PCH])
# A static library for one subsystem folder; its folder is the include root, so code includes
# "foundation/Variant.h" style paths from the source tree.
function(lbx_add_library name)
    cmake_parse_arguments(ARG "QT_PCH" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    if(LBX_LIBRARY_PCH)
        # Every library reaches Qt Core and Gui through foundation; a library of windows, which
        # links Qt Widgets itself, also gets those headers. The window-free libraries never see them.
        if("Qt6::Widgets" IN_LIST ARG_LIBS)
            _lbx_shared_pch(${name} library_widgets LIBS Qt6::Widgets HEADERS <QtCore> <QtGui> <QtWidgets>)
        else()
            _lbx_shared_pch(${name} library LIBS Qt6::Core Qt6::Gui HEADERS <QtCore> <QtGui>)
        endif()
    elseif(ARG_QT_PCH)
        # One precompiled header for all of them: each is a quarter of a gigabyte.
        _lbx_shared_pch(${name} library LIBS Qt6::Core Qt6::Gui HEADERS <QtCore> <QtGui>)
    endif()
endfunction()

# lbx_add_test(<name> [WIDGETS | NO_QT] SOURCES ... [LIBS ...])
# One GoogleTest program per test folder; Qt runs offscreen so widget tests need no display.
# WIDGETS marks the test programs of windows: their TestMain makes a QApplication (the others a
# QGuiApplication) and resets the test library's mouse state before every test, and they link Qt
# Widgets and Qt Test. NO_QT marks a test program that uses no Qt at all.
function(lbx_add_test name)
    cmake_parse_arguments(ARG "WIDGETS;NO_QT" "" "SOURCES;LIBS" ${ARGN})
    set(sources "")
    set(helpers "")
    foreach(source IN LISTS ARG_SOURCES)
        _lbx_test_helper("${source}" "${ARG_WIDGETS}" helper)
        if(helper)
            list(APPEND helpers ${helper})
        else()
            list(APPEND sources "${source}")
        endif()
    endforeach()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${helpers})
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/tests")
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
    if(ARG_WIDGETS)
        target_link_libraries(${name} PRIVATE Qt6::Widgets Qt6::Test)
        target_compile_definitions(${name} PRIVATE LBX_TEST_WIDGETS)
    endif()
    # Every test file parses GoogleTest and Qt: with LBX_TEST_PCH, precompiled once for all the
    # test programs of a kind (no Qt, Qt, windows).
    if(LBX_TEST_PCH)
        if(ARG_WIDGETS)
            _lbx_test_pch(${name} WIDGETS)
        elseif(ARG_NO_QT)
            _lbx_test_pch(${name} NO_QT)
        else()
            _lbx_test_pch(${name})
        endif()
    endif()
    gtest_discover_tests(${name}
        WORKING_DIRECTORY "${LBX_OUTPUT_DIR}"
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        DISCOVERY_TIMEOUT 60)
endfunction()

# Test helpers that several test programs compile, each compiled once and its object linked into
# every program that lists it: the file below tests/ and the libraries it needs. The entry point
# comes in two forms, with and without windows (LBX_TEST_WIDGETS).
set(LBX_TEST_HELPERS
    "TestMain.cpp|Qt6::Core Qt6::Gui"
    "foundation/SettingsSandbox.cpp|foundation"
    "database/DatabaseFixture.cpp|database"
    "rendering/RecordingPrinter.cpp|rendering"
    "rendering/PdfFilePrinter.cpp|rendering"
    "rendering/StoredPictureSamples.cpp|Qt6::Gui"
    "support/NorvaleRecords.cpp|"
    "launcher/UpdateServer.cpp|Qt6::Network")

# Sets <result> to the object library of the test helper <source> (as listed in a test program's
# SOURCES, relative to the current folder) when it is one of LBX_TEST_HELPERS, making the library
# on first use; otherwise to nothing.
function(_lbx_test_helper source widgets result)
    set(${result} "" PARENT_SCOPE)
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}/tests" "${path}")
    foreach(entry IN LISTS LBX_TEST_HELPERS)
        string(FIND "${entry}" "|" bar)
        string(SUBSTRING "${entry}" 0 ${bar} file)
        if(NOT file STREQUAL relative)
            continue()
        endif()
        math(EXPR bar "${bar} + 1")
        string(SUBSTRING "${entry}" ${bar} -1 libs)
        separate_arguments(libs)
        string(REGEX REPLACE "[/.]" "_" helper "lbx_test_helper_${file}")
        set(windows OFF)
        if(file STREQUAL "TestMain.cpp" AND widgets)
            set(windows ON)
            set(helper "${helper}_widgets")
            set(libs Qt6::Widgets Qt6::Test)
        endif()
        if(NOT TARGET ${helper})
            add_library(${helper} OBJECT "${path}")
            target_include_directories(${helper} PRIVATE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/tests")
            target_link_libraries(${helper} PRIVATE ${libs} GTest::gtest GTest::gmock)
            if(windows)
                target_compile_definitions(${helper} PRIVATE LBX_TEST_WIDGETS)
            endif()
        endif()
        set(${result} ${helper} PARENT_SCOPE)
        return()
    endforeach()
endfunction()

# _lbx_test_pch(<target> [WIDGETS | NO_QT]): the shared precompiled header of a test program
# of windows, of one without Qt, or of any other.
function(_lbx_test_pch target)
    cmake_parse_arguments(ARG "WIDGETS;NO_QT" "" "" ${ARGN})
    set(tests GTest::gtest GTest::gmock)
    set(common <gtest/gtest.h> <gmock/gmock.h>)
    if(ARG_WIDGETS)
        _lbx_shared_pch(${target} test_widgets EXECUTABLE LIBS ${tests} Qt6::Widgets
            HEADERS ${common} <QtCore> <QtGui> <QtWidgets>)
    elseif(ARG_NO_QT)
        _lbx_shared_pch(${target} test_plain EXECUTABLE LIBS ${tests} HEADERS ${common})
    else()
        _lbx_shared_pch(${target} test EXECUTABLE LIBS ${tests} Qt6::Core Qt6::Gui
            HEADERS ${common} <QtCore> <QtGui>)
    endif()
endfunction()

# _lbx_shared_pch(<target> <kind> [EXECUTABLE] LIBS <library>... HEADERS <header>...)
# Makes <target> use the precompiled header of its kind, compiled once for the whole build in a
# target of its own, lbx_pch_<kind>, which links the given libraries (for the same include paths
# and definitions) and nothing of the project. A definition the header was compiled with must
# read the same in every user (the compiler ignores the header otherwise), so the donor links no
# library whose definitions differ between targets, such as Qt Test's build folder. EXECUTABLE
# gives it a program's compile flags (-fPIE), for the test programs; otherwise it has a
# library's (-fPIC), which every static library shares.
function(_lbx_shared_pch target kind)
    cmake_parse_arguments(ARG "EXECUTABLE" "" "LIBS;HEADERS" ${ARGN})
    set(donor lbx_pch_${kind})
    if(NOT TARGET ${donor})
        set(stub "${CMAKE_BINARY_DIR}/pch/${kind}.cpp")
        if(ARG_EXECUTABLE)
            file(CONFIGURE OUTPUT "${stub}" CONTENT "int main() { return 0; }\n")
            add_executable(${donor} "${stub}")
            set_target_properties(${donor} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/pch")
        else()
            file(CONFIGURE OUTPUT "${stub}" CONTENT "\n")
            add_library(${donor} OBJECT "${stub}")
        endif()
        set_target_properties(${donor} PROPERTIES AUTOMOC OFF)
        target_link_libraries(${donor} PRIVATE ${ARG_LIBS})
        target_precompile_headers(${donor} PRIVATE ${ARG_HEADERS})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()

# lbx_add_benchmark(<name> SOURCES ... [LIBS ...])
function(lbx_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()

# lbx_check_no_widgets(<target>...)
# The window-free layers must never reach Qt Widgets: fails the configuration when one of the
# targets links Qt6::Widgets, directly or through any library it links, and names the chain of
# targets that leads there. Run it after every target is defined.
function(lbx_check_no_widgets)
    foreach(target IN LISTS ARGN)
        if(TARGET ${target})
            _lbx_link_chain(${target} "${target}" "^Qt6?::Widgets(Private)?$" _LBX_NO_WIDGETS chain)
            if(chain)
                message(FATAL_ERROR "${target} must not link Qt Widgets, but reaches it: ${chain}")
            endif()
        endif()
    endforeach()
endfunction()

# lbx_check_not_linked(<target> LIBS <library>...)
# Fails the configuration when the target links one of the libraries, directly or through any
# library it links, naming the chain of targets that leads there.
function(lbx_check_not_linked target)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    if(NOT TARGET ${target})
        return()
    endif()
    list(JOIN ARG_LIBS "|" alternatives)
    string(MD5 key "${alternatives}")
    _lbx_link_chain(${target} "${target}" "^(${alternatives})$" _LBX_FREE_OF_${key} chain)
    if(chain)
        message(FATAL_ERROR "${target} must not link ${ARG_LIBS}, but reaches one: ${chain}")
    endif()
endfunction()

# Sets <result> to the first chain "a -> b -> match" from the item to a target whose name matches
# the pattern, or to nothing. Items found free of it are remembered in the global property, so
# that each library is walked once.
function(_lbx_link_chain item path pattern property result)
    set(${result} "" PARENT_SCOPE)
    if(item MATCHES "${pattern}")
        set(${result} "${path}" PARENT_SCOPE)
        return()
    endif()
    get_property(clean GLOBAL PROPERTY ${property})
    if(NOT TARGET ${item} OR item IN_LIST clean)
        return()
    endif()
    get_target_property(aliased ${item} ALIASED_TARGET)
    if(aliased)
        set(item ${aliased})
    endif()
    set(links "")
    get_target_property(imported ${item} IMPORTED)
    get_target_property(type ${item} TYPE)
    if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(direct ${item} LINK_LIBRARIES)
        if(direct)
            list(APPEND links ${direct})
        endif()
    endif()
    get_target_property(interface ${item} INTERFACE_LINK_LIBRARIES)
    if(interface)
        list(APPEND links ${interface})
    endif()
    foreach(link IN LISTS links)
        # A private dependency of a static library appears as $<LINK_ONLY:name>.
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
        if(link MATCHES "^\\$<")
            continue()
        endif()
        _lbx_link_chain("${link}" "${path} -> ${link}" "${pattern}" ${property} chain)
        if(chain)
            set(${result} "${chain}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set_property(GLOBAL APPEND PROPERTY ${property} ${item})
endfunction()
