// Detailed analyses of a word, and the new corrections after the user's
// personal data changed.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LibQuorvel/corrector/BalisesMoteur.h"
#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/corrector/CorrecteurAsync_p.h"
#include "LibQuorvel/corrector/Identifiants.h"
#include "LibQuorvel/lexical/ServicesLexicaux_p.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPersoMots.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/ServicesDicoPerso.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/lexical/InfoMotImpl.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/types/IdMot.h"

namespace correcteur::async {

namespace {

// Answers requests about the words of the analysed text: it gives a word's grammatical analysis,
// switches to another one, lists the analyses for printing, reloads personal data and proposes
// entries for the personal dictionaries. A request is copied into a task through Poste, and its
// Sync counterpart does the work on the shared state e. Document positions are turned into a zone
// and an offset, then into a sentence, then into a token of the result stored under that
// sentence's UUID. Outcomes leave as events added to the journal or as messages given to
// ErreurSync. Both analysis requests share DonneAnalysesDetailleesSync, and both dictionary
// proposals drop duplicates through CleMotPropose.
constexpr char kHorsBornes[] =
    "ErreurPositionHorsBornes: la position fournie pour obtenir une analyse détaillée est à l'extérieur du texte.";
constexpr char kPlusieursPhrases[] = "Erreur interne: la position reçue est associée à plus d’une phrase.";
constexpr char kPasDePhrase[] = "ErreurPasDePhrase: la position reçue n'est associée à aucune phrase. Le découpage "
                                "n'est peut-être pas terminé.";
constexpr char kPasDeResultats[] = "ErreurPasDeResAnalyse: aucun résultat d'analyse n'est associé à la phrase. Il se "
                                   "peut que l'analyse du texte ne soit pas terminée.";
constexpr char kPasDeJeton[] =
    "ErreurPasDeJeton: la position spécifiée ne correspond à aucun jeton qui nous permettrait d'obtenir un nombre "
    "d'analyses disponibles, donc on ne peut pas choisir une nouvelle analyse courante tel que demandé.";
constexpr char kNumeroInvalide[] =
    "ErreurNoAnalyseInvalide: le numéro d'analyse demandé n'est pas valide pour la position fournie.";
constexpr char kChoixImpossible[] =
    "Erreur interne: impossible de choisir l'analyse courante malgré des paramètres valides.";
constexpr char kIterateurInvalide[] = "Erreur interne: impossible de créer un itérateur valide sur une phrase ayant "
                                      "pourtant des données d'analyse associées.";
constexpr char kRetourImpossible[] =
    "Erreur interne: impossible de revenir à l'analyse originale malgré des paramètres valides.";

} // namespace

void CorrecteurAsync::DonnerAnalyseDetaillee(actions::DonnerAnalyseDetaillee const &action)
{
    // The task captures the action by value, so the caller's object may be gone by the time the
    // task runs.
    Poste([this, action] { DonnerAnalyseDetailleeSync(action); });
}

void CorrecteurAsync::DonnerAnalysesDetailleesAImprimer(actions::DonnerAnalysesDetailleesAImprimer const &action)
{
    Poste([this, action] { DonnerAnalysesDetailleesAImprimerSync(action); });
}

// Non-empty messages mean that the shared method has already reported the failure, so no event
// follows. A caret on no token is not a failure when no analysis number was asked for: the event
// then goes out with the sentence's identifier but no analysed words.
void CorrecteurAsync::DonnerAnalyseDetailleeSync(actions::DonnerAnalyseDetaillee const &action)
{
    e->Compte(10);
    InfosAnalyseDetaillee infos;
    std::vector<std::string> messages;
    DonneAnalysesDetailleesSync(action, infos, messages, false, false);
    if (!messages.empty())
        return;
    evenements::AnalyseDetaillee ev;
    ev.id = action.id;
    ev.idPhrase = infos.idPhrase;
    ev.noAnalyse = infos.noAnalyse;
    ev.nbAnalyses = infos.nbAnalyses;
    ev.nbMots = infos.nbMots;
    ev.idArbre = infos.idArbre;
    // Without the all-analyses flag the shared method makes a single pass, so infos.analyses holds
    // at most one element. It is empty when no token was found, hence the test before back().
    if (!infos.analyses.empty())
        ev.analysesMots = std::move(infos.analyses.back().analysesMots);
    // The lambda refers to the local ev and moves from it, so it has to run before this method
    // returns, and ev must not be read afterwards.
    ModifierJournalEvenements([&ev](std::vector<Evenement> &j) { j.push_back(std::move(ev)); });
}

void CorrecteurAsync::DonnerAnalysesDetailleesAImprimerSync(actions::DonnerAnalysesDetailleesAImprimer const &action)
{
    e->Compte(11);
    // The request is rebuilt without an analysis number. The shared method therefore never takes
    // this for a user's choice: it prints the current analysis as it stands, or goes through them
    // all when toutesLesAnalyses is set.
    actions::DonnerAnalyseDetaillee requete;
    requete.id = action.id;
    requete.position = action.position;
    InfosAnalyseDetaillee infos;
    std::vector<std::string> messages;
    DonneAnalysesDetailleesSync(requete, infos, messages, true, action.toutesLesAnalyses);
    if (!messages.empty())
        return;
    evenements::AnalysesDetailleesImpression ev;
    ev.id = action.id;
    ev.analysesDetaillees = std::move(infos.analyses);
    ModifierJournalEvenements([&ev](std::vector<Evenement> &j) { j.push_back(std::move(ev)); });
}

// Locates the token at the caret, optionally changes its current analysis, and fills infos with
// the formatted words and their places. Failures are only added to messages; the caller must test
// that vector before using infos, which may be partly filled by then. With toutes, the analyses
// are made current one after the other and the first one is put back at the end.
void CorrecteurAsync::DonneAnalysesDetailleesSync(actions::DonnerAnalyseDetaillee const &requete,
                                                  InfosAnalyseDetaillee &infos, std::vector<std::string> &messages,
                                                  bool impression, bool toutes)
{
    // Reported once, whatever step failed.
    struct Rapport {
        CorrecteurAsync &c;
        std::vector<std::string> &messages;
        // Runs on every way out of the method, early returns included, so a step that fails only
        // has to add its message and leave. The vector belongs to the caller and is still readable
        // there afterwards.
        ~Rapport()
        {
            if (!messages.empty())
                c.ErreurSync(messages);
        }
    } const rapport{*this, messages};
    bool const changer = requete.noAnalyse.has_value();
    // The sign is tested before the cast, since -1 would become 4294967295 as an unsigned
    // position. A negative position thus ends up as an empty place, like one that lies in no zone.
    auto const lieu = requete.position.position < 0
                          ? std::nullopt
                          : DonnePositionDansZone(static_cast<uint32_t>(requete.position.position), e->bornesZones);
    if (!lieu || !e->ctrlCorr) {
        messages.emplace_back(kHorsBornes);
        return;
    }
    auto const [zone, decalage] = *lieu;
    // The word is the one holding the character before the caret; a caret at
    // the start of a zone has none (the engine's look-up would take the zone's
    // first sentence for position -1).
    int32_t const avant = static_cast<int32_t>(decalage) - 1;
    std::set<Phrase *> const phrases =
        avant < 0 ? std::set<Phrase *>{}
                  : e->ctrlCorr->DonnePhrasesDansIntervalle(static_cast<int32_t>(zone), avant, avant);
    if (phrases.size() > 1) {
        messages.emplace_back(kPlusieursPhrases);
        return;
    }
    if (phrases.empty()) {
        messages.emplace_back(kPasDePhrase);
        return;
    }
    Phrase *phrase = *phrases.begin();
    Uuid const idPhrase = phrase->DonneUUID();
    infos.idPhrase = idPhrase;
    auto const entree = e->resultatsLibparlanceParPhrase.find(idPhrase);
    // Two cases give the same message: no entry for this sentence, or an entry whose analysis
    // pointer is still null. Past this test the analysis can be dereferenced.
    if (entree == e->resultatsLibparlanceParPhrase.end() || !entree->second.analyse) {
        messages.emplace_back(kPasDeResultats);
        return;
    }
    ResAnalyse &analyse = *entree->second.analyse;
    auto const *impl = dynamic_cast<PhraseImpl const *>(phrase);
    // The token is looked up with the caret's own offset, while the sentence was found with the
    // character before it. At the end of a sentence of 4 tokens the look-up can therefore give 4,
    // one past the last index, which the next step brings back to 3.
    int32_t jeton = impl != nullptr ? impl->DonneNoJetonSelonPosDansTexteur(static_cast<int32_t>(decalage)) : -1;
    // A caret after the last token designates the last token.
    if (phrase->NbJetons() > 0 && jeton == phrase->NbJetons())
        jeton -= 1;
    // Only a request to change the analysis needs a token to act on. A plain consultation returns
    // without a message, and the caller still sends what is known, namely the sentence.
    if (jeton < 0) {
        if (changer)
            messages.emplace_back(kPasDeJeton);
        return;
    }
    int courante = 0;
    int nombre = 0;
    analyse.TrouveIndexEtNbAnalyses(jeton, courante, nombre);
    infos.nbAnalyses = nombre;
    // Kept because courante follows each switch made in the loop; this is the value that the final
    // restoration goes back to.
    int const courantePremiere = courante;
    // A single pass unless all analyses are wanted. With toutes and 3 analyses, k takes the values
    // 0, 1 and 2, each made current before its text is read, because DonneTexteAnalyse takes no
    // analysis number.
    for (int k = 0;; ++k) {
        if (changer || toutes) {
            int const voulue = !impression ? requete.noAnalyse.value_or(-1) : (toutes ? k : courante);
            // Valid numbers run from 0 to nombre - 1. A missing number becomes -1 and is refused
            // here. When toutes is set but the token has no analysis, k = 0 already fails against
            // nombre = 0, so the request ends with this message rather than an empty list.
            if (voulue < 0 || voulue >= nombre) {
                messages.emplace_back(kNumeroInvalide);
            } else if (std::optional<int> const r = ChangeAnalyseSiNecessaireSync(
                           analyse, entree->second, phrase, idPhrase, jeton, voulue, requete.id, toutes)) {
                courante = *r;
            } else {
                messages.emplace_back(kChoixImpossible);
            }
        }
        // Nothing is read after a refused or failed switch, as the text would be that of another
        // analysis than the one asked for.
        if (messages.empty()) {
            std::vector<UniChaine> textes;
            bool const parMot = analyse.DonneTexteAnalyse(textes, true);
            AnalyseDetailleeSimple simple;
            if (impression)
                simple.noAnalyse = courante;
            for (UniChaine const &texte : textes) {
                bool echec = false;
                UniChaine html = FormateTexteMoteur(texte, DonneTableBalisesAnalyseUni(), "analyse détaillée", &echec);
                // A formatting failure is logged but does not stop the request. The word is still
                // added below, because the placement step relies on one entry per text: leaving
                // one out would shift the intervals of all those after it.
                if (echec) {
                    std::string const ligne =
                        std::string(__FILE__) + ":" + std::to_string(__LINE__) +
                        " Une exception a été déclenchée dans InterpreteurUniChaineSemantique::DonneChaineFormateeAssert() "
                        "pour la chaine « " +
                        UniChaine::ConvertisseurUTF8DuFil().to_bytes(texte.Texte()) + " ».\n";
                    e->loggeur.erreur(e->trace, ligne.c_str());
                }
                AnalyseMot mot;
                mot.chaineHTML = std::move(html);
                simple.analysesMots.push_back(std::move(mot));
            }
            // When the texts are not given word by word, there are no tokens to match them with. A
            // single text is then given the whole sentence, from 0 to its length without blanks;
            // several texts, or an empty sentence, are left without an interval.
            if (!parMot) {
                int32_t const longueur = phrase->DonneLgDansTexteurExclBlancs();
                if (simple.analysesMots.size() == 1 && longueur > 0)
                    simple.analysesMots[0].intervalle = correcteur::analyse::Intervalle<char>{0, longueur};
            } else {
                correcteur::incremental::IterateurPhrases const itPhrase =
                    e->ctrlCorr->DonneConteneurTexte().DonneIterateurPhrases(phrase);
                if (!itPhrase.EstValide()) {
                    messages.emplace_back(kIterateurInvalide);
                } else {
                    // i runs over the words for the whole sentence and is not reset at each token.
                    // If the first token holds 1 word and the second holds 2, entry 0 takes the
                    // first token's interval and entries 1 and 2 both take the second's.
                    std::size_t i = 0;
                    // Two limits apply: the iterator must still belong to this sentence, since the
                    // following tokens are those of the next one, and i must stay inside the list
                    // of texts, which may be shorter than the words counted.
                    for (correcteur::incremental::IterateurAffichesTexte affiche = itPhrase.PremiereAffiche();
                         affiche.DonneIterateurPhrases() == itPhrase && i < simple.analysesMots.size(); ++affiche) {
                        correcteur::analyse::Intervalle<char> const intervalle =
                            analyse.DonneIntervalleCaracteres(affiche);
                        // A negative count is treated as zero, so such a token uses up no entry of
                        // the list.
                        int const nbMots = std::max(analyse.DonneNbMots(affiche.DonneNoJeton()), 0);
                        for (int m = 0; m < nbMots && i < simple.analysesMots.size(); ++m, ++i) {
                            simple.analysesMots[i].intervalle = intervalle;
                            simple.analysesMots[i].indexAffiche = static_cast<int64_t>(affiche.DonneIndexAffiche());
                        }
                    }
                }
            }
            infos.analyses.push_back(std::move(simple));
        }
        // The first message ends the walk, so analyses after the failing one are not tried.
        // Otherwise the walk stops after the last index: with 3 analyses, k = 2 gives 3 >= 3.
        if (!toutes || k + 1 >= infos.nbAnalyses || !messages.empty())
            break;
    }
    // Every analysis made current for printing is undone, also when a step
    // failed: the engine keeps the analysis the user had.
    if (toutes && (messages.empty() || courante != courantePremiere)) {
        if (std::optional<int> const r = ChangeAnalyseSiNecessaireSync(analyse, entree->second, phrase, idPhrase, jeton,
                                                                       courantePremiere, requete.id, true))
            courante = *r;
        else if (messages.empty())
            messages.emplace_back(kRetourImpossible);
    }
    // Read after the restoration, so that the word count and the tree index below describe the
    // analysis left current in the engine, not the last one printed.
    if (messages.empty())
        infos.nbMots = analyse.DonneStatsNbMots();
    if (messages.empty() && nombre > 0) {
        infos.noAnalyse = courante;
        infos.idArbre = analyse.DonneIndexGlobal(jeton, courante, entree->second);
    }
}

// ---- Personal data ----

void CorrecteurAsync::MajDicoPerso(actions::MajDicoPerso const &action, std::function<bool()> charge)
{
    // The loader is moved into the task, so the personal data are loaded there, in turn with the
    // other posted work, and not in the caller's call.
    Poste([this, action, charge = std::move(charge)] { MajDicoPersoSync(action, charge); });
}

namespace {

// Whether the change of the personal data concerns the sentence: one of its
// words is a changed entry, or its displayed text holds a changed written form
// as a whole word.
bool PhraseConcernee(Phrase const &phrase, ResAnalyse const *analyse, std::set<IdMot> const &ids,
                     std::optional<std::vector<nbk::ChaineN>> const &graphies)
{
    // The walk over the tokens is skipped when there is no changed entry to look for or no
    // analysis to read. In the latter case the sentence can still be concerned through its
    // displayed text, tested further down.
    if (!ids.empty() && analyse != nullptr) {
        for (int32_t jeton = 0; jeton < phrase.NbJetons(); ++jeton) {
            std::set<InfoMot *> mots;
            analyse->DonneLesMots(jeton, mots);
            for (InfoMot const *mot : mots) {
                if (mot == nullptr)
                    continue;
                IdMot niveau1;
                IdMot niveau0;
                // The same word is identified in two ways, with the flag set and not set, and
                // finding either one in the changed entries is enough. The second search is made
                // only when the two identifiers differ.
                mot->DonneIdentDicoEtNoMot(niveau1, true);
                mot->DonneIdentDicoEtNoMot(niveau0, false);
                if (ids.contains(niveau1) || (!(niveau1 == niveau0) && ids.contains(niveau0)))
                    return true;
            }
        }
    }
    // An absent list and an empty one come to the same answer: no written form to look for, so the
    // sentence is not concerned.
    if (!graphies)
        return false;
    auto const *impl = dynamic_cast<PhraseImpl const *>(&phrase);
    if (impl == nullptr)
        return false;
    std::optional<nbk::ChaineNAvecAttributs> const affiche = impl->DonneTexteAffiche();
    if (!affiche)
        return false;
    nbk::ChaineN const texte = affiche->Chaine();
    // Empty written forms are skipped, so they take no part in deciding whether the sentence must
    // be corrected again.
    for (nbk::ChaineN const &graphie : *graphies)
        if (!graphie.EstVide() && texte.ContientMotEntier(graphie, nullptr, 0, nbk::ChaineN::kMalgrayCasse))
            return true;
    return false;
}

} // namespace

// Loads the new personal data, then has corrected again only what the change can affect:
// everything when both indicators are set, otherwise the sentences that PhraseConcernee retains.
// Sentences are marked first and the text handed back to the engine after, in a single call
// whatever their number.
void CorrecteurAsync::MajDicoPersoSync(actions::MajDicoPerso const &action, std::function<bool()> const &charge)
{
    e->Compte(20);
    InterrompsLAnalyseSync();
    bool charge_ok = false;
    // A missing loader, a loader that returns false and one that throws are brought to the same
    // outcome, so no exception leaves the task from here.
    try {
        charge_ok = charge && charge();
    } catch (...) {
        charge_ok = false;
    }
    if (!charge_ok) {
        ErreurSync(std::string("MajDicoPerso: Le chargement des données personnelles a échoué."));
        return;
    }
    // The version goes up once the data are loaded, even if no sentence turns out to be concerned;
    // the event sent in that case carries the new number.
    uint32_t const version = ++e->versionDocument;
    bool relance = false;
    // Both indicators are needed for the full correction. With only one of them, the lists of
    // written forms and words decide, and with no list either, no sentence is marked.
    if (action.premierIndicateur && action.secondIndicateur) {
        e->ctrlCorr->ForceRecorrectionComplete();
        relance = true;
    } else if (action.chaines || action.mots) {
        std::set<IdMot> ids;
        if (action.mots && !action.mots->empty()) {
            if (InterfaceRovavo *rovavo = e->ctrlCorr->DonneInterfaceRovavo()) {
                for (UniChaine const &fragment : *action.mots) {
                    // The unique_ptr takes over the result, which is freed at each turn. A
                    // fragment that gives no word is left out, and the other fragments still
                    // count.
                    std::unique_ptr<InterfaceRovavo_MotResultat> mot(
                        rovavo->MotResultatAvecFragmentEncoday(fragment, nullptr, false, false));
                    if (mot)
                        ids.insert(mot->DonneIdMot());
                }
            }
        }
        CtrlCorr::Phrases phrases;
        e->ctrlCorr->DonnePhrases(phrases);
        for (std::shared_ptr<Phrase> const &phrase : phrases) {
            if (!phrase)
                continue;
            auto const entree = e->resultatsLibparlanceParPhrase.find(phrase->DonneUUID());
            // The pointer stays null for a sentence without a result, or with a result that has no
            // analysis yet; PhraseConcernee then compares only the displayed text.
            ResAnalyse const *analyse =
                entree != e->resultatsLibparlanceParPhrase.end() ? entree->second.analyse.get() : nullptr;
            if (PhraseConcernee(*phrase, analyse, ids, action.chaines)) {
                phrase->ForceRecorrection();
                relance = true;
            }
        }
    }
    // The same filtered text is submitted again, as only the personal data have changed. When
    // nothing was marked, a new-segmentation event announces the new version instead.
    if (relance) {
        e->ctrlCorr->PrendsTexteACorriger(e->texteFiltray, e->phrases);
    } else {
        evenements::NouveauDecoupage ev;
        ev.versionDocument = version;
        ModifierJournalEvenements([&ev](std::vector<Evenement> &j) { j.push_back(std::move(ev)); });
    }
    ReparsLAnalyseSync();
}

void CorrecteurAsync::PrevoirAjoutsDicoPersoAlertes(actions::PrevoirAjoutsDicoPersoAlertes const &action)
{
    Poste([this, action] { PrevoirAjoutsDicoPersoAlertesSync(action); });
}

namespace {

constexpr char kAlerteSurDeuxZones[] =
    "L’intervalle reçu pour générer le déclencheur d’une nouvelle alerte s’étend sur plus d’une zone.";
constexpr char kAlerteLongueurNegative[] =
    "L’intervalle reçu pour générer le déclencheur d’une nouvelle alerte a une longueur négative.";
constexpr char kAlerteLongueurNulle[] =
    "L’intervalle reçu pour générer le déclencheur d’une nouvelle alerte a une longueur nulle.";
constexpr char kAlerteDebutSurPlusieursPhrases[] =
    "Erreur interne: la borne inférieure de l’intervalle reçu est associée à plus d’une phrase.";
constexpr char kAlerteFinSurPlusieursPhrases[] = "Erreur interne: la borne supérieure de l’intervalle reçu (converti en "
                                                 "intervalle fermé) est associée à plus d’une phrase.";

// A word proposed once per request: its text, its language and the key of
// its dictionary word (an empty one without word information).
struct CleMotPropose {
    UniChaine texte;
    int32_t langue;
    CleComparaisonInfoMot cle;

    // Orders by text, then language, then word key, as std::set needs to find duplicates. Two
    // requests are the same only if all three agree: one text proposed in French and in English
    // stays two proposals.
    bool operator<(CleMotPropose const &autre) const
    {
        if (auto const c = texte <=> autre.texte; c != 0)
            return c < 0;
        if (langue != autre.langue)
            return langue < autre.langue;
        return cle < autre.cle;
    }
};

CleComparaisonInfoMot CleDuMot(InfoMot const *mot, bool sansGraphie)
{
    // Requests without word information share one key, so for them the text and the language alone
    // decide what is a duplicate.
    if (mot == nullptr)
        return CleComparaisonInfoMot(nbk::ChaineN(), 0);
    IdMot id;
    mot->DonneIdentDicoEtNoMot(id, sansGraphie);
    return CleComparaisonInfoMot(id.mot, id.no);
}

} // namespace

// Handles each request on its own: one that cannot be located is passed over in silence, while a
// badly formed one adds a message and lets the loop go on. A single message is enough to drop all
// the proposals at the end, and all the messages are then reported together.
void CorrecteurAsync::PrevoirAjoutsDicoPersoAlertesSync(actions::PrevoirAjoutsDicoPersoAlertes const &action)
{
    InterfaceRovavo *rovavo = e->ctrlCorr ? e->ctrlCorr->DonneInterfaceRovavo() : nullptr;
    e->Compte(23);
    std::vector<std::string> erreurs;
    std::vector<AjoutDicoPersoAlertesProposay> ajouts;
    std::set<CleMotPropose> vus;
    eLangue const langueLocale = e->contextePerso->DonneLocale().Langue();
    for (AjoutDicoPersoAlertesDemanday const &demande : action.demandes) {
        int32_t const debutDoc = demande.intervalle.first.position;
        int32_t const finDoc = demande.intervalle.second.position;
        auto const debut =
            debutDoc < 0 ? std::nullopt : DonnePositionDansZone(static_cast<uint32_t>(debutDoc), e->bornesZones);
        auto const fin = finDoc < 0 ? std::nullopt : DonnePositionDansZone(static_cast<uint32_t>(finDoc), e->bornesZones);
        // A bound in no zone (a gap between two, past the end) is no request.
        if (!debut || !fin)
            continue;
        // The zones are compared first because the offsets are relative to their own zone;
        // comparing the offsets of two different zones would mean nothing.
        if (debut->first != fin->first) {
            erreurs.emplace_back(kAlerteSurDeuxZones);
            continue;
        }
        if (fin->second < debut->second) {
            erreurs.emplace_back(kAlerteLongueurNegative);
            continue;
        }
        if (fin->second == debut->second) {
            erreurs.emplace_back(kAlerteLongueurNulle);
            continue;
        }
        uint32_t const zone = debut->first;
        int32_t const a = static_cast<int32_t>(debut->second);
        // The upper bound received is exclusive, and z is the last character included. For offsets
        // 10 to 14, a is 10 and z is 13. The length tests above ensure that z is not below a.
        int32_t const z = static_cast<int32_t>(fin->second) - 1;
        if (zone >= e->texteFiltray.Zones.size())
            continue;
        std::u16string_view const zoneTexte = e->texteFiltray.Zones[zone].Texte.Chaine().Prete();
        // Both ends are brought back within the zone's text, because substr throws when its start
        // is past the end. A start beyond the text thus gives an empty string instead of an
        // exception.
        std::size_t const d = std::min<std::size_t>(static_cast<std::size_t>(a), zoneTexte.size());
        std::size_t const f = std::min<std::size_t>(static_cast<std::size_t>(z) + 1, zoneTexte.size());
        UniChaine const texte{zoneTexte.substr(d, f - d)};

        InfoMot const *infoMot = nullptr;
        eLangue langue = eLangue::Invalide;
        bool sansGraphie = true;
        std::set<Phrase *> const aDebut =
            e->ctrlCorr ? e->ctrlCorr->DonnePhrasesDansIntervalle(static_cast<int32_t>(zone), a, a) : std::set<Phrase *>{};
        std::set<Phrase *> const aFin =
            e->ctrlCorr ? e->ctrlCorr->DonnePhrasesDansIntervalle(static_cast<int32_t>(zone), z, z) : std::set<Phrase *>{};
        if (aDebut.size() > 1) {
            erreurs.emplace_back(kAlerteDebutSurPlusieursPhrases);
            continue;
        }
        if (aFin.size() > 1) {
            erreurs.emplace_back(kAlerteFinSurPlusieursPhrases);
            continue;
        }
        // Word information is sought only if both ends fall in the same sentence. Otherwise the
        // selected text alone becomes the trigger, with the language of the locale.
        if (aDebut.size() == 1 && aFin.size() == 1 && (*aDebut.begin())->DonneUUID() == (*aFin.begin())->DonneUUID()) {
            Phrase const *phrase = *aDebut.begin();
            auto const entree = e->resultatsLibparlanceParPhrase.find(phrase->DonneUUID());
            auto const *impl = dynamic_cast<PhraseImpl const *>(phrase);
            if (entree != e->resultatsLibparlanceParPhrase.end() && entree->second.analyse && impl != nullptr) {
                ResAnalyse const &analyse = *entree->second.analyse;
                int32_t const v = impl->DonneNoJetonSelonPosDansTexteur(a);
                int32_t const w = impl->DonneNoJetonSelonPosDansTexteur(z);
                if (v >= 0 && v < phrase->NbJetons()) {
                    int premier = -1;
                    int dernier = -1;
                    // premier and dernier receive the first and last tokens of the word. If the
                    // word covers tokens 3 to 4 and the selection runs from 3 to 5, dernier is
                    // less than w and the word is dropped. The language of the token is still
                    // used.
                    infoMot = analyse.DonneInfoMot(v, 0, &premier, &dernier);
                    // The word must cover the whole interval, or the trigger
                    // is the text as the user selected it.
                    if (infoMot != nullptr && (premier > v || dernier < w))
                        infoMot = nullptr;
                    langue = analyse.DonneLangueJeton(v);
                    // A choice of -1 means that no written form was chosen for the token. The flag
                    // goes both into the key that detects duplicates and into the word result
                    // built below.
                    sansGraphie = analyse.DonneChoixGraphie(v) == -1;
                }
            }
        }
        // Covers the selections without a token as well as tokens in some other language, before
        // the language becomes part of the key.
        if (langue != eLangue::Francais && langue != eLangue::Anglais)
            langue = langueLocale;
        if (!vus.insert(CleMotPropose{texte, static_cast<int32_t>(langue), CleDuMot(infoMot, sansGraphie)}).second)
            continue;
        AjoutDicoPersoAlertesProposay ajout;
        // The proposal is in English or in French, nothing else: a locale in a third language ends
        // up as French.
        ajout.langue = langue == eLangue::Anglais ? eLangue::Anglais : eLangue::Francais;
        std::unique_ptr<InterfaceRovavo_MotResultat> resultat;
        // The cast gives null for a null infoMot, so one test covers both a missing word and a
        // word of another class. Without a result, the trigger falls back on the plain text.
        if (auto const *motImpl = dynamic_cast<InfoMotImpl const *>(infoMot); motImpl != nullptr && rovavo != nullptr)
            resultat.reset(motImpl->DonneMotResultat(rovavo, texte, sansGraphie, false, false, false));
        if (resultat) {
            dicoperso::RefMot ref;
            ref.fragment = resultat->DonneFragmentEncoday(false);
            ref.graphie = nbk::ChaineN(resultat->ChaineMot());
            ref.chaineCategorie = resultat->ChaineCateg();
            ajout.declencheur = std::move(ref);
        } else {
            ajout.declencheur = nbk::ChaineN(texte);
        }
        ajouts.push_back(std::move(ajout));
    }
    if (!erreurs.empty()) {
        ErreurSync(erreurs);
        return;
    }
    evenements::PropositionAjoutsDicoPersoAlertes ev;
    ev.ajouts = std::move(ajouts);
    ModifierJournalEvenements([&ev](std::vector<Evenement> &j) { j.push_back(std::move(ev)); });
}

void CorrecteurAsync::PrevoirAjoutsDicoPerso(actions::PrevoirAjoutsDicoPerso const &action)
{
    Poste([this, action] { PrevoirAjoutsDicoPersoSync(action); });
}

namespace {

constexpr char kMotSurDeuxZones[] =
    "L’intervalle reçu pour générer les détails d’un nouveau mot s’étend sur plus d’une zone.";
constexpr char kMotLongueurNegative[] =
    "L’intervalle reçu pour générer les détails d’un nouveau mot a une longueur négative.";
constexpr char kMotLongueurNulle[] = "L’intervalle reçu pour générer les détails d’un nouveau mot a une longueur nulle.";

} // namespace

// Finds each word through its detection if possible, otherwise through its interval, then has the
// dictionary controller build the entries in a temporary dictionary, from which their details are
// read. As for the alerts, one message cancels the whole request, and this is decided before any
// dictionary is created.
void CorrecteurAsync::PrevoirAjoutsDicoPersoSync(actions::PrevoirAjoutsDicoPerso const &action)
{
    e->Compte(22);
    std::vector<std::string> erreurs;
    nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> mots;
    std::set<CleMotPropose> vus;
    eLangue const langueLocale = e->contextePerso->DonneLocale().Langue();
    CtrlDicoPerso &ctrl = e->contextePerso->DonneCtrlDicoPerso();
    for (AjoutDicoPersoDemanday const &demande : action.demandes) {
        // Stays empty until the word is located, and so serves as the test for both the fallback
        // on the interval and the rejection of the request.
        std::optional<UniChaine> texte;
        InfoMot const *infoMot = nullptr;
        eLangue langue = eLangue::Invalide;
        bool sansGraphie = true;
        // The detection gives its token directly, without going through positions. If the
        // sentence, its analysis or the detection is no longer found, texte stays empty and the
        // interval, when there is one, is tried.
        if (demande.idDetection) {
            auto const it = e->resultatsLibparlanceParPhrase.find(demande.idPhrase);
            if (it != e->resultatsLibparlanceParPhrase.end() && it->second.analyse) {
                auto const entree = it->second.detections.find(*demande.idDetection);
                if (entree != it->second.detections.end()) {
                    ResAnalyse const &analyse = *it->second.analyse;
                    int const s = entree->second.noJeton;
                    texte = analyse.DonneGraphie(s);
                    infoMot = analyse.DonneInfoMot(s, 0, nullptr, nullptr);
                    langue = analyse.DonneLangueJeton(s);
                    sansGraphie = analyse.DonneChoixGraphie(s) == -1;
                }
            }
        }
        if (!texte && demande.intervalle) {
            int32_t const debutDoc = demande.intervalle->first.position;
            int32_t const finDoc = demande.intervalle->second.position;
            auto const debut =
                debutDoc < 0 ? std::nullopt : DonnePositionDansZone(static_cast<uint32_t>(debutDoc), e->bornesZones);
            auto const fin =
                finDoc < 0 ? std::nullopt : DonnePositionDansZone(static_cast<uint32_t>(finDoc), e->bornesZones);
            // If a bound lies in no zone, no message is added: texte stays empty and the request
            // is passed over further down.
            if (debut && fin) {
                if (debut->first != fin->first) {
                    erreurs.emplace_back(kMotSurDeuxZones);
                    continue;
                }
                if (fin->second < debut->second) {
                    erreurs.emplace_back(kMotLongueurNegative);
                    continue;
                }
                if (fin->second == debut->second) {
                    erreurs.emplace_back(kMotLongueurNulle);
                    continue;
                }
                auto const [zone, offsetDebut] = *debut;
                uint32_t const offsetFin = fin->second;
                if (zone >= e->texteFiltray.Zones.size())
                    continue;
                std::u16string_view const zoneTexte = e->texteFiltray.Zones[zone].Texte.Chaine().Prete();
                std::size_t const d = std::min<std::size_t>(offsetDebut, zoneTexte.size());
                std::size_t const f = std::min<std::size_t>(offsetFin, zoneTexte.size());
                texte = UniChaine{zoneTexte.substr(d, f - d)};
                // Only the start of the interval is used to find the sentence and the token, and
                // the word is not required to cover the selection, contrary to the alerts. The
                // shared_ptr keeps the sentence alive while impl points to it.
                std::shared_ptr<Phrase> const phrase =
                    e->ctrlCorr ? e->ctrlCorr->DonnePhrasePourPosition(static_cast<int32_t>(zone),
                                                                       static_cast<int32_t>(offsetDebut), false)
                                : nullptr;
                auto const *impl = dynamic_cast<PhraseImpl const *>(phrase.get());
                // A null sentence gives a null impl, so this test also protects the uses of phrase
                // below.
                if (impl != nullptr) {
                    auto const entree = e->resultatsLibparlanceParPhrase.find(phrase->DonneUUID());
                    int32_t const v = impl->DonneNoJetonSelonPosDansTexteur(static_cast<int32_t>(offsetDebut));
                    if (entree != e->resultatsLibparlanceParPhrase.end() && entree->second.analyse && v >= 0 &&
                        v < phrase->NbJetons()) {
                        ResAnalyse const &analyse = *entree->second.analyse;
                        infoMot = analyse.DonneInfoMot(v, 0, nullptr, nullptr);
                        langue = analyse.DonneLangueJeton(v);
                        sansGraphie = analyse.DonneChoixGraphie(v) == -1;
                    }
                }
            }
        }
        // Nothing located: no request.
        if (!texte)
            continue;
        if (langue != eLangue::Francais && langue != eLangue::Anglais)
            langue = langueLocale;
        rdico::MotPourAjoutDuCorrecteur mot(*texte, langue, infoMot);
        // When the controller refuses the addition based on the word information, the word is
        // built again from its text alone. infoMot is cleared as well, so that the key matches
        // what is really proposed: the same text sent twice, once refused here and once without
        // information, gives one proposal.
        if (infoMot != nullptr && !ctrl.PermetAjoutViaInfoMot(mot)) {
            mot = rdico::MotPourAjoutDuCorrecteur(*texte, langue, nullptr);
            infoMot = nullptr;
        }
        if (!vus.insert(CleMotPropose{*texte, static_cast<int32_t>(langue), CleDuMot(infoMot, sansGraphie)}).second)
            continue;
        mots.Ajoute(std::move(mot));
    }
    if (!erreurs.empty()) {
        ErreurSync(erreurs);
        return;
    }
    std::vector<AjoutDicoPersoProposay> ajouts;
    // Without any word to propose, neither the locks nor the temporary dictionary are needed, and
    // the event goes out with an empty list.
    if (mots.Taille() > 0) {
        // The user's personal data are shared with the services and the other
        // sessions of the context: the temporary dictionary lives under both
        // locks, so that no service lists it and no session writes meanwhile.
        std::unique_lock<std::mutex> const verrouServices = serviceslexicaux::VerrouilleContexte(*e->contextePerso);
        std::lock_guard const verrouSessions(VerrouContextesPartages());
        // A new UUID in the name keeps the temporary dictionary distinct from one made for another
        // request.
        UniChaine const nom(std::string("Dictionnaire interne temporaire du correcteur - ") +
                                libquorvel::TexteUuid(libquorvel::NouvelUuid()),
                            UniChaine::kCodageUTF8);
        dicoperso::FonctionJournal const journal = e->loggeur.erreur;
        std::optional<nbk::ChaineN> const id =
            dicoperso::Creer(e->trace, *e->contextePerso, nom, journal, dicoperso::TypeDicoMots);
        // If the dictionary cannot be created, the list of proposals stays empty and the event is
        // still sent.
        if (id) {
            nbk::ListeC<CtrlDicoPerso::MotModifiableDicoPerso> const nouveaux = ctrl.NouveauxMots(mots, *id);
            for (CtrlDicoPerso::MotModifiableDicoPerso const &nouveau : nouveaux) {
                // The details have to be read before the dictionary is forgotten below, since they
                // are asked for from the words just created in it. A word whose details cannot be
                // obtained is left out without stopping the others.
                std::optional<dicoperso::DetailMot> detail = dicoperso::DonneDetailMot(e->trace, nouveau, journal);
                if (!detail)
                    continue;
                AjoutDicoPersoProposay ajout;
                ajout.detailMot = std::move(*detail);
                ajout.chaineCategorie = nouveau.ChaineCateg(*e->contextePerso, 5);
                ajouts.push_back(std::move(ajout));
            }
            // Forgotten rather than deleted: the online account never knew
            // this dictionary, so no deletion may be left for it to receive.
            if (!dicoperso::Oublier(*e->contextePerso, *id, journal, dicoperso::MasqueDicoMots) && journal)
                journal(e->trace, "PrevoirAjoutsDicoPerso: Le dictionnaire temporaire n'a pas pu être supprimé.");
        }
    }
    evenements::PropositionAjoutsDicoPerso ev;
    ev.ajouts = std::move(ajouts);
    ModifierJournalEvenements([&ev](std::vector<Evenement> &j) { j.push_back(std::move(ev)); });
}

} // namespace correcteur::async
