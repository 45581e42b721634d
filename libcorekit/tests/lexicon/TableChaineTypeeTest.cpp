// The typed string table: values owned by keys, found, inserted, copied with
// the table, stored with it, and handed back by the searches.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/TableChaine.h"
#include "libcorekit/lexicon/TableChaineSurDisque.h"

namespace {

using nbk::ChaineN;

// A stored value: a number, in 4 bytes.
struct Nombre {
    int32_t n = 0;
    bool operator==(Nombre const &autre) const { return n == autre.n; }
    // Hands the raw bytes of n to the stream, in the machine's own order. The two stream calls
    // take their arguments in opposite orders: size first in Donne, address first in Mets.
    void Lis(nbk::FluxEntree &flux) { flux.Donne(sizeof n, reinterpret_cast<unsigned char *>(&n)); }
    uint64_t Ecris(nbk::FluxSortie &flux) const
    {
        return flux.Mets(reinterpret_cast<unsigned char const *>(&n), sizeof n);
    }
};

// Renders each found form as key=digit, so that a whole result compares at once. The digit is u'0'
// + n, so n must stay between 0 and 9.
std::vector<std::u16string> Formes(nbk::TableChaine<Nombre>::ListeFormes const &formes)
{
    std::vector<std::u16string> r;
    for (auto const &f : formes)
        r.push_back(std::u16string(f.forme.Prete()) + u"=" + std::u16string(1, char16_t(u'0' + f.valeur.n)));
    return r;
}

TEST(TableChaineTypee, TrouveInsereSupprimeCopie)
{
    nbk::TableChaine<Nombre> table;
    EXPECT_EQ(table.Taille(), 0u);
    EXPECT_EQ(table.Trouve(u"chat"), nullptr);
    // Seeded with the opposite of the expected answer, so the check on dejaLa also proves that the
    // call wrote to it.
    bool dejaLa = true;
    table.TrouveOuInsere(u"chat", &dejaLa).n = 1;
    EXPECT_FALSE(dejaLa);
    table.TrouveOuInsere(u"chaton").n = 2;
    // The key exists, so its value comes back by reference: 3 replaces 1 and the count stays at 2.
    table.TrouveOuInsere(u"chat", &dejaLa).n = 3;
    EXPECT_TRUE(dejaLa);
    EXPECT_EQ(table.Taille(), 2u);
    EXPECT_EQ(table.Trouve(u"cha"), nullptr) << "a prefix of a key is no key";
    ASSERT_NE(table.Trouve(u"chat"), nullptr);
    EXPECT_EQ(table.Trouve(u"chat")->n, 3);

    // Taken before the removal below; a copy that shared its nodes would lose chat as well.
    nbk::TableChaine<Nombre> copie = table;
    EXPECT_TRUE(table.Supprime(u"chat"));
    EXPECT_EQ(table.Trouve(u"chat"), nullptr);
    EXPECT_EQ(table.Trouve(u"chaton")->n, 2) << "removing a key keeps its extensions";
    ASSERT_NE(copie.Trouve(u"chat"), nullptr) << "the copy has its own tree";
    EXPECT_EQ(copie.Trouve(u"chat")->n, 3);

    std::vector<std::u16string> clefs;
    copie.PourChaque([&](ChaineN const &c, Nombre const &v) {
        clefs.push_back(std::u16string(c.Prete()) + u"=" + std::u16string(1, char16_t(u'0' + v.n)));
    });
    EXPECT_EQ(clefs, (std::vector<std::u16string>{u"chat=3", u"chaton=2"}));
}

TEST(TableChaineTypee, LaFormeStockeePorteLesValeurs)
{
    nbk::TableChaine<Nombre> table;
    table.TrouveOuInsere(u"un").n = 1;
    table.TrouveOuInsere(u"deux").n = 2;
    nbk::TamponMemoire tampon;
    // The serialiser is named for the core type but receives the typed table; the values 1 and 2
    // coming back show that they travel with the keys.
    nbk::Serialiseur<nbk::TableChaineNoyau>::Ecris(tampon, table);
    tampon.PositionneAuDebut();
    nbk::TableChaine<Nombre> relue;
    nbk::Serialiseur<nbk::TableChaineNoyau>::Lis(tampon, &relue);
    ASSERT_NE(relue.Trouve(u"deux"), nullptr);
    EXPECT_EQ(relue.Trouve(u"deux")->n, 2);
    EXPECT_EQ(relue.Trouve(u"un")->n, 1);
}

TEST(TableChaineTypee, LesRecherchesRendentLesValeurs)
{
    nbk::TableChaine<Nombre> table;
    table.TrouveOuInsere(u"chat").n = 1;
    table.TrouveOuInsere(u"chat noir").n = 2;
    table.TrouveOuInsere(u"chien").n = 3;

    nbk::TableChaine<Nombre>::ListeFormes formes;
    nbk::TableChaineNoyau::_OptionRecherche options;
    options.drapeaux = 0x4 | 0x8 | nbk::TableChaineNoyau::kRechercheDebutDeTexte;
    // Position 3 is the C of CHAT, and a maximum of 0 sets no limit. Both keys that start there
    // are found, the shorter first, and capitals in the text match the lower-case keys.
    EXPECT_TRUE(table.FormesPour(u"Le CHAT noir dort", options, 0, formes, nullptr, 3));
    EXPECT_EQ(Formes(formes), (std::vector<std::u16string>{u"chat=1", u"chat noir=2"}));

    formes.clear();
    EXPECT_TRUE(table.FormesPour(u"Le chat noir dort", options, 1, formes, nullptr, 3));
    EXPECT_EQ(formes.size(), 1u) << "the maximum stops the search";

    formes.clear();
    EXPECT_FALSE(table.FormesPour(u"Les chats", options, 0, formes, nullptr, 4)) << "a letter follows";

    formes.clear();
    // Here the argument is the beginning of keys, not a text to scan, so chat, chat noir and chien
    // all answer.
    EXPECT_TRUE(table.FormesCommencant(u"ch", nbk::TableChaineNoyau::_OptionRecherche{}, 0, formes));
    EXPECT_EQ(formes.size(), 3u);
}

} // namespace
