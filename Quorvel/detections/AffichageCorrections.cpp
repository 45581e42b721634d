// A sentence display's corrections: the engine is asked for the change a
// correction makes, the controller writes it into the document and then into
// the window, and the engine's sentence and the display's records follow.
// Whatever the order of the steps, the document comes first: a change the
// document refused is never shown, and a change the window could not show is
// mended by re-reading the document.

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "Quorvel/application-core/ExceptionDecalage.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/types/Correction.h"

namespace {

// The state of a record whose ambiguous analysis the user chose.
constexpr int kEtatAmbiguiteChoisie = 6;

} // namespace

bool Affichage::AppliqueCorrection(int jeton, bool corrige, bool plusieurs,
                                   std::vector<ElementCommande> const &detections, int *code,
                                   std::vector<DAlerteInfo> *alertes)
{
    CtrlCorrecteur *ctrl = ctrlCorrecteur;
    // A sentence after an edit may still wait to be taken up again: its
    // underlines and the command the user chose come from the analysis it
    // holds, which the take-up keeps, so the correction is made with it.
    if (ctrl == nullptr || !ctrl->documentModifiable || !AnalyseEnUsage() || jeton < 0 || jeton >= nbJetons)
        return false;
    AffichageJeton *record = DonneAffichageJeton(jeton);
    PhraseImpl *impl = Impl();
    if (record == nullptr || impl == nullptr)
        return false;
    std::vector<ErrInfo *> entrees;
    int modes = 0;
    for (ElementCommande const &e : detections) {
        auto const *detection = dynamic_cast<Detection const *>(e.element);
        if (detection == nullptr)
            continue;
        record->DonneErreursPour(entrees, detection, nullptr, -1);
        if (Filtre const *filtre = detection->DonneFiltre())
            modes |= filtre->ModeCorr();
    }
    // Without a detection, the token's own underlines say what is corrected.
    if (modes == 0) {
        modes = AffichageJeton::kModeLangue | AffichageJeton::kModeTypo;
        record->DonneListesErreurs(modes, entrees, -1);
    }
    if ((modes & AffichageJeton::kModeLangue) != 0 && record->DonneEtatPourVue(modes) == kEtatAmbiguiteChoisie)
        corrige = false;

    ModifCorr const modif = resAnalyse->DonneModifCorr(jeton, modes, entrees, corrige);
    if (!modif.valide) {
        AppliqueCorrectionJeton(jeton, corrige, plusieurs, detections, modes, entrees);
        return true;
    }
    if (AnalyseEmpruntee()) {
        // The lent analysis was made on the replaced sentence, whose text is
        // kept in step here; its proposal is written over this sentence's
        // own tokens.
        if (!RemplaceTexteAffiche(modif.debutAffiche, modif.finAffiche, modif.remplacement, plusieurs, code, alertes))
            return false;
        AppliqueCorrectionJeton(jeton, corrige, plusieurs, detections, modes, entrees);
        impl->ForceRecorrection();
        ctrl->relectureApresLot = true;
        return true;
    }
    if (!modif.texteurConforme) {
        // Writing it would move characters of the document out of step with
        // the corrector's copy.
        ExceptionDecalage const decalage(plusieurs);
        DAlerteInfo const alerte(DAlerteInfo::kErreur, decalage.Message(), decalage.Explication(), UniChaine());
        if (code != nullptr && alertes != nullptr) {
            *code = decalage.DonneType();
            alertes->push_back(alerte);
        } else {
            ctrl->MontreAlerte(alerte);
        }
        return false;
    }
    int const zone = impl->IndexZone();
    if (!ctrl->EcrisCorrectionDansTexteur(zone, modif.debutTexteur, modif.finTexteur, modif.remplacement, plusieurs,
                                          static_cast<int>(modif.insertion), code, alertes)) {
        // The host's text moved under the corrector: a single correction has
        // the displays made again from what the document now holds (a batch
        // does it once, at its end).
        if (code == nullptr && ctrl->derniereEcritureDecalee)
            ctrl->ResynchroniseAffichages(0);
        return false;
    }
    bool fenetreSuit = false;
    {
        correcteur::incremental::ConteneurTexte *conteneur = ctrl->conteneurTexte;
        std::optional<correcteur::incremental::ConteneurTexte::StChangeChoixGraphie> portee;
        if (conteneur != nullptr) {
            correcteur::incremental::IterateurPhrases const it = conteneur->DonneIterateurPhrases(impl);
            if (it != conteneur->FinTexte())
                portee.emplace(*conteneur, it);
        }
        fenetreSuit = AppliqueModifCorr(modif);
        if (fenetreSuit)
            AppliqueCorrectionJeton(jeton, corrige, plusieurs, detections, modes, entrees);
    }
    if (!fenetreSuit) {
        // The document holds the change but the window does not: the window
        // is made again from the document, so that the three texts agree.
        ctrl->RelisApresEcritureNonReflechie(code, alertes);
        return false;
    }
    // The sentence's text changed: what the corrected error hid (a verb
    // agreeing with the corrected noun) is found by analysing it anew, when
    // the command ends and the document is read again.
    impl->ForceRecorrection();
    ctrl->relectureApresLot = true;
    return true;
}

void Affichage::MarqueLignesEcrites(int jeton, std::vector<Filtre const *> const &filtres, bool corrige,
                                     bool plusieurs)
{
    AffichageJeton *record = AnalyseEnUsage() ? DonneAffichageJeton(jeton) : nullptr;
    if (record == nullptr || filtres.empty())
        return;
    std::vector<ElementCommande> lignes;
    std::vector<ErrInfo *> entrees;
    int modes = 0;
    for (Detection *d : record->DonneDetections()) {
        if (d == nullptr || std::find(filtres.begin(), filtres.end(), d->DonneFiltreDetection()) == filtres.end())
            continue;
        lignes.push_back({d, false});
        record->DonneErreursPour(entrees, d, nullptr, -1);
        if (Filtre const *filtre = d->DonneFiltre())
            modes |= filtre->ModeCorr();
    }
    if (!lignes.empty())
        AppliqueCorrectionJeton(jeton, corrige, plusieurs, lignes, modes, entrees);
}

bool Affichage::RemplaceTexteAffiche(int debut, int fin, UniChaine const &texte, bool plusieurs, int *code,
                                     std::vector<DAlerteInfo> *alertes)
{
    CtrlCorrecteur *ctrl = ctrlCorrecteur;
    PhraseImpl *impl = Impl();
    if (ctrl == nullptr || impl == nullptr || debut < 0 || fin < debut)
        return false;
    // The tokens the range touches: from the first one that ends after debut
    // (a range in the blanks before a token belongs to that token, whose
    // start moves) to the first one that ends at or after fin.
    int const n = impl->NbJetons();
    int premier = 0;
    while (premier < n && impl->FinJetonDansTexteAffiche(premier, false) <= debut)
        ++premier;
    if (premier >= n)
        premier = n - 1;
    int dernier = premier;
    while (dernier < n && impl->FinJetonDansTexteAffiche(dernier, false) < fin)
        ++dernier;
    if (premier < 0 || dernier >= n)
        return false;
    UniChaine const actuel = DonneTexteAffiche();
    if (fin > actuel.Longueur())
        return false;
    // The same range in the document: the sentence's document text must hold
    // the same characters there (a blank may be shown as another blank), or
    // the write would land elsewhere.
    int32_t debutJetons = 0, finJetons = 0;
    impl->DonnePosJetonsDansTexteur(premier, dernier, debutJetons, finJetons);
    int const debutTexteur = debutJetons + (debut - impl->DebutJetonDansTexteAffiche(premier));
    int const finTexteur = debutTexteur + (fin - debut);
    std::u16string_view const document = impl->DonneTexteTexteurInclBlancs().Prete();
    std::u16string_view const montre = actuel.Texte();
    int const x = debutTexteur - impl->DonneDebutPhDsTexteur();
    if (x < 0 || static_cast<std::size_t>(x + (fin - debut)) > document.size())
        return false;
    for (int k = 0; k < fin - debut; ++k) {
        char16_t const a = document[static_cast<std::size_t>(x + k)];
        char16_t const b = montre[static_cast<std::size_t>(debut + k)];
        if (a != b && !(UniCaractere::EstBlanc(a) && UniCaractere::EstBlanc(b)))
            return false;
    }
    // The sentence may be under analysis again: the engine's workers stop
    // before its text changes (the re-read at the end of the command starts
    // them again).
    if ((!EstAnalysee() || AnalyseEmpruntee()) && ctrl->ctrlCorr != nullptr)
        ctrl->ctrlCorr->InterrompsLAnalyse();
    return EcrisModifJetons(ModifCorr(true, premier, dernier, texte, texte, debutTexteur, finTexteur, debut, fin,
                                      ModifCorr::Aucune, false),
                            plusieurs, code, alertes);
}

bool Affichage::EcrisModifJetons(ModifCorr const &modif, bool plusieurs, int *code, std::vector<DAlerteInfo> *alertes)
{
    CtrlCorrecteur *ctrl = ctrlCorrecteur;
    PhraseImpl *impl = Impl();
    if (ctrl == nullptr || impl == nullptr)
        return false;
    if (!ctrl->EcrisCorrectionDansTexteur(impl->IndexZone(), modif.debutTexteur, modif.finTexteur, modif.remplacement,
                                          plusieurs, 0, code, alertes))
        return false;
    if (!AppliqueModifCorr(modif)) {
        ctrl->RelisApresEcritureNonReflechie(code, alertes);
        return false;
    }
    // A lent analysis reads the replaced sentence: its shown text and tokens
    // follow, so that the next proposal made from it lands where it should.
    if (auto *empruntee = dynamic_cast<PhraseImpl *>(phraseEmpruntee.get()))
        empruntee->ChangeLaGraphieDansCorrecteur(modif);
    impl->ForceRecorrection();
    return true;
}

bool Affichage::AppliqueModifCorr(ModifCorr const &modif)
{
    CtrlCorrecteur *ctrl = ctrlCorrecteur;
    PhraseImpl *impl = Impl();
    if (ctrl == nullptr || impl == nullptr)
        return false;
    NoteChangementMesures();
    int32_t const longueurRemplacee = modif.finTexteur - modif.debutTexteur;
    CtrlCorrecteur::EditionPhrase edition;
    edition.position = modif.debutTexteur - impl->DonneDebutPhDsTexteur();
    edition.texteInsere = modif.remplacement;
    edition.nbRetires = longueurRemplacee;
    ctrl->DecaleIntervalles(this, edition);
    UniChaine const ancien = DonneTexteAffiche();
    nbk::ChaineN const nouveau(std::u16string_view(modif.remplacement.Texte()));
    impl->ChangeLaGraphieDansTexteur(modif, nouveau);
    int const debut = DebutDansTexteActuel() + modif.debutAffiche;
    int const fin = DebutDansTexteActuel() + modif.finAffiche;
    if (!ctrl->RemplaceDansFenetreZone(impl->IndexZone(), debut, fin, modif.remplacement, false, false)) {
        // The engine keeps the document's text; its displayed text follows
        // too, so that the re-read finds one sentence, written once.
        impl->ChangeLaGraphieDansCorrecteur(modif);
        impl->ForceRecorrection();
        return false;
    }
    int const nouvelleFin = modif.debutAffiche + static_cast<int>(modif.remplacement.Longueur());
    if (nouvelleFin != modif.finAffiche)
        ctrl->DecaleAffichagesSuivants(this, nouvelleFin - modif.finAffiche);
    impl->ChangeLaGraphieDansCorrecteur(modif);
    if (ctrl->ctrlCorr != nullptr)
        ctrl->ctrlCorr->RenommeTexteDetectionsIgnorees(nbk::ChaineN(std::u16string_view(ancien.Texte())),
                                                       nbk::ChaineN(std::u16string_view(DonneTexteAffiche().Texte())));
    return true;
}

namespace {

// The engine's container and its iterator on the display's sentence; null
// when the sentence is not (or no longer) in the container.
correcteur::incremental::ConteneurTexte *ConteneurDeLaPhrase(CtrlCorrecteur *ctrl, Phrase const *phrase,
                                                             correcteur::incremental::IterateurPhrases &it)
{
    if (ctrl == nullptr || ctrl->conteneurTexte == nullptr || phrase == nullptr)
        return nullptr;
    it = ctrl->conteneurTexte->DonneIterateurPhrases(phrase);
    return it == ctrl->conteneurTexte->FinTexte() ? nullptr : ctrl->conteneurTexte;
}

} // namespace

void Affichage::ChangeAnalyse(int jeton, int analyse, bool sansRafraichir)
{
    correcteur::incremental::IterateurPhrases it;
    correcteur::incremental::ConteneurTexte *conteneur = nullptr;
    if (!EstAnalysee() || jeton < 0 || jeton >= nbJetons ||
        (conteneur = ConteneurDeLaPhrase(ctrlCorrecteur, phrase.get(), it)) == nullptr)
        return;
    conteneur->ChangeAnalyse(it, jeton, analyse, true);
    ActualiseJetons();
    ActualiseEtatsSoulignes();
    RecreeDetections();
    if (!sansRafraichir)
        RafraichisSoulignes();
}

void Affichage::ChangeChoixAmbiguite(int jeton, int choix)
{
    correcteur::incremental::IterateurPhrases it;
    correcteur::incremental::ConteneurTexte *conteneur = nullptr;
    if (!EstAnalysee() || jeton < 0 || jeton >= nbJetons ||
        (conteneur = ConteneurDeLaPhrase(ctrlCorrecteur, phrase.get(), it)) == nullptr)
        return;
    conteneur->ChangeChoixAmbiguite(it, jeton, choix);
    NoteChangementMesures();
    ActualiseJetons();
    ActualiseEtatsSoulignes();
    RecreeDetections();
    RafraichisSoulignes();
}

bool Affichage::RemplaceJetons(int premier, int dernier, UniChaine const &texte, int *code,
                               std::vector<DAlerteInfo> *alertes, bool plusieurs)
{
    CtrlCorrecteur *ctrl = ctrlCorrecteur;
    PhraseImpl *impl = Impl();
    if (ctrl == nullptr || impl == nullptr || premier < 0 || dernier < premier || dernier >= impl->NbJetons())
        return false;
    int const d = impl->DebutJetonDansTexteAffiche(premier);
    int f = impl->FinJetonDansTexteAffiche(dernier, false);
    if (f <= d)
        f = d;
    int32_t debutTexteur = 0, finTexteur = 0;
    impl->DonnePosJetonsDansTexteur(premier, dernier, debutTexteur, finTexteur);
    return EcrisModifJetons(
        ModifCorr(true, premier, dernier, texte, texte, debutTexteur, finTexteur, d, f, ModifCorr::Aucune, false),
        plusieurs, code, alertes);
}

bool Affichage::AppliqueCorrectionDetection(std::vector<ElementCommande> const &elements, int *, std::vector<DAlerteInfo> *)
{
    CtrlCorrecteur *ctrl = ctrlCorrecteur;
    PhraseImpl *impl = Impl();
    if (ctrl == nullptr || impl == nullptr || !ctrl->documentModifiable || ctrl->texteur == nullptr)
        return false;
    auto *detection = elements.empty() ? nullptr : dynamic_cast<Detection *>(elements.front().element);
    if (detection == nullptr || !AAnalyse())
        return true;
    int const jeton = detection->DonnePosition();
    std::vector<ErrInfo *> entrees;
    DonneErreursJeton(jeton, entrees, detection);
    std::optional<ModifCorr> const m = resAnalyse->DonnePropositionRemplacement(jeton, entrees, detection->DonneContexte());
    if (!m || !m->valide)
        return true;
    bool const ok = ctrl->RemplaceDansFenetreZone(impl->IndexZone(), m->debutAffiche + DebutDansTexteActuel(),
                                                  m->finAffiche + DebutDansTexteActuel(), m->remplacement, true, false);
    if (ok) {
        // The corrected tokens are selected whole: the replacement alone is
        // only the part that changed, and may start after the first token's
        // start ("arbers" → "arbres" rewrites "er").
        int const s = impl->DebutJetonDansTexteAffiche(m->premierJeton) + DebutDansTexteActuel();
        ctrl->SelectionneDansFenetre(s, s + static_cast<int>(m->graphie.Longueur()), false, false, false, false, 0, 0,
                                     false);
    }
    return ok;
}
