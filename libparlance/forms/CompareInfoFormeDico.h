#pragma once

// The order of dictionary forms by how well each answers one searched word, the
// reference: the order of the bounded priority lists that keep the best
// suggestions, translations and prefix-search proposals. "a ranks before b" means
// a is the better answer and comes earlier in the list shown.
//
// The order common to all languages is a strict weak ordering (sorting and heaps
// rely on it): every step compares one key of each form. Each loaded language
// module may give a comparator of its own, derived from this class, which then
// answers for two forms of its language; a module comparator must itself be a
// strict weak ordering, and must not call this class's operator() on its own
// object (it may call CompareCommun, CompareLangueDifferente and
// ComparePourAnagrammes).
//
// Both forms given to a comparison must be held (an empty pointer is a caller's
// error, refused by an assertion). The personal context is the caller's and must
// outlive the comparator. Not synchronised: the first comparison fills the table
// of language comparators, so one object serves one thread at a time; searches
// build a comparator per search.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/CollationLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/InfoFormeDico.h"

class ContextePerso;

namespace rdico {

class LIBPARLANCE_EXPORT CompareInfoFormeDico {
public:
    using Forme = std::shared_ptr<InfoFormeDico>;
    // The options of the search that built the comparator, by name ("MalgrayCasse",
    // "MaxMotsATrouver"...): kept and copied for derived comparators, read by no
    // operation of this class.
    using TableOptions = nbk::TableTriee<UniChaine, uint64_t>;
    using TableComparateurs = nbk::TableTriee<eLangue, std::shared_ptr<CompareInfoFormeDico>>;

    // The word number of the demoted French word, which ranks after every other form.
    static constexpr unsigned int kNoMotRetrograde = 165299;

    // An empty reference, no anagram mode, no options.
    explicit CompareInfoFormeDico(ContextePerso const &contexte);
    // The constructor of the searches: the reference and the options are taken over.
    CompareInfoFormeDico(ContextePerso const &contexte, nbk::ChaineN reference, TableOptions options,
                         bool anagrammes);
    // Copies every member; the language comparators are cloned, so that the copy
    // owns comparators of its own.
    CompareInfoFormeDico(CompareInfoFormeDico const &autre);
    // Takes the other's reference, anagram mode and options. The language
    // comparators were made for the old reference: they are dropped and made again
    // from the modules at the next comparison. The collation, the preferred
    // category and the personal context stay.
    CompareInfoFormeDico &operator=(CompareInfoFormeDico const &autre);
    virtual ~CompareInfoFormeDico();

    // A copy by the copy constructor.
    virtual std::shared_ptr<CompareInfoFormeDico> Clone() const;
    // True when a ranks before b: the anagram order in anagram mode; else the
    // comparator of the forms' language when both share one that has a comparator;
    // else the common order, then the collation of the texts. An empty form
    // (here and below) stops a debug build, and raises
    // nbk::exceptions::PointeurInvalide in every build.
    virtual bool operator()(Forme const &a, Forme const &b) const;
    // The common order then the collation, without the language comparators.
    bool CompareLangueDifferente(Forme const &a, Forme const &b) const;
    // The anagram order: length difference to the reference, then length, then
    // frequency (higher first), then the collation.
    bool ComparePourAnagrammes(Forme const &a, Forme const &b) const;

    ContextePerso const &DonneContextePerso() const { return *contexte; }
    nbk::ChaineN const &DonneReference() const { return reference; }
    bool EstModeAnagrammes() const { return anagrammes; }
    TableOptions const &DonneOptions() const { return options; }
    // 0: none.
    int DonneCategoriePreferee() const { return categoriePreferee; }
    // The table as the comparisons left it (empty until the first comparison).
    TableComparateurs const &DonneComparateursLangues() const { return comparateursLangues; }

    // Where each token of the reference stands in a text: the start of its first
    // whole-word match (options 15) at a position that no earlier token took, or
    // kPasTrouve. debutMotSeulement tells a match found only as the beginning of a
    // word; the search made here never sets it.
    struct PositionJeton {
        uint64_t position;
        bool debutMotSeulement;
    };
    static constexpr uint64_t kPasTrouve = ~uint64_t{0};
    static nbk::ListeT<PositionJeton> PositionsJetonsDansTexte(nbk::ListeC<nbk::ChaineN> const &jetons,
                                                               nbk::ChaineN const &texte);

protected:
    // Positive when a ranks before b, negative when after, 0 when the common order
    // does not separate them.
    int CompareCommun(Forme const &a, Forme const &b) const;
    // Asks every loaded module, in load order, for its comparator; a module that
    // gives none leaves an entry holding none, so it is not asked again.
    void InitComparateursPourLangue() const;
    // For derived comparators that favour one category (0: none).
    void MetsCategoriePreferee(int categorie) { categoriePreferee = categorie; }

private:
    int CompareCollation(Forme const &a, Forme const &b) const;

    nbk::ChaineN reference;
    bool anagrammes = false;
    TableOptions options;
    nbk::TriChaineNLocale collation;
    int categoriePreferee = 0;
    mutable TableComparateurs comparateursLangues;
    ContextePerso const *contexte;
    // The tokens of the reference, cut once.
    nbk::ListeC<nbk::ChaineN> jetons;

    // What the order reads of one text: steps 3 to 5 against the reference,
    // and the text as the collation reads it. A ranking compares each candidate with
    // many others, and these (four levels of whole-word and prefix matches,
    // the tokens, the collation's preparation of the text) cost far more
    // than the rest of a comparison: each is worked out once per text.
    struct ClesTexte {
        bool etapesPretes = false;
        int niveauEgalite = 0;
        int contient = 0;
        int commence = 0;
        bool tousJetons = false;
        uint64_t nombreJetons = 0;
        bool texteTriPret = false;
        std::string texteTri;
    };
    ClesTexte &EntreeTexte(nbk::ChaineN const &texte) const;
    ClesTexte const &DonneClesTexte(nbk::ChaineN const &texte) const;
    std::string const &DonneTexteTri(nbk::ChaineN const &texte) const;
    // The texts' keys by text; the views point into the kept copies, which a
    // deque never moves. Emptied when the reference changes.
    mutable std::deque<nbk::ChaineN> textesCles;
    mutable std::unordered_map<std::u16string_view, ClesTexte> clesParTexte;
};

} // namespace rdico
