// The criteria tree: construction and copies, activity, the kind of search,
// numbering, finding criteria, equality and similarity, the minimal query and the
// questions per language.

#include "libparlance/searchcriteria/CritereRechercheAvancee.h"

#include <gtest/gtest.h>

#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/searchcriteria/DescriptionCritere.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

using Groupe = CritereGroupeRechercheAvancee;
using Simple = CritereSimpleRechercheAvancee;
using Logique = Groupe::eTypeOperateurLogique;
using PtrCritere = std::shared_ptr<CritereRechercheAvancee>;
using V = ValeurRechercheAvancee;

// The operator parameter is added only when the text is not empty, so a criterion built without
// one, such as the rhymes below, holds one parameter instead of two. Equality and similarity both
// notice that difference.
std::shared_ptr<Simple> Critere(UniChaine const &ident, V attendu, UniChaine const &operateur = UniChaine(),
                                bool coche = true)
{
    auto c = std::make_shared<Simple>(ident);
    c->MetsParametre(kParametreResultatAttendu, std::move(attendu));
    if (!operateur.EstVide())
        c->MetsParametre(kParametreOperateur, V(operateur));
    // Ticking is only half of being active: the value counts too, as the Activity test shows with
    // a ticked criterion on an empty string.
    c->MetsEstActif(coche);
    return c;
}

std::shared_ptr<Simple> Mot(char16_t const *texte, UniChaine const &operateur = kOperateurCorrespond,
                            bool coche = true)
{
    return Critere(kCritereMot, V(UniChaine(texte)), operateur, coche);
}

// The children are shared with the caller, not copied. The tests rely on this when they compare
// addresses with a.get() or change a child after the group is built.
std::shared_ptr<Groupe> G(Logique operateur, std::initializer_list<PtrCritere> enfants)
{
    auto g = std::make_shared<Groupe>(operateur);
    for (auto const &c : enfants)
        g->AjouteCritere(c);
    return g;
}

// The number decides whether the word counts as a value: with 0 a ticked criterion stays inactive,
// with 4 it is active, although the text is "chat" in both cases.
V MotDico(unsigned int noMot, eLangue langue = eLangue::Francais)
{
    return V(UniChaine(u"chat"), UniChaine(u"nom"), 1, {}, langue, noMot);
}

// Taking both sides as the base type lets a group be compared with a simple criterion.
bool Egaux(CritereRechercheAvancee const &a, CritereRechercheAvancee const &b)
{
    return a == b;
}

TEST(ArbreCriteres, OperatorIdentifiers)
{
    using C = CritereRechercheAvancee;
    // Codes outside 0 to 11 (12, -1 and 1000 here) fall back to "Correspond" instead of failing.
    struct Cas {
        int32_t code;
        char16_t const *ident;
    } const kCas[] = {{0, u"Correspond"},  {1, u"CommencePar"}, {3, u"CommenceParExclusif"}, {10, u"Anagramme"},
                      {11, u"Cousins"},    {12, u"Correspond"}, {-1, u"Correspond"},         {1000, u"Correspond"}};
    for (Cas const &c : kCas)
        EXPECT_EQ(C::IdentificateurAvecOperateur(C::eOperateurCritereMot(c.code)).Texte(), c.ident) << c.code;
    // The round trip over 0 to 11 also proves that the twelve identifiers differ: two codes
    // sharing a text could not both come back.
    for (int32_t code = 0; code <= 11; ++code)
        EXPECT_EQ(C::OperateurAvecIdentificateur(C::IdentificateurAvecOperateur(C::eOperateurCritereMot(code))), code);
    // The match is exact: another case, a trailing space, an empty text or an operator of other
    // criteria gives kCorrespond. A caller therefore can't tell an unknown identifier from a real
    // "Correspond".
    for (char16_t const *autre : {u"Est", u"correspond", u"", u"Contient "})
        EXPECT_EQ(C::OperateurAvecIdentificateur(UniChaine(autre)), C::kCorrespond);
}

TEST(ArbreCriteres, ConstructionAndCopies)
{
    Groupe const defaut;
    EXPECT_EQ(defaut.TypeOperateurLogique(), Logique::kEt);
    EXPECT_TRUE(defaut.Ident().EstVide());
    EXPECT_EQ(defaut.Taille(), 0u);
    EXPECT_TRUE(defaut.EstCochay());

    // A group cannot be switched off.
    Groupe g;
    g.MetsEstActif(false);
    EXPECT_TRUE(g.EstCochay());

    auto a = Mot(u"a");
    auto b = Mot(u"b");
    auto groupe = G(Logique::kOu, {a, b});
    // The copy constructor and Clone duplicate the children, while assignment below shares them.
    // Equality looks at the content, so the copy is equal although its children live at other
    // addresses.
    Groupe const copie(*groupe);
    EXPECT_NE(copie.PreteCritereAIndex(0).get(), a.get());
    EXPECT_TRUE(copie == *groupe);
    Groupe partage;
    // After this assignment both groups point to the same a and b, so changing a child through one
    // group shows in the other.
    partage = *groupe;
    EXPECT_EQ(partage.PreteCritereAIndex(1).get(), b.get());
    PtrCritere clone = groupe->Clone();
    EXPECT_NE(static_cast<Groupe &>(*clone).PreteCritereAIndex(0).get(), a.get());
    // Here a is still the child held by groupe, so its value becomes "z" there, while the clone
    // keeps its own child with "a".
    a->MetsParametre(kParametreResultatAttendu, V(UniChaine(u"z")));
    EXPECT_FALSE(*clone == *groupe);

    // Insertion and removal.
    auto n = Mot(u"n");
    groupe->InsereCritere(n, 0);
    // An index equal to the size is accepted and appends. With n inserted the size is 3, so index
    // 3 gives the order n, a, b, fin.
    groupe->InsereCritere(Mot(u"fin"), static_cast<unsigned int>(groupe->Taille()));
    ASSERT_EQ(groupe->Taille(), 4u);
    EXPECT_EQ(groupe->PreteCritereAIndex(0).get(), n.get());
    EXPECT_EQ(groupe->PreteCritereAIndex(1).get(), a.get());
    EXPECT_EQ(static_cast<Simple &>(*groupe->PreteCritereAIndex(3)).Parametre(kParametreResultatAttendu).ValeurChaine(),
              UniChaine(u"fin"));
    groupe->SupprimeCritereAIndex(0);
    EXPECT_EQ(groupe->PreteCritereAIndex(0).get(), a.get());
    // Three children are left, at indexes 0 to 2, so 3 is the first index out of range. The failed
    // removal leaves the group as it was, which the size check at the end confirms.
    EXPECT_THROW(groupe->SupprimeCritereAIndex(3), nbk::exceptions::IndexHorsBorne);
    EXPECT_THROW(groupe->PreteCritereAIndex(3), nbk::exceptions::IndexHorsBorne);
    EXPECT_EQ(groupe->Taille(), 3u);
}

TEST(ArbreCriteres, Activity)
{
    // A group draws its activity from its children: one active child is enough, and an empty group
    // is inactive even though EstCochay is true for it.
    struct Cas {
        char const *nom;
        PtrCritere critere;
        bool actif, possede;
    } const kCas[] = {
        {"sansResultat", std::make_shared<Simple>(kCritereMot), false, false},
        {"chaineVide", Critere(kCritereMot, V::ChaineVide), false, false},
        {"motSansNumero", Critere(kCritereDefinition, MotDico(0)), false, false},
        {"motNumero", Critere(kCritereDefinition, MotDico(4)), true, true},
        {"decoche", Mot(u"chat", kOperateurCorrespond, false), false, false},
        {"groupeVide", G(Logique::kEt, {}), false, false},
        {"groupeDUnInactif", G(Logique::kEt, {Critere(kCritereMot, V::ChaineVide)}), false, false},
        {"groupeActif", G(Logique::kEt, {Mot(u"a", kOperateurCorrespond, false), Mot(u"b")}), true, true},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.critere->EstActif(), c.actif);
        EXPECT_EQ(c.critere->PossedeAuMoinsUnCritereActif(), c.possede);
    }
}

TEST(ArbreCriteres, KindOfSearchAndQuickSearches)
{
    // An unticked criterion loses all three properties, whatever its operator. For a group, one
    // anagram child is enough to make the kind kRechercheAnagramme, even beside a child that asks
    // for no search.
    struct Cas {
        char const *nom;
        PtrCritere critere;
        CritereRechercheAvancee::TypeRecherche type;
        // These two are independent: a definition is quick but not simple, a plain word simple but
        // not quick. A group has them when its one active child has them: the unticked "x" does
        // not spoil groupeUnSimple, while two active words do.
        bool rapide, simple;
    } const kCas[] = {
        {"anagramme", Mot(u"chat", kOperateurAnagramme), CritereRechercheAvancee::kRechercheAnagramme, true, true},
        {"correspond", Mot(u"chat"), CritereRechercheAvancee::kRechercheForme, false, true},
        {"cousins", Mot(u"chat", kOperateurCousins), CritereRechercheAvancee::kAucuneRecherche, false, true},
        {"cousinsJoker", Mot(u"ch*t", kOperateurCousins), CritereRechercheAvancee::kRechercheForme, false, true},
        {"inactif", Mot(u"chat", kOperateurAnagramme, false), CritereRechercheAvancee::kAucuneRecherche, false,
         false},
        {"definition", Critere(kCritereDefinition, MotDico(3), kOperateurContient),
         CritereRechercheAvancee::kAucuneRecherche, true, false},
        {"groupeMax", G(Logique::kEt, {Mot(u"a", kOperateurCousins), Mot(u"b", kOperateurAnagramme)}),
         CritereRechercheAvancee::kRechercheAnagramme, false, false},
        {"groupeUnRapide", G(Logique::kEt, {Critere(kCritereRime, MotDico(3))}), CritereRechercheAvancee::kAucuneRecherche,
         true, false},
        {"groupeUnSimple", G(Logique::kEt, {Mot(u"x", kOperateurCorrespond, false), Mot(u"a")}),
         CritereRechercheAvancee::kRechercheForme, false, true},
        {"groupeDeuxSimples", G(Logique::kEt, {Mot(u"a"), Mot(u"b")}), CritereRechercheAvancee::kRechercheForme, false,
         false},
        {"groupeVide", G(Logique::kEt, {}), CritereRechercheAvancee::kAucuneRecherche, false, false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.critere->DonneTypeRecherche(), c.type);
        EXPECT_EQ(c.critere->EstRechercheRapide(), c.rapide);
        EXPECT_EQ(c.critere->EstRechercheSimple(), c.simple);
    }
}

TEST(ArbreCriteres, NumberingAndFinding)
{
    auto a = Mot(u"a");
    auto b = Critere(kCritereDefinition, MotDico(2), kOperateurContient);
    auto c = Critere(kCritereRime, V::MotVide);
    auto d = Mot(u"d", kOperateurCorrespond, false);
    // The tree is a, (b, c), d, with c inactive through its empty word and d because it is
    // unticked. The checks below depend on both the nesting and these two inactive leaves.
    auto sous = G(Logique::kOu, {b, c});
    auto racine = G(Logique::kEt, {a, sous, d});
    // Numbers are given depth first from 0 to the simple criteria alone. The sub-group takes none
    // and inactive leaves do take one, hence a 0, b 1, c 2 and d 3.
    racine->AjusteIDCritere();
    EXPECT_EQ(a->IDCritere(), 0);
    EXPECT_EQ(b->IDCritere(), 1);
    EXPECT_EQ(c->IDCritere(), 2);
    EXPECT_EQ(d->IDCritere(), 3);
    EXPECT_EQ(racine->IdentCriterePourID(2), kCritereRime);
    EXPECT_TRUE(racine->IdentCriterePourID(4).EstVide());
    // Comparing addresses shows that an unknown number returns a reference to the global null
    // string, not to a fresh empty one.
    EXPECT_EQ(&racine->IdentCriterePourID(4), &kUniChaineNulle);

    nbk::ListeT<UniChaine> tous;
    // This list goes down into sub-groups and keeps both inactive criteria and duplicates, so
    // "Mot" appears twice, for a and for d.
    racine->RempliListeCompleteCritere(tous);
    EXPECT_EQ(tous, (nbk::ListeT<UniChaine>{kCritereMot, kCritereDefinition, kCritereRime, kCritereMot}));
    EXPECT_EQ(racine->DonneNbCriteresDifferents(), 2u); // "Mot" and the sub-group's empty identifier
    // Both children of sous count although c is inactive. The number is one of distinct
    // identifiers among direct children, not of active criteria.
    EXPECT_EQ(sous->DonneNbCriteresDifferents(), 2u);
    EXPECT_EQ(a->DonneNbCriteresDifferents(), 1u);

    EXPECT_EQ(racine->PremierCritereSimple(), a.get());
    // The search is depth first and passes over the empty group before reaching b. The raw pointer
    // stays good after the temporary group is gone because the local variable b still owns the
    // criterion.
    EXPECT_EQ(G(Logique::kEt, {G(Logique::kEt, {}), sous})->PremierCritereSimple(), b.get());
    EXPECT_EQ(G(Logique::kEt, {})->PremierCritereSimple(), nullptr);

    CritereRechercheAvancee const *premier = nullptr;
    // The search goes below the first level. The second argument receives the first match and may
    // be null when only the answer matters, as in the call for the rhyme.
    EXPECT_TRUE(racine->ContientCritere(kCritereDefinition, &premier));
    EXPECT_EQ(premier, b.get());
    EXPECT_FALSE(racine->ContientCritere(kCritereRime, nullptr)); // inactive
    CritereRechercheAvancee::ListeCriteresConst mots;
    // Of the two "Mot" criteria, a and d, only the active one is collected.
    EXPECT_TRUE(racine->ContientCriteres(kCritereMot, mots));
    EXPECT_EQ(mots.Taille(), 1u);

    // The rank starts at 0, and the last argument says whether inactive criteria are skipped.
    // Counting all of them d has rank 1; counting active ones only a is alone, so rank 1 gives
    // null.
    EXPECT_EQ(racine->DonneNiemeCritere(kCritereMot, 1, false).get(), d.get());
    EXPECT_EQ(racine->DonneNiemeCritere(kCritereMot, 1, true), nullptr);
    EXPECT_EQ(racine->DonneNiemeCritere(kCritereMot, 0, true).get(), a.get());
    EXPECT_EQ(racine->DonneNiemeCritere(UniChaine(), 0, false), nullptr); // a group
    EXPECT_EQ(racine->DonneNiemeCritere(kCritereDefinition, 0, false), nullptr); // not searched below

    EXPECT_EQ(racine->DonnePremierCritereMotActif().get(), a.get());
    EXPECT_EQ(G(Logique::kEt, {sous})->DonnePremierCritereMotActif(), nullptr);
    // Unlike DonneNiemeCritere, this search enters sub-groups: it passes over the unticked "x" and
    // finds a one level down.
    auto seul = G(Logique::kEt, {Mot(u"x", kOperateurCorrespond, false), G(Logique::kEt, {a})});
    EXPECT_EQ(seul->DonnePremierCritereMotActif().get(), a.get());
}

TEST(ArbreCriteres, EqualityAndSimilarity)
{
    // Each call builds a new criterion, so the comparisons below can't succeed merely because both
    // sides are the same object.
    auto chat = [] { return Mot(u"chat"); };
    // With a single child the logical operator changes nothing in the result of a search, and
    // equality ignores it. From two children on, kEt and kOu make the groups differ.
    EXPECT_TRUE(*G(Logique::kEt, {chat()}) == *G(Logique::kOu, {chat()}));
    EXPECT_FALSE(*G(Logique::kEt, {chat(), chat()}) == *G(Logique::kOu, {chat(), chat()}));
    EXPECT_TRUE(*G(Logique::kOu, {chat(), chat()}) == *G(Logique::kOu, {chat(), chat()}));

    auto chien = Mot(u"chien");
    EXPECT_FALSE(*chat() == *chien);
    // Similarity ignores the expected value, so "chat" and "chien" are similar but not equal.
    EXPECT_TRUE(chat()->EstSimilaire(*chien));
    EXPECT_TRUE(G(Logique::kEt, {chat()})->EstSimilaire(*G(Logique::kEt, {chien})));
    auto plus = Mot(u"chien");
    // A parameter that only one side has breaks both tests, even when, as here, it holds an empty
    // option table.
    plus->MetsParametre(kParametreOptionsRecherche, V(V::TableOptions()));
    EXPECT_FALSE(*chat() == *plus);
    EXPECT_FALSE(chat()->EstSimilaire(*plus));

    // Numbers are not compared; kinds, identifiers and activity are.
    auto numerote = chat();
    // The shared child keeps number 1 after the temporary group is gone, while the fresh criterion
    // it is compared with was never numbered.
    G(Logique::kEt, {Mot(u"x"), numerote})->AjusteIDCritere();
    EXPECT_TRUE(*numerote == *chat());
    EXPECT_FALSE(Egaux(*G(Logique::kEt, {chat()}), *chat()));
    EXPECT_TRUE(Egaux(*G(Logique::kEt, {chat()}), *G(Logique::kOu, {chat()})));
    EXPECT_FALSE(*chat() == *Mot(u"chat", kOperateurCorrespond, false));
    // Groups are not flattened before comparing: an extra level of nesting makes them different
    // although the only word is the same.
    EXPECT_FALSE(*G(Logique::kEt, {chat()}) == *G(Logique::kEt, {G(Logique::kEt, {chat()})}));
    auto nomme = G(Logique::kEt, {chat()});
    nomme->MetsIdent(UniChaine(u"nom"));
    EXPECT_FALSE(*nomme == *G(Logique::kEt, {chat()}));

    // A null parameter equals nothing, itself included.
    auto nul = Mot(u"chat");
    nul->MetsParametre(UniChaine(u"Autre"), V());
    EXPECT_FALSE(*nul == *nul);
    // The similar test still needs the same activity.
    EXPECT_FALSE(chat()->EstSimilaire(*Critere(kCritereMot, V::ChaineVide, kOperateurCorrespond)));
}

TEST(ArbreCriteres, MinimalQuery)
{
    // An inactive simple criterion has no minimal query at all, whereas a group with nothing
    // active still gives a group. Callers must therefore expect null as well as an empty group.
    EXPECT_EQ(Mot(u"a", kOperateurCorrespond, false)->DonneRequeteMinimale(), nullptr);
    PtrCritere vide = G(Logique::kOu, {Mot(u"a", kOperateurCorrespond, false)})->DonneRequeteMinimale();
    ASSERT_NE(vide, nullptr);
    ASSERT_TRUE(vide->EstUnGroupe());
    EXPECT_EQ(static_cast<Groupe &>(*vide).Taille(), 0u);
    // The kOu of the source is lost when no child remains: the empty result is a default kEt
    // group.
    EXPECT_EQ(static_cast<Groupe &>(*vide).TypeOperateurLogique(), Logique::kEt);

    auto b = Mot(u"b");
    // Of the four children, the unticked "a" is dropped, b is kept, the group around "x" becomes
    // an empty group and the group of "c" stays. That leaves 3, and the empty group keeps its
    // place at index 1.
    auto nomme = G(Logique::kOu, {Mot(u"a", kOperateurCorrespond, false), b,
                                  G(Logique::kEt, {Mot(u"x", kOperateurCorrespond, false)}),
                                  G(Logique::kEt, {Mot(u"c")})});
    nomme->MetsIdent(UniChaine(u"nom"));
    PtrCritere m = nomme->DonneRequeteMinimale();
    // This reference points into m, which must outlive it.
    auto const &g = static_cast<Groupe &>(*m);
    EXPECT_TRUE(g.Ident().EstVide());
    EXPECT_EQ(g.TypeOperateurLogique(), Logique::kOu);
    ASSERT_EQ(g.Taille(), 3u); // b, an empty group, the group of c
    // The children of the result are copies, so editing the minimal query does not touch the
    // original tree.
    EXPECT_NE(g.PreteCritereAIndex(0).get(), b.get());
    EXPECT_TRUE(*g.PreteCritereAIndex(0) == *b);
    EXPECT_EQ(static_cast<Groupe &>(*g.PreteCritereAIndex(1)).Taille(), 0u);
}

TEST(ArbreCriteres, TooManySimpleCriteriaAreRefused)
{
    // Numbers are 8 bits: 256 criteria would give two of them the same number.
    auto groupe = std::make_shared<Groupe>();
    // These 255 criteria are equal and still count separately; identical ones are not merged
    // before the limit is applied.
    for (int i = 0; i < 255; ++i)
        groupe->AjouteCritere(Mot(u"a"));
    EXPECT_NE(groupe->DonneRequeteMinimale(), nullptr);
    // The 256th criterion sits inside a sub-group, which shows that the limit covers the whole
    // tree and not just the direct children. Beyond it the result is null, the same answer as for
    // an inactive simple criterion.
    groupe->AjouteCritere(G(Logique::kEt, {Mot(u"b")}));
    EXPECT_EQ(groupe->DonneRequeteMinimale(), nullptr);
}

TEST(ArbreCriteres, LanguagesAndOtherLanguageWords)
{
    // The answers depend on the languages that the catalogue gives to each criterion, so it is
    // built anew before the first question.
    ReconstruisCataloguesCriteresPourTests();
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    struct Cas {
        char const *nom;
        PtrCritere critere;
        // The mask has one bit per language, at the position of its number: French, 1, is 2 and
        // English, 2, is 4, so 6 means both. A region has only the English bit, so 2 refuses it
        // and 4 accepts it.
        unsigned int masque;
        // A criterion on a dictionary word needs the language of that word in the mask as well. A
        // group needs all its children to pass, so one inactive child refuses it and an empty
        // group passes.
        bool attendu;
    } const kCas[] = {
        {"motFrancais", Mot(u"a"), 2, true},
        {"motAnglais", Mot(u"a"), 4, true},
        {"motAucune", Mot(u"a"), 8, false},
        {"regionEnFrancais", Critere(kCritereRegion, V(UniChaine(u"Canada"))), 2, false},
        {"regionEnAnglais", Critere(kCritereRegion, V(UniChaine(u"Canada"))), 4, true},
        {"definitionDUnMotAnglais", Critere(kCritereDefinition, MotDico(3, eLangue::Anglais)), 2, false},
        {"definitionDUnMotFrancais", Critere(kCritereDefinition, MotDico(3, eLangue::Francais)), 2, true},
        {"inconnu", Critere(UniChaine(u"Xyz"), V(UniChaine(u"a"))), 6, false},
        {"inactif", Mot(u"a", kOperateurCorrespond, false), 6, false},
        {"groupeVide", G(Logique::kEt, {}), 2, true},
        {"groupeAvecUnInactif", G(Logique::kEt, {Mot(u"a"), Mot(u"b", kOperateurCorrespond, false)}), 2, false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.critere->EstActifPourBitLangue(contexte, c.masque), c.attendu);
    }
    EXPECT_TRUE(Mot(u"a")->EstActifPourLangue(contexte, eLangue::Anglais));
    // The gender is described for French alone, so English refuses it although the criterion is
    // active.
    EXPECT_FALSE(Critere(kCritereGenre, V(UniChaine(u"Feminin")))->EstActifPourLangue(contexte, eLangue::Anglais));
    // The language test of a group asks for its derived activity.
    EXPECT_FALSE(G(Logique::kEt, {})->EstActifPourLangue(contexte, eLangue::Francais));
    EXPECT_TRUE(G(Logique::kEt, {Mot(u"a")})->EstActifPourLangue(contexte, eLangue::Francais));

    auto rime = Critere(kCritereRime, MotDico(3));
    EXPECT_FALSE(rime->DoitChangerLangue(contexte));
    EXPECT_FALSE(G(Logique::kEt, {})->DoitChangerLangue(contexte));
    EXPECT_FALSE(G(Logique::kEt, {Mot(u"a")})->DoitChangerLangue(contexte));
}

TEST(ArbreCriteres, FrequencyLabels)
{
    // The label depends on the rank passed in, not on the value 3 held by the criterion. Ranks run
    // from 1 to 6; rank 7, or a criterion other than frequency, gives an empty ChaineLocalisable.
    auto frequence = Critere(kCritereFrequence, V(3));
    EXPECT_EQ(frequence->EtiquettePourValeur(1, false).Chaine(), "très rare");
    EXPECT_EQ(frequence->EtiquettePourValeur(6, true).Chaine(), "très fréq.");
    EXPECT_EQ(frequence->EtiquettePourValeur(6, false).Chaine(), "très fréquent");
    EXPECT_EQ(frequence->EtiquettePourValeur(6, false).Contexte(), "critère de recherche par fréquence");
    EXPECT_EQ(frequence->EtiquettePourValeur(7, false), ChaineLocalisable());
    EXPECT_EQ(Mot(u"a")->EtiquettePourValeur(1, false), ChaineLocalisable());
}

} // namespace
