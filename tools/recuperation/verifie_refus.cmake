# Runs a writer of tools/recuperation on a faulty source: the run must fail with
# the expected message (file, line, reason) and leave no file behind.
get_filename_component(dossier "${SORTIE}" DIRECTORY)
file(REMOVE_RECURSE "${dossier}")
file(MAKE_DIRECTORY "${dossier}")
execute_process(COMMAND "${OUTIL}" --source "${SOURCE}" --sortie "${SORTIE}"
                RESULT_VARIABLE resultat ERROR_VARIABLE erreur)
if(resultat EQUAL 0)
  message(FATAL_ERROR "${OUTIL} accepted ${SOURCE}")
endif()
string(FIND "${erreur}" "${ATTENDU}" position)
if(position EQUAL -1)
  message(FATAL_ERROR "expected « ${ATTENDU} », got « ${erreur} »")
endif()
if(EXISTS "${SORTIE}")
  message(FATAL_ERROR "a file was left despite the error")
endif()
