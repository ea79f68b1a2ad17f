# One static library per subsystem folder under src/ (target name: the path with "_" for "/"),
# built from every source in it, and one test executable per folder under tests/.

function(clinic_target_name path out)
  string(REPLACE "/" "_" name ${path})
  # The game's folder would clash with the executable `clinic`.
  if(name STREQUAL "clinic")
    set(name clinic_game)
  endif()
  set(${out} ${name} PARENT_SCOPE)
endfunction()

function(clinic_subsystem path)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  clinic_target_name(${path} name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/src/${path}/*.cpp ${PROJECT_SOURCE_DIR}/src/${path}/*.c)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    # Not written yet: dependents still link.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

include(GoogleTest)

# What every test runs with: offscreen GL, silent sound, and Mesa's software rasteriser drawing on
# the calling thread. Its rasteriser threads can still be inside a frame's fence when the next
# frame frees it (memory corruption, a rare crash); and with many test processes side by side
# they only crowd the cores. A build configured with LP_NUM_THREADS in its environment tests with
# that many instead.
set(CLINIC_LP_THREADS 0)
if(DEFINED ENV{LP_NUM_THREADS})
  set(CLINIC_LP_THREADS $ENV{LP_NUM_THREADS})
endif()
set(CLINIC_TEST_ENV
    "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;LP_NUM_THREADS=${CLINIC_LP_THREADS}")

# With EACH_IN_ITS_PROCESS every test of the program is a CTest entry of its own
# ("<name>.Suite.Test"), run in a fresh process: nothing a test leaves in the process's class-wide state (clocks, tween
# and skeleton time, caches, pools) reaches another, so each meets the same frames whatever ran
# before or beside it.
function(clinic_tests path)
  cmake_parse_arguments(ARG "EACH_IN_ITS_PROCESS" "" "DEPS" ${ARGN})
  clinic_target_name(${path} name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${path}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_DEPS} GTest::gtest GTest::gmock
                                              GTest::gtest_main)
  if(ARG_EACH_IN_ITS_PROCESS)
    # Entries are named as gtest names the tests: its printout of a parameter shows memory bytes
    # and addresses, which change from build to build.
    gtest_discover_tests(${name}_tests TEST_PREFIX "${name}." EXTRA_ARGS --gtest_brief=1
                         NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
    # The discovered tests' properties, set once CTest has read their list: the environment is a
    # list, which the discovery's own PROPERTIES would split into separate values.
    set(settings ${CMAKE_CURRENT_BINARY_DIR}/${name}_tests_settings.cmake)
    set(environment ${CLINIC_TEST_ENV} ${CLINIC_LSAN_ENV})
    file(WRITE ${settings} "set_tests_properties(\${${name}_tests_TESTS} PROPERTIES TIMEOUT 1200 "
                           "ENVIRONMENT \"${environment}\")\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${settings})
  else()
    add_test(NAME ${name} COMMAND ${name}_tests --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${CLINIC_TEST_ENV}")
  endif()
endfunction()

# Under the sanitizers, every test of the calling folder runs with the leak check's suppressions;
# each folder that adds tests calls this last.
function(clinic_sanitizer_environment)
  get_property(tests DIRECTORY PROPERTY TESTS)
  if(CLINIC_LSAN_ENV AND tests)
    set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT ${CLINIC_LSAN_ENV})
  endif()
endfunction()
