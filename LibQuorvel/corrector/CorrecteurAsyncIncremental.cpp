// The incremental computations of a session: the finished analyses queued by
// the analyses, the pass that turns them into events and lets the text
// container do its text-wide work, and the container's callbacks.

#include <cmath>

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/corrector/CorrecteurAsync_p.h"
#include "LibQuorvel/corrector/Identifiants.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/results/ResAnalyseSegment.h"

namespace asio = boost::asio;

namespace correcteur::async {

using correcteur::analyse::ResultatsAnalyseComplets;

namespace {

// Runs the pass on the strand of the incremental computations, then returns to the thread pool
// before reporting a failure. The current strand recorded in the state is switched before each
// hop, so it already names the destination when the coroutine gets there.
Attente TacheCalculsIncrementaux(CorrecteurAsyncOrchestrateur::Impl *o,
                                 CorrecteurAsync::Etat *e, std::function<void()> passe,
                                 std::function<void(std::exception_ptr)> echec)
{
    e->filCourant.store(&o->filCalculsIncrementaux, std::memory_order_release);
    co_await asio::dispatch(o->filCalculsIncrementaux, asio::use_awaitable);
    std::exception_ptr erreur;
    try {
        passe();
    } catch (...) {
        // The state must not stay EnCours: nothing would ever hand the pass
        // out again, nor send the end of analysis.
        int32_t attendu = kEnCours;
        // The exchange succeeds only if the state is still EnCours; a state already moved on by
        // the pass, for instance back to kAFaire, is left as it is.
        e->etatCalculsIncrementaux.compare_exchange_strong(attendu, kAucun);
        // A coroutine may not use co_await inside a catch block, so the exception is kept here and
        // reported after the hop back to the pool.
        erreur = std::current_exception();
    }
    e->filCourant.store(&o->filSequentiel, std::memory_order_release);
    co_await asio::post(o->bassinFils.get_executor(), asio::use_awaitable);
    if (erreur)
        echec(erreur);
}

// The kinds of detection held back while the prism detections are not sent.
bool EstRetenue(correcteur::analyse::Detection const &d)
{
    // These are positions in the variant's list of alternatives. Inserting or reordering a kind
    // before the last of them silently changes which detections are held back.
    std::size_t const genre = d.genre.index();
    return genre == 7 || genre == 9 || genre == 10;
}

// The engine counts a sentence's positions from the start of its zone; the
// protocol counts them from the start of the sentence, so that they stay true
// when an edit earlier in the zone moves the sentence without analysing it again.
void RameneAuDebutDePhrase(correcteur::analyse::ResultatsAnalyseInterface &r, int32_t debut)
{
    // With a sentence starting at 120 in its zone, a detection at 125 to 131 becomes 5 to 11. A
    // sentence at 0 needs no shift. The shift is applied in place, so it must run once per result:
    // a second call would subtract the start again.
    if (debut == 0)
        return;
    auto const ramene = [debut](correcteur::analyse::Intervalle<char> &i) {
        i.borneDebut -= debut;
        i.borneFin -= debut;
    };
    auto const rameneExtraits = [debut](std::vector<correcteur::analyse::Extrait> &extraits) {
        for (correcteur::analyse::Extrait &x : extraits) {
            x.borneDebut -= debut;
            x.borneFin -= debut;
        }
    };
    for (correcteur::analyse::Detection &d : r.detections) {
        ramene(d.intervalle);
        std::visit(
            [&](auto &g) {
                // The kind of detection decides at compile time: extracts held directly are
                // shifted, extracts behind a pointer or optional are shifted if present, and a
                // kind without extracts is left alone.
                if constexpr (requires { g.extraits.begin(); })
                    rameneExtraits(g.extraits);
                else if constexpr (requires { g.extraits->begin(); })
                    if (g.extraits)
                        rameneExtraits(*g.extraits);
            },
            d.genre);
    }
    for (correcteur::analyse::Correction &c : r.corrections)
        ramene(c.intervalle);
    for (correcteur::analyse::Segment &g : r.segments)
        ramene(g.intervalle);
    for (correcteur::analyse::Intervalle<char> &i : r.intervallesLangueEtrangere)
        ramene(i);
}

} // namespace

// Gives the text used as the key of the ignored detections, both when one is recorded and when a
// new analysis is checked. A sentence that is not a PhraseImpl falls back on its ordinary text.
nbk::ChaineN TexteSansBlancs(Phrase const &phrase)
{
    if (auto const *impl = dynamic_cast<PhraseImpl const *>(&phrase))
        return impl->DonneTexteTexteur(false);
    return phrase.DonneTexteTexteur();
}

bool EstIgnoreePourTypeErreur(CtrlCorr const &ctrl, int32_t debut, int32_t fin, nbk::ChaineN const &textePhrase,
                              correcteur::analyse::TypeErreur type)
{
    using correcteur::analyse::Volet;
    Volet const volet = ResAnalyseImpl::DonneVolet(type);
    // The panes whose detections the user may ignore: neither the e-mail
    // check nor the panes past inclusivity.
    int32_t const v = static_cast<int32_t>(volet);
    // Outside panes 0 to 7, and for Vigimel within them, the answer is no without consulting the
    // engine's list.
    if (v < 0 || v > 7 || volet == Volet::Vigimel)
        return false;
    // A type that maps to no prism can't have been recorded by IgnorerDetectionSync, which needs
    // one too, so it is never reported as ignored.
    std::optional<IdPrisme> const prisme = ResAnalyseImpl::DonneFiltrePourTypeErreur(type);
    return prisme && ctrl.EstDetectionIgnoree(DetectionIgnoree(debut, fin, *prisme), textePhrase);
}

// A prism detection is looked up by its own filter, any other kind by the prism that its error
// type maps to. The bounds must already be counted from the start of the sentence, as those of the
// recorded entries are.
bool EstIgnoree(CtrlCorr const &ctrl, correcteur::analyse::Detection const &d, nbk::ChaineN const &textePhrase)
{
    using namespace correcteur::analyse;
    int32_t const debut = d.intervalle.borneDebut;
    int32_t const fin = d.intervalle.borneFin;
    if (auto const *prisme = std::get_if<DetectionPrisme>(&d.genre)) {
        Filtre const *filtre = ::Prisme::FiltreAvecIdUnique(prisme->identPrisme);
        return filtre != nullptr && ctrl.EstDetectionIgnoree(DetectionIgnoree(debut, fin, filtre->DonneId()), textePhrase);
    }
    TypeErreur const type = std::visit(
        [](auto const &g) -> TypeErreur {
            // An alert is given a fixed type here instead of reading one. The DetectionPrisme
            // branch is never reached, since that case has returned above, but std::visit needs a
            // branch that compiles for every alternative.
            if constexpr (std::is_same_v<std::decay_t<decltype(g)>, DetectionAlerte>)
                return TypeErreur{5};
            else if constexpr (std::is_same_v<std::decay_t<decltype(g)>, DetectionPrisme>)
                return TypeErreur{};
            else
                return g.type;
        },
        d.genre);
    return EstIgnoreePourTypeErreur(ctrl, debut, fin, textePhrase, type);
}

CorrecteurAsyncOrchestrateur::TacheParallele CorrecteurAsyncHelper::DonneTacheCalculsIncrementaux(CorrecteurAsync *c)
{
    CorrecteurAsyncOrchestrateur::Impl *o = c->d.get();
    CorrecteurAsync::Etat *e = c->e.get();
    return [c, o, e](AnalyseurML *) {
        // The three steps run in this order because the last one may send the end of analysis; the
        // statistics and language events are therefore journalled before it.
        return TacheCalculsIncrementaux(
            o, e,
            [c] {
                c->AjusterStatistiquesAnalyseSync();
                c->EnvoieMajLanguesSync();
                c->TraitementsIncrementauxSync();
            },
            [c](std::exception_ptr erreur) { c->RapporteEchec(std::move(erreur)); });
    };
}

correcteur::incremental::ConteneurTexte::CallbackNouvelleAnalyse
CorrecteurAsyncHelper::DonneCallbackNouvelleAnalyse(CorrecteurAsync *c)
{
    // Delivers one finished analysis to the queue without touching the journal or the sentence
    // map; TraitementsIncrementauxSync does that later. A null result, or one that arrives while
    // the session is closing, is dropped.
    return [c](Phrase *phrase, std::shared_ptr<ResAnalyse> const &resultat) {
        CorrecteurAsync::Etat &e = *c->e;
        if (e.enFermeture.load() || !resultat)
            return;
        ResultatsAnalyseComplets complets = resultat->DonneAnalysePhrase();
        // The shared pointer keeps the analysis alive while it waits in the queue and afterwards
        // in the map of results.
        complets.libparlance.analyse = resultat;
        uint32_t const langues = phrase != nullptr ? phrase->DonneLangues() : 0;
        {
            std::lock_guard l(e.verrouResultatsLocaux);
            e.resultatsLocauxEnAttente.push_back(std::move(complets));
            // The languages are bit flags: 2 is counted as French, 4 as English, and 6, which is 4
            // + 2, as multilingual. Everything else, including the 0 used for a null sentence,
            // goes to the other counter.
            switch (langues) {
            case 4: ++e.analysesEN; break;
            case 2: ++e.analysesFR; break;
            case 6: ++e.analysesML; break;
            default: ++e.analysesAutres; break;
            }
        }
        // The result is queued before the state is raised. If a pass is running the exchange
        // fails, which is fine: that pass looks at the queue again under the lock before it gives
        // up its state.
        int32_t attendu = kAucun;
        e.etatCalculsIncrementaux.compare_exchange_strong(attendu, kAFaire);
    };
}

// One pass has three stages: integrate the queued analyses, let the container work sentence by
// sentence within a time budget, then either ask for another pass or close. Integration comes
// first because the container only accepts sentences whose results are in the map.
void CorrecteurAsync::TraitementsIncrementauxSync()
{
    correcteur::incremental::ConteneurTexte &conteneur = e->ctrlCorr->DonneConteneurTexte();
    bool const envoi = e->envoiDetectionsPrismes;
    bool const logique = e->prismeLogiqueAffichay;
    {
        std::lock_guard l(e->verrouResultatsLocaux);
        if (!e->resultatsLocauxEnAttente.empty())
            ModifierJournalEvenements([&](std::vector<Evenement> &journal) {
                // One event collects the global detections of the whole batch. It is pushed after
                // the loop, so it follows the events of the sentences it may refer to, and it is
                // left out when empty.
                evenements::NouvellesDetectionsGlobales enAttente;
                enAttente.typeDetections = 6;
                for (ResultatsAnalyseComplets &r : e->resultatsLocauxEnAttente)
                    CorrecteurAsyncHelper::Integre(*this, r, journal, enAttente, envoi, logique);
                e->resultatsLocauxEnAttente.clear();
                if (!enAttente.detections.empty())
                    journal.push_back(std::move(enAttente));
            });
    }
    // Ticks are 100 ns each, so the limit of 1,000,000 below is 100 ms. It is checked after each
    // sentence, so a pass always advances by at least one when work is accepted, and a single long
    // sentence can exceed the budget.
    int64_t const debut = libquorvel::Ticks100ns();
    // Only a sentence whose analysis was integrated, and whose neighbours no
    // worker prepares any more: after an edit the new sentences around an
    // unchanged one are tokenised while the unchanged one may come in.
    auto const accepte = [this](Phrase const *p) {
        return p != nullptr && e->resultatsLibparlanceParPhrase.contains(p->DonneUUID()) &&
               CorrecteurAsyncHelper::VoisinsPrepares(p);
    };
    while (conteneur.EffectueTravailIncrementalSurUnePhrase(accepte)) {
        if (libquorvel::Ticks100ns() - debut >= 1'000'000) {
            // Out of time with work possibly left: the state goes back to kAFaire so that the pass
            // is handed out again, and the end of analysis is not sent yet.
            int32_t attendu = kEnCours;
            e->etatCalculsIncrementaux.compare_exchange_strong(attendu, kAFaire);
            return;
        }
    }
    {
        // The queue test and the state change share the lock under which analyses are queued. A
        // result queued before this point is seen and gives kAFaire; one queued after it finds
        // kAucun and raises the state itself. Without the lock, a result arriving between the test
        // and the change could wait with no pass to take it.
        std::lock_guard l(e->verrouResultatsLocaux);
        int32_t attendu = kEnCours;
        e->etatCalculsIncrementaux.compare_exchange_strong(attendu,
                                                           e->resultatsLocauxEnAttente.empty() ? kAucun : kAFaire);
    }
    EnvoieFinAnalyseSync();
}

bool CorrecteurAsyncHelper::VoisinsPrepares(Phrase const *phrase)
{
    if (phrase == nullptr)
        return false;
    // A neighbour still to prepare delivers its own analysis after its
    // preparation is done, and that delivery runs the pass again: the
    // sentence held back here comes in then.
    for (Phrase const *voisine : {phrase->DonnePhrasePrec(), phrase->DonnePhraseSuiv()}) {
        // At either end of the text the neighbour is null, the cast gives null, and the missing
        // neighbour counts as prepared.
        auto const *impl = dynamic_cast<PhraseImpl const *>(voisine);
        if (impl != nullptr && !impl->TacheEstCompletee(eTacheDetectionLangue))
            return false;
    }
    return true;
}

// Integrates one analysis: stores the engine's results, corrects the positions, marks the ignored
// detections, then journals the sentence in one of three forms. The caller holds the lock on the
// queue and supplies the journal, so this function must not take that lock again.
void CorrecteurAsyncHelper::Integre(CorrecteurAsync &c, ResultatsAnalyseComplets &r, std::vector<Evenement> &journal,
                                    evenements::NouvellesDetectionsGlobales &enAttente, bool envoi, bool logique)
{
    CorrecteurAsync::Etat &e = *c.e;
    boost::uuids::uuid const id = r.interface.idPhrase;
    // This event is pushed ahead of the analysis event of the same sentence, and only when there
    // is an exclusion or a kept blank to report.
    if (!r.normalisation.exclusions.empty() || r.normalisation.indexBlancConservay) {
        evenements::Normalisation n;
        n.idPhrase = id;
        n.resultats = r.normalisation;
        journal.push_back(std::move(n));
    }
    // A new analysis of a sentence replaces the earlier one. From here on the sentence passes the
    // first test of the accepte filter in TraitementsIncrementauxSync.
    e.resultatsLibparlanceParPhrase.insert_or_assign(id, r.libparlance);
    std::shared_ptr<ResAnalyse> const &analyse = r.libparlance.analyse;
    // The shift must precede the ignored check below: the recorded intervals come from the client,
    // which counts from the start of the sentence. With zone positions, a sentence not at the
    // start of its zone would match none of its entries.
    if (analyse && analyse->DonnePhrase() != nullptr)
        RameneAuDebutDePhrase(r.interface, analyse->DonnePhrase()->DonneDebutPhDsTexteur());
    if (analyse && analyse->DonnePhrase() != nullptr) {
        // The engine keys the ignored detections by the sentence's text
        // without its trailing blanks: the same text as IgnorerDetection's.
        nbk::ChaineN const texte = TexteSansBlancs(*analyse->DonnePhrase());
        for (correcteur::analyse::Detection &d : r.interface.detections)
            d.ignorer = EstIgnoree(*e.ctrlCorr, d, texte);
    }
    if (envoi && e.analyseSimplifiee) {
        evenements::AnalyseLocaleSimple simple;
        simple.idPhrase = id;
        simple.resultats = DonneResultatsAnalyseSimplifiee(c, r.interface, analyse ? analyse->DonnePhrase() : nullptr);
        journal.push_back(std::move(simple));
    } else if (envoi) {
        evenements::AnalyseLocale locale;
        locale.idPhrase = id;
        locale.resultats = r.interface;
        journal.push_back(std::move(locale));
    } else {
        // Prism detections are not being sent, so the results are split: the client gets a copy
        // without the held kinds, and those wait in the state under the sentence's id. The
        // original results are left untouched.
        correcteur::analyse::ResultatsAnalyseInterface reduite = r.interface;
        correcteur::analyse::ResultatsAnalyseInterfaceComplementaires retenue;
        retenue.idPhrase = id;
        std::set<int32_t> idsRetenus;
        reduite.detections.clear();
        for (correcteur::analyse::Detection const &d : r.interface.detections) {
            if (EstRetenue(d)) {
                retenue.detections.push_back(d);
                idsRetenus.insert(d.id);
            } else {
                reduite.detections.push_back(d);
            }
        }
        // Each tree is split by detection id. If a tree lists 3, 4 and 5 and only 4 is held back,
        // the sent tree keeps 3 and 5 and the retained one gets 4. A retained tree is created even
        // when it has nothing to hold, so both lists have the same length and order.
        for (std::size_t i = 0; i < reduite.arbres.size(); ++i) {
            correcteur::analyse::Arbre &arbre = reduite.arbres[i];
            correcteur::analyse::Arbre retenu;
            retenu.id = arbre.id;
            std::vector<int32_t> gardes;
            for (int32_t d : arbre.detections)
                (idsRetenus.contains(d) ? retenu.detections : gardes).push_back(d);
            arbre.detections = std::move(gardes);
            retenue.arbres.push_back(std::move(retenu));
        }
        if (!retenue.detections.empty())
            e.detectionsComplementairesEnAttente.insert_or_assign(id, std::move(retenue));
        evenements::AnalyseLocale locale;
        locale.idPhrase = id;
        locale.resultats = std::move(reduite);
        journal.push_back(std::move(locale));
    }
    // The quotation context adds what this analysis completes to the batch's shared event, not to
    // an event of the sentence.
    if (logique && analyse)
        e.contexteEntreGuillemets.PrendsResAnalyseAJour(analyse, enAttente.detections);
}

std::function<correcteur::analyse::ResultatsAnalyseLibparlance const &(boost::uuids::uuid const &)>
CorrecteurAsyncHelper::DonneFoncteurDonneResultatsLibparlance(CorrecteurAsync *c)
{
    // The functor returns a reference, hence the static empty value for unknown ids. A reference
    // to an entry is good only until NouveauDecoupage erases the sentence, and its content changes
    // when Integre stores a newer analysis.
    return [c](boost::uuids::uuid const &id) -> correcteur::analyse::ResultatsAnalyseLibparlance const & {
        // A sentence with no entry has empty results.
        static correcteur::analyse::ResultatsAnalyseLibparlance const vide;
        auto const &m = c->e->resultatsLibparlanceParPhrase;
        auto const it = m.find(id);
        return it != m.end() ? it->second : vide;
    };
}

// ---- The container's callbacks ----

correcteur::incremental::ConteneurTexte::CallbackNouveauDecoupage
CorrecteurAsyncHelper::DonneCallbackNouveauDecoupage(CorrecteurAsync *c)
{
    return [c](std::vector<Phrase *> const &supprimees, std::vector<Phrase *> const &nouvelles,
               std::vector<Phrase *> const &touchees) { NouveauDecoupage(*c, supprimees, nouvelles, touchees); };
}

// Receives the removed, the new and the touched sentences, in that order. It first forgets
// everything kept about the removed ones, then announces the new layout as a list sorted by
// position.
void CorrecteurAsyncHelper::NouveauDecoupage(CorrecteurAsync &c, std::vector<Phrase *> const &a,
                                             std::vector<Phrase *> const &b, std::vector<Phrase *> const &cc)
{
    CorrecteurAsync::Etat &e = *c.e;
    uint32_t const version = e.versionDocument.load();
    // Read once before the loop: when the quotation context is empty no detection can refer to a
    // removed sentence, and the set of ids need not be built.
    bool const guillemetsVides = e.contexteEntreGuillemets.EstVide();
    std::set<boost::uuids::uuid> s;
    std::vector<Uuid> suppressions;
    for (Phrase *p : a) {
        boost::uuids::uuid const id = p->DonneUUID();
        suppressions.push_back(id);
        e.resultatsLibparlanceParPhrase.erase(id);
        e.detectionsComplementairesEnAttente.erase(id);
        e.correctionsFaites.erase(id);
        if (!guillemetsVides)
            s.insert(id);
    }
    if (!s.empty()) {
        std::vector<boost::uuids::uuid> aSupprimer;
        // Global detections that relied on a removed sentence are returned here. Their removal is
        // journalled before the new layout, while the client still has the sentences they refer
        // to.
        e.contexteEntreGuillemets.SupprimeReferencesAuxPhrases(s, aSupprimer);
        if (!aSupprimer.empty()) {
            evenements::SuppressionDetectionsGlobales ev;
            ev.typeDetections = 6;
            ev.detections = std::move(aSupprimer);
            Journalise(c, std::move(ev));
        }
    }
    // Positions are given in the document, by adding the start of the zone to the sentence's place
    // in it. With a zone at 1000, a sentence at 40 and 25 characters without trailing blanks, the
    // result is 1040 to 1065. If the zone has no known bounds, the start stays 0.
    auto const entree = [&e](Phrase *p) {
        PhraseAnnoncee annoncee;
        annoncee.idPhrase = p->DonneUUID();
        int32_t const zone = p->IndexZone();
        int64_t debut = 0;
        if (zone >= 0 && static_cast<std::size_t>(zone) < e.bornesZones.size())
            debut = int64_t(e.bornesZones[static_cast<std::size_t>(zone)].debut) + p->DonneDebutPhDsTexteur();
        annoncee.debut = Coord1D(static_cast<int32_t>(static_cast<uint32_t>(debut)));
        annoncee.fin = Coord1D(static_cast<int32_t>(static_cast<uint32_t>(debut + p->DonneLgDansTexteurExclBlancs())));
        auto *impl = dynamic_cast<PhraseImpl *>(p);
        annoncee.ouverte = impl != nullptr && impl->EstOuverte();
        return annoncee;
    };
    std::vector<PhraseAnnoncee> liste;
    // With both new and touched sentences, everything between the lowest and the highest rank is
    // announced, including sentences in neither list: new ranks 3 and 4 with touched rank 7 give 3
    // to 7. Only the ends of each list are examined, so both must be ordered by rank.
    if (!b.empty() && !cc.empty()) {
        Phrase *bas = nullptr;
        Phrase *haut = nullptr;
        for (Phrase *p : {b.front(), b.back(), cc.front(), cc.back()}) {
            if (bas == nullptr || p->DonneRang() < bas->DonneRang())
                bas = p;
            if (haut == nullptr || p->DonneRang() > haut->DonneRang())
                haut = p;
        }
        for (Phrase *p = bas; p != nullptr; p = p->DonnePhraseSuiv()) {
            liste.push_back(entree(p));
            if (p == haut)
                break;
        }
    } else {
        // At least one of the two lists is empty here, so joining them cannot announce a sentence
        // twice through an overlap between them.
        for (Phrase *p : b)
            liste.push_back(entree(p));
        for (Phrase *p : cc)
            liste.push_back(entree(p));
    }
    std::sort(liste.begin(), liste.end(), [](PhraseAnnoncee const &x, PhraseAnnoncee const &y) {
        auto const cle = [](PhraseAnnoncee const &p) {
            // Positions compare as unsigned, in line with the conversion that built them:
            // 2147483648 is held as a negative int32 but still sorts after 2147483647. The end
            // decides between sentences with the same start.
            return std::pair{static_cast<uint32_t>(p.debut.position), static_cast<uint32_t>(p.fin.position)};
        };
        return cle(x) < cle(y);
    });
    // Recorded once, from the first non-empty layout of document version 1; later layouts leave it
    // unchanged. The size test keeps the conversion to 32 bits exact.
    if (version == 1 && e.nbPhrasesInitiales == 0 && liste.size() < UINT32_MAX)
        e.nbPhrasesInitiales = static_cast<uint32_t>(liste.size());
    evenements::NouveauDecoupage decoupage;
    decoupage.versionDocument = version;
    decoupage.nouvellesPhrases = std::move(liste);
    decoupage.suppressionsPhrases = std::move(suppressions);
    Journalise(c, std::move(decoupage));
    // When sentences are only removed, no new one will bring an analysis and so trigger the pass
    // that refreshes the language shares; they are refreshed here instead.
    if (b.empty() && !a.empty())
        c.EnvoieMajLanguesSync();
}

correcteur::incremental::ConteneurTexte::CallbackPhraseSupprimee
CorrecteurAsyncHelper::DonneCallbackPhraseSupprimee(CorrecteurAsync *)
{
    // Nothing to do per sentence: NouveauDecoupage already clears the state of all the removed
    // sentences together.
    return [](correcteur::incremental::IterateurPhrases const &) {};
}

correcteur::incremental::ConteneurTexte::CallbackNouveauxSignesJumeles
CorrecteurAsyncHelper::DonneCallbackNouveauxSignesJumelesPourDecoupage(CorrecteurAsync *c)
{
    return [c] { NouveauxSignesJumeles(*c); };
}

// Rebuilds the complete set of paired-sign intervals over all zones on each call. The quotation
// context compares it with what it holds and gives back only what to add and what to remove, so
// the set must be complete, not just the new pairs.
void CorrecteurAsyncHelper::NouveauxSignesJumeles(CorrecteurAsync &c)
{
    CorrecteurAsync::Etat &e = *c.e;
    if (!e.prismeLogiqueAffichay)
        return;
    std::vector<std::vector<std::pair<int32_t, int32_t>>> parZone;
    e.ctrlCorr->DonneIntervallesParZone(parZone);
    std::set<correcteur::analyse::IntervalleMultiphrase> intervalles;
    for (std::size_t zone = 0; zone < parZone.size(); ++zone)
        for (auto const &[ouvrant, fermant] : parZone[zone]) {
            std::shared_ptr<Phrase> const debut =
                e.ctrlCorr->DonnePhrasePourPosition(static_cast<int32_t>(zone), ouvrant, false);
            std::shared_ptr<Phrase> const fin =
                e.ctrlCorr->DonnePhrasePourPosition(static_cast<int32_t>(zone), fermant, false);
            // Both signs must fall in a known sentence, possibly two different ones. Otherwise the
            // pair is logged and left out of the set.
            if (debut && fin) {
                correcteur::analyse::IntervalleMultiphrase i;
                i.borneDebut = {debut->DonneUUID(), ouvrant - debut->DonneDebutPhDsTexteur()};
                // Each bound is relative to its own sentence, and the added 1 places the end just
                // past the closing sign. In a sentence starting at 40, signs at 45 and 52 give 5
                // and 13.
                i.borneFin = {fin->DonneUUID(), fermant - fin->DonneDebutPhDsTexteur() + 1};
                intervalles.insert(i);
            } else {
                std::string const ligne =
                    std::string(__FILE_NAME__) + ":" + std::to_string(__LINE__) + " [" +
                    CorrecteurAsync::DonneTypeCorrecteurPourJournal(e.analyseSimplifiee) +
                    "] On ne peut pas déterminer exactement une phrase pour chaque borne d'un intervalle du filtre « "
                    "Entre guillemets ». Index de zone: " +
                    std::to_string(zone) + ", pos signe ouvrant: " + std::to_string(ouvrant) +
                    ", pos signe fermant: " + std::to_string(fermant) + ".\n";
                e.loggeur.info(e.trace, ligne.c_str());
            }
        }
    std::vector<correcteur::analyse::DetectionGlobale> aAjouter;
    std::vector<boost::uuids::uuid> aSupprimer;
    e.contexteEntreGuillemets.PrendsIntervallesAJour(std::move(intervalles), e.resultatsLibparlanceParPhrase, aAjouter,
                                                     aSupprimer);
    if (aAjouter.empty() && aSupprimer.empty())
        return;
    // Both events go in through one journal change, removals first, so a replaced detection
    // disappears before its successor arrives.
    c.ModifierJournalEvenements([&](std::vector<Evenement> &journal) {
        if (!aSupprimer.empty()) {
            evenements::SuppressionDetectionsGlobales ev;
            ev.typeDetections = 6;
            ev.detections = aSupprimer;
            journal.push_back(std::move(ev));
        }
        if (!aAjouter.empty()) {
            evenements::NouvellesDetectionsGlobales ev;
            ev.typeDetections = 6;
            ev.detections = aAjouter;
            journal.push_back(std::move(ev));
        }
    });
}

namespace {

// Where a token of a sentence starts (or ends) in the client's text of that
// sentence: the token's extent in the sentence's analysis, then its place in
// the displayed text.
correcteur::analyse::BorneMultiphrase BorneMarge(correcteur::incremental::IterateurJetonsTexte const &jeton, bool fin)
{
    // The sentence is dereferenced without a test, so the caller must have checked that the
    // iterator is valid, as the marker callback below does.
    correcteur::incremental::IterateurPhrases const &iterateur = jeton.DonneIterateurPhrases();
    Phrase const *phrase = iterateur.DonnePhrase();
    int debutJetons = jeton.DonneNoJeton();
    int finJetons = debutJetons;
    // Without an analysis the extent is the token itself, from its number to the same number. With
    // one, the engine may widen it to several tokens.
    if (ResAnalyse const *analyse = iterateur->analyse.get())
        analyse->TrouveEtendueJetons(jeton.DonneNoJeton(), debutJetons, finJetons);
    // Both positions stay 0 when the sentence is not a PhraseImpl, which is the only type asked
    // for displayed positions.
    int32_t debut = 0;
    int32_t finTexte = 0;
    if (auto const *impl = dynamic_cast<PhraseImpl const *>(phrase))
        impl->DonnePosJetonsDansTexteTexteur(debutJetons, finJetons, debut, finTexte);
    return {phrase->DonneUUID(), fin ? finTexte : debut};
}

} // namespace

std::pair<CallbackMarge, CallbackMarge>
CorrecteurAsyncHelper::DonneCallbacksMarge(CorrecteurAsync *c, correcteur::analyse::MasqueTypeMarqueur types)
{
    // Both callbacks share this context and keep it alive. It maps each marked span to the id sent
    // to the client, which is how the removal callback finds the id to withdraw.
    auto contexte = std::make_shared<ContexteMarqueursMarge>();
    CallbackMarge nouveau = [c, types, contexte](IntervalleJetonsMarge const &intervalle) {
        // A span at the end of the text designates no sentence: nothing to mark.
        if (!intervalle.first.DonneIterateurPhrases().EstValide() ||
            !intervalle.second.DonneIterateurPhrases().EstValide())
            return;
        // The entry is tried with an empty id first, so a span already marked is detected without
        // generating an id or sending a second event. The real id replaces it just below.
        auto const [place, nouvelle] = contexte->marqueurs.try_emplace(intervalle, boost::uuids::uuid{});
        if (!nouvelle)
            return;
        place->second = libquorvel::NouvelUuid();
        correcteur::analyse::MarqueurAvecId marqueur;
        marqueur.identificateur = place->second;
        marqueur.intervalle.borneDebut = BorneMarge(intervalle.first, false);
        marqueur.intervalle.borneFin = BorneMarge(intervalle.second, true);
        marqueur.types = types;
        evenements::NouveauxMarqueurs ev;
        ev.nouveauxMarqueurs.push_back(std::move(marqueur));
        Journalise(*c, std::move(ev));
    };
    CallbackMarge retire = [c, contexte](IntervalleJetonsMarge const &intervalle) {
        auto const place = contexte->marqueurs.find(intervalle);
        // A span that was never marked, or whose marker has already been withdrawn, sends nothing.
        if (place == contexte->marqueurs.end())
            return;
        evenements::SuppressionMarqueurs ev;
        ev.marqueurs.push_back(place->second);
        // The id has been copied into the event before this line, because erasing the entry
        // invalidates place.
        contexte->marqueurs.erase(place);
        Journalise(*c, std::move(ev));
    };
    return {std::move(nouveau), std::move(retire)};
}

std::pair<CallbackMarge, CallbackMarge> DonneCallbacksMargeEssai(CorrecteurAsync &correcteur,
                                                                 correcteur::analyse::MasqueTypeMarqueur types)
{
    return CorrecteurAsyncHelper::DonneCallbacksMarge(&correcteur, types);
}

correcteur::incremental::ConteneurTexte const &DonneConteneurTexteEssai(CorrecteurAsync &correcteur)
{
    return CorrecteurAsyncHelper::EtatDe(correcteur).ctrlCorr->DonneConteneurTexte();
}

std::function<void(std::vector<double> &&)> CorrecteurAsyncHelper::DonneCallbackMajStatistiquesLisibilite(
    CorrecteurAsync *c)
{
    return [c](std::vector<double> &&indices) {
        evenements::MajStatistiquesLisibilite ev;
        ev.indicesDeLisibilite = std::move(indices);
        Journalise(*c, std::move(ev));
    };
}

// The counter passed here must be the same shared object as the one given to DonneFctDonneNbMots:
// this callback writes the word count and the other one reads it. It is updated before the totals
// are journalled.
std::function<void(correcteur::analyse::StatistiquesTotaux &&)>
CorrecteurAsyncHelper::DonneCallbackMajStatistiquesTotaux(CorrecteurAsync *c, std::shared_ptr<uint64_t> compteur)
{
    return [c, compteur](correcteur::analyse::StatistiquesTotaux &&totaux) {
        *compteur = static_cast<uint64_t>(totaux.nbMots);
        Journalise(*c, totaux);
    };
}

std::function<unsigned()> CorrecteurAsyncHelper::DonneFctDonneNbMots(std::shared_ptr<uint64_t> compteur)
{
    // Only the low 32 bits are returned, so a count of 4294967297 would read as 1.
    return [compteur] { return static_cast<unsigned>(*compteur & 0xFFFFFFFFu); };
}

// ---- Languages ----

void CorrecteurAsync::EnvoieMajLanguesSync()
{
    // With no language in the text, the remembered shares are cleared as well as the client's. The
    // next text is then compared with an empty list, so its first shares count as a change and are
    // sent.
    if (e->ctrlCorr->DonneLanguesPresentes() == 0) {
        e->pourcentagesLangues.clear();
        ModifierJournalEvenements(
            [](std::vector<Evenement> &j) { j.push_back(evenements::MajStatistiquesLangues{}); });
        return;
    }
    // The main language is settled once: as long as it is 0 each call tries again, and after the
    // first non-zero answer this block is skipped. The secondary language is English when the main
    // one is French, and French in all other cases.
    if (static_cast<int32_t>(e->languePrincipale) == 0) {
        eLangue const dominante = e->ctrlCorr->DonneLangueDominante(std::nullopt);
        e->languePrincipale = dominante;
        if (static_cast<int32_t>(dominante) != 0) {
            eLangue const secondaire = dominante == eLangue::Francais ? eLangue::Anglais : eLangue::Francais;
            e->ctrlCorr->DonneConteneurTexte().MetsLangueSecondaire(secondaire);
            ModifierJournalEvenements([dominante](std::vector<Evenement> &j) {
                j.push_back(evenements::LanguePrincipale{dominante});
            });
        }
    }
    std::vector<double> const nouveaux = e->ctrlCorr->DonnePourcentagesLangues(std::nullopt);
    std::vector<double> const &anciens = e->pourcentagesLangues;
    // A change is sent when the number of shares differs, when one of the first four moves by at
    // least 0.05, or when one enters or leaves a limit of 0 or 100. From 40.00 to 40.03 nothing is
    // sent, to 40.06 it is, and from 0 to 0.01 it is too.
    bool different = nouveaux.size() != anciens.size();
    if (!different && nouveaux.size() >= 4)
        for (std::size_t i = 0; i < 4 && !different; ++i) {
            double const b = anciens[i];
            double const n = nouveaux[i];
            different = std::fabs(b - n) >= 0.05 || (b != n && (b <= 0 || b >= 100 || n <= 0 || n >= 100));
        }
    if (!different)
        return;
    ModifierJournalEvenements([&nouveaux](std::vector<Evenement> &j) {
        correcteur::analyse::StatistiquesLangues s;
        s.parts = nouveaux;
        j.push_back(std::move(s));
    });
    // The reference moves only when something has been sent. Small drifts therefore add up against
    // the last sent value: 40.00, 40.03, then 40.06 sends the third, although each step is below
    // the threshold.
    e->pourcentagesLangues = nouveaux;
}

} // namespace correcteur::async
