// The merge of typed edits into the one pending edit, on ranges and texts
// alone: whatever the user types around the pending range, writing the merged
// edit over the document must give the window's text.

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "Quorvel/corrector/CtrlCorrecteur.h"

namespace {

struct EnAttente {
    bool actif = false;
    UniChaine texte;
    int debut = 0;
    int fin = 0;
};

void Fusionne(EnAttente &e, int debut, int fin, std::u16string const &texte)
{
    UniChaine t;
    int d = 0, f = 0;
    CtrlCorrecteur::FusionneTextesEnAttente(e.actif, e.texte, e.debut, e.fin, debut, fin, UniChaine(std::u16string_view(texte)), t, d, f);
    e = EnAttente{true, t, d, f};
}

std::u16string Applique(std::u16string document, EnAttente const &e)
{
    return document.replace(static_cast<std::size_t>(e.debut), static_cast<std::size_t>(e.fin - e.debut),
                            e.texte.Texte());
}

} // namespace

TEST(FusionEnAttente, CasTypes)
{
    struct Cas {
        char const *nom;
        std::u16string document;
        // Edits of the window's text, one after the other: start, end, text.
        std::vector<std::tuple<int, int, std::u16string>> editions;
        std::u16string texte;
        int debut, fin;
    };
    std::u16string const doc = u"Le chat dort.";
    for (Cas const &c : {
             Cas{"frappe continue", doc, {{3, 3, u"a"}, {4, 4, u"b"}, {5, 5, u"c"}}, u"abc", 3, 3},
             Cas{"retours arrière dans le texte tapé", doc, {{3, 3, u"ab"}, {4, 5, u""}, {3, 4, u""}}, u"", 3, 3},
             Cas{"retours arrière au-delà du début", doc, {{7, 7, u"x"}, {6, 7, u""}, {5, 6, u""}}, u"x", 5, 7},
             Cas{"suppression vers l'avant au-delà de la fin", doc, {{3, 3, u"x"}, {4, 5, u""}, {4, 5, u""}}, u"x", 3,
                 5},
             Cas{"remplacement d'une sélection puis frappe", doc, {{3, 7, u"C"}, {4, 4, u"hien"}}, u"Chien", 3, 7},
             Cas{"une édition ailleurs ne touche pas l'attente", doc, {{3, 3, u"x"}, {10, 10, u"y"}}, u"x", 3, 3},
         }) {
        SCOPED_TRACE(c.nom);
        EnAttente e;
        for (auto const &[d, f, t] : c.editions)
            Fusionne(e, d, f, t);
        EXPECT_EQ(e.texte.Texte(), c.texte);
        EXPECT_EQ(e.debut, c.debut);
        EXPECT_EQ(e.fin, c.fin);
    }
}

// Random runs of insertions, deletions and replacements that touch the
// pending range: the merged edit over the document equals the window's text
// after the edits were applied one by one.
TEST(FusionEnAttente, LaFusionEgaleLesEditionsAppliqueesUneAUne)
{
    std::mt19937 hasard(20261221);
    // A NUL among them: it must survive the merge like any character.
    std::u16string const alphabet(u"ab \u00e9\u2019.\0", 7);
    auto const tire = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(hasard); };
    for (int essai = 0; essai < 2000; ++essai) {
        std::u16string document;
        for (int i = tire(0, 30); i > 0; --i)
            document.push_back(alphabet[static_cast<std::size_t>(tire(0, static_cast<int>(alphabet.size()) - 1))]);
        std::u16string fenetre = document;
        EnAttente e;
        int const nbEditions = tire(1, 12);
        for (int k = 0; k < nbEditions; ++k) {
            int const longueur = static_cast<int>(fenetre.size());
            int debut = 0, fin = 0;
            if (!e.actif) {
                debut = tire(0, longueur);
                fin = tire(debut, longueur);
            } else {
                // An edit that touches [g, h], the pending text in the window.
                int const g = e.debut;
                int const h = g + static_cast<int>(e.texte.Longueur());
                debut = tire(0, std::min(h, longueur));
                fin = tire(std::max(debut, g), longueur);
            }
            std::u16string texte;
            int const sorte = tire(0, 2); // 0 insertion, 1 deletion, 2 replacement
            if (sorte == 0) {
                if (e.actif)
                    debut = tire(e.debut, e.debut + static_cast<int>(e.texte.Longueur()));
                fin = debut;
            }
            if (sorte != 1 || debut == fin)
                for (int i = tire(1, 4); i > 0; --i)
                    texte.push_back(alphabet[static_cast<std::size_t>(tire(0, static_cast<int>(alphabet.size()) - 1))]);
            Fusionne(e, debut, fin, texte);
            fenetre.replace(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut), texte);
            ASSERT_GE(e.debut, 0);
            ASSERT_LE(e.debut, e.fin);
            ASSERT_LE(e.fin, static_cast<int>(document.size()));
            ASSERT_EQ(Applique(document, e), fenetre) << "try " << essai << ", edit " << k;
        }
    }
}
