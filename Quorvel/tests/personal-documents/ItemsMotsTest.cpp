// The word items of the personal dictionaries window and the factories of
// entries and items by document kind: texts, keys, codes, icons, ranks, the
// order and the equalities, and the items read from two threads at once.

#include <algorithm>
#include <thread>
#include <vector>

#include <QFile>
#include <QVariant>

#include "Quorvel/personal-dictionaries-window/ItemsMots.h"
#include "Quorvel/personal-documents/MotModifiableDicoAlerte.h"
#include "Quorvel/personal-documents/TextesEntrees.h"
#include "Quorvel/personal-documents/UsineMotsModifiables.h"
#include "Quorvel/tests/personal-documents/EntreesFixture.h"

namespace essais_entrees {
namespace {

using CstFenetreDicoPerso::ItemMot;
using ItemPtr = std::shared_ptr<ItemMot>;

// An item whose fields a test chooses, for the order and the equalities.
class ItemEssai : public ItemMot {
public:
    // Fills the inherited fields directly, so an item can be made without a dictionary or an
    // engine. The short category can't be chosen here and keeps its default in each test item; the
    // category argument sets the long one only.
    ItemEssai(char16_t const *dico, uint32_t no, char16_t const *f, char16_t const *categ = u"", unsigned char e = 0)
    {
        identDico = nbk::ChaineN(dico);
        noMot = no;
        forme = nbk::ChaineN(f);
        categLongue = nbk::ChaineN(categ);
        etat = e;
    }
};

// Items are made from entries by CreeItemMot, whose second argument picks the kind: 1 for a
// dictionary word, 2 for a rule. The expected texts are built from the entry's own getters where
// the wording depends on the category.
TEST_F(Entrees, ItemsOfDictionaryWordsAndRules)
{
    MotModifiableDicoPerso const mot = Enregistre(u"Avion");
    ItemPtr const item = CreeItemMot(mot, 1);
    ASSERT_TRUE(item);
    std::string const categ = U8(mot.DonneCategAbregee());
    // Without this check an empty category would let the texts below pass as "Avion, " and prove
    // nothing.
    ASSERT_FALSE(categ.empty());
    EXPECT_EQ(U8(item->DonneChaineNonFormatee()), "Avion, " + categ);
    EXPECT_EQ(U8(item->DonneChaine().DonneChaineNonFormatee()), "Avion, " + categ);
    // The grey is markup in the formatted text alone; the unformatted text of the same string has
    // just been compared whole, so no colour may leak into it.
    EXPECT_NE(U8(item->DonneChaine().DonneChaineFormatee()).find("#808080"), std::string::npos);
    // The sort key lowers the form's case and keeps the category, so that "Avion" and "avion" sort
    // together.
    EXPECT_EQ(U8(item->DonneCleTri()), "avion, " + categ);
    EXPECT_EQ(U8(item->DonneChaineLongue()), "Avion, " + U8(mot.DonneCategLongue()));
    EXPECT_EQ(U8(item->DonneCodeLangue()), "FR");
    EXPECT_EQ(item->DonneNoMot(), mot.DonneIdEntier());
    EXPECT_EQ(item->DonneIdentDico(), ident);
    EXPECT_FALSE(item->EstNouveau());
    EXPECT_TRUE(item->EstDansLanguesDisponibles());

    // A word with no category shows its form and ", ".
    ItemPtr const sansCateg = CreeItemMot(MotModifiableDicoPerso(&contexte, nbk::ChaineN(u"aucun"), 3u), 1);
    // This word's form is empty as well, so nothing but the separator is left.
    EXPECT_EQ(U8(sansCateg->DonneChaineNonFormatee()), ", ");
    // The engine's empty word has the mask 1, "no language yet".
    EXPECT_EQ(U8(sansCateg->DonneCodeLangue()), "BL");

    // A rule without correction: "form, category", then in grey an en space and "Alerte".
    MotModifiableDicoAlerte regle(&contexte, rovavo, identListe, 1u);
    regle.MetsDeclencheurTexte(nbk::ChaineN(u"quoique"));
    regle.MetsTypeAlerte(kTypeAlertePersoVerification);
    ItemPtr const alerte = CreeItemMot(regle, 2);
    EXPECT_EQ(alerte->DonneChaineNonFormatee(),
              UniChaine(u"quoique, ") + UniChaine(textes_entrees::Traduis(textes_entrees::kTextuel)) +
                  UniChaine(u"\u2002Alerte"));
    // With a correction word: an arrow, the correction and its category.
    MotModifiableDicoAlerte avecMot(&contexte, rovavo, identListe, rovavo->Mot(u"FR:pallier"), 0);
    avecMot.MetsTypeAlerte(kTypeAlertePersoRemplacementMot);
    // The trigger and the correction are both engine words, and each brings its own category:
    // "v.tr." before the arrow, "v.tr.ind." after it.
    avecMot.MetsMotCorrection(rovavo->Mot(u"FR:remedier"));
    EXPECT_EQ(CreeItemMot(avecMot, 2)->DonneChaineNonFormatee(),
              UniChaine(u"pallier, v.tr. \u2192 remédier, v.tr.ind."));
    // A text correction has no category.
    regle.MetsTypeAlerte(kTypeAlertePersoRemplacementTexte);
    // The same rule object is changed after its first item was made, so a second item has to be
    // created to see the correction.
    regle.MetsCorrectionTexte(nbk::ChaineN(u"bien que"));
    ItemPtr const texte = CreeItemMot(regle, 2);
    EXPECT_NE(U8(texte->DonneChaineNonFormatee()).find("\u2192 bien que"), std::string::npos);
    // The rule exists only in memory here, which makes its item new, unlike the item of the
    // registered word above.
    EXPECT_TRUE(texte->EstNouveau());

    // Kinds other than 1 and 2 give no item.
    for (int type : {0, 3, -1})
        EXPECT_FALSE(CreeItemMot(mot, type)) << type;
}

TEST_F(Entrees, ItemCodesIconsAndRanks)
{
    struct Code {
        uint32_t masque;
        char const *code;
    };
    // Only the masks 2 and 4 alone have a code of their own. Both bits together, 2 + 4 = 6, give
    // "BL", as do 8 and 255, while 0 gives no code at all.
    for (Code const &c : std::vector<Code>{{0, ""}, {1, "BL"}, {2, "FR"}, {4, "EN"}, {6, "BL"}, {8, "BL"}, {255, "BL"}}) {
        MotModifiableDicoAlerte regle(&contexte, rovavo, identListe, 1u);
        regle.MetsLangues(c.masque);
        EXPECT_EQ(U8(CreeItemMot(regle, 2)->DonneCodeLangue()), c.code) << c.masque;
    }
    struct Etat {
        uint8_t etat;
        int rang;
        bool icone;
    };
    // The rank doesn't follow the state's number: state 1 has rank 4 but state 2 has rank 3.
    // States 3, 5 and 7 share rank 5, and the values past 7 tried here, 8 and 200, count as state
    // 0, with no icon.
    for (Etat const &e : std::vector<Etat>{{0, 0, false}, {1, 4, true}, {2, 3, true}, {3, 5, true}, {5, 5, true},
                                          {7, 5, true}, {8, 0, false}, {200, 0, false}}) {
        SCOPED_TRACE(static_cast<int>(e.etat));
        MotModifiableDicoPerso const mot = Enregistre(u"voile");
        // The state is set on the stored word, not through the entry: read the word, change its
        // form's state, write it back. The item below is then made from a fresh entry that finds
        // the word by its number.
        CtrlDicoPerso::MotDicoPerso stocke = contexte.dicos.DonneMot(ident, mot.DonneIdEntier());
        stocke.PreteForme()->MetsEtat(e.etat);
        contexte.dicos.MetsAJourMotDicoPerso(stocke);
        ItemPtr const item = CreeItemMot(MotModifiableDicoPerso(&contexte, ident, mot.DonneIdEntier()), 1);
        EXPECT_EQ(item->DonneEtat(), e.etat);
        EXPECT_EQ(item->DonneRangEtat(), e.rang);
        EXPECT_EQ(U8(item->DonneIconeEtat()), e.icone ? ":/Images/DicoPerso/DicoPersoAlerte.svg" : "");
    }
    // An invalid entry shows state 7.
    MotModifiableDicoPerso mot = Enregistre(u"mât");
    // Nothing is written back after this change, so the 7 comes from the entry being invalid and
    // not from a stored state.
    mot.MetsCateg(99);
    EXPECT_EQ(CreeItemMot(mot, 1)->DonneEtat(), 7);
    // The state icon is compiled in.
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/Images/DicoPerso/DicoPersoAlerte.svg")));
}

// std::sort has undefined behaviour with an inconsistent order, so the rules are checked on every
// triple of items. The cycle to avoid: 1 comes before 2 by number in doc1, "abri" before "mouton"
// by form, then "mouton" before "zèbre" by form, which leads back to number 1.
TEST(ItemsMots, OrderIsAStrictWeakOrderAcrossDocuments)
{
    // Numbers and forms disagree, in two documents: ordering one document by
    // numbers and the other pairs by forms would cycle on (a1, a2, b).
    std::vector<std::shared_ptr<ItemEssai>> const items = {
        std::make_shared<ItemEssai>(u"doc1", 1, u"zèbre"),
        std::make_shared<ItemEssai>(u"doc1", 2, u"abri"),
        std::make_shared<ItemEssai>(u"doc2", 5, u"mouton"),
        std::make_shared<ItemEssai>(u"doc2", 5, u"mouton", u"n.m."),
        std::make_shared<ItemEssai>(u"doc2", 5, u"mouton", u"n.m.", 1),
        std::make_shared<ItemEssai>(u"doc2", 3, u"zinc"),
        std::make_shared<ItemEssai>(u"doc1", 2, u"abri"),
    };
    auto const avant = [](ItemMot const &a, ItemMot const &b) { return ItemMot::EstAvant(a, b); };
    for (auto const &pa : items) {
        ItemMot const &a = *pa;
        EXPECT_FALSE(avant(a, a));
        for (auto const &pb : items) {
            ItemMot const &b = *pb;
            // Two items may be equivalent, with neither first, but they can't each come before the
            // other.
            EXPECT_FALSE(avant(a, b) && avant(b, a));
            for (auto const &pc : items) {
                ItemMot const &c = *pc;
                if (avant(a, b) && avant(b, c))
                    EXPECT_TRUE(avant(a, c));
                // Equivalence must carry over too: if a ties with b and b with c, a ties with c.
                // The last item repeats the second one, so there is a tie between two distinct
                // objects.
                bool const aEqB = !avant(a, b) && !avant(b, a);
                bool const bEqC = !avant(b, c) && !avant(c, b);
                if (aEqB && bEqC)
                    EXPECT_TRUE(!avant(a, c) && !avant(c, a));
            }
        }
    }
    // Two words of one document follow their numbers whatever their forms.
    EXPECT_TRUE(avant(*items[0], *items[1]));
    // Plain pointers are sorted; the shared pointers in the list above keep the items alive
    // meanwhile.
    std::vector<ItemEssai const *> tries;
    for (auto const &i : items)
        tries.push_back(i.get());
    std::sort(tries.begin(), tries.end(), [&](auto *a, auto *b) { return avant(*a, *b); });
    // Neighbours from different documents are skipped, as their numbers can't be compared. Equal
    // numbers are allowed because some items repeat a number.
    for (std::size_t i = 1; i < tries.size(); ++i)
        if (tries[i - 1]->DonneIdentDico() == tries[i]->DonneIdentDico())
            EXPECT_LE(tries[i - 1]->DonneNoMot(), tries[i]->DonneNoMot());
}

TEST(ItemsMots, Equalities)
{
    auto const item = [](char16_t const *dico, uint32_t no, char16_t const *forme, char16_t const *categ = u"") {
        return std::make_shared<ItemEssai>(dico, no, forme, categ);
    };
    ItemEssai const a(u"d", 1, u"x");
    EXPECT_TRUE(a.EstEgal(ItemEssai(u"d", 1, u"x")));
    EXPECT_FALSE(a.EstEgal(ItemEssai(u"d", 1, u"y")));
    // Identity looks at the document and the number only, so a changed form is still the same
    // item, whereas EstEgal just above tells them apart.
    EXPECT_TRUE(a.EstIdentique(ItemEssai(u"d", 1, u"y")));
    EXPECT_FALSE(a.EstIdentique(ItemEssai(u"e", 1, u"x")));
    // The short category counts for EstEgal, the long one for lists.
    EXPECT_TRUE(a.EstEgal(ItemEssai(u"d", 1, u"x", u"long")));

    std::vector<ItemPtr> const l1 = {item(u"d", 1, u"x"), item(u"d", 2, u"y"), item(u"e", 1, u"z")};
    std::vector<ItemPtr> const l2 = {item(u"e", 1, u"z"), item(u"d", 1, u"x"), item(u"d", 2, u"y")};
    // The second list holds the same items in another order, as distinct objects: the comparison
    // is by content and ignores position.
    EXPECT_TRUE(ItemMot::ListesEgales(l1, l2));
    EXPECT_FALSE(ItemMot::ListesEgales(l1, {l2[0], l2[1]}));
    EXPECT_FALSE(ItemMot::ListesEgales(l1, {item(u"e", 1, u"z"), item(u"d", 1, u"x"), item(u"d", 2, u"y", u"v.")}));
    // A null element makes the lists differ and must not be dereferenced.
    EXPECT_FALSE(ItemMot::ListesEgales(l1, {l2[0], nullptr, l2[2]}));
    EXPECT_TRUE(ItemMot::ListesEgales({}, {}));

    // The default item.
    ItemMot const defaut;
    EXPECT_TRUE(defaut.EstNouveau());
    EXPECT_TRUE(defaut.EstHorsLanguesDisponibles());
    EXPECT_FALSE(defaut.EstDansLanguesDisponibles());
    EXPECT_EQ(U8(defaut.DonneChaineNonFormatee()), "");
    EXPECT_EQ(U8(defaut.DonneCodeLangue()), "");

    // Items travel in variants.
    CstFenetreDicoPerso::InscrisTypesItemsMots();
    QVariant const v = QVariant::fromValue(l1[0]);
    // The variant gives back the same shared pointer, not a copy of the item.
    EXPECT_EQ(v.value<ItemPtr>(), l1[0]);
}

TEST_F(Entrees, ItemsReadFromTwoThreadsAtOnce)
{
    std::vector<ItemPtr> items;
    for (char16_t const *f : {u"barque", u"canot", u"yole"})
        items.push_back(CreeItemMot(Enregistre(f), 1));
    for (char16_t const *t : {u"vite", u"lent"}) {
        MotModifiableDicoAlerte regle(&contexte, rovavo, identListe, 1u);
        regle.MetsDeclencheurTexte(nbk::ChaineN(t));
        items.push_back(CreeItemMot(regle, 2));
    }
    // Each thread fills its own vector and shares only the items. One call gathers 50 rounds x 5
    // items x 3 texts = 750 strings, in a fixed order.
    auto const lis = [&items](std::vector<UniChaine> &textes) {
        for (int tour = 0; tour < 50; ++tour)
            for (ItemPtr const &i : items) {
                textes.push_back(i->DonneChaine().DonneChaineFormatee());
                textes.push_back(i->DonneChaineNonFormatee());
                textes.push_back(i->DonneCleTri());
            }
    };
    std::vector<UniChaine> premiers, seconds;
    std::thread fil([&] { lis(premiers); });
    lis(seconds);
    // The join must come before the comparison: until then the other thread may still be appending
    // to its vector, and destroying a joinable thread ends the program.
    fil.join();
    EXPECT_EQ(premiers, seconds);
}

TEST_F(Entrees, FactoriesByKind)
{
    // A new entry of a text.
    std::unique_ptr<MotModifiable> mot = CreeMotModifiable(&contexte, rovavo, 1, ident, UniChaine(u"ramer"), 2);
    ASSERT_TRUE(dynamic_cast<MotModifiableDicoPerso *>(mot.get()));
    EXPECT_EQ(U8(mot->DonneForme()), "ramer");
    EXPECT_EQ(mot->DonneLangues(), 2u);
    std::unique_ptr<MotModifiable> regle = CreeMotModifiable(&contexte, rovavo, 2, identListe, UniChaine(u" ramer"), 2);
    ASSERT_TRUE(dynamic_cast<MotModifiableDicoAlerte *>(regle.get()));
    // The leading space of " ramer" is gone from the rule's form.
    EXPECT_EQ(U8(regle->DonneForme()), "ramer");
    EXPECT_EQ(regle->DonneLangues(), 2u);
    // An unknown kind gives a null pointer from each factory, including both ways of passing the
    // language: as an enum value or as a number.
    for (int type : {0, 3, -1}) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(CreeMotModifiable(&contexte, rovavo, type, ident, UniChaine(u"x"), 2));
        EXPECT_FALSE(CreeMotModifiablePourMot(&contexte, rovavo, type, ident, 1u, eLangue::Francais));
        EXPECT_FALSE(CreeMotModifiablePourMot(&contexte, rovavo, type, ident, 1u, 2u));
        EXPECT_FALSE(CreeMotModifiableAlerte(&contexte, rovavo, type, identListe, rovavo->Mot(u"FR:chat").get()));
        EXPECT_FALSE(CopieMotModifiable(mot.get(), type));
    }
    // Language masks: 2, 4, 8 give 1, 2, 3; anything else 0.
    for (auto [masque, no] : std::vector<std::pair<uint32_t, unsigned int>>{{2, 1}, {4, 2}, {8, 3}, {6, 0}, {1, 0}, {0, 0}, {255, 0}})
        EXPECT_EQ(DonneNoLanguePourMasque(masque), no) << masque;

    // A stored word, in its definition language or not; a stored rule; a list gone.
    MotModifiableDicoPerso const stocke = Enregistre(u"rame");
    auto const relu = CreeMotModifiablePourMot(&contexte, rovavo, 1, ident, stocke.DonneIdEntier(), eLangue::Francais);
    ASSERT_TRUE(relu);
    EXPECT_EQ(U8(relu->DonneForme()), "rame");
    // This is the language's number, not its mask: French has the mask 2 and the number 1.
    EXPECT_EQ(relu->DonneLangue(), 1u);
    EXPECT_EQ(U8(CreeMotModifiablePourMot(&contexte, rovavo, 1, ident, stocke.DonneIdEntier(), 0u)->DonneForme()),
              "rame");
    // With an existing list the result is an entry that still counts as new; with the unknown list
    // "partie" on the next line it is null, so callers must test the pointer.
    EXPECT_TRUE(CreeMotModifiablePourMot(&contexte, rovavo, 2, identListe, 1u, 2u)->EstNouveau());
    EXPECT_FALSE(CreeMotModifiablePourMot(&contexte, rovavo, 2, nbk::ChaineN(u"partie"), 9u, 2u));

    // A rule on a word takes the word's language.
    auto const surMot = CreeMotModifiableAlerte(&contexte, rovavo, 2, identListe, rovavo->Mot(u"EN:use").get());
    ASSERT_TRUE(surMot);
    EXPECT_EQ(surMot->DonneLangues(), 4u);
    EXPECT_EQ(U8(surMot->DonneForme()), "use");

    // Copies only within a kind.
    EXPECT_TRUE(CopieMotModifiable(mot.get(), 1));
    // The kind asked for must match the entry's real type; a mismatch gives null and no conversion
    // is tried.
    EXPECT_FALSE(CopieMotModifiable(mot.get(), 2));
    EXPECT_TRUE(CopieMotModifiable(regle.get(), 2));
    EXPECT_FALSE(CopieMotModifiable(regle.get(), 1));
    EXPECT_FALSE(CopieMotModifiable(nullptr, 1));
    auto const copie = CopieMotModifiable(surMot.get(), 2);
    EXPECT_EQ(copie->DonneForme(), surMot->DonneForme());
}

} // namespace
} // namespace essais_entrees
