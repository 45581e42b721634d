// The session's journals: the statistics line (its keys in order, its
// counters, its escaping, written after the session ended) and the
// corrections journal (one block of suggestions per sentence, then each
// applied correction).

#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LibQuorvel/corrector/CorrecteurAsync_p.h"
#include "LibQuorvel/corrector/JournalCorrections.h"
#include "LibQuorvel/tests/corrector/SessionFixture.h"
#include "libcorekit/markup/RapidJSONConfig.h"
#include <rapidjson/document.h>

namespace sessionessai {
namespace {

namespace ev = correcteur::async::evenements;
using namespace std::chrono_literals;

// Sets the mode and the filter; the other fields keep their defaults.
EtatInterface Etat(int32_t mode, nbk::ChaineN idFiltre)
{
    EtatInterface e;
    e.mode = mode;
    e.idFiltre = std::move(idFiltre);
    return e;
}

// The line's keys, in the order the line writes them.
std::vector<std::string> const kClesLigne = {
    "type", "idUtilisateur", "dureeSession", "analyseSimplifiee", "versionDocument", "languePrincipale",
    "sessionTexteur", "sessionPressePapier", "texteurDomaine", "nbPhrasesInitiales", "nbCaracteresInitiaux",
    "dureeAnalyseInitialeMs", "nbAnalyses", "nbAnalysesEN", "nbAnalysesFR", "nbAnalysesML",
    "nbActionsAppliquerCorrection", "nbActionsAppliquerReglages", "nbActionsAppliquerReglagesPredefinis",
    "nbActionsChangerAmbiguite", "nbActionsChangerEtatInterface", "nbActionsChangerFiltreCorrection",
    "nbActionsChangerLanguesActives", "nbActionsChangerLanguesAAfficher",
    "nbActionsChangerOptionsRechercheLinguistique", "nbActionsDesynchronisation",
    "nbActionsDonnerAnalyseDetaillee", "nbActionsDonnerAnalysesDetailleesAImprimer",
    "nbActionsDonnerPropositionsLexicales", "nbActionsDonnerPropositionsSynonymiques",
    "nbActionsDonnerPropositionsSynonymiquesChangeIntervalle", "nbActionsDonnerStylesInfobulles",
    "nbActionsErreur", "nbActionsEtatInterface", "nbActionsForcerLangue", "nbActionsInitialiser",
    "nbActionsInterrompreAnalyse", "nbActionsMajDicoPerso", "nbActionsMajMotsIgnores",
    "nbActionsPrevoirAjoutsDicoPerso", "nbActionsPrevoirAjoutsDicoPersoAlertes", "nbActionsRemplacerTexte",
    "nbActionsSupprimerMotsIgnores", "nbActionsSynchro", "nbActionsUnifierAvecVariante",
    "nbEvenementsAnalyseDetaillee", "nbEvenementsAnalysesDetailleesImpression", "nbEvenementsAnalyseLocale",
    "nbEvenementsAnalyseLocaleSimple", "nbEvenementsVigimel", "nbEvenementsChangeArbreAnalyse",
    "nbEvenementsDetectionsComplementaires", "nbEvenementsErreur", "nbEvenementsFinAnalyse",
    "nbEvenementsLanguePrincipale", "nbEvenementsMajStatistiquesLangues", "nbEvenementsMajStatistiquesLisibilite",
    "nbEvenementsMajStatistiquesTotaux", "nbEvenementsMajAlertes", "nbEvenementsModificationDocument",
    "nbEvenementsNormalisation", "nbEvenementsNouveauDecoupage", "nbEvenementsNouveauxMarqueurs",
    "nbEvenementsNouvellesDetectionsGlobales", "nbEvenementsNouvellesDetectionsMultiples",
    "nbEvenementsPropositionAjoutsDicoPerso", "nbEvenementsPropositionAjoutsDicoPersoAlertes",
    "nbEvenementsPropositionsLexicales", "nbEvenementsPropositionsSynonymiques",
    "nbEvenementsRechercheLinguistiqueAppliquee", "nbEvenementsStylesInfobulles",
    "nbEvenementsSuppressionDetectionsGlobales", "nbEvenementsSuppressionDetectionsMultiples",
    "nbEvenementsSuppressionMarqueurs"};

// Relies on "type" being the first key and on the absence of spaces, and tells the statistics line
// from the other info lines.
bool EstLigneStatistiques(std::string const &ligne)
{
    return ligne.starts_with("{\"type\":\"statistiquesSessionCorrection\"");
}

// Waits for the n-th statistics line among the info lines.
std::optional<std::string> LigneStatistiques(HoteCorrecteurEssai const &s, std::size_t n = 1)
{
    // Rescans all the info lines on each turn, so n counts from the start of the session and must
    // be at least 1. Gives up after 60 seconds with no value, which callers assert on.
    auto const limite = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < limite) {
        std::vector<std::string> lignes;
        for (std::string const &l : s.LignesInfo())
            if (EstLigneStatistiques(l))
                lignes.push_back(l);
        if (lignes.size() >= n)
            return lignes[n - 1];
        std::this_thread::sleep_for(1ms);
    }
    return std::nullopt;
}

// Whether the main language was reported before the end of the analysis:
// a host that logs as soon as the analysis ends must find it known.
bool LangueConnueAvantLaFin(HoteCorrecteurEssai const &s)
{
    // The first of the two events to appear decides. If neither has arrived the answer is false.
    for (HoteCorrecteurEssai::Evenement const &e : s.Evenements()) {
        if (std::holds_alternative<ev::LanguePrincipale>(e))
            return true;
        if (std::holds_alternative<ev::FinAnalyse>(e))
            return false;
    }
    return false;
}

// The line read back as JSON: one object, its keys in the line's order.
struct LigneLue {
    rapidjson::Document document;
    // Filled by walking the parsed object, whose members RapidJSON keeps in the order read, so a
    // moved or repeated key shows up in the comparison.
    std::vector<std::string> cles;
    // A missing key, or a value that is not an unsigned integer, breaks a RapidJSON precondition
    // instead of reading as 0.
    uint64_t Nombre(char const *cle) const { return document[cle].GetUint64(); }
};

std::unique_ptr<LigneLue> Lis(std::string const &ligne)
{
    auto r = std::make_unique<LigneLue>();
    EXPECT_TRUE(ligne.ends_with("}\n"));
    // The one newline must be the final one: a newline inside a value has to be written as an
    // escape, or it would split the journal line in two.
    EXPECT_EQ(ligne.find('\n'), ligne.size() - 1) << ligne;
    // The length leaves out the final newline. The flag makes the parser reject invalid UTF-8,
    // which it does not check by default.
    r->document.Parse<rapidjson::kParseValidateEncodingFlag>(ligne.data(), ligne.size() - 1);
    EXPECT_FALSE(r->document.HasParseError()) << ligne;
    // On failure the keys stay empty and the document is no object, so callers assert IsObject
    // before they read any counter.
    if (r->document.HasParseError() || !r->document.IsObject())
        return r;
    for (auto const &m : r->document.GetObject())
        r->cles.emplace_back(m.name.GetString(), m.name.GetStringLength());
    return r;
}

TEST_F(SessionFixture, LaLigneDeStatistiquesDonneSesClesDansLOrdreEtSesCompteurs)
{
    HoteCorrecteurEssai &s = Session();
    actions::Initialiser init = Initialisation({N(u"Le chat dort sur le tapis. Il dit oui.")});
    init.options.sessionTexteur = true;
    // Shaped to close the string and the object and to add a member of its own. If the quotes were
    // not escaped, "injecté" would become a key; the checks below want the text back whole and no
    // such member.
    init.options.texteurDomaine = "exemple.org\"}, \"injecté\":1\n";
    s.Appliquer(init);
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    ASSERT_TRUE(LangueConnueAvantLaFin(s));
    // Three interface states: counted apart from the request's own index.
    for (int i = 0; i < 3; ++i)
        s.ChangerEtatInterface(Etat(i % 2, N(u"rien")));
    s.ChangerLanguesActives(0x6);
    s.DesynchronisationTexteur();
    // Asked last, so the line must already include the requests made before it: three interface
    // states, one language change, one desynchronisation.
    s.JournaliseStatistiques("utilisateur \"7\"\n\\");
    std::optional<std::string> const ligne = LigneStatistiques(s);
    ASSERT_TRUE(ligne);
    std::unique_ptr<LigneLue> const lue = Lis(*ligne);
    ASSERT_TRUE(lue->document.IsObject());
    // Compares names, number and order at once: adding, removing or moving a key in the line
    // requires the same change in kClesLigne.
    EXPECT_EQ(lue->cles, kClesLigne);
    rapidjson::Document const &d = lue->document;
    EXPECT_STREQ(d["type"].GetString(), "statistiquesSessionCorrection");
    EXPECT_STREQ(d["idUtilisateur"].GetString(), "utilisateur \"7\"\n\\");
    EXPECT_STREQ(d["texteurDomaine"].GetString(), "exemple.org\"}, \"injecté\":1\n");
    EXPECT_FALSE(d.HasMember("injecté"));
    EXPECT_TRUE(d["sessionTexteur"].GetBool());
    EXPECT_FALSE(d["sessionPressePapier"].GetBool());
    EXPECT_FALSE(d["analyseSimplifiee"].GetBool());
    EXPECT_STREQ(d["languePrincipale"].GetString(), "fr");
    EXPECT_EQ(lue->Nombre("versionDocument"), 1u);
    EXPECT_EQ(lue->Nombre("nbPhrasesInitiales"), 2u);
    // The first sentence has 26 characters, the space after it 1 and the second sentence 11, which
    // makes 38: the separating space is counted.
    EXPECT_EQ(lue->Nombre("nbCaracteresInitiaux"), 38u);
    EXPECT_EQ(lue->Nombre("nbActionsInitialiser"), 1u);
    // The three calls to ChangerEtatInterface go to nbActionsEtatInterface, while the key that
    // resembles the method's name stays at 0.
    EXPECT_EQ(lue->Nombre("nbActionsChangerEtatInterface"), 0u);
    EXPECT_EQ(lue->Nombre("nbActionsEtatInterface"), 3u);
    EXPECT_EQ(lue->Nombre("nbActionsChangerLanguesActives"), 1u);
    EXPECT_EQ(lue->Nombre("nbActionsDesynchronisation"), 1u);
    EXPECT_EQ(lue->Nombre("nbEvenementsFinAnalyse"), 1u);
    // One local analysis event per sentence, hence 2, against a single end of analysis.
    EXPECT_EQ(lue->Nombre("nbEvenementsAnalyseLocale"), 2u);
    EXPECT_EQ(lue->Nombre("nbEvenementsErreur"), 0u);
    EXPECT_LT(lue->Nombre("dureeSession"), 600u);
}

TEST_F(SessionFixture, LaLigneEstEcriteApresLaFinDeSessionEtApresLArret)
{
    HoteCorrecteurEssai &s = Session();
    s.Appliquer(Initialisation({N(u"Le chat dort.")}));
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    // Ends the session by reporting an error; waiting for the event makes sure that the end has
    // taken place before the next requests.
    s.Erreur();
    ASSERT_TRUE(s.AttendsErreur());
    // Requests after the end are neither run nor counted; the error reports
    // are counted by the end itself.
    s.Erreur();
    s.ChangerLanguesActives(0x2);
    s.JournaliseStatistiques("après la fin");
    std::optional<std::string> const apresFin = LigneStatistiques(s, 1);
    ASSERT_TRUE(apresFin);
    std::unique_ptr<LigneLue> const lue = Lis(*apresFin);
    ASSERT_TRUE(lue->document.IsObject());
    // Still 1 although Erreur was called twice: the second call came after the end. The language
    // change stays at 0 for the same reason.
    EXPECT_EQ(lue->Nombre("nbActionsErreur"), 1u);
    EXPECT_EQ(lue->Nombre("nbEvenementsErreur"), 1u);
    EXPECT_EQ(lue->Nombre("nbActionsChangerLanguesActives"), 0u);
    // Once stopped for good nothing runs any more on the strand: the line is
    // written where asked.
    s.InterrompreEtAttendre();
    // Two bytes that cannot occur in UTF-8. The line must remain valid JSON all the same, which
    // the validating parse in Lis verifies.
    s.JournaliseStatistiques(std::string("octets \xff\xfe non UTF-8"));
    // The first line is still in the list, so the new one is the second.
    std::optional<std::string> const apresArret = LigneStatistiques(s, 2);
    ASSERT_TRUE(apresArret);
    std::unique_ptr<LigneLue> const lue2 = Lis(*apresArret);
    ASSERT_TRUE(lue2->document.IsObject());
    EXPECT_EQ(lue2->cles, kClesLigne);
    // Each invalid byte becomes one replacement character, and the text around them is kept.
    EXPECT_EQ(std::string(lue2->document["idUtilisateur"].GetString()), "octets \uFFFD\uFFFD non UTF-8");
}

TEST_F(SessionFixture, LaLigneSurLeFilEstEcriteAussitot)
{
    HoteCorrecteurEssai &s = Session();
    s.Appliquer(Initialisation({N(u"Le chat dort.")}));
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    std::promise<std::size_t> lignes;
    // Runs on the session's own strand. The lines are counted within the same task, so a line
    // merely posted for later would not be there yet and the count would be 0.
    CorrecteurAsyncHelper::SurFil(s, [&] {
        s.JournaliseStatistiques("sur le fil");
        std::size_t n = 0;
        for (std::string const &l : s.LignesInfo())
            n += EstLigneStatistiques(l);
        lignes.set_value(n);
    });
    // Blocks until the task has run, which also keeps the promise and the session reference valid
    // while the lambda uses them.
    EXPECT_EQ(lignes.get_future().get(), 1u);
}

// ---- Corrections journal ----

// Records the calls as lines.
class JournalEnregistre : public JournalCorrections {
public:
    void CorrectionSuggeree(int debut, int fin, nbk::ChaineN const &correction) override
    {
        // The correction comes last, so a suggestion without a replacement leaves a line that ends
        // with a space.
        Ajoute("suggeree " + std::to_string(debut) + " " + std::to_string(fin) + " " + to_string(correction));
    }
    void CorrectionAppliquee(boost::uuids::uuid const &id, int debut, int fin) override
    {
        Ajoute("appliquee " + Nom(id) + " " + std::to_string(debut) + " " + std::to_string(fin));
    }
    void CommencePhrase(boost::uuids::uuid const &id, nbk::ChaineN const &texte) override
    {
        Ajoute("commence " + Nom(id) + " " + to_string(texte));
    }
    void TerminePhrase() override { Ajoute("termine"); }

    // Returns a copy made under the lock, because the calls are recorded on the session's strand
    // while the test reads from its own thread.
    std::vector<std::string> Appels()
    {
        std::lock_guard l(verrou);
        return appels;
    }
    // Short names for ids that change from run to run. Read without the lock, so it has to be
    // filled before the first correction is applied.
    std::map<boost::uuids::uuid, std::string> noms;

private:
    std::string Nom(boost::uuids::uuid const &id) const
    {
        // An id that was not registered appears as "?", which makes the comparison fail visibly.
        auto const it = noms.find(id);
        return it != noms.end() ? it->second : "?";
    }
    void Ajoute(std::string ligne)
    {
        std::lock_guard l(verrou);
        appels.push_back(std::move(ligne));
    }
    std::mutex verrou;
    std::vector<std::string> appels;
};

class JournalCorrectionsFixture : public SessionFixture {
protected:
    // A null pointer is accepted and means a session without a corrections journal.
    HoteCorrecteurEssai &SessionJournalisee(JournalCorrections *j)
    {
        OptionsSessionCorrecteurAsync o = Options();
        o.journalCorrections = j;
        sessions.push_back(std::make_unique<HoteCorrecteurEssai>(o));
        return *sessions.back();
    }

    // Journals the applications on the strand, in order; false for each
    // sentence the engine does not hold.
    static std::vector<bool> Applique(HoteCorrecteurEssai &s, std::vector<std::pair<Uuid, int>> const &corrections)
    {
        std::promise<std::vector<bool>> fait;
        // All the corrections go in one task, so they are journaled back to back in the order
        // given. The lambda captures by reference, and the wait on the future below keeps those
        // objects alive until it has finished.
        CorrecteurAsyncHelper::SurFil(s, [&] {
            std::vector<bool> r;
            for (auto const &[id, detection] : corrections)
                r.push_back(CorrecteurAsyncHelper::JournaliseCorrection(s, id, detection));
            fait.set_value(r);
        });
        return fait.get_future().get();
    }

    // The sentences, in text order, each with its detections by start.
    static std::vector<ev::AnalyseLocale> Analyses(HoteCorrecteurEssai const &s)
    {
        std::vector<ev::AnalyseLocale> a = s.DeType<ev::AnalyseLocale>();
        std::sort(a.begin(), a.end(), [](ev::AnalyseLocale const &x, ev::AnalyseLocale const &y) {
            return x.resultats.detections.empty() < y.resultats.detections.empty();
        });
        return a;
    }
};

// Finds a detection by its start within the sentence, because ids are given by the engine. Returns
// -1 when none starts there; callers check for it before using the id.
int IdDetectionA(ev::AnalyseLocale const &a, int debut)
{
    for (correcteur::analyse::Detection const &d : a.resultats.detections)
        if (d.intervalle.borneDebut == debut)
            return d.id;
    return -1;
}

TEST_F(JournalCorrectionsFixture, UnBlocParPhrasePuisChaqueCorrectionAppliquee)
{
    AjouteRegle(u"chta", fixture::GenreRegle::Correction);
    // Edits the rule added just above, the last of the list, so it must come before the next
    // AjouteRegle. It gives "chta" the replacement "chat"; the other two rules have none.
    fixture::ModuleFixtureFR().reglesAnalyse.back().texte = u"chat";
    AjouteRegle(u"tpis", fixture::GenreRegle::MotInconnu);
    AjouteRegle(u"nno", fixture::GenreRegle::MotInconnu);
    JournalEnregistre journal;
    HoteCorrecteurEssai &s = SessionJournalisee(&journal);
    s.Appliquer(Initialisation({N(u"Le chta dort sur le tpis. Il dit nno.")}));
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    std::vector<ev::AnalyseLocale> const analyses = s.DeType<ev::AnalyseLocale>();
    ASSERT_EQ(analyses.size(), 2u);
    // The test does not count on the order of the two events: the sentence with two detections is
    // the first one, and the other is found by comparing addresses. The assertions that follow
    // confirm the choice.
    ev::AnalyseLocale const &premiere =
        analyses[0].resultats.detections.size() == 2 ? analyses[0] : analyses[1];
    ev::AnalyseLocale const &seconde = &premiere == &analyses[0] ? analyses[1] : analyses[0];
    ASSERT_EQ(premiere.resultats.detections.size(), 2u);
    ASSERT_EQ(seconde.resultats.detections.size(), 1u);
    // Names the sentences before Applique, since the journal looks them up while it records.
    journal.noms[premiere.idPhrase] = "P1";
    journal.noms[seconde.idPhrase] = "P2";
    // Offsets count from the start of the sentence: "chta" runs from 3 to 7 and "tpis" from 20 to
    // 24.
    int const chta = IdDetectionA(premiere, 3);
    int const tpis = IdDetectionA(premiere, 20);
    int const nno = seconde.resultats.detections.front().id;
    ASSERT_GE(chta, 0);
    ASSERT_GE(tpis, 0);

    // Two corrections in one sentence, one in the other, one naming no
    // detection, one naming no sentence.
    Uuid inconnue{};
    inconnue.data[0] = 0x42;
    // The result says whether the sentence is known, not whether something was written: detection
    // 999 gives true because its sentence exists, and only the unknown sentence gives false.
    EXPECT_EQ(Applique(s, {{premiere.idPhrase, chta},
                           {premiere.idPhrase, tpis},
                           {seconde.idPhrase, nno},
                           {seconde.idPhrase, 999},
                           {inconnue, chta}}),
              (std::vector<bool>{true, true, true, true, false}));
    // The block of suggestions opens with the first correction of a sentence, lists all its
    // detections, and is not repeated for the second one. "tpis" and "nno" have no replacement,
    // hence the trailing space. Neither detection 999 nor the unknown sentence adds a line.
    std::vector<std::string> const attendu = {
        "commence P1 Le chta dort sur le tpis.",
        "suggeree 3 7 chat",
        "suggeree 20 24 ",
        "termine",
        "appliquee P1 3 7",
        "appliquee P1 20 24",
        "commence P2 Il dit nno.",
        "suggeree 7 10 ",
        "termine",
        "appliquee P2 7 10",
    };
    EXPECT_EQ(journal.Appels(), attendu);
}

TEST_F(JournalCorrectionsFixture, SansJournalRienNEstAppele)
{
    AjouteRegle(u"chta", fixture::GenreRegle::MotInconnu);
    HoteCorrecteurEssai &s = SessionJournalisee(nullptr);
    s.Appliquer(Initialisation({N(u"Le chta dort.")}));
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    std::vector<ev::AnalyseLocale> const analyses = s.DeType<ev::AnalyseLocale>();
    ASSERT_EQ(analyses.size(), 1u);
    ASSERT_EQ(analyses[0].resultats.detections.size(), 1u);
    // Without a journal the known sentence still gives true, so callers need not distinguish the
    // two set-ups.
    EXPECT_EQ(Applique(s, {{analyses[0].idPhrase, analyses[0].resultats.detections[0].id}}),
              (std::vector<bool>{true}));
    // The session goes on.
    s.ChangerLanguesActives(0x6);
    // The statistics line does not depend on the corrections journal; its arrival shows that the
    // session still handles requests.
    s.JournaliseStatistiques("x");
    EXPECT_TRUE(LigneStatistiques(s));
    EXPECT_TRUE(s.DeType<ev::Erreur>().empty());
}

} // namespace
} // namespace sessionessai
