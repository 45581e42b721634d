/*
 * Checks that translations, and lists of precompiled translations by word, survive the way from
 * EcrivainTraductionsML through a file to DonneesTraductionsFichier. Prepared files show senses
 * leading to their translations and the XML made from one of them. The last test compares two
 * routes to the precompiled lists, a look-up of each number and a single walk over the table, on
 * an intact file, on one with two keys swapped, and on shortened copies.
 */
#include "modules/common/dicoml/TraductionsML.h"

#include <gtest/gtest.h>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "modules/common/dicoml/SensML.h"
#include "modules/common/tests/dicoml/FichierEssai.h"
#include "libparlance/tests/readers/CodeEssai.h"

namespace {

// A translation held in memory with no file behind it, used as the writer's input and as the
// standard for comparison. Its languages are fixed to French and English, matching the writer's,
// and asking for its code throws.
class TraductionLibre : public StructureTraduction {
public:
    using StructureTraduction::StructureTraduction;
    eLangue LangueCible() const override { return eLangue::Anglais; }
    eLangue LangueSource() const override { return eLangue::Francais; }
    nbk::CodeHuffmanUniChaine &DonneCode() const override { throw std::logic_error("unused"); }
};

UniChemin Essai(char const *nom)
{
    // The joined std::string is a temporary that lives to the end of the full expression, so the
    // pointer from c_str() stays valid while UniChaine is built.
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
    // Uses wide values: 65535 is the largest uint16_t, 4000000000 passes the signed 32-bit range,
    // and 255 fills a byte.
    TraductionLibre const t({65535, 0}, chaines, 4000000000u, 77, 255, 0x3F, 3);
    EcrivainTraductionsML ecrivain(eLangue::Francais, eLangue::Anglais);
    ecrivain.Ajoute(4000000000u, t);
    // Key 1 is added after key 4000000000, so the writer gets its keys out of order, and this
    // translation has no text at all.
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
    // Compares the translation read from the file with the one in memory; the checks that follow
    // pin single fields.
    EXPECT_TRUE(lu->EstEquivalent(t));
    EXPECT_EQ(lu->SensCible(), 4000000000u);
    EXPECT_EQ(lu->NoSensRACible(), 255);
    EXPECT_EQ(lu->PreteContexteGrammaticalSource(), nbk::ChaineN(u"qqn"));
    EXPECT_EQ(lu->LangueCible(), eLangue::Anglais);
    EXPECT_FALSE(donnees.CreeTraduction(2));
    // Word 12 has one precompiled translation, so the list read back has one element with its
    // three inner numbers in order.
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
            // Not one shortened copy may open and also answer all three look-ups; the failure is
            // recorded and the next length is tried.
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
    // Sense 1 leads to both translations, so sense 3 adds none; 102, though present in the file,
    // is not reached.
    ASSERT_EQ(anglais.size(), 2u);
    EXPECT_EQ(anglais[0]->NoMotCible(), 500u);
    // The same senses give nothing when French is the requested target, since the translations
    // found above are into English.
    EXPECT_TRUE(sens.DonneDonneesTraductions()->DonneTraductions(banque, eLangue::Francais).empty());

    // What the generator writes for the prepared translation.
    GenerateurEssai generateur;
    // The separator passed here comes back as an attribute. The translated string appears twice:
    // percent-encoded in the chaine attribute, with %20 for the space, and as plain text in the
    // last element.
    complete->GenereHTML({}, false, generateur, UniChaine(u", "), false, true, std::nullopt);
    EXPECT_EQ(std::u16string(generateur.PreteXML().Texte()),
              u"<traduction chaine=\"the%20banks\" langue_iso_cible=\"en\" separateur=\", \">"
              u"<formulation>institution</formulation><contexte>argent</contexte><sujet>il</sujet>"
              u"<objet>ça</objet><chaine>the banks</chaine></traduction>");
}

namespace {

// The reader with its table of precompiled lists in view, to damage it in place.
class TraductionsAvecTable : public DonneesTraductionsFichier {
public:
    using DonneesTraductionsFichier::DonneesTraductionsFichier;
    IndexParCle const &Table() const { return Table2(); }
};

// What a look-up of every number from 1 to noMax finds, as the walk gives it.
std::vector<std::pair<uint32_t, std::vector<TraductionPrecompilee>>> ParRecherches(DonneesTraductionsFichier const &d,
                                                                                 uint32_t noMax)
{
    std::vector<std::pair<uint32_t, std::vector<TraductionPrecompilee>>> v;
    // Starts at 1 because no word has number 0, so noMax = 0 gives an empty result. noMax must
    // stay below the largest uint32_t, since the loop ends only when no passes it.
    for (uint32_t no = 1; no <= noMax; ++no)
        if (auto l = d.DonneTraductionsPrecompilees(no); !l.empty())
            v.emplace_back(no, std::move(l));
    return v;
}

std::vector<std::pair<uint32_t, std::vector<TraductionPrecompilee>>> ParParcours(DonneesTraductionsFichier const &d,
                                                                                uint32_t noMax)
{
    std::vector<std::pair<uint32_t, std::vector<TraductionPrecompilee>>> v;
    // Entries are kept in the order the walk gives them. Comparing with ParRecherches thus also
    // checks that the walk goes upwards and gives each word once.
    d.PourChaqueMotAvecPrecompilees(noMax, [&](uint32_t no, std::vector<TraductionPrecompilee> const &l) {
        v.emplace_back(no, l);
    });
    return v;
}

} // namespace

TEST(TraductionsMLFichier, TheWalkOverPrecompiledListsFindsWhatLookUpsOfEveryNumberFind)
{
    EcrivainTraductionsML ecrivain(eLangue::Francais, eLangue::Anglais);
    // A number 0, which no word has; numbers at, below and beyond the walk's end.
    ecrivain.AjoutePrecompilee(0, {1, 0, {}});
    ecrivain.AjoutePrecompilee(3, {30, 1, {}});
    ecrivain.AjoutePrecompilee(12, {500, 0, {1, 2, 3}});
    // A second translation for word 12 joins the first in one list, so 12 still counts as a single
    // word.
    ecrivain.AjoutePrecompilee(12, {501, 1, {}});
    ecrivain.AjoutePrecompilee(20, {7, 0, {}});
    ecrivain.AjoutePrecompilee(21, {8, 0, {}});
    ecrivain.AjoutePrecompilee(4000000, {9, 0, {}});
    nbk::TamponMemoire tampon;
    ecrivain.Ecris(tampon);
    FichierEssai const fichier(tampon);
    TraductionsAvecTable const donnees(fichier.Chemin());
    // The limits cover nothing (0), a limit below the first word (2), limits equal to a stored
    // number (3, 12, 20, 21), and one in the gap between 21 and 4000000 (100).
    for (uint32_t const noMax : {0u, 2u, 3u, 12u, 20u, 21u, 100u}) {
        SCOPED_TRACE(noMax);
        EXPECT_EQ(ParParcours(donnees, noMax), ParRecherches(donnees, noMax));
    }
    // Words 3, 12 and 20 make three: the limit itself is included, and number 0 is left out.
    EXPECT_EQ(ParParcours(donnees, 20).size(), 3u);
    EXPECT_EQ(ParParcours(donnees, 4000000).back().first, 4000000u);

    // Two numbers swapped in the table: the look-ups may miss one, the walk refuses.
    IndexParCle const &table = donnees.Table();
    // The swap below touches the entries at index 1 and 2, so at least three are needed.
    ASSERT_GE(table.NbEntrees(), 3u);
    // An entry is its key followed by its offset, so entry i starts i * largeur bytes after the
    // start of the table.
    uint64_t const largeur = table.LargeurCle() + table.LargeurDecalage();
    std::string octets(reinterpret_cast<char const *>(tampon.PreteDonneesBrutes()), tampon.Taille());
    // Exchanges only the key bytes of the two entries and leaves their offsets in place. The keys
    // then no longer rise from one entry to the next.
    for (unsigned k = 0; k < table.LargeurCle(); ++k)
        std::swap(octets[table.DebutTable() + 1 * largeur + k], octets[table.DebutTable() + 2 * largeur + k]);
    FichierEssai const desordre(octets.data(), octets.size());
    // Opening must still succeed, as it stands outside the EXPECT_THROW: the disorder is expected
    // to be found by the walk.
    DonneesTraductionsFichier const abimee(desordre.Chemin());
    EXPECT_THROW(ParParcours(abimee, 100), nbk::exceptions::ErreurDeserialisation);

    // Truncated copies: the walk gives what the look-ups give, or raises.
    for (uint64_t n = 0; n < tampon.Taille(); ++n) {
        SCOPED_TRACE(n);
        FichierEssai const coupe(reinterpret_cast<char const *>(tampon.PreteDonneesBrutes()), n);
        try {
            DonneesTraductionsFichier const d(coupe.Chemin());
            // Unlike in the round-trip test, a shortened copy may answer here, provided both
            // routes agree. The walk goes first, so if it raises, nothing is compared for that
            // length.
            auto const parcours = ParParcours(d, 100);
            EXPECT_EQ(parcours, ParRecherches(d, 100));
        } catch (nbk::exceptions::Exception const &) {
        }
    }
}
