// The simple corrector over the staged real modules, driven only by converted
// simple actions as the main program's bridge drives it: a French and an
// English paragraph corrected by applying each ready-made correction, the
// tooltips' HTML from our sheet, and the complete tooltip of a sentence
// through a canned rephrasing service.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/thread_pool.hpp>
#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include "LibQuorvel/corrector/BassinAnalyseurs.h"
#include "LibQuorvel/corrector/CorrecteurSimple.h"
#include "LibQuorvel/protocol/ActionsSimples.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "modules/evaluation/EvaluationCorrecteur.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace {

using namespace correcteur::async;
using namespace std::chrono_literals;
namespace ev = correcteur::async::evenements;
namespace ss = correcteur::simple;

// Written for these tests: misspellings, a typography fault, a repeated word
// and a missing capital, each with a correction of the engine's own (the
// typography fault is not the simple corrector's: it offers the language pane).
std::string const kFrancais = "Nous avons vu le le chat dans la cuisine. il fait beau ce matin. "
                              "La voisine a dit oui ,puis elle est partie.";
std::string const kAnglais = "We saw the the cat in the kitchen. the weather is fine today. "
                             "She said yes ,then she left.";

// The bridge's host: every drained event handed on, in journal order.
class HoteSimple : public CorrecteurSimple {
public:
    explicit HoteSimple(OptionsSessionCorrecteurAsync options)
        : CorrecteurSimple(std::move(options), [this] { Draine(); })
    {
    }
    ~HoteSimple() override { InterrompreEtAttendre(); }

    std::vector<Evenement> Evenements()
    {
        Draine();
        std::lock_guard l(verrou);
        return recus;
    }
    bool Attends(std::function<bool(std::vector<Evenement> const &)> const &condition)
    {
        Draine();
        std::unique_lock l(verrou);
        return attente.wait_for(l, 180s, [&] { return condition(recus); });
    }
    bool AttendsFinAnalyse(uint32_t version)
    {
        return Attends([version](auto const &j) {
            return std::any_of(j.begin(), j.end(), [version](Evenement const &e) {
                auto const *f = std::get_if<ev::FinAnalyse>(&e);
                return f != nullptr && f->versionDocument >= version;
            });
        });
    }
    void Applique(ss::Action action) { Appliquer(ss::DonneActionCorrecteurAsync(std::move(action))); }

private:
    void Draine()
    {
        std::vector<Evenement> nouveaux = ConsommerJournalEvenements();
        std::lock_guard l(verrou);
        for (Evenement &e : nouveaux)
            recus.push_back(std::move(e));
        attente.notify_all();
    }
    std::mutex verrou;
    std::condition_variable attente;
    std::vector<Evenement> recus;
};

// The sentences standing after the events, each with its last simple results.
struct Phrase1D {
    int32_t debut = 0;
    std::optional<correcteur::analyse::simple::Resultats> resultats;
};
std::map<Uuid, Phrase1D> PhrasesEnCours(std::vector<Evenement> const &journal)
{
    std::map<Uuid, Phrase1D> phrases;
    for (Evenement const &e : journal) {
        if (auto const *d = std::get_if<ev::NouveauDecoupage>(&e)) {
            for (Uuid const &id : d->suppressionsPhrases)
                phrases.erase(id);
            for (PhraseAnnoncee const &p : d->nouvellesPhrases)
                phrases[p.idPhrase].debut = p.debut.position;
        } else if (auto const *a = std::get_if<ev::AnalyseLocaleSimple>(&e)) {
            auto const it = phrases.find(a->idPhrase);
            if (it != phrases.end())
                it->second.resultats = a->resultats;
        }
    }
    return phrases;
}

std::string U8(nbk::ChaineN const &t)
{
    return to_string(t);
}

// The text of an HTML body and how many tooltip blocks it holds; nullopt when
// it does not parse.
std::optional<std::pair<std::string, int>> LisHtml(std::string const &html)
{
    htmlDocPtr doc = htmlReadMemory(html.data(), static_cast<int>(html.size()), "infobulle.html", "UTF-8",
                                    HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    if (doc == nullptr)
        return std::nullopt;
    xmlXPathContextPtr contexte = xmlXPathNewContext(doc);
    auto valeur = [&](char const *expression) {
        xmlXPathObjectPtr r = xmlXPathEvalExpression(BAD_CAST expression, contexte);
        xmlChar *t = r ? xmlXPathCastToString(r) : nullptr;
        std::string s = t ? reinterpret_cast<char const *>(t) : "";
        xmlFree(t);
        xmlXPathFreeObject(r);
        return s;
    };
    std::pair<std::string, int> r{valeur("string(//div[@class='infobulle'][1])"),
                                  std::atoi(valeur("count(//div[starts-with(@class, 'infobulle')])").c_str())};
    xmlXPathFreeContext(contexte);
    xmlFreeDoc(doc);
    return r;
}

class CorrecteurSimpleReel : public boutenbout::BoutEnBout, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        BoutEnBout::SetUp();
        if (EmplacementFichiers::RepAffichageDictionnaires().EstVide()) {
            char const *stage = std::getenv("QUORVEL_STAGE_DIR");
            std::string const dossier = std::string(stage ? stage : "") + "/Ling/AffichageDictionnaires";
            EmplacementFichiers::MetsRepAffichageDictionnaires(UniChemin(UniChaine(dossier, UniChaine::kCodageUTF8)));
        }
        AlloueBassinAnalyseurs();
    }
    void TearDown() override
    {
        hote.reset();
        if (pool)
            pool->join();
        pool.reset();
        LibereBassinAnalyseurs();
        BoutEnBout::TearDown();
    }

    HoteSimple &Ouvre(FonctionReformulation reformulation = {})
    {
        pool = std::make_unique<boost::asio::thread_pool>(GetParam());
        OptionsSessionCorrecteurAsync o{*pool, racine, *boutenbout::Moteur::contexte, DonneBassinAnalyseurs(), {}, 1,
                                        "session-simple"};
        o.loggeur.info = [](StTrace const &, char const *) {};
        o.loggeur.erreur = [](StTrace const &, char const *) {};
        o.traiterXsl = true;
        o.reformulation = std::move(reformulation);
        hote = std::make_unique<HoteSimple>(o);
        return *hote;
    }

    static ss::actions::Initialiser Initialisation(std::string const &texte, DLocale locale)
    {
        ss::actions::Initialiser a;
        a.zones = {nbk::ChaineN(texte, nbk::ChaineN::kCodageUTF8)};
        a.locale = locale;
        return a;
    }

    StTrace racine{"CorrecteurSimpleReel", StTraceRacine{}};
    std::unique_ptr<boost::asio::thread_pool> pool;
    std::unique_ptr<HoteSimple> hote;
};

TEST_P(CorrecteurSimpleReel, ParagraphesCorrigesParLesCorrectionsPretes)
{
    struct Cas {
        char const *nom;
        std::string texte;
        DLocale locale;
    };
    for (Cas const &c : {Cas{"français", kFrancais, DLocale(DLocale::kFrancaisCanada)},
                         Cas{"anglais", kAnglais, DLocale(DLocale::kAnglaisCanada)}}) {
        HoteSimple &s = Ouvre();
        s.Applique(Initialisation(c.texte, c.locale));
        ASSERT_TRUE(s.AttendsFinAnalyse(1)) << c.nom;
        std::vector<Evenement> const premiers = s.Evenements();
        for (Evenement const &e : premiers)
            EXPECT_TRUE(CorrecteurAsync::EstEvenementAnalyseSimplifiee(e)) << c.nom << ": " << NomEvenement(e.index());

        // Every detection has a title and a body of our sheet; the corrections
        // to make, from the end of the text.
        struct Edition {
            int32_t debut;
            int32_t fin;
            nbk::ChaineN chaine;
            Uuid phrase;
        };
        std::vector<Edition> editions;
        std::size_t nbDetections = 0;
        for (auto const &[id, p] : PhrasesEnCours(premiers)) {
            ASSERT_TRUE(p.resultats.has_value()) << c.nom;
            for (correcteur::analyse::simple::Detection const &d : p.resultats->detections) {
                ++nbDetections;
                // A correction that deletes (a repeated word) has no corrected
                // word to show as its title.
                bool const suppression =
                    d.idCorrection &&
                    p.resultats->corrections.at(static_cast<std::size_t>(*d.idCorrection)).chaine.EstVide();
                EXPECT_TRUE(!d.titre.EstVide() || suppression) << c.nom << " " << d.id;
                std::optional<std::pair<std::string, int>> const html = LisHtml(U8(d.description));
                ASSERT_TRUE(html.has_value()) << c.nom << ": " << U8(d.description);
                EXPECT_GE(html->second, 1) << c.nom << ": " << U8(d.description);
                if (!d.idCorrection)
                    continue;
                auto const &corr = p.resultats->corrections.at(static_cast<std::size_t>(*d.idCorrection));
                editions.push_back({p.debut + corr.intervalle.borneDebut, p.debut + corr.intervalle.borneFin,
                                    corr.chaine, id});
            }
        }
        // The repeated word and the missing capital at least.
        EXPECT_GE(nbDetections, 2u) << c.nom;
        EXPECT_GE(editions.size(), 2u) << c.nom;
        std::sort(editions.begin(), editions.end(), [](Edition const &a, Edition const &b) { return a.debut > b.debut; });
        editions.erase(std::unique(editions.begin(), editions.end(),
                                   [](Edition const &a, Edition const &b) { return a.debut == b.debut && a.fin == b.fin; }),
                       editions.end());
        std::u16string texte = std::u16string(nbk::ChaineN(c.texte, nbk::ChaineN::kCodageUTF8).Prete());
        for (Edition const &ed : editions) {
            ss::actions::RemplacerTexte r;
            r.intervalle = {Coord1D(ed.debut), Coord1D(ed.fin)};
            r.texte = ed.chaine;
            r.texteOriginal = nbk::ChaineN(std::u16string_view(texte).substr(static_cast<std::size_t>(ed.debut),
                                                                              static_cast<std::size_t>(ed.fin - ed.debut)));
            r.phrasesInvalidees = {ed.phrase};
            texte.replace(static_cast<std::size_t>(ed.debut), static_cast<std::size_t>(ed.fin - ed.debut),
                          ed.chaine.Prete());
            s.Applique(r);
        }
        ASSERT_TRUE(s.AttendsFinAnalyse(1 + static_cast<uint32_t>(editions.size()))) << c.nom;
        for (Evenement const &e : s.Evenements())
            EXPECT_FALSE(std::holds_alternative<ev::Erreur>(e)) << c.nom;
        // The second analysis reports nothing.
        for (auto const &[id, p] : PhrasesEnCours(s.Evenements())) {
            ASSERT_TRUE(p.resultats.has_value()) << c.nom;
            for (auto const &d : p.resultats->detections)
                ADD_FAILURE() << c.nom << ": still " << U8(d.titre) << " at " << d.intervalle.borneDebut;
        }
        // As the engine's own corrections of the language pane make it: the
        // simple corrector offers that pane alone, so the typography fault
        // (" ,puis") stays for a full session to correct, and it is the only
        // thing the engine's complete correction does besides.
        evaluation::Correcteur moteur(*boutenbout::Moteur::contexte);
        std::u16string attendu(nbk::ChaineN(c.texte, nbk::ChaineN::kCodageUTF8).Prete());
        std::u16string complet = attendu;
        std::vector<evaluation::PhraseAnalysee> phrases = moteur.Analyse({c.texte}, 1, 0);
        std::sort(phrases.begin(), phrases.end(), [](auto const &a, auto const &b) { return a.decalage > b.decalage; });
        for (evaluation::PhraseAnalysee const &p : phrases) {
            std::size_t const debut = static_cast<std::size_t>(p.decalage);
            std::size_t const lg = evaluation::U16(p.texte).size();
            attendu.replace(debut, lg, evaluation::U16(p.texteCorrigeLangue));
            complet.replace(debut, lg, evaluation::U16(p.texteCorrige));
        }
        EXPECT_EQ(evaluation::U8(texte), evaluation::U8(attendu)) << c.nom;
        std::u16string typographie = texte;
        std::size_t const virgule = typographie.find(u" ,");
        ASSERT_NE(virgule, std::u16string::npos) << c.nom;
        typographie.replace(virgule, 2, u", ");
        EXPECT_EQ(evaluation::U8(typographie), evaluation::U8(complet)) << c.nom;
        std::vector<nbk::ChaineN> const zones = s.DonneZonesBloquant();
        ASSERT_EQ(zones.size(), 1u);
        EXPECT_EQ(U8(zones[0]), evaluation::U8(texte)) << c.nom;
        hote.reset();
        pool->join();
        pool.reset();
    }
}

// A service that answers one canned rephrasing.
FonctionReformulation ServiceCanned(std::string reponse, std::shared_ptr<std::string> requete)
{
    return [reponse, requete](std::string json) -> boost::asio::awaitable<Reformulations, boost::asio::any_io_executor> {
        *requete = json;
        co_return Reformulations{{nbk::ChaineN(reponse, nbk::ChaineN::kCodageUTF8), 0.9}};
    };
}

TEST_P(CorrecteurSimpleReel, InfobulleCompleteDUneReformulation)
{
    std::string const phrase = "Il faut que tu viens demain matin.";
    auto requete = std::make_shared<std::string>();
    HoteSimple &s = Ouvre(ServiceCanned("Tu dois venir demain matin.", requete));
    s.Applique(Initialisation(phrase, DLocale(DLocale::kFrancaisCanada)));
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    std::map<Uuid, Phrase1D> const phrases = PhrasesEnCours(s.Evenements());
    ASSERT_EQ(phrases.size(), 1u);
    correcteur::async::actions::DonnerInfobulleComplete demande;
    demande.idPhrase = phrases.begin()->first;
    demande.idDetections = {1};
    s.Applique(demande);
    ASSERT_TRUE(s.Attends([](auto const &j) {
        return std::any_of(j.begin(), j.end(), [](Evenement const &e) {
            return std::holds_alternative<ev::InfobulleComplete>(e) || std::holds_alternative<ev::Erreur>(e);
        });
    }));
    EXPECT_EQ(*requete, "{\"type\":0,\"texte\":\"" + phrase + "\"}");
    std::vector<Evenement> const journal = s.Evenements();
    auto const it = std::find_if(journal.begin(), journal.end(),
                                 [](Evenement const &e) { return std::holds_alternative<ev::InfobulleComplete>(e); });
    ASSERT_NE(it, journal.end()) << "no complete tooltip";
    ev::InfobulleComplete const &r = std::get<ev::InfobulleComplete>(*it);
    EXPECT_EQ(r.idPhrase, demande.idPhrase);
    EXPECT_EQ(r.idDetections, demande.idDetections);
    EXPECT_EQ(r.actions, 130u);
    EXPECT_EQ(r.intervalle.borneDebut, 0u);
    EXPECT_EQ(r.intervalle.borneFin, nbk::ChaineN(phrase, nbk::ChaineN::kCodageUTF8).Longueur());
    EXPECT_FALSE(r.titre.EstVide());
    EXPECT_FALSE(r.chaine.EstVide());
    // The body shows the new parts, through our sheet.
    std::string const html = U8(r.description);
    EXPECT_NE(html.find("class=\"texte_reformulation\""), std::string::npos) << html;
    ASSERT_TRUE(LisHtml(html).has_value()) << html;
}

TEST_P(CorrecteurSimpleReel, ReformulationRefuseeFinitLaSession)
{
    auto requete = std::make_shared<std::string>();
    HoteSimple &s = Ouvre(ServiceCanned("", requete));
    s.Applique(Initialisation("Il faut que tu viens demain matin.", DLocale(DLocale::kFrancaisCanada)));
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    correcteur::async::actions::DonnerInfobulleComplete demande;
    demande.idPhrase = PhrasesEnCours(s.Evenements()).begin()->first;
    s.Applique(demande);
    ASSERT_TRUE(s.Attends([](auto const &j) {
        return std::any_of(j.begin(), j.end(), [](Evenement const &e) { return std::holds_alternative<ev::Erreur>(e); });
    }));
    for (Evenement const &e : s.Evenements()) {
        EXPECT_FALSE(std::holds_alternative<ev::InfobulleComplete>(e));
        if (auto const *erreur = std::get_if<ev::Erreur>(&e)) {
            EXPECT_EQ(erreur->erreur, "Un échec s'est produit lors de la postproduction d'une requete de reformulation.");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pools, CorrecteurSimpleReel, ::testing::Values(1, 4),
                         [](auto const &info) { return "Fils" + std::to_string(info.param); });

} // namespace
