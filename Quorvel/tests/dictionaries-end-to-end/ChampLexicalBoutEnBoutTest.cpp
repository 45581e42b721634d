// The lexical-field work as a user reaches it in the program: the
// dictionaries window opened from the command line, a frequent French word
// looked up, the lexical-field row of the works list clicked; the tree of
// senses, groups and words; a word of the cloud clicked (the page's own link)
// gives that word's field and two links in the history bar; a filter typed
// narrows the rows.

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/dictionaries/CtrlChampLexical.h"
#include "Quorvel/dictionary-works/DFiltreProxyChamp.h"
#include "Quorvel/library-window/FenDictionnaires.h"
#include "Quorvel/tests/correction-bout-en-bout/ProgrammeEnProcessus.h"
#include "Quorvel/tests/works/EvaluationScript.h"
#include "Quorvel/works/BarreLiensChampsLexicaux.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "Quorvel/works/FenChampLexical.h"
#include "Quorvel/works/FenListeOuvrages.h"
#include "Quorvel/works/MenuPlus.h"
#include "libguikit/composites/BarreDeFiltre.h"
#include "libguikit/core/DChampRecherche.h"
#include "libguikit/core/DComboBox.h"
#include "libguikit/views/DTreeView.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"
#include "libparlance/constants/ParametresPage.h"

using namespace essais_correction;
using namespace champ_lexical;
using essais_ouvrages::Evalue;

namespace {

FenDictionnaires *Fenetre()
{
    Appli *const appli = Appli::Instance();
    return appli ? dynamic_cast<FenDictionnaires *>(appli->DonneFenModule(QorvDefs::kModuleDictionnaires, false))
                 : nullptr;
}

QString Vedette(FenDictionnaires *f) { return QString(f->DonneCtrl()->DonneVedette()); }

void Tape(FenDictionnaires *f, QString const &texte)
{
    QLineEdit *const ligne = f->DonneLigneVedette();
    ligne->setFocus(Qt::OtherFocusReason);
    ligne->selectAll();
    QTest::keyClick(ligne, Qt::Key_Backspace);
    QTest::keyClicks(ligne, texte);
}

// The rows the tree shows, by kind, walked through the proxy.
struct Rangees {
    int sens = 0;
    int groupes = 0;
    int mots = 0;
    int plus = 0;
    int motsParGroupeMax = 0;
};

Rangees Compte(QAbstractItemModel const *m, QModelIndex const &parent = QModelIndex())
{
    Rangees r;
    int motsIci = 0;
    for (int i = 0; i < m->rowCount(parent); ++i) {
        QModelIndex const index = m->index(i, 0, parent);
        switch (index.data(champ_lexical::RoleChampType).toInt()) {
        case champ_lexical::kSens:
            ++r.sens;
            break;
        case champ_lexical::kGroupe:
            ++r.groupes;
            break;
        case champ_lexical::kMot:
            ++r.mots;
            ++motsIci;
            break;
        case champ_lexical::kPlus:
            ++r.plus;
            break;
        default:
            break;
        }
        Rangees const dessous = Compte(m, index);
        r.sens += dessous.sens;
        r.groupes += dessous.groupes;
        r.mots += dessous.mots;
        r.plus += dessous.plus;
        r.motsParGroupeMax = std::max(r.motsParGroupeMax, dessous.motsParGroupeMax);
    }
    r.motsParGroupeMax = std::max(r.motsParGroupeMax, motsIci);
    return r;
}

QString TexteBoule(DAfficheurHtmlAbstraitPourQuorvel *boule)
{
    if (!boule || !boule->JavascriptEstAccessible())
        return QString();
    return Evalue(boule, QStringLiteral("document.body ? document.body.innerText : ''"));
}

} // namespace

// Clicks the row of that work in the works list; false when it has none.
bool ChoisisOuvrage(FenDictionnaires *f, int type)
{
    DTreeView *const liste = f->DonneListeOuvrages()->DonneListe();
    QModelIndex rangee;
    AttendsQue([&] {
        for (int i = 0; i < liste->model()->rowCount(); ++i) {
            QModelIndex const index = liste->model()->index(i, 0);
            if (static_cast<int>(index.data(Qt::UserRole + 4).value<QorvDefs::eTypeDictionnaire>()) == type)
                rangee = index;
        }
        return rangee.isValid();
    });
    if (!rangee.isValid())
        return false;
    liste->scrollTo(rangee);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::NoModifier, liste->visualRect(rangee).center());
    return true;
}

class ChampLexicalBoutEnBout : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The window keeps its last page for the next start: the definitions,
        // as the other cases expect.
        if (FenDictionnaires *f = Fenetre()) {
            if (ChoisisOuvrage(f, QorvDefs::kDicoDefinitions))
                AttendsQue([&] { return f->DonneVueCourante() == f->DonneVue(QorvDefs::kDicoDefinitions); });
            f->close();
        }
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
};

TEST_F(ChampLexicalBoutEnBout, ArbreNuageHistoriqueEtFiltre)
{
    ExecuteLigne({QStringLiteral("-d"), QStringLiteral("-l"), QStringLiteral("fr")});
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->isVisible(); }));
    auto *const vue = dynamic_cast<FenChampLexical *>(f->DonneVue(QorvDefs::kDicoChampLexical));
    ASSERT_NE(vue, nullptr) << "the lexical field has a view of its own";
    f->activateWindow();
    Tape(f, QStringLiteral("fichier"));
    QTest::keyClick(f->DonneLigneVedette(), Qt::Key_Return);
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("fichier"); })) << Vedette(f).toStdString();

    // The user clicks the lexical-field row of the works list.
    ASSERT_TRUE(ChoisisOuvrage(f, QorvDefs::kDicoChampLexical));
    ASSERT_TRUE(AttendsQue([&] { return f->DonneVueCourante() == vue; }));

    // The tree of groups and words, at most five words shown per group.
    ASSERT_TRUE(AttendsQue([&] { return Compte(vue->DonneVue()->model()).mots > 0; }));
    Rangees const avant = Compte(vue->DonneVue()->model());
    EXPECT_GT(avant.groupes, 0);
    EXPECT_LE(avant.motsParGroupeMax, champ_lexical::kPremiers + 1);
    EXPECT_TRUE(vue->DonneTexteCompteur().isEmpty());

    // A group with more than six words shows five and its more row; clicking
    // that row shows them all.
    {
        QAbstractItemModel *const m = vue->DonneVue()->model();
        QModelIndex plus;
        std::function<void(QModelIndex const &)> cherche = [&](QModelIndex const &parent) {
            for (int i = 0; i < m->rowCount(parent) && !plus.isValid(); ++i) {
                QModelIndex const index = m->index(i, 0, parent);
                if (index.data(champ_lexical::RoleChampType).toInt() == champ_lexical::kPlus)
                    plus = index;
                cherche(index);
            }
        };
        cherche(QModelIndex());
        if (plus.isValid()) {
            QModelIndex const groupe = plus.parent();
            EXPECT_EQ(m->rowCount(groupe), champ_lexical::kPremiers + 1);
            EXPECT_TRUE(plus.data().toString().contains(QStringLiteral("autres"))) << plus.data().toString().toStdString();
            vue->DonneVue()->scrollTo(plus);
            QTest::mouseClick(vue->DonneVue()->viewport(), Qt::LeftButton, Qt::NoModifier,
                              vue->DonneVue()->visualRect(plus).center());
            QPersistentModelIndex const groupePersistant(groupe);
            ASSERT_TRUE(AttendsQue([&] { return m->rowCount(groupePersistant) > champ_lexical::kPremiers + 1; }));
            QModelIndex const dernier = m->index(m->rowCount(groupePersistant) - 1, 0, groupePersistant);
            EXPECT_TRUE(dernier.data().toString().contains(QStringLiteral("premiers"))) << dernier.data().toString().toStdString();
        }
    }

    // The small cloud shows the field; the user clicks one of its words.
    DAfficheurHtmlAbstraitPourQuorvel *const boule = vue->DonneMiniBoule();
    ASSERT_NE(boule, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return !TexteBoule(boule).trimmed().isEmpty(); }, 30000));
    QString const clique = Evalue(
        boule, QStringLiteral("(function(){var l=Array.prototype.filter.call(document.querySelectorAll('a'),"
                              "function(a){return (a.getAttribute('href')||'').indexOf('fragment')>=0"
                              " && a.textContent.trim().length>0 && a.textContent.trim()!=='fichier';});"
                              "if(!l.length)return '';var t=l[0].textContent.trim();l[0].click();return t;})()"));
    ASSERT_FALSE(clique.isEmpty()) << TexteBoule(boule).left(500).toStdString();
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) != QStringLiteral("fichier"); }, 30000))
        << clique.toStdString() << " " << Vedette(f).toStdString();
    ASSERT_TRUE(AttendsQue([&] { return vue->DonneBarreMiniBoule()->DonneLiens().size() == 2; }, 10000))
        << vue->DonneBarreMiniBoule()->DonneLiens().size();
    QList<PushButtonAlpha *> const liens = vue->DonneBarreMiniBoule()->DonneLiens();
    EXPECT_EQ(liens[0]->text(), QStringLiteral("fichier"));
    EXPECT_EQ(liens[1]->objectName(), QStringLiteral("BarreHistoriqueLienSelectionnay"));
    EXPECT_EQ(liens[0]->objectName(), QStringLiteral("BarreHistoriqueLien"));
    ASSERT_TRUE(AttendsQue([&] { return Compte(vue->DonneVue()->model()).mots > 0; }));

    // Back through the first link: the first word again.
    QTest::mouseClick(liens[0], Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("fichier"); }, 30000)) << Vedette(f).toStdString();
    ASSERT_TRUE(AttendsQue([&] { return Compte(vue->DonneVue()->model()).mots > 0; }));

    // A filter typed in the bar narrows the rows and shows the count.
    int const motsSansFiltre = vue->DonneNbPassants();
    DChampRecherche *const champ = vue->DonneBarreFiltre()->PreteComboDeRecherche();
    ASSERT_NE(champ, nullptr);
    champ->lineEdit()->setFocus();
    QTest::keyClicks(champ->lineEdit(), QStringLiteral("re"));
    ASSERT_TRUE(AttendsQue([&] { return !vue->DonneTexteCompteur().isEmpty(); }, 5000));
    EXPECT_LT(vue->DonneNbPassants(), motsSansFiltre);
    EXPECT_TRUE(vue->DonneTexteCompteur().contains(QString::number(vue->DonneNbPassants())))
        << vue->DonneTexteCompteur().toStdString();
    Rangees const apres = Compte(vue->DonneVue()->model());
    EXPECT_LT(apres.mots, avant.mots + 1);
}

// The tool's command line opens the dictionaries window on the word's lexical
// field.
TEST_F(ChampLexicalBoutEnBout, OuvertParLaLigneDeCommandes)
{
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("D_ChampLexical"), QStringLiteral("-c"), QStringLiteral("fichier"),
                  QStringLiteral("-l"), QStringLiteral("fr")});
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->isVisible() && Vedette(f) == QStringLiteral("fichier"); }))
        << Vedette(f).toStdString();
    auto *const vue = dynamic_cast<FenChampLexical *>(f->DonneVue(QorvDefs::kDicoChampLexical));
    ASSERT_NE(vue, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->DonneVueCourante() == vue; }));
    ASSERT_TRUE(AttendsQue([&] { return Compte(vue->DonneVue()->model()).mots > 0; }));
}

// The tree's keys as a user presses them: Down goes from word to word and
// through a folded group's more row, unfolding it; Alt+Down and Alt+Up jump
// from group to group, Alt+Up on the first group staying, Alt+Down on the last
// going to its first word; Left folds a group, Right unfolds it.
TEST_F(ChampLexicalBoutEnBout, LesTouchesDeLArbre)
{
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("D_ChampLexical"), QStringLiteral("-c"), QStringLiteral("fichier"),
                  QStringLiteral("-l"), QStringLiteral("fr")});
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->isVisible() && Vedette(f) == QStringLiteral("fichier"); }));
    auto *const vue = dynamic_cast<FenChampLexical *>(f->DonneVue(QorvDefs::kDicoChampLexical));
    ASSERT_NE(vue, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->DonneVueCourante() == vue; }));
    ASSERT_TRUE(AttendsQue([&] { return Compte(vue->DonneVue()->model()).mots > 0; }));
    DTreeView *const arbre = vue->DonneVue();
    QAbstractItemModel *const m = arbre->model();
    auto const type = [](QModelIndex const &i) { return i.siblingAtColumn(0).data(RoleChampType).toInt(); };
    auto const groupeDe = [&](QModelIndex i) {
        i = i.siblingAtColumn(0);
        while (i.isValid() && type(i) != kGroupe)
            i = i.parent();
        return QPersistentModelIndex(i);
    };
    std::vector<QPersistentModelIndex> groupes;
    std::function<void(QModelIndex const &)> parcours = [&](QModelIndex const &parent) {
        for (int r = 0; r < m->rowCount(parent); ++r) {
            QModelIndex const i = m->index(r, 0, parent);
            if (type(i) == kGroupe)
                groupes.emplace_back(i);
            else if (type(i) == kSens)
                parcours(i);
        }
    };
    parcours(QModelIndex());
    ASSERT_GE(groupes.size(), 2u);
    arbre->setFocus(Qt::OtherFocusReason);

    // Alt+Up on the first group stays; Alt+Down moves to the next group's first word.
    arbre->setCurrentIndex(m->index(0, 0, groupes.front()));
    QTest::keyClick(arbre, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(groupeDe(arbre->currentIndex()), groupes.front());
    QTest::keyClick(arbre, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(groupeDe(arbre->currentIndex()), groupes[1]);
    EXPECT_EQ(arbre->currentIndex().row(), 0);
    EXPECT_EQ(type(arbre->currentIndex()), kMot);
    QTest::keyClick(arbre, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(groupeDe(arbre->currentIndex()), groupes.front());
    // Alt+Down on the last group: its first word.
    arbre->setCurrentIndex(m->index(m->rowCount(groupes.back()) - 1, 0, groupes.back()));
    QTest::keyClick(arbre, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(groupeDe(arbre->currentIndex()), groupes.back());
    EXPECT_EQ(arbre->currentIndex().row(), 0);

    // Down from the last word shown of a folded group goes through its more
    // row: the group unfolds and the next word is its sixth.
    auto const plie = std::find_if(groupes.begin(), groupes.end(), [&](QPersistentModelIndex const &g) {
        int const n = m->rowCount(g);
        return n > 0 && type(m->index(n - 1, 0, g)) == kPlus;
    });
    if (plie != groupes.end()) {
        QPersistentModelIndex const g = *plie;
        int const montres = m->rowCount(g) - 1;
        arbre->setCurrentIndex(m->index(montres - 1, 0, g));
        QTest::keyClick(arbre, Qt::Key_Down);
        EXPECT_GT(m->rowCount(g) - 1, montres) << "the group unfolded";
        EXPECT_EQ(groupeDe(arbre->currentIndex()), g);
        EXPECT_EQ(arbre->currentIndex().row(), montres);
        EXPECT_EQ(type(arbre->currentIndex()), kMot);
    }
    // Plain Down and Up from word to word, never stopping on a heading.
    arbre->setCurrentIndex(m->index(0, 0, groupes.front()));
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(arbre, Qt::Key_Down);
        EXPECT_EQ(type(arbre->currentIndex()), kMot) << i;
    }
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(arbre, Qt::Key_Up);
        EXPECT_EQ(type(arbre->currentIndex()), kMot) << i;
    }
    // Left folds the current heading, Right unfolds it.
    arbre->setCurrentIndex(groupes.front());
    QTest::keyClick(arbre, Qt::Key_Left);
    EXPECT_FALSE(arbre->isExpanded(groupes.front()));
    QTest::keyClick(arbre, Qt::Key_Right);
    EXPECT_TRUE(arbre->isExpanded(groupes.front()));

    // The window's refresh gives the focus to the tree when it shows rows, and
    // leaves it where it was when a filter emptied it.
    QLineEdit *const ligne = vue->DonneBarreFiltre()->PreteComboDeRecherche()->lineEdit();
    ligne->setFocus(Qt::OtherFocusReason);
    vue->MetsFocus(Qt::ActiveWindowFocusReason);
    EXPECT_EQ(f->focusWidget(), arbre);
    ligne->setText(QStringLiteral("zzzzzzzzzz"));
    ASSERT_TRUE(AttendsQue([&] { return vue->DonneProxy()->rowCount() == 0; }))
        << vue->DonneProxy()->rowCount();
    ligne->setFocus(Qt::OtherFocusReason);
    QWidget *const avant = f->focusWidget();
    vue->MetsFocus(Qt::ActiveWindowFocusReason);
    EXPECT_EQ(f->focusWidget(), avant);
    EXPECT_NE(f->focusWidget(), arbre);
    ligne->clear();
    ASSERT_TRUE(AttendsQue([&] { return vue->DonneProxy()->rowCount() > 0; }));
}

// The large cloud's "+" menu: a link with the button's place opens it under
// the button with the senses and the current sense's groups; a link that
// lacks a value, or gives text, a negative or a huge number, opens nothing;
// choosing another sense lists its groups with all of them current.
TEST_F(ChampLexicalBoutEnBout, LeMenuPlusDuGrandNuage)
{
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("D_ChampLexical"), QStringLiteral("-c"), QStringLiteral("fichier"),
                  QStringLiteral("-l"), QStringLiteral("fr")});
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->isVisible() && Vedette(f) == QStringLiteral("fichier"); }));
    auto *const vue = dynamic_cast<FenChampLexical *>(f->DonneVue(QorvDefs::kDicoChampLexical));
    ASSERT_NE(vue, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->DonneVueCourante() == vue; }));
    ASSERT_TRUE(AttendsQue([&] { return Compte(vue->DonneVue()->model()).mots > 0; }));
    CtrlChampLexical *const ctrl = vue->DonneCtrl();
    ASSERT_NE(ctrl, nullptr);
    MenuPlus *const menu = vue->DonneMenuPlus();
    ASSERT_NE(menu, nullptr);
    auto const lien = [](char const *x, char const *y, char const *l, char const *h) {
        ParametresLien p{{"action", "29"}};
        for (auto const &[cle, valeur] : {std::pair{"coordonnayX", x}, std::pair{"coordonnayY", y},
                                          std::pair{"largeur", l}, std::pair{"hauteur", h}})
            if (valeur)
                p[cle] = valeur;
        return p;
    };
    struct Cas {
        char const *nom;
        ParametresLien parametres;
    };
    std::string const grand(20, '9');
    Cas const refuses[] = {{"sans hauteur", lien("100", "40", "30", nullptr)},
                           {"texte", lien("cent", "40", "30", "20")},
                           {"négatif", lien("100", "-40", "30", "20")},
                           {"énorme", lien(grand.c_str(), "40", "30", "20")},
                           {"vide", lien("", "40", "30", "20")}};
    for (Cas const &c : refuses) {
        EXPECT_TRUE(vue->TraiteLienInterne(ctrl, kActionBoutonPlus, c.parametres, nullptr)) << c.nom;
        EXPECT_FALSE(menu->isVisible()) << c.nom;
    }
    EXPECT_TRUE(vue->TraiteLienInterne(ctrl, kActionBoutonPlus, lien("100", "40", "30", "20"), nullptr));
    ASSERT_TRUE(menu->isVisible());
    std::vector<UniChaine> const sens = ctrl->DonneLibellesSens();
    DComboBox *const comboSens = vue->DonneComboSensMenu();
    DComboBox *const comboCategories = vue->DonneComboCategoriesMenu();
    EXPECT_EQ(comboSens->count(), static_cast<int>(std::count_if(sens.begin(), sens.end(), [](UniChaine const &t) {
                  return !t.EstVide();
              })));
    // A headword whose only sense has no title offers no sense row.
    EXPECT_EQ(comboSens->currentIndex(), comboSens->count() > 0 ? ctrl->IndexSelectionSens : -1);
    EXPECT_EQ(comboSens->isVisibleTo(menu), comboSens->count() > 0);
    ASSERT_GE(comboCategories->count(), 1);
    EXPECT_EQ(comboCategories->itemText(0), QStringLiteral("Toutes les catégories"));
    EXPECT_EQ(comboCategories->currentIndex(), ctrl->IndexFiltreCategorie);
    // Centred under the button, unless the screen's edge keeps it in.
    QWidget *const nuage = vue->DonneGrandeBoule()->PreteMoiEnWidget();
    QPoint const centre = nuage->mapToGlobal(QPoint(115, 50));
    QRect const ecran = nuage->screen()->availableGeometry();
    if (centre.x() - menu->width() / 2 >= ecran.left() && centre.x() + menu->width() / 2 < ecran.right() &&
        centre.y() + 20 + menu->height() < ecran.bottom()) {
        EXPECT_EQ(menu->pos(), QPoint(centre.x() - menu->width() / 2, centre.y() + 20));
    }
    EXPECT_TRUE(ecran.contains(menu->pos()));
    // Choosing a category, then another sense: its groups, all current.
    if (comboCategories->count() > 1) {
        comboCategories->setCurrentIndex(1);
        EXPECT_EQ(ctrl->IndexFiltreCategorie, 1);
    }
    if (comboSens->count() > 1) {
        int const autre = comboSens->currentIndex() == 0 ? 1 : 0;
        comboSens->setCurrentIndex(autre);
        EXPECT_EQ(ctrl->IndexSelectionSens, autre);
        EXPECT_EQ(ctrl->IndexFiltreCategorie, 0);
        EXPECT_EQ(comboCategories->currentIndex(), 0);
        // The current one again changes nothing.
        comboSens->setCurrentIndex(autre);
        EXPECT_EQ(ctrl->IndexSelectionSens, autre);
    }
    menu->close();
}

// A word of the field double-clicked becomes the headword and the window stays
// in the lexical field; with Ctrl held, the word opens in the definitions.
TEST_F(ChampLexicalBoutEnBout, DoubleClicSurUnMotDuChamp)
{
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("D_ChampLexical"), QStringLiteral("-c"), QStringLiteral("fichier"),
                  QStringLiteral("-l"), QStringLiteral("fr")});
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->isVisible() && Vedette(f) == QStringLiteral("fichier"); }))
        << Vedette(f).toStdString();
    auto *const vue = dynamic_cast<FenChampLexical *>(f->DonneVue(QorvDefs::kDicoChampLexical));
    ASSERT_NE(vue, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->DonneVueCourante() == vue; }));
    ASSERT_TRUE(AttendsQue([&] { return Compte(vue->DonneVue()->model()).mots > 0; }));

    // The first word row of the tree whose text is a single word other than
    // the headword.
    auto const premierMot = [&](QString const &sauf) {
        QAbstractItemModel *const m = vue->DonneVue()->model();
        QModelIndex trouve;
        std::function<void(QModelIndex const &)> cherche = [&](QModelIndex const &parent) {
            for (int i = 0; i < m->rowCount(parent) && !trouve.isValid(); ++i) {
                QModelIndex const index = m->index(i, 0, parent);
                QString const texte = index.data().toString().trimmed();
                if (index.data(champ_lexical::RoleChampType).toInt() == champ_lexical::kMot && !texte.isEmpty() &&
                    !texte.contains(u' ') && texte != sauf)
                    trouve = index;
                vue->DonneVue()->expand(index);
                cherche(index);
            }
        };
        cherche(QModelIndex());
        return trouve;
    };
    auto const doubleClic = [&](QModelIndex const &index, Qt::KeyboardModifiers touches) {
        vue->DonneVue()->scrollTo(index);
        QPoint const centre = vue->DonneVue()->visualRect(index).center();
        QTest::mouseClick(vue->DonneVue()->viewport(), Qt::LeftButton, touches, centre);
        QTest::mouseDClick(vue->DonneVue()->viewport(), Qt::LeftButton, touches, centre);
    };

    QModelIndex const cible = premierMot(QStringLiteral("fichier"));
    ASSERT_TRUE(cible.isValid());
    QString const mot = cible.data().toString().trimmed();
    doubleClic(cible, Qt::NoModifier);
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == mot; }, 30000)) << Vedette(f).toStdString() << " " << mot.toStdString();
    EXPECT_EQ(f->DonneVueCourante(), vue);

    ASSERT_TRUE(AttendsQue([&] { return Compte(vue->DonneVue()->model()).mots > 0; }));
    QModelIndex const autre = premierMot(mot);
    ASSERT_TRUE(autre.isValid());
    QString const motAutre = autre.data().toString().trimmed();
    doubleClic(autre, Qt::ControlModifier);
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == motAutre; }, 30000))
        << Vedette(f).toStdString() << " " << motAutre.toStdString();
    EXPECT_TRUE(AttendsQue([&] { return f->DonneVueCourante() == f->DonneVue(QorvDefs::kDicoDefinitions); }));
}

// A group the user folded stays folded after going to another word and back;
// the groups left open stay open.
TEST_F(ChampLexicalBoutEnBout, RetourRetablitLesGroupesReplies)
{
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("D_ChampLexical"), QStringLiteral("-c"), QStringLiteral("fichier"),
                  QStringLiteral("-l"), QStringLiteral("fr")});
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->isVisible() && Vedette(f) == QStringLiteral("fichier"); }));
    auto *const vue = dynamic_cast<FenChampLexical *>(f->DonneVue(QorvDefs::kDicoChampLexical));
    ASSERT_NE(vue, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->DonneVueCourante() == vue; }));
    ASSERT_TRUE(AttendsQue([&] { return Compte(vue->DonneVue()->model()).mots > 0; }));
    DTreeView *const arbre = vue->DonneVue();
    // The groups' headings in the tree's order, with their folding.
    auto const groupes = [&] {
        std::vector<std::pair<std::string, bool>> liste;
        QAbstractItemModel *const m = arbre->model();
        std::function<void(QModelIndex const &)> parcours = [&](QModelIndex const &parent) {
            for (int i = 0; i < m->rowCount(parent); ++i) {
                QModelIndex const index = m->index(i, 0, parent);
                int const type = index.data(champ_lexical::RoleChampType).toInt();
                if (type == champ_lexical::kGroupe)
                    liste.emplace_back(index.data(champ_lexical::RoleChampModele).toString().toStdString(),
                                       arbre->isExpanded(index));
                if (type == champ_lexical::kSens || type == champ_lexical::kGroupe)
                    parcours(index);
            }
        };
        parcours(QModelIndex());
        return liste;
    };
    auto const indexGroupe = [&](int rang) {
        QAbstractItemModel *const m = arbre->model();
        QModelIndex trouve;
        int n = 0;
        std::function<void(QModelIndex const &)> parcours = [&](QModelIndex const &parent) {
            for (int i = 0; i < m->rowCount(parent) && !trouve.isValid(); ++i) {
                QModelIndex const index = m->index(i, 0, parent);
                int const type = index.data(champ_lexical::RoleChampType).toInt();
                if (type == champ_lexical::kGroupe && n++ == rang)
                    trouve = index;
                else if (type == champ_lexical::kSens)
                    parcours(index);
            }
        };
        parcours(QModelIndex());
        return trouve;
    };
    std::vector<std::pair<std::string, bool>> const ouverts = groupes();
    ASSERT_GE(ouverts.size(), 2u);
    for (auto const &[titre, deplie] : ouverts)
        EXPECT_TRUE(deplie) << titre;

    // The user folds the second group with Left on its heading.
    QModelIndex const deuxieme = indexGroupe(1);
    ASSERT_TRUE(deuxieme.isValid());
    arbre->setFocus(Qt::OtherFocusReason);
    arbre->setCurrentIndex(deuxieme);
    QTest::keyClick(arbre, Qt::Key_Left);
    ASSERT_FALSE(arbre->isExpanded(deuxieme));
    std::vector<std::pair<std::string, bool>> attendus = ouverts;
    attendus[1].second = false;
    ASSERT_EQ(groupes(), attendus);

    // Another word by a double click on one of the first group's words, then Back.
    QModelIndex const premier = indexGroupe(0);
    QModelIndex mot;
    for (int i = 0; i < arbre->model()->rowCount(premier) && !mot.isValid(); ++i) {
        QModelIndex const index = arbre->model()->index(i, 0, premier);
        QString const texte = index.data().toString().trimmed();
        if (index.data(champ_lexical::RoleChampType).toInt() == champ_lexical::kMot && !texte.contains(u' ') &&
            texte != QStringLiteral("fichier"))
            mot = index;
    }
    ASSERT_TRUE(mot.isValid());
    QString const autre = mot.data().toString().trimmed();
    arbre->scrollTo(mot);
    QPoint const centre = arbre->visualRect(mot).center();
    QTest::mouseClick(arbre->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(arbre->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == autre; }, 30000)) << Vedette(f).toStdString();
    ASSERT_TRUE(AttendsQue([&] { return f->DonneVueCourante() == vue && Compte(arbre->model()).mots > 0; }));
    QTest::mouseClick(f->DonneBoutonPrecedent(), Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("fichier"); }, 30000)) << Vedette(f).toStdString();
    ASSERT_TRUE(AttendsQue([&] { return f->DonneVueCourante() == vue && groupes().size() == ouverts.size(); }));
    EXPECT_EQ(groupes(), attendus);
}

// The same work on an English word: "file" shows its groups from the English
// corpora, each cut to five words with a more row, its cloud page, and a
// filter that narrows the rows and counts them.
TEST_F(ChampLexicalBoutEnBout, LeChampLexicalDUnMotAnglais)
{
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("D_ChampLexical"), QStringLiteral("-c"), QStringLiteral("file"),
                  QStringLiteral("-l"), QStringLiteral("en")});
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->isVisible() && Vedette(f) == QStringLiteral("file"); }))
        << Vedette(f).toStdString();
    auto *const vue = dynamic_cast<FenChampLexical *>(f->DonneVue(QorvDefs::kDicoChampLexical));
    ASSERT_NE(vue, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->DonneVueCourante() == vue; }));
    ASSERT_TRUE(AttendsQue([&] { return Compte(vue->DonneVue()->model()).mots > 0; }, 30000));
    Rangees const avant = Compte(vue->DonneVue()->model());
    EXPECT_GT(avant.groupes, 0);
    EXPECT_LE(avant.motsParGroupeMax, champ_lexical::kPremiers);
    EXPECT_GT(avant.plus, 0) << "no group of file is longer than five words";
    DAfficheurHtmlAbstraitPourQuorvel *const boule = vue->DonneMiniBoule();
    ASSERT_NE(boule, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return !TexteBoule(boule).trimmed().isEmpty(); }, 30000));

    int const sansFiltre = vue->DonneNbPassants();
    DChampRecherche *const champ = vue->DonneBarreFiltre()->PreteComboDeRecherche();
    ASSERT_NE(champ, nullptr);
    champ->lineEdit()->setFocus();
    QTest::keyClicks(champ->lineEdit(), QStringLiteral("ing"));
    ASSERT_TRUE(AttendsQue([&] { return !vue->DonneTexteCompteur().isEmpty(); }, 5000));
    EXPECT_LT(vue->DonneNbPassants(), sansFiltre);
    EXPECT_TRUE(vue->DonneTexteCompteur().contains(QString::number(vue->DonneNbPassants())))
        << vue->DonneTexteCompteur().toStdString();
    champ->lineEdit()->clear();
}
