# Writes SORTIE as "Quorvel:<commit of SOURCE>" and a newline, touching it only
# when the text changes (so the resources are not rebuilt for nothing). Outside
# a readable checkout the file holds nothing.
execute_process(COMMAND "${GIT}" -C "${SOURCE}" rev-parse HEAD
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE code)
set(texte "")
if(code EQUAL 0 AND commit MATCHES "^[0-9a-f]+$")
  set(texte "Quorvel:${commit}\n")
endif()
set(ancien "")
if(EXISTS "${SORTIE}")
  file(READ "${SORTIE}" ancien)
endif()
if(NOT EXISTS "${SORTIE}" OR NOT ancien STREQUAL texte)
  file(WRITE "${SORTIE}" "${texte}")
endif()
