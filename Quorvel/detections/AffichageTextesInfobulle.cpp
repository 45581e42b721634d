// The other texts the controller asks a sentence display about a token while
// the bubble explains it: a variant occurrence's harmonised spelling, the
// text of a break, the personal-alert link, the replacement proposal, the
// setting behind an error, and the detailed analysis of the sentence.

#include <optional>
#include <vector>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/detections/VariantesLDD.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/Reglage.h"
#include "libparlance/types/ErrInfo.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/types/Correction.h"

namespace {

// Answers the controller's questions about one token without changing the display. Most answers
// start from the error entries that DonneErreursJeton gathers for the token and the list element:
// the link and setting queries keep the first entry that has what is sought, and the replacement
// query hands them all to the analysis. Breaks are answered from their own underline or from the
// engine's list of breaks. Without an analysis, the break and replacement queries give an empty
// value and the detailed analysis gives a localised message.
UniChaine VersUniChaine(nbk::ChaineN const &c) { return UniChaine(std::u16string_view(c.Prete())); }

// A setting identifier names a setting when its kind (three low bits) is set.
bool NommeUnReglage(IdReglage const &id) { return (id.DonneMot() & 0x7u) != 0; }

} // namespace

// The variant chosen as target wins; without one the majority variant is used, and without either
// the result is empty.
UniChaine Affichage::DonneGraphieOccurrence(OccVariante const *occurrence) const
{
    if (occurrence == nullptr)
        return {};
    Variante const *variante = occurrence->DonneVarianteCible();
    if (variante == nullptr)
        variante = occurrence->DonneVarianteMajoritaire();
    if (variante == nullptr)
        return {};
    return DonneGraphieVariante(occurrence, variante);
}

UniChaine Affichage::DonneTexteRupture(int jeton) const
{
    // The conditions are tested before the lookup, so a missing analysis, a missing sentence or a
    // token out of range all end in the same empty answer as a token without a break.
    AffichageJeton const *record =
        EstAnalysee() && phrase != nullptr && jeton >= 0 && jeton < nbJetons ? DonneAffichageJeton(jeton) : nullptr;
    // The break's own underline, shown or not.
    Souligne const *rupture = record != nullptr ? record->DonneSouligne(AffichageJeton::kSouligneRupture) : nullptr;
    if (rupture == nullptr)
        return {};
    return VersUniChaine(phrase->DonneGraphieOrigDeA(rupture->DonnePremierJeton(), rupture->DonneDernierJeton(), false,
                                                     false));
}

// Both output strings are written only on success. The first entry with a non-empty alert decides,
// and its second string may itself be empty.
bool Affichage::DonneParamsLienAlertePerso(int jeton, ElementLDD const *element, UniChaine &premier,
                                           UniChaine &second) const
{
    std::vector<ErrInfo *> entrees;
    DonneErreursJeton(jeton, entrees, element);
    for (ErrInfo const *e : entrees) {
        if (e == nullptr)
            continue;
        nbk::ChaineN alerte, dico;
        e->DonneParamsLienAlertePerso(alerte, dico);
        if (!alerte.EstVide()) {
            premier = VersUniChaine(alerte);
            second = VersUniChaine(dico);
            return true;
        }
    }
    return false;
}

// Returns no value when there is no analysis or the token is out of range. A null element is
// allowed: the proposal is then asked for without a context.
std::optional<ModifCorr> Affichage::DonnePropositionRemplacement(int jeton, ElementLDD const *element) const
{
    if (resAnalyse == nullptr || !EstAnalysee() || jeton < 0 || jeton >= nbJetons)
        return std::nullopt;
    std::vector<ErrInfo *> entrees;
    DonneErreursJeton(jeton, entrees, element);
    ElementLDD const *representant = element != nullptr ? element->DonneRepresentant() : nullptr;
    return resAnalyse->DonnePropositionRemplacement(jeton, entrees,
                                                    representant != nullptr ? representant->DonneContexte() : nullptr);
}

IdReglage Affichage::DonneIdReglage(int jeton, ElementLDD const *element) const
{
    std::vector<ErrInfo *> entrees;
    DonneErreursJeton(jeton, entrees, element);
    // The kind test passes over entries without a setting: a word of 8 has its three low bits
    // clear and is skipped, a word of 9 is accepted.
    for (ErrInfo const *e : entrees)
        if (e != nullptr && NommeUnReglage(e->DonneReglage()))
            return e->DonneReglage();
    return {};
}

IdReglage Affichage::DonneIdReglageRupture(int jeton) const
{
    if (resAnalyse == nullptr || !EstAnalysee() || jeton < 0 || jeton >= nbJetons)
        return {};
    std::vector<DetectPrisme *> ruptures;
    resAnalyse->DonneRuptures(ruptures);
    for (DetectPrisme const *r : ruptures) {
        if (r == nullptr || jeton < r->DonneDebut() || jeton > r->DonneFin())
            continue;
        // The first break that matches the token settles the answer, even when it has no error
        // entry and the result is empty; later breaks are not tried.
        ErrInfo const *e = r->DonneErrInfo();
        return e != nullptr ? e->DonneReglage() : IdReglage();
    }
    return {};
}

// Texts are added to the end of the caller's list, which is not emptied first. Without an analysis
// the list still receives one explanatory line, though the result is false.
bool Affichage::DonneAnalyseDetaillee(std::vector<UniChaine> &textes) const
{
    if (!EstAnalysee() || resAnalyse == nullptr) {
        textes.push_back(DonneMessage("L’analyse de cette phrase n’a pas encore été complétée."));
        return false;
    }
    return resAnalyse->DonneTexteAnalyse(textes, true);
}

// The identifier is the message's own French text, as the call above shows. The locale comes from
// the controller's context when there is one, else from the application, so a display without a
// controller can still produce messages.
UniChaine Affichage::DonneMessage(char const *identifiant) const
{
    ContextePerso const *contexte = ctrlCorrecteur != nullptr ? ctrlCorrecteur->contextePerso : nullptr;
    DLocale const locale = contexte != nullptr ? contexte->DonneLocale() : DonneLocaleApplication();
    return UniChaine(QString(LocalisateurContextuel(ChaineLocalisable(identifiant, "", "Quorvel"),
                                                    DonneContexteLocalisationApplication(), locale)));
}
