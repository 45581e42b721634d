# The writer of the test step: its input and the project's datum, twice; each run
# is counted in the journal. The input "ECHEC" makes it fail after a partial write.
file(READ "${ENTREE}" entree)
file(READ "${DONNEE}" donnee)
file(APPEND "${JOURNAL}" "run\n")
file(WRITE "${SORTIE}" "${entree}|${donnee}")
if(entree MATCHES "ECHEC")
  message(FATAL_ERROR "writer: refused input")
endif()
get_filename_component(dossier "${DOUBLE}" DIRECTORY)
file(MAKE_DIRECTORY "${dossier}")
file(WRITE "${DOUBLE}" "${entree}${entree}")
