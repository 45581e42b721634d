// The module windows' two operations on their text agent's link: giving the
// agent back and renewing its link with the host, on the recording
// application and a test agent that records what the host is asked.

#include <functional>
#include <stdexcept>
#include <utility>

#include <QWidget>

#include <gtest/gtest.h>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/EtatApplication.h"
#include "Quorvel/application-core/FenModule.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"

namespace {

// The host side: whether its link stands, and what it is asked.
struct Hote {
    bool etabli = true;
    bool rompu = false;
    bool pret = true;
    bool lance = false;
    std::function<void()> pendantLien;
    std::vector<int> demandes; // DemandeLienTexteur: 1 attach, 0 not
    int suspensions = 0;
};

class AgentLien : public soutien_quorvel::AgentTexteurEssai {
public:
    explicit AgentLien(Hote &hote)
        : InterfaceTexteur(UniChaine(u"Id=\"0\"")), InterfaceAgentTexteur(UniChaine(u"Id=\"0\"")),
          AgentTexteurEssai({u"texte"}), hote(hote)
    {
    }
    bool LienTexteurEtabli() override
    {
        // Once: the nested calls inside it must not run it again.
        if (std::function<void()> pendant = std::exchange(hote.pendantLien, nullptr))
            pendant();
        if (hote.lance)
            throw std::runtime_error("hôte perdu");
        return hote.etabli;
    }
    bool LienEstRompu() override { return hote.rompu; }
    bool EstLienPret() override { return hote.pret; }
    void DemandeLienTexteur(bool actif) override { hote.demandes.push_back(actif ? 1 : 0); }
    void SuspendsActivites() override { ++hote.suspensions; }

private:
    Hote &hote;
};

class FenEssai : public FenModule {
public:
    explicit FenEssai(QorvDefs::eTypeModule type) : type(type) {}
    QorvDefs::eTypeModule DonneTypeModule() const override { return type; }
    bool Ferme(bool) override { return true; }
    void Montre() override {}
    void Cache() override {}
    QWidget *DonneWidget() override { return &widget; }
    void OublieAgentTexteur() override
    {
        ++oublis;
        FenModule::OublieAgentTexteur();
    }
    QorvDefs::eTypeModule type;
    QWidget widget;
    int oublis = 0;
};

class LienTexteur : public ::testing::Test {
protected:
    void SetUp() override
    {
        desactivee = EtatApplication::ApplicationDesactivee();
        EtatApplication::MetsApplicationDesactivee(false);
    }
    void TearDown() override { EtatApplication::MetsApplicationDesactivee(desactivee); }
    bool desactivee = false;
    AgentTexteur *NouvelAgent()
    {
        auto *agent = new AgentTexteur(std::make_unique<AgentLien>(hote));
        appli.GardeAgent(agent);
        return agent;
    }
    AppliEnregistreuse appli;
    Hote hote;
};

TEST_F(LienTexteur, LibereSansAgentEtAgentPartage)
{
    FenEssai seule(QorvDefs::kModuleDictionnaires);
    seule.LibereAgentTexteur();
    EXPECT_EQ(seule.oublis, 1);

    AgentTexteur *agent = NouvelAgent();
    FenEssai dictionnaires(QorvDefs::kModuleDictionnaires);
    FenEssai guides(QorvDefs::kModuleGuides);
    dictionnaires.MetsAgentTexteur(agent);
    guides.MetsAgentTexteur(agent);
    // The first window gives it back: the agent stays, bound to the second.
    dictionnaires.LibereAgentTexteur();
    EXPECT_EQ(dictionnaires.DonneAgentTexteur(), nullptr);
    EXPECT_EQ(guides.DonneAgentTexteur(), agent);
    EXPECT_TRUE(appli.TientAgent(agent));
    EXPECT_EQ(hote.suspensions, 0);
    // The second: suspended, then deleted.
    guides.LibereAgentTexteur();
    EXPECT_EQ(guides.DonneAgentTexteur(), nullptr);
    EXPECT_EQ(hote.suspensions, 1);
    EXPECT_EQ(appli.DonneNombreAgents(), 0u);
}

TEST_F(LienTexteur, Retablissement)
{
    // Without an agent: nothing, and the flag is free afterwards.
    FenEssai vide(QorvDefs::kModuleDictionnaires);
    vide.RetablisLienTexteur();
    EXPECT_EQ(vide.oublis, 0);

    AgentTexteur *agent = NouvelAgent();
    FenEssai dictionnaires(QorvDefs::kModuleDictionnaires);
    FenEssai correcteur(QorvDefs::kModuleCorrecteur);
    appli.InscrisFenModule(&dictionnaires);
    appli.InscrisFenModule(&correcteur);
    dictionnaires.MetsAgentTexteur(agent);
    correcteur.MetsAgentTexteur(agent);

    // The link stands: the host is asked to attach, nobody forgets the agent.
    dictionnaires.RetablisLienTexteur();
    correcteur.RetablisLienTexteur();
    EXPECT_EQ(hote.demandes, (std::vector<int>{1, 0}));
    EXPECT_EQ(dictionnaires.oublis + correcteur.oublis, 0);

    // A deactivated application answers at once, the host untouched.
    EtatApplication::MetsApplicationDesactivee(true);
    hote.etabli = false;
    dictionnaires.RetablisLienTexteur();
    EtatApplication::MetsApplicationDesactivee(false);
    EXPECT_EQ(dictionnaires.DonneAgentTexteur(), agent);

    // A nested call on another window, made while the first is inside the
    // link, does nothing.
    hote.pendantLien = [&] {
        correcteur.RetablisLienTexteur();
        EXPECT_EQ(correcteur.DonneAgentTexteur(), agent);
        correcteur.RetablisLienTexteur();
        EXPECT_EQ(correcteur.oublis, 0);
    };
    // Refused: every window bound to it forgets it, detachment first; this
    // window's own forgetting comes second and finds nothing.
    dictionnaires.RetablisLienTexteur();
    EXPECT_EQ(dictionnaires.DonneAgentTexteur(), nullptr);
    EXPECT_EQ(correcteur.DonneAgentTexteur(), nullptr);
    EXPECT_EQ(dictionnaires.oublis, 2);
    EXPECT_EQ(correcteur.oublis, 1);
    appli.RetireFenModule(&dictionnaires);
    appli.RetireFenModule(&correcteur);
}

TEST_F(LienTexteur, DetachementPendantLeParcoursEtException)
{
    AgentTexteur *agent = NouvelAgent();
    FenEssai guides(QorvDefs::kModuleGuides);
    appli.InscrisFenModule(&guides);
    guides.MetsAgentTexteur(agent);
    // While the agents are walked, the detachment waits for the walk's end.
    appli.DebuteParcoursAgents();
    appli.DetacheAgentTexteurDesFenModules(agent);
    appli.DetacheAgentTexteurDesFenModules(agent);
    EXPECT_EQ(guides.DonneAgentTexteur(), agent);
    appli.TermineParcoursAgents();
    EXPECT_EQ(guides.DonneAgentTexteur(), nullptr);
    EXPECT_EQ(guides.oublis, 1);

    // An exception from the host leaves the flag free for the next call.
    guides.MetsAgentTexteur(agent);
    hote.lance = true;
    EXPECT_THROW(guides.RetablisLienTexteur(), std::runtime_error);
    hote.lance = false;
    hote.rompu = true;
    guides.RetablisLienTexteur();
    EXPECT_EQ(guides.DonneAgentTexteur(), nullptr);
    appli.RetireFenModule(&guides);
}

} // namespace
