# Copies the data files of a staged tree's language folders (DONNEES) into the fuzz
# tree's stage (STAGE), beside the plug-ins built in the fuzz tree (Bin64 is left
# as it is). Copies, not links: nothing the fuzz tree does can write into the
# other tree. Run by the fuzz_donnees target.
foreach(dossier IN ITEMS Ling LingFR LingEN xsl)
  if(NOT IS_DIRECTORY "${DONNEES}/${dossier}")
    message(FATAL_ERROR "fuzz: no staged data in ${DONNEES}/${dossier}: build the ordinary tree first "
                        "(cmake --build build-asan --target LibparlanceFR LibparlanceEN libparlance), "
                        "or point QUORVEL_FUZZ_DONNEES at a staged tree")
  endif()
  file(GLOB_RECURSE fichiers RELATIVE "${DONNEES}/${dossier}" "${DONNEES}/${dossier}/*")
  foreach(fichier IN LISTS fichiers)
    if(fichier MATCHES "^Bin64/")
      continue()
    endif()
    set(cible "${STAGE}/${dossier}/${fichier}")
    get_filename_component(parent "${cible}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(COPY_FILE "${DONNEES}/${dossier}/${fichier}" "${cible}" ONLY_IF_DIFFERENT)
  endforeach()
endforeach()
