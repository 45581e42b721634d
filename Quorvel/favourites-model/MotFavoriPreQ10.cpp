// The favourite words of the versions before 10 and the reader of their
// texts: apart from the conversions, which need the settings and the
// controller, so that the reader can be built on the engine alone.

#include "Quorvel/favourites-model/AnciensFavoris.h"

#include <list>
#include <memory>
#include <vector>

#include "Quorvel/dictionaries/TypesOuvrages.h"
#include "libcorekit/lexicon/Jetoniseur.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace {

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
