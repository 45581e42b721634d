// The one-shot corrections of a host on the staged real modules, the library
// started through its own entry: corriger gives, sentence by sentence, what an
// asynchronous session gives on the same text; vigimel and the rephrasing
// correction on real messages; damaged texts.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <boost/asio/thread_pool.hpp>
#include <gtest/gtest.h>

#include "LibQuorvel/corrector/BassinAnalyseurs.h"
#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/corrector/CorrectionsPonctuelles.h"
#include "LibQuorvel/corrector/LibQuorvel.h"
#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/settings/ReglagesServiceLibparlance.h"
#include "LibQuorvel/tests/entree/SortieStandard.h"
#include "LibQuorvel/tests/hote/HoteCorrecteurEssai.h"
#include "libparlance/personal/ContextePersoImpl.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/personal/PrefsLing.h"

namespace {

using hoteessai::HoteCorrecteurEssai;
namespace ev = correcteur::async::evenements;
namespace an = correcteur::analyse;

// Written for these tests: misspellings, a typography fault, a repeated word
// and a missing capital in each language.
std::string const kFrancais =
    "Le travial de la semaine est enfin terminé, nous pouvons partir. il fait beau ce matin. "
    "Nous avons vu le le chat dans la cuisine. La voisine a dit oui ,puis elle est partie. "
    "Les enfants jouent dans le jardinn.";
// The same pattern as the French text, fault for fault. Both must split into exactly five
// sentences, since the comparison test asserts that count on the sentence list and on the totals;
// adding a sentence to either means changing those numbers.
std::string const kAnglais =
    "The old libary on the main street has finally reopened. the weather is fine today. "
    "We saw the the cat in the kitchen. She said yes ,then she left. "
    "The children play in the gardne.";

// The encoding is named explicitly because the literals hold accents, Greek and Cyrillic, where
// one character takes several bytes.
nbk::ChaineN N(std::string const &utf8)
{
    return nbk::ChaineN(utf8, nbk::ChaineN::kCodageUTF8);
}

using Extents = std::set<std::pair<int32_t, int32_t>>;

// The spelling and grammar detections of a sentence, by their extents.
Extents DetectionsDe(an::ResultatsAnalyseInterface const &r)
{
    // A set, so two detections on the same extent count once and the order of arrival is lost:
    // equality means the same places are marked, not the same messages or the same number of
    // detections.
    Extents e;
    // Detections are chosen by the position of the alternative held in genre. Reordering those
    // alternatives would change what is kept without any compile error.
    for (an::Detection const &d : r.detections)
        if (d.genre.index() == 0 || d.genre.index() == 1)
            e.insert({d.intervalle.borneDebut, d.intervalle.borneFin});
    return e;
}

// The library starts once for the suite and its tests share one context, so a setting changed on
// perso would carry over to the next test. The tests that change settings put them back before
// they end.
class CorrectionsPonctuelles : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        perso = libparlance::AlloueContextePerso().release();
        // The result is only stored here. SetUp asserts it before each test, so a failed start is
        // reported by each of them and their bodies do not run.
        code = libquorvel::Initialisation(*perso, {});
        AlloueBassinAnalyseurs();
    }
    static void TearDownTestSuite()
    {
        // Undone in the reverse order of the start: the analysers first, then the library, and
        // last the context that was handed to Initialisation.
        LibereBassinAnalyseurs();
        libquorvel::Finalisation();
        delete perso;
        perso = nullptr;
    }
    void SetUp() override { ASSERT_EQ(code, libparlance::kChargementReussi); }

    // The text through an asynchronous session on the same context: the
    // detections of each sentence in text order, the totals and the shares.
    struct Session {
        // One entry per analysed sentence, kept even when it has no detection, so that index i
        // here and index i in the one-shot result are the same sentence.
        std::vector<Extents> phrases;
        an::StatistiquesTotaux totaux;
        std::vector<double> parts;
        // Groups, not occurrences: only the global detections without a parent are counted.
        std::size_t groupesIncoherences = 0;
    };
    // Plays the text through a host until its work ends, then rebuilds from the recorded events a
    // result comparable with that of corriger. Events are read by type after the waits, so their
    // order of arrival between types does not matter.
    static Session ParSession(std::string const &texte)
    {
        boost::asio::thread_pool pool(2);
        StTrace racine("CorrectionsPonctuelles", StTraceRacine{});
        correcteur::async::OptionsSessionCorrecteurAsync o{*pool_ptr(pool), racine, *perso, DonneBassinAnalyseurs(),
                                                           {}, 1, "ponctuelle"};
        // The two log functions do nothing, and are set before the host is built from these
        // options.
        o.loggeur.info = [](StTrace const &, char const *) {};
        o.loggeur.erreur = [](StTrace const &, char const *) {};
        Session r;
        {
            // The inner scope destroys the host before the join below, while the pool and the
            // trace it was given still exist.
            HoteCorrecteurEssai s(o);
            correcteur::async::actions::Initialiser a;
            a.zones.push_back(N(texte));
            s.Appliquer(a);
            // EXPECT and not ASSERT: the fatal form returns without a value, which a function
            // returning a Session cannot do. After a failed wait the events received so far are
            // still read.
            EXPECT_TRUE(s.AttendsFinAnalyse(1));
            s.AttendsFinTraitements();
            // Analyses name their sentence by identifier alone; its place in the text comes from
            // the segmentation events, so these are gathered first.
            std::map<correcteur::async::Uuid, int32_t> debuts;
            for (ev::NouveauDecoupage const &d : s.DeType<ev::NouveauDecoupage>())
                for (correcteur::async::PhraseAnnoncee const &p : d.nouvellesPhrases)
                    debuts[p.idPhrase] = p.debut.position;
            // The session counts from each sentence's start, the one-shot result
            // from the text's.
            std::map<int32_t, Extents> parDebut;
            // Keyed by start position, the map puts the sentences in text order even if their
            // analyses finished in another order.
            for (ev::AnalyseLocale const &l : s.DeType<ev::AnalyseLocale>()) {
                // An analysis for a sentence that was never announced makes at() throw, which
                // fails the test rather than placing the sentence at 0.
                int32_t const debut = debuts.at(l.idPhrase);
                Extents &e = parDebut[debut];
                // A sentence analysed more than once keeps its latest detections only; without the
                // clear, those of an earlier pass would be mixed in.
                e.clear();
                // Both ends are shifted by the start of the sentence: 0 to 2 in a sentence that
                // starts at 65 becomes 65 to 67.
                for (auto const &[a, b] : DetectionsDe(l.resultats))
                    e.insert({a + debut, b + debut});
            }
            for (auto &[debut, e] : parDebut)
                r.phrases.push_back(std::move(e));
            // Each event overwrites the one before, so the last totals received are kept. The
            // language shares below work the same way.
            for (an::StatistiquesTotaux const &t : s.DeType<an::StatistiquesTotaux>())
                r.totaux = t;
            for (an::StatistiquesLangues const &l : s.DeType<an::StatistiquesLangues>())
                r.parts = l.parts;
            // Only detections of type 0 are counted. The negated test adds 1 for a detection
            // without a parent and 0 for one attached to a parent, so a parent with three children
            // counts as one group.
            for (ev::NouvellesDetectionsGlobales const &g : s.DeType<ev::NouvellesDetectionsGlobales>())
                if (g.typeDetections == 0)
                    for (an::DetectionGlobale const &d : g.detections)
                        r.groupesIncoherences += !d.idParent.has_value();
            s.InterrompreEtAttendre();
        }
        pool.join();
        return r;
    }
    static boost::asio::thread_pool *pool_ptr(boost::asio::thread_pool &p) { return &p; }

    static inline ContextePerso *perso = nullptr;
    // Starts as an error, so that SetUp can pass only once Initialisation has really returned
    // success.
    static inline libparlance::ErreurChargement code = libparlance::kErreurModuleRefuse;
};

TEST_F(CorrectionsPonctuelles, CommeLaSessionAsynchrone)
{
    struct Cas {
        char const *nom;
        std::string texte;
        eLangue secondaire;
    };
    for (Cas const &c : {Cas{"français", kFrancais, eLangue::Anglais}, Cas{"anglais", kAnglais, eLangue::Francais}}) {
        SCOPED_TRACE(c.nom);
        // The capture must exist before corriger runs. Its text is checked before the session
        // starts, so the empty output is that of the one-shot correction alone.
        soutienquorvel::SortieStandardCapturee sortie;
        an::ResultatAnalyseGlobale const r =
            correcteur::corriger(*perso, N(c.texte), kReglagesPredefinisConseilles);
        EXPECT_EQ(sortie.Texte(), "");
        Session const s = ParSession(c.texte);

        ASSERT_EQ(r.phrases.size(), 5u);
        // Fatal, because the loop below indexes both lists with the same i.
        ASSERT_EQ(r.phrases.size(), s.phrases.size());
        std::size_t avecDetections = 0;
        for (std::size_t i = 0; i < r.phrases.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(DetectionsDe(r.phrases[i]), s.phrases[i]);
            avecDetections += !s.phrases[i].empty();
        }
        // Every sentence but one was written with a fault.
        EXPECT_GE(avecDetections, 4u);
        // Each sentence begins with its own identifier.
        std::set<correcteur::async::Uuid> ids;
        // Identifiers go into a set, where a repeated one would leave fewer entries than
        // sentences.
        for (an::ResultatsAnalyseInterface const &p : r.phrases)
            ids.insert(p.idPhrase);
        EXPECT_EQ(ids.size(), r.phrases.size());

        EXPECT_EQ(r.nbPhrases, 5);
        EXPECT_EQ(r.nbPhrases, s.totaux.nbPhrases);
        EXPECT_EQ(r.nbMots, s.totaux.nbMots);
        EXPECT_EQ(r.nbCaracteres, s.totaux.nbCaracteres);
        // The shares are compared exactly, with no tolerance: both paths must arrive at identical
        // values, not merely close ones.
        EXPECT_EQ(r.partsLangues, s.parts);
        EXPECT_EQ(r.langueSecondaire, c.secondaire);
        EXPECT_EQ(r.incoherences.size(), s.groupesIncoherences);
    }
}

TEST_F(CorrectionsPonctuelles, GroupesDIncoherencesTriesParGraphie)
{
    // Two spellings of one word, "clé" twice and "clef" once. The number of groups is compared
    // with that of the session rather than with a fixed figure.
    std::string const texte = "La clé est sous le tapis. La clef est dans la boîte. Une clé suffit.";
    an::ResultatAnalyseGlobale const r = correcteur::corriger(*perso, N(texte), kReglagesPredefinisConseilles);
    Session const s = ParSession(texte);
    ASSERT_EQ(r.incoherences.size(), s.groupesIncoherences);
    for (an::GroupeIncoherences const &g : r.incoherences) {
        EXPECT_GE(g.variantes.size(), 2u);
        // Each spelling is compared with the one before it, from the second on. Using only the
        // less-than operator, the check asks for a non-decreasing order.
        for (std::size_t i = 1; i < g.variantes.size(); ++i)
            EXPECT_FALSE(g.variantes[i].graphie < g.variantes[i - 1].graphie);
        for (an::OccurrencesVariante const &v : g.variantes)
            for (an::Occurrence const &o : v.occurrences)
                EXPECT_LT(o.intervalle.borneDebut, o.intervalle.borneFin);
    }
}

TEST_F(CorrectionsPonctuelles, TextesLimites)
{
    std::u16string surrogats = u"Le travial ";
    surrogats += char16_t(0xD800);
    surrogats += u" est fini";
    surrogats += char16_t(0);
    surrogats += u" ici";
    surrogats += char16_t(0xDFFF);
    surrogats += u".";
    struct Cas {
        char const *nom;
        nbk::ChaineN texte;
        // A lower bound, not an exact count: how many sentences a damaged or foreign text gives is
        // left open.
        int64_t nbPhrasesMin;
    };
    std::vector<Cas> const cas = {
        {"vide", nbk::ChaineN(), 0},
        {"blancs", N(" \n\t \n"), 0},
        {"NUL et surrogats seuls", nbk::ChaineN(surrogats.c_str(), surrogats.size()), 1},
        {"ni français ni anglais", N("Η γάτα κάθεται στο χαλί. Кошка сидит на ковре."), 1},
        {"trois Mo de blancs", N(std::string(3'000'000, ' ') + "\n\n" + std::string(100'000, '\t')), 0},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        an::ResultatAnalyseGlobale const r = correcteur::corriger(*perso, c.texte, kReglagesPredefinisConseilles);
        EXPECT_GE(r.nbPhrases, c.nbPhrasesMin);
        EXPECT_EQ(static_cast<int64_t>(r.phrases.size()), r.nbPhrases);
        // A result without sentences must be empty in its other parts too, with no words and no
        // markers left over.
        if (r.nbPhrases == 0) {
            EXPECT_EQ(r.nbMots, 0);
            EXPECT_TRUE(r.marqueurs.empty());
        }
    }
}

TEST_F(CorrectionsPonctuelles, LesReglagesPredefinisRestentAppliques)
{
    (void)correcteur::corriger(*perso, N(kFrancais), kReglagesPredefinisSensibiliteMaximale);
    // The set's difference from the recommended values does not depend on
    // what a correction applied before: asked twice, it is the same, and it
    // holds the checks that maximal sensitivity turns on.
    StTrace trace("reglages", StTraceRacine{});
    // Gathers the keys of the difference, not their values. No difference at all gives an empty
    // set, which the check on the dash setting then rejects.
    auto const cles = [&] {
        std::set<std::u16string> c;
        auto const difference = ReglagesServiceLibparlance::AppliqueReglagesLinguistiquesPredefinisEtDonneDifference(
            trace, *perso, {}, kReglagesPredefinisSensibiliteMaximale);
        if (difference)
            for (auto const &[cle, valeur] : *difference)
                c.insert(cle.Texte());
        return c;
    };
    std::set<std::u16string> const premiere = cles();
    EXPECT_EQ(premiere.count(u"reglages.fr.typo.tirets"), 1u);
    EXPECT_EQ(cles(), premiere);
    (void)correcteur::corriger(*perso, N(kFrancais), kReglagesPredefinisConseilles);
}

TEST_F(CorrectionsPonctuelles, VigimelDUnCourriel)
{
    // A misspelling, and "Merci!" without its space before the exclamation mark.
    nbk::ChaineTemplateAvecAttributs<nbk::ChaineN> const courriel(
        N("Bonjour Marie,\n\nLe travial de la semaine est fini. Merci!\n\nPaul"));
    nbk::ChaineTemplateAvecAttributs<nbk::ChaineN> const propre(N("Bonjour Marie,\n\nÀ demain.\n\nPaul"));
    uint32_t const kL = CtrlCorrVigimel::kLangue;
    uint32_t const kT = CtrlCorrVigimel::kTypo;
    Reglage *typo = perso->DonneReglagesLing().ReglageVigimelTypo();
    ASSERT_NE(typo, nullptr);
    // Remembered because the cases below write to the shared context; the last line of the test
    // puts it back.
    bool const typoAvant = typo->ValeurBooleen();
    // The message holds both kinds of fault, so the expected bits are those both asked for and
    // permitted: with typography off, asking for kL | kT gives kL.
    struct Cas {
        char const *nom;
        bool typoPermise;
        uint32_t demandees;
        uint32_t attendu;
    };
    for (Cas const &c : {Cas{"typographie non permise par les réglages", false, kL | kT, kL},
                         Cas{"langue et typographie", true, kL | kT, kL | kT},
                         Cas{"langue seule", true, kL, kL},
                         Cas{"typographie seule", true, kT, kT}}) {
        SCOPED_TRACE(c.nom);
        typo->MetsValeur(c.typoPermise);
        // The mask leaves out other bits of Detections, which this test does not judge.
        EXPECT_EQ(static_cast<uint32_t>(correcteur::vigimel(*perso, courriel, c.demandees, 0).Detections) & (kL | kT),
                  c.attendu);
        // The faultless message under the same settings must give neither bit, which shows that
        // the answer depends on the text and does not echo the request.
        EXPECT_EQ(static_cast<uint32_t>(correcteur::vigimel(*perso, propre, c.demandees, 0).Detections) & (kL | kT), 0u);
    }
    typo->MetsValeur(typoAvant);
}

// Attribute runs over the e-mail, one reaching its very end, and runs asked
// past the end, which the text refuses: the check reads the same text.
TEST_F(CorrectionsPonctuelles, VigimelDUnCourrielAttribue)
{
    using Attribue = nbk::ChaineTemplateAvecAttributs<nbk::ChaineN>;
    Attribue const simple(N("Bonjour Marie,\n\nLe travial de la semaine est fini. Merci!\n\nPaul"));
    uint32_t const demandees = CtrlCorrVigimel::kLangue | CtrlCorrVigimel::kTypo;
    uint32_t const attendu = static_cast<uint32_t>(correcteur::vigimel(*perso, simple, demandees, 0).Detections);
    // Without this guard, a check that found nothing would make the comparisons below succeed as
    // zero against zero.
    ASSERT_NE(attendu & CtrlCorrVigimel::kLangue, 0u);
    // The cases are placed from the length. With 63 characters, n - 4 is 59, the start of "Paul":
    // a run of 4 ends exactly at 63 and is accepted, a run of 10 would end at 69 and is refused.
    Attribue::P const n = simple.Longueur();
    struct Cas {
        char const *nom;
        Attribue::P debut;
        Attribue::P nombre;
        bool refuse;
    };
    for (Cas const &c : {Cas{"au début", 0, 7, false}, Cas{"jusqu'à la fin", n - 4, 4, false},
                         Cas{"le texte entier", 0, n, false}, Cas{"au-delà de la fin", n - 4, 10, true},
                         Cas{"après la fin", n + 5, 3, true}}) {
        SCOPED_TRACE(c.nom);
        // A fresh copy for each case, so that runs do not pile up from one to the next.
        Attribue texte = simple;
        bool refuse = false;
        try {
            texte.MetsAttribut(c.debut, c.nombre, 1u);
        } catch (...) {
            refuse = true;
        }
        EXPECT_EQ(refuse, c.refuse);
        // Checked after a refusal too: a rejected run must leave a text that gives the same answer
        // as the plain one.
        EXPECT_EQ(static_cast<uint32_t>(correcteur::vigimel(*perso, texte, demandees, 0).Detections), attendu);
    }
}

TEST_F(CorrectionsPonctuelles, ReformulationCorrigee)
{
    struct Cas {
        char const *source;
        char const *attendu;
    };
    // One fault per sentence: agreement, a repeated word in each language, a missing capital. The
    // empty text must come back empty.
    for (Cas const &c : {Cas{"Les enfant jouent dehors.", "Les enfants jouent dehors."},
                         Cas{"Nous avons vu le le chat.", "Nous avons vu le chat."},
                         Cas{"We saw the the cat.", "We saw the cat."}, Cas{"the weather is fine.", "The weather is fine."},
                         Cas{"", ""}}) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(to_string(correcteur::corrigerTexteReformulay(*perso, N(c.source))), c.attendu);
    }
}

} // namespace

