// A French word added to a real personal dictionary through a new entry,
// saved by the engine and read back from its file; a second identical word;
// an alert rule triggered by that personal word with a word of the French
// dictionary as correction, saved into a real rule list and read back from
// its file; and the rule's state once the personal word is gone.

#include <memory>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/personal-dictionaries-window/ItemsMots.h"
#include "Quorvel/personal-documents/MotModifiable.h"
#include "Quorvel/personal-documents/MotModifiableDicoAlerte.h"
#include "Quorvel/personal-documents/TextesEntrees.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPersoMots.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace {

using soutien_quorvel::MoteurCorrecteur;

// Takes personal words and one alert rule through the engine, closes their file, opens it again
// and compares what comes back with what was saved. The fixture creates one dictionary in a
// temporary folder; its ident and an entry number read after a save are the key for later lookups.
// A word passes through NouveauMot, Enregistre and RouvreDico in that order, since only what was
// saved can be read back. The rule list sits in a member so that TearDown can take it out of the
// context before the dictionary.
std::string U8(UniChaine const &t) { return to_string(t); }
std::string U8(nbk::ChaineN const &t) { return nbk::to_string(t); }

UniChemin Chemin(QTemporaryDir const &dossier, char const *nom)
{
    return UniChemin(UniChaine(dossier.filePath(nom).toStdString(), UniChaine::kCodageUTF8));
}

// The inflected forms of a word, as "type:form" texts.
std::vector<std::string> Formes(MotModifiableDicoPerso const &mot)
{
    // Type and form are joined into one text so that two words can be compared as plain vectors:
    // type 3 with the form mots gives 3:mots. The engine's order is kept, so the same forms in
    // another order count as different.
    std::vector<std::string> formes;
    for (CtrlDicoPerso::FormeFlechieDicoPerso const &f : mot.DonneMotMoteur().FormesFlechies())
        formes.push_back(std::to_string(f.Type()) + ":" + U8(f.Forme()));
    return formes;
}

// GoogleTest builds a new fixture object for each test, so both can use the same file names in a
// folder of their own. The context is only pointed to, so TearDown has to take out what a test put
// into it.
class EntreesModules : public ::testing::Test {
protected:
    void SetUp() override
    {
        contexte = MoteurCorrecteur::Contexte();
        ASSERT_NE(contexte, nullptr);
        UniChaine message;
        ASSERT_TRUE(Ctrl().AjouteNouveauDicoPerso(Chemin(dossier, "essais.atq"), UniChaine(u"Essais"), &ident,
                                                  &message, true, CtrlDicoPerso::CreationAvecArchive))
            << U8(message);
    }
    // The list goes first, while the dictionary its rule refers to is still open. Only the rule
    // test creates one, hence the check. Both are closed before the member dossier is destroyed
    // and deletes the folder.
    void TearDown() override
    {
        if (liste)
            contexte->DonneAlertesPerso().SupprimeDico(liste);
        Ctrl().SupprimeDico(ident, false);
    }
    CtrlDicoPerso &Ctrl() { return contexte->DonneCtrlDicoPerso(); }

    // A new French word given a category the module accepts and a definition.
    MotModifiableDicoPerso NouveauMot(char16_t const *forme)
    {
        MotModifiableDicoPerso mot(contexte, ident, UniChaine(forme), 1);
        std::vector<UniChaine> problemes;
        // Each category is tried on a copy, so a refused one leaves no trace in mot. The first
        // accepted one is kept; if none is, the loop sets no category and it is left to the
        // callers to check the word.
        for (unsigned int categ : CtrlDicoPerso::DonneListeCategPourLangue(2)) {
            MotModifiableDicoPerso essai(mot);
            essai.MetsCateg(categ);
            problemes.clear();
            if (essai.EstValide(problemes)) {
                mot.MetsCateg(categ);
                break;
            }
        }
        mot.MetsDefinitionSaisie(eLangue::Francais, UniChaine(u"Petite baie des bois."));
        return mot;
    }
    // Takes the word by reference because the caller goes on using it: after the save it is no
    // longer new and its number can be read. A failure is reported here with the engine's message
    // and also returned, so that the caller's ASSERT_TRUE can stop the test.
    bool Enregistre(MotModifiableDicoPerso &mot)
    {
        UniChaine message;
        bool const reussi = Ctrl().EnregistreMotModifiable(mot.DonneMotMoteur(), &message);
        mot.MetsEnregistray(true);
        if (reussi)
            mot.DonneMotMoteur().MetsModifiay(false);
        EXPECT_TRUE(reussi) << U8(message);
        return reussi;
    }
    // The dictionary closed and opened again from its file.
    void RouvreDico()
    {
        // With false the file stays on disk, as the same path is opened again just below. An
        // ASSERT that fails here ends only this function, not the test that called it.
        ASSERT_TRUE(Ctrl().SupprimeDico(ident, false));
        nbk::ChaineN relu;
        UniChaine message;
        ASSERT_TRUE(Ctrl().AjouteDicoPersoExistant(Chemin(dossier, "essais.atq"), &relu, &message)) << U8(message);
        ASSERT_EQ(relu, ident);
    }

    ContextePerso *contexte = nullptr;
    QTemporaryDir dossier;
    nbk::ChaineN ident;
    std::shared_ptr<DicoAlertesPerso> liste;
};

TEST_F(EntreesModules, ANewWordIsReadBackFromItsFileAsSaved)
{
    MotModifiableDicoPerso mot = NouveauMot(u"zorbalinette");
    std::vector<UniChaine> problemes;
    // The message is built only on failure, and even then the list may be empty, hence the test
    // before problemes[0].
    ASSERT_TRUE(mot.EstValide(problemes)) << (problemes.empty() ? "" : U8(problemes[0]));
    EXPECT_TRUE(mot.EstNouveau());
    EXPECT_TRUE(mot.DonneMessagesEtat().empty());
    ASSERT_TRUE(Enregistre(mot));
    EXPECT_FALSE(mot.EstNouveau());
    unsigned int const numero = mot.DonneIdEntier();

    RouvreDico();
    MotModifiableDicoPerso const relu(contexte, ident, numero);
    EXPECT_EQ(U8(relu.DonneForme()), "zorbalinette");
    // NouveauMot chose the category at run time, so the expected value comes from the word kept in
    // memory.
    EXPECT_EQ(relu.DonneCategorieMotReference(), mot.DonneCategorieMotReference());
    EXPECT_EQ(U8(relu.DonneDefinition(eLangue::Francais)), "Petite baie des bois.");
    EXPECT_EQ(Formes(relu), Formes(mot));
    EXPECT_FALSE(relu.EstModifie());
    EXPECT_FALSE(relu.EstNouveau());
    EXPECT_EQ(relu.DonneEtat(), 0);
    EXPECT_TRUE(relu.DonneMessagesEtat().empty());
    // Its word item.
    {
        std::shared_ptr<CstFenetreDicoPerso::ItemMot> const item = CreeItemMot(relu, 1);
        EXPECT_EQ(U8(item->DonneChaineNonFormatee()), "zorbalinette, " + U8(relu.DonneCategAbregee()));
        EXPECT_EQ(U8(item->DonneCodeLangue()), "FR");
        EXPECT_EQ(U8(item->DonneIconeEtat()), "");
    }

    // An inflected form the user typed survives the reading: an entry puts its
    // word's own form back without inferring the forms again.
    MotModifiableDicoPerso retouche(relu);
    std::vector<std::string> const formes = Formes(retouche);
    ASSERT_FALSE(formes.empty());
    // begin() can be dereferenced because the ASSERT above has ruled out an empty list. Taking the
    // type from an existing form avoids assuming which types this category has.
    unsigned char const type = retouche.DonneMotMoteur().FormesFlechies().begin()->Type();
    retouche.MetsFormeFlechie(type, UniChaine(u"zorbalinettoux"));
    ASSERT_TRUE(Enregistre(retouche));
    RouvreDico();
    MotModifiableDicoPerso const relue(contexte, ident, numero);
    EXPECT_EQ(Formes(relue), Formes(retouche));
    // Without this check, an edit lost before the save would still pass the comparison above,
    // since both words would have the old forms.
    EXPECT_NE(Formes(relue), formes);

    // A second identical word reads back with the identical-words warning.
    MotModifiableDicoPerso second = NouveauMot(u"zorbalinette");
    ASSERT_TRUE(Enregistre(second));
    RouvreDico();
    // Looked up by the second word's own number: with two entries spelled alike, the form could
    // not tell them apart.
    MotModifiableDicoPerso const double_(contexte, ident, second.DonneIdEntier());
    EXPECT_TRUE(double_.DonneEtat() == 1 || double_.DonneEtat() == 2) << int(double_.DonneEtat());
    std::vector<DAlerteInfo> const messages = double_.DonneMessagesEtat();
    // Must be fatal, as the lines below index messages[0].
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].DonneTypeDialogue(), DAlerteInfo::kAvertissement);
    EXPECT_EQ(U8(messages[0].DonneExplication()), textes_entrees::kMotsIdentiques);
    EXPECT_NE(U8(messages[0].DonneMessage()).find("zorbalinette"), std::string::npos);
}

TEST_F(EntreesModules, ARuleOnAPersonalWordIsSavedReadBackAndOrphaned)
{
    MotModifiableDicoPerso mot = NouveauMot(u"zorbalinette");
    ASSERT_TRUE(Enregistre(mot));
    unsigned int const numero = mot.DonneIdEntier();

    AlertesPerso &alertes = contexte->DonneAlertesPerso();
    InterfaceRovavo *rovavo = alertes.PreteRovavo();
    ASSERT_NE(rovavo, nullptr);
    UniChaine erreur;
    // Kept in the fixture's member instead of a local, so that TearDown still removes the list if
    // an assertion ends the test early.
    liste = alertes.AjouteDico(std::make_shared<DicoAlertesPerso>(*contexte, Chemin(dossier, "regles.aprs"),
                                                                  UniChaine(u"Règles"), true, nbk::ChaineN()),
                               erreur, true);
    ASSERT_TRUE(liste) << U8(erreur);
    nbk::ChaineN const identListe = liste->DonneIdentifiant();

    // The personal word as a word result names its dictionary and entry.
    std::unique_ptr<InterfaceRovavo_MotResultat> declencheur = Ctrl().DonneMotResultatPourMot(mot.DonneMotMoteur());
    ASSERT_TRUE(declencheur);
    ASSERT_FALSE(declencheur->DonneFragmentEncoday(false).EstVide());
    std::unique_ptr<InterfaceRovavo_MotResultat> retrouve(
        rovavo->MotResultatAvecFragmentEncoday(declencheur->DonneFragmentEncoday(false), nullptr, false, false));
    ASSERT_TRUE(retrouve);
    EXPECT_EQ(retrouve->IdentDico(), ident);
    EXPECT_EQ(U8(retrouve->ChaineMot()), "zorbalinette");

    std::unique_ptr<InterfaceRovavo_MotResultat> correction(
        rovavo->DonneMotAvecChaineEtCategEntroposageExterne(UniChaine(u"myrtille"), UniChaine(), eLangue::Francais));
    ASSERT_TRUE(correction);
    // The rule takes over declencheur here and correction just below, so neither may be used
    // afterwards; what the test needs from them is read before.
    MotModifiableDicoAlerte regle(contexte, rovavo, identListe, std::move(declencheur), 1);
    regle.MetsTypeAlerte(kTypeAlertePersoRemplacementMot);
    regle.MetsMotCorrection(std::move(correction));
    std::vector<UniChaine> problemes;
    ASSERT_TRUE(regle.EstValide(problemes)) << (problemes.empty() ? "" : U8(problemes[0]));
    ASSERT_TRUE(regle.Enregistre(liste));
    // Enregistre puts the rule into the list, and this call writes the list to its file. Without
    // it the reopening below would not find the rule there.
    ASSERT_TRUE(liste->EcrisLeDico());
    unsigned int const numeroRegle = regle.DonneIdEntier();

    // The engine's trigger table holds the rule under the personal word.
    EXPECT_EQ(alertes.DonneAlertesPourMot(IdMot(ident, static_cast<int32_t>(numero))).size(), 1u);

    // Read back from the file: the trigger and the correction are words again.
    alertes.SupprimeDico(liste);
    liste = alertes.AjouteDico(std::make_shared<DicoAlertesPerso>(*contexte, Chemin(dossier, "regles.aprs"),
                                                                  UniChaine(u"Règles"), true, nbk::ChaineN()),
                               erreur, true);
    ASSERT_TRUE(liste) << U8(erreur);
    // The rule is looked up below through identListe, so the list has to keep its identifier
    // across the reopening.
    ASSERT_EQ(liste->DonneIdentifiant(), identListe);
    MotModifiableDicoAlerte const relue(contexte, rovavo, identListe, numeroRegle);
    EXPECT_FALSE(relue.EstNouveau());
    EXPECT_FALSE(relue.EstModifie());
    ASSERT_TRUE(relue.DonneMotDeclencheur());
    EXPECT_EQ(relue.DonneMotDeclencheur()->IdentDico(), ident);
    EXPECT_EQ(U8(relue.DonneForme()), "zorbalinette");
    EXPECT_EQ(U8(relue.DonneFormeCorrection()), "myrtille");
    EXPECT_EQ(relue.DonneEtat(), 0);
    EXPECT_TRUE(relue.DonneMessagesEtat().empty());
    ASSERT_EQ(relue.DonneIdMot().size(), 2u);
    // The rule's first word identifier is its trigger. The unsigned entry number is cast to
    // signed, so a number with its top bit set would turn negative but keep its bits.
    EXPECT_EQ(relue.DonneIdMot()[0], IdMot(ident, static_cast<int32_t>(numero)));
    EXPECT_EQ(alertes.DonneAlertesPourMot(IdMot(ident, static_cast<int32_t>(numero))).size(), 1u);

    // The personal word removed: the rule is off and says why.
    UniChaine message;
    ASSERT_TRUE(Ctrl().SupprimeMotModifiable(Ctrl().DonneMotModifiable(ident, numero), &message)) << U8(message);
    // Both calls come between the removal and the new reading of the rule. orpheline is then built
    // afresh, as relue dates from before the removal.
    liste->InitialiseMots();
    alertes.FinModifs();
    MotModifiableDicoAlerte const orpheline(contexte, rovavo, identListe, numeroRegle);
    EXPECT_EQ(orpheline.DonneEtat(), 5);
    std::vector<DAlerteInfo> const messages = orpheline.DonneMessagesEtat();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(U8(messages[0].DonneMessage()), textes_entrees::kRegleDesactivee);
    EXPECT_EQ(U8(messages[0].DonneExplication()), textes_entrees::kMotReferenceIndisponible);
    // One rule was found under this identifier before the removal; the table must drop it, not
    // just show the rule as off.
    EXPECT_TRUE(alertes.DonneAlertesPourMot(IdMot(ident, static_cast<int32_t>(numero))).empty());
}

} // namespace
