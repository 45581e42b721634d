#pragma once

// The search of the language guides for the articles that speak of a word, the
// start of a word or a sign, over the permuted index of the guides
// ("IndexPermute.plist"): its article record, its occurrence record, a proposal,
// and the search object that the language module creates and owns, one per
// language.
//
// The index is mapped read-only at construction and never trusted: every block
// size, offset, count and article index is held against the file. An index that
// does not hold together is treated as missing: the object then has no data, its
// searches give only the empty result and its look-ups find nothing.
//
// Stream forms: Ecris writes at the stream's position and returns it; Lis reads at
// the position and throws nbk::exceptions::ErreurDeserialisation on data that ends
// too soon or announces more entries than it holds.

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "libcorekit/foundation/EnsembleTriay.h"
#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"

namespace nbk {
class FichierMMap;
class FluxEntree;
class FluxSortie;
class AutomateAcycliqueMin;
} // namespace nbk

class ContextePerso;
class EmplacementFichiers;
class InterfaceRovavo;
class DonneesInfoArticles;
class DonneesRechercheGuides;
enum class eLangue : int32_t;

class LIBPARLANCE_EXPORT RechercheGuidesPropositions {
public:
    // An occurrence of a form in a guide article. Equal when debut, fin and bloc are
    // equal; ordered by bloc, then debut, then fin, so that a set keeps at most one
    // occurrence per place.
    struct LIBPARLANCE_EXPORT InfoPourForme {
        // The flag byte of the stream form.
        static constexpr uint8_t kBitEstDansTitre = 1; // typeForme 2
        static constexpr uint8_t kBitDrapeau1 = 2;
        static constexpr uint8_t kBitDrapeau2 = 4;

        // The word of the search text that matched (the whole text for kinds 3, 4).
        UniChaine forme;
        // The indexed form that matched it.
        UniChaine mot;
        // Byte offsets of the occurrence in the article's UTF-8 text.
        uint32_t debut = 0;
        uint32_t fin = 0;
        // The block (paragraph) of the article that holds it.
        uint32_t bloc = 0;
        // The article's index in the search object.
        uint32_t noArticle = 0;
        // 1 text, 2 title, 3 dictionary link, 4 guide-tree title.
        int32_t typeForme = 0;
        // Carried through reading and writing; the search does not use it.
        bool drapeau1 = false;
        // A text occurrence with this flag (a word of a heading) scores higher.
        bool drapeau2 = false;

        bool operator==(InfoPourForme const &autre) const
        {
            return debut == autre.debut && fin == autre.fin && bloc == autre.bloc;
        }
        bool operator<(InfoPourForme const &autre) const;

        // debut, fin, bloc, noArticle (Elias), then one byte of flags; the texts are
        // not written. Reading gives typeForme 2 with bit 0, else 1.
        uint64_t Ecris(nbk::FluxSortie &flux) const;
        void Lis(nbk::FluxEntree &flux);
    };
    using EnsembleFormes = nbk::EnsembleTriay<InfoPourForme>;

    // An article of the guides, as the index describes it.
    struct LIBPARLANCE_EXPORT InfoArticle {
        using Plages = nbk::ListeT<std::pair<uint32_t, uint32_t>>;

        // The article's file in the guides archive, without ".xml".
        UniChaine nomFichier;
        UniChaine titreLong;
        // Shown when a result has no text context.
        UniChaine apercu;
        // Byte offset in the article's UTF-8 text where its body begins.
        uint32_t debutCorps = 0;
        // The name by which the guide tree gives the article's product numbers.
        UniChaine nomArticle;
        // The article's product number: 0 until the search object finds it.
        int32_t noArticleAbs = 0;
        // Byte ranges [debut, fin) of the text that the context before a match skips.
        Plages plagesExclues;

        int32_t NoArticleAbs() const { return noArticleAbs; }

        // nomFichier, titreLong, apercu, debutCorps (Elias), nomArticle, the count
        // of ranges (Elias), then each range as two Elias numbers. Reading replaces
        // the ranges; noArticleAbs is no part of the stream form.
        uint64_t Ecris(nbk::FluxSortie &flux) const;
        void Lis(nbk::FluxEntree &flux);
    };

    // One piece of a result's extract: the text around one matched occurrence.
    struct MorceauContexte {
        UniChaine avant;
        UniChaine surligne;
        UniChaine apres;
        // The text after ran into the next occurrence.
        bool joint = false;
    };

    // One proposal of the search. Results are independent values shared through
    // std::shared_ptr; they keep a plain pointer to the search object, so they
    // must not outlive the language module that owns it.
    struct LIBPARLANCE_EXPORT Resultat {
        // The occurrences collected for an article, and 100 in marque when the
        // article was reached through the dictionary or the guide tree (else 0).
        struct _ListeInfoPourForme {
            EnsembleFormes formes;
            int32_t marque = 0;
        };

        explicit Resultat(RechercheGuidesPropositions const *recherche = nullptr) : recherche(recherche) {}

        // The extract, built once on first use; the context passed to later calls
        // is not looked at.
        UniChaine const &Contexte(ContextePerso const &contexte);
        nbk::ListeC<MorceauContexte> const &MorceauxContexte(ContextePerso const &contexte);

        nbk::ListeC<MorceauContexte> morceaux;
        UniChaine contexte;
        bool contexteConstruit = false;

        eLangue langue{};
        // The search text with its last word completed.
        UniChaine chaineCompletee;
        UniChaine titreLong;
        // The name of the article's guide; the title of its parent node (empty
        // when none).
        UniChaine nomGuide;
        UniChaine titreParent;
        _ListeInfoPourForme toutesFormes;
        // The occurrences that earned the score.
        EnsembleFormes formesRetenues;
        // The article's index.
        uint32_t noArticle = 0;
        bool aTitreOuArborescence = false;
        // Higher is better.
        int32_t score = 0;
        int32_t nbFormes = 0;
        // The empty result: nothing was found.
        bool vide = false;
        RechercheGuidesPropositions const *recherche = nullptr;

    protected:
        void ConstruitContexte(ContextePerso const &contexte);
    };
    using ListeResultats = nbk::ListeC<std::shared_ptr<Resultat>>;

    // "PremierSurlignement": the name of the empty anchor ("<a name=" and the name
    // in quotation marks, then "></a>") that the HTML of a result holds just before
    // its first highlighted occurrence (a "span" of class "surlignement").
    static UniChaine const kAncrePremierSurlignement;
    // The index file's name in the language's guide folder.
    static UniChaine const kNomFichierIndex; // "IndexPermute.plist"

    // The word searched for a query: the query de-ligatured, trimmed and its blanks
    // collapsed; then, in this order, one apostrophe gives "apostrophe"; one
    // quotation mark (U+0022, U+00AB, U+00BB, U+2018, U+2019, U+201C, U+201D)
    // "guillemet" or "quotation mark"; one punctuation character "ponctuation" or
    // "punctuation"; "&" "esperluette" or "ampersand"; "%" "pourcentage" or
    // "percent"; digits only "nombre" or "number"; any other query itself. The
    // French word for a French search, the English one otherwise.
    static UniChaine DonneMotCherche(UniChaine const &requete, eLangue langue);
    // Whether a word of a query of nbMots words is left out of the look-up of forms:
    // only in a query of more than two words, "of" in an English search and "de",
    // "d" or "à" in a French one (exact comparison).
    static bool EstMotDeLiaisonIgnore(UniChaine const &mot, eLangue langue, int nbMots);

    // The object of that language, owned by its language module; null when the
    // language is not loaded or its module has no guide search.
    static RechercheGuidesPropositions *DonneRechercheGuidesPropositions(eLangue langue);
    // The language module's guide folder with "IndexPermute.plist" added; empty
    // when the language is not loaded.
    static UniChemin DonneCheminFichierIndexPermute(eLangue langue);

    // Maps and checks the index. Whatever fails (a missing or unreadable file, a
    // block that does not fit the file, a damaged record) leaves the object
    // without data; the failure is written to the journal.
    RechercheGuidesPropositions(eLangue langue, EmplacementFichiers *emplacement, UniChemin const &chemin);
    RechercheGuidesPropositions(RechercheGuidesPropositions const &) = delete;
    RechercheGuidesPropositions &operator=(RechercheGuidesPropositions const &) = delete;
    virtual ~RechercheGuidesPropositions();

    // The ranked proposals for a text, best first; never empty: the list holding
    // only the empty result when nothing is found, the object has no data, the
    // normalised text is empty or maxResultats is 0. The largest unsigned value
    // means no limit. The lexical interface gives the personal context and the
    // dictionary's links to guide articles; it may be null (then the articles are
    // checked against the guide tree without a context: nothing is found).
    ListeResultats TrouveArticlesPossibles(InterfaceRovavo *interface, UniChaine const &texte,
                                           unsigned maxResultats) const;

    // The record of an article index; the empty record beyond the articles.
    InfoArticle const &PreteInfoPourNoArticle(unsigned index) const;
    // The record of a product number; the empty record when it is unknown.
    InfoArticle const &PreteInfoPourNoArticleQuorvel(int no) const;
    bool PossedeArticleAvecNoArticleQuorvel(int no) const;
    unsigned DonneNbArticles() const { return static_cast<unsigned>(articles.size()); }
    // The long title of a product number's article; empty when it is unknown.
    UniChaine DonneTitrePourRegle(int no) const;
    // The guide tree of the language gives a node for the article's product
    // number in that context.
    bool ArticleEstDansProduit(ContextePerso const &contexte, InfoArticle const &article) const;
    eLangue DonneLangue() const { return langue; }
    // The index was read whole and checked.
    bool PossedeDonnees() const { return fichier != nullptr; }

    // The article of a result, highlighted with all its collected occurrences.
    UniChaine DonneHTMLSurlignayPourResultat(std::shared_ptr<Resultat> const &resultat) const;
    // The article of a product number highlighted with the given occurrences;
    // empty when the number is unknown.
    UniChaine DonneHTMLSurlignayPourResultat(int no, EnsembleFormes const &formes) const;
    // Searches the text with no limit and highlights the article of the product
    // number with the occurrences of its result; empty when none.
    UniChaine DonneHTMLSurlignayPourResultat(InterfaceRovavo *interface, UniChaine const &texte, int no) const;

protected:
    // The candidates of one search, by article index (visited in ascending index).
    using Candidats = std::map<unsigned, Resultat::_ListeInfoPourForme>;

    bool DonneNoArticleIndexAvecNoArticleQuorvel(int no, unsigned *index) const;
    std::shared_ptr<Resultat> CreeResultatVide(UniChaine const &texte) const;
    void ConstruitChaineCompletee(EnsembleFormes const &formesRetenues, Resultat &resultat,
                                  std::vector<UniChaine> const &mots) const;
    void _TrouveInfoForme(ContextePerso const *contexte, UniChaine const &texte, std::vector<UniChaine> &mots,
                          Candidats &candidats) const;
    void TrouveArticlesPossiblesDansDico(InterfaceRovavo *interface, UniChaine const &texte,
                                         Candidats &candidats) const;
    void TrouveArticlesPossiblesDansArborescence(ContextePerso const *contexte, UniChaine const &texte,
                                                 Candidats &candidats) const;
    UniChaine DonneHTMLSurlignayPourResultatImpl(unsigned index, EnsembleFormes const &formes) const;

    eLangue langue;
    // The engine's file locations, not owned.
    EmplacementFichiers *emplacement = nullptr;
    std::unique_ptr<DonneesInfoArticles> infosArticles;
    std::unique_ptr<nbk::FichierMMap> fichier;
    std::unique_ptr<nbk::AutomateAcycliqueMin> formes;
    std::unique_ptr<DonneesRechercheGuides> occurrences;
    std::vector<InfoArticle> articles;
    // Product article number to article index.
    std::unordered_map<int, unsigned> indexParNo;
    InfoArticle articleVide;

private:
    void Charge(UniChemin const &chemin);
    void Oublie();
};

// The debugging text of an occurrence: forme : "f" mot : "m" bloc : n titre : V|F
LIBPARLANCE_EXPORT std::ostream &operator<<(std::ostream &flux, RechercheGuidesPropositions::InfoPourForme const &f);
