// Grouping the sorted words into result lines, one row per rule, and the
// reordering of translation searches.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/tests/search/OutilsResultatsRA.h"

namespace {

using namespace essais_ra;

// The lines of a list: each line's representative form and, when grouped, the
// forms under it ("rep:a,b").
std::vector<std::u16string> Lignes(ResultatsRechercheAvanceePriveeGenerique::ListeLignes const &liste)
{
    std::vector<std::u16string> lignes;
    for (auto const &l : liste) {
        std::u16string t(l.first->Forme().Prete());
        if (!l.second.EstVide()) {
            t += u":";
            for (uint64_t i = 0; i < l.second.Taille(); ++i)
                t += (i ? u"," : u"") + std::u16string(l.second[i]->Forme().Prete());
        }
        lignes.push_back(t);
    }
    return lignes;
}

std::vector<std::u16string> Groupe(Contexte &c, std::vector<unsigned int> filtres, std::vector<MotPtr> mots,
                                   std::function<void(ResultatsRechercheAvanceePriveeGenerique &)> prepare = {})
{
    auto moteur = FaisMoteur(c, filtres);
    if (prepare)
        prepare(*moteur);
    for (auto const &m : mots)
        moteur->motsResultats.Ajoute(m);
    moteur->MettreAJourMotsValides();
    moteur->RegrouperMotsValides();
    auto valides = Lignes(moteur->motsValides);
    EXPECT_EQ(valides, Lignes(moteur->tousLesMots));
    return valides;
}

using V = std::vector<std::u16string>;

auto Categ(int code)
{
    return [code](Mot &m) { m.categGrammaticale = {code, C(code == 1 ? u"nom" : u"verbe")}; };
}

TEST(RegroupementResultatsRA, NombreDeLettres)
{
    Contexte c;
    // Two forms of one entry with different lengths: two lines; two senses of one
    // form: one line.
    EXPECT_EQ(Groupe(c, {6}, {FaisMot(u"cheval", 1), FaisMot(u"chevaux", 1)}), (V{u"cheval", u"chevaux"}));
    EXPECT_EQ(Groupe(c, {6}, {FaisMot(u"lit", 1, [](Mot &m) { m.noSens = 1; }),
                              FaisMot(u"lit", 1, [](Mot &m) { m.noSens = 2; })}),
              (V{u"lit:lit,lit"}));
}

TEST(RegroupementResultatsRA, DefinitionParEntreeEtCategorie)
{
    Contexte c;
    EXPECT_EQ(Groupe(c, {3}, {FaisMot(u"a1", 1, Categ(1)), FaisMot(u"a2", 1, Categ(1)), FaisMot(u"a3", 1, Categ(4)),
                              FaisMot(u"b", 2, Categ(4))}),
              (V{u"a1:a1,a2", u"a3", u"b"}));
}

// The displayed words are grouped in the same walk as all the words: a word held
// back by a filter splits a line of all the words but not the displayed one.
TEST(RegroupementResultatsRA, AffichesEtTousDansLaMemeMarche)
{
    Contexte c;
    auto moteur = FaisMoteur(c, {2, 3});
    moteur->Filtre(2).valeurCourante = C(u"1");
    for (auto const &m : {FaisMot(u"a", 1, Categ(1)), FaisMot(u"b", 1, Categ(1)), FaisMot(u"c", 1, Categ(4)),
                          FaisMot(u"d", 1, Categ(1)), FaisMot(u"e", 2, Categ(1)), FaisMot(u"f", 2, Categ(4)),
                          FaisMot(u"g", 2, Categ(4))})
        moteur->motsResultats.Ajoute(m);
    moteur->MettreAJourMotsValides();
    moteur->RegrouperMotsValides();
    EXPECT_EQ(Lignes(moteur->motsValides), (V{u"a:a,b,d", u"e"}));
    EXPECT_EQ(Lignes(moteur->tousLesMots), (V{u"a:a,b", u"c", u"d", u"e", u"f:f,g"}));

    // Each list alone gives the same lines.
    moteur->MettreAJourMotsValides();
    moteur->_RegrouperMotsValides(moteur->motsValides);
    moteur->_RegrouperMotsValides(moteur->tousLesMots);
    EXPECT_EQ(Lignes(moteur->motsValides), (V{u"a:a,b,d", u"e"}));
    EXPECT_EQ(Lignes(moteur->tousLesMots), (V{u"a:a,b", u"c", u"d", u"e", u"f:f,g"}));

    // Displayed lines that are not in the list of all the words (a caller's own
    // lists) are still grouped.
    moteur->MettreAJourMotsValides();
    moteur->tousLesMots.Vide();
    moteur->RegrouperMotsValides();
    EXPECT_EQ(Lignes(moteur->motsValides), (V{u"a:a,b,d", u"e"}));
    EXPECT_TRUE(moteur->tousLesMots.EstVide());
}

TEST(RegroupementResultatsRA, NiveauEtDomaine)
{
    Contexte c;
    auto niveau = [](char16_t const *n) {
        return [n](Mot &m) { m.niveauxDeLangue.Ajoute({C(n), C(n)}); };
    };
    EXPECT_EQ(Groupe(c, {11}, {FaisMot(u"a", 1, niveau(u"fam")), FaisMot(u"b", 1, niveau(u"fam")),
                               FaisMot(u"c", 1, niveau(u"vulg"))}),
              (V{u"a:a,b", u"c"}));
    auto domaine = [](char16_t const *n) {
        return [n](Mot &m) { m.domaines.Ajoute({C(n), C(n)}); };
    };
    EXPECT_EQ(Groupe(c, {4}, {FaisMot(u"a", 1, domaine(u"Sport")), FaisMot(u"b", 1, domaine(u"Droit"))}),
              (V{u"a", u"b"}));
}

TEST(RegroupementResultatsRA, EncyclopediqueUnSeulCritere)
{
    Contexte c;
    auto requete = std::make_shared<CritereGroupeRechercheAvancee>();
    auto critere = std::make_shared<CritereSimpleRechercheAvancee>(UniChaine(u"DonneesEncyclopediques"));
    critere->MetsParametre(kParametreResultatAttendu, ValeurRechercheAvancee(UniChaine(u"Pays")));
    requete->AjouteCritere(critere);
    auto groupe = [](int32_t g) { return [g](Mot &m) { m.idGroupeDE = g; }; };
    EXPECT_EQ(Groupe(c, {5},
                     {FaisMot(u"français", 2, groupe(7)), FaisMot(u"française", 2, groupe(7)),
                      FaisMot(u"France", 1, groupe(7)), FaisMot(u"x", 3, groupe(0)), FaisMot(u"y", 4, groupe(0))},
                     [&](auto &m) { m.requete = requete; }),
              // A word of the representative's own entry does not join it; another
              // entry of the group does; group 0 never groups.
              (V{u"français", u"française:française,France", u"x", u"y"}));
}

TEST(RegroupementResultatsRA, RimeAvecSyllabes)
{
    Contexte c;
    auto verbe = [](char16_t const *rime) {
        return [rime](Mot &m) {
            m.estVerbe = true;
            m.rimes.Insere(Rime(rime));
        };
    };
    auto chantent = FaisMot(u"chantent", 1, verbe(u"ɑ̃t"));
    auto chante = FaisMot(u"chante", 1, verbe(u"ɑ̃t2"));
    EXPECT_EQ(Groupe(c, {7}, {chantent, chante}), (V{u"chante:chante,chantent"}));
    // The representative shows the shorter form, with its rhymes.
    EXPECT_EQ(chantent->forme, C(u"chante"));
    EXPECT_TRUE(chantent->rimes.Contient(Rime(u"ɑ̃t2")));
    EXPECT_EQ(chante->forme, C(u"chantent"));

    // Two homographs of one entry with different rhymes: one line holding both rhymes.
    auto h1 = FaisMot(u"est", 2, [](Mot &m) { m.rimes.Insere(Rime(u"ɛ")); });
    auto h2 = FaisMot(u"est", 2, [](Mot &m) { m.rimes.Insere(Rime(u"ɛst")); });
    EXPECT_EQ(Groupe(c, {7}, {h1, h2}), (V{u"est:est,est"}));
    EXPECT_EQ(h1->rimes.Taille(), 2u);

    // Different forms with different rhymes do not join; with a variant filter the
    // rhyme rule is not used.
    EXPECT_EQ(Groupe(c, {7}, {FaisMot(u"a", 3, [](Mot &m) { m.rimes.Insere(Rime(u"a")); }),
                              FaisMot(u"b", 3, [](Mot &m) { m.rimes.Insere(Rime(u"b")); })}),
              (V{u"a", u"b"}));
    EXPECT_EQ(Groupe(c, {7, 9995}, {FaisMot(u"a", 3), FaisMot(u"b", 3)}), (V{u"a", u"b"}));
}

TEST(RegroupementResultatsRA, GenreNombreMotEtRimes)
{
    Contexte c;
    auto genre = [](char16_t const *g) { return [g](Mot &m) { m.genre = {C(g), C(g)}; }; };
    EXPECT_EQ(Groupe(c, {13}, {FaisMot(u"a", 1, genre(u"m")), FaisMot(u"b", 1, genre(u"m")),
                               FaisMot(u"c", 1, genre(u"f"))}),
              (V{u"a:a,b", u"c"}));
    // The word rule: a word criterion on a part of the word.
    EXPECT_EQ(Groupe(c, {1}, {FaisMot(u"a", 1), FaisMot(u"b", 1)},
                     [](auto &m) { m.Filtre(1).operateurs.Insere(C(u"CommencePar")); }),
              (V{u"a:a,b"}));
    EXPECT_EQ(Groupe(c, {1}, {FaisMot(u"a", 1), FaisMot(u"b", 1)}), (V{u"a", u"b"}));
    EXPECT_EQ(Groupe(c, {9996}, {FaisMot(u"a", 1), FaisMot(u"b", 1), FaisMot(u"c", 2)}), (V{u"a:a,b", u"c"}));
}

TEST(RegroupementResultatsRA, AnagrammeEtListeVide)
{
    Contexte c;
    EXPECT_EQ(Groupe(c, {6, 9992}, {FaisMot(u"a", 1), FaisMot(u"a", 1)}), (V{u"a", u"a"}));
    EXPECT_EQ(Groupe(c, {6}, {}), V{});
}

TEST(RegroupementResultatsRA, ReordonnancementTraduction)
{
    Contexte c;
    auto moteur = FaisMoteur(c, {18});
    // Letters: entry and category; digits: the order of the sort.
    for (auto [forme, no] : std::vector<std::pair<char16_t const *, unsigned int>>{
             {u"A1", 1}, {u"B1", 2}, {u"A2", 1}, {u"C1", 3}, {u"B2", 2}})
        moteur->motsResultats.Ajoute(FaisMot(forme, no, Categ(1)));
    moteur->RegrouperMotsCritereTraduction();
    EXPECT_EQ(Formes(moteur->motsResultats), (V{u"A2", u"A1", u"C1", u"B2", u"B1"}));
    moteur->MettreAJourMotsValides();
    moteur->RegrouperMotsValides();
    EXPECT_EQ(Lignes(moteur->motsValides), (V{u"A2:A2,A1", u"C1", u"B2:B2,B1"}));

    // A group of three comes out from its latest word to its earliest; a word of
    // the same entry and code under another label is a group of its own.
    auto autre = FaisMoteur(c, {18});
    autre->motsResultats.Ajoute(FaisMot(u"A1", 1, Categ(1)));
    autre->motsResultats.Ajoute(FaisMot(u"B1", 2, Categ(1)));
    autre->motsResultats.Ajoute(FaisMot(u"A2", 1, Categ(1)));
    autre->motsResultats.Ajoute(FaisMot(u"X", 1, [](Mot &m) { m.categGrammaticale = {1, C(u"nom propre")}; }));
    autre->motsResultats.Ajoute(FaisMot(u"A3", 1, Categ(1)));
    autre->RegrouperMotsCritereTraduction();
    EXPECT_EQ(Formes(autre->motsResultats), (V{u"B1", u"X", u"A3", u"A2", u"A1"}));
}

} // namespace
