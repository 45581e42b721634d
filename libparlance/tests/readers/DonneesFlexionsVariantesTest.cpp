// The inflections and variants data: packed keys, table look-ups against
// hand-made bytes, the choice of a form by group and region, the record
// operations, writer-to-reader round trips and damaged files.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/readers/DonneesFlexionsVariantesML.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "modules/common/multilingue/FlexionsVariantesCommun.h"
#include "modules/common/multilingue/SourceFlexions.h"

#include <sstream>
#include <stdexcept>

namespace {

using nbk::exceptions::ErreurDeserialisation;
using Octets = std::vector<uint8_t>;
using multilingue::EcrivainFlexionsVariantes;
using multilingue::SerialiseurPaireNoFormeRegionsCommun;

nbk::ChaineN N(char const *t)
{
    return nbk::ChaineN(t, nbk::ChaineN::kCodageUTF8);
}

class FichierTemporaire {
public:
    // Each call rewrites the same flexions.psi, so a reader built on an earlier call must not be
    // consulted after the next one. The directory is removed with this object; as a fixture member
    // it outlives the readers declared in a test body.
    UniChemin Ecris(Octets const &octets)
    {
        QString const chemin = dossier.filePath(QStringLiteral("flexions.psi"));
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(reinterpret_cast<char const *>(octets.data()), qint64(octets.size()));
        f.close();
        return UniChemin(UniChaine(chemin));
    }

private:
    QTemporaryDir dossier;
};

// Copies the content from its first byte wherever the cursor stands: the tests call it right after
// writing, without rewinding.
Octets OctetsDe(nbk::TamponMemoire const &tampon)
{
    auto const *p = tampon.PreteDonneesBrutes();
    return Octets(p, p + tampon.Taille());
}

// Records of the test, with no part of their own.
class VarianteTest : public StructureVarianteML {
public:
    void EcrisPropre(nbk::FluxSortie &) const override {}
    void LisPropre(nbk::FluxEntree &) override {}
};

class MotTest : public StructureFlexionsVariantesML {
public:
    void EcrisPropre(nbk::FluxSortie &) const override {}
    void LisPropre(nbk::FluxEntree &) override {}
};

// The groups mask comes before the regions mask. A rang other than 0 marks an inflectional
// variant, which DonneVariantesFlexionnelles looks for.
std::shared_ptr<StructureFlexionML> Flexion(uint32_t noForme, uint16_t noFlexion, uint8_t groupes, uint8_t regions,
                                            char const *graphie = "", int8_t rang = 0)
{
    auto f = std::make_shared<StructureFlexionML>(N(graphie));
    f->NoForme = noForme;
    f->NoFlexion = noFlexion;
    f->Groupes = groupes;
    f->Regions = regions;
    f->RangVariante = rang;
    return f;
}

// The engine's reader over a hand-made file, its words given in memory.
class DonneesTest : public DonneesFlexionsVariantesML {
public:
    using DonneesFlexionsVariantesML::DonneesFlexionsVariantesML;
    // Serves words from the map instead of the file, so the choice of a form runs on records built
    // in the test while the pair tables still come from the bytes. An unknown word gives null.
    std::shared_ptr<StructureFlexionsVariantesML> DonneStructureFlexionsVariantes(ContextePerso const &, unsigned noMot,
                                                                                 bool) const override
    {
        auto const trouve = mots.find(noMot);
        return trouve != mots.end() ? trouve->second : nullptr;
    }
    // Spells the number itself, 102 as "forme102", so the string shows which form was chosen.
    // Number 0 means no form and gives an empty string.
    nbk::ChaineN DonneChainePourNoForme(ContextePerso const &, unsigned noForme) const override
    {
        return noForme == 0 ? nbk::ChaineN() : N(("forme" + std::to_string(noForme)).c_str());
    }
    std::map<unsigned, std::shared_ptr<StructureFlexionsVariantesML>> mots;
};

// Table A empty; table B: key 643 (word 5, inflection 3) one inline pair (7,
// region 2), key 644 two pairs in the data area; table C: key 20739 (word 5,
// variant 2, inflection 3) three pairs.
Octets const kFichierMain = {
    // A: no entry, widths 1 and 1, no data.
    0x80, 0x01, 0x01, 0x80,
    // B: 2 entries, key width 2, address width 5, 9 bytes of data.
    0x82, 0x02, 0x05, 0x89,
    0x83, 0x02, 0x07, 0x00, 0x00, 0x02, 0x01, // 643: inline (bit 32) form 7, regions 2
    0x84, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, // 644: offset 0
    0x82, 0x0A, 0x00, 0x00, 0x01, 0x0B, 0x00, 0x00, 0x01,
    // C: 1 entry, widths 2 and 5, 13 bytes of data.
    0x81, 0x02, 0x05, 0x8D,
    0x03, 0x51, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x83, 0x0A, 0x00, 0x00, 0x01, 0x0B, 0x00, 0x00, 0x01, 0x0C, 0x00, 0x00, 0x04,
};

class DonneesFlexionsVariantes : public ::testing::Test {
protected:
    fixture::ContextePersoFake perso;
    FichierTemporaire fichier;
    // Passed to the table look-ups, it decodes a pair of 4 bytes: the form on 3, low byte first,
    // then the regions.
    SerialiseurPaireNoFormeRegionsCommun paires;
};

// A packed key keeps the inflection in its low 7 bits: 5 * 128 + 3 = 643. With a variant, 5 more
// bits sit between: 5 * 4096 + 2 * 128 + 3 = 20739. An inflection above 127 loses its high bits,
// so 130 (128 + 2) packs exactly like 2.
TEST(DonneesFlexionsVariantesCles, PackedKeys)
{
    struct Cas {
        char const *nom;
        uint32_t obtenu;
        uint32_t attendu;
    } const kCas[] = {
        {"motFlexion", NoMotIdFlex(5, 3).EntierRepresentant(), 643},
        {"motVarianteFlexion", NoMotNoVarIdFlex(5, 2, 3).EntierRepresentant(), 20739},
        {"flexion130CommeDeux", NoMotIdFlex(5, 130).EntierRepresentant(), NoMotIdFlex(5, 2).EntierRepresentant()},
        {"flexion130CommeDeuxAvecVariante", NoMotNoVarIdFlex(5, 1, 130).EntierRepresentant(),
         NoMotNoVarIdFlex(5, 1, 2).EntierRepresentant()},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.obtenu, c.attendu);
    }
    // EstRepresentable detects numbers that overflow their field: 25 bits for a word alone, 20 for
    // a word with a variant, 5 for the variant, 7 for the inflection.
    EXPECT_FALSE(NoMotIdFlex(5, 130).EstRepresentable());
    EXPECT_FALSE(NoMotIdFlex(1u << 25, 1).EstRepresentable());
    EXPECT_TRUE(NoMotNoVarIdFlex((1u << 20) - 1, 31, 127).EstRepresentable());
    EXPECT_FALSE(NoMotNoVarIdFlex(1, 32, 1).EstRepresentable());
    // Keys sort by word, then variant, then inflection: (4, 9) comes before (5, 0).
    EXPECT_TRUE(NoMotIdFlex(5, 3) < NoMotIdFlex(5, 4));
    EXPECT_TRUE(NoMotIdFlex(4, 9) < NoMotIdFlex(5, 0));
    EXPECT_TRUE(NoMotNoVarIdFlex(5, 1, 9) < NoMotNoVarIdFlex(5, 2, 0));
    EXPECT_NE(NoMotNoVarIdFlex(5, 1, 9), NoMotNoVarIdFlex(5, 1, 8));

    // Stored forms: VarElias word, (variant byte,) inflection on 2 bytes.
    nbk::TamponMemoire t;
    // 200 takes two VarElias bytes, 0x40 then 200 - 128 = 0x48; 5 takes one, 0x85. The inflection
    // is stored whole, low byte first, so 0x0102 survives although it exceeds the 7 bits of the
    // packed key.
    NoMotNoVarIdFlex(200, 3, 0x0102).Ecris(t);
    NoMotIdFlex(5, 7).Ecris(t);
    EXPECT_EQ(OctetsDe(t), (Octets{0x40, 0x48, 0x03, 0x02, 0x01, 0x85, 0x07, 0x00}));
    t.PositionneAuDebut();
    NoMotNoVarIdFlex lue;
    lue.Lis(t);
    EXPECT_EQ(lue, NoMotNoVarIdFlex(200, 3, 0x0102));
    NoMotIdFlex lue2;
    lue2.Lis(t);
    EXPECT_EQ(lue2, NoMotIdFlex(5, 7));
    EXPECT_THROW(lue2.Lis(t), ErreurDeserialisation);
}

TEST_F(DonneesFlexionsVariantes, TableLookUpsOnHandMadeBytes)
{
    DonneesTest donnees(fichier.Ecris(kFichierMain));
    // The stale pair (99, 9) shows that a look-up replaces the list's content rather than adding
    // to it.
    ListePairesNoFormeRegions liste{{99, 9}};
    ASSERT_TRUE(donnees.DonneFlexionsPourNoMot_ML(5, 3, liste, paires));
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0].noForme, 7);
    EXPECT_EQ(liste[0].regions, 2);
    ASSERT_TRUE(donnees.DonneFlexionsPourNoMot_ML(5, 4, liste, paires));
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[1].noForme, 11);
    // A miss returns false and also empties the list, so the previous answer cannot be taken for
    // this one.
    EXPECT_FALSE(donnees.DonneFlexionsPourNoMot_ML(5, 5, liste, paires));
    EXPECT_TRUE(liste.empty());
    // Inflection 131 would pack like 3: it is in no table.
    EXPECT_FALSE(donnees.DonneFlexionsPourNoMot_ML(5, 131, liste, paires));

    // Unlike the list, the single number keeps its old value on a miss.
    unsigned noForme = 42;
    EXPECT_FALSE(donnees.DonneFlexionPourNoMot_ML(6, 3, noForme, paires));
    EXPECT_EQ(noForme, 42u);
    // Three pairs are stored under this key; the first, form 10, is returned.
    EXPECT_TRUE(donnees.DonneFlexionPourNoMotNoVar_ML(5, 2, 3, noForme, paires));
    EXPECT_EQ(noForme, 10u);

    // The key holds forms 10 and 11 in region 1 and form 12 in region 4. The result says whether
    // more than one form is kept, the flag whether those kept cover more than one region. Wanting
    // 1 keeps 10 and 11: true, one region. Wanting 5 (1 + 4) keeps the three: true, two regions.
    // Wanting 4 keeps only 12, and a wanted mask of 0 keeps nothing.
    struct Cas {
        char const *nom;
        uint8_t voulues;
        uint8_t exclues;
        bool resultat;
        bool plusDUneRegion;
    } const kCas[] = {
        {"exclusionDeQuatre", 1, 4, true, false},
        {"toutesVoulues", 5, 0, true, true},
        {"seulementQuatre", 4, 0, false, false},
        {"rienDeVoulu", 0, 0, false, false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Starts at the opposite of the expected value, so the check below fails if the call
        // leaves the flag unwritten.
        bool plus = !c.plusDUneRegion;
        EXPECT_EQ(donnees.MotVarianteFlexionAPlusDUneFormePourRegion(5, 2, 3, c.voulues, c.exclues, plus, paires),
                  c.resultat);
        EXPECT_EQ(plus, c.plusDUneRegion);
    }
    bool plus = true;
    // A single pair is never more than one form.
    EXPECT_FALSE(donnees.MotFlexionAPlusDUneFormePourRegion(5, 3, 0xFF, 0, plus, paires));
    EXPECT_FALSE(plus);
}

TEST_F(DonneesFlexionsVariantes, DamagedHandMadeFiles)
{
    // Every truncation fails at opening or at the look-up, never reads past.
    for (std::size_t n = 0; n < kFichierMain.size(); ++n) {
        SCOPED_TRACE(n);
        Octets const tronque(kFichierMain.begin(), kFichierMain.begin() + std::ptrdiff_t(n));
        // A cut inside the last 13 bytes leaves table B whole, so unless opening fails only the
        // look-up by variant, in table C, can meet it.
        EXPECT_THROW(
            {
                DonneesTest donnees(fichier.Ecris(tronque));
                ListePairesNoFormeRegions liste;
                donnees.DonneFlexionsPourNoMotNoVar_ML(5, 2, 3, liste, paires);
                donnees.DonneFlexionsPourNoMot_ML(5, 4, liste, paires);
            },
            nbk::exceptions::Exception);
    }
    // Positions count from the start of kFichierMain and shift if bytes are added before them.
    // Table A takes 0 to 3 and B's header 4 to 7, with the address width at 6. Entry 643 takes 8
    // to 14, entry 644 has its key at 15 and its offset at 17, and B's data start at 22 with the
    // count. An offset of 0x20 is 32, past the 9 bytes of data.
    struct Cas {
        char const *nom;
        std::size_t position;
        uint8_t valeur;
    } const kCas[] = {
        {"decalageHorsDonnees", 17, 0x20},   // entry 644's offset beyond B's data
        {"comptePairesGeant", 22, 0x01},     // B's record count: an 8-byte VarElias
        {"largeurNeuf", 6, 0x09},            // B's address width
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Octets abime = kFichierMain;
        abime[c.position] = c.valeur;
        // Inflection 4 is needed here: key 644 goes through the offset and the count, whereas key
        // 643 holds its pair inline and uses neither.
        EXPECT_THROW(
            {
                DonneesTest donnees(fichier.Ecris(abime));
                ListePairesNoFormeRegions liste;
                donnees.DonneFlexionsPourNoMot_ML(5, 4, liste, paires);
            },
            ErreurDeserialisation);
    }
}

TEST_F(DonneesFlexionsVariantes, FormChosenByGroupAndRegion)
{
    DonneesTest donnees(fichier.Ecris(kFichierMain));
    auto sans = std::make_shared<MotTest>();
    sans->NoForme = 100;
    sans->NoFlexion = 9;
    sans->Flexions.Ajoute(Flexion(101, 3, 1, 2));
    sans->Flexions.Ajoute(Flexion(102, 3, 3, 6));
    sans->Flexions.Ajoute(Flexion(103, 4, 1, 1));
    donnees.mots[1] = sans;
    auto avec = std::make_shared<MotTest>();
    avec->NoForme = 200;
    // Variant 0 gets forms 210 and 211, variant 1 forms 220 and 221, so a result tells which index
    // was used.
    for (uint32_t i = 0; i < 2; ++i) {
        auto v = std::make_shared<VarianteTest>();
        v->NoForme = 210 + 10 * i;
        v->NoFlexion = 7;
        v->Flexions.Ajoute(Flexion(211 + 10 * i, 3, 1, 1));
        avec->Variantes.Ajoute(v);
    }
    donnees.mots[2] = avec;

    // An exact match of both masks wins: for (3, 6), form 101 shares bits and comes first, yet 102
    // is returned. Failing that, the first form sharing a bit with each given mask is taken: for
    // (1, 4), 101 has the group but only region 2, hence 102. A mask of 0 sets no condition.
    // Inflection 0 asks for the word's or variant's own form, and the answer is 0 when nothing
    // fits.
    struct Cas {
        char const *nom;
        unsigned noMot;
        unsigned char noVar;
        unsigned short noFlexion;
        unsigned char groupe;
        unsigned char region;
        unsigned attendu;
    } const kCas[] = {
        {"repliQuiPartageLesBits", 1, 0, 3, 1, 4, 102},
        {"exact", 1, 0, 3, 3, 6, 102},
        {"groupeEtRegionZero", 1, 0, 3, 0, 0, 101},
        {"regionSeule", 1, 0, 3, 0, 2, 101},
        {"aucunRepli", 1, 0, 3, 4, 0, 0},
        {"formeCanoniqueDeSaFlexion", 1, 0, 9, 0, 0, 100},
        {"flexionAbsente", 1, 0, 5, 0, 0, 0},
        {"sansFlexionSansVariante", 1, 0, 0, 0, 0, 100},
        {"sansFlexionVariante", 2, 1, 0, 0, 0, 220},
        {"sansFlexionVarianteAuDela", 2, 2, 0, 0, 0, 0},
        {"flexionDeVariante", 2, 1, 3, 0, 0, 221},
        {"varianteDeSaFlexion", 2, 0, 7, 0, 0, 210},
        {"motInconnu", 9, 0, 3, 0, 0, 0},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(donnees.DonneNoFormePourMotVarianteFlexionGroupeEtRegion(perso, c.noMot, c.noVar, c.noFlexion,
                                                                           c.groupe, c.region),
                  c.attendu);
    }
    EXPECT_EQ(donnees.DonneChainePourMotVarianteFlexionGroupeEtRegion(perso, 1, 0, 3, 1, 4), N("forme102"));
    // Index 2 is past the two variants. With inflection 0 it gave 0 in the table above; with
    // inflection 3 it throws.
    EXPECT_THROW(donnees.DonneNoFormePourMotVarianteFlexionGroupeEtRegion(perso, 2, 2, 3, 0, 0),
                 nbk::exceptions::IndexHorsBorne);
}

TEST_F(DonneesFlexionsVariantes, VariantOfTheRoot)
{
    DonneesTest donnees(fichier.Ecris(kFichierMain));
    auto mot = std::make_shared<MotTest>();
    mot->NoMotRacine = 50;
    for (uint8_t racine : {4, 2, 7}) {
        auto v = std::make_shared<VarianteTest>();
        v->NoVarRacine = racine;
        mot->Variantes.Ajoute(v);
    }
    donnees.mots[3] = mot;
    auto seule = std::make_shared<MotTest>();
    seule->NoMotRacine = 50;
    seule->Variantes.Ajoute(std::make_shared<VarianteTest>());
    donnees.mots[4] = seule;

    // A word that is its own root gets the root's variant number back without a record: word 50 is
    // not in the map. When the root matches but the variant is absent, noVar ends at 3, one past
    // the last index, so it is meaningful only if the result is true. In the last three cases it
    // is not written and stays 99.
    struct Cas {
        char const *nom;
        unsigned noMot;
        unsigned noMotRacine;
        unsigned char noVarRacine;
        bool resultat;
        unsigned char noVar;
    } const kCas[] = {
        {"luiMeme", 50, 50, 6, true, 6},
        {"trouvee", 3, 50, 2, true, 1},
        {"absente", 3, 50, 9, false, 3},
        {"autreRacine", 3, 51, 2, false, 99},
        {"uneSeuleVariante", 4, 50, 0, false, 99},
        {"sansEnregistrement", 8, 50, 0, false, 99},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        unsigned char noVar = 99;
        EXPECT_EQ(donnees.DonneNoVarCorrespondantANoVarRacine(perso, c.noMot, c.noMotRacine, c.noVarRacine, noVar),
                  c.resultat);
        EXPECT_EQ(noVar, c.noVar);
    }
}

TEST(DonneesFlexionsVariantesEnregistrements, SpellingsMarksAndInflectionalVariants)
{
    MotTest mot;
    mot.FormeCanonique = N("color");
    mot.Flexions.Ajoute(Flexion(2, 1, 0, 0, "colors"));
    mot.Flexions.Ajoute(Flexion(3, 1, 0, 0, "color"));
    auto v = std::make_shared<VarianteTest>();
    v->Graphie = N("colour");
    v->NoFlexion = 0;
    v->Marques = {40};
    auto f = Flexion(5, 1, 0, 0, "colours");
    f->Marques = {41};
    v->Flexions.Ajoute(f);
    v->Flexions.Ajoute(Flexion(6, 1, 0, 0, "colors", 1));
    mot.Variantes.Ajoute(v);
    // The same record listed twice tells the two list methods apart: DonneFCanonEtVar keeps the
    // repetition, DonneToutesLesVariantesEtFlexions keeps only the first occurrence of a spelling.
    mot.Variantes.Ajoute(v);

    EXPECT_EQ(mot.DonneFCanonEtVar(), (nbk::ListeC<nbk::ChaineN>{N("color"), N("colour"), N("colour")}));
    EXPECT_EQ(mot.DonneToutesLesVariantesEtFlexions(),
              (nbk::ListeC<nbk::ChaineN>{N("color"), N("colors"), N("colour"), N("colours")}));
    EXPECT_EQ(v->DonneToutesLesVariantesEtFlexions(),
              (nbk::ListeC<nbk::ChaineN>{N("colour"), N("colours"), N("colors")}));
    // Spelling and inflection must both match. Mark 40 comes back once although its variant is
    // listed twice.
    EXPECT_EQ(mot.DonneMarquesPourFormeTypFlexion(N("colour"), 0), (nbk::ListeC<uint16_t>{40}));
    EXPECT_EQ(mot.DonneMarquesPourFormeTypFlexion(N("colours"), 1), (nbk::ListeC<uint16_t>{41}));
    EXPECT_TRUE(mot.DonneMarquesPourFormeTypFlexion(N("colours"), 2).EstVide());

    // No inflectional variant in the word's own forms: those of the variants of
    // that spelling, and none for another spelling.
    auto groupes = mot.DonneVariantesFlexionnelles(UniChaine(u"colour"));
    // One group for each listing of the variant, hence two; the first holds both its inflections,
    // even "colours" of rank 0.
    ASSERT_EQ(groupes.Taille(), 2u);
    EXPECT_EQ(groupes[0].Taille(), 2u);
    EXPECT_TRUE(mot.DonneVariantesFlexionnelles(UniChaine(u"coleur")).EstVide());
    // A form of rank 2 among the word's own inflections changes the source: the result is now a
    // single group of the word's three forms, and the variants no longer contribute, though the
    // spelling asked for is the same.
    mot.Flexions.Ajoute(Flexion(7, 1, 0, 0, "colorz", 2));
    groupes = mot.DonneVariantesFlexionnelles(UniChaine(u"colour"));
    ASSERT_EQ(groupes.Taille(), 1u);
    EXPECT_EQ(groupes[0].Taille(), 3u);
}

TEST(DonneesFlexionsVariantesEnregistrements, BaseStoredFormsOnHandMadeBytes)
{
    // The spelling is not stored: it is absent from the expected bytes, and the object read back
    // has an empty Graphie.
    StructureFlexionML f(N("ignorée"));
    f.NoForme = 300;
    f.Attribut = -1;
    f.RangVariante = 2;
    f.Marques = {5};
    f.NoFlexion = 0x0304;
    f.Chaines = {N("a")};
    f.Regions = 6;
    f.Groupes = 1;
    nbk::TamponMemoire t;
    f.Ecris(t);
    // 300 - 128 = 172: 0x40 0xAC.
    Octets const attendu = {0x40, 0xAC, 0xFF, 0x02, 0x81, 0x85, 0x04, 0x03, 0x81, 'a', 0x00, 0x06, 0x01};
    // In order: form, Attribut (-1 as 0xFF), rank, count and value of the marks, inflection low
    // byte first, count of strings and "a" with its ending zero, regions, groups.
    EXPECT_EQ(OctetsDe(t), attendu);
    t.PositionneAuDebut();
    StructureFlexionML lue;
    lue.Lis(t);
    EXPECT_EQ(lue.NoForme, 300u);
    EXPECT_EQ(lue.Attribut, -1);
    EXPECT_EQ(lue.Chaines, f.Chaines);
    EXPECT_EQ(lue.Groupes, 1);
    EXPECT_TRUE(lue.Graphie.EstVide());

    MotTest mot;
    mot.NoForme = 3;
    mot.NoFlexion = 2;
    mot.NoMotRacine = 0x01020304;
    mot.NoSecondaire = 9;
    mot.Indicateur = 7;
    nbk::TamponMemoire m;
    mot.Ecris(m);
    EXPECT_EQ(OctetsDe(m), (Octets{0x83, 0x02, 0x00, 0x04, 0x03, 0x02, 0x01, 0x09, 0x00, 0x00, 0x00, 0x07}));
    // No trailing byte is optional: even the prefix lacking only the groups must throw.
    for (std::size_t n = 0; n < attendu.size(); ++n) {
        SCOPED_TRACE(n);
        nbk::TamponMemoire tronque;
        tronque.Mets(attendu.data(), n);
        tronque.PositionneAuDebut();
        StructureFlexionML g;
        EXPECT_THROW(g.Lis(tronque), ErreurDeserialisation);
    }
}

// Word 12 is its own root and has one variant. It carries no pairs: the round trip gives those to
// the writer separately.
EcrivainFlexionsVariantes::Mot MotEcrit()
{
    EcrivainFlexionsVariantes::Mot mot;
    mot.noMot = 12;
    mot.noForme = 100;
    mot.formeCanonique = N("cheval");
    mot.noMotRacine = 12;
    mot.flexions.push_back({101, N("chevaux"), 5, 0, 1, 1, {3}});
    EcrivainFlexionsVariantes::Variante v;
    v.noForme = 110;
    v.graphie = N("chevals");
    v.noVarRacine = 0;
    v.flexions.push_back({111, N("chevalz"), 5, 1, 2, 1, {}});
    mot.variantes.push_back(v);
    return mot;
}

TEST_F(DonneesFlexionsVariantes, WriterToReaderRoundTrip)
{
    EcrivainFlexionsVariantes ecrivain;
    ecrivain.AjouteMot(MotEcrit());
    // The pairs repeat forms of the record under their own keys: (12, 5) joins the word's form 101
    // and the variant's 111, while (12, 0, 5) holds the variant's alone.
    ecrivain.AjoutePaires(NoMotIdFlex(12, 5), {{101, 1}, {111, 2}});
    ecrivain.AjoutePaires(NoMotIdFlex(12, 0), {{100, 3}});
    ecrivain.AjoutePaires(NoMotNoVarIdFlex(12, 0, 5), {{111, 2}});
    nbk::TamponMemoire t;
    ecrivain.Ecris(t);
    multilingue::DonneesFlexionsVariantesMLCommun donnees(fichier.Ecris(OctetsDe(t)));

    auto mot = donnees.DonneStructureFlexionsVariantes(perso, 12, false);
    ASSERT_NE(mot, nullptr);
    EXPECT_EQ(mot->FormeCanonique, N("cheval"));
    EXPECT_EQ(mot->NoForme, 100u);
    EXPECT_EQ(mot->NoMotRacine, 12u);
    ASSERT_EQ(mot->Flexions.Taille(), 1u);
    EXPECT_EQ(mot->Flexions[0]->Graphie, N("chevaux"));
    EXPECT_EQ(mot->Flexions[0]->Marques, (nbk::ListeC<uint16_t>{3}));
    ASSERT_EQ(mot->Variantes.Taille(), 1u);
    EXPECT_EQ(mot->Variantes[0]->Graphie, N("chevals"));
    EXPECT_EQ(mot->Variantes[0]->Flexions[0]->Regions, 2);
    EXPECT_EQ(donnees.DonneStructureFlexionsVariantes(perso, 13, false), nullptr);

    EXPECT_EQ(donnees.DonneChainePourNoForme(perso, 111), N("chevalz"));
    EXPECT_EQ(donnees.DonneChainePourNoForme(perso, 0), nbk::ChaineN());
    EXPECT_EQ(donnees.DonneChainePourMotVarianteFlexionGroupeEtRegion(perso, 12, 0, 5, 0, 2), N("chevalz"));

    ListePairesNoFormeRegions liste;
    ASSERT_TRUE(donnees.DonneFlexionsPourNoMot_ML(12, 5, liste, donnees.Paires()));
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[1].noForme, 111);
    EXPECT_EQ(liste[1].regions, 2);
    unsigned noForme = 0;
    EXPECT_TRUE(donnees.DonneFlexionPourNoMot_ML(12, 0, noForme, donnees.Paires()));
    EXPECT_EQ(noForme, 100u);
    EXPECT_TRUE(donnees.DonneFlexionPourNoMotNoVar_ML(12, 0, 5, noForme, donnees.Paires()));
    EXPECT_EQ(noForme, 111u);

    // Every truncation of a written file fails cleanly.
    Octets const complet = OctetsDe(t);
    for (std::size_t n = 0; n < complet.size(); ++n) {
        SCOPED_TRACE(n);
        Octets const tronque(complet.begin(), complet.begin() + std::ptrdiff_t(n));
        // A cut may spare part of the file, so the block reads the word, a spelling and the pairs
        // in turn; one of them, or the opening, must throw. Ecris overwrites the file donnees was
        // opened on, so donnees must not be used from here on.
        EXPECT_THROW(
            {
                multilingue::DonneesFlexionsVariantesMLCommun d(fichier.Ecris(tronque));
                d.DonneStructureFlexionsVariantes(perso, 12, false);
                d.DonneChainePourNoForme(perso, 111);
                d.DonneFlexionsPourNoMot_ML(12, 5, liste, d.Paires());
            },
            nbk::exceptions::Exception);
    }
}

TEST(DonneesFlexionsVariantesEcrivain, RefusesNumbersThatWouldCollide)
{
    EcrivainFlexionsVariantes ecrivain;
    // Packed, (5, 130) would take the key of (5, 2), so the writer refuses it instead of mixing
    // their pairs.
    EXPECT_THROW(ecrivain.AjoutePaires(NoMotIdFlex(5, 130), {{1, 1}}), std::invalid_argument);
    EXPECT_THROW(ecrivain.AjoutePaires(NoMotIdFlex(1u << 25, 1), {{1, 1}}), std::invalid_argument);
    EXPECT_THROW(ecrivain.AjoutePaires(NoMotNoVarIdFlex(1u << 20, 0, 1), {{1, 1}}),
                 std::invalid_argument);
    EXPECT_THROW(ecrivain.AjoutePaires(NoMotNoVarIdFlex(1, 32, 1), {{1, 1}}), std::invalid_argument);
    // A pair stores its form on 3 bytes; 1 << 24 is the first number that does not fit.
    EXPECT_THROW(ecrivain.AjoutePaires(NoMotIdFlex(1, 1), {{1 << 24, 1}}), std::invalid_argument);
    EcrivainFlexionsVariantes::Mot mot = MotEcrit();
    // Word records obey the same 7-bit limit as the keys: 128 is the first inflection refused.
    mot.flexions[0].noFlexion = 128;
    EXPECT_THROW(ecrivain.AjouteMot(mot), std::invalid_argument);
}

TEST_F(DonneesFlexionsVariantes, FileWrittenAtBuildTimeFromItsTextSource)
{
    // MULTILINGUE_ESSAIS must be defined as a string literal, since it is joined to the file name
    // at compile time.
    multilingue::DonneesFlexionsVariantesMLCommun donnees(UniChemin(UniChaine(MULTILINGUE_ESSAIS "/flexions.psi", UniChaine::kCodageUTF8)));
    auto mot = donnees.DonneStructureFlexionsVariantes(perso, 13, false);
    ASSERT_NE(mot, nullptr);
    EXPECT_EQ(mot->DonneFCanonEtVar(),
              (nbk::ListeC<nbk::ChaineN>{N("chevaline"), N("chevalinne"), N("chevalyne")}));
    unsigned char noVar = 0;
    EXPECT_TRUE(donnees.DonneNoVarCorrespondantANoVarRacine(perso, 13, 12, 0, noVar));
    EXPECT_EQ(noVar, 1);
    EXPECT_EQ(donnees.DonneChainePourMotVarianteFlexionGroupeEtRegion(perso, 13, 1, 5, 2, 0), N("chevalynes"));
    bool plus = false;
    // Even with the widest regions mask this variant has at most one form, whereas inflection 5 of
    // word 12 has several within mask 3 (regions 1 and 2), spread over more than one region.
    EXPECT_FALSE(donnees.MotVarianteFlexionAPlusDUneFormePourRegion(13, 1, 5, 0xFF, 0, plus, donnees.Paires()));
    EXPECT_TRUE(donnees.MotFlexionAPlusDUneFormePourRegion(12, 5, 3, 0, plus, donnees.Paires()));
    EXPECT_TRUE(plus);
    EXPECT_EQ(mot->Flexions[0]->Regions, 7);
}

TEST(DonneesFlexionsVariantesSource, MalformedLinesAreRefused)
{
    // One fault per case: an unknown record kind, an inflection with no word before it, a word
    // lacking its last field, a letter after a number, a pair without its colon, and regions of
    // 256 where the mask has 8 bits.
    struct Cas {
        char const *nom;
        char const *source;
    } const kCas[] = {
        {"enregistrementInconnu", "nom\t1\n"},
        {"flexionHorsMot", "flexion\t1\t1\t0\t0\t0\ta\n"},
        {"champManquant", "mot\t1\t2\t0\t1\n"},
        {"nombreInvalide", "mot\t1x\t2\t0\t1\ta\n"},
        {"paireSansDeuxPoints", "paires\t1\t2\t10\n"},
        {"regionsTropGrandes", "paires\t1\t2\t10:256\n"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        std::istringstream source(c.source);
        EcrivainFlexionsVariantes ecrivain;
        EXPECT_THROW(multilingue::LisSourceFlexions(source, ecrivain), std::runtime_error);
    }
    // This line is well formed; it is the writer that refuses its key. std::invalid_argument
    // derives from std::logic_error, not std::runtime_error, so the two kinds of failure stay
    // distinct.
    std::istringstream collision("paires\t5\t130\t1:1\n");
    EcrivainFlexionsVariantes ecrivain;
    EXPECT_THROW(multilingue::LisSourceFlexions(collision, ecrivain), std::invalid_argument);
}

} // namespace
