// The close-words pop-up over a selected word of a real sentence, on the
// staged modules: its rows come from the dictionaries' search as you type, the
// field refines them, a choice is a user edit that undo takes back, Shift and
// "Tous les résultats" reach the dictionaries (recorded), keys, placement, and
// the bubble's question behind its loupe.

#include <memory>
#include <string>

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/constants/FilesOperationsQuorvel.h"
#include "Quorvel/correction-zone/FenPropositionsLexicalesQt.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/tests/correction-zone/EssaisZoneReelle.h"
#include "Quorvel/tests/correction-zone/FenetreZoneEnregistreuse.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "Quorvel/works/ItemMenuRecherche.h"
#include "libcorekit/foundation/FileOperations.h"

using essais_zone::AttendsQue;
using Fen = FenPropositionsLexicalesQt;

namespace {

std::u16string const kPhrase = u"Une maisn blanche au bord du lac.";

// Returns once the searches already queued have run and their answers reached
// the GUI thread.
void Vidange()
{
    for (int tour = 0; tour < 4; ++tour) {
        nbk::GroupeOperations groupe;
        groupe.AjouteOperationBloc(&FilesOperationsQuorvel::DonneFileRechercheALaFrappe(), [] {});
        groupe.AttendreLaFinDesOperations();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

struct Ligne {
    int type;
    QString texte;
    bool operator==(Ligne const &) const = default;
};

void PrintTo(Ligne const &l, std::ostream *os) { *os << l.type << ':' << l.texte.toStdString(); }

QString Texte(UniChaine const &u) { return QString::fromStdU16String(u.Texte()); }

std::vector<Ligne> Lignes(Fen const *fen)
{
    std::vector<Ligne> lignes;
    for (int i = 0; i < fen->DonneModele()->rowCount(); ++i) {
        std::shared_ptr<ItemMenuRecherche> const item = fen->DonneItem(i);
        if (!item) {
            lignes.push_back({0, QString()});
            continue;
        }
        QString texte;
        if (auto const *p = dynamic_cast<ItemMenuRechercheProposition const *>(item.get()))
            texte = p->DonneResultat() ? Texte(p->DonneResultat()->texte) : QString();
        else if (auto const *a = dynamic_cast<ItemMenuRechercheAction const *>(item.get()))
            texte = Texte(a->DonneTexte()) + QStringLiteral(" #") + QString::number(a->DonneCode());
        else if (auto const *c = dynamic_cast<ItemMenuRechercheChaine const *>(item.get()))
            texte = Texte(c->DonneTexte());
        lignes.push_back({item->DonneType(), texte});
    }
    return lignes;
}

std::vector<QString> Propositions(Fen const *fen)
{
    std::vector<QString> mots;
    for (Ligne const &l : Lignes(fen))
        if (l.type == ItemMenuRecherche::kTypeProposition)
            mots.push_back(l.texte);
    return mots;
}

QString const kTous = QStringLiteral("Tous les résultats #9");

class ZoneMotsProchesEssai : public essais_zone::ZoneReelleEssai {
protected:
    void SetUp() override
    {
        appli = std::make_unique<AppliEnregistreuse>();
        ZoneReelleEssai::SetUp();
        if (HasFatalFailure())
            return;
        CreeZone();
        fenetre->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    }

    void TearDown() override
    {
        ZoneReelleEssai::TearDown();
        Vidange();
        appli.reset();
    }

    void Selectionne(QString const &texte, bool caret = false)
    {
        int const debut = TexteVue().indexOf(texte);
        ASSERT_GE(debut, 0) << texte.toStdString();
        zone->DonneVue()->SelectionneIntervalle(debut, caret ? debut : debut + int(texte.size()), false, false);
    }

    // Selects the text and opens the pop-up; null when none was made. The
    // pop-up shows once its first results arrive.
    Fen *OuvreSur(QString const &texte)
    {
        Selectionne(texte);
        zone->AffichePropositionsLexicales();
        Vidange();
        return zone->DonneFenPropositionsLexicales();
    }

    std::unique_ptr<AppliEnregistreuse> appli;
};

} // namespace

// The rows of "maisn": the near words, a separator and "Tous les résultats";
// the first proposal is current, the list exactly as high as its rows plus 4,
// the field holds the word and has the focus. Return writes the proposal over
// the selection as a user edit, which undo takes back.
TEST_F(ZoneMotsProchesEssai, PropositionsPuisChoixEtAnnulation)
{
    ASSERT_TRUE(Attache(kPhrase));
    QPointer<Fen> fen = OuvreSur(QStringLiteral("maisn"));
    ASSERT_NE(fen, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return fen->isVisible(); }));
    EXPECT_TRUE(fen->windowFlags().testFlag(Qt::Popup));
    EXPECT_EQ(fen->DonneChamp()->text(), QStringLiteral("maisn"));
    EXPECT_EQ(QApplication::focusWidget(), fen->DonneChamp());

    std::vector<QString> const mots = Propositions(fen);
    ASSERT_FALSE(mots.empty());
    EXPECT_LE(mots.size(), 5u);
    EXPECT_NE(std::find(mots.begin(), mots.end(), QStringLiteral("maison")), mots.end()) << mots.front().toStdString();
    std::vector<Ligne> attendues;
    for (QString const &m : mots)
        attendues.push_back({ItemMenuRecherche::kTypeProposition, m});
    attendues.push_back({ItemMenuRecherche::kTypeLigne, QString()});
    attendues.push_back({ItemMenuRecherche::kTypeAction, kTous});
    EXPECT_EQ(Lignes(fen), attendues);
    int hauteur = 4;
    for (int i = 0; i < fen->DonneModele()->rowCount(); ++i)
        hauteur += fen->DonneListe()->sizeHintForRow(i);
    EXPECT_EQ(fen->DonneListe()->height(), hauteur);
    EXPECT_EQ(fen->DonneListe()->currentIndex().row(), 0);
    // The separator cannot be chosen.
    EXPECT_FALSE(fen->DonneModele()->item(int(mots.size()))->flags().testFlag(Qt::ItemIsEnabled));

    QString const attendu = QString::fromStdU16String(kPhrase).replace(QStringLiteral("maisn"), mots.front());
    QTest::keyClick(fen->DonneChamp(), Qt::Key_Return);
    EXPECT_FALSE(fen->isVisible());
    ASSERT_TRUE(AttendsQue([&] { return TexteVue() == attendu; })) << TexteVue().toStdString();
    EXPECT_TRUE(AttendsQue([&] { return TexteDocument() == attendu; }));
    zone->DonneVue()->AnnuleOuRetablis(true);
    EXPECT_TRUE(AttendsQue([&] { return TexteVue() == QString::fromStdU16String(kPhrase); }))
        << TexteVue().toStdString();
}

// The keys of the field: Down moves the list and leaves the field's text;
// the same text typed again starts nothing, another refills the list in place;
// Escape hides the pop-up.
TEST_F(ZoneMotsProchesEssai, ClavierEtFrappeDansLeChamp)
{
    ASSERT_TRUE(Attache(kPhrase));
    QPointer<Fen> fen = OuvreSur(QStringLiteral("maisn"));
    ASSERT_NE(fen, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return fen->isVisible(); }));
    QLineEdit *champ = fen->DonneChamp();
    if (Propositions(fen).size() >= 2) {
        QTest::keyClick(champ, Qt::Key_Down);
        EXPECT_EQ(fen->DonneListe()->currentIndex().row(), 1);
        QTest::keyClick(champ, Qt::Key_Up);
        EXPECT_EQ(fen->DonneListe()->currentIndex().row(), 0);
    }
    EXPECT_EQ(champ->text(), QStringLiteral("maisn"));
    EXPECT_EQ(champ->cursorPosition(), 5);

    champ->setText(QStringLiteral("maisn"));
    EXPECT_EQ(fen->DonneRechercheEnCours(), nullptr);
    QPoint const ou = fen->pos();
    QTest::keyClicks(champ, QStringLiteral("ette"));
    EXPECT_NE(fen->DonneRechercheEnCours(), nullptr);
    Vidange();
    ASSERT_TRUE(AttendsQue([&] { return fen->DonneRechercheEnCours() == nullptr; }));
    EXPECT_EQ(champ->text(), QStringLiteral("maisnette"));
    std::vector<QString> const mots = Propositions(fen);
    ASSERT_FALSE(mots.empty());
    EXPECT_NE(std::find(mots.begin(), mots.end(), QStringLiteral("maisonnette")), mots.end())
        << mots.front().toStdString();
    EXPECT_TRUE(fen->isVisible());
    EXPECT_EQ(fen->pos(), ou);

    QTest::keyClick(champ, Qt::Key_Escape);
    EXPECT_FALSE(fen->isVisible());
    EXPECT_EQ(TexteVue(), QString::fromStdU16String(kPhrase));
}

// Shift among other modifiers opens the dictionaries on the word and leaves
// the text; "Tous les résultats" opens the whole search; a click that also
// activates the row carries the choice out once.
TEST_F(ZoneMotsProchesEssai, DictionnairesEtChoixUnique)
{
    ASSERT_TRUE(Attache(kPhrase));
    struct Cas {
        char const *nom;
        Qt::KeyboardModifiers touches;
        bool action;
        QString journal; // empty: the text is replaced
    } const cas[] = {
        // The word's own fragment request, for the definitions (work 17).
        {"ctrl+majuscule", Qt::ShiftModifier | Qt::ControlModifier, false,
         QStringLiteral("LanceRequeteDictionnaires \"\" 0 17")},
        {"tous les resultats", Qt::NoModifier, true, QStringLiteral("LanceRequeteDictionnaires \"maisn\" 1 ")},
        {"clic et activation", Qt::NoModifier, false, QString()},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        appli->ViderJournal();
        QPointer<Fen> fen = OuvreSur(QStringLiteral("maisn"));
        ASSERT_NE(fen, nullptr);
        ASSERT_TRUE(AttendsQue([&] { return fen->isVisible(); }));
        int ligne = 0;
        if (c.action)
            ligne = fen->DonneModele()->rowCount() - 1;
        else
            for (int i = 0; i < fen->DonneModele()->rowCount(); ++i)
                if (Lignes(fen)[std::size_t(i)].texte == QStringLiteral("maison"))
                    ligne = i;
        QTreeView *liste = fen->DonneListe();
        QModelIndex const index = fen->DonneModele()->index(ligne, 0);
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, c.touches, liste->visualRect(index).center());
        // The style may activate on a single click: a second call is that.
        fen->PriseItemSelectionnee(index);
        EXPECT_FALSE(fen->isVisible());
        if (c.journal.isEmpty()) {
            QString const mot = Lignes(fen).empty() ? QString() : Propositions(fen).at(std::size_t(ligne));
            QString const attendu = QString::fromStdU16String(kPhrase).replace(QStringLiteral("maisn"), mot);
            EXPECT_TRUE(AttendsQue([&] { return TexteVue() == attendu; })) << TexteVue().toStdString();
            QTest::qWait(50);
            EXPECT_EQ(TexteVue(), attendu);
            EXPECT_FALSE(appli->ARecu(QStringLiteral("LanceRequeteDictionnaires")));
        } else {
            EXPECT_TRUE(appli->ARecu(c.journal)) << appli->Journal().join('\n').toStdString();
            EXPECT_TRUE(appli->ARecu(QStringLiteral("DonneFenModule 2 1")));
            EXPECT_EQ(appli->Journal().filter(QStringLiteral("LanceRequeteDictionnaires")).size(), 1);
            EXPECT_EQ(TexteVue(), QString::fromStdU16String(kPhrase));
        }
    }
}

// The fill on its own: records of sections beyond the results' count all get
// their rows; records without an engine word get none; nothing left gives the
// single disabled "Aucun résultat"; results without a point show the pop-up
// centred on the screen.
TEST_F(ZoneMotsProchesEssai, RemplissageEtCentrage)
{
    ASSERT_TRUE(Attache(kPhrase));
    QPointer<Fen> fen = OuvreSur(QStringLiteral("maisn"));
    ASSERT_NE(fen, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return fen->isVisible(); }));
    std::vector<std::shared_ptr<Dictionnaire::MotResultat>> reels;
    for (int i = 0; i < fen->DonneModele()->rowCount(); ++i)
        if (auto const *p = dynamic_cast<ItemMenuRechercheProposition const *>(fen->DonneItem(i).get()))
            reels.push_back(p->DonneResultat());
    ASSERT_FALSE(reels.empty());
    auto const sansMot = std::make_shared<Dictionnaire::MotResultat>();
    sansMot->texte = UniChaine(std::u16string(u"fantome"));
    InterfaceRovavo::OptionProposition const options = DonneOptionsPropositionsLexicales(eLangue::Francais,
                                                                                         UniChaine(u"maisn"));
    QString const aucun = QString(TraduisTexteQuorvel("Aucun résultat"));

    struct Cas {
        char const *nom;
        std::vector<SectionPropositions> sections;
        MotsResultats resultats;
        std::size_t propositions;
    } const cas[] = {
        // The sections hold every record, the results one: none is lost.
        {"plus de rangees que de resultats", {{UniChaine(), reels}, {UniChaine(), reels}},
         {reels.front()}, 2 * reels.size()},
        {"sans mot du moteur", {{UniChaine(), {sansMot, nullptr}}}, {sansMot}, 0},
        {"aucun resultat", {}, {}, 0},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        fen->AffichePropositions(UniChaine(u"maisn"), c.sections, c.resultats, options);
        std::vector<Ligne> const lignes = Lignes(fen);
        EXPECT_EQ(Propositions(fen).size(), c.propositions);
        if (c.propositions == 0) {
            EXPECT_EQ(lignes, (std::vector<Ligne>{{ItemMenuRecherche::kTypeChaine, aucun}}));
            EXPECT_FALSE(fen->DonneModele()->item(0)->flags().testFlag(Qt::ItemIsEnabled));
            EXPECT_FALSE(fen->DonneListe()->currentIndex().isValid());
            // The message chooses nothing.
            fen->PriseItemSelectionnee(fen->DonneModele()->index(0, 0));
            EXPECT_EQ(TexteVue(), QString::fromStdU16String(kPhrase));
        } else {
            ASSERT_EQ(lignes.size(), c.propositions + 2);
            EXPECT_EQ(lignes.back(), (Ligne{ItemMenuRecherche::kTypeAction, kTous}));
        }
    }

    fen->hide();
    fen->AffichePropositions(UniChaine(u"maisn"), {{UniChaine(), reels}}, reels, options);
    fen->AfficheFenetre(0, 0);
    ASSERT_TRUE(fen->isVisible());
    QRect const ecran = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(std::abs(fen->geometry().center().x() - ecran.center().x()), 2);
    EXPECT_LE(std::abs(fen->geometry().center().y() - ecran.center().y()), 2);
}

// Under a word near the bottom or the right edge the pop-up stays in the
// screen and, when it would cover the word, goes above it, 5 pixels clear.
TEST(PropositionsLexicales, PlacementDansLEcranEtHorsDuMot)
{
    QRect const ecran = QGuiApplication::primaryScreen()->availableGeometry();
    struct Cas {
        char const *nom;
        QRect mot;
        bool dessus;
    } const cas[] = {
        {"en bas", QRect(ecran.center().x(), ecran.bottom() - 20, 40, 16), true},
        {"a droite", QRect(ecran.right() - 30, ecran.center().y(), 30, 16), false},
        {"milieu", QRect(ecran.center(), QSize(40, 16)), false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        QPointer<Fen> fen = new Fen(c.mot, nullptr);
        fen->AffichePropositions(UniChaine(u"mot"), {}, {}, InterfaceRovavo::OptionProposition());
        QPoint const voulu(c.mot.left(), c.mot.bottom() + 4);
        fen->AfficheFenetre(voulu.x(), voulu.y());
        QTest::qWait(20);
        QRect const g = fen->geometry();
        EXPECT_TRUE(ecran.contains(g)) << g.x() << ',' << g.y() << ' ' << g.width() << 'x' << g.height();
        if (c.dessus) {
            EXPECT_EQ(g.bottom() + 1, c.mot.top() - 5);
        }
        EXPECT_FALSE(g.intersects(c.mot));
        delete fen.data();
    }
}

// The selections a search handles as its text: a trailing blank and two
// blanks inside (the answer's cleaned text still matches the request), a
// sentence boundary, 1,000 letters; each gives a shown pop-up, with rows or
// with its message, and replaces nothing.
TEST_F(ZoneMotsProchesEssai, SelectionsLimites)
{
    std::u16string const long1000(1000, u'a');
    ASSERT_TRUE(Attache(u"Une maisn  blanche. Elle est au bord du lac " + long1000 + u" hier."));
    QString const avant = TexteVue();
    for (QString const &selection : {QStringLiteral("maisn "), QStringLiteral("maisn  blanche"),
                                     QStringLiteral("blanche. Elle"), QString::fromStdU16String(long1000)}) {
        SCOPED_TRACE(selection.left(20).toStdString());
        QPointer<Fen> fen = OuvreSur(selection);
        ASSERT_NE(fen, nullptr);
        EXPECT_TRUE(AttendsQue([&] { return fen->isVisible(); }));
        EXPECT_FALSE(Lignes(fen).empty());
        QTest::keyClick(fen->DonneChamp(), Qt::Key_Escape);
        EXPECT_EQ(TexteVue(), avant);
    }
    // 10 KB typed into the field at once.
    QPointer<Fen> fen = OuvreSur(QStringLiteral("maisn"));
    ASSERT_NE(fen, nullptr);
    fen->DonneChamp()->setText(QString(10240, QChar(u'x')));
    Vidange();
    EXPECT_FALSE(Lignes(fen).empty());
    // Keys while the first search runs, then the zone closed while one runs:
    // nothing reaches a pop-up or a zone that went.
    Selectionne(QStringLiteral("maisn"));
    zone->AffichePropositionsLexicales();
    fen = zone->DonneFenPropositionsLexicales();
    ASSERT_NE(fen, nullptr);
    QTest::keyClick(fen, Qt::Key_Down);
    QTest::keyClick(fen, Qt::Key_Return);
    delete zone.data();
    EXPECT_TRUE(fen.isNull());
    Vidange();
}

// The bubble's question: the loupe shows when the near words add something to
// the rows' spellings, hides when they add nothing; a new question replaces
// the pending one, and a cancelled one never answers.
TEST_F(ZoneMotsProchesEssai, QuestionDeLaBulle)
{
    ASSERT_TRUE(Attache(kPhrase));
    Selectionne(QStringLiteral("maisn"));
    std::vector<int> reponses;
    auto const demande = [&](QStringList textes, int marque) {
        zone->DemandePropositionsLexicalesInfobulle([textes] { return textes; },
                                                     [&reponses, marque](bool montre) {
                                                         reponses.push_back(montre ? marque : -marque);
                                                     });
    };
    demande({QStringLiteral("<b>maison</b>")}, 1);
    Vidange();
    EXPECT_EQ(reponses, std::vector<int>{1});

    reponses.clear();
    demande({}, 3);
    demande({}, 4);
    Vidange();
    EXPECT_EQ(reponses, std::vector<int>{4});

    reponses.clear();
    demande({}, 5);
    zone->AnnuleDemandePropositionsLexicales();
    Vidange();
    EXPECT_TRUE(reponses.empty());

    // A text with no near word: nothing to add, the loupe hides.
    ASSERT_TRUE(Attache(u"Il dit xqzwvk hier."));
    reponses.clear();
    Selectionne(QStringLiteral("xqzwvk"));
    demande({QStringLiteral("<b>xqzwvk</b>")}, 2);
    Vidange();
    EXPECT_EQ(reponses, std::vector<int>{-2});
}
