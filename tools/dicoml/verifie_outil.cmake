# Runs a writer of the dictionary files with ARGUMENTS; it must fail with ATTENDU
# in its error output and leave neither SORTIE nor its temporary file behind.
file(REMOVE "${SORTIE}" "${SORTIE}.tmp")
execute_process(COMMAND "${OUTIL}" ${ARGUMENTS} RESULT_VARIABLE resultat ERROR_VARIABLE erreur)
if(resultat EQUAL 0)
  message(FATAL_ERROR "${OUTIL} accepted ${ARGUMENTS}")
endif()
string(FIND "${erreur}" "${ATTENDU}" position)
if(position EQUAL -1)
  message(FATAL_ERROR "expected « ${ATTENDU} », got « ${erreur} »")
endif()
if(EXISTS "${SORTIE}" OR EXISTS "${SORTIE}.tmp")
  message(FATAL_ERROR "a file was left despite the error")
endif()
