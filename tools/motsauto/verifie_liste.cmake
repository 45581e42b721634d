# Compiles a word list with --verifie into a temporary file, then removes it.
#   cmake -DOUTIL=<compile_mots> -DLISTE=<list> -DSORTIE=<file> [-DOPTIONS=a;b]
#         [-DECHEC=<regex>] -P verifie_liste.cmake
# A missing list prints "liste absente" (the test is then skipped). With ECHEC the
# tool must refuse the list: exit code 1 and a message matching the expression.
if(NOT EXISTS "${LISTE}")
  message("liste absente : ${LISTE}")
  return()
endif()
execute_process(COMMAND "${OUTIL}" ${OPTIONS} --verifie "${LISTE}" "${SORTIE}"
                RESULT_VARIABLE code OUTPUT_VARIABLE sortie ERROR_VARIABLE erreur)
file(REMOVE "${SORTIE}")
message("${sortie}${erreur}")
if(DEFINED ECHEC)
  if(NOT code EQUAL 1)
    message(FATAL_ERROR "compile_mots aurait dû refuser ${LISTE} (code 1), code : ${code}")
  endif()
  if(NOT erreur MATCHES "${ECHEC}")
    message(FATAL_ERROR "message inattendu, « ${ECHEC} » attendu")
  endif()
elseif(NOT code EQUAL 0)
  message(FATAL_ERROR "compile_mots a échoué sur ${LISTE} (code ${code})")
endif()
