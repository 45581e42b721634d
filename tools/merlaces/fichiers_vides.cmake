# Writes each file of FICHIERS (a list) with zero length: the staged data files
# whose writer has not come yet.
foreach(fichier IN LISTS FICHIERS)
  file(WRITE "${fichier}" "")
endforeach()
