// The definitions records: stored forms (hand-made bytes, round trips, damaged
// records), the flattening of a word's definitions, and the 3-byte addresses.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CodeHuffmanCalcul.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/readers/DonneesDefinitionsML.h"
#include "libparlance/tests/definitions/EnregistrementsEnMemoire.h"
#include "modules/common/multilingue/DefinitionsCommun.h"
#include "modules/common/multilingue/SourceDefinitions.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace {

using namespace essai_definitions;
using nbk::exceptions::ErreurDeserialisation;
using Octets = std::vector<uint8_t>;

// Copies the whole buffer whatever the current position: the round trip calls it after reading to
// the end and still needs all the bytes.
Octets OctetsDe(nbk::TamponMemoire const &t)
{
    return Octets(t.PreteDonneesBrutes(), t.PreteDonneesBrutes() + t.Taille());
}


// A definition whose own part is its formulations, heritage entries and links.
class Def : public StructureDefML {
public:
    // Writer and reader must use matching codes: the round trip writes with one Def and decodes
    // with another, and both get theirs here.
    nbk::CodeHuffmanUniChaine &DonneCode() const override { return Code(); }
    // Null, the default, means that no characters are counted; the round trip sets a counter to
    // check that writing feeds it.
    nbk::CodeHuffmanCalculUniChaine *DonneCalculCode() const override { return calcul; }
    // Each list is a count followed by its elements, with no tag between lists. LisPropre must
    // read the three in this same order, or the elements of one would be taken for the count of
    // the next.
    void EcrisPropre(nbk::FluxSortie &flux) const override
    {
        nbk::SerialiseurVarElias::Ecris(flux, Formulations.Taille());
        for (auto const &f : Formulations)
            f->Ecris(flux);
        nbk::SerialiseurVarElias::Ecris(flux, PatrimoinesEncyclopediques.Taille());
        for (auto const &p : PatrimoinesEncyclopediques)
            p->Ecris(flux);
        nbk::SerialiseurVarElias::Ecris(flux, LiensPatrimoines.Taille());
        for (auto const &l : LiensPatrimoines)
            l->Ecris(flux);
    }
    // Appends without clearing the lists, so it needs a fresh object. An element is added only
    // after its own Lis returns: if the stream runs out and throws, no half-read element is left
    // in a list.
    void LisPropre(nbk::FluxEntree &flux) override
    {
        uint64_t n = 0;
        nbk::SerialiseurVarElias::Lis(flux, &n);
        for (uint64_t i = 0; i < n; ++i) {
            auto f = std::make_shared<ChMarques>();
            f->Lis(flux);
            Formulations.Ajoute(f);
        }
        nbk::SerialiseurVarElias::Lis(flux, &n);
        for (uint64_t i = 0; i < n; ++i) {
            auto p = std::make_shared<Patrimoine>();
            p->Lis(flux);
            PatrimoinesEncyclopediques.Ajoute(p);
        }
        nbk::SerialiseurVarElias::Lis(flux, &n);
        for (uint64_t i = 0; i < n; ++i) {
            auto l = std::make_shared<Lien>();
            l->Lis(flux);
            LiensPatrimoines.Ajoute(l);
        }
    }
    // Borrowed, never deleted here: the counter must stay alive while this definition is being
    // written.
    nbk::CodeHuffmanCalculUniChaine *calcul = nullptr;
};

class SensLoc : public StructureSensLocML {
public:
    // Forwards unchanged to the base; the public override lets a test write a locution sense on
    // its own.
    uint64_t Ecris(nbk::FluxSortie &flux) const override { return StructureSensLocML::Ecris(flux); }
};

// A reader of definitions held in memory, over any file.
class Donnees : public DonneesDefinitionsML {
public:
    explicit Donnees(UniChemin const &chemin) : DonneesDefinitionsML(chemin) {}
    // Not needed for the flattening tests, which start from a word or definition already in hand
    // and look up definitions only.
    std::shared_ptr<StructureDefsMotML> DonneStructureDefsMot(unsigned) override { return nullptr; }
    // Counts each request, misses included, so the cycle test can show that no key is read twice.
    // An unknown key gives null, which the walk has to skip.
    std::shared_ptr<StructureDefML> DonneStructureDef(uint64_t cle) override
    {
        ++nbLectures;
        auto const trouve = defs.find(cle);
        return trouve != defs.end() ? trouve->second : nullptr;
    }
    // The sub-definitions are keys, not pointers, so they may name definitions added later, never
    // added, or this one itself. Adding a key again replaces the earlier definition.
    std::shared_ptr<Def> Ajoute(uint64_t cle, char const *texte, std::vector<uint64_t> sous = {})
    {
        auto d = std::make_shared<Def>();
        d->Texte = N(texte);
        for (uint64_t s : sous)
            d->IdsSousDefinitions.Ajoute(s);
        defs[cle] = d;
        return d;
    }
    std::map<uint64_t, std::shared_ptr<StructureDefML>> defs;
    int nbLectures = 0;
};

class DonneesDefinitions : public testing::Test {
protected:
    void SetUp() override
    {
        QFile f(dossier.filePath(QStringLiteral("defs.psi")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One byte keeps the file from being empty. Its content does not matter, since Donnees
        // overrides both look-ups.
        f.write("x", 1);
        f.close();
        donnees = std::make_unique<Donnees>(UniChemin(UniChaine(f.fileName())));
    }
    // Keeps order and repeats, so comparing the result checks the order of the walk and also that
    // nothing comes twice.
    std::vector<nbk::ChaineN> Textes(ListeDefinitionsML const &liste)
    {
        std::vector<nbk::ChaineN> t;
        for (auto const &d : liste)
            t.push_back(d->Texte);
        return t;
    }
    // Declared before the reader, so destroyed after it: the file is released before the folder is
    // removed.
    QTemporaryDir dossier;
    std::unique_ptr<Donnees> donnees;
};

TEST_F(DonneesDefinitions, FlatteningDepthFirst)
{
    donnees->Ajoute(1, "a", {11});
    donnees->Ajoute(11, "aun");
    donnees->Ajoute(2, "b");
    donnees->Ajoute(3, "c", {1});
    donnees->Ajoute(4, "d");
    // The root is not part of its own result: keys 1 and 2 give "a", then its sub-definition
    // "aun", and only then "b".
    Def racine;
    racine.IdsSousDefinitions = {1, 2};
    EXPECT_EQ(Textes(racine.DonneDefinitions(*donnees)), (std::vector<nbk::ChaineN>{N("a"), N("aun"), N("b")}));

    DefsMot vide;
    EXPECT_FALSE(vide.AContenu());
    EXPECT_TRUE(vide.DonneDefinitions(*donnees).empty());

    DefsMot mot;
    auto ss = std::make_shared<SuperSens>();
    ss->IdsDefinitions = {3};
    auto sectionCachee = std::make_shared<Section>();
    sectionCachee->IdsDefinitions = {4};
    ss->Sections.Ajoute(sectionCachee); // a super-sense's sections are not visited
    mot.SuperSens.Ajoute(ss);
    auto section = std::make_shared<Section>();
    section->IdsDefinitions = {2};
    mot.Sections.Ajoute(section);
    // Super-senses come first: key 3 gives "c", which brings in "a" and "aun". The section then
    // gives "b". Of the word's own keys, 11 has already been met and 99 does not exist, so neither
    // adds anything.
    mot.IdsDefinitions = {11, 99};
    EXPECT_TRUE(mot.AContenu());
    EXPECT_EQ(Textes(mot.DonneDefinitions(*donnees)),
              (std::vector<nbk::ChaineN>{N("c"), N("a"), N("aun"), N("b")}));
    // The keys already met are remembered for one call only: "b" comes back here although the call
    // before returned it.
    EXPECT_EQ(Textes(section->DonneDefinitions(*donnees)), (std::vector<nbk::ChaineN>{N("b")}));
    EXPECT_EQ(Textes(ss->DonneDefinitions(*donnees)), (std::vector<nbk::ChaineN>{N("c"), N("a"), N("aun")}));
}

TEST_F(DonneesDefinitions, CyclesInTheKeysEnd)
{
    donnees->Ajoute(1, "a", {2});
    donnees->Ajoute(2, "b", {1, 2});
    Def racine;
    racine.IdsSousDefinitions = {1};
    EXPECT_EQ(Textes(racine.DonneDefinitions(*donnees)), (std::vector<nbk::ChaineN>{N("a"), N("b")}));
    // Key 2 names both 1 and itself, yet two reads must be enough. A key therefore has to be
    // checked against those already met before it is looked up, not after.
    EXPECT_LE(donnees->nbLectures, 2);
}

// A chain of sub-definitions as long as a large file can hold is flattened in
// order without running out of stack (the walk once recursed once per level).
TEST_F(DonneesDefinitions, LongChainsOfSubDefinitions)
{
    constexpr uint64_t kLongueur = 300000;
    // Each definition names the next key. The last one names 300001, which is never added, so the
    // chain ends on a missing key; the sister takes 300002 to leave that gap.
    for (uint64_t cle = 1; cle <= kLongueur; ++cle)
        donnees->Ajoute(cle, cle == kLongueur ? "fin" : "a", {cle + 1});
    donnees->Ajoute(kLongueur + 2, "soeur");
    Def racine;
    racine.IdsSousDefinitions = {1, kLongueur + 2};
    ListeDefinitionsML const liste = racine.DonneDefinitions(*donnees);
    // The 300000 definitions of the chain plus the sister. The chain is followed to its end before
    // the root's second key, so "fin" is at index 299999 and "soeur" at 300000.
    ASSERT_EQ(liste.size(), kLongueur + 1);
    EXPECT_EQ(liste[kLongueur - 1]->Texte, N("fin"));
    EXPECT_EQ(liste[kLongueur]->Texte, N("soeur"));
}

TEST(DonneesDefinitionsEnregistrements, RoundTripOfADefinition)
{
    Def d;
    d.Texte = N("un animal");
    // Some values are too big for narrow fields: 300 does not fit in one byte, and the shifted
    // values further down do not fit in 32 bits, so a number cut short on the way would come back
    // different.
    d.Marques = {4, 300};
    auto f = std::make_shared<ChMarques>();
    f->Chaine = N("au figuré");
    f->Marques = {7};
    f->Affichage = 1;
    d.Formulations.Ajoute(f);
    // The empty second example must survive as an element of its own, or the list would come back
    // shorter.
    d.Exemples = {N("un cheval noir"), N("")};
    d.Notes = {N("note")};
    d.IdsSousDefinitions = {5, uint64_t(1) << 40};
    StructureDefVarSyn v;
    v.NoMot = 77;
    v.NoSecondaire = 2;
    v.Marques = {1};
    d.VarSyns.Ajoute(v);
    d.SousNiveaux = {N("niveau")};
    auto p = std::make_shared<Patrimoine>();
    p->NoMot = 9;
    p->TexteCarte = N("carte");
    p->TexteSurligne = N("surligne");
    p->Cartes = {N("c1")};
    d.PatrimoinesEncyclopediques.Ajoute(p);
    auto l = std::make_shared<Lien>();
    l->Adresse = N("adresse");
    l->Titre = N("titre");
    d.LiensPatrimoines.Ajoute(l);
    d.Cartes = {N("carte")};
    d.Indicateur = 3;
    d.NoSens = 1234;
    d.Complement = uint64_t(1) << 33;
    nbk::CodeHuffmanCalculUniChaine calcul;
    d.calcul = &calcul;

    nbk::TamponMemoire t;
    EXPECT_EQ(d.Ecris(t), 0u);
    EXPECT_GT(calcul.NbCaracteresComptes(), 5u);
    // Reading goes on from the current position, which writing has left at the end.
    t.PositionneAuDebut();
    Def lue;
    lue.Lis(t);
    // The read must use up exactly what was written. A field written but never read would leave
    // bytes over, even if the comparisons below did not cover it.
    EXPECT_TRUE(t.EstALaFin());
    EXPECT_EQ(lue.Texte, d.Texte);
    EXPECT_EQ(lue.Marques, d.Marques);
    ASSERT_EQ(lue.Formulations.Taille(), 1u);
    EXPECT_EQ(lue.Formulations[0]->Chaine, N("au figuré"));
    EXPECT_EQ(lue.Formulations[0]->Affichage, 1);
    EXPECT_EQ(lue.Exemples, d.Exemples);
    EXPECT_EQ(lue.Notes, d.Notes);
    EXPECT_EQ(lue.IdsSousDefinitions, d.IdsSousDefinitions);
    ASSERT_EQ(lue.VarSyns.Taille(), 1u);
    EXPECT_EQ(lue.VarSyns[0].NoMot, 77u);
    EXPECT_EQ(lue.VarSyns[0].Marques, v.Marques);
    EXPECT_EQ(lue.SousNiveaux, d.SousNiveaux);
    ASSERT_EQ(lue.PatrimoinesEncyclopediques.Taille(), 1u);
    EXPECT_EQ(lue.PatrimoinesEncyclopediques[0]->TexteSurligne, N("surligne"));
    EXPECT_EQ(lue.PatrimoinesEncyclopediques[0]->NoMot, 9u);
    EXPECT_EQ(lue.LiensPatrimoines[0]->Titre, N("titre"));
    EXPECT_EQ(lue.Cartes, d.Cartes);
    EXPECT_EQ(lue.Indicateur, 3);
    EXPECT_EQ(lue.NoSens, 1234u);
    EXPECT_EQ(lue.Complement, uint64_t(1) << 33);

    Octets const octets = OctetsDe(t);
    // Tries each length from 0 to one byte short. No prefix may pass for a whole record, so a
    // field added at the end must not be optional on reading. A new definition is used for each
    // cut, because reading adds to the lists.
    for (std::size_t n = 0; n < octets.size(); ++n) {
        SCOPED_TRACE(n);
        nbk::TamponMemoire tronque;
        tronque.Mets(octets.data(), n);
        tronque.PositionneAuDebut();
        Def partielle;
        EXPECT_THROW(partielle.Lis(tronque), nbk::exceptions::Exception);
    }
}

TEST(DonneesDefinitionsEnregistrements, HandMadeBytes)
{
    // A synonymous variant: VarElias 200 (0x40 0x48), 2, marks {5}.
    StructureDefVarSyn v;
    nbk::TamponMemoire t;
    // A byte with the high bit set holds a small number in its low seven bits: 0x82 is 2, 0x81 the
    // count of one mark and 0x85 the mark 5. The two-byte form starts at 128, so 0x48, which is
    // 72, stands for 72 + 128 = 200.
    t.Mets(Octets{0x40, 0x48, 0x82, 0x81, 0x85}.data(), 5);
    t.PositionneAuDebut();
    v.Lis(t);
    EXPECT_EQ(v.NoMot, 200u);
    EXPECT_EQ(v.NoSecondaire, 2u);
    EXPECT_EQ(v.Marques, (nbk::ListeC<uint16_t>{5}));

    // A locution sense: number 3, atoms {1, 2}.
    SensLoc s;
    s.NoLocution = 3;
    s.NosAtomes = {1, 2};
    nbk::TamponMemoire e;
    s.Ecris(e);
    // 0x83 is the locution number, the first 0x82 the count of atoms, and 0x81, 0x82 the atoms 1
    // and 2.
    EXPECT_EQ(OctetsDe(e), (Octets{0x83, 0x82, 0x81, 0x82}));
    e.PositionneAuDebut();
    SensLoc lu;
    lu.Lis(e);
    EXPECT_EQ(lu.NosAtomes, s.NosAtomes);

    // A word: no concrete part, marks {1}, keys {258}, atoms {}, indicators.
    DefsMot mot;
    mot.Marques = {1};
    mot.IdsDefinitions = {258};
    mot.Indicateurs[0] = 0xA0;
    mot.Indicateurs[1] = 0x0B;
    nbk::TamponMemoire m;
    mot.Ecris(m);
    // 258 - 128 = 130: 0x40 0x82.
    EXPECT_EQ(OctetsDe(m), (Octets{0x81, 0x81, 0x81, 0x40, 0x82, 0x80, 0x0B, 0xA0}));
    m.PositionneAuDebut();
    DefsMot relu;
    relu.Lis(m);
    EXPECT_EQ(relu.IdsDefinitions, mot.IdsDefinitions);
    EXPECT_EQ(relu.Indicateurs[0], 0xA0);
    EXPECT_EQ(relu.Indicateurs[1], 0x0B);

    // A count of keys that the bytes left cannot hold.
    nbk::TamponMemoire geant;
    // Four bytes hold the count and the keys together, and a key takes at least one byte, so a
    // count far above that has to raise instead of yielding a partial list.
    geant.Mets(Octets{0x20, 0xFF, 0xFF, 0x81}.data(), 4);
    geant.PositionneAuDebut();
    nbk::ListeC<uint64_t> cles;
    EXPECT_THROW(DeserialiseListeIdDefML(geant, cles), ErreurDeserialisation);
}

TEST(DonneesDefinitionsAdresses, ThreeBytesEach)
{
    // Three bytes hold up to 0xFFFFFF; 0x1000000 is the first value that does not fit. Without the
    // check, 0x1000001 would lose its top byte and be stored as address 1, which looks valid.
    struct Cas {
        char const *nom;
        uint64_t premiere;
        uint64_t seconde;
        bool ecrite;
    } const kCas[] = {
        {"maximum", 0xFFFFFF, 0, true},
        {"zero", 0, 1, true},
        {"premiereTropGrande", 0x1000001, 0, false},
        {"secondeTropGrande", 1, 0x1000000, false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        nbk::TamponMemoire t;
        AdressesDefML const a{c.premiere, c.seconde};
        if (!c.ecrite) {
            EXPECT_THROW(SerialiseAdressesDefML::Ecris(t, a), nbk::exceptions::IndexHorsBorne);
            // Both addresses must be checked before the first byte goes out: in the last case the
            // first address is fine and only the second is too large, yet nothing may have been
            // written.
            EXPECT_EQ(t.Taille(), 0u);
            continue;
        }
        SerialiseAdressesDefML::Ecris(t, a);
        EXPECT_EQ(t.Taille(), 6u);
        t.PositionneAuDebut();
        AdressesDefML lue;
        SerialiseAdressesDefML::Lis(t, lue);
        EXPECT_EQ(lue.premiere, c.premiere);
        EXPECT_EQ(lue.seconde, c.seconde);
    }
    nbk::TamponMemoire court;
    // One byte short of a pair: the first address is complete and the second has only two of its
    // three bytes.
    court.Mets(Octets{1, 2, 3, 4, 5}.data(), 5);
    court.PositionneAuDebut();
    AdressesDefML a;
    EXPECT_THROW(SerialiseAdressesDefML::Lis(court, a), ErreurDeserialisation);
}

UniChemin CheminEssai()
{
    // The path is joined at compile time, so the macro must expand to a string literal.
    return UniChemin(UniChaine(MULTILINGUE_ESSAIS "/definitions.psi", UniChaine::kCodageUTF8));
}

TEST(DonneesDefinitionsFichier, WrittenAtBuildTimeFromItsTextSource)
{
    multilingue::DonneesDefinitionsMLCommun donnees(CheminEssai());
    auto const mot = donnees.DonneStructureDefsMot(12);
    ASSERT_NE(mot, nullptr);
    EXPECT_TRUE(mot->AContenu());
    // An unknown word gives null, not an empty record, so callers have to test the pointer.
    EXPECT_EQ(donnees.DonneStructureDefsMot(13), nullptr);
    ASSERT_EQ(mot->SuperSens.Taille(), 1u);
    EXPECT_EQ(mot->SuperSens[0]->Titre, N("Animal"));
    EXPECT_EQ(mot->Sections[0]->Titre, N("Usages"));
    // Depth first, and definition 4, its own sub-definition, once.
    std::vector<nbk::ChaineN> textes;
    for (auto const &d : mot->DonneDefinitions(donnees))
        textes.push_back(d->Texte);
    EXPECT_EQ(textes, (std::vector<nbk::ChaineN>{N("Grand mammifère herbivore."), N("Cheval de trait."),
                                                 N("Figure du jeu d'échecs."), N("Unité de puissance.")}));
    auto const def = donnees.DonneStructureDef(1);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->NoSens, 10u);
    EXPECT_EQ(def->Exemples, (nbk::ListeC<nbk::ChaineN>{N("Un cheval de course.")}));
    ASSERT_EQ(def->Formulations.Taille(), 1u);
    EXPECT_EQ(def->Formulations[0]->Chaine, N("au sens propre"));
    EXPECT_EQ(def->Formulations[0]->Affichage, 1);
    EXPECT_EQ(donnees.DonneStructureDef(11)->Notes, (nbk::ListeC<nbk::ChaineN>{N("Race robuste.")}));
    EXPECT_EQ(donnees.DonneStructureDef(2), nullptr);
    // A place: its map line is stored as the converter reads it.
    ASSERT_NE(donnees.DonneStructureDefsMot(14), nullptr);
    auto const lieu = donnees.DonneStructureDef(5);
    ASSERT_NE(lieu, nullptr);
    // The stored line joins place and coordinates with a bar. That is why the source test further
    // down refuses a bar inside a place name: the two parts could no longer be told apart.
    EXPECT_EQ(lieu->Cartes, (nbk::ListeC<nbk::ChaineN>{N("Paris|48° 51' 24\" N. 2° 21' 7\" E., 48° 54' 0\" N. 2° 28' 0\" E.")}));
    EXPECT_TRUE(def->Cartes.EstVide());
}

TEST(DonneesDefinitionsFichier, TruncatedFilesFailCleanly)
{
    std::ifstream f(MULTILINGUE_ESSAIS "/definitions.psi", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    Octets const complet((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // If the file could not be read, the loop would make no pass and the test would succeed
    // without checking anything.
    ASSERT_FALSE(complet.empty());
    QTemporaryDir dossier;
    QString const chemin = dossier.filePath(QStringLiteral("tronque.psi"));
    for (std::size_t n = 0; n < complet.size(); ++n) {
        SCOPED_TRACE(n);
        QFile sortie(chemin);
        ASSERT_TRUE(sortie.open(QIODevice::WriteOnly | QIODevice::Truncate));
        sortie.write(reinterpret_cast<char const *>(complet.data()), qint64(n));
        sortie.close();
        // The exception may come from the constructor or from any of the reads. Together the words
        // and keys must reach the last bytes of the file: a cut in a part that nothing here reads
        // would raise nothing and fail the test. A record added to the source may therefore need
        // its key in this list.
        EXPECT_THROW(
            {
                multilingue::DonneesDefinitionsMLCommun d{UniChemin(UniChaine(chemin))};
                d.DonneStructureDefsMot(12);
                d.DonneStructureDefsMot(14);
                for (uint64_t cle : {1, 3, 4, 5, 11})
                    d.DonneStructureDef(cle);
            },
            nbk::exceptions::Exception);
    }
}

TEST(DonneesDefinitionsSource, MalformedLinesAreRefused)
{
    // Lines depend on those before them: "motdef" needs an open word, "exemple" and "carte" an
    // open definition, and an open word is not enough for these two. The last case ends inside a
    // keyword with no newline, so a cut source must not pass for a shorter valid one.
    struct Cas {
        char const *nom;
        char const *source;
    } const kCas[] = {
        {"inconnu", "definition\t1\n"},
        {"exempleHorsDefinition", "mot\t1\nexemple\tx\n"},
        {"motdefHorsMot", "motdef\t1\n"},
        {"cleInvalide", "def\tx\t1\ttexte\n"},
        {"champsManquants", "def\t1\t1\n"},
        {"carteHorsDefinition", "mot\t1\ncarte\tParis\t48° N. 2° E.\n"},
        {"carteSansCoordonnees", "def\t1\t1\tx\ncarte\tParis\n"},
        {"carteSansLieu", "def\t1\t1\tx\ncarte\t\t48° N. 2° E.\n"},
        {"carteCoordonneesVides", "def\t1\t1\tx\ncarte\tParis\t\n"},
        {"barreDansLeLieu", "def\t1\t1\tx\ncarte\tA|B\t48° N. 2° E.\n"},
        {"carteTronquee", "def\t1\t1\tx\ncart"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        std::istringstream source(c.source);
        // A new writer for each case, so that no word or definition left open by the one before
        // can make a misplaced line acceptable.
        multilingue::EcrivainDefinitions ecrivain;
        EXPECT_THROW(multilingue::LisSourceDefinitions(source, ecrivain), std::runtime_error);
    }
}

} // namespace
