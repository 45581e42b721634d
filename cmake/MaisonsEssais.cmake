# Every test runs in folders of its own, never in the user's: its settings
# ($XDG_CONFIG_HOME, where the program keeps its registry, ignored words and
# current settings), its data ($XDG_DATA_HOME: dictionaries, the trash), its
# state ($XDG_STATE_HOME) and its runtime folder ($XDG_RUNTIME_DIR: the local
# channels' sockets). Without them a run overwrote the ignored words and
# settings of whoever ran it, and tests running side by side read each other's.
#
# The folders are <build>/maisons-essais/<test>/{config,donnees,etat}; the
# runtime folder is short, /tmp/qv<hash of the build folder>/<number>, since a
# socket's path must fit in 108 bytes. The test "maisons_essais", a CTest fixture
# every test requires, empties them all and makes them again (the runtime ones
# 0700) before any test starts, so that no run inherits the last one's state.
# A test that sets one of these variables itself keeps its own value.
#
# The store of generated data ($XDG_CACHE_HOME, $QUORVEL_CACHE_DONNEES) and
# HOME are left as they are: moving them would rebuild the data at every run.
#
# quorvel_couts_tests(), which every helper that declares tests calls, sets them
# on the tests of the current folder once the folder is read (in the same
# deferred call as the costs) and calls quorvel_maisons_tests(), which declares
# the fixture. The test "maisons_essais_verification" checks that every test of
# the tree has them.
include_guard(GLOBAL)

set(QUORVEL_MAISONS_ESSAIS "${CMAKE_BINARY_DIR}/maisons-essais")
string(SHA256 _maisons_cle "${CMAKE_BINARY_DIR}")
string(SUBSTRING "${_maisons_cle}" 0 8 _maisons_cle)
set(QUORVEL_MAISONS_EXECUTION "/tmp/qv${_maisons_cle}")
set(QUORVEL_MAISONS_LISTE "${CMAKE_BINARY_DIR}/maisons-essais.txt")
set(QUORVEL_MAISONS_FIXTURE quorvel_maisons_essais)
set_property(GLOBAL PROPERTY QUORVEL_MAISONS_TESTS "")

# The tests of the current folder get their folders (once each).
function(_quorvel_maisons_tests_dossier)
  get_directory_property(tests TESTS)
  get_property(vus GLOBAL PROPERTY QUORVEL_MAISONS_TESTS)
  foreach(test IN LISTS tests)
    if(test MATCHES "^(maisons_essais|maison_reelle_avant|maison_reelle_apres)$" OR "${test}" IN_LIST vus)
      continue()
    endif()
    list(APPEND vus "${test}")
    list(LENGTH vus numero)
    get_test_property("${test}" ENVIRONMENT environnement)
    if(NOT environnement)
      set(environnement "")
    endif()
    set(maison "${QUORVEL_MAISONS_ESSAIS}/${test}")
    foreach(paire IN ITEMS "XDG_CONFIG_HOME=${maison}/config" "XDG_DATA_HOME=${maison}/donnees"
                           "XDG_STATE_HOME=${maison}/etat" "XDG_RUNTIME_DIR=${QUORVEL_MAISONS_EXECUTION}/${numero}")
      string(FIND "${paire}" "=" egal)
      string(SUBSTRING "${paire}" 0 ${egal} variable)
      set(propre OFF)
      foreach(entree IN LISTS environnement)
        if(entree MATCHES "^${variable}=")
          set(propre ON)
        endif()
      endforeach()
      if(NOT propre)
        set_property(TEST "${test}" APPEND PROPERTY ENVIRONMENT "${paire}")
      endif()
    endforeach()
    set_property(TEST "${test}" APPEND PROPERTY FIXTURES_REQUIRED ${QUORVEL_MAISONS_FIXTURE})
  endforeach()
  set_property(GLOBAL PROPERTY QUORVEL_MAISONS_TESTS "${vus}")
endfunction()

# At the end of the top folder: the list of the tests and their numbers, read
# by the fixture, and the fixture itself.
function(_quorvel_maisons_finalise)
  # The top folder's own tests, whenever it declared them.
  _quorvel_maisons_tests_dossier()
  get_property(tests GLOBAL PROPERTY QUORVEL_MAISONS_TESTS)
  set(texte "")
  set(numero 0)
  foreach(test IN LISTS tests)
    math(EXPR numero "${numero} + 1")
    string(APPEND texte "${test} ${numero}\n")
  endforeach()
  file(CONFIGURE OUTPUT "${QUORVEL_MAISONS_LISTE}" CONTENT "${texte}" @ONLY)
  add_test(NAME maisons_essais
           COMMAND "${CMAKE_COMMAND}" "-DMAISONS=${QUORVEL_MAISONS_ESSAIS}"
                   "-DEXECUTION=${QUORVEL_MAISONS_EXECUTION}" "-DLISTE=${QUORVEL_MAISONS_LISTE}"
                   -P "${PROJECT_SOURCE_DIR}/cmake/EtapeMaisonsEssais.cmake")
  set_tests_properties(maisons_essais PROPERTIES FIXTURES_SETUP ${QUORVEL_MAISONS_FIXTURE}
                       PASS_REGULAR_EXPRESSION "test homes: ok" TIMEOUT 120)
  # The real user's settings folder is recorded before the run and compared
  # after it: a test that wrote there fails the run (EtapeMaisonReelle.cmake).
  set(releve "${CMAKE_BINARY_DIR}/maison-reelle-avant.txt")
  foreach(etape IN ITEMS avant apres)
    add_test(NAME maison_reelle_${etape}
             COMMAND "${CMAKE_COMMAND}" "-DETAPE=${etape}" "-DRELEVE=${releve}"
                     -P "${PROJECT_SOURCE_DIR}/cmake/EtapeMaisonReelle.cmake")
    set_tests_properties(maison_reelle_${etape} PROPERTIES PASS_REGULAR_EXPRESSION "real home: ok" TIMEOUT 120)
  endforeach()
  set_tests_properties(maison_reelle_avant PROPERTIES FIXTURES_SETUP ${QUORVEL_MAISONS_FIXTURE})
  set_tests_properties(maison_reelle_apres PROPERTIES FIXTURES_CLEANUP ${QUORVEL_MAISONS_FIXTURE})
endfunction()

# Once per configure: the fixture and the list, at the end of the top folder.
function(quorvel_maisons_tests)
  get_property(finalise GLOBAL PROPERTY QUORVEL_MAISONS_DIFFERE)
  if(NOT finalise)
    set_property(GLOBAL PROPERTY QUORVEL_MAISONS_DIFFERE ON)
    cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _quorvel_maisons_finalise)
  endif()
endfunction()
