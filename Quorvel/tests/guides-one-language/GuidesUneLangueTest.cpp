// The guides window of an installation holding the French module only: no
// language buttons, no languages menu, nothing of the other language in the
// article's context menu or the search popup, and every way to the missing
// language refused.

#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTreeView>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/guides-favourites/FenGuides.h"
#include "Quorvel/shell-windows/DMenuAvecOuvrages.h"
#include "Quorvel/shell-windows/DMenuOuvrageMinimale.h"
#include "Quorvel/tests/correction-bout-en-bout/ProgrammeEnProcessus.h"
#include "Quorvel/tests/guides-end-to-end/AttenteGuides.h"
#include "Quorvel/works/ListeResultatGuideDelegay.h"
#include "libguikit/core/DComboJetonable.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "libparlance/personal/PrefsLing.h"

using namespace essais_correction;
using namespace essais_guides;

namespace {

using ResultatPtr = std::shared_ptr<RechercheGuidesPropositions::Resultat>;

QString Titre(NoeudGuide const *n)
{
    UniChaine t = n->Titre();
    return QString(t.NettoieHTML());
}

class GuidesUneLangue : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(Appli::Instance(), nullptr);
        ContextePerso const &contexte = *Appli::Instance()->DonneContextePerso();
        ASSERT_FALSE(contexte.DonnePrefs().DonneEstMultilingue()) << "the installation should hold French only";
        ASSERT_EQ(ArborescenceGuide::DonneArborescence(eLangue::Anglais), nullptr);
        ASSERT_NE(ArborescenceGuide::DonneArborescence(eLangue::Francais), nullptr);
        // The user's way in: the command line's guides switch.
        ExecuteLigne({QStringLiteral("-o"), QStringLiteral("guides")});
        IdArticle const retenu = DonneIdentArticleGuide(0, eLangue::Invalide);
        ASSERT_EQ(retenu.langue, eLangue::Francais);
        NoeudGuide const *n = ArborescenceGuide::DonneNoeudGuide(contexte, retenu);
        ASSERT_NE(n, nullptr);
        titre = Titre(n);
        f = AttendsArticle(titre);
        ASSERT_NE(f, nullptr);
        menus = f->DonneBarreTitre() ? f->DonneBarreTitre()->DonneMenuBar() : nullptr;
        ASSERT_NE(menus, nullptr);
    }
    void TearDown() override
    {
        if (FenGuides *g = Guides())
            g->close();
        ProgrammeEnProcessus::FermeTout();
    }

    // The window still on the French article it opened with.
    void ResteSurLArticle()
    {
        EXPECT_EQ(f->DonneLangue(), eLangue::Francais);
        EXPECT_EQ(f->DonneCtrlGuides().DonneLangue(), eLangue::Francais);
        EXPECT_TRUE(f->windowTitle().startsWith(titre + QStringLiteral(" – "))) << f->windowTitle().toStdString();
        EXPECT_TRUE(TexteArticle(f).contains(titre));
    }

    FenGuides *f = nullptr;
    DMenuAvecOuvrages *menus = nullptr;
    QString titre;
};

// What the user sees of the languages: no buttons, no languages menu kept,
// and the article's context menu starting with its separator.
TEST_F(GuidesUneLangue, RienDeLAutreLangueALEcran)
{
    EXPECT_TRUE(f->DonneBasculeLangue()->isHidden());
    EXPECT_FALSE(f->DonneBasculeLangue()->isVisible());
    EXPECT_EQ(f->DonneMenuLangues(), nullptr);

    QMenu *contextuel = f->DonneMenuContextuel();
    ASSERT_NE(contextuel, nullptr);
    QList<QAction *> const actions = contextuel->actions();
    ASSERT_FALSE(actions.isEmpty());
    EXPECT_TRUE(actions.first()->isSeparator());
    for (QAction *a : actions)
        EXPECT_NE(a->text(), QStringLiteral("Afficher le contenu dans l’autre langue"));
    if (QAction *autre = menus->DonneAction(206))
        EXPECT_FALSE(actions.contains(autre));
    // The find, copy and paste commands are there all the same, in order.
    QList<QAction *> commandes;
    for (int id : {419, 420, 421, 417, 418})
        commandes << menus->DonneAction(id);
    QList<QAction *> vues;
    for (QAction *a : actions)
        if (commandes.contains(a))
            vues << a;
    EXPECT_EQ(vues, commandes);
}

// The language actions of the menu bar: the window leaves them as they are.
TEST_F(GuidesUneLangue, LesActionsDeLangueNeChangentPas)
{
    using Etat = std::tuple<bool, bool, bool>;
    auto etats = [this] {
        std::map<int, Etat> e;
        for (int id : {203, 204, 205, 206})
            if (QAction *a = menus->DonneAction(id))
                e[id] = Etat{a->isVisible(), a->isCheckable(), a->isChecked()};
        return e;
    };
    auto const avant = etats();
    f->MetsAJourActionsLangue();
    EXPECT_EQ(etats(), avant);
}

// The toggle command, a switch asked by the program and an English article
// asked by a link or the command line all leave the French article shown.
TEST_F(GuidesUneLangue, LAutreLangueEstRefusee)
{
    f->PriseActionMenu(206);
    ResteSurLArticle();
    f->ChangeLangue(eLangue::Anglais, false);
    ResteSurLArticle();
    f->ChangeLangue(eLangue::Anglais, true);
    ResteSurLArticle();
    Appli::Instance()->OuvreGuidesSurArticle(IdArticle(eLangue::Anglais, 503).Encode(), 0, UniChaine());
    QTest::qWait(200);
    ResteSurLArticle();
    Appli::Instance()->OuvreGuides(6, UniChaine(), eLangue::Anglais, 0, nullptr);
    QTest::qWait(200);
    EXPECT_EQ(f->DonneLangue(), eLangue::Francais);
}

// Typed in the search field, a word shows the French results only: no row
// leads to the other language, and Return opens the first.
TEST_F(GuidesUneLangue, LaRechercheNOffreQueLeFrancais)
{
    QLineEdit *champ = f->DonneChampRecherche()->lineEdit();
    ASSERT_NE(champ, nullptr);
    champ->setFocus();
    QTest::keyClicks(champ, QStringLiteral("guillemets"));
    ASSERT_TRUE(AttendsQue([&] { return f->DonneListeRecherche()->isVisible(); }));
    QAbstractItemModel *popup = f->DonneListeRecherche()->model();
    bool trouve = false;
    for (int i = 0; i < popup->rowCount(); ++i) {
        QVariant const v = popup->index(i, 0).data(Qt::UserRole);
        EXPECT_NE(v.metaType(), QMetaType::fromType<LienLangueSeconde>()) << "row " << i;
        if (v.metaType() == QMetaType::fromType<ResultatPtr>() &&
            QString(v.value<ResultatPtr>()->titreLong).contains(QStringLiteral("guillemets")))
            trouve = true;
    }
    EXPECT_TRUE(trouve);
    EXPECT_TRUE(f->DonneResultatsAutreLangue().empty());
    QTest::keyClick(champ, Qt::Key_Return);
    EXPECT_NE(AttendsArticle(QStringLiteral("Les guillemets")), nullptr);
    EXPECT_EQ(f->DonneLangue(), eLangue::Francais);
}

} // namespace
