/*
 * Checks the word object of the advanced search by setting its public fields or keyed values
 * directly and then reading the results back through its methods. Dynamic values are stored under
 * a key together with a kind, and the typed readers answer with an empty value when the key is
 * absent or the kind is another one. The remaining tests cover what is worked out from that state:
 * affixes, copies, primary keys, identifiers, the history text and the rhyme syllable counts. Each
 * table row builds its own word, so nothing computed for one row is seen by the next. Order
 * matters in the history test, where the first call fixes the text that the definition returns
 * afterwards.
 */
#include "libparlance/searchcriteria/MotRechercheAvanceeImpl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/MotRechercheAvanceeReglable.h"
#include "libparlance/text/IdentificateurMotUniversel.h"
#include "libparlance/types/ClePrimaire.h"

namespace {

using Cle = eTypeIdentValDynamique;
using V = ValeurDynamiqueRechAvancee;
using Mot = fixture::MotRechercheAvanceeImplReglable;

nbk::ChaineN C(char16_t const *t)
{
    return nbk::ChaineN(t);
}

TEST(MotRechercheAvanceeImplAffixes, CutOnlyWhatLeavesSomethingOfTheForm)
{
    // Each affix is cut only if it is shorter than the form, and each is judged alone. With
    // "abcde", lengths 3 and 2 both pass, giving "abc" and "de". Together they would leave
    // nothing, so the form without affixes stays whole. A length of 5 is refused outright and the
    // affix reads as empty.
    struct Cas {
        char const *nom;
        uint16_t prefixe, suffixe;
        char16_t const *attenduPrefixe, *attenduSuffixe, *attenduSans;
    } const kCas[] = {
        {"both", 2, 1, u"ab", u"e", u"cd"},
        {"none", 0, 0, u"", u"", u"abcde"},
        {"prefix the whole form", 5, 0, u"", u"", u"abcde"},
        {"suffix the whole form", 0, 5, u"", u"", u"abcde"},
        {"together the whole form", 3, 2, u"abc", u"de", u"abcde"},
        {"suffix alone", 0, 2, u"", u"de", u"abc"},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Mot mot;
        mot.forme = C(u"abcde");
        mot.longueurPrefixe = c.prefixe;
        mot.longueurSuffixe = c.suffixe;
        EXPECT_EQ(mot.Prefixe(), C(c.attenduPrefixe));
        EXPECT_EQ(mot.Suffixe(), C(c.attenduSuffixe));
        EXPECT_EQ(mot.FormeSansAffixe(), C(c.attenduSans));
    }
}

TEST(MotRechercheAvanceeImplValeurs, AValueOfAnotherKindReadsAsTheSharedEmptyOneAndReadingAddsNoKey)
{
    Mot mot;
    // The gender is read as a single pair, but a list of pairs is stored under its key. The reader
    // must see the wrong kind and return an empty pair instead of misreading the content.
    mot.MetsValeur(Cle::Genre, V(V::ListePairesIdentEtiq{{C(u"Masculin"), C(u"masculin")}}));
    EXPECT_TRUE(mot.Genre().first.EstVide());
    // Addresses are compared, not contents: two different words must hand out the very same empty
    // object. A caller can thus hold the reference without depending on a value stored in that
    // word.
    EXPECT_EQ(&mot.Genre(), &Mot().Genre());
    EXPECT_EQ(mot.IdGroupeDE(), 0);
    EXPECT_TRUE(mot.Nombre().first.EstVide());
    EXPECT_TRUE(mot.Domaines().size() == 0);
    // With no domain the text is one space, not an empty string. With domains A and B it is " A B
    // ", a leading space and then one after each label.
    EXPECT_EQ(mot.DonneDomaineEtiquetteComplet(), C(u" "));
    // Must stay after the reads above and before the domains are set: it shows that asking for a
    // missing value did not create its key.
    EXPECT_FALSE(mot.PossedeValDyn(Cle::Nombre));
    EXPECT_FALSE(mot.PossedeValDyn(Cle::Domaines));

    mot.MetsValeur(Cle::Domaines, V(V::ListePairesIdentEtiq{{C(u"1"), C(u"A")}, {C(u"2"), C(u"B")}}));
    EXPECT_EQ(mot.DonneDomaineEtiquetteComplet(), C(u" A B "));
    // The callers that name a value by its criterion's number reach the same keys.
    EXPECT_EQ(&mot.Valeur(4), &mot.Valeur(Cle::Domaines));
    // 13 is the number under which the gender is reached, so the new pair replaces the list stored
    // at the start of the test.
    mot.MetsValeur(13, V(V::PaireIdentEtiq{C(u"Feminin"), C(u"féminin")}));
    EXPECT_EQ(mot.Genre().first, C(u"Feminin"));
    // A number that matches no key is accepted without error, but nothing can be read back from
    // it.
    mot.MetsValeur(9999, V(V::PaireIdentEtiq{C(u"x"), C(u"y")}));
    EXPECT_EQ(mot.Valeur(9999).Type(), V::eType::kAucun);
}

TEST(MotRechercheAvanceeImplValeurs, KindsAreNumberedAndCopiedDeeply)
{
    struct Cas {
        char const *nom;
        V valeur;
        V::eType type;
    } const kCas[] = {
        {"pair", V(V::PaireIdentEtiq{}), V::eType::kPaireIdentEtiq},
        {"tuple", V(V::TupleIdentEtiqValNum{}), V::eType::kTupleIdentEtiqValNum},
        {"pairs", V(V::ListePairesIdentEtiq{}), V::eType::kLstPaireIdentEtiq},
        {"richness", V(V::RichesseRime{}), V::eType::kRichesseRime},
        {"rhymes", V(V::EnsembleRimes{}), V::eType::kEnsTriayPhonAvecSepMots},
        {"numbers", V(V::ListeEntiers{}), V::eType::kListeEntiers},
        {"strings", V(V::ListeChaines{}), V::eType::kListeChaine},
        {"by syllables", V(V::TableRimesSyllabes{}), V::eType::kTableEntierPhonAvecSepMots},
        {"number", V(int32_t{7}), V::eType::kNombre},
    };
    int attendu = 1;
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(static_cast<int>(c.valeur.Type()), attendu++);
    }
    V nombre(int32_t{7});
    EXPECT_EQ(nombre.ValeurNombre(), 7);
    // Init turns a filled value back into one of no kind.
    nombre.Init();
    EXPECT_EQ(nombre.Type(), V::eType::kAucun);

    Mot mot;
    mot.MetsValeur(Cle::RimesAvec, V(V::ListeChaines{C(u"a")}));
    Mot copie(mot);
    // The source is changed after the copy was made. If the two words shared their storage, the
    // copy would now show two strings instead of "a".
    mot.MetsValeur(Cle::RimesAvec, V(V::ListeChaines{C(u"b"), C(u"c")}));
    // Stops the test on a wrong size, since the next line indexes the first element.
    ASSERT_EQ(copie.RimesAvec().size(), 1u);
    EXPECT_EQ(copie.RimesAvec()[0], C(u"a"));
}

TEST(MotRechercheAvanceeImplCopie, CloneImplLeavesTheDestinationsVariantFlagsAndTranslationPosition)
{
    Mot source;
    source.forme = C(u"chat");
    source.noMot = 12;
    source.noMotHote = 3;
    source.variante = C(u"v1");
    source.positionTrad = {7, 8};
    source.clePrimaireParForme = true;
    source.estVariantePrincipale = true;
    source.aHistorique = true;
    source.MetsValeur(Cle::Genre, V(V::PaireIdentEtiq{C(u"Masculin"), C(u"masculin")}));
    Mot destination;
    destination.variante = C(u"v2");
    destination.positionTrad = {1, 2};
    // Copies into an existing word rather than making a new one. The form, numbers, history flag
    // and dynamic values are taken over; the variant, the translation position and the two variant
    // flags stay as the destination had them.
    source.CloneImpl(&destination);
    EXPECT_EQ(destination.forme, C(u"chat"));
    EXPECT_EQ(destination.noMot, 12u);
    EXPECT_EQ(destination.noMotHote, 3u);
    EXPECT_TRUE(destination.aHistorique);
    EXPECT_EQ(destination.Genre().first, C(u"Masculin"));
    EXPECT_EQ(destination.variante, C(u"v2"));
    EXPECT_EQ(destination.positionTrad, (MotRechercheAvancee::PositionTraduction{1, 2}));
    // The source has both flags set and the destination never set them, so false here means they
    // were not copied.
    EXPECT_FALSE(destination.clePrimaireParForme);
    EXPECT_FALSE(destination.estVariantePrincipale);

    // The whole copy keeps the concrete class.
    auto clone = source.Clone();
    EXPECT_NE(dynamic_cast<Mot *>(clone.get()), nullptr);
    EXPECT_EQ(clone->PositionTrad(), (MotRechercheAvancee::PositionTraduction{7, 8}));
}

TEST(MotRechercheAvanceeImplCles, PrimaryKeyByTypeAsTheFormKeysItself)
{
    UniChaine const dico(u"FR"), categ(u"nm"), graphie(u"Chat"), variante(u"var");
    // A word with a number is keyed by dictionary, number and category, and the type adds the
    // variant and then the form. Without a number, or when the word is keyed by form, the type no
    // longer matters and the form takes the number's place. An unknown type gives an empty key
    // only for a numbered word. The inflected key holds the form in lower case ("chat"), while the
    // key by form keeps "Chat" as passed.
    struct Cas {
        char const *nom;
        unsigned int noMot;
        bool parForme;
        // Kept as an integer so that 4, which is none of the handled types, can be cast and passed
        // in.
        int type;
        UniChaine attendu;
    } const kCas[] = {
        {"word", 12, false, 1, GenereClePrimaire({dico, UniChaine(u"12"), categ})},
        {"variant", 12, false, 2, GenereClePrimaire({dico, UniChaine(u"12"), categ, variante})},
        {"inflected", 12, false, 3, GenereClePrimaire({dico, UniChaine(u"12"), categ, variante, UniChaine(u"chat")})},
        {"unknown type", 12, false, 4, UniChaine()},
        {"no number", 0, false, 1, GenereClePrimaire({dico, categ, graphie})},
        {"no number, unknown type", 0, false, 4, GenereClePrimaire({dico, categ, graphie})},
        {"keyed by form", 12, true, 2, GenereClePrimaire({dico, categ, graphie})},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Mot mot;
        mot.identDico = C(u"FR");
        mot.categExterne = categ;
        mot.variante = C(u"var");
        mot.noMot = c.noMot;
        mot.clePrimaireParForme = c.parForme;
        EXPECT_EQ(mot.DonneClePrimaire(static_cast<eTypClePrimaireMotResultat>(c.type), C(u"Chat")), c.attendu);
    }
}

TEST(MotRechercheAvanceeImplCles, IdentifierOfALocutionNamesItsHostUnlessAskedWithoutExpression)
{
    // An index of 0xFFFF means no expression. The host is left out, with type and parent both 0,
    // only when there is no expression and the caller also asks for none. A locution with index 2
    // keeps its host, 1234, whatever the flag says.
    struct Cas {
        char const *nom;
        unsigned int hote;
        uint16_t index;
        bool sansExpression;
        unsigned int type, parent;
    } const kCas[] = {
        {"locution", 1234, 2, false, 3, 1234},
        {"locution without expression", 1234, 2, true, 3, 1234},
        {"host, no expression", 1234, 0xFFFF, false, 3, 1234},
        {"host, no expression, asked without", 1234, 0xFFFF, true, 0, 0},
        {"plain word", 0, 0xFFFF, true, 0, 0},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Mot mot;
        mot.identDico = C(u"FR");
        mot.noMot = 77;
        mot.categ = {5, C(u"n.")};
        mot.forme = C(u"dépens");
        mot.longueurPrefixe = 1;
        mot.noMotHote = c.hote;
        mot.indexExpression = c.index;
        IdentificateurMotUniversel const id = mot.DonneIdentificateurMot(C(u"dépens"), c.sansExpression);
        EXPECT_EQ(id.Type(), c.type);
        EXPECT_EQ(id.NoMotParent(), c.parent);
        EXPECT_EQ(id.NoMot(), 77u);
        EXPECT_EQ(id.NoCateg(), 5u);
        // The identifier takes the prefix text, not its length: one character of "dépens" is "d".
        EXPECT_EQ(id.Prefixe(), UniChaine(u"d"));
    }
}

TEST(MotRechercheAvanceeImplHistorique, OriginDecidesBetweenDefinitionUnknownOriginAndSummary)
{
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    auto paire = [](char16_t const *ident) { return V::PaireIdentEtiq{C(ident), C(ident)}; };
    // "aucune" leads to the definition only when it is the sole origin; next to "latin" the
    // summary is used. "autre" gives the unknown-origin text even though a summary exists. A known
    // origin with an empty summary gives "aucune étymologie".
    struct Cas {
        char const *nom;
        V::ListePairesIdentEtiq origines;
        bool sansOrigine;
        bool enCache;
        char16_t const *resume;
        char16_t const *attendu;
    } const kCas[] = {
        {"no origin", {}, true, false, u"hist", u"déf"},
        {"none", {paire(u"aucune")}, false, false, u"hist", u"déf"},
        {"none among others", {paire(u"aucune"), paire(u"latin")}, false, false, u"hist", u"hist"},
        {"one language", {paire(u"latin")}, false, false, u"hist", u"hist"},
        {"no summary", {paire(u"latin")}, false, false, u"", u"aucune étymologie"},
        // The dictionary's summary must not replace an unknown origin, cached or not.
        {"unknown", {paire(u"autre")}, false, false, u"hist", u"étymologie inconnue"},
        {"unknown, history cached", {paire(u"autre")}, false, true, u"hist", u"étymologie inconnue"},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Mot mot;
        // With no origin the key is left out altogether, which is not the same as storing an empty
        // list.
        if (!c.sansOrigine)
            mot.MetsValeur(Cle::LanguesOrigines, V(c.origines));
        mot.historiqueEnCache = c.enCache;
        mot.resume = C(c.resume);
        mot.definition = C(u"déf");
        EXPECT_EQ(mot.Historique(contexte, nullptr), C(c.attendu));
        EXPECT_TRUE(mot.descriptionCalculee);
        // Computed once: the definition now answers the same text.
        EXPECT_EQ(mot.Definition(contexte, nullptr), C(c.attendu));
        // Working out the history must not add a domains key as a side effect.
        EXPECT_FALSE(mot.PossedeValDyn(Cle::Domaines));
    }
}

TEST(MotRechercheAvanceeImplRimes, ExplodesOnlyOneTargetOverSeveralSyllableCounts)
{
    auto rime = [](char16_t const *p) { return EntreeRimeRA{C(p), C(p)}; };
    // Syllable counts are the keys of this table: rhymes at 2 and at 3 make two groups, while the
    // second table has only one. There must be more than one group, and exactly one target word,
    // for the answer to be true.
    V::TableRimesSyllabes deux;
    deux[2].Ajoute(rime(u"a"));
    deux[3].Ajoute(rime(u"b"));
    V::TableRimesSyllabes une;
    une[2].Ajoute(rime(u"a"));
    struct Cas {
        char const *nom;
        V::TableRimesSyllabes const *table;
        V::ListeChaines cibles;
        bool attendu;
    } const kCas[] = {
        {"two counts, one target", &deux, {C(u"x")}, true},
        {"two counts, two targets", &deux, {C(u"x"), C(u"y")}, false},
        {"two counts, no target", &deux, {}, false},
        {"one count", &une, {C(u"x")}, false},
        {"no table", nullptr, {C(u"x")}, false},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Mot mot;
        if (c.table)
            mot.MetsValeur(Cle::RimesSyllabes, V(*c.table));
        // The targets are stored even when the list is empty, so that row tests an empty list and
        // not a missing key.
        mot.MetsValeur(Cle::RimesAvec, V(c.cibles));
        EXPECT_EQ(mot.EstMotAExploser(), c.attendu);
    }
}

TEST(MotRechercheAvanceeImplRimes, SyllableCountIsTheSmallestOfEveryRhymesCounts)
{
    // The smallest count over all rhymes wins: {3, 4} and {2} give 2. A rhyme without counts is
    // passed over and does not count as zero, so an empty list beside {5} gives 5.
    struct Cas {
        char const *nom;
        std::vector<std::pair<std::u16string, std::vector<unsigned int>>> comptes;
        unsigned int attendu;
    } const kCas[] = {
        {"several rhymes", {{u"a", {3, 4}}, {u"b", {2}}}, 2},
        {"one rhyme without count", {{u"a", {}}, {u"b", {5}}}, 5},
        {"no count", {{u"a", {}}}, 9},
        {"no rhyme", {}, 9},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Mot mot;
        // The word's own count before the call. It has to survive when no rhyme supplies one,
        // which is why two rows expect 9.
        mot.nbSyllabes = 9;
        V::EnsembleRimes rimes;
        for (auto const &[p, n] : c.comptes) {
            rimes.Insere(EntreeRimeRA{C(p.c_str()), C(p.c_str())});
            mot.syllabes[p] = n;
        }
        // With no rhyme the value is left absent, so the computation also has to cope with a
        // missing key.
        if (!c.comptes.empty())
            mot.MetsValeur(Cle::Rimes, V(rimes));
        mot.RemplisNbSyllabes();
        EXPECT_EQ(mot.NbSyllabes(), c.attendu);
    }
}

} // namespace
