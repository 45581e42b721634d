// The correction bubble's life and links, on the staged modules through the
// recording window (and its recording bubble), with the recording
// application and the opener's recorder: closing and toggling the bubble,
// walking its guide links and its variants, its events, the link values and
// the URLs of its page by kind, with the bad input a page may carry.

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/Tooltip.h"
#include "Quorvel/favourites-model/CtrlFavoris.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/EssaiCorrecteurOuvert.h"
#include "Quorvel/tests/soutien/TooltipEnregistreur.h"
#include "libcorekit/platform/Ouvreur.h"
#include "libparlance/catalogue/ReglagesLinguistiques.h"
#include "libparlance/constants/ParametresPage.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/types/IdMot.h"

using soutien_quorvel::MoteurCorrecteur;

namespace {

// A French paragraph with two misspellings, then an English sentence.
std::u16string const kTexte =
    u"Les arbers du jardin sont grands.\rle chat dort sur le tapis. Il fait cahud aujourd’hui.\r"
    u"The dogs sleeps in the gardn.";

// Every program the opener is asked to start, with its arguments.
class OuvreurEnregistreur : public Ouvreur {
public:
    // Keeps a reference, not a copy, so the vector must outlive the recorder. The fixture keeps to
    // this by removing the opener in TearDown before its own members are destroyed.
    explicit OuvreurEnregistreur(std::vector<QStringList> &journal) : journal(journal) {}
    bool Lance(QString const &programme, QStringList const &arguments) override
    {
        // Program and arguments go into one list, so a launch compares in one go: opening an
        // address gives {"xdg-open", address}.
        journal.push_back(QStringList{programme} + arguments);
        // Reports success so that the caller takes the path of a launch that worked, although no
        // process starts.
        return true;
    }

private:
    std::vector<QStringList> &journal;
};

// The proposals closed over the text, counted.
class ReformulationComptee : public CtrlReformulation {
public:
    explicit ReformulationComptee(CtrlCorrecteur &ctrl) : CtrlReformulation(ctrl) {}
    // The base version is not called: nothing is really closed, and the test reads how often the
    // controller asked.
    void FermePropositions() override { ++fermetures; }
    int fermetures = 0;
};

// Builds the start of the line logged when a guide article opens. The number goes through
// IdArticle's packed form and is written in hexadecimal without padding, so a packed value of 255
// reads 0xff. Callers append a space and two quotes to compare the whole line, or use it as a
// prefix.
QString Article(eLangue langue, int numero)
{
    return QStringLiteral("OuvreGuidesSurArticle 0x%1 4").arg(IdArticle(langue, numero).Encode(), 0, 16);
}

// An article of the language's loaded guides: its leaf of that rank in
// reading order; 0 without a guide tree or such a leaf.
int ArticleDesGuides(eLangue langue, int rang)
{
    // Takes the first leaf, then steps forward rang times: rank 0 takes no step, rank 1 takes one.
    // The loop also stops when the leaves run out, which leaves a null node and the answer 0.
    // Taking numbers from the loaded guides spares the tests from fixed numbers that the staged
    // modules might not hold.
    ContextePerso const &contexte = *MoteurCorrecteur::Contexte();
    ArborescenceGuide const *arbre = ArborescenceGuide::DonneArborescence(langue);
    NoeudGuide const *noeud = arbre != nullptr ? arbre->DonnePremiereFeuille(contexte) : nullptr;
    for (int i = 0; noeud != nullptr && i < rang; ++i)
        noeud = noeud->DonneFeuilleSuivante(contexte);
    return noeud != nullptr ? noeud->NoArticle() : 0;
}

// Fixture with a corrector already open on kTexte and its display finished. It joins three
// recorders: the application's log (appli), the window's own log (fenetre) and the programs
// launched (lances). Most tests step to a detection with VaA, empty the log they care about, act
// on the controller, then compare what was logged.
class LiensInfobulle : public soutien_quorvel::EssaiCorrecteurOuvert {
protected:
    void SetUp() override
    {
        EssaiCorrecteurOuvert::SetUp();
        // The opener takes ownership of the recorder and writes through it into lances, the member
        // that the URL test reads.
        Ouvreur::Remplace(std::make_unique<OuvreurEnregistreur>(lances));
        // The list has a single element: the three paragraphs travel as one string, separated by
        // carriage returns, so positions found in the window's text run across all of them.
        agent = std::make_unique<soutien_quorvel::AgentTexteurEssai>(std::vector<std::u16string>{kTexte});
        ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre);
        ctrl->AttacheFenetre(&fenetre);
        ctrl->AttacheTexteur(agent.get());
        // Waits for the display to end, since the tests read detections and displays straight away
        // and would otherwise depend on timing.
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
        // Bulle() dereferences this pointer without a check, so its presence is established once
        // here.
        ASSERT_NE(fenetre.Infobulle(), nullptr);
        // Articles the staged guides hold.
        fr1 = ArticleDesGuides(eLangue::Francais, 0);
        fr2 = ArticleDesGuides(eLangue::Francais, 1);
        en1 = ArticleDesGuides(eLangue::Anglais, 0);
        // 0 is the helper's answer for "no such leaf". A fatal failure in SetUp keeps the test
        // body from running, so no test works with a missing article.
        ASSERT_GT(fr1, 0);
        ASSERT_GT(fr2, 0);
        ASSERT_GT(en1, 0);
    }

    void TearDown() override
    {
        // Comes first because the installed recorder refers to lances, which goes away with the
        // fixture; the base tear-down then finishes the rest.
        Ouvreur::Remplace(nullptr);
        EssaiCorrecteurOuvert::TearDown();
    }

    TooltipEnregistreur &Bulle() { return *fenetre.Infobulle(); }

    // Steps from the start to the detection whose range starts at the word.
    bool VaA(std::u16string const &mot)
    {
        // Caret and current detection are both reset, so the walk starts from the top whatever the
        // test did before. A test can therefore call this several times, even for a word that lies
        // before the present one.
        ctrl->curseurAffichageCourant.position = 0;
        ctrl->OublieDetectionCourante();
        // Finds the first occurrence, in UTF-16 units like the window's positions. The word has to
        // be the very start of a detection's range: "le chat" works because a detection begins at
        // "le", whereas a word in the middle of a range would never match.
        std::size_t const cible = fenetre.Texte().toStdU16String().find(mot);
        while (ctrl->VaADetectionSuivante()) {
            int position = 0, ancre = 0;
            fenetre.DonneSelection(position, ancre);
            // The selection may be reported with the caret at either end, so the smaller of the
            // two bounds is taken as the start of the range.
            if (static_cast<std::size_t>(std::min(position, ancre)) == cible)
                return true;
        }
        // Records a failure without stopping the test, hence the ASSERT_TRUE that callers put
        // around this method.
        ADD_FAILURE() << "no detection at " << cible;
        return false;
    }

    // The lines the recording application received, in order.
    QStringList Appels() const { return appli.Journal(); }

    // Receives the lines sent to the application. Tests empty it with ViderJournal() before the
    // action they check, because the steps that lead there may log lines too.
    AppliEnregistreuse appli;
    std::vector<QStringList> lances;
    int fr1 = 0;
    int fr2 = 0;
    int en1 = 0;
};

// ---- Closing and toggling ----

TEST_F(LiensInfobulle, LaToucheMoinsFermeLaBulleEtLesPropositions)
{
    auto reformulation = std::make_shared<ReformulationComptee>(*ctrl);
    // The controller shares the counter while the local pointer keeps access to it, so fermetures
    // can be read after each key press.
    ctrl->reformulation = reformulation;
    // With Ctrl nothing; no bubble shown: whether a detection is current.
    EXPECT_EQ(ctrl->FermeInfobulleEtPropositions(true), 0);
    ctrl->OublieDetectionCourante();
    // The answer tells whether the key was used: 0 here, with neither a bubble nor a current
    // detection.
    EXPECT_EQ(ctrl->FermeInfobulleEtPropositions(false), 0);
    ASSERT_TRUE(VaA(u"arbers"));
    ASSERT_TRUE(Bulle().EstVisible()) << "stepping to a detection opens its explanation";
    EXPECT_EQ(ctrl->FermeInfobulleEtPropositions(true), 0);
    EXPECT_TRUE(Bulle().EstVisible()) << "Ctrl leaves the bubble";
    EXPECT_EQ(ctrl->FermeInfobulleEtPropositions(false), 1);
    EXPECT_FALSE(Bulle().EstVisible());
    // The proposals are closed along with the visible bubble. The second press below still answers
    // 1 because of the current detection, but finds no bubble open, so the count stays at 1.
    EXPECT_EQ(reformulation->fermetures, 1);
    EXPECT_EQ(ctrl->FermeInfobulleEtPropositions(false), 1) << "closed already, a detection is current";
    EXPECT_EQ(reformulation->fermetures, 1);
    // Drops the controller's share, which leaves the counter to the local pointer and the end of
    // this test.
    ctrl->reformulation = nullptr;
}

TEST_F(LiensInfobulle, LaTouchePlusOuvreLExplicationPuisLesLiensDesGuides)
{
    ASSERT_TRUE(VaA(u"arbers"));
    // Stepping to the detection has already opened the explanation, so it is closed to begin from
    // the state in which the first press has to open it.
    ctrl->FermeInfobulle();
    ASSERT_FALSE(Bulle().EstVisible());
    // Empties the log so that the later check for no call covers the key presses alone.
    appli.ViderJournal();
    // With Ctrl nothing at all.
    EXPECT_EQ(ctrl->BasculeInfobulle(true, false, false), 0);
    EXPECT_FALSE(Bulle().EstVisible());
    EXPECT_EQ(ctrl->BasculeInfobulle(false, false, false), 1);
    ASSERT_TRUE(Bulle().EstVisible());
    EXPECT_EQ(Bulle().DonneEtat(), Tooltip::kCorrection);
    EXPECT_TRUE(Appels().isEmpty()) << "the first press only explains";

    // The explanation's guide links, one press each, the first again after
    // the last; whatever the modules cite, the walk is the same.
    ctrl->articlesGuides = {IdArticle(eLangue::Francais, fr1).Encode(), IdArticle(eLangue::Anglais, en1).Encode()};
    // The index says which link the next press opens. With two links and a start at 0, three
    // presses open links 0, 1 and 0 again, which is the order of the three lines expected below.
    ctrl->indexArticleGuides = 0;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ctrl->BasculeInfobulle(false, false, false), 1);
    EXPECT_EQ(Appels(), (QStringList{Article(eLangue::Francais, fr1) + " \"\"", Article(eLangue::Anglais, en1) + " \"\"",
                                     Article(eLangue::Francais, fr1) + " \"\""}));
    EXPECT_TRUE(Bulle().EstVisible());

    // A link the bubble cannot open (a number beyond the packed form, a
    // stale index) opens nothing and the walk goes on.
    appli.ViderJournal();
    ctrl->articlesGuides = {IdArticle(eLangue::Francais, -99).Encode(), IdArticle(eLangue::Francais, 999999).Encode(),
                            IdArticle(eLangue::Francais, fr2).Encode()};
    // 57 lies far beyond the three links. Three presses visit three links once each, wherever the
    // walk restarts, and two of the links cannot open, so a single line is expected, the one for
    // fr2. A walk that stuck on a refused link would never reach it.
    ctrl->indexArticleGuides = 57;
    for (int i = 0; i < 3; ++i)
        ctrl->BasculeInfobulle(false, false, false);
    EXPECT_EQ(Appels(), QStringList{Article(eLangue::Francais, fr2) + " \"\""});
}

TEST_F(LiensInfobulle, AltEtLaTouchePlusOuvrentLaNatureEtFonction)
{
    ASSERT_TRUE(VaA(u"arbers"));
    EXPECT_EQ(ctrl->BasculeInfobulle(false, true, false), 1);
    // Whether this bubble really shows depends on what the modules can say about the token. The
    // test accepts both outcomes and checks that a second press leaves the bubble in place only
    // when there is one.
    bool const natureMontree = Bulle().EstVisible() && Bulle().DonneEtat() == Tooltip::kNatureEtFonction;
    if (natureMontree) {
        // Shown already: it stays.
        EXPECT_EQ(ctrl->BasculeInfobulle(false, true, false), 1);
        EXPECT_EQ(Bulle().DonneEtat(), Tooltip::kNatureEtFonction);
    }
    // Without a current detection the one at the caret is taken.
    ctrl->FermeInfobulle();
    ctrl->OublieDetectionCourante();
    int const reponse = ctrl->BasculeInfobulle(false, true, false);
    // The controller picks the detection itself, so its own state after the call gives the
    // expected answer: 1 if it found one at the caret, 0 if not. The test does not assume where
    // the caret stands.
    EXPECT_EQ(reponse, ctrl->detectionCourante ? 1 : 0);
}

// ---- The rephrasing bubble's range ----

TEST_F(LiensInfobulle, UneBulleDeReformulationSeFermeSurLesPhrasesQuElleCouvre)
{
    // The cases use displays 0, 1 and 2, so fewer than three would read past the end of the list.
    ASSERT_GE(ctrl->affichagesAffiches.Taille(), 3u);
    Affichage *premiere = ctrl->affichagesAffiches[0];
    Affichage *deuxieme = ctrl->affichagesAffiches[1];
    Affichage *troisieme = ctrl->affichagesAffiches[2];
    struct Cas {
        char const *nom;
        int debut;
        int fin;
        Affichage *rafraichie;
        bool ferme;
    };
    // A rephrasing bubble closes when the refreshed display lies wholly inside its range. A range
    // from the start of the first display to the end of the second covers the second, so it
    // closes; with the end one character shorter the second is covered only in part, and the
    // bubble stays.
    Cas const cas[] = {
        {"la phrase couverte", premiere->DonneDebutDansTexte(), deuxieme->DonneFinDernierJeton(), deuxieme, true},
        {"une phrase hors de l'intervalle", premiere->DonneDebutDansTexte(), premiere->DonneFinDernierJeton(),
         troisieme, false},
        {"une phrase couverte en partie", premiere->DonneDebutDansTexte(), deuxieme->DonneFinDernierJeton() - 1,
         deuxieme, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Target and state are set directly on the bubble, afresh for each case, so a bubble
        // closed by one case does not affect the next.
        Bulle().MetsCible(c.debut, c.fin, premiere, nullptr, nullptr, 0, false);
        Bulle().MetsEtat(Tooltip::kReformulation);
        ctrl->FermeInfobulleSur(c.rafraichie, -1);
        // The state is compared rather than the visibility, because the case sets the state
        // without ever calling ActualiseVisibilite.
        EXPECT_EQ(Bulle().DonneEtat() == Tooltip::kFermee, c.ferme);
    }
    // An explanation bubble closes only on its own display.
    Bulle().MetsCible(0, 3, premiere, nullptr, nullptr, 0, false);
    // The target is the first display, token 0. The three calls that follow change one thing at a
    // time: another display, then the right display with token 5, then the right display and
    // token, which alone closes the bubble.
    Bulle().MetsEtat(Tooltip::kCorrection);
    ctrl->FermeInfobulleSur(deuxieme, -1);
    EXPECT_EQ(Bulle().DonneEtat(), Tooltip::kCorrection);
    ctrl->FermeInfobulleSur(premiere, 5);
    EXPECT_EQ(Bulle().DonneEtat(), Tooltip::kCorrection) << "another token of the display";
    ctrl->FermeInfobulleSur(premiere, 0);
    EXPECT_EQ(Bulle().DonneEtat(), Tooltip::kFermee);
}

// ---- Events and variants ----

TEST_F(LiensInfobulle, LesEvenementsDeLaBulle)
{
    ASSERT_TRUE(VaA(u"arbers"));
    // Display and token index are kept now because the test later moves the current detection
    // elsewhere and expects a click to bring back exactly this pair.
    Affichage *affichage = ctrl->DonneAffichageCourant();
    int const jeton = ctrl->indiceDetectionCourante;
    // A click in a rephrasing bubble, outside the rephrasing prisms, only
    // refreshes the favourites bar.
    Bulle().MetsEtat(Tooltip::kReformulation);
    // Cleared before each event, since the same line could already be there from the stepping or
    // from the previous event.
    fenetre.ViderJournal();
    // The last three arguments are whether there was a click, the variant under it and the number
    // of clicks. The second call differs from this one by the missing click alone, which shows
    // that the refresh comes from the click.
    ctrl->TraiteEvenementInfobulle(&Bulle(), true, 0, 1);
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("ActualiseBarreFavorisEtBoutons")));
    EXPECT_FALSE(ctrl->changementPrismeEnCours) << "the mark is down again";
    fenetre.ViderJournal();
    ctrl->TraiteEvenementInfobulle(&Bulle(), false, 0, 1);
    EXPECT_FALSE(fenetre.ARecu(QStringLiteral("ActualiseBarreFavorisEtBoutons")));
    // An explanation bubble makes its detection current again.
    ctrl->AfficheInfobulle(Tooltip::kCorrection, false, affichage->DonneSouligne(jeton), true, nullptr, -1);
    ASSERT_TRUE(Bulle().EstVisible());
    // Separates the bubble from the current detection: stepping makes "cahud" current, then the
    // bubble is shown again on the token of "arbers". Without this step the final checks would
    // pass even if the click did nothing.
    ASSERT_TRUE(VaA(u"cahud"));
    ctrl->AfficheInfobulle(Tooltip::kCorrection, false, affichage->DonneSouligne(jeton), true, nullptr, -1);
    // Variant -1 stands for a click on none of the variants, so the event is left with making the
    // detection current, with no choice of a reading.
    ctrl->TraiteEvenementInfobulle(&Bulle(), true, -1, 1);
    EXPECT_EQ(ctrl->DonneAffichageCourant(), affichage);
    EXPECT_EQ(ctrl->indiceDetectionCourante, jeton);
    // Another bubble than the controller's is none of its business.
    TooltipEnregistreur autre;
    // No expectation follows: with a foreign bubble or a null one, the calls just have to return.
    // Two clicks are passed, the number that corrects the text when the bubble is the controller's
    // own.
    ctrl->TraiteEvenementInfobulle(&autre, true, 0, 2);
    ctrl->TraiteEvenementInfobulle(nullptr, true, 0, 2);
}

TEST_F(LiensInfobulle, UneDetectionDUneSeuleVarianteNeSeParcourtPas)
{
    // The staged modules give every token one reading: a bubble on nothing,
    // or on a token of one variant, walks nothing and chooses nothing (the
    // walk itself is tested over scripted readings).
    ctrl->FermeInfobulle();
    // A target with no display and token -1: the walk has to refuse before it looks up a token.
    Bulle().MetsCible(0, 0, nullptr, nullptr, nullptr, -1, false);
    EXPECT_FALSE(ctrl->ParcoursVariantesInfobulle(1));
    ASSERT_TRUE(VaA(u"arbers"));
    Affichage *affichage = ctrl->DonneAffichageCourant();
    int const jeton = ctrl->indiceDetectionCourante;
    // The whole test rests on this count. With a second reading the calls below could rightly
    // answer true.
    ASSERT_EQ(affichage->DonneNbAnalyses(jeton), 1);
    EXPECT_FALSE(ctrl->ParcoursVariantesInfobulle(1));
    EXPECT_FALSE(ctrl->ParcoursVariantesInfobulle(-1));
    // Covers a negative index, the reading already current (0), the first index past the end (1)
    // and a far one. Even 0 is refused, as there is nothing to choose between.
    for (int n : {-1, 0, 1, 1000})
        EXPECT_FALSE(ctrl->ChoisisVariante(n));
    EXPECT_EQ(affichage->DonneNoAnalyseCourante(jeton), 0);
}

TEST_F(LiensInfobulle, UnDoubleClicSurUneVarianteCorrige)
{
    struct Cas {
        char const *nom;
        bool avecClic;
        int variante;
        int nbClics;
        // The case that corrects comes last on purpose. It removes "arbers" from the text, so VaA
        // could not find the word again and later texts would differ from avant whatever they did.
        bool corrige;
    } const cas[] = {
        {"un clic", true, 0, 1, false},
        {"un triple clic", true, 0, 3, false},
        {"un double clic hors des variantes", true, -1, 2, false},
        {"un double clic sans clic", false, 0, 2, false},
        {"un double clic sur la variante", true, 0, 2, true},
    };
    QString const avant = fenetre.Texte();
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Stepping again in each turn opens the explanation anew, so each case starts from the
        // same bubble state; the next line confirms it.
        ASSERT_TRUE(VaA(u"arbers"));
        ASSERT_EQ(Bulle().DonneEtat(), Tooltip::kCorrection);
        ctrl->TraiteEvenementInfobulle(&Bulle(), c.avecClic, c.variante, c.nbClics);
        // Compares the whole text with the one taken before the loop, so a change anywhere counts,
        // not just one in the clicked word.
        EXPECT_EQ(fenetre.Texte() != avant, c.corrige) << fenetre.Texte().toStdString();
    }
}

// ---- Link values ----

TEST_F(LiensInfobulle, LesValeursDeLien)
{
    // The dictionary links hold no word of their own: the "arbers" in the expected lines comes
    // from this detection.
    ASSERT_TRUE(VaA(u"arbers"));
    struct Cas {
        char const *nom;
        // One 64-bit value carries both the language and the article or link number, which is why
        // values with a bad language, a bad number or all bits set are tried as well.
        int64_t valeur;
        QString attendu; // empty: nothing asked
    };
    // Takes a plain int for the language so that the cases can go outside the enumeration, such as
    // 7 or -1.
    auto const v = [](int langue, int32_t numero) { return CtrlCorrecteur::ValeurLienInfobulle(eLangue(langue), numero); };
    // Positive numbers name guide articles, and the negative ones given by the LienDico functions
    // name dictionary links. Definitions and locutions both open with code 17, conjugation and
    // synonyms with 13. The personal alerts link, although a known number, opens nothing here, and
    // neither does -77.
    Cas const cas[] = {
        {"un article français", v(1, fr1), Article(eLangue::Francais, fr1) + " \"\""},
        {"un article anglais", v(2, en1), Article(eLangue::Anglais, en1) + " \"\""},
        {"un article que les guides n'ont pas", v(1, 999999), QString()},
        {"les définitions", v(1, ArborescenceGuide::LienDicoDef()), QStringLiteral("OuvreDictionnaires 17 \"arbers\"")},
        {"les locutions", v(1, ArborescenceGuide::LienDicoLoc()), QStringLiteral("OuvreDictionnaires 17 \"arbers\"")},
        {"la conjugaison", v(1, ArborescenceGuide::LienDicoConj()), QStringLiteral("OuvreDictionnaires 13 \"arbers\"")},
        {"les synonymes", v(1, ArborescenceGuide::LienDicoSyns()), QStringLiteral("OuvreDictionnaires 13 \"arbers\"")},
        {"aucun article", v(1, 0), QString()},
        {"les alertes personnelles", v(1, ArborescenceGuide::LienDicoAlertesPerso()), QString()},
        {"un lien de dictionnaire inconnu", v(1, -77), QString()},
        {"un numéro trop grand pour un article", v(1, 1 << 30), QString()},
        {"la langue 0", v(0, 523), QString()},
        {"la langue autre", v(3, 523), QString()},
        {"une langue hors liste", v(7, 523), QString()},
        {"une langue négative", v(-1, 523), QString()},
        {"tous les bits", int64_t(-1), QString()},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        appli.ViderJournal();
        ctrl->OuvreLienInfobulle(c.valeur);
        if (c.attendu.isEmpty()) {
            EXPECT_TRUE(Appels().isEmpty()) << Appels().join('\n').toStdString();
        } else {
            ASSERT_EQ(Appels().size(), 1);
            // Only the start is compared for the dictionary lines' sake, as these may carry
            // further arguments that this test does not cover.
            EXPECT_TRUE(Appels().front().startsWith(c.attendu)) << Appels().front().toStdString();
        }
        // The mark has to be down after refused links too, so this is checked outside the two
        // branches.
        EXPECT_FALSE(ctrl->changementPrismeEnCours);
    }
}

// ---- URLs of the bubble's page ----

struct CasUrl {
    char const *nom;
    int genre;
    // Values are raw bytes as a page would send them, which lets the cases carry text that is not
    // valid UTF-8.
    ParametresLien parametres;
    QString attendu;  // the start of the one call to the application; empty: none
    QString ouverte;  // the address given to the opener; empty: none
};

TEST_F(LiensInfobulle, LesUrlsDeLaBulleParGenre)
{
    // Gives kind 1 its word. A link of that kind names a language and a work but no word, so
    // "arbers" is expected there even when the language is English, while kind 0 brings its own
    // word in the fragment.
    ASSERT_TRUE(VaA(u"arbers"));
    // A real setting key of the linguistic settings, and its panel.
    std::vector<Reglage *> const reglages =
        MoteurCorrecteur::Contexte()->DonneReglagesLinguistiques().DonneEnsembleReglages(kAccesReglagesLinguistiques);
    ASSERT_FALSE(reglages.empty());
    Reglage const *reglage = reglages.front();
    // A setting without a panel stands as its own panel. The same rule is applied in the other
    // settings tests to work out the expected line.
    Reglage const *panneau = reglage->DonnePanneau() != nullptr ? reglage->DonnePanneau() : reglage;
    std::string const cle = QString(reglage->DonneCle(u'.')).toStdString();
    // The same kind of key is written in two ways: with dots in the page's link, with slashes in
    // the line sent to the application. Mixing them up would make the valid case of kind 5 fail.
    QString const clePanneau = QString(panneau->DonneCle(u'/'));
    // An encoded word, as the pages carry them.
    std::unique_ptr<InterfaceRovavo_MotResultat> chat(ctrl->ctrlCorr->DonneInterfaceRovavo()->DonneMeilleurMotResultat(u"chat", 2));
    ASSERT_NE(chat, nullptr);
    // The fragment is made by the engine from the word "chat", so the valid cases of kind 0 follow
    // its encoding without a copy of it in the test.
    std::string const fragment = QString(chat->DonneFragmentEncoday(false)).toStdString();
    // 102,400 letters, used as a fragment and as a host name: oversized input has to be refused
    // like any other bad value.
    std::string const long100k(100 * 1024, 'a');

    // The parameter names are turned into std::string because the link's parameters are keyed by
    // byte strings. The short names keep each case below on one line.
    std::string const f = QString(kNomParamFragmentEncoday).toStdString();
    std::string const l = QString(kNomParamLangue).toStdString();
    std::string const o = kNomParamOuvrage;
    std::string const a = QString(kNomParamIdArticle).toStdString();
    std::string const r = QString(kNomParamReglage).toStdString();
    std::string const ia = QString(kNomParamIdentAlertePerso).toStdString();
    std::string const id = QString(kNomParamIdentDico).toStdString();
    std::string const u = QString(kNomParamUrlExterne).toStdString();
    std::string const uf = QString(kNomParamUrlFichier).toStdString();

    std::vector<CasUrl> const cas = {
        // 0: an encoded word.
        {"0 un mot", 0, {{f, fragment}}, QStringLiteral("OuvreDictionnaires 17 \"chat\""), {}},
        {"0 un mot, conjugaison", 0, {{f, fragment}, {o, "conjugaison"}}, QStringLiteral("OuvreDictionnaires 13 \"chat\""), {}},
        {"0 sans fragment", 0, {}, {}, {}},
        {"0 fragment vide", 0, {{f, ""}}, {}, {}},
        {"0 fragment abîmé", 0, {{f, "FRzz\xff\xfe"}}, {}, {}},
        {"0 fragment de 100 Ko", 0, {{f, long100k}}, {}, {}},
        // 1: a dictionary link by work name.
        {"1 définitions", 1, {{l, "fr"}, {o, "definitions"}}, QStringLiteral("OuvreDictionnaires 17 \"arbers\""), {}},
        {"1 synonymes en anglais", 1, {{l, "EN"}, {o, "synonymes"}}, QStringLiteral("OuvreDictionnaires 13 \"arbers\""), {}},
        {"1 ouvrage inconnu", 1, {{l, "fr"}, {o, "encyclopedie"}}, {}, {}},
        {"1 sans langue", 1, {{o, "definitions"}}, {}, {}},
        {"1 langue allemande", 1, {{l, "de"}, {o, "definitions"}}, {}, {}},
        {"1 langue autre", 1, {{l, "?"}, {o, "definitions"}}, {}, {}},
        {"1 sans ouvrage", 1, {{l, "fr"}}, {}, {}},
        // 2: a guide article.
        {"2 un article", 2, {{l, "fr"}, {a, std::to_string(fr1)}}, Article(eLangue::Francais, fr1), {}},
        {"2 un article anglais", 2, {{l, "en"}, {a, "+" + std::to_string(en1)}}, Article(eLangue::Anglais, en1), {}},
        {"2 un article que les guides n'ont pas", 2, {{l, "fr"}, {a, "999999"}}, {}, {}},
        {"2 article négatif", 2, {{l, "fr"}, {a, "-2"}}, {}, {}},
        {"2 article nul", 2, {{l, "fr"}, {a, "0"}}, {}, {}},
        {"2 article au-delà des guides", 2, {{l, "fr"}, {a, "2147483647"}}, {}, {}},
        {"2 article hors des entiers", 2, {{l, "fr"}, {a, "99999999999"}}, {}, {}},
        {"2 article pas un nombre", 2, {{l, "fr"}, {a, "12abc"}}, {}, {}},
        {"2 article vide", 2, {{l, "fr"}, {a, ""}}, {}, {}},
        {"2 article de 100 Ko", 2, {{l, "fr"}, {a, std::string(100 * 1024, '7')}}, {}, {}},
        {"2 langue absente", 2, {{a, "523"}}, {}, {}},
        {"2 langue invalide en UTF-8", 2, {{l, "f\xc3"}, {a, "523"}}, {}, {}},
        // 5: a setting's panel.
        {"5 un réglage", 5, {{l, "fr"}, {r, cle}}, QStringLiteral("OuvrePreferencesSurReglage %1").arg(clePanneau), {}},
        {"5 sans clé", 5, {{l, "fr"}}, {}, {}},
        // 6: a personal alert rule.
        {"6 une règle", 6, {{ia, "r12"}, {id, "d3"}}, QStringLiteral("AfficheRegleAlertePerso \"r12\" \"d3\""), {}},
        {"6 sans dictionnaire", 6, {{ia, "r12"}}, {}, {}},
        {"6 sans règle", 6, {{id, "d3"}}, {}, {}},
        {"6 règle vide", 6, {{ia, ""}, {id, "d3"}}, {}, {}},
        // 7: web addresses, only http and https with a host.
        {"7 https", 7, {{u, "https://exemple.org/page?x=1"}}, {}, QStringLiteral("https://exemple.org/page?x=1")},
        {"7 http en majuscules", 7, {{u, "HTTP://exemple.org/"}}, {}, QStringLiteral("http://exemple.org/")},
        {"7 un fichier", 7, {{u, "file:///etc/passwd"}}, {}, {}},
        {"7 un chemin", 7, {{u, "/etc/passwd"}}, {}, {}},
        {"7 un script", 7, {{u, "javascript:alert(1)"}}, {}, {}},
        {"7 des données", 7, {{u, "data:text/html,<b>x</b>"}}, {}, {}},
        {"7 le schéma du programme", 7, {{u, "quorvel://guides?x"}}, {}, {}},
        {"7 un courriel", 7, {{u, "mailto:a@exemple.org"}}, {}, {}},
        {"7 ftp", 7, {{u, "ftp://exemple.org/f"}}, {}, {}},
        {"7 sans hôte", 7, {{u, "http://"}}, {}, {}},
        {"7 sans hôte, avec chemin", 7, {{u, "https:///chemin"}}, {}, {}},
        {"7 vide", 7, {{u, ""}}, {}, {}},
        {"7 absente", 7, {}, {}, {}},
        {"7 invalide en UTF-8", 7, {{u, "https://exemple.org/\xff"}}, {}, {}},
        {"7 de 100 Ko", 7, {{u, "https://" + long100k}}, {}, {}},
        // 9: a file address is read, nothing opens.
        {"9 un fichier", 9, {{uf, "file:///tmp/x.mp3"}}, {}, {}},
        // Kinds that the bubble does not handle.
        {"genre 3", 3, {{l, "fr"}, {a, "523"}}, {}, {}},
        {"genre 4", 4, {{l, "fr"}, {a, "523"}}, {}, {}},
        {"genre 8", 8, {{u, "https://exemple.org/"}}, {}, {}},
        {"genre 10", 10, {{u, "https://exemple.org/"}}, {}, {}},
        {"genre négatif", -1, {{u, "https://exemple.org/"}}, {}, {}},
        {"genre énorme", 1 << 30, {{u, "https://exemple.org/"}}, {}, {}},
    };
    for (CasUrl const &c : cas) {
        SCOPED_TRACE(c.nom);
        appli.ViderJournal();
        // Both logs are emptied in each turn, because a case checks them both: a web address must
        // not reach the application, and a guide link must not start a program.
        lances.clear();
        ctrl->TraiteUrlInfobulle(c.genre, c.parametres);
        if (c.attendu.isEmpty()) {
            EXPECT_TRUE(Appels().isEmpty()) << Appels().join('\n').toStdString();
        } else {
            ASSERT_EQ(Appels().size(), 1);
            EXPECT_TRUE(Appels().front().startsWith(c.attendu)) << Appels().front().toStdString();
        }
        if (c.ouverte.isEmpty()) {
            // The message is built only when the check fails, that is when lances holds an entry,
            // so front() is valid there.
            EXPECT_TRUE(lances.empty()) << lances.front().join(' ').toStdString();
        } else {
            ASSERT_EQ(lances.size(), 1u);
            // The address is compared as one separate argument, so it has to arrive in one piece,
            // question mark and query included.
            EXPECT_EQ(lances.front(), (QStringList{QStringLiteral("xdg-open"), c.ouverte}));
        }
        EXPECT_FALSE(ctrl->changementPrismeEnCours);
    }
}

TEST_F(LiensInfobulle, UnReglageQuiNExistePasOuvreCeluiDeLaDetection)
{
    // Without a current detection, nothing opens.
    ctrl->OublieDetectionCourante();
    std::string const l = QString(kNomParamLangue).toStdString();
    std::string const r = QString(kNomParamReglage).toStdString();
    // The key is well formed but names no setting. The fallback would be the current detection's
    // setting, and there is no current detection at this point.
    ctrl->TraiteUrlInfobulle(5, {{l, "fr"}, {r, "pas.un.reglage"}});
    EXPECT_TRUE(Appels().isEmpty());
    // On a detection that has a setting, that setting's panel opens.
    ASSERT_TRUE(VaA(u"le chat"));
    // Works out the expected setting from the same detections as the controller: the first one
    // whose setting id has a non-zero value in its three lowest bits. An id word of 0x10 would be
    // passed over, one of 0x13 taken.
    Reglage const *attendu = nullptr;
    for (Detection *d : ctrl->DonneDetectionsCourantes())
        if ((d->DonneIdReglage().DonneMot() & 0x7u) != 0 && attendu == nullptr)
            attendu = MoteurCorrecteur::Contexte()->DonneReglagesLinguistiques().DonneReglage(d->DonneIdReglage());
    appli.ViderJournal();
    ctrl->TraiteUrlInfobulle(5, {{l, "fr"}, {r, "pas.un.reglage"}});
    // Which detections have a setting depends on the modules. When none has, the right outcome is
    // that nothing opens, so the test checks that and ends.
    if (attendu == nullptr) {
        EXPECT_TRUE(Appels().isEmpty());
        return;
    }
    Reglage const *panneau = attendu->DonnePanneau() != nullptr ? attendu->DonnePanneau() : attendu;
    EXPECT_EQ(Appels(), QStringList{QStringLiteral("OuvrePreferencesSurReglage %1 1").arg(QString(panneau->DonneCle(u'/')))});
}

// On a sentence break whose sentence may be rephrased, a settings link opens
// the rephrasing settings; anywhere else, the setting it names.
TEST_F(LiensInfobulle, UnLienDeReglageSurUneRuptureReformulableOuvreLaReformulation)
{
    ASSERT_TRUE(VaA(u"arbers"));
    ReglagesLinguistiques &catalogue = MoteurCorrecteur::Contexte()->DonneReglagesLinguistiques();
    // Both sides of the comparison go through this rule, so settings are told apart by the panel
    // that opens and not by their own keys.
    auto const panneau = [](Reglage const *r) { return r->DonnePanneau() != nullptr ? r->DonnePanneau() : r; };
    Reglage const *reformuler = catalogue.DonneDesactiverReformulation();
    ASSERT_NE(reformuler, nullptr);
    QString const panneauReformulation = QString(panneau(reformuler)->DonneCle(u'/'));
    // A setting on another panel, named by the link.
    Reglage const *autre = nullptr;
    for (Reglage *r : catalogue.DonneEnsembleReglages(kAccesReglagesLinguistiques))
        if (autre == nullptr && QString(panneau(r)->DonneCle(u'/')) != panneauReformulation)
            autre = r;
    // The setting has to live on a different panel from the rephrasing one; otherwise both
    // outcomes would log the same line and the cases would prove nothing.
    ASSERT_NE(autre, nullptr);
    QString const panneauAutre = QString(panneau(autre)->DonneCle(u'/'));
    std::string const l = QString(kNomParamLangue).toStdString();
    std::string const r = QString(kNomParamReglage).toStdString();
    std::string const cle = QString(autre->DonneCle(u'.')).toStdString();

    auto reformulation = std::make_shared<ReformulationComptee>(*ctrl);
    struct Cas {
        char const *nom;
        bool rupture;
        bool avecReformulation;
        bool multiDocument;
        bool versReformulation;
    };
    // Three conditions must hold together: a sentence break, a rephrasing controller and a single
    // document. The first case has all three; each of the others takes one away and must open the
    // panel named by the link.
    for (Cas const &c : {Cas{"a sentence break", true, true, false, true},
                         Cas{"a word", false, true, false, false},
                         Cas{"rephrasing not offered", true, false, false, false},
                         Cas{"a folder correction", true, true, true, false}}) {
        SCOPED_TRACE(c.nom);
        // The three fields are set directly and in full for each case, so none depends on what the
        // one before left.
        ctrl->ruptureCourante = c.rupture;
        ctrl->reformulation = c.avecReformulation ? reformulation : nullptr;
        ctrl->estMultiDocument = c.multiDocument;
        appli.ViderJournal();
        ctrl->TraiteUrlInfobulle(5, {{l, "fr"}, {r, cle}});
        ASSERT_EQ(Appels().size(), 1) << Appels().join('\n').toStdString();
        QString const attendu = c.versReformulation ? panneauReformulation : panneauAutre;
        // The space after the key matters: without it, a panel whose key merely begins with the
        // expected one would match too.
        EXPECT_TRUE(Appels().front().startsWith(QStringLiteral("OuvrePreferencesSurReglage %1 ").arg(attendu)))
            << Appels().front().toStdString();
    }
    // Puts the controller back to a plain state before the fixture takes it down, and gives up its
    // share of the counter.
    ctrl->ruptureCourante = false;
    ctrl->reformulation = nullptr;
    ctrl->estMultiDocument = false;
}

// ---- The word the dictionaries receive ----

// The bubble's own word comes before the current detection's; a bubble whose
// display is not the one at its place is not read.
TEST_F(LiensInfobulle, LeMotDeLaBulleVientAvantCeluiDeLaDetection)
{
    // Makes "arbers" the current detection for the whole test. As the bubble is then pointed at
    // "cahud", the word returned tells which of the two sources was read.
    ASSERT_TRUE(VaA(u"arbers"));
    std::u16string const texte = fenetre.Texte().toStdU16String();
    int const cahud = static_cast<int>(texte.find(u"cahud"));
    ASSERT_GT(cahud, 0);
    Affichage *affichageCahud = ctrl->DonneAffichagePourPosition(cahud, false, nullptr);
    Affichage *affichageArbers = ctrl->DonneAffichageCourant();
    ASSERT_NE(affichageCahud, nullptr);
    ASSERT_NE(affichageArbers, nullptr);
    // The two words must lie in different displays, or the case of a bubble pointing at another
    // sentence's display could not be set up.
    ASSERT_NE(affichageCahud, affichageArbers);
    int const jeton = affichageCahud->NoJetonPourPosition(cahud);
    // Range and token are those of "cahud" in both uses; only the display changes. With the
    // display of "arbers" the range and the display disagree, which is the mismatch that must send
    // the search back to the current detection.
    auto const montreSur = [&](Affichage *affichage) {
        Bulle().MetsCible(cahud, cahud + 5, affichage, nullptr, nullptr, jeton, false);
        Bulle().MetsEtat(Tooltip::kCorrection);
        // Setting the target and the state does not by itself stand for a bubble on screen, so
        // visibility is brought up to date as well; the check after the first use relies on it.
        Bulle().ActualiseVisibilite(true, nullptr);
    };
    montreSur(affichageCahud);
    ASSERT_TRUE(Bulle().EstVisible());
    InfoMot const *info = nullptr;
    EXPECT_EQ(ctrl->DonneMotSelectionne(&info).Texte(), u"cahud");
    // The output pointer is optional: the word has to be the same with and without it.
    EXPECT_EQ(ctrl->DonneMotSelectionne(nullptr).Texte(), u"cahud");

    // Closed, or pointing at another sentence's display: the detection's word.
    ctrl->FermeInfobulle();
    EXPECT_EQ(ctrl->DonneMotSelectionne(nullptr).Texte(), u"arbers");
    montreSur(affichageArbers);
    EXPECT_EQ(ctrl->DonneMotSelectionne(nullptr).Texte(), u"arbers");
    // A rephrasing bubble holds no word.
    montreSur(affichageCahud);
    // Target, token and visibility are those that gave "cahud" above. The state alone changes, and
    // that is enough to return to the detection's word.
    Bulle().MetsEtat(Tooltip::kReformulation);
    EXPECT_EQ(ctrl->DonneMotSelectionne(nullptr).Texte(), u"arbers");
    ctrl->FermeInfobulle();
}

// ---- The guides command and its menu ----

TEST_F(LiensInfobulle, LaCommandeDesGuides)
{
    // Four distinct codes show which list a call drew from: a and b go into the bubble's articles,
    // c and d into those of the detection.
    uint32_t const a = IdArticle(eLangue::Francais, 40).Encode();
    uint32_t const b = IdArticle(eLangue::Anglais, 41).Encode();
    uint32_t const c = IdArticle(eLangue::Francais, 42).Encode();
    uint32_t const d = IdArticle(eLangue::Francais, 43).Encode();
    // The last number in the line depends on how the article was chosen: -1 when the caller named
    // it, 4 when it came from one of the lists.
    auto const ligne = [](uint32_t article, int genre) {
        return QStringLiteral("OuvreGuidesSurArticle 0x%1 %2 \"\"").arg(article, 0, 16).arg(genre);
    };
    ASSERT_TRUE(VaA(u"arbers"));
    ASSERT_TRUE(Bulle().EstVisible());
    struct Cas {
        char const *nom;
        bool bulle;
        int origine;
        uint32_t article;
        QStringList attendus; // three calls in a row
    } const cas[] = {
        {"un article donné", true, 0, d, {ligne(d, -1), ligne(d, -1), ligne(d, -1)}},
        {"depuis la bulle, le premier du prisme", true, 3, 0, {ligne(c, 4), ligne(c, 4), ligne(c, 4)}},
        {"les articles de la bulle tour à tour", true, 0, 0, {ligne(a, 4), ligne(b, 4), ligne(a, 4)}},
        {"sans bulle, ceux de la détection tour à tour", false, 0, 0, {ligne(c, 4), ligne(d, 4), ligne(c, 4)}},
    };
    for (Cas const &k : cas) {
        SCOPED_TRACE(k.nom);
        // The bubble is shown again in each turn, since a case may close it; the one without a
        // bubble closes it just below.
        ctrl->AfficheInfobulle(Tooltip::kCorrection, false, ctrl->DonneAffichageCourant()->DonneSouligne(
                                                                ctrl->indiceDetectionCourante),
                               true, nullptr, -1);
        if (!k.bulle)
            ctrl->FermeInfobulle();
        // Filled after the bubble is shown or closed, so that nothing those calls put in the lists
        // counts in the result.
        ctrl->articlesGuides = {a, b};
        ctrl->articlesGuidesSecondaires = {c, d};
        // Both positions return to the start, so each case begins with the first article of its
        // list.
        ctrl->indexArticleGuides = 0;
        ctrl->indexArticleGuidesSecondaires = 0;
        appli.ViderJournal();
        // Three calls tell a walk from a fixed choice. Two articles taken in turn give a, b, a,
        // whereas origin 3 keeps giving c because it does not move forward.
        for (int i = 0; i < 3; ++i)
            ctrl->OuvreGuidesSurDetection(k.origine, k.article);
        EXPECT_EQ(Appels(), k.attendus);
    }
    // Nothing names an article: the selected word is searched in the guides.
    ctrl->FermeInfobulle();
    ctrl->articlesGuidesSecondaires.clear();
    // The prisms could supply articles as well, so they are removed together with the list; the
    // search by word is then what remains.
    ctrl->prismeCourant = nullptr;
    ctrl->prismePrincipal = nullptr;
    appli.ViderJournal();
    ctrl->OuvreGuidesSurDetection(0, 0);
    ASSERT_EQ(Appels().size(), 1);
    EXPECT_TRUE(Appels().front().startsWith(QStringLiteral("OuvreGuides 0 \"arbers\""))) << Appels().front().toStdString();
}

TEST_F(LiensInfobulle, LesEntreesDuMenuDesArticles)
{
    ASSERT_TRUE(VaA(u"arbers"));
    uint32_t const francais = IdArticle(eLangue::Francais, 5).Encode();
    uint32_t const anglais = IdArticle(eLangue::Anglais, 7).Encode();
    // Six entries, of which two may reach the menu: the French article and the English one. The
    // definitions link, the number 0, the personal alerts link and the article in the language
    // Autre are all left out, and the order of the other two is kept.
    ctrl->articlesGuidesSecondaires = {francais,
                                       IdArticle(eLangue::Francais, ArborescenceGuide::LienDicoDef()).Encode(),
                                       IdArticle(eLangue::Francais, 0).Encode(),
                                       IdArticle(eLangue::Francais, ArborescenceGuide::LienDicoAlertesPerso()).Encode(),
                                       anglais, IdArticle(eLangue::Autre, 9).Encode()};
    ctrl->articlesGuides = {anglais, francais};
    ctrl->indexArticleGuides = 1;
    // Checks the entries in order against the expected codes. A coche of -1 equals no index, so it
    // means that no entry may be checked.
    auto const verifie = [](std::vector<CtrlCorrecteur::EntreeArticleGuides> const &entrees,
                            std::vector<uint32_t> const &articles, int coche) {
        // A fatal failure leaves this lambda alone and not the test, but it keeps the loop from
        // reading past the end of the shorter list.
        ASSERT_EQ(entrees.size(), articles.size());
        for (std::size_t i = 0; i < entrees.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(entrees[i].article, articles[i]);
            EXPECT_EQ(entrees[i].coche, static_cast<int>(i) == coche);
            QString const libelle = QString(entrees[i].libelle);
            EXPECT_TRUE(libelle.startsWith(QStringLiteral("Article «\u00a0"))) << libelle.toStdString();
            EXPECT_TRUE(libelle.endsWith(QStringLiteral("\u00a0»"))) << libelle.toStdString();
            EXPECT_GT(libelle.size(), 10) << "a title between the quotes";
        }
    };
    std::vector<CtrlCorrecteur::EntreeArticleGuides> entrees;
    // The bubble's articles, the next one to open checked.
    ctrl->AfficheInfobulle(Tooltip::kCorrection, true, nullptr, true, nullptr, -1);
    ASSERT_TRUE(Bulle().EstVisible());
    // Set again because showing the bubble may have replaced the values given above. The order is
    // the reverse of the prism's list, so the two sources cannot be confused.
    ctrl->articlesGuides = {anglais, francais};
    ctrl->indexArticleGuides = 1;
    ctrl->DonneEntreesArticlesGuides(entrees, false);
    verifie(entrees, {anglais, francais}, 1);
    // The prism's list: guide articles only, nothing checked.
    ctrl->DonneEntreesArticlesGuides(entrees, true);
    // The bubble is still visible here: it is the second argument that asks for the prism's list,
    // with the French article first.
    verifie(entrees, {francais, anglais}, -1);
    ctrl->FermeInfobulle();
    ctrl->DonneEntreesArticlesGuides(entrees, false);
    // With the bubble closed, the call that gave its articles a moment ago now gives the prism's
    // list, and no entry is checked.
    verifie(entrees, {francais, anglais}, -1);
    ctrl->articlesGuidesSecondaires.clear();
    // The vector still holds the two entries of the previous call, so this also shows that the
    // method empties it when it has nothing to offer.
    ctrl->DonneEntreesArticlesGuides(entrees, false);
    EXPECT_TRUE(entrees.empty());
}

// ---- Display services ----

TEST(CouleurPrismeAccentuee, SaturationEtLuminosite)
{
    // The expected figures match a brightness multiplied by 0.9 and a saturation multiplied by
    // 1.5, at most full. For 255, 128, 128 the brightness gives 230; the saturation goes from
    // about 0.50 to 0.75, so the other two become about 58. Greys have no saturation to raise and
    // just darken.
    struct Cas {
        char const *nom;
        uint8_t couleur[3];
        int attendue[3];
    } const cas[] = {
        {"un rouge pur plus sombre", {255, 0, 0}, {230, 0, 0}},
        {"un gris ne fait que foncer", {200, 200, 200}, {180, 180, 180}},
        {"le blanc devient gris", {255, 255, 255}, {230, 230, 230}},
        {"le noir reste noir", {0, 0, 0}, {0, 0, 0}},
        {"un rose plus saturé", {255, 128, 128}, {230, 58, 58}},
        {"la teinte demeure", {0, 128, 255}, {0, 115, 230}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Starts from values that are not the result of any case, so a function that wrote nothing
        // would fail even for black.
        uint8_t resultat[3] = {1, 2, 3};
        CtrlCorrecteur::DonneCouleurPrismeAccentuee(resultat, c.couleur);
        // One unit of tolerance leaves room for rounding: 255 times 0.9 is 229.5, which may end as
        // 229 or 230.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(resultat[i], c.attendue[i], 1) << "component " << i;
    }
}

TEST_F(LiensInfobulle, LeContexteDUnIntervalle)
{
    std::u16string const texte = fenetre.Texte().toStdU16String();
    int const longueur = static_cast<int>(texte.size());
    int const chat = static_cast<int>(texte.find(u"chat"));
    int const arbers = static_cast<int>(texte.find(u"arbers"));
    int const dogs = static_cast<int>(texte.find(u"dogs"));
    ASSERT_GT(chat, 0);
    // The context stops at the carriage returns around the interval, which are not part of it.
    // Bounds outside the text are brought back to it: -50 to -10 acts as an empty interval at 0. A
    // reversed interval is not swapped: from dogs + 4 to dogs, the text is cut at dogs + 4 on both
    // sides, so "The dogs" comes before and " sleeps" after.
    struct Cas {
        char const *nom;
        int debut;
        int fin;
        std::u16string avant;
        std::u16string apres;
    } const cas[] = {
        {"au début du texte", 0, 3, u"", u" arbers du jardin sont grands."},
        {"coupé aux sauts de ligne", chat, chat + 4, u"le ", u" dort sur le tapis. Il fait cahud aujourd’hui."},
        {"dans la première phrase", arbers, arbers + 6, u"Les ", u" du jardin sont grands."},
        {"à la fin du texte", longueur, longueur, u"The dogs sleeps in the gardn.", u""},
        {"avant le texte", -50, -10, u"", u"Les arbers du jardin sont grands."},
        {"après le texte", longueur + 10, longueur + 90, u"The dogs sleeps in the gardn.", u""},
        {"à l'envers", dogs + 4, dogs, u"The dogs", u" sleeps in the gardn."},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Both strings start with some content, so a case that expects an empty context also shows
        // that the old text was replaced.
        UniChaine avant(u"x"), apres(u"y");
        ctrl->DonneContexteIntervalle(c.debut, c.fin, avant, apres);
        EXPECT_EQ(QString(avant).toStdU16String(), c.avant);
        EXPECT_EQ(QString(apres).toStdU16String(), c.apres);
    }
}

TEST_F(LiensInfobulle, LeContexteSArreteACentCaracteres)
{
    std::u16string const longue(150, u'a');
    // The corrector made by SetUp is taken down before another text is opened; ctrl is then used
    // again for the new one.
    soutien_quorvel::DetruisCorrecteur(ctrl);
    Ouvre({longue + u" mot " + longue + u"."});
    int const mot = static_cast<int>(fenetre.Texte().toStdU16String().find(u"mot"));
    UniChaine avant, apres;
    ctrl->DonneContexteIntervalle(mot, mot + 3, avant, apres);
    // 151 characters stand before "mot": 150 letters and a space. The limit keeps the 100 nearest,
    // that is 99 letters and the space. The cut falls inside the long word, so the context is not
    // adjusted to whole words. The other side mirrors this.
    EXPECT_EQ(QString(avant).toStdU16String(), std::u16string(99, u'a') + u" ");
    EXPECT_EQ(QString(apres).toStdU16String(), u" " + std::u16string(99, u'a'));
}

// ---- Favourites ----

// The real favourites controller over a file of a temporary folder,
// installed while the test runs.
class FavorisInstalles {
public:
    FavorisInstalles()
        : ctrl(CreeCtrlFavorisSur(nullptr, dossier.filePath(QStringLiteral("Favoris.afav"))))
    {
        // Installed through a plain pointer: the object stays owned by this class, which has to
        // withdraw it before it is destroyed.
        InstalleCtrlFavoris(ctrl.get());
    }
    // Runs before the members are destroyed, so the installed pointer is withdrawn while the
    // controller still exists.
    ~FavorisInstalles() { InstalleCtrlFavoris(nullptr); }
    // The default list's headwords, with language and dictionary type.
    QStringList Bascules() const
    {
        // One line per favourite, such as "jardin 1 17" for headword, language and work. An entry
        // that is not a word gets -1 in the last place, so it cannot pass for one.
        QStringList textes;
        for (FavoriPtr const &f : ctrl->DonneFavorisDictionnaires()->favoris) {
            auto const *mot = dynamic_cast<MotFavori const *>(f.get());
            textes << QString(f->DonneVedette()) +
                          QStringLiteral(" %1 %2").arg(static_cast<int>(f->langue)).arg(mot != nullptr ? mot->ouvrage : -1);
        }
        return textes;
    }
    // Declared before the controller because members are built in this order: the folder must
    // exist when the controller's file path is made. Destruction runs the other way, so the folder
    // is removed after the controller is gone.
    QTemporaryDir dossier;
    std::unique_ptr<CtrlFavoris> ctrl;
};

// The visible message boxes' texts, closed on the way.
QStringList FermeAlertes()
{
    // Lets pending events run first, so that a box whose display is still queued becomes visible
    // and is counted.
    QApplication::processEvents();
    QStringList textes;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *boite = qobject_cast<QMessageBox *>(w); boite != nullptr && boite->isVisible()) {
            // The text is read before the box is closed, since closing may lead to its deletion.
            textes << boite->text();
            boite->done(0);
            boite->hide();
        }
    // Events run again so that what the closing queued is handled here and not in the middle of
    // the next check.
    QApplication::processEvents();
    QApplication::processEvents();
    return textes;
}

TEST_F(LiensInfobulle, AjouterUnMotAuxFavoris)
{
    // Without favourites controller the command is neither offered nor run.
    ctrl->MetsAJourCommandesPermises();
    // The permitted commands are a set of bits, refreshed by MetsAJourCommandesPermises(). That is
    // why the method is called again once the favourites are installed.
    EXPECT_FALSE((static_cast<uint64_t>(ctrl->commandesPermises) & static_cast<uint64_t>(cmdAjouterAuxFavoris)) != 0);
    // Called directly, past the set of permitted commands, to show that the command itself does
    // nothing without a favourites controller.
    ctrl->CmdAjouterMotFavori();
    EXPECT_TRUE(FermeAlertes().isEmpty());

    FavorisInstalles favoris;
    ctrl->MetsAJourCommandesPermises();
    EXPECT_TRUE((static_cast<uint64_t>(ctrl->commandesPermises) & static_cast<uint64_t>(cmdAjouterAuxFavoris)) != 0);

    int const jardin = static_cast<int>(fenetre.Texte().toStdU16String().find(u"jardin"));
    // Forgets the current detection before selecting, so that the selection decides the word and
    // not a detection left from an earlier step.
    auto const selectionne = [&](int debut, int fin) {
        ctrl->OublieDetectionCourante();
        fenetre.SelectionneIntervalle(debut, fin, false, false, false, false, 0, 0, false);
    };
    // A known word, no lists: toggled in the favourites, the window refreshed.
    selectionne(jardin, jardin + 6);
    appli.ViderJournal();
    // Goes through the general command entry, whereas the later steps call the method itself, so
    // both ways in are covered.
    ctrl->ExecuteCommande(cmdAjouterAuxFavoris, 0);
    EXPECT_EQ(favoris.Bascules(), QStringList{QStringLiteral("jardin 1 17")});
    EXPECT_TRUE(appli.ARecu(QStringLiteral("RafraichisFavoris")));
    // With lists of that language, the user chooses: nothing toggled here.
    ASSERT_NE(favoris.ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Mes mots"), CtrlFavoris::eListeMots), nullptr);
    // Adding works as a toggle, so with "jardin" still in the list a wrong toggle would remove it
    // and leave the empty list expected below. Starting from an empty list, a wrong toggle would
    // show up as an entry.
    favoris.ctrl->DonneFavorisDictionnaires()->favoris.clear();
    fenetre.ViderJournal();
    selectionne(jardin, jardin + 6);
    ctrl->CmdAjouterMotFavori();
    EXPECT_TRUE(favoris.Bascules().isEmpty());
    // The choice is handed to the window, which receives the word and its language; the favourites
    // themselves are untouched at this point.
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("AjouteAuxFavoris \"jardin\" 1")));
    // No known word: the alert, nothing added.
    favoris.ctrl->SupprimeListe(favoris.ctrl->DonneListes(eLangue::Francais, CtrlFavoris::eListeMots).front());
    int const blanc = jardin - 1;
    // Two selections without a word: an empty one at the start of "jardin", which is not widened
    // to the word beside it, and the single space before it. The word list was deleted just above,
    // so the refusal does not come from the path that asks the user to choose.
    for (std::pair<int, int> const &bornes : {std::pair<int, int>{jardin, jardin}, {blanc, blanc + 1}}) {
        selectionne(bornes.first, bornes.second);
        ctrl->CmdAjouterMotFavori();
        // Reading the alerts also closes them, so the second turn sees its own alert and not the
        // first one's.
        EXPECT_EQ(FermeAlertes(), QStringList{QStringLiteral("Cette sélection ne peut être ajoutée aux favoris.")})
            << bornes.first;
    }
    EXPECT_TRUE(favoris.Bascules().isEmpty()) << favoris.Bascules().join('|').toStdString();
}

} // namespace
