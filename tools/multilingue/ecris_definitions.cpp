// Writes a definitions file from its text source (the format is described in
// modules/common/multilingue/SourceDefinitions.h and FORMAT.md).
//
//   ecris_definitions --source <source.tsv> --sortie <fichier.psi>
//
// Exit status 0 on success, 1 with a message on the error output otherwise.

#include "modules/common/multilingue/SourceDefinitions.h"
#include "tools/multilingue/EcritDepuisSource.h"

int main(int argc, char **argv)
{
    return multilingue::EcritDepuisSource<multilingue::EcrivainDefinitions>(argc, argv, "ecris_definitions",
                                                                             multilingue::LisSourceDefinitions);
}
