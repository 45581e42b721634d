/*
 * Carries favourite words and guide articles from older settings into the controller's two default
 * lists. Both conversions take the same path: work out the languages still to convert, read the
 * newer settings list and fall back on the older one when it gives nothing, turn each entry into a
 * favourite and add it. The adapter trees built here name the setting to read and point to the
 * caller's list that the import fills. The mask of converted languages is recorded and its
 * preferences section saved last, once the favourites have gone to the controller.
 */
#include "Quorvel/favourites-model/AnciensFavoris.h"

#include <list>
#include <vector>

#include "Quorvel/dictionaries/TypesOuvrages.h"
#include "Quorvel/favourites-model/CtrlFavoris.h"
#include "Quorvel/favourites-model/Favori.h"
#include "Quorvel/preferences/Prefs.h"
#include "libcorekit/foundation/ListeTDePtr.h"
#include "libcorekit/lexicon/Jetoniseur.h"
#include "libcorekit/settings/Adaptateur1.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/results/RechercheGuidesPropositions.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/types/IdMot.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace {

UniChaine const kSectionBibliotheque(u"bibliotheque");
UniChaine const kSectionGuides(u"guides");

bool LangueDansMasque(uint32_t masque, eLangue langue)
{
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so a language
    // outside 0 to 31 counts as absent. With mask 5, languages 0 and 2 are in and 1 is out.
    auto const n = static_cast<int>(langue);
    return n >= 0 && n < 32 && ((masque >> n) & 1u) != 0;
}

// The tree "favoris" / cle over a list of texts.
std::unique_ptr<Adaptateur1> ArbreListeTextes(char16_t const *cle, nbk::ListeTDePtr &liste)
{
    // The leaf gets the address of the caller's list, not a copy: the list must outlive the tree.
    auto racine = std::make_unique<Adaptateur1>();
    auto *groupe = new Adaptateur1(UniChaine(u"favoris"));
    groupe->AjouteElement(
        new Adaptateur1(UniChaine(cle), &liste, new Adaptateur1(UniChaine(), nullptr, eTypeUniChaine, 0, 0)));
    racine->AjouteElement(groupe);
    return racine;
}

// The texts of a list filled by an adapter (its elements are UniChaine
// objects; anything else is passed over).
std::vector<UniChaine> Textes(nbk::ListeTDePtr const &liste)
{
    std::vector<UniChaine> textes;
    for (uint64_t i = 0; i < liste.Taille(); ++i)
        if (auto const *texte = dynamic_cast<UniChaine const *>(liste[i]))
            textes.push_back(*texte);
    return textes;
}

// The mask of the active languages that the family has not converted yet.
uint32_t LanguesAConvertir(ContextePerso &contexte, int32_t dejaConverties)
{
    uint32_t const actives = contexte.DonnePrefs().LanguesActives();
    // Active languages 3 with 1 already converted leave 2. A converted language that is no longer
    // active changes nothing.
    return actives & ~static_cast<uint32_t>(dejaConverties);
}

} // namespace

// ---- Adapters ----

std::unique_ptr<Adaptateur1> CreeAdaptateurReglesFavorites2(nbk::ListeTDePtr &liste)
{
    return ArbreListeTextes(u"reglesFavorites2", liste);
}

std::unique_ptr<Adaptateur1> CreeAdaptateurMotsFavoris2(nbk::ListeTDePtr &liste)
{
    return ArbreListeTextes(u"motsFavoris2", liste);
}

std::unique_ptr<Adaptateur1> CreeAdaptateurMotsFavoris(nbk::ListeTDePtr &liste)
{
    return ArbreListeTextes(u"motsFavoris", liste);
}

// ---- The conversions ----
//
// A family runs only when an active language is not in its remembered mask,
// and converts the favourites of those languages only: a language turned off
// and on again, or removed from the active ones, never brings back favourites
// the user removed since they were carried over.

bool ImporteAnciensMotsFavoris(CtrlFavoris &ctrl, ContextePerso &contexte, Prefs &prefs)
{
    Prefs::PrefsBibliotheque &bibliotheque = prefs.DonnePrefsBibliotheque();
    uint32_t const nouvelles = LanguesAConvertir(contexte, bibliotheque.languesImportees);
    if (nouvelles == 0)
        return false;
    nbk::ListeTDePtr liste;
    {
        // The block ends the life of the tree, which points to the list, before the list is read
        // or bound to another tree.
        std::unique_ptr<Adaptateur1> const arbre = CreeAdaptateurMotsFavoris2(liste);
        prefs.ImporteReglagesVersion9(*arbre);
    }
    // The version 8 list is read when version 9 gave nothing; the two are not merged.
    if (liste.Taille() == 0) {
        std::unique_ptr<Adaptateur1> const arbre = CreeAdaptateurMotsFavoris(liste);
        prefs.ImporteReglagesVersion8(*arbre);
    }
    // Textes copies the strings, so the list's objects can be destroyed before the copies are
    // used.
    std::vector<UniChaine> const textes = Textes(liste);
    liste.VideEtTueObjets();
    std::unique_ptr<InterfaceRovavo> const lexique = InterfaceRovavo::CreeInstanceUnique(contexte);
    if (lexique) {
        CtrlFavoris::ListeFavorisPtr const defaut = ctrl.DonneFavorisDictionnaires();
        for (UniChaine const &texte : textes) {
            std::shared_ptr<MotFavoriPreQ10> const ancien = CreeMotFavoriPreQ10(contexte, texte, *lexique);
            if (!ancien || !LangueDansMasque(nouvelles, ancien->langue))
                continue;
            FavoriPtr const favori =
                CreeFavoriPourRequete(contexte, ancien->requete, kComposantDictionnaires, ancien->requete.DonneTypeOuvrage());
            if (favori)
                ctrl.AjouteFavori(favori, defaut);
        }
    }
    // The active languages are added to the mask and do not replace it: 1 remembered with 2 active
    // now gives 3, so language 0 is not converted again when it becomes active once more.
    bibliotheque.languesImportees = static_cast<int32_t>(static_cast<uint32_t>(bibliotheque.languesImportees) |
                                                         contexte.DonnePrefs().LanguesActives());
    prefs.SauvegardeSection(kSectionBibliotheque);
    return true;
}

bool ImporteAnciensFavorisGuides(CtrlFavoris &ctrl, ContextePerso &contexte, Prefs &prefs)
{
    Prefs::PrefsGuides &guides = prefs.DonnePrefsGuides();
    uint32_t const nouvelles = LanguesAConvertir(contexte, guides.languesImportees);
    if (nouvelles == 0)
        return false;
    std::vector<IdArticle> ids;
    {
        // Declared before the tree and therefore destroyed after it. The texts become identifiers
        // inside the block, so nothing refers to the list's objects once they are destroyed.
        nbk::ListeTDePtr liste;
        std::unique_ptr<Adaptateur1> const arbre = CreeAdaptateurReglesFavorites2(liste);
        prefs.ImporteReglagesVersion9(*arbre);
        for (UniChaine const &texte : Textes(liste))
            ids.push_back(IdArticle::Deserialise(texte));
        liste.VideEtTueObjets();
    }
    if (ids.empty()) {
        std::vector<int32_t> numeros;
        // The version 8 setting holds bare numbers, so the leaf is bound to a vector of 32-bit
        // integers and each number is taken as a French article.
        Adaptateur1 racine;
        auto *groupe = new Adaptateur1(UniChaine(u"favoris"));
        groupe->AjouteElement(new Adaptateur1(UniChaine(u"reglesFavorites"), &numeros, eTypeVecteurEntiers, 4, 0));
        racine.AjouteElement(groupe);
        prefs.ImporteReglagesVersion8(racine);
        for (int32_t no : numeros)
            ids.push_back(IdArticle(eLangue::Francais, no));
    }
    CtrlFavoris::ListeFavorisPtr const defaut = ctrl.DonneFavorisGuides();
    for (IdArticle const &id : ids) {
        if (!LangueDansMasque(nouvelles, id.langue))
            continue;
        RechercheGuidesPropositions const *recherche = RechercheGuidesPropositions::DonneRechercheGuidesPropositions(id.langue);
        // An article is dropped when its language has no guide search or when that search does not
        // know its number.
        if (recherche == nullptr || !recherche->PossedeArticleAvecNoArticleQuorvel(id.noArticle))
            continue;
        if (FavoriPtr const favori = CreeFavoriPourArticle(&contexte, id, nullptr))
            ctrl.AjouteFavori(favori, defaut);
    }
    guides.languesImportees =
        static_cast<int32_t>(static_cast<uint32_t>(guides.languesImportees) | contexte.DonnePrefs().LanguesActives());
    prefs.SauvegardeSection(kSectionGuides);
    return true;
}

bool ImporteAnciensFavoris(CtrlFavoris &ctrl, ContextePerso &contexte, Prefs &prefs)
{
    // Both conversions run before their results are joined: calling the second one to the right of
    // || would skip the guides whenever the words had been converted.
    bool const mots = ImporteAnciensMotsFavoris(ctrl, contexte, prefs);
    bool const guides = ImporteAnciensFavorisGuides(ctrl, contexte, prefs);
    return mots || guides;
}

bool ImporteAnciensFavoris(CtrlFavoris &ctrl)
{
    Prefs *const prefs = Prefs::Instance();
    ContextePerso *const contexte = ctrl.DonneContexte();
    if (prefs == nullptr || contexte == nullptr)
        return false;
    return ImporteAnciensFavoris(ctrl, *contexte, *prefs);
}
