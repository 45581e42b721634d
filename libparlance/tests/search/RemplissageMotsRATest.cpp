// The fillers of result words, over the library's word class with settable
// language answers and settable found forms.

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "libcorekit/settings/Localisation.h"
#include "libparlance/constants/ValeursRechercheAvancee.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/forms/IndexRechercheAvancee.h"
#include "libparlance/text/InterfaceRechercheDico.h"
#include "libparlance/search/ResultatsRechercheAvancee.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/MotRechercheAvanceeImpl.h"
#include "libparlance/tests/fixture/MotRechercheAvanceeReglable.h"
#include "libparlance/tests/search/OutilsResultatsRA.h"

namespace {

using Cle = eTypeIdentValDynamique;
using V = ValeurDynamiqueRechAvancee;
using Mot = fixture::MotRechercheAvanceeImplReglable;
using Forme = fixture::FormeRechercheReglable;
using essais_ra::C;
using Donnee = DonneesMotsRechercheAvancee::DonneeEncyclopedique;

// Keeps the identifiers in their stored order and drops the labels, which depend on the language
// of the context.
std::vector<std::u16string> Idents(V::ListePairesIdentEtiq const &paires)
{
    std::vector<std::u16string> r;
    for (auto const &p : paires)
        r.emplace_back(p.first.Prete());
    return r;
}

// GoogleTest builds a new fixture for each test, so the tables the fillers write into, such as
// motsASurligner and phonetiquesRimes, start afresh every time. The context is declared first
// because the engine is built from it and must be destroyed before it.
class Remplissage : public ::testing::Test {
protected:
    essais_ra::Contexte c;
    std::unique_ptr<ResultatsRechercheAvanceePriveeGenerique> moteur = essais_ra::FaisMoteur(c);
    ContextePerso const &contexte = c.contexte;
};

// A definition value carries two things. Integer halving of 7 and 10 gives the word numbers 3 and
// 5 expected below, and the two values, one odd and one even, bring out both context kinds. The
// translation value placed between them must leave no trace in either list.
TEST_F(Remplissage, DefinitionValuesGiveContextKindsWordsToHighlightAndTheResultSetsTable)
{
    Forme forme(C(u"fleuve"), 4);
    forme.noMotHote = 9;
    forme.positionTrad = {1, 2};
    forme.variantePrincipale = true;
    forme.Ajoute(u"Definition", ValeurRechercheAvancee(7));
    forme.Ajoute(u"Traduction", ValeurRechercheAvancee(1));
    forme.Ajoute(u"Definition", ValeurRechercheAvancee(10));
    // Number 3 is already in the engine's table with a text. The filler overwrites that text with
    // an empty one, and since the key is the same the table ends with two entries, not three.
    moteur->motsASurligner.InsereOuRemplace(3, C(u"déjà là"));
    Mot mot;
    mot.RemplisMotRechercheAvancee(contexte, &forme, moteur.get());
    EXPECT_EQ(Idents(mot.ContextesPositifNegatif()), (std::vector<std::u16string>{u"Negatif", u"Positif"}));
    ASSERT_EQ(mot.NosMotsSurligner().size(), 2u);
    EXPECT_EQ(mot.NosMotsSurligner()[0], 3u);
    EXPECT_EQ(mot.NosMotsSurligner()[1], 5u);
    ASSERT_EQ(moteur->motsASurligner.size(), 2u);
    EXPECT_EQ(moteur->motsASurligner.ValeurPour(3), C(u""));
    EXPECT_EQ(moteur->motsASurligner.ValeurPour(5), C(u""));
    EXPECT_EQ(mot.noMotHote, 9u);
    EXPECT_EQ(mot.indexExpression, MotRechercheAvanceeImpl::kSansExpression);
    EXPECT_EQ(mot.PositionTrad(), (MotRechercheAvancee::PositionTraduction{1, 2}));
    EXPECT_TRUE(mot.EstVariantePrincipale());

    // A form without definition values sets neither key.
    Forme simple(C(u"eau"), 5);
    // The engine still holds the highlighted numbers of the first word; none of them may pass to a
    // word whose own form has no definition value.
    Mot autre;
    autre.RemplisMotRechercheAvancee(contexte, &simple, moteur.get());
    EXPECT_FALSE(autre.PossedeValDyn(Cle::NosMotsSurligner));
    EXPECT_FALSE(autre.PossedeValDyn(Cle::ContextesPositifNegatif));
}

// One table drives both fillers, its three flags being read once as gender and once as number. The
// third flag beats the other two; without it, exactly one of the first two must be set, and both
// or neither give "autre".
TEST_F(Remplissage, GenderAndNumberFromTheModulesTests)
{
    struct Cas {
        char const *nom;
        bool a, b, c; // gender: masculine, feminine, epicene; number: plural, singular, invariable
        char16_t const *genre, *nombre;
    } const kCas[] = {
        {"first", true, false, false, u"Masculin", u"Pluriel"},
        {"second", false, true, false, u"Feminin", u"Singulier"},
        {"both", true, true, false, u"autre", u"autre"},
        {"neither", false, false, false, u"autre", u"autre"},
        {"third wins", true, true, true, u"Epicene", u"Invariable"},
    };
    for (auto const &k : kCas) {
        SCOPED_TRACE(k.nom);
        Forme forme(C(u"chat"), 1);
        Mot mot;
        mot.masculin = k.a;
        mot.feminin = k.b;
        mot.epicene = k.c;
        mot.pluriel = k.a;
        mot.singulier = k.b;
        mot.invariable = k.c;
        mot.RemplisGenreMotsResultats(contexte, &forme, moteur->commun);
        mot.RemplisNombreMotsResultats(contexte, &forme, moteur->commun);
        EXPECT_EQ(mot.Genre().first, C(k.genre));
        EXPECT_EQ(mot.Nombre().first, C(k.nombre));
        // The label is checked for presence alone, as its wording belongs to the localised texts.
        EXPECT_FALSE(mot.Genre().second.EstVide());
    }
    Forme sansFlexions(C(u"chat"), 1);
    // A form without inflections gets no key at all, which differs from "autre". The masculine
    // flag is set to show that it makes no difference here.
    sansFlexions.avecFlexions = false;
    Mot mot;
    mot.masculin = true;
    mot.RemplisGenreMotsResultats(contexte, &sansFlexions, moteur->commun);
    mot.RemplisNombreMotsResultats(contexte, &sansFlexions, moteur->commun);
    EXPECT_FALSE(mot.PossedeValDyn(Cle::Genre));
    EXPECT_FALSE(mot.PossedeValDyn(Cle::Nombre));
}

// The identifier names the relation between the letters asked for and the word. A letter too many
// or too few counts 1 in the distance, a substituted one 2, as much as a removal and an addition
// together.
TEST_F(Remplissage, AnagramKindAndDistance)
{
    struct Cas {
        char const *nom;
        char16_t const *lettres, *mot;
        char16_t const *ident;
        uint32_t distance;
    } const kCas[] = {
        {"same letters", u"rose", u"sore", u"1", 2},
        {"one letter added", u"rose", u"roses", u"3", 1},
        {"one letter fewer", u"roses", u"rose", u"2", 1},
        {"one substituted", u"rose", u"rase", u"4", 2},
    };
    for (auto const &k : kCas) {
        SCOPED_TRACE(k.nom);
        moteur->lettresAnagramme = C(k.lettres);
        Mot mot;
        mot.forme = C(k.mot);
        // The form is null: this filler works from the word's own text and the engine's letters,
        // so both must be set before the call.
        mot.RemplisInfoAnagrammeMotsResultats(contexte, nullptr, moteur.get());
        EXPECT_EQ(mot.InfoAnagramme().first, C(k.ident));
        EXPECT_EQ(mot.DistanceAnagramme(), k.distance);
    }
}

// For "chat", identifier 1 means the text stands at the start and 2 at the end. 3 is what remains,
// and so covers "ha" in the middle as well as "zz", which isn't in the word at all.
TEST_F(Remplissage, ContainsKindAndTranslationKinds)
{
    struct Cas {
        char16_t const *texte, *ident;
    } const kCas[] = {{u"ch", u"1"}, {u"at", u"2"}, {u"ha", u"3"}, {u"zz", u"3"}};
    for (auto const &k : kCas) {
        // Copies two code units and narrows each to a char, which suits the two-letter ASCII texts
        // of this table and nothing longer or accented.
        SCOPED_TRACE(std::string(k.texte, k.texte + 2));
        moteur->texteContenu = C(k.texte);
        Mot mot;
        mot.forme = C(u"chat");
        mot.RemplisInfoMotContientMotsResultats(contexte, nullptr, moteur.get());
        EXPECT_EQ(mot.InfoMotContient().first, C(k.ident));
    }

    Forme forme(C(u"chat"), 1);
    forme.Ajoute(u"Traduction", ValeurRechercheAvancee(1));
    // Placed between the two translation values to show that the filler picks values by criterion
    // name and goes on past the others.
    forme.Ajoute(u"Rime", ValeurRechercheAvancee(1));
    forme.Ajoute(u"Traduction", ValeurRechercheAvancee(0));
    Mot mot;
    mot.RemplisTraductions(contexte, &forme, moteur->commun);
    EXPECT_EQ(Idents(mot.TypeTraduction()), (std::vector<std::u16string>{u"connexe", u"stricte"}));
    Forme sans(C(u"chat"), 1);
    Mot autre;
    autre.RemplisTraductions(contexte, &sans, moteur->commun);
    EXPECT_FALSE(autre.PossedeValDyn(Cle::TypeTraduction));
}

// The text records of an index: each value names one text.
class Textes : public DonneesMotsRechercheAvancee {
public:
    // An index past the end gives an empty string instead of reading beyond the table, so a test
    // can hand in a number that names no text.
    nbk::ChaineN DonneChaineDonneeEncyclopedique(uint32_t valeur) override
    {
        return valeur < textes.size() ? C(textes[valeur]) : nbk::ChaineN();
    }
    // Borrowed pointers: the tests fill this with string literals, which live as long as the
    // program.
    std::vector<char16_t const *> textes;
};

// Each class includes its lower bound and the identifiers fall as the numbers rise: 9999 is in
// class 8 and 10000 in class 7, 9999999 in class 1 and 10000000 in class 0. A population of 0
// counts as no value, whereas an area of 0 is classed.
TEST_F(Remplissage, PopulationAndAreaClasses)
{
    struct Cas {
        uint32_t type, valeur;
        char16_t const *ident; // null: no value
    } const kCas[] = {
        {1, 9999, u"8"},        {1, 10000, u"7"},   {1, 0, nullptr},         {1, 1, u"8"},
        {1, 10000000, u"0"},    {1, 9999999, u"1"}, {1, 0xFFFFFFFF, u"0"},   {4, 0, u"5"},
        {4, 99999, u"5"},       {4, 100000, u"4"},  {4, 10000000, u"0"},
    };
    // Asks for kinds 1 and 4. A record of a kind that isn't in this set is ignored, as the next
    // test shows for the area.
    moteur->commun->criteresSupplementaires.Insere(1);
    moteur->commun->criteresSupplementaires.Insere(4);
    for (auto const &k : kCas) {
        SCOPED_TRACE(std::to_string(k.type) + " " + std::to_string(k.valeur));
        Mot mot;
        // Must equal the first field of the record given below, because records of another sense
        // are skipped.
        mot.noSens = 0;
        // No text table is needed here: for these two kinds the value is the number itself.
        mot.RemplisDonneesEncyclopediques(contexte, {Donnee{0, k.type, k.valeur}}, nullptr, moteur.get());
        auto const &t = k.type == 1 ? mot.Population() : mot.Superficie();
        Cle const cle = k.type == 1 ? Cle::Population : Cle::Superficie;
        if (k.ident == nullptr) {
            EXPECT_FALSE(mot.PossedeValDyn(cle));
            continue;
        }
        // The tuple holds the class identifier, its label and the exact number, so the class
        // doesn't replace the number it came from.
        EXPECT_EQ(std::get<0>(t), C(k.ident));
        EXPECT_EQ(std::get<2>(t), k.valeur);
        EXPECT_FALSE(std::get<1>(t).EstVide());
    }
    // Filling the value also makes its filter appear on the engine. In the next test, where the
    // area isn't asked for, that filter stays absent.
    EXPECT_TRUE(moteur->AFiltre(kCritereRAPopulation));
    EXPECT_TRUE(moteur->AFiltre(kCritereRASuperficie));
}

TEST_F(Remplissage, EncyclopedicRecordsOfTheSenseAndKindsAskedForLastOneWins)
{
    Textes textes;
    // The records refer to these by position. Text 0 has a remark and a trailing separator, 2 is
    // empty, 4 has a parenthesis that never closes, and 5 leaves nothing once its remark and
    // separators are gone.
    textes.textes = {u"français (officiel); anglais, ", u"euro", u"", u"France", u"breton (régional",
                     u"(tout) ; ,"};
    moteur->commun->criteresSupplementaires.Insere(1);
    moteur->commun->criteresSupplementaires.Insere(12);
    moteur->commun->criteresSupplementaires.Insere(13);
    moteur->commun->criteresSupplementaires.Insere(254);
    moteur->commun->criteresSupplementaires.Insere(255);
    // Kind 99 is asked for on purpose: a kind the filler doesn't know must be passed over even
    // when it is in the set.
    moteur->commun->criteresSupplementaires.Insere(99);
    Mot mot;
    mot.noSens = 2;
    // Each record is a sense, a kind and a value. Single values are replaced by a later record, so
    // 20000 beats 500 and 42 beats 41, while languages add up over records 0, 4 and 5. The record
    // of sense 1 is left out because the word has sense 2.
    mot.RemplisDonneesEncyclopediques(contexte,
                                      {Donnee{2, 1, 500}, Donnee{2, 1, 20000}, Donnee{1, 1, 9},
                                       Donnee{2, 4, 7},   // area not asked for
                                       Donnee{2, 12, 0},  Donnee{2, 12, 4}, Donnee{2, 12, 5},
                                       Donnee{2, 13, 1},  Donnee{2, 13, 2}, Donnee{2, 13, 99},
                                       Donnee{2, 255, 3}, Donnee{2, 254, 41}, Donnee{2, 254, 42},
                                       Donnee{2, 99, 1}, Donnee{2, 255, 1000}},  // an unknown kind, a text beyond
                                      &textes, moteur.get());
    EXPECT_EQ(std::get<2>(mot.Population()), 20000u);
    EXPECT_FALSE(mot.PossedeValDyn(Cle::Superficie));
    // Remarks in parentheses dropped, an unclosed one to the end of the text.
    EXPECT_EQ(Idents(mot.LangueEncyclopedique()), (std::vector<std::u16string>{u"français", u"anglais", u"breton"}));
    // Of the three currency records, one names an empty text and one a position past the end;
    // neither leaves an entry.
    EXPECT_EQ(Idents(mot.Monnaie()), (std::vector<std::u16string>{u"euro"}));
    EXPECT_EQ(Idents(mot.PaysOrigine()), (std::vector<std::u16string>{u"France"}));
    // The text of the record serves as both identifier and label, without a translation step.
    EXPECT_EQ(mot.PaysOrigine()[0].second, C(u"France"));
    // For kind 254 the value is the group number itself, not a position in the texts.
    EXPECT_EQ(mot.IdGroupeDE(), 42);
    EXPECT_TRUE(moteur->AFiltre(kCritereRALangueEncyclopedique));
    EXPECT_TRUE(moteur->AFiltre(kCritereRAMonnaie));
    EXPECT_TRUE(moteur->AFiltre(kCritereRAPaysOrigine));
    EXPECT_FALSE(moteur->AFiltre(kCritereRASuperficie));
}

// A dictionary that lends an index with encyclopedic data and counts the loans.
class IndexEncyclopedique : public IndexRechercheAvancee, public Textes {
public:
    using IndexRechercheAvancee::IndexRechercheAvancee;
    // Word 8 alone has data: one record whose value 0 points to the first text of this same
    // object.
    nbk::ListeT<Donnee> DonneDonneesEncyclopediques(unsigned int noMot) override
    {
        nbk::ListeT<Donnee> r;
        if (noMot == 8)
            r.Ajoute(Donnee{255, 255, 0});
        return r;
    }
    // Notes every question before answering it, so a test can check the criterion name, the word
    // and the sense the filler passed on, even for a word without values.
    nbk::ListeT<unsigned int> DonneValeursCriterePourMot(nbk::ChaineN const &critere, unsigned int noMot,
                                                         uint8_t noSens) override
    {
        demandes.push_back({std::u16string(critere.Prete()), noMot, noSens});
        return noMot == 8 ? origines : nbk::ListeT<unsigned int>{};
    }
    struct Demande {
        std::u16string critere;
        unsigned int noMot;
        uint8_t noSens;
        // Member-by-member equality, needed to compare a recorded question with an expected one in
        // a single check.
        bool operator==(Demande const &) const = default;
    };
    std::vector<Demande> demandes;
    nbk::ListeT<unsigned int> origines;
};

class DicoPrete : public rdico::InterfaceRechercheDico {
public:
    explicit DicoPrete(ContextePerso const &contexte) : index(contexte) { index.textes = {u"Italie"}; }
    nbk::ChaineN DonneIdentDico() const override { return C(u"D1"); }
    uint32_t DonneMasqueLangues() const override { return 2; }
    // The two search methods do nothing and leave their output lists as they were; the fillers
    // tested here reach the dictionary through the index alone.
    void DonneMotsAvecRechercheAvancee(std::shared_ptr<CritereRechercheAvancee const> const &,
                                       TableOptions const &, rdico::ListeInfoFormes &,
                                       rdico::DelegueInterruptionRecherche *) override
    {
    }
    void DonneMotPourNos(nbk::ListeT<unsigned int> const &, nbk::ListeT<rdico::ListeInfoFormes> &,
                         rdico::InterfaceRechercheDicoStructure *, rdico::DelegueInterruptionRecherche *) override
    {
    }
    // Lends the address of a member, so the borrower must never delete it and can use it just as
    // long as the dictionary lives.
    IndexRechercheAvancee *PrendsIndexRechercheAvancee() override
    {
        ++prets;
        return &index;
    }
    void RelacheIndexRechercheAvancee(IndexRechercheAvancee *) override { --prets; }
    IndexEncyclopedique index;
    // Loans still out: up by one when lent, down by one when returned. A zero also fits a
    // dictionary that was never asked, so the tests check a value read from the index beside it.
    int prets = 0;
};

TEST_F(Remplissage, EncyclopedicDataComeFromTheLentIndexWhichIsGivenBack)
{
    // The mock keeps a reference to this local object, not a copy. It is therefore valid until the
    // end of the test body, and the context mustn't be asked for its manager after that.
    rdico::GestionnaireRechercheDico gestionnaire;
    auto dico = std::make_shared<DicoPrete>(contexte);
    gestionnaire.Ajoute(dico);
    ON_CALL(::testing::Const(c.contexte), DonneGestionnaireRechercheDico())
        .WillByDefault(::testing::ReturnRef(gestionnaire));
    moteur->commun->criteresSupplementaires.Insere(255);
    Forme forme(C(u"Rome"), 8);
    // The dictionary is found by this identifier, which has to match DonneIdentDico.
    forme.identDico = C(u"D1");
    Mot mot;
    // Matches the sense 255 of the lent record; another sense would find nothing.
    mot.noSens = 255;
    mot.RemplisDonneesEncyclopediques(contexte, &forme, moteur.get());
    EXPECT_EQ(Idents(mot.PaysOrigine()), (std::vector<std::u16string>{u"Italie"}));
    // The loan count is back at zero after the fill. An early return added to the filler between
    // taking and giving back would show here.
    EXPECT_EQ(dico->prets, 0);

    // A dictionary the manager does not know has no data.
    Forme ailleurs(C(u"Rome"), 8);
    ailleurs.identDico = C(u"D2");
    Mot autre;
    autre.noSens = 255;
    autre.RemplisDonneesEncyclopediques(contexte, &ailleurs, moteur.get());
    EXPECT_FALSE(autre.PossedeValDyn(Cle::PaysOrigine));
}

TEST_F(Remplissage, OriginLanguagesFromTheIndexElseOtherOrNone)
{
    rdico::GestionnaireRechercheDico gestionnaire;
    auto dico = std::make_shared<DicoPrete>(contexte);
    gestionnaire.Ajoute(dico);
    ON_CALL(::testing::Const(c.contexte), DonneGestionnaireRechercheDico())
        .WillByDefault(::testing::ReturnRef(gestionnaire));
    // A number beyond the enumeration is damaged data and names nothing.
    dico->index.origines = {2, 60000, 1};
    // The expected names go through the same conversion as the library's, so the test keeps its
    // meaning if an identifier is renamed. The check below makes sure the conversion gave a text,
    // without which the comparison would prove little.
    std::u16string const deux(EnumLangueOrigineAIdentLangueOrigine(2).Texte());
    std::u16string const un(EnumLangueOrigineAIdentLangueOrigine(1).Texte());
    ASSERT_FALSE(deux.empty());
    struct Cas {
        char const *nom;
        unsigned int noMot;
        bool etymologie;
        std::vector<std::u16string> attendu;
    } const kCas[] = {
        {"listed", 8, false, {deux, un}},
        {"listed, with an origin", 8, true, {deux, un}},
        {"none listed, an origin", 3, true, {u"autre"}},
        {"none listed, no origin", 3, false, {u"aucune"}},
    };
    // Word 8 gets its languages in the order of the index, 2 before 1, with 60000 dropped, and the
    // etymology flag changes nothing. Word 3 has none listed, and there the flag decides between
    // "autre" and "aucune".
    for (auto const &k : kCas) {
        SCOPED_TRACE(k.nom);
        Forme forme(C(u"mot"), k.noMot);
        forme.identDico = C(u"D1");
        forme.noSens = 4;
        Mot mot;
        mot.possedeEtymologie = k.etymologie;
        mot.RemplisLangueOrigineMotsResultats(contexte, &forme, moteur->commun);
        EXPECT_EQ(Idents(mot.LanguesOrigines()), k.attendu);
        for (auto const &p : mot.LanguesOrigines())
            EXPECT_FALSE(p.second.EstVide());
        EXPECT_EQ(dico->prets, 0);
    }
    // The sense asked for is that of the form, 4, and the first question concerns word 8 because
    // that case comes first in the table.
    EXPECT_EQ(dico->index.demandes.front(), (IndexEncyclopedique::Demande{u"LangueOrigine", 8, 4}));
}

TEST_F(Remplissage, CategoryOfTheCriterionOrOther)
{
    auto const valeurs = ValeursEnumerationCritere(2);
    ASSERT_FALSE(valeurs.empty());
    // Taken from the enumeration itself, so the test follows it when values are added. The other
    // numbers, 999, 0 and -3, must all end as code 0.
    int const code = valeurs.back().code;
    struct Cas {
        char const *nom;
        int n;
        int attendu;
    } const kCas[] = {{"enumerated", code, code}, {"unknown", 999, 0}, {"none", 0, 0}, {"negative", -3, 0}};
    for (auto const &k : kCas) {
        SCOPED_TRACE(k.nom);
        Forme forme(C(u"porte-avions"), 1);
        Mot mot;
        mot.categGrammaticaleModule = k.n;
        mot.RemplisCategGrammaticaleMotsResultats(contexte, &forme, moteur->commun);
        EXPECT_EQ(mot.CategGrammaticale().first, k.attendu);
        // Code 0 goes with the shared "other" label; a known code goes with the label of its own
        // entry.
        nbk::ChaineN const attendu =
            k.attendu == 0 ? nbk::ChaineN(Localiser(contexte, ResultatsRechercheAvanceePriveeCommun::ChaineTraduiteAutre()))
                           : nbk::ChaineN(Localiser(contexte, valeurs.back().etiquette));
        EXPECT_EQ(mot.CategGrammaticale().second, attendu);
        // The hyphen of "porte-avions" is what makes this true, and the category filler is what
        // records it.
        EXPECT_TRUE(mot.ContientNonAlpha());
    }
}

// One text is matched by two criteria, the rhyme and the number of syllables, the other by the
// rhyme alone. Under operator 1 the first alone survives; under 2 both do. With the syllable
// filter, a word left without any counted text is marked for removal.
TEST_F(Remplissage, RhymesUnderAConjunctionKeepTheTextsMatchedByEveryCriterion)
{
    struct Cas {
        char const *nom;
        int operateur;
        bool filtreSyllabes;
        std::vector<std::u16string> rimes;
        bool aSupprimer;
    } const kCas[] = {
        {"conjunction", 1, false, {u"zɔ̃"}, false},
        {"disjunction", 2, false, {u"mɛ.zɔ̃", u"zɔ̃"}, false},
        {"conjunction, syllable filter", 1, true, {u"zɔ̃"}, true},
        {"disjunction, syllable filter", 2, true, {u"mɛ.zɔ̃", u"zɔ̃"}, false},
    };
    for (auto const &k : kCas) {
        SCOPED_TRACE(k.nom);
        // A new engine per case, because the syllable filter is chosen when it is built.
        auto m = essais_ra::FaisMoteur(c, k.filtreSyllabes ? std::vector<unsigned int>{7} : std::vector<unsigned int>{});
        m->operateurRacine = k.operateur;
        Mot mot;
        mot.valeursRime.Ajoute({C(u"Rime"), ValeurRechercheAvancee(UniChaine(u"zɔ̃"))});
        mot.valeursRime.Ajoute({C(u"NombreDeSyllabes"), ValeurRechercheAvancee(UniChaine(u"zɔ̃"))});
        mot.valeursRime.Ajoute({C(u"Rime"), ValeurRechercheAvancee(UniChaine(u"mɛ_zɔ̃"))});
        mot.valeursRime.Ajoute({C(u"Mot"), ValeurRechercheAvancee(UniChaine(u"ignoré"))});
        // Only the two-syllable text has a count.
        mot.syllabes[u"mɛ.zɔ̃"] = {2};
        // The underscore of the value becomes a dot in the rhyme kept, and the value of the Mot
        // criterion is ignored.
        mot.RemplisRimeMotsResultats(nullptr, m.get());
        std::vector<std::u16string> rimes;
        for (auto const &r : mot.Rimes())
            rimes.emplace_back(r.phonetiqueAvecSeparateurs.Prete());
        // The longer rhyme comes first although it was added later: the set keeps its own order,
        // not that of insertion.
        EXPECT_EQ(rimes, k.rimes);
        // Marking a word for removal doesn't empty its rhymes; the caller finds the mark and the
        // remaining text together.
        EXPECT_EQ(mot.ASupprimer(), k.aSupprimer);
        // The table by syllable count exists when the filter is on and at least one kept text has
        // a count. With a single count of 2, that is also the word's number.
        EXPECT_EQ(mot.PossedeValDyn(Cle::RimesSyllabes), k.filtreSyllabes && !k.aSupprimer);
        if (mot.PossedeValDyn(Cle::RimesSyllabes))
            EXPECT_EQ(mot.NbSyllabes(), 2u);
    }
}

// For each target sound the filler lists the endings the word shares with it, longest first, and
// adds their number to the target's entry in the shared table. An ending needs a vowel and mustn't
// begin with a syllable mark.
TEST_F(Remplissage, RichnessKeepsTheEndingsWithAVowelThatStartNoSyllable)
{
    Mot mot;
    mot.forme = C(u"maison");
    // Makes a new converter at each call, tied to the fixture's context, which outlives the word.
    mot.convertisseur = [this] { return std::make_unique<fixture::ConvertisseurVoyelles>(contexte); };
    V::EnsembleRimes rimes;
    rimes.Insere(EntreeRimeRA{C(u"mɛ_zo"), C(u"mɛ.zo")});
    mot.MetsValeur(Cle::Rimes, V(rimes));
    // A reference to the shared table, not a copy: the counts checked at the end are those the
    // filler wrote through the engine.
    auto &cibles = moteur->commun->phonetiquesRimes;
    cibles.InsereOuRemplace(C(u"ʁo"), 0);   // shares "o": one ending
    cibles.InsereOuRemplace(C(u"ɛ.zo"), 0); // shares ".zo" and more
    cibles.InsereOuRemplace(C(u"ti"), 0);   // shares nothing
    mot.RemplisRimeAvecRichesseMotsResultats(contexte, moteur->commun);

    auto const &richesses = mot.Richesses();
    ASSERT_NE(richesses.DonneValeur(C(u"ʁo")), nullptr);
    auto const &o = *richesses.DonneValeur(C(u"ʁo"));
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0], C(u"o"));
    // From the longest: ".zo" starts with a syllable mark and is left out.
    ASSERT_NE(richesses.DonneValeur(C(u"ɛ.zo")), nullptr);
    auto const &z = *richesses.DonneValeur(C(u"ɛ.zo"));
    std::vector<std::u16string> fins;
    for (auto const &f : z)
        fins.emplace_back(f.Prete());
    // "mɛ.zo" and "ɛ.zo" share four endings: "ɛ.zo", ".zo", "zo" and "o". Dropping the one that
    // starts with the mark leaves three, which is the count found in the table below.
    EXPECT_EQ(fins, (std::vector<std::u16string>{u"ɛ.zo", u"zo", u"o"}));
    EXPECT_EQ(richesses.DonneValeur(C(u"ti")), nullptr);
    EXPECT_EQ(cibles.ValeurPour(C(u"ʁo")), 1);
    EXPECT_EQ(cibles.ValeurPour(C(u"ɛ.zo")), 3);
    // A target with nothing in common keeps its entry at 0 but gets no list in the word.
    EXPECT_EQ(cibles.ValeurPour(C(u"ti")), 0);
    std::vector<std::u16string> avec;
    for (auto const &t : mot.RimesAvec())
        avec.emplace_back(t.Prete());
    EXPECT_EQ(avec, (std::vector<std::u16string>{u"ɛ.zo", u"ʁo"}));
}

TEST_F(Remplissage, TheWordToRhymeWithDoesNotRhymeWithItself)
{
    Mot mot;
    mot.forme = C(u"rose");
    mot.convertisseur = [this] { return std::make_unique<fixture::ConvertisseurVoyelles>(contexte); };
    V::EnsembleRimes rimes;
    rimes.Insere(EntreeRimeRA{C(u"ʁoz"), C(u"ʁoz")});
    mot.MetsValeur(Cle::Rimes, V(rimes));
    moteur->commun->phonetiquesRimes.InsereOuRemplace(C(u"ʁoz"), 0);
    // The second text is the word to rhyme with. It equals this word's form, and that is what
    // shuts the word out, although its sound matches the target fully.
    moteur->commun->filtres[9].libellays.Ajoute({C(u"rime avec"), C(u"rose")});
    mot.RemplisRimeAvecRichesseMotsResultats(contexte, moteur->commun);
    // None of its endings counts for itself.
    EXPECT_EQ(mot.Richesses().DonneValeur(C(u"ʁoz")), nullptr);
    // The word gets no target and the shared count stays at 0, so the exclusion comes before any
    // counting.
    EXPECT_EQ(mot.RimesAvec().size(), 0u);
    EXPECT_EQ(moteur->commun->phonetiquesRimes.ValeurPour(C(u"ʁoz")), 0);

    // Another word of the same rhyme does.
    Mot autre;
    autre.forme = C(u"roses");
    // The copied function captures the fixture, not the first word, so it works on its own.
    autre.convertisseur = mot.convertisseur;
    autre.MetsValeur(Cle::Rimes, V(rimes));
    autre.RemplisRimeAvecRichesseMotsResultats(contexte, moteur->commun);
    ASSERT_NE(autre.Richesses().DonneValeur(C(u"ʁoz")), nullptr);
    // The endings "ʁoz" and "oz" count; "z" has no vowel and doesn't. The excluded word added
    // nothing, so the shared total is also 2.
    EXPECT_EQ(autre.Richesses().DonneValeur(C(u"ʁoz"))->size(), 2u);
    EXPECT_EQ(moteur->commun->phonetiquesRimes.ValeurPour(C(u"ʁoz")), 2);
}

// A word whose rhymes spread over several syllable counts is split into one copy per count, each
// with the rhymes of that count and its own richness computed again.
TEST_F(Remplissage, ExplodedWordGivesOneCloneByCountWithThatCountsRhymes)
{
    Mot mot;
    mot.forme = C(u"maison");
    mot.convertisseur = [this] { return std::make_unique<fixture::ConvertisseurVoyelles>(contexte); };
    V::TableRimesSyllabes table;
    // The count of 3 is entered before that of 2, yet the copies come out in rising order. The
    // rhyme under 2 is entered twice and appears once in its copy, because the copy's rhymes form
    // a set.
    table[3].Ajoute(EntreeRimeRA{C(u"a_b_zo"), C(u"a.b.zo")});
    table[2].Ajoute(EntreeRimeRA{C(u"bɛ_zo"), C(u"bɛ.zo")});
    table[2].Ajoute(EntreeRimeRA{C(u"bɛ_zo"), C(u"bɛ.zo")});
    mot.MetsValeur(Cle::RimesSyllabes, V(table));
    mot.MetsValeur(Cle::RimesAvec, V(V::ListeChaines{C(u"zo")}));
    mot.nbSyllabes = 3;
    moteur->commun->phonetiquesRimes.InsereOuRemplace(C(u"zo"), 0);
    ASSERT_TRUE(mot.EstMotAExploser());

    auto clones = mot.ExploseMot(contexte, nullptr, moteur->commun);
    ASSERT_EQ(clones.size(), 2u);
    struct Attendu {
        unsigned int n;
        std::u16string rime;
    } const kAttendus[] = {{2, u"bɛ.zo"}, {3, u"a.b.zo"}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // The vector owns the copies and this pointer merely looks at one. The cast also checks
        // that the copy kept the test's class, and with it the converter its richness needs.
        auto const *clone = dynamic_cast<Mot const *>(clones[i].get());
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->NbSyllabes(), kAttendus[i].n);
        ASSERT_EQ(clone->Rimes().size(), 1u);
        EXPECT_EQ(std::u16string(clone->Rimes().begin()->phonetiqueAvecSeparateurs.Prete()), kAttendus[i].rime);
        // A copy stands for one count and so carries no table of counts.
        EXPECT_FALSE(clone->PossedeValDyn(Cle::RimesSyllabes));
        EXPECT_EQ(clone->RimesAvec().size(), 1u);
        EXPECT_NE(clone->Richesses().DonneValeur(C(u"zo")), nullptr);
    }
    // The word itself is left as it was.
    EXPECT_TRUE(mot.PossedeValDyn(Cle::RimesSyllabes));
    EXPECT_EQ(mot.NbSyllabes(), 3u);
    // Each copy shares "zo" and "o" with the target and adds 2, so the two copies bring the count
    // from 0 to 4. The original word adds nothing.
    EXPECT_EQ(moteur->commun->phonetiquesRimes.ValeurPour(C(u"zo")), 4);
}

TEST_F(Remplissage, TheResultSetFillsTheValuesOfTheQuerysCriteria)
{
    // Gender, number and frequency asked for; the translation kinds are not.
    auto m = essais_ra::FaisMoteur(c, {8, 12, 13});
    // Gives the form a frequency that can be set, to reach values outside the range the word can
    // hold.
    struct FormeFrequente : Forme {
        using Forme::Forme;
        int Freq() const override { return freq; }
        int freq = 0;
    };
    // The frequency is held within 0 to 255: -5 becomes 0, and 300 becomes 255 rather than
    // wrapping round to 44.
    struct Cas {
        int freq;
        unsigned int attendu;
    } const kCas[] = {{40, 40}, {-5, 0}, {300, 255}};
    for (auto const &k : kCas) {
        SCOPED_TRACE(k.freq);
        FormeFrequente forme(C(u"chatte"), 3);
        forme.freq = k.freq;
        forme.noMotHote = 11;
        // The form does carry a translation, so the missing key at the end comes from the query,
        // which doesn't ask for it, and not from a lack of data.
        forme.Ajoute(u"Traduction", ValeurRechercheAvancee(1));
        Mot mot;
        mot.feminin = true;
        mot.singulier = true;
        m->RemplisMot(&forme, mot);
        EXPECT_EQ(mot.Genre().first, C(u"Feminin"));
        EXPECT_EQ(mot.Nombre().first, C(u"Singulier"));
        EXPECT_EQ(static_cast<unsigned int>(mot.Freq()), k.attendu);
        EXPECT_EQ(mot.noMotHote, 11u);
        EXPECT_FALSE(mot.PossedeValDyn(Cle::TypeTraduction));
    }
    // A word of another class is the source's own.
    auto reglable = essais_ra::FaisMot(u"chat", 1);
    Forme forme(C(u"chat"), 1);
    m->RemplisMot(&forme, *reglable);
    // The engine has the gender criterion, yet the genre stays empty: RemplisMot leaves a word
    // alone when it isn't of the library's class.
    EXPECT_TRUE(reglable->genre.first.EstVide());
}

// Two syllable counts against one target make AjouteMot add the copies in place of the word, in
// rising order of count. When targets are as many as counts, the word goes in unsplit.
TEST_F(Remplissage, ARhymeWordOverSeveralCountsIsAddedOncePerCount)
{
    auto mot = std::make_shared<Mot>();
    mot->forme = C(u"maison");
    mot->nombreDeLettres = 6;
    V::TableRimesSyllabes table;
    table[2].Ajoute(EntreeRimeRA{C(u"mɛ_zɔ̃"), C(u"mɛ.zɔ̃")});
    table[3].Ajoute(EntreeRimeRA{C(u"a_mɛ_zɔ̃"), C(u"a.mɛ.zɔ̃")});
    mot->MetsValeur(Cle::RimesSyllabes, V(table));
    mot->MetsValeur(Cle::RimesAvec, V(V::ListeChaines{C(u"zɔ̃")}));
    EXPECT_TRUE(moteur->AjouteMot(nullptr, mot));
    ASSERT_EQ(moteur->motsResultats.size(), 2u);
    EXPECT_EQ(moteur->motsResultats[0]->NbSyllabes(), 2u);
    EXPECT_EQ(moteur->motsResultats[1]->NbSyllabes(), 3u);
    // The list holds new objects, so a later change to the original doesn't reach the lines
    // already added.
    EXPECT_NE(moteur->motsResultats[0].get(), mot.get());

    // With one target per count no more, the word itself is added.
    mot->MetsValeur(Cle::RimesAvec, V(V::ListeChaines{C(u"zɔ̃"), C(u"ɔ̃")}));
    EXPECT_TRUE(moteur->AjouteMot(nullptr, mot));
    // The results add up over the two calls: two copies from the first, then the word itself at
    // index 2.
    ASSERT_EQ(moteur->motsResultats.size(), 3u);
    EXPECT_EQ(moteur->motsResultats[2].get(), mot.get());
}

} // namespace
