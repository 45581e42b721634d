// Showing a document in the file manager: without a file manager on the
// session bus the folder goes to the opener as one argument, whatever its
// name holds; a launcher that fails is reported to the user, one that
// succeeds says nothing.

#include <memory>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/correction-zone/LanceurExplorateur.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/tests/correction-zone/FenetreZoneEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libcorekit/platform/Ouvreur.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/StockageReponse.h"

using essais_zone::FenetreZoneEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;

namespace {

class OuvreurEnregistreur : public Ouvreur {
public:
    explicit OuvreurEnregistreur(QStringList &appels) : appels(appels) {}
    bool Lance(QString const &programme, QStringList const &arguments) override
    {
        appels << programme + QChar(u'|') + arguments.join(QChar(u'|'));
        return true;
    }
    QStringList &appels;
};

class LanceurEnregistreur : public LanceurExplorateur {
public:
    LanceurEnregistreur(QStringList &chemins, bool reussite) : chemins(chemins), reussite(reussite) {}
    bool MontreFichier(QString const &chemin) override
    {
        chemins << chemin;
        return reussite;
    }
    QStringList &chemins;
    bool reussite;
};

} // namespace

TEST(LanceurExplorateur, SansGestionnaireDeFichiersLeDossierVaALOuvreur)
{
    QDBusConnection session = QDBusConnection::sessionBus();
    if (session.isConnected() && session.interface() != nullptr &&
        session.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.FileManager1")).value())
        GTEST_SKIP() << "a file manager answers on this session bus";
    QTemporaryDir dossier;
    QString const sousDossier = dossier.filePath(QStringLiteral("un\nnom étrange"));
    QStringList appels;
    std::unique_ptr<Ouvreur> precedent = Ouvreur::Remplace(std::make_unique<OuvreurEnregistreur>(appels));
    struct Cas {
        QString chemin;
        QStringList appels;
    } const cas[] = {
        {sousDossier + QStringLiteral("/doc.txt"), {QStringLiteral("xdg-open|") + sousDossier}},
        {QString(), {}},
    };
    for (Cas const &c : cas) {
        appels.clear();
        LanceurExplorateur lanceur;
        EXPECT_EQ(lanceur.MontreFichier(c.chemin), !c.appels.isEmpty());
        EXPECT_EQ(appels, c.appels);
    }
    Ouvreur::Remplace(std::move(precedent));
}

TEST(LanceurExplorateur, EchecSignaleALUtilisateur)
{
    FenetreZoneEnregistreuse fenetre;
    auto *zone = new ZoneCorrection(MoteurCorrecteur::Contexte(), &fenetre);
    fenetre.Accueille(zone);
    for (bool reussite : {true, false}) {
        SCOPED_TRACE(reussite);
        QStringList chemins;
        std::unique_ptr<LanceurExplorateur> precedent =
            LanceurExplorateur::Remplace(std::make_unique<LanceurEnregistreur>(chemins, reussite));
        CrochetAlertes crochet(DDialogue::kBoutonOk);
        QString const chemin = QStringLiteral("/tmp/dossier/doc\n2.txt");
        EXPECT_EQ(zone->MontreDansExplorateur(chemin), reussite);
        EXPECT_EQ(chemins, QStringList{chemin});
        ASSERT_EQ(crochet.Alertes().size(), reussite ? 0u : 1u);
        if (!reussite) {
            EXPECT_EQ(crochet.Alertes()[0].message,
                      QString(TraduisTexteQuorvel("Le document ne peut être montré dans le gestionnaire de fichiers.")));
            EXPECT_EQ(crochet.Alertes()[0].explication, chemin);
        }
        LanceurExplorateur::Remplace(std::move(precedent));
    }
    delete zone;
    // The remembered answers of the alert boxes.
    StockageReponse::LibereSingletons();
}
