// Find and replace in the correction zone and its clipboard commands: the
// choice of the current match as a table, the matching modes, replace and
// replace-all on a real controller with a French text, the worker's races,
// and what the lists put on the application's clipboard.

#include <QStackedWidget>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QImage>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "Quorvel/correction-zone/MarquesTexteCorrige.h"
#include "Quorvel/correction-zone/RechercheZone.h"
#include "Quorvel/correction-zone/SurligneurRecherche.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/correction-zone/BarreDeControle.h"
#include "Quorvel/correction-zone/ListeCorrModele.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/tests/correction-zone/EssaisZoneReelle.h"
#include "Quorvel/tests/correction-zone/FenetreZoneEnregistreuse.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libguikit/composites/BarreRecherche.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/core/DTreeViewRapide.h"

using essais_zone::AttendsQue;
using essais_zone::FenetreZoneEnregistreuse;
using recherche_zone::Occurrence;
using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::MoteurCorrecteur;

namespace {

constexpr short kSuivant = CstRecherche::eBoucler | CstRecherche::eVersLeBas;
constexpr short kPrecedent = CstRecherche::eBoucler | CstRecherche::eVersLeHaut;
constexpr short kFrappe = kSuivant | CstRecherche::eFrappe;

// ---- The choice of the current match ----

TEST(ChoixOccurrence, Table)
{
    std::vector<Occurrence> const trois = {{2, 5}, {10, 13}, {20, 23}};
    struct Cas {
        char const *nom;
        std::vector<Occurrence> occurrences;
        int courante;
        int depart;
        short options;
        int indice;
        bool boucle;
    };
    Cas const cas[] = {
        {"aucune occurrence", {}, -1, 0, kSuivant, -1, false},
        {"premiere au debut", trois, -1, 0, kSuivant, 0, false},
        {"premiere finissant au curseur", trois, -1, 13, kSuivant, 1, false},
        {"curseur au milieu d'une occurrence", trois, -1, 11, kSuivant, 1, false},
        {"curseur apres la derniere, en avant: boucle", trois, -1, 30, kSuivant, 0, true},
        {"curseur apres la derniere, en arriere: la derniere", trois, -1, 30, kPrecedent, 2, true},
        {"suivante", trois, 0, -1, kSuivant, 1, false},
        {"suivante de la derniere: la premiere", trois, 2, -1, kSuivant, 0, true},
        {"precedente", trois, 2, -1, kPrecedent, 1, false},
        {"precedente de la premiere: la derniere", trois, 0, -1, kPrecedent, 2, true},
        {"apres frappe: la plus proche avant le curseur", trois, 2, 14, kFrappe, 1, false},
        {"apres frappe: la plus proche apres le curseur", trois, 0, 19, kFrappe, 2, false},
        {"apres frappe: egalite, la premiere", {{0, 4}, {8, 12}}, 1, 8, kFrappe, 0, false},
        {"indice perime au-dela de la liste", trois, 7, 0, kSuivant, 0, false},
    };
    for (Cas const &c : cas) {
        recherche_zone::Choix const choix =
            recherche_zone::ChoisisOccurrence(c.occurrences, c.courante, c.depart, c.options);
        EXPECT_EQ(choix.indice, c.indice) << c.nom;
        EXPECT_EQ(choix.boucle, c.boucle) << c.nom;
    }
}

TEST(ChoixOccurrence, RemplacerToutReprendApresLeTexteInsere)
{
    // "a" replaced by "ba" at 0: the new text is "ba a"; the "a" of "ba" ends
    // at the start position but must not be taken again.
    std::vector<Occurrence> const apres = {{1, 2}, {3, 4}};
    EXPECT_EQ(recherche_zone::ProchaineOccurrenceARemplacer(apres, 2), 1);
    EXPECT_EQ(recherche_zone::ProchaineOccurrenceARemplacer(apres, 4), -1);
    EXPECT_EQ(recherche_zone::ProchaineOccurrenceARemplacer({}, 0), -1);
}

TEST(ChoixOccurrence, SelectionSauveeSuitLesLongueurs)
{
    struct Cas {
        char const *nom;
        int debut, fin;
        Occurrence remplacee;
        int longueur;
        int debutAttendu, finAttendue;
    };
    Cas const cas[] = {
        // A shift of one position per replacement would give (51, 56).
        {"remplacement plus long avant la selection", 50, 55, {10, 18}, 19, 61, 66},
        {"remplacement plus court avant la selection", 50, 55, {10, 18}, 2, 44, 49},
        {"remplacement apres la selection", 50, 55, {60, 62}, 9, 50, 55},
        {"remplacement dans la selection", 50, 60, {52, 54}, 6, 50, 64},
        {"remplacement chevauchant le debut", 50, 60, {48, 52}, 1, 49, 57},
    };
    for (Cas const &c : cas) {
        int debut = c.debut;
        int fin = c.fin;
        recherche_zone::DecaleSelection(debut, fin, c.remplacee, c.longueur);
        EXPECT_EQ(debut, c.debutAttendu) << c.nom;
        EXPECT_EQ(fin, c.finAttendue) << c.nom;
    }
}

// ---- Replace-all against a search of the whole text at each step ----

// Replace-all as it ran when every step searched the whole new text again:
// the first match at or after the end of the text inserted before. Gives
// the final text and the ranges replaced, in order.
struct RunReference {
    QString texte;
    std::vector<Occurrence> remplacees;
};

RunReference RemplaceToutEnCherchantPartout(QString texte, QRegularExpression const &expression,
                                            QString const &remplacement)
{
    RunReference run;
    int depart = 0;
    for (;;) {
        QTextDocument document;
        document.setPlainText(texte);
        std::vector<Occurrence> trouvees;
        recherche_zone::ChercheOccurrences(document, expression, trouvees);
        int const i = recherche_zone::ProchaineOccurrenceARemplacer(trouvees, depart);
        if (i < 0)
            break;
        Occurrence const o = trouvees[static_cast<size_t>(i)];
        run.remplacees.push_back(o);
        texte.replace(o.debut, o.fin - o.debut, remplacement);
        depart = o.debut + static_cast<int>(remplacement.size());
    }
    run.texte = texte;
    return run;
}

struct CasRemplacerTout {
    char const *nom;
    QString texte;
    QString motif;
    short options;
    QString remplacement;
};

constexpr short kContient = 0;
constexpr short kCasse = CstRecherche::eRespecterCasse;
constexpr short kMotEntier = CstRecherche::eMotEntier;
constexpr short kCommencePar = CstRecherche::eCommencePar;

// Inputs where following the matches could go wrong: replacements holding
// the pattern, matches that overlap or appear once a neighbour is replaced,
// word boundaries the replacement moves, paragraphs made or merged.
std::vector<CasRemplacerTout> const &CasDifficiles()
{
    static std::vector<CasRemplacerTout> const cas = {
        {"le remplacement contient le motif", QStringLiteral("Le chat dort. Un chat passe.\nLe chat miaule."),
         QStringLiteral("chat"), kContient, QStringLiteral("chat noir")},
        {"occurrences chevauchantes", QStringLiteral("Il crie aaaa puis aaa et aa."), QStringLiteral("aa"), kContient,
         QStringLiteral("a")},
        {"le remplacement fait une occurrence qui chevauche la suivante", QStringLiteral("Il dit aaaa puis aaaaa."),
         QStringLiteral("aa"), kContient, QStringLiteral("ba")},
        {"remplacement vide", QStringLiteral("Il est très très grand. Elle est très belle."),
         QStringLiteral("très "), kContient, QString()},
        {"occurrence sur deux phrases", QStringLiteral("Le chat dort. Le chien aussi. Le chat dort. Le soir vient."),
         QStringLiteral("dort. Le"), kContient, QStringLiteral("dort. Un")},
        {"casse repliée", QStringLiteral("Le lit. Les lilas le long du Lac."), QStringLiteral("le"), kContient,
         QStringLiteral("LA")},
        {"casse respectée", QStringLiteral("Le lit. Les lilas le long du Lac."), QStringLiteral("Le"), kCasse,
         QStringLiteral("Un")},
        {"mot entier dont la frontière change", QStringLiteral("Il a x-x-y et x- x- ici."), QStringLiteral("x-"),
         kMotEntier, QStringLiteral("zz")},
        {"commence par, le remplacement colle au mot suivant", QStringLiteral("Un pré, un préau, un prénom."),
         QStringLiteral("pré"), kCommencePar, QStringLiteral("mi")},
        {"le remplacement coupe le paragraphe", QStringLiteral("Un ; deux ; trois.\nQuatre ; cinq."),
         QStringLiteral(" ; "), kContient, QStringLiteral(".\n")},
        {"paragraphes vides et occurrences en fin de paragraphe",
         QStringLiteral("Une fin.\n\nLa fin.\nFin de la fin"), QStringLiteral("fin"), kContient,
         QStringLiteral("la fin")},
        {"paragraphe vide entre deux occurrences seules", QStringLiteral("fin\n\nfin\nfin fin"),
         QStringLiteral("fin"), kContient, QStringLiteral("la fin")},
        {"paragraphes vides au debut", QStringLiteral("\n\nfin du jour.\nfin"), QStringLiteral("fin"), kContient,
         QStringLiteral("la fin")},
        {"paragraphes vides a la fin", QStringLiteral("La fin.\nfin\n\n"), QStringLiteral("fin"), kContient,
         QStringLiteral("la fin")},
        {"plusieurs lignes blanches", QStringLiteral("La fin.\n\n\n\nUne fin.\n\n\nfin"), QStringLiteral("fin"),
         kContient, QStringLiteral("la fin")},
        {"le remplacement tient le motif en fin de paragraphe",
         QStringLiteral("Voici la fin\nEncore la fin\n\nfin"), QStringLiteral("fin"), kContient,
         QStringLiteral("fin de la fin")},
    };
    return cas;
}

// The zone follows its matches through each replacement instead of
// searching the whole text again: at every step its list is the one a
// whole search of the new text finds, and the run replaces the same ranges.
TEST(ChoixOccurrence, SuivreUnRemplacementEgaleUneNouvelleRecherche)
{
    for (CasRemplacerTout const &c : CasDifficiles()) {
        SCOPED_TRACE(c.nom);
        QRegularExpression const expression = recherche_zone::Expression(c.motif, c.options);
        RunReference const reference = RemplaceToutEnCherchantPartout(c.texte, expression, c.remplacement);
        ASSERT_FALSE(reference.remplacees.empty());

        QTextDocument document;
        document.setPlainText(c.texte);
        std::vector<Occurrence> suivies;
        recherche_zone::ChercheOccurrences(document, expression, suivies);
        std::vector<Occurrence> remplacees;
        int depart = 0;
        int const longueur = static_cast<int>(c.remplacement.size());
        for (int pas = 0; pas < 100; ++pas) {
            int const i = recherche_zone::ProchaineOccurrenceARemplacer(suivies, depart);
            if (i < 0)
                break;
            Occurrence const o = suivies[static_cast<size_t>(i)];
            remplacees.push_back(o);
            QTextCursor curseur(&document);
            curseur.setPosition(o.debut);
            curseur.setPosition(o.fin, QTextCursor::KeepAnchor);
            curseur.insertText(c.remplacement);
            recherche_zone::SuisRemplacement(suivies, document, expression, o.debut, o.fin, longueur);
            std::vector<Occurrence> partout;
            recherche_zone::ChercheOccurrences(document, expression, partout);
            ASSERT_EQ(suivies, partout) << "step " << pas;
            depart = o.debut + longueur;
        }
        EXPECT_EQ(remplacees, reference.remplacees);
        EXPECT_EQ(document.toPlainText().toStdString(), reference.texte.toStdString());
    }
}

// The worker's copy of a document holds the same paragraphs with the same
// texts, so that it finds the same matches at the same positions as the
// document itself: texts with non-breaking spaces, line separators, tabs,
// empty paragraphs, object marks, characters outside the BMP, coloured runs
// and a table (copied whole, frames and all).
TEST(ChoixOccurrence, CopiePourRechercheTrouveCommeLeDocument)
{
    struct Cas {
        char const *nom;
        std::function<void(QTextDocument &)> remplis;
        QString motif;
        short options;
    };
    auto texte = [](QString const &t) { return [t](QTextDocument &d) { QTextCursor(&d).insertText(t); }; };
    QString const objet(QChar(0xFFFC));
    QString const horsBmp = QString::fromUcs4(U"\U0001F600");
    std::vector<Cas> const cas = {
        {"plain", texte(QStringLiteral("le chat et le chien\nle loup")), QStringLiteral("le"), 0},
        {"non-breaking spaces", texte(QStringLiteral("le\u00a0chat, le chat\u00a0: le")), QStringLiteral("le chat"),
         0},
        {"line separators and tabs", texte(QStringLiteral("le\u2028chat\tle\u2028le")), QStringLiteral("le"),
         static_cast<short>(CstRecherche::eMotEntier)},
        {"empty paragraphs", texte(QStringLiteral("\n\nle\n\n\nle\n")), QStringLiteral("le"), 0},
        {"object mark and astral characters",
         texte(QStringLiteral("le") + objet + QStringLiteral("le ") + horsBmp + QStringLiteral("le")),
         QStringLiteral("le"), 0},
        {"coloured runs",
         [](QTextDocument &d) {
             QTextCursor c(&d);
             QTextCharFormat gris;
             gris.setForeground(Qt::gray);
             c.insertText(QStringLiteral("le ch"), gris);
             c.insertText(QStringLiteral("at le chat"));
             c.insertBlock();
             c.insertText(QStringLiteral("Le Chat"), gris);
         },
         QStringLiteral("le chat"), 0},
        {"table",
         [](QTextDocument &d) {
             QTextCursor c(&d);
             c.insertText(QStringLiteral("le chat"));
             c.insertTable(2, 2);
             c.insertText(QStringLiteral("le"));
             c.movePosition(QTextCursor::End);
             c.insertText(QStringLiteral("le chat"));
         },
         QStringLiteral("le"), 0},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        QTextDocument document;
        c.remplis(document);
        std::unique_ptr<QTextDocument> const copie = recherche_zone::CopiePourRecherche(document);
        ASSERT_NE(copie, nullptr);
        EXPECT_EQ(copie->characterCount(), document.characterCount());
        EXPECT_EQ(copie->toRawText(), document.toRawText());
        QRegularExpression const expression = recherche_zone::Expression(c.motif, c.options);
        std::vector<Occurrence> dansDocument;
        std::vector<Occurrence> dansCopie;
        ASSERT_TRUE(recherche_zone::ChercheOccurrences(document, expression, dansDocument));
        ASSERT_TRUE(recherche_zone::ChercheOccurrences(*copie, expression, dansCopie));
        EXPECT_FALSE(dansDocument.empty());
        EXPECT_EQ(dansCopie, dansDocument);
    }
}

// A new expression sets on every paragraph the formats Qt's own
// re-highlighting sets (neighbouring matches merged, the old expression's
// ranges gone), marking the text dirty once instead of once a paragraph.
TEST(SurligneurRechercheFormats, CommeLeRehighlightDeQt)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("Il crie aaaa puis aaa.\n\nLe chat dort. Un chat.\nRien ici.\naa"));
    SurligneurRecherche surligneur(&document, QColor(255, 255, 0));
    auto formats = [&document] {
        std::vector<std::vector<std::tuple<int, int, QColor>>> tous;
        for (QTextBlock bloc = document.begin(); bloc.isValid(); bloc = bloc.next()) {
            std::vector<std::tuple<int, int, QColor>> plages;
            for (QTextLayout::FormatRange const &p : bloc.layout()->formats())
                plages.emplace_back(p.start, p.length, p.format.background().color());
            tous.push_back(plages);
        }
        return tous;
    };
    struct Pas {
        char const *nom;
        QString motif;
        bool actif;
    };
    Pas const pas[] = {
        {"occurrences voisines", QStringLiteral("aa"), true},
        {"autre motif, les anciennes plages partent", QStringLiteral("chat"), true},
        {"inactif", QStringLiteral("chat"), false},
        {"de nouveau actif", QStringLiteral("a"), true},
    };
    for (Pas const &p : pas) {
        SCOPED_TRACE(p.nom);
        surligneur.MetsExpression(recherche_zone::Expression(p.motif, 0), p.actif);
        auto const nos = formats();
        surligneur.rehighlight();
        EXPECT_EQ(nos, formats());
    }
    surligneur.MetsExpression(recherche_zone::Expression(QStringLiteral("aa"), 0), true);
    ASSERT_EQ(formats().front().size(), 2u);
    EXPECT_EQ(std::get<0>(formats().front()[0]), 8);
    EXPECT_EQ(std::get<1>(formats().front()[0]), 4) << "aaaa is one range";
}

TEST(LigneCopiee, CellulesEchappeesEtJumelleTabulee)
{
    struct Cas {
        char const *nom;
        QStringList cellules;
        QString html;
        QString texte;
    };
    Cas const cas[] = {
        {"mot et nombre", {QStringLiteral("arbers"), QStringLiteral("2")},
         QStringLiteral("<tr><td>arbers</td><td>2</td></tr>"), QStringLiteral("arbers\t2\n")},
        {"caracteres HTML", {QStringLiteral("a<b & c>")},
         QStringLiteral("<tr><td>a&lt;b &amp; c&gt;</td></tr>"), QStringLiteral("a<b & c>\n")},
        {"tabulation et saut de ligne restent dans leur cellule", {QStringLiteral("un\tdeux\ntrois"), QStringLiteral("x")},
         QStringLiteral("<tr><td>un\tdeux<br>trois</td><td>x</td></tr>"), QStringLiteral("un deux trois\tx\n")},
        {"cellule vide", {QStringLiteral("seul"), QString()}, QStringLiteral("<tr><td>seul</td><td></td></tr>"),
         QStringLiteral("seul\t\n")},
    };
    for (Cas const &c : cas) {
        recherche_zone::LigneCopiee const ligne = recherche_zone::FormateLigne(c.cellules);
        EXPECT_EQ(ligne.html, c.html) << c.nom;
        EXPECT_EQ(ligne.texte, c.texte) << c.nom;
    }
    EXPECT_EQ(recherche_zone::DecoupeEnCellules(QStringLiteral(" arbers ,  3 ")),
              (QStringList{QStringLiteral("arbers"), QStringLiteral("3")}));
}

// ---- The zone ----

std::u16string const kTexte = u"En effet, le jardin est grand. En effet, les arbres sont beaux. "
                              u"Il pleut, en effet, depuis hier.";

class ZoneRechercheEssai : public essais_zone::ZoneReelleEssai {
protected:
    void SetUp() override
    {
        ZoneReelleEssai::SetUp();
        if (HasFatalFailure())
            return;
        CreeZone();
        fenetre->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
        barre = zone->DonneBarreRecherche();
        ASSERT_NE(barre, nullptr);
    }

    // Text put straight into the view, without the corrector's analysis.
    void MetsTexteBrut(QString const &texte)
    {
        zone->DonneVue()->RemplaceIntervalle(0, zone->DonneVue()->DonneLongueurTexte(), UniChaine(texte), false);
    }

    QString TexteVue() const
    {
        QString t = zone->DonneVue()->document()->toPlainText();
        while (t.endsWith(QChar(u'\n')))
            t.chop(1);
        return t;
    }

    void Mode(QAction *action)
    {
        ASSERT_NE(action, nullptr);
        action->setChecked(true);
    }

    // Waits until no search is pending, running or queued.
    bool AttendsRecherche()
    {
        bool const fini = AttendsQue(
            [this] { return !zone->DonneMinuterieRecherche().isActive() && !zone->RechercheEnCours(); }, 20000);
        QTest::qWait(30);
        return fini;
    }

    bool Cherche(QString const &motif)
    {
        barre->PrendsChaineRecherche(motif);
        barre->PriseChercherSuivant();
        return AttendsRecherche();
    }

    std::pair<int, int> Selection() const
    {
        int debut = 0;
        int fin = 0;
        zone->DonneVue()->DonneSelection(debut, fin);
        return {debut, fin};
    }

    void VerifieRemplacer(bool surOccurrence, QString const &attendu);

    CrochetAlertes alertes;
    BarreRecherche *barre = nullptr;
};

TEST_F(ZoneRechercheEssai, BarreCacheeDansLaColonneDuTexte)
{
    EXPECT_FALSE(barre->isVisible());
    EXPECT_TRUE(zone->isAncestorOf(barre));
    // The text column holds the central area (the text or a prism panel in
    // its place) and the bar under it.
    QWidget *colonne = zone->DonnePileCentrale()->parentWidget();
    EXPECT_EQ(barre->parentWidget(), colonne);
    EXPECT_TRUE(colonne->isAncestorOf(zone->DonneVue()));
    EXPECT_FALSE(zone->DonneSurligneurRecherche()->EstActif());
}

TEST_F(ZoneRechercheEssai, ModesDeCorrespondance)
{
    MetsTexteBrut(QStringLiteral("un mot, un motif, démotivé, Mot et môt."));
    struct Cas {
        char const *nom;
        QAction *mode;
        bool casse;
        QString motif;
        int nombre;
    };
    Cas const cas[] = {
        {"mot entier", barre->PreteActionMotEntier(), false, QStringLiteral("mot"), 2},
        {"commence par", barre->PreteActionCommencePar(), false, QStringLiteral("mot"), 3},
        {"contient", barre->PreteActionContient(), false, QStringLiteral("mot"), 4},
        {"respecter la casse", barre->PreteActionContient(), true, QStringLiteral("Mot"), 1},
        {"accents non repliés", barre->PreteActionContient(), false, QStringLiteral("môt"), 1},
        {"e ne trouve pas é", barre->PreteActionContient(), false, QStringLiteral("démotive"), 0},
        {"caractères d'expression échappés", barre->PreteActionContient(), false, QStringLiteral("t.*"), 0},
    };
    for (Cas const &c : cas) {
        Mode(c.mode);
        barre->PreteActionCasse()->setChecked(c.casse);
        ASSERT_TRUE(Cherche(c.motif)) << c.nom;
        EXPECT_EQ(static_cast<int>(zone->DonneOccurrences().size()), c.nombre) << c.nom;
    }
}

// A new search highlights the paragraphs on screen at once and each other one
// as it comes on screen: scrolled through, the whole text ends with the
// formats a highlight of every paragraph at once gives, edits and a change of
// expression included, while the paragraphs never shown kept their layout.
TEST_F(ZoneRechercheEssai, SurlignageDesParagraphesAMesureQuIlsSontPeints)
{
    QStringList lignes;
    for (int i = 0; i < 400; ++i)
        lignes << QStringLiteral("Ligne %1 : le chat dort, %2.").arg(i).arg(i % 3 == 0 ? "un chat" : "rien");
    MetsTexteBrut(lignes.join(QChar(u'\n')));
    TexteCorrigeQt *vue = zone->DonneVue();
    QTextDocument *document = vue->document();
    ASSERT_GE(document->blockCount(), 400);
    SurligneurRecherche *surligneur = zone->DonneSurligneurRecherche();
    QScrollBar *barreVerticale = vue->verticalScrollBar();
    auto formats = [](QTextBlock const &bloc) {
        std::vector<std::tuple<int, int, QColor>> plages;
        for (QTextLayout::FormatRange const &p : bloc.layout()->formats())
            plages.emplace_back(p.start, p.length, p.format.background().color());
        return plages;
    };
    // The slow path: the same text, every paragraph highlighted at once.
    auto verifieToutApresDefilement = [&](QString const &motif, char const *etape) {
        SCOPED_TRACE(etape);
        QTextDocument reference;
        reference.setPlainText(document->toPlainText());
        SurligneurRecherche complet(&reference, surligneur->DonneFormat().background().color());
        complet.MetsExpression(recherche_zone::Expression(motif, 0), true);
        ASSERT_EQ(reference.blockCount(), document->blockCount());
        for (int v = 0;; v += std::max(1, barreVerticale->pageStep() / 2)) {
            barreVerticale->setValue(std::min(v, barreVerticale->maximum()));
            vue->viewport()->repaint();
            if (v >= barreVerticale->maximum())
                break;
        }
        int differents = 0;
        for (QTextBlock a = document->begin(), b = reference.begin(); a.isValid() && b.isValid();
             a = a.next(), b = b.next())
            if (formats(a) != formats(b))
                ++differents;
        EXPECT_EQ(differents, 0);
    };

    barreVerticale->setValue(0);
    vue->viewport()->repaint();
    ASSERT_TRUE(Cherche(QStringLiteral("chat")));
    QTextBlock const dernier = document->lastBlock();
    EXPECT_FALSE(surligneur->BlocAJour(dernier)) << "the end of the text is not on screen yet";
    EXPECT_GT(dernier.layout()->lineCount(), 0) << "nor laid out again";
    EXPECT_TRUE(surligneur->BlocAJour(document->firstBlock()));
    EXPECT_FALSE(formats(document->firstBlock()).empty());
    verifieToutApresDefilement(QStringLiteral("chat"), "first search");

    // An edit far from the screen, then a new expression from the end.
    QTextCursor curseur(document->findBlockByNumber(5));
    curseur.insertText(QStringLiteral("chat chien "));
    vue->moveCursor(QTextCursor::End);
    vue->viewport()->repaint();
    ASSERT_TRUE(Cherche(QStringLiteral("dort")));
    EXPECT_FALSE(surligneur->BlocAJour(document->findBlockByNumber(200)))
        << "the middle of the text was on screen neither before nor after";
    verifieToutApresDefilement(QStringLiteral("dort"), "second search, edited text");

    // Closing the bar takes every highlight away, the unseen ones as they come.
    barre->PriseBoutonFermer();
    EXPECT_FALSE(surligneur->EstActif());
    for (int v = barreVerticale->maximum();; v -= std::max(1, barreVerticale->pageStep() / 2)) {
        barreVerticale->setValue(std::max(v, 0));
        vue->viewport()->repaint();
        if (v <= 0)
            break;
    }
    int restants = 0;
    for (QTextBlock a = document->begin(); a.isValid(); a = a.next())
        if (!formats(a).empty())
            ++restants;
    EXPECT_EQ(restants, 0);
}

TEST_F(ZoneRechercheEssai, SuivantEtPrecedentBouclent)
{
    ASSERT_TRUE(Attache(kTexte));
    QTextCursor curseur = zone->DonneVue()->textCursor();
    curseur.setPosition(35); // inside the second sentence
    zone->DonneVue()->setTextCursor(curseur);
    ASSERT_TRUE(Cherche(QStringLiteral("en effet")));
    ASSERT_EQ(zone->DonneOccurrences().size(), 3u);
    EXPECT_EQ(zone->DonneOccurrenceCourante(), 1) << "first match ending at or after the cursor";
    EXPECT_EQ(Selection(), std::make_pair(31, 39));
    EXPECT_TRUE(zone->DonneSurligneurRecherche()->EstActif());

    barre->PriseChercherSuivant();
    ASSERT_TRUE(AttendsRecherche());
    EXPECT_EQ(zone->DonneOccurrenceCourante(), 2);
    barre->PriseChercherSuivant();
    ASSERT_TRUE(AttendsRecherche());
    EXPECT_EQ(zone->DonneOccurrenceCourante(), 0) << "next after the last wraps to the first";
    barre->PriseChercherPrecedent();
    ASSERT_TRUE(AttendsRecherche());
    EXPECT_EQ(zone->DonneOccurrenceCourante(), 2) << "previous before the first wraps to the last";

    // Closing the bar removes every highlight.
    barre->PriseBoutonFermer();
    EXPECT_FALSE(zone->DonneSurligneurRecherche()->EstActif());
    EXPECT_EQ(zone->DonneOccurrenceCourante(), -1);
}

TEST_F(ZoneRechercheEssai, FrappeAttendUnePause)
{
    MetsTexteBrut(QStringLiteral("abc abd abc"));
    barre->show();
    auto *champ = barre->PreteInterface().champRecherche;
    champ->setText(QStringLiteral("ab"));
    barre->PriseTexteEditer();
    EXPECT_TRUE(zone->DonneMinuterieRecherche().isActive());
    EXPECT_EQ(zone->DonneMinuterieRecherche().interval(), 700);
    QTest::qWait(300);
    champ->setText(QStringLiteral("abc"));
    barre->PriseTexteEditer();
    QTest::qWait(500);
    EXPECT_TRUE(zone->DonneOccurrences().empty()) << "no search before the pause";
    ASSERT_TRUE(AttendsRecherche());
    EXPECT_EQ(zone->DonneOccurrences().size(), 2u);
}

TEST_F(ZoneRechercheEssai, MotifVideRamenerLeCurseurAuDebut)
{
    MetsTexteBrut(QStringLiteral("un deux trois"));
    zone->DonneVue()->SelectionneIntervalle(3, 7, false, false);
    ASSERT_TRUE(Cherche(QString()));
    EXPECT_TRUE(zone->DonneOccurrences().empty());
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
    EXPECT_TRUE(alertes.Alertes().empty()) << "no message for an empty search";
}

TEST_F(ZoneRechercheEssai, AucuneOccurrenceAfficheLeMessage)
{
    MetsTexteBrut(QStringLiteral("un deux trois"));
    ASSERT_TRUE(Cherche(QStringLiteral("quatre")));
    ASSERT_EQ(alertes.Alertes().size(), 1u);
    EXPECT_EQ(alertes.Alertes()[0].message, BarreRecherche::MessageIntrouvable(kSuivant, false));
}

// Replace on a text the corrector vets: the selection is replaced only when
// it is the current match.
void ZoneRechercheEssai::VerifieRemplacer(bool surOccurrence, QString const &attendu)
{
    ASSERT_TRUE(Attache(u"En effet, le jardin est grand. En effet, les arbres."));
    zone->DonneVue()->SelectionneIntervalle(0, 0, false, false);
    barre->PreteInterface().champRemplacement->setText(QStringLiteral("Certes"));
    ASSERT_TRUE(Cherche(QStringLiteral("en effet")));
    ASSERT_EQ(Selection(), std::make_pair(0, 8));
    if (!surOccurrence)
        zone->DonneVue()->SelectionneIntervalle(3, 8, false, false);
    barre->PriseBoutonRemplacer();
    ASSERT_TRUE(AttendsQue([this, &attendu] { return TexteVue() == attendu; }, 10000)) << TexteVue().toStdString();
    ASSERT_TRUE(AttendsRecherche());
    ASSERT_TRUE(AttendsQue([this] { return Selection().first != Selection().second; }));
    int const suivante = static_cast<int>(attendu.indexOf(QStringLiteral("En effet"), surOccurrence ? 0 : 1));
    EXPECT_EQ(Selection(), std::make_pair(suivante, suivante + 8)) << "the next match is selected";
}

TEST_F(ZoneRechercheEssai, RemplacerOccurrenceDeCasseDifferente)
{
    // The selection "En effet" differs in case from the search text; a
    // replace that compared the texts would leave it.
    VerifieRemplacer(true, QStringLiteral("Certes, le jardin est grand. En effet, les arbres."));
}

TEST_F(ZoneRechercheEssai, RemplacerSelectionQuiNEstPasLOccurrence)
{
    VerifieRemplacer(false, QStringLiteral("En effet, le jardin est grand. En effet, les arbres."));
}

TEST_F(ZoneRechercheEssai, RemplacerToutAvecLeMotifDansLeRemplacement)
{
    ASSERT_TRUE(Attache(kTexte));
    // The user's selection: "arbres", after the first two matches.
    int const debutArbres = static_cast<int>(QString::fromStdU16String(kTexte).indexOf(QStringLiteral("arbres")));
    zone->DonneVue()->SelectionneIntervalle(debutArbres, debutArbres + 6, false, false);
    barre->show();
    barre->PreteInterface().champRecherche->setText(QStringLiteral("en effet"));
    barre->PreteInterface().champRemplacement->setText(QStringLiteral("en effet vraiment"));
    barre->PriseBoutonRemplacerTout();
    EXPECT_FALSE(zone->DonneVue()->isEnabled());
    ASSERT_TRUE(AttendsQue([this] { return !zone->RemplacerToutEnCours(); }, 20000)) << "the run ends";
    EXPECT_TRUE(zone->DonneVue()->isEnabled());
    QString const attendu =
        QStringLiteral("en effet vraiment, le jardin est grand. en effet vraiment, les arbres sont beaux. "
                       "Il pleut, en effet vraiment, depuis hier.");
    EXPECT_EQ(TexteVue(), attendu);
    int const nouveauDebut = static_cast<int>(attendu.indexOf(QStringLiteral("arbres")));
    EXPECT_EQ(Selection(), std::make_pair(nouveauDebut, nouveauDebut + 6)) << "the saved selection follows";
}

// Sets how many matches a replace-all turn takes for one test, and puts the
// zone's own slice back after it, whatever the test's outcome.
struct StLotRemplacerTout {
    StLotRemplacerTout(int remplacements, int millisecondes)
    {
        ZoneCorrection::MetsLotRemplacerTout(remplacements, millisecondes);
    }
    ~StLotRemplacerTout() { ZoneCorrection::MetsLotRemplacerTout(1 << 30, ZoneCorrection::kMillisecondesParTour); }
};

TEST_F(ZoneRechercheEssai, RemplacerToutAnnuleApresLEtapeCourante)
{
    // Two matches a turn: the run takes many turns, and the click comes as
    // an event of its own after the first one.
    StLotRemplacerTout const lot(2, 1 << 30);
    std::u16string texte;
    for (int i = 0; i < 40; ++i)
        texte += u"Le chat dort. ";
    ASSERT_TRUE(Attache(texte));
    barre->show();
    barre->PreteInterface().champRecherche->setText(QStringLiteral("chat"));
    barre->PreteInterface().champRemplacement->setText(QStringLiteral("chien"));
    QObject clic;
    bool clique = false;
    QMetaObject::Connection const suivi =
        QObject::connect(zone, &ZoneCorrection::SignalTraiteRemplacerTout, zone, [&](int debut, int) {
            if (debut < 0 || clique)
                return;
            clique = true;
            QTimer::singleShot(0, &clic, [this] { barre->PriseBoutonAnnuler(); });
        });
    barre->PriseBoutonRemplacerTout();
    ASSERT_TRUE(AttendsQue([this] { return !zone->RemplacerToutEnCours(); }, 20000));
    QObject::disconnect(suivi);
    int const remplaces = static_cast<int>(TexteVue().count(QStringLiteral("chien")));
    EXPECT_EQ(remplaces, 2) << "the turn before the click, and nothing after it";
    EXPECT_TRUE(zone->DonneVue()->isEnabled());
    int const dernier = static_cast<int>(TexteVue().lastIndexOf(QStringLiteral("chien")));
    EXPECT_EQ(Selection(), std::make_pair(dernier, dernier + 5)) << "the last replaced match stays selected";
}

// Replace-all on the real controller gives what replacing one match at a
// time, searching the whole text again each time, gives. The document then
// holds that text, and the window and the engine's sentences show it as
// they show the same text opened afresh (a line break inside a sentence is
// shown as a space; the sentence's text in the document keeps it).
TEST_F(ZoneRechercheEssai, RemplacerToutCommeUnParUn)
{
    for (CasRemplacerTout const &c : CasDifficiles()) {
        SCOPED_TRACE(c.nom);
        QString const attendu =
            RemplaceToutEnCherchantPartout(c.texte, recherche_zone::Expression(c.motif, c.options), c.remplacement)
                .texte;
        if (zone == nullptr)
            CreeZone();
        ASSERT_TRUE(Attache(attendu.toStdU16String()));
        QString const vueAttendue = TexteVue();
        std::u16string const moteurAttendu = soutien_quorvel::TexteMoteur(*zone->DonneCtrlCorrecteur());
        delete zone.data();
        agent.reset();

        CreeZone();
        barre = zone->DonneBarreRecherche();
        ASSERT_TRUE(Attache(c.texte.toStdU16String()));
        Mode((c.options & kMotEntier) != 0     ? barre->PreteActionMotEntier()
             : (c.options & kCommencePar) != 0 ? barre->PreteActionCommencePar()
                                               : barre->PreteActionContient());
        barre->PreteActionCasse()->setChecked((c.options & kCasse) != 0);
        zone->DonneVue()->SelectionneIntervalle(0, 0, false, false);
        barre->show();
        barre->PreteInterface().champRecherche->setText(c.motif);
        barre->PreteInterface().champRemplacement->setText(c.remplacement);
        barre->PriseBoutonRemplacerTout();
        ASSERT_TRUE(AttendsQue([this] { return !zone->RemplacerToutEnCours(); }, 30000));
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*zone->DonneCtrlCorrecteur()));
        ASSERT_TRUE(AttendsQue([this] { return zone->DonneVue()->NombreOperationsEnAttente() == 0; }));
        EXPECT_EQ(TexteDocument().toStdString(), attendu.toStdString());
        EXPECT_EQ(TexteVue().toStdString(), vueAttendue.toStdString());
        EXPECT_EQ(QString::fromStdU16String(soutien_quorvel::TexteMoteur(*zone->DonneCtrlCorrecteur())).toStdString(),
                  QString::fromStdU16String(moteurAttendu).toStdString());
        delete zone.data();
        agent.reset();
    }
}

// ---- Long runs: the replacements reach the document together ----

// A text of many sentences and paragraphs, several matches in some
// sentences, a sentence ending on the pattern, empty paragraphs between.
QString TexteAChats(int paragraphes)
{
    QString texte;
    for (int i = 0; i < paragraphes; ++i) {
        if (i > 0)
            texte += i % 4 == 0 ? QStringLiteral("\n\n") : QStringLiteral("\n");
        texte += QStringLiteral("Le chat dort sur le chat du voisin. Un autre chat passe.");
        if (i % 3 == 0)
            texte += QStringLiteral(" Voici le chat");
    }
    return texte;
}

// The text with the first `nombre` matches of the word replaced.
QString RemplaceLesPremieres(QString texte, QString const &mot, QString const &par, int nombre)
{
    qsizetype depart = 0;
    for (int i = 0; i < nombre; ++i) {
        qsizetype const p = texte.indexOf(mot, depart);
        if (p < 0)
            break;
        texte.replace(p, mot.size(), par);
        depart = p + par.size();
    }
    return texte;
}

class ZoneRemplacerToutLongEssai : public ZoneRechercheEssai {
protected:
    std::string Moteur() const
    {
        return QString::fromStdU16String(soutien_quorvel::TexteMoteur(*zone->DonneCtrlCorrecteur())).toStdString();
    }

    void LanceRemplacerTout(QString const &motif, QString const &remplacement)
    {
        zone->DonneVue()->SelectionneIntervalle(0, 0, false, false);
        barre->show();
        barre->PreteInterface().champRecherche->setText(motif);
        barre->PreteInterface().champRemplacement->setText(remplacement);
        barre->PriseBoutonRemplacerTout();
    }

    bool AttendsFinRun()
    {
        return AttendsQue([this] { return !zone->RemplacerToutEnCours(); }, 60000) &&
               soutien_quorvel::AttendsFinAffichage(*zone->DonneCtrlCorrecteur()) &&
               AttendsQue([this] { return zone->DonneVue()->NombreOperationsEnAttente() == 0; });
    }

    // What a zone opened afresh on a document shows: its window and the
    // engine's sentences.
    struct Ouverture {
        std::string vue;
        std::string moteur;
    };
    Ouverture OuvreAfresh(QString const &document)
    {
        CreeZone();
        Ouverture ouverture;
        EXPECT_TRUE(Attache(document.toStdU16String()));
        ouverture.vue = TexteVue().toStdString();
        ouverture.moteur = Moteur();
        delete zone.data();
        agent.reset();
        return ouverture;
    }

    // The live zone's document, window and engine against a fresh opening.
    void VerifieComme(Ouverture const &ouverture, QString const &documentAttendu)
    {
        ASSERT_FALSE(zone->DonneCtrlCorrecteur()->EditionNonEcrite()) << "every edit reached the document";
        EXPECT_EQ(TexteDocument().toStdString(), documentAttendu.toStdString());
        EXPECT_EQ(TexteVue().toStdString(), ouverture.vue);
        EXPECT_EQ(Moteur(), ouverture.moteur);
    }

    // The zone's window, the document and the engine's sentences against
    // the same document opened afresh in a zone of its own.
    void VerifieCommeOuvertAfresh(QString const &documentAttendu)
    {
        ASSERT_FALSE(zone->DonneCtrlCorrecteur()->EditionNonEcrite()) << "every edit reached the document";
        std::string const document = TexteDocument().toStdString();
        std::string const vue = TexteVue().toStdString();
        std::string const moteur = Moteur();
        delete zone.data();
        agent.reset();
        CreeZone();
        ASSERT_TRUE(Attache(documentAttendu.toStdU16String()));
        EXPECT_EQ(document, documentAttendu.toStdString());
        EXPECT_EQ(vue, TexteVue().toStdString());
        EXPECT_EQ(moteur, Moteur());
    }
};

// Replacements of several lengths over many sentences and paragraphs, and
// next to the blanks the window shows otherwise than the document (a line
// break inside a sentence is shown as a space): the document holds every
// one, each written as its own range (the text around it is never written
// over), the run is one undo step that gives back exactly the document
// before it, its redo exactly the document after it, and the selection
// before the run is selected again.
TEST_F(ZoneRemplacerToutLongEssai, LesTroisTextesConcordent)
{
    struct Cas {
        char const *nom;
        QString texte;
        QString remplacement;
    };
    QString const chats = TexteAChats(12);
    Cas const cas[] = {
        {"plus long et tenant le motif", chats, QStringLiteral("gros chat")},
        {"plus court", chats, QStringLiteral("ca")},
        {"vide", chats, QString()},
        {"saut de ligne dans la phrase, vide", QStringLiteral("Voici le chat\nLe chat dort."), QString()},
        {"saut de ligne dans la phrase, plus long",
         QStringLiteral("Voici le chat\nle chat dort sur le chat\ndu voisin."), QStringLiteral("gros chien")},
        {"saut de paragraphe apres l'occurrence", QStringLiteral("Voici le chat\n\nLe chat dort.\n\nchat"),
         QStringLiteral("chien")},
        {"tabulations", QStringLiteral("Le chat\tdort. Un\tchat passe\tici."), QStringLiteral("chien")},
        {"espaces insecables",
         QStringLiteral("Le chat\u00a0: il dort. Un chat\u202fpasse\u00a0; le\u00a0chat\u00a0!"), QStringLiteral("chien")},
        // The sentences the run leaves as they were, between changed ones
        // (and after them), must be shown at their places after undo and
        // redo.
        {"phrases sans occurrence entre les autres",
         QStringLiteral("Le chat dort. Il fait beau.\nLe vent souffle. Un chat passe."), QStringLiteral("chien")},
        {"phrases sans occurrence entre les autres, plus court",
         QStringLiteral("Le chat dort. Il fait beau. Un chat passe."), QStringLiteral("ca")},
        {"phrases sans occurrence entre et apres les autres",
         QStringLiteral("Le chat dort. Il fait beau. Un chat passe. Fin."), QStringLiteral("ca")},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        int const nombre = static_cast<int>(c.texte.count(QStringLiteral("chat")));
        QString const attendu = RemplaceLesPremieres(c.texte, QStringLiteral("chat"), c.remplacement, nombre);
        // The two documents opened afresh, each in a zone of its own.
        Ouverture const avant = OuvreAfresh(c.texte);
        Ouverture const apres = OuvreAfresh(attendu);

        CreeZone();
        barre = zone->DonneBarreRecherche();
        ASSERT_TRUE(Attache(c.texte.toStdU16String()));
        Mode(barre->PreteActionContient());
        barre->PreteActionCasse()->setChecked(false);
        QString const vueAvant = TexteVue();
        int const voisin = static_cast<int>(vueAvant.indexOf(QStringLiteral("voisin"), 200));
        int const voisinApres =
            voisin + static_cast<int>(vueAvant.left(voisin).count(QStringLiteral("chat"))) *
                         (static_cast<int>(c.remplacement.size()) - 4);
        if (voisin >= 0)
            zone->DonneVue()->SelectionneIntervalle(voisin, voisin + 6, false, false);
        int const ecrituresAvant = agent->Zone(0).nbEcritures;
        barre->show();
        barre->PreteInterface().champRecherche->setText(QStringLiteral("chat"));
        barre->PreteInterface().champRemplacement->setText(c.remplacement);
        barre->PriseBoutonRemplacerTout();
        ASSERT_TRUE(AttendsFinRun());
        EXPECT_EQ(agent->Zone(0).nbEcritures - ecrituresAvant, nombre);
        if (voisin >= 0) {
            EXPECT_EQ(Selection(), std::make_pair(voisinApres, voisinApres + 6))
                << "the saved selection is selected again";
            EXPECT_EQ(TexteVue().mid(voisinApres, 6).toStdString(), "voisin");
        }
        EXPECT_TRUE(zone->DonneVue()->isEnabled());
        VerifieComme(apres, attendu);

        // One undo step takes the whole run back, in the document too; the
        // run again with redo, and once more with both.
        for (int tour = 0; tour < 2; ++tour) {
            SCOPED_TRACE(tour == 0 ? "premier tour" : "second tour");
            QTest::keySequence(zone->DonneVue(), QKeySequence::Undo);
            ASSERT_TRUE(AttendsQue([this, &c] { return TexteDocument() == c.texte; }, 20000))
                << TexteDocument().toStdString();
            ASSERT_TRUE(AttendsFinRun());
            VerifieComme(avant, c.texte);
            QTest::keySequence(zone->DonneVue(), QKeySequence::Redo);
            ASSERT_TRUE(AttendsQue([this, &attendu] { return TexteDocument() == attendu; }, 20000))
                << TexteDocument().toStdString();
            ASSERT_TRUE(AttendsFinRun());
            VerifieComme(apres, attendu);
        }
        delete zone.data();
        agent.reset();
    }
}

// What the window draws of its text: the runs of characters by colour and
// weight, the underlines shown (range and state) and the separators.
std::string DessinVue(TexteCorrigeQt const *vue)
{
    std::string dessin;
    QString precedent;
    int debutRun = 0;
    auto ferme = [&](int fin) {
        if (!precedent.isEmpty())
            dessin += QStringLiteral("[%1-%2 %3]").arg(debutRun).arg(fin).arg(precedent).toStdString();
    };
    QTextDocument const *doc = vue->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            QTextFragment const f = it.fragment();
            for (int k = f.position(); k < f.position() + f.length(); ++k) {
                QTextCharFormat const c = vue->DonneFormatAffiche(k);
                QString const format = QStringLiteral("%1 %2 %3")
                                           .arg(c.foreground().color().name())
                                           .arg(c.fontWeight())
                                           .arg(c.fontItalic() ? 1 : 0);
                if (format != precedent) {
                    ferme(k);
                    precedent = format;
                    debutRun = k;
                }
            }
        }
    ferme(doc->characterCount() - 1);
    std::vector<std::string> marques;
    for (SouligneQt const *s : vue->DonneSoulignes())
        if ((s->DonneDrapeaux() & Souligne::kMasque) == 0)
            marques.push_back("souligne " + std::to_string(s->DonneDebut()) + "-" + std::to_string(s->DonneFin()) +
                              " etat " + std::to_string(s->DonneCodeEtat()));
    for (SeparateurQt const *s : vue->DonneSeparateurs())
        if (s->EstPlace())
            marques.push_back("separateur " + std::to_string(s->DonnePosition()));
    std::sort(marques.begin(), marques.end());
    for (std::string const &m : marques)
        dessin += " " + m;
    return dessin;
}

// What a turn of replace-all leaves when it ends: the window's text,
// selection and drawing; the controller's selection and current display;
// each shown display's starts (the synchronised one too) and its
// detections' ranges in the window; the edits kept for the document and
// the undo stack.
struct EtatTour {
    std::string etat;
    int gardees = 0;
};

EtatTour EtatFinDeTour(ZoneCorrection &zone)
{
    CtrlCorrecteur const &ctrl = *zone.DonneCtrlCorrecteur();
    TexteCorrigeQt const *vue = zone.DonneVue();
    std::string e = vue->document()->toPlainText().toStdString() + "\n";
    int debut = 0;
    int fin = 0;
    vue->DonneSelection(debut, fin);
    e += "selection " + std::to_string(debut) + "-" + std::to_string(fin) + "\n";
    e += "dessin " + DessinVue(vue) + "\n";
    e += "controleur " + std::to_string(ctrl.debutIntervalle) + "-" + std::to_string(ctrl.finIntervalle) +
         " affichage " + std::to_string(ctrl.DonneNoAffichageCourant()) + "\n";
    for (Affichage *a : ctrl.affichagesAffiches) {
        e += "bloc " + std::to_string(a->DonneDebutBloc()) + " texte " + std::to_string(a->DonneDebutDansTexte()) +
             " synchro " + std::to_string(a->DonneDebutDansTexteSynchro()) + " longueur " +
             std::to_string(a->DonneLongueurTexte()) + " differe " + std::to_string(ctrl.DecalageDiffere(a));
        for (Detection *d : soutien_quorvel::DetectionsAffichage(*a)) {
            int d0 = 0;
            int d1 = 0;
            if (soutien_quorvel::BornesDansFenetre(*a, *d, d0, d1))
                e += " [" + std::to_string(d0) + "-" + std::to_string(d1) + "]";
        }
        e += "\n";
    }
    for (CtrlCorrecteur::EcritureDifferee const &g : ctrl.ecrituresDifferees)
        e += "gardee " + std::to_string(g.zone) + " " + std::to_string(g.debut) + "-" + std::to_string(g.fin) + " " +
             QString::fromStdU16String(g.texte.Texte()).toStdString() + "\n";
    e += "annulations " + std::to_string(vue->DonnePileUndo()->count()) + " " +
         std::to_string(vue->DonnePileUndo()->index()) + "\n";
    return {e, static_cast<int>(ctrl.ecrituresDifferees.size())};
}

// A turn that takes several matches leaves what the same matches, replaced
// one turn each, leave: the turn selects, scrolls and moves the later
// displays once, not for each match.
TEST_F(ZoneRemplacerToutLongEssai, UnTourCommeSesRemplacementsUnParTour)
{
    struct Cas {
        char const *nom;
        QString remplacement;
    };
    Cas const cas[] = {
        {"plus long", QStringLiteral("gros chien")},
        {"plus court", QStringLiteral("ca")},
        {"meme longueur", QStringLiteral("chut")},
        {"vide", QString()},
    };
    // Several matches in a sentence, then matches in the sentences and
    // paragraphs after it.
    constexpr int kParTour = 4;
    QString const texte = TexteAChats(6);
    auto etatApres = [this, &texte](QString const &remplacement, int parTour, int tours) {
        StLotRemplacerTout const lot(parTour, parTour == 1 ? 0 : 1 << 30);
        CreeZone();
        barre = zone->DonneBarreRecherche();
        EtatTour etat;
        EXPECT_TRUE(Attache(texte.toStdU16String()));
        Mode(barre->PreteActionContient());
        barre->PreteActionCasse()->setChecked(false);
        int vus = 0;
        QObject clic;
        QMetaObject::Connection const suivi =
            QObject::connect(zone, &ZoneCorrection::SignalTraiteRemplacerTout, zone, [&](int debut, int) {
                if (debut < 0 || ++vus != tours)
                    return;
                etat = EtatFinDeTour(*zone);
                QTimer::singleShot(0, &clic, [this] { barre->PriseBoutonAnnuler(); });
            });
        LanceRemplacerTout(QStringLiteral("chat"), remplacement);
        EXPECT_TRUE(AttendsFinRun());
        QObject::disconnect(suivi);
        delete zone.data();
        agent.reset();
        return etat;
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EtatTour const unTour = etatApres(c.remplacement, kParTour, 1);
        EtatTour const unParTour = etatApres(c.remplacement, 1, kParTour);
        EXPECT_EQ(unTour.gardees, kParTour) << "the turn kept its edits";
        EXPECT_EQ(unTour.etat, unParTour.etat);
    }
}

// A sentence an edit changed is shown again by the corrector. When the window
// already holds its new text, the text stays and only its states and
// underlines are drawn again: what the window draws must be what writing the
// sentence again draws, right after the edit (before the display work takes
// the sentence up again) and once the work is done.
TEST_F(ZoneRemplacerToutLongEssai, PhraseGardeeEnPlaceDessineeCommeReecrite)
{
    struct Cas {
        char const *nom;
        QString texte;
        QString ancien;
        QString nouveau;
        bool remplacerTout;
    };
    QString const chats = TexteAChats(4);
    Cas const cas[] = {
        {"un mot juste devient faux", QStringLiteral("Le chat dort. Un chat passe."), QStringLiteral("chat"),
         QStringLiteral("chaat"), false},
        {"un mot faux devient juste", QStringLiteral("Le chaat dort. Un chaat passe."), QStringLiteral("chaat"),
         QStringLiteral("chat"), false},
        {"une faute d'accord faite", QStringLiteral("Les enfants jouent dans la cour. Il pleut."),
         QStringLiteral("enfants"), QStringLiteral("enfant"), false},
        {"derniere phrase du paragraphe", QStringLiteral("Il pleut.\n\nLe chat dort.\nFin."), QStringLiteral("chat"),
         QStringLiteral("chien"), false},
        {"remplacer tout par un mot faux", chats, QStringLiteral("chat"), QStringLiteral("chaat"), true},
        {"remplacer tout par un mot juste", chats, QStringLiteral("chat"), QStringLiteral("chien"), true},
    };
    struct Dessins {
        std::string texte;
        std::string apresEdition;
        // The changes of the document's text (formats apart) the edit made.
        int changementsTexte = 0;
        std::string fin;
    };
    auto lance = [this](Cas const &c, bool enPlace) {
        CtrlCorrecteur::MetsTextesGardesEnPlace(enPlace);
        Dessins d;
        delete zone.data();
        agent.reset();
        CreeZone();
        barre = zone->DonneBarreRecherche();
        EXPECT_TRUE(Attache(c.texte.toStdU16String()));
        TexteCorrigeQt *vue = zone->DonneVue();
        if (c.remplacerTout) {
            Mode(barre->PreteActionContient());
            barre->PreteActionCasse()->setChecked(true);
            LanceRemplacerTout(c.ancien, c.nouveau);
            EXPECT_TRUE(AttendsFinRun());
        } else {
            int const debut = static_cast<int>(TexteVue().indexOf(c.ancien));
            EXPECT_GE(debut, 0);
            QMetaObject::Connection const changements = QObject::connect(
                vue->document(), &QTextDocument::contentsChange, vue, [&d](int, int retires, int ajoutes) {
                    if (retires != ajoutes)
                        ++d.changementsTexte;
                });
            // A user's edit: written back and shown again before it returns.
            vue->RemplaceIntervalle(debut, debut + static_cast<int>(c.ancien.size()), UniChaine(c.nouveau), true);
            vue->PriseAccumulTimer();
            QObject::disconnect(changements);
            d.apresEdition = DessinVue(vue);
            EXPECT_TRUE(soutien_quorvel::AttendsFinAffichage(*zone->DonneCtrlCorrecteur()));
            EXPECT_TRUE(AttendsQue([vue] { return vue->NombreOperationsEnAttente() == 0; }));
        }
        d.texte = TexteDocument().toStdString();
        d.fin = DessinVue(vue);
        return d;
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Dessins const gardee = lance(c, true);
        Dessins const reecrite = lance(c, false);
        CtrlCorrecteur::MetsTextesGardesEnPlace(true);
        EXPECT_EQ(gardee.texte, reecrite.texte);
        EXPECT_NE(gardee.texte, c.texte.toStdString()) << "the edit reached the document";
        if (!c.remplacerTout) {
            EXPECT_LT(gardee.changementsTexte, reecrite.changementsTexte)
                << "kept in place, the sentence is neither removed nor inserted again";
            EXPECT_EQ(gardee.apresEdition, reecrite.apresEdition);
        }
        EXPECT_EQ(gardee.fin, reecrite.fin);
    }
}

// An edit the corrector refuses (here a blank after a tab) leaves its
// match in place: the run goes on after it and ends, the other matches
// replaced. With an empty replacement, starting the next search where the
// replacement ended found the same match again, for ever.
TEST_F(ZoneRemplacerToutLongEssai, UneEditionRefuseeNArretePasLaCourse)
{
    QString const original = QStringLiteral("Le chat dort. Un\tchat passe. Le chat part.");
    ASSERT_TRUE(Attache(original.toStdU16String()));
    int const ecrituresAvant = agent->Zone(0).nbEcritures;
    LanceRemplacerTout(QStringLiteral("chat"), QString());
    ASSERT_TRUE(AttendsFinRun());
    EXPECT_EQ(TexteDocument().toStdString(), "Le  dort. Un\tchat passe. Le  part.");
    EXPECT_EQ(agent->Zone(0).nbEcritures - ecrituresAvant, 2);
    EXPECT_TRUE(zone->DonneVue()->isEnabled());
}

// The rows of the detections list, depth first, each with its two texts.
std::string LignesListe(ZoneCorrection &zone)
{
    std::string lignes;
    ListeCorrModele *modele = zone.DonneModeleDetections();
    std::function<void(QModelIndex const &, int)> parcours = [&](QModelIndex const &parent, int profondeur) {
        for (int r = 0; r < modele->rowCount(parent); ++r) {
            QModelIndex const index = modele->index(r, 0, parent);
            ElementLDD const *element = modele->DonneElement(index);
            if (element == nullptr)
                continue;
            lignes += std::string(static_cast<std::size_t>(profondeur) * 2, ' ');
            for (int t = 0; t < 2; ++t)
                lignes += QString::fromStdU16String(element->DonneTexteAffiche(t).DonneChaineNonFormatee().Texte())
                              .toStdString() +
                          '|';
            lignes += '\n';
            parcours(index, profondeur + 1);
        }
    };
    parcours(QModelIndex(), 0);
    return lignes;
}

// A run's list, read once at its end, shows the rows of the same text opened
// afresh: the unknown words the run put in, the repetitions of the word it
// took out gone.
TEST_F(ZoneRemplacerToutLongEssai, ListeLueALaFinCommeOuverteAfresh)
{
    QString const texte = TexteAChats(8);
    QString const attendu = RemplaceLesPremieres(texte, QStringLiteral("chat"), QStringLiteral("chatz"),
                                                 static_cast<int>(texte.count(QStringLiteral("chat"))));
    CreeZone();
    ASSERT_TRUE(Attache(attendu.toStdU16String()));
    std::string const lignesAttendues = LignesListe(*zone);
    delete zone.data();
    agent.reset();

    CreeZone();
    barre = zone->DonneBarreRecherche();
    ASSERT_TRUE(Attache(texte.toStdU16String()));
    Mode(barre->PreteActionContient());
    std::string const lignesAvant = LignesListe(*zone);
    ASSERT_NE(lignesAvant, lignesAttendues);
    // Read as the run ends, when the text is given back to the user (the
    // display work is done by then), and once everything has settled.
    struct ALaFin : QObject {
        ZoneCorrection *zone = nullptr;
        std::string lignes;
        bool eventFilter(QObject *objet, QEvent *evenement) override
        {
            if (evenement->type() == QEvent::EnabledChange && static_cast<QWidget *>(objet)->isEnabled())
                lignes = LignesListe(*zone);
            return false;
        }
    } aLaFin;
    aLaFin.zone = zone;
    zone->DonneVue()->installEventFilter(&aLaFin);
    LanceRemplacerTout(QStringLiteral("chat"), QStringLiteral("chatz"));
    ASSERT_TRUE(AttendsFinRun());
    zone->DonneVue()->removeEventFilter(&aLaFin);
    EXPECT_EQ(aLaFin.lignes, lignesAttendues);
    ASSERT_EQ(TexteDocument().toStdString(), attendu.toStdString());
    EXPECT_EQ(LignesListe(*zone), lignesAttendues);
}

// The document changed behind the corrector after the run: undo writes
// nothing over the change, the user is told, and the history goes.
TEST_F(ZoneRemplacerToutLongEssai, AnnulerNEcritPasSurUnDocumentChange)
{
    ASSERT_TRUE(Attache(u"Voici le chat\nLe chat dort."));
    LanceRemplacerTout(QStringLiteral("chat"), QStringLiteral("chien"));
    ASSERT_TRUE(AttendsFinRun());
    ASSERT_EQ(TexteDocument().toStdString(), "Voici le chien\nLe chien dort.");
    EXPECT_EQ(zone->DonneCtrlCorrecteur()->CreeOperationTextesZones(zone->DonneCtrlCorrecteur()->DonneTextesZones(),
                                                                    zone->DonneVue()->DonneToutLeTexte().Texte()),
              nullptr)
        << "no step for texts that did not change";
    ASSERT_TRUE(zone->DonneVue()->DonnePileUndo()->canUndo());
    // Another program rewrote the words the run put there.
    std::u16string const ailleurs = u"Voici le loup\nLe loup dort.";
    agent->Zone(0).MetsTexte(ailleurs);
    std::size_t const alertesAvant = alertes.Alertes().size();
    QTest::keySequence(zone->DonneVue(), QKeySequence::Undo);
    ASSERT_TRUE(AttendsQue([this] { return !zone->DonneVue()->DonnePileUndo()->canUndo(); }, 20000));
    EXPECT_EQ(agent->Zone(0).Texte(), ailleurs);
    EXPECT_EQ(alertes.Alertes().size(), alertesAvant + 1);
    EXPECT_FALSE(zone->DonneVue()->DonnePileUndo()->canRedo());
}

// Cancelled, or its zone closed, as a user's click comes: between two turns
// of the event loop, here as an event of its own once the first turn has
// ended, while the next step is already on its way. The turns done before
// it, and only those, reach the document, each replacement written as its
// own range; the run is one undo step.
TEST_F(ZoneRemplacerToutLongEssai, AnnuleOuFermeEnCoursDeRoute)
{
    QString const original = TexteAChats(10);
    int const total = static_cast<int>(original.count(QStringLiteral("chat")));
    constexpr int kParTour = 3;
    StLotRemplacerTout const lot(kParTour, 1 << 30);
    for (bool const fermer : {false, true}) {
        SCOPED_TRACE(fermer ? "zone fermee" : "annule");
        if (zone == nullptr) {
            CreeZone();
            barre = zone->DonneBarreRecherche();
        }
        ASSERT_TRUE(Attache(original.toStdU16String()));
        int const ecrituresAvant = agent->Zone(0).nbEcritures;
        int tours = 0;
        int toursAvantArret = -1;
        int montres = -1;
        QObject clic;
        QMetaObject::Connection const suivi =
            QObject::connect(zone, &ZoneCorrection::SignalTraiteRemplacerTout, zone, [&](int debut, int) {
                // (-1, -1) starts the run; each turn ends on the range it
                // replaced last.
                if (debut < 0 || ++tours > 1)
                    return;
                QTimer::singleShot(0, &clic, [&] {
                    toursAvantArret = tours;
                    montres = static_cast<int>(TexteVue().count(QStringLiteral("chien")));
                    if (fermer)
                        delete zone.data();
                    else
                        barre->PriseBoutonAnnuler();
                });
            });
        LanceRemplacerTout(QStringLiteral("chat"), QStringLiteral("chien"));
        ASSERT_TRUE(AttendsQue([&] { return toursAvantArret >= 0 || zone == nullptr || !zone->RemplacerToutEnCours(); },
                               60000));
        QObject::disconnect(suivi);
        ASSERT_GE(toursAvantArret, 1) << "stopped between turns, the run under way";
        int const faits = kParTour * toursAvantArret;
        ASSERT_LT(faits, total);
        EXPECT_EQ(montres, faits) << "each turn before the click replaced as many matches as a turn takes";
        QString const attendu = RemplaceLesPremieres(original, QStringLiteral("chat"), QStringLiteral("chien"), faits);
        if (fermer) {
            // Closed in the middle of the run: what the window showed is
            // what the document keeps.
            ASSERT_TRUE(zone.isNull());
            EXPECT_EQ(TexteDocument().toStdString(), attendu.toStdString());
            EXPECT_EQ(agent->Zone(0).nbEcritures - ecrituresAvant, faits);
            agent.reset();
            continue;
        }
        ASSERT_TRUE(AttendsFinRun());
        EXPECT_EQ(static_cast<int>(TexteVue().count(QStringLiteral("chien"))), faits)
            << "nothing replaced after the cancel";
        EXPECT_EQ(agent->Zone(0).nbEcritures - ecrituresAvant, faits);
        int const dernier = static_cast<int>(TexteVue().lastIndexOf(QStringLiteral("chien")));
        EXPECT_EQ(Selection(), std::make_pair(dernier, dernier + 5)) << "the last replaced match stays selected";
        EXPECT_TRUE(zone->DonneVue()->isEnabled());
        EXPECT_EQ(TexteDocument().toStdString(), attendu.toStdString());
        // The part of the run that was made is one undo step, and its redo.
        QTest::keySequence(zone->DonneVue(), QKeySequence::Undo);
        ASSERT_TRUE(AttendsQue([this, &original] { return TexteDocument() == original; }, 20000))
            << TexteDocument().toStdString();
        ASSERT_TRUE(AttendsFinRun());
        EXPECT_FALSE(zone->DonneVue()->DonnePileUndo()->canUndo());
        QTest::keySequence(zone->DonneVue(), QKeySequence::Redo);
        ASSERT_TRUE(AttendsQue([this, &attendu] { return TexteDocument() == attendu; }, 20000))
            << TexteDocument().toStdString();
        ASSERT_TRUE(AttendsFinRun());
        VerifieCommeOuvertAfresh(attendu);
        delete zone.data();
        agent.reset();
    }
}

// The host refuses the writes: the user is told once, and the window and
// the engine show the document again, as it is.
TEST_F(ZoneRemplacerToutLongEssai, EcrituresRefuseesMontrentLeDocument)
{
    QString const original = TexteAChats(4);
    ASSERT_TRUE(Attache(original.toStdU16String()));
    agent->Zone(0).refuseEcriture = true;
    std::size_t const alertesAvant = alertes.Alertes().size();
    LanceRemplacerTout(QStringLiteral("chat"), QStringLiteral("chien"));
    ASSERT_TRUE(AttendsFinRun());
    EXPECT_EQ(alertes.Alertes().size(), alertesAvant + 1);
    EXPECT_TRUE(zone->DonneVue()->isEnabled());
    agent->Zone(0).refuseEcriture = false;
    VerifieCommeOuvertAfresh(original);
}

// Several replacements a turn of the event loop give, byte for byte, what
// one replacement a turn gives: the document, the window, the engine's
// sentences, the host's writes, the selection selected again, and undo and
// redo of the run. Each row is run both ways on a zone of its own.
TEST_F(ZoneRemplacerToutLongEssai, PlusieursParTourCommeUnParTour)
{
    struct Cas {
        char const *nom;
        QString texte;
        QString motif;
        short options;
        QString remplacement;
        // The row is long enough for a turn to take several matches.
        bool plusieursParTour;
        // Undo and redo are compared too.
        bool annulable = true;
    };
    QString const chats = TexteAChats(12);
    Cas const cas[] = {
        // The refused edit leaves its sentence as it was, between changed
        // ones: undo and redo show it at its place again.
        {"une edition refusee au milieu", QStringLiteral("Le chat dort. Un\tchat passe. Le chat part. Un chat."),
         QStringLiteral("chat"), kContient, QString(), false},
        {"beaucoup d'occurrences, le remplacement tient le motif", chats, QStringLiteral("chat"), kContient,
         QStringLiteral("gros chat"), true},
        {"beaucoup d'occurrences, remplacement vide", chats, QStringLiteral("chat"), kContient, QString(), true},
        {"occurrences chevauchantes", QStringLiteral("Il crie aaaa puis aaa et aa. Puis aaaaa."), QStringLiteral("aa"),
         kContient, QStringLiteral("a"), true},
        {"le remplacement fait une occurrence qui chevauche la suivante", QStringLiteral("Il dit aaaa puis aaaaa."),
         QStringLiteral("aa"), kContient, QStringLiteral("ba"), true},
        {"occurrences sur deux phrases",
         QStringLiteral("Le chat dort. Le chien aussi. Le chat dort. Le soir vient. Il dort. Le jour."),
         QStringLiteral("dort. Le"), kContient, QStringLiteral("dort. Un"), false},
        {"le remplacement coupe les paragraphes", QStringLiteral("Un ; deux ; trois.\nQuatre ; cinq ; six."),
         QStringLiteral(" ; "), kContient, QStringLiteral(".\n"), false},
        {"occurrences en fin de paragraphe et paragraphes vides",
         QStringLiteral("Une fin.\n\nLa fin.\nFin de la fin\n\n\nfin"), QStringLiteral("fin"), kContient,
         QStringLiteral("la fin"), true},
        {"casse repliee", QStringLiteral("Le lit. Les lilas le long du Lac. LE LAC."), QStringLiteral("le"),
         kContient, QStringLiteral("LA"), true},
        {"casse respectee", QStringLiteral("Le lit. Les lilas le long du Lac. LE LAC."), QStringLiteral("Le"), kCasse,
         QStringLiteral("Un"), true},
        {"mot entier", QStringLiteral("Il a x-x-y et x- x- ici, x- encore."), QStringLiteral("x-"), kMotEntier,
         QStringLiteral("zz"), false},
        {"insecables autour des occurrences",
         QStringLiteral("Le chat\u00a0: il dort. Un chat\u202fpasse\u00a0; le\u00a0chat\u00a0!"),
         QStringLiteral("chat"), kContient, QStringLiteral("chien"), true},
        {"marques de cellule et de champ pres des occurrences",
         QStringLiteral("Le chat\u0007dort. Un chat\u0011passe. Le chat part."), QStringLiteral("chat"), kContient,
         QStringLiteral("chien"), false},
        {"marques de cellule et de champ dans les occurrences",
         QStringLiteral("Le chat\u0007dort. Un chat\u0011passe. Le chat part."), QStringLiteral("t\u0007d"),
         kContient, QStringLiteral("td"), false},
    };
    struct Resultat {
        std::u16string document;
        std::string vue;
        std::string moteur;
        int ecritures = 0;
        std::pair<int, int> selection;
        std::u16string documentAnnule;
        std::string vueAnnulee;
        std::u16string documentRetabli;
        std::string vueRetablie;
        int tours = 0;
    };
    auto lance = [this](Cas const &c, int parTour) {
        Resultat r;
        ZoneCorrection::MetsLotRemplacerTout(parTour, parTour == 1 ? 0 : 1 << 30);
        delete zone.data();
        agent.reset();
        CreeZone();
        barre = zone->DonneBarreRecherche();
        EXPECT_TRUE(Attache(c.texte.toStdU16String()));
        Mode((c.options & kMotEntier) != 0 ? barre->PreteActionMotEntier() : barre->PreteActionContient());
        barre->PreteActionCasse()->setChecked((c.options & kCasse) != 0);
        // A selection after the first matches, to be selected again.
        int const milieu = static_cast<int>(TexteVue().size()) / 2;
        zone->DonneVue()->SelectionneIntervalle(milieu, milieu + 2, false, false);
        int const ecrituresAvant = agent->Zone(0).nbEcritures;
        QMetaObject::Connection const tours =
            QObject::connect(zone, &ZoneCorrection::SignalTraiteRemplacerTout, zone, [&r] { ++r.tours; });
        barre->show();
        barre->PreteInterface().champRecherche->setText(c.motif);
        barre->PreteInterface().champRemplacement->setText(c.remplacement);
        barre->PriseBoutonRemplacerTout();
        EXPECT_TRUE(AttendsFinRun());
        QObject::disconnect(tours);
        r.document = agent->Zone(0).Texte();
        r.vue = TexteVue().toStdString();
        r.moteur = Moteur();
        r.ecritures = agent->Zone(0).nbEcritures - ecrituresAvant;
        r.selection = Selection();
        if (!c.annulable || r.document == c.texte.toStdU16String()) {
            // Nothing to undo when every edit was refused.
            if (c.annulable)
                EXPECT_FALSE(zone->DonneVue()->DonnePileUndo()->canUndo());
            delete zone.data();
            agent.reset();
            r.documentAnnule = r.documentRetabli = r.document;
            r.vueAnnulee = r.vueRetablie = r.vue;
            return r;
        }
        EXPECT_TRUE(zone->DonneVue()->DonnePileUndo()->canUndo());
        QTest::keySequence(zone->DonneVue(), QKeySequence::Undo);
        EXPECT_TRUE(AttendsQue([this, &c] { return TexteDocument() == c.texte; }, 20000));
        EXPECT_TRUE(AttendsFinRun());
        r.documentAnnule = agent->Zone(0).Texte();
        r.vueAnnulee = TexteVue().toStdString();
        QTest::keySequence(zone->DonneVue(), QKeySequence::Redo);
        EXPECT_TRUE(AttendsQue([this, &r] { return agent->Zone(0).Texte() == r.document; }, 20000));
        EXPECT_TRUE(AttendsFinRun());
        r.documentRetabli = agent->Zone(0).Texte();
        r.vueRetablie = TexteVue().toStdString();
        delete zone.data();
        agent.reset();
        return r;
    };
    auto u8 = [](std::u16string const &t) { return QString::fromStdU16String(t).toStdString(); };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Resultat const unParTour = lance(c, 1);
        Resultat const plusieurs = lance(c, 1 << 30);
        EXPECT_EQ(u8(plusieurs.document), u8(unParTour.document));
        EXPECT_EQ(plusieurs.vue, unParTour.vue);
        EXPECT_EQ(plusieurs.moteur, unParTour.moteur);
        EXPECT_EQ(plusieurs.ecritures, unParTour.ecritures);
        EXPECT_EQ(plusieurs.selection, unParTour.selection);
        if (c.annulable && unParTour.document != c.texte.toStdU16String()) {
            EXPECT_EQ(u8(plusieurs.documentAnnule), c.texte.toStdString());
            EXPECT_EQ(u8(unParTour.documentAnnule), c.texte.toStdString());
        }
        EXPECT_EQ(plusieurs.vueAnnulee, unParTour.vueAnnulee);
        EXPECT_EQ(u8(plusieurs.documentRetabli), u8(unParTour.document));
        EXPECT_EQ(u8(unParTour.documentRetabli), u8(unParTour.document));
        EXPECT_EQ(plusieurs.vueRetablie, unParTour.vueRetablie);
        if (c.plusieursParTour) {
            EXPECT_GE(unParTour.ecritures, 2) << "the row replaces several matches";
            EXPECT_LT(plusieurs.tours, unParTour.tours) << "a turn took several matches";
        }
    }
    ZoneCorrection::MetsLotRemplacerTout(1 << 30, ZoneCorrection::kMillisecondesParTour);
}

// While a turn's edits are grouped, the window notes them in its copy of
// its text and makes them in one pass later: what the corrector reads of
// the text meanwhile, anywhere in it, is the window's text after every edit
// so far; once the group ends and the edits reach the document, the window,
// the document and the engine are as for the same document opened afresh.
// An edit before the last one kept is refused by the corrector, which shows
// the document again: the copy reads as the window all the same.
TEST_F(ZoneRemplacerToutLongEssai, TexteLuPendantUnTourCommeLaVue)
{
    enum class Ou { Suivante, ApresUneSautee, Premiere };
    struct Edition {
        Ou ou;
        QString par;
    };
    struct Cas {
        char const *nom;
        QString texte;
        std::vector<Edition> editions;
        // Every edit lands as asked and reaches the document.
        bool toutesFaites = true;
    };
    QString const chats = TexteAChats(4);
    Cas const cas[] = {
        {"dans l'ordre, longueurs diverses", chats,
         {{Ou::Suivante, QStringLiteral("gros chat")},
          {Ou::Suivante, QStringLiteral("ca")},
          {Ou::Suivante, QString()},
          {Ou::Suivante, QStringLiteral("chut")},
          {Ou::Suivante, QStringLiteral("chien")}}},
        {"une edition avant la precedente", chats,
         {{Ou::Suivante, QStringLiteral("chien")},
          {Ou::ApresUneSautee, QStringLiteral("ca")},
          {Ou::Premiere, QStringLiteral("gros chien")},
          {Ou::Suivante, QString()},
          {Ou::Suivante, QStringLiteral("chut")}},
         false},
        {"occurrence collee au texte insere", QStringLiteral("Le chatchat dort. Un chat passe.\n") + chats,
         {{Ou::Suivante, QStringLiteral("ca")},
          {Ou::Suivante, QStringLiteral("chien")},
          {Ou::Suivante, QString()},
          {Ou::Suivante, QStringLiteral("chat")}}},
    };
    QString const motif = QStringLiteral("chat");
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        CreeZone();
        ASSERT_TRUE(Attache(c.texte.toStdU16String()));
        TexteCorrigeQt *vue = zone->DonneVue();
        CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
        // Every range of a few characters, and the whole text.
        auto const verifieLecture = [&](char const *quand) {
            SCOPED_TRACE(quand);
            // Sentences the corrector shows again wait in the window's queue
            // of changes, which its timer makes next: made now, the window's
            // text holds all that is read.
            if (vue->NombreOperationsEnAttente() > 0)
                vue->PriseAccumulTimer();
            QString const attendu = vue->document()->toPlainText();
            ASSERT_EQ(vue->DonneLongueurTexte(), attendu.size());
            EXPECT_EQ(QString(vue->DonneTexte(0, vue->DonneLongueurTexte())).toStdString(), attendu.toStdString());
            for (int a = 0; a < attendu.size(); a += 2)
                for (int n : {1, 7}) {
                    QString const lu = vue->DonneTexte(a, a + n);
                    ASSERT_EQ(lu.toStdString(), attendu.mid(a, n).toStdString()) << "from " << a;
                }
        };
        QString documentAttendu = c.texte;
        int apres = 0;
        vue->SuspendsHistoriqueEditions();
        {
            CtrlCorrecteur::StEcrituresDifferees const differees(ctrl);
            vue->DebuteEditionsGroupees();
            for (Edition const &e : c.editions) {
                QString const texte = vue->document()->toPlainText();
                qsizetype debut = texte.indexOf(motif, e.ou == Ou::Premiere ? 0 : apres);
                if (e.ou == Ou::ApresUneSautee)
                    debut = texte.indexOf(motif, debut + motif.size());
                ASSERT_GE(debut, 0);
                vue->RemplaceIntervalle(static_cast<int>(debut), static_cast<int>(debut + motif.size()),
                                        UniChaine(e.par), true);
                if (c.toutesFaites) {
                    ASSERT_EQ(vue->document()->toPlainText().mid(debut, e.par.size()).toStdString(),
                              e.par.toStdString());
                    documentAttendu.replace(debut, motif.size(), e.par);
                }
                apres = static_cast<int>(debut + e.par.size());
                verifieLecture("pendant le tour");
            }
            ctrl->AppliqueDecalageEnAttente();
            vue->TermineEditionsGroupees(true);
            verifieLecture("a la fin du tour");
        }
        vue->ReprendsHistoriqueEditions();
        ctrl->ReporteModificationEnAttente();
        ASSERT_TRUE(AttendsFinRun());
        verifieLecture("une fois le document ecrit");
        VerifieCommeOuvertAfresh(c.toutesFaites ? documentAttendu : TexteDocument());
        delete zone.data();
        agent.reset();
    }
}

// The text is not painted while the run's end shows the changed sentences
// again, a slice of the display work at a time: once the run is over, what
// the screen shows of the text (words replaced by unknown ones, underlined,
// around the selection selected again) is what painting it afresh shows.
TEST_F(ZoneRemplacerToutLongEssai, TexteALEcranCommeRepeintApresLeRun)
{
    struct Cas {
        char const *nom;
        QString remplacement;
        bool annuler;
    };
    Cas const cas[] = {
        {"mot inconnu", QStringLiteral("chatz"), false},
        {"mot connu", QStringLiteral("chien"), false},
        {"annule en cours de route", QStringLiteral("chatz"), true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        StLotRemplacerTout const lot(c.annuler ? 3 : 1 << 30, c.annuler ? 1 << 30 : ZoneCorrection::kMillisecondesParTour);
        CreeZone();
        barre = zone->DonneBarreRecherche();
        ASSERT_TRUE(Attache(TexteAChats(60).toStdU16String()));
        Mode(barre->PreteActionContient());
        TexteCorrigeQt *vue = zone->DonneVue();
        // No caret, which blinks.
        vue->setCursorWidth(0);
        QObject clic;
        QMetaObject::Connection annulation;
        if (c.annuler)
            annulation = QObject::connect(zone, &ZoneCorrection::SignalTraiteRemplacerTout, zone, [&](int debut, int) {
                if (debut >= 0)
                    QTimer::singleShot(0, &clic, [this] { barre->PriseBoutonAnnuler(); });
            });
        LanceRemplacerTout(QStringLiteral("chat"), c.remplacement);
        ASSERT_TRUE(AttendsFinRun());
        QObject::disconnect(annulation);
        EXPECT_TRUE(vue->viewport()->updatesEnabled());
        QWidget *viewport = vue->viewport();
        // The pixels that differ between the screen and a fresh painting of
        // the text. A wave drawn in several clipped passes may round its
        // edge's colour otherwise by a unit; anything stale differs by far
        // more.
        auto const differents = [viewport] {
            QImage const frais = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QPoint const origine = viewport->mapTo(viewport->window(), QPoint(0, 0));
            QImage const ecran = viewport->screen()
                                     ->grabWindow(viewport->window()->winId(), origine.x(), origine.y(),
                                                  viewport->width(), viewport->height())
                                     .toImage()
                                     .convertToFormat(QImage::Format_RGB32);
            if (ecran.size() != frais.size())
                return -1;
            int n = 0;
            for (int y = 0; y < ecran.height(); ++y)
                for (int x = 0; x < ecran.width(); ++x) {
                    QRgb const a = ecran.pixel(x, y);
                    QRgb const b = frais.pixel(x, y);
                    if (std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))}) > 8)
                        ++n;
                }
            return n;
        };
        // The window paints once the events after the run are taken.
        AttendsQue([&differents] { return differents() == 0; }, 3000);
        EXPECT_EQ(differents(), 0) << "the screen shows what painting the text afresh shows";
        delete zone.data();
        agent.reset();
    }
}

// ---- The worker's races ----

QString GrandTexte()
{
    QString texte;
    QString const phrase = QStringLiteral("Le jardin est grand et les arbres y sont beaux en été. ");
    while (texte.size() < 2'000'000)
        texte += phrase;
    return texte;
}

TEST_F(ZoneRechercheEssai, NouvelleRechercheInterrompLaPrecedente)
{
    MetsTexteBrut(GrandTexte());
    barre->PrendsChaineRecherche(QStringLiteral("e"));
    barre->PriseChercherSuivant();
    ASSERT_TRUE(AttendsQue([this] { return zone->RechercheEnCours(); }));
    // A second search while the first runs: the first is interrupted and its
    // partial list never stored.
    ASSERT_TRUE(Cherche(QStringLiteral("arbres")));
    int const attendues = static_cast<int>(TexteVue().count(QStringLiteral("arbres")));
    EXPECT_EQ(static_cast<int>(zone->DonneOccurrences().size()), attendues);
    // Searching the first pattern again searches afresh, not from a partial list.
    ASSERT_TRUE(Cherche(QStringLiteral("jardin")));
    EXPECT_EQ(static_cast<int>(zone->DonneOccurrences().size()),
              static_cast<int>(TexteVue().count(QStringLiteral("jardin"))));
}

TEST_F(ZoneRechercheEssai, RechercheInterrompueNeLaissePasDeListePartielle)
{
    MetsTexteBrut(GrandTexte());
    barre->PrendsChaineRecherche(QStringLiteral("e"));
    barre->PriseChercherSuivant();
    ASSERT_TRUE(AttendsQue([this] { return zone->RechercheEnCours(); }));
    // The same pattern on the same text: the interrupted run left nothing to
    // reuse, so the second one searches the whole text.
    barre->PriseChercherSuivant();
    ASSERT_TRUE(AttendsRecherche());
    EXPECT_EQ(static_cast<int>(zone->DonneOccurrences().size()),
              static_cast<int>(TexteVue().count(QStringLiteral("e"), Qt::CaseInsensitive)));
}

TEST_F(ZoneRechercheEssai, ZoneDetruitePendantLaRecherche)
{
    MetsTexteBrut(GrandTexte());
    barre->PrendsChaineRecherche(QStringLiteral("e"));
    barre->PriseChercherSuivant();
    ASSERT_TRUE(AttendsQue([this] { return zone->RechercheEnCours(); }));
    delete zone.data();
    QTest::qWait(100); // a result posted before the end finds no zone
    EXPECT_TRUE(zone.isNull());
}

TEST_F(ZoneRechercheEssai, TexteModifieEntreLaRechercheEtSonResultat)
{
    MetsTexteBrut(GrandTexte());
    barre->PrendsChaineRecherche(QStringLiteral("arbres"));
    barre->PriseChercherSuivant();
    ASSERT_TRUE(AttendsQue([this] { return zone->RechercheEnCours(); }));
    zone->DonneVue()->RemplaceIntervalle(0, 0, UniChaine(u"Des arbres. "), false);
    ASSERT_TRUE(AttendsRecherche());
    ASSERT_TRUE(AttendsRecherche());
    ASSERT_FALSE(zone->DonneOccurrences().empty());
    // The positions are those of the edited text.
    EXPECT_EQ(zone->DonneOccurrences().front(), (Occurrence{4, 10}));
}

// ---- Opening the search ----

TEST_F(ZoneRechercheEssai, OuvertureSelonLeFocus)
{
    MetsTexteBrut(QStringLiteral("un mot ici"));
    zone->DonneBarreDeControle()->setFocus();
    ASSERT_TRUE(AttendsQue([this] { return zone->DonneBarreDeControle()->hasFocus(); }));
    EXPECT_FALSE(zone->AfficheRechercheSelonFocus(0)) << "the focus was last outside the text and the lists";
    zone->DonneVue()->setFocus();
    ASSERT_TRUE(AttendsQue([this] { return zone->DonneVue()->hasFocus(); }));
    zone->DonneVue()->SelectionneIntervalle(3, 6, false, false);
    EXPECT_TRUE(zone->AfficheRechercheSelonFocus(0));
    EXPECT_TRUE(barre->isVisible());
    EXPECT_EQ(barre->DonneChaineRecherche(), QStringLiteral("mot"));
    ASSERT_TRUE(AttendsRecherche());
    EXPECT_EQ(zone->DonneOccurrences().size(), 1u);
}

TEST_F(ZoneRechercheEssai, LienRechercheTextuelle)
{
    MetsTexteBrut(QStringLiteral("un mot ici, un mot là"));
    std::unique_ptr<QLabel> lien(zone->CreeLienRechercheTextuelle(nullptr));
    EXPECT_TRUE(lien->text().contains(QStringLiteral("Recherche textuelle…")));
    EXPECT_EQ(lien->focusPolicy(), Qt::TabFocus);
    zone->DonneVue()->SelectionneIntervalle(3, 6, false, false);
    emit lien->linkActivated(QStringLiteral("#"));
    EXPECT_TRUE(barre->isVisible());
    ASSERT_TRUE(AttendsRecherche());
    EXPECT_EQ(zone->DonneOccurrences().size(), 2u);
}

// ---- The clipboard ----

TEST_F(ZoneRechercheEssai, CopierDepuisLeTexte)
{
    MetsTexteBrut(QStringLiteral("un <mot> & deux"));
    zone->DonneVue()->setFocus();
    ASSERT_TRUE(AttendsQue([this] { return zone->DonneVue()->hasFocus(); }));
    zone->DonneVue()->SelectionneIntervalle(3, 8, false, false);
    QGuiApplication::clipboard()->clear();
    zone->Copier();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("<mot>"));
}

TEST_F(ZoneRechercheEssai, CouperEtCollerSeulementDansUnEditeur)
{
    MetsTexteBrut(QStringLiteral("un mot"));
    zone->DonneVue()->SelectionneIntervalle(0, 2, false, false);
    QGuiApplication::clipboard()->setText(QStringLiteral("X"));
    zone->DonneVueDetections()->setFocus();
    ASSERT_TRUE(AttendsQue([this] { return zone->DonneVueDetections()->hasFocus(); }));
    zone->Couper();
    zone->Coller();
    EXPECT_EQ(TexteVue(), QStringLiteral("un mot")) << "nothing happens with the focus in a list";
}

TEST_F(ZoneRechercheEssai, CopierLesDetectionsEnTableau)
{
    ASSERT_TRUE(Attache(u"Les arbers du jardin sont grands. Il fait cahud aujourd’hui. Les enfant joue dans la cour."));
    DTreeViewRapide *liste = zone->DonneVueDetections();
    liste->expandAll();
    // Nothing selected: nothing copied.
    liste->clearSelection();
    EXPECT_EQ(zone->DonneMimeListeDetections(), nullptr);

    QModelIndexList lignes;
    for (QModelIndex i = liste->model()->index(0, 0); i.isValid(); i = liste->indexBelow(i)) {
        ElementLDD *e = zone->DonneModeleDetections()->DonneElement(i);
        if (e != nullptr && e->EstContenu() && !e->EstTitreDeSection())
            lignes << i;
    }
    ASSERT_GE(lignes.size(), 2);
    for (QModelIndex const &i : lignes.mid(0, 2))
        liste->selectionModel()->select(i, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    liste->setFocus();
    ASSERT_TRUE(AttendsQue([liste] { return liste->hasFocus(); }));
    QGuiApplication::clipboard()->clear();
    zone->Copier();
    QMimeData const *donnees = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(donnees, nullptr);
    QString const html = donnees->html();
    QString const texte = donnees->text();
    EXPECT_TRUE(html.contains(QStringLiteral("<table>"))) << html.toStdString();
    EXPECT_EQ(html.count(QStringLiteral("<tr>")), 2) << html.toStdString();
    QStringList const rangees = texte.split(QChar(u'\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(rangees.size(), 2) << texte.toStdString();
    // Each plain row holds the cells of its HTML row, escaped there.
    for (QString const &rangee : rangees)
        for (QString const &cellule : rangee.split(QChar(u'\t')))
            EXPECT_TRUE(html.contains(QStringLiteral("<td>") + cellule.toHtmlEscaped() + QStringLiteral("</td>")))
                << cellule.toStdString() << " in " << html.toStdString();
}

TEST_F(ZoneRechercheEssai, ListeAvecContexteCacheeNeCopieRien)
{
    ASSERT_FALSE(zone->DonneVueContexte()->isVisible());
    EXPECT_EQ(zone->DonneMimeListePrismeAvecContexte(), nullptr);
}

} // namespace
