// The exclusion dialog of a corrected folder: what it shows of the folder's
// stored filter, the round trips of the edited texts, the reopening of the
// folder from a correction, the folder agent leaving the excluded documents
// out, and (a mend) the failed store that keeps the dialog open and says so.

#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/corrector/TexteurMultiDocument.h"
#include "Quorvel/corrector-window/DDialogueFiltreExclMultiDoc.h"
#include "Quorvel/tests/corrector-window/HoteZonePrismes.h"
#include "Quorvel/tests/soutien/FichiersMultiDoc.h"

namespace {

using essais_fenetre::HoteZonePrismes;

class DialogueFiltreExclusionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DDialogueFiltreExclMultiDoc::MetsOuvreurDossier([this](QString const &d) { reouvertures.append(d); });
    }
    void TearDown() override
    {
        DDialogueFiltreExclMultiDoc::MetsOuvreurDossier({});
    }
    UniChemin Dossier() const { return UniChemin(UniChaine(racine.path())); }
    QString donnees() const { return racine.filePath(QStringLiteral(".Quorvel.multidoc")); }

    // Opens the dialog on the folder, types the text and applies.
    std::unique_ptr<DDialogueFiltreExclMultiDoc> Applique(QString const &texte, bool cocher = true)
    {
        auto d = std::make_unique<DDialogueFiltreExclMultiDoc>(Dossier());
        d->show();
        d->DonneChampNoms()->setText(texte);
        d->DonneCaseTypesInconnus()->setChecked(cocher);
        QTest::mouseClick(d->DonneBoutons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        return d;
    }

    QTemporaryDir racine;
    QStringList reouvertures;
};

TEST_F(DialogueFiltreExclusionTest, DossierSansDonnees)
{
    DDialogueFiltreExclMultiDoc d(Dossier());
    EXPECT_TRUE(d.DonneCaseTypesInconnus()->isChecked());
    EXPECT_TRUE(d.DonneChampNoms()->text().isEmpty());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Exclure des documents"));
    EXPECT_EQ(d.DonneBoutons()->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Appliquer"));
    EXPECT_EQ(d.DonneChampNoms()->placeholderText(), QStringLiteral("Exemple : dossier1;dossier2;etc."));
    EXPECT_EQ(d.width(), 550);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowContextHelpButtonHint);
    // The help's separator stands between narrow no-break spaces.
    bool aide = false;
    for (QLabel *l : d.findChildren<QLabel *>())
        aide = aide || l->text().contains(QStringLiteral("\u00ab\u202f;\u202f\u00bb"));
    EXPECT_TRUE(aide);
}

TEST_F(DialogueFiltreExclusionTest, AllersEtRetours)
{
    struct Cas {
        char const *nom;
        QString texte;
        std::vector<QString> chaines; // as stored
        QString relu;                 // as the next opening shows it
    };
    QString dixMille;
    std::vector<QString> dixMilleChaines;
    for (int i = 0; i < 10000; ++i) {
        dixMilleChaines.push_back(QStringLiteral("brouillon%1").arg(i));
        dixMille += (i == 0 ? QString() : QStringLiteral(";")) + dixMilleChaines.back();
    }
    std::vector<Cas> const cas = {
        // One empty string and none read back alike from the folder's data:
        // neither excludes anything.
        {"vide", QString(), {}, QString()},
        {"deux séparateurs de suite", QStringLiteral("a;;b"), {"a", "", "b"}, QStringLiteral("a;;b")},
        {"espaces autour du séparateur", QStringLiteral("a ; b"), {"a ", " b"}, QStringLiteral("a ; b")},
        {"espaces au début et à la fin", QStringLiteral("  brouillons  "), {"  brouillons  "},
         QStringLiteral("  brouillons  ")},
        {"séparateurs seuls", QStringLiteral(";;;"), {"", "", "", ""}, QStringLiteral(";;;")},
        {"accent décomposé composé", QStringLiteral("e\u0301te\u0301;archives"), {"\u00e9t\u00e9", "archives"},
         QStringLiteral("\u00e9t\u00e9;archives")},
        {"dix mille chaînes", dixMille, dixMilleChaines, dixMille},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        auto d = Applique(c.texte, false);
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_TRUE(d->DonneMessageEchec().isEmpty());
        FiltreExclusionMultiDoc const lu = LisFiltreExclusionMultiDoc(DonneCheminFichierMultiDoc(Dossier(), true));
        EXPECT_FALSE(lu.exclureTypesDocumentsInconnus);
        ASSERT_EQ(lu.chainesExclues.size(), c.chaines.size());
        for (std::size_t i = 0; i < c.chaines.size(); ++i)
            EXPECT_EQ(QString(lu.chainesExclues[i]), c.chaines[i]);
        DDialogueFiltreExclMultiDoc relu(Dossier());
        EXPECT_EQ(relu.DonneChampNoms()->text(), c.relu);
        EXPECT_FALSE(relu.DonneCaseTypesInconnus()->isChecked());
    }
    // Opened for a folder just picked: nothing is reopened.
    EXPECT_TRUE(reouvertures.isEmpty());
}

TEST_F(DialogueFiltreExclusionTest, FermerNEnregistreRien)
{
    {
        DDialogueFiltreExclMultiDoc d(Dossier());
        d.show();
        d.DonneChampNoms()->setText(QStringLiteral("brouillons"));
        d.reject();
    }
    EXPECT_FALSE(QFileInfo::exists(donnees()));
}

// Mend: a folder whose data cannot be written (a file stands where the data
// folder goes, which even the superuser cannot write into). The dialog says so
// and stays open; the user does not believe the filter stored.
TEST_F(DialogueFiltreExclusionTest, EcritureImpossibleResteOuvert)
{
    soutien_quorvel::EcrisFichier(donnees(), "pas un dossier");
    HoteZonePrismes zone;
    auto texteur = std::make_unique<TexteurMultiDocument>(UniChaine(u"CorrectionMultiDocument"), UniChaine(racine.path()));
    AgentTexteur agent(std::move(texteur));
    zone.agent = &agent;
    DDialogueFiltreExclMultiDoc d(&zone, nullptr);
    d.show();
    d.DonneChampNoms()->setText(QStringLiteral("brouillons"));
    QTest::mouseClick(d.DonneBoutons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.DonneMessageEchec().isEmpty());
    EXPECT_TRUE(reouvertures.isEmpty());
    EXPECT_EQ(d.DonneChampNoms()->text(), QStringLiteral("brouillons")); // the typed text is kept
    // The way cleared, the same click stores and closes.
    ASSERT_TRUE(QFile::remove(donnees()));
    QTest::mouseClick(d.DonneBoutons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.DonneMessageEchec().isEmpty());
    EXPECT_EQ(reouvertures, QStringList{racine.path()});
    FiltreExclusionMultiDoc const lu = LisFiltreExclusionMultiDoc(DonneCheminFichierMultiDoc(Dossier(), true));
    ASSERT_EQ(lu.chainesExclues.size(), 1u);
    EXPECT_EQ(QString(lu.chainesExclues[0]), QStringLiteral("brouillons"));
}

TEST_F(DialogueFiltreExclusionTest, DepuisUneCorrectionLeDossierEstRouvertSansLesExclus)
{
    using soutien_quorvel::EcrisFichier;
    using soutien_quorvel::EncodeTexte;
    EcrisFichier(racine.filePath(QStringLiteral("lettre.txt")),
                 EncodeTexte(QStringLiteral("Je vous remercie de votre réponse rapide."), RoutinesEncodage::kUTF8));
    EcrisFichier(racine.filePath(QStringLiteral("brouillons/essai.txt")),
                 EncodeTexte(QStringLiteral("Ceci n’est qu’un premier jet."), RoutinesEncodage::kUTF8));
    EcrisFichier(racine.filePath(QStringLiteral("letter.txt")),
                 EncodeTexte(QStringLiteral("Thank you for your quick answer."), RoutinesEncodage::kUTF16LEBOM));
    auto const compte = [this] {
        auto texteur = std::make_unique<TexteurMultiDocument>(UniChaine(u"CorrectionMultiDocument"),
                                                              UniChaine(racine.path()));
        TexteurMultiDocument *multi = texteur.get();
        AgentTexteur agent(std::move(texteur));
        agent.MetsMultiDocument(true);
        EXPECT_TRUE(agent.EtablisLien(UniChaine(), UniChaine(), 0));
        int n = 0;
        while (multi->EstIndexDocumentValide(n))
            ++n;
        return n;
    };
    EXPECT_EQ(compte(), 3);

    HoteZonePrismes zone;
    auto texteur = std::make_unique<TexteurMultiDocument>(UniChaine(u"CorrectionMultiDocument"), UniChaine(racine.path()));
    AgentTexteur agent(std::move(texteur));
    zone.agent = &agent;
    QWidget fenetre;
    DDialogueFiltreExclMultiDoc d(&zone, &fenetre);
    EXPECT_EQ(QString(UniChaine(d.DonneDossier())), racine.path());
    d.show();
    d.DonneChampNoms()->setText(QStringLiteral("brouillons"));
    QTest::mouseClick(d.DonneBoutons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(reouvertures, QStringList{racine.path()});
    EXPECT_EQ(compte(), 2);
}

// The path a user takes: "correct a folder", a folder chosen in the file
// dialog, then the exclusion dialog the program installs at start; what the
// user excludes there is left out of the correction that follows.
TEST_F(DialogueFiltreExclusionTest, LeDossierChoisiPasseParLeDialogueInstalle)
{
    using soutien_quorvel::EcrisFichier;
    EcrisFichier(racine.filePath(QStringLiteral("lettre.txt")), "Je vous remercie.");
    EcrisFichier(racine.filePath(QStringLiteral("brouillons/essai.txt")), "Un premier jet.");
    DDialogueFiltreExclMultiDoc::Installe();
    TexteurMultiDocument::MetsChoixDossier([this] { return std::optional<QString>(racine.path()); });
    QString vu;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<DDialogueFiltreExclMultiDoc *>(QApplication::activeModalWidget());
        if (d == nullptr)
            return;
        vu = QString(UniChaine(d->DonneDossier()));
        d->DonneChampNoms()->setText(QStringLiteral("brouillons"));
        QTest::mouseClick(d->DonneBoutons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    auto texteur = std::make_unique<TexteurMultiDocument>(UniChaine(u"CorrectionMultiDocument"), UniChaine());
    TexteurMultiDocument *multi = texteur.get();
    AgentTexteur agent(std::move(texteur));
    agent.MetsMultiDocument(true);
    bool const lie = agent.EtablisLien(UniChaine(), UniChaine(), 0);
    TexteurMultiDocument::MetsChoixDossier({});
    TexteurMultiDocument::MetsDialogueFiltre({});
    ASSERT_TRUE(lie);
    EXPECT_EQ(vu, racine.path()) << "the exclusion dialog was shown on the chosen folder";
    EXPECT_TRUE(reouvertures.isEmpty()) << "the folder being opened is not opened a second time";
    int n = 0;
    while (multi->EstIndexDocumentValide(n))
        ++n;
    EXPECT_EQ(n, 1);
}

} // namespace
