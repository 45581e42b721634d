/*
 * Maps the numeric kinds of multi-word results to strings in two ways. The Cst functions cast a
 * generator enum to its xmlmm counterpart and return that constant, while the Texte functions give
 * a French source text, or null for an unlisted code, which the Etiquette functions pass to
 * Localiser. CategPourFiltre tries the sub-type's label before the type's, and
 * ChaineAvecSurlignements prepares an element's text. Nothing is kept between calls.
 */
#pragma once

// What the multi-word page reads of its results besides their fields: the XML
// names and labels of the kinds, the category a filter or sort reads, and the
// text with its highlights. One place, so that the page's writers read them
// alike.

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/articles/PagesMultiMots.h"
#include "libparlance/constants/VocabulaireMultiMots.h"
#include "libparlance/personal/ContextePerso.h"

namespace pagemm {

using G = XMLGenerateurMultiMotsImpl;

// The cast carries only the number across, so both enums must give a kind the same value; a kind
// added or renumbered in one alone would silently yield another constant. The three functions
// below rest on the same rule.
inline UniChaine const &CstTypeElement(G::eTypeElementMultiMots type)
{
    return xmlmm::CstPourTypeElement(static_cast<xmlmm::eTypeElementMultiMots>(type));
}
inline UniChaine const &CstSousTypeElement(G::eSousTypeElementMultiMots sousType)
{
    return xmlmm::CstPourSousTypeElement(static_cast<xmlmm::eSousTypeElementMultiMots>(sousType));
}
inline UniChaine const &CstTypeListe(G::eTypeListeMultiMots type)
{
    return xmlmm::CstPourTypeListe(static_cast<xmlmm::eTypeListeMultiMots>(type));
}
inline UniChaine const &CstSousTypeListe(G::eSousTypeListeMultiMots sousType)
{
    return xmlmm::CstPourSousTypeListe(static_cast<xmlmm::eSousTypeListeMultiMots>(sousType));
}

// Lists and elements share this table, so a changed word shows in both. Codes 5 and 6 both read
// "traduction"; an unlisted code such as 0 gives null, which ends as an empty label.
inline char const *TexteSousType(int32_t sousType)
{
    switch (sousType) {
    case 1: return "synonyme";
    case 2: return "hyperonyme";
    case 3: return "hyponyme";
    case 4: return "antonyme";
    case 5: case 6: return "traduction";
    default: return nullptr;
    }
}

inline char const *TexteTypeListe(int32_t type)
{
    switch (type) {
    case 1: return "Mot";
    case 2: return "Définitions";
    case 3: return "Locutions";
    case 4: return "Synonymes";
    case 5: return "Analogies";
    case 6: return "Cooccurrences";
    case 7: return "Traductions";
    default: return nullptr;
    }
}

inline char const *TexteTypeElement(int32_t type)
{
    switch (type) {
    case 1: return "définition";
    case 2: return "synonyme";
    case 3: return "locution";
    case 4: return "construction fautive";
    case 5: case 6: case 7: case 8: return "autre";
    case 9: return "cooccurrence";
    case 10: return "traduction";
    default: return nullptr;
    }
}

inline constexpr char const *kContexteEtiquette = "Étiquette dans les resultats de la recherche multimot";

inline UniChaine EtiquetteLangue(ContextePerso const &contexte, char const *texte, eLangue langue)
{
    // Null is how the tables say "no label", so it has to be caught before ChaineLocalisable is
    // built from the text.
    if (!texte)
        return UniChaine();
    return static_cast<UniChaine>(Localiser(contexte, langue, ChaineLocalisable(texte, kContexteEtiquette, "LingL")));
}

inline UniChaine EtiquetteSousTypeListe(ContextePerso const &contexte, int32_t sousType, eLangue langue)
{
    return EtiquetteLangue(contexte, TexteSousType(sousType), langue);
}
inline UniChaine EtiquetteSousTypeElement(ContextePerso const &contexte, int32_t sousType, eLangue langue)
{
    return EtiquetteLangue(contexte, TexteSousType(sousType), langue);
}
inline UniChaine EtiquetteTypeListe(ContextePerso const &contexte, int32_t type, eLangue langue)
{
    return EtiquetteLangue(contexte, TexteTypeListe(type), langue);
}

// The category the filters and the category sort read: the sub-type's label,
// else the type's, both in the interface language.
inline UniChaine CategPourFiltre(G::ElementMultiMots const &e, ContextePerso const &contexte)
{
    eLangue const interface = contexte.DonneLocale().Langue();
    // A non-empty sub-type label hides the type: sub-type 4 with type 2 gives "antonyme", not
    // "synonyme", before translation. With sub-type 0 and type 9 the result comes from
    // "cooccurrence", and with both 0 it is empty.
    UniChaine sousType = EtiquetteSousTypeElement(contexte, e.DonneSousType(), interface);
    if (!sousType.EstVide())
        return sousType;
    char const *texte = TexteTypeElement(e.DonneType());
    if (!texte)
        return UniChaine();
    // Type 10 passes a context spelled with "résultats", the others one with "resultats", and the
    // last argument is "Ling" where EtiquetteLangue has "LingL". Calling EtiquetteLangue here
    // instead would change what Localiser receives.
    char const *ctx = e.DonneType() == 10 ? "Étiquette dans les résultats de la recherche multimot" : kContexteEtiquette;
    return static_cast<UniChaine>(Localiser(contexte, ChaineLocalisable(texte, ctx, "Ling")));
}

// The text escaped for the page, with its highlights.
inline UniChaine ChaineAvecSurlignements(G::ElementMultiMots const &e)
{
    UniChaine texte = e.PreteChaine();
    if (!e.PreteSurlignements().empty()) {
        UniChaine sortie;
        // Highlighting comes before escaping because the positions count in the raw text; escaping
        // first could lengthen it and shift them.
        XMLGenerateurOuvrageImpl::SurligneVedetteAvecListePositionSurlignement(texte, e.PreteSurlignements(), sortie,
                                                                             nullptr, nullptr);
        texte = sortie;
    }
    return XMLGenerateurOuvrageImpl::EchappeChaineBrute(texte, false, false, false);
}

} // namespace pagemm
