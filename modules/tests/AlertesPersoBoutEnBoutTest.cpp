// The user's alert rules in the real analysis: rule lists written to files by
// the engine, read back into the personal context's rules, and the staged
// French and English modules raising each rule's alert over its trigger, with
// the rule's title, its link and its correction, as the corrector shows them.

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "libparlance/personal/AlertePerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace boutenbout {
namespace {

using evaluation::DetectionRegle;

nbk::ChaineN N(std::u16string_view t)
{
    return nbk::ChaineN(t);
}

constexpr uint32_t kFrancais = 2;
constexpr uint32_t kAnglais = 4;

// What one rule of the table is.
struct Regle {
    char const *nom;
    eTypeAlertePerso type;
    std::u16string declencheur;     // a text, or the dictionary word when parMot
    bool parMot = false;
    std::u16string correction;      // a text, or the dictionary word when type 2
    uint32_t langue = kFrancais;
    bool casse = false;
    std::vector<AlertePerso::DeclencheurSupp> autres;
};

// One sentence of the table and the alert expected on it (none: nothing).
struct Cas {
    char const *phrase;
    std::optional<std::string> surLeMot;
    std::optional<std::string> correction; // the sentence corrected, when the rule corrects
};

class AlertesPersoBoutEnBout : public BoutEnBout {
protected:
    void SetUp() override
    {
        BoutEnBout::SetUp();
        ASSERT_TRUE(dossier.isValid());
    }

    void TearDown() override
    {
        for (nbk::ChaineN const &id : chargees)
            Alertes().SupprimeDico(id);
        Alertes().FinModifs();
        BoutEnBout::TearDown();
    }

    static AlertesPerso &Alertes() { return Moteur::contexte->DonneAlertesPerso(); }

    UniChemin Chemin(char const *nom) const
    {
        return UniChemin(dossier.filePath(QString::fromUtf8(nom) + ".aprs"));
    }

    // A new list file, loaded in the context's rules.
    std::shared_ptr<DicoAlertesPerso> NouvelleListe(char const *nom)
    {
        auto liste = std::make_shared<DicoAlertesPerso>(*Moteur::contexte, Chemin(nom),
                                                        UniChaine(std::string(nom), UniChaine::kCodageUTF8), true,
                                                        nbk::ChaineN());
        EXPECT_TRUE(liste->EstInitialisay());
        UniChaine erreur;
        auto ajoutee = Alertes().AjouteDico(liste, erreur, true);
        EXPECT_NE(ajoutee, nullptr) << nbk::to_string(T(erreur));
        if (ajoutee)
            chargees.push_back(ajoutee->DonneIdentifiant());
        return ajoutee;
    }

    // The list unloaded, then read again from its file, as at the next start.
    std::shared_ptr<DicoAlertesPerso> Relis(std::shared_ptr<DicoAlertesPerso> const &liste)
    {
        UniChemin const chemin = liste->DonneChemin();
        nbk::ChaineN const id = liste->DonneIdentifiant();
        Alertes().SupprimeDico(id);
        chargees.erase(std::remove(chargees.begin(), chargees.end(), id), chargees.end());
        auto relue = std::make_shared<DicoAlertesPerso>(*Moteur::contexte, chemin, liste->DonneNom(), true,
                                                        nbk::ChaineN());
        UniChaine erreur;
        auto ajoutee = Alertes().AjouteDico(relue, erreur, true);
        if (ajoutee)
            chargees.push_back(ajoutee->DonneIdentifiant());
        return ajoutee;
    }

    std::unique_ptr<InterfaceRovavo_MotResultat> Mot(std::u16string const &texte, uint32_t langue)
    {
        InterfaceRovavo *rovavo = Alertes().PreteRovavo();
        if (rovavo == nullptr)
            return nullptr;
        return std::unique_ptr<InterfaceRovavo_MotResultat>(rovavo->DonneMeilleurMotResultat(UniChaine(texte), langue));
    }

    std::shared_ptr<AlertePerso> Cree(Regle const &r)
    {
        auto a = AlertePerso::CreeAlertePerso();
        a->MetsType(r.type);
        if (r.parMot) {
            auto const mot = Mot(r.declencheur, r.langue);
            EXPECT_NE(mot, nullptr) << r.nom;
            a->MetsDeclencheur(mot.get(), N(u""), r.langue);
        } else {
            a->MetsDeclencheur(nullptr, N(r.declencheur), r.langue);
        }
        a->MetsLangue(r.langue);
        if (r.type == kTypeAlertePersoRemplacementMot) {
            auto const mot = Mot(r.correction, r.langue);
            EXPECT_NE(mot, nullptr) << r.nom;
            a->MetsCorrection(mot.get(), N(u""));
        } else if (r.type == kTypeAlertePersoRemplacementTexte) {
            a->MetsCorrection(nullptr, N(r.correction));
        }
        a->MetsAttributsCasse(r.casse ? kCasseAlertePersoRespectee : kCasseAlertePersoIgnoree);
        a->MetsDeclencheursSupp(r.autres);
        a->MetsTitre(*Moteur::contexte, N(u"Règle ") + nbk::ChaineN(std::string(r.nom), nbk::ChaineN::kCodageUTF8));
        a->MetsExplication(N(u"Selon ma règle."));
        return a;
    }

    // The alerts of the user's rules in one sentence.
    std::vector<DetectionRegle> AlertesDe(std::string const &phrase)
    {
        std::vector<DetectionRegle> r;
        for (auto const &p : Analyse({phrase}))
            r.insert(r.end(), p.alertesPerso.begin(), p.alertesPerso.end());
        return r;
    }

    QTemporaryDir dossier;
    std::vector<nbk::ChaineN> chargees;
};

// Every kind of rule, written to a list file and read back from it, raises
// its alert on the sentences that hold its trigger, and only there.
TEST_F(AlertesPersoBoutEnBout, ChaqueRegleDeLaListeLueLeveSonAlerte)
{
    std::vector<std::pair<Regle, std::vector<Cas>>> const table = {
        {{"alerte", kTypeAlertePersoVerification, u"bidule", false, u"", kFrancais, false, {}},
         {{"Ce bidule est cassé.", "bidule", std::nullopt},
          {"Bidule est un nom.", "Bidule", std::nullopt},
          {"Ces bidules sont cassés.", std::nullopt, std::nullopt}}},
        {{"texte", kTypeAlertePersoRemplacementTexte, u"pallier à", false, u"pallier", kFrancais, false, {}},
         {{"Il faut pallier à ce défaut.", "pallier à", "Il faut pallier ce défaut."},
          {"Il faut pallier ce défaut.", std::nullopt, std::nullopt}}},
        {{"mot", kTypeAlertePersoRemplacementMot, u"fichier", true, u"dossier", kFrancais, false, {}},
         {{"Les fichiers sont là.", "fichiers", "Les dossier sont là."},
          {"Le fichier est ouvert.", "fichier", "Le dossier est ouvert."},
          {"Fichier perdu.", "Fichier", "Dossier perdu."}}},
        {{"casse", kTypeAlertePersoRemplacementTexte, u"Brest", false, u"Rennes", kFrancais, true, {}},
         {{"Je vais à Brest demain.", "Brest", "Je vais à Rennes demain."},
          {"Je vais à BREST demain.", std::nullopt, std::nullopt}}},
        {{"autres", kTypeAlertePersoRemplacementTexte, u"ordi", false, u"ordinateur", kFrancais, false,
          {{u"bécane", u""}, {u"portable", u"ordinateur portable"}}},
         {{"Ma bécane est lente.", "bécane", "Ma ordinateur est lente."},
          {"Mon portable est lent.", "portable", "Mon ordinateur portable est lent."}}},
        {{"anglais", kTypeAlertePersoRemplacementTexte, u"whilst", false, u"while", kAnglais, false, {}},
         {{"I waited whilst she slept in the house.", "whilst", "I waited while she slept in the house."},
          {"Le mot whilst est anglais, mais la phrase est française.", std::nullopt, std::nullopt}}},
    };
    auto liste = NouvelleListe("Mes règles");
    ASSERT_NE(liste, nullptr);
    for (auto const &[regle, cas] : table)
        ASSERT_TRUE(Alertes().AjouteAlerteDansDico(Cree(regle), liste)) << regle.nom;
    liste = Relis(liste);
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->DonneAlertes().size(), table.size());

    for (auto const &[regle, lesCas] : table)
        for (Cas const &c : lesCas) {
            std::vector<DetectionRegle> const alertes = AlertesDe(c.phrase);
            if (!c.surLeMot) {
                EXPECT_TRUE(alertes.empty()) << regle.nom << ": " << c.phrase << " got " << alertes.front().texte;
                continue;
            }
            ASSERT_EQ(alertes.size(), 1u) << regle.nom << ": " << c.phrase;
            DetectionRegle const &a = alertes.front();
            EXPECT_EQ(a.texte, *c.surLeMot) << regle.nom;
            EXPECT_TRUE(a.alerte) << regle.nom;
            EXPECT_EQ(a.titre, std::string("Règle ") + regle.nom);
            EXPECT_EQ(a.explication, "Selon ma règle.");
            EXPECT_EQ(a.article.noArticle, -1) << regle.nom;
            EXPECT_NE(a.lienRegle.find("identDico=\"" + nbk::to_string(liste->DonneIdentifiant()) + "\""),
                      std::string::npos)
                << a.lienRegle;
            EXPECT_EQ(a.lienRegle.rfind("identAlerte=\"", 0), 0u) << a.lienRegle;
            if (c.correction) {
                ASSERT_TRUE(a.correction) << regle.nom << ": " << c.phrase;
                EXPECT_EQ(a.phraseCorrigee, c.correction) << regle.nom;
            } else {
                EXPECT_FALSE(a.correction) << regle.nom << ": " << c.phrase;
            }
        }
}

// A word rule fires on the inflections the user kept, and only on those.
TEST_F(AlertesPersoBoutEnBout, UneRegleParMotSuitLesFlexionsChoisies)
{
    auto liste = NouvelleListe("Flexions");
    ASSERT_NE(liste, nullptr);
    auto regle = Cree({"pluriel", kTypeAlertePersoVerification, u"fichier", true, u"", kFrancais, false, {}});
    auto const mot = Mot(u"fichier", kFrancais);
    ASSERT_NE(mot, nullptr);
    AlertePerso::FlexionsPossibles const possibles =
        Alertes().DonneFlexionsPossibles(mot.get(), regle->DonneVariantesChoisies());
    ASSERT_FALSE(possibles.empty());
    AlertePerso::Flexions flexions;
    flexions.RecalculeFlexions(possibles);
    flexions.tout = false;
    bool singulier = false;
    for (auto const &[n, formes] : possibles)
        if (std::find(formes.begin(), formes.end(), N(u"fichier")) != formes.end()) {
            flexions.DecocheFlexion(n, possibles);
            singulier = true;
        }
    ASSERT_TRUE(singulier);
    regle->MetsFlexions(flexions);
    ASSERT_TRUE(Alertes().AjouteAlerteDansDico(regle, liste));
    ASSERT_NE(Relis(liste), nullptr);

    EXPECT_TRUE(AlertesDe("Le fichier est ouvert.").empty());
    auto const pluriel = AlertesDe("Les fichiers sont ouverts.");
    ASSERT_EQ(pluriel.size(), 1u);
    EXPECT_EQ(pluriel.front().texte, "fichiers");
}

// A list switched off is silent; an edited and saved rule is taken at the
// next analysis; a rule on a misspelling replaces the spelling error.
TEST_F(AlertesPersoBoutEnBout, ListeDesactiveeRegleModifieeEtMotInconnu)
{
    auto liste = NouvelleListe("Vivante");
    ASSERT_NE(liste, nullptr);
    auto regle = Cree({"vivante", kTypeAlertePersoRemplacementTexte, u"bidule", false, u"machin", kFrancais, false, {}});
    ASSERT_TRUE(Alertes().AjouteAlerteDansDico(regle, liste));
    auto faute = Cree({"faute", kTypeAlertePersoRemplacementTexte, u"glorbinettte", false, u"glorbinette", kFrancais, false, {}});
    ASSERT_TRUE(Alertes().AjouteAlerteDansDico(faute, liste));
    std::string const phrase = "Ce bidule est cassé.";
    ASSERT_EQ(AlertesDe(phrase).size(), 1u);

    // Edited and saved: the next analysis proposes the new text.
    Alertes().SupprimeAlerteDansTables(regle);
    regle->MetsCorrection(nullptr, N(u"truc"));
    Alertes().TermineModifications(regle);
    ASSERT_TRUE(liste->EcrisLeDico());
    liste = Relis(liste);
    ASSERT_NE(liste, nullptr);
    auto const apres = AlertesDe(phrase);
    ASSERT_EQ(apres.size(), 1u);
    EXPECT_EQ(apres.front().phraseCorrigee, "Ce truc est cassé.");

    // The user's rule on a word no dictionary knows is what he reads there.
    auto const surFaute = Analyse({"La glorbinettte est belle."});
    ASSERT_EQ(surFaute.size(), 1u);
    EXPECT_TRUE(surFaute.front().detections.empty());
    ASSERT_EQ(surFaute.front().alertesPerso.size(), 1u);
    EXPECT_EQ(surFaute.front().alertesPerso.front().phraseCorrigee, "La glorbinette est belle.");

    // Switched off, the list raises nothing; the misspelling is one again.
    liste->MetsEstActif(Alertes(), false);
    EXPECT_TRUE(AlertesDe(phrase).empty());
    auto const eteinte = Analyse({"La glorbinettte est belle."});
    ASSERT_EQ(eteinte.size(), 1u);
    EXPECT_TRUE(eteinte.front().alertesPerso.empty());
    EXPECT_EQ(eteinte.front().detections.size(), 1u);
    liste->MetsEstActif(Alertes(), true);
    EXPECT_EQ(AlertesDe(phrase).size(), 1u);
}

// A list file cut short or damaged is refused with a message, and the
// analysis goes on without its rules.
TEST_F(AlertesPersoBoutEnBout, UnFichierDeReglesAbimeEstRefuse)
{
    auto liste = NouvelleListe("Abimee");
    ASSERT_NE(liste, nullptr);
    ASSERT_TRUE(Alertes().AjouteAlerteDansDico(Cree({"abimee", kTypeAlertePersoVerification, u"bidule", false, u"", kFrancais, false, {}}), liste));
    std::string const nom = dossier.filePath("Abimee.aprs").toStdString();
    std::string octets;
    {
        std::ifstream f(nom, std::ios::binary);
        octets.assign(std::istreambuf_iterator<char>(f), {});
    }
    ASSERT_GT(octets.size(), 20u);
    for (std::string const &abime : {octets.substr(0, octets.size() / 2), std::string("\x00\xff{[", 4),
                                     std::string(octets).replace(octets.size() / 3, 8, "\"]}{:,\x01\x02")}) {
        {
            std::ofstream f(nom, std::ios::binary | std::ios::trunc);
            f << abime;
        }
        auto const relue = Relis(liste);
        EXPECT_EQ(relue, nullptr);
        EXPECT_TRUE(AlertesDe("Ce bidule est cassé.").empty());
    }
}

} // namespace
} // namespace boutenbout
