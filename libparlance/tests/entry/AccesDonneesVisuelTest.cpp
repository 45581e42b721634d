/*
 * Checks the path built from a theme up to its top ancestor, and the conversion of a rectangle to
 * pixels. A fake class answers the name and parent lookups from two maps, so the path test decides
 * what DonneCheminThematique finds; the rectangle test needs no theme at all.
 */
#include "libparlance/personal/AccesDonneesVisuel.h"

#include <gtest/gtest.h>

#include <map>

#include "libcorekit/strings/UniChaine.h"

namespace {

// Themes: number -> (parent, name); a theme without a name has no entry in noms.
class VisuelFactice : public visuel::AccesDonneesVisuel {
public:
    std::map<uint32_t, uint32_t> parents;
    std::map<uint32_t, std::u16string> noms;

    std::shared_ptr<UniChaine> DonneNomTheme(uint32_t n) const override
    {
        auto it = noms.find(n);
        return it == noms.end() ? nullptr : std::make_shared<UniChaine>(it->second);
    }
    uint32_t DonneNoThemeParent(uint32_t n) const override
    {
        auto it = parents.find(n);
        return it == parents.end() ? 0 : it->second;
    }
};

std::u16string Chemin(VisuelFactice const &v, uint32_t n)
{
    std::shared_ptr<UniChaine> const c = v.DonneCheminThematique(n);
    // A null path becomes "(vide)", so a row can expect "no path" without dereferencing a null
    // pointer.
    return c ? c->Texte() : u"(vide)";
}

TEST(AccesDonneesVisuel, ThematicPath)
{
    VisuelFactice v;
    v.noms = {{1, u"Animaux"}, {2, u"Oiseaux"}, {3, u"Rapaces"}, {6, u"Orphelin"}};
    // Theme 4 has no name, so its path is that of parent 3. Theme 5 hangs under 9, which has no
    // name either, and 7 is its own parent, so that walk has to end by itself.
    v.parents = {{2, 1}, {3, 2}, {4, 3}, {5, 9}, {6, 0}, {7, 7}};
    struct Cas {
        char const *nom;
        uint32_t theme;
        char16_t const *chemin;
    } const kCas[] = {
        {"zero", 0, u"(vide)"},
        {"sommet", 1, u"Animaux"},
        {"troisNiveaux", 3, u"Animaux => Oiseaux => Rapaces"},
        {"sansNom", 4, u"Animaux => Oiseaux => Rapaces"},
        {"parentSansNom", 5, u"(vide)"},
        {"sommetSansNom", 8, u"(vide)"},
        {"cycle", 7, u"(vide)"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Chemin(v, c.theme), c.chemin);
    }
}

TEST(AccesDonneesVisuel, RectangleToPixels)
{
    VisuelFactice const v;
    // The doubles go in as multiples of the image size and come back as pixels: 10 + 1.25 * 2 =
    // 12.5 gives 13, and 20 + 2 * 3 gives 26.
    double g = 1.25, h = 1, d = 2.5, b = 2;
    v.DonneRectAvecTailleImage(10, 20, 2, 3, g, h, d, b);
    EXPECT_EQ(g, 13);
    EXPECT_EQ(h, 23);
    EXPECT_EQ(d, 15);
    EXPECT_EQ(b, 26);
    double g2 = -1.25, h2 = 0, d2 = 0, b2 = 0;
    v.DonneRectAvecTailleImage(0, 0, 2, 1, g2, h2, d2, b2);
    EXPECT_EQ(g2, -3); // halves away from zero
}

} // namespace
