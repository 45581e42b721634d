# The data cache's second key end to end: a step is also keyed by the programs
# and libraries its writer runs, so that a change of their sources that leaves
# them as they were (a comment) does not run it again, while a change of what
# they do does.
#   cmake -DRACINE=<checkout> -DTRAVAIL=<empty folder> -P verifie.cmake
file(REMOVE_RECURSE "${TRAVAIL}")
set(sources "${TRAVAIL}/sources")
file(MAKE_DIRECTORY "${sources}")
set(journal "${TRAVAIL}/journal.txt")
file(WRITE "${journal}" "")
set(ENV{QUORVEL_CACHE_DONNEES} "${TRAVAIL}/magasin")
set(n 0)

function(echec texte)
  message(FATAL_ERROR "data cache by program: ${texte}")
endfunction()

function(ecris_sources texte commentaire)
  file(WRITE "${sources}/texte.cpp"
       "// The text the writer writes.${commentaire}\nchar const *Texte() { return \"${texte}\"; }\n")
  file(WRITE "${sources}/ecrivain.cpp"
       "#include <fstream>\nchar const *Texte();\n//${commentaire}\n"
       "int main(int, char **argv)\n{\n    std::ofstream(argv[1]) << Texte() << '\\n';\n"
       "    std::ofstream(argv[2], std::ios::app) << \"run\\n\";\n}\n")
endfunction()

# Builds into a fresh folder; checks the runs of the writer and the output.
function(construit runs texte quand)
  math(EXPR n "${n} + 1")
  set(n ${n} PARENT_SCOPE)
  set(dossier "${TRAVAIL}/construction_${n}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${RACINE}/cmake/tests/donnees_programme" -B "${dossier}" -G Ninja
                          "-DQUORVEL_RACINE=${RACINE}" "-DSOURCES=${sources}" "-DJOURNAL=${journal}"
                  RESULT_VARIABLE r OUTPUT_VARIABLE sortie ERROR_VARIABLE sortie)
  if(NOT r EQUAL 0)
    echec("${quand}: configure failed: ${sortie}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${dossier}"
                  RESULT_VARIABLE r OUTPUT_VARIABLE sortie ERROR_VARIABLE sortie)
  if(NOT r EQUAL 0)
    echec("${quand}: build failed: ${sortie}")
  endif()
  file(STRINGS "${journal}" lignes)
  list(LENGTH lignes k)
  if(NOT k EQUAL runs)
    echec("${quand}: the writer ran ${k} times, ${runs} expected")
  endif()
  file(READ "${dossier}/sortie.txt" lu)
  if(NOT lu STREQUAL "${texte}\n")
    echec("${quand}: output \"${lu}\", \"${texte}\" expected")
  endif()
  set(journal_construction "${sortie}" PARENT_SCOPE)
endfunction()

ecris_sources("un" "")
construit(1 "un" "first build")
construit(1 "un" "fresh build folder")
# Comments in the writer's and its library's sources: the source key misses,
# the programs are the same, the entry serves.
ecris_sources("un" " Commented.")
construit(1 "un" "comments only")
if(NOT journal_construction MATCHES "same writers' programs")
  echec("comments only: not taken by the programs' key: ${journal_construction}")
endif()
# A change of what the library does misses both keys.
ecris_sources("deux" " Commented.")
construit(2 "deux" "library changed")
# Back to the first text with the comments: an entry under both keys already.
ecris_sources("un" " Commented.")
construit(2 "un" "first text again")
file(GLOB restes "${TRAVAIL}/magasin/.*")
if(restes)
  echec("temporary folders left: ${restes}")
endif()
message("data cache by program: ok")
