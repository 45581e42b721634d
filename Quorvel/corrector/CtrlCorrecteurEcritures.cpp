// Writing changes into the document and into the corrector's window. The
// document is always written first, through the corrector's record of its
// zone, which checks that the host still holds the text the corrector saw;
// the window follows only once the document took the change.

#include <exception>
#include <vector>

#include "Quorvel/application-core/ExceptionDecalage.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/application-core/ZoneDeTexte.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "libappgui/gui/PatienceSynchro.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/composites/DAlerte.h"

namespace {

// The insertion kinds a zone knows; any other value is the default.
int GenreInsertion(int genre) { return genre == 1 || genre == 2 ? genre : 0; }

// The code of a failure that is no refusal of the document.
constexpr int kCodeErreurAutre = 1;

} // namespace

void CtrlCorrecteur::MontreAlerte(DAlerteInfo const &alerte) const
{
    DAlerteInfo titree(alerte.DonneType(), alerte.DonneMessage(), alerte.DonneExplication(), titre);
    DAlerte(fenetre != nullptr ? fenetre->DonneFenetreParente() : nullptr, titree);
}

bool CtrlCorrecteur::EcrisCorrectionDansTexteur(int zone, int debut, int fin, UniChaine const &texte, bool plusieurs,
                                                int genre, int *code, std::vector<DAlerteInfo> *alertes)
{
    StDrapeauSauve ecriture(ecritureEnCours, true);
    derniereEcritureDecalee = false;
    if (!plusieurs) {
        // A single correction shows the wait indicator, however briefly.
        StPatienceSynchro patience(fenetre != nullptr ? fenetre->DonneFenetreParente() : nullptr);
    }
    if (zone < 0 || static_cast<std::size_t>(zone) >= zonesTexte.size() ||
        zonesTexte[static_cast<std::size_t>(zone)] == nullptr)
        return false;
    bool const lot = code != nullptr && alertes != nullptr;
    auto const refuse = [&](nbk::exceptions::Exception const &e, int codeErreur) {
        DAlerteInfo const alerte(DAlerteInfo::kErreur, e.Message(), e.Explication(), titre);
        if (lot) {
            *code = codeErreur;
            alertes->push_back(alerte);
        } else {
            MontreAlerte(alerte);
        }
    };
    try {
        zonesTexte[static_cast<std::size_t>(zone)]->RemplaceIntervalle(debut, fin, texte, plusieurs,
                                                                       GenreInsertion(genre), false);
    } catch (ExceptionTraiteDetection const &e) {
        derniereEcritureDecalee = e.DonneType() == ExceptionDecalage::kTypeTraitement;
        refuse(e, e.DonneType());
        return false;
    } catch (nbk::exceptions::Exception const &e) {
        refuse(e, kCodeErreurAutre);
        return false;
    } catch (std::bad_alloc const &) {
        throw;
    } catch (...) {
        if (lot)
            *code = kCodeErreurAutre;
        return false;
    }
    if (fenetre != nullptr)
        fenetre->ActualiseVueMultiDoc();
    return true;
}

bool CtrlCorrecteur::EcrisReformulationDansTexteur(int zone, int debut, int fin, UniChaine const &texte,
                                                   std::optional<nbk::ChaineN> const &texteOrigine)
{
    StDrapeauSauve ecriture(ecritureEnCours, true);
    StPatienceSynchro patience(fenetre != nullptr ? fenetre->DonneFenetreParente() : nullptr);
    if (zone < 0 || static_cast<std::size_t>(zone) >= zonesTexte.size() ||
        zonesTexte[static_cast<std::size_t>(zone)] == nullptr)
        return false;
    try {
        if (texteOrigine) {
            UniChaine const hote(texteOrigine->Prete());
            zonesTexte[static_cast<std::size_t>(zone)]->RemplaceIntervalleTexteHote(debut, fin, texte, &hote, false, 1);
        } else {
            zonesTexte[static_cast<std::size_t>(zone)]->RemplaceIntervalle(debut, fin, texte, false, 1, false);
        }
    } catch (std::bad_alloc const &) {
        throw;
    } catch (...) {
        return false;
    }
    return true;
}

bool CtrlCorrecteur::RemplaceDansFenetre(int debut, int fin, UniChaine const &texte, bool optionFenetre,
                                         bool optionReformulation)
{
    return RemplaceDansFenetreZone(-1, debut, fin, texte, optionFenetre, optionReformulation);
}

bool CtrlCorrecteur::RemplaceDansFenetreZone(int zone, int debut, int fin, UniChaine const &texte, bool optionFenetre,
                                             bool)
{
    // Another document of a folder is not in the window: it takes the change
    // when it is shown again.
    if (estMultiDocument && zone != -1 && zone != documentCourant)
        return true;
    if (fenetre == nullptr)
        return false;
    if (debut < 0 || fin < debut || fin > fenetre->DonneLongueurTexte())
        return false;
    // A batch that replaces through the window as a user edit must see that
    // edit reach the document; one refused or not written is a failed group.
    bool const lot = optionFenetre && occupay && remplacementEnLot;
    try {
        StDrapeauSauve selection(selectionEnCours, true);
        StDrapeauSauve interne(modificationInterne, true);
        StDrapeauSauve ecritureLot(ecritureLotEnCours, lot);
        ecritureLotEcrite = false;
        ecritureLotRefusee = false;
        fenetre->RemplaceIntervalle(debut, fin, texte, optionFenetre);
    } catch (std::bad_alloc const &) {
        throw;
    } catch (...) {
        return false;
    }
    if (!lot || ecritureLotEcrite)
        return true;
    // Not written back: a view that refused the edit put its text back; a
    // window that takes programmatic changes only shows the new text.
    return !ecritureLotRefusee && fenetre->DonneTexte(debut, debut + static_cast<int>(texte.Longueur())) == texte;
}

void CtrlCorrecteur::DecaleAffichagesSuivants(Affichage const *affichage, int delta)
{
    if (affichage == nullptr || delta == 0 || affichage->rangAffiche < 0)
        return;
    uint64_t const n = affichagesAffiches.Taille();
    for (uint64_t i = static_cast<uint64_t>(affichage->rangAffiche) + 1; i < n; ++i)
        affichagesAffiches[i]->Decale(delta, false);
}

void CtrlCorrecteur::RelisApresEcritureNonReflechie(int *code, std::vector<DAlerteInfo> *alertes)
{
    DAlerteInfo const alerte(
        DAlerteInfo::kErreur, UniChaine(TraduisTexteQuorvel("Quorvel n’a pas pu afficher la correction dans sa fenêtre.")),
        UniChaine(TraduisTexteQuorvel(
            "Le document a été relu : le texte du correcteur est de nouveau celui du document.")),
        titre);
    if (code != nullptr && alertes != nullptr) {
        *code = ExceptionDecalage::kTypeTraitement;
        alertes->push_back(alerte);
    } else {
        MontreAlerte(alerte);
    }
    // Every display is shown again from the engine's sentences, which hold
    // the document's text.
    ResynchroniseAffichages(4);
}
