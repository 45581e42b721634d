// The application's numbered messages, on their exact characters and through
// the English catalogue, and the alerts built from them.

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "Quorvel/application-core/LocalisationQuorvel.h"

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/cloud-sync/MessagesErreurApplication.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/LanguesEtLocales.h"

namespace {

QString EnAnglais(QString const &francais)
{
    QByteArray const octets = francais.toUtf8();
    return Localiser(ChaineLocalisable(std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())),
                                       {}, "Quorvel"),
                     DonneContexteLocalisationApplication(), DLocale(DLocale::kAnglaisEtatsUnis));
}

TEST(MessagesApplication, TableDesMessages)
{
    ASSERT_EQ(Traductions::DonneLanguePourApplicationCourante(), eLangue::Francais);
    EXPECT_EQ(QString(DonneMessageErreurApplication(0)),
              QStringLiteral("Une erreur de type indéfini s’est produite (code\u00a00)."));
    EXPECT_EQ(QString(DonneMessageErreurApplication(3)),
              QStringLiteral("Pour utiliser Quorvel avec plus d’efficacité, il est recommandé d’utiliser un écran "
                             "d’au moins 800\u00a0x\u00a0600."));
    EXPECT_EQ(QString(DonneMessageErreurApplication(38)),
              QStringLiteral("Veuillez vous assurer que votre appareil est connecté à Internet."));
    EXPECT_EQ(EnAnglais(DonneMessageErreurApplication(31)), QStringLiteral("The connection timed out."));
    int rangees = 0;
    for (int n = -2; n <= 45; ++n) {
        SCOPED_TRACE(n);
        QString const francais = DonneMessageErreurApplication(n);
        bool const dansLaTable = (n >= 0 && n <= 9) || (n >= 21 && n <= 39);
        EXPECT_EQ(!francais.isEmpty(), dansLaTable);
        if (francais.isEmpty())
            continue;
        ++rangees;
        // Every row has its English, without the French no-break spaces.
        QString const anglais = EnAnglais(francais);
        EXPECT_NE(anglais, francais);
        EXPECT_FALSE(anglais.contains(u'\u00a0')) << anglais.toStdString();
    }
    EXPECT_EQ(rangees, 29);
    // The two-argument form fills the caller's text.
    UniChaine message(u"avant");
    DonneMessageErreurApplication(message, 15);
    EXPECT_TRUE(message.EstVide());
}

TEST(MessagesApplication, AlertesConstruites)
{
    DAlerteInfo const sansComplement = DonneAlerteErreurApplication(DAlerteInfo::kErreur, 5, 0, -1, -1, -1);
    EXPECT_EQ(sansComplement.DonneType(), DAlerteInfo::kErreur);
    EXPECT_EQ(QString(sansComplement.DonneMessage()), QStringLiteral("Impossible d’ouvrir le correcteur."));
    // A complement of 0 is none, though row 0 exists.
    EXPECT_TRUE(sansComplement.DonneExplication().EstVide());

    DAlerteInfo const avec = DonneAlerteErreurApplication(DAlerteInfo::kAvertissement, 30, 37, 12, 7, -1);
    EXPECT_EQ(QString(avec.DonneMessage()), QStringLiteral("Impossible d’établir une connexion."));
    QString const explication = avec.DonneExplication();
    EXPECT_TRUE(explication.startsWith(QStringLiteral("Veuillez vous assurer que votre ordinateur est connecté à Internet.")))
        << explication.toStdString();
    EXPECT_TRUE(explication.contains(QStringLiteral("12"))) << explication.toStdString();
    EXPECT_TRUE(explication.contains(QStringLiteral("7"))) << explication.toStdString();

    // A number outside the table: an empty message.
    EXPECT_TRUE(DonneAlerteErreurApplication(DAlerteInfo::kErreur, 15, 0, -1, -1, -1).DonneMessage().EstVide());
    EXPECT_EQ(DonneContexteLocalisationPartage().get(), &DonneContexteLocalisation());
}

// The engine's catalogues join the program's context: its texts are read in
// English through the program's context, the program's own still are, and a
// second call changes nothing.
TEST(MessagesApplication, CataloguesDuMoteurDansLeContexte)
{
    DLocale const anglais(DLocale::kAnglaisEtatsUnis);
    InitialiseLocalisation();
    std::shared_ptr<ContexteLocalisation> const apres = DonneContexteLocalisationPartage();
    EXPECT_EQ(apres->DonneChaine("anglais canadien", {}, "Ling", anglais), "Canadian English");
    EXPECT_EQ(apres->DonneChaine("à proscrire", {}, "LingL", anglais), "to avoid");
    EXPECT_EQ(EnAnglais(DonneMessageErreurApplication(31)), QStringLiteral("The connection timed out."));
    InitialiseLocalisation();
    EXPECT_EQ(DonneContexteLocalisationPartage(), apres);
    // Without loaded modules the modules' step adds no text, and the engine's
    // stay.
    InitialiseLocalisationLingML();
    EXPECT_EQ(DonneContexteLocalisation().DonneChaine("anglais canadien", {}, "Ling", anglais), "Canadian English");
}

// A context handed out stays whole while the program's context is completed
// on another thread: readers hold references, never copies.
TEST(MessagesApplication, ContexteLuPendantQuOnLeComplete)
{
    DLocale const anglais(DLocale::kAnglaisEtatsUnis);
    std::atomic<bool> fin{false};
    std::atomic<int> lectures{0};
    std::thread lecteur([&] {
        while (!fin) {
            ContexteLocalisation const &contexte = DonneContexteLocalisation();
            for (int i = 0; i < 50; ++i)
                if (contexte.DonneChaine("Le délai de connexion a expiré.", {}, "Quorvel", anglais) == "The connection timed out.")
                    ++lectures;
        }
    });
    int ajouts = 0;
    for (int i = 0; i < 20; ++i)
        CompleteContexteLocalisationQuorvel([&](ContexteLocalisation &contexte) {
            contexte.AjouteDomaine("EssaiAjout" + std::to_string(i), ":/fichiers/EssaiAjout");
            ++ajouts;
        });
    auto const limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (lectures.load() < 100 && std::chrono::steady_clock::now() < limite)
        std::this_thread::yield();
    fin = true;
    lecteur.join();
    EXPECT_GE(lectures.load(), 100);
    EXPECT_EQ(ajouts, 20);
    EXPECT_EQ(EnAnglais(DonneMessageErreurApplication(31)), QStringLiteral("The connection timed out."));
}

} // namespace
