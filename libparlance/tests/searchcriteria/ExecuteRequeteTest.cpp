// Execution of advanced-search queries over one dictionary, the pair
// containers, and the stored forms the dictionaries' indexes are read from:
// on-disk sorted integer-key tables and lists of numbers and pairs, written
// byte by byte here, whole, cut short and damaged.

#include "libparlance/searchcriteria/ExecuteRequete.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"
#include "libcorekit/lexicon/EcrivainDonneesIndexeesParNo.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/engine/DonneesClefsEntierTriesSurDisque.h"
#include "libparlance/types/DelegueInterruptionRecherche.h"
#include "libparlance/text/PaireNoFormeNoMot.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/FonctionsChainesRecherche.h"
#include "libparlance/searchcriteria/TablesRechercheAvancee.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"

namespace {

using Octets = std::vector<unsigned char>;
using Logique = CritereGroupeRechercheAvancee::eTypeOperateurLogique;

// ---- Query execution ----

struct Reponse {
    uint64_t cle;
    uint32_t mot;
    // Left out of most entries, so `{10, 1}` answers form 10, word 1 with the value that stands
    // for any meaning (255). `{kSansForme, 2, 4}` restricts word 2 to meaning 4.
    uint8_t sens = PaireNoFormeNoMot::kIndiceDefaut;
};
// Marks a pair that names a word but no form. Sets of such pairs are compared by word and meaning,
// sets of real forms by form, so this key decides which kind of combination a case exercises.
constexpr uint64_t kSansForme = PaireNoFormeNoMot::kCleNonResolue;

// Answers each simple criterion with the pairs given for its identifier, and
// records the criteria it was asked and the delegate it was handed.
class OperateurTable : public OperateurRechercheAvancee {
public:
    // Appends to the container in table order, without sorting or removing duplicates, and never
    // consults the delegate. An order or a uniqueness seen in a result therefore comes from the
    // combination and not from here.
    void ExecuteRequeteSimple(CritereSimpleRechercheAvancee const &critere, ConteneurPaireNoFormeNoMot &conteneur,
                              rdico::DelegueInterruptionRecherche *interruption) override
    {
        std::u16string const ident = critere.Ident();
        demandes.push_back(ident);
        delegues.push_back(interruption);
        // The map's operator[] creates an empty entry for an identifier that has no answers, so an
        // unlisted criterion adds no pair instead of failing.
        for (Reponse const &r : reponses[ident])
            conteneur.Ajoute(PaireNoFormeNoMot(r.cle, 0, r.sens, r.mot));
    }
    std::map<std::u16string, std::vector<Reponse>> reponses;
    // Grows over successive queries on the same operator, so a test that checks it after other
    // queries must clear it first.
    std::vector<std::u16string> demandes;
    std::vector<rdico::DelegueInterruptionRecherche *> delegues;
};

std::shared_ptr<CritereSimpleRechercheAvancee> Simple(char16_t const *ident, bool actif = true)
{
    // A criterion searches only when it has something to search.
    auto c = std::make_shared<CritereSimpleRechercheAvancee>(UniChaine(ident));
    // The value itself is never looked at by OperateurTable, which answers by identifier alone; it
    // only has to be there.
    c->MetsParametre(kParametreResultatAttendu, ValeurRechercheAvancee(UniChaine(u"x")));
    c->MetsEstActif(actif);
    return c;
}

// The order of the members matters: they are asked in that order, and with no logical operator
// only the first one's set is returned.
std::shared_ptr<CritereGroupeRechercheAvancee> Groupe(Logique operateur,
                                                      std::vector<std::shared_ptr<CritereRechercheAvancee>> sous)
{
    auto g = std::make_shared<CritereGroupeRechercheAvancee>(operateur);
    for (auto const &c : sous)
        g->AjouteCritere(c);
    return g;
}

// (form, word, meaning) of each pair, in set order.
using Triplets = std::vector<std::tuple<uint64_t, uint32_t, int>>;

// Keeps the set's order, so comparing with an expected list checks the sorting as well as the
// content. The meaning is widened to int, so that a failure prints a number and not a character.
// Rank and match chain are left out and need checks of their own.
Triplets Contenu(ConteneurPaireNoFormeNoMot const &c)
{
    Triplets v;
    for (uint64_t i = 0; i < c.Paires().Taille(); ++i)
        v.emplace_back(c.Paires()[i].Cle(), c.Paires()[i].noMot, c.Paires()[i].indice);
    return v;
}

// Leaves the meaning out, for the tests whose expected lists are only about forms and words.
std::vector<std::pair<uint64_t, uint32_t>> Paires(ConteneurPaireNoFormeNoMot const &c)
{
    std::vector<std::pair<uint64_t, uint32_t>> v;
    for (uint64_t i = 0; i < c.Paires().Taille(); ++i)
        v.emplace_back(c.Paires()[i].Cle(), c.Paires()[i].noMot);
    return v;
}

// GoogleTest builds a new fixture for each test, so the operator's answers and its records of
// calls start afresh every time. Within one test they accumulate.
class RequeteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Form sets: A and B share form 11 (word 2) and word 3 through different
        // forms; C shares nothing. W and S are word sets.
        operateur.reponses[u"A"] = {{10, 1}, {11, 2}, {12, 3}};
        // Given out of form order on purpose: a result of 22, 11, 21 shows the answer was passed
        // through untouched, whereas 11, 21, 22 shows that it went through a combination.
        operateur.reponses[u"B"] = {{22, 4}, {11, 2}, {21, 3}};
        operateur.reponses[u"C"] = {{30, 9}};
        operateur.reponses[u"W"] = {{kSansForme, 3}, {kSansForme, 2}};
        operateur.reponses[u"S"] = {{kSansForme, 2, 4}, {kSansForme, 7, 1}};
        // Listed with no pair, for the cases where a member is active but finds nothing, as
        // opposed to a member that is inactive and is not counted at all.
        operateur.reponses[u"N"] = {};
    }
    Triplets Execute(std::shared_ptr<CritereRechercheAvancee> const &critere,
                     rdico::DelegueInterruptionRecherche *arret = nullptr)
    {
        // A new container for each query, so nothing is left from the one before. What happens to
        // pairs already present is checked separately, with containers the test fills itself.
        ConteneurPaireNoFormeNoMot conteneur;
        ExecuteRequete(std::shared_ptr<CritereRechercheAvancee const>(critere), &operateur, conteneur, arret);
        return Contenu(conteneur);
    }
    OperateurTable operateur;
};

TEST_F(RequeteTest, GroupsIntersectAndUniteTheirMembersSets)
{
    constexpr int T = PaireNoFormeNoMot::kIndiceDefaut;
    // A and B both hold word 3, but as forms 12 and 21, so their intersection is form 11 alone. In
    // the nested case the union of C and B holds forms 11, 21, 22 and 30 with words 2, 3, 4 and 9;
    // W holds words 2 and 3, which leaves forms 11 and 21.
    struct Cas {
        char const *nom;
        std::shared_ptr<CritereRechercheAvancee> critere;
        Triplets attendu;
    } const kCas[] = {
        {"simple: the operator's answer as given", Simple(u"B"), {{22, 4, T}, {11, 2, T}, {21, 3, T}}},
        {"one active member gives its set", Groupe(Logique::kEt, {Simple(u"B"), Simple(u"A", false)}),
         {{22, 4, T}, {11, 2, T}, {21, 3, T}}},
        {"et of form sets: the forms both hold", Groupe(Logique::kEt, {Simple(u"A"), Simple(u"B")}), {{11, 2, T}}},
        {"et of a form set and a word set: its forms of those words",
         Groupe(Logique::kEt, {Simple(u"A"), Simple(u"W")}),
         {{11, 2, T}, {12, 3, T}}},
        {"the form side is kept whichever comes first", Groupe(Logique::kEt, {Simple(u"W"), Simple(u"A")}),
         {{11, 2, T}, {12, 3, T}}},
        {"et of word sets: a specific meaning wins", Groupe(Logique::kEt, {Simple(u"W"), Simple(u"S")}),
         {{kSansForme, 2, 4}}},
        {"et with an empty set", Groupe(Logique::kEt, {Simple(u"A"), Simple(u"N")}), {}},
        {"et with nothing in common", Groupe(Logique::kEt, {Simple(u"A"), Simple(u"C")}), {}},
        {"ou of form sets: in form order, each form once",
         Groupe(Logique::kOu, {Simple(u"B"), Simple(u"C"), Simple(u"A")}),
         {{10, 1, T}, {11, 2, T}, {12, 3, T}, {21, 3, T}, {22, 4, T}, {30, 9, T}}},
        {"ou over an empty first member", Groupe(Logique::kOu, {Simple(u"N"), Simple(u"C")}), {{30, 9, T}}},
        // The any-meaning pair met a specific meaning and is kept for the
        // word's other meanings too.
        {"ou of word sets", Groupe(Logique::kOu, {Simple(u"S"), Simple(u"W")}),
         {{kSansForme, 2, 4}, {kSansForme, 2, T}, {kSansForme, 3, T}, {kSansForme, 7, 1}}},
        {"no operator: the first member's set only", Groupe(Logique::kAucun, {Simple(u"B"), Simple(u"A")}),
         {{22, 4, T}, {11, 2, T}, {21, 3, T}}},
        {"inactive members are left out", Groupe(Logique::kEt, {Simple(u"C", false), Simple(u"A")}),
         {{10, 1, T}, {11, 2, T}, {12, 3, T}}},
        {"an inactive root", Simple(u"A", false), {}},
        {"an empty group", Groupe(Logique::kOu, {}), {}},
        {"nested", Groupe(Logique::kEt, {Groupe(Logique::kOu, {Simple(u"C"), Simple(u"B")}), Simple(u"W")}),
         {{11, 2, T}, {21, 3, T}}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Execute(c.critere), c.attendu);
    }
    // No criterion or no operator: nothing, without a call.
    operateur.demandes.clear();
    // One container serves both calls below, so a pair added by either of them would show in the
    // check that follows.
    ConteneurPaireNoFormeNoMot conteneur;
    ExecuteRequete(std::shared_ptr<CritereRechercheAvancee const>(), &operateur, conteneur, nullptr);
    ExecuteRequete(std::shared_ptr<CritereRechercheAvancee const>(Simple(u"A")), nullptr, conteneur, nullptr);
    EXPECT_TRUE(conteneur.Paires().EstVide());
    // This bears on the first call, the one that has an operator but no criterion: with a null
    // operator there is no object to record anything.
    EXPECT_TRUE(operateur.demandes.empty());
}

TEST_F(RequeteTest, AnActiveGroupReplacesTheSetAndAnInactiveOneKeepsIt)
{
    // Builds a set holding one pair, form 99 of word 99, which none of the operator's answers
    // contains. Finding it afterwards means the set was kept; not finding it means the set was
    // replaced.
    auto const dejaLa = [] {
        ConteneurPaireNoFormeNoMot c;
        c.Ajoute(PaireNoFormeNoMot(99, 0, 255, 99));
        return c;
    };
    ConteneurPaireNoFormeNoMot c = dejaLa();
    // The group itself is not switched off: it counts as inactive because both of its members are.
    // The container then comes back as it was, not emptied.
    ExecuteRequete(std::shared_ptr<CritereGroupeRechercheAvancee const>(
                       Groupe(Logique::kEt, {Simple(u"A", false), Simple(u"B", false)})),
                   &operateur, c, nullptr);
    EXPECT_EQ(Paires(c), (std::vector<std::pair<uint64_t, uint32_t>>{{99, 99}}));
    c = dejaLa();
    ExecuteRequete(std::shared_ptr<CritereGroupeRechercheAvancee const>(Groupe(Logique::kOu, {Simple(u"C")})),
                   &operateur, c, nullptr);
    // The result is C's pair alone. Had the group been united with what the container held, 99
    // would follow 30 here.
    EXPECT_EQ(Paires(c), (std::vector<std::pair<uint64_t, uint32_t>>{{30, 9}}));
}

TEST_F(RequeteTest, TheDelegateGoesToEveryCriterionAndTheMembersShareTheMatchTable)
{
    // Asks for a stop from the very first call, so if the walk through the groups obeyed it, some
    // criteria would be missing from the list of those asked.
    struct Arret : rdico::DelegueInterruptionRecherche {
        bool DoitInterrompre() override { return true; }
        bool EstInterrompuParLUtilisateur() override { return false; }
    } arret;
    // Stopping is the operator's to do: the walk asks every criterion.
    Execute(Groupe(Logique::kOu, {Simple(u"A"), Groupe(Logique::kEt, {Simple(u"C"), Simple(u"B")})}), &arret);
    // The walk goes depth first and from left to right: A, then the members of the nested group, C
    // and B. The nested intersection is empty, yet both its members are asked.
    EXPECT_EQ(operateur.demandes, (std::vector<std::u16string>{u"A", u"C", u"B"}));
    // The three entries are compared by address: the nested group hands on the caller's own
    // delegate, not a copy or a null pointer.
    EXPECT_EQ(operateur.delegues, (std::vector<rdico::DelegueInterruptionRecherche *>(3, &arret)));

    // Each member records its match in the table of the set asked for: the
    // chains survive the combination.
    struct Marqueur : OperateurRechercheAvancee {
        // Answers both criteria with the same pair, form 5 of word 5, so the intersection keeps
        // it. The criterion numbers 1 and 2 and the values 10 and 20 tell which member left which
        // record.
        void ExecuteRequeteSimple(CritereSimpleRechercheAvancee const &critere, ConteneurPaireNoFormeNoMot &c,
                                  rdico::DelegueInterruptionRecherche *) override
        {
            uint8_t const id = std::u16string(critere.Ident()) == u"A" ? 1 : 2;
            InsereUniqueTrie(c, PaireNoFormeNoMot(5, 0, 255, 5), id, 10 * id);
        }
    } marqueur;
    // Created here and handed to the container, so the number of records can be read directly once
    // the query is over.
    auto table = std::make_shared<TableCorrespondances>();
    ConteneurPaireNoFormeNoMot c(nullptr, nullptr, table);
    ExecuteRequete(std::shared_ptr<CritereRechercheAvancee const>(Groupe(Logique::kEt, {Simple(u"A"), Simple(u"B")})),
                   &marqueur, c, nullptr);
    ASSERT_EQ(c.Paires().Taille(), 1u);
    auto const chaine = DonneChaine(c, c.Paires()[0]);
    ASSERT_EQ(chaine.Taille(), 2u);
    // The chain follows the order of the members: A's record comes first, then B's.
    EXPECT_EQ(chaine[0].Critere(), 1);
    EXPECT_EQ(chaine[0].valeur, 10u);
    EXPECT_EQ(chaine[1].Critere(), 2);
    EXPECT_EQ(chaine[1].valeur, 20u);
    // Two matches, two records: combining the two sets linked the existing records together and
    // wrote no copy into the table.
    EXPECT_EQ(table->Taille(), 2u);
}

TEST(ConteneurPaireNoFormeNoMot, PairsKeysRanksAndSwaps)
{
    // Key and rank share one 64-bit field, the key in the low 48 bits and the rank above them.
    // This key has bits set on both sides of bit 18, so a key cut too short would lose its upper
    // part.
    PaireNoFormeNoMot p((uint64_t(3) << 18) | 77, 3, 255, 10);
    EXPECT_EQ(p.Cle(), (uint64_t(3) << 18) | 77);
    EXPECT_EQ(p.Rang(), 3);
    p.MetsCle(PaireNoFormeNoMot::kCleNonResolue);
    // Replacing the key gives the exact new value: bits of the old one that stayed behind would
    // show here.
    EXPECT_EQ(p.Cle(), 0xFFFFFFu);
    EXPECT_TRUE(p.EstSansForme());
    EXPECT_EQ(p.Rang(), 3); // the rank stays
    // A key wider than 48 bits keeps its low bits only.
    EXPECT_EQ(PaireNoFormeNoMot(~uint64_t(0), 0, 255, 1).Cle(), PaireNoFormeNoMot::kMasqueCle);

    ConteneurPaireNoFormeNoMot c;
    c.Ajoute(PaireNoFormeNoMot(1, 0, 255, 1));
    c.Ajoute(PaireNoFormeNoMot(2, 0, 255, 2));
    c.Echange(0, 1);
    EXPECT_EQ(c.Paires()[0].noMot, 2u);
    // With two pairs the valid indices are 0 and 1, so 2 is the first one refused. The next line
    // puts the bad index in the other argument, as each of the two has to be checked.
    EXPECT_THROW(c.Echange(0, 2), nbk::exceptions::Exception);
    EXPECT_THROW(c.Echange(5, 0), nbk::exceptions::Exception);
}

TEST(ConteneurPaireNoFormeNoMot, SideInformationOwnsItsArrays)
{
    // Under the leak checker: the owned array is freed, the lent one is not.
    static uint32_t prete[2] = {1, 2};
    auto infos = std::make_shared<ListeInfoPaireNoFormeNoMot>();
    // The first field tells the two entries apart: this array comes from new[] and is released
    // with the list, while the entry marked kSansTableau only borrows its array.
    infos->Ajoute(InfoPaireNoFormeNoMot{0, new uint32_t[4]{}});
    infos->Ajoute(InfoPaireNoFormeNoMot{InfoPaireNoFormeNoMot::kSansTableau, prete});
    {
        ConteneurPaireNoFormeNoMot c(nullptr, infos);
        // One reference is the test's own and the other the container's: the container shares the
        // list and does not duplicate it.
        EXPECT_EQ(c.Infos().use_count(), 2);
        // A set made to be merged shares the side information and match table.
        ConteneurPaireNoFormeNoMot const a = c.Apparente();
        EXPECT_EQ(a.Infos(), infos);
        EXPECT_EQ(a.Correspondances(), c.Correspondances());
        EXPECT_TRUE(a.Paires().EstVide());
    }
    // Both containers are gone at the end of the block, and so are their references. The list
    // itself lives on until the reset below, which is when the owned array is released.
    EXPECT_EQ(infos.use_count(), 1);
    infos.reset();
    EXPECT_EQ(prete[1], 2u);
}

// ---- On-disk sorted integer-key tables ----

void Elias(Octets &o, uint64_t v)
{
    // Goes through the library's own serialiser, so the header numbers of the tables below keep to
    // the encoding the reader expects.
    nbk::TamponMemoire t;
    nbk::SerialiseurVarElias::Ecris(t, v);
    t.PositionneAuDebut();
    o.insert(o.end(), t.DonneAdresse(), t.DonneAdresse() + t.Taille());
}

// A table of keys 2, 5, 9 (one byte), positions of one byte, and their lists:
// key 2 one pair, key 5 two pairs, key 9 none.
Octets TableEssai()
{
    Octets donnees;
    Octets const liste2{0x81, 0x01, 0x00, 0x00, 0x07, 0x00, 0x00};
    Octets const liste5{0x82, 0x02, 0x00, 0x04, 0x08, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x09, 0x00, 0x00};
    Octets const liste9{0x80};
    // Layout, by byte: 0 the number of entries, 1 the key width, 2 the position width, 3 the size
    // of the data, 4 to 9 three entries of a key and a position, and from 10 the lists. The tests
    // that damage a table rely on these offsets, so a change here means changing them too.
    Octets t;
    Elias(t, 3);
    t.push_back(1);
    t.push_back(1);
    Elias(t, liste2.size() + liste5.size() + liste9.size());
    // Positions count from the start of the lists, not of the table. The lists take 7, 13 and 1
    // bytes, so they begin at 0, 7 and 20. A list is a count byte followed by three bytes of form
    // and three of word for each pair, lowest byte first: 02 00 04 is form 0x040002.
    uint8_t const p2 = 0, p5 = static_cast<uint8_t>(liste2.size()), p9 = static_cast<uint8_t>(p5 + liste5.size());
    t.insert(t.end(), {2, p2, 5, p5, 9, p9});
    t.insert(t.end(), liste2.begin(), liste2.end());
    t.insert(t.end(), liste5.begin(), liste5.end());
    t.insert(t.end(), liste9.begin(), liste9.end());
    return t;
}

// Holds the bytes together with a stream over them. The stream is built from the address of
// octets, so octets must stay declared first: members are initialised in the order of their
// declaration, whatever the order of the initialiser list.
struct Memoire {
    explicit Memoire(Octets o) : octets(std::move(o)), flux(reinterpret_cast<char *>(octets.data()), octets.size(), false)
    {
    }
    Octets octets;
    nbk::TamponMemoire flux;
};

TEST(DonneesClefsEntierTriesSurDisque, HandMadeTableAndOperators)
{
    Octets avant{0xAA, 0xBB}; // the table need not start the stream
    Octets const table = TableEssai();
    avant.insert(avant.end(), table.begin(), table.end());
    Memoire m(avant);
    nbk::DonneesClefsEntierTriesSurDisque t;
    EXPECT_FALSE(t.EstOuvert());
    // The offset 2 skips the two leading bytes. Positions inside the table stay relative to its
    // own data, so nothing in it changes when it is moved.
    t.Ouvre(m.flux, 2);
    ASSERT_EQ(t.DonneNombre(), 3u);
    EXPECT_EQ(t.Cle(1), 5u);
    // The lists follow the entries directly: three entries of one key byte and one position byte
    // make 6.
    EXPECT_EQ(t.DonneBaseDonnees(), t.DonneBaseCles() + 6);

    using V = std::vector<std::pair<uint64_t, uint32_t>>;
    // Pairs come out in key order, then in list order. Key 9 exists but its list is empty, so "9
    // or more" finds the key and still gives no pair, and "different from 5" reads keys 2 and 9
    // and gives only the pair of key 2.
    struct Cas {
        eOperateurClef op;
        uint64_t valeur;
        V attendu;
    } const kCas[] = {
        {eOperateurClef::kEgal, 5, {{0x040002, 8}, {0xFFFFFF, 9}}},
        {eOperateurClef::kEgal, 4, {}},
        {eOperateurClef::kInferieur, 5, {{1, 7}}},
        {eOperateurClef::kInferieurOuEgal, 5, {{1, 7}, {0x040002, 8}, {0xFFFFFF, 9}}},
        {eOperateurClef::kSuperieur, 2, {{0x040002, 8}, {0xFFFFFF, 9}}},
        {eOperateurClef::kSuperieurOuEgal, 9, {}},
        {eOperateurClef::kDifferent, 5, {{1, 7}}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(static_cast<int>(c.op));
        ConteneurPaireNoFormeNoMot conteneur;
        RempliTableauPaireNombre(t, c.op, c.valeur, conteneur);
        EXPECT_EQ(Paires(conteneur), c.attendu);
        for (uint64_t i = 0; i < conteneur.Paires().Taille(); ++i) {
            // The stored lists hold form and word numbers only, so every pair read from them has
            // rank 0 and the meaning 255, which stands for any.
            EXPECT_EQ(conteneur.Paires()[i].Rang(), 0);
            EXPECT_EQ(conteneur.Paires()[i].indice, 255);
        }
    }
    // An unopened table adds nothing.
    ConteneurPaireNoFormeNoMot vide;
    RempliTableauPaireNombre(nbk::DonneesClefsEntierTriesSurDisque(), eOperateurClef::kDifferent, 0, vide);
    EXPECT_TRUE(vide.Paires().EstVide());
}

TEST(DonneesClefsEntierTriesSurDisque, OperatorsOfCriteria)
{
    auto op = [](char16_t const *texte) { return ValeurRechercheAvancee::DepuisChaine(UniChaine(texte)); };
    EXPECT_EQ(OperateurEnumerationClefTriesPourOp(op(u"Est")), eOperateurClef::kEgal);
    EXPECT_EQ(OperateurEnumerationClefTriesPourOp(op(u"NEstPas")), eOperateurClef::kDifferent);
    // A criterion with no operator value is treated as an equality.
    EXPECT_EQ(OperateurEnumerationClefTriesPourOp(ValeurRechercheAvancee()), eOperateurClef::kEgal);
    EXPECT_EQ(OperateurNombreClefTriesPourOp(op(u"EstSuperieur")), eOperateurClef::kSuperieur);
    EXPECT_EQ(OperateurNombreClefTriesPourOp(op(u"EstInferieurOuEgal")), eOperateurClef::kInferieurOuEgal);
    // An operator that compares no numbers falls back to equality instead of raising.
    EXPECT_EQ(OperateurNombreClefTriesPourOp(op(u"Anagramme")), eOperateurClef::kEgal);
}

TEST(DonneesClefsEntierTriesSurDisque, DamagedAndTruncatedTables)
{
    // This table is 31 bytes long: 10 of header and entries, then 21 of lists. The loop below
    // tries every shorter length, from 0 to 30.
    Octets const bon = TableEssai();
    // Cut in the header or the entries: refused when opened. Cut in the data:
    // opened, and a list that runs past the end raises when read.
    for (std::size_t taille = 0; taille < bon.size(); ++taille) {
        SCOPED_TRACE(taille);
        Memoire m(Octets(bon.begin(), bon.begin() + static_cast<std::ptrdiff_t>(taille)));
        nbk::DonneesClefsEntierTriesSurDisque t;
        try {
            t.Ouvre(m.flux, 0);
        } catch (nbk::exceptions::Exception const &) {
            continue;
        }
        // Reached only when the table was opened, so this line is what requires every cut below 10
        // bytes to be refused.
        EXPECT_GE(taille, 10u); // header (4) and three entries (6)
        ConteneurPaireNoFormeNoMot c;
        try {
            // Keys 2, 5 and 9 all differ from 0, so this walks every list and reaches whichever
            // one was cut. An exception of the library's type is accepted here; one of another
            // type would escape and fail the test.
            RempliTableauPaireNombre(t, eOperateurClef::kDifferent, 0, c);
        } catch (nbk::exceptions::Exception const &) {
        }
    }
    // Offsets 1 and 2 hold the two widths, 6 and 8 the second and third keys. Writing 2 at offset
    // 6 gives the keys 2, 2, 9, and writing 4 at offset 8 gives 2, 5, 4. Keys must be strictly
    // increasing, so an equal one is refused just as a smaller one is.
    struct Cas {
        char const *nom;
        std::size_t position;
        unsigned char valeur;
    } const kAbimes[] = {{"no entry fits a count of 100", 0, 0x80 | 100},
                         {"key width 0", 1, 0},
                         {"key width 9", 1, 9},
                         {"position width 0", 2, 0},
                         {"position width 9", 2, 9},
                         {"a key equal to the one before", 6, 2},
                         {"a key below the one before", 8, 4}};
    for (Cas const &c : kAbimes) {
        SCOPED_TRACE(c.nom);
        Octets o = bon;
        o[c.position] = c.valeur;
        Memoire m(o);
        nbk::DonneesClefsEntierTriesSurDisque t;
        EXPECT_THROW(t.Ouvre(m.flux, 0), nbk::exceptions::Exception);
    }
    // A data position past the file, and a list count past the data.
    for (auto [position, valeur] : {std::pair<std::size_t, unsigned char>{5, 0xF0}, {4 + 6, 0x80 | 60}}) {
        // Offset 5 is the position of key 2's list: 0xF0 is 240, far beyond the 21 bytes of lists.
        // Offset 10 is the count of that list: 60 pairs of 6 bytes would need 360 bytes.
        Octets o = bon;
        o[position] = valeur;
        Memoire m(o);
        nbk::DonneesClefsEntierTriesSurDisque t;
        // Opening succeeds in both cases: list positions and list counts are checked when a list
        // is read, not here. Code that reads a table must therefore be ready for an exception at
        // that point too.
        t.Ouvre(m.flux, 0);
        ConteneurPaireNoFormeNoMot c;
        EXPECT_THROW(RempliTableauPaireNombre(t, eOperateurClef::kEgal, 2, c), nbk::exceptions::Exception);
    }
    // Opened past the end of the stream.
    Memoire m(bon);
    nbk::DonneesClefsEntierTriesSurDisque t;
    EXPECT_THROW(t.Ouvre(m.flux, bon.size() + 1), nbk::exceptions::Exception);
    // A failed opening leaves the object closed, so it still reports that it holds no table.
    EXPECT_FALSE(t.EstOuvert());
}

TEST(SerialiseListeNoForme, WholeAndCut)
{
    // A count of 3, then three numbers of three bytes, lowest byte first: 00 00 01 reads as
    // 0x10000, and FF FF FF is the largest value that fits.
    Octets const bon{0x83, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0xFF, 0xFF, 0xFF};
    Memoire m(bon);
    std::vector<uint32_t> nos{42}; // what the list held is replaced
    SerialiseListeNoForme::Lis(m.flux, &nos);
    EXPECT_EQ(nos, (std::vector<uint32_t>{1, 0x10000, 0xFFFFFF}));
    // No cut is accepted, not even one between two numbers: 7 bytes hold the count and two whole
    // numbers, but the count announces three.
    for (std::size_t taille = 0; taille < bon.size(); ++taille) {
        Memoire coupe(Octets(bon.begin(), bon.begin() + static_cast<std::ptrdiff_t>(taille)));
        std::vector<uint32_t> lus;
        EXPECT_THROW(SerialiseListeNoForme::Lis(coupe.flux, &lus), nbk::exceptions::Exception) << taille;
    }
}

// ---- Word operators and anagram strings ----

nbk::TamponMemoire OctetsAutomate(std::vector<char16_t const *> const &formes)
{
    nbk::ListeT<nbk::ChaineN> mots;
    for (char16_t const *m : formes)
        mots.Ajoute(nbk::ChaineN(m));
    // The automaton receives a pointer to this buffer, so callers keep the returned buffer in a
    // variable or member of its own, next to the automaton built on it.
    nbk::TamponMemoire octets;
    nbk::CompilateurAutomateAcycliqueMin(std::move(mots)).FormeCompactay(octets);
    octets.PositionneAuDebut();
    return octets;
}

TEST(TrouveFormeDansAutomateAvecOperateur, OperatorsAndNegations)
{
    nbk::TamponMemoire octets = OctetsAutomate({u"foc", u"focs", u"grand-voiles", u"lofer", u"rides"});
    nbk::AutomateAcycliqueMin automate(&octets, 0);
    nbk::TableTriee<UniChaine, uint64_t> const options;
    // The negated cases are complements over the five forms: all but "rides" contain an "o", so
    // "does not contain o" leaves that one alone. An empty text matches no form, even with the
    // plain matching operator.
    struct Cas {
        UniChaine const &operateur;
        char16_t const *texte;
        std::vector<std::u16string> attendu;
    } const kCas[] = {
        {kOperateurCorrespond, u"foc", {u"foc"}},
        {kOperateurCommencePar, u"foc", {u"foc", u"focs"}},
        {kOperateurCommenceParExclusif, u"foc", {u"focs"}},
        {kOperateurTerminePar, u"s", {u"focs", u"rides"}},
        {kOperateurNeTerminePasPar, u"s", {u"foc", u"lofer"}},
        {kOperateurNeContientPas, u"o", {u"rides"}},
        {kOperateurNeCommencePasPar, u"f", {u"grand-voiles", u"lofer", u"rides"}},
        {kOperateurCorrespond, u"", {}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(nbk::to_string(nbk::ChaineN(std::u16string_view(std::u16string(c.operateur) + u" " + c.texte))));
        bool negatif = false;
        // Called only for the flag it sets: it tells whether the search below will return matching
        // forms with their text or a complement made of numbers.
        MotifPourCritereMot(nbk::ChaineN(c.texte), c.operateur, options, &negatif);
        nbk::AutomateAcycliqueMin::ListeFormes formes;
        TrouveFormeDansAutomateAvecOperateur(&automate, nbk::ChaineN(c.texte), c.operateur, options, 13, formes,
                                             nullptr);
        std::vector<std::u16string> textes;
        uint32_t precedent = 0;
        for (std::size_t i = 0; i < formes.size(); ++i) {
            auto const &f = formes[i];
            if (negatif) {
                // The complement gives numbers only, in increasing order.
                EXPECT_TRUE(f.forme.EstVide());
                // The first number has nothing to be compared with, and form number 0 would fail
                // against the initial value of precedent.
                EXPECT_TRUE(i == 0 || f.no > precedent);
                precedent = f.no;
                nbk::AutomateAcycliqueMin::_Forme lue;
                // Turns the number back into its text, so negated and plain cases can be compared
                // with the same kind of list.
                ASSERT_TRUE(automate.FormePourNo(f.no, lue));
                textes.emplace_back(lue.forme.Prete());
            } else {
                textes.emplace_back(f.forme.Prete());
            }
        }
        // Texts are sorted on both sides, so a case fixes which forms are found and not the order
        // in which the search gives them.
        std::sort(textes.begin(), textes.end());
        EXPECT_EQ(textes, c.attendu);
    }
}

TEST(ModifieChaineEtAjusteOptionsPourAnagrammes, WildcardsBecomeCountsAndTheAllowancesAreCapped)
{
    using O = nbk::OptionRechercheAutomate;
    // "&" counts as a vowel, "#" as a consonant, and "?", "*" and "_" as any letter; each leaves
    // the text. Letters the text requires already use up the allowance of three: "abcd_" has one,
    // so a permission for 3 more drops to 2, and "a&b#c?" has three, so it drops to 0.
    struct Cas {
        char16_t const *texte;
        uint32_t enleverAvant, peutAjouterAvant;
        char16_t const *reste;
        uint32_t voyelles, consonnes, ajouter, enlever, peutAjouter;
    } const kCas[] = {
        {u"sedir", 5, 0, u"sedir", 0, 0, 0, 3, 0},       // 5 letters: at most 3 left out
        {u"se?d ir?", 1, 0, u"sedir", 0, 0, 2, 1, 0},    // blanks leave too
        {u"a&b#c?", 0, 3, u"abc", 1, 1, 1, 0, 0},        // d = 3: nothing more may be added
        {u"abcd_", 9, 3, u"abcd", 0, 0, 1, 2, 2},        // 4 letters: 2; 1 + 2 = 3
        {u"abcdefghi*", 9, 1, u"abcdefghi", 0, 0, 1, 4, 1},
        {u"&&&&#", 0, 2, u"", 4, 1, 0, 0, 0},            // d of 5: may add 0
        {u"ab", 2, 2, u"ab", 0, 0, 0, 0, 2},
        {u"* ?", 0, 0, u"", 0, 0, 2, 0, 0},
        {u"", 0, 0, u"", 0, 0, 0, 0, 0},
    };
    for (Cas const &c : kCas) {
        nbk::ChaineN s(c.texte);
        SCOPED_TRACE(nbk::to_string(s));
        O o;
        // The allowances are set beforehand because the function only lowers them: "se?d ir?" has
        // five letters and could lose 3, but the 1 asked for stays 1.
        o.MetsCompteur(O::kDecalageSauter, c.enleverAvant);
        o.MetsCompteur(O::kDecalagePeutAjouter, c.peutAjouterAvant);
        ModifieChaineEtAjusteOptionsPourAnagrammes(s, o);
        EXPECT_EQ(s, nbk::ChaineN(c.reste));
        EXPECT_EQ(O::Compteur(o.compteurs, O::kDecalageVoyelles), c.voyelles);
        EXPECT_EQ(O::Compteur(o.compteurs, O::kDecalageConsonnes), c.consonnes);
        EXPECT_EQ(O::Compteur(o.compteurs, O::kDecalageAjouter), c.ajouter);
        EXPECT_EQ(O::Compteur(o.compteurs, O::kDecalageSauter), c.enlever);
        EXPECT_EQ(O::Compteur(o.compteurs, O::kDecalagePeutAjouter), c.peutAjouter);
    }
    // Seventy wildcards: each count stays at its 6-bit maximum.
    nbk::ChaineN beaucoup(std::u16string(70, u'&') + std::u16string(70, u'?'));
    O o;
    ModifieChaineEtAjusteOptionsPourAnagrammes(beaucoup, o);
    EXPECT_EQ(O::Compteur(o.compteurs, O::kDecalageVoyelles), 63u);
    // The counts share one packed field, so each must stop at 63 and not run over into another.
    // The consonant count checked next, still 0, shows that nothing spilled into it.
    EXPECT_EQ(O::Compteur(o.compteurs, O::kDecalageAjouter), 63u);
    EXPECT_EQ(O::Compteur(o.compteurs, O::kDecalageConsonnes), 0u);
}

TEST(DonneMotifsRechercheJokersPourOperateur, PatternsOfTheOperator)
{
    nbk::TableTriee<UniChaine, uint64_t> const options;
    // "Cousins" gives one pattern per letter, replacing the last letter first. Runs of stars are
    // reduced to one, including those formed with the stars the operator adds: "**" becomes a
    // single "*", not four. The negated operator gives the positive pattern "ab*" and reports the
    // negation through the flag.
    struct Cas {
        UniChaine const &operateur;
        char16_t const *texte;
        bool negatif;
        std::vector<std::u16string> motifs;
    } const kCas[] = {
        {kOperateurCousins, u"abc", false, {u"ab?", u"a?c", u"?bc"}},
        {kOperateurNeCommencePasPar, u"ab", true, {u"ab*"}},
        {kOperateurContient, u"a**b", false, {u"*a*b*"}},
        {kOperateurContient, u"**", false, {u"*"}},
        {kOperateurAnagramme, u"chat", false, {u"chat"}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(nbk::to_string(nbk::ChaineN(c.texte)));
        std::vector<rdico::MotifJoker> motifs{{nbk::ChaineN(u"avant"), true}}; // appended to
        // Starts as the opposite of the expected value, so the case passes only if the function
        // writes the flag, also when the answer is false.
        bool negatif = !c.negatif;
        DonneMotifsRechercheJokersPourOperateur(nbk::ChaineN(c.texte), c.operateur, options, motifs, &negatif);
        EXPECT_EQ(negatif, c.negatif);
        ASSERT_FALSE(motifs.empty());
        EXPECT_EQ(std::u16string(motifs[0].motif.Prete()), u"avant");
        std::vector<std::u16string> textes;
        for (std::size_t i = 1; i < motifs.size(); ++i)
            textes.emplace_back(motifs[i].motif.Prete());
        EXPECT_EQ(textes, c.motifs);
    }
}

// An automaton of forms and the words filed under each: word 10 is "pomme de
// terre", 11 "pomme", 12 "terre de feu", 13 "vin".
struct MotsEntiers {
    // The members are built in the order of their declaration, and the automaton takes the address
    // of octets, so octets must stay declared before it.
    MotsEntiers() : octets(OctetsAutomate({u"de", u"feu", u"pomme", u"terre", u"vin"})), automate(&octets, 0)
    {
        std::map<std::u16string, std::vector<uint32_t>> const parForme{
            {u"de", {10, 12}}, {u"feu", {12}}, {u"pomme", {10, 11}}, {u"terre", {10, 12}}, {u"vin", {13}}};
        // Indexed by form number, because the record block has no keys: record n belongs to form
        // n. The numbers are looked up in the automaton, not assumed from the order in which the
        // forms were given.
        std::vector<std::vector<uint32_t>> parNo(automate.NombreDeFormes());
        for (auto const &[forme, mots] : parForme) {
            auto const f = automate.PremiereFormePour(nbk::ChaineN(forme.c_str()));
            parNo.at(f->no) = mots;
        }
        // Records are numbered in the order they are added, so the loop must go through every form
        // number without a gap; a skipped one would shift the words of all the forms after it.
        nbk::EcrivainDonneesIndexeesParNo ecrivain;
        for (auto const &mots : parNo)
            ecrivain.AjouteInfos(mots);
        ecrivain.Ecris(bloc);
        bloc.PositionneAuDebut();
        // Held by pointer because it can only be built once the block has been written, which
        // happens in this constructor's body.
        petitsMots = std::make_unique<DonneesPetitsMotsDicos>(&bloc, 0);
    }
    std::vector<std::pair<unsigned int, int>> Cherche(char16_t const *texte,
                                                      nbk::RecuperationForme recuperation = nullptr)
    {
        nbk::ListeT<nbk::Paire<unsigned int, unsigned char>> mots;
        // A leftover pair from before the search, which must not appear in any result, including
        // those that find nothing.
        mots.Ajoute({99, 9}); // replaced
        TrouveMotEntierDansAutomateAvecOperateur(nbk::ChaineN(texte), {}, recuperation, &automate, petitsMots.get(),
                                                 mots, eLangue::Francais);
        std::vector<std::pair<unsigned int, int>> v;
        for (uint64_t i = 0; i < mots.Taille(); ++i)
            v.emplace_back(mots[i].first, mots[i].second);
        return v;
    }
    nbk::TamponMemoire octets;
    nbk::AutomateAcycliqueMin automate;
    nbk::TamponMemoire bloc;
    std::unique_ptr<DonneesPetitsMotsDicos> petitsMots;
};

TEST(TrouveMotEntierDansAutomateAvecOperateur, WordsHoldingEveryToken)
{
    MotsEntiers m;
    using V = std::vector<std::pair<unsigned int, int>>;
    // A word is kept when it is filed under every token, in whatever order they come. "pomme"
    // gives words 10 and 11 and "terre" 10 and 12, so only 10 remains; "pomme" and "feu" (12)
    // share none. A token that matches no form empties the result and is not ignored.
    struct Cas {
        char16_t const *texte;
        V attendu;
    } const kCas[] = {
        {u"pomme terre", {{10, 0}}},
        {u"de terre", {{10, 0}, {12, 0}}},
        {u"terre, pomme de", {{10, 0}}},
        {u"pomme feu", {}}, // no word shares both
        {u"pomme inconnu", {}},
        {u"  ,, - ", {}},   // separators only
        {u"", {}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(nbk::to_string(nbk::ChaineN(c.texte)));
        EXPECT_EQ(m.Cherche(c.texte), c.attendu);
        // A recovery that accepts letters as they are must give the same words, at the same cost
        // of 0, as a search without recovery.
        EXPECT_EQ(m.Cherche(c.texte, nbk::RecuperationFormeTelQuelAccepte), c.attendu);
    }
    EXPECT_EQ(m.Cherche(u"vin"), (V{{13, 0}}));

    // Form numbers past the block have no words; without an automaton or a
    // block, nothing; a damaged block raises.
    nbk::TamponMemoire vide;
    // Writes a block with no record at all, so the number of the form found for "vin" lies past
    // its end.
    nbk::EcrivainDonneesIndexeesParNo().Ecris(vide);
    vide.PositionneAuDebut();
    DonneesPetitsMotsDicos sansMots(&vide, 0);
    nbk::ListeT<nbk::Paire<unsigned int, unsigned char>> mots;
    TrouveMotEntierDansAutomateAvecOperateur(nbk::ChaineN(u"vin"), {}, nullptr, &m.automate, &sansMots, mots,
                                             eLangue::Francais);
    EXPECT_TRUE(mots.EstVide());
    TrouveMotEntierDansAutomateAvecOperateur(nbk::ChaineN(u"pomme"), {}, nullptr, nullptr, m.petitsMots.get(), mots,
                                             eLangue::Francais);
    EXPECT_TRUE(mots.EstVide());
    m.bloc.PositionneAuDebut();
    // A copy is damaged, not the block itself, so m.petitsMots can still be asked for its number
    // of records just below.
    Octets abime(m.bloc.DonneAdresse(), m.bloc.DonneAdresse() + m.bloc.Taille());
    // Every record starts with a zero Elias byte.
    std::fill(abime.begin() + 13 + m.petitsMots->DonneNombreInfo(), abime.end(), 0);
    Memoire flux(abime);
    DonneesPetitsMotsDicos petits(&flux.flux, 0);
    // All four tokens are forms of the automaton, so the search has to read their records and
    // cannot end early on an unknown token.
    EXPECT_THROW(TrouveMotEntierDansAutomateAvecOperateur(nbk::ChaineN(u"de pomme terre feu"), {}, nullptr,
                                                          &m.automate, &petits, mots, eLangue::Francais),
                 nbk::exceptions::Exception);
}

// Equal characters are free; the last character of the word may stand for any
// other at a cost of 1.
bool RecuperationDerniereLettre(nbk::RecuperationFormeParams const &p)
{
    *p.nbReponses = 0;
    // The count of answers is reset before any return, so a refusal leaves it at 0. This check
    // also comes before entree is read at index, which keeps the reads below within the word.
    if (p.index >= p.longueur || p.car == 0)
        return false;
    if (p.entree[p.index] == p.car)
        return nbk::RecuperationFormeAjoute(p, p.reponses, p.nbReponses, 0, 1, nullptr, 0);
    // Only reached when the characters differ, so a wrong letter is accepted in the last place
    // alone: "pommz" can reach "pomma" at cost 1, while "zomme" reaches nothing.
    if (p.index + 1 == p.longueur)
        return nbk::RecuperationFormeAjoute(p, p.reponses, p.nbReponses, 1, 1, nullptr, 0);
    return false;
}

TEST(TrouveMotEntierDansAutomateAvecOperateur, ARecoveryKeepsTheTenBestFormsOfAToken)
{
    // "pomme" and twelve forms one letter from it, each filing its own word:
    // "pomme" word 100, "pomm" + the k-th letter word 200 + k.
    std::u16string const lettres = u"abcdfghijklm";
    std::vector<std::u16string> textes{u"pomme"};
    for (char16_t l : lettres)
        textes.push_back(u"pomm" + std::u16string(1, l));
    // Holds pointers into the strings of textes, so it is filled only once that vector is
    // complete: adding a string later could move the others and leave the pointers dangling.
    std::vector<char16_t const *> formes;
    for (auto const &t : textes)
        formes.push_back(t.c_str());
    nbk::TamponMemoire octets = OctetsAutomate(formes);
    nbk::AutomateAcycliqueMin automate(&octets, 0);
    std::vector<std::vector<uint32_t>> parNo(automate.NombreDeFormes());
    for (std::size_t k = 0; k < textes.size(); ++k)
        parNo.at(automate.PremiereFormePour(nbk::ChaineN(textes[k].c_str()))->no) = {
            // Index 0 is "pomme" itself; the others are shifted by one, so "pomma" files word 200
            // and "pommm" word 211.
            k == 0 ? 100u : static_cast<uint32_t>(200 + k - 1)};
    nbk::EcrivainDonneesIndexeesParNo ecrivain;
    for (auto const &mots : parNo)
        ecrivain.AjouteInfos(mots);
    nbk::TamponMemoire bloc;
    ecrivain.Ecris(bloc);
    bloc.PositionneAuDebut();
    DonneesPetitsMotsDicos petitsMots(&bloc, 0);

    auto cherche = [&](char16_t const *texte, nbk::RecuperationForme recuperation) {
        nbk::ListeT<nbk::Paire<unsigned int, unsigned char>> mots;
        TrouveMotEntierDansAutomateAvecOperateur(nbk::ChaineN(texte), {}, recuperation, &automate, &petitsMots, mots,
                                                 eLangue::Francais);
        std::vector<std::pair<unsigned int, int>> v;
        for (uint64_t i = 0; i < mots.Taille(); ++i)
            v.emplace_back(mots[i].first, mots[i].second);
        return v;
    };
    // The exact form, then the nine first in text order of the twelve at cost 1
    // ("pomma" to "pommj", "e" being the exact one): "pommk", "pomml" and
    // "pommm" are cut.
    std::vector<std::pair<unsigned int, int>> attendu{{100, 0}};
    // The nine letters a, b, c, d, f, g, h, i and j give words 200 to 208. With the exact form
    // that makes ten, the most forms kept for one token.
    for (unsigned int k = 0; k < 9; ++k)
        attendu.emplace_back(200 + k, 1);
    EXPECT_EQ(cherche(u"pomme", RecuperationDerniereLettre), attendu);
    // Without a recovery filter, only the exact form.
    EXPECT_EQ(cherche(u"pomme", nullptr), (std::vector<std::pair<unsigned int, int>>{{100, 0}}));
    // All thirteen at cost 1: the first ten in text order, "pomme" among them.
    attendu[0].second = 1;
    // The ten kept are "pomma" to "pommj", where "pomme" is fifth in text order, yet its word 100
    // comes first in the result: words are returned by number, not in the order of the forms.
    EXPECT_EQ(cherche(u"pommz", RecuperationDerniereLettre), attendu);
}

TEST(OptionsAnagrammesParDefaut, CountsByLengthAndHyphens)
{
    // The number of letters that may be left out goes up at lengths 3, 4, 5 and 9 and then stays
    // at 4, even for 400. The limited number that may be added goes down from 2 to 1 at length 5.
    // Without the limit it is 3 at every length listed.
    struct Cas {
        uint64_t longueur;
        uint32_t enlever, ajouterLimite;
    } const kCas[] = {{0, 0, 2}, {2, 0, 2}, {3, 1, 2}, {4, 2, 2}, {5, 3, 1}, {8, 3, 1}, {9, 4, 1}, {400, 4, 1}};
    for (Cas const &c : kCas) {
        EXPECT_EQ(NbCaracteresAEnleverOptionnelParDefaut(c.longueur), c.enlever) << c.longueur;
        EXPECT_EQ(NbCaracteresAAjouterOptionnelParDefaut(c.longueur, true), c.ajouterLimite) << c.longueur;
        EXPECT_EQ(NbCaracteresAAjouterOptionnelParDefaut(c.longueur, false), 3u) << c.longueur;
    }
    EXPECT_TRUE(ContientTiretOuTDU(nbk::ChaineN(u"grand-voile")));
    // U+2011, the non-breaking hyphen, counts as a hyphen; a space does not, and neither does an
    // empty text.
    EXPECT_TRUE(ContientTiretOuTDU(nbk::ChaineN(u"a\u2011b")));
    EXPECT_FALSE(ContientTiretOuTDU(nbk::ChaineN(u"grand voile")));
    EXPECT_FALSE(ContientTiretOuTDU(nbk::ChaineN()));
}

} // namespace
