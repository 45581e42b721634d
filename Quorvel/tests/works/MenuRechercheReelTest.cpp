// The search-as-you-type menu on the engine of the staged modules: the French
// proposals for a typed beginning become proposal rows beside a title, an
// action and a language switch; a list view paints them offscreen without a
// single Qt warning, and the row the user chooses gives back its item, its
// type and the engine word behind it.

#include <gtest/gtest.h>

#include <list>
#include <memory>

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QListView>
#include <QStandardItemModel>

#include "Quorvel/dictionaries/MotResultatDictionnaire.h"
#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "Quorvel/works/ItemMenuRecherche.h"
#include "Quorvel/works/LignesBalisees.h"
#include "Quorvel/works/ListeResultatGuideDelegay.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/ContextePersoImpl.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"

namespace {

// Shared by the handler and both tests, since a Qt message handler is a plain function that can
// capture nothing. Each test empties the list just before it installs the handler, so messages
// from building its model, or from the other test, do not count.
QStringList avertissements;
QtMessageHandler precedent = nullptr;

// Collects warnings, critical and fatal messages, and lets debug and info messages through
// uncounted. Every message is still forwarded to the handler that was in place before, if there
// was one, so the test log loses nothing.
void Ecoute(QtMsgType type, QMessageLogContext const &contexte, QString const &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        avertissements << message;
    if (precedent)
        precedent(type, contexte, message);
}

// The record a proposal row shows, built as the search as you type builds it.
std::shared_ptr<Dictionnaire::MotResultat> Enregistrement(InterfaceRovavo &interface, InterfaceRovavo_MotResultat *mot)
{
    return std::shared_ptr<Dictionnaire::MotResultat>(
        CreeMotResultatDictionnaire(interface, mot, false, true, eLangue::Francais));
}

// Loads the engine once for the whole suite, because the context and the load result are static.
// Each test creates its own interface on that shared context.
class MenuRechercheReel : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The application folder becomes the one holding the program named by QUORVEL_PROGRAMME,
        // not that of the test binary. It is set before the engine is initialised.
        QString const bin = QFileInfo(QStringLiteral(QUORVEL_PROGRAMME)).absolutePath();
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(bin));
        // Ownership leaves the smart pointer here, so the suite holds a raw pointer until
        // TearDownTestSuite deletes it.
        contexte = libparlance::AlloueContextePerso().release();
        InitLocaleLibparlance(*contexte->DonneContexteLocalisation());
        libparlance::TableErreursChargement table;
        // The outcome is only stored here; each test asserts it first, before touching the engine.
        resultat = libparlance::InitLib(*contexte, typPlateformeLinux, 2 | 4, true, &table, false, true, false);
    }
    static void TearDownTestSuite()
    {
        // The engine is finalised while the context still exists, then the context is deleted, and
        // only then is the library unloaded.
        libparlance::FinaliseLib();
        delete contexte;
        contexte = nullptr;
        libparlance::DechargeLib();
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine());
    }

    static ContextePerso *contexte;
    static libparlance::ErreurChargement resultat;
};

ContextePerso *MenuRechercheReel::contexte = nullptr;
libparlance::ErreurChargement MenuRechercheReel::resultat = libparlance::kChargementReussi;

} // namespace

TEST_F(MenuRechercheReel, LeMenuDUneFrappeSePeintEtRendLaRangeeChoisie)
{
    ASSERT_EQ(resultat, libparlance::kChargementReussi);
    // Declared before the model so that it is destroyed after it: the records held by the rows
    // were built from this interface.
    std::unique_ptr<InterfaceRovavoImpl> interface(InterfaceRovavoImpl::CreeInstance(*contexte));
    ASSERT_TRUE(interface);
    UniChaine const tape(u"port");
    InterfaceRovavo::OptionProposition const options = InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappe(
        CritereRechercheAvancee::kCommencePar, eLangue::Francais, tape);
    std::list<InterfaceRovavo_MotResultat *> liste;
    interface->DonnePropositions(tape, options, liste, nullptr);
    ASSERT_FALSE(liste.empty()) << "no proposal for the typed text";

    QStandardItemModel modele;
    // Each item travels as a shared pointer in Qt::UserRole, the role the checks below read back.
    // The model takes ownership of the QStandardItem.
    auto ajoute = [&](std::shared_ptr<ItemMenuRecherche> item) {
        auto *ligne = new QStandardItem;
        ligne->setData(QVariant::fromValue(std::move(item)), Qt::UserRole);
        modele.appendRow(ligne);
    };
    ajoute(std::make_shared<ItemMenuRechercheTitre>(UniChaine(u"Mot commence par")));
    QStringList mots;
    for (InterfaceRovavo_MotResultat *mot : liste) {
        std::shared_ptr<Dictionnaire::MotResultat> enregistrement = Enregistrement(*interface, mot);
        // The text is copied before the record is moved into its row. The title takes row 0, so
        // mots[0] belongs to row 1.
        mots << QString(enregistrement->texte);
        ajoute(std::make_shared<ItemMenuRechercheProposition>(std::move(enregistrement), true, false, tape));
    }
    // Drops only the pointers from the list; it deletes none of the words the records were built
    // from.
    liste.clear();
    ajoute(std::make_shared<ItemMenuRechercheLigne>());
    ajoute(std::make_shared<ItemMenuRechercheMotProche>(tape));
    ajoute(std::make_shared<ItemMenuRechercheBasculeLangue>(UniChaine(u"Résultats anglais"), tape, options, 1));

    avertissements.clear();
    precedent = qInstallMessageHandler(Ecoute);
    {
        // The view lives in an inner scope so that its destruction also happens while warnings are
        // being collected.
        QListView vue;
        vue.setModel(&modele);
        // A view does not own its delegate; passing the view as parent is what gets the delegate
        // deleted.
        vue.setItemDelegate(new ListeResultatGuideDelegay(&vue, contexte));
        vue.resize(320, 600);
        vue.show();
        // Lets the pending show and layout events run before row rectangles are read.
        QApplication::processEvents();
        QImage image(vue.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        // Rendering the viewport rather than the whole view keeps image coordinates equal to those
        // of visualRect. Any part of the image the viewport does not cover stays white and adds no
        // ink.
        vue.viewport()->render(&image);
        // Something of every row was drawn: the rows are as high as their items ask.
        for (int r = 0; r < modele.rowCount(); ++r) {
            QRect const rangee = vue.visualRect(modele.index(r, 0));
            std::shared_ptr<ItemMenuRecherche> const item = DonneItemMenuRecherche(modele.index(r, 0).data(Qt::UserRole));
            ASSERT_TRUE(item);
            QStyleOptionViewItem option;
            option.font = vue.font();
            // The width matches the view's 320 pixels, while the height is left at 0 because it is
            // the answer asked of the item.
            option.rect = QRect(0, 0, 320, 0);
            EXPECT_EQ(rangee.height(), item->DonneTaille(option).height()) << r;
        }
        int encre = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                encre += image.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_GT(encre, 100);

        // The user chooses the first proposal.
        vue.setCurrentIndex(modele.index(1, 0));
        std::shared_ptr<ItemMenuRecherche> const choisi = DonneItemMenuRecherche(vue.currentIndex().data(Qt::UserRole));
        ASSERT_TRUE(choisi);
        EXPECT_EQ(choisi->DonneType(), ItemMenuRecherche::kTypeProposition);
        auto const *proposition = dynamic_cast<ItemMenuRechercheProposition const *>(choisi.get());
        ASSERT_NE(proposition, nullptr);
        ASSERT_TRUE(proposition->DonneResultat());
        ASSERT_TRUE(proposition->DonneResultat()->motResultat);
        // Compares two routes to the same word: the engine's own string and the text recorded when
        // the row was built.
        EXPECT_EQ(QString(proposition->DonneResultat()->motResultat->ChaineMot()), mots.first());
        EXPECT_TRUE(mots.first().startsWith(QStringLiteral("port"), Qt::CaseInsensitive)) << mots.first().toStdString();
        EXPECT_GE(proposition->DonneResultat()->DonneCategorie(), 0);

        // And the language switch: its options and typed text.
        vue.setCurrentIndex(modele.index(modele.rowCount() - 1, 0));
        std::shared_ptr<ItemMenuRecherche> const bascule = DonneItemMenuRecherche(vue.currentIndex().data(Qt::UserRole));
        ASSERT_TRUE(bascule);
        EXPECT_EQ(bascule->DonneType(), ItemMenuRecherche::kTypeBasculeLangue);
        auto const *langue = dynamic_cast<ItemMenuRechercheBasculeLangue const *>(bascule.get());
        ASSERT_NE(langue, nullptr);
        EXPECT_EQ(QString(langue->DonneMot()), QStringLiteral("port"));
    }
    qInstallMessageHandler(precedent);
    EXPECT_TRUE(avertissements.isEmpty()) << avertissements.join(u'\n').toStdString();
}

TEST_F(MenuRechercheReel, LesArticlesTrouvesDansLesGuidesSePeignent)
{
    ASSERT_EQ(resultat, libparlance::kChargementReussi);
    std::unique_ptr<InterfaceRovavoImpl> interface(InterfaceRovavoImpl::CreeInstance(*contexte));
    ASSERT_TRUE(interface);
    RechercheGuidesPropositions *recherche = RechercheGuidesPropositions::DonneRechercheGuidesPropositions(eLangue::Francais);
    ASSERT_NE(recherche, nullptr);
    ASSERT_TRUE(recherche->PossedeDonnees());
    RechercheGuidesPropositions::ListeResultats const trouves =
        recherche->TrouveArticlesPossibles(interface.get(), UniChaine(u"accord"), 8);
    ASSERT_FALSE(trouves.Premier()->vide);

    QStandardItemModel modele;
    auto ajoute = [&](QVariant valeur) {
        auto *ligne = new QStandardItem;
        ligne->setData(std::move(valeur), Qt::UserRole);
        modele.appendRow(ligne);
    };
    int nombre = 0;
    // Counts only non-null results for the header, whereas the next loop adds a row for each
    // element.
    for (auto const &r : trouves)
        nombre += r ? 1 : 0;
    ajoute(QVariant::fromValue(InfoEntete{nombre, 1}));
    for (auto const &r : trouves)
        ajoute(QVariant::fromValue(r));
    ajoute(QVariant::fromValue(LienLangueSeconde{0, 2}));

    avertissements.clear();
    precedent = qInstallMessageHandler(Ecoute);
    AccessibiliteOuvrages::ForceActive(true);
    {
        QListView vue;
        vue.setModel(&modele);
        vue.setItemDelegate(new ListeResultatGuideDelegay(&vue, contexte));
        vue.resize(420, 800);
        vue.show();
        QApplication::processEvents();
        QImage image(vue.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        vue.viewport()->render(&image);
        // The first article: its title, its guide, and a context from the guide's text.
        QModelIndex const premier = modele.index(1, 0);
        auto const article = premier.data(Qt::UserRole).value<std::shared_ptr<RechercheGuidesPropositions::Resultat>>();
        ASSERT_TRUE(article);
        // The test fills only Qt::UserRole, so this text must have reached the row while the view
        // was laid out or painted. The read therefore has to follow the render.
        EXPECT_EQ(premier.data(Qt::AccessibleTextRole).toString(),
                  LignesBalisees::GardeBalises(QString(article->titreLong), {}) + QStringLiteral(", ") +
                      QString(article->nomGuide));
        EXPECT_FALSE(article->Contexte(*contexte).EstVide());
        QRect const rangee = vue.visualRect(premier);
        int encre = 0;
        // QRect::bottom() is inclusive: a row with top 30 and height 40 ends at 69. The image
        // height also bounds the loop, as a tall row may run past it and reading a pixel outside
        // the image makes Qt warn.
        for (int y = rangee.top(); y <= rangee.bottom() && y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                encre += image.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_GT(encre, 50);
    }
    AccessibiliteOuvrages::ForceActive(std::nullopt);
    qInstallMessageHandler(precedent);
    EXPECT_TRUE(avertissements.isEmpty()) << avertissements.join(u'\n').toStdString();
}
