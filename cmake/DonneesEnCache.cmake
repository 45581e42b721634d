# quorvel_donnees_en_cache(): the one way the build generates a data file.
#
#   quorvel_donnees_en_cache(<name>
#     OUTPUT <files...>
#     COMMAND <command> [<args...>] [COMMAND <command> [<args...>]]...
#     [WRITERS <targets...>] [SOURCES <files...>] [VERSION <text>]
#     [INPUTS <files or folders...>] [CONTENT <files...>]
#     [DEPENDS <files or targets...>] [COMMENT <text>])
#
# The outputs are kept in a store shared by every build on the machine, under a
# key that is the SHA-256 of what makes them:
#   - the commands, with the checkout and the build folder written as
#     placeholders (so that two clones agree);
#   - the writer's sources: every source of the WRITERS targets and of the
#     project's libraries they link, by content (a command whose first word is a
#     target of the project counts that target as a writer), the files of
#     SOURCES by content (scripts, generators run by an interpreter), VERSION,
#     the project's version and the helper's own version;
#   - the inputs: INPUTS (files, or folders read whole) by name, size and time,
#     except files of the checkout, whose times a clone does not keep and which
#     go by content; CONTENT by content wherever they are; a missing input
#     counts as missing.
# A hit copies the outputs into the build; a miss runs the commands, then stores
# the outputs (written beside the store's entries under a temporary name, then
# renamed, so that a concurrent build never reads a half-written entry). A
# failed command stores nothing and leaves no output. Each stored file's SHA-256
# is kept in the entry's manifest: an entry that does not match it, or lacks a
# file, is damaged, and its outputs are written again.
#
# The store is ${QUORVEL_CACHE_DONNEES:-$XDG_CACHE_HOME/quorvel/donnees}
# ($XDG_CACHE_HOME defaults to ~/.cache), read when the step runs; the value
# "off" turns the store off, and the commands then simply run. The CMake
# variable QUORVEL_CACHE_DONNEES, when set, takes the place of the environment.

set(QUORVEL_CACHE_DONNEES "" CACHE STRING
    "Store of the generated data files (empty: $QUORVEL_CACHE_DONNEES, else $XDG_CACHE_HOME/quorvel/donnees; off: none)")
set(QUORVEL_DONNEES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/EtapeDonneesEnCache.cmake")

# In a sanitized tree the writers run over whole Debian packages seven to forty
# times slower, and their work is no test: the data steps then run the writers
# of a tree of their own, configured from the same checkout, optimised and
# without sanitizers (<build>/ecrivains/, built before the steps that run them).
# The writers' own tests still run the sanitized writers of this tree. The key
# of a step names the writer, not its build, so both trees share the store.
if(QUORVEL_SANITIZE OR QUORVEL_TSAN)
  set(_ecrivains_defaut ON)
else()
  set(_ecrivains_defaut OFF)
endif()
option(QUORVEL_ECRIVAINS_OPTIMISES "Run the data steps' writers from an optimised tree of their own" ${_ecrivains_defaut})
# The writers that read whole packages and link no more than libcorekit and
# modules_common, so that the other tree compiles little. The others keep this
# tree's writers.
set(QUORVEL_ECRIVAINS_OPTIMISES_LISTE extrait_formes construit_lexique extrait_wordnet extrait_mythes
    extrait_freedict transcrit_espeak ecris_phonetique ecris_sequences CACHE STRING "The writers whose data steps run from the optimised tree")
# The pronunciation guesser's trainer links no more than Qt and the alphabets;
# a tree configured before it keeps its cached list, so it joins here.
if(NOT "entraine_generation" IN_LIST QUORVEL_ECRIVAINS_OPTIMISES_LISTE)
  list(APPEND QUORVEL_ECRIVAINS_OPTIMISES_LISTE entraine_generation)
endif()
# So does the writer of the index of definitions and locutions (libcorekit,
# modules_common and its own library only).
if(NOT "ecris_index_defloc" IN_LIST QUORVEL_ECRIVAINS_OPTIMISES_LISTE)
  list(APPEND QUORVEL_ECRIVAINS_OPTIMISES_LISTE ecris_index_defloc)
endif()
set(QUORVEL_ECRIVAINS_DIR "${CMAKE_BINARY_DIR}/ecrivains")
set(QUORVEL_ECRIVAINS_BIN "${QUORVEL_ECRIVAINS_DIR}/stage/App/bin")
set_property(GLOBAL PROPERTY QUORVEL_ECRIVAINS_OPTIMISES_CIBLES "")
set_property(GLOBAL PROPERTY QUORVEL_DONNEES_ETAPES "")

# The text of a list as bracket arguments, one per line.
function(_quorvel_donnees_crochets sortie)
  set(texte "")
  foreach(mot IN LISTS ARGN)
    string(APPEND texte "  [==[${mot}]==]\n")
  endforeach()
  set(${sortie} "${texte}" PARENT_SCOPE)
endfunction()

function(quorvel_donnees_en_cache nom)
  set(mots OUTPUT COMMAND WRITERS SOURCES INPUTS CONTENT DEPENDS)
  set(etat "")
  set(commandes 0)
  foreach(m IN LISTS mots)
    set(QD_${m} "")
  endforeach()
  set(QD_VERSION "")
  set(QD_COMMENT "Data: ${nom}")
  set(suivant "")
  foreach(arg IN LISTS ARGN)
    if(suivant)
      set(QD_${suivant} "${arg}")
      set(suivant "")
    elseif(arg STREQUAL "VERSION" OR arg STREQUAL "COMMENT")
      set(suivant "${arg}")
    elseif(arg STREQUAL "COMMAND")
      set(etat COMMAND)
      math(EXPR commandes "${commandes} + 1")
      set(QD_COMMANDE_${commandes} "")
    elseif(arg IN_LIST mots)
      set(etat "${arg}")
    elseif(etat STREQUAL "COMMAND")
      list(APPEND QD_COMMANDE_${commandes} "${arg}")
    elseif(etat)
      list(APPEND QD_${etat} "${arg}")
    else()
      message(FATAL_ERROR "quorvel_donnees_en_cache(${nom}): unexpected argument \"${arg}\"")
    endif()
  endforeach()
  if(NOT QD_OUTPUT OR commandes EQUAL 0)
    message(FATAL_ERROR "quorvel_donnees_en_cache(${nom}): OUTPUT and COMMAND are required")
  endif()

  # A command whose first word is a target runs that target's file and makes it a
  # writer. The target may be declared further on: the word is resolved when the
  # build files are generated.
  set(ecrivains ${QD_WRITERS})
  set(texte_commandes "")
  set(dependances ${QD_DEPENDS} ${QD_WRITERS})
  foreach(i RANGE 1 ${commandes})
    set(cmd ${QD_COMMANDE_${i}})
    list(GET cmd 0 premier)
    if(NOT premier MATCHES "[/$<>]")
      list(APPEND ecrivains "${premier}")
      set(existe "$<TARGET_EXISTS:${premier}>")
      if(QUORVEL_ECRIVAINS_OPTIMISES AND premier IN_LIST QUORVEL_ECRIVAINS_OPTIMISES_LISTE)
        # The same writer, from the optimised tree of the writers.
        set(fichier "${QUORVEL_ECRIVAINS_BIN}/${premier}")
        set_property(GLOBAL APPEND PROPERTY QUORVEL_ECRIVAINS_OPTIMISES_CIBLES "${premier}")
      else()
        set(fichier "$<TARGET_FILE:${premier}>")
      endif()
      list(APPEND dependances "$<${existe}:${fichier}>")
      list(POP_FRONT cmd)
      list(PREPEND cmd "$<${existe}:${fichier}>$<$<NOT:${existe}>:${premier}>")
    endif()
    _quorvel_donnees_crochets(mots_cmd ${cmd})
    string(APPEND texte_commandes "set(QD_COMMANDE_${i}\n${mots_cmd})\n")
    # The key sees the command as written, with the folders as placeholders.
    string(REPLACE "${CMAKE_BINARY_DIR}" "@construction@" brut "${QD_COMMANDE_${i}}")
    string(REPLACE "${PROJECT_SOURCE_DIR}" "@racine@" brut "${brut}")
    # Generator expressions stay as written in the key (their values are paths).
    string(REPLACE "$<" "@$@<" brut "${brut}")
    string(APPEND texte_commandes "set(QD_CLE_COMMANDE_${i} [==[${brut}]==])\n")
  endforeach()
  list(REMOVE_DUPLICATES ecrivains)

  set(sorties "")
  foreach(s IN LISTS QD_OUTPUT)
    get_filename_component(s "${s}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
    list(APPEND sorties "${s}")
  endforeach()
  set(entrees "")
  foreach(e IN LISTS QD_INPUTS)
    get_filename_component(e "${e}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND entrees "${e}")
    # Files of the build are made by other steps; a missing outside file or a
    # folder is only part of the key.
    string(FIND "${e}" "${CMAKE_BINARY_DIR}/" dans_la_construction)
    if(dans_la_construction EQUAL 0 OR (EXISTS "${e}" AND NOT IS_DIRECTORY "${e}"))
      list(APPEND dependances "${e}")
    endif()
  endforeach()
  set(contenus "")
  foreach(e IN LISTS QD_CONTENT QD_SOURCES)
    get_filename_component(e "${e}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND contenus "${e}")
    list(APPEND dependances "${e}")
  endforeach()
  set(etape "${CMAKE_BINARY_DIR}/donnees/${nom}.cmake")
  get_property(etapes GLOBAL PROPERTY QUORVEL_DONNEES_ETAPES)
  if("${nom}" IN_LIST etapes)
    message(FATAL_ERROR "quorvel_donnees_en_cache: the step \"${nom}\" is declared twice")
  endif()
  set_property(GLOBAL APPEND PROPERTY QUORVEL_DONNEES_ETAPES "${nom}")

  _quorvel_donnees_crochets(t_sorties ${sorties})
  _quorvel_donnees_crochets(t_entrees ${entrees})
  _quorvel_donnees_crochets(t_contenus ${contenus})
  set(entete "# Generated: the data step \"${nom}\".\n")
  string(APPEND entete "set(QD_NOM [==[${nom}]==])\n")
  string(APPEND entete "set(QD_RACINE [==[${PROJECT_SOURCE_DIR}]==])\n")
  string(APPEND entete "set(QD_CONSTRUCTION [==[${CMAKE_BINARY_DIR}]==])\n")
  string(APPEND entete "set(QD_DOSSIER [==[${CMAKE_CURRENT_BINARY_DIR}]==])\n")
  string(APPEND entete "set(QD_MAGASIN_CMAKE [==[${QUORVEL_CACHE_DONNEES}]==])\n")
  string(APPEND entete "set(QD_VERSION [==[${PROJECT_VERSION}|${QD_VERSION}]==])\n")
  string(APPEND entete "set(QD_COMMANDES ${commandes})\n")
  string(APPEND entete "set(QD_SORTIES\n${t_sorties})\n")
  string(APPEND entete "set(QD_ENTREES\n${t_entrees})\n")
  string(APPEND entete "set(QD_CONTENUS\n${t_contenus})\n")
  string(APPEND entete "${texte_commandes}")
  # The writers' sources are known once every target is declared.
  set_property(GLOBAL PROPERTY QUORVEL_DONNEES_${nom}_ENTETE "${entete}")
  set_property(GLOBAL PROPERTY QUORVEL_DONNEES_${nom}_ECRIVAINS "${ecrivains}")
  set_property(GLOBAL PROPERTY QUORVEL_DONNEES_${nom}_FICHIER "${etape}")
  get_property(differe GLOBAL PROPERTY QUORVEL_DONNEES_DIFFERE)
  if(NOT differe)
    set_property(GLOBAL PROPERTY QUORVEL_DONNEES_DIFFERE ON)
    cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _quorvel_donnees_finalise)
  endif()

  add_custom_command(OUTPUT ${sorties}
                     COMMAND "${CMAKE_COMMAND}" -P "${etape}"
                     DEPENDS ${dependances} "${etape}" "${QUORVEL_DONNEES_SCRIPT}"
                     COMMENT "${QD_COMMENT}" VERBATIM)
  # The folders of the data tools declare their tests beside their steps: the
  # long ones among them start first on a first run.
  if(COMMAND quorvel_couts_tests)
    quorvel_couts_tests()
  endif()
endfunction()

# The project's targets a target is made of: itself and the libraries it links, recursively.
function(_quorvel_donnees_cloture sortie)
  set(vus "")
  set(a_voir ${ARGN})
  while(a_voir)
    list(POP_FRONT a_voir t)
    if(NOT TARGET "${t}" OR "${t}" IN_LIST vus)
      continue()
    endif()
    get_target_property(importee "${t}" IMPORTED)
    get_target_property(alias "${t}" ALIASED_TARGET)
    if(importee OR alias)
      continue()
    endif()
    list(APPEND vus "${t}")
    get_target_property(type "${t}" TYPE)
    set(liens "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(liens "${t}" LINK_LIBRARIES)
    endif()
    get_target_property(liens_interface "${t}" INTERFACE_LINK_LIBRARIES)
    foreach(l IN LISTS liens liens_interface)
      if(l AND NOT l MATCHES "^\\$<" AND NOT l MATCHES "-NOTFOUND$")
        list(APPEND a_voir "${l}")
      endif()
    endforeach()
  endwhile()
  set(${sortie} "${vus}" PARENT_SCOPE)
endfunction()

# The files a step's writers run: each writer's program and the project's shared
# libraries it links, from the tree that runs it. Empty when a writer is not a
# program of the project (its sources then make the only key).
function(_quorvel_donnees_binaires sortie)
  set(fichiers "")
  foreach(ecrivain IN LISTS ARGN)
    if(NOT TARGET "${ecrivain}")
      set(${sortie} "" PARENT_SCOPE)
      return()
    endif()
    get_target_property(type "${ecrivain}" TYPE)
    if(NOT type STREQUAL "EXECUTABLE")
      set(${sortie} "" PARENT_SCOPE)
      return()
    endif()
    set(optimise OFF)
    if(QUORVEL_ECRIVAINS_OPTIMISES AND ecrivain IN_LIST QUORVEL_ECRIVAINS_OPTIMISES_LISTE)
      set(optimise ON)
    endif()
    _quorvel_donnees_cloture(cibles "${ecrivain}")
    foreach(t IN LISTS cibles)
      get_target_property(type "${t}" TYPE)
      if(NOT type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
        continue()
      endif()
      if(optimise)
        list(APPEND fichiers "${QUORVEL_ECRIVAINS_BIN}/$<TARGET_FILE_NAME:${t}>")
      else()
        list(APPEND fichiers "$<TARGET_FILE:${t}>")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES fichiers)
  set(${sortie} "${fichiers}" PARENT_SCOPE)
endfunction()

function(_quorvel_donnees_finalise)
  get_property(etapes GLOBAL PROPERTY QUORVEL_DONNEES_ETAPES)
  foreach(nom IN LISTS etapes)
    get_property(entete GLOBAL PROPERTY QUORVEL_DONNEES_${nom}_ENTETE)
    get_property(ecrivains GLOBAL PROPERTY QUORVEL_DONNEES_${nom}_ECRIVAINS)
    get_property(fichier GLOBAL PROPERTY QUORVEL_DONNEES_${nom}_FICHIER)
    _quorvel_donnees_cloture(cibles ${ecrivains})
    _quorvel_donnees_binaires(binaires ${ecrivains})
    set(sources "")
    foreach(t IN LISTS cibles)
      get_target_property(liste "${t}" SOURCES)
      # A unity batch names its members only through #include: they count
      # by content as the target's own sources.
      get_target_property(membres "${t}" QUORVEL_MEMBRES_LOTS)
      if(membres)
        list(APPEND liste ${membres})
      endif()
      get_target_property(dossier "${t}" SOURCE_DIR)
      get_target_property(binaire "${t}" BINARY_DIR)
      foreach(s IN LISTS liste)
        # Objects and generator expressions are not sources; generated files are
        # read in the build folder.
        if(s MATCHES "\\$<" OR s MATCHES "\\.(o|obj)$")
          continue()
        endif()
        if(NOT IS_ABSOLUTE "${s}")
          if(EXISTS "${dossier}/${s}")
            set(s "${dossier}/${s}")
          else()
            set(s "${binaire}/${s}")
          endif()
        endif()
        list(APPEND sources "${s}")
      endforeach()
    endforeach()
    list(REMOVE_DUPLICATES sources)
    list(SORT sources)
    _quorvel_donnees_crochets(t_sources ${sources})
    _quorvel_donnees_crochets(t_binaires ${binaires})
    file(GENERATE OUTPUT "${fichier}" CONTENT "${entete}set(QD_SOURCES_ECRIVAINS\n${t_sources})\nset(QD_BINAIRES_ECRIVAINS\n${t_binaires})\ninclude([==[${QUORVEL_DONNEES_SCRIPT}]==])\n")
  endforeach()
  if(QUORVEL_ECRIVAINS_OPTIMISES)
    _quorvel_ecrivains_optimises()
  endif()
endfunction()

# The optimised tree of the writers: the same checkout configured without tests
# nor sanitizers, of which only the writers the data steps run are built. Its
# build runs at every build of this tree (a no-op when nothing changed); the
# writers it relinks are byproducts, so that only their steps' keys are read again.
function(_quorvel_ecrivains_optimises)
  get_property(noms GLOBAL PROPERTY QUORVEL_ECRIVAINS_OPTIMISES_CIBLES)
  list(REMOVE_DUPLICATES noms)
  set(cibles "")
  set(fichiers "")
  foreach(nom IN LISTS noms)
    if(TARGET "${nom}")
      list(APPEND cibles "${nom}")
      list(APPEND fichiers "${QUORVEL_ECRIVAINS_BIN}/${nom}")
    endif()
  endforeach()
  if(NOT cibles)
    return()
  endif()
  include(ExternalProject)
  # GCC 12 reports -Wrestrict in libstdc++'s own string copies once they are
  # inlined (GCC bug 105329); the code here is the optimised program's, whose
  # build shows its diagnostics.
  set(drapeaux "${CMAKE_CXX_FLAGS}")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    string(APPEND drapeaux " -Wno-restrict")
  endif()
  set(options -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2"
      "-DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}" "-DCMAKE_CXX_FLAGS=${drapeaux}"
      -DQUORVEL_TESTS=OFF -DQUORVEL_BENCHMARKS=OFF -DQUORVEL_SANITIZE=OFF -DQUORVEL_TSAN=OFF
      -DQUORVEL_ECRIVAINS_OPTIMISES=OFF "-DQUORVEL_UNITY_BUILD=${QUORVEL_UNITY_BUILD}"
      "-DQUORVEL_LD_LLD=${QUORVEL_LD_LLD}" "-DQUORVEL_LD_GOLD=${QUORVEL_LD_GOLD}"
      "-DQUORVEL_CACHE_DONNEES=${QUORVEL_CACHE_DONNEES}")
  # Its jobs run beside this build's: as many as there are cores, not Ninja's
  # default of two more.
  cmake_host_system_information(RESULT coeurs QUERY NUMBER_OF_LOGICAL_CORES)
  set(QUORVEL_ECRIVAINS_JOBS "${coeurs}" CACHE STRING "Parallel jobs of the optimised writers' build")
  ExternalProject_Add(ecrivains_optimises
    SOURCE_DIR "${PROJECT_SOURCE_DIR}"
    BINARY_DIR "${QUORVEL_ECRIVAINS_DIR}"
    CMAKE_GENERATOR "${CMAKE_GENERATOR}"
    CMAKE_ARGS ${options}
    BUILD_COMMAND "${CMAKE_COMMAND}" --build "${QUORVEL_ECRIVAINS_DIR}" --parallel "${QUORVEL_ECRIVAINS_JOBS}"
                  --target ${cibles}
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${fichiers}
    INSTALL_COMMAND ""
    USES_TERMINAL_CONFIGURE OFF
    USES_TERMINAL_BUILD OFF)
endfunction()
