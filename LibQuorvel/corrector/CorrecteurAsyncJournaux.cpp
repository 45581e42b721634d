// The session's two journals for its host: the statistics line, one JSON
// object written on request to the info callback, and the corrections
// journal, fed before each correction is applied.

#include <array>
#include <string>
#include <utility>

#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/corrector/CorrecteurAsync_p.h"
#include "LibQuorvel/corrector/Identifiants.h"
#include "LibQuorvel/corrector/JournalCorrections.h"
#include "libcorekit/markup/RapidJSONConfig.h"
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include "libcorekit/settings/DLocale.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/results/ErrInfoImpl.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/types/Correction.h"

JournalCorrections::~JournalCorrections() = default;

namespace correcteur::async {

namespace {

// The request counters of the line, in its order: the action's index in the
// action variant, or one of the two counters kept outside it.
constexpr std::size_t kEtatInterface = 100;
// Both values lie above the highest action index of the table, 27, so they cannot be taken for
// one. Compteur has to test them before it indexes nbActions.
constexpr std::size_t kSynonymesChangeIntervalle = 101;

// Ties a JSON key to the place its value is read from; the key points to a string literal and is
// not owned.
struct CompteurAction {
    char const *cle;
    std::size_t index;
};

// The entries stand in the order they are written, not in index order: 101 comes between 14 and
// 15, and 100 between 16 and 17. Index 12, counted by DonnerInfobulleCompleteSync, has no key. The
// size must match the list: with too few entries the rest would be filled with null keys, which
// the writer cannot take.
constexpr std::array<CompteurAction, 29> kCompteursActions{{
    {"nbActionsAppliquerCorrection", 0},
    {"nbActionsAppliquerReglages", 1},
    {"nbActionsAppliquerReglagesPredefinis", 2},
    {"nbActionsChangerAmbiguite", 3},
    {"nbActionsChangerEtatInterface", 4},
    {"nbActionsChangerFiltreCorrection", 5},
    {"nbActionsChangerLanguesActives", 6},
    {"nbActionsChangerLanguesAAfficher", 7},
    {"nbActionsChangerOptionsRechercheLinguistique", 8},
    {"nbActionsDesynchronisation", 9},
    {"nbActionsDonnerAnalyseDetaillee", 10},
    {"nbActionsDonnerAnalysesDetailleesAImprimer", 11},
    {"nbActionsDonnerPropositionsLexicales", 13},
    {"nbActionsDonnerPropositionsSynonymiques", 14},
    {"nbActionsDonnerPropositionsSynonymiquesChangeIntervalle", kSynonymesChangeIntervalle},
    {"nbActionsDonnerStylesInfobulles", 15},
    {"nbActionsErreur", 16},
    {"nbActionsEtatInterface", kEtatInterface},
    {"nbActionsForcerLangue", 17},
    {"nbActionsInitialiser", 18},
    {"nbActionsInterrompreAnalyse", 19},
    {"nbActionsMajDicoPerso", 20},
    {"nbActionsMajMotsIgnores", 21},
    {"nbActionsPrevoirAjoutsDicoPerso", 22},
    {"nbActionsPrevoirAjoutsDicoPersoAlertes", 23},
    {"nbActionsRemplacerTexte", 24},
    {"nbActionsSupprimerMotsIgnores", 25},
    {"nbActionsSynchro", 26},
    {"nbActionsUnifierAvecVariante", 27},
}};

// The event counters of the line, in its order, by the event's index in the
// event variant. The complete tooltips and the events after the removed
// markers are counted but not written.
constexpr std::size_t kIndexErreur = 7;

// Same shape as CompteurAction but a type of its own, so that overload resolution picks the right
// Compteur and an event index is not looked up among the actions.
struct CompteurEvenement {
    char const *cle;
    std::size_t index;
};

// Index 9 has no key here, so the indexes run one ahead of the positions from
// nbEvenementsLanguePrincipale on. As above, the size has to match the number of entries.
constexpr std::array<CompteurEvenement, 29> kCompteursEvenements{{
    {"nbEvenementsAnalyseDetaillee", 0},
    {"nbEvenementsAnalysesDetailleesImpression", 1},
    {"nbEvenementsAnalyseLocale", 2},
    {"nbEvenementsAnalyseLocaleSimple", 3},
    {"nbEvenementsVigimel", 4},
    {"nbEvenementsChangeArbreAnalyse", 5},
    {"nbEvenementsDetectionsComplementaires", 6},
    {"nbEvenementsErreur", kIndexErreur},
    {"nbEvenementsFinAnalyse", 8},
    {"nbEvenementsLanguePrincipale", 10},
    {"nbEvenementsMajStatistiquesLangues", 11},
    {"nbEvenementsMajStatistiquesLisibilite", 12},
    {"nbEvenementsMajStatistiquesTotaux", 13},
    {"nbEvenementsMajAlertes", 14},
    {"nbEvenementsModificationDocument", 15},
    {"nbEvenementsNormalisation", 16},
    {"nbEvenementsNouveauDecoupage", 17},
    {"nbEvenementsNouveauxMarqueurs", 18},
    {"nbEvenementsNouvellesDetectionsGlobales", 19},
    {"nbEvenementsNouvellesDetectionsMultiples", 20},
    {"nbEvenementsPropositionAjoutsDicoPerso", 21},
    {"nbEvenementsPropositionAjoutsDicoPersoAlertes", 22},
    {"nbEvenementsPropositionsLexicales", 23},
    {"nbEvenementsPropositionsSynonymiques", 24},
    {"nbEvenementsRechercheLinguistiqueAppliquee", 25},
    {"nbEvenementsStylesInfobulles", 26},
    {"nbEvenementsSuppressionDetectionsGlobales", 27},
    {"nbEvenementsSuppressionDetectionsMultiples", 28},
    {"nbEvenementsSuppressionMarqueurs", 29},
}};

// The highest index written is 29, which needs at least 30 alternatives. This catches a variant
// that became too short, not one whose alternatives changed places: those would put counts under
// the wrong keys without an error.
static_assert(std::variant_size_v<Evenement> > 29);

// The two special values are handled first, since 100 and 101 are not positions in nbActions.
uint32_t Compteur(StatistiquesSession const &s, CompteurAction const &c)
{
    if (c.index == kEtatInterface)
        return s.nbActionsEtatInterface;
    if (c.index == kSynonymesChangeIntervalle)
        return s.nbActionsDonnerPropositionsSynonymiquesChangeIntervalle;
    return s.nbActions[c.index];
}

// Errors have a counter of their own; the array's slot 7 is not read for the line.
uint32_t Compteur(StatistiquesSession const &s, CompteurEvenement const &c)
{
    return c.index == kIndexErreur ? s.nbEvenementsErreur : s.nbEvenements[c.index];
}

using Ecrivain = rapidjson::Writer<rapidjson::StringBuffer>;

// The length is passed on, so a zero byte inside the value does not cut it short; the writer
// escapes it.
void Chaine(Ecrivain &w, char const *cle, std::string const &valeur)
{
    w.Key(cle);
    w.String(valeur.data(), static_cast<rapidjson::SizeType>(valeur.size()));
}

void Booleen(Ecrivain &w, char const *cle, bool valeur)
{
    w.Key(cle);
    w.Bool(valeur);
}

void Nombre(Ecrivain &w, char const *cle, uint64_t valeur)
{
    w.Key(cle);
    w.Uint64(valeur);
}

// Bytes that are not UTF-8 become U+FFFD: the line stays valid JSON text
// whatever the host gave as identifier or the word processor as domain.
std::string Utf8Sur(std::string const &texte)
{
    // The replacement comes from the round trip: the bytes are decoded to UTF-16, then encoded
    // again as UTF-8.
    return to_string(nbk::ChaineN(texte, nbk::ChaineN::kCodageUTF8));
}

} // namespace

// Can be called from any thread. The identifier is taken by value so that it can move into the
// posted task, which may run after the caller has returned.
void CorrecteurAsync::JournaliseStatistiques(std::string idUtilisateur)
{
    // Once the session stopped for good no task runs or will run: the line is
    // written here, where reading the state is safe.
    if (d->filSequentiel.running_in_this_thread() || EstEnArretDefinitif()) {
        // On the strand the line is written at once, so it shows the state at the moment of the
        // call and not the one after the tasks already queued.
        JournaliseStatistiquesSync(idUtilisateur);
        return;
    }
    TraiterSurFilCorrecteur([this, id = std::move(idUtilisateur)] { JournaliseStatistiquesSync(id); },
                            MemeEnFermeture::Oui, TacheAttente::Non);
}

// Builds the whole line in memory and hands it to the logger in one call, so the host does not
// receive it in pieces. It reads the session's state directly, hence the conditions
// JournaliseStatistiques checks before it calls this.
void CorrecteurAsync::JournaliseStatistiquesSync(std::string const &idUtilisateur) const
{
    int64_t const maintenant = libquorvel::Ticks100ns();
    // One copy serves the whole line, so the counters written below belong to the same moment even
    // if others go up meanwhile.
    StatistiquesSession const s = DonneStatistiques();
    rapidjson::StringBuffer tampon;
    Ecrivain w(tampon);
    w.StartObject();
    Chaine(w, "type", "statistiquesSessionCorrection");
    Chaine(w, "idUtilisateur", Utf8Sur(idUtilisateur));
    int64_t const ecoule = maintenant - e->debutSession;
    // Ticks of 100 ns, cut down to whole seconds: 25,000,000 ticks give 2. A clock set back during
    // the session would make the difference negative, and the unsigned cast would turn that into a
    // huge duration; 0 is written instead.
    Nombre(w, "dureeSession", ecoule > 0 ? static_cast<uint64_t>(ecoule / 10'000'000) : 0);
    Booleen(w, "analyseSimplifiee", e->analyseSimplifiee);
    Nombre(w, "versionDocument", e->versionDocument.load());
    // With no main language determined, the key is still written, with an empty string, so the
    // line keeps the same keys.
    Chaine(w, "languePrincipale",
           e->languePrincipale == eLangue{} ? std::string() : to_string(NomLangue::CodeISO(e->languePrincipale)));
    Booleen(w, "sessionTexteur", e->sessionTexteur);
    Booleen(w, "sessionPressePapier", e->sessionPressePapier);
    Chaine(w, "texteurDomaine", Utf8Sur(e->texteurDomaine));
    Nombre(w, "nbPhrasesInitiales", e->nbPhrasesInitiales);
    Nombre(w, "nbCaracteresInitiaux", e->nbCaracteresInitiaux);
    Nombre(w, "dureeAnalyseInitialeMs", s.dureeAnalyseInitialeMs);
    Nombre(w, "nbAnalyses", s.nbAnalyses);
    Nombre(w, "nbAnalysesEN", s.nbAnalysesEN);
    Nombre(w, "nbAnalysesFR", s.nbAnalysesFR);
    Nombre(w, "nbAnalysesML", s.nbAnalysesML);
    for (CompteurAction const &c : kCompteursActions)
        Nombre(w, c.cle, Compteur(s, c));
    for (CompteurEvenement const &c : kCompteursEvenements)
        Nombre(w, c.cle, Compteur(s, c));
    w.EndObject();
    std::string ligne(tampon.GetString(), tampon.GetSize());
    // The writer puts no line breaks between members and escapes those inside strings, so this is
    // the one newline of the output and a reader can split on it. Zero bytes are escaped too, so
    // c_str() gives the full line.
    ligne += '\n';
    e->loggeur.info(e->trace, ligne.c_str());
}

// ---- Corrections journal ----

namespace {

// The character interval of the detection's segment in its sentence; none
// when the segment lies outside the sentence's tokens.
std::optional<correcteur::analyse::Intervalle<char>> IntervalleSegment(
    correcteur::analyse::ResultatsAnalyseLibparlance const &resultats,
    correcteur::incremental::IterateurPhrases const &phrase, int32_t noJeton)
{
    // Used without a null test: JournaliseCorrectionSync, from which both users of this function
    // are called, has already refused an iterator without a sentence.
    Phrase const *p = phrase.DonnePhrase();
    if (!resultats.analyse || noJeton < 0 || noJeton >= p->NbJetons())
        return std::nullopt;
    // The engine places tokens in the zone's text; the journal in the
    // sentence's, the text CommencePhrase gave.
    correcteur::analyse::Intervalle<char> r =
        resultats.analyse->DonneIntervalleCaracteres(correcteur::incremental::IterateurInfoMotsTexte(phrase, noJeton));
    // For a sentence that starts at 20 in its zone, a segment from 25 to 30 becomes 5 to 10.
    int32_t const debutPhrase = p->DonneDebutPhDsTexteur();
    r.borneDebut -= debutPhrase;
    r.borneFin -= debutPhrase;
    return r;
}

} // namespace

// Writes up to two things: the sentence's suggestions, the first time one of its corrections is
// applied, then the applied correction. Without a journal, a valid sentence or analysis results,
// it does nothing. It must run before the text changes, while the detections still match the
// sentence.
void CorrecteurAsync::JournaliseCorrectionSync(correcteur::incremental::IterateurPhrases const &phrase,
                                               int idDetection, ModifCorr modification, nbk::ChaineN remplacement)
{
    // Taken by value so that the caller's change can be moved in; only
    // released here.
    (void)modification;
    (void)remplacement;
    if (e->clientCorr.journalCorrections == nullptr || !phrase.EstValide() || phrase.DonnePhrase() == nullptr)
        return;
    boost::uuids::uuid const id = phrase.DonnePhrase()->DonneUUID();
    // Looked up before the sentence is recorded below: a sentence without results is not marked as
    // journalled, and its suggestions can still be written later.
    auto const it = e->resultatsLibparlanceParPhrase.find(id);
    if (it == e->resultatsLibparlanceParPhrase.end())
        return;
    // The insertion tells whether the sentence is new. A second correction in the same sentence
    // finds the entry, skips the suggestions and reuses the identifier stored the first time.
    auto const [journalisee, nouvelle] = e->phrasesJournalisees.try_emplace(id, id);
    if (nouvelle)
        JournaliseCorrectionsSuggereesSync(it->second, phrase);
    JournaliseCorrectionAppliqueeSync(it->second, phrase, idDetection, journalisee->second);
}

// Calls the journal in a fixed order: CommencePhrase, one CorrectionSuggeree for each detection,
// TerminePhrase.
void CorrecteurAsync::JournaliseCorrectionsSuggereesSync(
    correcteur::analyse::ResultatsAnalyseLibparlance const &resultats,
    correcteur::incremental::IterateurPhrases const &phrase)
{
    JournalCorrections &journal = *e->clientCorr.journalCorrections;
    Phrase const *p = phrase.DonnePhrase();
    // Held in a local because t is a view into it.
    nbk::ChaineN const texte = p->DonneTexteTexteur();
    std::u16string_view const t = texte.Prete();
    std::size_t const lg = static_cast<std::size_t>(std::max(0, p->DonneLgDansTexteurExclBlancs()));
    // The length leaves out the blanks that end the sentence and is capped by the text really
    // there.
    journal.CommencePhrase(p->DonneUUID(), nbk::ChaineN(t.substr(0, std::min(lg, t.size()))));
    for (auto const &[idDetection, detection] : resultats.detections) {
        nbk::ChaineN correction;
        // A detection without an error or a suggestion is still reported, with an empty
        // correction.
        if (detection.erreur != nullptr)
            if (std::optional<nbk::ChaineN> suggestion = detection.erreur->DonneSuggestion())
                correction = std::move(*suggestion);
        auto const bornes = IntervalleSegment(resultats, phrase, detection.noJeton);
        // A segment that cannot be placed is given as 0 to 0, so the detection is not lost from
        // the journal.
        journal.CorrectionSuggeree(bornes ? bornes->borneDebut : 0, bornes ? bornes->borneFin : 0, correction);
    }
    journal.TerminePhrase();
}

// A detection no longer among the results gives no entry, although the sentence's suggestions may
// just have been written. The bounds are worked out as for the suggestions, from the start of the
// sentence.
void CorrecteurAsync::JournaliseCorrectionAppliqueeSync(
    correcteur::analyse::ResultatsAnalyseLibparlance const &resultats,
    correcteur::incremental::IterateurPhrases const &phrase, int idDetection, Uuid const &idPhraseJournal)
{
    auto const entree = resultats.detections.find(idDetection);
    if (entree == resultats.detections.end())
        return;
    auto const bornes = IntervalleSegment(resultats, phrase, entree->second.noJeton);
    e->clientCorr.journalCorrections->CorrectionAppliquee(idPhraseJournal,
                                                          bornes ? bornes->borneDebut : 0,
                                                          bornes ? bornes->borneFin : 0);
}

// True means that the sentence was found and passed on, not that an entry was written: without a
// journal, results or a matching detection, JournaliseCorrectionSync returns silently.
bool CorrecteurAsyncHelper::JournaliseCorrection(CorrecteurAsync &c, boost::uuids::uuid const &idPhrase,
                                                 int idDetection)
{
    if (!c.e->ctrlCorr)
        return false;
    correcteur::incremental::ConteneurTexte &conteneur = c.e->ctrlCorr->DonneConteneurTexte();
    Phrase *phrase = conteneur.TrouvePhraseAvecUUID(idPhrase);
    if (phrase == nullptr)
        return false;
    // The change and the replacement may be empty, as the journal entry uses neither.
    c.JournaliseCorrectionSync(conteneur.DonneIterateurPhrases(phrase), idDetection, ModifCorr(), nbk::ChaineN());
    return true;
}

} // namespace correcteur::async
