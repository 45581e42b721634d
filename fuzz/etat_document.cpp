// The saved correction state of a document: the stored form read with and
// without the per-zone flag (the first byte chooses), then, for what reads,
// written again and read back, and used as the controller uses it.

#include <memory>
#include <string>
#include <vector>

#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/corrector/EtatDocumentCorrection.h"
#include "libparlance/types/IdPrisme.h"

namespace {

// Seeds and fuzzed inputs share one layout, a flag byte followed by the bytes EcrisEtatDocument
// produces. The flag's low bit goes to MetsLanguesParZone before either read, so that the first
// read and the reread work in the same mode. A refusal of the input ends the run quietly, while an
// EtatDocumentIllisible on the state's own output traps. Only after the two states' counts have
// been compared is the first one queried and given new texts.
nbk::ChaineN T(char16_t const *texte)
{
    return nbk::ChaineN(texte);
}

// The key is computed from the sentence's text, so the text passed here must be the one given to
// ForceLangueIntervallePhrase. P(3, 2, u"The end.") is offset 3 in the sentence of rank 2.
PositionTexte P(int32_t decalage, uint32_t rang, char16_t const *texte)
{
    return {decalage, rang, EtatDocumentCorrection::Cle(T(texte))};
}

// drapeau is a raw byte, 0 or 1, not a digit. The explicit size keeps zero bytes inside the
// record.
std::string Ecris(EtatDocumentCorrection const &etat, char drapeau)
{
    nbk::TamponMemoire flux;
    etat.EcrisEtatDocument(flux);
    return std::string(1, drapeau) +
           std::string(reinterpret_cast<char const *>(flux.PreteDonneesBrutes()), flux.Taille());
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    {
        EtatDocumentCorrection etat(eLangue::Francais);
        etat.MetsAJourTextes({T(u"Le chat dort."), T(u"Il fait beau."), T(u"The end."), T(u"Fin.")});
        DetectionIgnoree const d{3, 7, IdPrisme(ePrismeLingErreurs)};
        etat.AjouteDetectionIgnoree(d, T(u"Le chat dort."));
        // The same detection on the same sentence a second time, for the duplicate case.
        etat.AjouteDetectionIgnoree(d, T(u"Le chat dort."));
        etat.AjouteDetectionIgnoree({0, 2, IdPrisme(ePrismeTypoEspaces)}, T(u"Il fait beau."));
        // Ranks count from zero in the list given to MetsAJourTextes: "The end." is 2, "Fin." is
        // 3.
        etat.ForceLangueIntervallePhrase(T(u"The end."), P(0, 2, u"The end."), P(3, 2, u"The end."),
                                         eLangue::Anglais);
        etat.ForceLangueIntervallePhrase(T(u"Fin."), P(1, 3, u"Fin."), P(3, 3, u"Fin."), eLangue::Autre);
        graines.push_back(Ecris(etat, 0));
    }
    {
        EtatDocumentCorrection etat;
        // Must agree with the flag byte 1 given to Ecris below, or the seed would be read in
        // another mode than its own.
        etat.MetsLanguesParZone(true);
        etat.MajCheminsDocuments({{0, T(u"/doc/a.txt")}, {1, T(u"/doc/« b ».txt")}});
        std::vector<std::shared_ptr<Phrase>> const aucune;
        etat.ForceLangue(eLangue::Anglais, 0, aucune);
        // Index 2 is beyond the two paths declared above, 0 and 1.
        etat.ForceLangue(eLangue::Francais, 2, aucune);
        graines.push_back(Ecris(etat, 1));
    }
    graines.push_back(Ecris(EtatDocumentCorrection(), 0));
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    if (taille == 0)
        return 0;
    bool const parZone = (donnees[0] & 1) != 0;
    // With a single input byte, donnees + 1 is one past the end, which is allowed because the
    // length is then 0.
    nbk::TamponMemoire flux(reinterpret_cast<char *>(const_cast<uint8_t *>(donnees + 1)), taille - 1, false);
    EtatDocumentCorrection lu;
    lu.MetsLanguesParZone(parZone);
    try {
        if (!lu.LisEtatDocument(flux))
            return 0;
    } catch (EtatDocumentIllisible const &) {
        return 0;
    }

    nbk::TamponMemoire ecrit;
    lu.EcrisEtatDocument(ecrit);
    // Writing leaves the position after the data, so the reader needs it back at the start.
    ecrit.PositionneAuDebut();
    EtatDocumentCorrection relu;
    relu.MetsLanguesParZone(parZone);
    try {
        relu.LisEtatDocument(ecrit);
    } catch (EtatDocumentIllisible const &) {
        __builtin_trap(); // what the writer wrote must read back
    }
    if (relu.NbDetectionsIgnorees() != lu.NbDetectionsIgnorees() ||
        relu.NbPhrasesAvecLanguesForcees() != lu.NbPhrasesAvecLanguesForcees())
        __builtin_trap();

    // The controller's uses of a taken state: look-ups, then a new sentence list
    // that moves the records of the texts it held.
    std::vector<nbk::ChaineN> textes;
    for (auto const &[cle, maillon] : lu.DonneMaillons()) {
        // A link may carry no state, and its text can only be reached through one.
        if (maillon.etat) {
            nbk::ChaineN const &texte = maillon.etat->texte;
            lu.DonneLanguesForceesPhrase(texte);
            lu.DonneLanguesIntervallePhrase(texte, 0, {0, 0, cle}, {static_cast<int32_t>(texte.Longueur()), 0, cle});
            // The suffix makes each new text differ from the one it comes from: "Fin." gives "Fin.
            // x". The list is applied after the loop, so the links are not changed while they are
            // walked.
            textes.push_back(texte + T(u" x"));
        }
        // Tested after the addition, so at most 65 texts are kept, which bounds the work for one
        // input.
        if (textes.size() > 64)
            break;
    }
    lu.DonneLangue(0);
    lu.MetsAJourTextes(textes);
    lu.EstASauver();
    return 0;
}
