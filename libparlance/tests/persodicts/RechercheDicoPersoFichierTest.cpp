// The store of a personal dictionary and its files: creation and identity on
// streams and paths, the bytes of a new file, every file version read from bytes
// written here by hand, every failure of the opening with its message, damaged,
// truncated and hostile files, the XML archive, and the pair save on disk
// (stale temporaries, symbolic links, a folder made read-only).

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/TableChaineSurDisque.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/EchangeDicoPerso.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/DicoPersoFixture.h"
#include "libparlance/tests/persodicts/EssaisDicoPerso.h"

namespace {

using rdico::RechercheDicoPerso;

nbk::ChaineN N(char16_t const *t)
{
    return nbk::ChaineN(t);
}

// UTF-8 text of a string, for comparing messages and printing them on failure.
std::string U8(nbk::ChaineN const &t)
{
    return to_string(UniChaine(t.Prete()));
}

// ---- Bytes written by hand ----
std::string U32(uint32_t v)
{
    // Little-endian, lowest byte first: 0x10000010 becomes 10 00 00 10.
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}
std::string U16(uint16_t v)
{
    // Same byte order as U32: 100 becomes 64 00.
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}
std::string U8o(uint8_t v)
{
    return std::string(1, static_cast<char>(v));
}
// A VarElias number below 16,512.
std::string Elias(uint32_t v)
{
    // Below 128 the number takes one byte with the top bit set: 2 becomes 82.
    if (v < 128)
        return U8o(static_cast<uint8_t>(0x80 | v));
    // From 128 up it takes two bytes, marked by 0x40 and offset by 128: 300 gives r = 172 and the
    // bytes 40 AC. The largest, 16,511, gives r = 16,383 and 7F FF; one more would run into the
    // marker bit.
    uint32_t const r = v - 128;
    return std::string{static_cast<char>(0x40 | (r >> 8)), static_cast<char>(r & 0xFF)};
}
std::string Texte(char const *utf8)
{
    // Texts are stored as UTF-8 closed by a zero byte. The byte is added explicitly because
    // building a string from a C text leaves it out.
    return std::string(utf8) + std::string(1, '\0');
}
std::string Magie()
{
    return "\x44\x50\xDD\xCC";
}
// An entry's own record: identifier, form, category, no inflection, trait or text.
std::string Fiche(uint32_t id, char const *forme, uint32_t categ)
{
    // The three zero counts at the end are one byte each, 80.
    return U32(id) + Texte(forme) + U32(categ) + Elias(0) + Elias(0) + Elias(0);
}
// The stored index of forms made by the library's writer.
std::string Index(std::vector<std::pair<char16_t const *, std::vector<unsigned>>> const &cles)
{
    // Identifiers are added just as they are given, without a check. The damaged cases rely on
    // this to name an unknown entry or the same one twice.
    nbk::TableChaine<nbk::ListeC<unsigned int>> index;
    for (auto const &[cle, ids] : cles) {
        nbk::ListeC<unsigned int> &l = index.TrouveOuInsere(N(cle));
        for (unsigned id : ids)
            l.Ajoute(id);
    }
    nbk::TamponMemoire t;
    nbk::Serialiseur<nbk::TableChaineNoyau>::Ecris(t, index);
    return essais::Octets(t);
}

// A current file of one word: header strings, flags, counter, both tables of one
// node, the index. The parts can be replaced to damage it.
struct Fichier {
    // The defaults make a file that opens. A test changes one part and calls Octets, so a refusal
    // can be put down to that part alone.
    std::string version = U32(RechercheDicoPerso::kVersionFichier);
    // Two strings, each after its number: 1 for the name, 0 for the identifier.
    std::string entete = Elias(2) + U16(1) + Texte("Essai") + U16(0) + Texte("9f0c55a2-1b7e-4d2e-8a57-2f4b6c1d0e3a");
    std::string drapeaux = U32(0);
    std::string compteur = U32(5);
    std::string formatFormes = U16(100);
    // One node: the count, the node's flags, the key 7, then the record, which repeats the
    // identifier 7 before its language byte 2 and its form.
    std::string formes = Elias(1) + U8o(0) + U32(7) + U32(7) + U8o(2) + Texte("avion") + U16(0) + U16(1);
    std::string formatEntrees = U16(100);
    // The same key 7 and language 2 as in formes, followed by the entry's full record. The two
    // tables and the index must agree on the word, and most of the damaged cases break this
    // agreement.
    std::string entrees = Elias(1) + U8o(0) + U32(7) + U8o(2) + Fiche(7, "avion", 1);
    std::string index = Index({{u"avion", {7}}});
    std::string Octets() const
    {
        // The order of the parts is the order of the format.
        return Magie() + version + entete + drapeaux + compteur + formatFormes + formes + formatEntrees + entrees +
               index;
    }
};

// Gives the tests fresh stores over one context and one factory, so that a test can write with one
// object and read back with another.
class Store : public ::testing::Test {
protected:
    Store() { rdico::StructuresDicosPerso::_ReinitialisePartage(); }
    ~Store() override { rdico::StructuresDicosPerso::_ReinitialisePartage(); }

    std::unique_ptr<RechercheDicoPerso> Dico()
    {
        return std::make_unique<RechercheDicoPerso>(contexte, fabrique);
    }
    // Opens bytes from a stream without output: nothing is written back.
    std::unique_ptr<RechercheDicoPerso> Ouvre(std::string const &octets, bool &ouvert, nbk::ChaineN &erreur)
    {
        // The object is returned even when the opening fails, so a test can check that it kept
        // nothing.
        auto d = Dico();
        rdico::FluxDicoPerso flux;
        flux.entreeBinaire = essais::Tampon(octets);
        ouvert = d->Ouvre(flux, &erreur);
        return d;
    }
    // Builds a noun in language 2 without saving it: the caller decides when, and whether the save
    // is meant to fail.
    std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> Mot(RechercheDicoPerso &d, char16_t const *forme,
                                                            std::vector<char16_t const *> flexions = {})
    {
        auto e = d.ConstruireNouveauMot(2, N(forme));
        e->_MetsCateg(1);
        uint8_t type = 1;
        for (char16_t const *f : flexions)
            e->AjouteFormeFlechie(rdico::InfoFormeFlechieDicoPerso(type++, N(f)));
        return e;
    }

    fixture::StDicoPersoFixture module;
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    std::shared_ptr<essais::FabriqueEssai> fabrique = std::make_shared<essais::FabriqueEssai>();
};

// ---- Creation and identity ----

TEST_F(Store, ANewDictionaryIsItsHeaderAndTwoEmptyTables)
{
    essais::Memoire m;
    auto d = Dico();
    essais::DelegueEssai delegue;
    // Set before Nouveau, so the notice sent by the creation is caught as well.
    d->MetsDelegue(&delegue);
    ASSERT_TRUE(d->Nouveau(m.Flux(), N(u"Mes mots")));
    EXPECT_EQ(delegue.Suite(), std::vector<std::string>{"enregistre"});

    // Name first, then the identifier: a random UUID in lower case.
    auto const &chaines = d->DonneChainesEntete();
    ASSERT_EQ(chaines.Taille(), 2u);
    EXPECT_EQ(chaines[0].first, 1);
    EXPECT_EQ(chaines[0].second, N(u"Mes mots"));
    EXPECT_EQ(chaines[1].first, 0);
    std::string const ident = U8(d->Ident());
    ASSERT_EQ(ident.size(), 36u);
    // The dashes fall after 8, 12, 16 and 20 digits, the usual layout of a UUID in 36 characters.
    for (std::size_t i = 0; i < ident.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(ident[i], '-');
        else
            EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(ident[i])) && !std::isupper(ident[i])) << ident;
    }
    EXPECT_EQ(d->NomComplet(), N(u"Mes mots"));
    EXPECT_EQ(d->Drapeaux(), 0u);
    EXPECT_EQ(d->CompteurFusion(), 0u);

    // The version is written as a number here, not taken from kVersionFichier, so a change of that
    // constant shows up as a failure. Each empty table is its format number 100 and a count of
    // zero. The identifier is random and has to be taken from the dictionary.
    std::string const attendu = Magie() + U32(0x10000010) + Elias(2) + U16(1) + Texte("Mes mots") + U16(0) +
                                Texte(ident.c_str()) + U32(0) + U32(0) + U16(100) + Elias(0) + U16(100) + Elias(0) +
                                Index({});
    EXPECT_EQ(essais::Octets(*m.binaire), attendu);
    // The archive is the XML exchange document of the dictionary.
    UniChaine nom;
    std::vector<rdico::EntreeEchangeDicoPerso> entrees;
    EXPECT_TRUE(rdico::LisXMLDicoPerso(UniChaine(essais::Octets(*m.xml).c_str(), UniChaine::kCodageUTF8), nom, entrees));
    EXPECT_EQ(nom, UniChaine(u"Mes mots"));
    EXPECT_TRUE(entrees.empty());

    // Read back: the same header and nothing else.
    auto lu = Dico();
    ASSERT_TRUE(lu->Ouvre(m.Flux()));
    EXPECT_EQ(lu->Ident(), d->Ident());
    EXPECT_EQ(lu->Nom(), N(u"Mes mots"));
    EXPECT_EQ(lu->NombreDeMots(), 0u);
    EXPECT_EQ(lu->VersionLue(), 0x10000010u);
}

TEST_F(Store, MagicNumberIsExactlyFourBytes)
{
    // The first four bytes are right and the fifth is extra: with length 5 the answer must be no,
    // not a match on the beginning.
    unsigned char const octets[5] = {0x44, 0x50, 0xDD, 0xCC, 0x00};
    unsigned char const autres[4] = {0x44, 0x50, 0xDD, 0xCD};
    EXPECT_TRUE(RechercheDicoPerso::EstNumeroMagiqueValide(octets, 4));
    EXPECT_FALSE(RechercheDicoPerso::EstNumeroMagiqueValide(octets, 3));
    EXPECT_FALSE(RechercheDicoPerso::EstNumeroMagiqueValide(octets, 5));
    EXPECT_FALSE(RechercheDicoPerso::EstNumeroMagiqueValide(autres, 4));
    EXPECT_FALSE(RechercheDicoPerso::EstNumeroMagiqueValide(nullptr, 4));
}

TEST_F(Store, WordsNameAndCompanySurviveTheRoundTrip)
{
    essais::Memoire m;
    auto d = Dico();
    ASSERT_TRUE(d->Nouveau(m.Flux(), N(u"Perso")));
    auto avion = Mot(*d, u"avion", {u"avion", u"avions"});
    auto oeuvre = Mot(*d, u"œuvre");
    // The characters & < > have a meaning in XML, so this text tests the escaping in the archive
    // as well as the binary.
    oeuvre->MetsChaineDuTrait(rdico::kTraitChaineDefinitionFR, N(u"Un travail & <autre>"));
    ASSERT_TRUE(d->EnregistrerMots(rdico::ListeEntreesDicoPerso{avion, oeuvre}));
    ASSERT_TRUE(d->MetsCompagnie(N(u"Brenmar"), false));
    d->MetsCompteurFusion(3);
    // Writes the company and the counter set just above, before the second object reads the file.
    ASSERT_TRUE(d->_Enregistre());

    auto lu = Dico();
    ASSERT_TRUE(lu->Ouvre(m.Flux()));
    EXPECT_EQ(lu->Compagnie(), N(u"Brenmar"));
    EXPECT_EQ(lu->CompteurFusion(), 3u);
    ASSERT_EQ(lu->NombreDeMots(), 2u);
    auto e = lu->InfoFormePourIdent(avion->Identificateur());
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->EquivalentSaufIdentificateur(*avion));
    // The index must lead from an inflected form back to its entry, not only from the entry's own
    // form.
    EXPECT_EQ(lu->IdentsPourForme(N(u"avions")), nbk::ListeC<unsigned int>{avion->Identificateur()});
    EXPECT_EQ(lu->InfoFormePourIdent(oeuvre->Identificateur())->ChaineDuTrait(rdico::kTraitChaineDefinitionFR),
              N(u"Un travail & <autre>"));
    // The archive holds both words, escaped.
    UniChaine nom;
    std::vector<rdico::EntreeEchangeDicoPerso> entrees;
    ASSERT_TRUE(rdico::LisXMLDicoPerso(UniChaine(essais::Octets(*m.xml).c_str(), UniChaine::kCodageUTF8), nom, entrees));
    ASSERT_EQ(entrees.size(), 2u);
    std::vector<UniChaine> formes{entrees[0].forme, entrees[1].forme};
    // The order of the entries in the archive is not relied on. By code unit, "a" comes before
    // "œ".
    std::sort(formes.begin(), formes.end(), [](UniChaine const &a, UniChaine const &b) { return a.Texte() < b.Texte(); });
    EXPECT_EQ(formes[0], UniChaine(u"avion"));
    EXPECT_EQ(formes[1], UniChaine(u"œuvre"));
}

TEST_F(Store, OpeningWithANewIdentifierKeepsTheFileUntilTheNextSave)
{
    essais::Memoire m;
    auto d = Dico();
    ASSERT_TRUE(d->Nouveau(m.Flux(), N(u"Perso")));
    std::string const avant = essais::Octets(*m.binaire);
    auto lu = Dico();
    rdico::FluxDicoPerso lecture;
    // Only the input stream is set, so the opening has nowhere to write.
    lecture.entreeBinaire = m.binaire;
    // The last argument asks for a new identifier.
    ASSERT_TRUE(lu->Ouvre(lecture, nullptr, false, true));
    EXPECT_NE(lu->Ident(), d->Ident());
    EXPECT_EQ(lu->Ident().Longueur(), 36u);
    EXPECT_EQ(essais::Octets(*m.binaire), avant);
    // The identity is read from the header alone.
    nbk::ChaineN ident;
    // The bytes still carry the old identifier, while lu already uses another one in memory.
    EXPECT_TRUE(RechercheDicoPerso::IdentDicoPourFlux(contexte, m.Flux(), &ident));
    EXPECT_EQ(ident, d->Ident());
    EXPECT_EQ(RechercheDicoPerso::DonneAttributNom(contexte, std::shared_ptr<nbk::FluxEntree>(m.binaire)),
              UniChaine(u"Perso"));
}

// ---- Versions ----

TEST_F(Store, EveryVersionIsRead)
{
    struct Cas {
        char const *nom;
        std::string octets;
        // The language expected after reading, not the byte in the file: the old files store 10
        // and 20, which must come back as 2 and 4.
        uint32_t langue;
        uint32_t drapeaux;
    };
    // Up to 0x10000000: name and identifier as two texts, one language byte for
    // the file, no flags, no language per record.
    std::string const ancien = Magie() + U32(0x10000000) + Texte("Ancien") +
                               Texte("11111111-2222-3333-4444-555555555555") + U8o(10) + U32(9) + U16(100) +
                               Elias(1) + U8o(0) + U32(7) + U32(7) + Texte("avion") + U16(2) + U16(1) + U16(100) +
                               Elias(1) + U8o(0) + U32(7) + Fiche(7, "avion", 1) + Index({{u"avion", {7}}});
    // Up to 0x1000000F: the header strings and flags, still one language byte.
    std::string const moyen = Magie() + U32(0x1000000F) + Elias(2) + U16(1) + Texte("Moyen") + U16(0) +
                              Texte("11111111-2222-3333-4444-555555555555") + U8o(20) + U32(1) + U32(9) + U16(100) +
                              Elias(1) + U8o(0) + U32(7) + U32(7) + Texte("avion") + U16(2) + U16(1) + U16(100) +
                              Elias(1) + U8o(0) + U32(7) + Fiche(7, "avion", 1) + Index({{u"avion", {7}}});
    Cas const cas[] = {
        {"0x10000000", ancien, 2, 0},
        {"0x1000000F", moyen, 4, 1},
        {"0x10000010", Fichier().Octets(), 2, 0},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        bool ouvert = false;
        nbk::ChaineN erreur;
        // The word must have the same language in both tables, although the two older versions
        // state it once for the whole file.
        auto d = Ouvre(c.octets, ouvert, erreur);
        ASSERT_TRUE(ouvert) << U8(erreur);
        EXPECT_EQ(d->Ident().Longueur(), 36u);
        ASSERT_EQ(d->NombreDeMots(), 1u);
        EXPECT_EQ(d->InfoFormePourIdent(7)->Langue(), c.langue);
        EXPECT_EQ(d->DonneInfoFormeDicoPerso(7)->Langue(), c.langue);
        EXPECT_EQ(d->DonneInfoFormeDicoPerso(7)->Forme(), N(u"avion"));
        // The version check ran: the old states are recomputed, and the alert
        // bit tells whether one changed.
        EXPECT_EQ(d->DonneInfoFormeDicoPerso(7)->Etat(), 0);
        // The alert bit depends on the version check, so it is masked out of what was read. Bit 0
        // is masked out of the expected value too, which turns the 1 of the second case into 0.
        EXPECT_EQ(d->Drapeaux() & ~RechercheDicoPerso::kDrapeauAlerteMotsModifies, c.drapeaux & ~1u);
        // The name is a C pointer, so it is compared through std::string to compare the text. The
        // current file is built with counter 5, the two older ones with 9.
        EXPECT_EQ(d->CompteurFusion(), c.nom == std::string("0x10000010") ? 5u : 9u);
    }
    // The header order of the oldest version: identifier, then name.
    bool ouvert = false;
    nbk::ChaineN erreur;
    auto d = Ouvre(ancien, ouvert, erreur);
    ASSERT_TRUE(ouvert);
    // The file itself has the name first, yet the list must start with the identifier, number 0. A
    // newly created dictionary has them the other way round.
    EXPECT_EQ(d->DonneChainesEntete()[0].first, 0);
    EXPECT_EQ(d->Nom(), N(u"Ancien"));
}

TEST_F(Store, AnOldFileIsWrittenInTheCurrentVersion)
{
    Fichier f;
    f.version = U32(0x1000000F);
    // This version keeps one language byte for the file, just before the flags. Both go into this
    // part because Octets joins the parts without anything between them.
    f.drapeaux = U8o(10) + U32(0);
    // Same record as the default but without the language byte, which this version does not store
    // per record.
    f.formes = Elias(1) + U8o(0) + U32(7) + U32(7) + Texte("avion") + U16(0) + U16(1);
    f.entrees = Elias(1) + U8o(0) + U32(7) + Fiche(7, "avion", 1);
    essais::Memoire m;
    // The same memory is both input and output, so the file can be rewritten by its own opening.
    m.binaire = essais::Tampon(f.Octets());
    auto d = Dico();
    ASSERT_TRUE(d->Ouvre(m.Flux()));
    // The version check wrote it back.
    std::string const ecrit = essais::Octets(*m.binaire);
    // The version follows the four bytes of the magic number.
    EXPECT_EQ(ecrit.substr(4, 4), U32(0x10000010));
    auto lu = Dico();
    ASSERT_TRUE(lu->Ouvre(m.Flux()));
    EXPECT_EQ(lu->VersionLue(), 0x10000010u);
    EXPECT_EQ(lu->InfoFormePourIdent(7)->Forme(), N(u"avion"));
}

// ---- Failures of the opening ----

TEST_F(Store, EachFailureOfTheOpeningHasItsMessage)
{
    // The prefix shared by the failures met while reading the content. The space before the colon
    // is a no-break space.
    std::string const generique = "Une erreur est survenue\u00A0: ";
    struct Cas {
        char const *nom;
        std::string octets;
        std::string message; // exact, or the start when it ends with ": "
    };
    Fichier format;
    format.formatEntrees = U16(99);
    Fichier compte;
    // Announces two nodes where one follows. The count is a single byte, so substr(1) removes just
    // that.
    compte.formes = Elias(2) + compte.formes.substr(1);
    Fichier desordre;
    // Root 7 with a left child 9: keys out of order.
    desordre.formes = Elias(2) + U8o(2) + U8o(1) + U32(9) + U32(9) + U8o(2) + Texte("avion") + U16(0) + U16(1) +
                      U32(7) + U32(7) + U8o(2) + Texte("avion") + U16(0) + U16(1);
    Fichier enorme;
    // This part is nothing but a count spread over nine bytes, with no node after it. It must end
    // in an error message, not in an attempt to read or reserve that many nodes.
    enorme.formes = std::string{'\x01', '\x7F', '\x7F', '\x7F', '\x7F', '\x7F', '\x7F', '\x7F', '\x7F'};
    Fichier indexAutre;
    // The index leads from "bateau" to entry 7, which has no such form.
    indexAutre.index = Index({{u"avion", {7}}, {u"bateau", {7}}});
    Fichier indexInconnu;
    // Entry 8 is in neither table.
    indexInconnu.index = Index({{u"avion", {7, 8}}});
    Fichier indexManque;
    // The word is in both tables but could not be found by its form.
    indexManque.index = Index({});
    Fichier indexDouble;
    indexDouble.index = Index({{u"avion", {7, 7}}});
    Fichier indexAbime;
    // The last three bytes are overwritten and the length kept, so the damage is in the content
    // and not a cut.
    indexAbime.index = indexAbime.index.substr(0, indexAbime.index.size() - 3) + "\xFF\xFF\xFF";
    Fichier sansEntree;
    // The table of forms still has word 7, while the only full entry is 8. That entry is sound in
    // itself; only the comparison of the tables shows the problem.
    sansEntree.entrees = Elias(1) + U8o(0) + U32(8) + U8o(2) + Fiche(8, "avion", 1);
    Fichier cleAutre;
    // The node is filed under key 7 but its record says 8.
    cleAutre.entrees = Elias(1) + U8o(0) + U32(7) + U8o(2) + Fiche(8, "avion", 1);
    Fichier couleur;
    // substr(2) drops the count and the flags, which are one byte each, so only the flags change.
    couleur.formes = Elias(1) + U8o(0x10) + couleur.formes.substr(2);
    Cas const cas[] = {
        {"wrong magic", "ABCD" + Fichier().Octets().substr(4), "Format inconnu pour le dictionnaire"},
        {"too short for the magic", "\x44\x50", "Format inconnu pour le dictionnaire"},
        {"too recent", Magie() + U32(0x10000011) + "garbage", "Format trop récent pour le dictionnaire"},
        {"unknown table format", format.Octets(), generique + "Version non gérée"},
        {"count above the nodes", compte.Octets(), generique},
        {"keys out of order", desordre.Octets(), generique},
        {"huge count", enorme.Octets(), generique},
        {"index with a form no entry has", indexAutre.Octets(), generique},
        {"index naming an unknown entry", indexInconnu.Octets(), generique},
        {"index missing a form", indexManque.Octets(), generique},
        {"index naming an entry twice", indexDouble.Octets(), generique},
        {"damaged index", indexAbime.Octets(), generique},
        {"a word without its entry", sansEntree.Octets(), generique},
        {"an entry under another key", cleAutre.Octets(), generique},
        {"unknown node flags", couleur.Octets(), generique},
        {"header cut", Magie() + U32(0x10000010) + Elias(3), generique},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Starts at the value the test does not want, so the check below cannot pass by accident.
        bool ouvert = true;
        nbk::ChaineN erreur;
        auto d = Ouvre(c.octets, ouvert, erreur);
        EXPECT_FALSE(ouvert);
        std::string const texte = U8(erreur);
        // Three ways to compare: the bare prefix accepts any detail after it, a longer generic
        // message is looked for by the part after the prefix, and the messages on the format must
        // match in full.
        if (c.message == generique)
            EXPECT_EQ(texte.rfind(generique, 0), 0u) << texte;
        else if (c.message.rfind(generique, 0) == 0)
            EXPECT_NE(texte.find(c.message.substr(generique.size())), std::string::npos) << texte;
        else
            EXPECT_EQ(texte, c.message);
        // Nothing half read is kept.
        EXPECT_EQ(d->NombreDeMots(), 0u);
    }
}

TEST_F(Store, OpeningWithoutAFileOrAStream)
{
    QTemporaryDir dossier;
    // The folder exists and the file does not, so the message is about the file.
    UniChemin const chemin(dossier.filePath("absent.atq"));
    auto d = Dico();
    nbk::ChaineN erreur;
    EXPECT_FALSE(d->Ouvre(chemin, UniChemin(dossier.filePath("absent.xml")), &erreur));
    EXPECT_EQ(U8(erreur), "Le fichier «\u00A0" + to_string(chemin) + "\u00A0» est introuvable");
    EXPECT_FALSE(RechercheDicoPerso::IdentDicoPourChemin(contexte, chemin, nullptr));
    EXPECT_TRUE(RechercheDicoPerso::DonneAttributNom(contexte, chemin).EstVide());

    // With no stream at all the opening fails without a message. The marker text shows that the
    // caller's string is left as it was.
    nbk::ChaineN intacte(u"intacte");
    EXPECT_FALSE(d->Ouvre(rdico::FluxDicoPerso(), &intacte));
    EXPECT_EQ(intacte, N(u"intacte"));
    // The same empty streams do give a message here, unlike the opening just above.
    EXPECT_FALSE(RechercheDicoPerso::IdentDicoPourFlux(contexte, rdico::FluxDicoPerso(), nullptr, &erreur));
    EXPECT_EQ(U8(erreur), "Impossible d’ouvrir le dictionnaire");
}

// ---- Damaged files ----

// A dictionary of n words of real forms, some with inflected forms, written to memory.
std::string DicoReel(Store &, RechercheDicoPerso &d, int n)
{
    essais::Memoire m;
    EXPECT_TRUE(d.Nouveau(m.Flux(), N(u"Réel")));
    static char16_t const *const racines[] = {u"abricot", u"bateau", u"cerise", u"dé", u"éléphant", u"forêt",
                                              u"garçon", u"hibou", u"île", u"jouet", u"kiwi", u"lœss"};
    rdico::ListeEntreesDicoPerso mots;
    for (int i = 0; i < n; ++i) {
        // The root changes with every word, the next letter every 12 words and the last one every
        // 312, so forms repeat only after 8,112 words. Word 315 has root 3, then 26 % 26 = 0 and
        // 315 / 312 = 1: "déab".
        std::u16string forme = std::u16string(racines[i % 12]) + std::u16string(1, char16_t(u'a' + (i / 12) % 26)) +
                               std::u16string(1, char16_t(u'a' + (i / 312) % 26));
        auto e = d.ConstruireNouveauMot(2, nbk::ChaineN(std::u16string_view(forme)));
        e->_MetsCateg(i % 2 == 0 ? 1 : 3);
        // One word in three has inflections, so the file holds both kinds of record: seven of the
        // twenty words in the small file.
        if (i % 3 == 0) {
            e->AjouteFormeFlechie(rdico::InfoFormeFlechieDicoPerso(1, nbk::ChaineN(std::u16string_view(forme))));
            e->AjouteFormeFlechie(
                rdico::InfoFormeFlechieDicoPerso(2, nbk::ChaineN(std::u16string_view(forme + u"s"))));
        }
        mots.Ajoute(e);
    }
    // The words are saved inside a block operation, and the bytes are taken only after it has
    // ended.
    d.DebuteOperationEnBloc();
    EXPECT_TRUE(d.EnregistrerMots(mots));
    EXPECT_TRUE(d.TermineOperationEnBloc());
    return essais::Octets(*m.binaire);
}

TEST_F(Store, EveryCutAndEveryFlippedByteOfASmallFileIsRefusedOrReadWhole)
{
    auto source = Dico();
    std::string const octets = DicoReel(*this, *source, 20);
    // Stops one byte short of the full length, which is the valid file. A cut at 0 is an empty
    // file and must be refused like the others.
    for (std::size_t n = 0; n < octets.size(); ++n) {
        bool ouvert = true;
        nbk::ChaineN erreur;
        Ouvre(octets.substr(0, n), ouvert, erreur);
        ASSERT_FALSE(ouvert) << "cut at " << n;
        ASSERT_FALSE(erreur.EstVide()) << "cut at " << n;
    }
    for (std::size_t i = 0; i < octets.size(); ++i) {
        // One low bit, the top bit and the whole byte. The top bit is the one that marks a
        // one-byte count in Elias, so flipping it changes how the bytes after it are read.
        for (unsigned char masque : {0x01, 0x80, 0xFF}) {
            std::string abime = octets;
            abime[i] = static_cast<char>(abime[i] ^ masque);
            bool ouvert = false;
            nbk::ChaineN erreur;
            auto d = Ouvre(abime, ouvert, erreur);
            // A changed byte in a text may still make a valid dictionary: then
            // every word has its entry and is found under its forms.
            if (ouvert) {
                // An opened file may hold other words than the original, so the check is on its
                // consistency: each form that is not empty must lead back to its entry through the
                // index.
                for (auto const &e : d->DonneToutesLesEntrees())
                    for (nbk::ChaineN const &f : e->ToutesLesFormes())
                        ASSERT_TRUE(f.EstVide() || d->IdentsPourForme(f).Contient(e->Identificateur()))
                            << "flip at " << i;
            } else {
                // A refusal must come with a message.
                ASSERT_FALSE(erreur.EstVide());
            }
        }
    }
}

TEST_F(Store, CutsAndFlipsAcrossARealTwoThousandWordFile)
{
    auto source = Dico();
    std::string const octets = DicoReel(*this, *source, 2000);
    ASSERT_EQ(source->NombreDeMots(), 2000u);
    // Every byte of the header and the first records, then cuts spread over the
    // whole file; flips at spread positions. (Every byte of a file this size
    // under the sanitizers would take the test an hour: the small file above is
    // cut at every byte.)
    std::vector<std::size_t> positions;
    for (std::size_t n = 0; n < std::min<std::size_t>(2048, octets.size()); ++n)
        positions.push_back(n);
    // The step gives at most 150 cuts, whatever the size: a file of 90,000 bytes is cut every 601
    // bytes. The added 1 keeps the step above zero.
    for (std::size_t n = 2048; n < octets.size(); n += octets.size() / 150 + 1)
        positions.push_back(n);
    // The shortest possible damage, one byte missing at the end.
    positions.push_back(octets.size() - 1);
    for (std::size_t n : positions) {
        bool ouvert = true;
        nbk::ChaineN erreur;
        Ouvre(octets.substr(0, n), ouvert, erreur);
        ASSERT_FALSE(ouvert) << "cut at " << n;
    }
    // A fixed seed, so a failing flip comes back on the next run.
    std::mt19937 alea(2026);
    for (int k = 0; k < 200; ++k) {
        std::size_t const i = alea() % octets.size();
        std::string abime = octets;
        // The mask goes from 1 to 255. Zero is left out because it would not change the byte.
        abime[i] = static_cast<char>(abime[i] ^ (1 + alea() % 255));
        bool ouvert = false;
        nbk::ChaineN erreur;
        auto d = Ouvre(abime, ouvert, erreur);
        // Both outcomes are accepted. If the file opens, the count of words must agree with the
        // entries it lists.
        if (ouvert) {
            EXPECT_EQ(d->NombreDeMots(), d->DonneToutesLesEntrees().Taille());
        }
    }
    bool ouvert = false;
    nbk::ChaineN erreur;
    // The untouched bytes open, which shows that the cuts were refused for the damage and not for
    // something in the file itself.
    auto d = Ouvre(octets, ouvert, erreur);
    ASSERT_TRUE(ouvert);
    EXPECT_EQ(d->NombreDeMots(), 2000u);
}

// ---- On disk ----

class StoreSurDisque : public Store {
protected:
    UniChemin Chemin(char const *nom) const { return UniChemin(dossier.filePath(nom)); }
    static std::string Lis(UniChemin const &c)
    {
        // A file that cannot be opened reads as empty text.
        std::ifstream f(to_string(c), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    std::vector<std::string> Fichiers() const
    {
        std::vector<std::string> noms;
        for (auto const &e : std::filesystem::directory_iterator(dossier.path().toStdString()))
            noms.push_back(e.path().filename().string());
        // A directory is listed in no particular order. Sorted, the hidden names come first, as
        // the dot is below the letters.
        std::sort(noms.begin(), noms.end());
        return noms;
    }

    QTemporaryDir dossier;
};

TEST_F(StoreSurDisque, SavesReplaceBothFilesAndLeaveNoTemporary)
{
    auto d = Dico();
    ASSERT_TRUE(d->Nouveau(Chemin("perso.atq"), Chemin("perso.xml"), N(u"Perso")));
    ASSERT_TRUE(d->EnregistrerMot(Mot(*d, u"avion")));
    EXPECT_EQ(Fichiers(), (std::vector<std::string>{"perso.atq", "perso.xml"}));
    // For a dictionary opened by path this is the file name, where one on streams gives the
    // dictionary's own name.
    EXPECT_EQ(d->NomComplet(), N(u"perso.atq"));

    // A crash between writes leaves temporaries; the next opening removes those
    // of its own names only.
    std::ofstream(to_string(Chemin(".perso.atq.tmpAb12Cd"))) << "reste";
    std::ofstream(to_string(Chemin(".perso.xml.tmpXyZ789"))) << "reste";
    // Has the shape of a temporary but belongs to another dictionary, perhaps one being saved at
    // this moment, so it must stay.
    std::ofstream(to_string(Chemin(".autre.atq.tmpAb12Cd"))) << "autre";
    auto lu = Dico();
    // Both paths are given, since the leftovers of the binary and of the archive are recognised by
    // their own file names.
    ASSERT_TRUE(lu->Ouvre(Chemin("perso.atq"), Chemin("perso.xml")));
    EXPECT_EQ(lu->NombreDeMots(), 1u);
    EXPECT_EQ(Fichiers(), (std::vector<std::string>{".autre.atq.tmpAb12Cd", "perso.atq", "perso.xml"}));
    nbk::ChaineN ident;
    EXPECT_TRUE(RechercheDicoPerso::IdentDicoPourChemin(contexte, Chemin("perso.atq"), &ident));
    EXPECT_EQ(ident, d->Ident());
    EXPECT_EQ(RechercheDicoPerso::DonneAttributNom(contexte, Chemin("perso.atq")), UniChaine(u"Perso"));
}

TEST_F(StoreSurDisque, ASymbolicLinkIsFollowed)
{
    std::filesystem::create_directory(dossier.filePath("vrai").toStdString());
    auto d = Dico();
    ASSERT_TRUE(d->Nouveau(Chemin("vrai/perso.atq"), Chemin("vrai/perso.xml"), N(u"Perso")));
    // The target is relative to the folder of the link, not to the current directory.
    std::filesystem::create_symlink("vrai/perso.atq", dossier.filePath("lien.atq").toStdString());
    auto l = Dico();
    ASSERT_TRUE(l->Ouvre(Chemin("lien.atq"), Chemin("vrai/perso.xml")));
    ASSERT_TRUE(l->EnregistrerMot(Mot(*l, u"avion")));
    // Renaming a temporary onto the link's own path would put a plain file in its place and leave
    // the real dictionary without the new word.
    EXPECT_TRUE(std::filesystem::is_symlink(dossier.filePath("lien.atq").toStdString()));
    auto v = Dico();
    ASSERT_TRUE(v->Ouvre(Chemin("vrai/perso.atq"), Chemin("vrai/perso.xml")));
    // The word was saved through the link and is read here through the real path.
    EXPECT_EQ(v->NombreDeMots(), 1u);
}

TEST_F(StoreSurDisque, AFailedSaveAnswersFalseAndChangesNothing)
{
    // Mode bits do not stop root, so the saves below would succeed.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    auto d = Dico();
    ASSERT_TRUE(d->Nouveau(Chemin("perso.atq"), Chemin("perso.xml"), N(u"Perso")));
    auto avion = Mot(*d, u"avion");
    ASSERT_TRUE(d->EnregistrerMot(avion));
    std::string const binaire = Lis(Chemin("perso.atq"));
    std::string const xml = Lis(Chemin("perso.xml"));
    essais::DelegueEssai delegue;
    // Attached after the first successful save, so a notice received from here on would come from
    // one of the failed operations.
    d->MetsDelegue(&delegue);

    ::chmod(dossier.path().toLocal8Bit().constData(), 0555);
    nbk::ChaineN erreur;
    auto bateau = Mot(*d, u"bateau");
    // No temporary can be created in the folder, so the save fails before either file is touched.
    EXPECT_FALSE(d->EnregistrerMot(bateau, &erreur));
    std::string const texte = U8(erreur);
    EXPECT_EQ(texte.rfind("Impossible d’enregistrer le dictionnaire personnel «\u00A0", 0), 0u) << texte;
    EXPECT_NE(texte.find("perso.atq"), std::string::npos);
    // Undone in memory, no notice sent, both files as they were.
    EXPECT_EQ(d->NombreDeMots(), 1u);
    // The entry must be as it was before the attempt, since the same object is saved again further
    // down.
    EXPECT_TRUE(bateau->EstNouveau());
    EXPECT_TRUE(d->IdentsPourForme(N(u"bateau")).Taille() == 0);
    EXPECT_FALSE(d->SupprimerMot(avion, &erreur));
    EXPECT_EQ(d->NombreDeMots(), 1u);
    // The failed removal has to restore the index as well as the entry.
    EXPECT_EQ(d->IdentsPourForme(N(u"avion")).Taille(), 1u);
    EXPECT_FALSE(d->MetsNom(N(u"Autre"), false, &erreur));
    EXPECT_TRUE(delegue.recues.empty());
    EXPECT_EQ(Lis(Chemin("perso.atq")), binaire);
    EXPECT_EQ(Lis(Chemin("perso.xml")), xml);

    // A file made read-only in a writable folder is not replaced either.
    ::chmod(dossier.path().toLocal8Bit().constData(), 0755);
    ::chmod(to_string(Chemin("perso.atq")).c_str(), 0444);
    // A rename needs write access to the folder only and would go through over a read-only file,
    // so this refusal has to come from a look at the file's own mode.
    EXPECT_FALSE(d->EnregistrerMot(bateau, &erreur));
    EXPECT_EQ(Lis(Chemin("perso.atq")), binaire);
    ::chmod(to_string(Chemin("perso.atq")).c_str(), 0644);
    // The same entry, refused twice, is accepted once the mode allows it.
    EXPECT_TRUE(d->EnregistrerMot(bateau, &erreur));
    EXPECT_EQ(Fichiers(), (std::vector<std::string>{"perso.atq", "perso.xml"}));

    // A dictionary opened read only writes nothing.
    d->MetsLectureSeule(true);
    EXPECT_FALSE(d->EnregistrerMot(Mot(*d, u"cerise"), &erreur));
    // The two words are avion and bateau; cerise must not stay in memory after the refusal.
    EXPECT_EQ(d->NombreDeMots(), 2u);
}

TEST_F(StoreSurDisque, AFolderRemovedUnderTheDictionary)
{
    std::filesystem::create_directory(dossier.filePath("sous").toStdString());
    auto d = Dico();
    ASSERT_TRUE(d->Nouveau(Chemin("sous/perso.atq"), Chemin("sous/perso.xml"), N(u"Perso")));
    // The paths kept by the dictionary now lead nowhere, while the object is still open.
    std::filesystem::remove_all(dossier.filePath("sous").toStdString());
    nbk::ChaineN erreur;
    EXPECT_FALSE(d->EnregistrerMot(Mot(*d, u"avion"), &erreur));
    EXPECT_FALSE(erreur.EstVide());
    // The word is taken back out of memory, as after any other failed save.
    EXPECT_EQ(d->NombreDeMots(), 0u);
}

TEST_F(StoreSurDisque, AFileOverTheSizeLimitIsRefusedUnread)
{
    std::string const chemin = to_string(Chemin("gros.atq"));
    {
        std::ofstream f(chemin, std::ios::binary);
        // The magic number and the current version are right, so the file is not refused for its
        // format. The block closes the stream before the size is changed.
        f << Fichier().Octets().substr(0, 8);
    }
    // One byte above the limit. The added part reads as zeros and need not be written here.
    std::filesystem::resize_file(chemin, RechercheDicoPerso::kTailleMaxFichier + 1);
    auto d = Dico();
    nbk::ChaineN erreur;
    EXPECT_FALSE(d->Ouvre(Chemin("gros.atq"), Chemin("gros.xml"), &erreur));
    EXPECT_NE(U8(erreur).find("trop grand"), std::string::npos) << U8(erreur);
}

} // namespace
