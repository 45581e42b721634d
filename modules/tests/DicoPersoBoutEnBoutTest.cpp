// A real personal dictionary with the real French module, registered with the
// context's search manager: its words become known to the corrector, its forms
// carry the lexicon's categories, and its word states follow saves, edits and
// removals against the staged French lexicon.

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <QTemporaryDir>

#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/persodicts/CreationInfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "modules/common/lexique/TraitsLexique.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace boutenbout {
namespace {

nbk::ChaineN N(char16_t const *t)
{
    return nbk::ChaineN(t);
}

// Records the word states and the order of the notifications.
class Delegue : public rdico::RechercheDicoPersoDelegue {
public:
    void DicoAEteEnregistray(nbk::ChaineN const &) override { suite.push_back("enregistre"); }
    void EtatsMotDicoOntChange(rdico::RechercheDicoPerso &, rdico::ListeInfoFormesDicoPerso const &f) override
    {
        suite.push_back("etats");
        changes.clear();
        for (auto const &r : f)
            changes.push_back(r->Identificateur());
    }
    void MotsModifiay(rdico::RechercheDicoPerso &, nbk::EnsembleTriay<nbk::ChaineN> const &,
                      rdico::ListeInfoFormesDicoPerso const &) override
    {
        suite.push_back("modifies");
    }
    void MotsSupprimay(rdico::RechercheDicoPerso &, nbk::ListeC<unsigned int> const &) override
    {
        suite.push_back("supprimes");
    }
    std::vector<std::string> suite;
    std::vector<uint32_t> changes;
};

class DicoPersoBoutEnBout : public BoutEnBout {
protected:
    void SetUp() override
    {
        BoutEnBout::SetUp();
        ASSERT_TRUE(dico.Nouveau(UniChemin(dossier.filePath("perso.atq")), UniChemin(dossier.filePath("perso.xml")),
                                 N(u"Mes mots")));
        dico.MetsDelegue(&delegue);
    }
    void TearDown() override
    {
        Moteur::contexte->DonneGestionnaireRechercheDico().EnleveDictionnairePersonnel(&dico);
        BoutEnBout::TearDown();
    }
    uint8_t Etat(std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> const &e) const
    {
        return dico.DonneInfoFormeDicoPerso(e->Identificateur())->Etat();
    }
    std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> Mot(char16_t const *forme)
    {
        auto e = dico.ConstruireNouveauMot(2, N(forme));
        e->MetsCategEtInfere(1);
        return e;
    }
    std::vector<std::string> MotsInconnus(std::string const &phrase)
    {
        std::vector<std::string> inconnus;
        for (PhraseAnalysee const &p : Analyse({phrase}))
            for (auto const &d : p.detections)
                inconnus.push_back(d.mot);
        return inconnus;
    }

    QTemporaryDir dossier;
    rdico::RechercheDicoPerso dico{*Moteur::contexte,
                                   std::make_shared<rdico::CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso>()};
    Delegue delegue;
};

TEST_F(DicoPersoBoutEnBout, APersonalWordBecomesKnownToTheCorrector)
{
    std::string const phrase = "La zorbulette de ma voisine est posée sur la table.";
    EXPECT_EQ(MotsInconnus(phrase), std::vector<std::string>{"zorbulette"});
    Moteur::contexte->DonneGestionnaireRechercheDico().AjoutDictionnairePersonnel(&dico);
    auto mot = Mot(u"zorbulette");
    ASSERT_TRUE(dico.EnregistrerMot(mot));
    EXPECT_TRUE(MotsInconnus(phrase).empty());

    // Its forms carry the lexicon's category.
    rdico::ListeInfoFormes r;
    rdico::InterfaceRechercheDico::TableOptions options;
    options.Insere(rdico::BitsLanguesActives, 2);
    dico.DonneMots(N(u"zorbulettes"), options, r, nullptr);
    ASSERT_EQ(r.Taille(), 1u);
    EXPECT_TRUE(r[0]->EstFormeDicoPerso());
    EXPECT_EQ(r[0]->DonneNoCateg(), static_cast<unsigned int>(lexique::Categorie::Nom));
    EXPECT_EQ(r[0]->IdentDico(), dico.Ident());

    // Removed, it is unknown again.
    ASSERT_TRUE(dico.SupprimerMot(mot));
    EXPECT_EQ(MotsInconnus(phrase), std::vector<std::string>{"zorbulette"});
}

// A user adds a word and removes it again and again, and opens and closes the
// dictionary, while the workers analyse sentences that hold the word. Each
// sentence analysed meanwhile finds the word known or unknown, never anything
// else; between the changes every sentence answers by the state left; and the
// changes go on while the workers hold the dictionaries, one sentence after
// the other.
TEST_F(DicoPersoBoutEnBout, AWordAddedAndRemovedWhileTheWorkersAnalyse)
{
    std::string const phrase = "La zorbulette de ma voisine est posée sur la table. ";
    std::string zone;
    for (int i = 0; i < 8; ++i)
        zone += phrase;
    std::vector<std::string> const zones{zone, zone};
    std::vector<std::string> const inconnu{"zorbulette"};
    rdico::GestionnaireRechercheDico &gestionnaire = Moteur::contexte->DonneGestionnaireRechercheDico();
    gestionnaire.AjoutDictionnairePersonnel(&dico);
    // connu: the word's state, for an analysis with no change under way.
    auto const verifie = [&](std::optional<bool> connu) {
        std::vector<PhraseAnalysee> const phrases = Analyse(zones, 4);
        EXPECT_EQ(phrases.size(), 16u);
        for (PhraseAnalysee const &p : phrases) {
            std::vector<std::string> inconnus;
            for (auto const &d : p.detections)
                inconnus.push_back(d.mot);
            if (connu.has_value())
                EXPECT_EQ(inconnus, *connu ? std::vector<std::string>{} : inconnu) << p.texte;
            else
                EXPECT_TRUE(inconnus.empty() || inconnus == inconnu) << p.texte;
        }
    };
    constexpr int kTours = 4;
    // The word's entry while it is in the dictionary.
    std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> entree;
    for (int tour = 0; tour < kTours; ++tour) {
        bool const connu = tour % 2 == 1;
        SCOPED_TRACE(tour);
        verifie(connu);
        std::atomic<bool> fin{false};
        std::atomic<int> changements{0};
        std::thread ecrivain([&] {
            auto change = [&] {
                if (entree) {
                    EXPECT_TRUE(dico.SupprimerMot(entree));
                    entree = nullptr;
                } else {
                    entree = Mot(u"zorbulette");
                    EXPECT_TRUE(dico.EnregistrerMot(entree));
                }
            };
            for (int n = 0; !fin.load() || n < 4; ++n) {
                change();
                // Every other change the dictionary also leaves the manager
                // and comes back: the manager's own writer, beside the workers.
                if (n % 2 == 1) {
                    gestionnaire.EnleveDictionnairePersonnel(&dico);
                    gestionnaire.AjoutDictionnairePersonnel(&dico);
                }
                ++changements;
            }
            // The state the next quiet analysis checks.
            if ((entree != nullptr) == connu)
                change();
        });
        int const avant = changements.load();
        verifie(std::nullopt);
        verifie(std::nullopt);
        // The writer was not kept out while the workers analysed.
        EXPECT_GT(changements.load(), avant);
        fin = true;
        ecrivain.join();
    }
    verifie(kTours % 2 == 1);
}

TEST_F(DicoPersoBoutEnBout, StatesFollowTheMainDictionaryAndTheOtherWords)
{
    Moteur::contexte->DonneGestionnaireRechercheDico().AjoutDictionnairePersonnel(&dico);
    auto maison = Mot(u"maison");
    auto zorbulette = Mot(u"zorbulette");
    ASSERT_TRUE(dico.EnregistrerMots(rdico::ListeEntreesDicoPerso{maison, zorbulette}));
    // A word the French lexicon has: 1; a word of nobody else: 0.
    EXPECT_EQ(Etat(maison), 1);
    EXPECT_EQ(Etat(zorbulette), 0);

    // A second word of the same form: both 2, in one notice after the save.
    delegue.suite.clear();
    auto double_ = Mot(u"Zorbulette");
    ASSERT_TRUE(dico.EnregistrerMot(double_));
    EXPECT_EQ(Etat(zorbulette), 2);
    EXPECT_EQ(Etat(double_), 2);
    EXPECT_EQ(delegue.suite, (std::vector<std::string>{"enregistre", "etats", "modifies"}));
    EXPECT_EQ(delegue.changes.size(), 2u);

    // Edited into a word of the lexicon: the other goes back to 0, the edited
    // one to 1; edited back, the other way round.
    auto edite = dico.InfoFormePourIdent(double_->Identificateur())->Clone();
    edite->MetsForme(N(u"table"), true, true);
    edite->MetsCategEtInfere(1);
    ASSERT_TRUE(dico.EnregistrerMot(edite));
    EXPECT_EQ(Etat(zorbulette), 0);
    EXPECT_EQ(Etat(edite), 1);
    auto retour = edite->Clone();
    retour->MetsForme(N(u"Zorbulette"), true, true);
    retour->MetsCategEtInfere(1);
    ASSERT_TRUE(dico.EnregistrerMot(retour));
    EXPECT_EQ(Etat(zorbulette), 2);
    EXPECT_EQ(Etat(retour), 2);

    // Removing one word of the pair sets the other free.
    delegue.suite.clear();
    ASSERT_TRUE(dico.SupprimerMot(retour));
    EXPECT_EQ(Etat(zorbulette), 0);
    EXPECT_EQ(delegue.suite, (std::vector<std::string>{"enregistre", "etats", "modifies", "supprimes"}));
    EXPECT_EQ(delegue.changes, std::vector<uint32_t>{zorbulette->Identificateur()});

    // Read back from its files, with the same states (the check at the first
    // opening, before the dictionary is registered, keeps state 1).
    rdico::RechercheDicoPerso relu(*Moteur::contexte,
                                   std::make_shared<rdico::CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso>());
    ASSERT_TRUE(relu.Ouvre(UniChemin(dossier.filePath("perso.atq")), UniChemin(dossier.filePath("perso.xml"))));
    EXPECT_EQ(relu.NombreDeMots(), 2u);
    EXPECT_EQ(relu.DonneInfoFormeDicoPerso(maison->Identificateur())->Etat(), 1);
    EXPECT_EQ(relu.InfoFormePourIdent(maison->Identificateur())->Langue(), 2u);
}

} // namespace
} // namespace boutenbout
