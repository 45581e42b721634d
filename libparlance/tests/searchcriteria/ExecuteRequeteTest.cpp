// Execution of advanced-search queries over one dictionary, the pair
// containers, and the stored forms the dictionaries' indexes are read from:
// on-disk sorted integer-key tables and lists of numbers and pairs, written
// byte by byte here, whole, cut short and damaged.

#include "libparlance/searchcriteria/ExecuteRequete.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/entry/DonneesClefsEntierTriesSurDisque.h"
#include "libparlance/prisms/DelegueInterruptionRecherche.h"
#include "libparlance/prisms/PaireNoFormeNoMot.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/TablesRechercheAvancee.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"

namespace {

using Octets = std::vector<unsigned char>;
using Logique = CritereGroupeRechercheAvancee::eTypeOperateurLogique;

// ---- Query execution ----

struct Reponse {
    uint64_t cle;
    uint32_t mot;
    uint8_t sens = PaireNoFormeNoMot::kIndiceDefaut;
};
constexpr uint64_t kSansForme = PaireNoFormeNoMot::kCleNonResolue;

// Answers each simple criterion with the pairs given for its identifier, and
// records the criteria it was asked and the delegate it was handed.
class OperateurTable : public OperateurRechercheAvancee {
public:
    void ExecuteRequeteSimple(CritereSimpleRechercheAvancee const &critere, ConteneurPaireNoFormeNoMot &conteneur,
                              rdico::DelegueInterruptionRecherche *interruption) override
    {
        std::u16string const ident = critere.Ident();
        demandes.push_back(ident);
        delegues.push_back(interruption);
        for (Reponse const &r : reponses[ident])
            conteneur.Ajoute(PaireNoFormeNoMot(r.cle, 0, r.sens, r.mot));
    }
    std::map<std::u16string, std::vector<Reponse>> reponses;
    std::vector<std::u16string> demandes;
    std::vector<rdico::DelegueInterruptionRecherche *> delegues;
};

std::shared_ptr<CritereSimpleRechercheAvancee> Simple(char16_t const *ident, bool actif = true)
{
    // A criterion searches only when it has something to search.
    auto c = std::make_shared<CritereSimpleRechercheAvancee>(UniChaine(ident));
    c->MetsParametre(kParametreResultatAttendu, ValeurRechercheAvancee(UniChaine(u"x")));
    c->MetsEstActif(actif);
    return c;
}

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

Triplets Contenu(ConteneurPaireNoFormeNoMot const &c)
{
    Triplets v;
    for (uint64_t i = 0; i < c.Paires().Taille(); ++i)
        v.emplace_back(c.Paires()[i].Cle(), c.Paires()[i].noMot, c.Paires()[i].indice);
    return v;
}

std::vector<std::pair<uint64_t, uint32_t>> Paires(ConteneurPaireNoFormeNoMot const &c)
{
    std::vector<std::pair<uint64_t, uint32_t>> v;
    for (uint64_t i = 0; i < c.Paires().Taille(); ++i)
        v.emplace_back(c.Paires()[i].Cle(), c.Paires()[i].noMot);
    return v;
}

class RequeteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Form sets: A and B share form 11 (word 2) and word 3 through different
        // forms; C shares nothing. W and S are word sets.
        operateur.reponses[u"A"] = {{10, 1}, {11, 2}, {12, 3}};
        operateur.reponses[u"B"] = {{22, 4}, {11, 2}, {21, 3}};
        operateur.reponses[u"C"] = {{30, 9}};
        operateur.reponses[u"W"] = {{kSansForme, 3}, {kSansForme, 2}};
        operateur.reponses[u"S"] = {{kSansForme, 2, 4}, {kSansForme, 7, 1}};
        operateur.reponses[u"N"] = {};
    }
    Triplets Execute(std::shared_ptr<CritereRechercheAvancee> const &critere,
                     rdico::DelegueInterruptionRecherche *arret = nullptr)
    {
        ConteneurPaireNoFormeNoMot conteneur;
        ExecuteRequete(std::shared_ptr<CritereRechercheAvancee const>(critere), &operateur, conteneur, arret);
        return Contenu(conteneur);
    }
    OperateurTable operateur;
};

TEST_F(RequeteTest, GroupsIntersectAndUniteTheirMembersSets)
{
    constexpr int T = PaireNoFormeNoMot::kIndiceDefaut;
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
    ConteneurPaireNoFormeNoMot conteneur;
    ExecuteRequete(std::shared_ptr<CritereRechercheAvancee const>(), &operateur, conteneur, nullptr);
    ExecuteRequete(std::shared_ptr<CritereRechercheAvancee const>(Simple(u"A")), nullptr, conteneur, nullptr);
    EXPECT_TRUE(conteneur.Paires().EstVide());
    EXPECT_TRUE(operateur.demandes.empty());
}

TEST_F(RequeteTest, AnActiveGroupReplacesTheSetAndAnInactiveOneKeepsIt)
{
    auto const dejaLa = [] {
        ConteneurPaireNoFormeNoMot c;
        c.Ajoute(PaireNoFormeNoMot(99, 0, 255, 99));
        return c;
    };
    ConteneurPaireNoFormeNoMot c = dejaLa();
    ExecuteRequete(std::shared_ptr<CritereGroupeRechercheAvancee const>(
                       Groupe(Logique::kEt, {Simple(u"A", false), Simple(u"B", false)})),
                   &operateur, c, nullptr);
    EXPECT_EQ(Paires(c), (std::vector<std::pair<uint64_t, uint32_t>>{{99, 99}}));
    c = dejaLa();
    ExecuteRequete(std::shared_ptr<CritereGroupeRechercheAvancee const>(Groupe(Logique::kOu, {Simple(u"C")})),
                   &operateur, c, nullptr);
    EXPECT_EQ(Paires(c), (std::vector<std::pair<uint64_t, uint32_t>>{{30, 9}}));
}

TEST_F(RequeteTest, TheDelegateGoesToEveryCriterionAndTheMembersShareTheMatchTable)
{
    struct Arret : rdico::DelegueInterruptionRecherche {
        bool DoitInterrompre() override { return true; }
        bool EstInterrompuParLUtilisateur() override { return false; }
    } arret;
    // Stopping is the operator's to do: the walk asks every criterion.
    Execute(Groupe(Logique::kOu, {Simple(u"A"), Groupe(Logique::kEt, {Simple(u"C"), Simple(u"B")})}), &arret);
    EXPECT_EQ(operateur.demandes, (std::vector<std::u16string>{u"A", u"C", u"B"}));
    EXPECT_EQ(operateur.delegues, (std::vector<rdico::DelegueInterruptionRecherche *>(3, &arret)));

    // Each member records its match in the table of the set asked for: the
    // chains survive the combination.
    struct Marqueur : OperateurRechercheAvancee {
        void ExecuteRequeteSimple(CritereSimpleRechercheAvancee const &critere, ConteneurPaireNoFormeNoMot &c,
                                  rdico::DelegueInterruptionRecherche *) override
        {
            uint8_t const id = std::u16string(critere.Ident()) == u"A" ? 1 : 2;
            InsereUniqueTrie(c, PaireNoFormeNoMot(5, 0, 255, 5), id, 10 * id);
        }
    } marqueur;
    auto table = std::make_shared<TableCorrespondances>();
    ConteneurPaireNoFormeNoMot c(nullptr, nullptr, table);
    ExecuteRequete(std::shared_ptr<CritereRechercheAvancee const>(Groupe(Logique::kEt, {Simple(u"A"), Simple(u"B")})),
                   &marqueur, c, nullptr);
    ASSERT_EQ(c.Paires().Taille(), 1u);
    auto const chaine = DonneChaine(c, c.Paires()[0]);
    ASSERT_EQ(chaine.Taille(), 2u);
    EXPECT_EQ(chaine[0].Critere(), 1);
    EXPECT_EQ(chaine[0].valeur, 10u);
    EXPECT_EQ(chaine[1].Critere(), 2);
    EXPECT_EQ(chaine[1].valeur, 20u);
    EXPECT_EQ(table->Taille(), 2u);
}

TEST(ConteneurPaireNoFormeNoMot, PairsKeysRanksAndSwaps)
{
    PaireNoFormeNoMot p((uint64_t(3) << 18) | 77, 3, 255, 10);
    EXPECT_EQ(p.Cle(), (uint64_t(3) << 18) | 77);
    EXPECT_EQ(p.Rang(), 3);
    p.MetsCle(PaireNoFormeNoMot::kCleNonResolue);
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
    EXPECT_THROW(c.Echange(0, 2), nbk::exceptions::Exception);
    EXPECT_THROW(c.Echange(5, 0), nbk::exceptions::Exception);
}

TEST(ConteneurPaireNoFormeNoMot, SideInformationOwnsItsArrays)
{
    // Under the leak checker: the owned array is freed, the lent one is not.
    static uint32_t prete[2] = {1, 2};
    auto infos = std::make_shared<ListeInfoPaireNoFormeNoMot>();
    infos->Ajoute(InfoPaireNoFormeNoMot{0, new uint32_t[4]{}});
    infos->Ajoute(InfoPaireNoFormeNoMot{InfoPaireNoFormeNoMot::kSansTableau, prete});
    {
        ConteneurPaireNoFormeNoMot c(nullptr, infos);
        EXPECT_EQ(c.Infos().use_count(), 2);
        // A set made to be merged shares the side information and match table.
        ConteneurPaireNoFormeNoMot const a = c.Apparente();
        EXPECT_EQ(a.Infos(), infos);
        EXPECT_EQ(a.Correspondances(), c.Correspondances());
        EXPECT_TRUE(a.Paires().EstVide());
    }
    EXPECT_EQ(infos.use_count(), 1);
    infos.reset();
    EXPECT_EQ(prete[1], 2u);
}

// ---- On-disk sorted integer-key tables ----

void Elias(Octets &o, uint64_t v)
{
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
    Octets t;
    Elias(t, 3);
    t.push_back(1);
    t.push_back(1);
    Elias(t, liste2.size() + liste5.size() + liste9.size());
    uint8_t const p2 = 0, p5 = static_cast<uint8_t>(liste2.size()), p9 = static_cast<uint8_t>(p5 + liste5.size());
    t.insert(t.end(), {2, p2, 5, p5, 9, p9});
    t.insert(t.end(), liste2.begin(), liste2.end());
    t.insert(t.end(), liste5.begin(), liste5.end());
    t.insert(t.end(), liste9.begin(), liste9.end());
    return t;
}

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
    t.Ouvre(m.flux, 2);
    ASSERT_EQ(t.DonneNombre(), 3u);
    EXPECT_EQ(t.Cle(1), 5u);
    EXPECT_EQ(t.DonneBaseDonnees(), t.DonneBaseCles() + 6);

    using V = std::vector<std::pair<uint64_t, uint32_t>>;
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
    EXPECT_EQ(OperateurEnumerationClefTriesPourOp(ValeurRechercheAvancee()), eOperateurClef::kEgal);
    EXPECT_EQ(OperateurNombreClefTriesPourOp(op(u"EstSuperieur")), eOperateurClef::kSuperieur);
    EXPECT_EQ(OperateurNombreClefTriesPourOp(op(u"EstInferieurOuEgal")), eOperateurClef::kInferieurOuEgal);
    EXPECT_EQ(OperateurNombreClefTriesPourOp(op(u"Anagramme")), eOperateurClef::kEgal);
}

TEST(DonneesClefsEntierTriesSurDisque, DamagedAndTruncatedTables)
{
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
        EXPECT_GE(taille, 10u); // header (4) and three entries (6)
        ConteneurPaireNoFormeNoMot c;
        try {
            RempliTableauPaireNombre(t, eOperateurClef::kDifferent, 0, c);
        } catch (nbk::exceptions::Exception const &) {
        }
    }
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
        Octets o = bon;
        o[position] = valeur;
        Memoire m(o);
        nbk::DonneesClefsEntierTriesSurDisque t;
        t.Ouvre(m.flux, 0);
        ConteneurPaireNoFormeNoMot c;
        EXPECT_THROW(RempliTableauPaireNombre(t, eOperateurClef::kEgal, 2, c), nbk::exceptions::Exception);
    }
    // Opened past the end of the stream.
    Memoire m(bon);
    nbk::DonneesClefsEntierTriesSurDisque t;
    EXPECT_THROW(t.Ouvre(m.flux, bon.size() + 1), nbk::exceptions::Exception);
    EXPECT_FALSE(t.EstOuvert());
}

TEST(SerialiseListeNoForme, WholeAndCut)
{
    Octets const bon{0x83, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0xFF, 0xFF, 0xFF};
    Memoire m(bon);
    std::vector<uint32_t> nos{42}; // what the list held is replaced
    SerialiseListeNoForme::Lis(m.flux, &nos);
    EXPECT_EQ(nos, (std::vector<uint32_t>{1, 0x10000, 0xFFFFFF}));
    for (std::size_t taille = 0; taille < bon.size(); ++taille) {
        Memoire coupe(Octets(bon.begin(), bon.begin() + static_cast<std::ptrdiff_t>(taille)));
        std::vector<uint32_t> lus;
        EXPECT_THROW(SerialiseListeNoForme::Lis(coupe.flux, &lus), nbk::exceptions::Exception) << taille;
    }
}

// ---- Word operators and anagram strings ----

TEST(TrouveFormeDansAutomateAvecOperateur, OperatorsAndNegations)
{
    nbk::ListeT<nbk::ChaineN> mots;
    for (char16_t const *m : {u"foc", u"focs", u"grand-voiles", u"lofer", u"rides"})
        mots.Ajoute(nbk::ChaineN(m));
    nbk::TamponMemoire octets;
    nbk::CompilateurAutomateAcycliqueMin(std::move(mots)).FormeCompactay(octets);
    octets.PositionneAuDebut();
    nbk::AutomateAcycliqueMin automate(&octets, 0);
    nbk::TableTriee<UniChaine, uint64_t> const options;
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
        {kOperateurCorrespond, u"", {}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(nbk::to_string(nbk::ChaineN(std::u16string_view(std::u16string(c.operateur) + u" " + c.texte))));
        nbk::AutomateAcycliqueMin::ListeFormes formes;
        TrouveFormeDansAutomateAvecOperateur(&automate, nbk::ChaineN(c.texte), c.operateur, options, 13, formes,
                                             nullptr);
        std::vector<std::u16string> textes;
        for (auto const &f : formes)
            textes.emplace_back(f.forme.Prete());
        std::sort(textes.begin(), textes.end());
        EXPECT_EQ(textes, c.attendu);
    }
}

TEST(ModifieChaineEtAjusteOptionsPourAnagrammes, WildcardsBecomeLettersToAdd)
{
    using O = nbk::OptionRechercheAutomate;
    struct Cas {
        char16_t const *texte;
        uint32_t ajoutees;
        char16_t const *reste;
    } const kCas[] = {{u"sedir", 0, u"sedir"}, {u"se?d ir?", 2, u"sedir"}, {u"* ?", 1, u""}, {u"", 0, u""}};
    for (Cas const &c : kCas) {
        nbk::ChaineN s(c.texte);
        SCOPED_TRACE(nbk::to_string(s));
        O o;
        o.MetsCompteur(O::kDecalageSauter, 5);
        ModifieChaineEtAjusteOptionsPourAnagrammes(s, o);
        EXPECT_EQ(s, nbk::ChaineN(c.reste));
        EXPECT_EQ(O::Compteur(o.compteurs, O::kDecalageAjouter), c.ajoutees);
        EXPECT_EQ(O::Compteur(o.compteurs, O::kDecalageSauter), 5u); // the other counts stay
    }
}

} // namespace
