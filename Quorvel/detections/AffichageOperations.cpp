// What the controller, the bubble and the token records ask of a sentence
// display beyond its data: recounting after the engine changed the analysis,
// the display's side of a correction or its undo once the document holds it,
// ignoring, the bubble's explanation page, showing a token, the spelling-
// variant occurrences of the sentence, whether a change of personal documents
// touches it, and the position tests.

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/detections/Tooltip.h"
#include "Quorvel/detections/VariantesLDD.h"
#include "Quorvel/personal-documents/GestionnaireDocDicoAlerte.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/types/InfoMot.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/ResAnalyse.h"

// The token count must be renewed first, since it decides which records survive. Without both an
// analysis and a sentence it becomes 0, and every record numbered 0 or more is destroyed, so
// pointers to records must not be kept across this call.
void Affichage::RecompteJetons()
{
    NoteChangementMesures();
    nbJetons = resAnalyse != nullptr && phrase != nullptr ? phrase->NbJetons() : 0;
    // The analysis has the first say on the word count, then the sentence's own text; with
    // neither, the previous count stays.
    if (resAnalyse != nullptr)
        nbMots = resAnalyse->DonneStatsNbMots();
    else if (PhraseImpl *impl = Impl())
        nbMots = impl->CompteNbMotsDansTexteAffiche();
    // Records beyond a shorter analysis would name tokens it no longer has.
    std::erase_if(jetons, [this](std::unique_ptr<AffichageJeton> const &r) { return r->DonneNoJeton() >= nbJetons; });
    CalculeMotsRecherche();
}

// Gives the sentence the length of each word inside an item that holds several, so that character
// positions follow the spelling in use. It does nothing until kCorrectionAppliquee is set, nor for
// an item of one word.
void Affichage::AjustePositionsMultiMots(int jeton)
{
    if ((etats & kCorrectionAppliquee) == 0 || resAnalyse == nullptr)
        return;
    PhraseImpl *impl = Impl();
    AffichageJeton const *record = DonneAffichageJeton(jeton);
    if (impl == nullptr || jeton < 0 || jeton >= nbJetons)
        return;
    // A corrected token is measured with the analysis it was corrected to and with the corrected
    // lengths; otherwise the current analysis and the original lengths serve.
    bool const corrigee = record != nullptr && record->DonneNoAnalyseCorrigee() >= 0;
    int analyse = 0;
    if (AAnalyse() && record != nullptr)
        analyse = corrigee ? record->DonneNoAnalyseCorrigee() : record->DonneNoAnalyseCourante();
    int const n = resAnalyse->DonneNbMotsPourItem(jeton, analyse);
    if (n <= 1)
        return;
    int premier = jeton, dernier = jeton;
    DonneEtendueItem(jeton, premier, dernier);
    if (dernier < premier)
        return;
    // One slot per token of the item, first and last included; a slot left at 0 is a token where
    // no internal word was recorded.
    std::vector<int32_t> longueurs(static_cast<std::size_t>(dernier - premier + 1), 0);
    int precedent = jeton - 1;
    for (int i = 0; i < n; ++i) {
        int t = 0, lgOrig = 0, lgCorrigee = 0;
        if (!resAnalyse->DonnePosMotInterne(jeton, analyse, i, t, lgOrig, lgCorrigee))
            continue;
        // Only the first word reported on a token counts, and a step backwards is ignored. For
        // jeton 4 with extent 4 to 6, words at tokens 4, 4 and 6 with lengths 3, 2 and 5 give 3,
        // 0, 5.
        if (t > precedent && t - premier >= 0 && t - premier < static_cast<int>(longueurs.size()))
            longueurs[static_cast<std::size_t>(t - premier)] = corrigee ? lgCorrigee : lgOrig;
        precedent = std::max(precedent, t);
    }
    impl->AjustePosCarMultiMots(premier, dernier, longueurs);
}

// Brings the display in line with a correction, or with its undo when corrige is false. The
// spelling choice is changed first, then what derives from it (typography entries, detections,
// positions, counts, variants), and the underlines are redrawn once all of that is settled.
void Affichage::AppliqueCorrectionJeton(int jeton, bool corrige, bool plusieurs,
                                        std::vector<ElementCommande> const &elements, int modes,
                                        std::vector<ErrInfo *> const &entrees)
{
    NoteChangementAnalyse();
    // The rows take their state before the test on the record below, so they change even when the
    // token has no record or the analysis is not in use.
    for (ElementCommande const &e : elements)
        if (e.element != nullptr && e.element->EstErreurMotAvecAnalyse())
            e.element->MetsEtat(corrige ? 1 : 0, true, e.groupe);
    AffichageJeton *record = DonneAffichageJeton(jeton);
    if (!AnalyseEnUsage() || record == nullptr)
        return;
    if ((modes & AffichageJeton::kModeLangue) != 0) {
        // The same number goes to the record and to the analysis, so both agree on the chosen
        // spelling; -1 takes the choice back.
        int const choix = corrige ? record->DonneNoAnalyseCourante() : -1;
        record->MetsNoAnalyseCorrigee(choix);
        resAnalyse->ChangeChoixGraphie(jeton, choix);
        NoteChangementMesures();
        // On an undo, the language underline is recomputed only if it stands at state 6 and the
        // display belongs to the current document.
        if (!corrige && ctrlCorrecteur != nullptr && ctrlCorrecteur->AffichageDuDocumentCourant(this) &&
            record->DonneEtatPourVue(1) == 6)
            CalculeEtatSouligne(1, jeton);
        // The typography entries are extracted again under the new choice before the underline
        // state and the detections, which would otherwise be worked out from the entries of the
        // former spelling.
        ExtraisErreursTypo(jeton);
        CalculeEtatSouligne(2, jeton);
        ActualiseDetectionsJeton(jeton);
    }
    // Must precede AjustePositionsMultiMots, which returns at once without this bit. It is set on
    // an undo too, since the positions have to be adjusted back.
    etats |= kCorrectionAppliquee;
    AjustePositionsMultiMots(jeton);
    nbMots = resAnalyse->DonneStatsNbMots();
    CalculeMotsRecherche();
    record->CalculeTraitements();
    resAnalyse->MarqueCorrection(jeton, modes, entrees, !corrige);
    ActualiseVariantes();
    RafraichisSoulignes();
    // When several corrections are applied in a row, the view and the selection are not moved for
    // each one.
    if (plusieurs)
        return;
    MontreJeton(jeton, false, false, true, false);
    if (ctrlCorrecteur != nullptr && ctrlCorrecteur->texteur != nullptr)
        SelectionneJetonDansDocument(ctrlCorrecteur->texteur, jeton);
}

// State 2 marks the rows as ignored and 0 brings them back. The treatments are worked out
// afterwards because they are read from those states.
void Affichage::MetsEtatIgnoreDetections(int jeton, bool ignorer, std::vector<ElementCommande> const &elements)
{
    for (ElementCommande const &e : elements)
        if (e.element != nullptr)
            e.element->MetsEtat(ignorer ? 2 : 0, true, e.groupe);
    if (AffichageJeton *record = DonneAffichageJeton(jeton))
        record->CalculeTraitements();
    // Outside the correction view the prism's cases are highlighted, and an
    // ignored one is not: its highlight goes (or comes back) now, as the next
    // prism change would redraw it, not at that change.
    if (ctrlCorrecteur != nullptr && estAffichee && !EstEnModeCorrection() &&
        ctrlCorrecteur->EstAffichageDeLaVue(this)) {
        // Takes the place of the plain underline refresh, limited to this display: it is passed as
        // both ends of the range.
        ctrlCorrecteur->RefaisMarquesAffichages(this, this);
        return;
    }
    RafraichisSoulignes();
}

// Answers true once a page, possibly an empty one, has been handed to the bubble. The entries to
// explain come from the bubble's underline if it has one, else from the detection its element
// stands for.
bool Affichage::RemplisExplicationInfobulle(Tooltip *bulle, int jeton, std::vector<IdArticle> &articles)
{
    if (bulle == nullptr || !EstAnalysee() || jeton < 0 || jeton >= nbJetons)
        return false;
    AffichageJeton const *record = DonneAffichageJeton(jeton);
    std::vector<ErrInfo *> entrees;
    bool etatUn = false;
    bool sansCorrection = true;
    bool corrigeeCourante = false;
    if (Souligne const *u = bulle->DonneSouligne()) {
        if (record == nullptr)
            return false;
        record->DonneErreursPour(entrees, nullptr, u, -1);
        // These three values describe the token's underline and correction. For a bubble opened on
        // an element they keep their initial values: not state 1, no correction, not the current
        // one corrected.
        etatUn = u->DonneCodeEtat() == 1;
        sansCorrection = record->DonneNoAnalyseCorrigee() == -1;
        corrigeeCourante = record->DonneNoAnalyseCorrigee() == record->DonneNoAnalyseCourante();
    } else {
        ElementLDD *element = bulle->DonneElement();
        ElementLDD const *representant = element != nullptr ? element->DonneRepresentant() : nullptr;
        // An element that does not stand for a Detection gives null here, so no entries are
        // gathered and only the prism occurrence case below can still answer true.
        auto const *detection = dynamic_cast<Detection const *>(representant);
        if (record != nullptr && detection != nullptr)
            record->DonneErreursPour(entrees, detection, nullptr, -1);
        if (entrees.empty()) {
            // An occurrence of a style or e-mail check prism explains itself
            // through its own filter: an empty page, no engine text.
            Filtre const *courant = ctrlCorrecteur != nullptr ? ctrlCorrecteur->prismeCourant : nullptr;
            bool const occurrence = representant != nullptr && representant->DonneFiltreDetection() != nullptr &&
                                    courant != nullptr &&
                                    (courant->EstFiltreDeStyle() || courant == Prisme::FiltreVigimel());
            if (!occurrence)
                return false;
            bulle->AfficheXML(UniChaine());
            return true;
        }
    }
    bulle->AfficheXML(resAnalyse->DonneExplications(jeton, entrees, etatUn, sansCorrection, corrigeeCourante, articles));
    return true;
}

// Selects in the window the token's sentence break if one is asked for and visible, else the whole
// item around the token.
void Affichage::MontreJeton(int jeton, bool b, bool c, bool d, bool parRupture)
{
    CtrlCorrecteur *ctrl = ctrlCorrecteur;
    // The larger of the two counts is the limit, so a token of a sentence without an analysis,
    // whose nbJetons is 0, can still be shown.
    if (ctrl == nullptr || phrase == nullptr || jeton < 0 || jeton >= std::max(nbJetons, phrase->NbJetons()))
        return;
    int const vue = DonneVue();
    AffichageJeton const *record = EstAnalysee() ? DonneAffichageJeton(jeton) : nullptr;
    int debut = 0, fin = 0;
    Souligne *u = nullptr;
    if (parRupture && record != nullptr && record->RuptureVisible(vue)) {
        // A break underline brings its own token range, which need not be that of the token's
        // item.
        u = record->DonneSouligne(AffichageJeton::kSouligneRupture);
        DonneBornesJetons(u->DonnePremierJeton(), u->DonneDernierJeton(), debut, fin);
    } else {
        int premier = jeton, dernier = jeton;
        DonneEtendueItem(jeton, premier, dernier);
        DonneBornesJetons(premier, dernier, debut, fin);
        if (record != nullptr && record->ASouligneVisible(vue))
            u = record->DonneSoulignePourVue(vue);
    }
    if (ctrl->estMultiDocument) {
        // The document that holds this display must become the current one before the selection is
        // made below.
        ctrl->ChangeDocumentCourant(DonneIndexZone());
        if (u != nullptr)
            ctrl->AfficheInfobulle(1, false, u, true, nullptr, -1);
    }
    int const depart = DonneDebutCourant();
    // The block's end takes in the final line breaks: a start of 100, a length of 40 and
    // nbRCFinaux of 2 give 142.
    int const finBloc = depart + DonneLongueurTexte() + nbRCFinaux;
    ctrl->SelectionneDansFenetre(debut, fin, d, c, b, c, depart, finBloc, false);
}

// Fills the set with newly allocated occurrences that the caller then owns. It adds nothing while
// the display is not analysed or the controller has no function giving a word's variants.
void Affichage::DonneOccurrencesVariantes(std::set<OccVariante *, OrdreOccVariantes> &resultat)
{
    if (!EstAnalysee() || ctrlCorrecteur == nullptr || !ctrlCorrecteur->variantesDuMot)
        return;
    auto const &variantesDuMot = ctrlCorrecteur->variantesDuMot;
    PourChaqueMot([this, &resultat, &variantesDuMot](InfoMot const &mot, bool sansCorrection, int premier,
                                                     int dernier, int i) {
        for (Variante const *variante : variantesDuMot(mot, sansCorrection)) {
            if (variante == nullptr)
                continue;
            auto *occurrence = new OccVariante(variante, this, premier, dernier, i);
            // An occurrence that OrdreOccVariantes finds equivalent to one already in the set is
            // refused, and must be deleted here because nothing else holds it.
            if (!resultat.insert(occurrence).second)
                delete occurrence;
        }
    });
}

// Moving generationMots on is what makes the next ActualiseVariantesSiMotsChanges rebuild the
// occurrences.
void Affichage::NoteChangementAnalyse()
{
    NoteChangementTextes();
    ++generationMots;
}

void Affichage::NoteChangementAnalyseSansAffichage()
{
    ElementLDD::InvalideTextesMemorises();
    ++generationMots;
}

// The occurrences are up to date only if the words, the analysed state and the presence of the
// variants function are all as they were at the last rebuild.
void Affichage::ActualiseVariantesSiMotsChanges()
{
    bool const avecFonction = ctrlCorrecteur != nullptr && static_cast<bool>(ctrlCorrecteur->variantesDuMot);
    if (generationMotsVariantes == generationMots && variantesSurAnalyse == EstAnalysee() &&
        variantesAvecFonction == avecFonction)
        return;
    ActualiseVariantes();
}

// Compares fresh occurrences with those held and changes only what differs. With A and B held and
// A and C found, the old A stays, the fresh A and the old B are deleted, C is added, and only the
// positions of B and C are marked again.
void Affichage::ActualiseVariantes()
{
    // While the display is being destroyed, no new occurrences may be made or handed to the
    // controller.
    if ((etats & kEnDestruction) != 0)
        return;
    // These three values are the ones ActualiseVariantesSiMotsChanges compares, so they must be
    // recorded at each rebuild.
    generationMotsVariantes = generationMots;
    variantesSurAnalyse = EstAnalysee();
    variantesAvecFonction = ctrlCorrecteur != nullptr && static_cast<bool>(ctrlCorrecteur->variantesDuMot);
    std::set<OccVariante *, OrdreOccVariantes> fraiches;
    DonneOccurrencesVariantes(fraiches);
    // The occurrences kept are the old objects (the list's rows point at
    // them); a fresh one equal to an old one is dropped.
    std::set<OccVariante *, OrdreOccVariantes> anciennes(occurrencesVariantes.begin(), occurrencesVariantes.end());
    // Ordered by address, unlike the two sets above it: what is remembered is which old object was
    // found again, not which value.
    std::set<OccVariante *> retrouvees;
    std::vector<OccVariante *> nouvelles;
    for (OccVariante *f : fraiches) {
        auto it = anciennes.find(f);
        if (it != anciennes.end()) {
            retrouvees.insert(*it);
            delete f;
        } else {
            nouvelles.push_back(f);
        }
    }
    std::set<int> positions;
    std::vector<OccVariante *> gardees;
    for (OccVariante *o : occurrencesVariantes) {
        if (retrouvees.count(o) != 0) {
            gardees.push_back(o);
        } else {
            // The position is read before the object goes. From here on the set of old occurrences
            // may hold deleted pointers and must not be searched again, since its ordering reads
            // the objects.
            positions.insert(o->DonnePremierJeton());
            delete o;
        }
    }
    for (OccVariante *o : nouvelles) {
        gardees.push_back(o);
        positions.insert(o->DonnePremierJeton());
    }
    std::sort(gardees.begin(), gardees.end(), OrdreOccVariantes());
    occurrencesVariantes = std::move(gardees);
    // The member list is already complete when the controller receives the new occurrences, and
    // the marking below, which reads their parents, comes after.
    if (ctrlCorrecteur != nullptr && !nouvelles.empty())
        ctrlCorrecteur->AjouteVariantes(nouvelles, this);
    // Positions that lost an occurrence are visited as well as those that gained one, so that a
    // mark with nothing left to support it is cleared.
    for (int position : positions) {
        bool estVariante = false;
        int traitement = 0;
        for (OccVariante *o : occurrencesVariantes) {
            if (o->DonnePremierJeton() != position)
                continue;
            auto *variante = dynamic_cast<DetectionVariante *>(o->DonneParent());
            // The first occurrence at the position whose variant is in the minority and attached
            // to a parent decides, and that parent's state becomes the treatment; if there is
            // none, the mark is removed.
            if (variante != nullptr && variante->DonneParent() != nullptr && variante->EstMinoritaire()) {
                estVariante = true;
                traitement = variante->DonneParent()->DonneEtat();
                break;
            }
        }
        MarqueVariante(position, estVariante, traitement);
    }
}

// Without an analysis the set of words is empty, and the change is judged with the displayed text
// alone.
bool Affichage::EstTouchee(InfoDocPersonnelModifie const &changement) const
{
    std::set<InfoMot *> mots;
    if (AAnalyse())
        for (int t = 0; t < nbJetons; ++t)
            resAnalyse->DonneLesMots(t, mots);
    // A set of pointers to const is a different type from a set of plain pointers, so the elements
    // are copied across.
    std::set<InfoMot const *> const motsLus(mots.begin(), mots.end());
    return changement.PhraseDoitEtreReanalysee(motsLus, DonneTexteAffiche());
}

namespace {

// Every word of the analysed sentence, in item order, handed to f(word,
// sansCorrection, first token, last token, number in its item) until f
// answers false; from the unit after depuis, while units start at or before
// jusqua (the whole sentence by default).
template <typename F>
void PourChaqueMotJusqua(ResAnalyse const &analyse, int nbJetons, Affichage const &affichage, F &&f, int depuis = -1,
                         int jusqua = std::numeric_limits<int>::max())
{
    int item = depuis;
    int garde = 0;
    // The guard ends the walk after nbJetons + 1 rounds, even if the analysis kept returning units
    // without advancing: at most 4 rounds for 3 tokens.
    while (analyse.DonneAfficheSuivante(item) && item < nbJetons && item <= jusqua && garde++ <= nbJetons) {
        AffichageJeton const *record = affichage.DonneAffichageJeton(item);
        int noAnalyse = 0;
        bool sansCorrection = true;
        if (record != nullptr) {
            // A corrected token is read through the analysis it was corrected to, any other
            // through its current one; a token without a record uses analysis 0 and counts as
            // uncorrected.
            sansCorrection = record->DonneNoAnalyseCorrigee() < 0;
            noAnalyse = sansCorrection ? record->DonneNoAnalyseCourante() : record->DonneNoAnalyseCorrigee();
        }
        int const n = analyse.DonneNbMotsPourItem(item, noAnalyse);
        for (int i = 0; i < n; ++i) {
            // The bounds start again at the item for each word, so one word's extent never carries
            // over to the next. A null word is passed over without ending the walk.
            int premier = item, dernier = item;
            InfoMot const *mot = analyse.DonneInfoMotPourItem(item, noAnalyse, i, &premier, &dernier);
            if (mot != nullptr && !f(*mot, sansCorrection, premier, dernier, i))
                return;
        }
    }
}

} // namespace

// For what is shown: nothing is walked unless the display is analysed. Statistics use
// PourChaqueMotTenu instead, which needs only a held analysis.
void Affichage::PourChaqueMot(FonctionMot const &f) const
{
    if (!EstAnalysee())
        return;
    PourChaqueMotTenu(f);
}

void Affichage::PourChaqueMotTenu(FonctionMot const &f) const
{
    if (!AAnalyse())
        return;
    PourChaqueMotJusqua(*resAnalyse, nbJetons, *this,
                        [&f](InfoMot const &mot, bool sansCorrection, int premier, int dernier, int i) {
                            f(mot, sansCorrection, premier, dernier, i);
                            // A FonctionMot returns nothing, so the walk is told to go on after
                            // every word.
                            return true;
                        });
}

// The word returned belongs to the analysis and must not be kept after that analysis is replaced.
// Null means a token out of range, no analysis in use, or no word over that token.
InfoMot const *Affichage::DonneMotCouvrant(int jeton) const
{
    if (jeton < 0 || jeton >= nbJetons || !AnalyseEnUsage() || resAnalyse == nullptr)
        return nullptr;
    // A display unit's words lie within its tokens: the walk starts at the
    // unit that holds the token and ends after it, instead of reading every
    // unit before it (the commands ask this at every step through the text).
    int debutUnite = jeton, finUnite = jeton;
    resAnalyse->TrouveEtendueJetons(jeton, debutUnite, finUnite);
    InfoMot const *trouve = nullptr;
    // The walk starts after the unit given, hence the - 1 on its first bound: for token 7 in a
    // unit covering 5 to 8, it runs from 4 and the first item read is 5.
    PourChaqueMotJusqua(
        *resAnalyse, nbJetons, *this,
        [&](InfoMot const &mot, bool, int premier, int dernier, int) {
            if (premier <= jeton && jeton <= dernier)
                trouve = &mot;
            return trouve == nullptr;
        },
        std::min(debutUnite, jeton) - 1, std::max(finUnite, jeton));
    return trouve;
}

// Asking for a reset implies rebuilding the records, and either of them implies the underline
// states, so the last flag matters only when the first two are false. The underlines are redrawn
// in every case.
void Affichage::Reformate(bool jetonsARefaire, bool reinitialise, bool etatsSoulignes)
{
    if (jetonsARefaire || reinitialise) {
        if (EstAnalysee()) {
            // The reset has to come before the records are brought up to date, or it would undo
            // that work.
            if (reinitialise)
                ReinitialiseJetons();
            ActualiseJetons();
        }
        ActualiseEtatsSoulignes();
    } else if (etatsSoulignes) {
        ActualiseEtatsSoulignes();
    }
    RafraichisSoulignes();
}

// The overall update runs last because it has to take in both groups rebuilt just before it.
void Affichage::RecreeDetections()
{
    RecreeDetectionsStyleEtVigimel();
    RecreeDetectionsPrismeCourant();
    MetsAJourToutesDetections();
}

void Affichage::DetruisDetectionsStyle(bool tout)
{
    // The detections of incremental calculations (repetitions) are the
    // controller's to make again; unless asked, they stay.
    std::vector<Detection *> gardees;
    for (Detection *detection : detectionsStyle) {
        Filtre const *filtre = detection->DonneFiltreDetection();
        if (!tout && filtre != nullptr && filtre->ProvientCalculIncremental())
            gardees.push_back(detection);
        else
            delete detection;
    }
    detectionsStyle.clear();
    // Kept detections are put back from last to first, because each goes to the front: kept a then
    // c, inserting c and then a restores the order a, c.
    for (auto it = gardees.rbegin(); it != gardees.rend(); ++it)
        detectionsStyle.push_front(*it);
}

// The display owns these detections, so each is deleted before the list is emptied; a pointer held
// elsewhere is no longer valid after this.
void Affichage::DetruisDetectionsVigimel()
{
    for (Detection *detection : detectionsVigimel)
        delete detection;
    detectionsVigimel.clear();
}

void Affichage::DetruisDetectionsPrisme()
{
    for (Detection *detection : detectionsPrisme)
        delete detection;
    detectionsPrisme.clear();
}

void Affichage::MarqueJetonsRetenus()
{
    if (!EstAnalysee())
        return;
    // Without a controller there are no filters to fail, so the display counts as retained.
    bool const montre = ctrlCorrecteur == nullptr || ctrlCorrecteur->AffichagePasseFiltres(this);
    for (std::unique_ptr<AffichageJeton> const &record : jetons) {
        int const jeton = record->DonneNoJeton();
        // Only token 0 and the tokens the analysis gives as first ones take the mark; the records
        // of other tokens are left as they are.
        if (jeton == 0 || resAnalyse->EstPremierJeton(jeton))
            record->MarqueRetenu(montre);
    }
}

void Affichage::MarqueDetectionsChangees()
{
    if (!EstAnalysee())
        return;
    for (std::unique_ptr<AffichageJeton> const &record : jetons)
        for (Detection *detection : record->DonneDetections())
            detection->MarqueChange();
}

// A held analysis is enough here. While the display is not analysed its records are not consulted,
// and analysis 0 is described.
bool Affichage::RemplisNatureEtFonction(Tooltip *bulle, int jeton) const
{
    if (bulle == nullptr || resAnalyse == nullptr || jeton < 0 || jeton >= nbJetons)
        return false;
    AffichageJeton const *record = EstAnalysee() ? DonneAffichageJeton(jeton) : nullptr;
    int const analyse = record != nullptr ? record->DonneNoAnalyseCourante() : 0;
    bulle->AfficheXML(UniChaine(std::u16string_view(resAnalyse->DonneTexteNatureEtFonction(jeton, analyse).Prete())));
    return true;
}

// Works out which error entries the rules are asked for: the one in the element's own context,
// else those of the word detection it stands for, else those of the underline.
void Affichage::TrouveReglesActives(int jeton, ElementLDD const *element, Souligne const *souligne,
                                    std::vector<IdArticle> &regles) const
{
    auto const *detection = dynamic_cast<Detection const *>(element);
    // Computed apart from the entries, so a sentence break is still reported to the analysis when
    // no entry is found.
    bool const rupture = (detection != nullptr && detection->EstFiltreRuptures()) ||
                         (souligne != nullptr && souligne->DonneCodeEtat() == 1);
    std::vector<ErrInfo *> entrees;
    // A display waiting only to be taken up again shows its analysis's rows:
    // their rules are those of the rows shown, as its commands are.
    if (AnalyseEnUsage() && jeton >= 0 && jeton < nbJetons) {
        AffichageJeton const *record = DonneAffichageJeton(jeton);
        ElementLDD const *representant = element != nullptr ? element->DonneRepresentant() : nullptr;
        if (element != nullptr && representant != nullptr && representant->DonneContexte() != nullptr) {
            if (ErrInfo const *e = representant->DonneContexte()->DonneErrInfo())
                entrees.push_back(const_cast<ErrInfo *>(e));
        } else if (element != nullptr) {
            // An element that does not stand for a word detection adds no entries, and the
            // underline is not tried in its place.
            if (auto const *mot = dynamic_cast<DetectionMot const *>(representant); mot != nullptr && record != nullptr)
                record->DonneErreursPour(entrees, mot, souligne, -1);
        } else if (record != nullptr) {
            record->DonneErreursPour(entrees, nullptr, souligne, -1);
        }
    }
    // A token outside the sentence has no rules: the engine is not asked.
    if (resAnalyse != nullptr && jeton >= 0 && jeton < nbJetons)
        resAnalyse->TrouveReglesActives(jeton, entrees, rupture, regles);
}

// ---- Queries ----

bool Affichage::EstEnAttenteDAnalyse() const { return !EstAnalysee(); }

// A display that is not analysed answers false here, so this is not the plain opposite of
// EstMotReconnu.
bool Affichage::EstMotInconnu(int jeton) const { return EstAnalysee() && !EstMotReconnu(jeton); }

bool Affichage::EstDouteuxOuPlus(int jeton) const
{
    AffichageJeton const *record = EstAnalysee() ? DonneAffichageJeton(jeton) : nullptr;
    return record != nullptr && record->EstDouteuxOuPlus(DonneTypeCorrectionCourant());
}

bool Affichage::ASouligneVisible(int jeton) const
{
    AffichageJeton const *record = EstAnalysee() ? DonneAffichageJeton(jeton) : nullptr;
    return record != nullptr && record->ASouligneVisible(DonneTypeCorrectionCourant());
}

// Without a controller the answer is 1, the view for which the token records give their language
// underline.
int Affichage::DonneTypeCorrectionCourant() const
{
    return ctrlCorrecteur != nullptr ? ctrlCorrecteur->DonneTypeCorrectionCourant() : 1;
}

int Affichage::DonneIndexZone() const { return phrase != nullptr ? phrase->IndexZone() : 0; }

bool Affichage::PhraseDoitEtreRafraichie(std::set<InfoMot *> const &mots) const
{
    return EstAnalysee() && resAnalyse->PhraseDoitEtreRafraichie(mots);
}

// At the block's very start, the inclusive test holds only if the text begins further on. With a
// block at 10 and text at 12, position 10 gives true; with both at 10 it gives false.
bool Affichage::DebuteApres(int position, bool inclusif) const
{
    if (inclusif && position == DebutBlocActuel())
        return DebutBlocActuel() < DonneDebutCourant();
    return position < DebutBlocActuel();
}

bool Affichage::FinitAvant(int position, bool inclusif) const
{
    // One past the display's last character, final line breaks included. If it is 142, position
    // 141 gives false, and 142 gives true when the test is not inclusive.
    int const e = DonneDebutCourant() + DonneLongueurTexte() + nbRCFinaux;
    if (inclusif && position == e) {
        CtrlCorrecteur const *ctrl = ctrlCorrecteur;
        // The negative rank is ruled out before the cast, which would turn it into a huge index. A
        // display that is not shown, or is the last one shown, has no successor, so the position
        // stays with it.
        if (ctrl == nullptr || rangAffiche < 0 || static_cast<uint64_t>(rangAffiche) + 1 >= ctrl->affichagesAffiches.Taille())
            return false;
        Affichage const *suivant = ctrl->affichagesAffiches[static_cast<uint64_t>(rangAffiche) + 1];
        return suivant != nullptr && suivant->DonneDebutCourant() == position;
    }
    return position >= e;
}

// The bounds are set to the token itself first, so the caller gets a usable range even without an
// analysis or for a token out of range.
void Affichage::DonneEtendueJetonMot(int jeton, int &premier, int &dernier) const
{
    premier = jeton;
    dernier = jeton;
    if (AAnalyse() && jeton >= 0 && jeton < nbJetons)
        resAnalyse->TrouveEtendueJetonMot(jeton, premier, dernier);
}

// Both tokens are included. The limit is the sentence's own token count, so this works before any
// analysis. Characters 5 to 12 in a display starting at 100 give 105 to 112, or stay 5 to 12 when
// relatif is set. A range without text answers false.
bool Affichage::DonneBornesJetons(int premier, int dernier, int &debut, int &fin, bool relatif) const
{
    debut = 0;
    fin = 0;
    int const n = phrase != nullptr ? phrase->NbJetons() : 0;
    if (n == 0 || premier < 0 || dernier < premier || dernier >= n)
        return false;
    debut = phrase->DebutJetonDansTexteAffiche(premier);
    fin = phrase->FinJetonDansTexteAffiche(dernier, false);
    if (debut >= fin)
        return false;
    if (!relatif) {
        debut += DonneDebutCourant();
        fin += DonneDebutCourant();
    }
    return true;
}

// Gives the bounds of the whole item that holds the token, and 0 and 0 for a number outside the
// sentence.
void Affichage::DonnePositionsItem(int item, int &debut, int &fin, bool relatif) const
{
    debut = 0;
    fin = 0;
    int const n = phrase != nullptr ? phrase->NbJetons() : 0;
    if (item < 0 || item >= n)
        return;
    int premier = item, dernier = item;
    DonneEtendueItem(item, premier, dernier);
    // The item's extent may go beyond the tokens of the sentence's text, so both ends are brought
    // back inside it before the text is asked for their positions.
    premier = std::clamp(premier, 0, n - 1);
    dernier = std::clamp(dernier, 0, n - 1);
    debut = phrase->DebutJetonDansTexteAffiche(premier);
    fin = phrase->FinJetonDansTexteAffiche(dernier, false);
    if (!relatif) {
        debut += DonneDebutCourant();
        fin += DonneDebutCourant();
    }
}
