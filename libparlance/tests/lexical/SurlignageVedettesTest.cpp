// Highlighting a word in a text: the texts that stand for the words, their
// stretches (whole words or anywhere, case aside) and the text written with
// them marked up or masked.

#include <gtest/gtest.h>

#include <QString>

#include <set>

#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/tests/lexical/MotsReglables.h"

namespace {

using Gen = XMLGenerateurOuvrageImpl;
using locutionsfactices::MotReglable;

// Chains the two steps under test: the first fills the set of stretches found in texte, the second
// writes the text from that set. The counters may stay null and are handed on as they are.
UniChaine Surligne(UniChaine const &texte, Gen::ListeTextesASurligner const &textes, bool motsEntiers,
                   int *nbMarques = nullptr, int *nbMasques = nullptr)
{
    std::set<Gen::PositionSurlignement> positions;
    Gen::TrouveIntervalleSurligneVedetteAvecListeChaine(texte, textes, positions, motsEntiers);
    // Starts non-empty so that the row with an empty text, which expects u"", also proves that the
    // old content is replaced and not appended to.
    UniChaine sortie(u"ancienne");
    Gen::SurligneVedetteAvecListePositionSurlignement(texte, positions, sortie, nbMarques, nbMasques);
    return sortie;
}

} // namespace

TEST(SurlignageVedettes, TextsOfTheWordsEachOnce)
{
    MotReglable chat(u"chat", 1);
    MotReglable chats(u"chats", 2);
    chats.Forme(u"chat");
    // The null entry must be skipped: the three texts expected are the one already there, "chat"
    // and "chats".
    std::list<InterfaceRovavo_MotResultat *> const mots{&chat, nullptr, &chats};
    Gen::ListeTextesASurligner textes{{Gen::kSurlignementMarque, UniChaine(u"déjà là")}};
    Gen::TrouveVedettesASurligner(nullptr, mots, textes, Gen::kSurlignementMasque);
    ASSERT_EQ(textes.size(), 3u) << "appended, the canonical form given once";
    EXPECT_EQ(textes.back().second, UniChaine(u"chats"));
    // Skips the first entry, which was there before the call and keeps its own kind,
    // kSurlignementMarque.
    for (auto it = std::next(textes.begin()); it != textes.end(); ++it)
        EXPECT_EQ(it->first, Gen::kSurlignementMasque);
}

TEST(SurlignageVedettes, MarksAndMasks)
{
    Gen::ListeTextesASurligner const textes{{Gen::kSurlignementMarque, UniChaine(u"pierre")},
                                            {Gen::kSurlignementMasque, UniChaine(u"mousse")}};
    struct Cas {
        char16_t const *texte;
        bool motsEntiers;
        char16_t const *attendu;
        int marques;
        int masques;
    };
    // A mark keeps the letters as written ("Pierre"), while a mask puts one asterisk per letter,
    // six for "mousse". The two "pierreries" rows differ by motsEntiers: true leaves the word
    // alone, false marks its first six letters.
    Cas const cas[] = {
        {u"Pierre qui roule n'amasse pas mousse.", true,
         u"<surlignay>Pierre</surlignay> qui roule n'amasse pas ******.", 1, 1},
        {u"Les pierreries, la pierre.", true, u"Les pierreries, la <surlignay>pierre</surlignay>.", 1, 0},
        {u"Les pierreries", false, u"Les <surlignay>pierre</surlignay>ries", 1, 0},
        {u"pierre pierre", true, u"<surlignay>pierre</surlignay> <surlignay>pierre</surlignay>", 2, 0},
        {u"", true, u"", 0, 0},
        {u"rien ici", true, u"rien ici", 0, 0},
    };
    for (Cas const &c : cas) {
        int marques = 0;
        int masques = 0;
        EXPECT_EQ(Surligne(UniChaine(c.texte), textes, c.motsEntiers, &marques, &masques), UniChaine(c.attendu))
            << QString::fromStdU16String(c.texte).toStdString();
        EXPECT_EQ(marques, c.marques);
        EXPECT_EQ(masques, c.masques);
    }
}

TEST(SurlignageVedettes, OverlapsAndStretchesOutsideTheText)
{
    // "chemin de fer" and "fer" overlap: the earlier stretch wins.
    Gen::ListeTextesASurligner const textes{{Gen::kSurlignementMarque, UniChaine(u"fer")},
                                            {Gen::kSurlignementMarque, UniChaine(u"chemin de fer")}};
    // "chemin de fer" starts at 3 and "fer" at 13, inside it. "fer" comes first in the list, so
    // the position decides, not the list order.
    EXPECT_EQ(Surligne(UniChaine(u"Un chemin de fer."), textes, true),
              UniChaine(u"Un <surlignay>chemin de fer</surlignay>."));

    // Each entry reads start, length, kind. {-3, 2} ends before the text and {50, 2} starts after
    // it, so both leave no trace; {2, 100} is cut to the four letters "cdef".
    std::set<Gen::PositionSurlignement> const positions{{-3, 2, Gen::kSurlignementMarque},
                                                        {2, 100, Gen::kSurlignementMasque},
                                                        {50, 2, Gen::kSurlignementMarque}};
    UniChaine sortie;
    Gen::SurligneVedetteAvecListePositionSurlignement(UniChaine(u"abcdef"), positions, sortie, nullptr, nullptr);
    EXPECT_EQ(sortie, UniChaine(u"ab****")) << "stretches are clipped to the text";
}
