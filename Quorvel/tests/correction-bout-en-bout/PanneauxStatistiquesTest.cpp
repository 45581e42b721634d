// A user looks at the shape of a text through the statistics prisms: the
// categories' pie beside the text, whose slices are the controller's counts,
// a slice clicked underlining that category and clicked again going back; the
// tenses' pie; the languages' pie and tags of a mixed text, where choosing a
// language restricts the display and a language chosen elsewhere moves the
// selection.

#include <optional>

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QStandardItemModel>
#include <QTextCursor>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/correction-zone/WidgetRecherche.h"
#include "Quorvel/corrector-window/FenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/prism-panels/PanneauCategorie.h"
#include "Quorvel/prism-panels/PanneauChampLexical.h"
#include "Quorvel/prism-panels/PanneauEtymologie.h"
#include "Quorvel/prism-panels/PanneauRegroupement.h"
#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"
#include "Quorvel/prism-panels/PanneauRecurrence.h"
#include "Quorvel/prism-panels/BrenmarTreeWidget.h"
#include "Quorvel/prism-panels/PanneauLangue.h"
#include "Quorvel/prism-panels/PanneauTemps.h"
#include "Quorvel/tests/correction-bout-en-bout/OutilsCorrection.h"
#include "benchmarks/ManuelDebianBanc.h"
#include "libguikit/composites/Etiquettes.h"
#include "libguikit/composites/Histogramme.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libguikit/composites/Tarte.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

using namespace essais_correction;

namespace {

class PanneauxStatistiquesBoutEnBout : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(Appli::Instance(), nullptr);
        ASSERT_TRUE(FenetresCorrecteur().empty()) << "a window of an earlier test is still open";
    }
    void TearDown() override { ProgrammeEnProcessus::FermeTout(); }

    // A file of the temporary folder opened from the command line: its tab's
    // zone once its analysis is displayed, or null.
    ZoneCorrection *OuvreFichier(QString const &nom)
    {
        return OuvreEnLigneDeCommande(dossier.filePath(nom));
    }
    ZoneCorrection *Ouvre(QString const &nom)
    {
        QString const cible = dossier.filePath(nom);
        QFile::remove(cible);
        EXPECT_TRUE(QFile::copy(Donnees(nom), cible));
        QFile::setPermissions(cible, QFile::ReadOwner | QFile::WriteOwner);
        return OuvreFichier(nom);
    }
    ZoneCorrection *OuvreTexte(QString const &nom, QString const &texte)
    {
        QFile f(dossier.filePath(nom));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texte.toUtf8());
        f.close();
        return OuvreFichier(nom);
    }

    template <typename Panneau>
    Panneau *Montre(ZoneCorrection *zone, Filtre const *prisme)
    {
        zone->SelectionnePrisme(prisme);
        Panneau *panneau = nullptr;
        bool const ok = AttendsQue([&] {
            panneau = qobject_cast<Panneau *>(zone->DonnePanneauCourant());
            return panneau != nullptr && panneau->isVisible();
        });
        return ok ? panneau : nullptr;
    }

    QTemporaryDir dossier;
};

// A point of the pie inside the slice, as the painted pie places it; a null
// point when the slice is not drawn.
QPoint PointDansPointe(Tarte *tarte, int index)
{
    tarte->grab();
    for (int y = 0; y < tarte->height(); y += 3)
        for (int x = 0; x < tarte->width(); x += 3) {
            QPoint const p(x, y);
            // Away from the slice's edges.
            if (tarte->IndexAuPoint(p) == index && tarte->IndexAuPoint(p + QPoint(4, 0)) == index &&
                tarte->IndexAuPoint(p - QPoint(4, 0)) == index && tarte->IndexAuPoint(p + QPoint(0, 4)) == index &&
                tarte->IndexAuPoint(p - QPoint(0, 4)) == index)
                return p;
        }
    return {};
}

bool CliqueSurPointe(Tarte *tarte, int index)
{
    QPoint const p = PointDansPointe(tarte, index);
    if (p.isNull())
        return false;
    QTest::mouseClick(tarte, Qt::LeftButton, {}, p);
    return true;
}

// The pie's slices against the controller's rows: values, names, labels.
void VerifiePointes(Tarte *tarte, std::vector<CtrlCorrecteur::LigneCategorie> const &lignes)
{
    ASSERT_EQ(tarte->DonneNombreDePointe(), static_cast<int>(lignes.size()));
    int64_t total = 0;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        PointeDeTarte *p = tarte->Pointe(static_cast<int>(i));
        EXPECT_EQ(p->DonneValeur(), lignes[i].nombre) << i;
        EXPECT_EQ(p->DonneChaine(), QString(lignes[i].libelle)) << i;
        total += lignes[i].nombre;
    }
    EXPECT_EQ(tarte->DonneTotal(), total);
}

std::vector<CtrlCorrecteur::LigneCategorie> Lignes(CtrlCorrecteur *ctrl, bool toutes)
{
    CtrlCorrecteur::TableCategories table;
    ctrl->RemplisCategories(toutes, table);
    std::vector<CtrlCorrecteur::LigneCategorie> visibles;
    for (auto const &l : table.lignes)
        if (l.visible)
            visibles.push_back(l);
    return visibles;
}

int IndexDuPrisme(std::vector<CtrlCorrecteur::LigneCategorie> const &lignes, QString const &nom)
{
    for (std::size_t i = 0; i < lignes.size(); ++i)
        if (QString(lignes[i].libelle) == nom)
            return static_cast<int>(i);
    return -1;
}

// The words the text view marks for the current prism, one per mark, sorted.
QStringList MotsMarques(ZoneCorrection *zone)
{
    QStringList mots;
    QString const texte = TexteVue(zone);
    for (Surligne const *s : zone->DonneVue()->DonneSurlignements())
        mots.append(texte.mid(s->DonneDebut(), s->DonneFin() - s->DonneDebut()));
    mots.sort();
    return mots;
}

} // namespace

TEST_F(PanneauxStatistiquesBoutEnBout, LesCategoriesDeLaLettreEnTarteEtUnePointeChoisieSouligneSaCategorie)
{
    ZoneCorrection *zone = Ouvre(QStringLiteral("lettre.txt"));
    ASSERT_NE(zone, nullptr);
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    auto *panneau = Montre<PanneauCategorie>(zone, Prisme::FiltreCategoriesStats());
    ASSERT_NE(panneau, nullptr) << "no categories panel shown";
    EXPECT_TRUE(panneau->EstPanneauLateral());
    EXPECT_TRUE(zone->DonneVue()->isVisible()) << "the text must stay beside the panel";
    Tarte *tarte = panneau->DonneTarte();

    // The main categories, each slice the controller's count, labelled with
    // its name and count.
    std::vector<CtrlCorrecteur::LigneCategorie> principales;
    ASSERT_TRUE(AttendsQue([&] {
        principales = Lignes(ctrl, false);
        if (tarte->DonneNombreDePointe() != static_cast<int>(principales.size()))
            return false;
        for (std::size_t i = 0; i < principales.size(); ++i)
            if (tarte->Pointe(static_cast<int>(i))->DonneValeur() != principales[i].nombre)
                return false;
        return tarte->DonneTotal() > 0;
    })) << "the pie does not hold the controller's counts";
    VerifiePointes(tarte, principales);
    int const verbes = IndexDuPrisme(principales, QStringLiteral("verbes"));
    int const noms = IndexDuPrisme(principales, QStringLiteral("noms"));
    ASSERT_GE(verbes, 0);
    ASSERT_GE(noms, 0);
    ASSERT_GT(principales[static_cast<std::size_t>(verbes)].nombre, 0);
    for (int i = 0; i < tarte->DonneNombreDePointe(); ++i)
        EXPECT_EQ(tarte->Pointe(i)->DonneEtiquette() | PointeDeTarte::kNom, PointeDeTarte::kNomEtValeur) << i;
    EXPECT_EQ(panneau->DonneBouton()->text(), QString(ctrl->DonneLibellesCategories().first));

    // The first slice with a count is chosen, and its category is shown.
    int premiere = -1;
    for (std::size_t i = 0; i < principales.size() && premiere < 0; ++i)
        if (principales[i].nombre > 0)
            premiere = static_cast<int>(i);
    EXPECT_EQ(tarte->DonneIndexSelection(), premiere);
    EXPECT_EQ(ctrl->prismeCourant, principales[static_cast<std::size_t>(premiere)].prisme);
    PointeDeTarte *pointeVerbes = tarte->Pointe(verbes);
    QString const nombreVerbes = QString(principales[static_cast<std::size_t>(verbes)].texteNombre);
    double const partVerbes = static_cast<double>(pointeVerbes->DonneValeur()) / static_cast<double>(tarte->DonneTotal());
    if (partVerbes > 0.05)
        EXPECT_EQ(pointeVerbes->DonneTexteEtiquette(partVerbes), QStringLiteral("verbes\n") + nombreVerbes);

    // The zone's percentage button is offered and switches the labels.
    QToolButton *boutonPourcentage = zone->DonneBoutonPourcentage();
    ASSERT_TRUE(AttendsQue([&] { return boutonPourcentage->isVisible(); })) << "no percentage button";
    bool const avant = panneau->AffichePourcentages();
    boutonPourcentage->click();
    ASSERT_TRUE(AttendsQue([&] { return panneau->AffichePourcentages() != avant; }));
    if (!avant) {
        for (int i = 0; i < tarte->DonneNombreDePointe(); ++i)
            EXPECT_EQ(tarte->Pointe(i)->DonneEtiquette() | PointeDeTarte::kNom, PointeDeTarte::kNomEtPourcentage) << i;
        if (partVerbes > 0.05)
            EXPECT_TRUE(tarte->Pointe(verbes)->DonneTexteEtiquette(partVerbes).contains(u'%'));
        boutonPourcentage->click();
        ASSERT_TRUE(AttendsQue([&] { return !panneau->AffichePourcentages(); }));
    }

    // A click on the verbs' slice shows the verbs in the text.
    QImage const avantClic = zone->DonneVue()->viewport()->grab().toImage();
    ASSERT_TRUE(CliqueSurPointe(tarte, verbes));
    Filtre const *prismeVerbes = principales[static_cast<std::size_t>(verbes)].prisme;
    ASSERT_TRUE(AttendsQue([&] { return ctrl->prismeCourant == prismeVerbes; })) << "the verbs are not shown";
    EXPECT_EQ(tarte->DonneIndexSelection(), verbes);
    ASSERT_TRUE(AttendsAnalyse(zone));
    EXPECT_TRUE(AttendsQue([&] { return zone->DonneVue()->viewport()->grab().toImage() != avantClic; }))
        << "the text's marks did not change";

    // Clicked again: the whole categories prism, nothing chosen.
    ASSERT_TRUE(CliqueSurPointe(tarte, verbes));
    ASSERT_TRUE(AttendsQue([&] { return ctrl->prismeCourant == Prisme::FiltreCategories(); }));
    EXPECT_EQ(tarte->DonneIndexSelection(), -1);

    // "Autres catégories": every category, counts moved to the slices, names
    // to the tooltips.
    QTest::mouseClick(panneau->DonneBouton(), Qt::LeftButton);
    EXPECT_TRUE(panneau->AfficheTout());
    EXPECT_EQ(panneau->DonneBouton()->text(), QString(ctrl->DonneLibellesCategories().second));
    std::vector<CtrlCorrecteur::LigneCategorie> const toutes = Lignes(ctrl, true);
    EXPECT_GE(toutes.size(), principales.size());
    VerifiePointes(tarte, toutes);
    for (int i = 0; i < tarte->DonneNombreDePointe(); ++i)
        EXPECT_EQ(tarte->Pointe(i)->DonneEtiquette() & ~PointeDeTarte::kNom, PointeDeTarte::kValeur) << i;
    QTest::mouseClick(panneau->DonneBouton(), Qt::LeftButton);
    EXPECT_FALSE(panneau->AfficheTout());
    VerifiePointes(tarte, Lignes(ctrl, false));
}

TEST_F(PanneauxStatistiquesBoutEnBout, LesTempsDuManuelDebianEnTarteSansChoixPuisUnTempsChoisi)
{
    std::u16string const manuel = bancs::TexteManuelDebian("fr", 12000);
    if (manuel.empty())
        GTEST_SKIP() << "debian-reference-fr is not installed";
    ZoneCorrection *zone = OuvreTexte(QStringLiteral("manuel.txt"), QString::fromStdU16String(manuel));
    ASSERT_NE(zone, nullptr);
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    auto *panneau = Montre<PanneauTemps>(zone, Prisme::FiltreTemps());
    ASSERT_NE(panneau, nullptr) << "no tenses panel shown";
    Tarte *tarte = panneau->DonneTarte();
    CtrlCorrecteur::ListeCompteursPrisme liste;
    ASSERT_TRUE(AttendsQue([&] {
        liste = {};
        ctrl->DonneStatistiquesTemps(liste);
        if (tarte->DonneNombreDePointe() != static_cast<int>(liste.lignes.size()))
            return false;
        for (std::size_t i = 0; i < liste.lignes.size(); ++i)
            if (tarte->Pointe(static_cast<int>(i))->DonneValeur() != liste.lignes[i].nombre)
                return false;
        return tarte->DonneTotal() > 0;
    })) << "the pie does not hold the controller's tenses";
    // One slice per tense, those without a verb too, in the tenses' order.
    Filtre const *temps = Prisme::FiltreTemps();
    EXPECT_EQ(tarte->DonneNombreDePointe(), static_cast<int>(temps->NbEnfants()));
    for (std::size_t i = 0; i < liste.lignes.size(); ++i)
        EXPECT_EQ(tarte->Pointe(static_cast<int>(i))->DonneChaine(), QString(liste.lignes[i].libelle));
    EXPECT_EQ(tarte->DonneIndexSelection(), -1);
    EXPECT_EQ(ctrl->prismeCourant, temps);
    EXPECT_FALSE(panneau->DonneBouton()->isVisible());

    // The present, chosen and chosen again.
    int present = -1;
    for (std::size_t i = 0; i < liste.lignes.size() && present < 0; ++i)
        if (liste.lignes[i].nombre > 0)
            present = static_cast<int>(i);
    ASSERT_GE(present, 0);
    ASSERT_TRUE(CliqueSurPointe(tarte, present));
    ASSERT_TRUE(AttendsQue([&] { return ctrl->prismeCourant == liste.lignes[static_cast<std::size_t>(present)].prisme; }));
    ASSERT_TRUE(CliqueSurPointe(tarte, present));
    ASSERT_TRUE(AttendsQue([&] { return ctrl->prismeCourant == temps; }));
    EXPECT_EQ(tarte->DonneIndexSelection(), -1);
}

TEST_F(PanneauxStatistiquesBoutEnBout, LesLanguesDUnTexteMelangeEnTarteEtEtiquettesEtUneLangueChoisie)
{
    QString const texte = QStringLiteral(
        "Je vous écris au sujet de la réunion de mardi. Les arbres du parc seront taillés demain matin.\n"
        "Nous avons reçu le colis hier soir. Le jardin est très beau au printemps.\n\n"
        "I am writing about the meeting on Tuesday. The trees in the park will be pruned tomorrow morning.\n"
        "We received the parcel last night. The garden is very beautiful in spring.\n");
    ZoneCorrection *zone = OuvreTexte(QStringLiteral("melange.txt"), texte);
    ASSERT_NE(zone, nullptr);
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    auto *panneau = Montre<PanneauLangue>(zone, Prisme::FiltreLangues());
    ASSERT_NE(panneau, nullptr) << "no languages panel shown";
    EXPECT_FALSE(panneau->AfficheBoutonPourcentage());
    Tarte *tarte = panneau->DonneTarte();
    Etiquettes *etiquettes = panneau->DonneEtiquettes();

    std::vector<CtrlCorrecteur::EntreeLangue> langues;
    ASSERT_TRUE(AttendsQue([&] {
        langues.clear();
        ctrl->DonneRepartitionLangues(langues);
        if (tarte->DonneNombreDePointe() != static_cast<int>(langues.size()) ||
            etiquettes->DonneNbEtiquettes() != static_cast<int>(langues.size()))
            return false;
        for (std::size_t i = 0; i < langues.size(); ++i)
            if (etiquettes->DonneEtiquette(static_cast<int>(i))->DonneTexteValeur() != QString(langues[i].texte))
                return false;
        return true;
    })) << "the tags do not show the controller's shares";
    ASSERT_EQ(langues.size(), 3u);
    int anglais = -1;
    for (std::size_t i = 0; i < langues.size(); ++i) {
        EXPECT_EQ(etiquettes->DonneEtiquette(static_cast<int>(i))->DonneTexte(), QString(langues[i].nom));
        EXPECT_EQ(tarte->Pointe(static_cast<int>(i))->DonneDonneeUtilisateur().toInt(), langues[i].langue);
        EXPECT_EQ(tarte->Pointe(static_cast<int>(i))->DonneValeur(), static_cast<int>(langues[i].pourcentage * 100.0));
        if (langues[i].langue == 2)
            anglais = static_cast<int>(i);
    }
    ASSERT_GE(anglais, 0);
    EXPECT_GT(langues[0].pourcentage, 0.0);
    EXPECT_GT(langues[static_cast<std::size_t>(anglais)].pourcentage, 0.0) << "the English passage is not counted";
    // The largest share is chosen first, on the pie and the tags.
    EXPECT_EQ(tarte->DonneIndexSelection(), 0);
    EXPECT_EQ(etiquettes->DonneIndexSelectionnay(), 0);
    EXPECT_EQ(ctrl->languesAffichees, PanneauLangue::MasqueLangue(langues[0].langue));

    // "Anglais" chosen on its tag: only the English passages.
    QTest::mouseClick(etiquettes->DonneEtiquette(anglais), Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([&] { return ctrl->languesAffichees == PanneauLangue::MasqueLangue(2); }));
    EXPECT_EQ(tarte->DonneIndexSelection(), anglais);
    EXPECT_EQ(etiquettes->DonneIndexSelectionnay(), anglais);
    EXPECT_EQ(ctrl->prismeCourant, Prisme::FiltreLangues());

    // Chosen again on the pie: every language.
    ASSERT_TRUE(CliqueSurPointe(tarte, anglais));
    ASSERT_TRUE(AttendsQue([&] { return ctrl->languesAffichees == PanneauLangue::MasqueLangue(0); }));
    EXPECT_EQ(tarte->DonneIndexSelection(), -1);
    EXPECT_EQ(etiquettes->DonneIndexSelectionnay(), -1);

    // French chosen in the window's language control: the panel follows and
    // the controller is not asked again.
    int32_t const masque = ctrl->languesAffichees;
    zone->SignaleLangueCliquay(eLangue::Francais);
    int francais = -1;
    for (std::size_t i = 0; i < langues.size(); ++i)
        if (langues[i].langue == 1)
            francais = static_cast<int>(i);
    EXPECT_EQ(tarte->DonneIndexSelection(), francais);
    EXPECT_EQ(etiquettes->DonneIndexSelectionnay(), francais);
    EXPECT_EQ(ctrl->languesAffichees, masque);
    // A language no row has: the pie lets go, the tags stay.
    zone->SignaleLangueCliquay(static_cast<eLangue>(9));
    EXPECT_EQ(tarte->DonneIndexSelection(), -1);
    EXPECT_EQ(etiquettes->DonneIndexSelectionnay(), francais);
}

// The English letter's tab shows the English module's categories, and the
// French tab keeps its own.
TEST_F(PanneauxStatistiquesBoutEnBout, LaLettreAnglaiseMontreDesCategoriesAnglaises)
{
    ZoneCorrection *francaise = Ouvre(QStringLiteral("lettre.txt"));
    ASSERT_NE(francaise, nullptr);
    ZoneCorrection *anglaise = Ouvre(QStringLiteral("letter.txt"));
    ASSERT_NE(anglaise, nullptr);
    auto *panneau = Montre<PanneauCategorie>(anglaise, Prisme::FiltreCategoriesStats());
    ASSERT_NE(panneau, nullptr);
    CtrlCorrecteur *ctrl = anglaise->DonneCtrlCorrecteur();
    Tarte *tarte = panneau->DonneTarte();
    std::vector<CtrlCorrecteur::LigneCategorie> lignes;
    ASSERT_TRUE(AttendsQue([&] {
        lignes = Lignes(ctrl, false);
        return tarte->DonneTotal() > 0 && tarte->DonneNombreDePointe() == static_cast<int>(lignes.size());
    }));
    VerifiePointes(tarte, lignes);
    // The English module's categories, named in the interface's language.
    ASSERT_FALSE(lignes.empty());
    for (auto const &l : lignes) {
        EXPECT_TRUE(l.prisme->ActifPourLangue(eLangue::Anglais)) << QString(l.libelle).toStdString();
        EXPECT_FALSE(l.prisme->ActifPourLangue(eLangue::Francais)) << QString(l.libelle).toStdString();
    }
    // The French tab, brought to the front: its pie holds French categories.
    for (FenCorrecteur *f : FenetresCorrecteur())
        for (int i = 0; i < f->DonneOnglets()->DonneTotalOnglet(); ++i)
            if (f->DonneOnglets()->DonneWidget(i) == francaise)
                f->DonneOnglets()->MetsIndexCourant(i);
    ASSERT_TRUE(AttendsQue([&] { return francaise->isVisible(); }));
    auto *francais = Montre<PanneauCategorie>(francaise, Prisme::FiltreCategoriesStats());
    ASSERT_NE(francais, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return francais->DonneTarte()->DonneTotal() > 0; }));
    for (PanneauCategorie::EntreeStatistique const &e : francais->DonneEntreesDessinees())
        EXPECT_TRUE(e.prisme->ActifPourLangue(eLangue::Francais)) << e.nom.toStdString();
    EXPECT_NE(francais, panneau);
}

// The lexical fields of a text about a house and its garden: the fields the
// controller gives, best first, one chosen; another tag chosen shows its
// words.
TEST_F(PanneauxStatistiquesBoutEnBout, LesChampsLexicauxDuControleurEnEtiquettesEtBarresAvecUnChoisi)
{
    ZoneCorrection *zone = OuvreTexte(
        QStringLiteral("jardin.txt"),
        QStringLiteral("Le jardin de la maison est grand. Les enfants jouent dans le jardin. "
                       "La maison donne sur le jardin et la forêt. Un enfant court vers la maison. "
                       "Le chat dort. Le jardin fleurit au printemps près de la maison.\n"));
    ASSERT_NE(zone, nullptr);
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    auto *panneau = Montre<PanneauChampLexical>(zone, Prisme::FiltreChampsLexicaux());
    ASSERT_NE(panneau, nullptr) << "no lexical fields panel shown";
    Etiquettes *etiquettes = panneau->DonneEtiquettes();
    std::vector<CtrlCorrecteur::CandidatChampLexical> candidats;
    ASSERT_TRUE(AttendsQue([&] {
        candidats = ctrl->DonneMotsPourChampLexical();
        return !candidats.empty() &&
               etiquettes->DonneNbEtiquettes() == std::min<int>(static_cast<int>(candidats.size()), 15);
    })) << "the tags are not the controller's fields";
    for (int i = 0; i < etiquettes->DonneNbEtiquettes(); ++i)
        EXPECT_EQ(etiquettes->DonneEtiquette(i)->DonneTexte(),
                  QString(ctrl->DonneMotResultat(candidats[static_cast<std::size_t>(i)].mot)->ChaineMot()))
            << i;
    EXPECT_EQ(candidats[0].score, 1000);
    EXPECT_EQ(panneau->DonneHistogramme()->DonneNombreDeBandes(), etiquettes->DonneNbEtiquettes());
    EXPECT_TRUE(etiquettes->isVisible());
    // The best field is chosen, in the panel and in the controller.
    ASSERT_TRUE(AttendsQue([&] { return ctrl->motsChampLexicalChoisis.count(candidats[0].mot) == 1; }));
    EXPECT_EQ(etiquettes->DonneIndexSelectionnay(), 0);
    EXPECT_EQ(panneau->DonneRangeeChoisie(), 0);
    EXPECT_EQ(ctrl->prismeCourant, Prisme::FiltreChampsLexicaux());

    // Another tag, clicked as a user clicks it.
    if (etiquettes->DonneNbEtiquettes() > 1) {
        QTest::mouseClick(etiquettes->DonneEtiquette(1), Qt::LeftButton);
        ASSERT_TRUE(AttendsQue([&] { return ctrl->motsChampLexicalChoisis.count(candidats[1].mot) == 1; }));
        EXPECT_EQ(ctrl->motsChampLexicalChoisis.size(), 1u);
        EXPECT_EQ(etiquettes->DonneIndexSelectionnay(), 1);
    }
}

// The staged modules give no origins: the etymology panel shows its empty
// state, never a blank frame.
TEST_F(PanneauxStatistiquesBoutEnBout, LEtymologieMontreSonEtatVideSurLesModulesInstalles)
{
    ZoneCorrection *zone = Ouvre(QStringLiteral("lettre.txt"));
    ASSERT_NE(zone, nullptr);
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    auto *panneau = Montre<PanneauEtymologie>(zone, Prisme::FiltreEtymologie());
    ASSERT_NE(panneau, nullptr) << "no etymology panel shown";
    std::map<uint8_t, int32_t> origines;
    ctrl->DonneOriginesEtymologie(origines);
    int64_t attendu = 0;
    for (auto const &[code, nombre] : origines)
        if (code == 1 || code == 2 || code == 4)
            attendu += nombre;
    EXPECT_EQ(panneau->DonneTarte()->DonneTotal(), attendu);
    if (attendu == 0) {
        EXPECT_TRUE(panneau->DonneLigneVide()->isVisible());
        EXPECT_EQ(panneau->DonneLigneVide()->text(), PanneauCategorie::TexteVide());
    }
    EXPECT_EQ(panneau->DonneTarte()->DonneNombreDePointe(), 3);
    EXPECT_TRUE(zone->DonneBoutonPourcentage()->isVisible() ||
                AttendsQue([&] { return zone->DonneBoutonPourcentage()->isVisible(); }));
}

// The groupings prism of a French text with errors: the panel's tags and
// their spoken counts are the controller's top-level groupings of the errors'
// tree; on modules that define no groupings it shows its empty state. The
// "Alertes" button switches the tree, a window menu's grouping shows it, and
// the background refresh leaves the corrector's prism alone.
TEST_F(PanneauxStatistiquesBoutEnBout, LesRegroupementsDUnTexteFautifSontCeuxDuControleur)
{
    AccessibiliteOuvrages::ForceActive(true);
    ZoneCorrection *zone = OuvreTexte(QStringLiteral("fautes.txt"),
                                      QStringLiteral("Les enfant mange des pomme dans le jardins. Il a manger "
                                                     "hier soir et ils sont partit trés tôt.\n"));
    ASSERT_NE(zone, nullptr);
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    auto *panneau = Montre<PanneauRegroupement>(zone, Prisme::FiltreRegroupements());
    ASSERT_NE(panneau, nullptr) << "no groupings panel shown";
    EXPECT_EQ(zone->DonnePanneauRegroupement(), panneau);
    EXPECT_EQ(panneau->DonneBascule()->DonneIdentifiantCochay(), QVariant(0));

    Filtre const *racine = Prisme::FiltreRegroupementsErreurs(ctrl->langue);
    std::vector<CtrlCorrecteur::LigneRegroupement> lignes;
    ctrl->AjouteLignesRegroupementsNiveau1(lignes, racine);
    QStringList attendus, noms;
    for (CtrlCorrecteur::LigneRegroupement const &l : lignes) {
        int64_t const erreurs = int64_t(l.erreursATraiter) + l.erreursPersoATraiter + l.erreursCorrigees +
                                l.erreursIgnorees;
        attendus << QString::fromStdU16String(l.nom.Texte()) + QStringLiteral(", %1 erreurs").arg(erreurs);
    }
    for (Etiquette const *e : panneau->DonneEtiquettesHaut()->DonneListeEtiquettes())
        noms << e->accessibleName();
    RecordProperty("regroupements", static_cast<int>(lignes.size()));
    RecordProperty("racines", (racine != nullptr ? 1 : 0) + (Prisme::FiltreRegroupementsAlertes(ctrl->langue) != nullptr ? 2 : 0));
    if (lignes.empty()) {
        // The staged modules define no groupings.
        EXPECT_TRUE(panneau->DonneLigneVide()->isVisible());
        EXPECT_FALSE(panneau->DonneBarresHaut()->isVisible());
        EXPECT_TRUE(panneau->DonneBascule()->isVisible());
    } else {
        EXPECT_EQ(noms, attendus);
        EXPECT_EQ(panneau->DonneBarresHaut()->DonneNombreDeBandes(), static_cast<int>(lignes.size()));
    }

    // The "Alertes" button, clicked as a user does.
    QPushButton *alertes = nullptr;
    for (QPushButton *b : panneau->DonneBascule()->findChildren<QPushButton *>())
        if (b->property("identifiant") == QVariant(1))
            alertes = b;
    ASSERT_NE(alertes, nullptr);
    QTest::mouseClick(alertes, Qt::LeftButton);
    EXPECT_EQ(panneau->DonneBascule()->DonneIdentifiantCochay(), QVariant(1));
    EXPECT_EQ(panneau->DonneRegroupementCourant(), Prisme::FiltreRegroupementsAlertes(ctrl->langue));
    if (Filtre const *alertesRacine = Prisme::FiltreRegroupementsAlertes(ctrl->langue))
        EXPECT_EQ(ctrl->prismeCourant, alertesRacine);

    // A window menu's grouping: the errors' root shown again.
    if (racine != nullptr) {
        ctrl->ChoisisRegroupementDepuisMenu(racine);
        EXPECT_EQ(panneau->DonneRegroupementCourant(), racine);
        EXPECT_EQ(panneau->DonneBascule()->DonneIdentifiantCochay(), QVariant(0));
        EXPECT_EQ(ctrl->prismeCourant, racine);
    }
    // The background ticks leave the prism where the panel put it.
    Filtre const *prisme = ctrl->prismeCourant;
    QTest::qWait(300);
    EXPECT_EQ(ctrl->prismeCourant, prisme);
    EXPECT_EQ(zone->DonnePanneauCourant(), panneau);
    AccessibiliteOuvrages::ForceActive(std::nullopt);
}

// The words panel of a text about a garden: the words the controller counts
// most often, in order, with bars in proportion; two words selected are
// underlined and copied; a new occurrence typed raises a count.
TEST_F(PanneauxStatistiquesBoutEnBout, LesMotsLesPlusFrequentsSelectionnesSoulignesEtCopies)
{
    ZoneCorrection *zone = OuvreTexte(
        QStringLiteral("mots.txt"),
        QStringLiteral("Le jardin de la maison est grand. Les enfants jouent dans le jardin. "
                       "La maison donne sur le jardin et la forêt. Un enfant court vers la maison. "
                       "Le chat dort. Le jardin fleurit au printemps près de la maison.\n"));
    ASSERT_NE(zone, nullptr);
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    auto *panneau = Montre<PanneauRecurrence>(zone, Prisme::FiltreMots());
    ASSERT_NE(panneau, nullptr) << "no words panel shown";
    EXPECT_TRUE(zone->DonneVue()->isVisible());

    // The controller's words of the main categories, most frequent first.
    auto const attendus = [&] {
        std::vector<std::pair<QString, int>> mots;
        for (auto const &[cle, nombre] : ctrl->statsTotales.motsPrismeMots)
            if (nombre > 0 && !cle.EstNul() && static_cast<int>(cle.CategGrossiere()) != 0)
                if (InterfaceRovavo_MotResultat *r = ctrl->DonneMotResultat(cle))
                    mots.emplace_back(QString(r->ChaineMot()), nombre);
        std::stable_sort(mots.begin(), mots.end(), [](auto const &a, auto const &b) { return a.second > b.second; });
        return mots;
    };
    std::vector<std::pair<QString, int>> mots;
    QStandardItemModel *modele = panneau->DonneModeleListe();
    ASSERT_TRUE(AttendsQue([&] {
        mots = attendus();
        return !mots.empty() && modele->rowCount() == std::min<int>(static_cast<int>(mots.size()), 10) &&
               panneau->DonneArbre()->topLevelItemCount() == static_cast<int>(mots.size());
    })) << "the list does not hold the controller's words: " << mots.size() << " " << modele->rowCount() << " "
        << panneau->DonneArbre()->topLevelItemCount();
    for (int r = 0; r < modele->rowCount(); ++r)
        EXPECT_EQ(modele->item(r)->text(), mots[static_cast<std::size_t>(r)].first) << r;
    bool jardin = false;
    for (auto const &[mot, nombre] : mots)
        if (mot == QStringLiteral("jardin")) {
            jardin = true;
            EXPECT_EQ(nombre, 4);
        }
    EXPECT_TRUE(jardin);
    // The bars, as painted, in proportion to the counts.
    QImage const image = panneau->DonneHistogramme()->grab().toImage();
    QList<QRectF> const barres = panneau->DonneHistogramme()->DonneRectanglesBandes();
    ASSERT_EQ(barres.size(), modele->rowCount());
    auto const bleus = [&](int r) {
        int const y = static_cast<int>(barres[r].center().y() * image.devicePixelRatio());
        int n = 0;
        for (int x = 0; x < image.width(); ++x) {
            QColor const p = image.pixelColor(x, y);
            if (p.blue() > 150 && p.red() < 90 && p.green() < 90)
                ++n;
        }
        return n;
    };
    ASSERT_GT(bleus(0), 10);
    for (int r = 1; r < barres.size(); ++r)
        EXPECT_NEAR(static_cast<double>(bleus(r)) / bleus(0),
                    static_cast<double>(mots[static_cast<std::size_t>(r)].second) / mots[0].second, 0.08)
            << r;

    // "jardin" and "maison" selected in the tree: the corrector takes both
    // words, and the text marks every occurrence of both, nothing else.
    for (int i = 0; i < panneau->DonneArbre()->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = panneau->DonneArbre()->topLevelItem(i);
        if (item->text(0) == QStringLiteral("jardin") || item->text(0) == QStringLiteral("maison"))
            item->setSelected(true);
    }
    ASSERT_TRUE(AttendsQue([&] { return ctrl->motsChoisis.size() == 2; })) << ctrl->motsChoisis.size();
    QStringList choisis;
    for (sMotPourPrismeMots const &m : ctrl->motsChoisis)
        choisis.append(QString(ctrl->DonneMotResultat(m)->ChaineMot()));
    choisis.sort();
    EXPECT_EQ(choisis, (QStringList{QStringLiteral("jardin"), QStringLiteral("maison")}));
    EXPECT_EQ(panneau->DonneMotsSelectionnes().size(), 2);
    EXPECT_TRUE(AttendsQue([&] {
        return MotsMarques(zone) == QStringList{QStringLiteral("jardin"), QStringLiteral("jardin"),
                                                QStringLiteral("jardin"), QStringLiteral("jardin"),
                                                QStringLiteral("maison"), QStringLiteral("maison"),
                                                QStringLiteral("maison"), QStringLiteral("maison")};
    })) << MotsMarques(zone).join(u' ').toStdString();

    // Ctrl+C in the list: both rows, as text and as a table.
    QGuiApplication::clipboard()->clear();
    panneau->DonneListe()->setFocus();
    QTest::keyClick(panneau->DonneListe(), Qt::Key_C, Qt::ControlModifier);
    QMimeData const *copie = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copie, nullptr);
    QStringList const lignes = copie->text().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lignes.size(), 2) << copie->text().toStdString();
    for (QString const &l : lignes) {
        QStringList const cellules = l.split(u'\t');
        ASSERT_EQ(cellules.size(), 3);
        EXPECT_TRUE(cellules[0] == QStringLiteral("jardin") || cellules[0] == QStringLiteral("maison"));
        EXPECT_EQ(cellules[2], QStringLiteral("4"));
    }
    EXPECT_TRUE(copie->hasHtml());
    EXPECT_EQ(copie->html().count(QStringLiteral("<tr>")), 2);

    // A fifth "jardin" typed at the end: its count follows.
    TexteCorrigeQt *vue = zone->DonneVue();
    vue->setFocus();
    QTextCursor curseur = vue->textCursor();
    curseur.movePosition(QTextCursor::End);
    vue->setTextCursor(curseur);
    QTest::keyClicks(vue, QStringLiteral(" Le jardin dort."));
    ASSERT_TRUE(AttendsAnalyse(zone));
    EXPECT_TRUE(AttendsQue([&] {
        return panneau->DonneArbre()->findItems(QStringLiteral("jardin"), Qt::MatchExactly, 0).value(0) != nullptr &&
               panneau->DonneArbre()->findItems(QStringLiteral("jardin"), Qt::MatchExactly, 0)[0]->text(2) ==
                   QStringLiteral("5");
    })) << "the count did not follow the keystrokes";

    // The section folding when the tab closes: the timer goes with the panel.
    PanneauRecurrence::MetsAnimationsPermises(true);
    panneau->DonneChevron()->click();
    EXPECT_TRUE(panneau->DonneMinuterie()->isActive());
    QTest::qWait(60);
}

// A user clicks a word of the list: the text marks its occurrences, painted
// over the words; another word clicked moves the marks to it.
TEST_F(PanneauxStatistiquesBoutEnBout, UnMotCliqueDansLaListeEstMarqueDansLeTexte)
{
    ZoneCorrection *zone = OuvreTexte(QStringLiteral("jardin.txt"),
                                      QStringLiteral("Le jardin est grand. Le chat dort dans le jardin. "
                                                     "La maison donne sur le jardin.\n"));
    ASSERT_NE(zone, nullptr);
    auto *panneau = Montre<PanneauRecurrence>(zone, Prisme::FiltreMots());
    ASSERT_NE(panneau, nullptr) << "no words panel shown";
    QStandardItemModel *modele = panneau->DonneModeleListe();
    auto const rangee = [&](QString const &mot) {
        for (int r = 0; r < modele->rowCount(); ++r)
            if (modele->item(r)->text() == mot)
                return r;
        return -1;
    };
    ASSERT_TRUE(AttendsQue([&] { return rangee(QStringLiteral("jardin")) >= 0 && rangee(QStringLiteral("chat")) >= 0; }));
    EXPECT_TRUE(MotsMarques(zone).isEmpty()) << "marks before any word is chosen";

    QString const texte = TexteVue(zone);
    int const premier = static_cast<int>(texte.indexOf(QStringLiteral("jardin")));
    QImage const avant = Image(zone);
    QListView *liste = panneau->DonneListe();
    auto const clique = [&](QString const &mot) {
        QRect const r = liste->visualRect(modele->index(rangee(mot), 0));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
    };
    clique(QStringLiteral("jardin"));
    ASSERT_TRUE(AttendsQue([&] {
        return MotsMarques(zone) ==
               QStringList{QStringLiteral("jardin"), QStringLiteral("jardin"), QStringLiteral("jardin")};
    })) << MotsMarques(zone).join(u' ').toStdString();
    // Painted: the first "jardin" looks otherwise than before, the first
    // "chat" as before.
    QImage const apres = Image(zone);
    QRect const boite = Boite(zone, premier, premier + 6);
    ASSERT_FALSE(boite.isEmpty());
    EXPECT_NE(avant.copy(boite), apres.copy(boite)) << "the chosen word is not painted as marked";
    int const chat = static_cast<int>(texte.indexOf(QStringLiteral("chat")));
    QRect const boiteChat = Boite(zone, chat, chat + 4);
    EXPECT_EQ(avant.copy(boiteChat), apres.copy(boiteChat));

    clique(QStringLiteral("chat"));
    EXPECT_TRUE(AttendsQue([&] { return MotsMarques(zone) == QStringList{QStringLiteral("chat")}; }))
        << MotsMarques(zone).join(u' ').toStdString();
}

// A text in both languages: the categories panel shows its language toggle;
// "Anglais" rebuilds the pie with the English categories of the controller,
// "Français" brings the French ones back.

// A text in both languages: the categories panel shows its language toggle;
// "Anglais" rebuilds the pie with the English module's categories, as the
// controller counts them, "Français" brings the French ones back.
TEST_F(PanneauxStatistiquesBoutEnBout, LaBasculeDeLangueDesCategoriesMontreLesCategoriesDeLAutreLangue)
{
    ZoneCorrection *zone = OuvreTexte(
        QStringLiteral("deux-langues.txt"),
        QStringLiteral("Je vous écris au sujet de la réunion de mardi. Les arbres du parc seront taillés demain.\n\n"
                       "I am writing about the meeting on Tuesday. The trees in the park will be pruned tomorrow.\n"));
    ASSERT_NE(zone, nullptr);
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    auto *panneau = Montre<PanneauCategorie>(zone, Prisme::FiltreCategoriesStats());
    ASSERT_NE(panneau, nullptr);
    Tarte *tarte = panneau->DonneTarte();
    DControleBoutonsExclusifs *bascule = panneau->DonneBasculeLangue();
    ASSERT_NE(bascule, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return bascule->isVisible(); })) << "no language toggle for a text in both languages";

    auto const choisis = [&](eLangue langue) {
        QAbstractButton *bouton = bascule->DonneBouton(static_cast<int>(langue));
        EXPECT_NE(bouton, nullptr);
        if (bouton == nullptr)
            return false;
        QTest::mouseClick(bouton, Qt::LeftButton);
        EXPECT_TRUE(AttendsQue([&] { return ctrl->languePanneau == langue; })) << static_cast<int>(langue);
        std::vector<CtrlCorrecteur::LigneCategorie> lignes;
        EXPECT_TRUE(AttendsQue([&] {
            lignes = Lignes(ctrl, false);
            if (tarte->DonneNombreDePointe() != static_cast<int>(lignes.size()))
                return false;
            for (std::size_t i = 0; i < lignes.size(); ++i)
                if (tarte->Pointe(static_cast<int>(i))->DonneChaine() != QString(lignes[i].libelle) ||
                    tarte->Pointe(static_cast<int>(i))->DonneValeur() != lignes[i].nombre)
                    return false;
            return tarte->DonneTotal() > 0;
        })) << "the pie does not hold the controller's categories for language " << static_cast<int>(langue);
        // Every slice is a category of that language's module, named in
        // the interface's language.
        bool const langueDesPointes = !lignes.empty() && std::all_of(lignes.begin(), lignes.end(), [&](auto const &l) {
            return l.prisme->ActifPourLangue(langue) &&
                   !l.prisme->ActifPourLangue(langue == eLangue::Anglais ? eLangue::Francais : eLangue::Anglais);
        });
        EXPECT_TRUE(langueDesPointes) << static_cast<int>(langue);
        return langueDesPointes;
    };
    EXPECT_TRUE(choisis(eLangue::Anglais));
    EXPECT_TRUE(choisis(eLangue::Francais));
}

// The zone's prism search bar handed to the words panel: the window's find
// command, the focus in the panel's list, puts the bar at the top of the
// panel with its field focused; what is typed narrows the words; closing the
// bar gives it back emptied and brings every word back; another prism chosen
// while the panel holds the bar takes it back too.
TEST_F(PanneauxStatistiquesBoutEnBout, LaBarreDeRecherchePasseAuPanneauDesMotsEtFiltreSesMots)
{
    ZoneCorrection *zone = OuvreTexte(QStringLiteral("filtre.txt"),
                                      QStringLiteral("Le jardin de la maison est grand. Le chat dort dans le jardin. "
                                                     "La maison donne sur le jardin.\n"));
    ASSERT_NE(zone, nullptr);
    auto *panneau = Montre<PanneauRecurrence>(zone, Prisme::FiltreMots());
    ASSERT_NE(panneau, nullptr) << "no words panel shown";
    auto const mots = [&] {
        QStringList textes;
        for (int i = 0; i < panneau->DonneArbre()->topLevelItemCount(); ++i)
            textes.append(panneau->DonneArbre()->topLevelItem(i)->text(0));
        textes.sort();
        return textes;
    };
    ASSERT_TRUE(AttendsQue([&] {
        QStringList const m = mots();
        return m.contains(QStringLiteral("jardin")) && m.contains(QStringLiteral("maison")) &&
               m.contains(QStringLiteral("chat"));
    })) << mots().join(u' ').toStdString();
    QStringList const tous = mots();
    FenCorrecteur *fenetre = FenetresCorrecteur().front();
    QAction *rechercher = fenetre->DonneActionCommande(419);
    ASSERT_NE(rechercher, nullptr) << "no find command in the window";
    WidgetRecherche *barre = zone->DonneFiltreDetections();
    ASSERT_NE(barre, nullptr);
    auto const ouvre = [&] {
        panneau->DonneListe()->setFocus();
        ASSERT_TRUE(AttendsQue([&] { return panneau->DonneListe()->hasFocus(); }));
        rechercher->trigger();
        ASSERT_TRUE(panneau->isAncestorOf(barre)) << "the bar did not move into the panel";
        EXPECT_EQ(panneau->DonneLayoutContenu()->indexOf(barre), 0);
        EXPECT_TRUE(barre->isVisible());
        EXPECT_TRUE(AttendsQue([&] { return barre->DonneLigne()->hasFocus(); }));
    };
    auto const rendue = [&] {
        EXPECT_FALSE(panneau->isAncestorOf(barre));
        EXPECT_FALSE(barre->isVisible());
        EXPECT_TRUE(barre->DonneLigne()->text().isEmpty());
    };

    ASSERT_NO_FATAL_FAILURE(ouvre());
    QTest::keyClicks(barre->DonneLigne(), QStringLiteral("jard"));
    ASSERT_TRUE(AttendsQue([&] { return mots() == QStringList{QStringLiteral("jardin")}; }))
        << mots().join(u' ').toStdString();

    // Closed: back home, emptied, every word listed again.
    QTest::mouseClick(barre->DonneBoutonFermer(), Qt::LeftButton);
    rendue();
    EXPECT_TRUE(AttendsQue([&] { return mots() == tous; })) << mots().join(u' ').toStdString();

    // Open again, then another prism: the bar comes back before it shows.
    ASSERT_NO_FATAL_FAILURE(ouvre());
    QTest::keyClicks(barre->DonneLigne(), QStringLiteral("mais"));
    ASSERT_TRUE(AttendsQue([&] { return mots() == QStringList{QStringLiteral("maison")}; }))
        << mots().join(u' ').toStdString();
    zone->SelectionnePrisme(Prisme::FiltreCategoriesStats());
    rendue();
    // And the words panel shown again lists every word.
    ASSERT_EQ(Montre<PanneauRecurrence>(zone, Prisme::FiltreMots()), panneau);
    EXPECT_TRUE(AttendsQue([&] { return mots() == tous; })) << mots().join(u' ').toStdString();

    // The window closes while the panel holds the bar (the tear-down): the
    // panel goes first and hands the bar back, which the zone then deletes.
    ASSERT_NO_FATAL_FAILURE(ouvre());
}

// A French text that the user retypes in English: the language the
// corrector picks its prisms by, the panels' language and the categories'
// pie follow the text as the engine measures it again.
TEST_F(PanneauxStatistiquesBoutEnBout, UnTexteRetapeDansLAutreLangueMontreLesCategoriesDeCetteLangue)
{
    ZoneCorrection *zone = OuvreTexte(
        QStringLiteral("retape.txt"),
        QStringLiteral("Je vous écris au sujet de la réunion de mardi. Les arbres du parc seront taillés demain.\n"));
    ASSERT_NE(zone, nullptr);
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    auto *panneau = Montre<PanneauCategorie>(zone, Prisme::FiltreCategoriesStats());
    ASSERT_NE(panneau, nullptr);
    Tarte *tarte = panneau->DonneTarte();
    // The pie holds the controller's categories, all of the language's module.
    auto const categoriesDe = [&](eLangue langue) {
        return AttendsQue([&] {
            std::vector<CtrlCorrecteur::LigneCategorie> const lignes = Lignes(ctrl, false);
            if (lignes.empty() || tarte->DonneTotal() <= 0 || tarte->DonneNombreDePointe() != static_cast<int>(lignes.size()))
                return false;
            for (std::size_t i = 0; i < lignes.size(); ++i)
                if (tarte->Pointe(static_cast<int>(i))->DonneChaine() != QString(lignes[i].libelle) ||
                    !lignes[i].prisme->ActifPourLangue(langue))
                    return false;
            return true;
        });
    };
    ASSERT_TRUE(AttendsQue([&] { return ctrl->langue == eLangue::Francais; })) << static_cast<int>(ctrl->langue);
    EXPECT_EQ(ctrl->languePanneau, eLangue::Francais);
    EXPECT_TRUE(categoriesDe(eLangue::Francais)) << "the French text's pie";

    TexteCorrigeQt *vue = zone->DonneVue();
    vue->setFocus();
    QTextCursor curseur = vue->textCursor();
    curseur.movePosition(QTextCursor::Start);
    curseur.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    vue->setTextCursor(curseur);
    QTest::keyClicks(vue, QStringLiteral("I am writing about the meeting on Tuesday. The trees in the park will be pruned tomorrow."));
    ASSERT_TRUE(AttendsQue([&] { return TexteVue(zone).startsWith(QStringLiteral("I am writing")); }))
        << TexteVue(zone).toStdString();
    ASSERT_TRUE(AttendsAnalyse(zone));
    EXPECT_TRUE(AttendsQue([&] { return ctrl->langue == eLangue::Anglais; })) << static_cast<int>(ctrl->langue);
    EXPECT_EQ(ctrl->languePanneau, eLangue::Anglais);
    EXPECT_TRUE(categoriesDe(eLangue::Anglais)) << "the pie kept the French categories";
}
