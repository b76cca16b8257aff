# Small helpers so that a new folder only needs its own CMakeLists.txt.

# GCC 12 gives false maybe-uninitialized warnings on moved std::map inside std::variant
# (every channel value built inline), so that one is off.
set(ZANTREL_WARNINGS -Wall -Wextra -Wno-maybe-uninitialized)

# The official NF-e 4.00 schemas the tests check documents against ship with
# the tests. Another folder may be named with -DZANTREL_SCHEMAS_DIR=... or
# $ZANTREL_SCHEMAS_DIR when configuring; a test also honours
# $ZANTREL_SCHEMAS_DIR when it runs.
if(DEFINED ENV{ZANTREL_SCHEMAS_DIR} AND NOT "$ENV{ZANTREL_SCHEMAS_DIR}" STREQUAL "")
  set(_zantrel_schemas_default "$ENV{ZANTREL_SCHEMAS_DIR}")
else()
  set(_zantrel_schemas_default "${CMAKE_SOURCE_DIR}/tests/schemas/nfe-4.00")
endif()
set(ZANTREL_SCHEMAS_DIR "${_zantrel_schemas_default}" CACHE PATH "Folder of the official NF-e 4.00 schemas used by the tests")

# Adds every direct sub-folder of DIR that has a CMakeLists.txt.
function(zantrel_add_subdirectories dir)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir} ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# zantrel_test(NAME <name> SOURCES <files...> [LIBS <targets...>] [LABELS <labels>] [TIMEOUT <s>]
#              [COST <s>] [SHARDS <n>] [WINDOW_MANAGER])
# One GoogleTest executable, registered with CTest as one test, run offscreen
# with a private data folder so that no test touches the user's files.
# WINDOW_MANAGER runs it on a private X server with openbox instead, for what
# only a desktop shows (where dialogs land, which window has the keyboard).
# COST is about how long a run takes: CTest starts the longest first, so that
# a fresh build's run does not end on one long program alone. SHARDS splits a
# long program's tests over that many CTest tests run side by side (each with
# its own data folder), named <name>_1, <name>_2, ...
function(zantrel_test)
  cmake_parse_arguments(T "WINDOW_MANAGER" "NAME;TIMEOUT;COST;SHARDS" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_compile_options(${T_NAME} PRIVATE ${ZANTREL_WARNINGS})
  target_link_libraries(${T_NAME} PRIVATE GTest::gtest GTest::gmock ${T_LIBS} zantrel_test_main)
  target_compile_definitions(${T_NAME} PRIVATE
    ZANTREL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    ZANTREL_SCHEMAS_DIR="${ZANTREL_SCHEMAS_DIR}")
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  set(_platform offscreen)
  if(T_WINDOW_MANAGER)
    set(_platform xcb)
    set(_command sh ${CMAKE_SOURCE_DIR}/tests/support/under_window_manager.sh $<TARGET_FILE:${T_NAME}>)
    # Focus, mapping and placement go through the window manager in real
    # time: with the rest of the suite loading the machine its hand-overs
    # come late, so scripts/test runs the desktop programs after the rest,
    # a few at once, each on its own X server.
    list(APPEND T_LABELS desktop)
  else()
    set(_command ${T_NAME})
  endif()
  set(_env "QT_QPA_PLATFORM=${_platform};ZANTREL_TEST=1;ZANTREL_ASSETS=${ZANTREL_ASSETS_DIR}")
  if(NOT T_SHARDS OR T_SHARDS LESS 2)
    set(T_SHARDS 1)
  endif()
  foreach(_shard RANGE 1 ${T_SHARDS})
    if(T_SHARDS EQUAL 1)
      set(_test ${T_NAME})
      set(_test_env "${_env}")
    else()
      set(_test ${T_NAME}_${_shard})
      math(EXPR _index "${_shard} - 1")
      set(_test_env "${_env};GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${_index}")
    endif()
    add_test(NAME ${_test} COMMAND ${_command})
    set_tests_properties(${_test} PROPERTIES
      TIMEOUT ${T_TIMEOUT}
      LABELS "${T_LABELS}"
      ENVIRONMENT "${_test_env}")
    if(T_COST)
      math(EXPR _cost "${T_COST} / ${T_SHARDS}")
      set_tests_properties(${_test} PROPERTIES COST ${_cost})
    endif()
  endforeach()
endfunction()

# zantrel_benchmark(NAME <name> SOURCES <files...> [LIBS <targets...>])
# Google Benchmark executable; built with the project, not run by CTest.
function(zantrel_benchmark)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_compile_options(${B_NAME} PRIVATE ${ZANTREL_WARNINGS})
  target_link_libraries(${B_NAME} PRIVATE benchmark::benchmark ${B_LIBS})
  target_compile_definitions(${B_NAME} PRIVATE ZANTREL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

# Sources are globbed: a re-configure means files came or went, but the
# automatic moc step only tracks the files it saw last time and would skip new
# headers. Dropping its stamps makes it look again (it stays incremental).
file(GLOB_RECURSE _zantrel_autogen_stamps ${CMAKE_BINARY_DIR}/timestamp)
list(FILTER _zantrel_autogen_stamps INCLUDE REGEX "_autogen/timestamp$")
if(_zantrel_autogen_stamps)
  file(REMOVE ${_zantrel_autogen_stamps})
endif()
