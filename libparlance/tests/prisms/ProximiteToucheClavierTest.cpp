/*
 * Checks which keys stand to the right and left of a character on a keyboard grid, where 0 means
 * that there is no neighbour. The built-in QWERTY layout comes first, along with the AZERTY
 * questions the same object answers. Small hand-made grids then cover repeated characters, empty
 * cells, copies and a grid with no cells. The last test lets several threads ask for the two
 * shared instances at once and expects each to be built a single time, with equal content.
 */
#include "libparlance/prisms/ProximiteToucheClavier.h"

#include <gtest/gtest.h>

#include <latch>
#include <string_view>
#include <thread>
#include <vector>

namespace {

TEST(ProximiteToucheClavierQWERTY, NeighboursOnTheGrid)
{
    ProximiteToucheClavierQWERTY const clavier;
    // Keys at the end of a block have no neighbour on that side: 'p' and 'l' have none to the
    // right, and 'ç' and 'é' stand alone. Characters off the grid, such as 'â', the capital 'Q'
    // and 0 itself, give 0 both ways, so case is not folded.
    struct Cas {
        char16_t c;
        char16_t droite;
        char16_t gauche;
    } const kCas[] = {
        {u'q', u'w', 0},    {u'p', 0, u'o'},    {u'l', 0, u'k'},  {u'è', u'à', 0},  {u'à', 0, u'è'},
        {u'é', 0, 0},       {u'a', u's', 0},    {u'm', 0, u'n'},  {u'ç', 0, 0},     {u'z', u'x', 0},
        {u'â', 0, 0},       {u'Q', 0, 0},       {0, 0, 0},        {u'b', u'n', u'v'},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(static_cast<int>(c.c));
        EXPECT_EQ(clavier.DonneCarDroite(c.c), c.droite);
        EXPECT_EQ(clavier.DonneCarGauche(c.c), c.gauche);
    }
    EXPECT_EQ(clavier.NombreCaracteres(), 30u);
    // The same object also answers for AZERTY, where 'a' is followed by 'z' and not by 's', and
    // 'l' has 'm' to its right where QWERTY has nothing.
    EXPECT_EQ(clavier.DonneCarDroiteAZERTY(u'a'), u'z');
    EXPECT_EQ(clavier.DonneCarDroiteAZERTY(u'A'), 0);
    EXPECT_EQ(clavier.DonneCarDroiteAZERTY(u'l'), u'm');
    EXPECT_EQ(clavier.DonneCarGaucheAZERTY(u'm'), u'l');
    EXPECT_EQ(clavier.DonneCarGaucheAZERTY(u'q'), 0);
}

TEST(ProximiteToucheClavierGrille, RepeatedEmptyAndCopiedGrids)
{
    // 'b' stands twice: it keeps the place visited first, column by column (row 2,
    // column 1), so its right neighbour is 'c'.
    char16_t const grille[] = {u'a', u'x', u'b', u'b', u'c', 0};
    // Three columns by two rows, stored row by row: a x b, then b c and an empty cell. The
    // repeated 'b' counts once, which leaves four characters.
    ProximiteToucheClavier const clavier(grille, 3, 2);
    EXPECT_EQ(clavier.NombreCaracteres(), 4u);
    EXPECT_EQ(clavier.DonneCarDroite(u'b'), u'c');
    EXPECT_EQ(clavier.DonneCarGauche(u'b'), 0);
    // The cell to the right of 'c' holds 0, and an empty cell is no neighbour.
    EXPECT_EQ(clavier.DonneCarDroite(u'c'), 0);
    ProximiteToucheClavier const copie(clavier);
    EXPECT_EQ(copie.DonneCarDroite(u'b'), u'c');
    EXPECT_EQ(copie.DonneCarGauche(u'x'), u'a');

    char16_t const vide[] = {0, 0};
    // Cells that all hold 0 make a grid without a character; lookups must still answer 0.
    ProximiteToucheClavier const sansTouche(vide, 2, 1);
    EXPECT_EQ(sansTouche.NombreCaracteres(), 0u);
    EXPECT_EQ(sansTouche.DonneCarDroite(u'a'), 0);
    // With both sizes at 0 there is no cell to read, so a null grid is accepted.
    ProximiteToucheClavier const aucuneCellule(nullptr, 0, 0);
    EXPECT_EQ(aucuneCellule.DonneCarGauche(u'a'), 0);
}

TEST(ProximiteToucheClavierQWERTY, SharedInstancesCreatedOnceUnderConcurrentCalls)
{
    constexpr int kNbFils = 8;
    std::vector<ProximiteToucheClavierQWERTY *> partagees(kNbFils), globales(kNbFils);
    // Released together, so that the first calls of both instances race; run
    // under ThreadSanitizer (QUORVEL_TSAN) this shows the builds are guarded.
    std::latch depart(kNbFils);
    std::vector<std::thread> fils;
    // The index is captured by value because the loop goes on changing it while the threads run.
    // Each thread writes only its own element of the two vectors, so they need no lock.
    for (int i = 0; i < kNbFils; ++i)
        fils.emplace_back([&, i] {
            depart.arrive_and_wait();
            // Even threads ask for one instance first and odd threads for the other, so both first
            // builds are contended and taking them in either order must not block.
            if (i % 2 == 0) {
                partagees[i] = ProximiteToucheClavierQWERTY::Partagay();
                globales[i] = ProximiteToucheClavierQWERTY::Global();
            } else {
                globales[i] = ProximiteToucheClavierQWERTY::Global();
                partagees[i] = ProximiteToucheClavierQWERTY::Partagay();
            }
        });
    // All threads must be finished before the vectors are read below.
    for (std::thread &f : fils)
        f.join();
    for (int i = 0; i < kNbFils; ++i) {
        ASSERT_NE(partagees[i], nullptr);
        EXPECT_EQ(partagees[i], partagees[0]);
        EXPECT_EQ(globales[i], globales[0]);
    }
    // Two distinct objects: each accessor keeps its own instance, and callers cannot expect one
    // pointer from both.
    EXPECT_NE(partagees[0], globales[0]);
    // The same content: every character of the layout has the same neighbours.
    for (char16_t c : std::u16string_view(u"qwertyuiopçasdfghjklèàzxcvbnmé")) {
        EXPECT_EQ(partagees[0]->DonneCarDroite(c), globales[0]->DonneCarDroite(c));
        EXPECT_EQ(partagees[0]->DonneCarGauche(c), globales[0]->DonneCarGauche(c));
    }
    EXPECT_EQ(partagees[0]->NombreCaracteres(), globales[0]->NombreCaracteres());
}

} // namespace
