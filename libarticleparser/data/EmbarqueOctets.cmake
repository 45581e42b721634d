# cmake -DENTREE=<file> -DSORTIE=<source> -DNOM=<function stem> -P EmbarqueOctets.cmake
# Writes a C++ source holding the file's bytes as constant data, with the two
# functions that lend them: Octets<NOM>() and Taille<NOM>().
file(READ "${ENTREE}" octets HEX)
string(LENGTH "${octets}" longueur)
math(EXPR taille "${longueur} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," octets "${octets}")
string(REGEX REPLACE "((('\\\\x[0-9a-f][0-9a-f]',){16}))" "\\1\n" octets "${octets}")
file(WRITE "${SORTIE}.tmp"
"// Generated from ${NOM}: do not edit.\n#include <cstddef>\n\nnamespace articleparser {\nnamespace {\n"
"alignas(8) constexpr char kOctets${NOM}[] = {\n${octets}'\\0'};\n}\n\n"
"char const *Octets${NOM}() { return kOctets${NOM}; }\n"
"std::size_t Taille${NOM}() { return ${taille}; }\n\n} // namespace articleparser\n")
file(RENAME "${SORTIE}.tmp" "${SORTIE}")
