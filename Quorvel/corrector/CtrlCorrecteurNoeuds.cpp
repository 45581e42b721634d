// The controller's side of the detections list: the roots, section titles,
// language groups and readability rows it creates on demand and owns, the check
// states of the prisms and the texts the section titles ask of it.

#include <algorithm>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/correction-zone/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/ElementsStructureLDD.h"
#include "libparlance/personal/ContextePerso.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/prisms/TextesFiltres.h"

namespace {

bool EstLangueDeGroupe(eLangue langue) { return langue == eLangue::Francais || langue == eLangue::Anglais; }

} // namespace

ElementLDDParent *CtrlCorrecteur::DonneNoeudPrisme(Filtre const *prisme, eLangue langueNoeud)
{
    if (prisme == nullptr || !prisme->EstValide())
        return nullptr;
    // Merged language and typography: every typography sub-prism shares one section.
    if (langueEtTypoFusionnees && prisme->DonneParent() == Prisme::FiltreCorrTypo())
        prisme = Prisme::FiltreTypoTypographie();
    Filtre const *principal = prisme->DonneFiltrePrincipal();
    if (principal == nullptr)
        return nullptr;

    ElementLDDParent *noeud = nullptr;
    auto const trouve = noeudsPrismes.find(prisme->DonneId());
    if (trouve != noeudsPrismes.end()) {
        noeud = trouve->second;
    } else if (principal == prisme) {
        auto *racine = new ElementLDDRacine(this, prisme);
        noeudsPrismes.emplace(prisme->DonneId(), racine);
        if (prisme->EstFiltreDeStyle() && prisme->DonneParent() != nullptr && prisme->DonneParent() != prisme)
            if (ElementLDDParent *noeudParent = DonneNoeudPrisme(prisme->DonneParent(), eLangue::Invalide))
                noeudParent->AjouteEnfant(racine);
        noeud = racine;
    } else if (prisme->DonneParent() == principal) {
        Filtre const *parentPrisme = principal;
        if (langueEtTypoFusionnees && prismeCourant != nullptr &&
            prismeCourant->DonneFiltrePrincipal() == Prisme::FiltreCorrLangueEtTypographie() &&
            parentPrisme->ModeCorrection())
            parentPrisme = Prisme::FiltreCorrLangueEtTypographie();
        ElementLDDParent *noeudParent = DonneNoeudPrisme(parentPrisme, eLangue::Invalide);
        auto *section = new ElementLDDTitreDeSection(this, prisme);
        noeudsPrismes.emplace(prisme->DonneId(), section);
        if (parentPrisme->TronqueDetections())
            section->MetsModeTroncage(ElementLDDParent::kTronque);
        if (noeudParent != nullptr)
            noeudParent->AjouteEnfant(section);
        noeud = section;
    } else {
        // Prisms below a section have no row of their own.
        return nullptr;
    }
    if (trouve == noeudsPrismes.end() && prisme == Prisme::FiltreStyleLisibilite() &&
        sectionIndicesLisibilite == nullptr && Prisme::FiltreIndicesDeLisibilite() != nullptr) {
        sectionIndicesLisibilite = new ElementLDDTitreDeSection(this, Prisme::FiltreIndicesDeLisibilite());
        noeud->AjouteEnfant(sectionIndicesLisibilite);
        for (int indice = 0; indice < ElementLDDIndiceLisibilite::kNbIndices; ++indice) {
            lignesIndicesLisibilite.push_back(new ElementLDDIndiceLisibilite(this, indice));
            sectionIndicesLisibilite->AjouteEnfant(lignesIndicesLisibilite.back());
        }
    }

    if (principal == prisme || !EstLangueDeGroupe(langueNoeud))
        return noeud;
    std::pair<uint64_t, int32_t> const cle(noeud->DonneNumeroCreation(), static_cast<int32_t>(langueNoeud));
    auto const groupe = noeudsLangues.find(cle);
    if (groupe != noeudsLangues.end())
        return groupe->second;
    auto *regroupement = new ElementLDDRegroupementLangue(langueNoeud);
    noeudsLangues.emplace(cle, regroupement);
    regroupement->MetsRangTri(langueNoeud == langue ? 0 : static_cast<int>(langueNoeud) + 1);
    regroupement->MetsModeTroncage(noeud->DonneModeTroncage() != ElementLDDParent::kSansTroncage
                                       ? ElementLDDParent::kTronque
                                       : ElementLDDParent::kSansTroncage);
    noeud->AjouteEnfant(regroupement);
    return regroupement;
}

uint8_t &CtrlCorrecteur::DonneEtatCochePrisme(IdPrisme id)
{
    auto trouve = etatsCochePrismes.find(id);
    if (trouve != etatsCochePrismes.end())
        return trouve->second;
    Filtre const *prisme = FiltrePourId(id);
    bool const coche = prisme != nullptr && (prisme->EstReglage() || prisme->EstSectionAvecCaseACocher());
    return etatsCochePrismes.emplace(id, coche ? 1 : 0).first->second;
}

void CtrlCorrecteur::MetsEtatCochePrisme(IdPrisme id, bool coche) { DonneEtatCochePrisme(id) = coche ? 1 : 0; }

bool CtrlCorrecteur::MontreFiltre(Filtre const *prisme)
{
    if (prisme == nullptr || !prisme->EstValide())
        return false;
    if (contextePerso != nullptr && !prisme->FiltreEtAncetresActifs(*contextePerso))
        return false;
    return !prisme->EstSectionAvecCaseACocher() || DonneEtatCochePrisme(prisme->DonneId()) != 0;
}

bool CtrlCorrecteur::PrismeCourantAffichePourcentage() const
{
    Filtre const *principal = prismeCourant != nullptr ? prismeCourant->DonneFiltrePrincipal() : nullptr;
    return principal != nullptr && principal->AffichePourcentage();
}

UniChaine CtrlCorrecteur::DonneTextePourcentage(Filtre const *prisme, int nombre) const
{
    int64_t total = 0;
    switch (prisme != nullptr ? prisme->DonneDenominateurPourPct() : kDenomPctAucun) {
    case kDenomPct1:
        total = statistiquesTotaux.nbMots;
        break;
    case kDenomPct2:
        total = statistiquesTotaux.denominateurCategPrincipale;
        break;
    case kDenomPct3:
        total = statistiquesTotaux.denominateurVerbe;
        break;
    default:
        break;
    }
    double fraction = total <= 0 ? 0.0 : static_cast<double>(std::max(nombre, 0)) / static_cast<double>(total);
    fraction = std::min(fraction, 1.0);
    DLocale const locale = contextePerso != nullptr ? contextePerso->DonneLocale() : DonneLocaleApplication();
    return UniChaine::DonnePourcentageFormatay(DonneContexteLocalisationApplication(), locale, fraction, 1, false);
}

UniChaine CtrlCorrecteur::DonneTexteIndiceLisibilite(int indice)
{
    if (indice < 0 || indice >= ElementLDDIndiceLisibilite::kNbIndices)
        return {};
    if (indicesLisibiliteACalculer && ctrlCorr != nullptr) {
        indicesLisibilite.clear();
        ctrlCorr->CalculeIndicesDeLisibilite(indicesLisibilite);
        indicesLisibiliteACalculer = false;
    }
    if (static_cast<size_t>(indice) >= indicesLisibilite.size())
        return {};
    DLocale const locale = contextePerso != nullptr ? contextePerso->DonneLocale() : DonneLocaleApplication();
    return UniChaine::DonneNombreFormatay(locale, indicesLisibilite[static_cast<size_t>(indice)], 1, false);
}

void CtrlCorrecteur::RecalculeEtRechoisitPrisme(bool)
{
    // The sections' counts depend on the check states: every tree is counted
    // again when it is next read.
    for (auto const &[id, noeud] : noeudsPrismes)
        if (noeud->DonneParent() == nullptr)
            noeud->InvalideTout();
    if (listeAJour && fenetre != nullptr)
        fenetre->ActualiseListeDetections();
}

void CtrlCorrecteur::BasculeTroncage(ElementLDDParent *parent)
{
    if (parent == nullptr)
        return;
    if (parent->DonneModeTroncage() == ElementLDDParent::kTronque)
        parent->MetsModeTroncage(ElementLDDParent::kDeploye);
    else if (parent->DonneModeTroncage() == ElementLDDParent::kDeploye)
        parent->MetsModeTroncage(ElementLDDParent::kTronque);
}

void CtrlCorrecteur::DetruisNoeuds()
{
    // Any order is safe: a deleted child leaves its (living) parent, a deleted
    // parent leaves its children detached. The maps are emptied first so that
    // no look-up during the teardown finds a deleted row.
    std::vector<ElementLDD *> lignes;
    for (auto const &[id, noeud] : noeudsPrismes)
        lignes.push_back(noeud);
    for (auto const &[cle, groupe] : noeudsLangues)
        lignes.push_back(groupe);
    for (ElementLDDIndiceLisibilite *ligne : lignesIndicesLisibilite)
        lignes.push_back(ligne);
    if (sectionIndicesLisibilite != nullptr)
        lignes.push_back(sectionIndicesLisibilite);
    noeudsPrismes.clear();
    noeudsLangues.clear();
    lignesIndicesLisibilite.clear();
    sectionIndicesLisibilite = nullptr;
    for (ElementLDD *ligne : lignes)
        delete ligne;
}
