#pragma once

// The search of the language guides for the articles that speak of a word or a rule,
// as far as its values go: the article record, the occurrence record, a proposal,
// and the copies of the search object. The search itself and its highlighting belong
// to the analysis results, which complete this class.
//
// Stream forms: Ecris writes at the stream's position and returns it; Lis reads at
// the position and throws nbk::exceptions::ErreurDeserialisation on data that ends
// too soon or announces more entries than it holds.

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

namespace nbk {
class FluxEntree;
class FluxSortie;
} // namespace nbk

enum class eLangue : int32_t;

class LIBPARLANCE_EXPORT RechercheGuidesPropositions {
public:
    // An occurrence of a form in a guide article. Equal when start, end and third
    // number are equal; ordered by third number, then start, then end.
    struct LIBPARLANCE_EXPORT InfoPourForme {
        static constexpr uint8_t kBitEstDansTitre = 1;
        static constexpr uint8_t kBitEstMasqueePourTouch = 2;
        static constexpr uint8_t kBitEstDansSousTitre = 4;

        UniChaine texte1;
        UniChaine texte2;
        uint32_t debut = 0;
        uint32_t fin = 0;
        uint32_t nombre3 = 0;
        uint32_t nombre4 = 0;
        // 2 in a title, 1 elsewhere when read from the index; the highlighter skips 3 and 4.
        int32_t place = 0;
        bool estMasqueePourTouch = false;
        bool estDansSousTitre = false;

        bool operator==(InfoPourForme const &autre) const
        {
            return debut == autre.debut && fin == autre.fin && nombre3 == autre.nombre3;
        }
        bool operator<(InfoPourForme const &autre) const;

        // The four numbers (Elias), then one byte of flags; the texts are not written.
        uint64_t Ecris(nbk::FluxSortie &flux) const;
        void Lis(nbk::FluxEntree &flux);
    };

    // An article of a guide.
    struct LIBPARLANCE_EXPORT InfoArticle {
        using Paires = nbk::ListeT<std::pair<uint32_t, uint32_t>>;

        UniChaine texte1;
        UniChaine texte2;
        UniChaine texte3;
        uint32_t numero = 0;
        UniChaine texte4;
        int32_t NoArticleAbs = 0;
        Paires paires;

        // The three texts, the number (Elias), the fourth text, the count of pairs
        // (Elias), then each pair as two Elias numbers; the pairs are replaced.
        void Lis(nbk::FluxEntree &flux);
    };

    struct MorceauContexte {
        UniChaine texte;
        bool estSurligne = false;
    };

    // One proposal of the search, built from the search it belongs to (not owned).
    struct LIBPARLANCE_EXPORT Resultat {
        explicit Resultat(RechercheGuidesPropositions *recherche = nullptr) : recherche(recherche) {}

        std::vector<MorceauContexte> contexte;
        UniChaine texte;
        int32_t valeur1 = 0;
        int32_t valeur2 = 0;
        UniChaine texte2;
        UniChaine texte3;
        UniChaine texte4;
        UniChaine texte5;
        std::set<InfoPourForme> formes;
        int32_t valeur3 = 0;
        int32_t valeur4 = 0;
        int32_t valeur5 = 0;
        std::set<InfoPourForme> formes2;
        int32_t valeur6 = 0;
        int32_t valeur7 = 0;
        int64_t valeur8 = 0;
        int16_t valeur9 = 0;
        RechercheGuidesPropositions *recherche = nullptr;
    };

    // A 12-byte entry of the search's table.
    struct Entree12 {
        uint32_t valeurs[3] = {};
    };

    // "PremierSurlignement": the name of the empty anchor ("<a name=" and the name
    // in quotation marks, then "></a>") that the HTML of a result holds just before
    // its first highlighted occurrence (a "span" of class "surlignement").
    static UniChaine const kAncrePremierSurlignement;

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

    explicit RechercheGuidesPropositions(eLangue langue);
    RechercheGuidesPropositions(RechercheGuidesPropositions const &) = default;
    RechercheGuidesPropositions &operator=(RechercheGuidesPropositions const &) = default;
    virtual ~RechercheGuidesPropositions();

protected:
    eLangue langue;
    // Configuration; the location of the data files is not owned.
    void const *emplacementDonnees = nullptr;
    uint64_t configuration[4] = {};
    std::vector<InfoArticle> articles;
    std::vector<Entree12> table;
    InfoArticle articleCourant;
};
