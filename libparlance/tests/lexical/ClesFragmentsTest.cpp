/*
 * Pins down two text forms of a word: the primary key, which joins elements such as dictionary,
 * category and spelling and encodes them, and the encoded fragment, from which a word is rebuilt
 * or recognised. The key tests go backwards: they decode the key and compare it with a text that
 * Joint builds from the expected elements. The fragment tests go both ways, writing a fragment and
 * reading it back, then damaging a good one and expecting nothing. MotCle stands in for a
 * dictionary word whose language and presumed state a test can set before asking for the key.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/Base64.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"
#include "libparlance/text/IdentificateurMotUniversel.h"
#include "libparlance/types/ClePrimaire.h"

namespace {

// The text behind a key: Base64 decoded, then split at U+F1F7.
std::u16string Decode(UniChaine const &cle)
{
    return nbk::Base64::Decode(cle).Texte();
}

// Puts a separator before each element except the first, empty ones included, so Joint({u"a", u"",
// u"b"}) holds two separators in a row. The expected text must therefore be given without the
// leading empty elements that GenereClePrimaire drops.
std::u16string Joint(std::initializer_list<std::u16string> elements)
{
    std::u16string t;
    // A flag and not t.empty(): after an empty first element t is still empty, yet the next
    // element needs its separator.
    bool premier = true;
    for (auto const &e : elements) {
        if (!premier)
            t += u'\uF1F7';
        t += e;
        premier = false;
    }
    return t;
}

// Answers the questions that key building asks of a word: the category is fixed to "nom", while
// language and presumed state are public fields that a test changes after construction.
class MotCle : public fixture::MotResultatImplNeutre {
public:
    using fixture::MotResultatImplNeutre::MotResultatImplNeutre;
    eLangue DonneLangue() const override { return langue; }
    UniChaine DonneCategPourEntreposageExterne() const override { return UniChaine(u"nom"); }
    bool EstPresumay() const override { return presume; }
    void MetsFormeCanonique(UniChaine f) { formeCanonique = std::move(f); }
    eLangue langue = eLangue::Anglais;
    bool presume = false;
};

// The last check fixes the exact code: "a", the separator and "b" are the five bytes 61 EF 87 B7
// 62, which give eight Base64 characters, the last one padding.
TEST(GenereClePrimaire, ElementsJoinedThenEncoded)
{
    EXPECT_EQ(Decode(GenereClePrimaire({UniChaine(u"FR"), UniChaine(u"12")})), Joint({u"FR", u"12"}));
    EXPECT_EQ(Decode(GenereClePrimaire({UniChaine(), UniChaine(), UniChaine(u"a"), UniChaine(u"b")})),
              Joint({u"a", u"b"}))
        << "leading empty elements add no separator";
    // Once a non-empty element has been written, an empty one keeps its place: two separators
    // stand between "a" and "b".
    EXPECT_EQ(Decode(GenereClePrimaire({UniChaine(u"a"), UniChaine(), UniChaine(u"b")})), Joint({u"a", u"", u"b"}));
    // The separator's UTF-8 bytes EF 87 B7 are what the Base64 covers.
    EXPECT_EQ(GenereClePrimaire({UniChaine(u"a"), UniChaine(u"b")}).Texte(), u"Ye+Ht2I=");
}

TEST(GenereClePrimaire, SameCodeAsTheJoinedTextsUTF8)
{
    // Accents, a character outside the BMP, the halves of a pair split by
    // the separator and a lone surrogate (U+FFFD in UTF-8): the key is the
    // code of the joined text's UTF-8, whatever the elements hold.
    std::vector<std::vector<std::u16string>> const cas = {
        {u"FR", u"être", u"verbe"},
        {u"EN", u"\U0001F600x"},
        {u"a\xD83D", u"\xDE00" u"b"},
        {u"\xDC00"},
        {u"ÿ", u"\u0800", u"\uFFFF"},
    };
    for (auto const &elements : cas) {
        // Joined by a loop of its own that skips the separator while the text is still empty, the
        // same treatment of leading empty elements as in the keys.
        std::u16string joint;
        for (std::u16string const &e : elements)
            joint += (joint.empty() ? u"" : u"\uF1F7") + e;
        UniChaine const attendu = nbk::Base64::Encode(UniChaine(joint));
        // A braced argument list has a length fixed in the source, so the number of elements
        // selects a written-out call. The default branch reads exactly three elements; a row of
        // another length needs its own case.
        switch (elements.size()) {
        case 1:
            EXPECT_EQ(GenereClePrimaire({UniChaine(elements[0])}).Texte(), attendu.Texte());
            break;
        case 2:
            EXPECT_EQ(GenereClePrimaire({UniChaine(elements[0]), UniChaine(elements[1])}).Texte(),
                      attendu.Texte());
            break;
        default:
            EXPECT_EQ(GenereClePrimaire({UniChaine(elements[0]), UniChaine(elements[1]),
                                         UniChaine(elements[2])})
                          .Texte(),
                      attendu.Texte());
        }
    }
}

// The key is language or dictionary, category, spelling, and the type asked for makes no
// difference, not even the value 7. Without a dictionary name the first element is an underscore
// and the language code, "_en".
TEST(DonneClePrimaire, WordWithoutNumberIsKeyedBySpelling)
{
    MotCle const m(0, 0, UniChaine(u"blog"), 0, UniChaine(), UniChaine(), kMotResNormal, nbk::ChaineN(), nullptr);
    for (auto type : {kClePrimaireMot, kClePrimaireFormeFlechie, static_cast<eTypClePrimaireMotResultat>(7)})
        EXPECT_EQ(Decode(m.DonneClePrimaire(type)), Joint({u"_en", u"nom", u"blog"})) << int(type);
    // With an invalid language the underscore stays, with no code after it.
    MotCle sansLangue = m;
    sansLangue.langue = eLangue::Invalide;
    EXPECT_EQ(Decode(sansLangue.DonneClePrimaire(kClePrimaireMot)), Joint({u"_", u"nom", u"blog"}));
    // A presumed word is keyed by spelling although it is built with the number 8. Its first
    // element is the dictionary name "EN" without underscore, and the capital of "Blog" is kept.
    MotCle presume(8, 8, UniChaine(u"Blog"), 0, UniChaine(), UniChaine(), kMotResNormal, nbk::ChaineN(u"EN"), nullptr);
    presume.presume = true;
    EXPECT_EQ(Decode(presume.DonneClePrimaire(kClePrimaireMot)), Joint({u"EN", u"nom", u"Blog"}));
}

// Each key extends the one before: the word has dictionary, number and category, the variant adds
// the canonical form, the inflected form adds the spelling in lower case, so "Chevaux" becomes
// "chevaux". The number used is -42, not the 42 passed next to it. Types 0 and 4 give an empty key
// here.
TEST(DonneClePrimaire, WordVariantAndInflectedFormShareTheirHead)
{
    MotCle m(UniChaine(u"Chevaux"), u"", u"", u"", 0, {}, 0, 0, 0, 0, 0, 0, -42, 42, kMotResNormal, nbk::ChaineN(u"FR"),
             nullptr);
    m.MetsFormeCanonique(UniChaine(u"cheval"));
    EXPECT_EQ(Decode(m.DonneClePrimaire(kClePrimaireMot)), Joint({u"FR", u"-42", u"nom"}));
    EXPECT_EQ(Decode(m.DonneClePrimaire(kClePrimaireVariante)), Joint({u"FR", u"-42", u"nom", u"cheval"}));
    EXPECT_EQ(Decode(m.DonneClePrimaire(kClePrimaireFormeFlechie)),
              Joint({u"FR", u"-42", u"nom", u"cheval", u"chevaux"}));
    EXPECT_TRUE(m.DonneClePrimaire(static_cast<eTypClePrimaireMotResultat>(0)).EstVide());
    EXPECT_TRUE(m.DonneClePrimaire(static_cast<eTypClePrimaireMotResultat>(4)).EstVide());
}

TEST(FragmentEncoday, AmbiguousWordSurvivesTheRoundTrip)
{
    // The last argument is the language mask: 2 is read back as French, and the 4 used further
    // down as English.
    MotResultatAmbi const m(UniChaine(u"aujourd'hui là"), UniChaine(u"multimot"), UniChaine(u"multimot"), 0x300,
                            kMotResMultimot, 2);
    UniChaine const fragment = m.DonneFragmentEncoday(true);
    // The head "**" names no language, so the French found after reading comes from the rest of
    // the fragment.
    EXPECT_EQ(fragment.SousChaine(0, 3).Texte(), u"**U");
    std::unique_ptr<MotResultatAmbi> const relu(MotResultatAmbi::CreePourFragmentEncoday(fragment));
    ASSERT_TRUE(relu);
    EXPECT_EQ(relu->ChaineMot().Texte(), u"aujourd'hui là");
    EXPECT_EQ(relu->DonneTypeMot(), kMotResMultimot);
    EXPECT_EQ(relu->DonneLangue(), eLangue::Francais);
    EXPECT_EQ(relu->MasqueFormat(), kMasqueMultimot);
    EXPECT_TRUE(relu->ChaineCateg().EstVide()) << "categories do not travel";

    MotResultatAmbi const inconnu(UniChaine(u"xq"), UniChaine(u"?"), UniChaine(u"?"), 0x4, kMotResNormal, 4);
    std::unique_ptr<MotResultatAmbi> const relu2(
        MotResultatAmbi::CreePourFragmentEncoday(inconnu.DonneFragmentEncoday(false)));
    ASSERT_TRUE(relu2);
    EXPECT_EQ(relu2->MasqueFormat(), kMasqueMotHorsDico);
    EXPECT_EQ(relu2->DonneLangue(), eLangue::Anglais);
}

TEST(FragmentEncoday, DamagedAndForeignFragmentsGiveNothing)
{
    MotResultatAmbi const m(UniChaine(u"vélo"), UniChaine(), UniChaine(), 0, kMotResNormal, 2);
    std::u16string const bon = m.DonneFragmentEncoday(false).Texte();
    std::u16string checksumFaux = bon;
    // Swapping between '0' and '1' makes sure the last character really changes, whatever it was,
    // and the length stays the same.
    checksumFaux.back() = checksumFaux.back() == u'0' ? u'1' : u'0';
    std::u16string corpsAbime = bon;
    // Index 5 lies behind the three-character head, so the damage hits the body and leaves head
    // and last character intact.
    corpsAbime[5] = corpsAbime[5] == u'A' ? u'B' : u'A';
    struct Cas {
        char const *nom;
        std::u16string texte;
    } const cas[] = {
        {"Vide", u""},
        {"DeuxCaracteres", u"**"},
        {"TroisiemeNiU_NiE", u"**X" + bon.substr(3)},
        {"SommeDeControleFausse", checksumFaux},
        {"CorpsAbime", corpsAbime},
        {"Tronque", bon.substr(0, bon.size() / 2)},
        {"LangueInconnue", u"DE" + bon.substr(2)},
        {"ExterneIllisible", u"FRE%%%"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The pointer takes ownership, so a word wrongly created by a bad fragment is still freed
        // when the expectation fails.
        std::unique_ptr<MotResultatAmbi> const r(MotResultatAmbi::CreePourFragmentEncoday(UniChaine(c.texte)));
        EXPECT_FALSE(r);
    }
}

TEST(FragmentEncoday, NumberedWordRecognisesItsFragment)
{
    MotCle const m(31, 31, UniChaine(u"cheval"), 5, UniChaine(), UniChaine(), kMotResNormal, nbk::ChaineN(u"FR"),
                   nullptr);
    // Same dictionary, number 31 and second number 5 as the word, and the category text that
    // MotCle returns. The identifier below differs in the number alone, 32, which is enough to
    // refuse it.
    IdentificateurMotUniversel const id(eLangue::Francais, nbk::ChaineN(u"FR"), 31, 5, UniChaine(u"nom"),
                                        UniChaine(u"cheval"), UniChaine(), UniChaine(), UniChaine(), 0, 0, {});
    EXPECT_TRUE(m.MotIdentique(id.FragmentEncoday()));
    IdentificateurMotUniversel const autre(eLangue::Francais, nbk::ChaineN(u"FR"), 32, 5, UniChaine(u"nom"),
                                           UniChaine(u"cheval"), UniChaine(), UniChaine(), UniChaine(), 0, 0, {});
    EXPECT_FALSE(m.MotIdentique(autre.FragmentEncoday()));
    EXPECT_FALSE(m.MotIdentique(UniChaine(u"FRU-pas-un-fragment")));
}

TEST(FragmentEncoday, LanguageOfAFragment)
{
    struct Cas {
        char16_t const *texte;
        bool lisible;
        eLangue langue;
    } const cas[] = {{u"FRU", true, eLangue::Francais},
                     {u"ENU", true, eLangue::Anglais},
                     {u"**U", true, eLangue::Invalide},
                     {u"AMU", true, eLangue::Invalide},
                     {u"DEU", false, eLangue::Invalide},
                     {u"F", false, eLangue::Invalide}};
    for (Cas const &c : cas) {
        // No row expects Autre, so a call that answers true without writing the language fails the
        // comparison below.
        eLangue langue = eLangue::Autre;
        EXPECT_EQ(InterfaceRovavo::DonneLanguePourFragmentEncoday(UniChaine(c.texte), langue), c.lisible)
            << to_string(UniChaine(c.texte));
        // On an unreadable head the test demands nothing of the language; "**" and "AM" are
        // readable but give an invalid one.
        if (c.lisible) {
            EXPECT_EQ(langue, c.langue);
        }
    }
}

} // namespace
