# Shared build settings of the Quorvel targets.

set(QUORVEL_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)

if(QUORVEL_SANITIZE)
  set(QUORVEL_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${QUORVEL_SANITIZE_FLAGS})
  add_link_options(${QUORVEL_SANITIZE_FLAGS})
endif()

option(QUORVEL_TSAN "Build with ThreadSanitizer (not together with QUORVEL_SANITIZE)" OFF)
if(QUORVEL_TSAN)
  if(QUORVEL_SANITIZE)
    message(FATAL_ERROR "QUORVEL_TSAN and QUORVEL_SANITIZE cannot be combined")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# quorvel_library(<name> <folders...>): a shared library made of every source in
# the given subsystem folders of the current directory.
function(quorvel_library name)
  set(sources)
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp"
         "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h")
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} SHARED ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_compile_options(${name} PRIVATE ${QUORVEL_WARNINGS})
endfunction()

# quorvel_tests(<name> <folder> LIBS <libs...>): one GoogleTest executable made of
# every test source in <folder>, registered with CTest.
function(quorvel_tests name folder)
  cmake_parse_arguments(QT "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  if(NOT found)
    return()
  endif()
  add_executable(${name} ${found})
  target_link_libraries(${name} PRIVATE ${QT_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_options(${name} PRIVATE ${QUORVEL_WARNINGS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1
           WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${folder}")
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QUORVEL_STAGE_DIR=${QUORVEL_STAGE_DIR};QT_QPA_PLATFORM=offscreen;QUORVEL_APP_DIR=${QUORVEL_STAGE_BIN}")
endfunction()

# quorvel_version_record(<target> DESCRIPTION <text> [PRODUCT_NAME <text>]): the
# deliverable's version record (file and product versions, product name,
# description and the other string values), compiled in and kept in an ELF note.
function(quorvel_version_record target)
  cmake_parse_arguments(QV "" "DESCRIPTION;PRODUCT_NAME;VERSION" "" ${ARGN})
  if(NOT QV_PRODUCT_NAME)
    set(QV_PRODUCT_NAME "Quorvel")
  endif()
  if(NOT QV_VERSION)
    set(QV_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
  endif()
  set(QV_TARGET "${target}")
  set(QV_FILE_VERSION "${QV_VERSION}")
  set(QV_PRODUCT_VERSION "${QV_VERSION}")
  set(QV_COMPANY "Brenmar")
  set(QV_COPYRIGHT "Brenmar")
  set(QV_FILE_NAME "$<TARGET_FILE_NAME:${target}>")
  set(generated "${CMAKE_CURRENT_BINARY_DIR}/versions/${target}_version.cpp")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/EnregistrementVersion.cpp.in" "${generated}.in" @ONLY)
  file(GENERATE OUTPUT "${generated}" INPUT "${generated}.in")
  target_sources(${target} PRIVATE "${generated}")
endfunction()
