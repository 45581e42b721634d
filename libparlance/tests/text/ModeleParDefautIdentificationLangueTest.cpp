// The staged default model at work: the identifier, loading the model the build
// wrote into Ling/, tells the language of the project's own French and English
// paragraphs, which the model was not trained on, and of their sentences. No
// dictionary is searched: the n-grams and the cue words decide.

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/text/ConstantesIdentificationLangue.h"
#include "libparlance/text/IdentificateurLangue.h"
#include "libparlance/text/LecteurModeleLangues.h"

namespace {

// Both searches return without touching the list of forms, so no word is ever reported as found
// and the dictionaries cannot influence the result.
class RechercheSansDictionnaire : public rdico::GestionnaireRechercheDico {
public:
    void Cherche(nbk::ChaineN const &, TableOptions const &, ListeFormes &, eLangue) const override {}
    void ChercheMotDansDicosPersos(nbk::ChaineN const &, TableOptions const &, ListeFormes &, eLangue) const override
    {
    }
};

// Returns one paragraph per line, leaving out empty lines and those starting with '#'. A file that
// cannot be opened gives an empty vector, not an error, so the caller has to check the count.
std::vector<std::string> Paragraphes(char const *fichier)
{
    std::ifstream entree(std::string(QUORVEL_SOURCE_DIR) + "/tools/merlaces/phrases/" + fichier);
    std::vector<std::string> lignes;
    for (std::string ligne; std::getline(entree, ligne);)
        if (!ligne.empty() && ligne[0] != '#')
            lignes.push_back(ligne);
    return lignes;
}

// Cuts after a '.', '?' or '!' that ends the text or precedes a space, so "3.5" stays whole but
// "M. Roy" is split. Text after the last such mark is not returned. Working on bytes is enough for
// UTF-8, as these ASCII values never occur inside a longer character.
std::vector<std::string> Phrases(std::string const &paragraphe)
{
    std::vector<std::string> phrases;
    std::size_t debut = 0;
    for (std::size_t i = 0; i < paragraphe.size(); ++i) {
        char const c = paragraphe[i];
        if ((c == '.' || c == '?' || c == '!') && (i + 1 == paragraphe.size() || paragraphe[i + 1] == ' ')) {
            phrases.push_back(paragraphe.substr(debut, i + 1 - debut));
            // Skips the mark and the space after it. In "Il dort. Elle lit." the first mark is at
            // 7, so the first sentence is 8 bytes long and the next starts at 9. After a final
            // mark this lies past the end, but the loop is over and it is not used.
            debut = i + 2;
        }
    }
    return phrases;
}

// The model the build staged, read once for the whole suite (the process's own
// model may have been replaced by other tests of this program).
identlangue::ModeleLangues const &ModeleStage()
{
    // The initialiser runs on the first call only, and the model is never deleted, so the
    // reference returned stays valid until the program ends.
    static identlangue::ModeleLangues *const modele = [] {
        auto *m = new identlangue::ModeleLangues;
        char const *stage = std::getenv("QUORVEL_STAGE_DIR");
        // A null pointer cannot be given to std::string, hence the empty fallback. This suite has
        // no skip when the variable is unset.
        std::string const dossier = std::string(stage ? stage : "") + "/Ling";
        identlangue::LisModeles(UniChemin(UniChaine(dossier, UniChaine::kCodageUTF8)), *m);
        identlangue::RemplisEnsemblesIntegres(*m);
        return m;
    }();
    return *modele;
}

class ModeleParDefautIdentificationLangue : public testing::Test {
protected:
    void SetUp() override
    {
        ON_CALL(contexte.prefs, LangueEstActive(testing::_)).WillByDefault([](eLangue l) {
            return l == eLangue::Francais || l == eLangue::Anglais;
        });
        // The const and non-const getters are separate mock methods. Each needs its own default,
        // because gMock has no value to invent for a returned reference.
        ON_CALL(testing::Const(contexte), DonneGestionnaireRechercheDico()).WillByDefault(testing::ReturnRef(recherche));
        ON_CALL(contexte, DonneGestionnaireRechercheDico()).WillByDefault(testing::ReturnRef(recherche));
    }

    eLangue Identifie(std::string const &texte)
    {
        IdentificateurLangue const identificateur(contexte, ModeleStage());
        return identificateur
            .IdentifieLangueTexte(nbk::ChaineN(UniChaine(texte, UniChaine::kCodageUTF8)), true, 0, false)
            .langue;
    }

    // Declared before the mock context, whose default actions refer to it, so that it is destroyed
    // after it.
    RechercheSansDictionnaire recherche;
    testing::NiceMock<fixture::ContextePersoFake> contexte;
};

TEST_F(ModeleParDefautIdentificationLangue, LeModeleStageEstCharge)
{
    identlangue::ModeleLangues const &modele = ModeleStage();
    EXPECT_GT(modele.tableNgrammes.size(), 10000u);
    // Must hold before sets 0 and 1 are indexed. Set 0 is expected to hold the English words and
    // set 1 the French ones.
    ASSERT_GE(modele.ensemblesMotsFrequents.size(), 2u);
    EXPECT_TRUE(modele.ensemblesMotsFrequents[0].Contient(nbk::ChaineN(u"the")));
    EXPECT_TRUE(modele.ensemblesMotsFrequents[1].Contient(nbk::ChaineN(u"les")));
}

TEST_F(ModeleParDefautIdentificationLangue, ParagraphesEtPhrasesTenusALEcart)
{
    for (auto [fichier, langue] : {std::pair{"controle_fr.txt", eLangue::Francais},
                                   std::pair{"controle_en.txt", eLangue::Anglais}}) {
        std::vector<std::string> const paragraphes = Paragraphes(fichier);
        // Keeps the test from passing on nothing: with a missing or nearly empty file the loops
        // below would check few paragraphs or none.
        ASSERT_GE(paragraphes.size(), 10u) << fichier;
        for (std::string const &p : paragraphes) {
            EXPECT_EQ(Identifie(p), langue) << p;
            // Sentences are tried one by one as well, since a short text offers fewer n-grams and
            // cue words than its whole paragraph.
            for (std::string const &phrase : Phrases(p))
                EXPECT_EQ(Identifie(phrase), langue) << phrase;
        }
    }
}

} // namespace
