// The lexical-field history bar on words of the staged lexicon: links and
// bullets, the same history given again, a current position outside the list,
// a click, the arrows that show only where links are hidden, the fade of a cut
// link and the look the program's style sheet gives it; and the lexical
// field's filter proxy, whose two roles decide which rows a view shows.

#include <memory>
#include <vector>

#include <QAbstractItemModelTester>
#include <QScrollBar>
#include <QApplication>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include "Quorvel/dictionary-works/DFiltreProxyChamp.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "Quorvel/works/BarreLiensChampsLexicaux.h"
#include "libappgui/gui/RoutinesQuorvelQtGui.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/text/GestionnaireRechercheDico.h"

namespace {

using soutien_quorvel::MoteurCorrecteur;

std::unique_ptr<InterfaceRovavo_MotResultat> Mot(char16_t const *texte)
{
    ContextePerso &contexte = *MoteurCorrecteur::Contexte();
    std::unique_ptr<InterfaceRovavoImpl> const interface(InterfaceRovavoImpl::CreeInstance(contexte));
    rdico::InterfaceRechercheDico::TableOptions options;
    options[rdico::NePasInclureFormesSpeciales] = 1;
    rdico::GestionnaireRechercheDico::ListeFormes trouvees;
    contexte.DonneGestionnaireRechercheDico().Cherche(nbk::ChaineN(texte), options, trouvees, eLangue::Francais);
    for (auto const &f : trouvees)
        if (f && f->DonneChaine() == nbk::ChaineN(texte))
            if (std::unique_ptr<InterfaceRovavo_MotResultat> mot{
                    interface->CreeMotResultatPourForme(f, 0, nbk::ChaineN(texte))})
                return mot;
    return nullptr;
}

// The words, the first ones from the lexicon, the rest copies of them.
BarreLiensChampsLexicaux::ListeMots Mots(std::size_t n)
{
    static std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> const modeles = [] {
        std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> m;
        for (char16_t const *t : {u"fichier", u"dossier", u"document", u"maison"})
            if (auto mot = Mot(t))
                m.push_back(std::move(mot));
        return m;
    }();
    BarreLiensChampsLexicaux::ListeMots mots;
    for (std::size_t i = 0; i < n && !modeles.empty(); ++i)
        mots.emplace_back(modeles[i % modeles.size()]->Clone());
    return mots;
}

int NbSeparateurs(BarreLiensChampsLexicaux const &barre)
{
    int n = 0;
    for (QPushButton const *b : barre.findChildren<QPushButton *>(QStringLiteral("BarreHistoriqueSeparateur")))
        if (!b->isHidden())
            ++n;
    return n;
}

QStringList NomsLiens(BarreLiensChampsLexicaux const &barre)
{
    QStringList noms;
    for (PushButtonAlpha const *l : barre.DonneLiens())
        noms << l->objectName();
    return noms;
}

} // namespace

TEST(BarreLiensChamps, LiensPuces)
{
    ASSERT_EQ(Mots(1).size(), 1u);
    BarreLiensChampsLexicaux barre;
    EXPECT_TRUE(barre.DonneLiens().isEmpty());
    barre.MetsHistorique(Mots(1), 0, false);
    EXPECT_EQ(NomsLiens(barre), QStringList{QStringLiteral("BarreHistoriqueLienSelectionnay")});
    EXPECT_EQ(NbSeparateurs(barre), 0);
    EXPECT_EQ(barre.DonneLiens()[0]->text(), QStringLiteral("fichier"));

    barre.MetsHistorique(Mots(4), 2, false);
    QStringList const attendus = {QStringLiteral("BarreHistoriqueLien"), QStringLiteral("BarreHistoriqueLien"),
                                  QStringLiteral("BarreHistoriqueLienSelectionnay"),
                                  QStringLiteral("BarreHistoriqueLien")};
    EXPECT_EQ(NomsLiens(barre), attendus);
    EXPECT_EQ(NbSeparateurs(barre), 3);

    // The same words at the same place: nothing rebuilt; forced: rebuilt.
    QList<PushButtonAlpha *> const avant = barre.DonneLiens();
    barre.MetsHistorique(Mots(4), 2, false);
    EXPECT_EQ(barre.DonneLiens(), avant);
    barre.MetsHistorique(Mots(4), 2, true);
    EXPECT_NE(barre.DonneLiens(), avant);
    EXPECT_EQ(NomsLiens(barre), attendus);

    // A place outside the list marks no link (the bar goes on).
    for (int position : {-1, 4, 1000}) {
        barre.MetsHistorique(Mots(4), position, false);
        EXPECT_EQ(barre.DonneLiens().size(), 4);
        EXPECT_FALSE(NomsLiens(barre).contains(QStringLiteral("BarreHistoriqueLienSelectionnay"))) << position;
    }
    barre.MetsHistorique(BarreLiensChampsLexicaux::ListeMots{}, 0, false);
    EXPECT_TRUE(barre.DonneLiens().isEmpty());
    // A word the lexicon no longer has keeps its place, without text.
    BarreLiensChampsLexicaux::ListeMots avecTrou = Mots(2);
    avecTrou.insert(avecTrou.begin() + 1, nullptr);
    barre.MetsHistorique(std::move(avecTrou), 1, false);
    ASSERT_EQ(barre.DonneLiens().size(), 3);
    EXPECT_TRUE(barre.DonneLiens()[1]->text().isEmpty());
}

TEST(BarreLiensChamps, ClicSurLeTroisiemeLien)
{
    BarreLiensChampsLexicaux barre;
    barre.resize(900, 40);
    barre.show();
    barre.MetsHistorique(Mots(4), 0, false);
    QSignalSpy espion(&barre, &BarreLiensChampsLexicaux::SignalLienCliquay);
    QTest::mouseClick(barre.DonneLiens()[2], Qt::LeftButton);
    ASSERT_EQ(espion.count(), 1);
    EXPECT_EQ(espion[0][0].toInt(), 2);
}

TEST(BarreLiensChamps, FlechesEtFondu)
{
    BarreLiensChampsLexicaux barre;
    barre.resize(1600, 40);
    barre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&barre));
    barre.MetsHistorique(Mots(2), 1, false);
    QTest::qWait(50);
    QApplication::processEvents();
    EXPECT_TRUE(barre.DonneBoutonAvance()->isHidden());
    EXPECT_TRUE(barre.DonneBoutonRecule()->isHidden());

    // Many links in a narrow bar, the first current: only ">" shows.
    barre.resize(300, 40);
    barre.MetsHistorique(Mots(30), 0, false);
    QTest::qWait(50);
    QApplication::processEvents();
    EXPECT_FALSE(barre.DonneBoutonAvance()->isHidden());
    EXPECT_TRUE(barre.DonneBoutonRecule()->isHidden());
    // A page further: both.
    barre.PriseHistoriqueAvance();
    QApplication::processEvents();
    EXPECT_FALSE(barre.DonneBoutonAvance()->isHidden());
    EXPECT_FALSE(barre.DonneBoutonRecule()->isHidden());

    // The link cut by the right edge fades to white there.
    QWidget *const vue = barre.DonneZoneDefilement()->viewport();
    QRect const rectVue(vue->mapTo(&barre, QPoint(0, 0)), vue->size());
    PushButtonAlpha *coupe = nullptr;
    QScrollBar *const defilement = barre.DonneZoneDefilement()->horizontalScrollBar();
    // Scrolled until a link (not a bullet) is cut by the right edge, well inside.
    for (int v = 0; v <= defilement->maximum() && !coupe; ++v) {
        defilement->setValue(v);
        for (PushButtonAlpha *l : barre.DonneLiens()) {
            QRect const r(l->mapTo(&barre, QPoint(0, 0)), l->size());
            if (r.left() < rectVue.right() - 20 && r.right() > rectVue.right() && r.left() > rectVue.left())
                coupe = l;
        }
    }
    ASSERT_NE(coupe, nullptr);
    QImage const image = coupe->grab().toImage();
    int const bord = rectVue.right() - coupe->mapTo(&barre, QPoint(0, 0)).x();
    ASSERT_GT(bord, 0);
    int const y = image.height() / 2;
    // Just inside the edge: nearly opaque white over the text.
    int const x = (bord - 1) * image.width() / coupe->width();
    bool blanc = true;
    for (int yy = 0; yy < image.height(); ++yy)
        blanc = blanc && image.pixelColor(x, yy).lightness() >= 235;
    EXPECT_TRUE(blanc) << x << " " << y;

    // The current link takes the theme's accent colour from the program's sheet.
    qApp->setStyleSheet(RoutinesQuorvelQtGui::FeuilleDeStyle(RoutinesQuorvelQtGui::kFeuilleGenerale, barre.font()));
    barre.MetsHistorique(Mots(3), 1, true);
    QApplication::processEvents();
    QList<PushButtonAlpha *> const liens = barre.DonneLiens();
    ASSERT_EQ(liens.size(), 3);
    liens[1]->ensurePolished();
    liens[0]->ensurePolished();
    EXPECT_EQ(liens[1]->palette().color(QPalette::ButtonText), QColor(86, 177, 233));
    EXPECT_NE(liens[0]->palette().color(QPalette::ButtonText), QColor(86, 177, 233));
    qApp->setStyleSheet(QString());
}

// ---- The filter proxy ----

TEST(FiltreProxyChamp, LesDeuxRoles)
{
    QStandardItemModel modele;
    struct Cas {
        char const *nom;
        QVariant retenu;
        QVariant montre;
        bool passe;
    };
    Cas const cas[] = {
        {"jamais ecrits", QVariant(), QVariant(), false},
        {"retenu et montre", true, true, true},
        {"retenu cache", true, false, false},
        {"non retenu montre", false, true, false},
        {"non retenu cache", false, false, false},
        {"montre seul", QVariant(), true, false},
    };
    for (Cas const &c : cas) {
        auto *const item = new QStandardItem(QString::fromUtf8(c.nom));
        if (c.retenu.isValid())
            item->setData(c.retenu, DFiltreProxyChamp::kRoleRetenu);
        if (c.montre.isValid())
            item->setData(c.montre, DFiltreProxyChamp::kRoleMontre);
        // A child that passes: refused with its parent all the same.
        auto *const enfant = new QStandardItem(QStringLiteral("enfant"));
        enfant->setData(true, DFiltreProxyChamp::kRoleRetenu);
        enfant->setData(true, DFiltreProxyChamp::kRoleMontre);
        item->appendRow(enfant);
        modele.appendRow({item, new QStandardItem(QStringLiteral("force"))});
    }
    DFiltreProxyChamp proxy;
    QAbstractItemModelTester testeur(&proxy, QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(proxy.rowCount(), 0);
    proxy.setDynamicSortFilter(true);
    proxy.setSourceModel(&modele);
    QStringList montrees;
    for (int r = 0; r < proxy.rowCount(); ++r)
        montrees << proxy.index(r, 0).data().toString();
    EXPECT_EQ(montrees, QStringList{QStringLiteral("retenu et montre")});
    EXPECT_EQ(proxy.rowCount(proxy.index(0, 0)), 1);

    // The window's walk writes the roles, then invalidates once: the view
    // shows exactly the rows whose two roles are true.
    for (int r = 0; r < modele.rowCount(); ++r) {
        modele.item(r)->setData(r % 2 == 0, DFiltreProxyChamp::kRoleRetenu);
        modele.item(r)->setData(true, DFiltreProxyChamp::kRoleMontre);
    }
    proxy.invalidate();
    QTreeView vue;
    vue.setModel(&proxy);
    EXPECT_EQ(proxy.rowCount(), 3);
    for (int r = 0; r < proxy.rowCount(); ++r)
        EXPECT_TRUE(proxy.mapToSource(proxy.index(r, 0)).row() % 2 == 0);
}
