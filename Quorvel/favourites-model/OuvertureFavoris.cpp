// The favourites' openings in the dictionaries' and guides' controllers, and
// the favourites made from their requests, articles and states: apart from
// Favori.cpp, whose items and JSON forms need no window controller, so that
// the readers of the favourites file can be built without them.

#include "Quorvel/favourites-model/Favori.h"

#include <memory>

#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/dictionaries/CtrlGuides.h"
#include "Quorvel/dictionaries/EtatGuides.h"
#include "Quorvel/dictionaries/EtatRecherche.h"
#include "Quorvel/dictionaries/RequeteBibliotheque.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "libparlance/results/RechercheGuidesPropositions.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/types/InterfaceRovavo.h"

// The cast from void * checks nothing, so the pointer must have been a CtrlBibliotheque * when it
// was converted. The opening is settled in two steps: the stored fragment is tried against the
// engine, then a single request is built from whichever of fragment or written form remains
// usable.
void MotFavori::Ouvre(void *controleur) const
{
    auto *ctrl = static_cast<CtrlBibliotheque *>(controleur);
    if (ctrl == nullptr)
        return;
    // The favourite's own context comes first and the controller's stands in when it is null. With
    // neither, the engine is not asked and the written form is searched.
    ContextePerso const *perso = contexte != nullptr ? contexte : ctrl->DonneContextePerso();
    // The stored fragment names the entry while the engine still knows it;
    // otherwise the written form is searched, so that a word whose entry
    // changed with a new module still opens.
    bool motValide = false;
    if (perso != nullptr && !fragment.EstVide()) {
        if (std::unique_ptr<InterfaceRovavo> const interface = InterfaceRovavo::CreeInstanceUnique(*perso)) {
            // This word serves the validity test alone: the request below is built from the
            // fragment, not from it. Being declared after the engine instance, it is destroyed
            // before it.
            std::unique_ptr<InterfaceRovavo_MotResultat> mot(
                interface->MotResultatAvecFragmentEncoday(fragment, nullptr, false, false));
            motValide = mot != nullptr && interface->VerifieValiditeMotResultatEtVideSinon(mot.get());
        }
    }
    RequeteBibliotheque requete =
        motValide ? RequeteBibliotheque::PourFragment(fragment) : RequeteBibliotheque(graphie, langue, 0, true);
    // Set on both forms of request, and before the launch, so that the word opens in the work it
    // was kept from.
    requete.MetsTypeOuvrage(ouvrage);
    ctrl->LanceRequete(requete);
}

void ResultatFavori::Ouvre(void *controleur) const
{
    auto *ctrl = static_cast<CtrlBibliotheque *>(controleur);
    if (ctrl == nullptr)
        return;
    // Only the near-words kind passes 1. The multi-word and wildcard kinds both pass 0, so their
    // openings differ by headword and language alone.
    ctrl->LanceRequete(RequeteBibliotheque(vedette, langue, typeResultat == kResultatFavoriMotsProches ? 1 : 0, false));
}

void ResultatMulticritereFavori::Ouvre(void *controleur) const
{
    auto *ctrl = static_cast<CtrlBibliotheque *>(controleur);
    if (ctrl == nullptr || !critere)
        return;
    // The request receives a clone because the favourite's criterion is held by shared pointer: a
    // change made through the request must not reach the stored item.
    ctrl->LanceRequete(RequeteBibliotheque(critere->Clone(), langue));
}

void ArticleFavori::Ouvre(void *controleur) const
{
    auto *ctrl = static_cast<CtrlGuides *>(controleur);
    if (ctrl == nullptr)
        return;
    // Language and number are enough to find the article; the stored title and guide name play no
    // part in opening it.
    ctrl->AfficheArticle(IdArticle(langue, noArticle), UniChaine());
}


// The order of the tests decides the kind. With an engine word, near words win over the format
// bit, and a plain word comes last. Without one, wildcards win over a criterion, and a criterion
// over near words. For example, MotsProches at 1 on a word that also has bit 0x200 gives
// kResultatFavoriMotsProches.
FavoriPtr CreeFavoriPourRequete(ContextePerso &contexte, RequeteBibliotheque const &requete, int composant,
                                int ouvrage)
{
    if (!requete.EstValide(contexte))
        return nullptr;
    std::shared_ptr<InterfaceRovavo_MotResultat> const mot = requete.DonneMotResultat(contexte);
    eLangue const langue = requete.DonneLangue();
    if (mot) {
        if (requete.MotsProches != 0)
            return std::make_shared<ResultatFavori>(&contexte, mot->ChaineMot(), kResultatFavoriMotsProches, langue);
        if ((mot->MasqueFormat() & 0x200u) != 0)
            return std::make_shared<ResultatFavori>(&contexte, mot->ChaineMot(), kResultatFavoriMultimot, langue);
        // The only branch that uses composant and ouvrage; the result kinds drop them. The cast is
        // unchecked, so the caller must pass an eComposantFavori value.
        return std::make_shared<MotFavori>(&contexte, *mot, static_cast<eComposantFavori>(composant), ouvrage);
    }
    UniChaine const &vedette = requete.DonneVedette();
    if (InterfaceRovavo::VedetteContientJokers(vedette))
        return std::make_shared<ResultatFavori>(&contexte, vedette, kResultatFavoriAvecVariables, langue);
    if (std::shared_ptr<CritereRechercheAvancee> const critere = requete.DonneCritere())
        return std::make_shared<ResultatMulticritereFavori>(&contexte, critere, langue);
    // Near words asked for a headword that gave no engine word: the request's own text is kept
    // instead of the word's.
    if (requete.MotsProches != 0)
        return std::make_shared<ResultatFavori>(&contexte, vedette, kResultatFavoriMotsProches, langue);
    return nullptr;
}

FavoriPtr CreeFavoriPourArticle(ContextePerso *contexte, IdArticle const &id, CtrlGuides const *)
{
    if (id.langue != eLangue::Francais && id.langue != eLangue::Anglais)
        return nullptr;
    ArborescenceGuide *const arbre = ArborescenceGuide::DonneArborescence(id.langue);
    if (arbre == nullptr)
        return nullptr;
    // Stays empty when the language has no title search, and the article favourite is made all the
    // same. Its headword is this title, so RetireFavorisSansVedette would then filter it out.
    UniChaine titre;
    if (RechercheGuidesPropositions *recherche = RechercheGuidesPropositions::DonneRechercheGuidesPropositions(id.langue))
        titre = recherche->DonneTitrePourRegle(id.noArticle);
    return std::make_shared<ArticleFavori>(contexte, id.langue, id.noArticle, titre, arbre->DonneNomGuide(id.noArticle));
}

FavoriPtr CreeFavoriPourEtat(ContextePerso &contexte, EtatAbstrait const &etat)
{
    if (auto const *guides = dynamic_cast<EtatGuides const *>(&etat))
        return CreeFavoriPourArticle(&contexte, guides->IdArticle, nullptr);
    // The state's own language reading may look the word up: on a copy, so
    // that the caller's state stays as it was.
    std::unique_ptr<EtatAbstrait, void (*)(EtatAbstrait *)> copie(etat.Clone(), [](EtatAbstrait *e) {
        // The clone is given back through Libere, not delete, on every way out of the function.
        if (e != nullptr)
            e->Libere();
    });
    if (!copie)
        return nullptr;
    if (auto const *recherche = dynamic_cast<EtatRecherche const *>(&etat)) {
        std::shared_ptr<CritereRechercheAvancee> const critere = recherche->DonneCritere();
        if (!critere)
            return nullptr;
        // The criterion is read from the caller's state, but the language from the copy, since
        // that reading is the one that may alter a state.
        RequeteBibliotheque const requete(critere, copie->DonneLangue(contexte));
        return CreeFavoriPourRequete(contexte, requete, 0, etat.TypeDictionnaire);
    }
    RequeteBibliotheque const requete(contexte, UniChaine(), *copie);
    return CreeFavoriPourRequete(contexte, requete, 0, etat.TypeDictionnaire);
}
