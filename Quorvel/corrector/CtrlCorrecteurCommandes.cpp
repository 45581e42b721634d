// The corrector's side of ignored detections: the engine keeps them under
// their sentence's text, so that a new analysis of the sentence, an edit
// elsewhere or a saved state read again finds them ignored still.

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/Detection.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/Phrase.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/prisms/Filtre.h"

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
    DetectionIgnoree ignoree;
    nbk::ChaineN texte;
    if (ctrlCorr != nullptr && DonneDetectionIgnoree(detection, ignoree, texte) &&
        !ctrlCorr->EstDetectionIgnoree(ignoree, texte))
        ctrlCorr->AjouteDetectionIgnoree(ignoree, texte);
}

void CtrlCorrecteur::RetireDetectionIgnoree(Detection const &detection)
{
    ignoreesModifiees = true;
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
