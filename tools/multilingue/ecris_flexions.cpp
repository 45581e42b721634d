// Writes an inflections and variants file from its text source (the format is
// described in modules/common/multilingue/SourceFlexions.h and FORMAT.md).
//
//   ecris_flexions --source <source.tsv> --sortie <fichier.psi>
//
// Exit status 0 on success, 1 with a message on the error output otherwise.

#include "modules/common/multilingue/SourceFlexions.h"
#include "tools/multilingue/EcritDepuisSource.h"

int main(int argc, char **argv)
{
    return multilingue::EcritDepuisSource<multilingue::EcrivainFlexionsVariantes>(argc, argv, "ecris_flexions",
                                                                                   multilingue::LisSourceFlexions);
}
