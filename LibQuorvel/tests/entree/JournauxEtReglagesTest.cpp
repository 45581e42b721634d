// The library's log sinks and the log texts of settings, without the engine.

#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "LibQuorvel/corrector/LibQuorvel.h"
#include "LibQuorvel/corrector/CorrectionsPonctuelles_p.h"
#include "LibQuorvel/corrector/Loggeurs.h"
#include "LibQuorvel/corrector/TracesReglages.h"
#include "LibQuorvel/settings/ReglagesServiceLibparlance.h"
#include "LibQuorvel/tests/soutien/JournalGlog.h"

namespace {

using soutienquorvel::JournalGlog;

// Copies the lines of exactly this severity, in log order. The log is one object for the whole
// process, so a test empties it first if it wants to count only its own lines.
std::vector<JournalGlog::Ligne> LignesDe(google::LogSeverity gravite)
{
    std::vector<JournalGlog::Ligne> r;
    for (JournalGlog::Ligne const &l : JournalGlog::Instance().Lignes())
        if (l.gravite == gravite)
            r.push_back(l);
    return r;
}

// Runs first in this program: no Initialisation has replaced the options yet.
TEST(AvantInitialisation, LesOptionsSontCellesParDefaut)
{
    libquorvel::OptionsLibQuorvel const &o = libquorvel::DonneOptionsLibQuorvel();
    EXPECT_TRUE(o.precharger);
    EXPECT_TRUE(o.analyseurMonofil);
    EXPECT_FALSE(o.utiliserFichierProfil);
    EXPECT_TRUE(o.optionReservee);
    EXPECT_TRUE(o.permettreAccesPrononciation);
    EXPECT_TRUE(o.ignorerTraces);
    // Six one-byte flags, copied as a whole.
    static_assert(sizeof(libquorvel::OptionsLibQuorvel) == 6);
    // Two flags are changed and the others keep their defaults. The assignment below must carry
    // both sorts, hence the check on precharger, which nobody touched.
    libquorvel::OptionsLibQuorvel copie;
    copie.ignorerTraces = false;
    copie.optionReservee = false;
    libquorvel::OptionsLibQuorvel autre;
    autre = copie;
    EXPECT_FALSE(autre.ignorerTraces);
    EXPECT_FALSE(autre.optionReservee);
    EXPECT_TRUE(autre.precharger);
}

TEST(AvantInitialisation, SansMoteurAucunContexteNiFinalisation)
{
    JournalGlog::Instance().Vide();
    EXPECT_EQ(libquorvel::CreeContextePerso(), nullptr);
    libquorvel::Finalisation();
    // The refused context and the shutdown without a start together leave two warnings, and
    // neither call may throw or crash.
    EXPECT_EQ(LignesDe(google::GLOG_WARNING).size(), 2u);
}

TEST(LoggeurDAlerte, UneLigneAvertissementParAlerteEtLaReponseZero)
{
    struct Cas {
        char const *nom;
        bool rappel;
    };
    // Both entry points must behave alike: the key given to the reminder variant shows up neither
    // in the line nor in the answer.
    for (Cas const c : {Cas{"alerte", false}, Cas{"alerte avec rappel", true}}) {
        SCOPED_TRACE(c.nom);
        JournalGlog::Instance().Vide();
        // A line feed in the message stays in its one line.
        UniChaine const message(std::u16string(u"Le fichier « perso » est illisible\n") + char16_t(0xD800));
        // The message ends in a high surrogate with no partner, so the sink is also tried on text
        // that is not valid UTF-16.
        DAlerteInfo const alerte(DAlerteInfo::kInformation, message, UniChaine(u"Vérifiez ses droits."),
                                 UniChaine(u"Quorvel"));
        libquorvel::LoggeurDAlerte &loggeur = libquorvel::DonneLoggeurDAlerte();
        int const reponse = c.rappel ? loggeur.TraiteDAlerteRappel(alerte, UniChaine(u"cle.rappel"))
                                     : loggeur.TraiteDAlerte(alerte);
        EXPECT_EQ(reponse, 0);
        std::vector<JournalGlog::Ligne> const lignes = JournalGlog::Instance().Lignes();
        ASSERT_EQ(lignes.size(), 1u);
        EXPECT_EQ(lignes[0].gravite, google::GLOG_WARNING);
        // The expected line comes from the alert's own log message, passed through the same kind
        // of UTF-8 conversion. The test thus fixes that the sink adds and loses nothing, whatever
        // the wording of that message.
        std::string const attendu = UniChaine::ConvertisseurUTF8DuFil().to_bytes(
            alerte.DonneMessagePourJournalisation().Texte());
        EXPECT_EQ(lignes[0].texte, attendu);
    }
    // One logger for the process.
    EXPECT_EQ(&libquorvel::DonneLoggeurDAlerte(), &libquorvel::DonneLoggeurDAlerte());
}

TEST(LoggeurTrace, SeulLeCanalGeneralEstRecu)
{
    struct Cas {
        int16_t canal;
        bool general;
    };
    libquorvel::LoggeurTrace &loggeur = libquorvel::DonneLoggeurTrace();
    libquorvel::ReceveurNeTraceRien &silencieux = libquorvel::DonneReceveurNeTraceRien();
    // Only -1 is accepted. Its neighbours -2 and 0 and both ends of the int16_t range guard
    // against a test by sign or by range, and the silent receiver refuses even -1.
    for (Cas const c : {Cas{-1, true}, Cas{0, false}, Cas{1, false}, Cas{33, false}, Cas{34, false}, Cas{-2, false},
                        Cas{INT16_MIN, false}, Cas{INT16_MAX, false}}) {
        SCOPED_TRACE(c.canal);
        EXPECT_EQ(loggeur.VeutRecevoirTrace(c.canal), c.general);
        EXPECT_FALSE(silencieux.VeutRecevoirTrace(c.canal));
    }
}

TEST(LoggeurTrace, ChaqueTraceFinieDevientUneLigneAvertissement)
{
    JournalGlog::Instance().Vide();
    libquorvel::LoggeurTrace &loggeur = libquorvel::DonneLoggeurTrace();
    loggeur.RecoisTrace(nbk::ChaineN(u"trace générale"));
    loggeur.RecoisTraceFmt("%d phrases en %s", 3, "français");
    // The last two bytes are the UTF-8 form of é. They must arrive as they are, and with -1 as the
    // last argument the whole literal is logged.
    loggeur.RecoisTrace(nbk::ChaineN::kCodageUTF8, "octets UTF-8 \xC3\xA9", -1);
    std::vector<JournalGlog::Ligne> const lignes = JournalGlog::Instance().Lignes();
    ASSERT_EQ(lignes.size(), 3u);
    for (JournalGlog::Ligne const &l : lignes)
        EXPECT_EQ(l.gravite, google::GLOG_WARNING);
    EXPECT_EQ(lignes[0].texte, "trace générale");
    EXPECT_EQ(lignes[1].texte, "3 phrases en français");
    EXPECT_EQ(lignes[2].texte, "octets UTF-8 é");

    // The log is emptied again so that a line found afterwards could only come from the silent
    // receiver.
    JournalGlog::Instance().Vide();
    libquorvel::ReceveurNeTraceRien &silencieux = libquorvel::DonneReceveurNeTraceRien();
    silencieux.RecoisTrace(nbk::ChaineN(u"perdue"));
    silencieux.RecoisTraceFmt("%s", "perdue aussi");
    EXPECT_TRUE(JournalGlog::Instance().Lignes().empty());
}

// The length is passed explicitly, so a zero unit inside the text is kept: u"a\0b" stays three
// units long. The case "zéro" depends on it.
UniChaine U(std::u16string const &s)
{
    return UniChaine(s.c_str(), static_cast<int>(s.size()));
}

TEST(TracesReglages, TexteDUnReglageSelonSaValeur)
{
    struct Cas {
        char const *nom;
        PaireReglage reglage;
        std::string attendu;
    };
    // A surrogate without its partner must come out as U+FFFD, the bytes EF BF BD, in a key as
    // well as in a value. A proper pair must instead give a single four-byte sequence.
    std::u16string const surrogatSeul(1, char16_t(0xDC00));
    // The lowest int is written as a subtraction because 2147483648 does not fit in an int, and
    // its negation would have a wider type than the setting's integer. The expected text with a
    // zero is given its length, 6, since a plain literal would stop after the "a".
    std::vector<Cas> const cas = {
        {"texte", {U(u"reglages.langue"), U(u"fr")}, "reglages.langue: fr"},
        {"texte vide", {U(u"cle"), U(u"")}, "cle: "},
        {"entier", {U(u"reglages.style.nbMots"), 30}, "reglages.style.nbMots: 30"},
        {"entier négatif", {U(u"n"), -2147483647 - 1}, "n: -2147483648"},
        {"vrai", {U(u"b"), true}, "b: vrai"},
        {"faux", {U(u"b"), false}, "b: faux"},
        {"liste vide", {U(u"l"), std::vector<UniChaine>{}}, "l: []"},
        {"liste", {U(u"l"), std::vector<UniChaine>{U(u"a"), U(u"b c")}}, "l: [« a », « b c »]"},
        {"liste de paires vide", {U(u"p"), std::vector<std::pair<UniChaine, bool>>{}}, "p: []"},
        {"liste de paires",
         {U(u"p"), std::vector<std::pair<UniChaine, bool>>{{U(u"x"), true}, {U(u"y"), false}}},
         "p: [« x »: vrai, « y »: faux]"},
        {"guillemets et saut de ligne", {U(u"c\"l\ne"), U(u"« \"a\"\n»")}, "c\"l\ne: « \"a\"\n»"},
        {"surrogat seul", {U(u"k" + surrogatSeul), U(surrogatSeul + u"v")}, "k\xEF\xBF\xBD: \xEF\xBF\xBDv"},
        {"paire de surrogats", {U(u"e"), U(u"\U0001F600")}, "e: \xF0\x9F\x98\x80"},
        {"zéro", {U(std::u16string(u"a\0b", 3)), U(u"v")}, std::string("a\0b: v", 6)},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(correcteur::async::DonneTracePaireCleValeurReglage(c.reglage), c.attendu);
    }
}

TEST(TracesReglages, ListeEtValeurSansAlternative)
{
    // An empty list gives an empty text, without a line feed. Otherwise each setting ends with
    // one, the last included, and a repeated key keeps both its lines in their order.
    EXPECT_EQ(correcteur::async::DonneTraceListeReglages({}), "");
    ValeursReglages const liste = {{U(u"a"), 1}, {U(u"b"), true}, {U(u"a"), 2}};
    EXPECT_EQ(correcteur::async::DonneTraceListeReglages(liste), "a: 1\nb: vrai\na: 2\n");

    // A value left empty by an assignment that threw.
    struct Lanceur {
        // emplace destroys the int held before it builds the text. When this conversion throws,
        // the variant is left with no value at all, a state that plain construction cannot give.
        operator UniChaine() const { throw std::runtime_error("affectation"); }
    };
    PaireReglage vide{U(u"cle"), 1};
    EXPECT_THROW(vide.second.emplace<UniChaine>(Lanceur{}), std::runtime_error);
    ASSERT_TRUE(vide.second.valueless_by_exception());
    EXPECT_THROW(correcteur::async::DonneTracePaireCleValeurReglage(vide), std::bad_variant_access);
    // One setting without a value makes the whole list throw, even after a good one: the line "a:
    // 1" is not returned.
    EXPECT_THROW(correcteur::async::DonneTraceListeReglages({{U(u"a"), 1}, vide}), std::bad_variant_access);
}

} // namespace

namespace {

using correcteur::ponctuel::OperationMarqueurs;
using correcteur::ponctuel::TronconMarqueurs;

TEST(CarteMarqueurs, GenresSuperposesEtRetraits)
{
    struct Cas {
        char const *nom;
        std::vector<OperationMarqueurs> operations;
        std::vector<TronconMarqueurs> attendu;
    };
    // An operation reads as first token, last token, kind, then true to add or false to remove;
    // both ends are included. Kinds combine as bits: 1 on tokens 1 to 5 and 8 on tokens 3 to 8
    // give 1 on 1-2, 9 on 3-5 and 8 on 6-8. Adjacent runs of equal kinds are joined, a removal in
    // the middle splits a run, and order counts, since a removal acts on what was added before it.
    std::vector<Cas> const cas = {
        {"aucun", {}, {}},
        {"un groupe", {{2, 5, 1, true}}, {{2, 5, 1}}},
        {"chevauchement de 1 et 8", {{1, 5, 1, true}, {3, 8, 8, true}}, {{1, 2, 1}, {3, 5, 9}, {6, 8, 8}}},
        {"même genre qui se touche: un seul tronçon", {{1, 3, 1, true}, {4, 6, 1, true}}, {{1, 6, 1}}},
        {"retrait d'un groupe chevauchant", {{1, 5, 1, true}, {3, 8, 8, true}, {3, 8, 8, false}}, {{1, 5, 1}}},
        {"retrait de tout", {{1, 5, 2, true}, {1, 5, 2, false}}, {}},
        {"retrait au milieu", {{1, 9, 4, true}, {4, 5, 4, false}}, {{1, 3, 4}, {6, 9, 4}}},
        {"retrait d'un genre absent", {{1, 3, 1, true}, {1, 3, 8, false}}, {{1, 3, 1}}},
        {"un seul jeton", {{7, 7, 8, true}}, {{7, 7, 8}}},
        {"intervalle renversé ignoré", {{5, 2, 1, true}}, {}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(correcteur::ponctuel::AppliqueOperationsMarqueurs(c.operations), c.attendu);
    }
}

} // namespace

namespace {

TEST(EtatDicoPerso, ValeurSimple)
{
    ReglagesServiceLibparlance::EtatDicoPerso const vide;
    EXPECT_TRUE(vide.identifiant.EstVide());
    EXPECT_FALSE(vide.actif);
    ReglagesServiceLibparlance::EtatDicoPerso a{nbk::ChaineN(u"dico-1"), true};
    ReglagesServiceLibparlance::EtatDicoPerso copie = a;
    EXPECT_EQ(copie, a);
    // copie is not read after the move; only the new object is compared.
    ReglagesServiceLibparlance::EtatDicoPerso deplace = std::move(copie);
    EXPECT_EQ(deplace, a);
    // Assigning the empty state must replace both the identifier and the flag. The inequality
    // below also shows that the comparison can tell two states apart.
    deplace = vide;
    EXPECT_EQ(deplace, vide);
    EXPECT_NE(deplace, a);
}

} // namespace
