// The corrector's side of ignored detections: the engine keeps them under
// their sentence's text, so that a new analysis of the sentence, an edit
// elsewhere or a saved state read again finds them ignored still.

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

bool CtrlCorrecteur::DonneDetectionIgnoree(Detection const &detection, DetectionIgnoree &ignoree,
                                           nbk::ChaineN &textePhrase)
{
    Affichage const *affichage = detection.DonneAffichage();
    Filtre const *filtre = detection.DonneFiltre();
    if (affichage == nullptr || affichage->DonnePhrase() == nullptr || filtre == nullptr)
        return false;
    int debut = 0;
    int fin = 0;
    detection.DonnePositionsAbsolues(debut, fin);
    ignoree = DetectionIgnoree(debut, fin, filtre->DonneId());
    // The engine files sentence states under their text without the
    // blanks around it.
    if (auto const *impl = dynamic_cast<PhraseImpl const *>(affichage->DonnePhrase()))
        textePhrase = impl->DonneTexteTexteur(false);
    else
        textePhrase = affichage->DonnePhrase()->DonneTexteTexteur();
    return true;
}

void CtrlCorrecteur::AjouteDetectionIgnoree(Detection const &detection)
{
    ignoreesModifiees = true;
    Affichage::NoteChangementEtats();
    DetectionIgnoree ignoree;
    nbk::ChaineN texte;
    if (ctrlCorr != nullptr && DonneDetectionIgnoree(detection, ignoree, texte) &&
        !ctrlCorr->EstDetectionIgnoree(ignoree, texte))
        ctrlCorr->AjouteDetectionIgnoree(ignoree, texte);
}

void CtrlCorrecteur::RetireDetectionIgnoree(Detection const &detection)
{
    ignoreesModifiees = true;
    Affichage::NoteChangementEtats();
    DetectionIgnoree ignoree;
    nbk::ChaineN texte;
    if (ctrlCorr != nullptr && DonneDetectionIgnoree(detection, ignoree, texte))
        ctrlCorr->RetireDetectionIgnoree(ignoree, texte);
}

bool CtrlCorrecteur::EstDetectionIgnoreeEnregistree(Detection const &detection) const
{
    DetectionIgnoree ignoree;
    nbk::ChaineN texte;
    return ctrlCorr != nullptr && DonneDetectionIgnoree(detection, ignoree, texte) &&
           ctrlCorr->EstDetectionIgnoree(ignoree, texte);
}

// ---- Every typography detection at once ----

namespace {

bool EstDeTypographie(Filtre const *filtre)
{
    for (Filtre const *f = filtre; f != nullptr; f = f->DonneParent())
        if (f == Prisme::FiltreCorrTypo())
            return true;
    return false;
}

// Hands the typography detections of the shown displays that allow the
// command to f, in text order, until f answers false.
template <typename F>
void PourChaqueDetectionTypographie(CtrlCorrecteur const &ctrl, eCommandesCorrecteur genre, F &&f)
{
    auto const retenue = [genre](Detection const *d) {
        return d != nullptr && EstDeTypographie(d->DonneFiltreDetection()) && d->PermetCommande(genre);
    };
    for (Affichage *affichage : ctrl.affichagesAffiches) {
        // A display moved by a correction before it waits only to be taken
        // up again from the analysis it holds: its rows are still its own.
        if (!affichage->AnalyseEnUsage())
            continue;
        for (auto const &record : affichage->DonneJetons())
            for (Detection *d : record->DonneDetections())
                if (retenue(d) && !f(d))
                    return;
        for (Detection *d : affichage->DonneDetectionsPrisme())
            if (retenue(d) && !f(d))
                return;
    }
}

} // namespace

std::vector<Affichage::ElementCommande> CtrlCorrecteur::DonneDetectionsTypographie(eCommandesCorrecteur genre) const
{
    std::vector<Affichage::ElementCommande> cibles;
    PourChaqueDetectionTypographie(*this, genre, [&cibles](Detection *d) {
        cibles.push_back({d, false});
        return true;
    });
    return cibles;
}

bool CtrlCorrecteur::ADetectionTypographie(eCommandesCorrecteur genre) const
{
    // The commands are refreshed at every step through the text: the first
    // match is enough, and nothing is collected.
    bool trouvee = false;
    PourChaqueDetectionTypographie(*this, genre, [&trouvee](Detection *) {
        trouvee = true;
        return false;
    });
    return trouvee;
}

void CtrlCorrecteur::CorrigeToutTypographie()
{
    TraiteCommandeSurElements(kOrigineMenus, DonneDetectionsTypographie(cmdCorriger), false, cmdCorriger, 3);
}

void CtrlCorrecteur::RetablisToutTypographie()
{
    TraiteCommandeSurElements(kOrigineMenus, DonneDetectionsTypographie(cmdRetablir), false, cmdRetablir, 3);
}
