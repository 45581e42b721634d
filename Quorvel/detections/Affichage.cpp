/*
 * Holds what one sentence shows in the corrector: its place in the window's text, its text states
 * and underlines, and its detections. An engine thread leaves a result with PrendsAnalyse; the GUI
 * thread swaps it in with PrendsAnalyseOuSignale, then TraiteAnalyseRecue makes the records and
 * detections again from it. Meanwhile a new display can work on the analysis lent by the one it
 * replaces. Stored positions may lag behind a shift pending in the controller, so readers go
 * through DebutDansTexteActuel or DonneDebutCourant. Version counters tell readers when positions
 * or measures have changed.
 */
#include "Quorvel/detections/Affichage.h"

#include <algorithm>
#include <atomic>
#include <climits>

#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/detections/VariantesLDD.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/ListeC.h"
#include "libparlance/types/ErrInfo.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/results/ResAnalyseML.h"
#include "libparlance/types/Correction.h"

namespace {

bool PrismeReformulation(CtrlCorrecteur const *ctrl)
{
    return ctrl != nullptr && ctrl->prismeCourant != nullptr &&
           ctrl->prismeCourant->DescendantDeOuEgal(Prisme::FiltreReformulation());
}

} // namespace

// Orders by the filter's numeric id and not by its address, so the order does not depend on where
// the filters were allocated. A null filter counts as id 0. The keys decide only between equal
// ids: id 3 with key 9 comes before id 5 with key 1.
bool CleGroupeDetections::operator<(CleGroupeDetections const &autre) const
{
    uint32_t const id = filtre != nullptr ? filtre->DonneId().DonneMot() : 0;
    uint32_t const idAutre = autre.filtre != nullptr ? autre.filtre->DonneId().DonneMot() : 0;
    if (id != idAutre)
        return id < idAutre;
    return cle < autre.cle;
}

namespace {
std::atomic<uint64_t> versionPositions{1};
} // namespace

uint64_t Affichage::DonneVersionPositions() { return versionPositions.load(std::memory_order_acquire); }

void Affichage::NoteChangementPositions() { versionPositions.fetch_add(1, std::memory_order_acq_rel); }

// All displays draw their measure versions from this one counter. Since a value is handed out
// once, a number remembered for one display cannot match a later number of another.
uint64_t Affichage::ProchaineVersionMesures()
{
    // Starts at 1: 0 is what a measure that was never taken holds.
    static std::atomic<uint64_t> prochaine{1};
    return prochaine.fetch_add(1, std::memory_order_acq_rel);
}

void Affichage::NoteChangementMesures()
{
    // The measures' version is stored before the positions' one goes up: a reader that acquires
    // the new position version also finds the new measure version.
    versionMesures.store(ProchaineVersionMesures(), std::memory_order_release);
    NoteChangementPositions();
}

uint32_t Affichage::DonneVersionTextePhrase() const
{
    // The margin asks this of every marker's ends at every layout: the
    // sentence's implementation is looked up once.
    return phrase != nullptr && implPhrase != nullptr ? implPhrase->DonneVersionTexteAffiche() : 0;
}

// implPhrase is read from the member phrase, because p has been moved from by then. This relies on
// phrase being declared before implPhrase in the class: members are initialised in declaration
// order.
Affichage::Affichage(std::shared_ptr<Phrase> p, CtrlCorrecteur *ctrl)
    : ctrlCorrecteur(ctrl), phrase(std::move(p)), implPhrase(dynamic_cast<PhraseImpl const *>(phrase.get()))
{
    NoteChangementPositions();
}

Affichage::~Affichage()
{
    // The flag goes up before anything is torn down: MarqueVariante, MetsEtatTraitementSouligne
    // and TraiteAnalyseRecue return early on it, should a step below lead back to them.
    etats |= kEnDestruction;
    NoteChangementMesures();
    if (ctrlCorrecteur != nullptr)
        ctrlCorrecteur->OublieAffichage(this);
    for (std::forward_list<Detection *> *liste : {&detectionsStyle, &detectionsVigimel, &detectionsPrisme}) {
        for (Detection *detection : *liste)
            delete detection;
        liste->clear();
    }
    resAnalyse.reset();
    resAnalysePretee.reset();
    phraseEmpruntee.reset();
    {
        // PrendsAnalyse writes resAnalyseLivree on the engine's thread, so this result is released
        // under the lock.
        nbk::StVerrouilleDMutex garde(&verrou);
        resAnalyseLivree.reset();
    }
    delete separateur;
    separateur = nullptr;
    for (OccVariante *occurrence : occurrencesVariantes)
        delete occurrence;
    occurrencesVariantes.clear();
    // The sentence may carry another display by now: its back pointer is cleared only while it
    // still names this one.
    if (phrase != nullptr && phrase->DonneInfo() == this)
        phrase->MetsInfo(nullptr);
    motsRechercheLibre.clear();
    motsChampsLexicaux.clear();
    jetons.clear();
    phrase.reset();
}

PhraseImpl *Affichage::Impl() const { return dynamic_cast<PhraseImpl *>(phrase.get()); }

// ---- What the rows ask ----

CtrlCorrecteur *Affichage::DonneCtrlCorrecteur() const { return ctrlCorrecteur; }

int Affichage::DonneNoDocument() const { return phrase != nullptr ? phrase->IndexZone() : 0; }

int Affichage::DonneDebutDansTexte() const { return DebutDansTexteActuel(); }

// The controller can hold one shift for a whole tail of displays instead of moving each at once.
// It counts from the rank where the tail begins: with a start of 12 and a shift of 5, rank 11 gets
// 0 and rank 12 gets 5.
int Affichage::DecalageEnAttente() const
{
    CtrlCorrecteur const *ctrl = ctrlCorrecteur;
    return ctrl != nullptr && rangAffiche >= ctrl->DonneDebutDecalageEnAttente() ? ctrl->DonneDecalageEnAttente() : 0;
}

// Brings both indexes into the token range before asking the sentence: with 6 tokens, 2 to 9 is
// read as 2 to 5. The offsets count from the start of the sentence's displayed text, and both are
// 0 when the answer is false.
bool Affichage::DonneBornesJetonsDansPhrase(int premier, int dernier, int &debut, int &fin) const
{
    debut = 0;
    fin = 0;
    if (phrase == nullptr || nbJetons == 0)
        return false;
    premier = std::clamp(premier, 0, nbJetons - 1);
    dernier = std::clamp(dernier, 0, nbJetons - 1);
    debut = phrase->DebutJetonDansTexteAffiche(premier);
    fin = phrase->FinJetonDansTexteAffiche(dernier, false);
    return true;
}

void Affichage::DonneBornesJetons(int premier, int dernier, int &debut, int &fin) const
{
    if (!DonneBornesJetonsDansPhrase(premier, dernier, debut, fin))
        return;
    // An empty range (the place of a word a correction deleted) is a place
    // in the text too: it moves with its sentence like any other.
    if (debut <= fin) {
        int const depart = DonneDebutCourant();
        debut += depart;
        fin += depart;
    }
}

void Affichage::DonneBornesSouligne(Souligne const &souligne, int &debut, int &fin) const
{
    DonneBornesJetons(souligne.DonnePremierJeton(), souligne.DonneDernierJeton(), debut, fin);
}

eLangue Affichage::DonneLangueSegment(int jeton) const
{
    return AAnalyse() ? resAnalyse->DonneLangueSegment(jeton) : eLangue{};
}

eLangue Affichage::DonneLanguePhrase() const { return resAnalyse != nullptr ? resAnalyse->DonneLanguePhrase() : eLangue{}; }

UniChaine Affichage::DonneTexteJetons(int premier, int dernier) const
{
    // The sentence's own tokens: the text is there before the analysis.
    int const n = phrase != nullptr ? phrase->NbJetons() : 0;
    if (n == 0 || dernier < premier)
        return {};
    UniChaine const texte = DonneTexteAffiche();
    int const debut = phrase->DebutJetonDansTexteAffiche(std::max(premier, 0));
    int const fin = phrase->FinJetonDansTexteAffiche(std::min(dernier, n - 1), false);
    if (fin <= debut || fin > texte.Longueur())
        return {};
    return texte.SousChaine(debut, fin - debut);
}

UniChaineFormatee Affichage::DonneChainePourDetectPrisme(DetectPrisme const &detection) const
{
    return phrase != nullptr ? phrase->DonneChainePourDetectPrisme(detection) : UniChaineFormatee();
}

// Ignored detections are the engine's, kept under the sentence's text so that
// they follow it through new analyses.
bool Affichage::EstDansDetectionsIgnorees(Detection const &detection) const
{
    CtrlCorrecteur const *ctrl = DonneCtrlCorrecteur();
    return ctrl != nullptr && ctrl->EstDetectionIgnoreeDansMoteur(&detection);
}

void Affichage::AjouteDetectionIgnoree(Detection const &detection)
{
    if (CtrlCorrecteur *ctrl = DonneCtrlCorrecteur())
        ctrl->AjouteDetectionIgnoree(detection);
}

void Affichage::RetireDetectionIgnoree(Detection const &detection)
{
    if (CtrlCorrecteur *ctrl = DonneCtrlCorrecteur())
        ctrl->RetireDetectionIgnoree(detection);
}

GroupesDetections *Affichage::DonneGroupesDetections(Detection const &detection) const
{
    CtrlCorrecteur *ctrl = DonneCtrlCorrecteur();
    return ctrl != nullptr ? &ctrl->DonneGroupesDetections(detection) : nullptr;
}

int Affichage::DonneDebutJetDsTexteur(int jeton) const { return phrase != nullptr ? phrase->DonneDebutJetDsTexteur(jeton) : 0; }
int Affichage::DonneDebutPhDsTexteur() const { return phrase != nullptr ? phrase->DonneDebutPhDsTexteur() : 0; }

int Affichage::DonneLgOrig(int premier, int dernier) const
{
    PhraseImpl *impl = Impl();
    return impl != nullptr && nbJetons != 0 ? impl->DonneLgOrig(premier, dernier, false, false) : 0;
}

AffichageJeton *Affichage::DonneJeton(int jeton) const { return EstAnalysee() ? DonneAffichageJeton(jeton) : nullptr; }

// Marks or unmarks the whole item that holds jeton, through the record of its first token. If the
// item has no language underline yet, marking creates one and unmarking has nothing to do. An item
// already in the state asked for is left alone, so no refresh follows.
void Affichage::MarqueVariante(int jeton, bool variante, int traitement)
{
    if ((etats & kEnDestruction) != 0 || jeton < 0 || jeton >= nbJetons)
        return;
    int premier = jeton, dernier = jeton;
    DonneEtendueItem(jeton, premier, dernier);
    AffichageJeton *record = DonneAffichageJeton(premier);
    if (record == nullptr || record->DonneSouligne(AffichageJeton::kSouligneLangue) == nullptr) {
        if (!variante)
            return;
        CreeSouligne(1, premier, dernier, 1, false);
        record = DonneAffichageJeton(premier);
        if (record == nullptr)
            return;
    }
    if (record->EstVariante() == variante)
        return;
    record->MetsVariante(variante);
    ActualiseJetons();
    Souligne *souligne = CalculeEtatSouligne(1, premier);
    if (variante && souligne != nullptr && record->AErreurEcarteeSeule())
        souligne->MetsTraitement(static_cast<unsigned int>(traitement));
    if (estAffichee)
        RafraichisSoulignes();
}

void Affichage::MetsEtatTraitementSouligne(int jeton, int traitement)
{
    if ((etats & kEnDestruction) != 0)
        return;
    AffichageJeton *record = DonneAffichageJeton(jeton);
    Souligne *souligne = record != nullptr ? record->DonneSouligne(AffichageJeton::kSouligneLangue) : nullptr;
    if (souligne == nullptr || souligne->DonneTraitement() == static_cast<unsigned int>(traitement & 0x3) ||
        !record->AErreurEcarteeSeule())
        return;
    souligne->MetsTraitement(static_cast<unsigned int>(traitement));
    RafraichisSoulignes();
}

// Without a controller the answer is true. Otherwise the correction type must be 1 or 3 and the
// prism's principal filter must not be the groupings filter; when there is no current prism, the
// type alone decides.
bool Affichage::MontreJeuxDeVariantes() const
{
    CtrlCorrecteur const *ctrl = DonneCtrlCorrecteur();
    if (ctrl == nullptr)
        return true;
    int const vue = ctrl->DonneTypeCorrectionCourant();
    Filtre const *principal = ctrl->prismeCourant != nullptr ? ctrl->prismeCourant->DonneFiltrePrincipal() : nullptr;
    return (vue == 1 || vue == 3) && principal != Prisme::FiltreRegroupements();
}

unsigned long long Affichage::ProchainNumeroCreation()
{
    // Displays are made on the GUI thread, but the counter costs nothing to
    // keep safe for any thread.
    static std::atomic<unsigned long long> prochain{1};
    return prochain.fetch_add(1, std::memory_order_relaxed);
}

// ---- State and hand-over ----

bool Affichage::EstAnalysee() const
{
    // A lent analysis stands for the display's own until that one is taken
    // up; the display work waits for the delivery all the same.
    if (analysePretee.load(std::memory_order_acquire))
        return true;
    // Outside a loan three things must hold: a result was delivered at some time, the sentence has
    // tokens, and no delivery or resumption is waiting. A second result delivered but not yet
    // taken up turns the answer back to false.
    return analyseDisponible.load(std::memory_order_acquire) && nbJetons != 0 &&
           etatAnalyse.load(std::memory_order_acquire) == kRienAPrendre;
}

// Weaker than EstAnalysee: it asks only whether an analysis is attached, so it stays true while a
// newer delivery waits. Code that must go on reading the analysis in hand, such as
// TransmetsCorrectionsFaites, goes by this one.
bool Affichage::AAnalyse() const { return nbJetons != 0 && (etats & kAnalyseAttachee) != 0 && resAnalyse != nullptr; }

bool Affichage::AnalyseEnUsage() const
{
    if (EstAnalysee())
        return true;
    // A newly delivered analysis is not the one the records were made from.
    return AAnalyse() && analyseDisponible.load(std::memory_order_acquire) &&
           etatAnalyse.load(std::memory_order_acquire) == kAReprendre;
}

void Affichage::PrendsAnalyse(std::shared_ptr<ResAnalyse> resultat)
{
    // Engine thread: the rows' memos are not touched here. Until the GUI
    // thread takes the result, EstAnalysee answers false, which the rows'
    // versions read.
    nbk::StVerrouilleDMutex garde(&verrou);
    // A second delivery that comes before the GUI thread has taken the first replaces it: only the
    // latest result is ever taken up.
    resAnalyseLivree = std::move(resultat);
    etatAnalyse.store(kAnalyseLivree, std::memory_order_release);
    analyseDisponible.exchange(true, std::memory_order_acq_rel);
}

int Affichage::PrendsAnalyseEnAttente()
{
    int const etat = PrendsAnalyseOuSignale(nullptr);
    return etat < 0 ? kRienAPrendre : etat;
}

// Answers the state found, which is then reset, or -1 when no analysis was ever delivered. In that
// last case siNonAnalysee runs under the lock PrendsAnalyse needs, so no delivery can slip in
// between the test and the signal. A callback that waited for a delivery would therefore block for
// ever.
int Affichage::PrendsAnalyseOuSignale(std::function<void()> const &siNonAnalysee)
{
    nbk::StVerrouilleDMutex garde(&verrou);
    int const etat = etatAnalyse.load(std::memory_order_relaxed);
    if (etat == kRienAPrendre) {
        if (analyseDisponible.load(std::memory_order_acquire))
            return etat;
        if (siNonAnalysee)
            siNonAnalysee();
        return -1;
    }
    // After DemandeReprise nothing has been delivered: the current analysis is kept,
    // analyseNouvelle is not raised, and TraiteAnalyseRecue then has only the detections to redo.
    if (resAnalyseLivree != nullptr) {
        // The records made from a lent analysis still point into it until
        // they are made again from this one.
        if (analysePretee.exchange(false, std::memory_order_acq_rel))
            resAnalysePretee = resAnalyse;
        resAnalyse = std::move(resAnalyseLivree);
        resAnalyseLivree.reset();
        analyseNouvelle = true;
        NoteChangementMesures();
        Affichage::NoteChangementAnalyse();
    }
    etatAnalyse.store(kRienAPrendre, std::memory_order_release);
    return etat;
}

struct Affichage::CorrectionsAReporter {
    std::vector<ResAnalyseML::CorrectionReportee> liste;
};

void Affichage::ReporteCorrectionsEnAttente()
{
    aCorrectionsReportees = false;
    if (correctionsAReporter == nullptr)
        return;
    // The parked list is moved out before the loop, which parks again only the corrections the new
    // result accepts. Walking the member itself would add to the list being walked.
    std::vector<ResAnalyseML::CorrectionReportee> corrections = std::move(correctionsAReporter->liste);
    correctionsAReporter.reset();
    auto *ml = dynamic_cast<ResAnalyseML *>(resAnalyse.get());
    if (ml == nullptr)
        return;
    // The engine keeps only what the new text still holds: a correction the
    // user typed over is dropped there.
    for (ResAnalyseML::CorrectionReportee &c : corrections) {
        // Kept parked as well: the sentence may be analysed again before
        // the user restores it, and the next result must carry it too.
        ResAnalyseML::CorrectionReportee copie = c;
        if (ml->ReporteCorrection(std::move(c))) {
            aCorrectionsReportees = true;
            if (correctionsAReporter == nullptr)
                correctionsAReporter = std::make_shared<CorrectionsAReporter>();
            correctionsAReporter->liste.push_back(std::move(copie));
        }
    }
}

bool Affichage::AUneDetectionCorrigee() const
{
    if (!AAnalyse())
        return false;
    for (std::unique_ptr<AffichageJeton> const &record : jetons)
        if (record != nullptr)
            for (Detection *detection : record->DonneDetections())
                if (detection != nullptr && detection->EstActive() && detection->DonneEtat() == ElementLDD::kCorrigee)
                    return true;
    return false;
}

// Collects the corrections made in this display's rows and parks them in the display that replaces
// it, to be grafted onto that one's own analysis. A correction is left out when one of its parts
// cannot be established: its token range, its errors, or the text it wrote.
void Affichage::TransmetsCorrectionsFaites(Affichage &remplacant) const
{
    std::vector<ResAnalyseML::CorrectionReportee> faites;
    if (!AAnalyse() || &remplacant == this)
        return;
    std::u16string const texte = DonneTexteAffiche().Texte();
    for (std::unique_ptr<AffichageJeton> const &record : jetons) {
        if (record == nullptr)
            continue;
        for (Detection *detection : record->DonneDetections()) {
            if (detection == nullptr || !detection->EstActive() || detection->DonneEtat() != ElementLDD::kCorrigee)
                continue;
            int const jeton = record->DonneNoJeton();
            ResAnalyseML::CorrectionReportee c;
            resAnalyse->TrouveEtendueJetons(jeton, c.premier, c.dernier);
            // A correction is handed over from the first token of its range: for tokens 3 to 5,
            // the record of 3 passes and a record of 4 is skipped, so the same range does not go
            // over twice.
            if (c.premier != jeton || c.dernier < c.premier || c.dernier >= nbJetons)
                continue;
            record->DonneErreursPour(c.erreurs, detection, nullptr, -1);
            if (c.erreurs.empty())
                continue;
            Filtre const *filtre = detection->DonneFiltre();
            c.typographie = filtre != nullptr && (filtre->ModeCorr() & AffichageJeton::kModeTypo) != 0 &&
                            (filtre->ModeCorr() & AffichageJeton::kModeLangue) == 0;
            // What the correction wrote, from the end of the token before
            // (so that a changed blank counts) to the end of the range.
            PhraseImpl *impl = Impl();
            if (impl == nullptr)
                continue;
            // If the token before ends at 3 and the corrected one runs from 4 to 8, debut is 3 and
            // not 4: the blank between them is part of the compared text.
            int const debut = c.premier > 0 ? impl->FinJetonDansTexteAffiche(c.premier - 1, false) : 0;
            int const fin = impl->FinJetonDansTexteAffiche(c.dernier, false);
            int const longueur = fin - debut;
            if (debut < 0 || longueur < 0 || static_cast<std::size_t>(fin) > texte.size())
                continue;
            c.corrige = UniChaine(texte.substr(static_cast<std::size_t>(debut), static_cast<std::size_t>(longueur)));
            // The engine's sentence holds the corrected text too: the first
            // spelling is what restoring the row would write, put back into
            // the range.
            ModifCorr const retour =
                resAnalyse->DonneModifCorr(jeton, filtre != nullptr ? filtre->ModeCorr() : 0, c.erreurs, false);
            // The engine's offsets count from the start of the displayed text, those in c.corrige
            // from debut: a span from 14 to 18 with debut at 10 becomes 4 to 8.
            int const a = retour.debutAffiche - debut;
            int const b = retour.finAffiche - debut;
            if (!retour.valide || a < 0 || b < a || b > longueur)
                continue;
            // Puts together what lies before the span, the replacement and what lies after it. For
            // a blank followed by "maison", a span from 1 to 7 replaced by "mason" gives the blank
            // followed by "mason".
            c.premiere = c.corrige.SousChaine(0, a) + retour.remplacement + c.corrige.SousChaine(b, longueur - b);
            c.precedent = resAnalyse;
            if (!c.typographie)
                c.correction = ResAnalyseML::CopieCorrectionFaite(
                    resAnalyse->DonneCorrectionPourItem(jeton, record->DonneNoAnalyseCourante()));
            faites.push_back(std::move(c));
        }
    }
    if (faites.empty())
        return;
    if (remplacant.correctionsAReporter == nullptr)
        remplacant.correctionsAReporter = std::make_shared<CorrectionsAReporter>();
    for (ResAnalyseML::CorrectionReportee &c : faites)
        remplacant.correctionsAReporter->liste.push_back(std::move(c));
    // Already taken up: grafted now, and its rows are made again from it. A
    // lent analysis holds the corrected rows already.
    if (remplacant.AAnalyse() && !remplacant.analyseNouvelle && remplacant.phraseEmpruntee == nullptr) {
        remplacant.ReporteCorrectionsEnAttente();
        if (remplacant.aCorrectionsReportees) {
            remplacant.ReinitialiseJetons();
            remplacant.ActualiseJetons();
            remplacant.ActualiseEtatsSoulignes();
            remplacant.MetsAJourToutesDetections();
        }
    }
}

// Lets the replacing display show rows and underlines before its own analysis arrives. The
// analysis is shared and not copied, and it is read by token index, which is why the sentence must
// be tokenised and have the same number of tokens.
void Affichage::PreteAnalyse(Affichage &remplacant) const
{
    // Only to a display that holds nothing yet, over the same tokens.
    if (&remplacant == this || !AAnalyse() || remplacant.AAnalyse() || remplacant.analyseNouvelle ||
        (remplacant.etats & kEnDestruction) != 0)
        return;
    PhraseImpl const *impl = remplacant.Impl();
    if (impl == nullptr || !impl->EstJetonisee() || impl->NbJetons() != nbJetons)
        return;
    remplacant.NoteChangementMesures();
    remplacant.resAnalyse = resAnalyse;
    // The analysis reads the sentence it was made on.
    remplacant.phraseEmpruntee = phraseEmpruntee != nullptr ? phraseEmpruntee : phrase;
    remplacant.jetons.clear();
    remplacant.etats |= kAnalyseAttachee;
    remplacant.nbJetons = nbJetons;
    remplacant.nbMots = nbMots;
    // Raised before the underlines and detections are made: from here on EstAnalysee is true, and
    // walks such as DonneItemSuivant read the lent analysis.
    remplacant.analysePretee.store(true, std::memory_order_release);
    remplacant.CreeSoulignes();
    remplacant.CalculeMotsRecherche();
    remplacant.RefaisDetectionsDepuisAnalyse();
    // The rows' states are the display's, not the analysis's: corrected,
    // restored and ignored rows stay as the user left them.
    for (std::unique_ptr<AffichageJeton> const &record : jetons) {
        if (record == nullptr)
            continue;
        AffichageJeton *nouveau = remplacant.DonneAffichageJeton(record->DonneNoJeton());
        if (nouveau != nullptr && record->DonneNoAnalyseCorrigee() >= 0)
            nouveau->MetsNoAnalyseCorrigee(record->DonneNoAnalyseCorrigee());
        for (Detection *ancienne : record->DonneDetections()) {
            if (ancienne == nullptr || ancienne->DonneEtat() == 0)
                continue;
            // Rows are made when the list or the window asks for them: the
            // state waits for the row there.
            remplacant.etatsPretes[{record->DonneNoJeton(), ancienne->DonneFiltreDetection()}] = ancienne->DonneEtat();
            if (nouveau == nullptr)
                continue;
            for (Detection *d : nouveau->DonneDetections())
                if (d != nullptr && d->DonneFiltreDetection() == ancienne->DonneFiltreDetection()) {
                    d->MetsEtat(ancienne->DonneEtat(), false, false);
                }
        }
    }
    remplacant.ActualiseEtatsSoulignes();
    remplacant.NoteChangementAnalyse();
}

// Gives the state the lending display left for the row of this token and filter, or 0 when it left
// none. The pair names the row because the two displays have different Detection objects. Entries
// stay until TraiteAnalyseRecue takes up a new analysis, so a row made twice during the loan finds
// its state both times.
int Affichage::DonneEtatPrete(int jeton, Filtre const *filtre) const
{
    if (etatsPretes.empty())
        return 0;
    auto const it = etatsPretes.find({jeton, filtre});
    return it != etatsPretes.end() ? it->second : 0;
}

bool Affichage::EstCorrectionReportee(int jeton, std::vector<ErrInfo *> const &erreurs) const
{
    if (!aCorrectionsReportees || erreurs.empty())
        return false;
    auto const *ml = dynamic_cast<ResAnalyseML const *>(resAnalyse.get());
    return ml != nullptr && ml->DonneCorrectionReportee(jeton, erreurs) != nullptr;
}

// Asks for the detections to be made again from the analysis in hand. A delivery already waiting
// is not overwritten, since taking it up redoes the detections anyway, and a sentence never
// analysed has nothing to resume.
void Affichage::DemandeReprise()
{
    nbk::StVerrouilleDMutex garde(&verrou);
    if (etatAnalyse.load(std::memory_order_relaxed) == kRienAPrendre && analyseDisponible.load(std::memory_order_acquire))
        etatAnalyse.store(kAReprendre, std::memory_order_release);
}

// A new analysis rebuilds everything, from the token count to the lists; a resumption keeps the
// underlines and goes straight to RefaisDetectionsDepuisAnalyse. The window's text is touched only
// if the display is shown.
void Affichage::TraiteAnalyseRecue(int etat)
{
    Affichage::NoteChangementAnalyse();
    if (etat == kRienAPrendre || (etats & kEnDestruction) != 0)
        return;
    if (analyseNouvelle) {
        // What used to run on the engine's thread when the result was attached:
        // the records and underlines are made here, on the GUI thread, where
        // the window and the lists live.
        analyseNouvelle = false;
        NoteChangementMesures();
        // The records go first, while phraseEmpruntee and resAnalysePretee still hold the lent
        // analysis they may point into.
        jetons.clear();
        etats |= kAnalyseAttachee;
        nbJetons = resAnalyse != nullptr && phrase != nullptr ? phrase->NbJetons() : 0;
        if (resAnalyse != nullptr)
            nbMots = resAnalyse->DonneStatsNbMots();
        else if (PhraseImpl *impl = Impl())
            nbMots = impl->CompteNbMotsDansTexteAffiche();
        // The lent analysis and its sentence go: the one taken up is this
        // sentence's own.
        phraseEmpruntee.reset();
        resAnalysePretee.reset();
        etatsPretes.clear();
        // Grafted before the underlines and rows are made, so that these come from an analysis
        // that already carries the corrections.
        ReporteCorrectionsEnAttente();
        CreeSoulignes();
        CalculeMotsRecherche();
    }
    RefaisDetectionsDepuisAnalyse();
    if (estAffichee) {
        AppliqueEtatsTexte();
        RafraichisSoulignes();
    }
}

void Affichage::RefaisDetectionsDepuisAnalyse()
{
    ReinitialiseJetons();
    ActualiseJetons();
    ActualiseEtatsSoulignes();
    RecreeDetectionsStyleEtVigimel();
    RecreeDetectionsPrismeCourant();
    MetsAJourToutesDetections();
}

// ---- Placement ----

bool Affichage::CalculeRC(Affichage const *precedent)
{
    // Stores the number of paragraph breaks before and after the sentence, with the two marks that
    // depend on the sentence before it. The answer tells whether a paragraph really begins here.
    // precedent may be null; DonneRCDevant gives the leading count without storing anything.
    PhraseImpl *impl = Impl();
    if (impl == nullptr)
        return false;
    bool const dialogue = AAnalyse() && resAnalyse->ContientDialogue();
    PhraseImpl *avant = precedent != nullptr ? precedent->Impl() : nullptr;
    bool avecSeparateur = false;
    nbRCDevant = impl->CalculeRCDevant(avant, dialogue, avecSeparateur);
    nbRCFinaux = impl->CalculeRCFinaux();
    NoteChangementPositions();
    if (ctrlCorrecteur != nullptr)
        ctrlCorrecteur->PlacementAChange();
    MetsEtat(kAvecSeparateur, avecSeparateur);
    bool const vrai = impl->EstVraiDebutDeParagraphe(avant, dialogue);
    MetsEtat(kVraiDebutDeParagraphe, vrai);
    return vrai;
}

int Affichage::DonneRCDevant(Affichage const *precedent, bool *avecSeparateur) const
{
    PhraseImpl *impl = Impl();
    bool sep = false;
    int n = 0;
    if (impl != nullptr) {
        PhraseImpl *avant = precedent != nullptr ? precedent->Impl() : nullptr;
        // Every kept display is placed again on each resynchronisation: the
        // mark walks the analysis, so it is asked only where it can matter.
        bool const dialogue = impl->RCDevantDependDuDialogue(avant) && AAnalyse() && resAnalyse->ContientDialogue();
        n = impl->CalculeRCDevant(avant, dialogue, sep);
    }
    if (avecSeparateur != nullptr)
        *avecSeparateur = sep;
    return n;
}

int Affichage::DonneRCFinaux() const { return phrase != nullptr ? phrase->CalculeRCFinaux() : 0; }

// The block begins with the breaks and the text follows them: with debut at 100 and two breaks,
// the text starts at 102. The synchronised start gets the same value, which closes any gap that
// local edits had opened.
void Affichage::MetsDebutBloc(int debut)
{
    NoteChangementPositions();
    // The value given is where the block stands now: a move still pending on
    // the later displays is made first, so that it is not added on top.
    if (ctrlCorrecteur != nullptr) {
        ctrlCorrecteur->AppliqueDecalageEnAttente();
        ctrlCorrecteur->PlacementAChange();
    }
    debutBlocSansAttente = debut;
    debutDansTexteSansAttente = debutBlocSansAttente + nbRCDevant;
    debutDansTexteSynchro = debutDansTexteSansAttente;
    if (phrase != nullptr)
        phrase->MetsDebutDansCorrecteur(debutDansTexteSansAttente);
}

// Notes the change and settles the controller's pending shift around a single move.
// DecaleSansNoter does neither, so DecalePlusieurs can call it in a loop and note the change once
// on each side of the run.
void Affichage::Decale(int delta, bool editionLocale)
{
    NoteChangementPositions();
    if (ctrlCorrecteur != nullptr) {
        ctrlCorrecteur->AppliqueDecalageEnAttente();
        ctrlCorrecteur->PlacementAChange();
    }
    DecaleSansNoter(delta, editionLocale);
}

void Affichage::DecaleSansNoter(int delta, bool editionLocale)
{
    debutBlocSansAttente += delta;
    debutDansTexteSansAttente += delta;
    // With editionLocale the synchronised start stays behind: from 50, a delta of 3 gives a stored
    // start of 53 and a synchronised one of 50. DonneDebutCourant uses the synchronised start
    // while an edit is waiting.
    if (!editionLocale)
        debutDansTexteSynchro += delta;
    // The engine's sentence holds the whole start, a pending move included.
    if (phrase != nullptr)
        phrase->MetsDebutDansCorrecteur(DebutDansTexteActuel());
}

void Affichage::DecalePlusieurs(Affichage *const *debut, Affichage *const *fin, int delta, bool editionLocale,
                               bool synchroSuit, int nonSuivi)
{
    // The run goes from debut up to but not including fin. The end of the method reads the first
    // display, so an empty run has to leave here.
    if (debut == fin)
        return;
    // The versions change before and after the run, not once per display: the
    // readers keyed on them (the margin's layout, the controller's table of
    // starts) run on this thread, and whatever a separator's placing measured
    // in the middle of the run is stale once it ends.
    NoteChangementPositions();
    // Each display and its sentence lie apart on the heap and the run is long
    // (every display after the caret at each keystroke): the ones a few steps
    // ahead are fetched while the current one moves.
    constexpr std::ptrdiff_t kAvanceDisplays = 8;
    // Shorter than the distance for displays on purpose: the sentence's pointer is read out of the
    // display itself, which was asked for four steps earlier and so has had time to arrive.
    constexpr std::ptrdiff_t kAvancePhrases = 4;
    for (Affichage *const *a = debut; a != fin; ++a) {
        if (fin - a > kAvanceDisplays)
            __builtin_prefetch(a[kAvanceDisplays], 1);
        if (fin - a > kAvancePhrases)
            __builtin_prefetch(a[kAvancePhrases]->phrase.get(), 1);
        if ((*a)->ctrlCorrecteur != nullptr)
            (*a)->ctrlCorrecteur->PlacementAChange();
        (*a)->DecaleSansNoter(delta, editionLocale);
        // With synchroSuit the synchronised start is worked out from the current one, over
        // whatever DecaleSansNoter left in it: a current start of 120 with nonSuivi at 4 gives
        // 116.
        if (synchroSuit)
            (*a)->debutDansTexteSynchro = (*a)->DebutDansTexteActuel() - nonSuivi;
        (*a)->ActualiseSeparateur();
    }
    NoteChangementPositions();
    if ((*debut)->ctrlCorrecteur != nullptr)
        (*debut)->ctrlCorrecteur->PlacementAChange();
}

int Affichage::DonneLongueurTexte() const { return phrase != nullptr ? phrase->DonneLgTexteAffiche(false) : 0; }

UniChaine Affichage::ChaineRC(int n)
{
    // Every count gives its breaks: a count the window did not receive would
    // shift every later position of the sentence.
    return n > 0 ? UniChaine(std::u16string(static_cast<std::size_t>(n), u'\r')) : UniChaine();
}

// ---- Text ----

UniChaine Affichage::DonneTexteAffiche() const
{
    PhraseImpl *impl = Impl();
    if (impl == nullptr)
        return {};
    std::optional<nbk::ChaineNAvecAttributs> texte = impl->DonneTexteAffiche();
    return texte ? UniChaine(texte->Chaine()) : UniChaine();
}

// Writes the whole block into the window: the breaks before, then the text with its final breaks,
// cut into runs of equal state. With selonZoneVisible, a sentence in sight that awaits its
// analysis is written in the normal state instead of the not-analysed one.
void Affichage::AfficheTexte(bool selonZoneVisible)
{
    CtrlCorrecteur *ctrl = ctrlCorrecteur;
    IFenCorrecteur *fenetre = ctrl != nullptr ? ctrl->fenetre : nullptr;
    PhraseImpl *impl = Impl();
    if (fenetre == nullptr || impl == nullptr)
        return;
    CtrlCorrecteur::StDrapeauSauve interne(ctrl->modificationInterne, true);
    if (nbRCDevant > 0)
        fenetre->RemplaceTexteAttribue(nbk::ChaineNAvecAttributs(nbk::ChaineN(ChaineRC(nbRCDevant))), kEtatNormal,
                                       DebutBlocActuel());
    std::optional<nbk::ChaineNAvecAttributs> affiche = impl->DonneTexteAffiche();
    nbk::ChaineNAvecAttributs texte = affiche ? *affiche : nbk::ChaineNAvecAttributs();
    int const longueur = static_cast<int>(texte.Longueur());
    if (nbRCFinaux > 0)
        texte.AjouteFin(nbk::ChaineN(ChaineRC(nbRCFinaux)));
    bool visible = false;
    if (selonZoneVisible) {
        int debutZone = 0, finZone = 0;
        ctrl->DonneZoneVisible(debutZone, finZone);
        // Two ranges meet when each begins before the other ends: a sentence from 40 to 60 is not
        // visible in a zone from 60 to 90.
        visible = debutZone < DebutDansTexteActuel() + longueur + nbRCFinaux && DebutDansTexteActuel() < finZone;
    }
    int const total = static_cast<int>(texte.Longueur());
    int coupe = 0;
    int etatPrecedent = kEtatNormal;
    bool premier = true;
    int item = -1;
    // A run is written when the state changes. With items at 0, 5 and 9, the last one alone
    // unrecognised, and a total of 14, the change at 9 writes 0 to 9 in the normal state; 9 to 14
    // is written after the loop.
    while (DonneItemSuivant(item, false)) {
        int const etat = DonneEtatTexte(item, visible);
        if (!premier && etat != etatPrecedent) {
            int const fin = std::clamp(static_cast<int>(phrase->DebutJetonDansTexteAffiche(item)), coupe, total);
            if (fin > coupe)
                fenetre->RemplaceTexteAttribue(texte.SousChaine(coupe, fin - coupe), etatPrecedent,
                                               DebutDansTexteActuel() + coupe);
            coupe = fin;
        }
        etatPrecedent = etat;
        premier = false;
    }
    // Without items (a sentence not analysed yet) the whole text is one run.
    if (premier)
        etatPrecedent = EstAnalysee() ? kEtatNormal : DonneEtatTexte(-1, visible);
    if (total > coupe)
        fenetre->RemplaceTexteAttribue(texte.SousChaine(coupe, total - coupe), etatPrecedent,
                                       DebutDansTexteActuel() + coupe);
    RafraichisSoulignes();
}

// Compares the block with what the window holds at debutBloc, without writing anything. longueur
// stays 0 unless the answer is true; it then counts both sorts of breaks, so 2 breaks, 30
// characters and 1 final break give 33.
bool Affichage::TexteEnPlace(int debutBloc, int &longueur) const
{
    longueur = 0;
    CtrlCorrecteur const *ctrl = ctrlCorrecteur;
    IFenCorrecteur const *fenetre = ctrl != nullptr ? ctrl->fenetre : nullptr;
    PhraseImpl *impl = Impl();
    if (fenetre == nullptr || impl == nullptr || debutBloc < 0)
        return false;
    // The breaks before are written in the normal state, which nothing
    // draws again: their colour is compared too.
    if (nbRCDevant > 0 &&
        !fenetre->TexteAttribueEnPlace(nbk::ChaineNAvecAttributs(nbk::ChaineN(ChaineRC(nbRCDevant))), debutBloc,
                                       kEtatNormal))
        return false;
    std::optional<nbk::ChaineNAvecAttributs> affiche = impl->DonneTexteAffiche();
    nbk::ChaineNAvecAttributs texte = affiche ? *affiche : nbk::ChaineNAvecAttributs();
    if (nbRCFinaux > 0)
        texte.AjouteFin(nbk::ChaineN(ChaineRC(nbRCFinaux)));
    if (!fenetre->TexteAttribueEnPlace(texte, debutBloc + nbRCDevant, 0))
        return false;
    longueur = nbRCDevant + static_cast<int>(texte.Longueur());
    return true;
}

// The same walk as AfficheTexte, but it changes only the attributes of text already in the window,
// so that text must be in place at the current start. The total has to match what was written,
// final breaks included; the breaks before are not touched.
void Affichage::AppliqueEtatsTexte()
{
    CtrlCorrecteur *ctrl = ctrlCorrecteur;
    IFenCorrecteur *fenetre = ctrl != nullptr ? ctrl->fenetre : nullptr;
    if (fenetre == nullptr || phrase == nullptr)
        return;
    CtrlCorrecteur::StDrapeauSauve interne(ctrl->modificationInterne, true);
    int const total = DonneLongueurTexte() + nbRCFinaux;
    int coupe = 0;
    int etatPrecedent = kEtatNormal;
    bool premier = true;
    int item = -1;
    while (DonneItemSuivant(item, false)) {
        int const etat = DonneEtatTexte(item, false);
        if (!premier && etat != etatPrecedent) {
            int const fin = std::clamp(static_cast<int>(phrase->DebutJetonDansTexteAffiche(item)), coupe, total);
            if (fin > coupe)
                fenetre->ChangeAttributTexte(DebutDansTexteActuel() + coupe, fin - coupe, etatPrecedent);
            coupe = fin;
        }
        etatPrecedent = etat;
        premier = false;
    }
    if (premier)
        etatPrecedent = EstAnalysee() ? kEtatNormal : DonneEtatTexte(-1, false);
    if (total > coupe)
        fenetre->ChangeAttributTexte(DebutDansTexteActuel() + coupe, total - coupe, etatPrecedent);
}

// A sentence without an analysis has one state for all its text, so item is not looked at and may
// be -1. A recognised word without a language is shown like an unrecognised one.
int Affichage::DonneEtatTexte(int item, bool visible) const
{
    if (!EstAnalysee())
        return visible ? kEtatNormal : kEtatPasAnalyse;
    // The rephrasing states come from the rephrasing controller, which answers
    // none until it exists.
    return !EstMotReconnu(item) || EstSansLangue(item) ? kEtatNonReconnu : kEtatNormal;
}

void Affichage::ActualiseSeparateur()
{
    if ((etats & kAvecSeparateur) != 0) {
        IFenCorrecteur *fenetre = ctrlCorrecteur != nullptr ? ctrlCorrecteur->fenetre : nullptr;
        if (fenetre == nullptr)
            return;
        if (separateur == nullptr)
            separateur = fenetre->CreeSeparateur();
        // The separator goes at the position just before the text: 49 for a text that starts at
        // 50. The pointer the window answers replaces the stored one at each call.
        if (separateur != nullptr)
            separateur = fenetre->InitialiseSeparateur(separateur, DebutDansTexteActuel() - 1);
    } else if (separateur != nullptr) {
        delete separateur;
        separateur = nullptr;
    }
}

// Brings the underlines into line with the current view: each is moved to its place, or masked and
// its tooltip closed. Displays that are not in the controller's view are left alone. The separator
// is placed first, as it is needed even without an analysis.
void Affichage::RafraichisSoulignes()
{
    CtrlCorrecteur *ctrl = ctrlCorrecteur;
    if (ctrl == nullptr || !ctrl->EstAffichageDeLaVue(this))
        return;
    ActualiseSeparateur();
    if (!EstAnalysee() || PrismeReformulation(ctrl))
        return;
    IFenCorrecteur *fenetre = ctrl->fenetre;
    if (fenetre != nullptr)
        fenetre->IntervalleAnalyse(DebutDansTexteActuel(), DebutDansTexteActuel() + DonneLongueurTexte() + nbRCFinaux);
    bool const modeCorrection = EstEnModeCorrection();
    int const vue = DonneVue();
    for (std::unique_ptr<AffichageJeton> const &record : jetons) {
        if (Souligne *rupture = record->DonneSouligne(AffichageJeton::kSouligneRupture)) {
            // This underline depends on the low bit of the view number: views 1 and 3 can show it,
            // view 2 cannot. A state code of 0 hides it in any view.
            if ((vue & 1) != 0 && rupture->DonneCodeEtat() != 0) {
                int debut = 0, fin = 0;
                DonneBornesSouligne(*rupture, debut, fin);
                if (fenetre != nullptr)
                    fenetre->DeplaceSouligne(rupture, debut, fin);
            } else {
                rupture->MetsDrapeau(Souligne::kMasque, true);
                ctrl->FermeInfobulleSur(this, record->DonneNoJeton());
            }
        }
        if (Souligne *souligne = record->DonneSoulignePourVue(vue)) {
            unsigned int const etat = souligne->DonneCodeEtat();
            // Outside correction mode only underlines of genre 1 remain, and only in state 2 or
            // above 5: state 3 shows in correction mode and is masked elsewhere. State 0 is masked
            // in both.
            bool const montre = etat != 0 && (modeCorrection || (souligne->DonneGenre() == 1 && (etat == 2 || etat > 5)));
            if (montre) {
                int debut = 0, fin = 0;
                DonneBornesSouligne(*souligne, debut, fin);
                souligne->MetsDrapeau(Souligne::kMasque, false);
                if (fenetre != nullptr)
                    fenetre->DeplaceSouligne(souligne, debut, fin);
            } else {
                souligne->MetsDrapeau(Souligne::kMasque, true);
                ctrl->FermeInfobulleSur(this, record->DonneNoJeton());
            }
        }
        // A record can hold underlines for several views; those of the others are masked, or a
        // change of view would leave them on screen.
        record->MasqueSoulignesAutresVues(vue);
    }
}

// change is raised here but never lowered, so one variable can gather the answer over several
// displays.
void Affichage::MarqueModifiee(bool &change)
{
    if ((etats & kModifiee) != 0)
        return;
    etats |= kModifiee;
    change = true;
    if (EstAnalysee())
        for (std::unique_ptr<AffichageJeton> const &record : jetons)
            record->MarqueSoulignesARedessiner();
}

void Affichage::MarqueSoulignesARedessiner(int)
{
    if (EstAnalysee())
        for (std::unique_ptr<AffichageJeton> const &record : jetons)
            record->MarqueSoulignesARedessiner();
}

// ---- Neighbours ----

Affichage *Affichage::DonneAffichageSuivant() const
{
    // The sign is tested before the cast: -1 would become the largest 64-bit value, wrap to 0 with
    // the + 1, and give a display without a rank the first one of the list.
    if (ctrlCorrecteur == nullptr || rangAffiche < 0 ||
        static_cast<uint64_t>(rangAffiche) + 1 >= ctrlCorrecteur->affichagesAffiches.Taille())
        return nullptr;
    return ctrlCorrecteur->DonneAffichageDocument(rangAffiche + 1);
}

Affichage *Affichage::DonneAffichageSuivantDansListe() const
{
    if (ctrlCorrecteur == nullptr || rang < 0 || static_cast<uint64_t>(rang) + 1 >= ctrlCorrecteur->affichages.Taille())
        return nullptr;
    return ctrlCorrecteur->DonneAffichage(rang + 1);
}

// ---- Items ----

bool Affichage::DonneItemPrecedent(int &item) const
{
    if (EstAnalysee())
        return resAnalyse->DonneAffichePrecedente(item);
    --item;
    return item >= 0 && item < nbJetons;
}

bool Affichage::DonneItemSuivant(int &item, bool forcer) const
{
    // forcer lets the walk use the attached analysis while a newer delivery is waiting and
    // EstAnalysee answers false. Start with item at -1 to get the first one. Without an analysis
    // each token is an item: with 4 tokens the walk gives 0 to 3, then answers false with item at
    // 4.
    if ((forcer && resAnalyse != nullptr && nbJetons != 0) || EstAnalysee())
        return resAnalyse->DonneAfficheSuivante(item);
    ++item;
    return item >= 0 && item < nbJetons;
}

bool Affichage::DonneItemPrecedentAvecLangue(int &item) const
{
    if (!EstAnalysee())
        return false;
    while (DonneItemPrecedent(item))
        if (!EstSansLangue(item))
            return true;
    return false;
}

bool Affichage::DonneItemSuivantAvecLangue(int &item) const
{
    if (!EstAnalysee())
        return false;
    while (DonneItemSuivant(item, false))
        if (!EstSansLangue(item))
            return true;
    return false;
}

// Without an attached analysis, or for an index out of range, the item is its own range: 7 gives 7
// to 7.
void Affichage::DonneEtendueItem(int item, int &premier, int &dernier) const
{
    premier = item;
    dernier = item;
    if (AAnalyse() && item >= 0 && item < nbJetons)
        resAnalyse->TrouveEtendueJetons(item, premier, dernier);
}

// Out of range or without an analysis, a word is unrecognised here and without a language in
// EstSansLangue: the answers are opposite, but both lead to the unrecognised state in
// DonneEtatTexte.
bool Affichage::EstMotReconnu(int item) const
{
    return AAnalyse() && item >= 0 && item < nbJetons && !resAnalyse->EstSansAnalyse(item);
}

bool Affichage::EstSansLangue(int item) const
{
    return !AAnalyse() || item < 0 || item >= nbJetons || resAnalyse->DonneLangueSegment(item) == eLangue{};
}

// ---- Positions ----

int Affichage::DonneDebutDansTexteSynchro() const
{
    CtrlCorrecteur const *ctrl = ctrlCorrecteur;
    // While a pending shift is one the synchronised starts follow, the stored value is behind. It
    // is worked out from the current start less the part not followed, by the same rule as
    // synchroSuit in DecalePlusieurs.
    if (ctrl != nullptr && ctrl->decalageEnAttenteSuivi && rangAffiche >= ctrl->DonneDebutDecalageEnAttente())
        return DebutDansTexteActuel() - ctrl->decalageEnAttenteNonSuivi;
    return debutDansTexteSynchro;
}

// Chooses the start that window positions are counted from: the synchronised one while the
// controller has an edit waiting, otherwise the current one, pending shift included. Token bounds
// and position lookups both go through here, so they agree with each other.
int Affichage::DonneDebutCourant() const
{
    return ctrlCorrecteur != nullptr && ctrlCorrecteur->modificationEnAttente ? DonneDebutDansTexteSynchro()
                                                                              : DebutDansTexteActuel();
}

int Affichage::NoJetonPourPosition(int position) const
{
    PhraseImpl *impl = Impl();
    return impl != nullptr ? impl->NoJetonPourPosDansTexteAffiche(position - DonneDebutCourant()) : -1;
}

// Turns a window position into one in the texteur. Inside the text the sentence maps it as the
// start or the end of a range, according to debut. A position in the breaks before is mapped like
// offset 0, and one outside the block throws.
int Affichage::ConvertisPositionVersTexteur(int position, bool debut) const
{
    int64_t const longueur = DonneLongueurTexte();
    int64_t const decalage = static_cast<int64_t>(position) - DonneDebutCourant();
    if (decalage < -static_cast<int64_t>(nbRCDevant) || decalage > longueur + nbRCFinaux)
        nbk::exceptions::LanceIndexHorsBorne(static_cast<uint64_t>(decalage), static_cast<uint64_t>(-nbRCDevant),
                                             static_cast<uint64_t>(longueur + nbRCFinaux));
    int const p = static_cast<int>(std::clamp<int64_t>(decalage, 0, longueur));
    PhraseImpl *impl = Impl();
    int const r = impl == nullptr ? p
                  : debut        ? impl->DebutDansTexteurPourDebutDansTexteAffiche(p)
                                 : impl->FinDansTexteurPourFinDansTexteAffiche(p);
    // Final breaks go on counting past the mapped end: with a length of 20 and two final breaks,
    // offset 22 is clamped to 20 for the mapping and 2 is added back.
    return decalage > longueur ? r + static_cast<int>(decalage - longueur) : r;
}

int Affichage::DonneFinDernierJeton() const
{
    if (phrase == nullptr)
        return 0;
    int const fin = phrase->FinJetonDansTexteAffiche(nbJetons - 1, false);
    return nbJetons != 0 && DonneLongueurTexte() != 0 ? fin + DebutDansTexteActuel() : fin;
}

// ---- Pass-through queries ----

uint32_t Affichage::DonneLangues() const { return phrase != nullptr ? phrase->DonneLangues() : 0; }

eLangue Affichage::DonneLangueJeton(int jeton) const { return AAnalyse() ? resAnalyse->DonneLangueJeton(jeton) : eLangue{}; }

int Affichage::DonneNbMots(int jeton) const { return EstAnalysee() ? resAnalyse->DonneNbMots(jeton) : 1; }

int Affichage::DonneNoAnalyseCourante(int jeton) const
{
    AffichageJeton const *record = EstAnalysee() ? DonneAffichageJeton(jeton) : nullptr;
    return record != nullptr ? record->DonneNoAnalyseCourante() : 0;
}

// Gives the analysis number fixed by a correction if there is one, else the record's current
// number; corrigee, which may be null, tells which it was. 0 is a valid corrected number and a
// negative one means none. Going by AAnalyse, it still answers while a newer delivery waits,
// unlike DonneNoAnalyseCourante.
int Affichage::DonneNoAnalyseEffective(int jeton, bool *corrigee) const
{
    if (corrigee != nullptr)
        *corrigee = false;
    AffichageJeton const *record = AAnalyse() ? DonneAffichageJeton(jeton) : nullptr;
    if (record == nullptr)
        return 0;
    if (record->DonneNoAnalyseCorrigee() >= 0) {
        if (corrigee != nullptr)
            *corrigee = true;
        return record->DonneNoAnalyseCorrigee();
    }
    return record->DonneNoAnalyseCourante();
}

int Affichage::DonneNbAnalyses(int jeton) const
{
    AffichageJeton const *record = EstAnalysee() ? DonneAffichageJeton(jeton) : nullptr;
    return record != nullptr ? record->DonneNbAnalyses() : 0;
}

// A prism without a principal filter stands for itself, so the answer is null only when there is
// no controller or no current prism.
Filtre const *Affichage::DonneFiltrePrincipalCourant() const
{
    if (ctrlCorrecteur == nullptr || ctrlCorrecteur->prismeCourant == nullptr)
        return nullptr;
    Filtre const *principal = ctrlCorrecteur->prismeCourant->DonneFiltrePrincipal();
    return principal != nullptr ? principal : ctrlCorrecteur->prismeCourant;
}

// Without a prism, correction mode is assumed, and RafraichisSoulignes then shows the view's
// underlines whatever their genre, as long as their state is not 0.
bool Affichage::EstEnModeCorrection() const
{
    Filtre const *principal = DonneFiltrePrincipalCourant();
    return principal == nullptr || principal->ModeCorrectionOuRegroupements();
}
