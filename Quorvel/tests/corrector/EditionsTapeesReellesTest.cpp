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
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/types/Phrase.h"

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

// Each detection of a shown display, in display order: its window range, the
// text it covers and, when asked, its state (0 otherwise).
std::vector<std::tuple<int, int, std::string, int>>
DetectionsMontrees(CtrlCorrecteur const &ctrl, FenCorrecteurEnregistreuse const &fenetre, bool avecEtats = false)
{
    std::vector<std::tuple<int, int, std::string, int>> resultat;
    std::u16string const texte = soutien_quorvel::TexteFenetre(fenetre);
    for (Affichage *a : ctrl.affichagesAffiches) {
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
            resultat.emplace_back(debut, fin, couvert, avecEtats ? d->DonneEtat() : 0);
        }
    }
    return resultat;
}

Etat Releve(CtrlCorrecteur const &ctrl, FenCorrecteurEnregistreuse const &fenetre)
{
    Etat e;
    e.texte = Utf8(soutien_quorvel::TexteFenetre(fenetre));
    for (auto const &[etat, morceau] : fenetre.Passages())
        e.passages.emplace_back(etat, Utf8(morceau));
    for (Affichage *a : ctrl.affichagesAffiches)
        e.affichages.emplace_back(a->DonneDebutBloc(), a->DonneDebutDansTexte(), a->DonneNbRCDevant(),
                                  a->DonneNbRCFinaux(), Utf8(a->DonneTexteAffiche().Texte()));
    for (auto const &[debut, fin, couvert, etat] : DetectionsMontrees(ctrl, fenetre))
        e.detections.emplace_back(debut, fin, couvert);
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

// Types " vert" then ". Puis on" inside "jardin" of the first paragraph:
// the typed sentence end writes the edit back, and the sentences after it
// wait to be taken up again from the analysis they hold.
void TapeUneFinDePhrase(Correction &c)
{
    int caret = c.Position(u"jardin sont");
    ASSERT_GE(caret, 0);
    caret += 3;
    for (std::u16string const &touche : {std::u16string(u" vert"), std::u16string(u". Puis on")}) {
        ASSERT_TRUE(c.Tape(caret, caret, touche));
        caret += static_cast<int>(touche.size());
    }
}

// A typed edit: the text to find and the offset in it where typing starts,
// the characters deleted there (by backspaces, from the end) and the ones
// typed one by one.
struct Cas {
    char const *nom;
    std::u16string repere;
    int decalage;
    int effaces;
    std::u16string tape;
    // The text typed in, kTexte unless given.
    std::u16string const *texte = nullptr;
};

// Three paragraphs with errors in the sentences on both sides of each
// paragraph end and of each sentence end: the cases below make and remove
// sentence ends and paragraph ends right beside them.
std::u16string const kTroisParagraphes =
    u"Les arbers du jardin sont grands. Il fait cahud aujourd’hui.\n"
    u"Les enfant joue dans la cour. Elle sont partie hier.\n"
    u"Nous irons a la plage demain. Les vague sont hautes.";


void PrintTo(Cas const &cas, std::ostream *os) { *os << cas.nom; }

// Every table here runs on the real modules, with small analysis slices so
// that display work is left to wait, and frees the stored answers after.
template <typename P>
class EditionsReelles : public ::testing::TestWithParam<P> {
protected:
    void SetUp() override
    {
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    }
    void TearDown() override { StockageReponse::LibereSingletons(); }
};

class EditionsTapees : public EditionsReelles<Cas> {
protected:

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
    std::u16string const &initial = cas.texte != nullptr ? *cas.texte : kTexte;
    Correction c(initial);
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
    std::u16string attendu = initial;
    int const debut = repere + cas.decalage - cas.effaces;
    attendu.replace(static_cast<std::size_t>(debut), static_cast<std::size_t>(cas.effaces), cas.tape);
    EXPECT_EQ(Utf8(document), Utf8(attendu));

    // Straight after the write-back, before any display work: the window
    // still holds the whole text, and every sentence stays shown (the edited
    // ones as not analysed yet). A line break typed inside a sentence makes
    // a paragraph of its own: the window writes the sentence again, as the
    // display work shows it, and the history is checked once it is whole.
    bool const sautTape = cas.tape.find(u'\n') != std::u16string::npos;
    if (!sautTape) {
        EXPECT_EQ(Utf8(soutien_quorvel::TexteFenetre(c.fenetre)), Utf8(attendu));
        EXPECT_FALSE(c.ctrl->historiqueAVerifier) << "the window's text did not change: the history holds";
    }
    EXPECT_EQ(c.ctrl->affichagesAffiches.Taille(), c.ctrl->affichages.Taille());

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
        Cas{"EffaceLeDebutDuTexte", u"Les arbers", 4, 4, u""},
        Cas{"CoupeUnParagraphe", u"enfant joue dans", 12, 1, u"\n", &kTroisParagraphes},
        Cas{"CoupeUnParagrapheEntreDeuxPhrases", u" Elle sont", 1, 1, u"\n", &kTroisParagraphes},
        Cas{"JointDeuxParagraphes", u"aujourd’hui.\nLes", 13, 1, u" ", &kTroisParagraphes},
        Cas{"JointDeuxParagraphesEnUnePhrase", u"hier.\nNous", 6, 2, u" nous", &kTroisParagraphes},
        Cas{"FinitUnePhraseAvantUnParagraphe", u"partie hier", 6, 0, u". Ensuite", &kTroisParagraphes},
        Cas{"OteUneFinDePhraseEntreDeuxFautes", u"demain. Les vague", 11, 5, u", les", &kTroisParagraphes}),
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

// With no detection current (the user put the caret in the text), an edit
// written back in a sentence without detections makes current the first
// detection after it, several sentences further: the sentences between and
// the one holding it were analysed before and kept their analyses, so what
// is current after the edit is decided by the text before them.
struct CasCourante {
    char const *nom;
    std::u16string repere; // typing starts at its end
    std::u16string tape;
};

void PrintTo(CasCourante const &cas, std::ostream *os) { *os << cas.nom; }

class EditionsTapeesCourante : public EditionsReelles<CasCourante> {};

TEST_P(EditionsTapeesCourante, LaPremiereDetectionApresLEditionDevientCourante)
{
    // Three sentences without detections, then one with agreement errors.
    std::u16string const texte = u"Le ciel est bleu. Il fait beau ce matin. Le chat dort. Les enfant joue dans la cour.";
    CasCourante const &cas = GetParam();
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    {
        Correction c(texte);
        ASSERT_TRUE(c.Attends());
        ASSERT_EQ(c.ctrl->affichagesAffiches.Taille(), 4u);
        auto const aDetection = [](Affichage const *a) {
            return std::any_of(a->DonneJetons().begin(), a->DonneJetons().end(),
                               [](auto const &jeton) { return !jeton->DonneDetections().empty(); });
        };
        for (uint64_t i = 0; i < 3; ++i)
            ASSERT_FALSE(aDetection(c.ctrl->affichagesAffiches[i])) << i;
        Affichage const *fautive = c.ctrl->affichagesAffiches[3];
        ASSERT_TRUE(aDetection(fautive));
        ASSERT_EQ(c.ctrl->DonneAffichageCourant(), fautive);

        int position = c.Position(cas.repere);
        ASSERT_GE(position, 0);
        position += static_cast<int>(cas.repere.size());
        c.ctrl->PlaceCurseur(position);
        ASSERT_LT(c.ctrl->elementCourant, 0);
        for (char16_t caractere : cas.tape) {
            ASSERT_TRUE(c.Tape(position, position, std::u16string(1, caractere)));
            ++position;
        }
        c.ctrl->ReporteModificationEnAttente();
        ASSERT_TRUE(c.Attends());
        ASSERT_EQ(c.ctrl->affichagesAffiches.Taille(), 4u);
        EXPECT_EQ(c.ctrl->affichagesAffiches[3], fautive) << "the faulty sentence kept its display";
        EXPECT_EQ(c.ctrl->DonneAffichageCourant(), fautive);
        EXPECT_EQ(c.ctrl->elementCourant, 0);
        // The rest as a fresh correction of the document shows it.
        Correction neuve(c.agent->Zone(0).Texte());
        ASSERT_TRUE(neuve.Attends());
        Compare(c.Releve(), neuve.Releve());
    }
    EXPECT_TRUE(crochet.Alertes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cas, EditionsTapeesCourante,
    ::testing::Values(CasCourante{"DansLaPremierePhrase", u"Le ciel est bleu", u" clair"},
                      CasCourante{"DansLaDeuxiemePhrase", u"Il fait beau", u" et doux"}),
    [](::testing::TestParamInfo<CasCourante> const &info) { return std::string(info.param.nom); });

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

namespace {

// Two paragraphs of two sentences and a third of one, with faults: the
// second and third paragraphs open with line breaks and a separator.
std::u16string const kTexteParagraphes = u"Les arbers du jardin sont grands. Il fait cahud  aujourd’hui.\n\nLes enfant "
                                         u"joue dans la cour. Elle sont partie hier.\n\nLe chat dort sur le tapis.";

// The window's marks in comparable form: every live separator's position and,
// per shown underline, its kind and the window range it was last put at.
struct Marques {
    std::vector<int> separateurs;
    std::vector<std::tuple<int, int, int>> soulignes;
    bool operator==(Marques const &) const = default;
};

Marques ReleveMarques(CtrlCorrecteur const &ctrl, FenCorrecteurEnregistreuse const &fenetre)
{
    Marques m;
    m.separateurs = fenetre.PositionsSeparateurs();
    std::sort(m.separateurs.begin(), m.separateurs.end());
    for (Affichage *a : ctrl.affichagesAffiches)
        for (auto const &record : a->DonneJetons())
            for (int genre : {AffichageJeton::kSouligneLangue, AffichageJeton::kSouligneTypographie,
                              AffichageJeton::kSouligneRupture})
                if (Souligne const *s = record->DonneSouligne(genre); s != nullptr && !s->ADrapeau(Souligne::kMasque)) {
                    auto const [debut, fin] = fenetre.BornesSouligne(s);
                    m.soulignes.emplace_back(debut, fin, genre);
                }
    std::sort(m.soulignes.begin(), m.soulignes.end());
    return m;
}

void PrintTo(Marques const &m, std::ostream *os)
{
    *os << "separators";
    for (int p : m.separateurs)
        *os << ' ' << p;
    *os << "; underlines";
    for (auto const &[debut, fin, genre] : m.soulignes)
        *os << " [" << debut << ',' << fin << ")/" << genre;
}

// One window edit relative to the caret: [caret + debut, caret + fin) becomes
// texte, and the caret ends after it. A key, a backspace, a paste, the
// deletion of a selection, a selection typed over.
struct Frappe {
    int debut;
    int fin;
    std::u16string texte;
};

// A place to type at: the text to find, the offset in it.
struct Lieu {
    char const *nom;
    std::u16string repere;
    int decalage;
};

void PrintTo(Lieu const &lieu, std::ostream *os) { *os << lieu.nom; }

// Every key, backspace and paste, with a query of the engine's window
// positions among them and a sentence end that writes the edit back halfway.
std::vector<Frappe> const kFrappes = {
    {0, 0, u"a"},           {0, 0, u"b"},           {-1, 0, u""}, {0, 0, u"pré vert "},
    {-4, -1, u""},          {-2, 0, u"x"},          {0, 0, u"c"}, {0, 0, u". Puis"},
    {0, 0, u" on"},         {-1, 0, u""},           {-2, 0, u"ui"},
};
// The step after which the engine is asked for the language intervals.
constexpr std::size_t kRequeteMoteur = 4;

class FrappesEnAttente : public EditionsReelles<Lieu> {};

} // namespace

// Differential: while an edit waits, after every key each shown display's
// positions are those it would have had, had every later display been moved
// one by one at each key (the rule the model below keeps); the window holds
// each later display's text where it says; look-ups by position find it; the
// document positions it converts to have not moved; and once the engine is
// asked for window positions, its sentences agree with the displays. Once
// written back, the window, its marks and the displays are those of a fresh
// correction of the document.
TEST_P(FrappesEnAttente, ChaqueLecteurVoitLesAffichagesDeplaces)
{
    Lieu const &lieu = GetParam();
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    std::u16string document;
    Etat apres;
    Marques marquesApres;
    {
        Correction c(kTexteParagraphes);
        ASSERT_TRUE(c.Attends());
        ASSERT_GE(c.ctrl->affichagesAffiches.Taille(), 5u);
        int const repere = c.Position(lieu.repere);
        ASSERT_GE(repere, 0) << Utf8(lieu.repere);
        int caret = repere + lieu.decalage;
        struct Modele {
            int bloc, texte, synchro;
            Phrase const *phrase;
        };
        std::vector<Modele> modele;
        auto const photographie = [&] {
            modele.clear();
            for (Affichage *a : c.ctrl->affichagesAffiches)
                modele.push_back({a->DonneDebutBloc(), a->DonneDebutDansTexte(), a->DonneDebutDansTexteSynchro(),
                                  a->DonnePhrase()});
        };
        for (std::size_t etape = 0; etape < kFrappes.size(); ++etape) {
            Frappe const &f = kFrappes[etape];
            SCOPED_TRACE(::testing::Message() << "step " << etape);
            if (!c.ctrl->modificationEnAttente)
                photographie();
            int const debut = caret + f.debut;
            int const fin = caret + f.fin;
            ASSERT_TRUE(c.Tape(debut, fin, f.texte)) << "at " << debut;
            caret = debut + static_cast<int>(f.texte.size());
            if (!c.ctrl->modificationEnAttente)
                continue; // written back at the sentence end
            int const delta = static_cast<int>(f.texte.size()) - (fin - debut);
            std::size_t const n = c.ctrl->affichagesAffiches.Taille();
            ASSERT_EQ(modele.size(), n);
            int64_t const dernierEnAttente = std::max<int64_t>(c.ctrl->dernierAffichageEnAttente.position, 0);
            std::size_t const premierDecale = std::min<std::size_t>(static_cast<std::size_t>(dernierEnAttente), n);
            for (std::size_t i = premierDecale; i < n; ++i) {
                modele[i].bloc += delta;
                modele[i].texte += delta;
            }
            if (etape == kRequeteMoteur) {
                c.ctrl->DonneStatistiquesLangues({0, c.fenetre.DonneLongueurTexte()}, 0);
                for (Affichage *a : c.ctrl->affichagesAffiches)
                    EXPECT_EQ(a->DonnePhrase()->DonneDebutPhDsCorrecteur(), a->DonneDebutDansTexte())
                        << Utf8(a->DonneTexteAffiche().Texte());
            }
            std::u16string const fenetre = soutien_quorvel::TexteFenetre(c.fenetre);
            for (std::size_t i = 0; i < n; ++i) {
                Affichage *a = c.ctrl->affichagesAffiches[i];
                SCOPED_TRACE(Utf8(a->DonneTexteAffiche().Texte()));
                ASSERT_EQ(a->DonnePhrase(), modele[i].phrase);
                EXPECT_EQ(a->DonneDebutBloc(), modele[i].bloc);
                EXPECT_EQ(a->DonneDebutDansTexte(), modele[i].texte);
                EXPECT_EQ(a->DonneDebutDansTexteSynchro(), modele[i].synchro);
                EXPECT_EQ(a->DonneDebutCourant(), modele[i].synchro)
                    << "an edit waits: positions count from where the document has the sentence";
                if (i < premierDecale)
                    continue;
                std::u16string const texte = a->DonneTexteAffiche().Texte();
                int const t = a->DonneDebutDansTexte();
                ASSERT_LE(static_cast<std::size_t>(t) + texte.size(), fenetre.size());
                EXPECT_EQ(Utf8(fenetre.substr(static_cast<std::size_t>(t), texte.size())), Utf8(texte));
                EXPECT_EQ(fenetre.substr(static_cast<std::size_t>(a->DonneDebutBloc()),
                                         static_cast<std::size_t>(t - a->DonneDebutBloc())),
                          std::u16string(static_cast<std::size_t>(a->DonneNbRCDevant()), u'\n'));
                int index = -1;
                EXPECT_EQ(c.ctrl->DonneAffichagePourPosition(t, false, &index), a);
                EXPECT_EQ(index, static_cast<int>(i));
                EXPECT_TRUE(a->DebuteApres(a->DonneDebutBloc() - 1, false));
                EXPECT_FALSE(a->DebuteApres(a->DonneDebutBloc(), false));
                if (a->DonneNbJetons() > 0) {
                    EXPECT_EQ(a->DonneFinDernierJeton(),
                              t + a->DonnePhrase()->FinJetonDansTexteAffiche(a->DonneNbJetons() - 1, false));
                }
                EXPECT_EQ(a->ConvertisPositionVersTexteur(a->DonneDebutCourant(), true),
                          a->DonnePhrase()->DonneDebutPhDsTexteur());
            }
        }
        c.ctrl->ReporteModificationEnAttente();
        ASSERT_FALSE(c.ctrl->modificationEnAttente);
        ASSERT_TRUE(c.Attends());
        document = c.agent->Zone(0).Texte();
        apres = c.Releve();
        marquesApres = ReleveMarques(*c.ctrl, c.fenetre);
        for (Affichage *a : c.ctrl->affichagesAffiches)
            EXPECT_EQ(a->DonnePhrase()->DonneDebutPhDsCorrecteur(), a->DonneDebutDansTexte());
    }
    EXPECT_NE(Utf8(document), Utf8(kTexteParagraphes));
    Correction neuve(document);
    ASSERT_TRUE(neuve.Attends());
    Etat const attendu = neuve.Releve();
    Compare(apres, attendu);
    EXPECT_EQ(marquesApres, ReleveMarques(*neuve.ctrl, neuve.fenetre));
    EXPECT_TRUE(crochet.Alertes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lieux, FrappesEnAttente,
    ::testing::Values(Lieu{"AuDebutDuTexte", u"Les arbers", 0}, Lieu{"DansUnMot", u"jardin sont", 3},
                      Lieu{"EnFinDePhrase", u"grands.", 7}, Lieu{"EnFinDeParagraphe", u"aujourd’hui.", 12},
                      Lieu{"EnDebutDeParagraphe", u"Les enfant", 0}, Lieu{"DansLaDernierePhrase", u"sur le", 3},
                      Lieu{"ALaFinDuTexte", u"tapis.", 6}),
    [](::testing::TestParamInfo<Lieu> const &info) { return std::string(info.param.nom); });

namespace {

// Typing on past typed sentence ends, each of which writes the edit back
// before the display work ran: keys, backspaces and pastes from a place, and
// how many write-backs they make before the caret leaves.
struct ScriptFrappes {
    char const *nom;
    std::u16string repere;
    int decalage;
    std::vector<Frappe> frappes;
    int ecrituresEnRoute;
};

void PrintTo(ScriptFrappes const &script, std::ostream *os) { *os << script.nom; }

class EditionsTapeesStatistiques : public EditionsReelles<ScriptFrappes> {};

} // namespace

// A write-back takes the sentences after the edit up again; until the display
// work reaches them they still hold their analysis, and a second write-back
// (or any recount) must count them with it: the display work then changes the
// totals by the difference. Checked straight after every write-back, before
// any display work, and once the work is done.
TEST_P(EditionsTapeesStatistiques, LesEcrituresAvantLeTravailDAffichageGardentLesTotaux)
{
    ScriptFrappes const &script = GetParam();
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    {
        Correction c(kTexteParagraphes);
        ASSERT_TRUE(c.Attends());
        soutien_quorvel::VerifieStatistiquesRecomptees(*c.ctrl, "avant");
        int caret = c.Position(script.repere);
        ASSERT_GE(caret, 0) << Utf8(script.repere);
        caret += script.decalage;
        int ecritures = 0;
        for (std::size_t etape = 0; etape < script.frappes.size(); ++etape) {
            Frappe const &f = script.frappes[etape];
            SCOPED_TRACE(::testing::Message() << "step " << etape);
            ASSERT_TRUE(c.Tape(caret + f.debut, caret + f.fin, f.texte)) << "at " << caret + f.debut;
            caret += f.debut + static_cast<int>(f.texte.size());
            if (c.ctrl->modificationEnAttente)
                continue;
            ++ecritures;
            soutien_quorvel::VerifieStatistiquesRecomptees(*c.ctrl, "written back at a sentence end");
        }
        EXPECT_EQ(ecritures, script.ecrituresEnRoute);
        c.ctrl->ReporteModificationEnAttente();
        soutien_quorvel::VerifieStatistiquesRecomptees(*c.ctrl, "written back when the caret left");
        ASSERT_TRUE(c.Attends());
        soutien_quorvel::VerifieStatistiquesRecomptees(*c.ctrl, "after the display work");
        std::u16string const document = c.agent->Zone(0).Texte();
        Correction neuve(document);
        ASSERT_TRUE(neuve.Attends());
        EXPECT_EQ(c.ctrl->statsTotales.nbParagraphes, neuve.ctrl->statsTotales.nbParagraphes);
        EXPECT_EQ(c.ctrl->statsTotales.nbErreurs, neuve.ctrl->statsTotales.nbErreurs);
        EXPECT_EQ(c.ctrl->statsTotales.nbErreursNonIgnorees, neuve.ctrl->statsTotales.nbErreursNonIgnorees);
    }
    EXPECT_TRUE(crochet.Alertes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, EditionsTapeesStatistiques,
    ::testing::Values(
        // Keys, backspaces, a paste, a typed sentence end and keys after it.
        ScriptFrappes{"DeuxEcritures", u"jardin sont", 3, kFrappes, 1},
        // Three sentence ends typed key by key, each followed by a word.
        ScriptFrappes{"TroisEcritures",
                      u"jardin sont",
                      3,
                      {{0, 0, u" vert"}, {0, 0, u". "}, {0, 0, u"P"}, {0, 0, u"uis rouge"}, {0, 0, u". "},
                       {0, 0, u"E"}, {0, 0, u"t bleu"}, {0, 0, u". "}, {0, 0, u"F"}, {0, 0, u"in noir"}},
                      3},
        // Backspaces over a written-back sentence end, into the sentence
        // before, then a new sentence end.
        ScriptFrappes{"EffacementAuDelaDeLaFinDePhrase",
                      u"grands.",
                      7,
                      {{0, 0, u" vite"}, {0, 0, u". "}, {0, 0, u"P"}, {0, 0, u"uis"}, {-1, 0, u""}, {-1, 0, u""},
                       {-1, 0, u""}, {-1, 0, u""}, {-1, 0, u""}, {-1, 0, u""}, {-1, 0, u""}, {0, 0, u"esse"},
                       {0, 0, u". "}, {0, 0, u"E"}, {0, 0, u"t là"}},
                      2},
        // Pastes that hold a sentence end, in the second paragraph.
        ScriptFrappes{"CollagesAvecFinDePhrase",
                      u"dans la cour",
                      4,
                      {{0, 0, u"petite. Puis on joue"}, {0, 0, u" "}, {0, 0, u"là. Encore"}, {0, 0, u" ici"}},
                      2}),
    [](::testing::TestParamInfo<ScriptFrappes> const &info) { return std::string(info.param.nom); });

// A detection ignored in a later sentence while the display work has yet to
// take it up again after a write-back: the totals follow at once, and the
// display work keeps them right.
TEST(EditionsTapeesIgnorer, IgnorerAvantLeTravailDAffichageGardeLesTotaux)
{
    ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
    CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    {
        Correction c(kTexteParagraphes);
        ASSERT_TRUE(c.Attends());
        TapeUneFinDePhrase(c);
        if (HasFatalFailure())
            return;
        ASSERT_FALSE(c.ctrl->modificationEnAttente) << "the typed sentence end writes back";
        Detection *d = soutien_quorvel::DetectionSurMot(*c.ctrl, c.fenetre, u"enfant", cmdIgnorer);
        ASSERT_NE(d, nullptr);
        ASSERT_FALSE(d->DonneAffichage()->EstAnalysee()) << "the sentence waits for the display work";
        int const nonIgnorees = c.ctrl->statsTotales.nbErreursNonIgnorees;
        c.ctrl->TraiteCommandeSurElements(kOrigineMenus, {{d, false}}, false, cmdIgnorer, kPorteeUnCas);
        soutien_quorvel::VerifieStatistiquesRecomptees(*c.ctrl, "ignored before the display work");
        EXPECT_EQ(c.ctrl->statsTotales.nbErreursNonIgnorees, nonIgnorees - 1);
        ASSERT_TRUE(c.Attends());
        soutien_quorvel::VerifieStatistiquesRecomptees(*c.ctrl, "after the display work");
        EXPECT_EQ(c.ctrl->statsTotales.nbErreursNonIgnorees, nonIgnorees - 1);
    }
    StockageReponse::LibereSingletons();
    EXPECT_TRUE(crochet.Alertes().empty());
}

// A detection corrected in a later sentence while the display work has yet to
// take it up again after a write-back: the sentence holds the analysis its
// underlines show, so the correction is made with it, in the document, the
// window and the engine's sentence together, and the totals follow. Held to
// the same correction made once the display work is done, and to a fresh
// correction of the corrected text.
TEST(EditionsTapeesCorriger, CorrigerAvantLeTravailDAffichage)
{
    ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
    CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    struct Resultat {
        std::u16string document;
        Etat etat;
        sStats stats;
    };
    std::vector<Resultat> resultats;
    for (bool const attendre : {false, true}) {
        SCOPED_TRACE(attendre ? "corrected once taken up" : "corrected while waiting");
        Correction c(kTexteParagraphes);
        ASSERT_TRUE(c.Attends());
        TapeUneFinDePhrase(c);
        if (HasFatalFailure())
            return;
        ASSERT_FALSE(c.ctrl->modificationEnAttente) << "the typed sentence end writes back";
        std::u16string const tape = c.agent->Zone(0).Texte();
        if (attendre) {
            ASSERT_TRUE(c.Attends());
        }
        Detection *d = soutien_quorvel::DetectionSurMot(*c.ctrl, c.fenetre, u"enfant", cmdCorriger);
        ASSERT_NE(d, nullptr);
        Affichage *affichage = d->DonneAffichage();
        ASSERT_EQ(affichage->EstAnalysee(), attendre);
        c.ctrl->TraiteCommandeSurElements(kOrigineMenus, {{d, false}}, false, cmdCorriger, kPorteeUnCas);
        EXPECT_TRUE(crochet.Alertes().empty()) << "the correction is refused";

        // At once, before any display work: the three texts agree.
        std::u16string const corrige = c.agent->Zone(0).Texte();
        EXPECT_NE(Utf8(corrige), Utf8(tape));
        EXPECT_EQ(Utf8(soutien_quorvel::TexteFenetre(c.fenetre)), Utf8(corrige));
        // The corrected sentence is analysed anew: its display is a new one.
        bool phraseCorrigee = false;
        for (Affichage const *a : c.ctrl->affichages)
            phraseCorrigee = phraseCorrigee ||
                             Utf8(a->DonneTexteAffiche().Texte()).find("Les enfants joue") != std::string::npos;
        EXPECT_TRUE(phraseCorrigee);
        soutien_quorvel::VerifieStatistiquesRecomptees(*c.ctrl, "corrected");

        ASSERT_TRUE(c.Attends());
        soutien_quorvel::VerifieStatistiquesRecomptees(*c.ctrl, "after the display work");
        EXPECT_EQ(Utf8(c.agent->Zone(0).Texte()), Utf8(corrige));
        {
            Correction neuve(corrige);
            ASSERT_TRUE(neuve.Attends());
            Compare(c.Releve(), neuve.Releve(), false);
            EXPECT_EQ(c.ctrl->statsTotales.nbParagraphes, neuve.ctrl->statsTotales.nbParagraphes);
        }
        resultats.push_back({corrige, c.Releve(), c.ctrl->statsTotales});

        // Undone, the typed text comes back everywhere.
        c.fenetre.Annule();
        ASSERT_TRUE(c.Attends());
        EXPECT_EQ(Utf8(c.agent->Zone(0).Texte()), Utf8(tape));
        Correction avant(tape);
        ASSERT_TRUE(avant.Attends());
        Compare(c.Releve(), avant.Releve());
    }
    ASSERT_EQ(resultats.size(), 2U);
    EXPECT_EQ(Utf8(resultats[0].document), Utf8(resultats[1].document));
    Compare(resultats[0].etat, resultats[1].etat);
    EXPECT_EQ(resultats[0].stats.nbErreurs, resultats[1].stats.nbErreurs);
    EXPECT_EQ(resultats[0].stats.nbErreursNonIgnorees, resultats[1].stats.nbErreursNonIgnorees);
    StockageReponse::LibereSingletons();
    EXPECT_TRUE(crochet.Alertes().empty());
}

// Delete at the end of a line, or Backspace at the start of the next, takes
// the line break out: the two lines join in the window, the document and the
// engine's text, as in any editor.
namespace {
struct CasJonction {
    char const *nom;
    std::u16string texte;
    std::u16string avant; // the caret is after this text
    int debut;            // the deleted range, from the caret
    int fin;
    std::u16string attendu;
};
} // namespace

TEST(EditionsTapeesJonction, SupprimerLeSautDeLigneJointLesLignes)
{
    ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
    CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    std::u16string const lignes = u"Bonjour Claire.\nIl fait beau aujourd’hui.\nÀ bientôt.";
    CasJonction const cas[] = {
        {"Delete at a line end", lignes, u"Claire.", 0, 1, u"Bonjour Claire.Il fait beau aujourd’hui.\nÀ bientôt."},
        {"Backspace at a line start", lignes, u"Claire.\n", -1, 0,
         u"Bonjour Claire.Il fait beau aujourd’hui.\nÀ bientôt."},
        {"the last line", lignes, u"aujourd’hui.", 0, 1, u"Bonjour Claire.\nIl fait beau aujourd’hui.À bientôt."},
        {"one of a paragraph's two breaks", kTexteParagraphes, u"aujourd’hui.", 0, 1,
         u"Les arbers du jardin sont grands. Il fait cahud  aujourd’hui.\nLes enfant joue dans la cour. Elle sont "
         u"partie hier.\n\nLe chat dort sur le tapis."},
    };
    for (CasJonction const &k : cas) {
        SCOPED_TRACE(k.nom);
        Correction c(k.texte);
        ASSERT_TRUE(c.Attends());
        int const caret = c.Position(k.avant);
        ASSERT_GE(caret, 0);
        int const p = caret + static_cast<int>(k.avant.size());
        ASSERT_TRUE(c.Tape(p + k.debut, p + k.fin, u"")) << "the edit is refused";
        // Written back (already at once when the pending text now holds a
        // sentence end).
        c.ctrl->ReporteModificationEnAttente();
        EXPECT_EQ(Utf8(c.agent->Zone(0).Texte()), Utf8(k.attendu));
        ASSERT_TRUE(c.Attends());
        EXPECT_EQ(Utf8(soutien_quorvel::TexteFenetre(c.fenetre)), Utf8(c.agent->Zone(0).Texte()));
        // The engine's sentences hold the text between the line breaks.
        std::u16string sansSauts = c.agent->Zone(0).Texte();
        std::erase(sansSauts, u'\n');
        EXPECT_EQ(Utf8(soutien_quorvel::TexteMoteur(*c.ctrl)), Utf8(sansSauts));
        soutien_quorvel::VerifieStatistiquesRecomptees(*c.ctrl, "joined");
    }
    StockageReponse::LibereSingletons();
    EXPECT_TRUE(crochet.Alertes().empty());
}

// The words stepping reaches from the text's start (or end), one a step.
static std::vector<std::string> Pas(CtrlCorrecteur &ctrl, bool suivante)
{
    ctrl.curseurAffichageCourant.position = 0;
    ctrl.OublieDetectionCourante();
    std::vector<std::string> pas;
    while (pas.size() < 100 && (suivante ? ctrl.VaADetectionSuivante() : ctrl.VaADetectionPrecedente())) {
        Affichage const *a = ctrl.DonneAffichageCourant();
        int debut = 0;
        int fin = 0;
        if (a == nullptr ||
            !a->DonneBornesJetonsDansPhrase(ctrl.indiceDetectionCourante, ctrl.indiceDetectionCourante, debut, fin)) {
            pas.emplace_back("?");
            continue;
        }
        pas.push_back(Utf8(a->DonneTexteAffiche().Texte().substr(static_cast<std::size_t>(debut),
                                                                 static_cast<std::size_t>(fin - debut))));
    }
    return pas;
}

// Stepping while the sentences after a write-back wait to be taken up again:
// they hold the analysis their underlines show, so the next and previous
// detection commands stop on their detections as they do once the display
// work is done.
TEST(EditionsTapeesPas, LesPasAtteignentLesPhrasesEnAttente)
{
    ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
    CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    for (bool const suivante : {true, false}) {
        SCOPED_TRACE(suivante ? "next" : "previous");
        Correction c(kTexteParagraphes);
        ASSERT_TRUE(c.Attends());
        TapeUneFinDePhrase(c);
        if (HasFatalFailure())
            return;
        ASSERT_FALSE(c.ctrl->modificationEnAttente) << "the typed sentence end writes back";
        bool enAttente = false;
        for (Affichage *a : c.ctrl->affichagesAffiches)
            enAttente = enAttente || (!a->EstAnalysee() && a->AnalyseEnUsage());
        ASSERT_TRUE(enAttente) << "later sentences wait to be taken up again";
        // The typed sentence itself is analysed anew: nothing to stop on
        // there until its analysis comes.
        std::vector<std::string> avant{"cahud", "enfant", "sont"};
        std::vector<std::string> apres{"arbers", "cahud", "enfant", "sont"};
        if (!suivante) {
            std::reverse(avant.begin(), avant.end());
            std::reverse(apres.begin(), apres.end());
        }
        EXPECT_EQ(Pas(*c.ctrl, suivante), avant);
        ASSERT_TRUE(c.Attends());
        EXPECT_EQ(Pas(*c.ctrl, suivante), apres);
    }
    StockageReponse::LibereSingletons();
    EXPECT_TRUE(crochet.Alertes().empty());
}

// Stepped onto a detection of a sentence that waits to be taken up again,
// the user corrects it from the menus: the command is offered and acts on
// that detection.
TEST(EditionsTapeesPas, CorrigerLaDetectionAtteinteEnAttente)
{
    ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
    CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    {
        Correction c(kTexteParagraphes);
        ASSERT_TRUE(c.Attends());
        TapeUneFinDePhrase(c);
        if (HasFatalFailure())
            return;
        c.ctrl->curseurAffichageCourant.position = 0;
        c.ctrl->OublieDetectionCourante();
        std::string mot;
        while (mot != "enfant" && c.ctrl->VaADetectionSuivante()) {
            Affichage const *a = c.ctrl->DonneAffichageCourant();
            int debut = 0;
            int fin = 0;
            ASSERT_TRUE(a->DonneBornesJetonsDansPhrase(c.ctrl->indiceDetectionCourante,
                                                        c.ctrl->indiceDetectionCourante, debut, fin));
            mot = Utf8(a->DonneTexteAffiche().Texte().substr(static_cast<std::size_t>(debut),
                                                              static_cast<std::size_t>(fin - debut)));
        }
        ASSERT_EQ(mot, "enfant");
        ASSERT_FALSE(c.ctrl->DonneAffichageCourant()->EstAnalysee()) << "still waiting to be taken up";
        EXPECT_TRUE((c.ctrl->commandesPermises & cmdCorriger) != 0);
        {
            // The same commands as on the same detection once taken up.
            eCommandesCorrecteur const enAttente = c.ctrl->commandesPermises;
            Correction temoin(kTexteParagraphes);
            ASSERT_TRUE(temoin.Attends());
            TapeUneFinDePhrase(temoin);
            ASSERT_TRUE(temoin.Attends());
            temoin.ctrl->curseurAffichageCourant.position = 0;
            temoin.ctrl->OublieDetectionCourante();
            Detection *d = soutien_quorvel::DetectionSurMot(*temoin.ctrl, temoin.fenetre, u"enfant", cmdCorriger);
            ASSERT_NE(d, nullptr);
            soutien_quorvel::RendsCourante(*temoin.ctrl, d);
            EXPECT_EQ(static_cast<uint64_t>(enAttente), static_cast<uint64_t>(temoin.ctrl->commandesPermises));
        }
        c.ctrl->ExecuteCommande(cmdCorriger, 0);
        EXPECT_NE(Utf8(c.agent->Zone(0).Texte()).find("Les enfants joue"), std::string::npos)
            << Utf8(c.agent->Zone(0).Texte());
        ASSERT_TRUE(c.Attends());
        EXPECT_EQ(Utf8(soutien_quorvel::TexteFenetre(c.fenetre)), Utf8(c.agent->Zone(0).Texte()));
    }
    StockageReponse::LibereSingletons();
    EXPECT_TRUE(crochet.Alertes().empty());
}

// ---- Analysed again after a correction ----

namespace {

// A sentence, the word whose correction the user accepts, and what a fresh
// correction of the corrected sentence must find besides.
struct CasReanalyse {
    char const *nom;
    std::u16string texte;
    std::u16string mot;
};

void PrintTo(CasReanalyse const &cas, std::ostream *os) { *os << cas.nom; }

// The detections left to treat, by window range and covered text: the
// corrected one stays listed as corrected, which a fresh correction has not.
std::vector<std::tuple<int, int, std::string>> ATraiter(CtrlCorrecteur const &ctrl,
                                                        FenCorrecteurEnregistreuse const &fenetre)
{
    std::vector<std::tuple<int, int, std::string>> resultat;
    for (auto const &[debut, fin, couvert, etat] : DetectionsMontrees(ctrl, fenetre, true))
        if (etat == 0)
            resultat.emplace_back(debut, fin, couvert);
    std::sort(resultat.begin(), resultat.end());
    return resultat;
}

class CorrectionReanalysee : public ::testing::TestWithParam<CasReanalyse> {};

// Accepting one correction has the engine analyse the sentence again: what
// the first error hid (the verb agreeing with a noun written in the singular)
// is found at once, as a fresh correction of the corrected text finds it; an
// undo puts the first analysis's detections back.
TEST_P(CorrectionReanalysee, LesDetectionsSuiventLeTexteCorrige)
{
    ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
    CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    {
        Correction c(GetParam().texte);
        ASSERT_TRUE(c.Attends());
        auto const avant = ATraiter(*c.ctrl, c.fenetre);
        Detection *d = soutien_quorvel::DetectionSurMot(*c.ctrl, c.fenetre, GetParam().mot, cmdCorriger);
        ASSERT_NE(d, nullptr);
        c.ctrl->TraiteCommandeSurElements(kOrigineMenus, {{d, false}}, false, cmdCorriger, kPorteeUnCas);
        ASSERT_TRUE(c.Attends());
        std::u16string const corrige = c.agent->Zone(0).Texte();
        ASSERT_NE(Utf8(corrige), Utf8(GetParam().texte));
        {
            Correction neuve(corrige);
            ASSERT_TRUE(neuve.Attends());
            EXPECT_EQ(ATraiter(*c.ctrl, c.fenetre), ATraiter(*neuve.ctrl, neuve.fenetre)) << Utf8(corrige);
        }
        c.fenetre.Annule();
        ASSERT_TRUE(c.Attends());
        EXPECT_EQ(Utf8(c.agent->Zone(0).Texte()), Utf8(GetParam().texte));
        EXPECT_EQ(ATraiter(*c.ctrl, c.fenetre), avant);
    }
    StockageReponse::LibereSingletons();
    EXPECT_TRUE(crochet.Alertes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Phrases, CorrectionReanalysee,
    ::testing::Values(CasReanalyse{"NomPuisVerbe", u"Les enfant joue dans la cour.", u"enfant"},
                      CasReanalyse{"DansUnParagraphe", kTexte, u"enfant"}),
    [](::testing::TestParamInfo<CasReanalyse> const &info) { return std::string(info.param.nom); });

} // namespace
