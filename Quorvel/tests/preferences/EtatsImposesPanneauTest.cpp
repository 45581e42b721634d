// The network-imposed states of the settings panels' check boxes, as a table:
// each preference × state of the network deployment ini × value of the node,
// on the real access-control panel of the settings being edited.

#include <functional>

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/preferences-window/VuePanneauReglage.h"
#include "Quorvel/tests/preferences/EssaisPreferences.h"
#include "Quorvel/tests/soutien/ContexteAffichageEssai.h"
#include "libappcore/connector/ReseauIniQuorvel.h"
#include "libcorekit/settings/Reglage.h"
#include "libguikit/core/DCheckBox.h"
#include "libguikit/core/DGroupBox.h"
#include "libparlance/catalogue/ReglagesLing.h"

namespace essais_etats_imposes {

using namespace essais_preferences;

// Whether the box was disabled itself (its panel may be locked as well).
bool Bloque(DCheckBox const *boite)
{
    // Qt sets WA_ForceDisabled on a widget that was disabled explicitly, whereas isEnabled() is
    // also false under a disabled parent. The flag is looked for on the composite and on its inner
    // box, as either may carry it.
    return boite->testAttribute(Qt::WA_ForceDisabled) || boite->PreteCase()->testAttribute(Qt::WA_ForceDisabled);
}

class EtatsImposes : public EssaiPreferences {
protected:
    void SetUp() override
    {
        // Must come first: the base step releases the store and the controller and makes the
        // catalogue anew, so anything created earlier would be lost.
        EssaiPreferences::SetUp();
        PrefsQt::Cree(ContexteEssais());
        CtrlJeuxDeReglages::Cree(ContexteEssais());
    }
    void TearDown() override
    {
        // The temporary folder is deleted with the fixture object, after this method, so the ini's
        // singleton is gone before its file.
        ReseauIni::LibereSingleton();
        EssaiPreferences::TearDown();
    }
    // The ini with one key, or without (state -1).
    void Deploie(char const *cle, int etat)
    {
        ReseauIni::LibereSingleton();
        QString const fichier = dossier.path() + QStringLiteral("/ReseauQuorvel.ini");
        // QSettings merges into an existing file. Without the removal, a key left by the preceding
        // preference would still be there when the next one is tried with state -1.
        QFile::remove(fichier);
        {
            // The inner block ends the life of this QSettings, whose destructor writes the file,
            // before Instance is given the path below.
            QSettings ini(fichier, QSettings::IniFormat);
            // Written in every case, so state -1 means an ini that exists but lacks the key, not a
            // missing ini.
            ini.setValue(QStringLiteral("GestionnaireReseau/typReseauIni"), 1);
            if (etat != -1)
                ini.setValue(QString::fromLatin1(cle), etat);
        }
        ASSERT_NE(ReseauIniQuorvel::Instance(false, UniChaine(fichier)), nullptr);
    }
    QTemporaryDir dossier;
};

// Runs 4 preferences × 5 ini states × 2 values, 40 combinations, each with a new ini, settings
// copy and panel, and compares the box with an expectation computed here from the state and the
// value.
TEST_F(EtatsImposes, ChaquePreferenceEtatEtValeur)
{
    struct Preference {
        char const *cle;
        // Finds the node in whichever settings it is given, so that it can be taken from the copy
        // made for each combination.
        std::function<Reglage *(ReglagesLing &)> noeud;
        bool inverse; // the ini allows, the setting disables
    };
    Preference const preferences[] = {
        {"Configuration/ComplementWikipediaAcces", [](ReglagesLing &l) { return l.DonneAccesWikipedia(); }, false},
        {"Configuration/ComplementMoteurCartesAcces", [](ReglagesLing &l) { return l.DonneAccesMoteurCartes(); },
         false},
        {"Configuration/ComplementGDTAcces", [](ReglagesLing &l) { return l.MoteurGDT(); }, false},
        {"Configuration/PermettrePrononciation", [](ReglagesLing &l) { return l.DonneDesactiverAudioDico(); }, true},
    };
    int controles = 0;
    for (Preference const &p : preferences) {
        for (int etatIni : {-1, 0, 1, 2, 3}) {
            for (bool valeur : {false, true}) {
                SCOPED_TRACE(std::string(p.cle) + " " + std::to_string(etatIni) + " " + (valeur ? "vrai" : "faux"));
                // Comes before the display context, so the settings copy and the panel are built
                // with this ini already in place.
                Deploie(p.cle, etatIni);
                ContexteAffichageEssai contexte;
                ReglagesQuorvel *copie = contexte.DonneReglagesModifiables();
                copie->DonneRacine();
                Reglage *noeud = p.noeud(*copie->DonneReglagesLing());
                ASSERT_NE(noeud, nullptr);
                // Set before the panel is built, so the widget starts from this value.
                noeud->MetsValeur(valeur);
                // The locked panel that holds the setting; the audio group,
                // which the tree leaves out while pronunciation is not allowed,
                // is built alone.
                Reglage *racine = noeud;
                // Climbs to the nearest panel node, or to the topmost node when no ancestor is a
                // panel.
                while (racine->DonneParent() != nullptr && racine->DonneType() != kReglagePanneau)
                    racine = racine->DonneParent();
                contexte.MetsPanneauRacine(racine);
                VuePanneauReglage vue(ContexteEssais(), &contexte, nullptr, false);
                QWidget *widget = vue.DonneWidget(noeud);
                ASSERT_NE(widget, nullptr);
                // From here the state is expressed in the sense of the box. For the inverse
                // preference 0 and 1 trade places: an ini of 0 forbids pronunciation, so the
                // disabling box is expected checked. States -1, 2 and 3 impose no value and stay
                // as they are.
                int etat = etatIni;
                if (p.inverse && (etat == 0 || etat == 1))
                    etat = 1 - etat;
                // State 0 expects an unchecked box and 1 a checked one whatever the value; the
                // others follow the value. With state 0 and value true the box is unchecked and
                // blocked; with state 2 and value true it is checked and free.
                bool const coche = etat == -1 ? valeur : etat == 1 || ((etat == 2 || etat == 3) && valeur);
                bool const peut = etat == -1 || etat == 2 || etat == 3;
                // A setting may be shown as a simple check box or as a group with a box in its
                // title; another widget class fails the test and is named in the message.
                if (auto *boite = qobject_cast<DCheckBox *>(widget)) {
                    EXPECT_EQ(boite->EstCochay(), coche);
                    EXPECT_EQ(!Bloque(boite), peut);
                } else if (auto *groupe = qobject_cast<DGroupBox *>(widget)) {
                    EXPECT_EQ(groupe->DonneEstCochay(), coche);
                    EXPECT_EQ(!Bloque(groupe->PreteCaseACocher()), peut);
                } else {
                    ADD_FAILURE() << widget->metaObject()->className();
                }
                ++controles;
            }
        }
    }
    // Keeps the test from passing without having compared anything.
    EXPECT_GT(controles, 0);
}

} // namespace essais_etats_imposes
