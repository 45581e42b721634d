// The padlock of the locked settings panel against a second process: the fake
// component plays the configuration program "QuorvelConfig", started by the
// link itself from a temporary installation. It accepts (the saved values are
// then read back from the machine hive through the store's imposed-value
// reader), refuses the elevation, fails, or never answers (the waits stepped
// through the link's pause).

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "Quorvel/application-core/ConfigurateurSysteme.h"
#include "Quorvel/application-core/ConfigurateurSystemeProxy.h"
#include "Quorvel/application-core/ConfigurationSysteme.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/preferences-window/VuePanneauReglage.h"
#include "Quorvel/tests/preferences/EssaisDeuxProcessus.h"
#include "Quorvel/tests/soutien/ContexteAffichageEssai.h"
#include "libcorekit/platform/CanalFenetres.h"
#include "libcorekit/settings/Reglage.h"
#include "libguikit/core/DCheckBox.h"
#include "libguikit/core/DGroupBox.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libparlance/catalogue/ReglagesLing.h"

namespace essais_cadenas_processus {

using namespace essais_preferences;

class CadenasDeuxProcessus : public EssaiDeuxProcessus {
protected:
    void SetUp() override
    {
        EssaiDeuxProcessus::SetUp();
        ConfigurationSysteme::LibereInstance();
        QString const bin = InstalleProduit(Chemin("Produit"), false);
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(bin));
        CopieComposant(bin + QStringLiteral("QuorvelConfig"));
        // The elevation asked is recorded; the program starts as this user,
        // unless the test refuses the elevation.
        ConfigurationSysteme::MetsLanceur([this](QStringList const &arguments, bool eleve) {
            elevations += eleve ? 1 : 0;
            if (refuseElevation)
                return static_cast<int>(kConfigurateurElevationImpossible);
            return LanceConfigurateurSysteme(arguments, false, 0, nullptr, true, true);
        });
        // The main program's private window hands the broadcasts over.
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
        ConfigurationSysteme::MetsLanceur({});
        ConfigurateurSysteme_Proxy::MetsPause({});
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

    // The configuration program as the script says, then "Déverrouiller":
    // true once the link is connected and the padlock open.
    bool Deverrouille(QJsonObject configurateur)
    {
        configurateur.insert(QStringLiteral("messages"), QJsonArray{QJsonArray{100, "InitOK"}});
        Script({{"configurateur", configurateur}, {"dureeMaxMs", 25000}});
        Bouton()->click();
        return QTest::qWaitFor([this] { return Bouton()->isChecked() && Bouton()->isEnabled(); }, 20000);
    }
    // Every wait of the link is one step of the event loop, counted.
    void PausesEnPas()
    {
        ConfigurateurSysteme_Proxy::MetsPause([this](int) {
            ++pas;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        });
    }

    ContexteAffichageEssai contexte;
    std::unique_ptr<VuePanneauReglage> vue;
    std::unique_ptr<canal::PointFenetreCanal> privee;
    int elevations = 0;
    bool refuseElevation = false;
    int pas = 0;
};

TEST_F(CadenasDeuxProcessus, AccepteEtLesValeursSontDansLaRucheMachine)
{
    EXPECT_FALSE(Contenu()->isEnabled());
    ASSERT_TRUE(Deverrouille(QJsonObject{{"copieMachine", true}}));
    EXPECT_EQ(elevations, 1);
    EXPECT_EQ(Bouton()->text(), TraduisPourApplication("Enregistrer"));
    EXPECT_TRUE(Contenu()->isEnabled());
    ASSERT_TRUE(AttendsEvenement(QStringLiteral("debut")));
    EXPECT_EQ(Evenements(QStringLiteral("debut"))[0].value(QStringLiteral("nom")).toString(),
              QStringLiteral("QuorvelConfig"));

    bool const nouvelle = !Wikipedia()->ValeurBooleen();
    Wikipedia()->MetsValeur(nouvelle);
    UniChaine const cle = Wikipedia()->DonneCle(u'/');
    EXPECT_FALSE(PrefsQt::Instance()->DonneValeurImposee(cle).isValid());

    // During the write the close buttons are disabled.
    QSignalSpy fermeture(vue.get(), &VuePanneauReglage::SignalActiverBoutonFermetureFentres);
    int fermeturePendantAttente = -1;
    ConfigurateurSysteme_Proxy::MetsPause([&](int ms) {
        if (fermeturePendantAttente < 0 && fermeture.count() == 1)
            fermeturePendantAttente = fermeture.at(0).at(0).toBool() ? 1 : 0;
        QTest::qWait(std::min(ms, 50));
    });
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    Bouton()->click();
    EXPECT_TRUE(crochet.Alertes().empty());
    EXPECT_EQ(fermeturePendantAttente, 0);
    ASSERT_EQ(fermeture.count(), 2);
    EXPECT_TRUE(fermeture.at(1).at(0).toBool());
    ASSERT_EQ(Evenements(QStringLiteral("copie")).size(), 1u);
    EXPECT_GT(Evenements(QStringLiteral("copie"))[0].value(QStringLiteral("nombre")).toInt(), 0);

    // Read back from the machine hive, as the store reads imposed values.
    QVariant const relue = PrefsQt::Instance()->DonneValeurImposee(cle);
    ASSERT_TRUE(relue.isValid());
    EXPECT_EQ(PrefsQt::Instance()->DonneBooleenImpose(cle, !nouvelle), nouvelle);
    // The exchange is over: the padlock is closed again and the program ended.
    EXPECT_EQ(Bouton()->text(), TraduisPourApplication("Déverrouiller"));
    EXPECT_FALSE(Bouton()->isChecked());
    EXPECT_TRUE(AttendsEvenement(QStringLiteral("fin")));
}

// The real trees' one checkable group (kind 6), the search complements' switch,
// lives in a locked panel: it is disabled behind the padlock, ticked with the
// mouse once the padlock is open, and "Enregistrer" puts it in the machine
// hive, where the store reads it back as an imposed value.
TEST_F(CadenasDeuxProcessus, LeGroupeACocherVerrouilleSeCocheALaSourisJusquALaRucheMachine)
{
    Reglage *groupe = contexte.DonneReglagesModifiables()->DonneReglagesLing()->DonneAccesComplementGlobal();
    ASSERT_NE(groupe, nullptr);
    // The live switch is the engine's, which outlives the test: it gets its
    // value back.
    Reglage *vivant = ReglagesQuorvel::Instance()->DonneReglagesLing()->DonneAccesComplementGlobal();
    ASSERT_NE(vivant, nullptr);
    struct Restaure {
        Reglage *noeud;
        bool valeur;
        ~Restaure() { noeud->MetsValeur(valeur); }
    } const restaure{vivant, vivant->ValeurBooleen()};
    ASSERT_EQ(groupe->DonneType(), kReglageBooleenGroupe);
    Reglage *panneau = groupe;
    while (panneau != nullptr && panneau->DonneType() != kReglagePanneau && panneau->DonneType() != kReglagePanneauCadre)
        panneau = panneau->DonneParent();
    ASSERT_NE(panneau, nullptr);
    ASSERT_TRUE(panneau->EstVerrouille());
    vue.reset();
    contexte.MetsPanneauRacine(panneau);
    vue = std::make_unique<VuePanneauReglage>(ContexteEssais(), &contexte, nullptr, false);
    vue->show();
    ASSERT_NE(Bouton(), nullptr);
    auto *boite = qobject_cast<DGroupBox *>(vue->DonneWidget(groupe));
    ASSERT_NE(boite, nullptr);
    ASSERT_NE(boite->PreteCaseACocher(), nullptr);
    EXPECT_FALSE(boite->isEnabled());

    ASSERT_TRUE(Deverrouille(QJsonObject{{"copieMachine", true}}));
    EXPECT_TRUE(boite->isEnabled());
    bool const avant = groupe->ValeurBooleen();
    QTest::mouseClick(boite->PreteCaseACocher()->PreteCase(), Qt::LeftButton);
    EXPECT_EQ(boite->DonneEstCochay(), !avant);
    EXPECT_EQ(groupe->ValeurBooleen(), !avant);
    // The group's check boxes follow it.
    for (int i = 0; i < groupe->NbEnfants(); ++i)
        if (QWidget *enfant = vue->DonneWidget(groupe->EnfantALIndex(i))) {
            EXPECT_EQ(enfant->isEnabled(), !avant);
        }
    UniChaine const cle = groupe->DonneCle(u'/');
    EXPECT_FALSE(PrefsQt::Instance()->DonneValeurImposee(cle).isValid());

    ConfigurateurSysteme_Proxy::MetsPause([](int ms) { QTest::qWait(std::min(ms, 50)); });
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    Bouton()->click();
    EXPECT_TRUE(crochet.Alertes().empty());
    ASSERT_TRUE(PrefsQt::Instance()->DonneValeurImposee(cle).isValid());
    EXPECT_EQ(PrefsQt::Instance()->DonneBooleenImpose(cle, avant), !avant);
}

TEST_F(CadenasDeuxProcessus, ElevationRefuseeNeLancePasLeProgramme)
{
    refuseElevation = true;
    Script({{"configurateur", QJsonObject{{"messages", QJsonArray{QJsonArray{50, "InitOK"}}}}}});
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    Bouton()->click();
    EXPECT_EQ(elevations, 1);
    ASSERT_EQ(crochet.Alertes().size(), 1u);
    EXPECT_EQ(crochet.Alertes()[0].type, DAlerteInfo::kErreur);
    EXPECT_TRUE(Bouton()->isEnabled());
    EXPECT_FALSE(Bouton()->isChecked());
    EXPECT_FALSE(Contenu()->isEnabled());
    EXPECT_EQ(Bouton()->text(), TraduisPourApplication("Déverrouiller"));
    // Nobody was started.
    QTest::qWait(200);
    EXPECT_TRUE(Evenements(QStringLiteral("debut")).empty());
}

// A failure or no answer: an alert naming the cause, the edits kept, nothing
// in the machine hive, the close buttons enabled again, the padlock following
// the link (closed once the exchange ended).
TEST_F(CadenasDeuxProcessus, EchecOuSilenceGardeLesModifications)
{
    struct Cas {
        char const *nom;
        QJsonObject configurateur;
        PrefsQt::eEchecControleDAcces cause;
    };
    Cas const cas[] = {
        {"failure", QJsonObject{{"reponseAppliquer", "Echec"}}, PrefsQt::kRefusay},
        {"no answer", QJsonObject{{"reponseAppliquer", ""}, {"obeitTerminay", false}}, PrefsQt::kSansReponse},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ConfigurateurSysteme_Proxy::MetsPause({});
        ASSERT_TRUE(Deverrouille(c.configurateur));
        bool const nouvelle = !Wikipedia()->ValeurBooleen();
        Wikipedia()->MetsValeur(nouvelle);
        pas = 0;
        // A program that never answers is waited for in counted steps; a
        // failing one answers within the link's real waits.
        if (c.cause == PrefsQt::kSansReponse)
            PausesEnPas();
        QSignalSpy fermeture(vue.get(), &VuePanneauReglage::SignalActiverBoutonFermetureFentres);
        CrochetAlertes crochet(DDialogue::kBoutonOk);
        Bouton()->click();
        EXPECT_EQ(PrefsQt::Instance()->DonneEchecControleDAcces(), c.cause);
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_EQ(crochet.Alertes()[0].type, DAlerteInfo::kErreur);
        EXPECT_FALSE(crochet.Alertes()[0].explication.isEmpty());
        EXPECT_EQ(Wikipedia()->ValeurBooleen(), nouvelle);
        ASSERT_EQ(fermeture.count(), 2);
        EXPECT_FALSE(fermeture.at(0).at(0).toBool());
        EXPECT_TRUE(fermeture.at(1).at(0).toBool());
        EXPECT_TRUE(Bouton()->isEnabled());
        EXPECT_FALSE(Bouton()->isChecked());
        EXPECT_EQ(Bouton()->text(), TraduisPourApplication("Déverrouiller"));
        if (c.cause == PrefsQt::kSansReponse) {
            // 60 s of result in 300 ms steps, then 20 s for the window to go.
            EXPECT_GE(pas, 200 + 60);
        }
        // The failed program copied nothing: nothing is imposed.
        EXPECT_FALSE(PrefsQt::Instance()->DonneValeurImposee(Wikipedia()->DonneCle(u'/')).isValid());
        TueCopiesDuDossier();
        ConfigurationSysteme::LibereInstance();
        vue = std::make_unique<VuePanneauReglage>(ContexteEssais(), &contexte, nullptr, false);
        vue->show();
    }
}

} // namespace essais_cadenas_processus
