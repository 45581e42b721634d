# The optimised tree of the writers end to end: builds of a one-writer project
# over one private store, with and without that tree.
#   cmake -DTRAVAIL=<empty folder> -DCOMPILATEUR=<c++> -P verifie.cmake
set(ici "${CMAKE_CURRENT_LIST_DIR}")
file(REMOVE_RECURSE "${TRAVAIL}")
file(MAKE_DIRECTORY "${TRAVAIL}")
set(journal "${TRAVAIL}/journal.txt")
file(WRITE "${journal}" "")

function(echec texte)
  message(FATAL_ERROR "optimised writers: ${texte}")
endfunction()

# Configures (once) and builds <dossier>, over the store <magasin>.
function(construit dossier magasin optimises)
  set(ENV{QUORVEL_CACHE_DONNEES} "${magasin}")
  if(NOT EXISTS "${dossier}/build.ninja")
    execute_process(COMMAND "${CMAKE_COMMAND}" -S "${ici}" -B "${dossier}" -G Ninja
                            "-DCMAKE_CXX_COMPILER=${COMPILATEUR}" "-DJOURNAL=${journal}"
                            "-DQUORVEL_ECRIVAINS_OPTIMISES=${optimises}"
                            "-DQUORVEL_ECRIVAINS_OPTIMISES_LISTE=ecrivain_essai" -DQUORVEL_ECRIVAINS_JOBS=1
                    RESULT_VARIABLE r OUTPUT_VARIABLE sortie ERROR_VARIABLE sortie)
    if(NOT r EQUAL 0)
      echec("configure of ${dossier} failed: ${sortie}")
    endif()
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${dossier}"
                  RESULT_VARIABLE r OUTPUT_VARIABLE sortie ERROR_VARIABLE sortie)
  if(NOT r EQUAL 0)
    echec("build of ${dossier} failed: ${sortie}")
  endif()
  file(READ "${dossier}/sortie.txt" contenu)
  if(NOT contenu STREQUAL "datum\n")
    echec("output \"${contenu}\" in ${dossier}")
  endif()
endfunction()

# The writers that ran, one line each.
function(journal_attendu quand)
  file(STRINGS "${journal}" lignes)
  if(NOT "${lignes}" STREQUAL "${ARGN}")
    echec("${quand}: the writers that ran are \"${lignes}\", \"${ARGN}\" expected")
  endif()
endfunction()

# With the optimised tree, the step runs that tree's writer, not this tree's.
set(un "${TRAVAIL}/construction_1")
construit("${un}" "${TRAVAIL}/magasin" ON)
set(optimise "${un}/ecrivains/stage/App/bin/ecrivain_essai")
journal_attendu("optimised tree" "${optimise}")
if(NOT EXISTS "${un}/stage/App/bin/ecrivain_essai")
  echec("the tree's own writer is not built")
endif()

# Built again unchanged: the other tree's build is a no-op and the step does not run.
construit("${un}" "${TRAVAIL}/magasin" ON)
journal_attendu("unchanged, built again" "${optimise}")

# A tree without it has the same key: it takes the stored entry.
construit("${TRAVAIL}/construction_2" "${TRAVAIL}/magasin" OFF)
journal_attendu("same key without the optimised tree" "${optimise}")

# Over an empty store, a tree without it runs its own writer.
construit("${TRAVAIL}/construction_3" "${TRAVAIL}/magasin_vide" OFF)
journal_attendu("own writer" "${optimise}" "${TRAVAIL}/construction_3/stage/App/bin/ecrivain_essai")

message("optimised writers: ok")
