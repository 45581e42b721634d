/*
 * Keeps the correction state of one token: up to three owned underlines (language, typography,
 * break), the error entries of its analyses, and the detections that stand for them as rows.
 * Underline queries pick a slot from the view, then read its state code and flags. The entry
 * lists, the current analysis and the underlines have to be in place before ReconstruisDetections,
 * which sorts entries by filter from them and sets the detections' states. CalculeTraitements then
 * folds those states back into the underlines, and the statistics read the result, so it has to
 * run before they are gathered.
 */
#include "Quorvel/detections/AffichageJeton.h"

#include <algorithm>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/StatsPrismes.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/DetectionsMultiples.h"
#include "Quorvel/detections/Souligne.h"
#include "libparlance/types/ErrInfo.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/ResAnalyse.h"

namespace {

// A token record's readings are part of what its display's rows show.
void NoteChangementAnalyse(Affichage *affichage)
{
    if (affichage != nullptr)
        affichage->NoteChangementAnalyse();
    else
        Affichage::NoteChangementAnalyseSansAffichage();
}


// Needs static lifetime because DonneErreursLing returns a reference to it when there is no list
// for the analysis asked for.
AffichageJeton::ListeErreurs const kListeVide;

// A missing underline reads as state 0, the same as one with nothing to show, so callers can
// compare states without a null test.
unsigned int Etat(Souligne const *s) { return s != nullptr ? s->DonneCodeEtat() : 0; }

// The set-aside entry of a token is the analysis's spelling-variants entry:
// the one entry whose treatment the variant rows decide.
bool EstEcartee(Affichage const *affichage, int jeton, ErrInfo const *erreur)
{
    ResAnalyse const *res = affichage != nullptr ? affichage->DonneResAnalyse() : nullptr;
    // Compares addresses, not contents: an equal copy of the entry would not count as set aside.
    return res != nullptr && erreur != nullptr && res->DonneErreurVariantes(jeton) == erreur;
}

} // namespace

// There is at least one analysis slot, even when analyses is 0 or negative, so analysis 0 can be
// read from the start.
AffichageJeton::AffichageJeton(Affichage *a, int jeton, int analyses)
    : affichage(a), erreursLing(static_cast<std::size_t>(std::max(analyses, 1))), noJeton(jeton),
      nbAnalyses(std::max(analyses, 1))
{
}

// Owns both the underlines and the detections.
AffichageJeton::~AffichageJeton()
{
    for (Souligne **s : {&souligneLangue, &souligneTypo, &souligneRupture}) {
        // The slot is emptied before the delete, so code reached while the underline is destroyed
        // cannot find the dying pointer through this object.
        Souligne *souligne = *s;
        *s = nullptr;
        delete souligne;
    }
    for (Detection *detection : detections)
        delete detection;
    detections.clear();
}

// The number is stored without a range check; DonneErreursLing copes with one that matches no
// list.
void AffichageJeton::MetsNoAnalyseCourante(int n)
{
    // The display is told only of a real change, and before the new number is stored.
    if (n != noAnalyseCourante)
        NoteChangementAnalyse(affichage);
    noAnalyseCourante = n;
}

void AffichageJeton::MetsNoAnalyseCorrigee(int n)
{
    if (n != noAnalyseCorrigee)
        NoteChangementAnalyse(affichage);
    noAnalyseCorrigee = n;
}

Souligne *AffichageJeton::DonneSouligne(int genre) const
{
    switch (genre) {
    case kSouligneLangue:
        return souligneLangue;
    case kSouligneTypographie:
        return souligneTypo;
    case kSouligneRupture:
        return souligneRupture;
    default:
        return nullptr;
    }
}

// Without a display both bounds come back as 0. Otherwise the token is first widened to the span
// of tokens of its item, and the bounds are those of that span.
void AffichageJeton::DonneBornes(int &debut, int &fin) const
{
    debut = 0;
    fin = 0;
    if (affichage == nullptr)
        return;
    // Both ends start on this token, which makes it the span if the display leaves them as they
    // are.
    int premier = noJeton, dernier = noJeton;
    affichage->DonneEtendueItem(noJeton, premier, dernier);
    affichage->DonneBornesJetons(premier, dernier, debut, fin);
}

std::vector<ErrInfo const *> AffichageJeton::DonneErreurs(Detection const &detection) const
{
    std::vector<ErrInfo *> entrees;
    // With -1 the language entries are those of the current analysis.
    DonneErreursPour(entrees, &detection, nullptr, -1);
    return std::vector<ErrInfo const *>(entrees.begin(), entrees.end());
}

// Appends to sortie the entries behind a row or an underline. When both are given, the detection
// decides the modes and the underline matters only through the state 1 test. An underline in state
// 1 gives no entries, nor does a detection without a filter.
void AffichageJeton::DonneErreursPour(std::vector<ErrInfo *> &sortie, Detection const *detection,
                                      Souligne const *souligne, int analyse) const
{
    if (souligne != nullptr && souligne->DonneCodeEtat() == 1)
        return;
    Filtre const *filtre = detection != nullptr ? detection->DonneFiltreDetection() : nullptr;
    int modes = 0;
    if (detection != nullptr)
        modes = filtre != nullptr ? filtre->ModeCorr() : 0;
    else if (souligne != nullptr)
        modes = DonneModesSouligne(*souligne);
    if (modes == 0)
        return;
    auto alerteOuInconnu = [](Filtre const *f) {
        return f == Prisme::FiltreLingAlertes() || f == Prisme::FiltreLingMotsInconnus();
    };
    if ((modes & kModeLangue) != 0)
        for (ErrInfo *e : DonneErreursLing(analyse)) {
            if (detection != nullptr) {
                Filtre const *f = DonneFiltreErreur(kModeLangue, e);
                // A row takes neither the set-aside entry nor one that belongs to an alert or
                // unknown-word row. For example, an entry classed as an alert is dropped from the
                // errors row, and an error is dropped from the alerts row. A language filter that
                // is neither alerts nor unknown words still receives the entries classed as
                // errors.
                if (EstEcartee(affichage, noJeton, e) || (f != filtre && (alerteOuInconnu(f) || alerteOuInconnu(filtre))))
                    continue;
            }
            sortie.push_back(e);
        }
    if ((modes & kModeTypo) != 0)
        for (ErrInfo *e : erreursTypo)
            if (detection == nullptr || DonneFiltreErreur(kModeTypo, e) == filtre)
                sortie.push_back(e);
    if ((modes & kModeStyle) != 0) {
        if (detection != nullptr) {
            // Style entries come from the detection itself, not from the token's list. The cast is
            // needed because the detection hands them out as const.
            for (ErrInfo const *e : detection->DonneErreurs())
                sortie.push_back(const_cast<ErrInfo *>(e));
        } else {
            for (ErrInfo *e : erreursStyle)
                sortie.push_back(e);
        }
    }
}

// One entry that can be added, or that is an unknown word, is enough; no entries means false.
bool AffichageJeton::PermetAjoutDicoPerso(Detection const *detection, Souligne const *souligne, int analyse) const
{
    std::vector<ErrInfo *> entrees;
    DonneErreursPour(entrees, detection, souligne, analyse);
    for (ErrInfo const *e : entrees)
        if (e != nullptr && (e->EstAjoutableAuDico() || e->EstMotInconnu()))
            return true;
    return false;
}

// ---- Underlines ----

void AffichageJeton::MetsSouligne(int mode, bool estRupture, Souligne *souligne)
{
    // Takes ownership of the underline. The break flag wins over the mode, and a mode with no slot
    // deletes the underline at once, so the caller must not use it afterwards.
    Souligne **slot = estRupture ? &souligneRupture
                      : mode == kModeLangue ? &souligneLangue
                      : mode == kModeTypo   ? &souligneTypo
                                            : nullptr;
    if (slot == nullptr) {
        delete souligne;
        return;
    }
    // Putting back the underline already in the slot must stop here, or it would be deleted below
    // while still in use.
    if (*slot == souligne)
        return;
    // The new underline is in place before the old one is deleted, so the slot does not point to
    // freed memory in between. A null argument simply empties the slot.
    Souligne *ancien = *slot;
    *slot = souligne;
    delete ancien;
    if (souligne != nullptr)
        souligne->MetsNoSlot(estRupture ? kSouligneRupture : mode);
}

// Clears the slot without deleting, for an underline whose lifetime ends elsewhere.
void AffichageJeton::OublieSouligne(Souligne const *souligne)
{
    for (Souligne **s : {&souligneLangue, &souligneTypo, &souligneRupture})
        if (*s == souligne)
            *s = nullptr;
}

// View 1 is language and view 2 typography; other views choose between the two. The break
// underline is not a candidate, and has its own queries.
Souligne *AffichageJeton::DonneSoulignePourVue(int vue) const
{
    if (vue == 1)
        return souligneLangue;
    if (vue == 2)
        return souligneTypo;
    if (souligneLangue == nullptr || souligneTypo == nullptr)
        return souligneLangue != nullptr ? souligneLangue : souligneTypo;
    // The higher state wins and a tie goes to language: states 3 and 5 give typography, 4 and 4
    // give language.
    return Etat(souligneTypo) > Etat(souligneLangue) ? souligneTypo : souligneLangue;
}

int AffichageJeton::DonneEtatPourVue(int vue) const { return static_cast<int>(Etat(DonneSoulignePourVue(vue))); }
bool AffichageJeton::ASouligne(int vue) const { return DonneEtatPourVue(vue) != 0; }

bool AffichageJeton::ASouligneVisible(int vue) const
{
    Souligne const *s = DonneSoulignePourVue(vue);
    // The state test comes first because it also rules out a null underline before the flag is
    // read.
    return Etat(s) != 0 && !s->ADrapeau(Souligne::kMasque);
}

// These three tests are thresholds on one ordered scale, 3, 4 and 5, so a state that passes one
// also passes the lower ones.
bool AffichageJeton::EstDouteuxOuPlus(int vue) const { return DonneEtatPourVue(vue) >= 3; }
bool AffichageJeton::EstErreurOuPlus(int vue) const { return DonneEtatPourVue(vue) >= 4; }
bool AffichageJeton::ACorrectionOuPlus(int vue) const { return DonneEtatPourVue(vue) >= 5; }

namespace {
bool Navigable(Souligne const *s, bool tous)
{
    // Hidden or out-of-mode underlines are skipped even when tous is set; tous lifts only the
    // conditions below, that the underline be kept and still untreated.
    if (Etat(s) == 0 || s->ADrapeau(Souligne::kHorsModeCorrection) || s->ADrapeau(Souligne::kMasque))
        return false;
    return tous || (s->ADrapeau(Souligne::kRetenu) && s->DonneTraitement() == 0);
}
} // namespace

bool AffichageJeton::SouligneNavigable(int vue, bool tous) const { return Navigable(DonneSoulignePourVue(vue), tous); }
// The low bit of the view selects breaks, so they show in views 1 and 3 but not in 2.
bool AffichageJeton::RuptureVisible(int vue) const { return (vue & 1) != 0 && Etat(souligneRupture) != 0; }
bool AffichageJeton::RuptureNavigable(int vue, bool tous) const { return (vue & 1) != 0 && Navigable(souligneRupture, tous); }

// In view 3, when both the language and typography slots are filled, either underline answers for
// both, since only one of them is shown. Otherwise an underline covers just its own kind. Without
// a controller the view counts as 1.
int AffichageJeton::DonneModesSouligne(Souligne const &souligne) const
{
    CtrlCorrecteur const *ctrl = affichage != nullptr ? affichage->DonneCtrlCorrecteur() : nullptr;
    int const vue = ctrl != nullptr ? ctrl->DonneTypeCorrectionCourant() : 1;
    int const genre = souligne.DonneGenre();
    if (vue == 3 && souligneLangue != nullptr && souligneTypo != nullptr && (genre == 1 || genre == 2))
        return 3;
    return genre;
}

void AffichageJeton::MetsHorsModeCorrection(bool hors)
{
    for (Souligne *s : {souligneLangue, souligneTypo, souligneRupture})
        if (s != nullptr)
            s->MetsDrapeau(Souligne::kHorsModeCorrection, hors);
}

void AffichageJeton::MasqueSoulignes()
{
    for (Souligne *s : {souligneLangue, souligneTypo, souligneRupture})
        if (s != nullptr)
            s->MetsDrapeau(Souligne::kMasque, true);
}

void AffichageJeton::MarqueSoulignesARedessiner() { MasqueSoulignes(); }

void AffichageJeton::MasqueSoulignesAutresVues(int vue)
{
    auto masque = [](Souligne *s) {
        if (s != nullptr)
            s->MetsDrapeau(Souligne::kMasque, true);
    };
    switch (vue) {
    case 1:
        masque(souligneTypo);
        break;
    case 2:
        masque(souligneLangue);
        break;
    case 3: {
        Souligne *montre = DonneSoulignePourVue(3);
        // With neither underline present there is nothing to hide. When only one exists it is the
        // one shown, and the lambda ignores the null other.
        if (montre == nullptr)
            break;
        masque(montre == souligneLangue ? souligneTypo : souligneLangue);
        break;
    }
    default:
        masque(souligneLangue);
        masque(souligneTypo);
        break;
    }
}

// The kept flag is set on the underlines whatever the value of active, which goes to the
// detections alone.
void AffichageJeton::MarqueRetenu(bool active)
{
    for (Souligne *s : {souligneLangue, souligneTypo, souligneRupture})
        if (s != nullptr)
            s->MetsDrapeau(Souligne::kRetenu, true);
    for (Detection *detection : detections)
        detection->MetsActive(active);
}

void AffichageJeton::MetsEtatRupture(unsigned int etat)
{
    // Only changes an existing break underline, and does not create one; an equal state is not set
    // again.
    if (souligneRupture != nullptr && souligneRupture->DonneCodeEtat() != etat)
        souligneRupture->MetsCodeEtat(etat);
}

// ---- Analyses and error entries ----

void AffichageJeton::MetsNbAnalyses(int n)
{
    NoteChangementAnalyse(affichage);
    nbAnalyses = std::max(n, 1);
    erreursLing.resize(static_cast<std::size_t>(nbAnalyses));
    // A current analysis beyond the new count falls back to the first: going from 3 analyses to 2
    // while on number 2 selects 0.
    if (noAnalyseCourante >= nbAnalyses)
        noAnalyseCourante = 0;
}

// A negative number means the current analysis. The result is a reference into the token's own
// lists, so it must not be held across MetsNbAnalyses, which may move them.
AffichageJeton::ListeErreurs const &AffichageJeton::DonneErreursLing(int analyse) const
{
    if (analyse < 0)
        analyse = noAnalyseCourante;
    // Negative is tested again because the current number may itself be negative.
    if (analyse < 0 || static_cast<std::size_t>(analyse) >= erreursLing.size())
        return kListeVide;
    return erreursLing[static_cast<std::size_t>(analyse)];
}

void AffichageJeton::MetsErreursLing(int analyse, ListeErreurs const &liste)
{
    // Unlike in the getter, a negative number does not mean the current analysis here: it is
    // ignored, as is one past the end.
    if (analyse < 0 || static_cast<std::size_t>(analyse) >= erreursLing.size())
        return;
    ListeErreurs &cible = erreursLing[static_cast<std::size_t>(analyse)];
    if (&cible != &liste)
        cible = liste;
}

void AffichageJeton::MetsErreursTypo(ListeErreurs const &liste)
{
    if (&erreursTypo != &liste)
        erreursTypo = liste;
}

void AffichageJeton::MetsErreursStyle(ListeErreurs const &liste)
{
    if (&erreursStyle != &liste)
        erreursStyle = liste;
}

// Appends the unfiltered lists of the modes asked for, set-aside entry included, unlike
// DonneErreursPour for a detection. The analysis number affects the language entries only.
void AffichageJeton::DonneListesErreurs(int modes, std::vector<ErrInfo *> &sortie, int analyse) const
{
    if ((modes & kModeLangue) != 0)
        for (ErrInfo *e : DonneErreursLing(analyse))
            sortie.push_back(e);
    if ((modes & kModeTypo) != 0)
        for (ErrInfo *e : erreursTypo)
            sortie.push_back(e);
    if ((modes & kModeStyle) != 0)
        for (ErrInfo *e : erreursStyle)
            sortie.push_back(e);
}

bool AffichageJeton::AErreurEcartee() const
{
    for (ErrInfo *e : DonneErreursLing(-1))
        if (EstEcartee(affichage, noJeton, e))
            return true;
    return false;
}

bool AffichageJeton::AErreurEcarteeSeule() const
{
    ListeErreurs const &liste = DonneErreursLing(-1);
    return liste.Taille() == 1 && EstEcartee(affichage, noJeton, liste.Premier());
}

// ---- Treatment and statistics ----

bool AffichageJeton::IgnoreSelonGroupes()
{
    bool ignore = false;
    for (Detection *detection : detections) {
        DetectionMultiple const *groupe = detection->DonneGroupe();
        if (groupe == nullptr || groupe->DonneEtatGroupe() != ElementLDD::kIgnoree ||
            detection->DonneEtat() == ElementLDD::kIgnoree)
            continue;
        detection->MetsEtat(ElementLDD::kIgnoree, true, true);
        ignore = true;
    }
    // Treatments depend on the states of the rows together, so they are computed once, after the
    // loop.
    if (ignore)
        CalculeTraitements();
    return ignore;
}

// Gives the underline the lowest state among its matching rows, so one untreated row keeps it
// untreated: rows at 2 and 0 give 0, rows at 2 and 3 give 2. Rows without a parent do not count.
void AffichageJeton::CalculeTraitement(Souligne *souligne)
{
    if (souligne == nullptr || souligne->DonneCodeEtat() == 0)
        return;
    unsigned int const etat = souligne->DonneCodeEtat();
    // When the set-aside entry is alone, the treatment is left as it stands, because the variant
    // rows decide it.
    if (souligne->DonneGenre() == kModeLangue && AErreurEcarteeSeule())
        return;
    int t = -1;
    for (Detection *detection : detections) {
        if (detection->DonneParent() == nullptr)
            continue;
        Filtre const *filtre = detection->DonneFiltre();
        // State 1 matches the break filter itself; other states match on the filter's correction
        // mode. From state 6 up, a row must also be a word error with an analysis.
        bool const correspond = etat == 1 ? filtre == Prisme::FiltreLingRuptures()
                                          : filtre != nullptr && filtre->ModeCorr() == souligne->DonneGenre();
        if (!correspond || (etat >= 6 && !detection->EstErreurMotAvecAnalyse()))
            continue;
        int const e = detection->DonneEtat();
        t = t < 0 ? e : std::min(t, e);
    }
    if (t < 0)
        t = 0;
    // Below state 6, a lowest state of 1 counts as untreated: rows at 1 and 2 under an underline
    // in state 4 give 0.
    if (t == 1 && etat < 6)
        t = 0;
    souligne->MetsTraitement(static_cast<unsigned int>(t) & 0x3u);
}

void AffichageJeton::CalculeTraitements()
{
    CalculeTraitement(souligneLangue);
    CalculeTraitement(souligneTypo);
    CalculeTraitement(souligneRupture);
}

// Adds this token to the running totals and resets nothing. It reads the treatments already stored
// in the underlines.
void AffichageJeton::IncrementeStatsJeton(sStats &stats) const
{
    auto compte = [&stats](Souligne const *s, Filtre const *filtre) {
        if (s == nullptr || s->DonneCodeEtat() == 0 || filtre == nullptr)
            return;
        CompteursFiltre &c = stats.compteursParFiltre[filtre];
        ++c.total;
        if (s->DonneTraitement() == 0)
            ++c.aTraiter;
    };
    compte(souligneLangue, Prisme::FiltreCorrLing());
    compte(souligneTypo, Prisme::FiltreCorrTypo());
    // The combined filter counts the one underline that view 3 would show, so a token with both
    // language and typography adds one here, not two. A break is added separately to both the
    // language and the combined counters.
    compte(DonneSoulignePourVue(3), Prisme::FiltreCorrLangueEtTypographie());
    compte(souligneRupture, Prisme::FiltreCorrLing());
    compte(souligneRupture, Prisme::FiltreCorrLangueEtTypographie());
    // Passing this test also proves that souligneLangue is not null, which the loop relies on.
    if (Etat(souligneLangue) < 4)
        return;
    for (Detection *detection : detections) {
        Filtre const *filtre = detection->DonneFiltre();
        if (detection->DonneParent() == nullptr || filtre == nullptr || filtre->ModeCorr() != kModeLangue)
            continue;
        if (filtre == Prisme::FiltreLingErreurs()) {
            ++stats.nbErreurs;
            unsigned int const traitement = souligneLangue->DonneTraitement();
            if (traitement != 2 && traitement != 3)
                ++stats.nbErreursNonIgnorees;
        }
        // Only the first attached language row is examined, so a token adds at most one to the
        // error counts.
        break;
    }
}

Filtre const *AffichageJeton::DonneFiltreErreur(int mode, ErrInfo const *erreur) const
{
    if (erreur == nullptr)
        return nullptr;
    if (mode == kModeLangue) {
        // Order matters: an unknown word goes to its own filter before the underline's state is
        // looked at.
        if (erreur->EstMotInconnu() || erreur->EstDansMotsInconnus())
            return Prisme::FiltreLingMotsInconnus();
        // A language underline in state 3 turns the remaining entries into alerts, even those that
        // are errors by themselves.
        if ((souligneLangue != nullptr && souligneLangue->DonneCodeEtat() == 3) || !erreur->EstErreur())
            return Prisme::FiltreLingAlertes();
        return Prisme::FiltreLingErreurs();
    }
    if (mode == kModeTypo) {
        if (erreur->EstTypoEspaces())
            return Prisme::FiltreTypoEspaces();
        if (erreur->EstTypoConventions())
            return Prisme::FiltreTypoConventions();
        return Prisme::FiltreTypoGeneral();
    }
    return nullptr;
}

// Brings the rows in line with the filters in cles, reusing a row that has the same filter and
// creating the others. The state tests for each active row are ordered, and the first that settles
// the state ends the work on that row.
void AffichageJeton::ReconstruisDetections(ClesDM &cles, bool active)
{
    auto index = [](Detection const *d) {
        Filtre const *f = d->DonneFiltreDetection();
        return f != nullptr ? f->DonneIndex() : 0u;
    };
    std::vector<Detection *> gardees;
    for (auto const &[filtre, cle] : cles) {
        Detection *trouvee = nullptr;
        for (Detection *d : detections)
            if (d->DonneFiltreDetection() == filtre)
                trouvee = d;
        if (trouvee == nullptr) {
            trouvee = new DetectionMot(this, filtre);
            detections.push_back(trouvee);
            // A row of a replaced display keeps the state the user gave it.
            if (affichage != nullptr)
                if (int const etat = affichage->DonneEtatPrete(noJeton, filtre); etat != 0)
                    trouvee->MetsEtat(etat, false, false);
        }
        gardees.push_back(trouvee);
    }
    auto parIndex = [&index](Detection const *a, Detection const *b) { return index(a) < index(b); };
    // Rows without a filter sort as index 0, and rows of equal index keep their relative order.
    std::stable_sort(detections.begin(), detections.end(), parIndex);
    std::stable_sort(gardees.begin(), gardees.end(), parIndex);
    for (Detection *d : detections)
        if (std::find(gardees.begin(), gardees.end(), d) == gardees.end())
            d->OublieCle();
    for (Detection *d : gardees) {
        d->MetsActive(active);
        // An inactive row keeps its previous key and state.
        if (!active)
            continue;
        Filtre const *filtre = d->DonneFiltreDetection();
        d->MetsCle(cles[filtre]);
        DetectionMultiple const *groupe = d->DonneGroupe();
        int const etatGroupe = groupe != nullptr ? groupe->DonneEtatGroupe() : 0;
        // The ignored list is consulted only while the group has state 0; any other group state
        // takes precedence.
        if (etatGroupe == 0 && affichage != nullptr && affichage->EstDansDetectionsIgnorees(*d)) {
            d->MetsEtat(2, false, false);
            continue;
        }
        // A row corrected before the sentence was analysed again stays
        // corrected, so that it can still be restored.
        if (affichage != nullptr) {
            std::vector<ErrInfo *> entrees;
            // The entries are gathered through this row's filter, so a carried-over correction is
            // matched against what the row covers.
            DonneErreursPour(entrees, d, nullptr, -1);
            if (affichage->EstCorrectionReportee(noJeton, entrees)) {
                d->MetsEtat(1, false, false);
                if (filtre != nullptr && (filtre->ModeCorr() & kModeLangue) != 0)
                    MetsNoAnalyseCorrigee(noAnalyseCourante);
                continue;
            }
        }
        // An ignored state lasts only if the group is ignored too; a row at 2 whose group is at 0,
        // or that has no group, returns to 0.
        if (d->DonneEtat() == 2 && etatGroupe != 2) {
            d->MetsEtat(0, false, false);
            continue;
        }
        if (filtre == Prisme::FiltreLingAlertes() || filtre == Prisme::FiltreLingErreurs()) {
            ListeErreurs const &liste = DonneErreursLing(-1);
            // State 3 needs a non-empty list in which no entry is null or still live. As soon as
            // one is live, a row at 3 returns to 0 and rows in other states are left alone.
            bool tues = !liste.EstVide();
            for (ErrInfo *e : liste)
                if (e == nullptr || !e->EstTue())
                    tues = false;
            if (tues)
                d->MetsEtat(3, false, false);
            else if (d->DonneEtat() == 3)
                d->MetsEtat(0, false, false);
        }
    }
}
