// The records of the advanced-search data and the sorted key tables: each
// writer against hand-made bytes, each reader on whole, cut and damaged bytes,
// and the key-range reading for the six operators at, between and beyond keys.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/EcrivainDonneesIndexeesParNo.h"
#include "libparlance/engine/DonneesClefsEntierTriesSurDisque.h"
#include "libparlance/searchcriteria/TablesRechercheAvancee.h"
#include "libparlance/text/PaireNoFormeNoMot.h"

namespace {

using Octets = std::vector<unsigned char>;
// The key that pairs carry after being read from a record that stores words without form numbers.
constexpr uint64_t kSansForme = PaireNoFormeNoMot::kCleNonResolue;

// The rewind is done on a copy, so the caller's buffer keeps its own position. The result covers
// the whole buffer, including bytes written before the record under test.
Octets OctetsDe(nbk::TamponMemoire const &t)
{
    nbk::TamponMemoire copie(t);
    copie.PositionneAuDebut();
    return Octets(copie.DonneAdresse(), copie.DonneAdresse() + copie.Taille());
}

// Gives a test a readable stream over bytes it has made, cut or altered by hand.
struct Memoire {
    explicit Memoire(Octets o) : octets(std::move(o)), flux(reinterpret_cast<char *>(octets.data()), octets.size(), false)
    {
    }
    // Must stay declared before flux: members are initialised in declaration order, and flux is
    // built from this vector's address and size.
    Octets octets;
    nbk::TamponMemoire flux;
};

// Tuples are given as form, word, index, while the constructor takes the word last. The index is
// narrowed to one byte, so it must lie between 0 and 255.
nbk::ListeT<PaireNoFormeNoMot> Liste(std::vector<std::tuple<uint64_t, uint32_t, int>> const &v)
{
    nbk::ListeT<PaireNoFormeNoMot> l;
    for (auto const &[f, m, s] : v)
        l.Ajoute(PaireNoFormeNoMot(f, 0, static_cast<uint8_t>(s), m));
    return l;
}

// The inverse of Liste: it turns pairs back into tuples, which compare with == and can be written
// as literals in the expectations.
std::vector<std::tuple<uint64_t, uint32_t, int>> Contenu(nbk::ListeT<PaireNoFormeNoMot> const &l)
{
    std::vector<std::tuple<uint64_t, uint32_t, int>> v;
    for (uint64_t i = 0; i < l.Taille(); ++i)
        v.emplace_back(l[i].Cle(), l[i].noMot, l[i].indice);
    return v;
}

TEST(EnregistrementsRecherche, WritersGiveTheStoredBytes)
{
    nbk::TamponMemoire t;
    // Bytes already in the stream: each writer returns its record's start.
    t.Mets(static_cast<unsigned char>(0xEE));
    // The count 2 is stored as 0x82, then each number takes three bytes, lowest first: 0x10203
    // becomes 03 02 01. The returned 1 is the position after the byte already present.
    EXPECT_EQ(SerialiseListeNoForme::Ecris(t, {1, 0x10203}), 1u);
    EXPECT_EQ(OctetsDe(t), (Octets{0xEE, 0x82, 0x01, 0x00, 0x00, 0x03, 0x02, 0x01}));

    struct Cas {
        char const *nom;
        std::function<void(nbk::TamponMemoire &)> ecris;
        Octets attendu;
    } const kCas[] = {
        {"empty list: one count byte", [](auto &f) { SerialiseListeNoMot::Ecris(f, {}); }, {0x80}},
        {"words", [](auto &f) { SerialiseListeNoMot::Ecris(f, {5, 0xFFFFFF}); },
         {0x82, 0x05, 0x00, 0x00, 0xFF, 0xFF, 0xFF}},
        {"pairs", [](auto &f) { SerialisePaireNoFormeNoMot::Ecris(f, Liste({{0x030201, 7, 255}})); },
         {0x81, 0x01, 0x02, 0x03, 0x07, 0x00, 0x00}},
        {"words and meanings",
         [](auto &f) { SerialiseListeNoMotSens::Ecris(f, {{9, 3, true}, {10, 127, false}}); },
         {0x82, 0x09, 0x00, 0x00, 0x83, 0x0A, 0x00, 0x00, 0x7F}},
        {"encyclopedic data: the kind's low byte only",
         [](auto &f) {
             // The second entry shows both forms of the variable-length number. 0 to 127 take one
             // byte, 0x80 plus the number, so 0 is 0x80. 200 needs two: 0x40, then 0x48, which is
             // 72, or 200 - 128. The kind 0x1234 is stored as 0x34.
             nbk::ListeT<InfoFiltreEncyclopedique> l;
             l.Ajoute({4, 0x1234, 0});
             l.Ajoute({9, 1, 200});
             SerialiseListeInfoFiltreEncyclopedique::Ecris(f, l);
         },
         {0x82, 0x04, 0x34, 0x80, 0x09, 0x01, 0x40, 0x48}},
        {"address triple: 9 bytes",
         [](auto &f) { SerialiseAdressesInfoDef::Ecris(f, {0x010203, 0, 0xFFFFFF}); },
         {0x03, 0x02, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // A fresh buffer for each case, so the expected bytes start with the record itself.
        nbk::TamponMemoire f;
        c.ecris(f);
        EXPECT_EQ(OctetsDe(f), c.attendu);
    }
    // Three numbers of three bytes each, with no count in front.
    EXPECT_EQ(SerialiseAdressesInfoDef::TailleOctetPourUneAdresse(), 9u);
}

TEST(EnregistrementsRecherche, NumbersThatDoNotFitAreRefusedBeforeWriting)
{
    // One buffer serves all the refused writes, so a single size check at the end shows that none
    // of them left even a count byte.
    nbk::TamponMemoire f;
    // 0x1000000 is one more than three bytes can hold. The 1 ahead of it fits, yet must not be
    // written either: the whole list is checked first.
    EXPECT_THROW(SerialiseListeNoForme::Ecris(f, {1, 0x1000000}), std::out_of_range);
    EXPECT_THROW(SerialiseListeNoMot::Ecris(f, {0x1000000}), std::out_of_range);
    EXPECT_THROW(SerialisePaireNoFormeNoMot::Ecris(f, Liste({{1, 0x1000000, 255}})), std::out_of_range);
    // A meaning has seven bits, as the eighth holds the flag: 127 is the largest that fits and 128
    // is refused.
    EXPECT_THROW(SerialiseListeNoMotSens::Ecris(f, {{1, 128, false}}), std::out_of_range);
    EXPECT_EQ(f.Taille(), 0u);

    // The address triple keeps its stored layout and warns; a data writer asks
    // first and is told which record does not fit.
    AdressesInfoDef const trop{1, 0x1000002, 3};
    // Capture has to begin before the write, because the warning goes to the standard error stream
    // during it.
    testing::internal::CaptureStderr();
    SerialiseAdressesInfoDef::Ecris(f, trop);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Débordement... 16777218 max(0xFFFFFF)\n");
    // Only the low three bytes of 0x1000002 are kept, so the middle address is stored as 2 while
    // the warning shows the full 16777218.
    EXPECT_EQ(OctetsDe(f), (Octets{1, 0, 0, 2, 0, 0, 3, 0, 0}));
    // Written as try and catch rather than EXPECT_THROW so that the message can be searched for
    // the record's name.
    try {
        SerialiseAdressesInfoDef::Verifie(trop, "mot 12");
        ADD_FAILURE() << "accepted";
    } catch (std::out_of_range const &e) {
        EXPECT_NE(std::string(e.what()).find("mot 12"), std::string::npos);
    }
    // 0xFFFFFF is the largest address accepted.
    EXPECT_NO_THROW(SerialiseAdressesInfoDef::Verifie({0xFFFFFF, 0, 0}, "mot 1"));
}

TEST(EnregistrementsRecherche, ReadersRoundTripAndReplaceTheList)
{
    // Five records follow each other in one stream and are read back in the same order, so a
    // reader that took too many or too few bytes would upset the next one.
    nbk::TamponMemoire f;
    SerialiseListeNoMot::Ecris(f, {4, 2});
    SerialiseListeNoMotSens::Ecris(f, {{9, 3, true}, {10, 5, false}});
    SerialisePaireNoFormeNoMot::Ecris(f, Liste({{12, 13, 255}}));
    nbk::ListeT<InfoFiltreEncyclopedique> infos;
    infos.Ajoute({4, 7, 300});
    SerialiseListeInfoFiltreEncyclopedique::Ecris(f, infos);
    SerialiseAdressesInfoDef::Ecris(f, {7, 8, 9});
    f.PositionneAuDebut();

    // Starts with an unrelated pair, which must be gone after the first read: readers replace the
    // list rather than add to it.
    nbk::ListeT<PaireNoFormeNoMot> l = Liste({{1, 1, 1}});
    SerialiseListeNoMot::Lis(f, l);
    // A word list stores neither form nor meaning, so each pair comes back with the unresolved key
    // and index 255.
    EXPECT_EQ(Contenu(l), (std::vector<std::tuple<uint64_t, uint32_t, int>>{{kSansForme, 4, 255}, {kSansForme, 2, 255}}));
    // Remembered so that the same record can be read twice, first with the flagged meanings and
    // then without them.
    uint64_t const apresMots = f.DonnePosition();
    SerialiseListeNoMotSens().Lis(f, l);
    EXPECT_EQ(Contenu(l), (std::vector<std::tuple<uint64_t, uint32_t, int>>{{kSansForme, 9, 3}, {kSansForme, 10, 5}}));
    f.Positionne(apresMots);
    SerialiseListeNoMotSens(true).Lis(f, l); // the flagged 0x83 is left out
    EXPECT_EQ(Contenu(l), (std::vector<std::tuple<uint64_t, uint32_t, int>>{{kSansForme, 10, 5}}));
    SerialisePaireNoFormeNoMot::Lis(f, l);
    EXPECT_EQ(Contenu(l), (std::vector<std::tuple<uint64_t, uint32_t, int>>{{12, 13, 255}}));
    nbk::ListeT<InfoFiltreEncyclopedique> lues;
    SerialiseListeInfoFiltreEncyclopedique::Lis(f, &lues);
    ASSERT_EQ(lues.Taille(), 1u);
    EXPECT_EQ(lues[0], (InfoFiltreEncyclopedique{4, 7, 300}));
    AdressesInfoDef a;
    SerialiseAdressesInfoDef::Lis(f, &a);
    EXPECT_EQ(a, (AdressesInfoDef{7, 8, 9}));
    // The readers together consumed exactly what the writers produced.
    EXPECT_TRUE(f.EstALaFin());
}

TEST(EnregistrementsRecherche, CutAndDamagedRecordsRaise)
{
    using Lecteur = std::function<void(nbk::FluxEntree &)>;
    // The lambdas below hold references to these four variables, so they must outlive the case
    // table. Their content is not checked; only success or an exception matters.
    nbk::ListeT<PaireNoFormeNoMot> l;
    nbk::ListeT<InfoFiltreEncyclopedique> infos;
    AdressesInfoDef a;
    std::vector<uint32_t> nos;
    struct Cas {
        char const *nom;
        Octets bon;
        Lecteur lis;
    } const kCas[] = {
        {"words", {0x82, 0x05, 0x00, 0x00, 0xFF, 0xFF, 0xFF}, [&](auto &f) { SerialiseListeNoMot::Lis(f, l); }},
        {"pairs", {0x81, 0x01, 0x02, 0x03, 0x07, 0x00, 0x00}, [&](auto &f) { SerialisePaireNoFormeNoMot::Lis(f, l); }},
        {"words and meanings", {0x81, 0x09, 0x00, 0x00, 0x83},
         [&](auto &f) { SerialiseListeNoMotSens(true).Lis(f, l); }},
        {"forms", {0x81, 0x09, 0x00, 0x00}, [&](auto &f) { SerialiseListeNoForme::Lis(f, &nos); }},
        {"encyclopedic data", {0x81, 0x04, 0x34, 0x85},
         [&](auto &f) { SerialiseListeInfoFiltreEncyclopedique::Lis(f, &infos); }},
        {"addresses", {1, 0, 0, 2, 0, 0, 3, 0, 0}, [&](auto &f) { SerialiseAdressesInfoDef::Lis(f, &a); }},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Memoire entier(c.bon);
        // The whole record is read first, so that a failure on a cut one can be put down to the
        // missing bytes.
        EXPECT_NO_THROW(c.lis(entier.flux));
        // Tries each proper prefix, from no bytes at all to one byte short.
        for (std::size_t n = 0; n < c.bon.size(); ++n) {
            Memoire coupe(Octets(c.bon.begin(), c.bon.begin() + static_cast<std::ptrdiff_t>(n)));
            EXPECT_THROW(c.lis(coupe.flux), nbk::exceptions::Exception) << n;
        }
        // Addresses have no count to damage: any nine bytes form a valid triple. The std::string
        // makes this a comparison of text, not of pointers.
        if (std::string(c.nom) == "addresses")
            continue;
        // A first Elias byte of 0, and a count far above the bytes left: raised
        // before anything is reserved for it.
        for (Octets const &abime : {Octets{0x00, 0, 0, 0, 0}, Octets{0x3F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}) {
            Memoire m(abime);
            EXPECT_THROW(c.lis(m.flux), nbk::exceptions::Exception);
        }
    }
}

// ---- Sorted key tables ----

// A writer-made table of keys 2, 4, 6 whose lists hold word (10 × key).
nbk::TamponMemoire TableDeMots(std::vector<uint64_t> const &cles)
{
    // Keys must be given in strictly increasing order, as the writer refuses others.
    nbk::EcrivainClefsEntierTriesSurDisque ecrivain;
    for (uint64_t c : cles) {
        nbk::TamponMemoire liste;
        // Each list has one word, ten times its key, so a word in a result tells which key it came
        // from. Ten times the key must stay within 0xFFFFFF or the list writer throws.
        SerialiseListeNoMot::Ecris(liste, {static_cast<uint32_t>(10 * c)});
        ecrivain.Ajoute(c, liste);
    }
    nbk::TamponMemoire t;
    ecrivain.Ecris(t);
    // Writing leaves the position at the end, so the table is rewound for its reader.
    t.PositionneAuDebut();
    return t;
}

// Runs one range query and returns the word numbers in the container's order, which the
// expectations rely on.
std::vector<uint32_t> Mots(nbk::DonneesClefsEntierTriesSurDisque const &table, eOperateurClef op, uint64_t cle)
{
    ConteneurPaireNoFormeNoMot c;
    RempliTableauNombre(table, op, cle, c);
    std::vector<uint32_t> v;
    for (uint64_t i = 0; i < c.Paires().Taille(); ++i)
        v.push_back(c.Paires()[i].noMot);
    return v;
}

TEST(DonneesClefsEntierTriesSurDisque, WriterBytesAndRangesForTheSixOperators)
{
    // Each list takes four bytes, 0x81 and a three-byte word, so the lists start at 0, 4 and 8 and
    // the data size is 12.
    nbk::TamponMemoire octets = TableDeMots({2, 4, 6});
    // Count 3, key and position widths 1, data size 12, the entries, the lists.
    EXPECT_EQ(OctetsDe(octets), (Octets{0x83, 1, 1, 0x8C, 2, 0, 4, 4, 6, 8, 0x81, 20, 0, 0, 0x81, 40, 0, 0, 0x81, 60,
                                        0, 0}));
    nbk::DonneesClefsEntierTriesSurDisque t;
    t.Ouvre(octets, 0);
    using E = eOperateurClef;
    using V = std::vector<uint32_t>;
    // A key that is absent matters most for kDifferent: with 5 or 3 nothing is left out, while
    // with 4 the word 40 is.
    struct Cas {
        E op;
        uint64_t cle;
        V attendu;
    } const kCas[] = {
        // Between keys.
        {E::kInferieur, 5, {20, 40}},
        {E::kInferieurOuEgal, 5, {20, 40}},
        {E::kEgal, 5, {}},
        {E::kSuperieurOuEgal, 5, {60}},
        {E::kSuperieur, 5, {60}},
        {E::kDifferent, 5, {20, 40, 60}},
        {E::kDifferent, 3, {20, 40, 60}},
        {E::kInferieur, 3, {20}},
        // At a key.
        {E::kInferieur, 4, {20}},
        {E::kInferieurOuEgal, 4, {20, 40}},
        {E::kEgal, 4, {40}},
        {E::kSuperieurOuEgal, 4, {40, 60}},
        {E::kSuperieur, 4, {60}},
        {E::kDifferent, 4, {20, 60}},
        // Beyond the keys.
        {E::kInferieur, 0, {}},
        {E::kSuperieurOuEgal, 0, {20, 40, 60}},
        {E::kInferieurOuEgal, 99, {20, 40, 60}},
        {E::kSuperieur, 6, {}},
        {E::kDifferent, ~uint64_t(0), {20, 40, 60}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.op) << " " << c.cle);
        EXPECT_EQ(Mots(t, c.op, c.cle), c.attendu);
    }
    // An empty table and a one-key table.
    for (E op : {E::kInferieur, E::kInferieurOuEgal, E::kEgal, E::kSuperieurOuEgal, E::kSuperieur, E::kDifferent}) {
        nbk::TamponMemoire vide = TableDeMots({});
        nbk::DonneesClefsEntierTriesSurDisque tv;
        tv.Ouvre(vide, 0);
        EXPECT_TRUE(Mots(tv, op, 3).empty());
        nbk::TamponMemoire un = TableDeMots({3});
        nbk::DonneesClefsEntierTriesSurDisque tu;
        tu.Ouvre(un, 0);
        // With the single key 3 searched for as 3, just the three operators that accept equality
        // return its word.
        bool const garde = op == E::kInferieurOuEgal || op == E::kEgal || op == E::kSuperieurOuEgal;
        EXPECT_EQ(Mots(tu, op, 3), garde ? V{30} : V{});
    }
    // The writer takes keys in strictly increasing order only.
    nbk::EcrivainClefsEntierTriesSurDisque ecrivain;
    // An empty list is accepted for a key. The two refused keys that follow, one equal and one
    // smaller, leave the count at 1.
    ecrivain.Ajoute(5, nbk::TamponMemoire());
    EXPECT_THROW(ecrivain.Ajoute(5, nbk::TamponMemoire()), std::invalid_argument);
    EXPECT_THROW(ecrivain.Ajoute(4, nbk::TamponMemoire()), std::invalid_argument);
    EXPECT_EQ(ecrivain.DonneNombre(), 1u);
}

TEST(DonneesClefsEntierTriesSurDisque, RangesOfWideTablesMatchAWalkOverAMap)
{
    // Keys on 3 bytes, positions on 2; every operator at, between and beyond
    // keys against the same walk over a std::map.
    std::vector<uint64_t> cles;
    // Gives 400 keys from 99700 to 1293109, 2991 apart. They need three bytes, and 400 lists of
    // four bytes make 1600 bytes of data, hence two-byte positions. The largest word, 12931090,
    // still fits in three bytes.
    for (uint64_t k = 100; k < 100 + 3 * 400; k += 3)
        cles.push_back(k * 997);
    nbk::TamponMemoire octets = TableDeMots(cles);
    nbk::DonneesClefsEntierTriesSurDisque t;
    t.Ouvre(octets, 0);
    EXPECT_EQ(t.DonneLargeurCle(), 3);
    EXPECT_EQ(t.DonneLargeurPosition(), 2);
    // Searches below the first key, at keys, just beside them and above the last. As keys are 2991
    // apart, adding or subtracting 1 falls between two of them.
    for (uint64_t k : {uint64_t(0), cles[0], cles[0] + 1, cles[200], cles[200] - 1, cles.back(), cles.back() + 5}) {
        for (int op = 0; op <= 5; ++op) {
            // The expected words come from testing each key in turn with CompareClef, stored key
            // first and searched key second, without using the table's range reading.
            std::vector<uint32_t> attendu;
            for (uint64_t c : cles)
                if (CompareClef(static_cast<eOperateurClef>(op), c, k))
                    attendu.push_back(static_cast<uint32_t>(10 * c));
            std::vector<uint32_t> lus = Mots(t, static_cast<eOperateurClef>(op), k);
            EXPECT_EQ(lus, attendu) << op << " " << k; // the union is in word order
        }
    }
}

TEST(DonneesClefsEntierTriesSurDisque, MeaningListsByRangeLeaveOutFlaggedMeanings)
{
    nbk::EcrivainClefsEntierTriesSurDisque ecrivain;
    // Each key holds its own number as word, with meaning 1 unflagged and meaning 2 flagged.
    for (uint64_t k : {1, 2}) {
        nbk::TamponMemoire liste;
        SerialiseListeNoMotSens::Ecris(liste, {{uint32_t(k), 1, false}, {uint32_t(k), 2, true}});
        ecrivain.Ajoute(k, liste);
    }
    nbk::TamponMemoire octets;
    ecrivain.Ecris(octets);
    octets.PositionneAuDebut();
    nbk::DonneesClefsEntierTriesSurDisque t;
    t.Ouvre(octets, 0);
    for (bool exclure : {false, true}) {
        // A new container for each pass keeps the pairs of the first from showing in the second.
        ConteneurPaireNoFormeNoMot c;
        // Searching from 1 upwards covers both keys: all four pairs are expected when flagged
        // meanings are kept, and meaning 1 of each word when they are excluded.
        RempliTableauNombreSens(t, eOperateurClef::kSuperieurOuEgal, 1, c, exclure);
        std::vector<std::pair<uint32_t, int>> v;
        for (uint64_t i = 0; i < c.Paires().Taille(); ++i)
            v.emplace_back(c.Paires()[i].noMot, c.Paires()[i].indice);
        EXPECT_EQ(v, exclure ? (std::vector<std::pair<uint32_t, int>>{{1, 1}, {2, 1}})
                             : (std::vector<std::pair<uint32_t, int>>{{1, 1}, {1, 2}, {2, 1}, {2, 2}}));
    }
}

TEST(DonneesClefsEntierTriesSurDisque, ADamagedListKeepsWhatWasUnitedBefore)
{
    nbk::TamponMemoire octets = TableDeMots({2, 4, 6});
    Octets o = OctetsDe(octets);
    // Four header bytes and three two-byte entries put the lists at offset 10; key 6 has position
    // 8, so its list begins at 18.
    o[18] = 0x00; // the list of key 6 starts with a zero Elias byte
    Memoire m(o);
    nbk::DonneesClefsEntierTriesSurDisque t;
    // Opening succeeds despite the damage, which shows up once the range reading reaches that
    // list.
    t.Ouvre(m.flux, 0);
    ConteneurPaireNoFormeNoMot c;
    // The range from 4 covers keys 4 and 6. Word 40 is united first, then the list of key 6
    // raises, and what was already added is not undone.
    EXPECT_THROW(RempliTableauNombre(t, eOperateurClef::kSuperieurOuEgal, 4, c), nbk::exceptions::Exception);
    ASSERT_EQ(c.Paires().Taille(), 1u);
    EXPECT_EQ(c.Paires()[0].noMot, 40u);
}

// ---- Word numbers by form number ----

// Three records: form 0 has words 7 and 300, form 1 none, form 2 word 70000;
// the block starts after two bytes of something else.
Octets BlocPetitsMots()
{
    // Records are numbered in the order they are added, so the empty one must be added too, or
    // word 70000 would move to form 1.
    nbk::EcrivainDonneesIndexeesParNo ecrivain;
    std::vector<uint32_t> const zero{7, 300}, un{}, deux{70000};
    ecrivain.AjouteInfos(zero);
    ecrivain.AjouteInfos(un);
    ecrivain.AjouteInfos(deux);
    nbk::TamponMemoire t;
    unsigned char const avant[2] = {0xAB, 0xCD};
    t.Mets(avant, 2);
    ecrivain.Ecris(t);
    return OctetsDe(t);
}

// Reads one record into a list that already holds 99, so an empty record must also clear what was
// there.
std::vector<uint32_t> Mots(DonneesPetitsMotsDicos const &d, int no)
{
    nbk::ListeT<uint32_t> l;
    l.Ajoute(99); // replaced
    d.DonneInfosPourNo(no, l);
    return std::vector<uint32_t>(l.begin(), l.end());
}

TEST(DonneesPetitsMotsDicos, WordsOfEachFormNumber)
{
    Memoire m(BlocPetitsMots());
    // The 2 is where the block starts, after the two foreign bytes; the total size checked below
    // does not count them.
    DonneesPetitsMotsDicos d(&m.flux, 2);
    EXPECT_EQ(d.DonneNombreInfo(), 3u);
    EXPECT_EQ(d.DonneTailleTotal(), m.octets.size() - 2);
    EXPECT_EQ(Mots(d, 0), (std::vector<uint32_t>{7, 300}));
    EXPECT_TRUE(Mots(d, 1).empty());
    EXPECT_EQ(Mots(d, 2), (std::vector<uint32_t>{70000}));
    // One below the first number, one above the last, and a large one: 1 << 30 times four bytes
    // would wrap to 0 in 32 bits, so the number itself has to be checked.
    for (int no : {-1, 3, 1 << 30}) {
        nbk::ListeT<uint32_t> l;
        EXPECT_THROW(d.DonneInfosPourNo(no, l), nbk::exceptions::IndexHorsBorne) << no;
    }
}

TEST(DonneesPetitsMotsDicos, CutAndDamagedBlocksRaise)
{
    // Cuts start at 2 because shorter ones would remove the foreign bytes rather than part of the
    // block; at 2 the block is empty.
    Octets const bon = BlocPetitsMots();
    // Every cut: refused when opened, or when the record that runs past the end
    // is read; never a read past the bytes.
    for (std::size_t n = 2; n < bon.size(); ++n) {
        SCOPED_TRACE(n);
        Memoire coupe(Octets(bon.begin(), bon.begin() + static_cast<std::ptrdiff_t>(n)));
        // Opening and the three reads share one try, since either may be what notices the cut.
        // Another kind of exception would escape and fail the test.
        try {
            DonneesPetitsMotsDicos d(&coupe.flux, 2);
            for (int no = 0; no < 3; ++no)
                Mots(d, no);
            ADD_FAILURE() << "a cut block was read whole";
        } catch (nbk::exceptions::Exception const &) {
        }
    }
    // The count of record 0 said huge, then 0 (a zero first Elias byte).
    std::size_t const compte = 2 + 13 + 3 * 1;
    // compte is 18: two foreign bytes, then the 16 block bytes that come before the count of
    // record 0.
    for (unsigned char octet : {0x7F, 0x00}) {
        // Each pass damages a new copy, so just one byte differs from the good block.
        Octets abime = bon;
        abime[compte] = octet;
        Memoire m(abime);
        // Opening is outside the expectation and must succeed: the damage lies inside one record
        // and is found when that record is read.
        DonneesPetitsMotsDicos d(&m.flux, 2);
        nbk::ListeT<uint32_t> l;
        EXPECT_THROW(d.DonneInfosPourNo(0, l), nbk::exceptions::Exception) << int(octet);
        EXPECT_EQ(Mots(d, 2), (std::vector<uint32_t>{70000})); // the others still read
    }
}

} // namespace
