# Shared build settings of the Quorvel targets.

# Every generated data file goes through quorvel_donnees_en_cache().
include("${CMAKE_CURRENT_LIST_DIR}/DonneesEnCache.cmake")
# The order of the tests on a first run (their COST).
include("${CMAKE_CURRENT_LIST_DIR}/CoutsTests.cmake")
# Each test's own settings, data, state and runtime folders.
include("${CMAKE_CURRENT_LIST_DIR}/MaisonsEssais.cmake")

set(QUORVEL_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)
# GCC 12 reports -Wrestrict on std::basic_string's own inlined copies in optimised
# builds (an overlap of 2^63 bytes "at offset -5"): a fault of that compiler's
# analysis, fixed in GCC 13, which drowns the warnings that matter.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND QUORVEL_WARNINGS $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
endif()

# Links: LLVM's lld links the large sanitized test programs in about half of
# gold's time (on one thread as well), and gold in about two thirds of the
# default linker's. The fastest present is taken; QUORVEL_LD_LLD=OFF leaves lld
# out, and with QUORVEL_LD_GOLD=OFF too the default linker stays.
# lld links unoptimised builds only. From -O2 on, GCC splits functions into a
# hot and a cold part and writes an empty frame description for an empty cold
# part (and for a function whose body is unreachable); lld (Debian's, release
# 14) may keep that empty description in .eh_frame_hdr's
# search table and drop the real one of the function placed at the same
# address, and an exception thrown in that function then ends the program in
# std::terminate whatever catches it. gold and the default linker leave empty
# descriptions out of the table. The CTest entry "tables_deroulement" checks
# every linked file of the tree.
option(QUORVEL_LD_LLD "Link with lld when the compiler is GCC, lld is present and the build is not optimised" ON)
option(QUORVEL_LD_GOLD "Link with gold when the compiler is GCC, gold is present and lld is not taken" ON)
set(QUORVEL_BUILD_OPTIMISE OFF)
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  set(QUORVEL_BUILD_OPTIMISE ON)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  include(CheckLinkerFlag)
  if(QUORVEL_LD_LLD AND NOT QUORVEL_BUILD_OPTIMISE)
    check_linker_flag(CXX "-fuse-ld=lld" QUORVEL_LLD_PRESENT)
  endif()
  if(QUORVEL_LD_LLD AND NOT QUORVEL_BUILD_OPTIMISE AND QUORVEL_LLD_PRESENT)
    add_link_options(-fuse-ld=lld)
  elseif(QUORVEL_LD_GOLD)
    check_linker_flag(CXX "-fuse-ld=gold" QUORVEL_GOLD_PRESENT)
    if(QUORVEL_GOLD_PRESENT)
      add_link_options(-fuse-ld=gold)
    endif()
  endif()
endif()

if(QUORVEL_SANITIZE)
  set(QUORVEL_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${QUORVEL_SANITIZE_FLAGS})
  add_link_options(${QUORVEL_SANITIZE_FLAGS})
  # The sanitized tree is the tests' tree: line tables (-g1) are all the
  # sanitizers' and GoogleTest's stack traces need, and full debug information
  # costs a tenth of the compile time and half the disk. QUORVEL_DEBUG_INFO=-g
  # gives a debugger the local variables back.
  set(QUORVEL_DEBUG_INFO "-g1" CACHE STRING "Debug information option of the sanitized tree")
  add_compile_options(${QUORVEL_DEBUG_INFO})
  # The test programs' own sources are compiled without UndefinedBehaviorSanitizer:
  # its checks double the compile time of GoogleTest's expanded cases, and what
  # the tests check is the product's code, which keeps both sanitizers (the
  # test programs still link both runtimes and keep AddressSanitizer). Objects
  # only compiled to prove that a header stands alone take no sanitizer.
  option(QUORVEL_TESTS_UBSAN "Compile the test programs' own sources with UndefinedBehaviorSanitizer too" OFF)
  if(NOT QUORVEL_TESTS_UBSAN)
    set(QUORVEL_TESTS_SANITIZE_FLAGS -fno-sanitize=undefined)
  endif()
  set(QUORVEL_ENTETES_SANITIZE_FLAGS -fno-sanitize=all)
  # A hundred test programs each carry the whole product: linked position-
  # dependent, their relative relocations are resolved at link time instead of
  # filling a third of each file. The objects stay PIC (Qt requires it); only
  # the link changes. A program whose crash report is checked frame by frame
  # keeps the PIE form users get (its QUORVEL_PIE property): glibc names the
  # frames of a position-dependent program by address only.
  option(QUORVEL_SANITIZE_NO_PIE "Link the sanitized tree's programs position-dependent" ON)
  if(QUORVEL_SANITIZE_NO_PIE)
    add_link_options("$<$<AND:$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>,$<NOT:$<BOOL:$<TARGET_PROPERTY:QUORVEL_PIE>>>>:-no-pie>")
  endif()
endif()

# Debug sections are compressed at link in every tree: the line tables and
# debug information take a quarter of their room, so that a sanitized and an
# optimised tree fit on a CI disk shared with other work; debuggers, perf and
# valgrind read them as they are.
option(QUORVEL_COMPRESS_DEBUG "Compress the debug sections of what is linked" ON)
if(QUORVEL_COMPRESS_DEBUG)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-Wl,--compress-debug-sections=zlib" QUORVEL_LD_COMPRESS_DEBUG)
  if(QUORVEL_LD_COMPRESS_DEBUG)
    add_link_options(-Wl,--compress-debug-sections=zlib)
  endif()
endif()

option(QUORVEL_TSAN "Build with ThreadSanitizer (not together with QUORVEL_SANITIZE)" OFF)
if(QUORVEL_TSAN)
  if(QUORVEL_SANITIZE)
    message(FATAL_ERROR "QUORVEL_TSAN and QUORVEL_SANITIZE cannot be combined")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Build time. Libraries and test programs are compiled in unity batches, one
# translation unit per batch, so that the heavy headers (Qt, Boost, the standard
# library) are parsed and their templates instantiated once per batch instead of
# once per file. Files define file-local helpers of the same names, so the
# batches are those that scripts/lots_unite.py found to compile together, listed
# in cmake/LotsUnite.cmake (up to 16 files for a library, 8 for a test program);
# a file in no batch compiles alone, so a new file never breaks the build. A
# library the list does not name yet is cut into runs of QUORVEL_UNITY_BATCH
# files in order. A file that must keep its own translation unit carries the
# source property SKIP_UNITY_BUILD_INCLUSION; files with their own compile
# options or definitions, and generated files, are left out too.
# QUORVEL_UNITY_BUILD=OFF compiles file by file, which suits a developer
# recompiling one file again and again, and is the tree scripts/lots_unite.py
# reads. All test files compile over one precompiled header of GoogleTest, Qt
# Core and the standard library (QUORVEL_PCH), built once by the object library
# quorvel_entetes_tests and reused by every program.
option(QUORVEL_UNITY_BUILD "Compile the sources of each library in batches (unity build)" ON)
set(QUORVEL_UNITY_BATCH 16 CACHE STRING "Sources per unity batch")
option(QUORVEL_PCH "Precompile the headers every test program includes" ON)
set(QUORVEL_PCH_TESTS
    <gtest/gtest.h> <gmock/gmock.h> <QString> <QByteArray> <QStringList>
    <algorithm> <cstdint> <cstring> <functional> <map> <memory> <optional> <set> <string>
    <string_view> <utility> <vector>)

# scripts/lots_unite.py learns from bibliotheques_unite.txt which targets it
# batches besides the test programs built over the shared precompiled header.
function(quorvel_unite_inscrit target)
  set_property(GLOBAL APPEND PROPERTY QUORVEL_BIBLIOTHEQUES_UNITE ${target})
  get_property(bibliotheques GLOBAL PROPERTY QUORVEL_BIBLIOTHEQUES_UNITE)
  list(JOIN bibliotheques "\n" texte)
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/bibliotheques_unite.txt" CONTENT "${texte}\n" @ONLY)
endfunction()

# quorvel_lots(<target>): the unity batches of a target that is neither a
# quorvel_library() nor a quorvel_tests() program (a static library, a language
# plug-in, a program of its own), from cmake/LotsUnite.cmake only: a file no list
# names compiles alone. Made at the end of the current folder, once it has added
# the target's sources and set their options.
function(quorvel_lots target)
  quorvel_unite_inscrit(${target})
  if(QUORVEL_UNITY_BUILD)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL quorvel_lots_listes [[${target}]])")
  endif()
endfunction()

# quorvel_unite(<target>): the unity batches of a library, made once its folder's
# CMakeLists has set the exclusions. The batches include their files by their path
# from the checkout ("libparlance/x/y.cpp", found through the checkout's include
# folder), never by an absolute path, so that the compiler cache serves one
# clone's objects to another. Written only when their content changes.
function(quorvel_unite target)
  quorvel_unite_inscrit(${target})
  if(NOT QUORVEL_UNITY_BUILD)
    return()
  endif()
  if(DEFINED QUORVEL_LOTS_${target})
    cmake_language(EVAL CODE "cmake_language(DEFER CALL quorvel_lots_listes [[${target}]])")
  else()
    cmake_language(EVAL CODE "cmake_language(DEFER CALL quorvel_unite_lots [[${target}]])")
  endif()
endfunction()

# The batches of a library that cmake/LotsUnite.cmake does not list yet: its
# files in order, 16 at a time.
function(quorvel_unite_lots target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dossier ${target} SOURCE_DIR)
  set(lot)
  set(numero 0)
  set(fichiers_lots)
  set(retires)
  list(LENGTH sources reste)
  foreach(source IN LISTS sources)
    math(EXPR reste "${reste} - 1")
    if(source MATCHES "\\.cpp$")
      get_source_file_property(hors "${source}" SKIP_UNITY_BUILD_INCLUSION)
      get_source_file_property(options "${source}" COMPILE_OPTIONS)
      get_source_file_property(definitions "${source}" COMPILE_DEFINITIONS)
      get_source_file_property(genere "${source}" GENERATED)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${dossier}" OUTPUT_VARIABLE chemin)
      file(RELATIVE_PATH relatif "${PROJECT_SOURCE_DIR}" "${chemin}")
      if(NOT hors AND NOT options AND NOT definitions AND NOT genere AND NOT relatif MATCHES "^\\.\\./")
        list(APPEND lot "${relatif}")
        list(APPEND retires "${source}")
      endif()
    endif()
    list(LENGTH lot taille)
    if(taille GREATER_EQUAL QUORVEL_UNITY_BATCH OR (reste EQUAL 0 AND taille GREATER 0))
      set(contenu "// Unity batch ${numero} of ${target}, written by the build.\n")
      foreach(fichier IN LISTS lot)
        string(APPEND contenu "#include \"${fichier}\"\n")
      endforeach()
      set(sortie "${CMAKE_CURRENT_BINARY_DIR}/unite/${target}_${numero}.cpp")
      file(CONFIGURE OUTPUT "${sortie}" CONTENT "${contenu}" @ONLY)
      list(APPEND fichiers_lots "${sortie}")
      math(EXPR numero "${numero} + 1")
      set(lot)
    endif()
  endforeach()
  quorvel_remplace_par_lots(${target} "${retires}" "${fichiers_lots}")
endfunction()

# quorvel_remplace_par_lots(<target> <batched files> <batches>): the target compiles
# its batches instead of the files they include. The files leave this target's
# sources only: another target of the same folder that compiles one of them alone,
# or in a batch of its own, still does (a source property such as HEADER_FILE_ONLY
# would hold for the whole folder). A file given twice, by the target's own folder
# and from the checkout, is matched by its full path.
function(quorvel_remplace_par_lots target retires lots)
  get_target_property(dossier ${target} SOURCE_DIR)
  set(pleins)
  foreach(nom IN LISTS retires)
    cmake_path(ABSOLUTE_PATH nom BASE_DIRECTORY "${dossier}" NORMALIZE OUTPUT_VARIABLE chemin)
    list(APPEND pleins "${chemin}")
  endforeach()
  get_target_property(noms ${target} SOURCES)
  set(gardes)
  foreach(nom IN LISTS noms)
    cmake_path(ABSOLUTE_PATH nom BASE_DIRECTORY "${dossier}" NORMALIZE OUTPUT_VARIABLE chemin)
    if(NOT chemin IN_LIST pleins)
      list(APPEND gardes "${nom}")
    else()
      # AUTOMOC reads the header of the same name as a source: once the source
      # leaves the target, the header must be named instead, or a class whose
      # signals that header declares loses its moc (a file that only includes
      # its header, for that reason, is then no more than a batch's member).
      foreach(extension IN ITEMS .h .hpp .hxx)
        cmake_path(REPLACE_EXTENSION chemin LAST_ONLY "${extension}" OUTPUT_VARIABLE entete)
        if(EXISTS "${entete}")
          list(APPEND gardes "${entete}")
        endif()
      endforeach()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES gardes)
  set_property(TARGET ${target} PROPERTY SOURCES ${gardes} ${lots})
  # The batches only include their members: whoever reads a target's sources
  # by content (the data store's keys) must read the members themselves.
  set_property(TARGET ${target} APPEND PROPERTY QUORVEL_MEMBRES_LOTS ${pleins})
endfunction()

include("${CMAKE_CURRENT_LIST_DIR}/LotsUnite.cmake")

# quorvel_lots_listes(<target>): the unity batches of a test program or a library,
# from the lists of cmake/LotsUnite.cmake. A listed file that is no longer a
# source of the target, that has its own options or that must keep a translation
# unit of its own (SKIP_UNITY_BUILD_INCLUSION) is left out of its batch; a batch
# left with one file is not made, and that file compiles alone, as does every
# file no batch lists.
function(quorvel_lots_listes target)
  if(NOT QUORVEL_UNITY_BUILD OR NOT DEFINED QUORVEL_LOTS_${target})
    return()
  endif()
  # A target may name its sources from its own folder: the lists name them from
  # the checkout, so both are compared as full paths.
  get_target_property(noms ${target} SOURCES)
  get_target_property(dossier ${target} SOURCE_DIR)
  set(sources)
  foreach(nom IN LISTS noms)
    cmake_path(ABSOLUTE_PATH nom BASE_DIRECTORY "${dossier}" NORMALIZE OUTPUT_VARIABLE chemin)
    list(APPEND sources "${chemin}")
  endforeach()
  set(numero 0)
  set(fichiers_lots)
  set(retires)
  foreach(lot IN LISTS QUORVEL_LOTS_${target})
    string(REPLACE " " ";" lot "${lot}")
    set(membres)
    foreach(relatif IN LISTS lot)
      set(chemin "${PROJECT_SOURCE_DIR}/${relatif}")
      if(NOT chemin IN_LIST sources)
        continue()
      endif()
      get_source_file_property(options "${chemin}" COMPILE_OPTIONS)
      get_source_file_property(definitions "${chemin}" COMPILE_DEFINITIONS)
      get_source_file_property(hors "${chemin}" SKIP_UNITY_BUILD_INCLUSION)
      if(options OR definitions OR hors)
        continue()
      endif()
      # A file that includes its own moc output ("Name.moc") needs AUTOMOC to
      # see it among the target's sources, which a batch member no longer is:
      # it compiles alone.
      get_filename_component(base "${chemin}" NAME_WE)
      file(STRINGS "${chemin}" inclusion_moc REGEX "#[ \t]*include[ \t]*[\"<]${base}\\.moc[\">]")
      if(inclusion_moc)
        continue()
      endif()
      list(APPEND membres "${relatif}")
    endforeach()
    list(LENGTH membres taille)
    if(taille LESS 2)
      continue()
    endif()
    set(contenu "// Unity batch ${numero} of ${target}, written by the build.\n")
    foreach(relatif IN LISTS membres)
      string(APPEND contenu "#include \"${relatif}\"\n")
      list(APPEND retires "${PROJECT_SOURCE_DIR}/${relatif}")
    endforeach()
    set(sortie "${CMAKE_CURRENT_BINARY_DIR}/unite/${target}_${numero}.cpp")
    file(CONFIGURE OUTPUT "${sortie}" CONTENT "${contenu}" @ONLY)
    # GCC warns when a test derives from a fixture of the anonymous namespace
    # outside the main file, as it would in a header; here the included files
    # are the batch's own.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      set_source_files_properties("${sortie}" PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
    endif()
    list(APPEND fichiers_lots "${sortie}")
    math(EXPR numero "${numero} + 1")
  endforeach()
  quorvel_remplace_par_lots(${target} "${retires}" "${fichiers_lots}")
endfunction()

# quorvel_entetes_precompilees(<target>): the shared precompiled header of a test
# program. The object library that owns it is made on first use with the flags
# the test programs share (warnings, sanitizers, Qt Core's and GoogleTest's), so
# that the compiler accepts it in each of them (-Winvalid-pch says when not).
function(quorvel_entetes_precompilees target)
  if(NOT QUORVEL_PCH)
    return()
  endif()
  if(NOT TARGET quorvel_entetes_tests)
    set(vide "${CMAKE_BINARY_DIR}/generated/quorvel_entetes_tests.cpp")
    if(NOT EXISTS "${vide}")
      file(WRITE "${vide}" "// The translation unit that carries the test programs' precompiled header.\n")
    endif()
    add_library(quorvel_entetes_tests OBJECT "${vide}")
    target_link_libraries(quorvel_entetes_tests PRIVATE Qt6::Core GTest::gtest GTest::gmock)
    target_compile_options(quorvel_entetes_tests PRIVATE ${QUORVEL_WARNINGS} ${QUORVEL_TESTS_SANITIZE_FLAGS})
    target_precompile_headers(quorvel_entetes_tests PRIVATE ${QUORVEL_PCH_TESTS})
  endif()
  target_precompile_headers(${target} REUSE_FROM quorvel_entetes_tests)
  target_compile_options(${target} PRIVATE -Winvalid-pch)
endfunction()

# quorvel_library(<name> [HIDDEN] <folders...>): a shared library made of every source in
# the given subsystem folders of the current directory. HIDDEN builds it with hidden
# symbol visibility and generates <name>/Export<Stem>.h (the library's name without its
# "lib" prefix whatever its case, capitalised: LibQuorvel gives ExportQuorvel.h) with
# <NAME>_EXPORT and <NAME>_TEST_EXPORT; the latter exports only in builds with tests, fuzz harnesses or benchmarks, so that they reach internals.
function(quorvel_library name)
  cmake_parse_arguments(QL "HIDDEN" "" "" ${ARGN})
  set(sources)
  foreach(folder IN LISTS QL_UNPARSED_ARGUMENTS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp"
         "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h")
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} SHARED ${sources})
  quorvel_unite(${name})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_compile_options(${name} PRIVATE ${QUORVEL_WARNINGS})
  if(QL_HIDDEN)
    include(GenerateExportHeader)
    string(TOUPPER "${name}" upper)
    string(REGEX REPLACE "^[Ll][Ii][Bb]" "" stem "${name}")
    string(SUBSTRING "${stem}" 0 1 first)
    string(SUBSTRING "${stem}" 1 -1 rest)
    string(TOUPPER "${first}" first)
    set(header "${CMAKE_BINARY_DIR}/generated/${name}/Export${first}${rest}.h")
    if(QUORVEL_TESTS OR QUORVEL_FUZZ OR QUORVEL_BENCHMARKS)
      set(test_export "#define ${upper}_TEST_EXPORT ${upper}_EXPORT")
    else()
      set(test_export "#define ${upper}_TEST_EXPORT")
    endif()
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    generate_export_header(${name} BASE_NAME ${upper} EXPORT_FILE_NAME "${header}"
                           CUSTOM_CONTENT_FROM_VARIABLE test_export)
    target_include_directories(${name} PUBLIC "${CMAKE_BINARY_DIR}/generated")
  endif()
endfunction()

# quorvel_tests(<name> <folder> LIBS <libs...> [PARTS <filters...>]): one
# GoogleTest executable made of every test source in <folder>, registered with
# CTest. With PARTS, a program too long to run as one job is registered as
# several tests, <name>_1 to <name>_N+1, that CTest runs side by side: part k runs
# the tests of the k-th GoogleTest filter, and the last part every test that no
# filter names, so that a test added later is never left out.
function(quorvel_tests name folder)
  cmake_parse_arguments(QT "" "" "LIBS;PARTS" ${ARGN})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  if(NOT found)
    return()
  endif()
  # The folder's headers too, so that AUTOMOC finds a test's Qt objects even
  # when the file of the same name is compiled in a batch (which takes it out
  # of the target's sources).
  file(GLOB_RECURSE entetes CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h")
  add_executable(${name} ${found} ${entetes})
  # Deferred to the end of the folder, once it has set the files' own options.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL quorvel_lots_listes [[${name}]])")
  target_link_libraries(${name} PRIVATE ${QT_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  quorvel_entetes_precompilees(${name})
  target_compile_options(${name} PRIVATE ${QUORVEL_WARNINGS} ${QUORVEL_TESTS_SANITIZE_FLAGS})
  # Tests that read the checkout (generators, fixtures) find it through this, never
  # through __FILE__, which ccache's base_dir turns into a relative path. It is
  # relative to the folder CTest runs the program in, so that the command line is
  # the same in every clone and ccache serves one clone's objects to another.
  file(RELATIVE_PATH racine_relative "${CMAKE_CURRENT_SOURCE_DIR}/${folder}" "${PROJECT_SOURCE_DIR}")
  if(racine_relative STREQUAL "")
    set(racine_relative ".")
  endif()
  target_compile_definitions(${name} PRIVATE QUORVEL_SOURCE_DIR="${racine_relative}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  if(QUORVEL_TSAN)
    # A QProcess child is made a copy rather than a sharer of the program's
    # memory, so that the sanitizer's fork handling leaves the parent's thread
    # checked (see the file).
    target_sources(${name} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/tsan_enfants.cpp")
    target_link_libraries(${name} PRIVATE ${CMAKE_DL_LIBS})
  endif()
  set(parties)
  if(QT_PARTS)
    set(numero 1)
    foreach(filtre IN LISTS QT_PARTS)
      list(APPEND parties "${name}_${numero}=${filtre}")
      math(EXPR numero "${numero} + 1")
    endforeach()
    list(JOIN QT_PARTS ":" nommes)
    list(APPEND parties "${name}_${numero}=*-${nommes}")
  else()
    set(parties "${name}")
  endif()
  foreach(partie IN LISTS parties)
    set(filtre)
    string(FIND "${partie}" "=" egal)
    if(egal EQUAL -1)
      set(test "${partie}")
    else()
      string(SUBSTRING "${partie}" 0 ${egal} test)
      math(EXPR egal "${egal} + 1")
      string(SUBSTRING "${partie}" ${egal} -1 filtre)
      set(filtre "--gtest_filter=${filtre}")
    endif()
    add_test(NAME ${test} COMMAND ${name} --gtest_brief=1 ${filtre}
             WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${folder}")
    set_tests_properties(${test} PROPERTIES
      ENVIRONMENT "QUORVEL_STAGE_DIR=${QUORVEL_STAGE_DIR};QT_QPA_PLATFORM=offscreen;QUORVEL_APP_DIR=${QUORVEL_STAGE_BIN}")
    if(QUORVEL_TSAN)
      # Qt and GLib are not instrumented: their own allocations and copies are
      # not judged, and the reports left inside Qt's code are suppressed (see
      # the file). A child that QProcess forks from a many-threaded program
      # goes on to its exec instead of being stopped when something starts a
      # thread on its way (it is not judged either way). Appended, so that
      # options of the caller's still apply.
      set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION
        "TSAN_OPTIONS=string_append: ignore_noninstrumented_modules=1 die_after_fork=0 suppressions=${PROJECT_SOURCE_DIR}/cmake/tsan.supp")
    endif()
  endforeach()
  # The long programs start first on a first run.
  quorvel_couts_tests()
endfunction()

# quorvel_entetes_autonomes(<name> <library> <test program> <folders...>): each
# public header of the folders (private "_p.h" ones left out) compiles on its
# own, one translation unit per header in the object library <name>, built with
# the test program (without its precompiled header).
function(quorvel_entetes_autonomes name bibliotheque programme)
  set(unites)
  foreach(dossier IN LISTS ARGN)
    file(GLOB entetes CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dossier}/*.h")
    list(FILTER entetes EXCLUDE REGEX "_p\\.h$")
    foreach(entete IN LISTS entetes)
      file(RELATIVE_PATH relatif "${PROJECT_SOURCE_DIR}" "${entete}")
      string(MAKE_C_IDENTIFIER "${relatif}" nom)
      set(unite "${CMAKE_CURRENT_BINARY_DIR}/entetes/${nom}.cpp")
      file(CONFIGURE OUTPUT "${unite}" CONTENT "#include \"${relatif}\"\n" @ONLY)
      list(APPEND unites "${unite}")
    endforeach()
  endforeach()
  add_library(${name} OBJECT ${unites})
  target_link_libraries(${name} PRIVATE ${bibliotheque})
  target_compile_options(${name} PRIVATE ${QUORVEL_WARNINGS} ${QUORVEL_ENTETES_SANITIZE_FLAGS})
  if(TARGET ${programme})
    add_dependencies(${programme} ${name})
  endif()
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

# The fuzz build (clang only, see scripts/fuzz.sh): every target carries libFuzzer's
# coverage instrumentation and the address and undefined-behaviour sanitizers; the
# harnesses of fuzz/ link libFuzzer's driver. Third-party headers whose own code
# trips the sanitizers are listed, each with its reason, in fuzz/ubsan-ignorelist.txt.
option(QUORVEL_FUZZ "Build the libFuzzer harnesses of fuzz/ (clang)" OFF)
if(QUORVEL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUORVEL_FUZZ needs clang (CXX=clang++)")
  endif()
  if(QUORVEL_SANITIZE OR QUORVEL_TSAN)
    message(FATAL_ERROR "QUORVEL_FUZZ carries its own sanitizers")
  endif()
  set(QUORVEL_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
      -fno-omit-frame-pointer "-fsanitize-ignorelist=${PROJECT_SOURCE_DIR}/fuzz/ubsan-ignorelist.txt")
  add_compile_options(${QUORVEL_FUZZ_FLAGS})
  # The code calls the sized operator delete, which GCC declares by default and
  # clang before version 19 only with this flag.
  add_compile_options(-fsized-deallocation)
  add_link_options(-fsanitize=address,undefined)
  # The fuzz tree generates no data: what the harnesses read of the language modules'
  # data (and the engine's installation check) comes from an ordinary build's staged
  # tree, by default build-asan/stage beside the fuzz tree.
  if(DEFINED ENV{QUORVEL_FUZZ_DONNEES} AND NOT "$ENV{QUORVEL_FUZZ_DONNEES}" STREQUAL "")
    set(_donnees_defaut "$ENV{QUORVEL_FUZZ_DONNEES}")
  else()
    set(_donnees_defaut "${PROJECT_SOURCE_DIR}/build-asan/stage")
  endif()
  set(QUORVEL_FUZZ_DONNEES "${_donnees_defaut}" CACHE PATH "Staged tree whose data the fuzz harnesses read")
endif()

# quorvel_catalogues(<target> <resource name> <po files...> [OPTIONS <rcc options...>]): each "<stem>.po" is
# compiled by msgfmt into "<stem>.mo" and carried by the target as the Qt resource
# ":/fichiers/<stem>.mo", registered when the target is loaded. Localisation
# domains then name them by prefix (":/fichiers/<stem without its language>").
function(quorvel_catalogues target nom)
  # OPTIONS ...: further rcc options (a compression algorithm).
  cmake_parse_arguments(PARSE_ARGV 2 cat "" "" "OPTIONS")
  find_program(MSGFMT msgfmt REQUIRED)
  set(dossier "${CMAKE_CURRENT_BINARY_DIR}/${nom}/fichiers")
  set(compiles)
  foreach(po IN LISTS cat_UNPARSED_ARGUMENTS)
    get_filename_component(stem "${po}" NAME_WE)
    get_filename_component(po "${po}" ABSOLUTE)
    set(mo "${dossier}/${stem}.mo")
    quorvel_donnees_en_cache(catalogue_${target}_${stem} OUTPUT "${mo}"
                       COMMAND "${CMAKE_COMMAND}" -E make_directory "${dossier}"
                       COMMAND "${MSGFMT}" --check -o "${mo}" "${po}"
                       INPUTS "${po}" "${MSGFMT}"
                       COMMENT "Catalogue ${stem}.mo")
    set_source_files_properties("${mo}" PROPERTIES GENERATED TRUE)
    list(APPEND compiles "${mo}")
  endforeach()
  set(options)
  if(cat_OPTIONS)
    set(options OPTIONS ${cat_OPTIONS})
  endif()
  qt_add_resources(${target} ${nom} PREFIX "/fichiers" BASE "${dossier}" FILES ${compiles} ${options})
endfunction()

# quorvel_module_langue(<target>): a language module, a plug-in the engine opens by
# path: no "lib" prefix, no soname, hidden symbols but its two exports, and
# RUNPATH=$ORIGIN so that it finds the libraries beside it, never through the
# environment.
function(quorvel_module_langue target)
  set_target_properties(${target} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
                        BUILD_RPATH "$ORIGIN" INSTALL_RPATH "$ORIGIN")
  target_link_options(${target} PRIVATE "LINKER:--enable-new-dtags")
  target_compile_options(${target} PRIVATE ${QUORVEL_WARNINGS})
endfunction()
