#pragma once

// The lexical analysis: every dictionary entry that a text, usually a word or a
// short phrase, spells: single words (with tolerated errors and variants), the
// pieces of words that mix letters and digits, the dictionary prefixes a word can
// be cut into, multi-word expressions and other sequences of lexical units (through
// the dictionary's prefix tree of atom sequences), sequences in which the text has
// another separator than the dictionary, recombinations of word pieces, and the
// special forms of the text.
//
// The whole analysis runs in the constructor against one dictionary (its search
// interface and its structure, neither owned). It appends its findings to the
// caller's list (entries already there stay) and sorts the whole list with
// TriInfoFormePourAnalyseLexicale. Afterwards the object keeps only the dictionary
// pointers, the language and the forms of the blank.
//
// Positions written into the dictionary forms are 16-bit: a text of kLongueurMax + 1
// (65,535) units or more is not analysed (no result; the list is left as it is).
// Exceptions of the dictionary, the automata and the tree reading reach the caller.
// No shared state: analyses on one dictionary may run at once as far as the
// dictionary's interfaces allow it.

#include <cstdint>
#include <memory>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/text/InterfaceRechercheDico.h"

class ContextePerso;
enum class eLangue : int32_t;

namespace lex {

using FormesAutomate = nbk::AutomateAcycliqueMin::ListeFormes;
using TableOptions = nbk::TableTriee<UniChaine, uint64_t>;
using ResultatsAnalyse = rdico::ListeInfoFormes;
using TablePieces = nbk::TableTriee<unsigned short, nbk::ListeT<std::shared_ptr<rdico::InfoFormeDico>>>;

// One lexical unit found in the text with the atoms that match it.
class LIBPARLANCE_EXPORT InfoJetonAnalyseLexicale {
public:
    static constexpr unsigned short kPasSousJeton = 0xFFFF;

    InfoJetonAnalyseLexicale() = default;
    InfoJetonAnalyseLexicale(bool estMot, uint64_t debut, uint64_t fin, nbk::ChaineN const &chaine,
                             FormesAutomate formes, unsigned short groupe);

    // A piece of a longer word (its groupe ties the pieces of one word together).
    bool EstSousJeton() const { return groupe != kPasSousJeton; }

    bool estMot = false; // cut from a word, else a unit of separators or punctuation
    uint64_t debut = 0;  // [debut, fin) in the text, in UTF-16 units
    uint64_t fin = 0;
    nbk::ChaineN chaine; // empty for separator units
    FormesAutomate formes;
    unsigned short groupe = kPasSousJeton; // start of the word it was cut from, 16 bits
};

using Unites = nbk::ListeT<InfoJetonAnalyseLexicale>;

// The largest number of errors a search may tolerate in a string of that length
// (1 French, 2 English): 0 up to 1 character; 1 at 2 (2 in English); 2 at 3; 4 from
// 4 to 6 in French, 6 in the others; 6 from 7 to 14; 10 from 15 on.
LIBPARLANCE_EXPORT unsigned int NombreErreurMaxSelonChaine(uint64_t longueur, eLangue langue);

// The final order: start, rank of the match, end, word number, category number,
// text, then the inflection lists (one that begins with inflection 0 first; then
// entry by entry over at most nine, smaller first, a list that ends first first).
struct LIBPARLANCE_EXPORT TriInfoFormePourAnalyseLexicale {
    bool operator()(std::shared_ptr<rdico::InfoFormeDico> const &a,
                    std::shared_ptr<rdico::InfoFormeDico> const &b) const;
};

class LIBPARLANCE_EXPORT AnalyseLexicale {
public:
    static constexpr unsigned int kAucunAtome = 0xFFFFFFFFu;
    static constexpr uint64_t kLongueurMax = 65534;

    AnalyseLexicale(ContextePerso const &perso, rdico::InterfaceRechercheDico *dico,
                    rdico::InterfaceRechercheDicoStructure *structure, nbk::ChaineN const &texte,
                    TableOptions const &options, eLangue langue, ResultatsAnalyse &resultats);
    AnalyseLexicale(AnalyseLexicale const &) = default;
    AnalyseLexicale(AnalyseLexicale &&) = default;
    AnalyseLexicale &operator=(AnalyseLexicale const &) = default;
    AnalyseLexicale &operator=(AnalyseLexicale &&) = default;
    ~AnalyseLexicale();

protected:
    using OptionRecherche = nbk::AutomateAcycliqueMin::OptionRecherche;
    using Plongeur = rdico::ArbreSequencesAtomes::Plongeur;

    void AnalyseJeton(nbk::ChaineN const &texte, uint64_t debut, uint64_t fin, bool estMot, Unites &unites,
                      bool avecRecuperation, OptionRecherche options, bool prefixeMemeSiEntier) const;
    void AnalyseJetonMot(nbk::ChaineN const &texte, nbk::ChaineN const &mot, uint64_t debut, uint64_t fin,
                         Unites &unites, OptionRecherche options, nbk::RecuperationForme recuperation) const;
    void AnalyseJetonMotAcceptePrefixe(nbk::ChaineN const &texte, nbk::ChaineN const &mot, uint64_t debut,
                                       uint64_t fin, Unites &unites, OptionRecherche options,
                                       nbk::RecuperationForme recuperation, bool prefixeMemeSiEntier) const;
    void TrouveSequencesJetons(ContextePerso const &perso, nbk::ChaineN const &texte, Plongeur plongeur,
                               unsigned int noAtome, Unites &unites, uint64_t premier, uint64_t dernier,
                               uint64_t suivant, unsigned short nbErreurs, bool parVariante, bool avecRecuperation,
                               ResultatsAnalyse &resultats, TablePieces &tablePieces, bool separateurIgnore,
                               TableOptions const &options, bool apresSubstitution) const;
    void AjouteSousJetons(nbk::ChaineN const &texte, ResultatsAnalyse &resultats, TablePieces &tablePieces) const;
    void AjouteFormesSpeciales(nbk::ChaineN const &texte, TableOptions const &options,
                               ResultatsAnalyse &resultats) const;

private:
    rdico::InterfaceRechercheDico *dico = nullptr;
    rdico::InterfaceRechercheDicoStructure *structure = nullptr;
    eLangue langue{};
    FormesAutomate formesBlanc;
};

} // namespace lex
