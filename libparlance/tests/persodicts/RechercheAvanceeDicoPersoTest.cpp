// The advanced search over a personal dictionary of real words: the pairs of
// each simple criterion (word operators and their negations, anagrams, letter
// counts, categories, translations), a stop asked before the work, and a query
// turned into the words it finds.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/types/DelegueInterruptionRecherche.h"
#include "libparlance/text/PaireNoFormeNoMot.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/DicoPersoFixture.h"
#include "libparlance/tests/persodicts/EssaisDicoPerso.h"

namespace {

using rdico::RechercheDicoPerso;
using Options = nbk::TableTriee<UniChaine, uint64_t>;
// The key a pair carries when no inflected form stands behind it. The tables below expect it for
// chien, which has no inflections, and for a category match, which concerns the entry as a whole:
// the noun chat comes as {kCanonique, chat}.
constexpr uint64_t kCanonique = PaireNoFormeNoMot::kCleNonResolue;

nbk::ChaineN N(char16_t const *t)
{
    return nbk::ChaineN(t);
}

// Asks for the stop at the first question, before a single pair can be collected, and denies that
// the user caused it.
class Stop : public rdico::DelegueInterruptionRecherche {
public:
    bool DoitInterrompre() override { return true; }
    bool EstInterrompuParLUtilisateur() override { return false; }
};

// The store is protected: the tests reach the criteria through a subclass.
class DicoEssai : public RechercheDicoPerso {
public:
    using RechercheDicoPerso::ExecuteRequeteSimple;
    using RechercheDicoPerso::RechercheDicoPerso;
};

// Three saved words that the expected pairs are written against: chat (chat, chats), chien without
// inflections, and porter (porte, portes). Category 1 is the one the search finds under "Nom",
// category 8 is not. The entry form "porter" is in no expected pair: it starts without "ch" and
// has six letters, yet only its two inflections are listed.
class RechercheAvanceeDicoPerso : public ::testing::Test {
protected:
    RechercheAvanceeDicoPerso()
    {
        rdico::StructuresDicosPerso::_ReinitialisePartage();
        // The dictionary must exist before Enregistre is called. EXPECT is used because the ASSERT
        // macros return from the function, which a constructor does not allow.
        EXPECT_TRUE(dico.Nouveau(memoire.Flux(), N(u"Perso")));
        chat = Enregistre(u"chat", {u"chat", u"chats"}, 1);
        chien = Enregistre(u"chien", {}, 1);
        porte = Enregistre(u"porter", {u"porte", u"portes"}, 8);
    }
    // This body runs before the members are destroyed, so the shared structures are reset while
    // dico still exists.
    ~RechercheAvanceeDicoPerso() override { rdico::StructuresDicosPerso::_ReinitialisePartage(); }

    // Saves one entry in language 2 and gives its identifier. The function returns a value, so a
    // failed save can only be reported with EXPECT, not with ASSERT.
    unsigned int Enregistre(char16_t const *forme, std::vector<char16_t const *> flexions, uint32_t categ)
    {
        auto e = dico.ConstruireNouveauMot(2, N(forme));
        e->_MetsCateg(categ);
        // Inflection types count from 1 while the form keys count from 0: "chats" has type 2 and
        // is Flexion(chat, 1).
        uint8_t type = 1;
        for (char16_t const *f : flexions)
            e->AjouteFormeFlechie(rdico::InfoFormeFlechieDicoPerso(type++, N(f)));
        EXPECT_TRUE(dico.EnregistrerMot(e));
        // Read after the save, and kept by the constructor because the expected pairs are built
        // from it.
        return e->Identificateur();
    }
    // A simple criterion is its identifier plus two parameters, the operator and the expected
    // value. A default-built value stands for a criterion the user left without one, as in the
    // translation case.
    static std::shared_ptr<CritereSimpleRechercheAvancee> Critere(UniChaine const &ident, UniChaine const &operateur,
                                                                  ValeurRechercheAvancee valeur)
    {
        auto c = std::make_shared<CritereSimpleRechercheAvancee>(ident);
        c->MetsParametre(kParametreOperateur, ValeurRechercheAvancee(operateur));
        c->MetsParametre(kParametreResultatAttendu, std::move(valeur));
        return c;
    }
    // (form key, word) of each pair, in the order given.
    std::vector<std::pair<uint64_t, unsigned int>> Paires(CritereSimpleRechercheAvancee const &c,
                                                          rdico::DelegueInterruptionRecherche *d = nullptr)
    {
        // A new container for each call, so pairs of an earlier criterion cannot mix with these.
        ConteneurPaireNoFormeNoMot conteneur;
        dico.ExecuteRequeteSimple(c, conteneur, d);
        std::vector<std::pair<uint64_t, unsigned int>> v;
        for (uint64_t i = 0; i < conteneur.Paires().Taille(); ++i) {
            PaireNoFormeNoMot const &p = conteneur.Paires()[i];
            EXPECT_EQ(p.indice, PaireNoFormeNoMot::kIndiceDefaut);
            // The word is kept beside the key because the canonical key does not tell words apart:
            // chat and chien both come back with kCanonique in the noun case.
            v.emplace_back(p.Cle(), p.noMot);
        }
        // The index walks its trie, the entries go by identifier: compare sets.
        std::sort(v.begin(), v.end());
        return v;
    }
    // The key of an inflected form: the word's identifier in the low bits and the zero-based place
    // of the form from bit 40 up. For identifier 7 and place 1 it is 7 + 2^40 = 1099511627783.
    static uint64_t Flexion(unsigned int id, uint64_t k) { return uint64_t(id) | (k << 40); }

    // Members are built in this order and destroyed in reverse. The module and the context must be
    // there before dico, whose initialiser uses the context, and memoire outlives the dictionary
    // that writes to it.
    fixture::StDicoPersoFixture module;
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    essais::Memoire memoire;
    DicoEssai dico{contexte, std::make_shared<essais::FabriqueEssai>()};
    // These initialisers run before the constructor body, which then puts the real identifiers in.
    unsigned int chat = 0, chien = 0, porte = 0;
};

TEST_F(RechercheAvanceeDicoPerso, PairsOfEachCriterion)
{
    using V = std::vector<std::pair<uint64_t, unsigned int>>;
    auto const texte = [](char16_t const *t) { return ValeurRechercheAvancee(UniChaine(t)); };
    // The table is local to the test because its keys come from identifiers known only once the
    // fixture has saved its words.
    struct Cas {
        char const *nom;
        // Anagram values lose the characters & # ? _ first: "t&a#c?h_" becomes "tach" and finds
        // chat, while "&#?_" becomes empty and finds nothing. An empty "contains" value also finds
        // nothing, although every form contains the empty text. A count below -1 must stay empty
        // too; read as an unsigned number, -1 would let every form through.
        std::shared_ptr<CritereSimpleRechercheAvancee> critere;
        // One pair per matching form, not per word. For five letters, "chats", "chien" and "porte"
        // qualify, while "chat" with four and "portes" with six do not. Above five only "portes"
        // is left.
        V attendu;
    } const kCas[] = {
        {"starts with", Critere(kCritereMot, kOperateurCommencePar, texte(u"ch")),
         {{Flexion(chat, 0), chat}, {Flexion(chat, 1), chat}, {kCanonique, chien}}},
        {"ends with", Critere(kCritereMot, kOperateurTerminePar, texte(u"s")),
         {{Flexion(chat, 1), chat}, {Flexion(porte, 1), porte}}},
        // The negation lists the entries' own forms the pattern misses.
        {"does not start with", Critere(kCritereMot, kOperateurNeCommencePasPar, texte(u"ch")),
         {{Flexion(porte, 0), porte}, {Flexion(porte, 1), porte}}},
        {"does not end with", Critere(kCritereMot, kOperateurNeTerminePasPar, texte(u"s")),
         {{Flexion(chat, 0), chat}, {kCanonique, chien}, {Flexion(porte, 0), porte}}},
        {"wildcards", Critere(kCritereMot, kOperateurCorrespond, texte(u"ch?en")), {{kCanonique, chien}}},
        {"empty value", Critere(kCritereMot, kOperateurContient, texte(u"")), {}},
        {"anagram", Critere(kCritereMot, kOperateurAnagramme, texte(u"tach")), {{Flexion(chat, 0), chat}}},
        {"anagram wildcards leave", Critere(kCritereMot, kOperateurAnagramme, texte(u"t&a#c?h_")),
         {{Flexion(chat, 0), chat}}},
        {"anagram of wildcards only", Critere(kCritereMot, kOperateurAnagramme, texte(u"&#?_")), {}},
        {"five letters", Critere(kCritereNombreDeLettres, kOperateurEstEgalA, ValeurRechercheAvancee(5)),
         {{Flexion(chat, 1), chat}, {kCanonique, chien}, {Flexion(porte, 0), porte}}},
        {"more than five", Critere(kCritereNombreDeLettres, kOperateurEstSuperieur, ValeurRechercheAvancee(5)),
         {{Flexion(porte, 1), porte}}},
        {"below a negative count", Critere(kCritereNombreDeLettres, kOperateurEstInferieur, ValeurRechercheAvancee(-1)),
         {}},
        {"a noun", Critere(kCritereCategorieGrammaticale, kOperateurEst, texte(u"Nom")),
         {{kCanonique, chat}, {kCanonique, chien}}},
        {"not a noun", Critere(kCritereCategorieGrammaticale, kOperateurNEstPas, texte(u"Nom")),
         {{kCanonique, porte}}},
        {"an unknown category", Critere(kCritereCategorieGrammaticale, kOperateurEst, texte(u"Xyz")), {}},
        {"gender: nothing here", Critere(kCritereGenre, kOperateurEst, texte(u"Masculin")), {}},
        {"translation without a value", Critere(kCritereTraduction, kOperateurEst, ValeurRechercheAvancee()), {}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // The table is const, so a copy is sorted. It needs the same sort as Paires because the
        // order of the identifiers changes from run to run.
        V attendu = c.attendu;
        std::sort(attendu.begin(), attendu.end());
        EXPECT_EQ(Paires(*c.critere), attendu);
    }
    // The first criterion has just given three pairs without a delegate, so an empty result here
    // can only come from the stop.
    Stop stop;
    EXPECT_TRUE(Paires(*kCas[0].critere, &stop).empty());
}

TEST_F(RechercheAvanceeDicoPerso, AQueryGivesItsWords)
{
    // Both criteria must hold. The prefix "ch" keeps chat, chats and chien, five letters keeps
    // chats, chien and porte, and what they share is chats and chien.
    auto groupe = std::make_shared<CritereGroupeRechercheAvancee>(CritereGroupeRechercheAvancee::eTypeOperateurLogique::kEt);
    groupe->AjouteCritere(Critere(kCritereMot, kOperateurCommencePar, ValeurRechercheAvancee(UniChaine(u"ch"))));
    groupe->AjouteCritere(Critere(kCritereNombreDeLettres, kOperateurEstEgalA, ValeurRechercheAvancee(5)));
    rdico::ListeInfoFormes resultats;
    // If this null stayed in the list, ASSERT_TRUE(f) in the loop below would fail on it.
    resultats.Ajoute(nullptr); // emptied first
    Options options;
    // The same value 2 that the entries were built with in Enregistre.
    options[rdico::BitsLanguesActives] = 2;
    dico.DonneMotsAvecRechercheAvancee(groupe, options, resultats, nullptr);
    // One form info for each of the two words: chat (by "chats") and chien.
    std::vector<unsigned int> mots;
    for (auto const &f : resultats) {
        ASSERT_TRUE(f);
        mots.push_back(f->DonneNoMot());
        // A result must name the dictionary it came from.
        EXPECT_EQ(f->IdentDico(), dico.Ident());
    }
    std::sort(mots.begin(), mots.end());
    std::vector<unsigned int> attendus{chat, chien};
    std::sort(attendus.begin(), attendus.end());
    EXPECT_EQ(mots, attendus);

    // Both languages asked: still one result per word, in the entries' own
    // language (the factory would make a form in any language it is given).
    options[rdico::BitsLanguesActives] = 6;
    // The mask 6 is 2 | 4. The list still holds the two earlier results, so the count below also
    // shows that it is emptied again.
    dico.DonneMotsAvecRechercheAvancee(groupe, options, resultats, nullptr);
    // One result per language and word would make four here. The size is asserted before the
    // languages are looked at, since a loop over an empty list would check nothing.
    ASSERT_EQ(resultats.Taille(), 2u);
    for (auto const &f : resultats)
        EXPECT_EQ(f->Langue(), eLangue::Francais);

    // A language the entries do not have gives nothing.
    options[rdico::BitsLanguesActives] = 4;
    // The mask 4 shares no bit with the entries' language 2, so the matches found by the criteria
    // must all be dropped.
    dico.DonneMotsAvecRechercheAvancee(groupe, options, resultats, nullptr);
    EXPECT_TRUE(resultats.EstVide());
}

} // namespace

namespace {

// An "et" query whose criteria meet on one inflected form gives that form,
// whatever order the entries come in (their identifiers are drawn at random,
// and they order each criterion's pairs): "ch…" and five letters is "chats",
// never "chat", and "chien", never "chou".
std::shared_ptr<CritereSimpleRechercheAvancee> CritereDe(UniChaine const &ident, UniChaine const &operateur,
                                                          ValeurRechercheAvancee valeur)
{
    // Builds the same criterion as the fixture's Critere, which is a protected member that a plain
    // TEST cannot reach.
    auto c = std::make_shared<CritereSimpleRechercheAvancee>(ident);
    c->MetsParametre(kParametreOperateur, ValeurRechercheAvancee(operateur));
    c->MetsParametre(kParametreResultatAttendu, std::move(valeur));
    return c;
}

// Runs the same query four times: two orders of saving the entries by two orders of adding the
// criteria. It uses TEST rather than the fixture because it needs a new dictionary for each saving
// order.
TEST(RechercheAvanceeDicoPersoOrdre, UneRequeteEtDonneLaMemeFormeQuelQueSoitLOrdreDesEntrees)
{
    for (bool chienDAbord : {false, true}) {
        SCOPED_TRACE(chienDAbord ? "chien first" : "chat first");
        // No fixture does this reset here, so each turn of the loop does it before building its
        // dictionary and again at its end.
        rdico::StructuresDicosPerso::_ReinitialisePartage();
        fixture::StDicoPersoFixture module;
        ::testing::NiceMock<fixture::ContextePersoFake> contexte;
        // Declared before dico so that it is destroyed after it at the end of the turn.
        essais::Memoire memoire;
        DicoEssai dico{contexte, std::make_shared<essais::FabriqueEssai>()};
        ASSERT_TRUE(dico.Nouveau(memoire.Flux(), N(u"Perso")));
        // Every entry gets category 1 and language 2, so only forms and saving order can make a
        // difference.
        auto const enregistre = [&dico](char16_t const *forme, std::vector<char16_t const *> flexions) {
            auto e = dico.ConstruireNouveauMot(2, N(forme));
            e->_MetsCateg(1);
            uint8_t type = 1;
            for (char16_t const *f : flexions)
                e->AjouteFormeFlechie(rdico::InfoFormeFlechieDicoPerso(type++, N(f)));
            EXPECT_TRUE(dico.EnregistrerMot(e));
        };
        // Two entries without inflections: in a set by form, each stands
        // for its own word.
        if (chienDAbord)
            enregistre(u"chien", {});
        // chou starts with "ch" but has four letters. Like chien it has no inflected form and so
        // shares the canonical key: matching the two criteria on the key alone would confuse it
        // with chien, which has five letters.
        enregistre(u"chou", {});
        enregistre(u"chat", {u"chat", u"chats"});
        if (!chienDAbord)
            enregistre(u"chien", {});
        // The criteria are rebuilt for each turn. Whichever comes first, its pairs are the ones
        // the second must narrow: four forms for the prefix, two for the letter count.
        for (bool lettresDAbord : {false, true}) {
            SCOPED_TRACE(lettresDAbord ? "letters first" : "prefix first");
            auto groupe =
                std::make_shared<CritereGroupeRechercheAvancee>(CritereGroupeRechercheAvancee::eTypeOperateurLogique::kEt);
            auto prefixe = CritereDe(kCritereMot, kOperateurCommencePar,
                                                              ValeurRechercheAvancee(UniChaine(u"ch")));
            auto lettres = CritereDe(kCritereNombreDeLettres, kOperateurEstEgalA,
                                                              ValeurRechercheAvancee(5));
            groupe->AjouteCritere(lettresDAbord ? lettres : prefixe);
            groupe->AjouteCritere(lettresDAbord ? prefixe : lettres);
            rdico::ListeInfoFormes resultats;
            Options options;
            options[rdico::BitsLanguesActives] = 2;
            dico.DonneMotsAvecRechercheAvancee(groupe, options, resultats, nullptr);
            // A set, because neither the order of the results nor a repeated form matters here,
            // only which forms appear.
            std::set<std::u16string> formes;
            for (auto const &f : resultats) {
                ASSERT_TRUE(f);
                formes.insert(std::u16string(f->DonneChaine().Prete()));
            }
            // For chat the form must be the one that meets both criteria: "chat" meets the prefix
            // but has four letters, "chats" meets both.
            EXPECT_EQ(formes, (std::set<std::u16string>{u"chats", u"chien"}));
        }
        rdico::StructuresDicosPerso::_ReinitialisePartage();
    }
}

} // namespace
