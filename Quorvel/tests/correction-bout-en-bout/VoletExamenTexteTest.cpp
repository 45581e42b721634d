// A writer looks into a text by grammar: the favourites bar's "Inspection",
// then "Catégories" narrows the text down to its verbs, then to its finite
// verbs, with the counts beside each entry, and the choice is there again at
// the next start; "Recherche linguistique" proposes the dictionary's words
// while the user types, and the word chosen underlines all its forms.

#include <QAbstractItemModel>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "Quorvel/corrector-window/BarreFavoris.h"
#include "Quorvel/corrector-window/DBoutonFavorisChevronnable.h"
#include "Quorvel/shell-windows/DToolButton.h"
#include "Quorvel/correction-zone/MarquesTexteCorrige.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/dictionaries/CtrlGuides.h"
#include "Quorvel/application-core/Appli.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/prism-panels/LignePrisme.h"
#include "Quorvel/prism-panels/PanneauDetailsStandard.h"
#include "Quorvel/prism-panels/PanneauListesCascade.h"
#include "Quorvel/prism-panels/PanneauRechercheLibre.h"
#include "Quorvel/prism-panels/PetitesClasses.h"
#include "Quorvel/tests/correction-bout-en-bout/OutilsCorrection.h"
#include "Quorvel/works/ListeMotsResultatsItemDelegate.h"
#include "libcorekit/settings/Adaptateur1.h"
#include "libguikit/composites/ListeChoixFlottante.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "libparlance/personal/PrefsLing.h"
#include "libguikit/core/DComboBox.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/LiensPrismes.h"
#include "libparlance/prisms/Prisme.h"

using namespace essais_correction;

namespace {

std::string Utf8(QString const &s) { return s.toStdString(); }

class InspectionBoutEnBout : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(Appli::Instance(), nullptr);
        ASSERT_TRUE(FenetresCorrecteur().empty()) << "a window of an earlier test is still open";
    }
    void TearDown() override { ProgrammeEnProcessus::FermeTout(); }

    // A file of the test's own folder opened from the command line: its zone
    // once its analysis is displayed.
    ZoneCorrection *OuvreFichier(QString const &chemin)
    {
        return OuvreEnLigneDeCommande(chemin);
    }
    ZoneCorrection *OuvreLettre()
    {
        QString const cible = dossier.filePath(QStringLiteral("lettre.txt"));
        QFile::remove(cible);
        EXPECT_TRUE(QFile::copy(Donnees(QStringLiteral("lettre.txt")), cible));
        QFile::setPermissions(cible, QFile::ReadOwner | QFile::WriteOwner);
        return OuvreFichier(cible);
    }
    ZoneCorrection *OuvreTexte(QString const &nom, QString const &texte)
    {
        QString const cible = dossier.filePath(nom);
        QFile fichier(cible);
        EXPECT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
        fichier.write(texte.toUtf8());
        fichier.close();
        return OuvreFichier(cible);
    }

    // The favourites bar's "Inspection" clicked, then the pane's prism chosen
    // as the prisms menu chooses it.
    static void ChoisisDansInspection(ZoneCorrection *zone, Filtre const *prisme)
    {
        FenCorrecteur *fen = FenetresCorrecteur().front();
        DBoutonFavorisChevronnable *inspection = nullptr;
        for (DBoutonFavorisChevronnable *b : fen->DonneBarreFavoris()->DonneBoutons())
            if (b->DonneIdentifiant() == EntreePrisme::IdentifiantDe(Prisme::FiltreInspection()))
                inspection = b;
        ASSERT_NE(inspection, nullptr) << "no \"Inspection\" in the favourites bar";
        QTest::mouseClick(inspection->DonneBoutonOutil(), Qt::LeftButton);
        zone->SelectionnePrisme(prisme);
    }

    QTemporaryDir dossier;
};

// The entry of a drop-down whose prism is the one given.
int EntreeDe(DComboBox *liste, Filtre const *prisme)
{
    for (int i = 0; i < liste->count(); ++i)
        if (LigneInspection::PrismeDe(liste->itemData(i, LigneInspection::kRolePrisme)) == prisme)
            return i;
    return -1;
}

Filtre const *EnfantNomme(Filtre const *parent, char const *nom)
{
    for (Filtre const *f : libparlance::DonneFillesPrisme(parent))
        if (f != nullptr && std::string(f->DonneChaine().Chaine()) == nom)
            return f;
    return nullptr;
}

// The words the text view highlights for the current prism.
QSet<QString> TextesSoulignes(ZoneCorrection *zone)
{
    QSet<QString> textes;
    QString const texte = TexteVue(zone);
    for (Surligne const *s : zone->DonneVue()->DonneSurlignements())
        textes.insert(texte.mid(s->DonneDebut(), s->DonneFin() - s->DonneDebut()));
    return textes;
}

int NombreSurlignes(ZoneCorrection *zone) { return static_cast<int>(zone->DonneVue()->DonneSurlignements().size()); }

// The floating list's rows: each proposal's word, or the switch row's key.
QStringList Rangees(ListeChoixFlottante *liste)
{
    QStringList mots;
    QAbstractItemModel *modele = liste->PreteListeChoix()->model();
    for (int i = 0; modele != nullptr && i < modele->rowCount(); ++i) {
        QModelIndex const index = modele->index(i, 0);
        if (index.data(kRoleCleLigne).toString() == QString::fromUtf16(kCleBasculeLangue)) {
            mots.append(index.data(kRoleCleLigne).toString());
            continue;
        }
        auto const item = std::dynamic_pointer_cast<ItemMenuRecherchePropositionDicoPerso>(DonneItemDeLigne(index));
        mots.append(item != nullptr ? QString(item->DonneTexteMot()) : QString());
    }
    return mots;
}

void CliqueRangee(ListeChoixFlottante *liste, int rangee)
{
    QTreeView *vue = liste->PreteListeChoix();
    QModelIndex const index = vue->model()->index(rangee, 0);
    QRect const r = vue->visualRect(index);
    QTest::mouseClick(vue->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

} // namespace

TEST_F(InspectionBoutEnBout, LesCategoriesEnCascadeSoulignentLesVerbesConjuguesEtReviennentAuDemarrage)
{
    ZoneCorrection *zone = OuvreLettre();
    ASSERT_NE(zone, nullptr);
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    ASSERT_NO_FATAL_FAILURE(ChoisisDansInspection(zone, Prisme::FiltreCategories()));
    PanneauInspection *panneau = nullptr;
    ASSERT_TRUE(AttendsQue([&] {
        panneau = qobject_cast<PanneauInspection *>(zone->DonnePanneauCourant());
        return panneau != nullptr && panneau->isVisible();
    })) << "no inspection panel shown";
    ASSERT_TRUE(AttendsAnalyse(zone));

    // The first drop-down lists the module's categories with the
    // controller's counts.
    LigneInspection *haut = panneau->DonneLigneHaut();
    ASSERT_NE(haut, nullptr);
    DComboBox *categories = haut->DonneListe();
    Filtre const *verbes = EnfantNomme(Prisme::FiltreCategories(), "Verbes");
    Filtre const *noms = EnfantNomme(Prisme::FiltreCategories(), "Noms");
    ASSERT_NE(verbes, nullptr);
    ASSERT_NE(noms, nullptr);
    Filtre const *conjugues = EnfantNomme(verbes, "Verbes conjugués");
    ASSERT_NE(conjugues, nullptr);
    panneau->Actualise();
    for (Filtre const *f : {noms, verbes}) {
        int const i = EntreeDe(categories, f);
        ASSERT_GE(i, 0) << f->DonneChaine().Chaine();
        int const n = ctrl->DonneNbDetectionsPrisme(f);
        EXPECT_GT(n, 0) << f->DonneChaine().Chaine();
        EXPECT_TRUE(categories->itemText(i).endsWith(QStringLiteral("(%1)").arg(n))) << Utf8(categories->itemText(i));
    }

    // "Verbes": its own line shows; "Verbes conjugués" becomes the prism the
    // text underlines.
    categories->setCurrentIndex(EntreeDe(categories, verbes));
    LigneInspection *ligneVerbes = nullptr;
    for (LigneInspection *l : haut->DonneSousLignes())
        if (l->DonnePrisme() == verbes)
            ligneVerbes = l;
    ASSERT_NE(ligneVerbes, nullptr);
    EXPECT_TRUE(ligneVerbes->isVisible());
    ligneVerbes->DonneListe()->setCurrentIndex(EntreeDe(ligneVerbes->DonneListe(), conjugues));
    EXPECT_EQ(ctrl->prismeCourant, conjugues);
    ASSERT_TRUE(AttendsAnalyse(zone));
    QSet<QString> soulignes;
    ASSERT_TRUE(AttendsQue([&] {
        soulignes = TextesSoulignes(zone);
        return soulignes.contains(QStringLiteral("écris"));
    })) << Utf8(QStringList(soulignes.values()).join(u','));
    EXPECT_TRUE(soulignes.contains(QStringLiteral("seront"))) << Utf8(QStringList(soulignes.values()).join(u','));
    EXPECT_FALSE(soulignes.contains(QStringLiteral("jardin")));
    EXPECT_FALSE(soulignes.contains(QStringLiteral("taillés"))) << "a participle is no finite verb";
    EXPECT_EQ(NombreSurlignes(zone), ctrl->DonneNbDetectionsPrisme(conjugues));

    // A new window on the same preferences: the choice is there again.
    ProgrammeEnProcessus::FermeTout();
    zone = OuvreLettre();
    ASSERT_NE(zone, nullptr);
    ctrl = zone->DonneCtrlCorrecteur();
    ASSERT_NO_FATAL_FAILURE(ChoisisDansInspection(zone, Prisme::FiltreCategories()));
    ASSERT_TRUE(AttendsQue([&] {
        panneau = qobject_cast<PanneauInspection *>(zone->DonnePanneauCourant());
        return panneau != nullptr && panneau->isVisible();
    }));
    ASSERT_NE(panneau->DonneLigneHaut(), nullptr);
    EXPECT_EQ(panneau->DonneLigneHaut()->DonneFiltreChoisi(), verbes);
    EXPECT_EQ(panneau->DonneFiltreCourant(), conjugues);
    EXPECT_TRUE(AttendsQue([&] { return ctrl->prismeCourant == conjugues; }));

    // The later tests of the program start from no choice.
    for (Filtre const *f : {noms, verbes, conjugues})
        ctrl->MetsEtatCochePrisme(f->DonneId(), false);
    std::unique_ptr<Adaptateur1> adaptateur(ctrl->CreeAdaptateurPrismes());
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste(); prefs != nullptr && adaptateur != nullptr)
        prefs->EcrisAdaptateur(*adaptateur);
}

TEST_F(InspectionBoutEnBout, LaRechercheLinguistiqueProposeLesMotsEtSouligneToutesLesFormes)
{
    ZoneCorrection *zone = OuvreTexte(QStringLiteral("aller.txt"),
                                      QStringLiteral("Je vais au marché ce matin.\nDemain, nous irons à la mer.\n"
                                                     "Hier, il est allé au jardin avec elle.\n"));
    ASSERT_NE(zone, nullptr);
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    ASSERT_NO_FATAL_FAILURE(ChoisisDansInspection(zone, Prisme::FiltreRechercheLibre()));
    PanneauDetailsStandard *details = nullptr;
    ASSERT_TRUE(AttendsQue([&] {
        details = qobject_cast<PanneauDetailsStandard *>(zone->DonnePanneauCourant());
        return details != nullptr && details->isVisible();
    })) << "no free-search panel shown";
    auto *recherche = details->findChild<PanneauRechercheLibre *>();
    ASSERT_NE(recherche, nullptr);
    // The zone's link to its plain-text search stands under the field.
    bool lien = false;
    for (QLabel *l : details->findChildren<QLabel *>())
        lien = lien || l->text().contains(QStringLiteral("Recherche textuelle…"));
    EXPECT_TRUE(lien);

    // Typed faster than the engine answers: only the last text's proposals
    // arrive.
    QLineEdit *champ = recherche->DonneChamp();
    champ->setFocus();
    QTest::keyClicks(champ, QStringLiteral("aller"));
    ListeChoixFlottante *liste = recherche->DonneListe();
    QStringList rangees;
    ASSERT_TRUE(AttendsQue([&] {
        rangees = Rangees(liste);
        return liste->isVisible() && !rangees.isEmpty() && rangees.contains(QStringLiteral("aller"));
    })) << Utf8(rangees.join(u','));
    for (QString const &mot : rangees)
        if (mot != QString::fromUtf16(kCleBasculeLangue))
            EXPECT_FALSE(mot.isEmpty());

    // "aller" chosen: the field holds it, no new proposal comes, and all its
    // forms are the results.
    CliqueRangee(liste, static_cast<int>(rangees.indexOf(QStringLiteral("aller"))));
    EXPECT_EQ(champ->text(), QStringLiteral("aller"));
    EXPECT_FALSE(liste->isVisible());
    EXPECT_EQ(ctrl->DonneRechercheLibreEnCours(), nullptr) << "choosing started another search";
    QSet<QString> soulignes;
    ASSERT_TRUE(AttendsQue([&] {
        soulignes = TextesSoulignes(zone);
        return soulignes.size() >= 3;
    })) << Utf8(QStringList(soulignes.values()).join(u','));
    EXPECT_EQ(soulignes, (QSet<QString>{QStringLiteral("vais"), QStringLiteral("irons"), QStringLiteral("allé")}))
        << Utf8(QStringList(soulignes.values()).join(u','));
    EXPECT_EQ(ctrl->DonneNbDetectionsPrisme(Prisme::FiltreRechercheLibre()), 3);
    EXPECT_TRUE(AttendsQue([&] { return recherche->DonneDecompte()->text() == QStringLiteral("3 résultats"); }))
        << Utf8(recherche->DonneDecompte()->text());
    QTest::qWait(50);
    EXPECT_FALSE(liste->isVisible()) << "a proposal came after the choice";

    // "Flexions" unchecked: only the word as written, which the text lacks;
    // a click that leaves the value as it was runs nothing; checked again,
    // every form again.
    PetitesClasses::DCheckBox *flexions = nullptr;
    for (auto *b : recherche->findChildren<PetitesClasses::DCheckBox *>())
        if (b->DonneTexteComplet().contains(QStringLiteral("Flexions")))
            flexions = b;
    ASSERT_NE(flexions, nullptr);
    ASSERT_TRUE(flexions->isChecked());
    QTest::mouseClick(flexions, Qt::LeftButton, Qt::NoModifier, QPoint(6, flexions->height() / 2));
    EXPECT_FALSE(flexions->isChecked());
    EXPECT_TRUE(AttendsQue([&] { return recherche->DonneDecompte()->text() == QStringLiteral("Aucun résultat"); }))
        << Utf8(recherche->DonneDecompte()->text());
    emit flexions->clicked(false);
    EXPECT_EQ(recherche->DonneDecompte()->text(), QStringLiteral("Aucun résultat"));
    QTest::mouseClick(flexions, Qt::LeftButton, Qt::NoModifier, QPoint(6, flexions->height() / 2));
    EXPECT_TRUE(flexions->isChecked());
    EXPECT_TRUE(AttendsQue([&] { return recherche->DonneDecompte()->text() == QStringLiteral("3 résultats"); }))
        << Utf8(recherche->DonneDecompte()->text());

    // Escape empties the field, hides the list and clears the count.
    QTest::keyClick(champ, Qt::Key_Escape);
    EXPECT_TRUE(champ->text().isEmpty());
    EXPECT_FALSE(liste->isVisible());
    EXPECT_TRUE(recherche->DonneDecompte()->text().isEmpty());
    EXPECT_TRUE(AttendsQue([&] { return NombreSurlignes(zone) == 0; }));
    QTest::qWait(100);
    EXPECT_FALSE(liste->isVisible()) << "the cancelled search's proposals came";
}

TEST_F(InspectionBoutEnBout, UnMotSansOccurrenceEtLaFermetureDOngletPendantUneRecherche)
{
    ZoneCorrection *zone = OuvreLettre();
    ASSERT_NE(zone, nullptr);
    ASSERT_NO_FATAL_FAILURE(ChoisisDansInspection(zone, Prisme::FiltreRechercheLibre()));
    PanneauRechercheLibre *recherche = nullptr;
    ASSERT_TRUE(AttendsQue([&] {
        auto *details = qobject_cast<PanneauDetailsStandard *>(zone->DonnePanneauCourant());
        recherche = details != nullptr ? details->findChild<PanneauRechercheLibre *>() : nullptr;
        return recherche != nullptr && recherche->isVisible();
    }));
    QLineEdit *champ = recherche->DonneChamp();
    // The letter's one garden: Down and Return take the first proposal.
    QTest::keyClicks(champ, QStringLiteral("jardin"));
    ASSERT_TRUE(AttendsQue([&] {
        QStringList const r = Rangees(recherche->DonneListe());
        return recherche->DonneListe()->isVisible() && !r.isEmpty() && r.first() == QStringLiteral("jardin");
    })) << Utf8(Rangees(recherche->DonneListe()).join(u','));
    QTest::keyClick(champ, Qt::Key_Down);
    QTest::keyClick(champ, Qt::Key_Return);
    EXPECT_TRUE(AttendsQue([&] { return recherche->DonneDecompte()->text() == QStringLiteral("1 résultat"); }))
        << Utf8(recherche->DonneDecompte()->text());
    EXPECT_TRUE(AttendsQue([&] { return TextesSoulignes(zone) == QSet<QString>{QStringLiteral("jardin")}; }));

    // A word chosen: leaving the field runs the search; typed text only:
    // leaving it runs nothing.
    CtrlCorrecteur *ctrlLettre = zone->DonneCtrlCorrecteur();
    ctrlLettre->MetsRechercheLibre(nullptr, UniChaine());
    ctrlLettre->ActualiseRechercheLibre();
    ASSERT_EQ(ctrlLettre->DonneNbDetectionsPrisme(Prisme::FiltreRechercheLibre()), 0);
    champ->setFocus();
    ASSERT_TRUE(AttendsQue([&] { return champ->hasFocus(); }));
    champ->clearFocus();
    EXPECT_TRUE(AttendsQue([&] { return ctrlLettre->DonneNbDetectionsPrisme(Prisme::FiltreRechercheLibre()) == 1; }))
        << "leaving the field with a word chosen did not search";
    QTest::keyClick(champ, Qt::Key_Escape);
    QTest::keyClicks(champ, QStringLiteral("jardin"));
    ASSERT_TRUE(AttendsQue([&] { return recherche->DonneListe()->isVisible(); }));
    champ->clearFocus();
    QTest::qWait(20);
    EXPECT_EQ(ctrlLettre->DonneNbDetectionsPrisme(Prisme::FiltreRechercheLibre()), 0)
        << "leaving the field with typed text only searched";
    // Leaving the floating list takes the typed text's best match.
    QFocusEvent sortieListe(QEvent::FocusOut);
    QCoreApplication::sendEvent(recherche->DonneListe()->PreteListeChoix(), &sortieListe);
    EXPECT_NE(recherche->DonneMotChoisi(), nullptr);
    EXPECT_TRUE(AttendsQue([&] { return recherche->DonneDecompte()->text() == QStringLiteral("1 résultat"); }))
        << Utf8(recherche->DonneDecompte()->text());
    EXPECT_FALSE(recherche->DonneListe()->isVisible());
    // A click in the field while the list is hidden brings the proposals back.
    QTest::mouseClick(champ, Qt::LeftButton);
    EXPECT_TRUE(AttendsQue([&] { return recherche->DonneListe()->isVisible(); }));

    // Text only, then a word the letter lacks.
    QTest::keyClick(champ, Qt::Key_Escape);
    QTest::keyClicks(champ, QStringLiteral("zzzqx"));
    recherche->AppliqueRecherche();
    EXPECT_EQ(recherche->DonneDecompte()->text(), QStringLiteral("Aucun résultat"));

    // One search at a time: a new one cancels the one still running; the
    // letter is French, so is the search of language 0.
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    EXPECT_EQ(ctrl->DonneLangueRechercheLibre(), eLangue::Francais);
    ctrl->LanceRechercheLibre(UniChaine(u"jar"), recherche, 0);
    std::shared_ptr<RechercheALaFrappeAsync> const premiere = ctrl->DonneRechercheLibreEnCours();
    ASSERT_NE(premiere, nullptr);
    ctrl->LanceRechercheLibre(UniChaine(u"jard"), recherche, 2);
    EXPECT_TRUE(premiere->EstAnnulee());
    ASSERT_NE(ctrl->DonneRechercheLibreEnCours(), nullptr);
    EXPECT_FALSE(ctrl->DonneRechercheLibreEnCours()->EstAnnulee());

    // The window closes while a search still runs: it is cancelled and freed.
    QTest::keyClicks(champ, QStringLiteral("mai"));
    ProgrammeEnProcessus::FermeTout();
    QTest::qWait(200);
}

TEST_F(InspectionBoutEnBout, UnMotAnglaisDansLaLettreFrancaiseProposeLesResultatsAnglais)
{
    ZoneCorrection *zone = OuvreLettre();
    ASSERT_NE(zone, nullptr);
    ASSERT_NO_FATAL_FAILURE(ChoisisDansInspection(zone, Prisme::FiltreRechercheLibre()));
    PanneauRechercheLibre *recherche = nullptr;
    ASSERT_TRUE(AttendsQue([&] {
        auto *details = qobject_cast<PanneauDetailsStandard *>(zone->DonnePanneauCourant());
        recherche = details != nullptr ? details->findChild<PanneauRechercheLibre *>() : nullptr;
        return recherche != nullptr && recherche->isVisible();
    }));
    ASSERT_TRUE(zone->DonneCtrlCorrecteur()->contextePerso->DonnePrefs().LangueEstActive(eLangue::Anglais));
    QLineEdit *champ = recherche->DonneChamp();
    QTest::keyClicks(champ, QStringLiteral("garden"));
    ListeChoixFlottante *liste = recherche->DonneListe();
    QStringList rangees;
    ASSERT_TRUE(AttendsQue([&] {
        rangees = Rangees(liste);
        return liste->isVisible() && !rangees.isEmpty() && rangees.last() == QString::fromUtf16(kCleBasculeLangue);
    })) << Utf8(rangees.join(u','));
    QModelIndex const bascule = liste->PreteListeChoix()->model()->index(static_cast<int>(rangees.size() - 1), 0);
    EXPECT_EQ(bascule.data(kRoleLangueBascule).value<eLangue>(), eLangue::Anglais);
    EXPECT_EQ(bascule.data(kRoleMotBascule).toString(), QStringLiteral("garden"));
    auto const ligne = std::dynamic_pointer_cast<ItemMenuRechercheBasculeLangueDicoPerso>(DonneItemDeLigne(bascule));
    ASSERT_NE(ligne, nullptr);

    CliqueRangee(liste, static_cast<int>(rangees.size() - 1));
    ASSERT_TRUE(AttendsQue([&] {
        rangees = Rangees(liste);
        return liste->isVisible() && rangees.contains(QStringLiteral("garden"));
    })) << Utf8(rangees.join(u','));
    EXPECT_EQ(champ->text(), QStringLiteral("garden")) << "the switch changed the typed text";
    // The English results offer the way back to the French ones.
    QModelIndex const retour = liste->PreteListeChoix()->model()->index(static_cast<int>(rangees.size() - 1), 0);
    EXPECT_EQ(retour.data(kRoleLangueBascule).value<eLangue>(), eLangue::Francais);
}

// The "Note" box of the standard details panel: the guide article of the
// prism it shows, its title in the note, and a click that opens the guides
// window on that article through the zone and the application. No staged
// prism below "Révision" has a secondary panel, so the panel is built in the
// real zone for a French module record below "Pragmatique" carrying the first
// article of the staged French guides.
TEST_F(InspectionBoutEnBout, LaNoteDuPanneauDeDetailsOuvreLesGuidesSurLArticleDuPrisme)
{
    ZoneCorrection *zone = OuvreTexte(QStringLiteral("note.txt"), QStringLiteral("Le chat dort au jardin.\n"));
    ASSERT_NE(zone, nullptr);
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    ASSERT_NE(ctrl->contextePerso, nullptr);
    ArborescenceGuide *guides = ArborescenceGuide::DonneArborescence(eLangue::Francais);
    ASSERT_NE(guides, nullptr) << "the staged French module has no guides";
    // Not the first leaf, which a guides window may show by itself.
    NoeudGuide const *premiere = guides->DonnePremiereFeuille(*ctrl->contextePerso);
    ASSERT_NE(premiere, nullptr);
    NoeudGuide const *feuille = premiere->DonneFeuilleSuivante(*ctrl->contextePerso);
    ASSERT_NE(feuille, nullptr);
    IdArticle const article(eLangue::Francais, feuille->NoArticle());
    QString const titre = QString(feuille->Titre());
    ASSERT_FALSE(titre.isEmpty());

    struct Cas {
        char const *nom;
        Filtre const *parent;
        IdArticle article;
        bool note;
    };
    Cas const cas[] = {
        {"a prism below \"Révision\" with its guide article", Prisme::FiltrePragmatique(), article, true},
        // The guides link only the revision prisms.
        {"a prism below \"Inspection\"", Prisme::FiltreGroupes(), article, false},
        {"an article the guides do not hold", Prisme::FiltrePragmatique(), IdArticle(eLangue::Francais, 987654),
         false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Filtre const prisme(IdPrisme(ePrismeFR{9001}), ChaineLocalisable("Prisme noté", "", "Quorvel"),
                            ChaineLocalisable(), c.parent->DonneId(), c.article, kExplicationAucune, kPrefsLingAucun,
                            kCouleurFiltreAucune, 0, IdPrisme(), nullptr);
        auto *panneau = new PanneauDetailsStandard(*ctrl, zone);
        panneau->resize(600, 400);
        panneau->RemplisPourFiltre(&prisme);
        panneau->show();
        QGroupBox *boite = panneau->DonneBoiteNote();
        QLabel *note = panneau->DonneEtiquetteNote();
        ASSERT_NE(boite, nullptr);
        ASSERT_NE(note, nullptr);
        if (!c.note) {
            EXPECT_FALSE(boite->isVisible());
            delete panneau;
            continue;
        }
        ASSERT_TRUE(AttendsQue([&] { return boite->isVisible() && note->text().contains(titre); }))
            << Utf8(note->text());

        // A user's click on the note: the article reaches the application,
        // which shows the guides on it.
        if (CtrlGuides *avant = DonneCtrlGuidesFenetre())
            ASSERT_NE(avant->DonneNoArticleCourant(), article.noArticle);
        QSignalSpy clics(panneau, &PanneauDetailsStandard::SignalGuideCliquay);
        QTest::mouseClick(note, Qt::LeftButton);
        ASSERT_EQ(clics.count(), 1);
        EXPECT_EQ(clics.at(0).at(0).value<IdArticle>().Encode(), article.Encode());
        CtrlGuides *ctrlGuides = nullptr;
        EXPECT_TRUE(AttendsQue([&] {
            ctrlGuides = DonneCtrlGuidesFenetre();
            return ctrlGuides != nullptr && ctrlGuides->DonneNoArticleCourant() == article.noArticle;
        })) << "the guides window is not on article " << article.noArticle;
        delete panneau;
    }
}
