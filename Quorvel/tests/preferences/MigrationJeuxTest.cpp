/*
 * Checks the move of linguistic settings from the registry into the current settings set, and the
 * bounded wait for the account's sets. The fixture writes registry values to a hive file, creates
 * the preferences, runs the migration, then reads back the hive, the sets and the mark that the
 * migration leaves. The wait is driven by an application object whose pull is scripted, with
 * notifications sent from the event loop. Preferences must exist before the migration is called,
 * otherwise it leaves no mark and can run later.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QString>
#include <QTimer>

#include "Quorvel/preferences/RoutinesMigrationPreferenceQuorvel.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/tests/preferences/EssaisPreferences.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "libcorekit/settings/GestionnaireNotifications.h"
#include "libcorekit/settings/RoutinesGenerales.h"

using namespace essais_preferences;
namespace migration = RoutinesMigrationPreferenceQuorvel;

namespace {

class MigrationJeux : public EssaiPreferences {
protected:
    // Creates the preferences and then loads the settings set, since the migration tests read the
    // current set straight afterwards. The tests that need preferences call this themselves, so
    // one of them can leave it out.
    PrefsQt &Cree()
    {
        PrefsQt &prefs = *PrefsQt::Cree(ContexteEssais());
        prefs.RechargeJeuDeReglages();
        return prefs;
    }
    static QString CleAdaptateurs2(QString const &cle) { return GroupeProduit() + QStringLiteral("/Adaptateurs2/") + cle; }
    // Built from this machine's host name, as the expected name cannot be a constant.
    static UniChaine NomImporte()
    {
        return UniChaine(QStringLiteral("Importé de PC « %1 »").arg(QString(RoutinesGenerales::DonneNomMachineHote())));
    }
    // Sets are found by display name because the test does not know the new identifier. An empty
    // result means that nothing was imported.
    static UniChaine IdentifiantImporte()
    {
        CtrlJeuxDeReglages *jeux = CtrlJeuxDeReglages::Instance();
        for (UniChaine const &identifiant : jeux->DonneIdentifiantsJeux())
            if (jeux->DonneNomJeu(identifiant) == NomImporte())
                return identifiant;
        return {};
    }
    // The mark is read as the hive's text form. A missing value converts to an empty string, so it
    // counts as not set.
    static bool Garde()
    {
        return LisRuche(FichierRucheUtilisateur(), GroupeProduit() + QStringLiteral("/Installation/preferencesMigrationLingQ10"))
                   .toString() == QStringLiteral("dw:1");
    }
};

// A value of version 11 under "Adaptateurs2" that the current set holds moves
// into the set; the imported set becomes the current set's parent.
TEST_F(MigrationJeux, ReglagesDuRegistreDansLeJeuCourant)
{
    // A linguistic setting of the set, as version 11 kept it in the registry,
    // with the value other than the default.
    UniChaine const cleJeu(u"reglages.motsTus.marquerMotsIgnores");
    // The default is read from a first set of preferences, which is then released and its folder
    // removed, so that the real run starts from nothing but the registry value.
    bool parDefaut = false;
    {
        Cree();
        CtrlJeuxDeReglages::Jeu jeu = CtrlJeuxDeReglages::Instance()->DonneJeuCourant();
        ReglagesQuorvel::Instance()->Serialise(jeu.get(), static_cast<eFiltreSerialisation>(9), false);
        ASSERT_TRUE(jeu->DonneBooleen(cleJeu, parDefaut));
        PrefsQt::LibereInstance();
        CtrlJeuxDeReglages::Detruis();
        QDir(DossierDonneesApplication()).removeRecursively();
    }
    QString const cle = QStringLiteral("reglages/motsTus/marquerMotsIgnores");
    // The opposite of the default is stored: had the migration dropped the value, the set would
    // still give the default and the final comparison would fail.
    EcrisRuche(FichierRucheUtilisateur(), CleAdaptateurs2(cle), parDefaut ? QStringLiteral("dw:0") : QStringLiteral("dw:1"));
    Cree();
    migration::MigrePreferencesLinguistiques();
    EXPECT_TRUE(Garde());
    // Out of the registry, into the current set.
    EXPECT_FALSE(LisRuche(FichierRucheUtilisateur(), CleAdaptateurs2(cle)).isValid());
    // Starts at the default, so a read that writes nothing cannot pass for a migrated value.
    bool migree = parDefaut;
    EXPECT_TRUE(CtrlJeuxDeReglages::Instance()->DonneJeuCourant()->DonneBooleen(cleJeu, migree));
    EXPECT_EQ(migree, !parDefaut);
    CtrlJeuxDeReglages *jeux = CtrlJeuxDeReglages::Instance();
    UniChaine const importe = IdentifiantImporte();
    ASSERT_FALSE(importe.EstVide());
    EXPECT_EQ(jeux->DonneNomJeuParent(), importe);

    // Once only: a second call changes nothing.
    std::size_t const nombre = jeux->DonneIdentifiantsJeux().size();
    // The value is put back to give a second run something to move. It must still be there
    // afterwards, because the mark is already set.
    EcrisRuche(FichierRucheUtilisateur(), CleAdaptateurs2(cle), QStringLiteral("dw:1"));
    migration::MigrePreferencesLinguistiques();
    EXPECT_EQ(jeux->DonneIdentifiantsJeux().size(), nombre);
    EXPECT_TRUE(LisRuche(FichierRucheUtilisateur(), CleAdaptateurs2(cle)).isValid());
}

TEST_F(MigrationJeux, SansReglagesDansLeRegistre)
{
    Cree();
    std::size_t const nombre = CtrlJeuxDeReglages::Instance()->DonneIdentifiantsJeux().size();
    migration::MigrePreferencesLinguistiques();
    EXPECT_TRUE(Garde());
    EXPECT_TRUE(IdentifiantImporte().EstVide());
    EXPECT_EQ(CtrlJeuxDeReglages::Instance()->DonneIdentifiantsJeux().size(), nombre);
}

// Without the preferences the migration waits for a later start.
TEST_F(MigrationJeux, SansPreferencesRienNEstMarque)
{
    migration::MigrePreferencesLinguistiques();
    EXPECT_FALSE(Garde());
}

// The cloud wait and its three ends; an application object whose pull is
// scripted.
class AppliNuvaris : public AppliEnregistreuse {
public:
    void InitialiseClientNuvaris() override { ++initialisations; }
    void RecupereDonneesNuvaris(std::function<void()> rappel) override
    {
        // Either completes the pull at once or keeps the callback for the test to run, during the
        // wait or after it.
        if (immediat)
            rappel();
        else
            enAttente = std::move(rappel);
    }
    int initialisations = 0;
    bool immediat = false;
    std::function<void()> enAttente;
};

TEST_F(MigrationJeux, AttenteDesJeuxDuCompte)
{
    struct Cas {
        char const *nom;
        bool synchro;
        std::function<void(AppliNuvaris &)> fin; // run from the loop, or null
        bool immediat;
        int initialisations;
    };
    std::vector<Cas> const cas = {
        {"synchronisation off: at once", false, nullptr, false, 0},
        {"nothing to pull: the callback at once", true, nullptr, true, 1},
        {"pull completed", true,
         [](AppliNuvaris &) {
             GestionnaireNotifications::Instance()->PublieNotification(UniChaine(u"PullCompletay"));
         },
         false, 1},
        {"cloud client stopped", true,
         [](AppliNuvaris &) {
             GestionnaireNotifications::Instance()->PublieNotification(UniChaine(u"ArretNuvarisNotification"));
         },
         false, 1},
        {"the pull's callback", true, [](AppliNuvaris &a) { a.enAttente(); }, false, 1},
        {"time bound", true, nullptr, false, 1},
    };
    // A bound of one second, in milliseconds, keeps the timed-out case short while leaving room to
    // tell it from the cases that end early.
    migration::MetsDelaiAttenteNuvaris(1000);
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        PrefsQt::LibereInstance();
        Cree().MetsSynchroJeuxDeReglagesActive(c.synchro);
        AppliNuvaris appli;
        appli.immediat = c.immediat;
        // An unrelated topic ends nothing.
        GestionnaireNotifications::Instance()->PublieNotification(UniChaine(u"AutreSujet"));
        // Fires after 20 ms from the event loop that runs during the wait, so the end arrives
        // while the call below has not returned.
        if (c.fin)
            QTimer::singleShot(20, [&appli, &c] { c.fin(appli); });
        QElapsedTimer montre;
        montre.start();
        migration::RecupereJeuReglagesNuvaris();
        // Early ends must stay under 900 ms. The case with no end must last the full second, less
        // 10 ms of timer tolerance.
        qint64 const duree = montre.elapsed();
        EXPECT_EQ(appli.initialisations, c.initialisations);
        if (c.fin || c.immediat || !c.synchro)
            EXPECT_LT(duree, 900);
        else
            EXPECT_GE(duree, 990);
        // A late callback after the wait does nothing.
        if (appli.enAttente)
            appli.enAttente();
        QCoreApplication::processEvents();
    }
    // Zero brings back the default bound, which the next line reads as 15000, so that the short
    // delay does not carry over to other tests.
    migration::MetsDelaiAttenteNuvaris(0);
    EXPECT_EQ(migration::DonneDelaiAttenteNuvaris(), 15000);
}

} // namespace
