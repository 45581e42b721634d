// The defaults of the dictionary search interface: the one-string and list forms
// of each search reaching each other, and the whole-word search.

#include "libparlance/text/InterfaceRechercheDico.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/tests/fixture/FormeDicoNeutre.h"
#include "libparlance/tests/prisms/TextesFormes.h"
#include "libparlance/tests/fixture/RechercheDicoFixture.h"

namespace {

using nbk::ChaineN;
using Options = rdico::InterfaceRechercheDico::TableOptions;

// A neutral form whose dictionary can be chosen. The whole-word search tells forms apart and sorts
// them by dictionary and word number, so its tests need forms from two dictionaries.
class FormeDe : public fixture::FormeDicoNeutre {
public:
    FormeDe(char16_t const *dico_, char16_t const *texte_, unsigned int no)
        : FormeDicoNeutre(ChaineN(texte_), no), dico(dico_)
    {
    }
    ChaineN IdentDico() const override { return dico; }
    ChaineN dico;
};

// A dictionary that overrides nothing of the searches but the identity.
class DicoMinimal : public rdico::InterfaceRechercheDico {
public:
    // Leaves the result list untouched, so whatever a test finds in it came from the searches.
    void DonneMotPourNos(nbk::ListeT<unsigned int> const &, nbk::ListeT<rdico::ListeInfoFormes> &,
                         rdico::InterfaceRechercheDicoStructure *, rdico::DelegueInterruptionRecherche *) override
    {
    }
    IndexRechercheAvancee *PrendsIndexRechercheAvancee() override { return nullptr; }
    void RelacheIndexRechercheAvancee(IndexRechercheAvancee *) override {}
    // The one piece of identity given; the default full name falls back on it.
    ChaineN DonneIdentDico() const override { return ChaineN(u"MIN"); }
};

// A form naming the search that found it and the string searched.
void Ajoute(char const *recherche, ChaineN const &texte, rdico::ListeInfoFormes &resultats)
{
    // Widens the name one char at a time, which is right only for ASCII names such as those passed
    // here. Searching "a" through DonneMots leaves a form reading "mots:a".
    std::u16string t(recherche, recherche + std::char_traits<char>::length(recherche));
    t += u':';
    t += texte.Prete();
    resultats.Ajoute(std::make_shared<fixture::FormeDicoNeutre>(ChaineN(std::u16string_view(t))));
}

// Answers the one-string forms of the searches.
class DicoParChaine : public DicoMinimal {
public:
    // Only the one-string form is overridden. The inherited list form must come back here once per
    // string, in list order.
    void DonneMots(ChaineN const &t, Options const &, rdico::ListeInfoFormes &r,
                   rdico::DelegueInterruptionRecherche *) override
    {
        Ajoute("mots", t, r);
    }
    void DonneMotsCommencant(ChaineN const &t, Options const &, rdico::ListeInfoFormes &r,
                             rdico::DelegueInterruptionRecherche *) override
    {
        Ajoute("commencant", t, r);
    }
    void DonneMotsAvecJoker(ChaineN const &t, Options const &, rdico::ListeInfoFormes &r,
                            rdico::DelegueInterruptionRecherche *) override
    {
        Ajoute("joker", t, r);
    }
    void DonneMotsAnagrammes(ChaineN const &t, Options const &, rdico::ListeInfoFormes &r,
                             rdico::DelegueInterruptionRecherche *) override
    {
        Ajoute("anagrammes", t, r);
    }
};

// Answers the list form of DonneMots only.
class DicoParListe : public DicoMinimal {
public:
    // The reverse of the class above: the inherited DonneMots must wrap its single string in a
    // list and arrive here, so searching "x" yields "liste:x".
    void DonneMotsAvecListe(ListeChaines const &l, Options const &, rdico::ListeInfoFormes &r,
                            rdico::DelegueInterruptionRecherche *) override
    {
        for (std::size_t i = 0; i < l.Taille(); ++i)
            Ajoute("liste", l[i], r);
    }
};

rdico::InterfaceRechercheDico::ListeChaines Liste(std::initializer_list<char16_t const *> textes)
{
    rdico::InterfaceRechercheDico::ListeChaines l;
    for (auto const *t : textes)
        l.Ajoute(ChaineN(t));
    return l;
}

TEST(InterfaceRechercheDicoDefauts, OneStringAndListFormsReachEachOther)
{
    Options const options;
    DicoParChaine parChaine;
    rdico::ListeInfoFormes r;
    auto const deux = Liste({u"a", u"b"});
    // The searches append to r without clearing it, so the four calls pile up eight forms. The
    // expected text therefore checks the order of the strings and also that each list form reached
    // its own one-string search.
    parChaine.DonneMotsAvecListe(deux, options, r, nullptr);
    parChaine.DonneMotsCommencantAvecListe(deux, options, r, nullptr);
    parChaine.DonneMotsAvecJokerAvecListe(deux, options, r, nullptr);
    parChaine.DonneMotsAnagrammesAvecListe(deux, options, r, nullptr);
    EXPECT_EQ(essais::TextesFormes(r), u"mots:a,mots:b,commencant:a,commencant:b,joker:a,joker:b,anagrammes:a,anagrammes:b");

    DicoParListe parListe;
    // Needed because the searches only append: without it the eight earlier forms would precede
    // those of the second dictionary.
    r.Vide();
    parListe.DonneMots(ChaineN(u"x"), options, r, nullptr);
    parListe.DonneMotsAvecListe(deux, options, r, nullptr);
    EXPECT_EQ(essais::TextesFormes(r), u"liste:x,liste:a,liste:b");
}

TEST(InterfaceRechercheDicoDefauts, ADictionaryWithoutTheSearchAnswersNothing)
{
    // Each form of a search defaults to the other. A dictionary that overrides neither must still
    // return, with no result, instead of going round between the two defaults for ever.
    DicoMinimal minimal;
    Options const options;
    rdico::ListeInfoFormes r;
    auto const un = Liste({u"a"});
    minimal.DonneMots(ChaineN(u"a"), options, r, nullptr);
    minimal.DonneMotsAvecListe(un, options, r, nullptr);
    minimal.DonneMotsCommencant(ChaineN(u"a"), options, r, nullptr);
    minimal.DonneMotsAvecJoker(ChaineN(u"a*"), options, r, nullptr);
    minimal.DonneMotsAnagrammesAvecListe(un, options, r, nullptr);
    minimal.DonneMotsEntiersJoker(ChaineN(u"a b"), options, r, nullptr);
    // A null advanced query is accepted and finds nothing.
    minimal.DonneMotsAvecRechercheAvancee(nullptr, options, r, nullptr);
    EXPECT_TRUE(r.EstVide());
    // With no full name of its own, the dictionary shows its identifier.
    EXPECT_EQ(minimal.NomComplet(), ChaineN(u"MIN"));
    EXPECT_FALSE(minimal.AMotsComposes(0));
    EXPECT_TRUE(minimal.DonneVariante(1, 0).EstVide());
}

// Answers wildcard patterns from a table, recording the patterns asked.
class DicoMotifs : public DicoMinimal {
public:
    void DonneMotsAvecJoker(ChaineN const &motif, Options const &, rdico::ListeInfoFormes &r,
                            rdico::DelegueInterruptionRecherche *) override
    {
        // A pattern absent from the table gets an empty entry through operator[] and so adds no
        // form.
        std::u16string m(motif.Prete());
        // Recorded before the lookup, so a pattern that finds nothing is recorded too. That is how
        // the tests see where a search stopped.
        demandes.push_back(m);
        for (auto const &f : formes[m])
            r.Ajoute(f);
    }
    // Builds the key under which a word's forms are stored: a star, the character 0xCCCC, the
    // word, the same character again and a star. The table is looked up by exact text, so this
    // must equal, character for character, the pattern the whole-word search builds.
    static std::u16string Motif(char16_t const *mot)
    {
        std::u16string m(u"*");
        m += char16_t(0xCCCC);
        m += mot;
        m += char16_t(0xCCCC);
        m += u'*';
        return m;
    }
    std::map<std::u16string, std::vector<std::shared_ptr<rdico::InfoFormeDico>>> formes;
    std::vector<std::u16string> demandes;
};

TEST(InterfaceRechercheDicoMotsEntiers, LongerWordsFirstAndOnlyTheCommonForms)
{
    // This form and its copy share dictionary and word number but are two objects. As the results
    // are compared by pointer, the test can tell which of the two was kept.
    auto const pommeDeTerre = std::make_shared<FormeDe>(u"FR", u"pomme de terre", 7);
    auto const pommeDeTerreCopie = std::make_shared<FormeDe>(u"FR", u"pomme de terre", 7);
    auto const pommeDApi = std::make_shared<FormeDe>(u"FR", u"pomme d'api", 5);
    auto const pommeGlossaire = std::make_shared<FormeDe>(u"GL", u"pomme de terre", 2);
    auto const terreDeFeu = std::make_shared<FormeDe>(u"FR", u"terre de feu", 3);
    DicoMotifs dico;
    // The lists are deliberately out of order and overlap only in part. "pomme d'api" appears
    // under one word, "terre de feu" under two, and only FR 7 and GL 2 appear under all three
    // words, so only those may remain.
    dico.formes[DicoMotifs::Motif(u"pomme")] = {pommeDApi, pommeDeTerre, pommeGlossaire, pommeDeTerreCopie};
    dico.formes[DicoMotifs::Motif(u"terre")] = {pommeGlossaire, terreDeFeu, pommeDeTerreCopie};
    dico.formes[DicoMotifs::Motif(u"de")] = {terreDeFeu, pommeDeTerre, pommeGlossaire};

    rdico::ListeInfoFormes r;
    dico.DonneMotsEntiersJoker(ChaineN(u"de pomme terre"), Options(), r, nullptr);
    // The words are asked for by falling length, not in the order typed: "de" comes first in the
    // text but last here. "pomme" and "terre" have five letters each and keep their order in the
    // text.
    EXPECT_EQ(dico.demandes, (std::vector<std::u16string>{DicoMotifs::Motif(u"pomme"), DicoMotifs::Motif(u"terre"),
                                                          DicoMotifs::Motif(u"de")}));
    // In order of dictionary then word number; of two equal forms, the one of
    // the last word's search.
    ASSERT_EQ(r.Taille(), 2u);
    // The list for "de", searched last, holds this object, while the list for "terre" holds the
    // copy. FR 7 also comes before GL 2, because the dictionary is compared before the number.
    EXPECT_EQ(r[0], pommeDeTerre);
    EXPECT_EQ(r[1], pommeGlossaire);

    // No form holds "pomme": the other words are not searched; the next string
    // is searched as if nothing had happened; a form found twice stands twice.
    dico.demandes.clear();
    r.Vide();
    // The next lookup of this pattern finds nothing, which must end the search of "pomme de terre"
    // after its first word.
    dico.formes.erase(DicoMotifs::Motif(u"pomme"));
    // Three strings but only three patterns asked: one for "pomme", where the first string stops,
    // then one for each "terre". Duplicates in the list are searched again, not merged.
    dico.DonneMotsEntiersAvecListeJoker(Liste({u"pomme de terre", u"terre", u"terre"}), Options(), r, nullptr);
    EXPECT_EQ(dico.demandes, (std::vector<std::u16string>{DicoMotifs::Motif(u"pomme"), DicoMotifs::Motif(u"terre"),
                                                          DicoMotifs::Motif(u"terre")}));
    // Each "terre" gives its three forms, sorted as FR 3, FR 7, GL 2. The two runs stand one after
    // the other, since sorting and merging happen within one string and not across the list.
    ASSERT_EQ(r.Taille(), 6u);
    EXPECT_EQ(r[0], terreDeFeu);
    EXPECT_EQ(r[1], pommeDeTerreCopie);
    EXPECT_EQ(r[2], pommeGlossaire);
    EXPECT_EQ(r[3], terreDeFeu);
    EXPECT_EQ(r[5], pommeGlossaire);
}

// The same search over the fixture's French lexicon and its automaton's wildcards.
TEST(InterfaceRechercheDicoMotsEntiers, OverARealLexicon)
{
    fixture::RechercheDicoFixture fr(
        UniChemin(std::string(PARLANCE_LEXIQUES_FIXTURE) + "/lexique.fr.qlx", UniChaine::kCodageUTF8),
        eLangue::Francais);
    // The stars must pass over the blanks of the expressions.
    Options options;
    options[rdico::AccepteNonAlpha] = 1;
    rdico::ListeInfoFormes r;
    // The words are given in the reverse of their order in the expression: a form needs to hold
    // them all, in whatever order.
    fr.DonneMotsEntiersJoker(ChaineN(u"terre pomme"), options, r, nullptr);
    std::vector<std::u16string> textes;
    // Collected in a vector and not a set, so a form returned twice would make the comparison
    // fail.
    for (std::size_t i = 0; i < r.Taille(); ++i)
        textes.emplace_back(r[i]->DonneChaine().Prete());
    EXPECT_EQ(textes, std::vector<std::u16string>{u"pomme de terre"});
}

} // namespace
