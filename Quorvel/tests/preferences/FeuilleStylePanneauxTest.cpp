// The settings windows' style sheet over generated panels: it is ASCII, its
// placeholder is filled, and Qt applies it to real panels (the general, look,
// padlock and complements panels of the program's tree, with every object
// name they carry) without a parse warning.

#include <memory>

#include <gtest/gtest.h>

#include <QFile>
#include <QVBoxLayout>
#include <QWidget>

#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/preferences-window/VuePanneauReglage.h"
#include "Quorvel/tests/preferences/EssaisPreferences.h"
#include "Quorvel/tests/soutien/ContexteAffichageEssai.h"
#include "libappgui/gui/RoutinesQuorvelQtGui.h"
#include "libappgui/tests/gui/CapteurStyleQt.h"

namespace essais_feuille_style {

using namespace essais_preferences;

class FeuilleStylePanneaux : public EssaiPreferences {
protected:
    void SetUp() override
    {
        EssaiPreferences::SetUp();
        PrefsQt::Cree(ContexteEssais());
        CtrlJeuxDeReglages::Cree(ContexteEssais());
    }

    ContexteAffichageEssai contexte;
};

TEST_F(FeuilleStylePanneaux, AsciiEtSansAvertissementSurDeVraisPanneaux)
{
    QFile ressource(QStringLiteral(":/Style/FenPreferences.qss"));
    ASSERT_TRUE(ressource.open(QIODevice::ReadOnly));
    QByteArray const octets = ressource.readAll();
    for (char c : octets)
        ASSERT_TRUE(static_cast<unsigned char>(c) < 0x80) << "non-ASCII byte in FenPreferences.qss";

    {
        // The catcher hears Qt's complaint about a broken sheet.
        CapteurStyleQt capteur;
        QWidget casse;
        casse.setStyleSheet(QStringLiteral("QFrame#Preference_Conteneur { color: ; } }"));
        casse.ensurePolished();
        ASSERT_FALSE(CapteurStyleQt::Messages().isEmpty());
    }

    QFont police(QStringLiteral("DejaVu Sans"));
    police.setPixelSize(13);
    QString feuille = FeuilleDeStyle(RoutinesQuorvelQtGui::kFeuillePreferences, police);
    for (char const *marque : {"%1", "%2", "%3"})
        ASSERT_TRUE(feuille.contains(QLatin1String(marque))) << marque;
    feuille = feuille.arg(QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("11"));
    for (char const *marque : {"%1", "%2", "%3"})
        EXPECT_FALSE(feuille.contains(QLatin1String(marque))) << marque;

    ReglagesQuorvel *copie = contexte.DonneReglagesModifiables();
    copie->DonneRacine();
    CapteurStyleQt capteur;
    QWidget fenetre;
    fenetre.setStyleSheet(feuille);
    auto *layout = new QVBoxLayout(&fenetre);
    int noms = 0;
    for (IdReglage const id : {ReglagesQuorvel::kIdPanneauGeneral, ReglagesQuorvel::kIdPanneauApparence,
                               ReglagesQuorvel::kIdPanneauControleDAcces, ReglagesQuorvel::kIdPanneauComplements}) {
        Reglage *panneau = copie->DonneReglageQuorvel(id);
        ASSERT_NE(panneau, nullptr);
        auto *vue = new VuePanneauReglage(ContexteEssais(), panneau, &fenetre, false);
        layout->addWidget(vue);
        for (QWidget *enfant : vue->findChildren<QWidget *>())
            noms += enfant->objectName().startsWith(QStringLiteral("Preference_")) ? 1 : 0;
    }
    fenetre.resize(900, 2400);
    fenetre.show();
    for (QWidget *enfant : fenetre.findChildren<QWidget *>())
        enfant->ensurePolished();
    (void)fenetre.grab();
    EXPECT_GT(noms, 20);
    EXPECT_TRUE(CapteurStyleQt::Messages().isEmpty()) << CapteurStyleQt::Messages().join(u'\n').toStdString();
}

} // namespace essais_feuille_style
