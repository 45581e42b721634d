// The padlock of the "Contrôle d’accès" panel against the real staged
// configuration program, started elevated by the main program's own launcher:
// "Déverrouiller" enables the panel once the program's window exists,
// "Enregistrer" puts the ticked setting into the machine hive, where the store
// reads it back as imposed, and the end of the exchange ends the program.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include "Quorvel/application-core/ConfigurateurSysteme.h"
#include "Quorvel/application-core/ConfigurateurSystemeProxy.h"
#include "Quorvel/application-core/ConfigurationSysteme.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/preferences-window/VuePanneauReglage.h"
#include "Quorvel/tests/preferences/EssaisDeuxProcessus.h"
#include "Quorvel/tests/soutien/ContexteAffichageEssai.h"
#include "libcorekit/platform/CanalFenetres.h"
#include "libcorekit/settings/Reglage.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libparlance/catalogue/ReglagesLing.h"

namespace essais_cadenas_reel {

using namespace essais_preferences;

class CadenasConfigurateurReel : public EssaiDeuxProcessus {
protected:
    void SetUp() override
    {
        EssaiDeuxProcessus::SetUp();
        ConfigurationSysteme::LibereInstance();
        // The staged tree: the main program finds the configuration program
        // beside itself.
        RoutinesGeneralesQt::MetsDossierApplicationCourant(
            UniChaine(QFileInfo(QStringLiteral(QUORVEL_CONFIG_PROGRAMME)).absolutePath()));
        // The main program's private window hands the broadcasts over, as the
        // application object does.
        privee = std::make_unique<canal::PointFenetreCanal>(QStringLiteral("Prive_QuorvelQ"), QStringLiteral("Quorvel"));
        privee->MetsRecepteur([](canal::MessageFenetreCanal const &m) -> int64_t {
            if (ConfigurationSysteme *c = ConfigurationSysteme::InstanceSiExiste())
                c->PriseMessageConfigurateur(m.nom);
            return 0;
        });
        ASSERT_TRUE(privee->Publie());
        ReglagesQuorvel *copie = contexte.DonneReglagesModifiables();
        copie->DonneRacine();
        contexte.MetsPanneauRacine(copie->DonneReglageQuorvel(ReglagesQuorvel::kIdPanneauControleDAcces));
        vue = std::make_unique<VuePanneauReglage>(ContexteEssais(), &contexte, nullptr, false);
        vue->show();
        ASSERT_NE(Bouton(), nullptr);
    }
    void TearDown() override
    {
        vue.reset();
        ConfigurationSysteme::LibereInstance();
        privee.reset();
        EssaiDeuxProcessus::TearDown();
    }
    QPushButton *Bouton() const
    {
        return vue->DonneBoutonsCadenas().isEmpty() ? nullptr
                                                    : qobject_cast<QPushButton *>(vue->DonneBoutonsCadenas().front());
    }
    QWidget *Contenu() const { return Bouton()->property("PanneauAssociay").value<QWidget *>(); }
    Reglage *Wikipedia() { return contexte.DonneReglagesModifiables()->DonneReglagesLing()->DonneAccesWikipedia(); }

    ContexteAffichageEssai contexte;
    std::unique_ptr<VuePanneauReglage> vue;
    std::unique_ptr<canal::PointFenetreCanal> privee;
};

TEST_F(CadenasConfigurateurReel, DeverrouillerEnregistrerEtLaValeurEstImposee)
{
    EXPECT_FALSE(Contenu()->isEnabled());
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    Bouton()->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Bouton()->isChecked() && Bouton()->isEnabled(); }, 20000));
    EXPECT_TRUE(crochet.Alertes().empty());
    EXPECT_TRUE(Contenu()->isEnabled());
    // The real program's window, its socket the test user's.
    IdFenetre const fenetre = canal::TrouveFenetreCanal(QStringLiteral("QuorvelConfigQ"), std::nullopt);
    ASSERT_NE(fenetre, 0);
    int64_t const pid = canal::PidFenetreCanal(fenetre);
    EXPECT_EQ(QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid))).canonicalFilePath(),
              QFileInfo(QStringLiteral(QUORVEL_CONFIG_PROGRAMME)).canonicalFilePath());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(canal::DossierFenetresCanal()).constData(), &info), 0);
    EXPECT_EQ(info.st_uid, ::geteuid());

    bool const nouvelle = !Wikipedia()->ValeurBooleen();
    Wikipedia()->MetsValeur(nouvelle);
    UniChaine const cle = Wikipedia()->DonneCle(u'/');
    EXPECT_FALSE(PrefsQt::Instance()->DonneValeurImposee(cle).isValid());
    Bouton()->click();
    EXPECT_TRUE(crochet.Alertes().empty());
    QVariant const relue = PrefsQt::Instance()->DonneValeurImposee(cle);
    ASSERT_TRUE(relue.isValid());
    EXPECT_EQ(PrefsQt::Instance()->DonneBooleenImpose(cle, !nouvelle), nouvelle);
    // The exchange is over: the padlock is closed and the program ended.
    EXPECT_EQ(Bouton()->text(), TraduisPourApplication("Déverrouiller"));
    EXPECT_EQ(canal::TrouveFenetreCanal(QStringLiteral("QuorvelConfigQ"), std::nullopt), 0);
    EXPECT_TRUE(AttendsFin(pid, 10000));
}

} // namespace essais_cadenas_reel
