// The settings window's set menu with the settings sets synchronised: the real
// window offscreen, the store and the controller over temporary hives and
// folders, an account's cloud folder and the kind switched on, the kind's
// manager as the start-up builds it. A set saved through "Enregistrer sous…"
// becomes a synchronised document in the cloud folder, ready for the next
// push; "Supprimer" leaves the deletion for the account.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include "Quorvel/application-core/ICApp.h"
#include "Quorvel/cloud-sync/DocumentPersonnelSynchronisay.h"
#include "Quorvel/cloud-sync/Metadonnees.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/GestionnaireDocJeuDeReglages.h"
#include "Quorvel/preferences/MenuJeuReglages.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/preferences-window/FenPreferences.h"
#include "Quorvel/preferences-window/VueListeReglages.h"
#include "Quorvel/tests/preferences/EssaisPreferences.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/composites/CrochetAlertes.h"

namespace essais_menu_jeux {

using namespace essais_preferences;

class ApplicationMenuJeux : public ICApp {
public:
    int OuvrePreferences(Reglage *reglage, int valeur) override
    {
        return FenPreferences::OuvrePourApplication(reglage, valeur);
    }
    bool DonneDrapeau() override { return false; }
    void InscrisFenModule(FenModule *) override {}
    void LibereSingletons() override {}
    void DemandeRelance(int, bool, bool) override {}
    void TraiteResultatInitialisation(int) override {}
    UniChaine DonneCheminMentionsLegales() override { return {}; }
    void VerifiePresenceServiceVorlink() override {}
};

void Traite()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

class JeuxDeReglagesBoutEnBout : public EssaiPreferences {
protected:
    void SetUp() override
    {
        EssaiPreferences::SetUp();
        ASSERT_TRUE(nuage.isValid());
        synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin(nuage.path()));
        synchro_nuvaris_essais::MetsServiceNuvarisUtilisable(true);
        PrefsQt *prefs = PrefsQt::Cree(ContexteEssais());
        ReglagesQuorvel::Instance()->InitialisePolicesParDefaut();
        ReglagesQuorvel::Instance()->MetsSynchroReglages(true);
        prefs->RechargeJeuDeReglages();
        prefs->SauvegardeSection(UniChaine());
        gestionnaire = std::make_unique<GestionnaireDocJeuDeReglages>(ContexteEssais(), false);
        InscrisGestionnaireDocuments(GestionnaireDocumentsPersonnels::kTypeJeuxDeReglages, gestionnaire.get());
        // What the client does once the account's session is open.
        gestionnaire->ActiveSynchronisation();
        precedente = ICApp::Instance();
        ICApp::MetsInstance(&application);
    }
    void TearDown() override
    {
        FenPreferences::LibereFenetre();
        ICApp::MetsInstance(precedente);
        InscrisGestionnaireDocuments(GestionnaireDocumentsPersonnels::kTypeJeuxDeReglages, nullptr);
        gestionnaire.reset();
        synchro_nuvaris_essais::MetsServiceNuvarisUtilisable(false);
        EssaiPreferences::TearDown();
    }
    // The record of the document and whether the next push carries it: a
    // modified (or deleted) record of type 8 among the kind's records.
    std::shared_ptr<synchro::Metadonnees> RecordAEnvoyer(UniChaine const &guidOuNom) const
    {
        for (std::shared_ptr<synchro::Metadonnees> const &m : gestionnaire->DonneMetadonneesLocales())
            if ((m->DonneGuid() == guidOuNom || m->DonneNom() == guidOuNom) && m->DonneType() == 8 &&
                (m->EstModifiay() || m->EstSupprimay()))
                return m;
        return nullptr;
    }

    QTemporaryDir nuage;
    std::unique_ptr<GestionnaireDocJeuDeReglages> gestionnaire;
    ApplicationMenuJeux application;
    ICApp *precedente = nullptr;
};

TEST_F(JeuxDeReglagesBoutEnBout, MenuDesJeux)
{
    ASSERT_EQ(ICApp::Instance()->OuvrePreferences(nullptr, 0), 0);
    FenPreferences *f = FenPreferences::FenetreSiExiste();
    ASSERT_NE(f, nullptr);
    Traite();
    MenuJeuReglages *menu = f->DonneListe()->DonneMenuJeux();
    auto const choisis = [&](QAction *action) {
        ASSERT_NE(action, nullptr);
        menu->MetAJour(*f->DonneReglagesModifiables(), f->DonneNomJeuParent());
        action->trigger();
        Traite();
    };

    // "Enregistrer sous…" "Rapports": a document of the manager, its file in
    // the cloud folder, its record modified and carried by the next push
    // with the file's bytes.
    QTimer::singleShot(0, [] {
        auto *dialogue = qobject_cast<DialogueAjoutJeuReglages *>(QApplication::activeModalWidget());
        ASSERT_NE(dialogue, nullptr);
        dialogue->DonneChampNom()->setText(QStringLiteral("Rapports"));
        dialogue->accept();
    });
    choisis(menu->DonneActionEnregistrerSous());
    UniChaine const identifiant = f->DonneNomJeuParent();
    ASSERT_FALSE(identifiant.EstVide());
    CtrlJeuxDeReglages &ctrl = *CtrlJeuxDeReglages::Instance();
    EXPECT_EQ(QString(ctrl.DonneNomJeu(identifiant)), QStringLiteral("Rapports"));
    std::shared_ptr<DocumentPersonnel> const document = gestionnaire->DonneDocument(T(identifiant));
    ASSERT_TRUE(document);
    QString const fichier = QString(document->DonneChemin());
    EXPECT_EQ(QFileInfo(fichier).absolutePath(), QFileInfo(nuage.path()).absoluteFilePath());
    EXPECT_EQ(fichier, QString(ctrl.DonneCheminJeu(identifiant)));
    EXPECT_TRUE(QFile::exists(fichier));
    EXPECT_FALSE(QFile::exists(DossierDonneesApplication() + QStringLiteral("/Rapports.aprf")));
    ASSERT_TRUE(document->DonneDocumentNuvaris());
    EXPECT_TRUE(document->EstModifiay());
    UniChaine const nomNuage(QFileInfo(fichier).completeBaseName());
    std::shared_ptr<synchro::Metadonnees> const record = RecordAEnvoyer(nomNuage);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->DonneType(), 8);
    EXPECT_EQ(gestionnaire->DonneContenuDocument(nomNuage), LisFichier(fichier));

    // Once the push gave it an identifier on the service, "Supprimer" leaves
    // its deletion for the next push.
    record->MetsGuid(UniChaine(u"guid-rapports"));
    record->MetsEstModifiay(false);
    {
        CrochetAlertes crochet(DDialogue::kBoutonOui);
        choisis(menu->DonneActionSupprimer());
        ASSERT_EQ(crochet.Alertes().size(), 1u);
    }
    EXPECT_FALSE(QFile::exists(fichier));
    EXPECT_FALSE(ctrl.DonneJeu(identifiant));
    EXPECT_FALSE(gestionnaire->DonneDocument(T(identifiant)));
    std::shared_ptr<synchro::Metadonnees> const suppression = RecordAEnvoyer(UniChaine(u"guid-rapports"));
    ASSERT_TRUE(suppression);
    EXPECT_TRUE(suppression->EstSupprimay());
    EXPECT_EQ(gestionnaire->DonneDocumentsDetruits().size(), 1u);
}

} // namespace essais_menu_jeux
