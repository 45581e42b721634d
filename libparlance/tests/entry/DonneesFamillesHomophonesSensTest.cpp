// The word-families, homophones and word-sense files: readers against hand-made
// bytes, writer to reader round trips, and damaged files.

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CodeHuffman.h"
#include "libparlance/engine/DonneesFamilles.h"
#include "libparlance/engine/DonneesHomophones.h"
#include "libparlance/engine/DonneesMotNoSens.h"
#include "libparlance/readers/DonneesSensML.h"

namespace {

using Octets = std::vector<uint8_t>;
using nbk::exceptions::ErreurDeserialisation;
using nbk::exceptions::Exception;
using nbk::exceptions::OuvertureEchouee;
using nbk::exceptions::TableNonValide;

// Writes bytes to a file in a temporary directory, which QTemporaryDir deletes with its contents
// on destruction. The tests declare it before the readers, so the directory outlives them. Two
// calls with the same name reuse one file; a test that still needs an earlier reader passes
// another name.
class FichierTemporaire {
public:
    UniChaine Ecris(Octets const &octets, char const *nom = "donnees.psi")
    {
        QString const chemin = dossier.filePath(QString::fromUtf8(nom));
        QFile f(chemin);
        // Truncate drops what a longer earlier file left behind, which would otherwise follow the
        // new bytes.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(reinterpret_cast<char const *>(octets.data()), qint64(octets.size()));
        f.close();
        return UniChaine(chemin);
    }

private:
    QTemporaryDir dossier;
};

Octets OctetsDe(nbk::TamponMemoire const &tampon)
{
    auto const *p = tampon.PreteDonneesBrutes();
    return Octets(p, p + tampon.Taille());
}

// The families reader with a label of its own, so that it can be built.
class FamillesTest : public DonneesFamilles {
public:
    using DonneesFamilles::DonneesFamilles;
    using DonneesFamilles::PreteIndex;
    UniChaine DonneEtiquetteFamille(uint16_t) const override { return UniChaine(); }
};

// Stands in for the sense data: DonneSens is scripted by the test that uses it, and no
// translations are offered.
class FauxSensML : public DonneesSensML {
public:
    MOCK_METHOD(std::shared_ptr<StructureSensML>, DonneSens, (uint32_t), (const, override));
    DonneesTraductions const *DonneDonneesTraductions() const override { return nullptr; }
};

// A sense that serves only as an object to point at. DonneCode returns a reference and has none to
// give, so it throws, and a test that reached it would fail.
class SensSansCode : public StructureSensML {
public:
    nbk::CodeHuffmanUniChaine &DonneCode() const override { throw std::logic_error("no code"); }
};

class MotNoSensTest : public DonneesMotNoSens {
public:
    using DonneesMotNoSens::DonneesMotNoSens;
    using DonneesMotNoSens::DonneIDSens;
    DonneesSensML const &DonneDonneesSens() const override { return sens; }
    // Built after the base class, so the base constructor cannot use it; DonneDonneesSens is for
    // calls made on the finished object.
    FauxSensML sens;
};

// Homophones, by hand: the phonetic index holds phonetic number 5 with one
// homophone (word 7, bytes 1 2 3, flag set); the word index holds word 7 with one
// inflection (2, 3) of phonetic numbers 10 and 11.
Octets const kHomophonesAlaMain = {
    0x81, 0x01, 0x01, 0x89,                                     // N 1, K 1, W 1, S 9
    0x05, 0x00,                                                 // key 5 at 0
    0x81, 0x07, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x01,       // record
    0x81, 0x01, 0x01, 0x86,                                     // N 1, K 1, W 1, S 6
    0x07, 0x00,                                                 // key 7 at 0
    0x81, 0x02, 0x03, 0x82, 0x8A, 0x8B,                         // record
};

// One-byte counts hold the value plus 0x80, so 0x81 is 1 and 0x8A is 10. Keys, words and offsets
// are plain little-endian: 0x07 0x00 0x00 0x00 is word 7.
TEST(DonneesHomophones, ReadsHandMadeBytes)
{
    FichierTemporaire f;
    DonneesHomophones const h(f.Ecris(kHomophonesAlaMain));
    EXPECT_EQ(h.IndexPhonetique().LongueurEntete(), 4u);
    // The first index takes 4 bytes of header, 2 of table and 9 of records, 15 in all; the second
    // adds 4 and 2 before its own records.
    EXPECT_EQ(h.IndexMots().DebutDonnees(), 15u + 6u);
    EXPECT_TRUE(h.PossedeHomophonesPourNoMot(7));
    EXPECT_FALSE(h.PossedeHomophonesPourNoMot(6));
    EXPECT_FALSE(h.PossedeHomophonesPourNoMot(8));

    nbk::ListeT<DonneesHomophones::Homophone> homophones;
    h.DonneListeHomophonesPourNoPhonetique(5, homophones);
    ASSERT_EQ(homophones.Taille(), 1u);
    EXPECT_EQ(homophones[0], (DonneesHomophones::Homophone{7, 1, 2, 3, true}));

    DonneesHomophones::HomophonesParFlexion flexions;
    h.DonneListeHomophonesParFlexPourNoMot(7, flexions);
    ASSERT_EQ(flexions.Taille(), 1u);
    EXPECT_EQ(flexions[0].first, (DonneesHomophones::Flexion{2, 3}));
    EXPECT_EQ(flexions[0].second, (nbk::ListeC<uint64_t>{10, 11}));
}

// A look-up that finds nothing does not clear its output. A caller that reuses a list must empty
// it first, or it takes the earlier result for the new one; the entries 99 and (9, 9) make this
// visible.
TEST(DonneesHomophones, AbsentKeysLeaveTheOutputUnchanged)
{
    FichierTemporaire f;
    DonneesHomophones const h(f.Ecris(kHomophonesAlaMain));
    nbk::ListeT<DonneesHomophones::Homophone> homophones;
    homophones.Ajoute(DonneesHomophones::Homophone{99, 0, 0, 0, false});
    h.DonneListeHomophonesPourNoPhonetique(4, homophones);
    ASSERT_EQ(homophones.Taille(), 1u);
    EXPECT_EQ(homophones[0].noMot, 99);
    // Found: the former content is replaced, not appended to.
    h.DonneListeHomophonesPourNoPhonetique(5, homophones);
    ASSERT_EQ(homophones.Taille(), 1u);
    EXPECT_EQ(homophones[0].noMot, 7);

    DonneesHomophones::HomophonesParFlexion flexions;
    flexions.Ajoute({DonneesHomophones::Flexion{9, 9}, {}});
    h.DonneListeHomophonesParFlexPourNoMot(5, flexions);
    ASSERT_EQ(flexions.Taille(), 1u);
    EXPECT_EQ(flexions[0].first.first, 9);
}

// With no entries the first index is its 4-byte header alone, so the second header starts at 4 and
// its table at 8. A key found with an empty record clears the output, unlike an absent key. The
// spare byte is counted in S and is not refused.
TEST(DonneesHomophones, EmptyFirstIndexPutsTheSecondRightAfterItsHeader)
{
    Octets const octets = {
        0x80, 0x01, 0x01, 0x80,                   // N 0, S 0
        0x81, 0x02, 0x01, 0x82,                   // N 1, K 2, W 1, S 2
        0x34, 0x12, 0x00,                         // key 0x1234 at 0
        0x80, 0x00,                               // no inflection; one spare byte
    };
    FichierTemporaire f;
    DonneesHomophones const h(f.Ecris(octets));
    EXPECT_EQ(h.IndexPhonetique().NbEntrees(), 0u);
    EXPECT_EQ(h.IndexMots().DebutTable(), 8u);
    EXPECT_TRUE(h.PossedeHomophonesPourNoMot(0x1234));
    DonneesHomophones::HomophonesParFlexion flexions;
    flexions.Ajoute({DonneesHomophones::Flexion{9, 9}, {}});
    h.DonneListeHomophonesParFlexPourNoMot(0x1234, flexions);
    EXPECT_TRUE(flexions.EstVide());
}

// Values chosen at the edges: a negative word number, a byte of 255, numbers above 16 bits. The
// phonetic keys are added in descending order and both must still be found.
TEST(DonneesHomophones, WriterRoundTrip)
{
    EcrivainDonneesHomophones ecrivain;
    nbk::ListeT<DonneesHomophones::Homophone> un;
    un.Ajoute({-3, 1, 0, 2, false});
    un.Ajoute({400000, 255, 9, 0, true});
    ecrivain.AjoutePhonetique(1ull << 40, un);
    ecrivain.AjoutePhonetique(3, nbk::ListeT<DonneesHomophones::Homophone>());
    DonneesHomophones::HomophonesParFlexion flexions;
    flexions.Ajoute({DonneesHomophones::Flexion{1, 0}, {1ull << 40, 3}});
    flexions.Ajoute({DonneesHomophones::Flexion{4, 2}, {}});
    ecrivain.AjouteMot(70000, flexions);
    nbk::TamponMemoire tampon;
    ecrivain.Ecris(tampon);

    FichierTemporaire f;
    DonneesHomophones const h(f.Ecris(OctetsDe(tampon)));
    // 2^40 takes 41 bits, so the keys are 6 bytes wide.
    EXPECT_EQ(h.IndexPhonetique().LargeurCle(), 6u);
    nbk::ListeT<DonneesHomophones::Homophone> lus;
    h.DonneListeHomophonesPourNoPhonetique(1ull << 40, lus);
    EXPECT_EQ(lus, un);
    // An empty list is stored as an entry of its own: reading key 3 empties lus, which still holds
    // the two homophones of the previous call.
    h.DonneListeHomophonesPourNoPhonetique(3, lus);
    EXPECT_TRUE(lus.EstVide());
    DonneesHomophones::HomophonesParFlexion lues;
    h.DonneListeHomophonesParFlexPourNoMot(70000, lues);
    EXPECT_EQ(lues, flexions);
}

// Hand-made header faults of the first index, each naming the exception it raises.
struct CasEnteteEndommage {
    char const *nom;
    Octets octets;
};

// The constructor itself must refuse these, before any look-up. 0x7F 0xFF is the two-byte count
// 0x3FFF + 128 = 16511; at one byte of key and one of offset the table would take 33022 bytes, and
// 2 follow the header. A zero key width is refused even though the table is empty.
TEST(DonneesHomophones, DamagedHeadersRaiseTableNonValide)
{
    CasEnteteEndommage const cas[] = {
        {"key width 0", {0x80, 0x00, 0x01, 0x80, 0x80, 0x01, 0x01, 0x80}},
        {"offset width 9", {0x80, 0x01, 0x09, 0x80, 0x80, 0x01, 0x01, 0x80}},
        {"entry count beyond the data", {0x7F, 0xFF, 0x01, 0x01, 0x80, 0x00, 0x00}},
        {"data area beyond the file", {0x80, 0x01, 0x01, 0x7F, 0xFF, 0x80, 0x01, 0x01, 0x80}},
        {"second index missing", {0x80, 0x01, 0x01, 0x80}},
        {"empty file", {}},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        FichierTemporaire f;
        EXPECT_THROW(DonneesHomophones h(f.Ecris(c.octets)), TableNonValide);
    }
}

TEST(DonneesHomophones, MalformedEliasAndOffsetsOutsideTheArea)
{
    FichierTemporaire f;
    Octets zero = kHomophonesAlaMain;
    zero[0] = 0x00; // a VarElias never starts with a zero byte
    // Caught by hand rather than with EXPECT_THROW because the message is checked as well.
    try {
        DonneesHomophones h(f.Ecris(zero, "zero.psi"));
        ADD_FAILURE() << "no exception";
    } catch (ErreurDeserialisation const &e) {
        EXPECT_EQ(e.Explication(), UniChaine(u"VarElias : valeur 0"));
    }

    Octets decalage = kHomophonesAlaMain;
    // The area holds 9 bytes, so offsets 0 to 8 are valid and 9 is the first one outside. The file
    // still opens; only the look-up that follows the offset throws.
    decalage[5] = 0x09; // the record's offset equals the area's size
    DonneesHomophones const h(f.Ecris(decalage, "decalage.psi"));
    nbk::ListeT<DonneesHomophones::Homophone> lus;
    EXPECT_THROW(h.DonneListeHomophonesPourNoPhonetique(5, lus), TableNonValide);

    // A record whose count runs past its data area: the count is checked against the
    // bytes that remain in the area, not in the file.
    Octets compte = kHomophonesAlaMain;
    // Two homophones of 8 bytes need 16. The area has 8 left after the count, but the file has 20,
    // so a check against the file's end would let this through.
    compte[6] = 0x82;
    DonneesHomophones const h2(f.Ecris(compte, "compte.psi"));
    EXPECT_THROW(h2.DonneListeHomophonesPourNoPhonetique(5, lus), TableNonValide);
}

// Cuts the file at every length from 0 to 26 bytes. Both look-ups are made because a cut may be
// noticed in the constructor or only while a record is read; either exception will do, and another
// type fails the test.
TEST(DonneesHomophones, EveryTruncationIsRefusedOrReadWithinBounds)
{
    FichierTemporaire f;
    for (size_t n = 0; n < kHomophonesAlaMain.size(); ++n) {
        SCOPED_TRACE(n);
        Octets const tronque(kHomophonesAlaMain.begin(), kHomophonesAlaMain.begin() + long(n));
        try {
            DonneesHomophones const h(f.Ecris(tronque));
            nbk::ListeT<DonneesHomophones::Homophone> lus;
            DonneesHomophones::HomophonesParFlexion flexions;
            h.DonneListeHomophonesPourNoPhonetique(5, lus);
            h.DonneListeHomophonesParFlexPourNoMot(7, flexions);
            ADD_FAILURE() << "a truncated file was read whole";
        } catch (TableNonValide const &) {
        } catch (ErreurDeserialisation const &) {
        }
    }
}

// The homophones reader throws when its file is absent, whereas the families reader below opens as
// empty.
TEST(DonneesHomophones, MissingFileCannotBeOpened)
{
    QTemporaryDir dossier;
    EXPECT_THROW(DonneesHomophones h(UniChaine(dossier.filePath("absent.psi"))), OuvertureEchouee);
}

// Families, by hand: family 0 holds word 9; family 2 holds words 1 and 5; family 3
// holds words 5 and 8. Word 5 is in families 2 and 3, word 1 in family 2. One
// single-member family (word 9); suppletive forms of (5, 2): 50 and 51, of (5, 3):
// 52. The keyed index at the end is empty.
Octets const kFamillesAlaMain = {
    0x85,                                       // 5 contents
    0x00, 0x00, 0x09, 0x00, 0x00, 0x00, 0x00,   // family 0, word 9
    0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,   // family 2, word 1
    0x02, 0x00, 0x05, 0x00, 0x00, 0x00, 0x07,   // family 2, word 5
    0x03, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00,   // family 3, word 5
    0x03, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00,   // family 3, word 8
    0x84,                                       // 4 pairs
    0x01, 0x00, 0x00, 0x00, 0x02, 0x00,         // word 1 in family 2
    0x05, 0x00, 0x00, 0x00, 0x02, 0x00,         // word 5 in family 2
    0x05, 0x00, 0x00, 0x00, 0x03, 0x00,         // word 5 in family 3
    0x08, 0x00, 0x00, 0x00, 0x03, 0x00,         // word 8 in family 3
    0x81, 0x09, 0x00, 0x00, 0x00,               // single-member: word 9
    0x83,                                       // 3 suppletive forms
    0x05, 0x00, 0x00, 0x00, 0x02, 0x00, 0x32, 0x00, 0x00, 0x00,
    0x05, 0x00, 0x00, 0x00, 0x02, 0x00, 0x33, 0x00, 0x00, 0x00,
    0x05, 0x00, 0x00, 0x00, 0x03, 0x00, 0x34, 0x00, 0x00, 0x00,
    0x80, 0x01, 0x01, 0x80,                     // keyed index, empty
};

// The contents are sorted by family and the pairs by word, so what belongs to one key lies
// together and a look-up can answer with a half-open range of indexes.
TEST(DonneesFamilles, ReadsHandMadeBytes)
{
    FichierTemporaire f;
    FamillesTest const familles(f.Ecris(kFamillesAlaMain));
    // Family 0 is not counted: the first record is compared with 0.
    EXPECT_EQ(familles.DonneNbFamilles(), 2u);
    // Words 1, 5 and 8 have pairs; word 9 has none and is not counted.
    EXPECT_EQ(familles.DonneNbMotsDifferents(), 3u);
    EXPECT_EQ(familles.DonneNbFamillesMonoMembre(), 1u);
    EXPECT_EQ(familles.PreteListeNosMotFamilleMono(), (nbk::ListeT<uint32_t>{9}));
    EXPECT_EQ(familles.DonneNbSuppletifs(), 3u);
    EXPECT_EQ(familles.Contenu(2).octet, 7);

    // Word 5 fills pairs 1 and 2. Word 4 has none, and its range is empty at index 1, where it
    // would be inserted.
    EXPECT_EQ(familles.DonneNosFamillePourNoMot(5), (DonneesFamilles::Plage{1, 3}));
    EXPECT_EQ(familles.DonneNosFamillePourNoMot(4), (DonneesFamilles::Plage{1, 1}));
    EXPECT_EQ(familles.DonneNosMotsPourNoFamille(3), (DonneesFamilles::Plage{3, 5}));
    EXPECT_EQ(familles.DonneListesNosFamillesPourNoMot(5), (nbk::ListeT<uint16_t>{2, 3}));
    EXPECT_EQ(familles.DonneListesNosMotsPourNoFamille(2), (nbk::ListeT<uint32_t>{1, 5}));
    EXPECT_TRUE(familles.DonneListesNosMotsPourNoFamille(1).EstVide());

    // Word 5 is in two families that share it: it is listed twice.
    nbk::ListeT<uint32_t> mots{77};
    familles.DonneListeNoMotsPourNoMot(5, mots);
    EXPECT_EQ(mots, (nbk::ListeT<uint32_t>{1, 5, 5, 8}));
    // The count includes the repeat and the word itself, so it matches the length of the list
    // above.
    EXPECT_EQ(familles.DonneNbNoMotsPourNoMot(5), 4u);
    // Unlike the homophones look-ups, this one clears the list for an absent word.
    familles.DonneListeNoMotsPourNoMot(4, mots);
    EXPECT_TRUE(mots.EstVide());

    EXPECT_EQ(familles.DonneListeSuppletifNosMotFamille(5, 2), (nbk::ListeT<uint32_t>{50, 51}));
    EXPECT_EQ(familles.DonneListeSuppletifNosMotFamille(5, 3), (nbk::ListeT<uint32_t>{52}));
    // The word is in the table, but not with that family.
    EXPECT_TRUE(familles.DonneListeSuppletifNosMotFamille(5, 4).EstVide());
    EXPECT_TRUE(familles.DonneListeSuppletifNosMotFamille(6, 2).EstVide());

    // Five contents and four pairs: the first index past each end is refused.
    EXPECT_THROW(familles.Contenu(5), nbk::exceptions::IndexHorsBorne);
    EXPECT_THROW(familles.Doublet(4), nbk::exceptions::IndexHorsBorne);
}

// A missing file is not an error here: counts are 0, look-ups find nothing and the index can still
// be queried.
TEST(DonneesFamilles, MissingFileGivesAnEmptyReader)
{
    QTemporaryDir dossier;
    FamillesTest const familles(UniChaine(dossier.filePath("absent.psi")));
    EXPECT_EQ(familles.DonneNbFamilles(), 0u);
    EXPECT_EQ(familles.DonneNbFamillesMonoMembre(), 0u);
    EXPECT_EQ(familles.DonneNbNoMotsPourNoMot(1), 0u);
    EXPECT_EQ(familles.PreteIndex().NbEntrees(), 0u);
}

TEST(DonneesFamilles, WriterRoundTripWithItsIndex)
{
    EcrivainDonneesFamilles ecrivain;
    // 65535 is the largest family number two bytes can hold, and 4000000000 does not fit a signed
    // 32-bit integer, so a narrowing or a sign slip would show. The lists are given in sorted
    // order.
    ecrivain.contenus = {{1, 10, 0}, {1, 11, 3}, {65535, 4000000000u, 255}};
    ecrivain.doublets = {{10, 1}, {11, 1}, {4000000000u, 65535}};
    ecrivain.mono = {12, 13};
    ecrivain.suppletifs = {{10, 1, 100}};
    nbk::TamponMemoire enregistrement;
    nbk::SerialiseurVarElias::Ecris(enregistrement, 42);
    // The index stores the record as plain bytes: this one is the count 42, which the test decodes
    // itself after Cherche has filled lu.
    ecrivain.index.Ajoute(65535, enregistrement);
    nbk::TamponMemoire tampon;
    ecrivain.Ecris(tampon);

    FichierTemporaire f;
    FamillesTest const familles(f.Ecris(OctetsDe(tampon)));
    EXPECT_EQ(familles.DonneNbFamilles(), 2u);
    EXPECT_EQ(familles.DonneListesNosMotsPourNoFamille(65535), (nbk::ListeT<uint32_t>{4000000000u}));
    EXPECT_EQ(familles.DonneListesNosFamillesPourNoMot(11), (nbk::ListeT<uint16_t>{1}));
    EXPECT_EQ(familles.PreteListeNosMotFamilleMono(), (nbk::ListeT<uint32_t>{12, 13}));
    EXPECT_EQ(familles.DonneListeSuppletifNosMotFamille(10, 1), (nbk::ListeT<uint32_t>{100}));
    nbk::TamponMemoire lu;
    ASSERT_TRUE(familles.PreteIndex().Cherche(65535, lu));
    uint64_t valeur = 0;
    nbk::SerialiseurVarElias::Lis(lu, &valeur);
    EXPECT_EQ(valeur, 42u);
}

TEST(DonneesFamilles, DamagedFiles)
{
    FichierTemporaire f;
    Octets compte = kFamillesAlaMain;
    compte[0] = 0xBF; // 63 contents of 7 bytes: more than the file holds
    EXPECT_THROW(FamillesTest familles(f.Ecris(compte)), TableNonValide);

    // No look-up is needed here: the constructor alone must refuse each cut, even the one that
    // loses only the last byte, the size of the empty index.
    for (size_t n = 0; n < kFamillesAlaMain.size(); ++n) {
        SCOPED_TRACE(n);
        Octets const tronque(kFamillesAlaMain.begin(), kFamillesAlaMain.begin() + long(n));
        try {
            FamillesTest familles(f.Ecris(tronque));
            ADD_FAILURE() << "a truncated file was read whole";
        } catch (TableNonValide const &) {
        } catch (ErreurDeserialisation const &) {
        }
    }
}

// Word senses, by hand: word 3 has senses (1, 0x01020304) and (2, 7) and (1, 9),
// and the variants 300 and 5.
Octets const kMotNoSensAlaMain = {
    0x81, 0x01, 0x01, 0x94,                         // N 1, K 1, W 1, S 20
    0x03, 0x00,
    0x83,
    0x01, 0x04, 0x03, 0x02, 0x01,
    0x02, 0x07, 0x00, 0x00, 0x00,
    0x01, 0x09, 0x00, 0x00, 0x00,
    0x82, 0x40, 0xAC, 0x85,                         // 2 variants: 300 (two bytes), 5
};

// Two-byte counts go on from 128: 0x40 0xAC gives 0x00AC + 128 = 300. The senses keep the file's
// order and repeated sense numbers.
TEST(DonneesMotNoSens, ReadsHandMadeBytes)
{
    FichierTemporaire f;
    MotNoSensTest const donnees(f.Ecris(kMotNoSensAlaMain));
    StructureMotNoSens s;
    donnees.DonneMotNoSens(3, s);
    ASSERT_EQ(s.sens.Taille(), 3u);
    EXPECT_EQ(s.sens[0], (StructureMotNoSens::PaireSens{1, 0x01020304}));
    EXPECT_EQ(s.sens[2], (StructureMotNoSens::PaireSens{1, 9}));
    EXPECT_EQ(s.varSyn, (nbk::ListeT<NoMotVarSyn>{300u, 5u}));
    // The first pair of a sense number wins.
    EXPECT_EQ(donnees.DonneIDSens(3, 1), 0x01020304u);
    EXPECT_EQ(donnees.DonneIDSens(3, 2), 7u);
    // 0 stands for not found, whether the sense or the word is missing, so the two cannot be told
    // apart.
    EXPECT_EQ(donnees.DonneIDSens(3, 4), 0u);
    EXPECT_EQ(donnees.DonneIDSens(4, 1), 0u);

    StructureMotNoSens garde = s;
    donnees.DonneMotNoSens(4, garde);
    EXPECT_EQ(garde, s);
}

TEST(DonneesMotNoSens, WriterRoundTripAndDamage)
{
    StructureMotNoSens a;
    a.sens.Ajoute({255, 0xFFFFFFFFu});
    a.varSyn.Ajoute(70000u);
    StructureMotNoSens vide;
    EcrivainDonneesMotNoSens ecrivain;
    ecrivain.Ajoute(1, a);
    ecrivain.Ajoute(100000, vide);
    nbk::TamponMemoire tampon;
    ecrivain.Ecris(tampon);
    Octets const octets = OctetsDe(tampon);

    FichierTemporaire f;
    MotNoSensTest const donnees(f.Ecris(octets));
    StructureMotNoSens lu;
    donnees.DonneMotNoSens(1, lu);
    EXPECT_EQ(lu, a);
    // lu still holds the content of a, so this also shows that a word stored with nothing empties
    // the structure.
    donnees.DonneMotNoSens(100000, lu);
    EXPECT_EQ(lu, vide);

    for (size_t n = 0; n < octets.size(); ++n) {
        SCOPED_TRACE(n);
        try {
            // This rewrites the file that donnees was opened on, so donnees is not used from here
            // on.
            MotNoSensTest const d(f.Ecris(Octets(octets.begin(), octets.begin() + long(n))));
            d.DonneMotNoSens(1, lu);
            d.DonneMotNoSens(100000, lu);
            ADD_FAILURE() << "a truncated file was read whole";
        } catch (TableNonValide const &) {
        } catch (ErreurDeserialisation const &) {
        }
    }
}

TEST(StructureMotNoSens, WriteThenReadKeepsOrderAndPosition)
{
    StructureMotNoSens s;
    s.sens.Ajoute({3, 30});
    s.sens.Ajoute({1, 10});
    s.varSyn.Ajoute(2u);
    s.varSyn.Ajoute(1u);
    nbk::TamponMemoire tampon;
    // One byte in front, so that the structure starts at 1: Ecris returns that position, and
    // reading must begin there, not at 0.
    tampon.Mets(uint8_t(0xEE));
    EXPECT_EQ(s.Ecris(tampon), 1u);
    tampon.Positionne(1);
    StructureMotNoSens lu;
    lu.varSyn.Ajoute(99u);
    lu.Lis(tampon);
    EXPECT_EQ(lu, s);

    StructureMotNoSens copie = s;
    copie.sens[0].idSens = 31;
    EXPECT_EQ(s.sens[0].idSens, 30u); // deep copy
    StructureMotNoSens deplace = std::move(copie);
    EXPECT_EQ(deplace.sens[0].idSens, 31u);

    // A damaged count leaves the structure as it was.
    Octets const faux = {0x85, 0x01};
    nbk::TamponMemoire endommage(reinterpret_cast<char *>(const_cast<uint8_t *>(faux.data())), faux.size(), false);
    EXPECT_THROW(lu.Lis(endommage), TableNonValide);
    EXPECT_EQ(lu, s);
}

// Sens asks for each identifier once and drops the null answer, so the result can be shorter than
// the list of pairs and its indexes need not match.
TEST(StructureMotNoSens, SensSkipsSensesTheDataLacks)
{
    StructureMotNoSens s;
    s.sens.Ajoute({1, 10});
    s.sens.Ajoute({2, 20});
    s.sens.Ajoute({3, 30});
    FauxSensML donnees;
    auto const dix = std::make_shared<SensSansCode>();
    auto const trente = std::make_shared<SensSansCode>();
    EXPECT_CALL(donnees, DonneSens(10u)).WillOnce(testing::Return(dix));
    EXPECT_CALL(donnees, DonneSens(20u)).WillOnce(testing::Return(nullptr));
    EXPECT_CALL(donnees, DonneSens(30u)).WillOnce(testing::Return(trente));
    auto const sens = s.Sens(donnees);
    ASSERT_EQ(sens.size(), 2u);
    EXPECT_EQ(sens[0], dix);
    EXPECT_EQ(sens[1], trente);
    // Room is reserved for all three pairs beforehand, though two are kept.
    EXPECT_GE(sens.capacity(), 3u);
}

// The labels' code: 'a' 1, 'b' 01, escape 00 (any other character follows it).
class EtiquettesAB : public SerialiseurEtiquetteFamilleML {
public:
    EtiquettesAB()
    {
        // No code is the start of another, which lets the decoder cut the bits without separators:
        // "abba" is 1 01 01 1, six bits.
        code.DefinisCode(u'a', 0b1, 1);
        code.DefinisCode(u'b', 0b01, 2);
        code.DefinisEchappement(0b00, 2);
        code.ConstruisArbreDecodage();
    }
    nbk::CodeHuffmanUniChaine &DonneCodeHuffman() const override { return code; }

private:
    mutable nbk::CodeHuffmanUniChaine code;
};

// The labels lie one after another in the buffer, the empty one included, so each read must stop
// exactly where the next begins. "famille é" has one letter with a code, "a"; its other characters
// go through the escape.
TEST(SerialiseurEtiquetteFamilleML, LabelsRoundTripThroughTheLanguageCode)
{
    EtiquettesAB const serialiseur;
    UniChaine const etiquettes[] = {UniChaine(u"abba"), UniChaine(), UniChaine(u"famille é")};
    nbk::TamponMemoire tampon;
    for (UniChaine const &e : etiquettes)
        serialiseur.Ecris(tampon, e);
    tampon.PositionneAuDebut();
    for (UniChaine const &e : etiquettes) {
        UniChaine lue(u"ancienne");
        serialiseur.Lis(tampon, &lue);
        EXPECT_EQ(lue, e);
    }
    // A truncated label is refused.
    nbk::TamponMemoire tronque;
    serialiseur.Ecris(tronque, UniChaine(u"famille é"));
    nbk::TamponMemoire court(reinterpret_cast<char *>(tronque.PreteDonneesBrutes()), tronque.Taille() - 1, false);
    UniChaine lue;
    EXPECT_ANY_THROW(serialiseur.Lis(court, &lue));
}

} // namespace
