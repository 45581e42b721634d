/*
 * Holds the analyses of one segment and manages the memory they live in. A GraPhrase maps each
 * token of a range to an Affiche pointer, and neighbouring tokens that share a pointer form one
 * display; AfficheErr adds a change and an error list, whose corrections its Inhibe methods strip.
 * ResAnalyseImpl keeps the list of analyses inside a temporary arena, so InitTas has to run before
 * AjouteAnalyse, and LibereTasTemp drops list and arena together. Arenas pass between segments
 * through a slot owned by the thread.
 */
#include "libparlance/results/ResAnalyseSegment.h"

#include "libcorekit/settings/Reglage.h"
#include "libparlance/results/ControleurResAnalyse.h"
#include "libparlance/results/CorrectionImpl.h"
#include "libparlance/results/ErrInfoImpl.h"
#include "libparlance/engine/IterListe.h"
#include "libparlance/engine/Liste.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/types/PhraseAnalysee.h"

namespace {

constexpr uint32_t kVoletLangue = 0x01;

bool EstDansVoletLangue(ErrInfo const *e)
{
    // Other category bits may be set as well: a mask of 0x03 passes, 0x02 does not.
    return (e->DonneMasqueCategories() & kVoletLangue) != 0;
}

// Calls f on every error of the list; a null list has none.
template <typename F>
void PourChaqueErreur(Liste *erreurs, F &&f)
{
    IterListe it(erreurs);
    void *item = nullptr;
    // Entries are untyped, so the list must hold ErrInfoImpl objects. The walk has no early exit;
    // callers gather their answer in captured flags.
    while (it.Suivant(&item))
        f(static_cast<ErrInfoImpl *>(item));
}

// The temporary arena of a segment's analysis lives from the analyser's start
// to the end of the finalisation, on the worker that analyses the segment.
// Each thread keeps the last one given back, emptied, and the next segment
// takes it instead of making a new arena and freeing it again: an object and
// its first block for every segment of every sentence. An emptied arena is
// poisoned as a freed one is, so a stale record is still caught under
// AddressSanitizer. Set when the thread's kept arena is freed at its end: an
// arena given back later on that thread is freed.
thread_local bool tTasTempFerme = false;

// A slot for one arena, which it owns. Copying is barred because two copies would delete the same
// arena.
class TasTempGarde {
public:
    TasTempGarde() = default;
    TasTempGarde(TasTempGarde const &) = delete;
    TasTempGarde &operator=(TasTempGarde const &) = delete;
    ~TasTempGarde()
    {
        tTasTempFerme = true;
        delete tas;
    }

    // Ownership moves to the caller and the slot becomes empty; null means nothing was kept.
    Tas *Prends()
    {
        Tas *const t = tas;
        tas = nullptr;
        return t;
    }

    // Keeps t, emptied, when no arena is kept yet.
    bool Garde(Tas *t)
    {
        // On false the caller still owns t and has to free it.
        if (tas != nullptr)
            return false;
        t->Raz();
        tas = t;
        return true;
    }

private:
    Tas *tas = nullptr;
};

thread_local TasTempGarde tTasTemp;

} // namespace

// ---- Affiche ----

DescrFonction *const Affiche::kSansFonction = reinterpret_cast<DescrFonction *>(std::uintptr_t(1));

Affiche::~Affiche() = default;

bool Affiche::operator==(Affiche const &autre) const
{
    // Changes and error lists are compared by address, not content. A display whose function is
    // null equals nothing, not even itself, whereas two marked kSansFonction can be equal.
    return fonction != nullptr && fonction == autre.fonction && mots == autre.mots &&
           Changement() == autre.Changement() && Erreurs() == autre.Erreurs();
}

bool Affiche::AUnChangementModeLing() const
{
    return false;
}

Affiche *Affiche::Clone(Tas *tas) const
{
    // A derived class needs its own override, or the copy would be cut down to the base part.
    return new (tas) Affiche(*this);
}

CorrectionImpl *Affiche::Changement() const
{
    return nullptr;
}

Liste *Affiche::Erreurs() const
{
    return nullptr;
}

uint64_t Affiche::MemRequise() const
{
    return Tas::AjusteTaille(sizeof(Affiche));
}

// The base has nowhere to store a change or errors and ignores both setters; an AfficheErr built
// from it can hold them.
void Affiche::MetsChangement(CorrectionImpl *) {}

void Affiche::MetsErreurs(Liste *) {}

// ---- AfficheErr ----

AfficheErr::AfficheErr(Affiche const &source)
    : Affiche(source), changement(source.Changement()), erreurs(source.Erreurs())
{
}

AfficheErr::~AfficheErr() = default;

bool AfficheErr::AUnChangementModeLing() const
{
    // The display's own change counts whatever the categories of its errors; failing that, a
    // single error must have both a correction and the language bit.
    if (changement != nullptr)
        return true;
    bool trouve = false;
    PourChaqueErreur(erreurs, [&](ErrInfoImpl *e) {
        trouve = trouve || (e->DonneCorrectionImpl() != nullptr && EstDansVoletLangue(e));
    });
    return trouve;
}

Affiche *AfficheErr::Clone(Tas *tas) const
{
    // The copy shares the error list with its source: removing an error's correction through one
    // shows in the other, while resetting changement stays local.
    return new (tas) AfficheErr(*this);
}

uint64_t AfficheErr::MemRequise() const
{
    return Tas::AjusteTaille(sizeof(AfficheErr));
}

void AfficheErr::InhibeCorrectionsAutresQueReforme()
{
    IterListe it(erreurs);
    void *item = nullptr;
    while (it.Suivant(&item)) {
        auto *e = static_cast<ErrInfoImpl *>(item);
        // One match settles the outcome for the whole display, so the walk stops there. Without a
        // match nothing is altered.
        if (e->EstErreur() && EstDansVoletLangue(e) && !e->EstReforme()) {
            InhibeCorrectionsLing();
            return;
        }
    }
}

// The errors stay in the list and lose only their corrections; those outside the language category
// keep theirs.
void AfficheErr::InhibeCorrectionsLing()
{
    changement = nullptr;
    PourChaqueErreur(erreurs, [](ErrInfoImpl *e) {
        if (EstDansVoletLangue(e))
            e->PrendsCorrection(nullptr);
    });
}

void AfficheErr::InhibeCorrectionsPourReformulation()
{
    bool sansChangement = false;
    PourChaqueErreur(erreurs, [&](ErrInfoImpl *e) {
        if (!e->EstErreur() || e->EstOKPourReformulation())
            return;
        // An error with its own correction loses just that. A language error without one makes the
        // display's shared change go instead, once the walk is over.
        if (e->DonneCorrection() != nullptr)
            e->PrendsCorrection(nullptr);
        else if (EstDansVoletLangue(e))
            sansChangement = true;
    });
    if (sansChangement)
        changement = nullptr;
}

void AfficheErr::InhibeCorrectionsSiCorrPersoManuelle()
{
    bool auto_ = false;
    bool manuelle = false;
    PourChaqueErreur(erreurs, [&](ErrInfoImpl *e) {
        auto_ = auto_ || e->EstErreurPersoAuto();
        manuelle = manuelle || e->EstErreurPersoManuelle();
    });
    // Decided after the full walk, since one automatic error anywhere in the list cancels the
    // effect of manual ones found before it.
    if (!auto_ && manuelle)
        InhibeCorrectionsLing();
}

// ---- GraPhrase ----

GraPhrase::GraPhrase(Tas *tas, int debut, int fin, Liste *bornes) : jetonDebut(debut), jetonFin(fin)
{
    // fin is exclusive: debut 5 and fin 8 give three slots, for tokens 5, 6 and 7. An empty or
    // reversed range gives none.
    std::size_t const n = fin > debut ? static_cast<std::size_t>(fin - debut) : 0;
    affiches = reinterpret_cast<Affiche **>(tas->Donne(n * sizeof(Affiche *)));
    for (std::size_t i = 0; i < n; ++i)
        affiches[i] = nullptr;
    ruptures = new (tas) Liste(tas);
    // A list passed in is shared, not copied, so it must live as long as this object uses it.
    bornesPrisme = bornes != nullptr ? bornes : new (tas) Liste(tas);
}

void GraPhrase::MetsAffiche(int debut, int fin, Affiche *a)
{
    // Here fin is inclusive, unlike in the constructor. Storing the same pointer in each slot is
    // what lets the extent lookups find the run again.
    for (int j = debut; j <= fin; ++j)
        MetsAffiche(j, a);
}

bool GraPhrase::EstPremierJeton(int jeton) const
{
    // The first test also keeps the lookup from reading the slot before the range.
    return jeton == jetonDebut || DonneAffiche(jeton) != DonneAffiche(jeton - 1);
}

int GraPhrase::DonneDebutAffiche(int jeton) const
{
    Affiche *const a = DonneAffiche(jeton);
    // Runs are found by pointer, so equal but distinct displays stay apart, and adjacent tokens
    // with no display form a run too. With A, B, B, C on tokens 5 to 8, token 7 starts at 6.
    while (jeton > jetonDebut && DonneAffiche(jeton - 1) == a)
        --jeton;
    return jeton;
}

int GraPhrase::DonneFinAffiche(int jeton) const
{
    Affiche *const a = DonneAffiche(jeton);
    // The result is inclusive; the bound keeps the lookup below jetonFin.
    while (jeton + 1 < jetonFin && DonneAffiche(jeton + 1) == a)
        ++jeton;
    return jeton;
}

void GraPhrase::DonneEtendueAffiche(int jeton, int &debut, int &fin) const
{
    debut = DonneDebutAffiche(jeton);
    fin = DonneFinAffiche(jeton);
}

// ---- ResAnalyseImpl: life cycle ----

ControleurResAnalyse::~ControleurResAnalyse() = default;

InterfaceRovavo *ControleurResAnalyse::DonneInterfaceLexicale() const
{
    return DonneInterfaceRovavo();
}

ResAnalyseImpl::ResAnalyseImpl(ControleurResAnalyse *ctrlCorr_, LienSegment lien, LienPhrase lienPhrase)
    : ctrlCorr(ctrlCorr_), segment(lien.segment), mentionsPieceJointe(16)
{
    jetonsSegment = lien.jetons;
    intervallesInclus = lien.inclus;
    if (jetonsSegment != nullptr) {
        phrase = lienPhrase.phrase;
        phraseAnalysee = lienPhrase.analysee;
        jetonsPhrase = lienPhrase.jetons;
        jetonDebut = jetonsSegment->JetonDebut();
        jetonFin = jetonsSegment->JetonFin();
        // Registers this object with the segment; the destructor undoes the link.
        jetonsSegment->PrendsResAnalyse(this);
    }
}

void ResAnalyseImpl::MetsLienSegment(LienSegment lien)
{
    // Only the link is replaced: the token bounds and sentence fields keep the values set at
    // construction.
    segment = lien.segment;
    jetonsSegment = lien.jetons;
    intervallesInclus = lien.inclus;
}

CtrlCorr *ResAnalyseImpl::DonneCtrlCorr() const
{
    return ctrlCorr != nullptr ? ctrlCorr->DonneCtrlCorr() : nullptr;
}

Phrase *ResAnalyseImpl::DonnePhraseInterface() const
{
    return phraseAnalysee;
}

int ResAnalyseImpl::DonneTypeSegment() const
{
    return jetonsSegment != nullptr ? static_cast<int>(jetonsSegment->DonneType()) : -1;
}

// An arena never given back is freed here rather than kept for the thread. The segment's pointer
// is cleared only while it still designates this object, so a result registered later is left in
// place.
ResAnalyseImpl::~ResAnalyseImpl()
{
    delete tasTemp;
    // The final arena goes with its member, after this.
    if (jetonsSegment != nullptr && jetonsSegment->DonneResAnalyse() == this)
        jetonsSegment->PrendsResAnalyse(nullptr);
}

void ResAnalyseImpl::InitTas()
{
    // The flag is tested first because the thread's slot must not be touched once destroyed.
    if (tasTemp == nullptr && !tTasTempFerme)
        tasTemp = tTasTemp.Prends();
    // Every temporary arena is made here, with the same blocks: a kept one is
    // as a new one once emptied.
    if (tasTemp == nullptr)
        tasTemp = new Tas(kTaillePremierBlocTemp, kTailleBlocTemp);
    // A repeated call keeps the current arena but starts again with an empty list.
    analyses = new (tasTemp) Liste(tasTemp);
}

void ResAnalyseImpl::LibereTasTemp()
{
    // The slot holds one arena: if two results on a thread give theirs back in turn, the first is
    // kept and the second freed, unless a segment took the first in between.
    if (tasTemp != nullptr && (tTasTempFerme || !tTasTemp.Garde(tasTemp)))
        delete tasTemp;
    // The slot may own the arena now, so the destructor must not find it here.
    tasTemp = nullptr;
    // The list lived in the arena: keep no dangling pointer to it.
    analyses = nullptr;
}

void ResAnalyseImpl::AjouteAnalyse(GraPhrase *gp)
{
    // Valid only between InitTas and LibereTasTemp; outside that span the list does not exist.
    analyses->Ajoute(gp);
}

void ResAnalyseImpl::AjouteMentionPieceJointe(nbk::ChaineN const &mot)
{
    mentionsPieceJointe.Ajoute(mot);
}

eLangue ResAnalyseImpl::DonneLangue() const
{
    return jetonsSegment != nullptr ? jetonsSegment->DonneLangue() : eLangue{};
}

bool ResAnalyseImpl::PosDansSegment(int jeton) const
{
    return jetonsSegment != nullptr && jetonsSegment->JetonAMoi(jeton);
}

ResAnalyseImpl::Intervalles ResAnalyseImpl::DonneIntervallesInclus() const
{
    // The link's function is called anew on each request, so a link with tokens must supply it
    // too.
    return jetonsSegment != nullptr ? intervallesInclus(*jetonsSegment) : Intervalles();
}

int ResAnalyseImpl::DonneLgOrig(int debut, int fin) const
{
    // Measures the original spelling of the tokens, not their number, and needs an analysed
    // sentence.
    return static_cast<int>(phraseAnalysee->DonneGraphieOrigDeA(debut, fin, false, true).Longueur());
}

// ---- ResAnalyseImpl: hooks' defaults ----

InterfaceRovavo_MotResultat *ResAnalyseImpl::DonneLeMot(int &, int &)
{
    // Both reference arguments are left untouched, so callers must check for null before reading
    // them.
    return nullptr;
}

void ResAnalyseImpl::DonneMots(std::list<InterfaceRovavo_MotResultat *> &) {}

void ResAnalyseImpl::DonneMotsAnalyses(std::vector<MotAnalyse *> &) {}

void ResAnalyseImpl::DonneMotsAnalyseLexicale(std::vector<MotAnalyse *> &) {}

unsigned ResAnalyseImpl::DonnePoids()
{
    return poids;
}

bool ResAnalyseImpl::EstAnalysePartielle()
{
    return (indicateurs & kAnalysePartielle) != 0;
}

bool ResAnalyseImpl::CorrigerApostrophes() const
{
    return true;
}

nbk::ChaineN ResAnalyseImpl::DonneAlerteRupture() const
{
    return nbk::ChaineN();
}

nbk::ChaineN ResAnalyseImpl::DonneRepresentationCombi(CtrlCombi const *)
{
    return nbk::ChaineN();
}

ErrInfo *ResAnalyseImpl::DonneErreurVariantes()
{
    return nullptr;
}

nbk::ChaineN const &ResAnalyseImpl::DonneMsgPourTypeSuperBref(eTypeSuperBref) const
{
    // Returned by reference, so it has to be a lasting object and not a local empty string.
    return nbk::kChaineNNulle;
}

bool ResAnalyseImpl::EstMotOffensantPourReformulation(IdReglage)
{
    return false;
}

bool ResAnalyseImpl::EstRegionalismeDUneAutreRegion(std::vector<ErrInfo *> &, ContextePerso const &)
{
    return false;
}

void ResAnalyseImpl::ExtractionsDiverses() {}

void ResAnalyseImpl::ExtraisInfoAnalyseCombi() {}

bool ResAnalyseImpl::ReglRapideAmbig()
{
    return true;
}

bool ResAnalyseImpl::ReglRapideRuptures() const
{
    return false;
}

void ResAnalyseImpl::AjusteTitreDetectionMultiple(ErrInfoImpl *, nbk::ChaineN const &) {}

void ResAnalyseImpl::DonneFiltresPourArbre(int, int, bool, IdPrisme, std::vector<IdPrisme> &,
                                           correcteur::analyse::InclureMotsIgnores) const
{
}

IdReglage ResAnalyseImpl::DonneReglageAmbiguite() const
{
    return IdReglage();
}
