/*
 * Keeps the collection of personal alert lists and answers lookups through two tables, one of word
 * rules ordered by word identity and one keyed by trigger text. Rules enter the tables from active
 * lists, and changes to a rule or a list are also recorded in sets that PhraseDoitEtreReanalysee
 * consults to decide whether a sentence needs a new analysis. One process-wide lock covers the
 * tables of all collections; the functions here that change them take it through
 * GardeEcritureTables, which can be nested. OublieModifications ends a round of change tracking. A
 * separate helper keeps a bounded list of the best candidates.
 */
#include "libparlance/personal/AlertesPerso.h"

#include <algorithm>
#include <array>
#include <atomic>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/personal/AlertePerso.h"
#include "libparlance/types/InfoMot.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/DelegueDonneesInfosPersonnelles.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/personal/VerrouAlertesPerso.h"
#include "libcorekit/settings/DLocale.h"

namespace {

// The titles the rule editor offers; the last one lets the user type another. The
// catalogues carry the translators' comment ("Titre prédéfini pour une alerte
// perso"); the messages have no context.
constexpr ChaineLocalisable kTitresFixes[] = {
    ChaineLocalisable("À vérifier", "", "LingL"),
    ChaineLocalisable("Remplacer", "", "LingL"),
    ChaineLocalisable("Reformuler", "", "LingL"),
    ChaineLocalisable("Autre…", "", "LingL"),
};

// A trigger text in a sentence: case ignored, typographic variants unified.
constexpr auto kModeDeclencheur = static_cast<UniChaine::Malgray>(4 | 8);

// Stable: forward_list::sort is a merge sort.
void TrieParScore(ListeCandidats &liste)
{
    // Ascending order puts the weakest candidate at the front, which is where InsereCandidat looks
    // for the one to give up.
    liste.candidats.sort([](CandidatAlerte const &a, CandidatAlerte const &b) { return a.score < b.score; });
}

} // namespace

// The unnamed bool only selects this overload, which creates its own lexical interface; the other
// constructor takes ownership of one supplied by the caller.
AlertesPerso::AlertesPerso(ContextePerso &contexte, bool) : contexte(contexte)
{
    rovavo.reset(InterfaceRovavo::CreeInstance(contexte));
}

AlertesPerso::AlertesPerso(ContextePerso &contexte, std::unique_ptr<InterfaceRovavo> rovavo)
    : contexte(contexte), rovavo(std::move(rovavo))
{
}

AlertesPerso::~AlertesPerso()
{
    {
        // Its entries leave the process's count.
        alertesperso::GardeEcritureTables const garde(*this);
        // Both tables are emptied while the guard lives, so its destructor, at the closing brace,
        // subtracts their former size from the process-wide total before unlocking.
        alertesParMot.clear();
        tableDeclencheurs.Vide();
    }
    // Lists shared with others outlive the collection: they must not tell it.
    for (auto const &dico : dicos)
        if (dico->collection == this)
            dico->collection = nullptr;
    rovavo.reset();
}

// A linear search in list order: the first list with this identifier wins, and null means that
// none has it, a case callers must handle.
std::shared_ptr<DicoAlertesPerso> AlertesPerso::DonneDico(nbk::ChaineN const &identifiant) const
{
    for (auto const &dico : dicos)
        if (dico->DonneIdentifiant() == identifiant)
            return dico;
    return nullptr;
}

PrefsLingPub const &AlertesPerso::DonnePrefs() const
{
    return contexte.DonnePrefs();
}

// The previous interface is destroyed by this assignment, so a raw pointer to it obtained earlier
// must not be used afterwards.
void AlertesPerso::MetsRovavo(std::unique_ptr<InterfaceRovavo> nouveau)
{
    rovavo = std::move(nouveau);
}

std::vector<UniChaine> AlertesPerso::DonneTitresFixes(eLangue langue, int64_t *index) const
{
    std::vector<UniChaine> titres;
    // Any other language, including the value 0 that the overload below passes for a mixed set,
    // leaves the vector empty.
    if (langue == eLangue::Francais || langue == eLangue::Anglais)
        for (ChaineLocalisable const &titre : kTitresFixes)
            titres.push_back(UniChaine(Localiser(contexte, langue, titre)));
    // The index designates the free-entry title, which is last: 3 for the four titles, and -1 when
    // the vector is empty. The cast comes before the subtraction so that an empty vector gives a
    // negative number instead of wrapping round.
    if (index != nullptr)
        *index = static_cast<int64_t>(titres.size()) - 1;
    return titres;
}

std::vector<UniChaine> AlertesPerso::DonneTitresFixes(uint32_t ensembleLangues) const
{
    // Only a set of exactly one supported language gets titles: 2 is French, 4 is English, while 6
    // (both) falls to 0 and yields none.
    eLangue const langue = ensembleLangues == 2   ? eLangue::Francais
                           : ensembleLangues == 4 ? eLangue::Anglais
                                                  : static_cast<eLangue>(0);
    return DonneTitresFixes(langue, nullptr);
}

// ---- The lock of the tables ---------------------------------------------------------------

namespace alertesperso {

std::shared_mutex &VerrouTables()
{
    // A function-local static gives every collection the same mutex, constructed on first use,
    // even when several threads arrive together.
    static std::shared_mutex verrou;
    return verrou;
}

namespace {
// Depth of the write guards alive on this thread. A std::shared_mutex must not be locked again by
// the thread that owns it, yet the table functions call one another, so only the step from 0 to 1
// locks and only the return to 0 unlocks.
thread_local int profondeurEcriture = 0;
}

std::atomic<int64_t> &EntreesTables()
{
    static std::atomic<int64_t> entrees{0};
    return entrees;
}

namespace {
// One bit per UTF-16 unit, 65536 in all, packed in 1024 words. Bits are set and not cleared when a
// trigger is removed, so a set bit means "perhaps" while a clear bit means that no noted trigger
// starts with that unit.
std::array<std::atomic<uint64_t>, 65536 / 64> premiers{};
std::atomic<bool> sansFiltre{false};
} // namespace

void NotePremierCaractere(nbk::ChaineN const &declencheur)
{
    nbk::ChaineN const normalise = declencheur.NormaliseVarianteMinusculiseSansAccent();
    if (normalise.EstVide()) {
        // A trigger that normalises to nothing has no first character to note; from then on the
        // filter lets every character through, otherwise that trigger could be missed.
        sansFiltre.store(true, std::memory_order_relaxed);
        return;
    }
    char16_t const c = normalise.Prete().front();
    // For "a" (97) this sets bit 33 of word 1. fetch_or keeps the bits that other threads set in
    // the same word.
    premiers[c / 64].fetch_or(uint64_t{1} << (c % 64), std::memory_order_relaxed);
}

// The character must have gone through the same normalisation as in NotePremierCaractere (variants
// unified, lower case, no accent); a raw "É" would test the wrong bit.
bool PeutCommencerPar(char16_t normalise)
{
    return sansFiltre.load(std::memory_order_relaxed) ||
           (premiers[normalise / 64].load(std::memory_order_relaxed) & (uint64_t{1} << (normalise % 64))) != 0;
}

namespace {
int64_t Entrees(AlertesPerso const &a)
{
    return static_cast<int64_t>(a.DonneAlertesParMot().size() + a.DonneTableDeclencheurs().Taille());
}
} // namespace

GardeEcritureTables::GardeEcritureTables(AlertesPerso const &alertes) : alertes(alertes)
{
    if (profondeurEcriture++ == 0) {
        VerrouTables().lock();
        // Measured after locking, so that no other writer can change the sizes between this
        // reading and the one in the destructor.
        avant = Entrees(alertes);
    }
}

GardeEcritureTables::~GardeEcritureTables()
{
    if (--profondeurEcriture == 0) {
        // Adds the net change while the lock is still held: sizes totalling 5 before and 4 after
        // add -1. Nested guards add nothing, as the outermost one already covers their changes.
        EntreesTables().fetch_add(Entrees(alertes) - avant, std::memory_order_relaxed);
        VerrouTables().unlock();
    }
}

} // namespace alertesperso

// ---- Trigger tables -------------------------------------------------------------------

namespace {

// Orders by no first, then by mot, so two identities are equivalent only when both fields are
// equal.
bool IdMotAvant(IdMot const &x, IdMot const &y)
{
    if (x.no != y.no)
        return x.no < y.no;
    return x.mot < y.mot;
}

} // namespace

// The table's order reads the rule's identity through the pointer: a filed rule must not be null,
// and its identity must not change while it is filed, or searches would no longer find it. The two
// overloads below compare a rule with a bare identity.
bool AlertesPerso::PlusPetitParMot::operator()(std::shared_ptr<AlertePerso> const &a,
                                               std::shared_ptr<AlertePerso> const &b) const
{
    return IdMotAvant(*a->PreteIdMot(), *b->PreteIdMot());
}

bool AlertesPerso::PlusPetitParMot::operator()(std::shared_ptr<AlertePerso> const &a, IdMot const &b) const
{
    return IdMotAvant(*a->PreteIdMot(), b);
}

bool AlertesPerso::PlusPetitParMot::operator()(IdMot const &a, std::shared_ptr<AlertePerso> const &b) const
{
    return IdMotAvant(a, *b->PreteIdMot());
}

void AlertesPerso::RecreeTableAlertes()
{
    // Held over the whole rebuild, so a reader that takes the shared lock sees the old tables or
    // the complete new ones, never a half-filled state.
    alertesperso::GardeEcritureTables const garde(*this);
    alertesParMot.clear();
    tableDeclencheurs.Vide();
    for (auto const &dico : dicos) {
        if (!dico->EstActif())
            continue;
        for (auto const &alerte : dico->DonneAlertes())
            AjouteAlerteDansTables(alerte);
    }
}

void AlertesPerso::AjouteAlerteDansTables(std::shared_ptr<AlertePerso> const &alerte)
{
    alertesperso::GardeEcritureTables const garde(*this);
    if (!alerte)
        return;
    // An incomplete rule, or one with any state bit such as a lost word, does not enter the
    // tables. It is remembered instead, so that sentences it may have marked earlier can be
    // analysed again.
    if (!alerte->EstOK() || alerte->DonneEtat() != 0) {
        alertesEcartees.insert(alerte);
        return;
    }
    if (alerte->EstDeclencheurMot()) {
        // A word rule without a word number cannot be matched by identity and is left out.
        // Inserting at the upper bound places rules for the same word in the order they were
        // added.
        if (alerte->PreteIdMot()->no != 0)
            alertesParMot.insert(alertesParMot.upper_bound(alerte), alerte);
        return;
    }
    if (alerte->DonneLangue() == 0)
        return;
    nbk::ChaineN const suggestion = alerte->DonneSuggestion();
    AjouteAlertePourDeclencheur(alerte, alerte->DonneDeclencheurTexte(), suggestion);
    // Only in a text replacement does a further trigger without its own correction borrow the main
    // one: with the main pair "qq" to "quelque", a further trigger "qqe" with an empty correction
    // also gives "quelque". For the other types the correction stays empty.
    bool const parTexte = alerte->DonneType() == kTypeAlertePersoRemplacementTexte;
    for (auto const &[declencheur, remplacement] : alerte->PreteDeclencheursSupp())
        AjouteAlertePourDeclencheur(alerte, declencheur,
                                    parTexte && remplacement.EstVide() ? suggestion : remplacement);
}

void AlertesPerso::AjouteAlertePourDeclencheur(std::shared_ptr<AlertePerso> const &alerte,
                                               nbk::ChaineN const &declencheur, nbk::ChaineN const &remplacement)
{
    alertesperso::GardeEcritureTables const garde(*this);
    if (declencheur.EstVide())
        return;
    // Noted before the insertion so that the first-character filter already admits the trigger
    // when its entry appears.
    alertesperso::NotePremierCaractere(declencheur);
    tableDeclencheurs.TrouveOuInsere(declencheur).entrees.emplace_back(alerte, 0, 0, remplacement);
}

// Works from the rule's present trigger texts and word identity, so it must be called while these
// are still the ones under which the rule was filed.
void AlertesPerso::SupprimeAlerteDansTables(std::shared_ptr<AlertePerso> const &alerte)
{
    alertesperso::GardeEcritureTables const garde(*this);
    if (!alerte)
        return;
    if (alerte->EstDeclencheurTextuel()) {
        SupprimeAlertePourDeclencheur(alerte, alerte->DonneDeclencheurTexte());
        for (auto const &[declencheur, remplacement] : alerte->PreteDeclencheursSupp())
            SupprimeAlertePourDeclencheur(alerte, declencheur);
        return;
    }
    auto [debut, fin] = alertesParMot.equal_range(alerte);
    // Several rules can share one word, so the range is searched for this very object and not for
    // an equivalent rule. The function returns right after erasing, since the iterator is then
    // invalid.
    for (auto it = debut; it != fin; ++it)
        if (it->get() == alerte.get()) {
            alertesParMot.erase(it);
            return;
        }
}

void AlertesPerso::SupprimeAlertePourDeclencheur(std::shared_ptr<AlertePerso> const &alerte,
                                                 nbk::ChaineN const &declencheur)
{
    alertesperso::GardeEcritureTables const garde(*this);
    VectAlertesPersoPourDeclencheur *const valeur = tableDeclencheurs.Trouve(declencheur);
    if (valeur == nullptr)
        return;
    // Removes all of the rule's entries under this trigger at once; a trigger the rule lists twice
    // is therefore dealt with by the first call, and the second one changes nothing.
    std::erase_if(valeur->entrees, [&alerte](ResRecherche const &e) { return e.alerte.get() == alerte.get(); });
    if (valeur->entrees.empty())
        tableDeclencheurs.Supprime(declencheur);
}

// ---- Rules inside a list ------------------------------------------------------------------

bool AlertesPerso::AjouteAlerteDansDico(std::shared_ptr<AlertePerso> const &alerte,
                                        std::shared_ptr<DicoAlertesPerso> const &dico)
{
    // The result speaks of the write alone: with a valid rule and list, false still leaves the
    // rule added to the list and submitted to the tables.
    if (!alerte || !dico)
        return false;
    dico->AjouteAlerte(alerte);
    // The public write never replaces a file the list could not read; during a
    // bulk operation the guard writes at its end, so nothing has failed yet.
    bool const ecrit = dico->EstOperationEnBloc() || dico->EcrisLeDico();
    AjouteAlerteDansTables(alerte);
    if (DicoAlertesPerso *parent = alerte->DonneDicoParent())
        parent->_AvertirDelegueChangementEtatMot(alerte.get());
    return ecrit;
}

bool AlertesPerso::SupprimeAlerteDansDico(nbk::ChaineN const &idAlerte, nbk::ChaineN const &idDico)
{
    std::shared_ptr<DicoAlertesPerso> const dico = DonneDico(idDico);
    if (!dico)
        return false;
    // The returned pointer keeps the rule alive after it leaves the list, because its triggers are
    // still needed to find its table entries.
    std::shared_ptr<AlertePerso> const supprimee = dico->SupprimeAlerte(idAlerte);
    if (!supprimee)
        return false;
    dico->EcrisLeDico();
    SupprimeAlerteDansTables(supprimee);
    return true;
}

void AlertesPerso::TermineModifications(std::shared_ptr<AlertePerso> const &alerte)
{
    if (!alerte)
        return;
    DicoAlertesPerso *parent = alerte->DonneDicoParent();
    // The parent is looked up again by identifier among this collection's own lists; a rule whose
    // list is absent or inactive is not filed, though its parent still tells the delegate.
    std::shared_ptr<DicoAlertesPerso> const dico = DonneDico(parent ? parent->DonneIdentifiant() : nbk::ChaineN());
    if (dico && dico->EstActif())
        AjouteAlerteDansTables(alerte);
    if (parent != nullptr)
        parent->_AvertirDelegueChangementEtatMot(alerte.get());
}

// ---- Change tracking ----------------------------------------------------------------------

bool AlertesPerso::EstModifie() const
{
    return !etatsDicosModifies.empty() || !alertesModifiees.empty() || !alertesAVerifier.empty() ||
           !alertesEcartees.empty();
}

// To be called once the pending changes have been taken into account: afterwards EstModifie is
// false and no sentence is reported for them.
void AlertesPerso::OublieModifications()
{
    etatsDicosModifies.clear();
    for (auto const &alerte : alertesModifiees)
        alerte->OublieDeclencheursAReanalyser();
    alertesModifiees.clear();
    alertesAVerifier.clear();
    alertesEcartees.clear();
}

bool AlertesPerso::PhraseDoitEtreReanalysee(std::set<InfoMot const *> const &mots, UniChaine const &texte) const
{
    if (!EstModifie())
        return false;
    // Gathers the rules from all tracking sets; one rule may appear several times, which costs a
    // repeated comparison but cannot change the answer.
    std::vector<std::shared_ptr<AlertePerso>> candidates;
    candidates.insert(candidates.end(), alertesAVerifier.begin(), alertesAVerifier.end());
    candidates.insert(candidates.end(), alertesEcartees.begin(), alertesEcartees.end());
    candidates.insert(candidates.end(), alertesModifiees.begin(), alertesModifiees.end());
    for (auto const &[identifiant, etat] : etatsDicosModifies) {
        // A single list in this state settles the question for every sentence, before any word or
        // text is compared.
        if (etat == kReanalyseTout)
            return true;
        if (etat != kExamineEntrees)
            continue;
        if (auto const dico = DonneDico(identifiant))
            candidates.insert(candidates.end(), dico->DonneAlertes().begin(), dico->DonneAlertes().end());
    }
    for (InfoMot const *mot : mots) {
        if (mot == nullptr)
            continue;
        IdMot id;
        mot->DonneIdentDicoEtNoMot(id, true);
        for (auto const &alerte : candidates) {
            if (alerte->EstDeclencheurMot() && *alerte->PreteIdMot() == id)
                return true;
            // The previous identity is tested whatever the present trigger is: a rule that moved
            // from one word to another, or to a text, must also refresh the sentences where the
            // old word made it fire.
            if (alerte->PreteIdMotPrecedent() == id)
                return true;
        }
    }
    auto const contient = [&texte](nbk::ChaineN const &declencheur) {
        // An empty trigger (a word rule's text) counts as contained.
        return declencheur.EstVide() ||
               texte.ContientMotEntier(UniChaine(declencheur), nullptr, 0, kModeDeclencheur);
    };
    for (auto const &alerte : candidates) {
        if (contient(alerte->DonneDeclencheurTexte()))
            return true;
        // Former trigger texts count as well, since an alert they raised may have to disappear.
        // Empty ones are skipped here because contient would accept them for any sentence.
        for (auto const &precedent : alerte->PreteDeclencheursAReanalyser())
            if (!precedent.EstVide() && contient(precedent))
                return true;
    }
    return false;
}

void AlertesPerso::MetsEtatDicoAlerte(nbk::ChaineN identifiant, eTypeChangementEtatDicoPerso etat)
{
    // Recorded even when no list has this identifier, so that the change of a list no longer in
    // the collection still counts as pending.
    etatsDicosModifies[identifiant] = etat;
    std::shared_ptr<DicoAlertesPerso> const dico = DonneDico(identifiant);
    if (!dico)
        return;
    for (auto const &alerte : dico->DonneAlertes()) {
        // Individual checking is needed only in this state; for any other one the list's rules
        // leave the set, and a full reanalysis is decided from the recorded state alone.
        if (etat == kExamineEntrees)
            alertesAVerifier.insert(alerte);
        else
            alertesAVerifier.erase(alerte);
    }
    RecreeTableAlertes();
}

void AlertesPerso::NotifierDeleguay(nbk::ChaineN const &identifiant, nbk::ListeC<nbk::ChaineN> const &ids,
                                    std::list<std::shared_ptr<AlertePerso>> const &supprimees)
{
    if (std::shared_ptr<DicoAlertesPerso> const dico = DonneDico(identifiant)) {
        for (nbk::ChaineN const &id : ids)
            for (auto const &alerte : dico->DonneAlertes())
                if (alerte->DonneIdUnique() == id) {
                    alertesModifiees.insert(alerte);
                    break;
                }
    }
    // Removed rules can no longer be found in the list by identifier, so they are passed as
    // objects; the set's shared pointers keep them alive until OublieModifications.
    for (auto const &alerte : supprimees)
        if (alerte)
            alertesAVerifier.insert(alerte);
    if (delegue != nullptr && EstModifie())
        delegue->EtatsMotDicoOntChange(identifiant, ids);
}

AlertesPerso::StOperationEnBlocSurMots::StOperationEnBlocSurMots(std::shared_ptr<DicoAlertesPerso> dico)
    : dico(std::move(dico))
{
    // The parameter hides the member and has just been moved from, so this-> is needed to reach
    // the list. A null list makes the whole operation do nothing.
    if (this->dico)
        this->dico->MetsOperationEnBloc(true);
}

AlertesPerso::StOperationEnBlocSurMots::~StOperationEnBlocSurMots()
{
    if (!dico)
        return;
    // The bulk flag is lowered first, then the list is written once for all the changes made
    // meanwhile, and the delegate is told last, after the write.
    dico->MetsOperationEnBloc(false);
    dico->EcrisLeDico();
    dico->NotifierDeleguay();
}

std::unique_ptr<StOperationEnBlocSurMotsAbs> AlertesPerso::DonneStOperationEnBlocSurMots(nbk::ChaineN const &identifiant)
{
    return std::make_unique<StOperationEnBlocSurMots>(DonneDico(identifiant));
}

// Expects a list sorted by ascending score whose nb equals its length, and keeps both true. With a
// limit of 3 and scores 2, 5, 9, a new form scoring 4 replaces the 2, while one scoring 1 or 2 is
// dropped.
void InsereCandidat(ListeCandidats &liste, CandidatAlerte const &candidat, uint32_t limite)
{
    auto dernier = liste.candidats.before_begin();
    for (auto it = liste.candidats.begin(); it != liste.candidats.end(); ++it) {
        if (it->forme == candidat.forme) {
            // A form appears only once, with its best score and the data that came with it; the
            // new score may change its rank, hence the sort.
            if (candidat.score > it->score) {
                it->score = candidat.score;
                it->donnees = candidat.donnees;
                TrieParScore(liste);
            }
            return;
        }
        // A forward_list has no access to its end, so the last node visited is kept for
        // insert_after; in an empty list it stays at before_begin.
        dernier = it;
    }
    if (liste.nb < limite) {
        liste.candidats.insert_after(dernier, candidat);
        // The counter follows each insertion by hand, as forward_list has no size. Replacing the
        // front, below, leaves it unchanged, and the emptiness test there covers a limit of 0.
        ++liste.nb;
    } else if (!liste.candidats.empty() && candidat.score > liste.candidats.front().score) {
        liste.candidats.front() = candidat;
    }
    TrieParScore(liste);
}
