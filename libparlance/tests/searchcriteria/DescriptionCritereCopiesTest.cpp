/*
 * Checks that criterion descriptions, their operators and values, and their per-language value
 * orders survive copying, moving and self-assignment. Genre builds the filled sample on which the
 * description tests run; AttendsEgales compares two descriptions by content, and AttendsVidee
 * checks what a move leaves behind. Ownership is judged separately from content, by comparing
 * block addresses: a copy must have its own blocks, while a move must hand over the same ones.
 * Tests therefore record a block address before the move and keep a separate copy as witness,
 * since the source can no longer serve as the reference afterwards.
 */
#include "libparlance/searchcriteria/DescriptionCritere.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

#include "libparlance/searchcriteria/TriPourLangue.h"
#include "libparlance/types/IdMot.h"

namespace {

using ListeIdents = TriPourLangue::ListeIdents;

// The long and short masculine labels differ, so a copy that swapped label and abbreviation would
// be noticed. The feminine value uses one label for both and could not show it.
ChaineLocalisable const kMasculin("Masculin", "genre", "Ling");
ChaineLocalisable const kMasc("masc.", "genre abrégé", "Ling");
ChaineLocalisable const kFeminin("Féminin", "genre", "Ling");

// Compares through the accessors, so two separators are equal only if their block number,
// identifier and labels match too.
bool Egales(ValeurEnumerationCritere const &a, ValeurEnumerationCritere const &b)
{
    return a.EstSeparateur() == b.EstSeparateur() && a.NoBloc() == b.NoBloc() && a.Ident() == b.Ident() &&
           a.Etiquette() == b.Etiquette() && a.EtiquetteAbregee() == b.EtiquetteAbregee();
}

// Compares order and content, not storage: two lists with different capacities or blocks can be
// equal.
bool Egales(DescriptionCritere::ListeValeurs const &a, DescriptionCritere::ListeValeurs const &b)
{
    // The counts must agree before the loop, which indexes b with a's bounds.
    if (a.Taille() != b.Taille())
        return false;
    for (uint64_t i = 0; i < a.Taille(); ++i)
        if (!Egales(a[i], b[i]))
            return false;
    return true;
}

bool Egaux(OperateurCritere const &a, OperateurCritere const &b)
{
    return a.EstSeparateur() == b.EstSeparateur() && a.Ident() == b.Ident() && a.Etiquette() == b.Etiquette();
}

// Every field, lists element by element.
void AttendsEgales(DescriptionCritere const &a, DescriptionCritere const &b)
{
    // EXPECT lets the later fields be compared after a mismatch, so one run shows every scalar
    // that differs.
    EXPECT_EQ(a.Ident(), b.Ident());
    EXPECT_EQ(a.Nom(), b.Nom());
    EXPECT_EQ(a.Etiquette(), b.Etiquette());
    EXPECT_EQ(a.Langues(), b.Langues());
    EXPECT_EQ(a.TypeResultatAttendu(), b.TypeResultatAttendu());
    EXPECT_EQ(a.ValeurMin(), b.ValeurMin());
    EXPECT_EQ(a.ValeurMax(), b.ValeurMax());
    EXPECT_EQ(a.OptionsEntreeValeur(), b.OptionsEntreeValeur());
    // A differing count ends this helper here, before the loop could index past b's end. ASSERT
    // returns from the helper alone; the calling test carries on.
    ASSERT_EQ(a.Operateurs().Taille(), b.Operateurs().Taille());
    for (uint64_t i = 0; i < a.Operateurs().Taille(); ++i)
        EXPECT_TRUE(Egaux(a.Operateurs()[i], b.Operateurs()[i])) << i;
    EXPECT_TRUE(Egales(a.Valeurs(), b.Valeurs()));
    // Languages 0 to 3 are compared by content, whether a language has its own order or falls back
    // on the general list. The addresses of the two objects' lists would differ in either case.
    for (int langue = 0; langue <= 3; ++langue)
        EXPECT_TRUE(Egales(a.ValeursEnumerations(static_cast<eLangue>(langue)),
                           b.ValeursEnumerations(static_cast<eLangue>(langue))))
            << langue;
    // A null value equals nothing: two null defaults are the same default.
    EXPECT_TRUE(a.ValeurDefaut() == b.ValeurDefaut() || (a.ValeurDefaut().EstNulle() && b.ValeurDefaut().EstNulle()));
    EXPECT_TRUE(a.OptionsRechercheDefaut() == b.OptionsRechercheDefaut());
}

// Describes the lists of a moved-from description: no block, no count and no capacity. Scalars are
// left out because they keep their values after a move.
void AttendsVidee(DescriptionCritere const &d)
{
    EXPECT_EQ(d.Operateurs().Donnees(), nullptr);
    EXPECT_EQ(d.Operateurs().Taille(), 0u);
    EXPECT_EQ(d.Operateurs().Capacite(), 0u);
    EXPECT_EQ(d.Valeurs().Donnees(), nullptr);
    EXPECT_EQ(d.Valeurs().Taille(), 0u);
    EXPECT_EQ(d.Valeurs().Capacite(), 0u);
    // Genre gives French its own order, so getting the general list itself, by address, shows that
    // the French order has left the source too.
    EXPECT_EQ(&d.ValeursEnumerations(eLangue::Francais), &d.Valeurs());
    EXPECT_TRUE(d.OptionsRechercheDefaut().EstVide());
}

// A gender criterion with its general order and the given orders (by default a
// French order and no English one).
DescriptionCritere Genre(nbk::ListeT<TriPourLangue> tris = {TriPourLangue(
                             eLangue::Francais, ListeIdents{UniChaine(u"Feminin"), UniChaine(u"Masculin")})})
{
    // The separator sits between two real operators, so a copy has to keep both its position and
    // its flag.
    DescriptionCritere::ListeOperateurs operateurs;
    operateurs.Ajoute(OperateurCritere(UniChaine(u"Est"), ChaineLocalisable("est", "", "Ling")));
    operateurs.Ajoute(OperateurCritere(true));
    operateurs.Ajoute(OperateurCritere(UniChaine(u"NEstPas"), ChaineLocalisable("n’est pas", "", "Ling")));
    DescriptionCritere::ListeValeurs valeurs;
    valeurs.Ajoute(ValeurEnumerationCritere(UniChaine(u"Masculin"), kMasculin, kMasc, 1));
    valeurs.Ajoute(ValeurEnumerationCritere(UniChaine(u"Feminin"), kFeminin, kFeminin, 2));
    DescriptionCritere::TableOptions options;
    options.Insere(UniChaine(u"AccepteNonAlpha"), 1);
    // 0x100000000 is 2 to the power 32, one more than 32 bits can hold, so the option table is
    // given a value that needs 64 bits.
    options.Insere(UniChaine(u"MalgrayCasse"), 0x100000000ull);
    return DescriptionCritere(UniChaine(u"Genre"), ChaineLocalisable("Genre", "", "Ling"),
                              ChaineLocalisable("Genre du mot", "", "Ling"), std::move(operateurs),
                              eTypeResultatAttendu::kEnumeration, -3, 40, 8, std::move(valeurs), tris,
                              ValeurRechercheAvancee(UniChaine(u"Masculin")), std::move(options), 6);
}

TEST(TriPourLangue, DefaultCopyAndMove)
{
    // A default order has language 0 and an empty list that already has room for 16 identifiers,
    // unlike a moved-from one, whose capacity is 0.
    TriPourLangue const vide;
    EXPECT_EQ(static_cast<int>(vide.Langue()), 0);
    EXPECT_EQ(vide.Idents().Taille(), 0u);
    EXPECT_EQ(vide.Idents().Capacite(), 16u);

    // Capacity 40 differs from both the count of 3 and the default 16, so the checks below can
    // tell a preserved capacity from a recomputed one.
    ListeIdents idents(40);
    idents.Ajoute(UniChaine(u"Masculin"));
    idents.Ajoute(UniChaine());
    idents.Ajoute(UniChaine(u"Feminin"));
    TriPourLangue tri(eLangue::Anglais, idents);
    EXPECT_EQ(tri.Idents(), idents);
    EXPECT_EQ(tri.Idents().Capacite(), 40u);
    // The constructor copies the caller's list: equal content in another block.
    EXPECT_NE(tri.Idents().Donnees(), idents.Donnees());

    TriPourLangue copie(tri);
    EXPECT_EQ(copie.Langue(), eLangue::Anglais);
    EXPECT_EQ(copie.Idents(), idents);
    EXPECT_EQ(copie.Idents().Capacite(), 40u);

    // Taken before the move, because tri no longer has the block afterwards. The same address is
    // followed through deplace and then into cible.
    UniChaine const *bloc = tri.Idents().Donnees();
    TriPourLangue deplace(std::move(tri));
    EXPECT_EQ(deplace.Idents().Donnees(), bloc);
    EXPECT_EQ(deplace.Langue(), eLangue::Anglais);
    // A move copies the language and takes the list, so the source keeps Anglais but has no block
    // left.
    EXPECT_EQ(tri.Langue(), eLangue::Anglais);
    EXPECT_EQ(tri.Idents().Donnees(), nullptr);
    EXPECT_EQ(tri.Idents().Taille(), 0u);
    EXPECT_EQ(tri.Idents().Capacite(), 0u);

    // A source with no block (moved-from) copies as no block with its count and
    // capacity; assigning to itself changes nothing.
    TriPourLangue deVide(eLangue::Francais, idents);
    deVide = tri;
    EXPECT_EQ(deVide.Langue(), eLangue::Anglais);
    EXPECT_EQ(deVide.Idents().Donnees(), nullptr);
    EXPECT_EQ(deVide.Idents().Capacite(), 0u);
    TriPourLangue &meme = copie;
    copie = meme;
    EXPECT_EQ(copie.Idents(), idents);
    // Moving onto itself must not empty the list, as releasing the target before taking the
    // source's block would do.
    copie = std::move(meme);
    EXPECT_EQ(copie.Idents(), idents);

    TriPourLangue cible(eLangue::Francais, ListeIdents{UniChaine(u"x")});
    // The target already holds a list, which the move replaces with the very block first seen in
    // tri.
    cible = std::move(deplace);
    EXPECT_EQ(cible.Langue(), eLangue::Anglais);
    EXPECT_EQ(cible.Idents().Donnees(), bloc);
    EXPECT_EQ(deplace.Idents().Donnees(), nullptr);
    cible = vide;
    EXPECT_EQ(cible.Idents().Taille(), 0u);
}

TEST(TriPourLangue, ValueListsInEachLanguageOrder)
{
    // Covers five cases: a plain order, an order with an empty identifier, a second order for the
    // same language, an unknown identifier, and an empty order for language 0.
    nbk::ListeT<TriPourLangue> tris;
    tris.Ajoute(TriPourLangue(eLangue::Francais, ListeIdents{UniChaine(u"Feminin"), UniChaine(u"Masculin")}));
    tris.Ajoute(TriPourLangue(eLangue::Anglais, ListeIdents{UniChaine(u"Masculin"), UniChaine(), UniChaine(u"Feminin")}));
    tris.Ajoute(TriPourLangue(eLangue::Anglais, ListeIdents{UniChaine(u"Feminin")}));
    tris.Ajoute(TriPourLangue(static_cast<eLangue>(3), ListeIdents{UniChaine(u"Neutre"), UniChaine(u"Feminin")}));
    tris.Ajoute(TriPourLangue());
    DescriptionCritere const d = Genre(tris);

    DescriptionCritere::ListeValeurs const &francais = d.ValeursEnumerations(eLangue::Francais);
    ASSERT_EQ(francais.Taille(), 2u);
    // The general list is Masculin, Feminin and the French order reverses it, so French positions
    // 0 and 1 are general positions 1 and 0.
    EXPECT_TRUE(Egales(francais[0], d.Valeurs()[1]));
    EXPECT_TRUE(Egales(francais[1], d.Valeurs()[0]));

    // The first English order wins over the later one.
    DescriptionCritere::ListeValeurs const &anglais = d.ValeursEnumerations(eLangue::Anglais);
    ASSERT_EQ(anglais.Taille(), 3u);
    EXPECT_TRUE(Egales(anglais[0], d.Valeurs()[0]));
    // The empty identifier in the English order becomes a separator with block number 0 and
    // default labels; it is not looked up among the values.
    EXPECT_TRUE(anglais[1].EstSeparateur());
    EXPECT_EQ(anglais[1].NoBloc(), 0);
    EXPECT_TRUE(anglais[1].Ident().EstVide());
    EXPECT_EQ(anglais[1].Etiquette(), ChaineLocalisable());
    EXPECT_EQ(anglais[1].EtiquetteAbregee(), ChaineLocalisable());
    EXPECT_TRUE(Egales(anglais[2], d.Valeurs()[1]));

    // An identifier the criterion does not know stands as the null value.
    DescriptionCritere::ListeValeurs const &troisieme = d.ValeursEnumerations(static_cast<eLangue>(3));
    ASSERT_EQ(troisieme.Taille(), 2u);
    EXPECT_TRUE(Egales(troisieme[0], ValeurEnumerationCritere::Nulle));
    // An unknown identifier keeps its place in the list but is not turned into a separator, unlike
    // an empty one.
    EXPECT_FALSE(troisieme[0].EstSeparateur());
    EXPECT_TRUE(Egales(troisieme[1], d.Valeurs()[1]));

    // An empty order and a missing order differ: language 0 has an order with no identifiers and
    // gives an empty list, while language 7 has none and gives the general list.
    EXPECT_EQ(d.ValeursEnumerations(static_cast<eLangue>(0)).Taille(), 0u);
    EXPECT_EQ(&d.ValeursEnumerations(static_cast<eLangue>(7)), &d.Valeurs());
}

TEST(DescriptionCritere, CopiesAreDeepAndKeepTheLanguageOrders)
{
    DescriptionCritere const source = Genre();
    DescriptionCritere copie(source);
    AttendsEgales(copie, source);
    EXPECT_NE(copie.Valeurs().Donnees(), source.Valeurs().Donnees());
    EXPECT_NE(copie.Operateurs().Donnees(), source.Operateurs().Donnees());
    EXPECT_TRUE(Egales(copie.ValeursEnumerations(eLangue::Francais), source.ValeursEnumerations(eLangue::Francais)));
    // French has its own order, English falls back on the general one.
    EXPECT_TRUE(Egales(copie.ValeursEnumerations(eLangue::Francais)[0], source.Valeurs()[1]));
    // The fallback must be the copy's own general list. A pointer copied from the source would
    // still have equal content but fail this address check.
    EXPECT_EQ(&copie.ValeursEnumerations(eLangue::Anglais), &copie.Valeurs());

    // Replacing the copy leaves the source alone.
    copie = DescriptionCritere();
    EXPECT_EQ(source.Valeurs().Taille(), 2u);
    EXPECT_TRUE(source.OptionsRechercheDefaut().Contient(UniChaine(u"MalgrayCasse")));

    DescriptionCritere assignee;
    assignee = source;
    AttendsEgales(assignee, source);
    // Assigning a default over a filled description must clear everything, including the language
    // orders that AttendsEgales reads.
    assignee = DescriptionCritere();
    AttendsEgales(assignee, DescriptionCritere());
}

TEST(DescriptionCritere, SelfAssignmentLeavesEveryListUnchanged)
{
    DescriptionCritere d = Genre();
    // The witness is a separate copy, since comparing d with itself would succeed even if its
    // lists had been lost.
    DescriptionCritere const temoin = d;
    auto const *valeurs = d.Valeurs().Donnees();
    DescriptionCritere &meme = d;
    d = meme;
    AttendsEgales(d, temoin);
    // The block is the same one as before, so self-assignment neither frees nor reallocates the
    // values.
    EXPECT_EQ(d.Valeurs().Donnees(), valeurs);
    d = std::move(meme);
    AttendsEgales(d, temoin);
    EXPECT_EQ(d.Valeurs().Donnees(), valeurs);
}

TEST(DescriptionCritere, MovesTakeTheListsOver)
{
    DescriptionCritere source = Genre();
    DescriptionCritere const temoin = source;
    auto const *valeurs = source.Valeurs().Donnees();
    auto const *operateurs = source.Operateurs().Donnees();

    DescriptionCritere deplace(std::move(source));
    AttendsEgales(deplace, temoin);
    EXPECT_EQ(deplace.Valeurs().Donnees(), valeurs);
    EXPECT_EQ(deplace.Operateurs().Donnees(), operateurs);
    AttendsVidee(source);
    // The scalar fields stay: they are copied.
    EXPECT_EQ(source.Langues(), 6u);
    EXPECT_EQ(source.ValeurMin(), -3);

    // A moved-from description can be assigned to, moved from again and destroyed.
    DescriptionCritere cible = Genre();
    cible = std::move(deplace);
    AttendsEgales(cible, temoin);
    EXPECT_EQ(cible.Valeurs().Donnees(), valeurs);
    AttendsVidee(deplace);
    // Both sides are already moved-from here, so the assignment has no block to take or release
    // and must leave the target empty.
    deplace = std::move(source);
    AttendsVidee(deplace);
    // A moved-from description becomes fully usable again by copy assignment, with its English
    // fallback pointing at its own list.
    source = temoin;
    AttendsEgales(source, temoin);
    EXPECT_EQ(&source.ValeursEnumerations(eLangue::Anglais), &source.Valeurs());
}

// Copy and move construction and assignment, self-assignment included, each
// giving a record equal to the source; returns the moved-from record, whose
// identifier is gone while the other fields stay.
template <typename T, typename Egal>
T VerifieCopiesEtDeplacements(T const &source, Egal egal)
{
    T copie(source);
    EXPECT_TRUE(egal(copie, source));
    T deplace(std::move(copie));
    EXPECT_TRUE(egal(deplace, source));
    // T needs a default constructor for this step.
    T assigne;
    assigne = source;
    EXPECT_TRUE(egal(assigne, source));
    T &meme = assigne;
    assigne = meme;
    EXPECT_TRUE(egal(assigne, source));
    assigne = std::move(meme);
    EXPECT_TRUE(egal(assigne, source));
    assigne = std::move(deplace);
    EXPECT_TRUE(egal(assigne, source));
    // Nothing has written to copie since it was moved into deplace, so the caller can examine what
    // that move left.
    return copie;
}

TEST(DescriptionCritere, OperatorAndValueRecordsCopyAndMove)
{
    OperateurCritere const op(UniChaine(u"Anagramme"), ChaineLocalisable("anagramme de", "", "Ling"));
    OperateurCritere const opDeplace = VerifieCopiesEtDeplacements(op, [](auto const &a, auto const &b) { return Egaux(a, b); });
    EXPECT_TRUE(opDeplace.Ident().EstVide());
    EXPECT_FALSE(opDeplace.EstSeparateur());
    EXPECT_EQ(opDeplace.Etiquette(), op.Etiquette());
    OperateurCritere const separateur(true);
    EXPECT_TRUE(separateur.EstSeparateur());
    EXPECT_TRUE(separateur.Ident().EstVide());
    EXPECT_EQ(separateur.Etiquette(), ChaineLocalisable());

    ValeurEnumerationCritere const v(UniChaine(u"Pluriel"), kMasculin, kMasc, 255);
    // Egales has two overloads, so its bare name could not give the template a type for Egal; the
    // lambda chooses the overload from its arguments.
    ValeurEnumerationCritere const vDeplace =
        VerifieCopiesEtDeplacements(v, [](auto const &a, auto const &b) { return Egales(a, b); });
    EXPECT_TRUE(vDeplace.Ident().EstVide());
    EXPECT_FALSE(vDeplace.EstSeparateur());
    // 255 fills an unsigned byte; passing through a signed one would give -1.
    EXPECT_EQ(vDeplace.NoBloc(), 255);
    ValeurEnumerationCritere const fin(ValeurEnumerationCritere::kSeparateur, 4);
    EXPECT_TRUE(fin.EstSeparateur());
    EXPECT_EQ(fin.NoBloc(), 4);
    EXPECT_TRUE(fin.Ident().EstVide());
    EXPECT_EQ(vDeplace.Etiquette(), kMasculin);
    EXPECT_EQ(vDeplace.EtiquetteAbregee(), kMasc);

    // Checked at compile time. Standard containers such as std::vector copy elements when growing
    // if the move constructor may throw and a copy is available.
    static_assert(std::is_nothrow_move_constructible_v<DescriptionCritere>);
    static_assert(std::is_nothrow_move_constructible_v<TriPourLangue>);
}

} // namespace
