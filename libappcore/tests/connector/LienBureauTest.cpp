// The desktop-program link between two real processes: the fake component
// plays the main program, started by the link itself from a temporary product
// installation, answers by its script and logs its command line and every call.

#include <QJsonArray>

#include <nlohmann/json.hpp>

#include "libappcore/connector/CommunicationQuorvelBureauWin.h"
#include "libappcore/connector/LiensConnecteur_p.h"
#include "libcorekit/platform/CanalLocal.h"
#include "SoutienComposant.h"

namespace {

class Bureau : public CommunicationQuorvelBureauWin {
public:
    using CommunicationQuorvelBureauWin::ExecuteRequete;
    using CommunicationQuorvelBureauWin::LanceApplication;
    using CommunicationQuorvelBureauWin::QuitterApplication;
};

std::string Utf8(UniChaine const &s)
{
    return UniChaine::ConvertisseurUTF8DuFil().to_bytes(s.Texte());
}

UniChaine DeUtf8(std::string const &s)
{
    return UniChaine(s, UniChaine::kCodageUTF8);
}

class LienBureau : public soutien::EnvironnementComposant {
protected:
    void SetUp() override
    {
        EnvironnementComposant::SetUp();
        monFacteur = 1;
        QString const bin = InstalleProduit(Chemin("Produit Quorvel"));
        Ecris(true, QStringLiteral("Quorvel/12.0/Installation"), QStringLiteral("DossierQuorvelPrive"), bin);
    }

    QJsonArray ArgumentsDuDebut(size_t i = 0) const
    {
        auto const debuts = Evenements(QStringLiteral("debut"));
        return i < debuts.size() ? debuts[i].value(QStringLiteral("args")).toArray() : QJsonArray();
    }
    std::vector<std::string> Requetes() const
    {
        std::vector<std::string> r;
        for (QJsonObject const &a : Evenements(QStringLiteral("appel")))
            r.push_back(a.value(QStringLiteral("args")).toArray().at(0).toString().toStdString());
        return r;
    }
    // The index of the first event of that kind in the journal, -1 when none.
    int Position(QString const &e) const
    {
        auto const lignes = Journal();
        for (size_t i = 0; i < lignes.size(); ++i)
            if (lignes[i].value(QStringLiteral("e")).toString() == e)
                return static_cast<int>(i);
        return -1;
    }
    bool EchecConnexionEnregistre() const
    {
        return Lis(true, QStringLiteral("Quorvel/12.0/Installation/EchecConnexion"), QStringLiteral("Quorvel")).isValid();
    }
};

TEST_F(LienBureau, UneRequeteVideRepondVideSansRecherche)
{
    Script({});
    Bureau bureau;
    EXPECT_EQ(Utf8(bureau.ExecuteRequete(UniChaine())), "");
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(EchecConnexionEnregistre());
}

TEST_F(LienBureau, SansLanceApplicationLeProgrammeDemarreEnServeurEtEstAttendu)
{
    Script({{"attenteAvantPublicationMs", 400},
            {"reponses", QJsonObject{{"OuvreCorrecteur", QJsonObject{{"_dib29", true}}}}}});
    Bureau bureau;
    EXPECT_TRUE(bureau.EstInstallay());
    EXPECT_FALSE(bureau.ApplicationEnExecution());
    std::string const requete = R"({"Synchrone":false,"_dib105":"requeteQuorvel","_dib37":"é","message":"OuvreCorrecteur"})";
    EXPECT_EQ(Utf8(bureau.ExecuteRequete(DeUtf8(requete))), R"({"_dib29":true})");
    EXPECT_EQ(ArgumentsDuDebut(), QJsonArray{"-activex"});
    // The call came once the program was usable.
    EXPECT_LT(Position(QStringLiteral("publie")), Position(QStringLiteral("appel")));
    EXPECT_GE(Pauses(250), 1);
    EXPECT_EQ(Requetes(), std::vector<std::string>{requete});
    EXPECT_TRUE(bureau.ApplicationEnExecution());
    EXPECT_TRUE(bureau.CommunicationCOMEstDisponible());
    EXPECT_TRUE(bureau.EstValide());

    // Running: the next request goes to the same program; a request with
    // "PrendFocus" brings it forward.
    bureau.ExecuteRequete(UniChaine(u"{\"message\":\"deux\",\"PrendFocus\":false}"));
    EXPECT_TRUE(Evenements(QStringLiteral("premierPlan")).empty());
    bureau.ExecuteRequete(UniChaine(u"{\"message\":\"trois\"}"));
    EXPECT_TRUE(AttendsEvenement(QStringLiteral("premierPlan")));
    EXPECT_EQ(Evenements(QStringLiteral("debut")).size(), 1u);
    EXPECT_EQ(Requetes().size(), 3u);

    EXPECT_TRUE(bureau.QuitterApplication(false));
    EXPECT_FALSE(bureau.ApplicationEnExecution());
}

TEST_F(LienBureau, UnLancementDOutilDuCorrecteurAjouteSonOption)
{
    Script({});
    Bureau bureau;
    bureau.ExecuteRequete(UniChaine(u"{\"message\":\"LanceOutil\",\"moduleQuorvel\":1}"));
    EXPECT_EQ(ArgumentsDuDebut(), (QJsonArray{"-activex", "-pourOuvrirCorrecteur"}));
    EXPECT_EQ(Requetes().size(), 1u);
    EXPECT_TRUE(bureau.QuitterApplication(true));
    // Another module, or another message with module 1: no option.
    bureau.ExecuteRequete(UniChaine(u"{\"message\":\"LanceOutil\",\"moduleQuorvel\":2}"));
    EXPECT_EQ(ArgumentsDuDebut(1), QJsonArray{"-activex"});
    EXPECT_TRUE(bureau.QuitterApplication(true));
    bureau.ExecuteRequete(UniChaine(u"{\"message\":\"Autre\",\"moduleQuorvel\":1}"));
    EXPECT_EQ(ArgumentsDuDebut(2), QJsonArray{"-activex"});
}

TEST_F(LienBureau, LanceApplicationFauxProgrammeArreteRepondVideSansRienDemarrer)
{
    Script({});
    Bureau bureau;
    EXPECT_EQ(Utf8(bureau.ExecuteRequete(UniChaine(u"{\"LanceApplication\":false,\"message\":\"x\"}"))), "");
    EXPECT_FALSE(bureau.ApplicationEstCachay());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(bureau.ApplicationEnExecution());
    // The failed connection is recorded.
    EXPECT_TRUE(EchecConnexionEnregistre());
}

TEST_F(LienBureau, LaQuestionDesFenetresCachees)
{
    Script({{"relu", true},
            {"reponses", QJsonObject{{"DonneApplicationEstCachay", QJsonObject{{"_dib29", true}}},
                                     {"Autre", QStringLiteral("pas du JSON")}}}});
    Bureau bureau;
    ASSERT_TRUE(bureau.LanceApplication(true, true, ConnexionComposantQuorvelWin::kLancementNormal));
    EXPECT_TRUE(bureau.ApplicationEstCachay());
    EXPECT_EQ(Requetes(), std::vector<std::string>{R"({"LanceApplication":false,"Synchrone":true,"_dib105":)"
                                                   R"("requeteQuorvel","message":"DonneApplicationEstCachay"})"});
    Script({{"relu", true}, {"reponses", QJsonObject{{"DonneApplicationEstCachay", QStringLiteral("{\"_dib29\":tr")}}}});
    EXPECT_FALSE(bureau.ApplicationEstCachay());
    Script({{"relu", true}, {"reponses", QJsonObject{{"DonneApplicationEstCachay", QJsonArray{true}}}}});
    EXPECT_FALSE(bureau.ApplicationEstCachay());
}

TEST_F(LienBureau, DictionnaireDansSesDeuxFormesEtLigneDeCommandeVide)
{
    Script({});
    Bureau bureau;
    bureau.LanceDicoAvecVedette(UniChaine(u"Conjugaison"), UniChaine(u"\u00eatre \U0001D11E"), UniChaine(u"W-1"));
    bureau.LanceDicoAvecVedette("Conjugaison", "\xc3\xaatre \xf0\x9d\x84\x9e", "W-1");
    bureau.PasserLigneDeCommande({});
    bureau.AfficheCacheFenetresQuorvel(false, UniChaine());
    auto const requetes = Requetes();
    ASSERT_EQ(requetes.size(), 4u);
    std::string const dico = R"({"Synchrone":false,"_dib105":"requeteQuorvel","_dib37":"être 𝄞",)"
                             R"("dictionnaire":"Conjugaison","idTexteur":"W-1","message":"LanceDicoAvecVedette"})";
    EXPECT_EQ(requetes[0], dico);
    EXPECT_EQ(requetes[1], dico);
    EXPECT_EQ(requetes[2], R"({"Synchrone":false,"_dib105":"requeteQuorvel","argumentsPourMessage":[],)"
                           R"("message":"PasseLigneDeCommande"})");
    EXPECT_EQ(requetes[3], R"({"Synchrone":false,"_dib105":"requeteQuorvel","message":"CacheFenetresQuorvel"})");
    EXPECT_EQ(Evenements(QStringLiteral("debut")).size(), 1u);
}

TEST_F(LienBureau, LancementDeType3SansServeurNiAttente)
{
    Script({{"attenteAvantPublicationMs", 500}});
    Bureau bureau;
    EXPECT_TRUE(bureau.LanceQuorvelBureau(ConnexionComposantQuorvelWin::kLancementSansServeur));
    // Returned without the opening wait.
    EXPECT_EQ(Pauses(250), 0);
    EXPECT_EQ(Pauses(100), 0);
    ASSERT_TRUE(AttendsEvenement(QStringLiteral("debut")));
    EXPECT_TRUE(ArgumentsDuDebut().isEmpty());
    ASSERT_TRUE(AttendsEvenement(QStringLiteral("publie")));
    EXPECT_TRUE(bureau.QuitterApplication(true));
    // Types 1 and 2 add their options to a server launch.
    EXPECT_TRUE(bureau.LanceQuorvelBureau(ConnexionComposantQuorvelWin::kLancementVigimel));
    ASSERT_TRUE(AttendsEvenement(QStringLiteral("debut"), 2));
    EXPECT_EQ(ArgumentsDuDebut(1), (QJsonArray{"-activex", "-lancementVigimel"}));
}

TEST_F(LienBureau, SansProgrammeInstalleLaRequeteEchoueSurLaConnexion)
{
    QFile::remove(Chemin("Produit Quorvel/App/bin/Quorvel"));
    Script({});
    Bureau bureau;
    EXPECT_FALSE(bureau.EstInstallay());
    EXPECT_EQ(bureau.DonneVersionApplication(), 0);
    try {
        bureau.ExecuteRequete(UniChaine(u"{\"message\":\"x\"}"));
        FAIL() << "no DException";
    } catch (DException const &e) {
        EXPECT_EQ(e.code, 21);
        EXPECT_EQ(e.detail, -2);
    }
    // A launch that must not raise answers false.
    EXPECT_FALSE(bureau.LanceQuorvelBureau(ConnexionComposantQuorvelWin::kLancementNormal));
}

TEST_F(LienBureau, UneRequeteRefuseeNeLanceNiNEnvoieRien)
{
    Script({});
    Bureau bureau;
    for (char const *requete : {"pas du JSON", "[1]", "42", R"({"LanceApplication":"non"})",
                                R"({"PrendFocus":"oui"})", R"({"message":"LanceOutil","moduleQuorvel":"1"})",
                                R"({"message":3})", R"({"message":"x")"}) {
        SCOPED_TRACE(requete);
        EXPECT_THROW(bureau.ExecuteRequete(DeUtf8(requete)), nlohmann::json::exception);
    }
    std::u16string trop(appcore::liens::TailleMaxRequete() + 1, u' ');
    EXPECT_THROW(bureau.ExecuteRequete(UniChaine(trop)), canal::ErreurAutomatisation);
    // Not UTF-8: refused by the serialiser before anything is looked up.
    EXPECT_THROW(bureau.PasserLigneDeCommande({"\xff"}), nlohmann::json::type_error);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(EchecConnexionEnregistre());
}

TEST_F(LienBureau, LesCopiesPartagentLaConnexion)
{
    Script({});
    Bureau bureau;
    ASSERT_TRUE(bureau.LanceApplication(true, true, ConnexionComposantQuorvelWin::kLancementNormal));
    CommunicationQuorvelBureauWin copie(bureau);
    EXPECT_TRUE(copie.ApplicationEnExecution());
    copie.AfficheCacheFenetresQuorvel(true, UniChaine());
    EXPECT_EQ(Requetes(), std::vector<std::string>{R"({"Synchrone":false,"_dib105":"requeteQuorvel",)"
                                                   R"("message":"AfficheFenetresQuorvel"})"});
}

} // namespace
