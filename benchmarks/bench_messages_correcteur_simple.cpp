// BM_EcritureEvenements: the "analyseLocale" events of 200 French sentences of
// the modules' evaluation texts (texte_fr.txt then phrases_regles_fr.txt, each
// misspelling of fautes_fr.tsv put back in place of its word, so that the
// sentences carry detections, tooltips and corrections), corrected by a session
// on the staged modules. Each event is written with the message writers, walked
// into nlohmann-json and dumped (what the client receives), beside the same
// objects built directly as nlohmann::json and dumped, alternately
// (MesureAlternee). Counters: events per second of each; ecrivains_sur_direct,
// the writers' wall time over the direct building's (aim: 1.3 at most).
//
// BM_LectureActions: 10,000 action texts, "appliquerCorrection" and "texte"
// alternately, read by the action readers (parse included) beside
// QJsonDocument::fromJson with the same member reads, alternately. Counters:
// actions per second of each; lecteurs_sur_qt (aim: 1.0 at most).

#include <cctype>
#include <condition_variable>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/asio/thread_pool.hpp>
#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>
#include <glog/logging.h>

#include "LibQuorvel/corrector/BassinAnalyseurs.h"
#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "Quorvel/simple-corrector/ActionsJSON.h"
#include "Quorvel/simple-corrector/ConversionNlohmann.h"
#include "Quorvel/simple-corrector/MessagesEvenements.h"
#include "benchmarks/MesureAlternee.h"
#include "benchmarks/MoteurModulesBanc.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"

namespace {

using correcteur::async::Evenement;
namespace ev = correcteur::async::evenements;
namespace an = correcteur::analyse;
namespace js = correcteur::simple::json;
using nlohmann::json;

// Upper bound on the sentences TexteAvecFautes keeps. Half of it, 100, is also the least number of
// analyses BM_EcritureEvenements accepts before it measures.
constexpr std::size_t kNbPhrases = 200;

// Blank lines and lines starting with '#' are dropped. A file that cannot be opened gives an empty
// list and raises nothing here; a missing text shows later, when BM_EcritureEvenements finds too
// few analyses.
std::vector<std::string> Lignes(std::string const &fichier)
{
    std::ifstream f(fichier);
    std::vector<std::string> lignes;
    for (std::string ligne; std::getline(f, ligne);)
        if (!ligne.empty() && ligne[0] != '#')
            lignes.push_back(ligne);
    return lignes;
}

// The sentences, each correct word that has a misspelling in the table replaced
// by it (its first occurrence in the sentence, as a whole word).
std::string TexteAvecFautes()
{
    std::string const dossier = std::string(QUORVEL_BENCH_SOURCES) + "/modules/evaluation/";
    std::vector<std::string> phrases = Lignes(dossier + "texte_fr.txt");
    for (std::string &p : Lignes(dossier + "phrases_regles_fr.txt"))
        phrases.push_back(std::move(p));
    // The cut keeps the front of the list, so phrases_regles_fr.txt fills only the places
    // texte_fr.txt leaves: 150 lines in the first leave 50 for the second. The min keeps resize
    // from padding a short list with empty sentences.
    phrases.resize(std::min(phrases.size(), kNbPhrases));
    // Keyed by the correct word. emplace keeps the first misspelling when the table gives several
    // for one word, and the map's sorted order makes the replacements come in the same order at
    // each run.
    std::map<std::string, std::string> fautes;
    for (std::string const &ligne : Lignes(dossier + "fautes_fr.tsv")) {
        std::istringstream champs(ligne);
        std::string faute, attendu;
        if (std::getline(champs, faute, '\t') && std::getline(champs, attendu, '\t'))
            fautes.emplace(attendu, faute);
    }
    // Bytes from 0x80 up are parts of multi-byte UTF-8 characters and count as letters, so that an
    // "é" next to a match stops it from passing for a whole word. The casts are needed because
    // std::isalpha is undefined for a negative char.
    auto const lettre = [](char c) { return static_cast<unsigned char>(c) >= 0x80 || std::isalpha(static_cast<unsigned char>(c)); };
    std::string texte;
    for (std::string p : phrases) {
        for (auto const &[attendu, faute] : fautes) {
            std::size_t const i = p.find(attendu);
            if (i == std::string::npos || (i > 0 && lettre(p[i - 1])) ||
                (i + attendu.size() < p.size() && lettre(p[i + attendu.size()])))
                continue;
            p.replace(i, attendu.size(), faute);
        }
        texte += p + "\n";
    }
    return texte;
}

// Gathers the events of a session for a caller that blocks until the end. The callback handed to
// the base class runs Draine, which moves the AnalyseLocale events into analyses and sets fini;
// AttendsFin sleeps on condition until then.
class HoteBanc : public correcteur::async::CorrecteurAsync {
public:
    // The callback captures this while the members declared below are not built yet, so it must
    // not run before construction ends. The text is handed over later, by Appliquer.
    explicit HoteBanc(correcteur::async::OptionsSessionCorrecteurAsync options)
        : CorrecteurAsync(std::move(options), [this] { Draine(); })
    {
    }
    // Done here and not left to the base destructor: mutex, condition and analyses are destroyed
    // before the base part, and a callback still running would use them.
    ~HoteBanc() override { InterrompreEtAttendre(); }

    std::vector<ev::AnalyseLocale> AttendsFin()
    {
        // Takes in what the journal already holds, so an end event that is there is seen without
        // waiting for another callback.
        Draine();
        std::unique_lock l(mutex);
        // The predicate covers an end reached before the wait as well as spurious wake-ups. The
        // list is then copied out while the lock is still held.
        condition.wait(l, [this] { return fini; });
        return analyses;
    }

private:
    void Draine()
    {
        // The journal is read before the mutex is taken, so the session's own code does not run
        // under this lock.
        std::vector<Evenement> evenements = ConsommerJournalEvenements();
        std::lock_guard l(mutex);
        for (Evenement &e : evenements) {
            // Moving the content out leaves the variant on the same alternative, so the kind tests
            // that follow remain valid.
            if (auto *a = std::get_if<ev::AnalyseLocale>(&e))
                analyses.push_back(std::move(*a));
            // Once true, fini stays true. An Erreur ends the wait too: the caller then gets the
            // analyses received so far instead of blocking for good.
            fini = fini || std::holds_alternative<ev::FinAnalyse>(e) || std::holds_alternative<ev::Erreur>(e);
        }
        if (fini)
            condition.notify_all();
    }

    std::mutex mutex;
    std::condition_variable condition;
    bool fini = false;
    std::vector<ev::AnalyseLocale> analyses;
};

// Runs one whole session on the staged modules and returns its analyses. Teardown follows the
// nesting of the blocks: the session ends first, then the thread pool, then the analyser pool, the
// analysis threads and the engine. An engine that does not load gives an empty list, which the
// caller reports as an error.
std::vector<ev::AnalyseLocale> AnalysesReelles()
{
    bancs::MoteurModules moteur{QUORVEL_BENCH_APP_DIR};
    std::vector<ev::AnalyseLocale> analyses;
    if (!moteur.Charge())
        return analyses;
    AlloueBassinAnalyseurs();
    {
        boost::asio::thread_pool pool(2);
        StTrace racine{"banc", StTraceRacine{}};
        correcteur::async::OptionsSessionCorrecteurAsync o{pool, racine, *moteur.contexte, DonneBassinAnalyseurs(),
                                                           {}, 0, "banc"};
        o.loggeur.info = [](StTrace const &, char const *) {};
        o.loggeur.erreur = [](StTrace const &, char const *) {};
        {
            // The inner scope destroys the session, whose destructor waits, while the pool still
            // has its threads; pool.join comes after.
            HoteBanc hote(o);
            correcteur::async::actions::Initialiser a;
            a.zones.emplace_back(TexteAvecFautes(), nbk::ChaineN::kCodageUTF8);
            hote.Appliquer(a);
            analyses = hote.AttendsFin();
        }
        pool.join();
    }
    LibereBassinAnalyseurs();
    CtrlFilsAnalyse::Commun()->ArreteFils();
    moteur.Arrete();
    return analyses;
}

// ---- The same objects built directly as nlohmann::json ------------------------

std::string U8(std::u16string_view t)
{
    std::string s;
    js::AjouteUTF8(t, s);
    return s;
}
std::string U8(nbk::ChaineN const &t)
{
    return U8(t.Prete());
}

json Id(boost::uuids::uuid const &id)
{
    return js::TexteUuid(id);
}
template <typename U>
json Intervalle(an::Intervalle<U> const &i)
{
    return {{"borneDebut", i.borneDebut}, {"borneFin", i.borneFin}};
}
char const *Langue(eLangue l)
{
    // Autre gives "?" and values outside the three cases give an empty string. Direct skips the
    // language of a segment in Autre, so "?" can come from Guide only.
    switch (l) {
    case eLangue::Francais: return "fr";
    case eLangue::Anglais: return "en";
    case eLangue::Autre: return "?";
    default: return "";
    }
}
void Visibilite(json &o, an::VisibiliteDetection v)
{
    int const n = static_cast<int>(v);
    if (n != 0)
        o["visibleSsi"] = n == 1 ? "orig" : n == 2 ? "corr" : "toujours";
}
void SiVrai(json &o, char const *cle, bool b)
{
    // A false flag leaves no key at all. Writing false instead would make the object differ from a
    // writers' message that omits it.
    if (b)
        o[cle] = true;
}
template <typename T>
void SiPresent(json &o, char const *cle, std::optional<T> const &v)
{
    // Presence decides here, not the value: an optional holding 0 or false is still written.
    // nbk::ChaineN goes through U8 first; other types use nlohmann-json's own conversion.
    if (v) {
        if constexpr (std::is_same_v<T, nbk::ChaineN>)
            o[cle] = U8(*v);
        else
            o[cle] = *v;
    }
}
void Guide(json &o, an::RefGuide const &g)
{
    if (g) {
        o["guideIdArticle"] = g->noArticle;
        o["guideLangue"] = Langue(g->langue);
    }
}
json Extraits(std::vector<an::Extrait> const &e)
{
    // A default json is null, so starting from json::array() is what makes an empty list come out
    // as [].
    json t = json::array();
    for (an::Extrait const &x : e)
        t.push_back({{"intervalle", {{"borneDebut", x.borneDebut}, {"borneFin", x.borneFin}}},
                     {"presentation", x.presentation}});
    return t;
}

// Visitor for the genre variant of a detection: the overload for the kind held writes that kind's
// members into o, the object under construction, which must outlive the visitor. std::visit needs
// an overload for every alternative, so a kind added to the variant does not compile until it is
// handled here. The calls can be const because they change the referenced object, not the
// reference.
struct GenreDirect {
    json &o;

    template <typename D>
    void FinVoletOuAlerte(D const &d) const
    {
        SiPresent(o, "noEtage", d.noEtage);
        Visibilite(o, d.visibleSsi);
        SiPresent(o, "propositionRemplacement", d.propositionRemplacement);
        SiPresent(o, "identPrismeRegroupements", d.identPrismeRegroupements);
        SiVrai(o, "actionAjouter", d.actionAjouter);
        SiVrai(o, "cmdMotsProches", d.cmdMotsProches);
        SiVrai(o, "estTaisable", d.estTaisable);
        SiVrai(o, "estPerso", d.estPerso);
        SiVrai(o, "cmdSupprimer", d.cmdSupprimer);
    }
    void operator()(an::DetectionVolet const &d) const
    {
        o["idApostille"] = d.idApostille;
        SiPresent(o, "idApostilleInfobulle", d.idApostilleInfobulle);
        // Written even when false, unlike the flags passed to SiVrai.
        o["correctionManuelle"] = d.correctionManuelle;
        SiVrai(o, "graphieTresDifferente", d.graphieTresDifferente);
        SiVrai(o, "erreurPasSiSure", d.erreurPasSiSure);
        SiVrai(o, "nePlusSignaler", d.nePlusSignaler);
        o["texte"] = U8(d.texte);
        o["type"] = static_cast<int32_t>(d.type);
        o["typeSoulignement"] = static_cast<int32_t>(d.typeSoulignement);
        SiPresent(o, "idCorrection", d.idCorrection);
        SiPresent(o, "cleCM", d.cleCM);
        if (d.intervalleContexte)
            o["intervalleContexte"] = Intervalle(*d.intervalleContexte);
        FinVoletOuAlerte(d);
        SiVrai(o, "estErreurPersoManuelle", d.estErreurPersoManuelle);
    }
    void operator()(an::DetectionAlerte const &d) const
    {
        o["idApostille"] = d.idApostille;
        o["idApostilleInfobulle"] = d.idApostilleInfobulle;
        SiVrai(o, "erreurPasSiSure", d.erreurPasSiSure);
        SiVrai(o, "nePlusSignaler", d.nePlusSignaler);
        o["texte"] = U8(d.texte);
        // A constant, where the other overloads that write a type read d.type. It has to equal
        // what the writers put there, or the comparison in BM_EcritureEvenements stops the
        // benchmark.
        o["type"] = 5;
        o["typeSoulignement"] = static_cast<int32_t>(d.typeSoulignement);
        FinVoletOuAlerte(d);
    }
    void operator()(an::DetectionVoletVigimel const &d) const
    {
        o["identPrisme"] = U8(d.identPrisme);
        o["type"] = static_cast<int32_t>(d.type);
        o["idApostille"] = d.idApostille;
        Guide(o, d.guide);
    }
    void operator()(an::DetectionVoletStyleSimple const &d) const
    {
        o["type"] = static_cast<int32_t>(d.type);
        o["idApostille"] = d.idApostille;
        SiVrai(o, "cmdSynonymes", d.cmdSynonymes);
        Guide(o, d.guide);
    }
    void operator()(an::DetectionVoletStyleExtraits const &d) const
    {
        o["type"] = static_cast<int32_t>(d.type);
        o["extraits"] = Extraits(d.extraits);
        o["presentation"] = d.presentation;
        o["idApostille"] = d.idApostille;
        SiVrai(o, "cmdSynonymes", d.cmdSynonymes);
        Guide(o, d.guide);
    }
    void operator()(an::DetectionVoletStyleInfobulle const &d) const
    {
        o["type"] = static_cast<int32_t>(d.type);
        o["idApostille"] = d.idApostille;
        o["idApostilleInfobulle"] = d.idApostilleInfobulle;
        o["texte"] = U8(d.texte);
        SiPresent(o, "propositionRemplacement", d.propositionRemplacement);
        SiVrai(o, "actionAjouter", d.actionAjouter);
        SiVrai(o, "cmdMotsProches", d.cmdMotsProches);
        SiVrai(o, "estTaisable", d.estTaisable);
        SiVrai(o, "nePlusSignaler", d.nePlusSignaler);
        SiVrai(o, "cmdSynonymes", d.cmdSynonymes);
        SiVrai(o, "cmdSupprimer", d.cmdSupprimer);
    }
    void operator()(an::DetectionVoletStyleCardinalitay const &d) const
    {
        o["type"] = static_cast<int32_t>(d.type);
        o["cardinalitay"] = d.cardinalitay;
        o["idApostille"] = d.idApostille;
        Guide(o, d.guide);
    }
    // The object of this kind carries neither type nor idApostille. The presentation is written
    // inside the extraits branch, so it does not appear without extracts; an empty reglages list
    // gives no key.
    void operator()(an::DetectionPrisme const &d) const
    {
        o["identPrisme"] = U8(d.identPrisme);
        if (d.extraits) {
            o["extraits"] = Extraits(*d.extraits);
            SiPresent(o, "presentation", d.presentation);
        }
        Visibilite(o, d.visibleSsi);
        if (!d.reglages.empty()) {
            json r = json::array();
            for (nbk::ChaineN const &x : d.reglages)
                r.push_back(U8(x));
            o["reglages"] = std::move(r);
        }
    }
    void operator()(an::DetectionVoletStyleExtraitsEtInfobulle const &d) const
    {
        o["type"] = static_cast<int32_t>(d.type);
        o["extraits"] = Extraits(d.extraits);
        o["presentation"] = d.presentation;
        o["idApostille"] = d.idApostille;
        o["idApostilleInfobulle"] = d.idApostilleInfobulle;
        o["texte"] = U8(d.texte);
        SiPresent(o, "propositionRemplacement", d.propositionRemplacement);
        SiVrai(o, "actionAjouter", d.actionAjouter);
        SiVrai(o, "cmdMotsProches", d.cmdMotsProches);
        SiVrai(o, "cmdSynonymes", d.cmdSynonymes);
        SiVrai(o, "cmdSupprimer", d.cmdSupprimer);
    }
    // With estNie false, type is the only member the visitor writes; Direct then adds id and
    // intervalle.
    void operator()(an::DetectionVoletRevision const &d) const
    {
        o["type"] = static_cast<int32_t>(d.type);
        SiVrai(o, "estNie", d.estNie);
    }
    void operator()(an::DetectionVoletInspectionInfobulle const &d) const
    {
        o["type"] = static_cast<int32_t>(d.type);
        o["idApostille"] = d.idApostille;
        o["idApostilleInfobulle"] = d.idApostilleInfobulle;
        o["texte"] = U8(d.texte);
        Guide(o, d.guide);
    }
};

// Builds the message that ParEcrivains must equal. nlohmann::json keeps object keys sorted, so the
// order of the assignments affects neither the comparison nor the dump. Empty top-level lists are
// left out, except segments.
json Direct(ev::AnalyseLocale const &e)
{
    an::ResultatsAnalyseInterface const &r = e.resultats;
    json a = json::object();
    a["idPhrase"] = Id(r.idPhrase);
    if (!r.apostilles.empty()) {
        json &t = a["apostilles"] = json::array();
        for (an::Apostille const &x : r.apostilles)
            t.push_back({{"id", x.id}, {"texte", U8(x.texte)}});
    }
    if (!r.arbres.empty()) {
        json &t = a["arbres"] = json::array();
        for (an::Arbre const &x : r.arbres) {
            json arbre = {{"id", x.id}, {"detections", x.detections}};
            if (!x.detectionsAvecEtagesAChoisir.empty())
                arbre["detectionsAvecEtagesAChoisir"] = x.detectionsAvecEtagesAChoisir;
            t.push_back(std::move(arbre));
        }
    }
    if (!r.corrections.empty()) {
        json &t = a["corrections"] = json::array();
        for (an::Correction const &c : r.corrections)
            t.push_back({{"id", c.id},
                         {"intervalle", Intervalle(c.intervalle)},
                         {"sousChaineARemplacer", U8(c.sousChaineARemplacer)},
                         {"correction", U8(c.correction)},
                         {"nbBlancsSuiv", c.nbBlancsSuiv},
                         {"nbBlancsPrec", c.nbBlancsPrec},
                         {"typeEspaceSuiv", c.typeEspaceSuiv},
                         {"typeEspacePrec", c.typeEspacePrec},
                         {"attributs", c.attributs}});
    }
    if (!r.detections.empty()) {
        json &t = a["detections"] = json::array();
        for (an::Detection const &d : r.detections) {
            json o = json::object();
            std::visit(GenreDirect{o}, d.genre);
            o["id"] = d.id;
            o["intervalle"] = Intervalle(d.intervalle);
            if (d.ignorer)
                o["ignorer"] = true;
            t.push_back(std::move(o));
        }
    }
    // Written even when there is no segment, so the key is present in every message built here.
    json &segments = a["segments"] = json::array();
    for (an::Segment const &s : r.segments) {
        json o = json::object();
        if (s.langue != eLangue::Autre)
            o["langue"] = Langue(s.langue);
        o["intervalle"] = Intervalle(s.intervalle);
        o["arbreInitial"] = s.arbreInitial;
        o["arbres"] = s.arbres;
        segments.push_back(std::move(o));
    }
    if (!r.intervallesLangueEtrangere.empty()) {
        json &t = a["intervallesLangueEtrangere"] = json::array();
        for (auto const &i : r.intervallesLangueEtrangere)
            t.push_back(Intervalle(i));
    }
    if (!r.motsPerso.empty()) {
        json &t = a["motsPerso"] = json::array();
        for (an::MotPerso const &m : r.motsPerso)
            t.push_back({{"intervalle", Intervalle(m.intervalle)}, {"arbres", m.arbres}});
    }
    return {{"message", "analyseLocale"}, {"analyseLocale", std::move(a)}};
}

std::string ParEcrivains(ev::AnalyseLocale const &e)
{
    // The value made by JSONAvecElement takes its memory from this document's allocator, so
    // document has to live until VersNlohmann has walked it. The string returned by dump owns its
    // bytes.
    js::Document document;
    return js::VersNlohmann(js::JSONAvecElement(e, document.GetAllocator())).dump();
}

// Filled at the first call of BM_EcritureEvenements and kept for later calls, so that the session
// is run once. An empty result is kept as well. main releases it before it returns.
std::unique_ptr<std::vector<ev::AnalyseLocale>> lesAnalyses;

void BM_EcritureEvenements(benchmark::State &etat)
{
    if (!lesAnalyses)
        lesAnalyses = std::make_unique<std::vector<ev::AnalyseLocale>>(AnalysesReelles());
    std::vector<ev::AnalyseLocale> const &analyses = *lesAnalyses;
    std::size_t nbDetections = 0;
    // The check runs before the timed loop and adds nothing to it. It compares json values, not
    // text; numbers compare by value, so a type stored as a signed integer by Direct equals the
    // unsigned one that parse yields.
    for (ev::AnalyseLocale const &a : analyses) {
        nbDetections += a.resultats.detections.size();
        // Both build the same message.
        if (json::parse(ParEcrivains(a)) != Direct(a)) {
            etat.SkipWithError("the two writers disagree");
            return;
        }
    }
    // The sample must hold at least 100 events and one detection in total; otherwise the ratio
    // would be measured on next to nothing. Returning before the loop leaves the benchmark with
    // the error and no figures.
    if (analyses.size() < kNbPhrases / 2 || nbDetections == 0) {
        etat.SkipWithError("the staged modules are missing or found nothing");
        return;
    }
    bancs::MesureAlternee<2> mesure;
    std::size_t octets = 0;
    double reel[2] = {};
    for (auto _ : etat) {
        // The order fixes the indices used below: 0 is the direct building, 1 the writers. The
        // sizes summed in octets, with DoNotOptimize after the loop, keep the compiler from
        // dropping the work.
        mesure.Tour(
            [&] {
                for (ev::AnalyseLocale const &a : analyses)
                    octets += Direct(a).dump().size();
            },
            [&] {
                for (ev::AnalyseLocale const &a : analyses)
                    octets += ParEcrivains(a).size();
            });
        reel[0] += mesure.DernierReel(0);
        reel[1] += mesure.DernierReel(1);
    }
    benchmark::DoNotOptimize(octets);
    // Events handled by one side over the whole run: 200 analyses and 20 iterations give 4,000,
    // and 2 seconds spent on them would give 2,000 per second.
    double const n = static_cast<double>(analyses.size()) * static_cast<double>(etat.iterations());
    etat.counters["evenements_s_direct"] = reel[0] > 0 ? n / reel[0] : 0;
    etat.counters["evenements_s_ecrivains"] = reel[1] > 0 ? n / reel[1] : 0;
    mesure.Ratio(etat, 1, "ecrivains_sur_direct");
    etat.counters["evenements"] = static_cast<double>(analyses.size());
    etat.counters["detections"] = static_cast<double>(nbDetections);
}
BENCHMARK(BM_EcritureEvenements)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

std::vector<std::string> TextesActions()
{
    std::vector<std::string> textes;
    for (int i = 0; i < 10000; ++i) {
        // Bytes are cut to 8 bits: i = 10 and k = 3 give 310 + 21 = 331, stored as 75.
        // Neighbouring bytes differ by 7 modulo 256, so the identifier is never nil, which LisQt
        // would refuse.
        boost::uuids::uuid id{};
        for (std::size_t k = 0; k < 16; ++k)
            id.data[k] = static_cast<uint8_t>(i * 31 + k * 7);
        if (i % 2 == 0) {
            correcteur::simple::actions::AppliquerCorrection a;
            a.idPhrase = id;
            a.intervalle = {i % 50, i % 50 + 6};
            a.intervalleAbsolu = {i * 60 + i % 50, i * 60 + i % 50 + 6};
            a.texte = nbk::ChaineN(u"écoles");
            a.texteOriginal = nbk::ChaineN(u"ecolles");
            a.idDetection = i % 7;
            a.typeAction = static_cast<uint32_t>(i % 3 == 0);
            textes.push_back(js::EcrisAction(a));
        } else {
            correcteur::simple::actions::RemplacerTexte a;
            a.intervalle = {correcteur::async::Coord1D(i * 10), correcteur::async::Coord1D(i * 10 + 3)};
            a.texte = nbk::ChaineN(u"le chat dort près de la fenêtre");
            a.texteOriginal = nbk::ChaineN(u"les");
            a.phrasesInvalidees = {id};
            textes.push_back(js::EcrisAction(a));
        }
    }
    return textes;
}

// The same reads on Qt's JSON: the kind of each member tested, the texts taken
// as UTF-16, the identifier parsed by QUuid.
bool LisQt(QByteArray const &texte, int64_t &somme)
{
    QJsonParseError erreur;
    // A parse failure gives a null document, so the isObject test refuses bad JSON as well as a
    // text whose root is another kind.
    QJsonDocument const document = QJsonDocument::fromJson(texte, &erreur);
    if (!document.isObject())
        return false;
    QJsonObject const o = document.object();
    auto const intervalle = [&](QString const &cle) {
        // A missing member reads as an undefined value, which fails the kind test like a wrong
        // type. The same holds for chaine.
        QJsonValue const v = o.value(cle);
        if (!v.isObject())
            return false;
        QJsonObject const i = v.toObject();
        QJsonValue const d = i.value(QStringLiteral("borneDebut"));
        QJsonValue const f = i.value(QStringLiteral("borneFin"));
        if (!d.isDouble() || !f.isDouble())
            return false;
        somme += d.toInt() + f.toInt();
        return true;
    };
    auto const chaine = [&](QString const &cle) {
        QJsonValue const v = o.value(cle);
        if (!v.isString())
            return false;
        somme += v.toString().size();
        return true;
    };
    QString const message = o.value(QStringLiteral("message")).toString();
    if (message == QStringLiteral("appliquerCorrection")) {
        QJsonValue const id = o.value(QStringLiteral("idPhrase"));
        QJsonValue const detection = o.value(QStringLiteral("idDetection"));
        QJsonValue const type = o.value(QStringLiteral("typeAction"));
        // QUuid::fromString returns a null identifier for malformed text, so isNull is the syntax
        // test.
        if (!id.isString() || QUuid::fromString(id.toString()).isNull() || !detection.isDouble() || !type.isBool())
            return false;
        somme += detection.toInt() + type.toBool();
        return intervalle(QStringLiteral("intervalle")) && intervalle(QStringLiteral("intervalleAbsolu")) &&
               chaine(QStringLiteral("texte")) && chaine(QStringLiteral("texteOriginal"));
    }
    // Any message other than appliquerCorrection is read as a text replacement; TextesActions
    // makes just these two kinds.
    if (!intervalle(QStringLiteral("intervalle")) || !chaine(QStringLiteral("texte")) ||
        !chaine(QStringLiteral("texteOriginal")))
        return false;
    QJsonValue const phrases = o.value(QStringLiteral("phrasesInvalidees"));
    if (!phrases.isArray())
        return false;
    for (QJsonValue const &p : phrases.toArray()) {
        if (!p.isString() || QUuid::fromString(p.toString()).isNull())
            return false;
        ++somme;
    }
    return true;
}

void BM_LectureActions(benchmark::State &etat)
{
    std::vector<std::string> const textes = TextesActions();
    std::vector<QByteArray> textesQt;
    for (std::string const &t : textes)
        textesQt.push_back(QByteArray::fromStdString(t));
    bancs::MesureAlternee<2> mesure;
    std::size_t lus = 0;
    int64_t somme = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (QByteArray const &t : textesQt)
                    lus += LisQt(t, somme);
            },
            [&] {
                for (std::string const &t : textes)
                    lus += js::LisAction(t).has_value();
            });
    }
    // Both readers add 1 per accepted text: 10,000 texts, 2 readers and 30 iterations must give
    // 600,000. A refusal on either side would mean that the two did not do the same work, so an
    // error replaces the result.
    if (lus != textes.size() * 2 * static_cast<std::size_t>(etat.iterations())) {
        etat.SkipWithError("an action was refused");
        return;
    }
    benchmark::DoNotOptimize(somme);
    // Items count both readers, 20,000 per iteration, so the library's rate is for the pair
    // together.
    etat.SetItemsProcessed(etat.iterations() * static_cast<int64_t>(textes.size()) * 2);
    mesure.Ratio(etat, 1, "lecteurs_sur_qt");
}
BENCHMARK(BM_LectureActions)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    FLAGS_minloglevel = google::GLOG_WARNING;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Frees the analyses while application still exists, and not during static destruction.
    lesAnalyses.reset();
    return 0;
}
