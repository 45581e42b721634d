/*
 * Chooses the sentences to rephrase, sends them within a limit of parallel requests, and keeps the
 * answers in step with the text while they are listed, highlighted and written into the document.
 * A range becomes a unit in listeDAttente, takes a slot, moves to requetesEnCours, and its answer
 * passes from a service thread through RecoisReponse to TraiteResultats on the GUI thread, usually
 * ending in resultats or intervallesANePasReformuler. NoteModificationFenetre shifts these four
 * collections at each edit, while PrepareRelecture and Reinitialise must frame a re-read of the
 * text. Delayed work checks arretDemande before it touches anything.
 */
#include "Quorvel/rephrasing/CtrlReformulation.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <thread>

#include "Quorvel/cloud-sync/DErreur.h"
#include "Quorvel/detections/Affichage.h"
#include "libparlance/types/Phrase.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/rephrasing/ElementReformulation.h"
#include "Quorvel/rephrasing/ElementsListeReformulation.h"
#include "Quorvel/rephrasing/InterfaceReformulation.h"
#include "Quorvel/rephrasing/IntervalleANePasReformuler.h"
#include "Quorvel/rephrasing/Reformulation.h"
#include "Quorvel/rephrasing/ServiceReformulation.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libparlance/corrector/CtrlCorrReformulation.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace {

// The codes the services answer for a missing configuration and a missing
// sign-in, told at once rather than retried.
constexpr int64_t kCodeSansService = 990;
constexpr int64_t kCodeNonConnecte = 994;
// A failed connection is reported at once, with an offer to retry, while a rephrasing prism is
// shown; under another prism it counts as an ordinary failure in TraiteErreurRequete.
constexpr int64_t kCodeConnexion = 100;

// The same bounds serve the stored setting and the limit a service announces: 0 becomes 1, and a
// number above the ceiling becomes the ceiling.
int Borne(int n) { return std::clamp(n, 1, CtrlReformulation::kNbRequetesMax); }

// The kinds asked once, for which nothing is remembered.
bool EstTypePonctuel(int type) { return type == 4 || type == 5 || type == 6 || type == 11; }

// Prisms are compared by address. One that matches none of the four below is treated as rewriting,
// so the function has an answer for an ordinary prism too.
int TypeDuPrisme(Filtre const *prisme)
{
    if (prisme == Prisme::FiltreReformulationRetoucher())
        return eTypeReformulationRetouche;
    if (prisme == Prisme::FiltreReformulationEpiceniser())
        return eTypeReformulationEcritureInclusive;
    if (prisme == Prisme::FiltreReformulationModerer())
        return eTypeReformulationModerationTon;
    if (prisme == Prisme::FiltreReformulationRaccourcir())
        return eTypeReformulationRaccourcissement;
    return eTypeReformulationReecriture;
}

// Accepts the root rephrasing prism and what descends from it. A null prism, or a root that does
// not exist, gives false.
bool EstReformulation(Filtre const *prisme)
{
    return prisme != nullptr && Prisme::FiltreReformulation() != nullptr &&
           prisme->DescendantDeOuEgal(Prisme::FiltreReformulation());
}

// A null prism gives -1, which is in none of the class lists or ranges tested here, so callers
// need no null test of their own.
int ClasseDe(Filtre const *prisme) { return prisme != nullptr ? prisme->DonneId().DonneNumero() : -1; }

template <typename T> bool Parmi(int classe, std::initializer_list<T> liste)
{
    return std::find(liste.begin(), liste.end(), classe) != liste.end();
}

// Compares addresses, not contents, since two units may cover the same range. A unit that is not
// in the list leaves it unchanged.
void RetireDe(std::vector<std::shared_ptr<ElementReformulation>> &liste, ElementReformulation const *unite)
{
    auto const it = std::find_if(liste.begin(), liste.end(), [&](auto const &u) { return u.get() == unite; });
    if (it != liste.end())
        liste.erase(it);
}

// "13h30." loses its final period where the sentence adds one.
UniChaine SansPointFinal(UniChaine texte)
{
    QString t = texte;
    if (t.endsWith(u'.'))
        t.chop(1);
    return UniChaine(t);
}

// Fills the numbered places of a translated model, so that a translation can put them in its own
// order. A model with a single place leaves the last argument out.
UniChaine Remplace(UniChaine const &modele, UniChaine const &un, UniChaine const &deux = UniChaine())
{
    QString t = modele;
    t.replace(QStringLiteral("{1}"), QString(un));
    t.replace(QStringLiteral("{2}"), QString(deux));
    return UniChaine(t);
}

} // namespace

struct CtrlReformulation::Reponse {};

// ---- Construction ----

std::shared_ptr<CtrlReformulation> CtrlReformulation::Cree(CtrlCorrecteur &ctrl)
{
    // The object has to be owned by a shared_ptr: the delayed blocks are built on weak_from_this,
    // which yields an empty reference otherwise, and they would then do nothing.
    return std::shared_ptr<CtrlReformulation>(new CtrlReformulation(ctrl));
}

std::shared_ptr<CtrlReformulation> CtrlReformulation::Cree(CtrlCorrecteur &ctrl, Environnement environnement)
{
    return std::shared_ptr<CtrlReformulation>(new CtrlReformulation(ctrl, std::move(environnement)));
}

CtrlReformulation::CtrlReformulation(CtrlCorrecteur &ctrl) : ctrlCorrecteur(ctrl) {}

// Hooks given by the caller are kept and the blank ones get a default, so the rest of the code can
// call the clock and the setting without knowing where they come from. The service is created only
// when there is a corrector to serve.
CtrlReformulation::CtrlReformulation(CtrlCorrecteur &ctrl, Environnement environnement)
    : ctrlCorrecteur(ctrl), env(std::move(environnement))
{
    if (env.correcteur != nullptr && env.service == nullptr)
        env.service = std::make_shared<ServiceReformulation>();
    if (!env.estConfigure)
        env.estConfigure = [] { return ServiceReformulation::EstConfigure(); };
    if (!env.horloge)
        env.horloge = [] { return std::time(nullptr); };
    if (!env.lisNbRequetes)
        env.lisNbRequetes = [] {
            ReglagesQuorvel const *reglages = ReglagesQuorvel::Instance();
            return reglages != nullptr ? reglages->DonneNbRequetesReformulation() : 1;
        };
    if (!env.ecrisNbRequetes)
        env.ecrisNbRequetes = [](int n) {
            if (ReglagesQuorvel *reglages = ReglagesQuorvel::Instance())
                reglages->MetsNbRequetesReformulation(n);
        };
    // A setting of 0 or below would leave no slot, and rephrasing would say
    // "En cours…" for good: one slot at least.
    nbRequetesParallelesMax = Borne(env.lisNbRequetes());
    // No request is in flight yet, so the free slots equal the limit. From here on, free slots
    // plus requests in flight should add up to the limit.
    nbRequetesDisponibles = nbRequetesParallelesMax;
}

CtrlReformulation::~CtrlReformulation() = default;

// Tells whether a detection row can offer a rephrasing of its sentence. The row must lead to a
// detection with a display and a marked range, its sentence must have a fitting length, and its
// class must be one of those listed at the end.
bool CtrlReformulation::PeutReformulerElement(ElementLDD const *element) const
{
    if (element == nullptr || interrompue || element->EstElementReformulation())
        return false;
    // A row may stand for another detection, its representative; display and range come from that
    // one, while language and detection class are read on the row itself.
    ElementLDD const *detection = element->DonneRepresentant() != nullptr ? element->DonneRepresentant() : element;
    Filtre const *filtre = element->DonneFiltre();
    if (filtre == nullptr)
        filtre = detection->DonneFiltre();
    // These three classes count for French alone; in another language the row falls back on the
    // ordinary class test at the end.
    bool const inclusif = Parmi(ClasseDe(filtre), {268, 275, 282}) && element->DonneLangue() == eLangue::Francais;
    Affichage const *affichage = detection->DonneAffichage();
    if (affichage == nullptr)
        return false;
    int debut = -1;
    int fin = -1;
    // An empty range is accepted only for the inclusive classes, and only when the bounds were
    // really filled in: -1 means that nothing was set.
    if (!detection->DonneIntervalleMarque(debut, fin) && !(inclusif && debut != -1 && debut == fin))
        return false;
    // Too short to be worth a request, or a detection so far from its
    // sentence's start that the sentence is beyond what the service takes.
    if (affichage->DonneLongueurTexte() < 15 || fin - affichage->DonneDebutDansTexte() > kLongueurMaxRequete)
        return false;
    // This class comes from the detection's filter, whereas the inclusive test above used the
    // row's own filter, so the two tests can look at different prisms for one row.
    int const classe = ClasseDe(element->DonneFiltreDetection());
    return classe == 252 || (classe >= 219 && classe <= 220) || (classe >= 215 && classe <= 217) ||
           (classe >= 38 && classe <= 40) || inclusif;
}

// Turns a pair of tokens into text positions, from the start of the first token's sentence to the
// end of the second token, then asks DonneEtatIntervallePos.
CtrlReformulation::EtatIntervalle CtrlReformulation::DonneEtatIntervalle(std::pair<Jeton, Jeton> const &intervalle) const
{
    // Finds the display attached to a token's sentence. The iterator is checked step by step
    // because a token may have no text, or point to a sentence that is no longer there.
    auto const affichageDe = [](Jeton const &jeton) -> Affichage const * {
        correcteur::incremental::IterateurPhrases const &phrase = jeton.DonneIterateurPhrases();
        if (phrase.DonneConteneurTexte() == nullptr || !phrase.EstValide() || phrase.DonnePhrase() == nullptr)
            return nullptr;
        return static_cast<Affichage const *>(phrase.DonnePhrase()->DonneInfo());
    };
    Affichage const *premier = affichageDe(intervalle.first);
    Affichage const *dernier = affichageDe(intervalle.second);
    // A sentence not analysed yet, or whose tokens the display does not
    // have, has no state.
    if (premier == nullptr || dernier == nullptr || !premier->EstAnalysee() || !dernier->EstAnalysee() ||
        intervalle.second.DonneNoJeton() < 0 || intervalle.second.DonneNoJeton() >= dernier->DonneNbJetons())
        return EtatIntervalle::Aucun;
    int debut = premier->DonneDebutDansTexte();
    int inutile = 0;
    int fin = 0;
    dernier->DonneBornesJetons(intervalle.second.DonneNoJeton(), intervalle.second.DonneNoJeton(), inutile, fin);
    if (fin < debut)
        return EtatIntervalle::Aucun;
    return DonneEtatIntervallePos(IntervallePos(debut, fin));
}

// Derives the state from whatever covers the range for the current prism. A message means the
// answer was empty, proposals mean it is rephrased, and an excluded range tells a failure from an
// empty answer. A unit still waiting matches neither type and gives no state.
CtrlReformulation::EtatIntervalle CtrlReformulation::DonneEtatIntervallePos(IntervallePos intervalle) const
{
    if (intervalle.fin < intervalle.debut)
        return EtatIntervalle::Aucun;
    std::shared_ptr<IntervalleQuiSeMetsAJour> const trouve = TrouveIntervalle(intervalle, nullptr, false);
    if (trouve == nullptr || !trouve->EstAffichable())
        return EtatIntervalle::Aucun;
    if (auto const *record = dynamic_cast<Reformulation const *>(trouve.get())) {
        if (record->message.has_value())
            return EtatIntervalle::Vide;
        return EstTypePonctuel(record->type) || record->propositions.empty() ? EtatIntervalle::Aucun
                                                                             : EtatIntervalle::Reformulay;
    }
    if (auto const *exclu = dynamic_cast<IntervalleANePasReformuler const *>(trouve.get()))
        return exclu->apresErreur ? EtatIntervalle::Echouay : EtatIntervalle::Vide;
    return EtatIntervalle::Aucun;
}

UniChaine CtrlReformulation::Traduis(char const *texte) const { return UniChaine(TraduisPourApplication(texte)); }

int CtrlReformulation::LisNbRequetes() const { return env.lisNbRequetes ? env.lisNbRequetes() : 1; }

// Runs a block on the GUI thread after a delay. The block receives the controller as an argument
// and should use that one, not a captured pointer, since the controller may have gone in the
// meantime.
void CtrlReformulation::LanceBlocApres(double secondes, std::function<void(CtrlReformulation &)> bloc)
{
    nbk::FileOperations *principale =
        env.principale != nullptr ? env.principale : nbk::FileOperations::Principale();
    if (principale == nullptr)
        return;
    std::weak_ptr<CtrlReformulation> soi = weak_from_this();
    // The GUI thread's own queue keeps the timer: the block, made on that
    // thread, runs there and never travels through a worker, which had
    // nothing to do but hand it back.
    principale->LanceBlocOperationApresTemps(secondes, [soi, bloc = std::move(bloc)]() {
        // The strong reference is taken when the block runs and held until it ends, so the
        // controller cannot be destroyed halfway. The stop flag is also read at that moment, not
        // when the block was queued.
        std::shared_ptr<CtrlReformulation> vivant = soi.lock();
        if (vivant != nullptr && !vivant->arretDemande.load())
            bloc(*vivant);
    });
}

// The immediate counterpart of LanceBlocApres, with the same protection. Without a main queue the
// block is dropped.
void CtrlReformulation::LanceSurPrincipale(std::function<void(CtrlReformulation &)> bloc)
{
    nbk::FileOperations *principale =
        env.principale != nullptr ? env.principale : nbk::FileOperations::Principale();
    if (principale == nullptr)
        return;
    std::weak_ptr<CtrlReformulation> soi = weak_from_this();
    principale->LanceBlocOperation([soi, bloc]() {
        std::shared_ptr<CtrlReformulation> vivant = soi.lock();
        if (vivant != nullptr && !vivant->arretDemande.load())
            bloc(*vivant);
    });
}

// ---- State ----

bool CtrlReformulation::EstPrismeReformulation() const
{
    return env.correcteur != nullptr && EstReformulation(env.correcteur->DonnePrismeCourant());
}

// The current prism is used when it is a rephrasing one, then the rephrasing prism that serves it,
// then rewriting. Requests can therefore be prepared while an ordinary prism is shown.
Filtre const *CtrlReformulation::DonneFiltreReformulationCourant() const
{
    if (env.correcteur == nullptr)
        return Prisme::FiltreReformulationReecrire();
    Filtre const *courant = env.correcteur->DonnePrismeCourant();
    if (EstReformulation(courant))
        return courant;
    Filtre const *correspondant = env.correcteur->DonnePrismeReformulationCorrespondant(courant);
    return correspondant != nullptr ? correspondant : Prisme::FiltreReformulationReecrire();
}

bool CtrlReformulation::ReformulationAccessible() const
{
    return env.correcteur != nullptr && env.correcteur->ReformulationAccessible();
}

// The configuration is asked at each call, while etatRecu holds what the last refusal said. That
// memory is cleared by ChangePrisme, and by Reprends for a missing sign-in.
CtrlReformulation::EtatService CtrlReformulation::DonneEtatService() const
{
    if (env.correcteur == nullptr || !env.estConfigure || !env.estConfigure())
        return EtatService::SansService;
    return etatRecu;
}

bool CtrlReformulation::EstPretPourRequetes() const
{
    return env.correcteur != nullptr && DonneEtatService() == EtatService::Pret;
}

UniChaine CtrlReformulation::DonneTexteEtatService(EtatService etat)
{
    switch (etat) {
    case EtatService::SansService:
        return UniChaine(TraduisPourApplication("Aucun service de reformulation n’est configuré."));
    case EtatService::NonConnecte:
        return UniChaine(TraduisPourApplication("Connectez-vous à votre compte pour utiliser la reformulation."));
    case EtatService::Pret:
        break;
    }
    return UniChaine();
}

UniChaine CtrlReformulation::DonneInfobulleEtatService(EtatService etat)
{
    if (etat == EtatService::SansService)
        return UniChaine(TraduisPourApplication("L’adresse du service se règle dans le fichier de sélection des "
                                                "serveurs (serveur.json) du dossier de configuration."));
    return UniChaine();
}

void CtrlReformulation::MontreEtatService(EtatService etat)
{
    // Nothing waits for a service that cannot answer.
    listeDAttente.clear();
    // The queue has been emptied even if no list can show the message; only the display depends on
    // a rephrasing prism being current.
    InterfaceReformulation *liste = DonneInterface();
    if (liste == nullptr || !EstPrismeReformulation())
        return;
    liste->MetsMessageListe(DonneTexteEtatService(etat), DonneInfobulleEtatService(etat),
                            etat == EtatService::NonConnecte);
}

int CtrlReformulation::DonneNbRequetesDisponibles() const
{
    // The slot counts are also changed on the service threads, in RecoisReponse, so reading them
    // takes the same mutex as writing them.
    std::lock_guard<std::mutex> garde(mutexRequetes);
    return nbRequetesDisponibles;
}

int CtrlReformulation::DonneNbRequetesParallelesMax() const
{
    std::lock_guard<std::mutex> garde(mutexRequetes);
    return nbRequetesParallelesMax;
}

std::vector<std::pair<int32_t, int32_t>> CtrlReformulation::DonneIntervalles() const
{
    std::vector<std::pair<int32_t, int32_t>> intervalles;
    Filtre const *prisme = DonneFiltreReformulationCourant();
    // Only valid records of the current prism that hold at least one proposal are given; rows that
    // carry just a message are left out.
    for (auto const &r : resultats)
        if (r != nullptr && r->EstValide() && !r->propositions.empty() && r->prisme == prisme)
            intervalles.emplace_back(r->DonneIntervalle().debut, r->DonneIntervalle().fin);
    return intervalles;
}

// ---- The life cycle ----

void CtrlReformulation::ChangePrisme(Filtre const *ancien, Filtre const *nouveau, IntervallePos selection)
{
    (void)selection;
    if (env.correcteur == nullptr)
        return;
    // A new prism lifts the stops that errors left behind: requests may be queued again and the
    // stored quota error is forgotten, so the service is really asked. The user's own stop,
    // interrompue, is not lifted here but in Reprends.
    activeRequetes = true;
    erreurQuota.reset();
    // A missing sign-in or service is looked at again with each prism.
    etatRecu = EtatService::Pret;
    // An ordinary prism is mapped to the rephrasing prism that serves it, so the matching list is
    // already chosen before the user enters rephrasing.
    Filtre const *prismeNouveau =
        EstReformulation(nouveau) ? nouveau : env.correcteur->DonnePrismeReformulationCorrespondant(nouveau);
    (void)ancien;
    // Rows without a proposal, and those of the kinds asked once, do not survive a change of
    // prism.
    RetireResultatsSansProposition();
    if (InterfaceReformulation *liste = DonneInterface(); liste != nullptr && prismeNouveau != nullptr)
        liste->ChoisisListe(prismeNouveau);
    // Makes any delayed request of ReformuleIntervalleVisibleAvecDelai out of date, since it was
    // scheduled under the previous prism.
    ++generationPlageVisible;
    PurgeListeDAttente();
    SurligneTout();
    InterfaceReformulation *liste = DonneInterface();
    if (!EstPrismeReformulation()) {
        if (liste != nullptr)
            liste->ReafficheStatsRaccourcir(false, UniChaine());
        return;
    }
    // Sentences that failed earlier become free again, so that RelanceReformulationVisible below
    // can ask them a second time.
    LibereIntervallesANePasReformuler();
    if (DonneEtatService() != EtatService::Pret) {
        MontreEtatService(DonneEtatService());
        return;
    }
    if (liste != nullptr)
        liste->MetsMessageListe(UniChaine(), UniChaine(), false);
    RelanceReformulationVisible();
    ActualiseResumeRaccourcir();
}

// The argument is ignored and the range is asked from the view. Pending delayed requests are
// cancelled, waiting units out of sight are dropped, and the sentences now visible are queued at
// once.
void CtrlReformulation::PlageVisibleAChange(IntervallePos plage)
{
    if (relectureEnCours || env.correcteur == nullptr)
        return;
    (void)plage;
    ++generationPlageVisible;
    PurgeListeDAttente();
    if (EstPrismeReformulation() && EstPretPourRequetes())
        ResteIntervalles(env.correcteur->DonnePlageVisible());
}

// Stops what is waiting, not what was sent: answers in flight still arrive and are handled. The
// excluded ranges are forgotten, so those sentences can be asked again after Reprends.
void CtrlReformulation::Interromps()
{
    interrompue = true;
    listeDAttente.clear();
    intervallesANePasReformuler.clear();
    ActualiseEtat();
}

// Lifts both the user's stop and the one an error set, then starts again from the visible range.
// The failed ranges are freed before that, or the search would find them covered and skip them.
void CtrlReformulation::Reprends()
{
    if (env.correcteur == nullptr)
        return;
    activeRequetes = true;
    interrompue = false;
    if (etatRecu == EtatService::NonConnecte)
        etatRecu = EtatService::Pret;
    LibereIntervallesANePasReformuler();
    env.correcteur->TermineMiseAJourGroupee();
    if (DonneEtatService() != EtatService::Pret) {
        MontreEtatService(DonneEtatService());
        return;
    }
    if (InterfaceReformulation *liste = DonneInterface())
        liste->MetsMessageListe(UniChaine(), UniChaine(), false);
    RelanceReformulationVisible();
}

// Asks for up to five more sentences after the last one listed. With rows ending at 120 and 300
// followed by the loading row, the search starts at 300; without a usable row it starts at the
// beginning of the text.
void CtrlReformulation::ReformuleSuite()
{
    if (env.correcteur == nullptr || !EstPretPourRequetes())
        return;
    int position = 0;
    if (InterfaceReformulation *liste = DonneInterface()) {
        std::vector<IntervallePos> const lignes = liste->DonneIntervallesLignes();
        // The last row before the trailing loading row.
        if (lignes.size() >= 2 && lignes[lignes.size() - 2].fin > 0)
            position = lignes[lignes.size() - 2].fin;
    }
    ReformuleIntervalle(IntervallePos(position, position), 5, true);
}

void CtrlReformulation::PrepareRelecture()
{
    // The re-read that ends an apply is the apply's own: its records stay,
    // and Reinitialise leaves them too.
    if (applicationEnCours)
        return;
    // While this flag is up no request is queued for a range, no highlight is drawn and arriving
    // answers are discarded, because positions do not yet match the new text. Reinitialise has to
    // follow to lower it.
    relectureEnCours = true;
    listeDAttente.clear();
}

// Ends a re-read. Records, excluded ranges and waiting units are each compared with the new text,
// the ones that no longer match are dropped, and the display and the automatic requests then start
// again.
void CtrlReformulation::Reinitialise()
{
    if (applicationEnCours)
        return;
    if (!phrasesSuivies)
        rafraichissementApresAnalyse = true;
    // Whatever the re-read moved is no longer where it was: the records are
    // kept only where the text still reads the same.
    auto garde = [this](IntervalleQuiSeMetsAJour &i) {
        // The bounds are tested before the extract is read, so no text is asked beyond the end. A
        // range of 40 to 80 in a text now 60 long is dropped without any comparison.
        IntervallePos const p = i.DonneIntervalle();
        if (!i.EstValide() || p.debut < 0 || p.fin > env.correcteur->DonneLongueurTexte() ||
            env.correcteur->DonneExtraitTexte(p.debut, p.fin) != i.DonneTexte())
            i.Invalide();
        return i.EstValide();
    };
    if (env.correcteur != nullptr) {
        InterfaceReformulation *liste = DonneInterface();
        for (auto it = resultats.begin(); it != resultats.end();) {
            if (garde(**it)) {
                ++it;
                continue;
            }
            // The list is told while the record still exists, since it finds the row through it;
            // erasing comes after.
            if (liste != nullptr)
                liste->RetireResultat(*it);
            it = resultats.erase(it);
        }
        std::erase_if(intervallesANePasReformuler, [&](auto const &i) { return !garde(*i); });
        std::erase_if(listeDAttente, [&](auto const &u) { return !garde(*u); });
    }
    // Must be lowered before the calls below: VerifieApplicabiliteResultats and SurligneTout
    // return at once while a re-read is marked as running.
    relectureEnCours = false;
    phrasesSuivies = true;
    // Rows may have been removed above, so the two row pointers are cleared before anything can
    // follow them.
    elementCourant = nullptr;
    elementSurvole = nullptr;
    VerifieApplicabiliteResultats();
    ActualiseEtat();
    ActualiseResumeRaccourcir();
    SurligneTout();
    if (InterfaceReformulation *liste = DonneInterface())
        liste->DemandeRafraichissement();
    ReformuleIntervalleVisibleAvecDelai();
    LanceRoutineAnalyseEnCours();
}

// Raises the stop flag, then waits until no service thread is inside the guarded stretch of
// RecoisReponse. A thread that arrives later sees the flag under the same mutex and leaves.
void CtrlReformulation::ArreteTravail()
{
    arretDemande.exchange(true);
    std::unique_lock<std::mutex> verrou(mutexCalculDiff);
    finCalculDiff.wait(verrou, [this] { return !calculDiffEnCours; });
}

// Polls every 5 ms until the answers owed have come or the time is up, and tells which. A negative
// limit counts as zero, which makes the call a plain check.
bool CtrlReformulation::AttendsFinTravail(int msMax)
{
    // The answers owed find the controller stopping and do nothing; the wait
    // only lets the service threads leave before the corrector goes.
    auto const fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, msMax));
    while (reponsesDues->load() > 0 && std::chrono::steady_clock::now() < fin)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The counter is held by a shared pointer that the request blocks copy, so a late answer can
    // still lower it once the controller is gone.
    return reponsesDues->load() == 0;
}

// ---- Following the text ----

void CtrlReformulation::NoteModificationFenetre(int debut, int fin, UniChaine const &texte)
{
    // An edit written by the controller itself is ignored here; AppliqueReformulation calls this
    // method once the write is finished, with its flag lowered again.
    if (env.correcteur == nullptr || applicationEnCours)
        return;
    // Difference in length between the new text and the stretch it replaces: six characters put in
    // place of [10, 14) give 6 - 4 = 2, the distance by which what follows moves.
    int const decalage = texte.Longueur() - (fin - debut);
    IntervallePos const modification(debut, fin);
    InterfaceReformulation *liste = DonneInterface();
    for (auto const &u : listeDAttente)
        u->MetsAJour(decalage, modification, false);
    // A unit in flight follows the text too; its answer is dropped once it is
    // no longer valid.
    for (auto const &u : requetesEnCours)
        u->MetsAJour(decalage, modification, false);
    std::erase_if(listeDAttente, [](auto const &u) { return !u->EstValide(); });
    // The excluded ranges follow the text as well; one touched by the edit becomes invalid and is
    // removed, which lets its sentence be asked again.
    for (auto const &i : intervallesANePasReformuler)
        i->MetsAJour(decalage, modification, false);
    std::erase_if(intervallesANePasReformuler, [](auto const &i) { return !i->EstValide(); });
    bool retire = false;
    for (auto it = resultats.begin(); it != resultats.end();) {
        // False means that the edit broke the record. Its row and the pointers to that row must
        // then go before the record does.
        if ((*it)->MetsAJour(decalage, modification, false)) {
            ++it;
            continue;
        }
        if (liste != nullptr) {
            if (elementCourant != nullptr && liste->DonneElement(*it) == elementCourant)
                elementCourant = nullptr;
            if (elementSurvole != nullptr && liste->DonneElement(*it) == elementSurvole)
                elementSurvole = nullptr;
            liste->RetireResultat(*it);
        }
        it = resultats.erase(it);
        retire = true;
    }
    if (retire && liste != nullptr)
        liste->DemandeRafraichissement();
    // Positions have moved even where no record was lost, so the highlights are drawn again as a
    // whole.
    SurligneTout();
    ReformuleIntervalleVisibleAvecDelai();
}

void CtrlReformulation::SuitSelectionFenetre(int, int) { TraiteChangementSelection(); }

IntervalleRemplacable CtrlReformulation::DonneIntervalleRemplacable(int debut, int fin) const
{
    return env.correcteur != nullptr ? env.correcteur->DonneIntervalleRemplacable(debut, fin) : IntervalleRemplacable();
}

std::function<bool(IntervallePos)> CtrlReformulation::DonneValidateurEstRemplacable() const
{
    // The function may be kept longer than the controller, hence the weak reference. Once the
    // controller is gone, each range is reported as not replaceable.
    std::weak_ptr<CtrlReformulation const> soi = weak_from_this();
    return [soi](IntervallePos i) {
        std::shared_ptr<CtrlReformulation const> ctrl = soi.lock();
        return ctrl != nullptr && ctrl->DonneIntervalleRemplacable(i.debut, i.fin).valide;
    };
}

// Refreshes, for the current proposal, which spots the document lets be replaced. The result tells
// whether a redraw is worthwhile: something changed and the record belongs to the prism on screen.
bool CtrlReformulation::VerifieApplicabilite(std::shared_ptr<Reformulation> const &record,
                                             std::function<bool(IntervallePos)> const &validateur)
{
    if (record == nullptr || !record->EstValide())
        return false;
    std::shared_ptr<GroupeDeDifferences> const proposition = record->DonnePropositionCourante();
    if (proposition == nullptr)
        return false;
    // The first function accepts every text, so the outcome depends only on the second, which asks
    // the document about each range.
    bool const change = proposition->VerifieApplicabilite([](UniChaine const &) { return true; }, validateur);
    return change && env.correcteur != nullptr && record->prisme == env.correcteur->DonnePrismeCourant();
}

void CtrlReformulation::VerifieApplicabiliteResultats()
{
    // During a write or a re-read the positions do not match the document, and a check made then
    // would mark good spots as not replaceable.
    if (applicationEnCours || relectureEnCours || resultats.empty())
        return;
    std::function<bool(IntervallePos)> const validateur = DonneValidateurEstRemplacable();
    InterfaceReformulation *liste = DonneInterface();
    bool marque = false;
    // A copy: drawing a row may not change the list, but the records are
    // held for the walk.
    std::vector<std::shared_ptr<Reformulation>> const records = resultats;
    for (std::shared_ptr<Reformulation> const &record : records) {
        if (!VerifieApplicabilite(record, validateur) || liste == nullptr)
            continue;
        if (ElementReformulationPhraseOriginale *ligne = liste->DonneElement(record)) {
            ligne->MarqueChange();
            SurligneElement(ligne, nullptr, kCouleurs[0]);
            marque = true;
        }
    }
    if (marque && EstPrismeReformulation() && liste != nullptr)
        liste->DemandeRafraichissement();
}

// Clears the pointer to one display in the four collections, so that none is left pointing to it
// once it is destroyed. The ranges themselves stay valid and keep following the text.
void CtrlReformulation::OublieAffichage(Affichage const *affichage)
{
    if (affichage == nullptr)
        return;
    auto oublie = [affichage](IntervalleQuiSeMetsAJour &i) {
        if (i.DonneAffichage() == affichage)
            i.MetsAffichage(nullptr);
    };
    for (auto const &u : listeDAttente)
        oublie(*u);
    for (auto const &u : requetesEnCours)
        oublie(*u);
    for (auto const &i : intervallesANePasReformuler)
        oublie(*i);
    for (auto const &r : resultats)
        oublie(*r);
}

void CtrlReformulation::RetireResultatsSansProposition()
{
    InterfaceReformulation *liste = DonneInterface();
    for (auto it = resultats.begin(); it != resultats.end();) {
        // Only records with proposals, of a kind that is remembered, are kept; a row with just a
        // message goes, and so does the answer to a kind asked once.
        if (!(*it)->propositions.empty() && !EstTypePonctuel((*it)->type)) {
            ++it;
            continue;
        }
        if (liste != nullptr)
            liste->RetireResultat(*it);
        it = resultats.erase(it);
    }
}

// ---- Requests ----

void CtrlReformulation::AjouteIntervallesAListeDAttente(std::vector<IntervallePos> const &intervalles)
{
    // Turns ranges into units of the current prism and queues them. Each range is bounded to the
    // text, cut to the longest request and dropped if nothing is left, then the whole batch is
    // launched together.
    if (env.correcteur == nullptr)
        return;
    Filtre const *prisme = DonneFiltreReformulationCourant();
    auto const type = static_cast<eTypeReformulation>(TypeDuPrisme(prisme));
    for (IntervallePos i : intervalles) {
        int const longueurTexte = env.correcteur->DonneLongueurTexte();
        // The start is bounded first and the end is bounded from it, so the end can never come
        // before the start: in a text of 100, a range of 120 to 90 becomes 100 to 100 and is
        // skipped.
        i.debut = std::clamp(i.debut, 0, longueurTexte);
        i.fin = std::clamp(i.fin, i.debut, longueurTexte);
        // A longer stretch is cut, and its interval with it: the differences
        // must lie in what the document holds, never in a mark added here.
        if (i.fin - i.debut > kLongueurMaxRequete)
            i.fin = i.debut + kLongueurMaxRequete;
        if (i.fin <= i.debut)
            continue;
        UniChaine const texte = env.correcteur->DonneExtraitTexte(i.debut, i.fin);
        auto unite = std::make_shared<ElementReformulation>(i, texte, prisme, type, 1,
                                                            [](std::shared_ptr<ElementReformulation>) {});
        unite->MetsAffichage(env.correcteur->DonneAffichagePourPosition(i.debut));
        // Queued without launching: slots are given out only when the whole batch is present, so
        // that the priority sort sees each of its units.
        AjouteALaListeDAttente(unite, false);
    }
    LanceRequetesEnAttente();
}

void CtrlReformulation::AjouteALaListeDAttente(std::shared_ptr<ElementReformulation> const &unite, bool lance)
{
    // An automatic unit is dropped silently while requests are stopped. The user's own requests
    // avoid this test, since CreeElementSurDemande puts them in the queue directly.
    if (unite == nullptr || !activeRequetes || interrompue)
        return;
    listeDAttente.push_back(unite);
    if (unite->DonneOrigine() == 3)
        if (InterfaceReformulation *liste = DonneInterface())
            liste->AjouteResultat(unite->DonneReformulation(), true);
    if (lance)
        LanceRequetesEnAttente();
}

// Takes one slot if rephrasing is still active and one is free. Each success must be matched by
// one LibereRequeteParallele, which TraiteResultats calls when the unit ends.
bool CtrlReformulation::PrendsRequeteParallele()
{
    if (env.correcteur == nullptr || !env.correcteur->ReformulationEstActive())
        return false;
    std::lock_guard<std::mutex> garde(mutexRequetes);
    if (nbRequetesDisponibles <= 0)
        return false;
    --nbRequetesDisponibles;
    return true;
}

void CtrlReformulation::LibereRequeteParallele()
{
    std::lock_guard<std::mutex> garde(mutexRequetes);
    // Never more free slots than the service allows: a slot given back twice
    // would let one request too many run.
    nbRequetesDisponibles = std::min(nbRequetesDisponibles + 1, nbRequetesParallelesMax);
}

// Gives free slots to the waiting units in order of priority until either runs out, then refreshes
// the loading row. It is called after each addition to the queue and after each finished answer.
void CtrlReformulation::LanceRequetesEnAttente()
{
    if (env.correcteur == nullptr)
        return;
    if (!ReformulationAccessible()) {
        if (!listeDAttente.empty()) {
            auto const &premiere = listeDAttente.front();
            premiere->requeteEnCours = false;
            premiere->MetsMessage(Traduis("La reformulation n’est pas accessible."));
            if (premiere->rappel)
                premiere->rappel(premiere);
        }
        return;
    }
    // While stopped (Escape), only what the user asked for goes.
    auto const prochaine = [this]() {
        return interrompue ? std::find_if(listeDAttente.begin(), listeDAttente.end(),
                                          [](auto const &u) { return u->DonneOrigine() == 3; })
                           : listeDAttente.begin();
    };
    // The order of the tests matters: the slot is taken last, once there is a unit to send and a
    // service to send it to, otherwise a slot would be lost with no answer to give it back.
    if (!listeDAttente.empty() && prochaine() != listeDAttente.end() && EstPretPourRequetes() &&
        PrendsRequeteParallele()) {
        // Priority depends on the visible range and the current prism, which change between calls,
        // so the queue is sorted again each time. The stable sort keeps the order of arrival among
        // equals.
        ComparePrioriteElements compare{env.correcteur->DonnePlageVisible(), DonneFiltreReformulationCourant(),
                                        !EstPrismeReformulation()};
        std::stable_sort(listeDAttente.begin(), listeDAttente.end(), compare);
        for (;;) {
            auto it = prochaine();
            // Copied before the erase, which would otherwise destroy the unit when the queue holds
            // its last reference.
            std::shared_ptr<ElementReformulation> unite = *it;
            listeDAttente.erase(it);
            LanceRequete(unite);
            // The next slot is asked for only when a unit remains that may go; while stopped, that
            // means one of the user's.
            if (listeDAttente.empty() || prochaine() == listeDAttente.end() || !PrendsRequeteParallele())
                break;
        }
    }
    ActualiseEtat();
}

UniChaine CtrlReformulation::PrepareTexteRequete(UniChaine const &texte)
{
    QString t = texte;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return UniChaine(t);
}

// Gives the one or two sentences before the unit as context, as long as they span at most 500
// characters. It is empty at the start of the text, or when the nearest sentence alone is longer
// than that.
UniChaine CtrlReformulation::DonneContexte(std::shared_ptr<ElementReformulation> const &unite) const
{
    if (env.correcteur == nullptr || unite == nullptr)
        return UniChaine();
    int const debut = unite->DonneIntervalle().debut;
    std::vector<IntervallePos> const avant = env.correcteur->DonnePhrases(0, std::max(0, debut - 1));
    // The sentences that end before the unit, the last first.
    std::vector<IntervallePos> precedentes;
    // The query can also return a sentence that reaches into the unit, or the unit's own when it
    // starts at 0; only those ending by the unit's start are kept.
    for (IntervallePos const &p : avant)
        if (p.fin <= debut && p.debut < debut)
            precedentes.push_back(p);
    if (precedentes.empty())
        return UniChaine();
    IntervallePos const derniere = precedentes.back();
    int premier = -1;
    for (std::size_t n = 0; n < 2 && n < precedentes.size(); ++n) {
        IntervallePos const &p = precedentes[precedentes.size() - 1 - n];
        // Measured from the end of the last sentence. With sentences [101, 400] and [401, 700],
        // the second spans 299 and is kept, while adding the first would make 599, so the context
        // is the second alone.
        if (derniere.fin - p.debut > 500)
            break;
        premier = p.debut;
    }
    if (premier < 0)
        return UniChaine();
    return env.correcteur->DonneExtraitTexte(premier, derniere.fin);
}

// Sends one unit, whose slot must already be taken. It is also used to send a failed unit again,
// on the slot it still holds; nbEnvois counts both sends.
void CtrlReformulation::LanceRequete(std::shared_ptr<ElementReformulation> const &unite)
{
    unite->requeteEnCours = true;
    unite->MetsMessage(std::nullopt);
    ++unite->nbEnvois;
    // What the service thread reads: copies taken now.
    InformationPourRequete info;
    info.texte = PrepareTexteRequete(unite->DonneTexte());
    info.type = unite->DonneType();
    int const type = info.type;
    // These kinds send the detections found in the sentence. Apart from type 3, they add the
    // preceding sentences only when one of the classes tested in DonneDetectionsRequete was found;
    // type 9 sends the context without that condition.
    if (type == 3 || type == 4 || type == 5 || type == 8) {
        auto [detections, passifOuImpersonnel] = DonneDetectionsRequete(unite);
        info.detections = std::move(detections);
        if (type != 3 && passifOuImpersonnel)
            info.contexte = PrepareTexteRequete(DonneContexte(unite));
    } else if (type == 9) {
        info.contexte = PrepareTexteRequete(DonneContexte(unite));
    }
    // The service leaves the user's own words and the names it cannot know.
    if (env.correcteur != nullptr) {
        CorrecteurPourReformulation::MotsAGarder mots = env.correcteur->DonneMotsAGarder(unite->DonneIntervalle());
        info.motsPerso = std::move(mots.perso);
        info.motsNonReconnus = std::move(mots.inconnus);
    }
    // Registered as in flight before anything is sent, because TraiteResultats ignores an answer
    // whose unit is not in this list.
    requetesEnCours.push_back(unite);
    std::shared_ptr<IServiceReformulation> service = env.service;
    nbk::FileOperations *globale = env.globale != nullptr ? env.globale : nbk::FileOperations::GlobaleDeDefaut();
    if (service == nullptr || globale == nullptr)
        return;
    std::weak_ptr<CtrlReformulation> soi = weak_from_this();
    std::shared_ptr<std::atomic<int>> dues = reponsesDues;
    // Counted before the block is queued, so that AttendsFinTravail cannot read zero between the
    // two. It goes down only after RecoisReponse has returned.
    ++*dues;
    // The block takes its own service reference and the copied request, so the worker reads no
    // state of the controller, which belongs to the GUI thread.
    globale->LanceBlocOperation([service, info = std::move(info), soi, unite, dues]() mutable {
        service->DonneReformulations(std::move(info), [soi, unite, dues](std::optional<PropositionsReformulation> p,
                                                                       std::optional<int> n,
                                                                       std::optional<DErreur> e) {
            RecoisReponse(soi, unite, std::move(p), n, std::move(e));
            --*dues;
        });
    });
}

// Receives an answer on whatever thread the service uses. It adjusts the number of slots, then
// hands the rest to TraiteResultats on the GUI thread, the only place where lists and records are
// changed.
void CtrlReformulation::RecoisReponse(std::weak_ptr<CtrlReformulation> const &soi,
                                      std::shared_ptr<ElementReformulation> const &unite,
                                      std::optional<std::vector<std::pair<nbk::ChaineN, double>>> propositions,
                                      std::optional<int> nbParalleles, std::optional<DErreur> erreur)
{
    std::shared_ptr<CtrlReformulation> ctrl = soi.lock();
    if (ctrl == nullptr)
        return;
    {
        // One answer at a time passes this stretch. ArreteTravail waits on the same condition, so
        // once it has returned no answer is still adjusting the counts.
        std::unique_lock<std::mutex> verrou(ctrl->mutexCalculDiff);
        ctrl->finCalculDiff.wait(verrou, [&] { return !ctrl->calculDiffEnCours; });
        if (ctrl->arretDemande.load())
            return;
        ctrl->calculDiffEnCours = true;
    }
    // The announced limit, bounded as the setting is; the requests in flight
    // still count against it.
    if (propositions.has_value() && nbParalleles.has_value()) {
        std::lock_guard<std::mutex> garde(ctrl->mutexRequetes);
        int const nouveau = Borne(*nbParalleles);
        if (nouveau != ctrl->nbRequetesParallelesMax) {
            // The free slots move by the change in the limit and may become negative. With a limit
            // of 4, three requests in flight and 1 slot free, an announced limit of 2 gives -1,
            // and nothing new is sent until two answers have come back.
            ctrl->nbRequetesDisponibles += nouveau - ctrl->nbRequetesParallelesMax;
            ctrl->nbRequetesParallelesMax = nouveau;
            // The setting keeps the bounded value, written on the GUI thread.
            nbParalleles = nouveau;
        } else {
            // An unchanged limit is cleared so that TraiteResultats does not write the setting
            // again for each answer.
            nbParalleles.reset();
        }
    } else {
        nbParalleles.reset();
    }
    bool arret = false;
    {
        // The flag is lowered under the mutex before the waiters are woken, otherwise one of them
        // could test it too early and sleep on.
        std::lock_guard<std::mutex> verrou(ctrl->mutexCalculDiff);
        ctrl->calculDiffEnCours = false;
        arret = ctrl->arretDemande.load();
    }
    ctrl->finCalculDiff.notify_all();
    if (arret)
        return;
    nbk::FileOperations *principale =
        ctrl->env.principale != nullptr ? ctrl->env.principale : nbk::FileOperations::Principale();
    if (principale == nullptr)
        return;
    // The strong reference rides with the block until the GUI thread ran it.
    principale->LanceBlocOperation(
        [ctrl, unite, propositions = std::move(propositions), nbParalleles, erreur = std::move(erreur)]() {
            ctrl->TraiteResultats(unite, propositions, nbParalleles, erreur);
        });
}

// Ends a unit on the GUI thread: its answer becomes records, an empty result or an error, and the
// list, the marks and the statistics follow. Except when the unit is sent again, its slot is given
// back and can serve the next one.
void CtrlReformulation::TraiteResultats(std::shared_ptr<ElementReformulation> const &unite,
                                        std::optional<std::vector<std::pair<nbk::ChaineN, double>>> const &propositions,
                                        std::optional<int> nbParalleles, std::optional<DErreur> const &erreur)
{
    if (arretDemande.load() || env.correcteur == nullptr)
        return;
    // An answer for a unit no longer in flight (answered already, or
    // forgotten by a stop) gives nothing back twice.
    if (std::find(requetesEnCours.begin(), requetesEnCours.end(), unite) == requetesEnCours.end())
        return;
    if (nbParalleles.has_value() && env.ecrisNbRequetes)
        env.ecrisNbRequetes(*nbParalleles);
    // Typing that has not been reported yet is applied first, so that the validity test below
    // judges the unit against the text as it reads now.
    env.correcteur->ReporteModificationEnAttente();
    RetireDe(requetesEnCours, unite.get());
    InterfaceReformulation *liste = DonneInterface();
    std::vector<std::shared_ptr<Reformulation>> records;
    // The sentence changed while the request was away, or the text is being read again. The answer
    // is dropped and the callback gets null, but the slot is still released at the end.
    if (!unite->EstValide() || relectureEnCours) {
        unite->requeteEnCours = false;
        if (unite->rappel)
            unite->rappel(nullptr);
    } else {
        // The corrector places the proposals in the text. An empty result here, despite proposals,
        // means that they could not be matched with the sentence.
        if (propositions.has_value() && !propositions->empty())
            records = env.correcteur->DonneReformulationsDeReponse(unite, *propositions);
        bool afficheUnite = false;
        if (records.empty()) {
            if (erreur.has_value()) {
                int64_t const code = erreur->DonneCode();
                if (code == kCodeSansService || code == kCodeNonConnecte) {
                    unite->requeteEnCours = false;
                    etatRecu = code == kCodeSansService ? EtatService::SansService : EtatService::NonConnecte;
                    // Asking again would meet the same refusal, so automatic requests stop. This
                    // branch leaves before the common ending and therefore releases the slot
                    // itself.
                    activeRequetes = false;
                    MontreEtatService(etatRecu);
                    LibereRequeteParallele();
                    return;
                }
                // Sent again: its slot stays taken until the answer that ends
                // the unit.
                if (!TraiteErreurRequete(unite, unite->DonneReformulation(), *erreur))
                    return;
                afficheUnite = unite->message.has_value() && EstPrismeReformulation();
            } else if (propositions.has_value()) {
                // The service did answer, even if with nothing usable, so the run of failures is
                // broken. The range is remembered as empty, not failed, and
                // LibereIntervallesANePasReformuler leaves it alone.
                nbEchecsConsecutifs = 0;
                CreeIntervalleANePasReformuler(unite, false);
                unite->MetsMessage(Traduis("Aucune reformulation disponible pour cette sélection"));
            }
        } else {
            nbEchecsConsecutifs = 0;
            // The row shown while the user's request ran gives way to the
            // answer's rows when the answer did not come back into it.
            if (std::shared_ptr<Reformulation> const montre = unite->reformulation;
                montre != nullptr && std::find(records.begin(), records.end(), montre) == records.end()) {
                if (liste != nullptr)
                    liste->RetireResultat(montre);
                std::erase(resultats, montre);
            }
            for (auto const &r : records) {
                // With two or more proposals the second is shown first, except for type 11; three
                // proposals start at index 1, a single one at index 0.
                std::size_t const index = r->type != 11 && r->propositions.size() > 1 ? 1 : 0;
                r->ChoisisProposition(index);
                r->message.reset();
                // What its range reads now: a later re-read of the text keeps
                // the record only where the text still reads the same (it was
                // kept empty, and every re-read dropped every proposal).
                IntervallePos const i = r->DonneIntervalle();
                r->MetsTexte(env.correcteur->DonneExtraitTexte(i.debut, i.fin));
                resultats.push_back(r);
            }
            unite->MetsMessage(std::nullopt);
        }
        unite->requeteEnCours = false;
        if (liste != nullptr) {
            std::vector<std::shared_ptr<Reformulation>> montres = records;
            if (afficheUnite) {
                // A failed unit has no record from the corrector, so its own is given to the list,
                // with the text set so that the row can show which sentence failed.
                std::shared_ptr<Reformulation> record = unite->DonneReformulation();
                record->MetsTexte(unite->DonneTexte());
                montres.push_back(record);
            }
            liste->AjouteResultats(montres);
        }
        // Called after the rows have been added, so that the callback can already find them in the
        // list.
        if (unite->rappel)
            unite->rappel(unite);
        if (liste != nullptr)
            for (ElementReformulationPhraseOriginale *ligne : liste->DonneElements(records))
                SurligneElement(ligne, nullptr, kCouleurs[0]);
        if (unite->DonneType() == 2)
            ActualiseResumeRaccourcir();
    }
    // The margin's marks follow the sentence's new state.
    env.correcteur->RevoitEtatPhrases(unite->DonneIntervalle());
    env.correcteur->ActualiseStatistiques();
    // The slot is free before the queue is looked at again, so the next waiting unit can leave at
    // once on the place this one held.
    LibereRequeteParallele();
    LanceRequetesEnAttente();
}

std::shared_ptr<IntervalleANePasReformuler>
CtrlReformulation::CreeIntervalleANePasReformuler(std::shared_ptr<ElementReformulation> const &unite, bool apresErreur)
{
    // Kinds asked once are not remembered, so asking one of them leaves the sentence open to the
    // automatic requests.
    if (unite == nullptr || EstTypePonctuel(unite->DonneType()))
        return nullptr;
    auto intervalle =
        std::make_shared<IntervalleANePasReformuler>(unite->DonneIntervalle(), unite->DonneFiltre(), apresErreur);
    // The text is kept because Reinitialise compares it with the document to decide whether the
    // exclusion still applies after a re-read.
    intervalle->MetsTexte(unite->DonneTexte());
    intervallesANePasReformuler.push_back(intervalle);
    return intervalle;
}

std::vector<std::shared_ptr<ElementReformulation>> CtrlReformulation::DonneElementsEnAttente(bool seulementEnvoyes) const
{
    std::vector<std::shared_ptr<ElementReformulation>> elements = requetesEnCours;
    if (!seulementEnvoyes)
        elements.insert(elements.end(), listeDAttente.begin(), listeDAttente.end());
    return elements;
}

std::shared_ptr<ElementReformulation> CtrlReformulation::TrouveElementEnAttente(IntervallePos intervalle,
                                                                                Filtre const *prisme,
                                                                                bool seulementEnvoyes) const
{
    // Units already sent come first in this list, so they are preferred to waiting ones on the
    // same range. Invalid units are skipped, and a match needs the same prism.
    for (auto const &u : DonneElementsEnAttente(seulementEnvoyes))
        if (u->DonneFiltre() == prisme && u->EstValide() && IntervallesSeChevauchent(u->DonneIntervalle(), intervalle))
            return u;
    return nullptr;
}

// Looks for what already covers a range: first the records, then, unless told otherwise, the
// excluded ranges, and last the units waiting or in flight. A sentence with an answer is therefore
// reported by its answer, even if it is being asked again.
std::shared_ptr<IntervalleQuiSeMetsAJour> CtrlReformulation::TrouveIntervalle(IntervallePos intervalle,
                                                                             Filtre const *prisme,
                                                                             bool sansIntervallesExclus) const
{
    if (prisme == nullptr)
        prisme = DonneFiltreReformulationCourant();
    for (auto const &r : resultats)
        if (r->prisme == prisme && r->EstValide() && IntervallesSeChevauchent(r->DonneIntervalle(), intervalle))
            return r;
    if (!sansIntervallesExclus)
        for (auto const &i : intervallesANePasReformuler)
            if (i->DonneFiltre() == prisme && IntervallesSeChevauchent(i->DonneIntervalle(), intervalle))
                return i;
    return TrouveElementEnAttente(intervalle, prisme, false);
}

// Lists the sentences of the range that nothing covers yet, in text order and up to the limit.
// With sansVerification the existing records are ignored and each sentence that fits is given.
std::vector<IntervallePos> CtrlReformulation::DonneIntervallesAReformulerSansDetection(IntervallePos plage,
                                                                                       Filtre const *prisme,
                                                                                       std::optional<std::size_t> limite,
                                                                                       bool sansVerification)
{
    std::vector<IntervallePos> intervalles;
    if (env.correcteur == nullptr)
        return intervalles;
    if (prisme == nullptr)
        prisme = DonneFiltreReformulationCourant();
    // What covers the range already, gathered once and sorted: a scroll looks
    // up a screen of sentences among a thousand records.
    std::vector<IntervallePos> connus;
    if (!sansVerification) {
        auto ajoute = [&](IntervalleQuiSeMetsAJour const &i, bool exigeValide) {
            if (i.DonneFiltre() == prisme && (!exigeValide || i.EstValide()) &&
                IntervallesSeChevauchent(i.DonneIntervalle(), plage))
                connus.push_back(i.DonneIntervalle());
        };
        for (auto const &r : resultats)
            ajoute(*r, true);
        for (auto const &i : intervallesANePasReformuler)
            ajoute(*i, false);
        for (auto const &u : requetesEnCours)
            ajoute(*u, true);
        for (auto const &u : listeDAttente)
            ajoute(*u, true);
        std::sort(connus.begin(), connus.end(), [](auto const &a, auto const &b) { return a.debut < b.debut; });
    }
    // The known intervals that start at most at a sentence's end; the one
    // reaching furthest among them tells whether it meets the sentence.
    std::size_t suivant = 0;
    // INT_MIN stands for "no known range so far", so that even a sentence starting at 0 is not
    // taken for covered.
    int finMax = INT_MIN;
    std::vector<IntervallePos> const phrases = env.correcteur->DonnePhrases(plage.debut, plage.fin);
    for (IntervallePos const &p : phrases) {
        // A sentence taller than the range (a long one in a short view) is
        // the range's only sentence: skipped for starting before it, it
        // would never be asked however the user scrolled inside it.
        bool const couvre = p.debut <= plage.debut && p.fin >= plage.fin && plage.debut < plage.fin;
        if (p.debut < plage.debut && !couvre)
            continue;
        if (p.fin > plage.fin && !couvre)
            break;
        // One pass works because both lists are sorted. With [0, 50] and [60, 90] known, the
        // sentence [52, 58] sees only the first, whose end, 50, falls before 52, so it is asked;
        // [60, 90] then picks up the second and is skipped.
        while (suivant < connus.size() && connus[suivant].debut <= p.fin)
            finMax = std::max(finMax, connus[suivant++].fin);
        if (!sansVerification && finMax >= p.debut)
            continue;
        intervalles.push_back(p);
        if (limite.has_value() && intervalles.size() >= *limite)
            break;
    }
    return intervalles;
}

std::vector<IntervallePos> CtrlReformulation::DonneIntervallesAReformuler(IntervallePos plage, Filtre const *prisme,
                                                                          std::optional<std::size_t> limite,
                                                                          bool sansVerification)
{
    // Prisms that need no detection take any sentence of the range; the others, below, take only
    // sentences in which a detection of theirs was found.
    if (prisme != nullptr && prisme->EstFiltreReformulationSansDetection())
        return DonneIntervallesAReformulerSansDetection(plage, prisme, limite, sansVerification);
    std::vector<IntervallePos> intervalles;
    // Detections are gathered without a limit, because the range and the coverage are tested
    // afterwards; a limit applied here could be used up by sentences outside the range.
    for (IntervallePos const &p : DonneAffichagesAvecDetections(prisme, SIZE_MAX)) {
        if (!IntervallesSeChevauchent(p, plage))
            continue;
        if (!sansVerification && TrouveIntervalle(p, prisme, false) != nullptr)
            continue;
        intervalles.push_back(p);
        if (limite.has_value() && intervalles.size() >= *limite)
            break;
    }
    return intervalles;
}

// ---- Detections ----

CtrlReformulation::FiltreRacineEtValidateur CtrlReformulation::DonneFiltreRacineEtValidateur(Filtre const *prisme,
                                                                                             int type)
{
    // Builds a test that accepts a row when its detection filter has one of the classes. The
    // classes are copied into a vector because the array behind an initializer_list does not
    // outlive the call.
    auto parDetection = [](std::initializer_list<int> classes) {
        std::vector<int> liste(classes);
        return [liste](ElementLDD const *e) {
            Filtre const *f = e != nullptr ? e->DonneFiltreDetection() : nullptr;
            return f != nullptr && std::find(liste.begin(), liste.end(), ClasseDe(f)) != liste.end();
        };
    };
    // Callers choose by prism with a type of -1, or by type with a null prism. The first matching
    // line decides which roots of the list are searched and which rows count.
    if (prisme == Prisme::FiltreReformulationRetoucher() || type == 8)
        return {{Prisme::FiltreStyleTournures(), Prisme::FiltreStyleVocabulaire(), Prisme::FiltreStyleLisibilite()},
                parDetection({215, 216, 217, 219, 220, 223, 224, 234, 242, 243, 244, 246, 247, 252, 253})};
    if (type == 4)
        return {{Prisme::FiltreStyleTournures()}, parDetection({219, 220})};
    if (type == 5)
        return {{Prisme::FiltreStyleTournures()}, parDetection({215, 216, 217})};
    if (prisme == Prisme::FiltreReformulationModerer() || type == 9)
        return {{Prisme::FiltreTonVexant()}, parDetection({38, 39, 40})};
    if (prisme == Prisme::FiltreReformulationEpiceniser() || type == 3)
        return {{Prisme::FiltreStyleInclusivite()}, [](ElementLDD const *e) {
                    Filtre const *f = e != nullptr ? e->DonneFiltre() : nullptr;
                    return f != nullptr && Parmi(ClasseDe(f), {268, 275, 282}) && e->DonneLangue() == eLangue::Francais;
                }};
    // No root and an empty test: CollecteDetections returns at once on it, so these kinds simply
    // have no detections.
    return {};
}

// Walks the tree of detections and appends the rows that pass the test, stopping at the maximum.
// With no starting row it begins at the prisms named in the description, then calls itself on each
// child.
void CtrlReformulation::CollecteDetections(FiltreRacineEtValidateur const &r, std::vector<ElementLDD *> &sortie,
                                           ElementLDD *depart, IntervallePos plage, std::size_t maximum) const
{
    if (maximum == 0 || !r.validateur || env.correcteur == nullptr)
        return;
    if (depart == nullptr) {
        for (Filtre const *racine : r.racines) {
            ElementLDD *noeud = racine != nullptr ? env.correcteur->DonneElementPrisme(racine) : nullptr;
            if (noeud == nullptr)
                continue;
            for (int i = 0; i < noeud->DonneNbEnfants(); ++i) {
                if (ElementLDD *enfant = noeud->DonneEnfant(i, true))
                    CollecteDetections(r, sortie, enfant, plage, maximum);
                if (sortie.size() >= maximum)
                    return;
            }
        }
        return;
    }
    switch (depart->DonneTypeLigne()) {
    case ElementLDD::kLigneOrdinaire: {
        int const n = depart->DonneNbEnfants();
        // An ordinary row with children is a group: its children are visited and the group itself
        // is not counted. The test against the row itself prevents endless recursion when a child
        // is its own parent.
        if (n > 0) {
            for (int i = 0; i < n && sortie.size() < maximum; ++i)
                if (ElementLDD *enfant = depart->DonneEnfant(i, false); enfant != nullptr && enfant != depart)
                    CollecteDetections(r, sortie, enfant, plage, maximum);
            return;
        }
        int debut = -1;
        int fin = -1;
        depart->DonneBornesDansPhrase(debut, fin);
        // A negative start means the whole text. Otherwise both ends are included, so a detection
        // that only touches the range counts.
        bool const dansPlage = plage.debut < 0 || (debut <= plage.fin && plage.debut <= fin);
        if (dansPlage && r.validateur(depart))
            sortie.push_back(depart);
        return;
    }
    case ElementLDD::kLigneLangue:
    case ElementLDD::kLigneTitreSection:
        for (int i = 0; i < depart->DonneNbEnfants() && sortie.size() < maximum; ++i)
            if (ElementLDD *enfant = depart->DonneEnfant(i, true))
                CollecteDetections(r, sortie, enfant, plage, maximum);
        return;
    default:
        return;
    }
}

std::vector<IntervallePos> CtrlReformulation::DonneAffichagesAvecDetections(Filtre const *prisme,
                                                                            std::size_t maximum) const
{
    std::vector<IntervallePos> phrases;
    if (env.correcteur == nullptr)
        return phrases;
    // The type of -1 matches none of the types, leaving the choice to the prism alone.
    FiltreRacineEtValidateur const r = DonneFiltreRacineEtValidateur(prisme, -1);
    std::vector<ElementLDD *> detections;
    CollecteDetections(r, detections, nullptr, IntervallePos(-1, -1), maximum);
    std::vector<int> positions;
    for (ElementLDD *d : detections) {
        int debut = -1;
        int fin = -1;
        d->DonneBornesDansPhrase(debut, fin);
        // A detection whose bounds were not filled in keeps -1 and has no place in the text, so it
        // is left out.
        if (debut >= 0)
            positions.push_back(debut);
    }
    // Sorted so that detections of the same sentence follow each other, which lets the comparison
    // with the last sentence added remove most repeats before the final sort and unique.
    std::sort(positions.begin(), positions.end());
    // Ordered by their place in the text, each sentence once: the nearest the
    // view are chosen first, not those that happen to come first in memory.
    for (int position : positions)
        for (IntervallePos const &p : env.correcteur->DonnePhrases(position, position))
            if (phrases.empty() || !(phrases.back() == p))
                phrases.push_back(p);
    std::sort(phrases.begin(), phrases.end(), [](auto const &a, auto const &b) { return a.debut < b.debut; });
    phrases.erase(std::unique(phrases.begin(), phrases.end()), phrases.end());
    return phrases;
}

// Gives the detections inside the unit, and whether one of them has a class from 215 to 217, 219
// or 220, which LanceRequete uses to decide on sending the context.
std::pair<std::vector<IntervallePos>, bool>
CtrlReformulation::DonneDetectionsRequete(std::shared_ptr<ElementReformulation> const &unite) const
{
    std::pair<std::vector<IntervallePos>, bool> reponse{{}, false};
    if (unite == nullptr)
        return reponse;
    IntervallePos const i = unite->DonneIntervalle();
    std::vector<ElementLDD *> detections;
    CollecteDetections(DonneFiltreRacineEtValidateur(nullptr, unite->DonneType()), detections, nullptr, i, SIZE_MAX);
    for (ElementLDD *d : detections) {
        int debut = -1;
        int fin = -1;
        d->DonneBornesDansPhrase(debut, fin);
        // Positions are made relative to the text that is sent: in a unit starting at 200, a
        // detection from 215 to 222 becomes 15 to 22.
        reponse.first.emplace_back(debut - i.debut, fin - i.debut);
        int const classe = ClasseDe(d->DonneFiltreDetection());
        if ((classe >= 215 && classe <= 217) || classe == 219 || classe == 220)
            reponse.second = true;
    }
    return reponse;
}

// ---- The visible range ----

void CtrlReformulation::ReformuleIntervalleVisibleAvecDelai()
{
    if (env.correcteur == nullptr)
        return;
    // Each call makes the earlier ones out of date, so a run of keystrokes leads to one request,
    // 1.4 seconds after the last.
    int const generation = ++generationPlageVisible;
    IntervallePos const plage = env.correcteur->DonnePlageVisible();
    // Three conditions are checked when the delay ends: no later call, a rephrasing prism still
    // shown, and the view still on the same range. If one fails, nothing is sent.
    LanceBlocApres(1.4, [generation, plage](CtrlReformulation &ctrl) {
        if (ctrl.generationPlageVisible != generation || !ctrl.EstPrismeReformulation() ||
            !(ctrl.env.correcteur->DonnePlageVisible() == plage))
            return;
        ctrl.ResteIntervalles(plage);
    });
}

// Comes back every second while part of the text is not analysed, and asks for the visible
// sentences once they are. The generation keeps a single chain alive, however often the routine is
// started.
void CtrlReformulation::LanceRoutineAnalyseEnCours()
{
    if (env.correcteur == nullptr)
        return;
    int const generation = ++generationRoutineAnalyse;
    LanceBlocApres(1.0, [generation](CtrlReformulation &ctrl) {
        if (ctrl.generationRoutineAnalyse != generation || !ctrl.EstPrismeReformulation())
            return;
        IntervallePos const visible = ctrl.env.correcteur->DonnePlageVisible();
        bool const a = ctrl.env.correcteur->ResteAAnalyser(nullptr);
        bool const b = ctrl.env.correcteur->ResteAAnalyser(&visible);
        // Requests start as soon as the visible part is analysed, without waiting for the rest.
        // Nothing is asked while b is true, since the sentences could still change.
        bool const q = !b && ctrl.ResteIntervalles(visible);
        // The routine goes on while analysis remains. Otherwise the loading row is refreshed,
        // unless a request was just queued, in which case LanceRequetesEnAttente deals with it.
        if (a)
            ctrl.LanceRoutineAnalyseEnCours();
        else if (!q)
            ctrl.ActualiseEtat();
    });
}

void CtrlReformulation::RelanceReformulationVisible()
{
    if (env.correcteur == nullptr)
        return;
    IntervallePos const visible = env.correcteur->DonnePlageVisible();
    bool const q = ResteIntervalles(visible);
    Filtre const *prisme = DonneFiltreReformulationCourant();
    // A prism that works on detections may find few of them on screen, so up to five sentences are
    // also asked after the visible range and, if those do not suffice, before it.
    if (prisme != nullptr && prisme->EstFiltreReformulationAvecDetection())
        ReformuleIntervalle(visible, 5, true);
    if (!q)
        ActualiseEtat();
}

// Queues what is left to ask in the range, and returns true when there was something. A negative
// start, used for an unknown range, gives false.
bool CtrlReformulation::ResteIntervalles(IntervallePos plage)
{
    if (relectureEnCours || plage.debut < 0 || env.correcteur == nullptr || !EstPretPourRequetes())
        return false;
    std::vector<IntervallePos> const intervalles =
        DonneIntervallesAReformuler(plage, DonneFiltreReformulationCourant(), std::nullopt, false);
    if (intervalles.empty())
        return false;
    AjouteIntervallesAListeDAttente(intervalles);
    return true;
}

// Asks for up to n sentences from the end of the range onwards. If etend is set and fewer are
// found, the rest are taken from the text before the range.
bool CtrlReformulation::ReformuleIntervalle(IntervallePos plage, std::size_t n, bool etend)
{
    if (env.correcteur == nullptr || relectureEnCours || !EstPretPourRequetes())
        return false;
    Filtre const *prisme = DonneFiltreReformulationCourant();
    int const fin = env.correcteur->DonneLongueurTexte();
    std::vector<IntervallePos> intervalles;
    if (plage.fin >= 0)
        intervalles = DonneIntervallesAReformuler(IntervallePos(plage.fin, fin), prisme, n, false);
    std::size_t const c = intervalles.size();
    // With n at 5 and two sentences found after the range, up to three are looked for before it,
    // beginning at the start of the text.
    if (etend && c < n && plage.debut > 0) {
        std::vector<IntervallePos> avant =
            DonneIntervallesAReformuler(IntervallePos(0, plage.debut), prisme, n - c, false);
        intervalles.insert(intervalles.end(), avant.begin(), avant.end());
    }
    if (intervalles.empty())
        return false;
    AjouteIntervallesAListeDAttente(intervalles);
    return true;
}

int CtrlReformulation::CompteAffichagesIntervalles(std::vector<IntervallePos> const &intervalles) const
{
    int n = 0;
    if (env.correcteur != nullptr)
        for (IntervallePos const &i : intervalles)
            n += static_cast<int>(env.correcteur->DonnePhrases(i.debut, i.fin).size());
    return n;
}

void CtrlReformulation::PurgeListeDAttente()
{
    if (env.correcteur == nullptr)
        return;
    IntervallePos const visible = env.correcteur->DonnePlageVisible();
    Filtre const *prisme = DonneFiltreReformulationCourant();
    bool const reformulation = EstPrismeReformulation();
    // A waiting unit is kept only under a rephrasing prism, for the current one, and if it meets
    // the visible range. Requests already sent are not affected.
    std::erase_if(listeDAttente, [&](auto const &u) {
        return !reformulation || u->DonneFiltre() != prisme || !IntervallesSeChevauchent(u->DonneIntervalle(), visible);
    });
}

bool CtrlReformulation::ResteAReformuler() const
{
    if (env.correcteur == nullptr)
        return false;
    // The search changes no member but is not declared const, hence the cast. The limit of 1 lets
    // it stop at the first sentence found.
    auto *soi = const_cast<CtrlReformulation *>(this);
    if (!soi->DonneIntervallesAReformuler(IntervallePos(0, env.correcteur->DonneLongueurTexte()),
                                          DonneFiltreReformulationCourant(), 1, false)
             .empty())
        return true;
    IntervallePos const visible = env.correcteur->DonnePlageVisible();
    // A visible sentence that failed counts as work left, although the search above sees it as
    // covered.
    return std::any_of(intervallesANePasReformuler.begin(), intervallesANePasReformuler.end(), [&](auto const &i) {
        return i->apresErreur && IntervallesSeChevauchent(i->DonneIntervalle(), visible);
    });
}

// Works out what the loading row at the end of the list should say: busy, finished, or stopped
// with something left to ask. Every path that changes the queue or a stop flag is expected to end
// here.
void CtrlReformulation::ActualiseEtat()
{
    InterfaceReformulation *liste = DonneInterface();
    if (env.correcteur == nullptr || !EstPrismeReformulation() || liste == nullptr)
        return;
    if (DonneEtatService() != EtatService::Pret) {
        MontreEtatService(DonneEtatService());
        return;
    }
    Filtre const *prisme = DonneFiltreReformulationCourant();
    bool s = true;
    bool p = true;
    if (!env.correcteur->ResteAAnalyser(nullptr) || interrompue) {
        // The analysis is over or the user has stopped, so a pending turn of the analysis routine
        // is cancelled.
        ++generationRoutineAnalyse;
        auto const duPrisme = [prisme](auto const &u) { return u->DonneFiltre() == prisme; };
        // Only units of the current prism count; answers still awaited for another prism do not
        // make this list look busy.
        p = std::any_of(requetesEnCours.begin(), requetesEnCours.end(), duPrisme) ||
            std::any_of(listeDAttente.begin(), listeDAttente.end(), duPrisme);
        if (!p) {
            liste->MetsMessageChargement(Traduis("Aucun résultat"), false);
            s = ResteAReformuler();
        }
    } else {
        // While sentences remain to be analysed the row stays on "En cours…", even with an empty
        // queue, because more requests may follow.
        LanceRoutineAnalyseEnCours();
    }
    if (p)
        liste->MetsMessageChargement(Traduis("En cours…"), true);
    bool i = !activeRequetes || interrompue;
    // Without a general stop, a failed sentence on screen is enough to show the stopped state, so
    // the user can ask it again.
    if (!i) {
        IntervallePos const visible = env.correcteur->DonnePlageVisible();
        i = std::any_of(intervallesANePasReformuler.begin(), intervallesANePasReformuler.end(), [&](auto const &e) {
            return e->apresErreur && IntervallesSeChevauchent(e->DonneIntervalle(), visible);
        });
    }
    liste->MetsEtatChargement(s || i, p && !interrompue && activeRequetes, i);
}

// ---- Errors ----

std::optional<std::tm> CtrlReformulation::DonneHeureDisponibilite(DErreur const &erreur) const
{
    // Computes the local time at which a quota opens again from the number of seconds the error
    // carries. Without a usable number there is no time, and the caller then shows the message
    // alone.
    std::optional<UniChaine> const ttl = erreur.DonneDetailTexte(eCleTtl);
    if (!ttl.has_value())
        return std::nullopt;
    bool lu = false;
    qlonglong const secondes = QString(*ttl).trimmed().toLongLong(&lu);
    // A ttl that is no count of seconds, or one beyond any sensible wait,
    // gives no time rather than a wrong one.
    if (!lu || secondes < 0 || secondes > 400LL * 24 * 3600)
        return std::nullopt;
    std::time_t const moment = env.horloge() + static_cast<std::time_t>(secondes);
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr)
        return std::nullopt;
    // Rounds up to the next minute, so the time shown is never too early. 13:29:20 is set to
    // 13:29:60, which mktime turns into 13:30:00, carrying over to the next hour or day when
    // needed.
    if (local.tm_sec != 0) {
        local.tm_sec = 60;
        // A value of -1 lets mktime decide whether summer time applies at the resulting moment.
        local.tm_isdst = -1;
        std::mktime(&local);
    }
    return local;
}

std::pair<UniChaine, UniChaine> CtrlReformulation::DonneTextesErreur(DErreur const &erreur) const
{
    // Returns the message and its explanation separately, because the alert shows them apart while
    // the row joins them into one sentence.
    int64_t const code = erreur.DonneCode();
    DLocale const locale = DonneLocaleApplication();
    if (code == 401 || code == 402) {
        UniChaine const message =
            code == 401 ? Traduis("Vous avez atteint le maximum de mots envoyés en reformulation sur 24 heures.")
                        : Traduis("Vous avez atteint le maximum de mots envoyés en reformulation sur 28 jours.");
        std::optional<std::tm> const moment = DonneHeureDisponibilite(erreur);
        if (!moment.has_value())
            return {message, UniChaine()};
        std::tm m = *moment;
        UniChaine const heure = DonneHeureFormatay(&m, locale);
        if (code == 402)
            return {message, Remplace(Traduis("La reformulation sera de nouveau disponible le {1} à {2}. Au besoin, "
                                              "contactez le service à la clientèle."),
                                      DonneDateFormatay(&m, locale), SansPointFinal(heure))};
        // Today or tomorrow by the local calendar dates, so that the last day
        // of a month and the first of the next read as tomorrow.
        std::time_t const maintenant = env.horloge();
        std::tm aujourdhui{};
        localtime_r(&maintenant, &aujourdhui);
        // The year is compared together with the day of the year, otherwise the same day number in
        // two different years would pass for today.
        bool const memeJour = aujourdhui.tm_year == m.tm_year && aujourdhui.tm_yday == m.tm_yday;
        if (memeJour)
            return {message, Remplace(Traduis("La reformulation sera de nouveau disponible à {1}. Au besoin, "
                                              "contactez le service à la clientèle."),
                                      SansPointFinal(heure))};
        // The time keeps its period here because the sentence goes on after it, whereas in the two
        // cases above the model ends it with a period of its own.
        return {message, Remplace(Traduis("La reformulation sera de nouveau disponible à {1} demain. Au besoin, "
                                          "contactez le service à la clientèle."),
                                  heure)};
    }
    if (code == kCodeConnexion)
        return {Traduis("La connexion avec le serveur de reformulation de Quorvel n’a pu être établie."), UniChaine()};
    return {Traduis("Une erreur est survenue avec le serveur de reformulation."), Traduis("Veuillez réessayer plus tard.")};
}

// Decides what a failure leads to. False means that the unit was sent again and keeps its slot;
// true means that it is finished, with its message set, and the caller goes on to release the
// slot.
bool CtrlReformulation::TraiteErreurRequete(std::shared_ptr<ElementReformulation> const &unite,
                                            std::shared_ptr<Reformulation> const &record, DErreur const &erreur)
{
    int64_t const code = erreur.DonneCode();
    auto const [message, explication] = DonneTextesErreur(erreur);
    UniChaine const combine = code == kCodeConnexion ? message : UniChaine(QString(message) + u' ' + QString(explication));
    bool rapport = false;
    if (code == 401 || code == 402) {
        // Kept so that later requests from the user are answered without being sent, until
        // ChangePrisme forgets it.
        erreurQuota = std::make_shared<DErreur>(erreur);
        rapport = true;
    } else if (code == kCodeConnexion && EstPrismeReformulation()) {
        rapport = true;
    }
    if (!rapport) {
        // n is the count before this failure, so the report comes at the eleventh in a row. Until
        // then a unit sent once is sent again, and one that has been sent twice is given up
        // quietly.
        int const n = nbEchecsConsecutifs++;
        if (n == 10) {
            nbEchecsConsecutifs = 0;
            rapport = true;
        } else if (unite->nbEnvois < 2) {
            LanceRequete(unite);
            return false;
        }
    }
    if (rapport) {
        unite->MetsMessage(combine);
        // Several requests may fail together. Only the first finds activeRequetes still set,
        // empties the queue and shows the alert; the others just record their message.
        if (activeRequetes) {
            listeDAttente.clear();
            if (EstPrismeReformulation()) {
                activeRequetes = false;
                ActualiseEtat();
                std::weak_ptr<CtrlReformulation> soi = weak_from_this();
                // The answer to the alert comes later, when the controller may be gone or
                // stopping, so both are checked before the work resumes.
                env.correcteur->MontreAlerte(message, explication, code == kCodeConnexion, [soi](bool reessayer) {
                    std::shared_ptr<CtrlReformulation> vivant = soi.lock();
                    if (reessayer && vivant != nullptr && !vivant->arretDemande.load())
                        vivant->Reprends();
                });
            }
        }
    }
    // Marks the sentence as failed, which keeps the automatic requests away from it until
    // LibereIntervallesANePasReformuler frees it.
    CreeIntervalleANePasReformuler(unite, true);
    if (record != nullptr)
        record->message = combine;
    unite->message = combine;
    return true;
}

// Frees only what failed: rows in error, records with a message and no proposal, and ranges
// excluded after an error. Ranges whose answer was empty stay excluded, since asking them again
// would bring nothing new.
void CtrlReformulation::LibereIntervallesANePasReformuler()
{
    if (InterfaceReformulation *liste = DonneInterface())
        liste->RetirePhrasesEnErreur(IntervallePos(0, INT_MAX));
    std::erase_if(resultats, [](auto const &r) { return r->propositions.empty() && r->message.has_value(); });
    std::erase_if(intervallesANePasReformuler, [](auto const &i) { return i->apresErreur; });
}

// ---- Highlights ----

std::vector<SurlignementReformulation> CtrlReformulation::DonneSurlignements(ElementReformulationPhraseOriginale *ligne,
                                                                            ElementLDD *difference,
                                                                            uint8_t const (&couleur)[3]) const
{
    // Builds the highlights of one row without drawing them: the sentence's background, then one
    // highlight per difference. A row hidden by the search, or whose record is no longer valid,
    // has none.
    std::vector<SurlignementReformulation> s;
    if (ligne == nullptr || ligne->DonneReformulation() == nullptr || !ligne->DonneReformulation()->EstValide() ||
        !ligne->EstVisibleSelonRecherche())
        return s;
    auto const egale = [&couleur](uint8_t const (&c)[3]) {
        return couleur[0] == c[0] && couleur[1] == c[1] && couleur[2] == c[2];
    };
    int choisi = -1;
    for (int i = 0; difference != nullptr && i < ligne->DonneNbEnfants(); ++i)
        if (ligne->DonneEnfant(i, true) == difference)
            choisi = i;
    // The colour of the differences depends on the state of the row. As the callers use it, a row
    // at rest gives 1, a hovered sentence 2, a selected sentence 3, and a sentence with a selected
    // difference 2 for its other differences.
    int const variante = egale(kCouleurs[5]) && difference == nullptr ? 2
                         : egale(kCouleurs[0])                        ? 1
                         : difference != nullptr                      ? 2
                                                                      : 3;
    auto const ajoute = [&s](int debut, int fin, bool souligne, uint8_t const (&c)[3], ElementLDD *e) {
        SurlignementReformulation r;
        r.debut = debut;
        r.fin = fin;
        r.souligne = souligne;
        std::copy(std::begin(c), std::end(c), r.fond);
        std::copy(std::begin(c), std::end(c), r.second);
        r.avecSecond = true;
        r.element = e;
        s.push_back(r);
    };
    int debut = 0;
    int fin = 0;
    // The sentence comes first in the list and its differences after it, so that a difference
    // follows the background it lies on.
    if (ligne->DonneIntervalleMarque(debut, fin))
        ajoute(debut, fin, false, couleur, ligne);
    std::vector<DifferenceReformulation> const differences = ligne->DonneReformulation()->DonneDifferencesCourantes();
    for (std::size_t i = 0; i < differences.size(); ++i) {
        DifferenceReformulation const &d = differences[i];
        // A negative position means that the difference has no place in the text, so there is
        // nothing to colour.
        if (d.position < 0)
            continue;
        int const f = d.position + d.texteCourant.Longueur();
        bool const t = d.appliquee || d.ignoree;
        // The n-th child row stands for the n-th difference. When the rows have not been built
        // yet, the highlight goes without one.
        ElementLDD *rang = static_cast<int>(i) < ligne->DonneNbEnfants() ? ligne->DonneEnfant(static_cast<int>(i), true)
                                                                         : nullptr;
        // The selected difference has its own colour. If it was applied or ignored it is added
        // twice, first plain and then underlined, so that it shows both as selected and as dealt
        // with.
        if (static_cast<int>(i) == choisi) {
            if (t)
                ajoute(d.position, f, false, kCouleurs[3], rang);
            ajoute(d.position, f, t, kCouleurs[3], rang);
        } else {
            // Differences already applied or ignored are underlined and take the resting colour,
            // which sets them apart from those still open.
            ajoute(d.position, f, t, t ? kCouleurs[0] : kCouleurs[variante], rang);
        }
    }
    return s;
}

void CtrlReformulation::SurligneElement(ElementReformulationPhraseOriginale *ligne, ElementLDD *difference,
                                        uint8_t const (&couleur)[3])
{
    // A row of another prism's list is not drawn, since its colours would be laid over the text of
    // the list on screen.
    if (env.correcteur == nullptr || ligne == nullptr || !EstPrismeReformulation() || relectureEnCours ||
        ligne->DonneFiltre() != DonneFiltreReformulationCourant())
        return;
    env.correcteur->MetsSurlignements(DonneSurlignements(ligne, difference, couleur), false);
}

// Redraws every row at rest and clears what was there. The current and hovered rows are forgotten,
// because their special colours vanish with this redraw.
void CtrlReformulation::SurligneTout()
{
    if (env.correcteur == nullptr || !EstPrismeReformulation() || applicationEnCours || relectureEnCours)
        return;
    elementCourant = nullptr;
    elementSurvole = nullptr;
    std::vector<SurlignementReformulation> tous;
    if (InterfaceReformulation *liste = DonneInterface(); liste != nullptr && liste->DonneListeCourante() != nullptr)
        for (ElementReformulationPhraseOriginale *ligne : liste->DonnePhrasesOriginales(liste->DonneListeCourante(), nullptr)) {
            std::vector<SurlignementReformulation> s = DonneSurlignements(ligne, nullptr, kCouleurs[0]);
            tous.insert(tous.end(), s.begin(), s.end());
        }
    // Called even with an empty list: that is what removes the old highlights when no row remains.
    env.correcteur->MetsSurlignements(tous, true);
}

namespace {

// The row's sentence when its record still holds.
ElementReformulationPhraseOriginale *PhraseValide(ElementLDD *ligne)
{
    // Accepts a sentence row or one of its difference rows and gives the sentence. Callers treat
    // null as nothing to draw, which covers null rows and records that have become invalid.
    ElementReformulationPhraseOriginale *phrase = ConvertisEnElementReformulation(ligne).first;
    return phrase != nullptr && phrase->DonneReformulation() != nullptr && phrase->DonneReformulation()->EstValide()
               ? phrase
               : nullptr;
}

} // namespace

// Moves the hover colour from one sentence to another: the previous one returns to rest, and the
// new one is coloured unless it is the selected sentence. With force, the same row is processed
// again.
void CtrlReformulation::SurvoleElement(ElementLDD *ligne, bool force)
{
    ElementLDD *const phraseCourante = ConvertisEnElementReformulation(elementCourant).first;
    if (!force && ligne != nullptr && (ligne == phraseCourante || ligne == elementSurvole))
        return;
    // The selected row is not put back to rest when the pointer leaves it, as that would remove
    // the mark of the selection.
    if (elementSurvole != nullptr && elementSurvole != elementCourant) {
        if (ElementReformulationPhraseOriginale *avant = PhraseValide(elementSurvole))
            SurligneElement(avant, nullptr, kCouleurs[0]);
        elementSurvole = nullptr;
    }
    // The current sentence keeps the current colour under the pointer.
    ElementReformulationPhraseOriginale *phrase = PhraseValide(ligne);
    if (phrase == nullptr || !EstPrismeReformulation() || (phrase == phraseCourante && !force))
        return;
    if (phrase != phraseCourante)
        SurligneElement(phrase, nullptr, kCouleurs[5]);
    elementSurvole = phrase;
}

void CtrlReformulation::OublieElementSurvole()
{
    if (elementSurvole == nullptr || elementSurvole == elementCourant)
        return;
    // The hovered row may be the sentence to which the selected difference belongs, in which case
    // its colours are the selection's and are left as they are.
    if (ElementReformulationPhraseOriginale *phrase = PhraseValide(elementSurvole);
        phrase != nullptr && EstPrismeReformulation() && phrase != ConvertisEnElementReformulation(elementCourant).first)
        SurligneElement(phrase, nullptr, kCouleurs[0]);
    elementSurvole = nullptr;
}

void CtrlReformulation::OublieElementCourant(bool redessine)
{
    if (elementCourant == nullptr)
        return;
    ElementReformulationPhraseOriginale *phrase = PhraseValide(elementCourant);
    // Cleared before the redraw and whatever happens next, so that the pointer does not remain
    // when the record is invalid or no redraw is wanted.
    elementCourant = nullptr;
    if (phrase != nullptr && EstPrismeReformulation() && redessine)
        SurligneElement(phrase, nullptr, kCouleurs[0]);
}

// The former selection is put back to rest before the new one is drawn. Selecting a row that
// stands for no valid sentence therefore only clears the selection.
void CtrlReformulation::SelectionneElement(ElementLDD *ligne, bool force)
{
    if (ligne == elementCourant && !force)
        return;
    OublieElementCourant(true);
    auto const [phrase, difference] = ConvertisEnElementReformulation(ligne);
    if (PhraseValide(phrase) == nullptr || !EstPrismeReformulation())
        return;
    SurligneElement(phrase, difference, difference != nullptr ? kCouleurs[5] : kCouleurs[4]);
    // Keeps the row that was clicked, possibly a difference; the methods that need its sentence
    // convert it each time.
    elementCourant = ligne;
    if (elementSurvole == phrase)
        elementSurvole = nullptr;
}

// Sums up what the shortening list would change: the counts of the whole text plus the gains of
// each row that can be shown. Under another prism, or with an empty list, the summary is hidden.
void CtrlReformulation::ActualiseResumeRaccourcir()
{
    InterfaceReformulation *liste = DonneInterface();
    if (liste == nullptr)
        return;
    std::vector<ElementReformulationPhraseOriginale *> lignes;
    if (env.correcteur != nullptr && DonneFiltreReformulationCourant() == Prisme::FiltreReformulationRaccourcir())
        lignes = liste->DonnePhrasesOriginales(liste->DonneListeCourante(), nullptr);
    if (lignes.empty()) {
        liste->ReafficheStatsRaccourcir(false, UniChaine());
        return;
    }
    auto const [mots, caracteres] = env.correcteur->DonneNbMotsEtCaracteres();
    // Converted to signed numbers because the gains may be negative: 1000 words with gains of -12
    // and -8 give 980. The bound prevents a huge unsigned count from turning negative.
    int64_t m = static_cast<int64_t>(std::min<uint64_t>(mots, INT64_MAX));
    int64_t c = static_cast<int64_t>(std::min<uint64_t>(caracteres, INT64_MAX));
    int64_t e = 0;
    for (ElementReformulationPhraseOriginale *ligne : lignes) {
        std::shared_ptr<Reformulation> const record = ligne->DonneReformulation();
        if (record == nullptr || !record->EstAffichable())
            continue;
        record->CalculeStatistiques();
        auto const [gainMots, gainCaracteres, gainTotal] = record->DonneStatistiques();
        m += gainMots;
        c += gainCaracteres;
        e += gainTotal;
    }
    // A total below zero is shown as zero, since a negative value converted to unsigned would
    // become an enormous count.
    liste->ReafficheStatsRaccourcir(true, DonneTextePotentiel(static_cast<uint64_t>(std::max<int64_t>(m, 0)),
                                                              static_cast<uint64_t>(std::max<int64_t>(c, 0)), e));
}

UniChaine CtrlReformulation::DonneTextePotentiel(uint64_t mots, uint64_t caracteres, int64_t ecart)
{
    DLocale const locale = DonneLocaleApplication();
    double const absolu = ecart < 0 ? -static_cast<double>(ecart) : static_cast<double>(ecart);
    // For a reduction this rebuilds the length before the change: 900 characters left and a
    // difference of -100 give a base of 1000, hence 10.0 %. A base of zero gives 0 rather than a
    // division by zero.
    double const base = static_cast<double>(caracteres) + absolu;
    double const part = base > 0 ? absolu / base * 100.0 : 0.0;
    auto const nombre = [&locale](uint64_t n) {
        return UniChaine::DonneNombreFormatay(locale, static_cast<double>(n), 0, true);
    };
    // A context of their own: the statistics panels have their own "mot".
    static constexpr std::string_view kContexte = "Résumé du raccourcissement";
    auto const pluriel = [](char const *singulier, char const *plurielTexte, uint64_t n) {
        return QString(
            LocaliserPourApplicationPluriel(ChaineLocalisablePluriel(singulier, plurielTexte, kContexte, "Quorvel"), n));
    };
    QString t = QString(TraduisPourApplication("Potentiel", kContexte));
    // The spaces around the colon and before the words are non-breaking, so a number is not
    // separated from its unit at the end of a line.
    t += QStringLiteral("\u00a0:\u00a0") + QString(nombre(mots)) + QChar(0x00a0) + pluriel("mot", "mots", mots);
    t += QStringLiteral(", ") + QString(nombre(caracteres)) + QChar(0x00a0) +
         pluriel("caractère", "caractères", caracteres);
    t += QStringLiteral(", ") + (ecart > 0 ? QStringLiteral("+") : QString(QChar(0x2212))) +
         QString(UniChaine::DonneNombreFormatay(locale, part, 1, false)) + QStringLiteral("\u00a0%");
    return UniChaine(t);
}

UniChaine CtrlReformulation::DonneNomMode(ElementLDD const *ligne)
{
    Filtre const *prisme = ligne != nullptr ? ligne->DonneFiltre() : nullptr;
    if (prisme == nullptr)
        return UniChaine();
    switch (TypeDuPrisme(prisme)) {
    case eTypeReformulationRetouche:
        return UniChaine(TraduisPourApplication("Retoucher"));
    case eTypeReformulationEcritureInclusive:
        return UniChaine(TraduisPourApplication("Épicéniser"));
    case eTypeReformulationModerationTon:
        return UniChaine(TraduisPourApplication("Modérer"));
    case eTypeReformulationRaccourcissement:
        return UniChaine(TraduisPourApplication("Raccourcir"));
    default:
        return UniChaine(TraduisPourApplication("Réécrire"));
    }
}

// ---- On demand ----

CtrlReformulation::DemandeFaite CtrlReformulation::DemandeReformulationIntervalle(int type, int mode,
                                                                                   RappelReformulation rappel,
                                                                                   int debut, int fin,
                                                                                   Filtre const *prisme)
{
    return ReformuleSurDemande(type, mode, std::move(rappel), IntervallePos(debut, fin), prisme);
}

// Entry point for a request made by command. It answers at once when the service cannot be used or
// the sentence is already known, and otherwise passes on to CreeElementSurDemande. The result
// holds a message, existing rows or the new unit.
CtrlReformulation::DemandeFaite CtrlReformulation::ReformuleSurDemande(int type, int origine,
                                                                       RappelReformulation rappel,
                                                                       IntervallePos intervalle,
                                                                       Filtre const *prisme)
{
    DemandeFaite reponse;
    if (env.correcteur == nullptr)
        return reponse;
    // Told at once: a request that cannot be sent would otherwise wait for
    // an answer that never comes.
    if (!ReformulationAccessible()) {
        reponse.message = Traduis("La reformulation n’est pas accessible.");
        return reponse;
    }
    if (EtatService const etat = DonneEtatService(); etat != EtatService::Pret) {
        reponse.message = DonneTexteEtatService(etat);
        return reponse;
    }
    // A negative start means that the caller gave no range: the window's selection, or its caret,
    // is used.
    if (intervalle.debut < 0) {
        std::pair<int, int> const selection = env.correcteur->DonneSelection();
        intervalle = IntervallePos(selection.first, selection.second);
    }
    if (prisme == nullptr)
        prisme = DonneFiltreReformulationCourant();
    // A range that is not one sentence is refused, and told, even when one of
    // its sentences is known or on its way: the command never ends silent.
    if (DonnePhrasesDemande(intervalle).size() > 1)
        return CreeElementSurDemande(type, origine, std::move(rappel), intervalle, prisme);
    // Known already: a row of the prism's list, or a request on its way.
    if (InterfaceReformulation *liste = DonneInterface())
        if (ElementLDD *ligne = liste->DonnePhraseOriginale(intervalle.debut, intervalle.fin, prisme, false);
            ligne != nullptr && ligne->DonneFiltre() == prisme) {
            reponse.lignes = ConvertisEnElementReformulation(
                liste->DonnePhraseOriginale(intervalle.debut, intervalle.fin, nullptr, true));
            return reponse;
        }
    // The same sentence is already on its way, so no second request is made and the empty result
    // tells the caller that there is nothing new to follow.
    if (TrouveElementEnAttente(intervalle, prisme, false) != nullptr)
        return reponse;
    // Typing still waiting is applied before the sentence is read, so the request carries the
    // words now on screen.
    env.correcteur->ReporteModificationEnAttente();
    return CreeElementSurDemande(type, origine, std::move(rappel), intervalle, prisme);
}

std::vector<IntervallePos> CtrlReformulation::DonnePhrasesDemande(IntervallePos intervalle) const
{
    // Lists the sentences a request concerns. With sentences [0, 20] and [21, 50], a selection
    // from 20 to 30 gives only the second, while a caret at 20 gives the first.
    std::vector<IntervallePos> phrases;
    if (env.correcteur == nullptr || intervalle.fin < intervalle.debut)
        return phrases;
    for (IntervallePos const &p : env.correcteur->DonnePhrases(intervalle.debut, intervalle.fin)) {
        // A caret stands in the sentence around it; a selection meets the
        // sentences it shares a character with, not those it only touches.
        bool const rencontre = intervalle.debut == intervalle.fin
                                   ? p.debut <= intervalle.debut && intervalle.debut <= p.fin
                                   : p.debut < intervalle.fin && intervalle.debut < p.fin;
        if (rencontre)
            phrases.push_back(p);
    }
    return phrases;
}

CtrlReformulation::DemandeFaite CtrlReformulation::CreeElementSurDemande(int type, int origine,
                                                                         RappelReformulation rappel,
                                                                         IntervallePos intervalle,
                                                                         Filtre const *prisme)
{
    DemandeFaite reponse;
    if (env.correcteur == nullptr)
        return reponse;
    std::vector<IntervallePos> const phrases = DonnePhrasesDemande(intervalle);
    // Exactly one sentence is needed. None or several are refused, but a unit is still built so
    // that the caller receives something that carries the message.
    bool const refusee = phrases.size() != 1;
    // A selection inside a sentence is widened to all of it, because a rephrasing replaces the
    // sentence as a whole.
    if (!refusee)
        intervalle = phrases.front();
    if (prisme == nullptr)
        prisme = DonneFiltreReformulationCourant();
    int const longueurTexte = env.correcteur->DonneLongueurTexte();
    intervalle.debut = std::clamp(intervalle.debut, 0, longueurTexte);
    intervalle.fin = std::clamp(intervalle.fin, intervalle.debut, longueurTexte);
    // What is sent is what the element covers: a longer sentence is cut, its
    // interval with it, and no mark is added that the document does not hold.
    if (intervalle.fin - intervalle.debut > kLongueurMaxRequete)
        intervalle.fin = intervalle.debut + kLongueurMaxRequete;
    UniChaine const texte = env.correcteur->DonneExtraitTexte(intervalle.debut, intervalle.fin);
    auto unite = std::make_shared<ElementReformulation>(intervalle, texte, prisme,
                                                        static_cast<eTypeReformulation>(type), origine,
                                                        std::move(rappel));
    unite->MetsAffichage(env.correcteur->DonneAffichagePourPosition(intervalle.debut));
    reponse.requete = unite;
    InterfaceReformulation *liste = DonneInterface();
    if (refusee) {
        UniChaine const message = Traduis("Aucune reformulation disponible pour cette sélection");
        unite->MetsMessage(message);
        // A refusal is shown as a row only when the user asked directly; for other origins the
        // message in the result has to do.
        if (origine == 3) {
            std::shared_ptr<Reformulation> record = unite->DonneReformulation();
            record->message = message;
            record->MetsTexte(texte);
            resultats.push_back(record);
            if (liste != nullptr)
                liste->AjouteResultat(record, true);
        }
        reponse.message = message;
        return reponse;
    }
    if (erreurQuota != nullptr && origine == 3) {
        // Answered from the stored quota error: the service would refuse.
        std::shared_ptr<Reformulation> record = unite->DonneReformulation();
        // Its result can be ignored: a quota error is always reported and never sent again, so the
        // unit ends here without having taken a slot.
        TraiteErreurRequete(unite, record, *erreurQuota);
        record->MetsTexte(texte);
        // The record may already be among the results, and a second entry would survive the
        // removal of the first.
        if (std::find(resultats.begin(), resultats.end(), record) == resultats.end())
            resultats.push_back(record);
        if (liste != nullptr)
            liste->AjouteResultat(record, true);
        return reponse;
    }
    if (origine == 3) {
        // Asked by the user outside the automatic requests: it goes even
        // while those are stopped.
        listeDAttente.push_back(unite);
        if (liste != nullptr)
            liste->AjouteResultat(unite->DonneReformulation(), true);
        LanceRequetesEnAttente();
    } else {
        AjouteALaListeDAttente(unite, true);
    }
    return reponse;
}

std::shared_ptr<ElementReformulation> CtrlReformulation::RelanceReformulationElement(std::shared_ptr<Reformulation> const &record,
                                                                                     RappelReformulation rappel)
{
    return DonneElementPourReformulation(record, std::move(rappel));
}

std::shared_ptr<ElementReformulation> CtrlReformulation::DonneElementPourReformulation(std::shared_ptr<Reformulation> const &record,
                                                                                       RappelReformulation rappel)
{
    if (record == nullptr || env.correcteur == nullptr)
        return nullptr;
    // A request already waiting or in flight for this record is returned instead of a second one;
    // the new callback is not attached to it.
    for (auto const &u : DonneElementsEnAttente(false))
        if (u->reformulation == record)
            return u;
    if (!EstPretPourRequetes())
        return nullptr;
    // Built from the record itself, so that the answer can come back into the same row instead of
    // creating a new one.
    auto unite = std::make_shared<ElementReformulation>(record, std::move(rappel));
    // The record is asked again: its old message goes while it is.
    record->message.reset();
    listeDAttente.push_back(unite);
    LanceRequetesEnAttente();
    return unite;
}

// Removes a record for good. Units that refer to it are made invalid, not removed: TraiteResultats
// still needs them to recognise the answer and release the slot.
void CtrlReformulation::AbandonneReformulation(std::shared_ptr<Reformulation> const &record)
{
    if (record == nullptr)
        return;
    // A request still on its way for it finds no row to fill.
    for (auto const &u : DonneElementsEnAttente(false))
        if (u->reformulation == record)
            u->Invalide();
    std::erase(resultats, record);
    if (InterfaceReformulation *liste = DonneInterface()) {
        liste->RetireResultat(record);
        liste->DemandeRafraichissement();
    }
    SurligneTout();
}

void CtrlReformulation::RafraichisListe(bool reconstruire, bool garderSelection)
{
    (void)garderSelection;
    InterfaceReformulation *liste = DonneInterface();
    if (liste == nullptr)
        return;
    // Rebuilding replaces the difference rows under each sentence; without it the existing rows
    // are just refreshed.
    if (reconstruire)
        for (ElementReformulationPhraseOriginale *phrase : liste->DonneElements(resultats))
            liste->ReconstruisDifferences(phrase);
    liste->DemandeRafraichissement();
}

void CtrlReformulation::MontreDifferences(ElementLDD *ligne, bool force)
{
    InterfaceReformulation *liste = DonneInterface();
    ElementReformulationPhraseOriginale *phrase = ConvertisEnElementReformulation(ligne).first;
    if (liste == nullptr || phrase == nullptr || phrase->DonneReformulation() == nullptr)
        return;
    // Unchanged rows keep their children (and the user's place among them)
    // unless asked.
    if (force || phrase->DonneNbEnfants() == 0)
        liste->ReconstruisDifferences(phrase);
    liste->DemandeRafraichissement();
}

// ---- Choosing and applying ----

void CtrlReformulation::MarqueAffichagesModifies(std::vector<Affichage *> const &affichages, int debut, int fin)
{
    // An empty range is an insertion point and also concerns a sentence that starts exactly there.
    // For [10, 14) the last character touched is 13, so a sentence starting at 14 is left out.
    bool const inclusif = debut == fin;
    int const dernier = inclusif ? fin : fin - 1;
    std::size_t i = affichages.size();
    // The displays are in text order, so the search starts from the end and passes over null
    // entries and those that begin after the edit.
    while (i > 0 && (affichages[i - 1] == nullptr || affichages[i - 1]->DebuteApres(dernier, inclusif)))
        --i;
    for (; i > 0; --i) {
        Affichage *a = affichages[i - 1];
        if (a == nullptr)
            continue;
        bool change = false;
        // A display that begins after the start of the edit lies inside it and is marked, and the
        // walk goes on backwards. The first one that begins earlier holds the start of the edit
        // and ends the walk.
        if (a->DebuteApres(debut, inclusif)) {
            a->MarqueModifiee(change);
            continue;
        }
        if (a->DonneDebutBloc() <= fin)
            a->MarqueModifiee(change);
        break;
    }
}

void CtrlReformulation::MarqueAffichagesModifies(int debut, int fin)
{
    if (env.correcteur != nullptr)
        MarqueAffichagesModifies(env.correcteur->DonneAffichages(), debut, fin);
}

// Changes which proposal a row shows and refreshes everything that depends on it. It returns false
// when nothing changed, which includes a record with a single proposal, since wrapping round leads
// back to it.
bool CtrlReformulation::ChoisisProposition(ElementReformulationPhraseOriginale *phrase, int index)
{
    if (phrase == nullptr || phrase->DonneReformulation() == nullptr)
        return false;
    Reformulation &record = *phrase->DonneReformulation();
    if (record.propositions.empty())
        return false;
    // The arrows wrap round at both ends.
    int const dernier = static_cast<int>(record.propositions.size()) - 1;
    int const choisi = index < 0 ? dernier : (index > dernier ? 0 : index);
    if (static_cast<uint64_t>(choisi) == record.indexCourant || !record.ChoisisProposition(static_cast<uint64_t>(choisi)))
        return false;
    // The document may have changed around the other proposal's spots since
    // the answer came.
    VerifieApplicabilite(phrase->DonneReformulation(), DonneValidateurEstRemplacable());
    if (InterfaceReformulation *liste = DonneInterface()) {
        liste->ReconstruisDifferences(phrase);
        liste->DemandeRafraichissement();
    }
    SurligneTout();
    if (record.type == 2)
        ActualiseResumeRaccourcir();
    return true;
}

// Writes a proposal, or one of its differences, into the text, or puts the original back when
// appliquer is false. Checks come first, then the write under a flag, and only after a successful
// write are the record, the rows and the highlights updated.
bool CtrlReformulation::AppliqueReformulation(std::shared_ptr<Reformulation> const &record,
                                              std::optional<uint64_t> difference, bool appliquer)
{
    if (record == nullptr || env.correcteur == nullptr)
        return false;
    // A typed edit still waiting reaches the records first: a record it
    // touched must not be written over what the user just typed.
    if (!applicationEnCours)
        env.correcteur->ReporteModificationEnAttente();
    // A second apply while the first one writes is held back; so is one
    // while the text is read again, whose records are not yet checked
    // against the text read.
    if (applicationEnCours || relectureEnCours || record->applicationEnCours || !record->EstValide())
        return false;
    std::shared_ptr<GroupeDeDifferences> const proposition = record->DonnePropositionCourante();
    if (proposition == nullptr)
        return false;
    IntervallePos const bloc = record->DonneIntervalle();
    int debut = bloc.debut;
    int fin = bloc.fin;
    UniChaine nouveau;
    std::optional<nbk::ChaineN> origine;
    if (difference.has_value()) {
        if (*difference >= proposition->differences.size())
            return false;
        DifferenceReformulation const &d = proposition->differences[*difference];
        // A spot the document no longer lets be replaced (found at the last
        // selection change or re-read) is not written.
        if (d.position < 0 || d.appliquee == appliquer || (appliquer && d.ignoree) || !d.EstApplicable())
            return false;
        debut = d.position;
        fin = d.position + d.texteCourant.Longueur();
        // What the document holds must still be the difference's text.
        if (env.correcteur->DonneExtraitTexte(debut, fin) != d.texteCourant)
            return false;
        // The text is copied, because the difference itself is switched after the write and would
        // then describe the other version.
        nouveau = d.texteAlternatif;
        if (!appliquer && !d.texteOriginalAttribue.EstVide())
            origine = d.texteOriginalAttribue;
    } else {
        // Nothing to do when the proposal is already in the state asked for; writing again would
        // exchange the two versions the wrong way round.
        if ((proposition->estAppliquee != 0) == appliquer)
            return false;
        // Hidden markup or a zone's end inside the sentence: its spots that
        // the document lets be replaced are written one by one instead.
        if (!env.correcteur->DonneIntervalleRemplacable(bloc.debut, bloc.fin).valide)
            return AppliqueDifferencesUneAUne(record, appliquer);
        // Gives the version that is not in the text at present, so the same line serves for
        // applying and for putting back.
        nouveau = proposition->DonneTexteABasculer();
        if (!appliquer)
            origine = proposition->texteDocument;
    }
    if (debut < 0 || fin < debut || fin > env.correcteur->DonneLongueurTexte())
        return false;
    CorrecteurPourReformulation::Ecriture ecriture;
    {
        // While the flags are up, the edit reported by the window, the re-read it causes and the
        // highlighting are all ignored here; they would otherwise treat the controller's own write
        // as the user's and drop the record.
        applicationEnCours = true;
        record->applicationEnCours = true;
        // A local object lowers both flags on every way out of the block, an exception included.
        // Left up, they would block each later apply.
        struct Fin {
            CtrlReformulation &c;
            Reformulation &r;
            ~Fin()
            {
                c.applicationEnCours = false;
                r.applicationEnCours = false;
            }
        } fin_{*this, *record};
        // Done before the write, while debut and fin still refer to the text the displays
        // describe.
        MarqueAffichagesModifies(debut, fin);
        ecriture = env.correcteur->EcrisTexteReformule(debut, fin, nouveau, origine);
    }
    if (ecriture != CorrecteurPourReformulation::Ecriture::kEcrite) {
        bool const refusee = ecriture == CorrecteurPourReformulation::Ecriture::kRefusee;
        if (!refusee)
            qWarning("rephrasing written into the document but not the window: the window shows the document again");
        // Refused: the document no longer holds what the window shows there
        // (changed behind it, hidden markup, read-only). Diverging: the
        // window now shows the document. Either way the record no longer
        // says what the text holds, and no undo step may toggle it.
        IntervallePos const intervalle = record->DonneIntervalle();
        bool const redemande = refusee && EstPrismeReformulation() && record->prisme == DonneFiltreReformulationCourant() &&
                               !EstTypePonctuel(record->type);
        record->Invalide();
        InterfaceReformulation *liste = DonneInterface();
        if (liste != nullptr) {
            if (elementCourant != nullptr && liste->DonneElement(record) == elementCourant)
                elementCourant = nullptr;
            if (elementSurvole != nullptr && liste->DonneElement(record) == elementSurvole)
                elementSurvole = nullptr;
            liste->RetireResultat(record);
            liste->DemandeRafraichissement();
        }
        std::erase(resultats, record);
        SurligneTout();
        // Its sentence is asked again, for what the text reads now.
        if (redemande)
            AjouteIntervallesAListeDAttente({intervalle});
        return false;
    }
    // The other sentences follow the edit; this record stays valid through it
    // and its later differences move.
    record->applicationEnCours = true;
    // The controller's flag is down again, so the call does its work this time; the flag on the
    // record is what spares this record while the others are shifted or dropped.
    NoteModificationFenetre(debut, fin, nouveau);
    record->applicationEnCours = false;
    // Replacing 9 characters by 7 gives -2: a block from 100 to 150 then ends at 148 when a single
    // difference was written.
    int const delta = nouveau.Longueur() - (fin - debut);
    if (difference.has_value()) {
        // Switched only after the write succeeded, so that applied and unapplied states always
        // describe what the text holds.
        proposition->BasculeDifference(*difference);
        record->MetsIntervalle(IntervallePos(bloc.debut, bloc.fin + delta));
    } else {
        proposition->BasculeTout(bloc.debut);
        // The block now holds that version, whatever its differences' checks
        // said: the next toggle must put the other one back.
        proposition->estAppliquee = appliquer ? 1 : 0;
        record->MetsIntervalle(IntervallePos(bloc.debut, bloc.debut + nouveau.Longueur()));
    }
    // The range now reads the written version: the record stays through the
    // next re-read, so that its undo still finds it.
    IntervallePos const ecrit = record->DonneIntervalle();
    // Without the new text, the next Reinitialise would compare the record with the old wording
    // and remove it.
    record->MetsTexte(env.correcteur->DonneExtraitTexte(ecrit.debut, ecrit.fin));
    // The rows stay (the command that applied may still hold them); they
    // read their new state from the record.
    if (InterfaceReformulation *liste = DonneInterface()) {
        if (ElementReformulationPhraseOriginale *phrase = liste->DonneElement(record))
            phrase->InvalideTout();
        liste->DemandeRafraichissement();
    }
    SurligneTout();
    if (record->type == 2)
        ActualiseResumeRaccourcir();
    return true;
}

// Writes, one by one, the differences that can be replaced, when the sentence cannot be written
// whole. It returns true only if something was written and nothing failed.
bool CtrlReformulation::AppliqueDifferencesUneAUne(std::shared_ptr<Reformulation> const &record, bool appliquer)
{
    std::shared_ptr<GroupeDeDifferences> const proposition = record->DonnePropositionCourante();
    bool ecrit = false;
    for (uint64_t i = 0; proposition != nullptr && i < proposition->differences.size(); ++i) {
        // A refused spot drops the record: nothing more is written for it.
        if (!record->EstValide() || record->DonnePropositionCourante() != proposition)
            return false;
        // Read again at each turn, because the previous write shifted the positions of the
        // differences that follow; no offset has to be added here.
        DifferenceReformulation const &d = proposition->differences[i];
        if (d.appliquee == appliquer || (appliquer && d.ignoree) || !d.EstApplicable())
            continue;
        // The spots written before a failure stay written, each toggled.
        if (!AppliqueReformulation(record, i, appliquer))
            return false;
        ecrit = true;
    }
    // Nothing written leaves no undo step that would do nothing.
    return ecrit;
}

// Marks a difference as ignored, or takes the mark away, without touching the text. An ignored
// difference is passed over when the proposal is applied difference by difference.
bool CtrlReformulation::IgnoreDifference(std::shared_ptr<Reformulation> const &record, uint64_t difference,
                                         bool ignorer)
{
    if (record == nullptr || !record->EstValide() || record->applicationEnCours)
        return false;
    std::shared_ptr<GroupeDeDifferences> const proposition = record->DonnePropositionCourante();
    if (proposition == nullptr || difference >= proposition->differences.size())
        return false;
    DifferenceReformulation const &d = proposition->differences[difference];
    // An applied difference is put back first; the whole proposal, once
    // applied, is reverted before its differences change.
    if (d.appliquee || d.ignoree == ignorer || proposition->estAppliquee != 0)
        return false;
    proposition->MetsIgnoree(difference, ignorer);
    // The rows stay in place and read their new state from the record; only their cached content
    // is discarded.
    if (InterfaceReformulation *liste = DonneInterface()) {
        if (ElementReformulationPhraseOriginale *phrase = liste->DonneElement(record))
            phrase->InvalideTout();
        liste->DemandeRafraichissement();
    }
    SurligneTout();
    if (record->type == 2)
        ActualiseResumeRaccourcir();
    return true;
}

std::vector<std::shared_ptr<Reformulation>> CtrlReformulation::DonneResultatsIntervalle(int debut, int fin) const
{
    // Both ends are included, so a record that merely touches the range is returned too. The
    // records come in the order of resultats, which is not necessarily that of the text.
    std::vector<std::shared_ptr<Reformulation>> trouves;
    for (auto const &r : resultats) {
        if (r == nullptr || !r->EstValide())
            continue;
        IntervallePos const &i = r->DonneIntervalle();
        if (i.fin >= debut && i.debut <= fin)
            trouves.push_back(r);
    }
    return trouves;
}
