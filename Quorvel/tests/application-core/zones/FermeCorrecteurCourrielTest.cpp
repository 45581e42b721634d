// Closing the corrector of a mail agent by its document identifier, and the
// recording application object's release of the dispatcher its base made.

#include <gtest/gtest.h>

#include <memory>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application/GestionnaireConnectionTexteursQuorvel.h"
#include "Quorvel/tests/application-core/zones/SoutienZones.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"

namespace {

// A held agent with its identifier, a mail agent or not.
AgentTexteur *Garde(Appli &appli, char16_t const *id, bool courriel)
{
    AgentTexteur *a = soutien_zones::NouveauProprietaire(5, courriel).release();
    a->MetsIdentifiant(UniChaine(id));
    appli.GardeAgent(a);
    return a;
}

TEST(FermeCorrecteurCourriel, PremierAgentDeCourrielDeCetIdentifiant)
{
    AppliEnregistreuse appli;
    AgentTexteur *document = Garde(appli, u"doc-1", false);
    AgentTexteur *courriel = Garde(appli, u"doc-1", true);
    Garde(appli, u"doc-1", true);
    Garde(appli, u"doc-2", true);
    (void)document;

    struct Cas {
        char const *nom;
        char16_t const *id;
        bool ferme;
    } const cas[] = {{"vide", u"", false}, {"inconnu", u"doc-9", false}, {"connu", u"doc-1", true}};
    for (Cas const &c : cas) {
        appli.ViderJournal();
        EXPECT_EQ(appli.FermeCorrecteurCourriel(UniChaine(c.id)), c.ferme) << c.nom;
        EXPECT_EQ(appli.ARecu(QStringLiteral("FermeCorrecteurDeAgent")), c.ferme) << c.nom;
    }
    // The document agent of the same identifier is passed over for the first
    // mail agent.
    EXPECT_EQ(appli.DonneAgentCorrecteurFerme(), courriel);
    // A mail agent without a corrector open: nothing closed.
    appli.MetsCorrecteurOuvert(false);
    EXPECT_FALSE(appli.FermeCorrecteurCourriel(UniChaine(u"doc-2")));
    // Only a document agent for that identifier.
    AppliEnregistreuse seule;
    Garde(seule, u"doc-3", false);
    EXPECT_FALSE(seule.FermeCorrecteurCourriel(UniChaine(u"doc-3")));
    EXPECT_FALSE(seule.ARecu(QStringLiteral("FermeCorrecteurDeAgent")));
}

// The program's own object: no corrector window exists, so nothing is closed.
class AppliSansFenetre : public Appli {};

TEST(FermeCorrecteurCourriel, SansFenetreDeCorrecteurRienNEstFerme)
{
    AppliSansFenetre appli;
    Garde(appli, u"doc-1", true);
    EXPECT_FALSE(appli.FermeCorrecteurCourriel(UniChaine(u"doc-1")));
    EXPECT_EQ(appli.DonneNombreAgents(), 1u);
    appli.Arrete();
}

TEST(AppliEnregistreuse, LibereLeRepartiteurDeSaBase)
{
    GestionnaireConnectionTexteursQuorvel::LibereInstance();
    GestionnaireConnectionTexteursQuorvel *pendant = nullptr;
    {
        AppliEnregistreuse appli;
        pendant = GestionnaireConnectionTexteursQuorvel::DonneInstance();
        EXPECT_NE(pendant, nullptr);
        {
            // A nested one leaves the outer one's dispatcher alone.
            AppliEnregistreuse interieure;
        }
        EXPECT_EQ(GestionnaireConnectionTexteursQuorvel::DonneInstance(), pendant);
    }
    // A new one is made on demand afterwards, for the application of the time.
    GestionnaireConnectionTexteursQuorvel *apres = GestionnaireConnectionTexteursQuorvel::DonneInstance();
    EXPECT_NE(apres, nullptr);
    GestionnaireConnectionTexteursQuorvel::LibereInstance();
}

} // namespace
