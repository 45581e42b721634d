// The token records of a sentence display and their underlines: made from the
// analysis, their states computed from the error entries, refreshed when the
// analysis or the view changes, and walked by the text navigation.

#include <algorithm>
#include <set>

#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/FournisseursAffichage.h"
#include "Quorvel/detections/Souligne.h"
#include "libcorekit/foundation/ListeC.h"
#include "libparlance/results/Correction.h"
#include "libparlance/types/ErrInfo.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/types/Correction.h"

namespace {

// Keeps one record per token that has something to show, in a vector sorted by token number, and
// works out what each record's underlines display. CreeSoulignes makes the records through
// CreeSouligne, ActualiseJetons refills their error lists, and ActualiseEtatsSoulignes turns those
// lists into states and detections, so the lists must be current before the states are computed.
// The getters and the two navigation walks only read what was stored, filtered by the current
// view. A fingerprint of the last state pass lets a mere change of view redo just the breaks.
bool Visible(Souligne const *s) { return s != nullptr && s->DonneCodeEtat() != 0 && !s->ADrapeau(Souligne::kMasque); }

} // namespace

// Binary search, so jetons must stay in ascending token order. The equality test matters because
// most searches for a token without a record stop on the next one: with records 2, 5 and 9, asking
// for 4 lands on 5 and gives null.
AffichageJeton *Affichage::DonneAffichageJeton(int jeton) const
{
    auto it = std::lower_bound(jetons.begin(), jetons.end(), jeton,
                               [](std::unique_ptr<AffichageJeton> const &r, int n) { return r->DonneNoJeton() < n; });
    return it != jetons.end() && (*it)->DonneNoJeton() == jeton ? it->get() : nullptr;
}

// Finds or inserts the record of the first token, then attaches an underline of the given kind.
// The analysis count is used only when the record is made here; an existing record keeps its own.
void Affichage::CreeSouligne(int genre, int premier, int dernier, int analyses, bool estRupture)
{
    if (premier < 0 || premier >= nbJetons)
        return;
    // With six tokens, a range 4 to 9 becomes 4 to 5, and a range 4 to 2 becomes 4 to 4. The test
    // above guarantees that the lower bound does not exceed the upper one, which std::clamp
    // requires.
    dernier = std::clamp(dernier, premier, nbJetons - 1);
    // The search result also serves as the insertion point, which keeps the vector sorted for
    // every later binary search.
    auto it = std::lower_bound(jetons.begin(), jetons.end(), premier,
                               [](std::unique_ptr<AffichageJeton> const &r, int n) { return r->DonneNoJeton() < n; });
    AffichageJeton *record = nullptr;
    if (it != jetons.end() && (*it)->DonneNoJeton() == premier)
        record = it->get();
    else
        record = jetons.insert(it, std::make_unique<AffichageJeton>(this, premier, analyses))->get();
    // Style gets a record to hold its errors but no underline object, which is why the state pass
    // computes only kinds 1 and 2.
    if (genre == AffichageJeton::kModeStyle)
        return;
    Souligne *souligne = nullptr;
    IFenCorrecteur *fenetre = ctrlCorrecteur != nullptr ? ctrlCorrecteur->fenetre : nullptr;
    // The window may supply its own kind of underline; without a controller or a window, or when
    // it returns null, a library underline takes its place, so the record receives a real object
    // in each case.
    if (fenetre != nullptr)
        souligne = fenetre->CreeSouligneIntervalle(record, premier, dernier);
    if (souligne == nullptr)
        souligne = new SouligneLib(record, premier, dernier);
    souligne->MetsGenre(genre);
    record->MetsSouligne(genre, estRupture, souligne);
}

// Makes the token underlines first and the breaks second. A break starting on a token that already
// has a record therefore joins it without changing its analysis count.
void Affichage::CreeSoulignes()
{
    // Naming the class calls Affichage's own version, even if a derived class overrides it.
    Affichage::NoteChangementAnalyse();
    if (resAnalyse == nullptr || !AAnalyse())
        return;
    for (int i = 0; i < nbJetons; ++i) {
        int n = 1;
        bool oui[3] = {false, false, false};
        int const genres[3] = {1, 2, 4};
        // All three kinds are asked before anything is created, so a token that needs none gets no
        // record. The same n goes to each call and then to CreeSouligne as the analysis count.
        for (int k = 0; k < 3; ++k)
            oui[k] = resAnalyse->OnCreeUnSouligne(i, n, genres[k]);
        if (!oui[0] && !oui[1] && !oui[2])
            continue;
        int premier = i, dernier = i;
        resAnalyse->TrouveEtendueJetons(i, premier, dernier);
        // The underline starts at i even if the extent found begins earlier; the maximum keeps its
        // end from falling before i.
        for (int k = 0; k < 3; ++k)
            if (oui[k])
                CreeSouligne(genres[k], i, std::max(dernier, i), n, false);
    }
    std::vector<DetectPrisme *> ruptures;
    resAnalyse->DonneRuptures(ruptures);
    // The end of a break is exclusive while CreeSouligne takes an inclusive last token: a break
    // from 3 to 5 underlines tokens 3 and 4. Empty ranges are skipped.
    for (DetectPrisme const *rupture : ruptures)
        if (rupture != nullptr && rupture->DonneFin() > rupture->DonneDebut())
            CreeSouligne(1, rupture->DonneDebut(), rupture->DonneFin() - 1, 1, true);
}

// Derives the state from the error list of one kind, testing the strongest case first: 7 or 5 for
// an error with a correction, 4 for a certain error or a lone variant entry, then 2 or 3 for the
// rest. 0 means nothing to show. The personal mark is always written, even on an early return.
int Affichage::DonneEtatSouligne(int genre, int jeton, int analyse, bool &marquePerso) const
{
    marquePerso = false;
    AffichageJeton const *record = DonneAffichageJeton(jeton);
    if (record == nullptr)
        return 0;
    AffichageJeton::ListeErreurs const &liste = genre == 1   ? record->DonneErreursLing(analyse)
                                                : genre == 2 ? record->DonneErreursTypo()
                                                             : record->DonneErreursStyle();
    // An empty list can still give a state in the language kind: with three analyses, the current
    // one clean and another holding an entry, the answer is 2. If all are empty it is 0.
    if (liste.EstVide()) {
        if (genre != 1 || record->DonneNbAnalyses() <= 1)
            return 0;
        for (int a = 0; a < record->DonneNbAnalyses(); ++a)
            if (a != analyse && !record->DonneErreursLing(a).EstVide())
                return 2;
        return 0;
    }
    // The variant entry is recognised by its address and kept apart: it counts neither as an error
    // nor as a correction, and matters only when it is the sole entry of the list.
    ErrInfo const *variantes = resAnalyse != nullptr ? resAnalyse->DonneErreurVariantes(jeton) : nullptr;
    bool marquee = false, erreur = false, certaine = false, persoErreur = false, persoAutre = false;
    bool correction = false;
    // A correction already written into the text (marked made by the engine).
    bool faite = false;
    for (ErrInfo const *e : liste) {
        if (e == nullptr)
            continue;
        if (variantes != nullptr && e == variantes) {
            marquee = true;
            continue;
        }
        // An entry that is not an error can only contribute the personal mark; its correction, if
        // it has one, is not looked at.
        if (!e->EstErreur()) {
            if (e->EstPerso())
                persoAutre = true;
            continue;
        }
        erreur = true;
        // One error shown without a question mark is enough to make the whole token certain.
        if (!e->AffichePointDInterrogation())
            certaine = true;
        if (e->EstPerso())
            persoErreur = true;
        if (Correction const *c = e->DonneCorrection()) {
            correction = true;
            faite = faite || c->EstCorrigee();
        }
    }
    // In the language kind the analysis may hold a correction for the item that no entry carries.
    // It still needs an error entry to lead to state 5 or 7 below.
    if (genre == 1 && resAnalyse != nullptr)
        if (Correction const *c = resAnalyse->DonneCorrectionPourItem(jeton, analyse)) {
            correction = true;
            faite = faite || c->EstCorrigee();
        }
    // A personal error always sets the mark; a personal entry that is not an error sets it only
    // when no correction was found.
    marquePerso = persoErreur || (persoAutre && !correction);
    if (correction && erreur) {
        // The state says whether the engine can write the correction now.
        std::vector<ErrInfo *> entrees;
        for (ErrInfo *e : liste)
            entrees.push_back(e);
        ModifCorr const modif = resAnalyse != nullptr
                                    ? resAnalyse->DonneModifCorrPourItem(jeton, analyse, genre, entrees, true)
                                    : ModifCorr();
        // Once its correction is written, the text holds the spelling and the
        // engine has nothing left to write: the token keeps the state it had
        // when it was corrected, or a later refresh (a prism change) would
        // show the corrected word as to be treated again.
        return modif.valide || faite ? 7 : 5;
    }
    // Reached only without a correctable error. A variant entry accompanied by another entry does
    // not count here: variant plus a plain note in typography gives 3, the variant alone gives 4.
    if (certaine || (marquee && liste.Taille() == 1))
        return 4;
    if (genre == 1)
        return record->DonneNbAnalyses() > 1 ? 2 : 3;
    return 3;
}

// Stores the computed state, personal mark and token range on the underline of the given kind.
// Returns null when the token has no record or no such underline.
Souligne *Affichage::CalculeEtatSouligne(int genre, int jeton)
{
    AffichageJeton *record = DonneAffichageJeton(jeton);
    if (record == nullptr)
        return nullptr;
    Souligne *u = record->DonneSoulignePourVue(genre);
    if (u == nullptr)
        return nullptr;
    // Only the first token of a multi-word item carries the underline, so the others are set to 0.
    // EstAnalysee is tested before resAnalyse is used. Token 0 skips both tests and can go on
    // without an analysis, which DonneEtatSouligne allows for.
    if (jeton != 0 && (!EstAnalysee() || !resAnalyse->EstPremierJeton(jeton))) {
        u->MetsCodeEtat(0);
        return u;
    }
    bool perso = false;
    int etat = DonneEtatSouligne(genre, jeton, record->DonneNoAnalyseCourante(), perso);
    u->MetsDrapeau(Souligne::kPerso, perso);
    // When one of several analyses has been chosen as corrected, 6 replaces any state but 7: state
    // 2 on a token with three analyses and corrected analysis 1 becomes 6. Zero is a valid
    // analysis number, hence the comparison with >= 0.
    if (genre == 1 && etat != 7 && record->DonneNbAnalyses() > 1 && record->DonneNoAnalyseCorrigee() >= 0)
        etat = 6;
    u->MetsCodeEtat(static_cast<unsigned int>(etat));
    if (etat != 1) {
        // The range starts as the token alone and takes the item's extent from DonneEtendueItem,
        // so the underline follows an item whose limits have moved.
        int premier = jeton, dernier = jeton;
        DonneEtendueItem(jeton, premier, dernier);
        u->MetsJetons(premier, std::max(premier, dernier));
    }
    return u;
}

// Refills the language list of each analysis, then the single typography and style lists. It uses
// resAnalyse unchecked, so the caller must have made sure that an analysis is present.
void Affichage::RemplisListesErreurs(AffichageJeton &record)
{
    int const jeton = record.DonneNoJeton();
    AffichageJeton::ListeErreurs liste;
    for (int a = 0; a < record.DonneNbAnalyses(); ++a) {
        // One scratch list serves every extraction; emptying it first keeps the entries of one
        // analysis from being stored with the next.
        liste.Vide();
        resAnalyse->ExtraisLesErreursLing(jeton, a, liste);
        record.MetsErreursLing(a, liste);
    }
    ExtraisErreursTypo(jeton);
    liste.Vide();
    // Style follows the corrected analysis when there is one, else the current one: corrected -1
    // and current 2 reads analysis 2, corrected 0 reads analysis 0.
    int const analyseStyle =
        record.DonneNoAnalyseCorrigee() >= 0 ? record.DonneNoAnalyseCorrigee() : record.DonneNoAnalyseCourante();
    resAnalyse->ExtraisLesErreursStyle(jeton, analyseStyle, liste);
    record.MetsErreursStyle(liste);
}

// Can also run before the analysis is in: it then asks for analysis 0 and treats the token as not
// corrected, whatever the record says.
void Affichage::ExtraisErreursTypo(int jeton)
{
    AffichageJeton *record = DonneAffichageJeton(jeton);
    if (record == nullptr || resAnalyse == nullptr)
        return;
    // A corrected token's typography is that of the spelling it took.
    bool const corrigee = AAnalyse() && record->DonneNoAnalyseCorrigee() >= 0;
    int const analyse = !AAnalyse() ? 0 : corrigee ? record->DonneNoAnalyseCorrigee() : record->DonneNoAnalyseCourante();
    AffichageJeton::ListeErreurs liste;
    resAnalyse->ExtraisLesErreursTypo(jeton, analyse, corrigee, liste);
    record->MetsErreursTypo(liste);
}

// Keeps the records and their underlines but brings their analysis numbers in line with the result
// now held. The error lists and states are not touched here; ActualiseJetons and
// ActualiseEtatsSoulignes renew them.
void Affichage::ReinitialiseJetons()
{
    Affichage::NoteChangementAnalyse();
    if (!AAnalyse())
        return;
    // Comes before the loop because the loop reads the number of spellings of each token, which
    // must be the one in force after this adjustment.
    resAnalyse->AjusteAmbig();
    NoteChangementMesures();
    for (std::unique_ptr<AffichageJeton> const &record : jetons) {
        for (Detection *detection : record->DonneDetections())
            detection->MarqueChange();
        record->MetsNbAnalyses(resAnalyse->DonneNbGraphies(record->DonneNoJeton()));
        record->MetsNoAnalyseCourante(0);
        // A corrected token gets its number again from the analysis; a negative number means not
        // corrected and is left alone.
        if (record->DonneNoAnalyseCorrigee() >= 0)
            record->MetsNoAnalyseCorrigee(resAnalyse->DonneNoGraphieCorrigee(record->DonneNoJeton()));
    }
}

// Refreshes the current analysis and the error lists of each record that starts an item. Records
// inside a multi-word item are passed over.
void Affichage::ActualiseJetons()
{
    Affichage::NoteChangementAnalyse();
    if (!EstAnalysee())
        return;
    for (std::unique_ptr<AffichageJeton> const &record : jetons) {
        int const jeton = record->DonneNoJeton();
        if (jeton != 0 && !resAnalyse->EstPremierJeton(jeton))
            continue;
        if (record->DonneNbAnalyses() > 1) {
            // A number outside the record's range falls back to 0: with three analyses, an answer
            // of 3 or -1 gives 0. This must precede RemplisListesErreurs, which picks the
            // typography and style lists by the current analysis.
            int const courante = resAnalyse->DonneNoGraphieCourante(jeton);
            record->MetsNoAnalyseCourante(courante >= 0 && courante < record->DonneNbAnalyses() ? courante : 0);
        }
        RemplisListesErreurs(*record);
        AjustePositionsMultiMots(jeton);
    }
}

// The view is a set of bits, of which bit 1 stands for language, the only one outside correction
// mode.
int Affichage::DonneVue() const
{
    if (ctrlCorrecteur == nullptr || !EstEnModeCorrection())
        return 1;
    return ctrlCorrecteur->DonneTypeCorrectionCourant();
}

// The full pass over the records. ActualiseEtatsSoulignesPourVue avoids it when the fingerprint
// shows that nothing but the mode has changed.
void Affichage::ActualiseEtatsSoulignes()
{
    // New underline states can change the rows' proposals; the words stay.
    NoteChangementTextes();
    if (!EstAnalysee()) {
        empreinteEtats = {};
        return;
    }
    bool const modeCorrection = EstEnModeCorrection();
    for (std::unique_ptr<AffichageJeton> const &record : jetons) {
        int const jeton = record->DonneNoJeton();
        // The order within the loop counts: the detections are built from the underline and break
        // states, so both must be set before ActualiseDetectionsJeton, and CalculeTraitements runs
        // once the detections are rebuilt.
        CalculeEtatSouligne(1, jeton);
        CalculeEtatSouligne(2, jeton);
        // The engine is asked only where its answer is used: out of the
        // correction view a break has no state.
        bool const rapide = ctrlCorrecteur != nullptr && modeCorrection && resAnalyse->ReglRapideRuptures(jeton);
        record->MetsEtatRupture(rapide ? 1 : 0);
        record->MetsHorsModeCorrection(!modeCorrection);
        ActualiseDetectionsJeton(jeton);
        record->CalculeTraitements();
    }
    ActualiseVariantesSiMotsChanges();
    // Taken last: the states set above are part of what was made.
    empreinteEtats = DonneEmpreinteEtats();
}

// Gathers what the state pass depends on. The analysis and the context are held by address only,
// to be compared and not used, while the generation counters tell of changes elsewhere. Without an
// analysis the default value is returned and valide is not set.
Affichage::EmpreinteEtats Affichage::DonneEmpreinteEtats() const
{
    EmpreinteEtats e;
    if (!EstAnalysee())
        return e;
    e.mots = generationMots;
    e.etats = generationEtats;
    e.mesures = DonneVersionMesures();
    e.analyse = resAnalyse.get();
    e.contexte = ctrlCorrecteur != nullptr ? ctrlCorrecteur->contextePerso : nullptr;
    e.retenues = ctrlCorrecteur != nullptr && ctrlCorrecteur->AffichagePasseFiltres(this);
    e.modeCorrection = EstEnModeCorrection();
    e.valide = true;
    return e;
}

// Chooses between the full pass and a short one. If the contents match the last fingerprint and
// only the correction mode differs, just the break state and the mode flag of each record are
// renewed.
void Affichage::ActualiseEtatsSoulignesPourVue()
{
    EmpreinteEtats const maintenant = DonneEmpreinteEtats();
    if (!maintenant.MemeContenu(empreinteEtats)) {
        ActualiseEtatsSoulignes();
        return;
    }
    NoteChangementTextes();
    bool const modeCorrection = maintenant.modeCorrection;
    if (modeCorrection == empreinteEtats.modeCorrection)
        return;
    for (std::unique_ptr<AffichageJeton> const &record : jetons) {
        int const jeton = record->DonneNoJeton();
        Souligne const *rupture = record->DonneSouligne(AffichageJeton::kSouligneRupture);
        // Read before MetsEtatRupture, so that the comparison below can tell whether the break
        // really changed and spare the other tokens a rebuild.
        unsigned int const avant = rupture != nullptr ? rupture->DonneCodeEtat() : 0;
        bool const rapide = ctrlCorrecteur != nullptr && modeCorrection && resAnalyse->ReglRapideRuptures(jeton);
        record->MetsEtatRupture(rapide ? 1 : 0);
        record->MetsHorsModeCorrection(!modeCorrection);
        // The break's detection comes and goes with its state; the token's
        // other detections and underline states are those already made.
        if (rupture != nullptr && rupture->DonneCodeEtat() != avant) {
            ActualiseDetectionsJeton(jeton);
            record->CalculeTraitements();
        }
    }
    ActualiseVariantesSiMotsChanges();
    // A detection's state changed above moves the generation, and the next
    // refresh makes everything again.
    empreinteEtats.modeCorrection = modeCorrection;
}

void Affichage::ActualiseEtatsSoulignesSiControleur()
{
    if (ctrlCorrecteur != nullptr)
        ActualiseEtatsSoulignes();
}

// Breaks belong to the language bit: view 2 hides them, views 1 and 3 can show them. Unlike
// Visible, this does not look at the mask flag.
bool Affichage::EstRuptureVisible(Souligne const *s, int vue) const
{
    return (vue & 1) != 0 && s != nullptr && s->DonneCodeEtat() != 0;
}

Souligne *Affichage::DonneSouligne(int jeton) const
{
    if (!EstAnalysee())
        return nullptr;
    AffichageJeton const *record = DonneAffichageJeton(jeton);
    Souligne *s = record != nullptr ? record->DonneSoulignePourVue(DonneVue()) : nullptr;
    return Visible(s) ? s : nullptr;
}

// With prefereRupture false, the break comes first and the token's underline second. With both
// flags true, the answer is the break or null. With prefereRupture alone, the break is passed over
// and only the token's underline is considered.
Souligne *Affichage::DonneSouligneOuRupture(int jeton, bool prefereRupture, bool ruptureSeule) const
{
    if (!EstAnalysee())
        return nullptr;
    AffichageJeton const *record = DonneAffichageJeton(jeton);
    if (record == nullptr)
        return nullptr;
    int const vue = DonneVue();
    if (!(prefereRupture && !ruptureSeule)) {
        Souligne *rupture = record->DonneSouligne(AffichageJeton::kSouligneRupture);
        if (EstRuptureVisible(rupture, vue))
            return rupture;
        if (prefereRupture && ruptureSeule)
            return nullptr;
    }
    Souligne *s = record->DonneSoulignePourVue(vue);
    return Visible(s) ? s : nullptr;
}

// Walks the records in token order and returns the first visible break containing the position.
// The end is exclusive: bounds 10 and 14 match positions 10 to 13.
Souligne *Affichage::DonneSouligneRupturePourPosition(int position) const
{
    if (!EstAnalysee())
        return nullptr;
    int const vue = DonneVue();
    for (std::unique_ptr<AffichageJeton> const &record : jetons) {
        Souligne *rupture = record->DonneSouligne(AffichageJeton::kSouligneRupture);
        if (!EstRuptureVisible(rupture, vue))
            continue;
        int debut = 0, fin = 0;
        DonneBornesSouligne(*rupture, debut, fin);
        if (position >= debut && position < fin)
            return rupture;
    }
    return nullptr;
}

void Affichage::DonneSoulignesRuptures(std::vector<Souligne *> &liste) const
{
    if (!EstAnalysee())
        return;
    int const vue = DonneVue();
    // Token 0 is handled apart because the walk below starts as if already standing on its break,
    // and so would never report it.
    if (AffichageJeton const *premier = DonneAffichageJeton(0)) {
        Souligne *rupture = premier->DonneSouligne(AffichageJeton::kSouligneRupture);
        if (EstRuptureVisible(rupture, vue))
            liste.push_back(rupture);
    }
    int jeton = 0;
    bool surRupture = true;
    // The walk also stops on ordinary underlines; these only move the cursor on. It ends when no
    // further stop is found.
    while (ChercheJetonSuivantADetection(jeton, surRupture, true)) {
        if (!surRupture)
            continue;
        if (AffichageJeton const *record = DonneAffichageJeton(jeton))
            liste.push_back(record->DonneSouligne(AffichageJeton::kSouligneRupture));
    }
}

// Moves the cursor, a token plus whether it stands on the break, to the next stop. Within a record
// the underline comes before the break: from token 5's underline the next stop is its break, then
// the following record. A negative token starts at the first record. Both references change only
// on success.
bool Affichage::ChercheJetonSuivantADetection(int &jeton, bool &surRupture, bool tous) const
{
    if (!AnalyseEnUsage() || jetons.empty())
        return false;
    int const vue = DonneVue();
    auto indexNonInferieur = [this](int n) {
        return static_cast<std::size_t>(
            std::lower_bound(jetons.begin(), jetons.end(), n,
                             [](std::unique_ptr<AffichageJeton> const &r, int v) { return r->DonneNoJeton() < v; }) -
            jetons.begin());
    };
    std::size_t i = 0;
    if (jeton >= 0) {
        int premier = jeton, dernier = jeton;
        DonneEtendueItem(jeton, premier, dernier);
        int const debut = std::max(jeton, premier);
        // From a break the search resumes at the item's last token, from an underline at its
        // first. With an item 4 to 6 and records 4 and 8, leaving the break lands directly on 8,
        // which is outside the item and so is not skipped.
        i = indexNonInferieur(surRupture ? dernier : debut);
        if (i < jetons.size()) {
            AffichageJeton const *record = jetons[i].get();
            if (record->DonneNoJeton() >= debut && record->DonneNoJeton() <= dernier) {
                if (!surRupture && record->RuptureNavigable(vue, tous)) {
                    jeton = record->DonneNoJeton();
                    surRupture = true;
                    return true;
                }
                ++i;
            }
        }
    }
    for (; i < jetons.size(); ++i) {
        AffichageJeton const *record = jetons[i].get();
        if (record->SouligneNavigable(vue, tous)) {
            jeton = record->DonneNoJeton();
            surRupture = false;
            return true;
        }
        if (record->RuptureNavigable(vue, tous)) {
            jeton = record->DonneNoJeton();
            surRupture = true;
            return true;
        }
    }
    return false;
}

// The mirror of the forward walk: within a record the break is met before the underline. A token
// at or past nbJetons starts from the last record.
bool Affichage::ChercheJetonPrecedentADetection(int &jeton, bool &surRupture, bool tous) const
{
    if (!AnalyseEnUsage() || jetons.empty())
        return false;
    int const vue = DonneVue();
    int premier = jeton, dernier = jeton;
    long i = static_cast<long>(jetons.size()) - 1;
    if (jeton < nbJetons) {
        DonneEtendueItem(jeton, premier, dernier);
        // One step back from the upper bound gives the last record at or before the item's start:
        // with records 2, 5 and 9 and an item 5 to 6, that is record 5. The index is signed so
        // that it can fall to -1 when there is none.
        auto it = std::upper_bound(jetons.begin(), jetons.end(), premier,
                                   [](int v, std::unique_ptr<AffichageJeton> const &r) { return v < r->DonneNoJeton(); });
        i = static_cast<long>(it - jetons.begin()) - 1;
        if (i >= 0) {
            AffichageJeton const *record = jetons[static_cast<std::size_t>(i)].get();
            if (record->DonneNoJeton() >= premier && record->DonneNoJeton() <= dernier) {
                if (surRupture && record->SouligneNavigable(vue, tous)) {
                    jeton = record->DonneNoJeton();
                    surRupture = false;
                    return true;
                }
                --i;
            }
        }
    }
    for (; i >= 0; --i) {
        AffichageJeton const *record = jetons[static_cast<std::size_t>(i)].get();
        if (record->RuptureNavigable(vue, tous)) {
            jeton = record->DonneNoJeton();
            surRupture = true;
            return true;
        }
        if (record->SouligneNavigable(vue, tous)) {
            jeton = record->DonneNoJeton();
            surRupture = false;
            return true;
        }
    }
    return false;
}

// Adds to the map the detection keys of one mode, grouped by displayed filter. The map is shared
// by the three calls of ActualiseDetectionsJeton, so keys of other modes may already be in it.
void Affichage::CalculeClesDM(int mode, int jeton, AffichageJeton::ClesDM &cles) const
{
    AffichageJeton const *r = DonneAffichageJeton(jeton);
    if (r == nullptr || resAnalyse == nullptr)
        return;
    ErrInfo const *ecartee = resAnalyse->DonneErreurVariantes(jeton);
    if ((mode & 1) != 0) {
        Souligne const *rupture = r->DonneSouligne(AffichageJeton::kSouligneRupture);
        // The bare subscript is enough: it inserts a default key for the breaks filter if none is
        // there. This comes before the state test so that a break counts even when the token's
        // underline has state 0.
        if (rupture != nullptr && rupture->DonneCodeEtat() != 0)
            cles[Prisme::FiltreLingRuptures()];
    }
    // Style is exempt from this test because it has no underline to carry a state.
    if (mode != AffichageJeton::kModeStyle && r->DonneEtatPourVue(mode) == 0)
        return;
    auto estAlerteOuInconnu = [](Filtre const *f) {
        return f == Prisme::FiltreLingAlertes() || f == Prisme::FiltreLingMotsInconnus();
    };
    Filtre const *meilleur = nullptr;
    // Picks the filter of lowest index among the language errors of the initial spelling, leaving
    // out alerts and unknown words. With indexes 12 and 7, the one with 7 wins, and the token's
    // other language errors are then filed under it.
    if (mode == AffichageJeton::kModeLangue) {
        for (ErrInfo *e : r->DonneErreursLing(resAnalyse->DonneNoGraphieInitiale(jeton))) {
            if (e == nullptr || e == ecartee)
                continue;
            Filtre const *f = r->DonneFiltreErreur(1, e);
            if (f != nullptr && !estAlerteOuInconnu(f) && (meilleur == nullptr || f->DonneIndex() < meilleur->DonneIndex()))
                meilleur = f;
        }
    }
    // A token with several analyses gets a key even if no entry is filed under it below.
    if ((mode & 1) != 0 && r->DonneNbAnalyses() > 1)
        cles[meilleur != nullptr ? meilleur : Prisme::FiltreLingAmbiguites()];
    AffichageJeton::ListeErreurs const *liste = mode == AffichageJeton::kModeLangue ? &r->DonneErreursLing(-1)
                                                : mode == AffichageJeton::kModeTypo ? &r->DonneErreursTypo()
                                                : mode == AffichageJeton::kModeStyle ? &r->DonneErreursStyle()
                                                                                      : nullptr;
    if (liste == nullptr)
        return;
    // Outside style an entry names one prism at most: no set is built for it
    // (this runs for every token at each change of view).
    std::set<IdPrisme> ids;
    for (ErrInfo *e : *liste) {
        if (e == nullptr || e == ecartee)
            continue;
        Filtre const *seul = nullptr;
        if (mode == AffichageJeton::kModeStyle) {
            ids.clear();
            if (ctrlCorrecteur != nullptr && ctrlCorrecteur->contextePerso != nullptr)
                e->DonneFiltres(ids, *ctrlCorrecteur->contextePerso);
        } else {
            seul = r->DonneFiltreErreur(mode, e);
            if (meilleur != nullptr && seul != nullptr && !estAlerteOuInconnu(seul))
                seul = meilleur;
            if (seul == nullptr)
                continue;
        }
        auto const traite = [&](IdPrisme id) {
            Filtre const *g = FiltrePourId(id);
            if (g == nullptr)
                return;
            if (g->DonneFiltreAffiche() != nullptr)
                g = g->DonneFiltreAffiche();
            // While several analyses remain, only alerts and unknown words take entries.
            if (r->DonneNbAnalysesPourMode(mode) == 1 || estAlerteOuInconnu(g)) {
                // Must be read before the subscript on the next line, which inserts the key and
                // would make it look present.
                bool const absente = cles.find(g) == cles.end();
                cles[g].MetsAJourSelonErreur(e, absente);
            }
        };
        if (mode == AffichageJeton::kModeStyle)
            for (IdPrisme id : ids)
                traite(id);
        else
            traite(IdPrisme(seul));
    }
    // Runs after all entries are merged. It finalises only keys of this mode, since the map is
    // shared, and leaves out those whose type is still 0.
    FournisseurDInfoAffichage const fournisseur(resAnalyse.get(), mode, jeton, this);
    for (auto &[filtre, cle] : cles)
        if (filtre != nullptr && filtre->ModeCorr() == mode && cle.DonneType() != 0)
            cle.Finalise(fournisseur);
}

// Collects the keys of the three modes in one map first, so that the record rebuilds its
// detections once from the complete set.
void Affichage::ActualiseDetectionsJeton(int jeton)
{
    AffichageJeton *r = DonneAffichageJeton(jeton);
    if (r == nullptr || !EstAnalysee())
        return;
    AffichageJeton::ClesDM cles;
    CalculeClesDM(1, jeton, cles);
    CalculeClesDM(2, jeton, cles);
    CalculeClesDM(4, jeton, cles);
    bool const retenues = ctrlCorrecteur != nullptr && ctrlCorrecteur->AffichagePasseFiltres(this);
    r->ReconstruisDetections(cles, retenues);
}

// A token without a record is still put to the analysis, with no entries. The last two answers are
// required by the call and dropped here.
UniChaine Affichage::DonneGraphieProposee(int mode, int jeton) const
{
    if (!EstAnalysee())
        return {};
    std::vector<ErrInfo *> entrees;
    if (AffichageJeton const *r = DonneAffichageJeton(jeton))
        r->DonneListesErreurs(mode, entrees, -1);
    bool precedents = false, suivants = false;
    return resAnalyse->DonneGraphieProposee(jeton, mode, entrees, false, false, false, false, precedents, suivants);
}
