# The data cache end to end: builds of a one-step project into fresh folders
# over one private store.
#   cmake -DRACINE=<checkout> -DTRAVAIL=<empty folder> -P verifie.cmake
set(ici "${CMAKE_CURRENT_LIST_DIR}")
file(REMOVE_RECURSE "${TRAVAIL}")
file(MAKE_DIRECTORY "${TRAVAIL}")
set(magasin "${TRAVAIL}/magasin")
set(journal "${TRAVAIL}/journal.txt")
set(entree "${TRAVAIL}/entree.txt")
set(ecrivain "${TRAVAIL}/ecrivain.cmake")
file(COPY_FILE "${ici}/ecrivain.cmake" "${ecrivain}")
file(WRITE "${entree}" "un")
file(WRITE "${journal}" "")
set(ENV{QUORVEL_CACHE_DONNEES} "${magasin}")
set(n 0)

function(echec texte)
  message(FATAL_ERROR "data cache: ${texte}")
endfunction()

# Builds the project of <source> into a fresh folder, or into [<folder>];
# <resultat> gets the build's status.
function(construit resultat source)
  math(EXPR n "${n} + 1")
  set(n ${n} PARENT_SCOPE)
  set(dossier "${TRAVAIL}/construction_${n}")
  if(ARGC GREATER 2)
    set(dossier "${ARGV2}")
  endif()
  set(derniere "${dossier}" PARENT_SCOPE)
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${source}" -B "${dossier}" -G Ninja
                          "-DQUORVEL_RACINE=${RACINE}" "-DENTREE=${entree}" "-DECRIVAIN=${ecrivain}"
                          "-DJOURNAL=${journal}"
                  RESULT_VARIABLE r OUTPUT_VARIABLE sortie ERROR_VARIABLE sortie)
  if(NOT r EQUAL 0)
    echec("configure failed: ${sortie}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${dossier}"
                  RESULT_VARIABLE r OUTPUT_VARIABLE sortie ERROR_VARIABLE sortie)
  set(${resultat} ${r} PARENT_SCOPE)
  set(journal_construction "${sortie}" PARENT_SCOPE)
endfunction()

function(executions attendu quand)
  file(STRINGS "${journal}" lignes)
  list(LENGTH lignes k)
  if(NOT k EQUAL attendu)
    echec("${quand}: the writer ran ${k} times, ${attendu} expected")
  endif()
endfunction()

function(sorties attendu)
  file(READ "${derniere}/sortie.txt" a)
  file(READ "${derniere}/sous/double.txt" b)
  if(NOT a STREQUAL "${attendu}|datum\n")
    echec("output \"${a}\" in ${derniere}")
  endif()
  string(REGEX REPLACE "\\|.*" "" e "${attendu}")
  if(NOT b STREQUAL "${e}${e}")
    echec("second output \"${b}\" in ${derniere}")
  endif()
endfunction()

function(entrees sortie)
  file(GLOB liste LIST_DIRECTORIES true "${magasin}/*")
  set(${sortie} ${liste} PARENT_SCOPE)
endfunction()

# A first build writes and stores.
construit(r "${ici}")
if(NOT r EQUAL 0)
  echec("first build failed: ${journal_construction}")
endif()
executions(1 "first build")
sorties("un")
entrees(liste)
list(LENGTH liste k)
if(NOT k EQUAL 1)
  echec("${k} entries after the first build")
endif()

# A fresh build of the same sources and inputs takes the entry.
construit(r "${ici}")
executions(1 "unchanged, fresh build folder")
sorties("un")

# A clone of the project elsewhere, with new file times, hits too: files of the
# checkout go by content, its folders by placeholder.
file(COPY "${ici}/" DESTINATION "${TRAVAIL}/clone")
file(TOUCH "${TRAVAIL}/clone/donnee.txt")
construit(r "${TRAVAIL}/clone")
executions(1 "clone")
sorties("un")

# Build folders inside the checkout, whatever their names, hit too: a path in
# the build folder is named from the build folder, not from the checkout.
foreach(nom IN ITEMS build build-asan)
  construit(r "${TRAVAIL}/clone" "${TRAVAIL}/clone/${nom}")
  executions(1 "build folder \"${nom}\" inside the checkout")
  sorties("un")
endforeach()

# A changed input misses.
file(WRITE "${entree}" "deux")
construit(r "${ici}")
executions(2 "changed input")
sorties("deux")

# A changed writer source misses.
entrees(avant_ecrivain)
file(APPEND "${ecrivain}" "# changed\n")
construit(r "${ici}")
executions(3 "changed writer")
sorties("deux")

# A damaged entry (a stored file changed, or the manifest lost as by a store
# written halfway) is written again, and stored whole.
entrees(liste)
list(REMOVE_ITEM liste ${avant_ecrivain})
list(LENGTH liste k)
if(NOT k EQUAL 1)
  echec("${k} new entries after the writer changed")
endif()
set(courante "${liste}")
file(WRITE "${courante}/0" "abimee")
construit(r "${ici}")
executions(4 "damaged entry")
sorties("deux")
file(READ "${courante}/0" contenu)
if(NOT contenu STREQUAL "deux|datum\n")
  echec("the damaged entry was not stored again")
endif()
file(REMOVE "${courante}/manifeste")
construit(r "${ici}")
executions(5 "entry without manifest")
sorties("deux")
construit(r "${ici}")
executions(5 "repaired entry")

# A failed writer stores nothing and leaves no output behind.
entrees(avant)
file(WRITE "${entree}" "ECHEC")
construit(r "${ici}")
if(r EQUAL 0)
  echec("a failed writer made a successful build")
endif()
if(EXISTS "${derniere}/sortie.txt")
  echec("a failed writer left its output")
endif()
entrees(apres)
if(NOT avant STREQUAL apres)
  echec("a failed writer stored an entry")
endif()

# "off": no store, the writer runs every time.
file(WRITE "${entree}" "trois")
set(ENV{QUORVEL_CACHE_DONNEES} "off")
construit(r "${ici}")
construit(r "${ici}")
executions(8 "store off")
sorties("trois")
entrees(apres_off)
if(NOT avant STREQUAL apres_off)
  echec("the store changed while off")
endif()
# Two builds at once over one store: both miss and write, one entry is kept, and
# neither reads the other's half-written one.
set(ENV{QUORVEL_CACHE_DONNEES} "${magasin}")
file(WRITE "${entree}" "quatre")
foreach(c IN ITEMS a b)
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${ici}" -B "${TRAVAIL}/ensemble_${c}" -G Ninja
                          "-DQUORVEL_RACINE=${RACINE}" "-DENTREE=${entree}" "-DECRIVAIN=${ecrivain}"
                          "-DJOURNAL=${journal}" OUTPUT_QUIET RESULT_VARIABLE r)
endforeach()
# The commands of one execute_process run side by side (joined by a pipe, which
# neither build writes to).
execute_process(COMMAND sh -c "\"$0\" --build \"$1\" > \"$1.log\" 2>&1" "${CMAKE_COMMAND}" "${TRAVAIL}/ensemble_a"
                COMMAND sh -c "\"$0\" --build \"$1\" > \"$1.log\" 2>&1" "${CMAKE_COMMAND}" "${TRAVAIL}/ensemble_b"
                RESULTS_VARIABLE rs)
if(NOT rs STREQUAL "0;0")
  echec("concurrent builds: ${rs}")
endif()
foreach(c IN ITEMS a b)
  set(derniere "${TRAVAIL}/ensemble_${c}")
  sorties("quatre")
endforeach()
entrees(apres_ensemble)
list(REMOVE_ITEM apres_ensemble ${avant})
list(LENGTH apres_ensemble k)
if(NOT k EQUAL 1)
  echec("concurrent builds left ${k} entries")
endif()
file(GLOB restes "${magasin}/.*")
if(restes)
  echec("concurrent builds left temporary folders: ${restes}")
endif()
message("data cache: ok")
