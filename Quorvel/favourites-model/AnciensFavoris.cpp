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
    auto const n = static_cast<int>(langue);
    return n >= 0 && n < 32 && ((masque >> n) & 1u) != 0;
}

// The tree "favoris" / cle over a list of texts.
std::unique_ptr<Adaptateur1> ArbreListeTextes(char16_t const *cle, nbk::ListeTDePtr &liste)
{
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

// The engine word of an older favourite: by number among the words of that
// written form, else by written form and stored category (French, as the
// older versions kept it). Owned by the caller, or null.
InterfaceRovavo_MotResultat *TrouveMot(InterfaceRovavo &lexique, UniChaine const &graphie, UniChaine const &categ,
                                       int numero)
{
    if (graphie.EstVide())
        return nullptr;
    std::list<InterfaceRovavo_MotResultat *> mots;
    lexique.DonneListeMotsSansRecuperation(graphie, mots, false, true, true, false, true, ~0u);
    InterfaceRovavo_MotResultat *trouve = nullptr;
    for (InterfaceRovavo_MotResultat *mot : mots) {
        if (trouve == nullptr && mot != nullptr && mot->NoMot() == numero)
            trouve = mot;
        else
            delete mot;
    }
    if (trouve != nullptr)
        return trouve;
    UniChaine const stockee = InterfaceRovavo::DonneCategPourEntreposageExterne(eLangue::Francais, categ);
    return lexique.DonneMotAvecChaineEtCategEntroposageExterne(graphie, stockee, eLangue::Francais);
}

// The mask of the active languages that the family has not converted yet.
uint32_t LanguesAConvertir(ContextePerso &contexte, int32_t dejaConverties)
{
    uint32_t const actives = contexte.DonnePrefs().LanguesActives();
    return actives & ~static_cast<uint32_t>(dejaConverties);
}

} // namespace

// ---- The older favourite word ----

MotFavoriPreQ10::MotFavoriPreQ10(ContextePerso const *c, RequeteBibliotheque r, UniChaine l, eLangue lg)
    : contexte(c), requete(std::move(r)), libelle(std::move(l)), langue(lg)
{
}

bool MotFavoriPreQ10::EstEgal(std::shared_ptr<IFavori> const &autre) const
{
    auto const *mot = dynamic_cast<MotFavoriPreQ10 const *>(autre.get());
    if (mot == nullptr || mot->contexte == nullptr)
        return false;
    return mot->requete.EstEquivalente(*mot->contexte, requete);
}

std::shared_ptr<IFavori> MotFavoriPreQ10::Clone() const
{
    // The request's copy clones its criterion.
    return std::make_shared<MotFavoriPreQ10>(*this);
}

UniChaine MotFavoriPreQ10::DonneTexte(int genre) const
{
    switch (genre) {
    case 0: return contexte != nullptr ? requete.DonneTexteAffichable(*contexte) : UniChaine();
    case 1: return contexte != nullptr ? requete.DonneEtiquetteSorte(*contexte) : UniChaine();
    case 2: return libelle;
    default: return {};
    }
}

std::shared_ptr<MotFavoriPreQ10> CreeMotFavoriPreQ10(ContextePerso const &contexte, UniChaine const &texte,
                                                     InterfaceRovavo &lexique)
{
    std::vector<UniChaine> const champs = UniChaineJetonise(texte, u'|', true, true);
    std::size_t const n = champs.size();
    if (n == 2 || n == 3) {
        RequeteBibliotheque requete = RequeteBibliotheque::DeserialiseDeChaine(champs[0]);
        requete.AjusteMotsProches(contexte);
        eLangue const langue = n == 3 ? static_cast<eLangue>(champs[2].DonneEntier()) : eLangue::Francais;
        return std::make_shared<MotFavoriPreQ10>(&contexte, std::move(requete), champs[1], langue);
    }
    if (n < 6)
        return nullptr;
    UniChaine const &libelle = champs[4];
    if (!champs[5].EstVide()) {
        std::shared_ptr<CritereRechercheAvancee> critere = CritereRechercheAvancee::DeserialiseDeChaine(champs[5]);
        if (!critere)
            return nullptr;
        auto const langueRequete = static_cast<eLangue>(n >= 8 ? champs[7].DonneEntier() : 0);
        return std::make_shared<MotFavoriPreQ10>(&contexte, RequeteBibliotheque(critere, langueRequete), libelle,
                                                 eLangue::Francais);
    }
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot(
        TrouveMot(lexique, champs[0], champs[1], champs[2].DonneEntier()));
    if (!mot)
        return nullptr;
    RequeteBibliotheque requete(*mot);
    requete.MetsTypeOuvrage(DonneTypeDictionnairePourCodeSauvegarde(champs[3].DonneEntier()));
    return std::make_shared<MotFavoriPreQ10>(&contexte, std::move(requete), libelle, eLangue::Francais);
}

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
        std::unique_ptr<Adaptateur1> const arbre = CreeAdaptateurMotsFavoris2(liste);
        prefs.ImporteReglagesVersion9(*arbre);
    }
    if (liste.Taille() == 0) {
        std::unique_ptr<Adaptateur1> const arbre = CreeAdaptateurMotsFavoris(liste);
        prefs.ImporteReglagesVersion8(*arbre);
    }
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
        nbk::ListeTDePtr liste;
        std::unique_ptr<Adaptateur1> const arbre = CreeAdaptateurReglesFavorites2(liste);
        prefs.ImporteReglagesVersion9(*arbre);
        for (UniChaine const &texte : Textes(liste))
            ids.push_back(IdArticle::Deserialise(texte));
        liste.VideEtTueObjets();
    }
    if (ids.empty()) {
        std::vector<int32_t> numeros;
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
