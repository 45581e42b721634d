# Runs ecrit_proverbes on a faulty themes source: the run must fail with the
# expected message (file, line, reason) and leave neither the file nor its
# temporary behind.
get_filename_component(dossier "${SORTIE}" DIRECTORY)
file(REMOVE_RECURSE "${dossier}")
execute_process(COMMAND "${OUTIL}" --themes "${THEMES}" --proverbes "${PROVERBES}" --sortie "${SORTIE}"
                RESULT_VARIABLE resultat ERROR_VARIABLE erreur)
if(resultat EQUAL 0)
  message(FATAL_ERROR "ecrit_proverbes accepted ${THEMES}")
endif()
string(FIND "${erreur}" "${ATTENDU}" position)
if(position EQUAL -1)
  message(FATAL_ERROR "expected « ${ATTENDU} », got « ${erreur} »")
endif()
if(EXISTS "${SORTIE}" OR EXISTS "${SORTIE}.tmp")
  message(FATAL_ERROR "a file was left despite the error")
endif()
