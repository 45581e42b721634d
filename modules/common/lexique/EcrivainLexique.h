#pragma once

// Builds a lexicon file (the layout is described in FORMAT.md beside this
// header) from the readings of its forms. Used at build time by
// construit_lexique; the reader is Lexique.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/lexique/TraitsLexique.h"

class QString;

namespace nbk {
class TamponMemoire;
}

namespace lexique {

// One reading of a form: one line of the forms TSV.
struct EntreeLexique {
    std::u16string forme;
    std::u16string lemme;
    Categorie categorie = Categorie::Autre;
    uint32_t traits = 0;
    Region region = Region::Partout;

    friend bool operator==(EntreeLexique const &, EntreeLexique const &) = default;
};

// Collects readings, then writes the whole file at once. Duplicate readings are
// kept once; the order in which readings are added does not change a byte of
// the result.
class EcrivainLexique {
public:
    // The frequency class of a form, 0 (never seen) to kClasseFrequenceMax.
    using ClasseFrequence = std::function<uint8_t(std::u16string_view forme)>;
    static constexpr uint8_t kClasseFrequenceMax = 15;

    // langue: 1 to 4 ASCII letters ("fr", "en"); anything else throws
    // nbk::exceptions::Exception.
    explicit EcrivainLexique(std::string_view langue);

    // Refuses (nbk::exceptions::Exception, nothing kept) an empty form or lemma,
    // a NUL unit, a form or lemma longer than the automaton can spell back, a
    // category, region or feature bit out of the vocabulary.
    void Ajoute(EntreeLexique entree);
    // Without a function every form gets class 0; a class above the maximum is
    // taken as the maximum.
    void MetsClasseFrequence(ClasseFrequence fonction) { classe = std::move(fonction); }
    // The properties (ProprietesVerbe.h) of the verb entries of a lemma (its
    // readings of category verbe or aux); given twice, they are combined. A
    // value with a bit outside the vocabulary is refused.
    void AjouteProprietesVerbe(std::u16string const &lemme, uint16_t proprietes);

    // The file's bytes. Throws nbk::exceptions::Exception when the automata
    // cannot hold the lists (too many words or transitions).
    nbk::TamponMemoire Construis();
    // Writes through a temporary file renamed over the path (QSaveFile): on any
    // failure (nbk::exceptions::Exception) the path is left as it was.
    void EcrisFichier(QString const &chemin);

    // Counts of the last Construis.
    uint64_t NbFormes() const { return nbFormes; }
    uint64_t NbLemmes() const { return nbLemmes; }
    uint64_t NbLectures() const { return nbLectures; }
    // The entries (lemma, category) numbered in the entries section, and how
    // many verb entries carry properties.
    uint64_t NbEntrees() const { return nbEntrees; }
    uint64_t NbVerbesAvecProprietes() const { return nbVerbesProprietes; }

private:
    std::string langue;
    std::vector<EntreeLexique> entrees;
    ClasseFrequence classe;
    std::map<std::u16string, uint16_t> proprietesVerbes;
    uint64_t nbFormes = 0, nbLemmes = 0, nbLectures = 0, nbEntrees = 0, nbVerbesProprietes = 0;
};

} // namespace lexique
