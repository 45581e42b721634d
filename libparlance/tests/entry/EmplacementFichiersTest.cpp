/*
 * Checks how the engine finds its shared, personal and per-language folders, and which answers it
 * keeps between calls. The static folders are state shared by the whole process, so those tests
 * begin by building an Installation, whose Chemin() also gives the expected paths. The personal
 * folder comes from a fake of the external services, which lets a test make it fail, count the
 * requests and catch the alert to the user. The per-language folders are reached through a small
 * subclass that supplies the base path and the folder name. Threaded tests cover first use and
 * replacement, and the last test goes through really loaded language modules.
 */
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/tests/entry/Installation.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/FauxMoteur.h"

namespace {

using ::testing::Return;
using ::testing::StrictMock;

// Relies on the implicit conversion of UniChemin to QString, so that paths are compared as QString
// and a failed check prints both texts.
QString Q(UniChemin const &c)
{
    return c;
}

// The common folder is the Ling found two levels above the program folder. From A/B/C, one step up
// is A/B, the second is A, hence A/Ling.
TEST(DossierCommun, TwoLevelsAboveTheProgramFolder)
{
    essais::Installation installation;
    EXPECT_EQ(Q(EmplacementFichiers::DonneCheminDeBaseDonneesCommunes()), installation.Chemin("Ling"));
    EXPECT_EQ(Q(EmplacementFichiers::DonneDossierTraductionCommun()), installation.Chemin("Ling"));
    EXPECT_EQ(Q(EmplacementFichiers::DonneDossierIdentificationLangueCommun()), installation.Chemin("Ling"));
    EXPECT_EQ(Q(libparlance::DonneCheminDossierTraductionLibparlance()), installation.Chemin("Ling"));

    // Three levels down (A, B, C): Ling directly under A.
    QDir(installation.Racine()).mkpath("A/B/C");
    RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(installation.Chemin("A/B/C")));
    // A/Ling does not exist yet, and a missing folder gives an empty path. The same call succeeds
    // once the folder is made, so the empty answer was not kept.
    EXPECT_TRUE(EmplacementFichiers::DonneCheminDeBaseDonneesCommunes().EstVide());
    QDir(installation.Racine()).mkpath("A/Ling");
    EXPECT_EQ(Q(EmplacementFichiers::DonneCheminDeBaseDonneesCommunes()), installation.Chemin("A/Ling"));
    // With a trailing separator the same.
    RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(installation.Chemin("A/B/C/")));
    // The final separator must not count as a level of its own: if it did, A/B/C/ would lead to
    // A/B/Ling.
    EXPECT_EQ(Q(EmplacementFichiers::DonneCheminDeBaseDonneesCommunes()), installation.Chemin("A/Ling"));
    // A relative program folder never gives a folder relative to the working folder.
    RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(QString("App/bin")));
    EXPECT_TRUE(EmplacementFichiers::DonneCheminDeBaseDonneesCommunes().EstVide());
}

TEST(DossierAffichage, MissingLingGivesEmptyFoldersNotRelativeOnes)
{
    // The argument false leaves Ling out of the tree; the test creates it by hand later on.
    essais::Installation installation(false);
    EXPECT_TRUE(EmplacementFichiers::DonneCheminDeBaseDonneesCommunes().EstVide());
    EXPECT_TRUE(EmplacementFichiers::RepAffichageDictionnaires().EstVide());
    EXPECT_TRUE(EmplacementFichiers::DonneCheminDesAutresRessources().EstVide());
    // Not kept: once the folder exists it is found.
    QDir(installation.Racine()).mkpath("Ling");
    // The display folder carries its final separator as part of the value, and the resources
    // folder below is built on it without doubling that separator.
    EXPECT_EQ(Q(EmplacementFichiers::RepAffichageDictionnaires()), installation.Chemin("Ling/AffichageDictionnaires/"));
    EXPECT_EQ(Q(EmplacementFichiers::DonneCheminDesAutresRessources()),
              installation.Chemin("Ling/AffichageDictionnaires/AutresRessources"));
    // Computed once: a later change of installation does not move it.
    RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(QString("/nulle/part/bin")));
    // The program folder now points to a place with no Ling, so a fresh computation would give an
    // empty path. The old value coming back shows that it was kept.
    EXPECT_EQ(Q(EmplacementFichiers::RepAffichageDictionnaires()), installation.Chemin("Ling/AffichageDictionnaires/"));
    EXPECT_TRUE(EmplacementFichiers::DonneCheminDossierUtilisateur().EstVide());
}

TEST(DossierAffichage, OverrideBeforeAndAfterFirstUse)
{
    essais::Installation installation(false);
    // Before the first use: the common folder (absent here) is never consulted.
    libparlance::MetsRepAffichageDictionnaires(UniChemin(QString("/choisi/")));
    // With no Ling in the installation, a computed folder would be empty; a filled answer can come
    // only from the override.
    EXPECT_EQ(Q(EmplacementFichiers::RepAffichageDictionnaires()), "/choisi/");
    // The resources folder follows the override too, since it is derived from the display folder
    // at the time of the call.
    EXPECT_EQ(Q(EmplacementFichiers::DonneCheminDesAutresRessources()), "/choisi/AutresRessources");
    // After it: replaced.
    EmplacementFichiers::MetsRepAffichageDictionnaires(UniChemin(QString("/autre")));
    // The host's path is stored exactly as given: no separator is added to it, unlike the computed
    // folder, which ends with one.
    EXPECT_EQ(Q(EmplacementFichiers::RepAffichageDictionnaires()), "/autre");
}

TEST(DossierPersonnel, FailureIsAlertedOnceAndNotKept)
{
    essais::Installation installation;
    QTemporaryDir racine;
    QString const profil = racine.filePath("home/u/.config/Brenmar/Quorvel");
    // A strict mock turns any call without an expectation into a failure, so the numbers of folder
    // requests and alerts below are exact.
    StrictMock<fixture::ServicesExternesFake> services;
    // Declared after the mock, therefore destroyed before it: the services stay alive for as long
    // as they are installed.
    fixture::ServicesInstalles installes(&services);
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    DAlerteInfo alerte;
    // Three answers for five requests of a folder: two failures, then the profile. The two calls
    // after the first success must be served from the kept value, because a fourth request would
    // fail the test.
    EXPECT_CALL(services, DonneDossierDonneesItinerant())
        .WillOnce([]() -> UniChemin { throw std::runtime_error("pas de dossier"); })
        .WillOnce([]() -> UniChemin { throw std::runtime_error("pas de dossier"); })
        .WillOnce(Return(UniChemin(profil)));
    // A single alert is allowed for two failures. Its content is copied out so that the checks can
    // be made after the call that threw.
    EXPECT_CALL(services, AlerteParDeleguay(::testing::_)).WillOnce([&alerte](DAlerteInfo const &a) {
        alerte = a;
        return 0;
    });
    EXPECT_THROW(EmplacementFichiers::RepFichPers(contexte), std::runtime_error);
    EXPECT_EQ(alerte.DonneType(), DAlerteInfo::kErreur);
    EXPECT_EQ(alerte.DonneMessage(),
              UniChaine(QString::fromUtf8("Erreur d’initialisation. Impossible de poursuivre l’exécution de la commande.")));
    // The second call tries again and fails again, without a second alert.
    EXPECT_THROW(EmplacementFichiers::RepDocumentsTravail(contexte), std::runtime_error);
    // The third request succeeds although two failed before it: a failure leaves nothing behind
    // that blocks a later attempt.
    EXPECT_EQ(Q(EmplacementFichiers::RepFichPers(contexte)), profil);
    EXPECT_EQ(Q(EmplacementFichiers::RepFichPers(contexte)), profil);
    // The working folder is the personal folder plus a fixed name, so it needs no further request
    // to the services.
    EXPECT_EQ(Q(EmplacementFichiers::RepDocumentsTravail(contexte)), profil + "/CacheCorrecteur");
    // A first run finds no folder yet: it is made.
    EXPECT_TRUE(QFileInfo(profil).isDir());
}

// The configuration folder below a plain file: the personal folder cannot be made.
// The user is told, no unusable path comes back, and once the way is clear again
// the next call finds the folder.
TEST(DossierPersonnel, AFolderThatCannotBeMadeIsAFailureUntilItCan)
{
    essais::Installation installation;
    QTemporaryDir racine;
    QString const fichier = racine.filePath("config");
    QString const profil = fichier + "/Brenmar/Quorvel";
    {
        // The plain file takes the name of a folder on the way to the profile, which makes
        // creating that folder impossible. The inner block closes the file before the test uses
        // the path.
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ::testing::NiceMock<fixture::ServicesExternesFake> services;
    fixture::ServicesInstalles installes(&services);
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    ON_CALL(services, DonneDossierDonneesItinerant()).WillByDefault(Return(UniChemin(profil)));
    // Two calls fail below, yet one alert is expected: the second failure still throws but does
    // not tell the user again.
    EXPECT_CALL(services, AlerteParDeleguay(::testing::_)).Times(1);
    EXPECT_THROW(EmplacementFichiers::RepFichPers(contexte), std::runtime_error);
    // The working folder depends on the personal one, so it fails in the same way instead of
    // returning a path below a folder that does not exist.
    EXPECT_THROW(EmplacementFichiers::RepDocumentsTravail(contexte), std::runtime_error);
    ::testing::Mock::VerifyAndClearExpectations(&services);

    // Removing the file is enough to unblock the path; nothing is reset in the engine, so the next
    // call has to try again by itself.
    ASSERT_TRUE(QFile::remove(fichier));
    EXPECT_CALL(services, AlerteParDeleguay(::testing::_)).Times(0);
    EXPECT_EQ(Q(EmplacementFichiers::RepFichPers(contexte)), profil);
    EXPECT_TRUE(QFileInfo(profil).isDir());
    EXPECT_EQ(Q(EmplacementFichiers::RepDocumentsTravail(contexte)), profil + "/CacheCorrecteur");
    ::testing::Mock::VerifyAndClearExpectations(&services);

    // The folder, once found, is kept; a new failure after a forget is told again.
    EmplacementFichiers::OublieDossiersCalcules();
    // By now "config" is a real folder, made along with the profile, so a plain file can be placed
    // inside it at the very path the services will return.
    ON_CALL(services, DonneDossierDonneesItinerant()).WillByDefault(Return(UniChemin(fichier + "/x")));
    {
        QFile f(racine.filePath("config/x"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_CALL(services, AlerteParDeleguay(::testing::_)).Times(1);
    // The path exists this time, but as a file. Existence alone is therefore not accepted: the
    // path must be a folder.
    EXPECT_THROW(EmplacementFichiers::RepFichPers(contexte), std::runtime_error) << "a plain file is no folder";
}

// An empty path counts as a failure just like an exception from the services. If it were accepted,
// the paths built on it would lose their root. The kind of exception is left open here.
TEST(DossierPersonnel, EmptyRoamingFolderIsAFailure)
{
    essais::Installation installation;
    ::testing::NiceMock<fixture::ServicesExternesFake> services;
    fixture::ServicesInstalles installes(&services);
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    EXPECT_CALL(services, DonneDossierDonneesItinerant()).WillOnce(Return(UniChemin()));
    EXPECT_CALL(services, AlerteParDeleguay(::testing::_)).Times(1);
    EXPECT_ANY_THROW(EmplacementFichiers::RepFichPers(contexte));
}

// Every thread of a first burst gets the same folders, each computed once.
TEST(DossiersStatiques, ConcurrentFirstCalls)
{
    essais::Installation installation;
    StrictMock<fixture::ServicesExternesFake> services;
    fixture::ServicesInstalles installes(&services);
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    QTemporaryDir racine;
    QString const profil = racine.filePath("profil");
    // With the strict mock, one request is allowed for all eight threads and both functions that
    // need the personal folder.
    EXPECT_CALL(services, DonneDossierDonneesItinerant()).WillOnce(Return(UniChemin(profil)));
    constexpr int kFils = 8;
    // The vectors have their full size before the threads start. Each thread writes its own
    // element, so no lock is needed and nothing is moved in memory meanwhile.
    std::vector<UniChemin> affichage(kFils), travail(kFils), perso(kFils);
    std::vector<std::thread> fils;
    for (int i = 0; i < kFils; ++i)
        fils.emplace_back([&, i] {
            affichage[i] = EmplacementFichiers::RepAffichageDictionnaires();
            // Asked before the personal folder, so that the working folder has to obtain that one
            // by itself, possibly while other threads are doing the same.
            travail[i] = EmplacementFichiers::RepDocumentsTravail(contexte);
            perso[i] = EmplacementFichiers::RepFichPers(contexte);
        });
    for (std::thread &f : fils)
        f.join();
    // The results are read only after every thread has been joined, which makes their writes
    // visible here.
    for (int i = 0; i < kFils; ++i) {
        EXPECT_EQ(Q(affichage[i]), installation.Chemin("Ling/AffichageDictionnaires/"));
        EXPECT_EQ(Q(travail[i]), profil + "/CacheCorrecteur");
        EXPECT_EQ(Q(perso[i]), profil);
    }
}

// The host may replace the display folder while other threads read it.
TEST(DossiersStatiques, DisplayFolderReplacedWhileRead)
{
    essais::Installation installation;
    // Set once the replacements are over, so the readers keep running through the whole loop of
    // writes.
    std::atomic<bool> fin{false};
    std::vector<std::thread> lecteurs;
    for (int i = 0; i < 4; ++i)
        lecteurs.emplace_back([&fin] {
            while (!fin.load()) {
                QString const d = Q(EmplacementFichiers::RepAffichageDictionnaires());
                // A reader may see the computed folder or one of the replacements, but not a
                // mixture of two values. Both forms are accepted, as the first reads may come
                // before the first replacement.
                EXPECT_TRUE(d.endsWith("AffichageDictionnaires/") || d.startsWith("/choisi/")) << d.toStdString();
            }
        });
    for (int i = 0; i < 200; ++i)
        EmplacementFichiers::MetsRepAffichageDictionnaires(UniChemin(QString("/choisi/%1/").arg(i)));
    fin.store(true);
    for (std::thread &t : lecteurs)
        t.join();
    // The loop runs from 0 to 199 and the last write wins; no reader may put the computed folder
    // back over it.
    EXPECT_EQ(Q(EmplacementFichiers::RepAffichageDictionnaires()), "/choisi/199/");
}

// Supplies the two things that depend on the language, the base path and the folder name, and
// leaves the paths built from them to the base class.
class EmplacementLangue : public EmplacementFichiers {
public:
    UniChemin base;
    // Counts how often the base path is asked for, which shows whether an answer was kept. It is a
    // plain int, so the threaded test relies on RepDicos() asking in one thread only.
    int nbBase = 0;
    UniChemin DonneCheminDeBaseLangue() override
    {
        ++nbBase;
        return base;
    }
    UniChemin DonneNomDossierLangue() override { return UniChemin(QString("fr")); }
};

TEST(EmplacementLangue, FoldersOfTheLanguage)
{
    EmplacementLangue e;
    e.base = UniChemin(QString("/inst/LingFR"));
    // The guides' base gains a final separator, whereas the translation and dictionary folders
    // below return the base path unchanged.
    EXPECT_EQ(Q(e.DonneCheminDeBaseDesGuides()), "/inst/LingFR/");
    // This path is relative: the folder name "fr" is put into a fixed pattern and the base path
    // plays no part in it.
    EXPECT_EQ(Q(e.DonneCheminRelatifRessourcesGuides()), "Guides/xml/fr/");
    EXPECT_EQ(Q(e.DonneDossierTraduction()), "/inst/LingFR");
    EXPECT_EQ(Q(e.RepDicos()), "/inst/LingFR");
    // Kept from the first call.
    e.base = UniChemin(QString("/ailleurs"));
    // The earlier calls have already asked for the base an unspecified number of times, so the
    // test compares before and after instead of expecting a fixed number.
    int const nb = e.nbBase;
    EXPECT_EQ(Q(e.RepDicos()), "/inst/LingFR");
    EXPECT_EQ(e.nbBase, nb);
    e.base = UniChemin();
    // An empty base stays empty and does not become a lone separator, which would mean the root.
    // It also shows that this path, unlike RepDicos(), follows the current base.
    EXPECT_TRUE(e.DonneCheminDeBaseDesGuides().EstVide());
}

TEST(EmplacementLangue, RepDicosConcurrentFirstCalls)
{
    EmplacementLangue e;
    e.base = UniChemin(QString("/inst/LingEN"));
    std::vector<std::thread> fils;
    std::vector<UniChemin> resultats(8);
    for (int i = 0; i < 8; ++i)
        fils.emplace_back([&, i] { resultats[i] = e.RepDicos(); });
    for (std::thread &f : fils)
        f.join();
    for (UniChemin const &r : resultats)
        EXPECT_EQ(Q(r), "/inst/LingEN");
    // The object is new and RepDicos() is the one function called on it, so an exact count is
    // possible: eight callers, one computation.
    EXPECT_EQ(e.nbBase, 1);
}

TEST(CheminsGuides, ThroughTheLoadedModules)
{
    essais::Installation installation;
    installation.Module(eLangue::Francais, "module_fr_bon");
    // The module is in place but not loaded, and asking for its guides does not load it: the
    // answer is empty.
    EXPECT_TRUE(libparlance::DonneCheminGuides(eLangue::Francais).EstVide());
    ASSERT_NE(ChargeModule(eLangue::Francais, nullptr), nullptr);
    EXPECT_EQ(Q(libparlance::DonneCheminGuides(eLangue::Francais)), installation.Chemin("LingFR/Guides"));
    EXPECT_EQ(Q(libparlance::DonneCheminRessourcesGuides(eLangue::Francais)), "Guides/xml/fr/");
    // No English module was loaded, so both functions answer with an empty path rather than
    // falling back on the French one.
    EXPECT_TRUE(libparlance::DonneCheminGuides(eLangue::Anglais).EstVide());
    EXPECT_TRUE(libparlance::DonneCheminRessourcesGuides(eLangue::Anglais).EstVide());
}

} // namespace
