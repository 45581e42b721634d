// A user looks for close words in the corrector: "Quorvel -c" opens the text,
// the user clicks in a misspelt word and presses Ctrl+Shift+P; the pop-up under
// the word lists the French module's near words, typing in its field refines
// them, Enter writes the proposal over the word (the corrector takes the edit
// up, the underline goes), Ctrl+Z brings the word back; the bubble of the
// misspelling shows its loupe, that of a word with no near word does not.

#include <QLineEdit>
#include <QStandardItemModel>
#include <QTreeView>

#include "Quorvel/correction-zone/BoutonContextuelInfobulle.h"
#include "Quorvel/correction-zone/FenPropositionsLexicalesQt.h"
#include "Quorvel/correction-zone/TooltipQt.h"
#include "Quorvel/tests/correction-bout-en-bout/OutilsCorrection.h"
#include "Quorvel/works/ItemMenuRecherche.h"

using namespace essais_correction;

namespace {

constexpr uint64_t kCommandeLoupe = 0x40000000000ULL;

std::string Utf8Mots(std::vector<QString> const &mots)
{
    QStringList l;
    for (QString const &m : mots)
        l.append(m);
    return l.join(QStringLiteral(", ")).toStdString();
}

class MotsProchesBoutEnBout : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(Appli::Instance(), nullptr);
        ASSERT_TRUE(FenetresCorrecteur().empty()) << "a window of an earlier test is still open";
    }
    void TearDown() override { ProgrammeEnProcessus::FermeTout(); }

    // The untitled tab "Quorvel -c" opened on the text, its analysis shown.
    ZoneCorrection *OuvreTexte(QString const &texte)
    {
        ExecuteLigne({QStringLiteral("-c"), texte});
        ZoneCorrection *trouvee = nullptr;
        AttendsQue([&] {
            for (FenCorrecteur *f : FenetresCorrecteur()) {
                ZoneCorrection *z = f->DonneZoneCourante();
                TexteurDocumentLocal *doc = DocumentLocal(z);
                if (doc != nullptr && doc->EstSansTitre() && doc->DonneDocument()->DonneTexte() == texte) {
                    trouvee = z;
                    return true;
                }
            }
            return false;
        });
        return trouvee != nullptr && AttendsAnalyse(trouvee) ? trouvee : nullptr;
    }

    // The caret inside the word, as a click in it leaves it: the command
    // takes the whole word.
    static void CurseurDans(ZoneCorrection *zone, QString const &mot)
    {
        int const debut = TexteVue(zone).indexOf(mot);
        ASSERT_GE(debut, 0);
        QTextCursor curseur = zone->DonneVue()->textCursor();
        curseur.setPosition(debut + 2);
        zone->DonneVue()->setTextCursor(curseur);
        QCoreApplication::processEvents();
    }

    // The text from the first letter of debut to the last of fin selected, as
    // a double click or a drag leaves it.
    static void Selectionne(ZoneCorrection *zone, QString const &debut, QString const &fin)
    {
        QString const vue = TexteVue(zone);
        int const a = vue.indexOf(debut);
        int const b = vue.indexOf(fin, a);
        ASSERT_GE(a, 0);
        ASSERT_GE(b, a);
        QTextCursor curseur = zone->DonneVue()->textCursor();
        curseur.setPosition(a);
        curseur.setPosition(b + int(fin.size()), QTextCursor::KeepAnchor);
        zone->DonneVue()->setTextCursor(curseur);
        QCoreApplication::processEvents();
    }

    // The window's "Trouver des mots proches": the action of Ctrl+Shift+P.
    static QAction *ActionMotsProches(FenCorrecteur *f)
    {
        for (QAction *a : f->findChildren<QAction *>())
            if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P))
                return a;
        return nullptr;
    }

    // The corrector window whose current tab is the zone.
    static FenCorrecteur *FenetreDe(ZoneCorrection *zone)
    {
        for (FenCorrecteur *f : FenetresCorrecteur())
            if (f->DonneZoneCourante() == zone)
                return f;
        return nullptr;
    }

    // Presses Ctrl+Shift+P in the text once the window offers the command for
    // the selection, the window active as the desktop makes it for its user.
    static void AppuieCtrlMajP(ZoneCorrection *zone)
    {
        FenCorrecteur *fenetre = FenetreDe(zone);
        ASSERT_NE(fenetre, nullptr);
        QAction *action = ActionMotsProches(fenetre);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(AttendsQue([action] { return action->isEnabled(); })) << action->text().toStdString();
        fenetre->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
        zone->DonneVue()->setFocus();
        QTest::keyClick(zone->DonneVue(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    }

    static std::vector<QString> Mots(FenPropositionsLexicalesQt const *fen)
    {
        std::vector<QString> mots;
        for (int i = 0; i < fen->DonneModele()->rowCount(); ++i)
            if (auto const *p = dynamic_cast<ItemMenuRechercheProposition const *>(fen->DonneItem(i).get()))
                mots.push_back(QString::fromStdU16String(p->DonneResultat()->texte.Texte()));
        return mots;
    }

    // Points at the word as a user does until its bubble shows.
    static TooltipQt *OuvreBulle(ZoneCorrection *zone, SouligneQt *s)
    {
        MontrePlage(zone, s->DonneDebut());
        QRect const boite = Boite(zone, s->DonneDebut(), s->DonneFin());
        QWidget *viewport = zone->DonneVue()->viewport();
        QPoint const centre = boite.center();
        QMouseEvent survol(QEvent::MouseMove, centre, viewport->mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                           Qt::NoModifier);
        QApplication::sendEvent(viewport, &survol);
        if (!AttendsQue([zone] { return zone->DonneInfobulle() != nullptr && zone->DonneInfobulle()->isVisible(); },
                        10000))
            return nullptr;
        return zone->DonneInfobulle();
    }

    // The loupe of the bubble's first row; it exists hidden until the search
    // answers.
    static BoutonContextuelInfobulle *Loupe(TooltipQt *bulle)
    {
        if (bulle->DonneLignes().empty() || bulle->DonneLignes()[0]->cadreBoutons == nullptr)
            return nullptr;
        for (auto *b : bulle->DonneLignes()[0]->cadreBoutons->findChildren<BoutonContextuelInfobulle *>())
            if (static_cast<uint64_t>(b->DonneCommande()) == kCommandeLoupe)
                return b;
        return nullptr;
    }

    static bool LoupeVisible(TooltipQt *bulle)
    {
        BoutonContextuelInfobulle *b = Loupe(bulle);
        return b != nullptr && b->isVisibleTo(bulle->DonneLignes()[0]->cadreBoutons);
    }
};

} // namespace

TEST_F(MotsProchesBoutEnBout, CtrlMajPProposeLesMotsProchesEtRemplaceLeMot)
{
    QString const texte = QStringLiteral("Une maisn blanche.");
    ZoneCorrection *zone = OuvreTexte(texte);
    ASSERT_NE(zone, nullptr);
    ASSERT_NE(SouligneSur(zone, QStringLiteral("maisn")), nullptr) << "the misspelling is underlined";

    CurseurDans(zone, QStringLiteral("maisn"));
    AppuieCtrlMajP(zone);
    QPointer<FenPropositionsLexicalesQt> fen;
    ASSERT_TRUE(AttendsQue([&] {
        fen = zone->DonneFenPropositionsLexicales();
        return fen != nullptr && fen->isVisible();
    })) << "Ctrl+Shift+P shows the pop-up";
    EXPECT_EQ(fen->DonneChamp()->text(), QStringLiteral("maisn"));
    std::vector<QString> const mots = Mots(fen);
    ASSERT_FALSE(mots.empty());
    EXPECT_NE(std::find(mots.begin(), mots.end(), QStringLiteral("maison")), mots.end()) << Utf8Mots(mots);
    // Under the word.
    int const debutMot = int(texte.indexOf(QStringLiteral("maisn")));
    QRect const mot = Boite(zone, debutMot, debutMot + 5);
    QPoint const basMot = zone->DonneVue()->viewport()->mapToGlobal(mot.bottomLeft());
    EXPECT_GE(fen->geometry().top(), basMot.y());

    // Two more letters refine the list in place.
    QTest::keyClicks(fen->DonneChamp(), QStringLiteral("on"));
    ASSERT_TRUE(AttendsQue([&] {
        std::vector<QString> const m = Mots(fen);
        return fen->DonneRechercheEnCours() == nullptr && !m.empty() && m != mots;
    })) << Utf8Mots(Mots(fen));
    EXPECT_EQ(fen->DonneChamp()->text(), QStringLiteral("maisnon"));
    std::vector<QString> const affines = Mots(fen);
    EXPECT_TRUE(fen->isVisible());

    // Enter writes the current proposal over the selection.
    QTest::keyClick(fen->DonneChamp(), Qt::Key_Return);
    QString const attendu = QString(texte).replace(QStringLiteral("maisn"), affines.front());
    ASSERT_TRUE(AttendsQue([&] { return TexteVue(zone) == attendu; })) << TexteVue(zone).toStdString();
    EXPECT_TRUE(AttendsQue([&] { return DocumentLocal(zone)->DonneDocument()->DonneTexte() == attendu; }));
    EXPECT_FALSE(fen->isVisible());
    if (affines.front() == QStringLiteral("maisonnette") || affines.front() == QStringLiteral("maison")) {
        EXPECT_TRUE(AttendsQue([&] { return AttendsAnalyse(zone) && SouligneSur(zone, affines.front()) == nullptr; }))
            << "the corrector took the edit up";
    }

    // Ctrl+Z brings the word back.
    QTest::keyClick(zone->DonneVue(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(AttendsQue([&] { return TexteVue(zone) == texte; })) << TexteVue(zone).toStdString();
    EXPECT_TRUE(AttendsQue([&] { return DocumentLocal(zone)->DonneDocument()->DonneTexte() == texte; }));

    // Escape closes a new pop-up without touching the text.
    ASSERT_TRUE(AttendsQue(
        [&] { return AttendsAnalyse(zone) && SouligneSur(zone, QStringLiteral("maisn")) != nullptr; }));
    CurseurDans(zone, QStringLiteral("maisn"));
    AppuieCtrlMajP(zone);
    ASSERT_TRUE(AttendsQue([&] {
        fen = zone->DonneFenPropositionsLexicales();
        return fen != nullptr && fen->isVisible();
    }));
    QTest::keyClick(fen->DonneChamp(), Qt::Key_Escape);
    EXPECT_FALSE(fen->isVisible());
    EXPECT_EQ(TexteVue(zone), texte);
}

// A misspelling selected whole is the word the pop-up opens on; a selection
// of two words offers no close words.
TEST_F(MotsProchesBoutEnBout, LeMotFautifSelectionneEntier)
{
    QString const texte = QStringLiteral("Une maisn blanche.");
    ZoneCorrection *zone = OuvreTexte(texte);
    ASSERT_NE(zone, nullptr);
    ASSERT_NE(SouligneSur(zone, QStringLiteral("maisn")), nullptr);

    Selectionne(zone, QStringLiteral("maisn"), QStringLiteral("maisn"));
    AppuieCtrlMajP(zone);
    QPointer<FenPropositionsLexicalesQt> fen;
    ASSERT_TRUE(AttendsQue([&] {
        fen = zone->DonneFenPropositionsLexicales();
        return fen != nullptr && fen->isVisible();
    })) << "Ctrl+Shift+P on the selected misspelling shows the pop-up";
    EXPECT_EQ(fen->DonneChamp()->text(), QStringLiteral("maisn"));
    ASSERT_TRUE(AttendsQue([&] { return fen->DonneRechercheEnCours() == nullptr && !Mots(fen).empty(); }));
    std::vector<QString> const mots = Mots(fen);
    QTest::keyClick(fen->DonneChamp(), Qt::Key_Return);
    QString const attendu = QString(texte).replace(QStringLiteral("maisn"), mots.front());
    EXPECT_TRUE(AttendsQue([&] { return TexteVue(zone) == attendu; })) << TexteVue(zone).toStdString();
    QTest::keyClick(zone->DonneVue(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(AttendsQue([&] { return TexteVue(zone) == texte; })) << TexteVue(zone).toStdString();

    FenCorrecteur *fenetre = FenetreDe(zone);
    ASSERT_NE(fenetre, nullptr);
    QAction *action = ActionMotsProches(fenetre);
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return AttendsAnalyse(zone); }));
    Selectionne(zone, QStringLiteral("maisn"), QStringLiteral("blanche"));
    EXPECT_TRUE(AttendsQue([action] { return !action->isEnabled(); })) << "two words have no close words";
}

// The bubble of the misspelling shows its loupe once the search answers;
// the bubble of a word the modules find nothing close to keeps it hidden.
TEST_F(MotsProchesBoutEnBout, LaLoupeDeLaBulleSelonLesMotsProches)
{
    QString const texte = QStringLiteral("Une maisn blanche. Il dit xqzwvkj hier.");
    ZoneCorrection *zone = OuvreTexte(texte);
    ASSERT_NE(zone, nullptr);
    struct Cas {
        char const *nom;
        QString mot;
        bool loupe;
    } const cas[] = {
        {"maisn", QStringLiteral("maisn"), true},
        {"sans mot proche", QStringLiteral("xqzwvkj"), false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        SouligneQt *s = SouligneSur(zone, c.mot);
        ASSERT_NE(s, nullptr) << TexteVue(zone).toStdString();
        TooltipQt *bulle = OuvreBulle(zone, s);
        ASSERT_NE(bulle, nullptr);
        ASSERT_NE(Loupe(bulle), nullptr) << "the row offers close words";
        if (c.loupe) {
            ASSERT_TRUE(AttendsQue([&] { return LoupeVisible(bulle); }));
            // The loupe opens the pop-up on the word.
            QTest::mouseClick(Loupe(bulle), Qt::LeftButton);
            QPointer<FenPropositionsLexicalesQt> fen;
            ASSERT_TRUE(AttendsQue([&] {
                fen = zone->DonneFenPropositionsLexicales();
                return fen != nullptr && fen->isVisible();
            }));
            EXPECT_EQ(fen->DonneChamp()->text(), c.mot);
            EXPECT_FALSE(Mots(fen).empty());
            QTest::keyClick(fen->DonneChamp(), Qt::Key_Escape);
            EXPECT_EQ(TexteVue(zone), texte);
            continue;
        } else {
            // The answer comes from the search queue; give it time to come.
            QTest::qWait(1500);
            EXPECT_FALSE(LoupeVisible(bulle));
        }
        bulle->hide();
        QTest::qWait(50);
    }
}
