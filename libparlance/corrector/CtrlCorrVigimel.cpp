/*
 * Checks a message in up to two passes over the same controller: a quick one that measures the
 * languages, then a full one if the active languages fill enough of the text. FinPhrase adds
 * detections as sentences end, and the controller's alerts are merged once more after the full
 * pass, both masked by demandees. DetecteLangueInactive relies on the shares, main language and
 * samples left by AnalyseTexte, so it must run after it. The mutex guards resultats against the
 * worker callbacks.
 */
#include "libparlance/corrector/CtrlCorrVigimel.h"

#include <optional>

#include "libcorekit/settings/Reglage.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributs.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/corrector/AnalyseurML.h"
#include "libparlance/corrector/TexteACorriger.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/results/ResAnalyse.h"

namespace {

constexpr uint32_t kFrancaisEtAnglais =
    (1u << static_cast<int>(eLangue::Francais)) | (1u << static_cast<int>(eLangue::Anglais));
// Below this share (percent) of active languages, only the quick pass runs.
constexpr double kPartMinLanguesTraitees = 15.0;
// The share (percent) from which a language that is not active is reported.
constexpr double kPartMinLangueInactive = 40.0;
constexpr char16_t kSautDePage = u'\f';

// A missing setting counts as a refusal.
bool Permet(Reglage const *reglage)
{
    return reglage != nullptr && reglage->OnAfficheDetection(true);
}

} // namespace

ResultatsVigimel::ResultatsVigimel() = default;
ResultatsVigimel::ResultatsVigimel(ResultatsVigimel const &) = default;
ResultatsVigimel::ResultatsVigimel(ResultatsVigimel &&) noexcept = default;
ResultatsVigimel &ResultatsVigimel::operator=(ResultatsVigimel const &) = default;
ResultatsVigimel &ResultatsVigimel::operator=(ResultatsVigimel &&) noexcept = default;
ResultatsVigimel::~ResultatsVigimel() = default;

CtrlCorrVigimel::CtrlCorrVigimel(ContextePerso &contexte_)
    : partsLangues(4, 0.0), echantillonsLangues(4), contexte(contexte_), prefs(contexte_.DonnePrefs())
{
    // No error table is passed, so failure throws and ctrl is used below without a null test.
    ctrl.reset(CtrlCorr::CreeInstance(contexte, this, eLangue::Invalide, nullptr));
    // The message is not in a text processor: no fine or non-breaking space, no
    // line break in corrections.
    ctrl->MetsCapacitesTexteur(false, false, false, false);
    ctrl->MetsLanguesActives(kFrancaisEtAnglais);
}

CtrlCorrVigimel::~CtrlCorrVigimel() = default;

// Clears the bits whose setting refuses them. kLangueInactive has no setting here and passes
// through: kTypo with kLangueInactive, typography refused, leaves kLangueInactive alone.
uint32_t CtrlCorrVigimel::DemandeesPermises(uint32_t demande) const
{
    ReglagesLing const &reglages = contexte.DonneReglagesLing();
    if (!Permet(reglages.ReglageVigimelCorrection()))
        demande &= ~kLangue;
    if (!Permet(reglages.ReglageVigimelTypo()))
        demande &= ~kTypo;
    if (!Permet(reglages.ReglageVigimelPiecesJointes()))
        demande &= ~kPiecesJointes;
    if (!Permet(reglages.ReglageVigimelTonVexant()))
        demande &= ~kTonVexant;
    return demande;
}

ResultatsVigimel CtrlCorrVigimel::DonneDetectionsVigimel(TexteAttribue const &texte, uint32_t demande,
                                                         uint32_t attendu)
{
    {
        // Held only for the setup: the callbacks take this mutex during the analysis, so keeping
        // it across AnalyseTexte would block them.
        nbk::StVerrouilleDMutex verrou(&mutex);
        resultats = ResultatsVigimel();
        ctrl->MetsAnalyseVigimelActive(true);
        // AnalyseTexte may switch simple mode on, so an earlier check on this object must not
        // leave it set.
        ctrl->MetsCorrectionSimple(false);
        demandees = DemandeesPermises(demande);
        if (demandees == 0)
            return resultats;
        // An awaited set that shares nothing with what is still requested would
        // stop the analysis at its first sentence and skip the requested
        // checks: then every requested kind is awaited.
        attendues = (attendu & demandees) != 0 ? attendu & demandees : demandees;
    }
    AnalyseTexte(texte);
    if ((demandees & kLangueInactive) != 0)
        DetecteLangueInactive();
    nbk::StVerrouilleDMutex verrou(&mutex);
    return resultats;
}

void CtrlCorrVigimel::AnalyseTexte(TexteAttribue const &texte)
{
    std::unique_ptr<AnalyseurML> analyseurs;
    if (prefs.AnalyseurMonofil())
        analyseurs = std::make_unique<AnalyseurML>();

    // Cleared first, so a text without sentences leaves zero shares and DetecteLangueInactive
    // reports nothing.
    languePrincipale = 0;
    partsLangues.assign(4, 0.0);
    echantillonsLangues.assign(4, UniChaine());

    // First pass: the quick tasks only, which measure the languages.
    ctrl->MetsAnalyseVigimelSeulement(true);
    CtrlCorr::Phrases phrases;
    PrendsTexteACorriger(texte, phrases);
    if (phrases.empty()) {
        // Nothing to analyse, nothing measured.
        ctrl->Raz();
        return;
    }
    ctrl->MetsLanguesActives(prefs.LanguesActivesVigimel());
    TravailAnalyse(analyseurs.get());

    // Read before the second pass and before Raz, while the controller still holds the measures of
    // the first.
    languePrincipale = static_cast<int32_t>(ctrl->DonneLanguePrincipale());
    partsLangues = ctrl->DonnePourcentagesLangues(std::nullopt);
    echantillonsLangues = ctrl->DonneTextesSegments();

    if (ContientLangueTraitee()) {
        // Only the attachment and language checks wanted: no correction needed.
        if ((demandees & (kLangue | kTypo | kTonVexant)) == 0)
            ctrl->MetsCorrectionSimple(true);
        ctrl->MetsAnalyseVigimelSeulement(false);
        // The same sentences are analysed again without retaking the text, so their tasks have to
        // be set up anew.
        ctrl->ReinitialiseTaches();
        TravailAnalyse(analyseurs.get());
        int32_t const alertes = ctrl->DonneAlertesVigimel();
        nbk::StVerrouilleDMutex verrou(&mutex);
        resultats.Detections |= static_cast<int32_t>(static_cast<uint32_t>(alertes) & demandees);
    }
    ctrl->Raz();
}

void CtrlCorrVigimel::PrendsTexteACorriger(TexteAttribue const &texte, CtrlCorr::Phrases &phrases)
{
    TexteACorriger aCorriger(true);
    nbk::ChaineN const &chaine = texte.Chaine();
    auto const lg = static_cast<int32_t>(chaine.Longueur());
    int32_t saut = 0;
    // Only the first form feed splits. For "abc", form feed, "de", saut is 3: the leading zone is
    // "abc" and the body starts at 4 with "de". Any later form feed stays in the body.
    while (saut < lg && chaine[static_cast<std::size_t>(saut)] != kSautDePage)
        ++saut;
    if (saut < lg) {
        // The leading part may hold text quoted from an earlier message; the
        // form feed belongs to neither part.
        TexteAttribue const tete = texte.SousChaine(0, saut);
        TexteAttribue const corps = texte.SousChaine(saut + 1);
        aCorriger.Zones.emplace_back(tete, 0, tete.Longueur(), true);
        aCorriger.Zones.emplace_back(corps, 0, corps.Longueur(), false);
    } else {
        aCorriger.Zones.emplace_back(texte, 0, lg, false);
    }
    ctrl->Raz();
    ctrl->PrendsTexteACorriger(aCorriger, phrases);
}

void CtrlCorrVigimel::TravailAnalyse(AnalyseurML *analyseurs)
{
    if (analyseurs == nullptr) {
        ctrl->AnalyseEtAttendsFin(0);
        return;
    }
    // Each call runs one task in this thread; false ends the pass.
    while (ctrl->EffectueUneTache(analyseurs)) {
    }
}

bool CtrlCorrVigimel::ContientLangueTraitee() const
{
    double somme = 0.0;
    for (std::size_t n = 0; n < partsLangues.size() && n < 4; ++n)
        if (prefs.LangueEstActive(static_cast<eLangue>(n)))
            somme += partsLangues[n];
    // The shares are added up, so active languages at 8 and 7 percent reach 15 together and get
    // the full pass, though neither would alone.
    return somme >= kPartMinLanguesTraitees;
}

void CtrlCorrVigimel::DetecteLangueInactive()
{
    auto const signale = [this](int32_t langue) {
        nbk::StVerrouilleDMutex verrou(&mutex);
        resultats.Detections |= static_cast<int32_t>(kLangueInactive);
        // The language number is the bit position: language 2 sets the value 4.
        resultats.LanguesInactives |= int32_t(1) << langue;
        auto const i = static_cast<std::size_t>(langue);
        resultats.ExtraitLangueInactive = i < echantillonsLangues.size() ? echantillonsLangues[i] : UniChaine();
    };
    // An inactive main language is reported whatever its share; the 40 percent threshold applies
    // only to the loop below. Number 0 is never reported.
    if (languePrincipale != 0 && !prefs.LangueEstActive(static_cast<eLangue>(languePrincipale))) {
        signale(languePrincipale);
        return;
    }
    // At most one language is reported, the lowest number first: with 1 at 41 percent and 3 at 45,
    // both inactive, only 1 is.
    for (int32_t langue = 1; langue <= 3; ++langue) {
        auto const i = static_cast<std::size_t>(langue);
        if (!prefs.LangueEstActive(static_cast<eLangue>(langue)) && i < partsLangues.size() &&
            partsLangues[i] >= kPartMinLangueInactive) {
            signale(langue);
            return;
        }
    }
}

// ---- ClientCorr ----

bool CtrlCorrVigimel::AnalyseVigimelAFaire(eAnalyseVigimel type)
{
    auto const n = static_cast<int32_t>(type);
    // Shifting a 32-bit value by 32 or more, or by a negative count, is undefined, so such a kind
    // is refused first.
    if (n < 0 || n >= 32)
        return false;
    uint32_t const bit = uint32_t(1) << n;
    nbk::StVerrouilleDMutex verrou(&mutex);
    // A kind already found is not searched again in later sentences.
    return (demandees & bit) != 0 && (static_cast<uint32_t>(resultats.Detections) & bit) == 0;
}

bool CtrlCorrVigimel::AnalyseRapidePourPieceJointe()
{
    // The requested kinds do not change while an analysis runs.
    return demandees == kPiecesJointes;
}

void CtrlCorrVigimel::FinPhrase(Phrase *, std::shared_ptr<ResAnalyse> const &resultat)
{
    if (resultat == nullptr)
        return;
    int32_t const alertes = ctrl->DonneAlertesVigimel();
    nbk::StVerrouilleDMutex verrou(&mutex);
    uint32_t const trouvees =
        (static_cast<uint32_t>(alertes) | resultat->DonneDetectionsVigimel()) & demandees;
    resultats.Detections |= static_cast<int32_t>(trouvees);
    // Once a wording is stored, later sentences are no longer asked, so the first mention recorded
    // is kept.
    if ((demandees & kPiecesJointes) != 0 && resultats.TextePieceJointe.EstVide()) {
        UniChaine mention;
        if (resultat->MentionnePieceJointe(mention)) {
            resultats.TextePieceJointe = mention;
            resultats.Detections |= static_cast<int32_t>(kPiecesJointes);
        }
    }
    // Every awaited bit must be present: with kTypo and kPiecesJointes awaited, one alone does not
    // stop the analysis. DonneDetectionsVigimel makes attendues non-zero before analysing; zero
    // would match at the first sentence.
    if ((static_cast<uint32_t>(resultats.Detections) & attendues) == attendues)
        ctrl->ArreteAnalyse();
}
