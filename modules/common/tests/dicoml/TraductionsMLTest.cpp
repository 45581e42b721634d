#include "modules/common/dicoml/TraductionsML.h"

#include <gtest/gtest.h>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "modules/common/dicoml/SensML.h"
#include "modules/common/tests/dicoml/FichierEssai.h"
#include "libparlance/tests/readers/CodeEssai.h"

namespace {

class TraductionLibre : public StructureTraduction {
public:
    using StructureTraduction::StructureTraduction;
    eLangue LangueCible() const override { return eLangue::Anglais; }
    eLangue LangueSource() const override { return eLangue::Francais; }
    nbk::CodeHuffmanUniChaine &DonneCode() const override { throw std::logic_error("unused"); }
};

UniChemin Essai(char const *nom)
{
    return UniChemin(UniChaine((std::string(DICOML_ESSAIS "/") + nom).c_str(), UniChaine::kCodageUTF8));
}

} // namespace

TEST(TraductionsMLFichier, WriterToReaderRoundTrip)
{
    StructureTraduction::Chaines chaines;
    chaines.formulation = nbk::ChaineN(u"établissement");
    chaines.contexteGrammaticalSource = nbk::ChaineN(u"qqn");
    chaines.forme = nbk::ChaineN(u"bank 𝄞");
    chaines.objet = nbk::ChaineN(u"sth");
    TraductionLibre const t({65535, 0}, chaines, 4000000000u, 77, 255, 0x3F, 3);
    EcrivainTraductionsML ecrivain(eLangue::Francais, eLangue::Anglais);
    ecrivain.Ajoute(4000000000u, t);
    ecrivain.Ajoute(1, TraductionLibre({}, {}, 0, 9, 0, 0, 0));
    ecrivain.AjoutePrecompilee(12, {500, 1, {1, 2, 3}});
    nbk::TamponMemoire tampon;
    ecrivain.Ecris(tampon);
    FichierEssai const fichier(tampon);
    DonneesTraductionsFichier const donnees(fichier.Chemin());
    EXPECT_EQ(donnees.LangueSource(), eLangue::Francais);
    EXPECT_EQ(donnees.LangueCible(), eLangue::Anglais);
    auto const lu = donnees.CreeTraduction(4000000000u);
    ASSERT_TRUE(lu);
    EXPECT_TRUE(lu->EstEquivalent(t));
    EXPECT_EQ(lu->SensCible(), 4000000000u);
    EXPECT_EQ(lu->NoSensRACible(), 255);
    EXPECT_EQ(lu->PreteContexteGrammaticalSource(), nbk::ChaineN(u"qqn"));
    EXPECT_EQ(lu->LangueCible(), eLangue::Anglais);
    EXPECT_FALSE(donnees.CreeTraduction(2));
    EXPECT_EQ(donnees.DonneTraductionsPrecompilees(12), (std::vector<TraductionPrecompilee>{{500, 1, {1, 2, 3}}}));
    EXPECT_TRUE(donnees.DonneTraductionsPrecompilees(13).empty());

    // Truncated copies are refused or raise.
    for (uint64_t n = 0; n < tampon.Taille(); ++n) {
        SCOPED_TRACE(n);
        FichierEssai const coupe(reinterpret_cast<char const *>(tampon.PreteDonneesBrutes()), n);
        try {
            DonneesTraductionsFichier const d(coupe.Chemin());
            (void)d.CreeTraduction(4000000000u);
            (void)d.CreeTraduction(1);
            (void)d.DonneTraductionsPrecompilees(12);
            ADD_FAILURE() << "a truncated file was accepted";
        } catch (nbk::exceptions::Exception const &) {
        }
    }
}

TEST(TraductionsMLFichier, TheToolMakesTheTestFileAndSensesLeadToTranslations)
{
    DonneesTraductionsFichier const traductions(Essai("traductions.psi"));
    auto const modificateur = traductions.CreeTraduction(102);
    ASSERT_TRUE(modificateur);
    EXPECT_TRUE(modificateur->EstModificateur());
    EXPECT_EQ(modificateur->PreteContexteGrammaticalCible(), nbk::ChaineN(u"sth"));
    auto const complete = traductions.CreeTraduction(101);
    ASSERT_TRUE(complete);
    EXPECT_EQ(complete->FormeComplete(), nbk::ChaineN(u"the banks"));
    EXPECT_EQ(complete->PreteObjet(), nbk::ChaineN(u"ça"));
    EXPECT_EQ(complete->PreteMarquesCibles(), (nbk::ListeC<uint16_t>{3, 4}));
    EXPECT_EQ(traductions.DonneTraductionsPrecompilees(7).size(), 2u);

    // The test senses name translations 100 and 101 for sense 1.
    DonneesSensMLFichier const sens(Essai("sens.psi"), &traductions);
    std::vector<std::shared_ptr<StructureSensML>> const banque{sens.DonneSens(1), sens.DonneSens(3)};
    auto const anglais = sens.DonneDonneesTraductions()->DonneTraductions(banque, eLangue::Anglais);
    ASSERT_EQ(anglais.size(), 2u);
    EXPECT_EQ(anglais[0]->NoMotCible(), 500u);
    EXPECT_TRUE(sens.DonneDonneesTraductions()->DonneTraductions(banque, eLangue::Francais).empty());

    // What the generator writes for the prepared translation.
    GenerateurEssai generateur;
    complete->GenereHTML({}, false, generateur, UniChaine(u", "), false, true, std::nullopt);
    EXPECT_EQ(std::u16string(generateur.PreteXML().Texte()),
              u"<traduction chaine=\"the%20banks\" langue_iso_cible=\"en\" separateur=\", \">"
              u"<formulation>institution</formulation><contexte>argent</contexte><sujet>il</sujet>"
              u"<objet>ça</objet><chaine>the banks</chaine></traduction>");
}
