# How folders become targets. Sources are found by folder, so a new file needs no entry anywhere.

# A precompiled header that many targets share.
function(orbelin_precompiled name)
    cmake_parse_arguments(ARG "" "" "HEADERS;USES" ${ARGN})
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/${name}.cpp)
    list(TRANSFORM ARG_HEADERS REPLACE ".+" "<\\0$<ANGLE-R>")
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
    target_link_libraries(${name} PRIVATE ${ARG_USES})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
endfunction()

set(common_headers algorithm array functional map memory optional set span stdexcept unordered_map variant vector
    QDate QDir QFile QFileInfo QHash QList QMap QRegularExpression QSet QString QStringList QVariant)
set(widget_headers QAction QApplication QBoxLayout QCheckBox QComboBox QDialog QGridLayout QHeaderView QKeyEvent QLabel
    QLineEdit QMenu QPainter QPointer QPushButton QTabWidget QTableView QTimer QToolButton)
set(test_headers gtest/gtest.h gmock/gmock.h support/data/printers.h)
orbelin_precompiled(pch_rules HEADERS ${common_headers} USES Qt6::Core)
orbelin_precompiled(pch_forms HEADERS ${common_headers} ${widget_headers} USES Qt6::Widgets)
orbelin_precompiled(pch_rules_tests HEADERS ${common_headers} ${test_headers} USES Qt6::Core GTest::gmock)
orbelin_precompiled(pch_forms_tests HEADERS ${common_headers} ${widget_headers} ${test_headers}
    USES Qt6::Widgets GTest::gmock)

# The sources in and below `folder`, less those whose path below it matches `except`.
function(orbelin_sources result folder except)
    set(base ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${base} ${base}/*.cpp)
    if(except)
        list(FILTER sources EXCLUDE REGEX "${except}")
    endif()
    list(TRANSFORM sources PREPEND ${folder}/)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

function(orbelin_library name)
    cmake_parse_arguments(ARG "" "FOLDER;EXCEPT;PCH" "USES;PRIVATE" ${ARGN})
    orbelin_sources(sources ${ARG_FOLDER} "${ARG_EXCEPT}")
    if(NOT sources)
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_USES})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_USES} PRIVATE ${ARG_PRIVATE})
    target_precompile_headers(${name} REUSE_FROM ${ARG_PCH})
endfunction()

# A subsystem's rules: its folder without `forms/`. They do not link Qt Widgets.
function(orbelin_rules folder)
    cmake_path(GET folder FILENAME name)
    orbelin_library(${name} FOLDER ${folder} EXCEPT "^forms/" PCH pch_rules ${ARGN})
endfunction()

# A subsystem's windows: its `forms/` folder, on top of its rules.
function(orbelin_forms folder)
    cmake_path(GET folder FILENAME name)
    orbelin_library(${name}_forms FOLDER ${folder}/forms PCH pch_forms USES ${name} Qt6::Widgets ${ARGN})
endfunction()

# Writes all_tables.h, through which the catalogue defines every table that a header in `folder` declares.
function(orbelin_include_all_tables folder)
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${folder}/*.h)
    list(TRANSFORM headers REPLACE ".+" "#include \"\\0\"\n")
    list(JOIN headers "" includes)
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/all_tables.h CONTENT "${includes}")
    # It runs once, and optimising its thousands of initialisers would take minutes.
    set_source_files_properties(${folder}/catalogue.cpp PROPERTIES
        INCLUDE_DIRECTORIES ${CMAKE_CURRENT_BINARY_DIR} COMPILE_OPTIONS -O0 SKIP_PRECOMPILE_HEADERS ON)
endfunction()
