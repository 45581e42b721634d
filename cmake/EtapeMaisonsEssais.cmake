# The tests' own folders, emptied and made again before a run (see
# MaisonsEssais.cmake): each test's config, donnees and etat under MAISONS, and
# its runtime folder, 0700, under EXECUTION.
#   cmake -DMAISONS=<folder> -DEXECUTION=<folder> -DLISTE=<"test number" lines> -P EtapeMaisonsEssais.cmake
foreach(variable MAISONS EXECUTION LISTE)
  if(NOT ${variable})
    message(FATAL_ERROR "test homes: ${variable} is not given")
  endif()
endforeach()
set(prive OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(REMOVE_RECURSE "${MAISONS}" "${EXECUTION}")
if(EXISTS "${EXECUTION}" OR IS_SYMLINK "${EXECUTION}")
  # Another user's folder in /tmp: the sockets must not go there.
  message(FATAL_ERROR "test homes: ${EXECUTION} could not be removed")
endif()
file(MAKE_DIRECTORY "${EXECUTION}")
file(CHMOD "${EXECUTION}" PERMISSIONS ${prive})
file(STRINGS "${LISTE}" lignes)
set(nombre 0)
foreach(ligne IN LISTS lignes)
  string(REPLACE " " ";" ligne "${ligne}")
  list(GET ligne 0 test)
  list(GET ligne 1 numero)
  file(MAKE_DIRECTORY "${MAISONS}/${test}/config" "${MAISONS}/${test}/donnees" "${MAISONS}/${test}/etat"
                      "${EXECUTION}/${numero}")
  file(CHMOD "${EXECUTION}/${numero}" PERMISSIONS ${prive})
  math(EXPR nombre "${nombre} + 1")
endforeach()
message("test homes: ok (${nombre} tests)")
