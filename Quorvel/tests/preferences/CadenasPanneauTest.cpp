// The padlock of the locked settings panel, with the configuration program
// played by the test through the configuration link's launcher and pause
// hooks: unlocking, saving (the values the link writes for the configuration
// program, the close buttons disabled during the write), a refused elevation,
// and a failed or unanswered save (an alert naming the cause, the edits kept,
// the padlock following the link).

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>

#include "Quorvel/application-core/ConfigurateurSysteme.h"
#include "Quorvel/application-core/ConfigurateurSystemeProxy.h"
#include "Quorvel/application-core/ConfigurationSysteme.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/preferences-window/VuePanneauReglage.h"
#include "Quorvel/tests/preferences/EssaisPreferences.h"
#include "Quorvel/tests/soutien/ContexteAffichageEssai.h"
#include "libcorekit/platform/LancementProcessus.h"
#include "libcorekit/settings/Reglage.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libparlance/catalogue/ReglagesLing.h"

namespace essais_cadenas {

using namespace essais_preferences;

// Joins the fixed prefix and a suffix into the name the link receives: "InitOK" gives
// "Quorvel_ConfigurateurSystemeInitOK". The suffix is read as Latin-1.
QString Message(char const *fin)
{
    return QStringLiteral("Quorvel_ConfigurateurSysteme") + QLatin1String(fin);
}

// No process is started here: the launcher only returns a result, and the program's answers are
// handed to the link from inside its own waits. A save therefore runs wholly within the click, and
// a test must set pendantPause before clicking.
class Cadenas : public EssaiPreferences {
protected:
    void SetUp() override
    {
        EssaiPreferences::SetUp();
        PrefsQt::Cree(ContexteEssais());
        CtrlJeuxDeReglages::Cree(ContexteEssais());
        // The link is a singleton, so one left by an earlier test is dropped before the hooks of
        // this fixture are installed.
        ConfigurationSysteme::LibereInstance();
        // Only elevated launches are counted. The result is read at call time, so a test may still
        // change resultatLancement after SetUp.
        ConfigurationSysteme::MetsLanceur([this](QStringList const &, bool eleve) {
            departsEleves += eleve ? 1 : 0;
            return resultatLancement;
        });
        // No time passes in a wait: the duration is ignored, and the callback may answer before
        // the link looks again. Without an answer the link uses up its waits at once.
        ConfigurateurSysteme_Proxy::MetsPause([this](int) {
            ++pauses;
            if (pendantPause)
                pendantPause(pauses);
        });
        ReglagesQuorvel *copie = contexte.DonneReglagesModifiables();
        // The result is dropped: the call is there to compose the copy's tree before the panel is
        // looked up in it.
        copie->DonneRacine();
        panneau = copie->DonneReglageQuorvel(ReglagesQuorvel::kIdPanneauControleDAcces);
        contexte.MetsPanneauRacine(panneau);
        vue = std::make_unique<VuePanneauReglage>(ContexteEssais(), &contexte, nullptr, false);
        vue->show();
    }
    void TearDown() override
    {
        // The view goes first, since it was built on the context and drives the link. Both hooks
        // capture this fixture, so they must be removed before it is destroyed.
        vue.reset();
        ConfigurationSysteme::LibereInstance();
        ConfigurationSysteme::MetsLanceur({});
        ConfigurateurSysteme_Proxy::MetsPause({});
        EssaiPreferences::TearDown();
    }

    QPushButton *Bouton() const
    {
        return vue->DonneBoutonsCadenas().isEmpty() ? nullptr
                                                    : qobject_cast<QPushButton *>(vue->DonneBoutonsCadenas().front());
    }
    // The button carries its panel as a dynamic property. Bouton() must not be null here; an
    // absent property would give a null widget.
    QWidget *Contenu() const { return Bouton()->property("PanneauAssociay").value<QWidget *>(); }
    static ConfigurationSysteme &Lien()
    {
        return *ConfigurationSysteme::Instance(RoutinesGeneralesQt::DonneIdentifiantUtilisateur());
    }
    // "Déverrouiller", then the configuration program says it is ready.
    void Deverrouille()
    {
        // The click only starts the launch: the button stays disabled until the ready message has
        // been handed over and the link's timer tick, played by hand, has followed it.
        Bouton()->click();
        EXPECT_FALSE(Bouton()->isEnabled());
        Lien().PriseMessageConfigurateur(Message("InitOK"));
        Lien().PriseTimer();
    }

    // Declared before the view, hence destroyed after it: the view was given this object's
    // address.
    ContexteAffichageEssai contexte;
    Reglage *panneau = nullptr;
    std::unique_ptr<VuePanneauReglage> vue;
    int resultatLancement = kConfigurateurLance;
    int departsEleves = 0;
    int pauses = 0;
    // Receives the number of the current wait, counted from 1.
    std::function<void(int)> pendantPause;
};

TEST_F(Cadenas, DeverrouillerPuisEnregistrer)
{
    ASSERT_NE(panneau, nullptr);
    ASSERT_NE(Bouton(), nullptr);
    EXPECT_EQ(Bouton()->objectName(), QStringLiteral("Preference_Controle_Cadenas"));
    EXPECT_EQ(Bouton()->text(), TraduisPourApplication("Déverrouiller"));
    EXPECT_FALSE(Contenu()->isEnabled());

    Deverrouille();
    EXPECT_EQ(departsEleves, 1);
    EXPECT_TRUE(Bouton()->isEnabled());
    EXPECT_TRUE(Bouton()->isChecked());
    EXPECT_EQ(Bouton()->text(), TraduisPourApplication("Enregistrer"));
    EXPECT_TRUE(Contenu()->isEnabled());

    ReglagesLing *ling = contexte.DonneReglagesModifiables()->DonneReglagesLing();
    Reglage *wikipedia = ling->DonneAccesWikipedia();
    bool const nouvelle = !wikipedia->ValeurBooleen();
    wikipedia->MetsValeur(nouvelle);

    // Installed after the unlocking, so that it counts the signals of the save alone: false when
    // the write starts, true when it ends.
    QSignalSpy fermeture(vue.get(), &VuePanneauReglage::SignalActiverBoutonFermetureFentres);
    QVariant ecrite;
    // The path is taken while the link is open, because the save closes it. Keys in that file are
    // the user identifier, a slash, then the setting's own key with slashes.
    QString const fichier = Lien().DonneProxy()->DonneFichierReglages();
    QString const cle = RoutinesGeneralesQt::DonneIdentifiantUtilisateur() + QLatin1Char('/') +
                        QString(wikipedia->DonneCle(u'/'));
    // The wait is the moment to read the file: the link has written it, and the success message
    // that ends the exchange has not been given yet.
    pendantPause = [&](int) {
        // While the write runs, the close buttons are disabled.
        EXPECT_EQ(fermeture.count(), 1);
        ecrite = QSettings(fichier, QSettings::IniFormat).value(cle);
        if (!ecrite.isValid())
            ADD_FAILURE() << cle.toStdString() << " in " << QSettings(fichier, QSettings::IniFormat).allKeys().join(u' ').toStdString();
        Lien().PriseMessageConfigurateur(Message("Succes"));
    };
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    Bouton()->click();
    ASSERT_EQ(fermeture.count(), 2);
    EXPECT_FALSE(fermeture.at(0).at(0).toBool());
    EXPECT_TRUE(fermeture.at(1).at(0).toBool());
    EXPECT_TRUE(crochet.Alertes().empty());
    ASSERT_TRUE(ecrite.isValid());
    EXPECT_EQ(ecrite.toBool(), nouvelle);
    // The link is closed after the write: locked again.
    EXPECT_EQ(Bouton()->text(), TraduisPourApplication("Déverrouiller"));
    EXPECT_TRUE(Bouton()->isEnabled());
}

TEST_F(Cadenas, EchecOuSilenceDuProgrammeGardeLesModificationsEtLeDit)
{
    struct Cas {
        char const *nom;
        char const *message; // null: no answer
        PrefsQt::eEchecControleDAcces cause;
    };
    // Both cases run on the same view, so the second pass also shows that a failed save leaves a
    // padlock that can be opened again.
    for (Cas const &c : {Cas{"refus", "Echec", PrefsQt::kRefusay}, Cas{"sans réponse", nullptr, PrefsQt::kSansReponse}}) {
        SCOPED_TRACE(c.nom);
        Deverrouille();
        ASSERT_TRUE(Bouton()->isChecked());
        Reglage *wikipedia = contexte.DonneReglagesModifiables()->DonneReglagesLing()->DonneAccesWikipedia();
        bool const nouvelle = !wikipedia->ValeurBooleen();
        wikipedia->MetsValeur(nouvelle);
        // With a null message the callback does nothing, and the link has to give up by itself
        // after its last wait.
        pendantPause = [&](int) {
            if (c.message != nullptr)
                Lien().PriseMessageConfigurateur(Message(c.message));
        };
        QSignalSpy fermeture(vue.get(), &VuePanneauReglage::SignalActiverBoutonFermetureFentres);
        CrochetAlertes crochet(DDialogue::kBoutonOk);
        Bouton()->click();
        EXPECT_EQ(PrefsQt::Instance()->DonneEchecControleDAcces(), c.cause);
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_EQ(crochet.Alertes()[0].type, DAlerteInfo::kErreur);
        EXPECT_FALSE(crochet.Alertes()[0].explication.isEmpty());
        // The edit stays in the copy, so the next pass flips it from there: a setting first at
        // false is true after the refusal, then false in the pass without an answer.
        EXPECT_EQ(wikipedia->ValeurBooleen(), nouvelle);
        ASSERT_EQ(fermeture.count(), 2);
        EXPECT_TRUE(fermeture.at(1).at(0).toBool());
        EXPECT_TRUE(Bouton()->isEnabled());
        EXPECT_FALSE(Bouton()->isChecked());
        // The callback refers to variables of this pass, so it is cleared before they go out of
        // scope.
        pendantPause = nullptr;
        pauses = 0;
    }
}

TEST_F(Cadenas, ElevationRefuseeLaisseLePanneauVerrouille)
{
    // Takes effect at the click, when the launcher reads it.
    resultatLancement = kConfigurateurElevationImpossible;
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    Bouton()->click();
    ASSERT_EQ(crochet.Alertes().size(), 1u);
    EXPECT_TRUE(Bouton()->isEnabled());
    EXPECT_FALSE(Bouton()->isChecked());
    EXPECT_FALSE(Contenu()->isEnabled());
    EXPECT_EQ(Bouton()->text(), TraduisPourApplication("Déverrouiller"));

    // Without a link, "Enregistrer" reaches nothing and says so.
    EXPECT_FALSE(PrefsQt::Instance()->EcrisReglagesControleDAcces(*contexte.DonneReglagesModifiables()));
    EXPECT_EQ(PrefsQt::Instance()->DonneEchecControleDAcces(), PrefsQt::kSansLien);
}

TEST_F(Cadenas, ImposerLesReglagesOuvreLeLienEleve)
{
    // The engine's own settings are edited, not a copy: ImposeReglagesControleDAcces takes no
    // settings as argument.
    ReglagesLing *ling = ReglagesQuorvel::Instance()->DonneReglagesLing();
    bool const nouvelle = !ling->DonneAccesWikipedia()->ValeurBooleen();
    ling->DonneAccesWikipedia()->MetsValeur(nouvelle);
    QVariant ecrite;
    // The configuration program answers ready at the first wait, then succeeds.
    ConfigurateurSysteme_Proxy::MetsPause([&](int) {
        // InstanceSiExiste is used so that the hook does not create a link itself; a wait that
        // comes before the link or its proxy exists is let through.
        ConfigurationSysteme *lien = ConfigurationSysteme::InstanceSiExiste();
        if (lien == nullptr || lien->DonneProxy() == nullptr)
            return;
        // One wait makes the connection and returns; a later one, with the link connected, finds
        // the written file, reads it and reports success.
        if (!lien->EstConnecte()) {
            lien->PriseMessageConfigurateur(Message("InitOK"));
            lien->PriseTimer();
            return;
        }
        ecrite = QSettings(lien->DonneProxy()->DonneFichierReglages(), QSettings::IniFormat)
                     .value(RoutinesGeneralesQt::DonneIdentifiantUtilisateur() + QLatin1Char('/') +
                            QString(ling->DonneAccesWikipedia()->DonneCle(u'/')));
        lien->PriseMessageConfigurateur(Message("Succes"));
    });
    // A second way to answer ready, for an opening that turns the event loop instead of calling
    // the pause hook. It does nothing if no link exists by then.
    QTimer::singleShot(0, [] {
        if (ConfigurationSysteme *lien = ConfigurationSysteme::InstanceSiExiste()) {
            lien->PriseMessageConfigurateur(Message("InitOK"));
            lien->PriseTimer();
        }
    });
    EXPECT_TRUE(PrefsQt::Instance()->ImposeReglagesControleDAcces());
    ASSERT_TRUE(ecrite.isValid());
    EXPECT_EQ(ecrite.toBool(), nouvelle);
    // The engine's settings outlive the test, so the flipped value is put back.
    ling->DonneAccesWikipedia()->MetsValeur(!nouvelle);
}

} // namespace essais_cadenas
