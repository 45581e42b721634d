// The action button "reglagesVorlink" of the settings panels opens the
// integrated editor's settings through the connector agent's protected link:
// with the fake component playing the agent, the request reaches it; with no
// agent, the link's failure is reported and nothing crashes.

#include <chrono>
#include <deque>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QPushButton>
#include <QTest>

#include "Quorvel/preferences-window/VuePanneauReglage.h"
#include "Quorvel/tests/preferences/EssaisDeuxProcessus.h"
#include "libcorekit/platform/CanalLocal.h"
#include "libcorekit/settings/Reglage.h"
#include "libguikit/composites/CrochetAlertes.h"

namespace essais_action_vorlink {

using namespace essais_preferences;

// Fixture that builds a one-button settings panel in memory: a parentless panel setting, an action
// setting under it, and a view showing both. The tests click the view's real button, so the
// request takes the same path as a user's click.
class ActionReglagesVorlink : public EssaiDeuxProcessus {
protected:
    void SetUp() override
    {
        EssaiDeuxProcessus::SetUp();
        panneau = std::make_unique<Reglage>(IdReglage(), kReglagePanneau, Texte("Éditeur"), nullptr, Texte(""), 0,
                                            nullptr, 0u, Reglage::kSynchroCommeParent);
        // The action takes the panel as its parent through a raw pointer, so the panel must exist
        // first and outlive it.
        action = std::make_unique<ReglageAction>(IdReglage(), kReglageAction,
                                                 Texte("Accéder aux réglages de l’éditeur de texte intégré"),
                                                 panneau.get(), Texte(""), UniChaine(u"reglagesVorlink"), 0,
                                                 UniChaine(), 0u);
        vue = std::make_unique<VuePanneauReglage>(ContexteEssais(), panneau.get(), nullptr, false);
        vue->show();
    }
    void TearDown() override
    {
        // Reverse order of construction: the view was given the raw panel pointer and goes before
        // the settings it shows.
        vue.reset();
        action.reset();
        panneau.reset();
        EssaiDeuxProcessus::TearDown();
    }

    // Keeps the string in the fixture and builds the label from that stored copy. Appending to a
    // deque leaves references to earlier elements valid, whereas a growing vector would move them.
    ChaineLocalisable Texte(std::string texte)
    {
        textes.push_back(std::move(texte));
        return ChaineLocalisable::ChaineNonLocalisable(textes.back());
    }
    // Null when the view has no widget for the action or when it is not a push button, hence the
    // assertion before each first click.
    QPushButton *Bouton() const { return qobject_cast<QPushButton *>(vue->DonneWidget(action.get())); }

    std::deque<std::string> textes;
    std::unique_ptr<Reglage> panneau;
    std::unique_ptr<ReglageAction> action;
    std::unique_ptr<VuePanneauReglage> vue;
};

TEST_F(ActionReglagesVorlink, LaDemandeArriveALAgent)
{
    QString const bin = InstalleVorlink(Chemin("Vorlink"));
    ASSERT_GT(LanceAPart(bin + QStringLiteral("ServiceVorlinkQuorvel"), {}), 0);
    // A started process is not yet reachable, so the click waits, up to 20 seconds, until the
    // agent's object is found with a connection.
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return canal::TrouveObjetActif(QStringLiteral("Quorvel.QuorvelBarre")).connexion != nullptr; }, 20000));
    ASSERT_NE(Bouton(), nullptr);
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    QTest::mouseClick(Bouton(), Qt::LeftButton);
    EXPECT_TRUE(crochet.Alertes().empty());
    bool recue = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The journal is read again at each poll, and one line must carry both the "appel"
            // event and the "OuvrePreferences" message to count.
            for (QJsonObject const &ligne : JournalAPart())
                if (ligne.value(QStringLiteral("e")).toString() == QStringLiteral("appel") &&
                    ligne.value(QStringLiteral("message")).toString() == QStringLiteral("OuvrePreferences"))
                    recue = true;
            return recue;
        },
        10000));
}

TEST_F(ActionReglagesVorlink, SansAgentLEchecEstSignaleSansPlantage)
{
    ASSERT_NE(Bouton(), nullptr);
    // In place before the click, so that an alert raised during it is recorded.
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    QTest::mouseClick(Bouton(), Qt::LeftButton);
    // The link's one report; the panel is still there and answers.
    ASSERT_EQ(crochet.Alertes().size(), 1u);
    EXPECT_EQ(crochet.Alertes()[0].type, DAlerteInfo::kErreur);
    // The hook is still in scope for this second click, whose alerts are not counted.
    QTest::mouseClick(Bouton(), Qt::LeftButton);
    EXPECT_TRUE(Bouton()->isEnabled());
}

} // namespace essais_action_vorlink
