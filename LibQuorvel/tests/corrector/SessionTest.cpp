// Sessions over the fixture modules: the road of one correction, the journal,
// the errors that end a session, interruption and destruction.

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <set>
#include <stdexcept>
#include <thread>

#include "LibQuorvel/corrector/CorrecteurAsyncMarge.h"
#include "LibQuorvel/protocol/ClientCorrecteurAsync.h"
#include "LibQuorvel/corrector/CorrecteurAsync_p.h"
#include "LibQuorvel/tests/corrector/SessionFixture.h"

namespace sessionessai {
namespace {

using hoteessai::HoteCorrecteurEssai;
namespace ev = correcteur::async::evenements;
using namespace std::chrono_literals;

// Joins the new sentences of the recorded cuts in arrival order. Sentences that a later cut
// removes are not taken out, so the result equals the current cut only after a first analysis.
std::vector<PhraseAnnoncee> PhrasesAnnoncees(HoteCorrecteurEssai const &s)
{
    std::vector<PhraseAnnoncee> r;
    for (ev::NouveauDecoupage const &d : s.DeType<ev::NouveauDecoupage>())
        r.insert(r.end(), d.nouvellesPhrases.begin(), d.nouvellesPhrases.end());
    return r;
}

TEST_F(SessionFixture, DeuxZonesDecoupeesAnalyseesPuisUneFinAnalyse)
{
    HoteCorrecteurEssai &s = Session();
    std::u16string const zone0 = u"Le chat dort sur le tapis.";
    std::u16string const zone1 = u"We will see them at the station tomorrow.";
    s.Appliquer(Initialisation({N(zone0.c_str()), N(zone1.c_str())}));
    // The actions run on other threads, so nothing about the events can be asserted before this
    // wait succeeds.
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    std::vector<PhraseAnnoncee> const phrases = PhrasesAnnoncees(s);
    ASSERT_EQ(phrases.size(), 2u);
    // Positions run over the whole text with two units between zones. The first zone has 26
    // characters, so its sentence covers [0, 26) and the next one starts at 28; with 41 characters
    // it ends at 69.
    EXPECT_EQ(phrases[0].debut.position, 0);
    EXPECT_EQ(phrases[0].fin.position, static_cast<int32_t>(zone0.size()));
    EXPECT_EQ(phrases[1].debut.position, static_cast<int32_t>(zone0.size() + 2));
    EXPECT_EQ(phrases[1].fin.position, static_cast<int32_t>(zone0.size() + 2 + zone1.size()));
    // One local analysis per sentence, then the end, once.
    std::vector<HoteCorrecteurEssai::Evenement> const evenements = s.Evenements();
    std::set<Uuid> analysees;
    std::size_t derniereAnalyse = 0, fin = 0;
    for (std::size_t i = 0; i < evenements.size(); ++i) {
        if (auto const *a = std::get_if<ev::AnalyseLocale>(&evenements[i])) {
            // A set, because a sentence may be analysed more than once. The check is that each
            // sentence was analysed, not how many events said so.
            analysees.insert(a->idPhrase);
            derniereAnalyse = i;
        }
        if (std::holds_alternative<ev::FinAnalyse>(evenements[i]))
            fin = i;
    }
    EXPECT_EQ(analysees, (std::set<Uuid>{phrases[0].idPhrase, phrases[1].idPhrase}));
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::FinAnalyse>(evenements), 1u);
    // Compares places in the journal: the end must come after the last analysis, whichever
    // sentence finished last.
    EXPECT_GT(fin, derniereAnalyse);
    EXPECT_EQ(s.DeType<ev::FinAnalyse>().front().versionDocument, 1u);
    EXPECT_EQ(s.DonneVersionDocument(), 1u);
    StatistiquesSession const stats = s.DonneStatistiques();
    // Slot 18 counts the Initialiser, the one action sent so far.
    EXPECT_EQ(stats.nbActions[18], 1u);
    // The counts are folded in before each pass: the last analyses may still
    // wait for the next one.
    EXPECT_GE(stats.nbAnalyses, 1u);
    EXPECT_LE(stats.nbAnalyses, 2u);
    EXPECT_EQ(stats.nbEvenements[8], 1u);
    // The analyses end after the last task; their analysers go back.
    s.AttendsFinTraitements();
    // The deadline turns an analyser that never comes back into a failed expectation instead of an
    // endless loop.
    auto const limite = std::chrono::steady_clock::now() + 20s;
    while (DonneBassinAnalyseurs().NbPretes() != 0 && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(DonneBassinAnalyseurs().NbPretes(), 0u);
    // The pool makes an analyser only when none is free, so how many the eight
    // parallel analyses made depends on how their starts and ends interleaved:
    // at least one, at most one per analysis, all of them back.
    EXPECT_GE(DonneBassinAnalyseurs().NbLibres(), 1u);
    EXPECT_LE(DonneBassinAnalyseurs().NbLibres(), 8u);
}

TEST_F(SessionFixture, UneRegleScripteeDonneSaDetection)
{
    // Added before the session exists, so that the analyser is made with this rule in its script.
    AjouteRegle(u"chta", fixture::GenreRegle::MotInconnu);
    HoteCorrecteurEssai &s = Session();
    s.Appliquer(Initialisation({N(u"Le chta dort sur le tapis. Il dit oui.")}));
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    std::vector<ev::AnalyseLocale> const analyses = s.DeType<ev::AnalyseLocale>();
    ASSERT_EQ(analyses.size(), 2u);
    std::size_t avecDetection = 0;
    // The boolean adds 0 or 1, which counts the analyses that found something. Only the sentence
    // with "chta" should, whichever of the two arrives first.
    for (ev::AnalyseLocale const &a : analyses)
        avecDetection += !a.resultats.detections.empty();
    EXPECT_EQ(avecDetection, 1u);
}

TEST_F(SessionFixture, UnRemplacementNeReanalyseQueLaPhraseTouchee)
{
    HoteCorrecteurEssai &s = Session();
    std::u16string const texte = u"Le chat dort sur le tapis. Il dit oui.";
    s.Appliquer(Initialisation({N(texte.c_str())}));
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    std::vector<PhraseAnnoncee> const avant = PhrasesAnnoncees(s);
    ASSERT_EQ(avant.size(), 2u);
    // Drops the events of the first version, so that the counts below concern the replacement
    // alone.
    s.Vide();
    // "oui" becomes "non" in the second sentence.
    uint32_t const position = static_cast<uint32_t>(texte.find(u"oui"));
    // "oui" starts at 34, so the interval is [34, 37). The old text is sent along because the
    // session compares it with its own and ends on a mismatch.
    s.RemplacerTexte(DiffDe(position, position + 3, N(u"non"), N(u"oui")));
    ASSERT_TRUE(s.AttendsFinAnalyse(2));
    std::vector<ev::AnalyseLocale> const analyses = s.DeType<ev::AnalyseLocale>();
    ASSERT_EQ(analyses.size(), 1u);
    // Tested as a difference from the first sentence rather than equality with the second, since a
    // changed sentence may be announced under a new identifier.
    EXPECT_NE(analyses.front().idPhrase, avant[0].idPhrase);
    EXPECT_EQ(s.DonneZonesBloquant().front().Prete(), u"Le chat dort sur le tapis. Il dit non.");
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::FinAnalyse>(s.Evenements()), 1u);
}

// Text typed where a sentence ends: the client sets aside the sentences its
// rule lists, and the session, told nothing of them, must re-announce or
// re-analyse each one by its own list; else the client keeps a sentence
// without results. Its mirror then matches the session's cut.
TEST_F(SessionFixture, UneFrappeEnFinDePhraseReanalyseLesPhrasesQueLeClientInvalide)
{
    struct Cas {
        char const *nom;
        char16_t const *texte;
        uint32_t position;
        char16_t const *frappe;
    };
    // The text has 25 characters: the first full stop is at 12, the blank at 13, the second
    // sentence starts at 14, and 25 is the end of the text. The four cases thus surround the
    // boundary between the sentences and the end of the last one.
    Cas const cas[] = {
        {"after the full stop, before the blank", u"Le chat dort. Il dit oui.", 13, u"."},
        {"before the full stop", u"Le chat dort. Il dit oui.", 12, u"s"},
        {"where the next sentence starts", u"Le chat dort. Il dit oui.", 14, u"Oui. "},
        {"after the last sentence", u"Le chat dort. Il dit oui.", 25, u" Bref."},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        HoteCorrecteurEssai &s = Session();
        s.Appliquer(Initialisation({N(c.texte)}));
        ASSERT_TRUE(s.AttendsFinAnalyse(1));
        ClientCorrecteurAsync client;
        // Replaying the journal gives the client the same cut and analyses as the session before
        // the typing.
        for (HoteCorrecteurEssai::Evenement const &ev : s.Evenements())
            client.Consomme(ev);
        ASSERT_EQ(client.decoupageSelonOrdre.size(), 2u);
        s.Vide();
        // Start and end are equal, so the change is a pure insertion and the old text is empty.
        Diff const diff = DiffDe(c.position, c.position, N(c.frappe), N(u""));
        // Asked before the client applies the change, because the interval is expressed in the
        // text as it was. The second of the two places may be nil when only one sentence is
        // concerned.
        std::array<Uuid, 2> const invalidees = client.DonnePhrasesInvalidees(diff.intervalle);
        ASSERT_FALSE(invalidees[0].is_nil());
        client.RemplacerTexte(diff);
        // The session's own list alone: no invalidated sentence is named.
        s.RemplacerTexte(diff);
        ASSERT_TRUE(s.AttendsFinAnalyse(2));
        // Collects the sentences that the session touched in any way: removed, announced or
        // analysed. One of these is enough for the client not to keep an outdated sentence.
        std::set<Uuid> revues;
        for (ev::NouveauDecoupage const &d : s.DeType<ev::NouveauDecoupage>()) {
            revues.insert(d.suppressionsPhrases.begin(), d.suppressionsPhrases.end());
            for (PhraseAnnoncee const &p : d.nouvellesPhrases)
                revues.insert(p.idPhrase);
        }
        for (ev::AnalyseLocale const &a : s.DeType<ev::AnalyseLocale>())
            revues.insert(a.idPhrase);
        for (Uuid const &id : invalidees)
            if (!id.is_nil())
                EXPECT_TRUE(revues.contains(id)) << "a sentence the client set aside is left as it was";
        // Consumed after the client's own RemplacerTexte, so the new cut applies to a mirror that
        // already holds the typed text.
        for (HoteCorrecteurEssai::Evenement const &ev : s.Evenements())
            client.Consomme(ev);
        std::vector<PhraseAnnoncee> attendues;
        {
            // A second client fed by a new session on the final text gives the expected cut. The
            // incremental path must reach the same boundaries as a full start.
            ClientCorrecteurAsync neuf;
            HoteCorrecteurEssai &t = Session();
            std::u16string texte = c.texte;
            texte.insert(c.position, c.frappe);
            t.Appliquer(Initialisation({N(texte.c_str())}));
            ASSERT_TRUE(t.AttendsFinAnalyse(1));
            for (HoteCorrecteurEssai::Evenement const &ev : t.Evenements())
                neuf.Consomme(ev);
            // The sizes must match before the loop, which indexes both cuts with the same i.
            ASSERT_EQ(neuf.decoupageSelonOrdre.size(), client.decoupageSelonOrdre.size());
            for (std::size_t i = 0; i < neuf.decoupageSelonOrdre.size(); ++i) {
                SCOPED_TRACE(i);
                // The identifiers belong to two different sessions, so only positions are
                // compared; the presence of results is checked with the first client's own id.
                correcteur::async::PhraseDecoupee const &a = client.decoupageSelonOrdre[i];
                correcteur::async::PhraseDecoupee const &b = neuf.decoupageSelonOrdre[i];
                EXPECT_EQ(a.debut.position, b.debut.position);
                EXPECT_EQ(a.fin.position, b.fin.position);
                EXPECT_TRUE(client.analysesLocales.contains(a.idPhrase)) << "a sentence of the mirror has no results";
            }
        }
        EXPECT_FALSE(client.DecoupageContientDesCollisions());
    }
}

TEST_F(SessionFixture, InsertionDecaleLesZonesSuivantes)
{
    HoteCorrecteurEssai &s = Session();
    s.Appliquer(Initialisation({N(u"abc"), N(u"de")}));
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    s.RemplacerTexte(DiffDe(1, 1, N(u"xy"), N(u"")));
    ASSERT_EQ(s.DonneZonesBloquant(), (std::vector<nbk::ChaineN>{N(u"axybc"), N(u"de")}));
    // The bounds are read directly rather than through a queued request, so the pending work has
    // to finish first.
    s.AttendsFinTraitements();
    // Before the change the zones are [0, 3) and [5, 7). Two characters inserted at 1 extend the
    // first to [0, 5) and move the second by two, to [7, 9).
    EXPECT_EQ(s.DonneBornesZonesSync(), (std::vector<BornesZone>{{0, 5}, {7, 9}}));
}

TEST_F(SessionFixture, SynchroAjouteDesZonesVides)
{
    HoteCorrecteurEssai &s = Session();
    // A text with no zone: the first new zone opens the space at 0.
    s.Synchro({2}, {DiffDe(0, 0, N(u"ab"), N(u""))}, {});
    ASSERT_EQ(s.DonneZonesBloquant(), (std::vector<nbk::ChaineN>{N(u"ab")}));
    // The first zone ends at 2 and the gap takes two units, so the new zone opens at 4. The text
    // inserted there has the length 2 announced for it, and the style covers the first zone.
    s.Synchro({2, 2}, {DiffDe(4, 4, N(u"cd"), N(u""))}, {{0, 2, 1}});
    ASSERT_EQ(s.DonneZonesBloquant(), (std::vector<nbk::ChaineN>{N(u"ab"), N(u"cd")}));
    s.AttendsFinTraitements();
    EXPECT_EQ(s.DonneBornesZonesSync(), (std::vector<BornesZone>{{0, 2}, {4, 6}}));
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::Erreur>(s.Evenements()), 0u);
}

// Actions that end the session, each with its message.
struct CasErreur {
    // Also becomes part of the test's name, which is why it has neither blanks nor accents.
    char const *nom;
    // Applied in order to a new session; the last one is what must end it.
    std::vector<Action> actions;
    std::string message;
};

// Takes the bounds as given, even reversed or outside the text, because the refused cases need
// such values.
actions::RemplacerTexte Remplacement(uint32_t debut, uint32_t fin, char16_t const *texte, char16_t const *ancien)
{
    actions::RemplacerTexte a;
    a.diff.intervalle = {Coord1D(static_cast<int32_t>(debut)), Coord1D(static_cast<int32_t>(fin))};
    a.diff.texte = N(texte);
    a.diff.texteOriginal = N(ancien);
    return a;
}

actions::Synchro SynchroDe(std::vector<uint32_t> longueurs, std::vector<IntervalleStylisay> styles = {})
{
    actions::Synchro a;
    a.longueursZones = std::move(longueurs);
    a.styles = std::move(styles);
    return a;
}

actions::DonnerAnalyseDetaillee AnalyseA(int32_t position)
{
    actions::DonnerAnalyseDetaillee a;
    a.position = Coord1D(position);
    return a;
}

actions::DonnerAnalysesDetailleesAImprimer ImpressionA(int32_t position)
{
    actions::DonnerAnalysesDetailleesAImprimer a;
    a.position = Coord1D(position);
    a.toutesLesAnalyses = true;
    return a;
}

char const *const kHorsTexte =
    "ErreurPositionHorsBornes: la position fournie pour obtenir une analyse détaillée est à l'extérieur du texte.";
char const *const kPasDePhrase = "ErreurPasDePhrase: la position reçue n'est associée à aucune phrase. Le découpage "
                                 "n'est peut-être pas terminé.";

std::vector<CasErreur> CasErreurs()
{
    actions::Initialiser init;
    // "abc" covers [0, 3) and "de" covers [5, 7). Position 4 is thus in the gap and 8 is past the
    // end, while an end of 5 overruns the first zone when the start is 1.
    init.zones = {N(u"abc"), N(u"de")};
    actions::AppliquerReglages inconnu;
    inconnu.reglages = {{UniChaine(u"x.cle.inconnue"), true}};
    // In the replacement from 5 to 4, the end relative to its zone is -1, which wraps to a huge
    // value in unsigned 32-bit arithmetic. For the synchros, {3, 3} contradicts the two characters
    // of "de", a style starting at 4 begins in the gap, [1, 6) spans both zones and [1, 1) covers
    // nothing. Among the detailed analyses, 4 and 100 are outside the text, while 0 and 5 are
    // inside it and get the other message.
    return {
        {"RemplacementSansTexte", {Remplacement(0, 0, u"a", u"")}, "Le texte n'a pas été initialisé correctement.\n"},
        {"DebutDansUnIntervalle", {init, Remplacement(4, 4, u"a", u"")},
         "Les bornes du message de remplacement de texte sont invalides.\n"},
        {"DebutApresLaFin", {init, Remplacement(8, 8, u"a", u"")},
         "Les bornes du message de remplacement de texte sont invalides.\n"},
        {"FinAuDelaDeLaZone", {init, Remplacement(1, 5, u"a", u"bc")},
         "La borne de fin du message de remplacement de texte est invalide.\n"},
        {"FinAvantDebut", {init, Remplacement(2, 1, u"a", u"")},
         "La borne de fin du message de remplacement de texte est invalide.\n"},
        {"FinQuiFaitLeTourDes32Bits", {init, Remplacement(5, 4, u"a", u"")},
         "La borne de fin du message de remplacement de texte est invalide.\n"},
        {"AncienTexteDifferentParLaCasse", {init, Remplacement(0, 2, u"x", u"AB")},
         "Le texte de départ que le client s'attendait à remplacer.\n\tDiff : [0, 2) : «AB» : «x»\n"
         "\tTexte-original-serveur : «ab»\n"},
        {"SynchroSansZone", {init, SynchroDe({})}, "Une synchro ne doit pas détruire toutes les zones."},
        {"SynchroLongueurFausse", {init, SynchroDe({3, 3})},
         "Un problème de décalage s'est produit durant la synchronisation."},
        {"SynchroStyleDansUnIntervalle", {init, SynchroDe({3, 2}, {{4, 6, 1}})},
         "Un problème avec les intervalles de style empêche la synchro."},
        {"SynchroStyleSurDeuxZones", {init, SynchroDe({3, 2}, {{1, 6, 1}})},
         "Un intervalle stylisé doit couvrir au moins un caractère d'une zone donnée."},
        {"SynchroStyleVide", {init, SynchroDe({3, 2}, {{1, 1, 1}})},
         "Un intervalle stylisé doit couvrir au moins un caractère d'une zone donnée."},
        {"ErreurDuClient", {actions::Erreur{}}, "Erreur détectée par le client."},
        {"AnalyseDetailleeEntreDeuxZones", {init, AnalyseA(4)}, kHorsTexte},
        {"AnalyseDetailleeApresLaFin", {init, AnalyseA(100)}, kHorsTexte},
        {"AnalyseDetailleeSansTexte", {AnalyseA(0)}, kHorsTexte},
        {"AnalyseDetailleeEnDebutDeZone", {init, AnalyseA(5)}, kPasDePhrase},
        {"AnalyseDetailleeEnDebutDeTexte", {init, AnalyseA(0)}, kPasDePhrase},
        {"ImpressionApresLaFin", {init, ImpressionA(100)}, kHorsTexte},
        // The service is checked first, even for a sentence nobody knows.
        {"SansServiceDeReformulation", {init, actions::DonnerInfobulleComplete{}},
         "Ce correcteur ne supporte pas les requetes de reformulation."},
        {"ReglageInconnu", {inconnu}, "La clé de réglage n'a pas été trouvée: \"x.cle.inconnue\".\n"},
    };
}

// Derives from the fixture, so each case runs with its own SetUp and TearDown and a session ended
// by one cannot affect another.
class ErreursDeSession : public SessionFixture, public ::testing::WithParamInterface<CasErreur> {};

TEST_P(ErreursDeSession, UneErreurPuisPlusRien)
{
    HoteCorrecteurEssai &s = Session();
    for (Action const &a : GetParam().actions)
        s.Appliquer(a);
    // Awaits the error before sending more, so that what follows really reaches a session that has
    // ended.
    ASSERT_TRUE(s.AttendsErreur());
    s.AttendsFinTraitements();
    // Nothing after the end of the session.
    s.Appliquer(Initialisation({N(u"Le chat dort.")}));
    // This event bypasses the actions and goes straight to the journal, which must refuse it too.
    // The number 99 would be easy to spot if it came through.
    s.AjoutEvenementJournal(ev::FinAnalyse{99});
    // Leaves time for a wrongly accepted action to run before the events are read.
    s.AttendsFinTraitements();
    std::vector<HoteCorrecteurEssai::Evenement> const evenements = s.Evenements();
    ASSERT_FALSE(evenements.empty());
    // The error has to be the last event, not merely present: earlier cuts or analyses may precede
    // it, but nothing may follow.
    auto const *erreur = std::get_if<ev::Erreur>(&evenements.back());
    ASSERT_NE(erreur, nullptr);
    EXPECT_EQ(erreur->erreur, GetParam().message);
    EXPECT_EQ(erreur->idSession, "session-essai");
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::Erreur>(evenements), 1u);
    EXPECT_EQ(s.DonneStatistiques().nbEvenementsErreur, 1u);
    std::vector<std::string> const lignes = s.LignesErreur();
    ASSERT_EQ(lignes.size(), 1u);
    EXPECT_NE(lignes.front().find(" [Correcteur] Déconnexion prématurée avec la cause suivante : "),
              std::string::npos);
    // The log line must also name the source file that raised the error, recognised here by its
    // extension and the colon after it.
    EXPECT_NE(lignes.front().find(".cpp:"), std::string::npos);
}

// The generated names must be unique and made of letters, digits or underscores, which the nom
// fields respect.
INSTANTIATE_TEST_SUITE_P(Session, ErreursDeSession, ::testing::ValuesIn(CasErreurs()),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST_F(SessionFixture, LeJournalNeCiteQueQuaranteCaracteresDuTexte)
{
    HoteCorrecteurEssai &s = Session();
    std::u16string const long_(60, u'a');
    s.Appliquer(Initialisation({N(long_.c_str())}));
    // The old text announced is sixty "c" while the session holds sixty "a". The mismatch ends the
    // session with a message that quotes the text.
    s.RemplacerTexte(DiffDe(0, 60, N(u"b"), N(std::u16string(60, u'c').c_str())));
    ASSERT_TRUE(s.AttendsErreur());
    // The line is written after the event.
    s.AttendsFinTraitements();
    ASSERT_EQ(s.LignesErreur().size(), 1u);
    std::string const ligne = s.LignesErreur().front();
    // This and the next check fix the limit exactly: 41 letters in a row are too many, and 40
    // followed by the ellipsis must be there.
    EXPECT_EQ(ligne.find(std::string(41, 'a')), std::string::npos);
    EXPECT_NE(ligne.find(std::string(40, 'a') + "…"), std::string::npos);
    // The event keeps the whole message.
    EXPECT_NE(s.DeType<ev::Erreur>().front().erreur.find(std::string(60, 'a')), std::string::npos);
}

// A raw session, whose journal the test drains itself.
class SessionBrute : public CorrecteurAsync {
public:
    // The callback keeps a reference to the test's counter, so the counter must be declared before
    // the session and outlive it.
    SessionBrute(OptionsSessionCorrecteurAsync o, std::atomic<int> &n) : CorrecteurAsync(o, [&n] { ++n; }) {}
    // Stops the session and waits, so that no task can still notify while the object is being
    // destroyed. The using-declaration below lets the test drain the journal itself.
    ~SessionBrute() override { InterrompreEtAttendre(); }
    using CorrecteurAsync::ConsommerJournalEvenements;
};

TEST_F(SessionFixture, UneNotificationParLotDEvenements)
{
    std::atomic<int> notifications{0};
    SessionBrute s(Options(), notifications);
    for (uint32_t i = 0; i < 10; ++i)
        s.AjoutEvenementJournal(ev::FinAnalyse{i});
    // Ten events but one call: a new notification is due only once the journal has been drained. A
    // host that ignored one would not be reminded by the next event.
    EXPECT_EQ(notifications, 1);
    std::vector<Evenement> const lot = s.ConsommerJournalEvenements();
    ASSERT_EQ(lot.size(), 10u);
    // The batch keeps the order in which the events were added, so the tenth carries version 9.
    EXPECT_EQ(std::get<ev::FinAnalyse>(lot[9]).versionDocument, 9u);
    // Draining takes the events away; a second call without new ones returns an empty list.
    EXPECT_TRUE(s.ConsommerJournalEvenements().empty());
    s.AjoutEvenementJournal(ev::FinAnalyse{10});
    EXPECT_EQ(notifications, 2);
    // Draining does not reset the statistics: ten events, then one more, make eleven.
    EXPECT_EQ(s.DonneStatistiques().nbEvenements[8], 11u);
}

// Every refused set-up reaches the host as a standard exception with its
// message, as a host that catches std::exception around the session's
// creation sees it.
TEST_F(SessionFixture, UneMiseEnPlaceRefuseeAtteintLHoteAvecSonMessage)
{
    std::vector<fixture::ModuleFixture *> const modules{&fixture::ModuleFixtureFR(), &fixture::ModuleFixtureEN()};
    struct Cas {
        char const *nom;
        std::function<void(OptionsSessionCorrecteurAsync &, CorrecteurAsync::Notification &)> prepare;
        char const *message;
    };
    // Each case spoils one element of an otherwise valid set-up, so the message can be traced to
    // that element.
    std::vector<Cas> const cas = {
        {"notification vide", [](auto &, auto &n) { n = nullptr; },
         "CorrecteurAsync : la fonction de notification est vide."},
        {"journal d'information vide", [](auto &o, auto &) { o.loggeur.info = nullptr; },
         "CorrecteurAsync : les fonctions du Loggeur doivent être appelables."},
        {"journal d'erreurs vide", [](auto &o, auto &) { o.loggeur.erreur = nullptr; },
         "CorrecteurAsync : les fonctions du Loggeur doivent être appelables."},
        {"aucun module qui corrige",
         [&modules](auto &, auto &) {
             for (fixture::ModuleFixture *module : modules)
                 module->refuseCorrection = true;
         },
         "Aucun module de langue ne peut servir le contexte personnel."},
    };
    std::atomic<int> n{0};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        OptionsSessionCorrecteurAsync options = Options();
        CorrecteurAsync::Notification notification = [&n] { ++n; };
        c.prepare(options, notification);
        std::string message;
        bool autre = false;
        try {
            // The object is confined to the try block: a set-up accepted by mistake is destroyed
            // at once and leaves the message empty, which the comparison reports.
            CorrecteurAsync session(std::move(options), std::move(notification));
        } catch (std::exception const &e) {
            message = e.what();
        } catch (...) {
            // Separates an exception outside the std::exception family from the case where nothing
            // was thrown at all.
            autre = true;
        }
        // The flag sits in modules shared with the following cases, so it is put back before any
        // expectation and whatever the case was.
        for (fixture::ModuleFixture *module : modules)
            module->refuseCorrection = false;
        EXPECT_EQ(message, c.message);
        EXPECT_FALSE(autre);
    }
    // No refused construction may have notified the host, which at that point has no session to
    // drain.
    EXPECT_EQ(n, 0);
    // The modules that correct again give a session.
    SessionBrute s(Options(), n);
    EXPECT_EQ(s.DonneVersionDocument(), 0u);
}

TEST_F(SessionFixture, ApresInterrompreLesActionsNeSExecutentPas)
{
    std::atomic<int> n{0};
    SessionBrute s(Options(), n);
    // The stop comes before any action, so the Erreur and the Initialiser that follow must leave
    // no event, no count and no new version.
    s.Interrompre();
    s.Erreur();
    s.Appliquer(Initialisation({N(u"Le chat dort.")}));
    s.AttendsFinTraitements();
    EXPECT_TRUE(s.ConsommerJournalEvenements().empty());
    EXPECT_EQ(s.DonneStatistiques().nbActions[16], 0u);
    EXPECT_EQ(s.DonneVersionDocument(), 0u);
    // The stop is idempotent.
    s.InterrompreEtAttendre();
    s.InterrompreEtAttendre();
    // A stopped session does not run the request, so the caller gets an exception from the future
    // instead of waiting forever for an answer.
    EXPECT_THROW(s.DonneZonesBloquant(), std::future_error);
}

TEST_F(SessionFixture, InterrompreAnalyseAvecUnePhraseInconnue)
{
    HoteCorrecteurEssai &s = Session();
    s.Appliquer(Initialisation({N(u"Le chat dort. Il dit oui.")}));
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    actions::InterrompreAnalyse a;
    // The remaining bytes are zero, which gives a valid identifier that is not nil and that no
    // sentence is expected to have.
    a.idPhrase = Uuid{{1, 2, 3}};
    s.Appliquer(a);
    // The version the interruption opens ends like any other.
    ASSERT_TRUE(s.AttendsFinAnalyse(2, 30s));
    s.AttendsFinTraitements();
    EXPECT_EQ(s.DonneVersionDocument(), 2u);
    // Slot 19 counts the InterrompreAnalyse: an unknown sentence does not stop the action from
    // being counted as carried out.
    EXPECT_EQ(s.DonneStatistiques().nbActions[19], 1u);
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::Erreur>(s.Evenements()), 0u);
}

TEST_F(SessionFixture, InterrompreAnalyseApresUnePhraseConnueFinitSaVersion)
{
    HoteCorrecteurEssai &s = Session();
    s.Appliquer(Initialisation({N(u"Le chat dort. Il dit oui. La cuisine est ici.")}));
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    std::vector<PhraseAnnoncee> const phrases = PhrasesAnnoncees(s);
    ASSERT_EQ(phrases.size(), 3u);
    actions::InterrompreAnalyse a;
    // The first of three sentences, so two others come after the point of interruption. Version 2
    // must still end, or a client waiting for it would stay stuck.
    a.idPhrase = phrases[0].idPhrase;
    s.Appliquer(a);
    ASSERT_TRUE(s.AttendsFinAnalyse(2, 30s));
    s.AttendsFinTraitements();
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::Erreur>(s.Evenements()), 0u);
}

// A request whose service this build does not have gets an empty answer, and
// the session goes on.
TEST_F(SessionFixture, UneDemandeSansServiceRecoitUneReponseVide)
{
    HoteCorrecteurEssai &s = Session();
    s.Appliquer(Initialisation({N(u"Le chat dort.")}));
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    s.Appliquer(actions::PrevoirAjoutsDicoPerso{});
    // Sent right after the request without a service, to show that the session still accepts
    // changes and completes a second version.
    s.Appliquer(Remplacement(0, 2, u"Un", u"Le"));
    ASSERT_TRUE(s.AttendsFinAnalyse(2, 30s));
    s.AttendsFinTraitements();
    std::vector<HoteCorrecteurEssai::Evenement> const evenements = s.Evenements();
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::Erreur>(evenements), 0u);
    ASSERT_EQ(s.DeType<ev::PropositionAjoutsDicoPerso>().size(), 1u);
    EXPECT_TRUE(s.DeType<ev::PropositionAjoutsDicoPerso>().front().ajouts.empty());
    StatistiquesSession const stats = s.DonneStatistiques();
    EXPECT_EQ(stats.nbActions[22], 1u);
    // The request counts among the known actions, in slot 22, and not among the unsupported ones,
    // although its answer is empty.
    EXPECT_EQ(stats.nbActionsNonPrisesEnCharge, 0u);
}

TEST_F(SessionFixture, UneRegleQuiLeveFinitLaSessionParUneErreur)
{
    AjouteRegle(u"boum", fixture::GenreRegle::Exception);
    HoteCorrecteurEssai &s = Session();
    s.Appliquer(Initialisation({N(u"Le chat dort. Il dit boum. Il dit oui.")}));
    ASSERT_TRUE(s.AttendsErreur());
    // Waits for the analyses of the other sentences to end as well; before that, an analyser could
    // still be lent out and the last count would not be stable.
    s.InterrompreEtAttendre();
    std::vector<ev::Erreur> const erreurs = s.DeType<ev::Erreur>();
    ASSERT_EQ(erreurs.size(), 1u);
    // Searches for the rule's own text, so the message of the exception must reach the event
    // whatever surrounds it.
    EXPECT_NE(erreurs.front().erreur.find("règle scriptée : exception"), std::string::npos);
    EXPECT_EQ(DonneBassinAnalyseurs().NbPretes(), 0u);
}

TEST_F(SessionFixture, DetruireEnPleineAnalyseEstSur)
{
    AjouteRegle(u"attends", fixture::GenreRegle::Bloque);
    // Closed before the text is sent; otherwise the analysis could pass the barrier before the
    // session is destroyed.
    fixture::Barriere().Ferme();
    {
        auto s = std::make_unique<HoteCorrecteurEssai>(Options());
        s->Appliquer(Initialisation({N(u"Le chat attends. Il dit oui. Le chat dort.")}));
        auto const fin = std::chrono::steady_clock::now() + 60s;
        // Waits until an analysis is really blocked. Destroying the session earlier would only
        // test an idle one.
        while (fixture::Barriere().NbEnAttente() == 0 && std::chrono::steady_clock::now() < fin)
            std::this_thread::sleep_for(1ms);
        ASSERT_EQ(fixture::Barriere().NbEnAttente(), 1);
        // The barrier is opened from another thread, because this one will be held in the
        // destructor. The 50 ms let the destruction begin while the analysis is still blocked.
        std::thread ouvre([] {
            std::this_thread::sleep_for(50ms);
            fixture::Barriere().Ouvre();
        });
        // No explicit stop: the destructor waits for the blocked analysis.
        s.reset();
        // A std::thread destroyed while joinable ends the program, so it is joined before leaving
        // the block.
        ouvre.join();
    }
    EXPECT_EQ(DonneBassinAnalyseurs().NbPretes(), 0u);
}

TEST_F(SessionFixture, PlusieursSessionsSurUnBassin)
{
    std::vector<HoteCorrecteurEssai *> liste;
    for (int i = 0; i < 4; ++i)
        liste.push_back(&Session());
    for (HoteCorrecteurEssai *s : liste)
        s->Appliquer(Initialisation({N(u"Le chat dort sur le tapis. Il dit oui."), N(u"We will see them.")}));
    for (HoteCorrecteurEssai *s : liste) {
        ASSERT_TRUE(s->AttendsFinAnalyse(1));
        // Two French sentences and one English sentence per session, and no analysis lost or given
        // to another session.
        EXPECT_EQ(s->DeType<ev::AnalyseLocale>().size(), 3u);
    }
    // All the sessions draw on one analyser pool, so each must be finished before the count of
    // lent analysers can be zero.
    for (HoteCorrecteurEssai *s : liste)
        s->AttendsFinTraitements();
    EXPECT_EQ(DonneBassinAnalyseurs().NbPretes(), 0u);
    // The bound is that of the first test, at most 8 analysers for one session, times the four
    // sessions.
    EXPECT_LE(DonneBassinAnalyseurs().NbLibres(), 32u);
}

TEST_F(SessionFixture, UnChangementDeReglagesDonneUneNouvelleVersion)
{
    HoteCorrecteurEssai &s = Session();
    s.Appliquer(Initialisation({N(u"Le chat dort.")}));
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    // The settings are empty, yet the action must still open version 2 and bring it to its end.
    s.AppliquerReglages(ValeursReglages{});
    ASSERT_TRUE(s.AttendsFinAnalyse(2));
    std::vector<ev::FinAnalyse> const fins = s.DeType<ev::FinAnalyse>();
    ASSERT_EQ(fins.size(), 2u);
    EXPECT_EQ(fins[1].versionDocument, 2u);
    // Nothing changed: the analysis is not handed the text again, a cut
    // without sentences announces the version.
    std::vector<ev::NouveauDecoupage> const decoupages = s.DeType<ev::NouveauDecoupage>();
    ASSERT_FALSE(decoupages.empty());
    EXPECT_EQ(decoupages.back().versionDocument, 2u);
    EXPECT_TRUE(decoupages.back().nouvellesPhrases.empty());
}

TEST_F(SessionFixture, LeDocumentFinalRendLesZonesEtLeursStyles)
{
    HoteCorrecteurEssai &s = Session();
    actions::Initialiser init = Initialisation({N(u"abc"), N(u"de")});
    // Styles use positions in the whole text: [1, 3) is "bc" and [5, 6) is the "d" of the second
    // zone. The third number is the style and must come back unchanged.
    init.styles = {{1, 3, 4}, {5, 6, 2}};
    s.Appliquer(init);
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    s.AttendsFinTraitements();
    // Counts the calls because the expectations sit inside the callback: if it never ran, they
    // would be skipped without a failure.
    int appels = 0;
    s.EnregistrerDocumentFinal([&](std::vector<nbk::ChaineN> const &zones, std::vector<IntervalleStylisay> const &styles,
                                   correcteur::async::Options const &options, unsigned sansBornes) {
        ++appels;
        EXPECT_EQ(zones, (std::vector<nbk::ChaineN>{N(u"abc"), N(u"de")}));
        EXPECT_EQ(styles, (std::vector<IntervalleStylisay>{{1, 3, 4}, {5, 6, 2}}));
        EXPECT_EQ(options.filtreCorrection, kFiltreDetection);
        EXPECT_EQ(sansBornes, 0u);
    });
    // Checked right after the call, so the callback has to run before EnregistrerDocumentFinal
    // returns.
    EXPECT_EQ(appels, 1);
}

// The margin callbacks: a span gets one marker, placed at its tokens in the
// client's text of their sentences, with the pair's kinds; a span seen again
// keeps its marker; its removal withdraws it once; another pair keeps its own.
TEST_F(SessionFixture, LesMarqueursDeMargeGardentLeurIdentifiant)
{
    HoteCorrecteurEssai &s = Session();
    std::u16string const zone = u"Le chat dort. Il fait beau.";
    s.Appliquer(Initialisation({N(zone.c_str())}));
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    s.AttendsFinTraitements();
    std::vector<PhraseAnnoncee> const phrases = PhrasesAnnoncees(s);
    ASSERT_EQ(phrases.size(), 2u);
    // Reads the session's own text directly, hence the wait above: the iterators taken from it
    // must not meet a change in progress.
    correcteur::incremental::ConteneurTexte const &conteneur = correcteur::async::DonneConteneurTexteEssai(s);
    correcteur::incremental::IterateurPhrases premiere = conteneur.DebutTexte();
    ASSERT_TRUE(premiere.EstValide());
    correcteur::incremental::IterateurPhrases seconde = premiere;
    ++seconde;
    ASSERT_TRUE(seconde.EstValide());
    // From "chat" to the end of the second sentence.
    correcteur::incremental::IterateurJetonsTexte chat = premiere.PremierJeton();
    // The step limit keeps the search from running on without end if the word is missing; the
    // assertion after it then reports the failure.
    for (int i = 0; i < 10 && chat.DonneTexte() != N(u"chat"); ++i)
        ++chat;
    ASSERT_EQ(chat.DonneTexte(), N(u"chat"));
    correcteur::async::IntervalleJetonsMarge const deuxPhrases{chat, seconde.DernierJeton()};
    // The same token at both ends still covers a word, since the end token is part of the span:
    // "Le" gives the bounds 0 and 2.
    correcteur::async::IntervalleJetonsMarge const unePhrase{premiere.PremierJeton(), premiere.PremierJeton()};
    auto const types = static_cast<correcteur::analyse::MasqueTypeMarqueur>(8);
    // Two pairs with the same kinds on one session. Each keeps its own record of spans, so neither
    // may reuse or withdraw a marker of the other.
    auto [nouveau, retire] = correcteur::async::DonneCallbacksMargeEssai(s, types);
    auto [autreNouveau, autreRetire] = correcteur::async::DonneCallbacksMargeEssai(s, types);
    s.Vide();

    nouveau(deuxPhrases);
    nouveau(deuxPhrases);
    nouveau(unePhrase);
    autreNouveau(deuxPhrases);
    std::vector<ev::NouveauxMarqueurs> const nouveaux = s.DeType<ev::NouveauxMarqueurs>();
    // Four calls but three events: the second call repeats a span that the first pair already
    // knows.
    ASSERT_EQ(nouveaux.size(), 3u);
    correcteur::analyse::MarqueurAvecId const &m = nouveaux[0].nouveauxMarqueurs.at(0);
    EXPECT_EQ(m.types, types);
    EXPECT_EQ(m.intervalle.borneDebut.idPhrase, phrases[0].idPhrase);
    EXPECT_EQ(m.intervalle.borneDebut.indexChar, 3); // "chat"
    EXPECT_EQ(m.intervalle.borneFin.idPhrase, phrases[1].idPhrase);
    // The index counts from the start of its own sentence: 13 for "Il fait beau.", not the 27 of
    // the whole zone.
    EXPECT_EQ(m.intervalle.borneFin.indexChar, static_cast<int32_t>(std::u16string(u"Il fait beau.").size()));
    Uuid const idDeuxPhrases = m.identificateur;
    Uuid const idUnePhrase = nouveaux[1].nouveauxMarqueurs.at(0).identificateur;
    Uuid const idAutre = nouveaux[2].nouveauxMarqueurs.at(0).identificateur;
    EXPECT_EQ(nouveaux[1].nouveauxMarqueurs.at(0).intervalle.borneDebut.indexChar, 0);
    EXPECT_EQ(nouveaux[1].nouveauxMarqueurs.at(0).intervalle.borneFin.indexChar, 2); // "Le"
    EXPECT_NE(idDeuxPhrases, idUnePhrase);
    EXPECT_NE(idDeuxPhrases, idAutre);

    s.Vide();
    retire(deuxPhrases);
    retire(deuxPhrases);
    retire(correcteur::async::IntervalleJetonsMarge{seconde.PremierJeton(), seconde.DernierJeton()});
    std::vector<ev::SuppressionMarqueurs> const retraits = s.DeType<ev::SuppressionMarqueurs>();
    // Three calls but one withdrawal: the second finds the span already removed, and the third
    // names a span that was never marked.
    ASSERT_EQ(retraits.size(), 1u);
    EXPECT_EQ(retraits[0].marqueurs, (std::vector<Uuid>{idDeuxPhrases}));
    // Marked again after its removal, the span gets a new identifier.
    s.Vide();
    nouveau(deuxPhrases);
    ASSERT_EQ(s.DeType<ev::NouveauxMarqueurs>().size(), 1u);
    EXPECT_NE(s.DeType<ev::NouveauxMarqueurs>()[0].nouveauxMarqueurs.at(0).identificateur, idDeuxPhrases);
    // A span at the end of the text marks nothing.
    s.Vide();
    // The token at the end of the text belongs to no sentence, so there is no sentence identifier
    // to place a marker on.
    nouveau(correcteur::async::IntervalleJetonsMarge{conteneur.FinTexte().PremierJeton(),
                                                     conteneur.FinTexte().PremierJeton()});
    EXPECT_TRUE(s.DeType<ev::NouveauxMarqueurs>().empty());
    // The second pair still knows the span, although the first has withdrawn its own marker and
    // set another since. The journal was emptied just before, so the one removal counted comes
    // from this call.
    autreRetire(deuxPhrases);
    EXPECT_EQ(s.DeType<ev::SuppressionMarqueurs>().size(), 1u);
}

} // namespace
} // namespace sessionessai
