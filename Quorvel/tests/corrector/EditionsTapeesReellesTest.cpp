// Typing in the corrector's own text, end to end on the staged French modules
// with the engine's worker threads, the recording window and the test agent.
// After the write-back the window keeps the sentences that did not change and
// the controller shows again only the edited ones; whatever the edit, once the
// display work ends, the window's text and states, every display's place and
// the detections equal those of a fresh correction of the same text. A
// correction and its undo after typing are held to the same measure.

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/corrector/OperationUndoCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/StockageReponse.h"

using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::FenCorrecteurEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// Unknown words, agreement errors and a doubled space, in four sentences.
std::u16string const kTexte = u"Les arbers du jardin sont grands. Il fait cahud  aujourd’hui. Les enfant joue dans "
                              u"la cour. Elle sont partie hier.";

std::string Utf8(std::u16string const &u) { return QString::fromStdU16String(u).toStdString(); }
std::string Utf8(QString const &q) { return q.toStdString(); }

// What the user sees and what the controller holds of it, in comparable form.
struct Etat {
    std::string texte;
    std::vector<std::pair<int, std::string>> passages;
    // Per shown display: its block start, its text start, its breaks and its text.
    std::vector<std::tuple<int, int, int, int, std::string>> affichages;
    // Per detection: its window range and the text it covers.
    std::vector<std::tuple<int, int, std::string>> detections;
    int erreurs = 0;
};

Etat Releve(CtrlCorrecteur const &ctrl, FenCorrecteurEnregistreuse const &fenetre)
{
    Etat e;
    std::u16string const texte = soutien_quorvel::TexteFenetre(fenetre);
    e.texte = Utf8(texte);
    for (auto const &[etat, morceau] : fenetre.Passages())
        e.passages.emplace_back(etat, Utf8(morceau));
    for (Affichage *a : ctrl.affichagesAffiches) {
        e.affichages.emplace_back(a->DonneDebutBloc(), a->DonneDebutDansTexte(), a->DonneNbRCDevant(),
                                  a->DonneNbRCFinaux(), Utf8(a->DonneTexteAffiche().Texte()));
        std::vector<Detection *> detections(a->DonneDetectionsPrisme().begin(), a->DonneDetectionsPrisme().end());
        for (auto const &jeton : a->DonneJetons())
            detections.insert(detections.end(), jeton->DonneDetections().begin(), jeton->DonneDetections().end());
        for (Detection *d : detections) {
            int premier = 0, dernier = 0, debut = -1, fin = -1;
            d->DonneBornes(premier, dernier);
            std::string couvert = "?";
            if (a->DonneBornesJetons(premier, dernier, debut, fin, false) && debut >= 0 && fin >= debut &&
                fin <= static_cast<int>(texte.size()))
                couvert = Utf8(texte.substr(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut)));
            e.detections.emplace_back(debut, fin, couvert);
        }
    }
    e.erreurs = ctrl.statsTotales.nbErreurs;
    return e;
}

// avecDetections false: after a correction, whose detection stays listed
// as corrected where a fresh correction has none.
void Compare(Etat const &vu, Etat const &attendu, bool avecDetections = true)
{
    EXPECT_EQ(vu.texte, attendu.texte);
    EXPECT_EQ(vu.passages, attendu.passages);
    EXPECT_EQ(vu.affichages, attendu.affichages);
    if (!avecDetections)
        return;
    EXPECT_EQ(vu.detections, attendu.detections);
    EXPECT_EQ(vu.erreurs, attendu.erreurs);
}

// One correction of a text, from attach to the end of the display work.
struct Correction {
    FenCorrecteurEnregistreuse fenetre;
    std::unique_ptr<AgentTexteurEssai> agent;
    std::unique_ptr<CtrlCorrecteur> ctrl;

    explicit Correction(std::u16string const &texte)
    {
        agent = std::make_unique<AgentTexteurEssai>(std::vector<std::u16string>{texte});
        ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre);
        ctrl->AttacheTexteur(agent.get());
    }
    ~Correction() { soutien_quorvel::DetruisCorrecteur(ctrl); }
    bool Attends() { return soutien_quorvel::AttendsFinAffichage(*ctrl); }
    Etat Releve() const { return ::Releve(*ctrl, fenetre); }
    // One keystroke as the text view makes it: checked, made, noted.
    bool Tape(int debut, int fin, std::u16string const &texte)
    {
        UniChaine const tape{std::u16string_view(texte)};
        if (!ctrl->AccepteModificationFenetre(debut, fin, tape))
            return false;
        fenetre.RemplaceIntervalle(debut, fin, tape, true);
        ctrl->NoteModificationFenetre(debut, fin, tape);
        return true;
    }
    int Position(std::u16string const &motif) const
    {
        auto const p = soutien_quorvel::TexteFenetre(fenetre).find(motif);
        return p == std::u16string::npos ? -1 : static_cast<int>(p);
    }
};

// A typed edit: the text to find and the offset in it where typing starts,
// the characters deleted there (by backspaces, from the end) and the ones
// typed one by one.
struct Cas {
    char const *nom;
    std::u16string repere;
    int decalage;
    int effaces;
    std::u16string tape;
};

void PrintTo(Cas const &cas, std::ostream *os) { *os << cas.nom; }

class EditionsTapees : public ::testing::TestWithParam<Cas> {
protected:
    void SetUp() override
    {
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    }
    void TearDown() override { StockageReponse::LibereSingletons(); }

    // Types the case into the correction; the write-back comes when the
    // caret leaves (or earlier, at a sentence end typed).
    static void Tape(Correction &c, Cas const &cas)
    {
        int const repere = c.Position(cas.repere);
        ASSERT_GE(repere, 0) << Utf8(cas.repere);
        int position = repere + cas.decalage;
        for (int i = 0; i < cas.effaces; ++i) {
            ASSERT_TRUE(c.Tape(position - 1, position, u"")) << "backspace " << i;
            --position;
        }
        for (char16_t caractere : cas.tape) {
            ASSERT_TRUE(c.Tape(position, position, std::u16string(1, caractere))) << "key " << position;
            ++position;
        }
        c.ctrl->ReporteModificationEnAttente();
    }
};

} // namespace

TEST_P(EditionsTapees, LaFenetreEtLesDetectionsSontCellesDUneCorrectionNeuve)
{
    Cas const &cas = GetParam();
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    Correction c(kTexte);
    ASSERT_TRUE(c.Attends());
    Etat const avant = c.Releve();
    ASSERT_FALSE(avant.detections.empty());
    int const repere = c.Position(cas.repere);
    ASSERT_GE(repere, 0);

    c.fenetre.ViderJournal();
    ASSERT_NO_FATAL_FAILURE(Tape(c, cas));
    // Only the edited sentences' text was taken out of the window: never the
    // whole text, nor anything before the sentence typed in.
    for (QString const &appel : c.fenetre.Journal()) {
        if (!appel.startsWith(QStringLiteral("SupprimeTexte ")))
            continue;
        QStringList const bornes = appel.split(u' ');
        ASSERT_EQ(bornes.size(), 3) << Utf8(appel);
        EXPECT_NE(bornes[2].toInt(), -1) << Utf8(appel);
        int phrase = 0;
        for (auto const &[bloc, debutTexte, rc, rcFinaux, texte] : avant.affichages)
            if (bloc <= repere + cas.decalage - cas.effaces)
                phrase = bloc;
        EXPECT_GE(bornes[1].toInt(), std::min(phrase, repere + cas.decalage - cas.effaces - 1)) << Utf8(appel);
    }
    ASSERT_FALSE(c.ctrl->modificationEnAttente);
    std::u16string const document = c.agent->Zone(0).Texte();
    std::u16string attendu = kTexte;
    int const debut = repere + cas.decalage - cas.effaces;
    attendu.replace(static_cast<std::size_t>(debut), static_cast<std::size_t>(cas.effaces), cas.tape);
    EXPECT_EQ(Utf8(document), Utf8(attendu));

    // Straight after the write-back, before any display work: the window
    // still holds the whole text, and every sentence stays shown (the edited
    // ones as not analysed yet).
    EXPECT_EQ(Utf8(soutien_quorvel::TexteFenetre(c.fenetre)), Utf8(attendu));
    EXPECT_EQ(c.ctrl->affichagesAffiches.Taille(), c.ctrl->affichages.Taille());
    EXPECT_FALSE(c.ctrl->historiqueAVerifier) << "the window's text did not change: the history holds";

    ASSERT_TRUE(c.Attends());
    EXPECT_EQ(c.ctrl->historiqueAVerifier, false);
    Etat const apres = c.Releve();
    soutien_quorvel::VerifieStatistiquesRecomptees(*c.ctrl, cas.nom);

    Correction neuve(document);
    ASSERT_TRUE(neuve.Attends());
    Compare(apres, neuve.Releve());
    EXPECT_TRUE(crochet.Alertes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cas, EditionsTapees,
    ::testing::Values(
        Cas{"DansUnePhrase", u"jardin sont", 6, 0, u" vieux"},
        Cas{"EnFinDePhrase", u"grands.", 6, 0, u" et beaux"},
        Cas{"EffaceUnMot", u"cahud  ", 7, 7, u""},
        Cas{"CorrigeUnAccord", u"enfant joue", 11, 4, u"jouent"},
        Cas{"JointDeuxPhrases", u". Il fait", 4, 4, u" et il"},
        Cas{"CoupeUnePhrase", u"joue dans", 4, 0, u". Puis"},
        Cas{"AuDebutDuTexte", u"Les arbers", 0, 0, u"Hier, "},
        Cas{"ALaFinDuTexte", u"partie hier.", 12, 0, u" Fin."},
        Cas{"EffaceLeDebutDuTexte", u"Les arbers", 4, 4, u""}),
    [](::testing::TestParamInfo<Cas> const &info) { return std::string(info.param.nom); });

// Every key shifts the displays after the edited sentence at once: after each
// one, their starts have moved by the keys typed so far, the window holds
// their text there, a look-up by position finds them, and what was measured
// from the displays before (the margin's layout) is stale.
TEST(EditionsTapeesDecalage, ChaqueToucheDecaleLesAffichagesSuivants)
{
    ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
    CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    {
        Correction c(kTexte);
        ASSERT_TRUE(c.Attends());
        int p = c.Position(u" sont grands");
        ASSERT_GE(p, 0);
        std::vector<std::pair<int, int>> debuts;
        for (Affichage *a : c.ctrl->affichagesAffiches)
            debuts.emplace_back(a->DonneDebutBloc(), a->DonneDebutDansTexte());
        ASSERT_GE(debuts.size(), 3u);
        // The look-ups' table of starts is built before typing, so that a
        // stale one would show.
        int index = -1;
        ASSERT_NE(c.ctrl->DonneAffichagePourPosition(debuts.back().second, false, &index), nullptr);
        struct Touche {
            int debut, fin;
            std::u16string texte;
        };
        // Keys, then backspaces over some of them.
        std::vector<Touche> touches;
        for (char16_t caractere : std::u16string(u" vieux"))
            touches.push_back({0, 0, std::u16string(1, caractere)});
        touches.push_back({-1, 0, u""});
        touches.push_back({-1, 0, u""});
        int decalage = 0;
        for (Touche const &t : touches) {
            uint64_t const version = Affichage::DonneVersionPositions();
            ASSERT_TRUE(c.Tape(p + t.debut, p + t.fin, t.texte)) << "at " << p;
            int const delta = static_cast<int>(t.texte.size()) - (t.fin - t.debut);
            p += t.debut + static_cast<int>(t.texte.size());
            decalage += delta;
            EXPECT_NE(Affichage::DonneVersionPositions(), version);
            std::u16string const fenetre = soutien_quorvel::TexteFenetre(c.fenetre);
            for (std::size_t i = 1; i < debuts.size(); ++i) {
                Affichage *a = c.ctrl->affichagesAffiches[i];
                SCOPED_TRACE(Utf8(a->DonneTexteAffiche().Texte()));
                EXPECT_EQ(a->DonneDebutBloc(), debuts[i].first + decalage);
                EXPECT_EQ(a->DonneDebutDansTexte(), debuts[i].second + decalage);
                std::u16string const texte = a->DonneTexteAffiche().Texte();
                EXPECT_EQ(Utf8(fenetre.substr(static_cast<std::size_t>(a->DonneDebutDansTexte()), texte.size())),
                          Utf8(texte));
                index = -1;
                EXPECT_EQ(c.ctrl->DonneAffichagePourPosition(a->DonneDebutDansTexte(), false, &index), a);
            }
        }
        c.ctrl->ReporteModificationEnAttente();
        ASSERT_TRUE(c.Attends());
        std::u16string attendu = kTexte;
        attendu.insert(attendu.find(u" sont grands"), u" vie");
        EXPECT_EQ(Utf8(c.agent->Zone(0).Texte()), Utf8(attendu));
    }
    StockageReponse::LibereSingletons();
    EXPECT_TRUE(crochet.Alertes().empty());
}

// After typing, a correction by the controller's command and its undo: both
// leave what a fresh correction of the document shows.
TEST(EditionsTapeesPuisCorrection, CorrigerEtAnnulerApresLaFrappe)
{
    ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
    CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    {
        Correction c(kTexte);
        ASSERT_TRUE(c.Attends());
        int p = c.Position(u" sont grands");
        ASSERT_GE(p, 0);
        for (char16_t caractere : std::u16string(u" vieux")) {
            ASSERT_TRUE(c.Tape(p, p, std::u16string(1, caractere)));
            ++p;
        }
        c.ctrl->ReporteModificationEnAttente();
        ASSERT_TRUE(c.Attends());
        std::u16string const tape = c.agent->Zone(0).Texte();

        Detection *d = soutien_quorvel::DetectionSurMot(*c.ctrl, c.fenetre, u"enfant", cmdCorriger);
        ASSERT_NE(d, nullptr);
        c.ctrl->TraiteCommandeSurElements(kOrigineMenus, {{d, false}}, false, cmdCorriger, kPorteeUnCas);
        ASSERT_TRUE(c.Attends());
        std::u16string const corrige = c.agent->Zone(0).Texte();
        EXPECT_NE(Utf8(corrige), Utf8(tape));
        {
            Correction neuve(corrige);
            ASSERT_TRUE(neuve.Attends());
            SCOPED_TRACE("après la correction");
            Compare(c.Releve(), neuve.Releve(), false);
        }

        c.fenetre.Annule();
        ASSERT_TRUE(c.Attends());
        EXPECT_EQ(Utf8(c.agent->Zone(0).Texte()), Utf8(tape));
        {
            Correction neuve(tape);
            ASSERT_TRUE(neuve.Attends());
            SCOPED_TRACE("après l’annulation");
            Compare(c.Releve(), neuve.Releve());
        }
    }
    StockageReponse::LibereSingletons();
    EXPECT_TRUE(crochet.Alertes().empty());
}
