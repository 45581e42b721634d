// A user's own alert rule in the real program: a rule list written by the
// engine in the user's folder and opened by the program's rule-list manager,
// a rule on the word "fichier"; the corrector window opened from the command
// line underlines the word, its bubble shows the rule's title, and its button
// writes the rule's correction into the text.

#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "Quorvel/personal-documents/DocumentPersonnel.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "Quorvel/tests/correction-bout-en-bout/OutilsCorrection.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/AlertePerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/types/InterfaceRovavo.h"

using namespace essais_correction;

namespace {

std::string Utf8(QString const &s) { return s.toStdString(); }

class AlertesPersoBoutEnBout : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(Appli::Instance(), nullptr);
        ASSERT_TRUE(FenetresCorrecteur().empty()) << "a window of an earlier test is still open";
        gestionnaire = DonneGestionnaireDocuments(GestionnaireDocumentsPersonnels::kTypeDicosAlerte);
        ASSERT_NE(gestionnaire, nullptr);
    }

    void TearDown() override
    {
        ProgrammeEnProcessus::FermeTout();
        if (gestionnaire != nullptr && !identifiant.EstVide())
            gestionnaire->SupprimeDocument(identifiant, true);
    }

    // A list in the user's folder holding one rule on the word "fichier"
    // corrected by the word "dossier", written by the engine as the rule
    // editor saves it: its path.
    QString EcrisListe()
    {
        ContextePerso &contexte = *Appli::Instance()->DonneContextePerso();
        QString const chemin = QString(gestionnaire->DonneDossierDonnees()) + QStringLiteral("/Maison.aprs");
        QFile::remove(chemin);
        // A collection of its own writes the file; the program's opens it
        // afterwards as any list the user adds.
        AlertesPerso redacteur(contexte);
        auto liste = std::make_shared<DicoAlertesPerso>(contexte, UniChemin(chemin), UniChaine(u"Maison"), true,
                                                        nbk::ChaineN());
        UniChaine erreur;
        liste = redacteur.AjouteDico(liste, erreur, true);
        EXPECT_NE(liste, nullptr) << nbk::to_string(T(erreur));
        if (!liste)
            return {};
        InterfaceRovavo *rovavo = redacteur.PreteRovavo();
        EXPECT_NE(rovavo, nullptr);
        if (rovavo == nullptr)
            return {};
        std::unique_ptr<InterfaceRovavo_MotResultat> const declencheur(
            rovavo->DonneMeilleurMotResultat(UniChaine(u"fichier"), 2));
        std::unique_ptr<InterfaceRovavo_MotResultat> const correction(
            rovavo->DonneMeilleurMotResultat(UniChaine(u"dossier"), 2));
        EXPECT_TRUE(declencheur && correction);
        if (!declencheur || !correction)
            return {};
        auto regle = AlertePerso::CreeAlertePerso();
        regle->MetsType(kTypeAlertePersoRemplacementMot);
        regle->MetsDeclencheur(declencheur.get(), nbk::ChaineN(), 2);
        regle->MetsLangue(2);
        regle->MetsCorrection(correction.get(), nbk::ChaineN());
        regle->MetsTitre(contexte, nbk::ChaineN(u"Vocabulaire maison"));
        regle->MetsExplication(nbk::ChaineN(u"Chez nous, on range des dossiers."));
        EXPECT_TRUE(regle->EstOK());
        EXPECT_TRUE(redacteur.AjouteAlerteDansDico(regle, liste));
        redacteur.SupprimeDico(liste->DonneIdentifiant());
        return chemin;
    }

    GestionnaireDocumentsPersonnels *gestionnaire = nullptr;
    nbk::ChaineN identifiant;
    QTemporaryDir dossier;
};

} // namespace

TEST_F(AlertesPersoBoutEnBout, LaRegleDeLUtilisateurSurFichierSeVoitEtSeCorrige)
{
    QString const liste = EcrisListe();
    ASSERT_FALSE(liste.isEmpty());
    UniChaine erreur;
    GestionnaireDocumentsPersonnels::Document const document =
        gestionnaire->AjouteDocumentSurPlace(UniChemin(liste), &erreur);
    ASSERT_NE(document, nullptr) << nbk::to_string(T(erreur));
    identifiant = document->DonneIdentifiant();

    QString const texte = dossier.filePath(QStringLiteral("note.txt"));
    {
        QFile f(texte);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Le fichier du client est prêt. Je vous remercie de votre patience.\n");
    }
    ExecuteLigne({texte});
    FenCorrecteur *fen = nullptr;
    ASSERT_TRUE(AttendsQue([&] {
        for (FenCorrecteur *f : FenetresCorrecteur())
            if (TexteurDocumentLocal *doc = DocumentLocal(f->DonneZoneCourante());
                doc != nullptr && QString(doc->DonneNomDocument()) == QStringLiteral("note.txt"))
                fen = f;
        return fen != nullptr;
    }));
    ZoneCorrection *zone = fen->DonneZoneCourante();
    ASSERT_TRUE(AttendsAnalyse(zone));

    // The rule's alert covers the word, and only it.
    SouligneQt *souligne = SouligneSur(zone, QStringLiteral("fichier"));
    ASSERT_NE(souligne, nullptr) << "the rule on \"fichier\" raised nothing";
    EXPECT_EQ(Utf8(TexteDe(zone, souligne)), "fichier");
    EXPECT_EQ(Soulignes(zone).size(), 1u);

    // Its bubble shows the rule's title; its button puts the rule's word in.
    MontrePlage(zone, souligne->DonneDebut());
    QRect const boite = Boite(zone, souligne->DonneDebut(), souligne->DonneFin());
    QWidget *viewport = zone->DonneVue()->viewport();
    QMouseEvent survol(QEvent::MouseMove, boite.center(), viewport->mapToGlobal(boite.center()), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &survol);
    ASSERT_TRUE(AttendsQue([zone] { return zone->DonneInfobulle() != nullptr && zone->DonneInfobulle()->isVisible(); },
                           10000));
    TooltipQt *bulle = zone->DonneInfobulle();
    QString const html = QString::fromStdU16String(bulle->DonneDernierHtml().Texte());
    EXPECT_TRUE(html.contains(QStringLiteral("Vocabulaire maison"))) << Utf8(html);
    ASSERT_FALSE(bulle->DonneLignes().empty());
    BoutonContextuelInfobulle *corriger = BoutonCorrection(*bulle->DonneLignes()[0]);
    ASSERT_NE(corriger, nullptr) << "no button puts the rule's correction in";
    QTest::mouseClick(corriger, Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([&] { return TexteVue(zone).contains(QStringLiteral("Le dossier du client")); }))
        << Utf8(TexteVue(zone));
    EXPECT_TRUE(DocumentLocal(zone)->DonneDocument()->DonneTexte().contains(QStringLiteral("Le dossier du client")));
    ASSERT_TRUE(AttendsAnalyse(zone));
    EXPECT_EQ(SouligneSur(zone, QStringLiteral("dossier")), nullptr);
}
