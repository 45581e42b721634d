#pragma once

// The reader of the forms TSV, the list of readings that the extraction writes
// and construit_lexique turns into a lexicon:
//   forme<TAB>lemme<TAB>categorie<TAB>traits<TAB>region
// UTF-8, LF line ends, no header, one line per reading. The vocabulary of the
// last three fields is TraitsLexique.h's. Any other token, a wrong number of
// fields, an empty form or lemma, a CR, a NUL, ill-formed UTF-8 or a leading
// byte-order mark stops the reading with ErreurFormesTSV (file, line, reason):
// a lexicon is never built from half a list.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/lexique/EcrivainLexique.h"

class QString;

namespace lexique {

class ErreurFormesTSV : public std::runtime_error {
public:
    ErreurFormesTSV(std::string fichier, uint64_t ligne, std::string raison);
    std::string const &Fichier() const { return fichier; }
    uint64_t Ligne() const { return ligne; }
    std::string const &Raison() const { return raison; }

private:
    std::string fichier;
    uint64_t ligne;
    std::string raison;
};

// Parses one line (without its LF); nomFichier and noLigne only label the error.
EntreeLexique LisLigneFormes(std::string_view ligne, std::string const &nomFichier, uint64_t noLigne);
// Parses a whole text; a last line without LF is read like the others.
std::vector<EntreeLexique> LisTexteFormes(std::string_view texte, std::string const &nomFichier);
// Reads a file; a file that cannot be read is line 0 of the error.
std::vector<EntreeLexique> LisFichierFormes(QString const &chemin);

} // namespace lexique
