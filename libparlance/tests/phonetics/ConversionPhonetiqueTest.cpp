// Displayed forms with each option, reversal, the alphabet preference, the
// fixture converters against the notation, and the alphabet-switch element under
// each kind of house alphabet through the engine's own catalogues.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "libcorekit/markup/DocumentXml.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/personal/Phonetique.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/phonetics/ConversionPhonetique.h"
#include "libparlance/phonetics/Syllabation.h"
#include "libparlance/phonetics/UtilitairePhonetique.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/PhonetiqueFixture.h"

namespace {

using namespace dicophono;
using ::testing::NiceMock;
using ::testing::Return;

// Checks phonetic conversion, from the stored notation to what is shown, mostly with tables of
// cases that compare whole strings. The first tests call free functions on plain text. The later
// ones go through French and English converters built on a mock personal context, which supplies
// the alphabet preference and the interface language. The switch tests parse the XML produced and
// compare its attributes, so they depend on the decoded values and not on how the element is laid
// out. SCOPED_TRACE names the failing row in each table loop.
TEST(ConversionPhonetique, DisplayedFormsWithEachOption)
{
    struct Cas {
        char const *nom;
        char16_t const *phonetique;
        // Bit mask: 1 turns square brackets and braces into parentheses, 2 removes spaces and
        // hyphens, and 3 does both. With 3, "[a] b_c" is displayed as "(a)b.c".
        uint32_t options;
        char16_t const *affichee;
        // The marked form goes through the same options but keeps each "_", even a final one or
        // one before a stress mark, where the displayed form has no point.
        char16_t const *marquee;
    } const kCas[] = {
        {"souligneEnPoint", u"a_b", 0, u"a.b", u"a_b"},
        {"pasDePointAvantPrimaire", u"a_\u02C8b", 0, u"a\u02C8b", u"a_\u02C8b"},
        {"pasDePointAvantSecondaire", u"a_\u02CCb", 0, u"a\u02CCb", u"a_\u02CCb"},
        {"soulignementFinal", u"ab_", 0, u"ab", u"ab_"},
        {"crochetsSansOption", u"p[\u0259]ti", 0, u"p[\u0259]ti", u"p[\u0259]ti"},
        {"crochetsEnParentheses", u"p[\u0259]t{i}", 1, u"p(\u0259)t(i)", u"p(\u0259)t(i)"},
        {"separateursRetires", u"la fij-a", 2, u"lafija", u"lafija"},
        {"separateursGardes", u"la fij-a", 1, u"la fij-a", u"la fij-a"},
        {"lesDeux", u"[a] b_c", 3, u"(a)b.c", u"(a)b_c"},
        {"vide", u"", 3, u"", u""},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Starts with other text so that a call that leaves the output alone fails, even in the
        // empty case, where an untouched empty string would pass unnoticed.
        nbk::ChaineN marquee(u"avant");
        EXPECT_EQ(ConvertisPhonetiqueSelonOptions(nbk::ChaineN(c.phonetique), c.options, &marquee),
                  nbk::ChaineN(c.affichee));
        EXPECT_EQ(marquee, nbk::ChaineN(c.marquee));
        // The marked output is optional: leaving it out must not change the displayed form.
        EXPECT_EQ(ConvertisPhonetiqueSelonOptions(nbk::ChaineN(c.phonetique), c.options), nbk::ChaineN(c.affichee));
    }
}

TEST(ConversionPhonetique, ReversalAndCleanReversal)
{
    EXPECT_EQ(InversePhonetique(nbk::ChaineN(u"abc")), nbk::ChaineN(u"cba"));
    // An even length beside the odd one above: with "abc" the middle letter stays in place, with
    // "abcd" every letter moves.
    EXPECT_EQ(InversePhonetique(nbk::ChaineN(u"abcd")), nbk::ChaineN(u"dcba"));
    EXPECT_TRUE(InversePhonetique(nbk::ChaineN()).EstVide());
    // Bracketed parts go with their content and, with false, so does the space: "p(ə)ti[t] a"
    // leaves "ptia", reversed to "aitp". With true, the next line, spaces and hyphens stay and are
    // reversed with the letters.
    EXPECT_EQ(NettoieInverseePhonetique(nbk::ChaineN(u"p(\u0259)ti[t] a"), false), nbk::ChaineN(u"aitp"));
    EXPECT_EQ(NettoieInverseePhonetique(nbk::ChaineN(u"a b-c"), true), nbk::ChaineN(u"c-b a"));
}

TEST(ConversionPhonetique, AlphabetPreference)
{
    // Only 2 selects the international alphabet; 0, 1 and 3 all leave the house notation as it is.
    for (int valeur : {0, 1, 2, 3}) {
        SCOPED_TRACE(valeur);
        NiceMock<fixture::ContextePersoFake> contexte;
        ON_CALL(contexte.prefs, DonneAlphabetPhonetique()).WillByDefault(Return(typAlphabetPhonetique(valeur)));
        EXPECT_EQ(UtiliseAlhabetAPI(contexte.prefs), valeur == 2);
        fixture::ConvertisseurPhonetiqueFR convertisseur(contexte);
        // The two forms differ in length: "ô" becomes two code units, the open o and its combining
        // tilde, so positions in one form do not carry over to the other.
        nbk::ChaineN const attendu(valeur == 2 ? u"b\u0254\u0303\u0292u\u0281" : u"b\u00F4Zur");
        EXPECT_EQ(convertisseur.ConvertitPhonetiquePref(nbk::ChaineN(u"b\u00F4Zur")), attendu);
    }
}

TEST(ConvertisseursFixture, FollowTheNotation)
{
    NiceMock<fixture::ContextePersoFake> contexte;
    fixture::ConvertisseurPhonetiqueFR fr(contexte);
    // Every house sound of the notation has its international symbol, and back.
    std::u16string const maison = u"a\u00E0\u00E2e\u00E9\u00E8\u00EA\u00EBio\u00F2\u00F4\u00F6u\u00FByS"
                                  u"ZrGN\u00FFjwbdfgklmnpstvzhx";
    nbk::ChaineN const api = fr.ConvertitAPI(nbk::ChaineN(maison));
    // The round trip holds only if no two house sounds share a symbol; a new sound that reuses one
    // would come back as another letter.
    EXPECT_EQ(fixture::ConvertisseurPhonetiqueFR::DepuisAPI(api), nbk::ChaineN(maison));
    EXPECT_EQ(fr.ConvertitAPI(nbk::ChaineN(u"b\u00F4_Zur")), nbk::ChaineN(u"b\u0254\u0303_\u0292u\u0281"))
        << "marks pass unchanged";
    std::shared_ptr<InfoPhoneme> description;
    EXPECT_TRUE(fr.DonneInfoSymbole(u'\u00F4', description));
    EXPECT_FALSE(fr.DonneInfoSymbole(u'\u0283', description)) << "an international symbol is no house sound";

    fixture::ConvertisseurPhonetiqueEN en(contexte);
    // The stress mark disappears, "tʃ" becomes "ch" and "_" becomes "-".
    EXPECT_EQ(en.ConvertitMaison(nbk::ChaineN(u"\u02C8t\u0283\u025Bk_\u026A\u014B")), nbk::ChaineN(u"chek-ing"));
    // For English, the stored form is already international, so this conversion changes nothing.
    EXPECT_EQ(en.ConvertitAPI(nbk::ChaineN(u"\u02C8k\u00E6t")), nbk::ChaineN(u"\u02C8k\u00E6t"));
    // The two-character phoneme: one conversion, the context moved past it.
    nbk::ChaineN const texte(u"t\u0283a");
    auto ct = std::make_shared<ContexteTraduction>(texte);
    EXPECT_EQ(en.ConvertitCaractereMaison(u't', ct), nbk::ChaineN(u"ch"));
    // The context stops on the second half of the pair, index 1, and not after it: one more step
    // reaches the "a" at 2.
    EXPECT_EQ(ct->DonnePosition(), 1u);
    ct->MetsPosition(2);
    EXPECT_EQ(en.ConvertitCaractereMaison(u'a', ct), nbk::ChaineN(u"a"));
    EXPECT_EQ(ct->DonneCaractereSuivant(), 0);
    ct->MetsPosition(0);
    // Counting starts at the current character, so 0 gives the one at the position itself.
    EXPECT_EQ(ct->DonneNiemeCaractereSuivant(0), u't');
    EXPECT_EQ(ct->DonneCaracterePrecendant(), 0);
    // A position past the three characters is accepted, and reads from it give 0 in both
    // directions.
    ct->MetsPosition(7);
    EXPECT_EQ(ct->DonneCaracterePrecendant(), 0);
    EXPECT_EQ(ct->DonneNiemeCaractereSuivant(0), 0);
}

// ---- The alphabet switch ----

class UtilitaireSansAlphabet : public fixture::UtilitairePhonetiqueFixture {
public:
    explicit UtilitaireSansAlphabet(int type) : UtilitairePhonetiqueFixture(eLangue::Francais)
    {
        // Set in the body because an inherited member cannot appear in this constructor's
        // initializer list. The language stays French, so only the kind of alphabet varies between
        // cases.
        typeAlphabetMaison = type;
    }
};

struct Bascule {
    QString maison, infobulleMaison, api, infobulleApi;
};

// Uses EXPECT because ASSERT needs a function returning void; after a failed parse the attributes
// are still read, and the caller's comparisons run too.
Bascule Lis(UniChaine const &xml)
{
    nbk::DocumentXml document;
    EXPECT_TRUE(document.SetDoc(QString(xml))) << xml;
    EXPECT_TRUE(document.FindElem(QStringLiteral("chaineAfficherAlpaPhon")));
    // Follows the field order of Bascule, since the values are matched by position.
    return {document.GetAttrib(QStringLiteral("valeur_maison")), document.GetAttrib(QStringLiteral("infobulle_maison")),
            document.GetAttrib(QStringLiteral("valeur_api")), document.GetAttrib(QStringLiteral("infobulle_api"))};
}

TEST(BasculeAlphabet, UnderEachHouseKindAndInterfaceLanguage)
{
    NiceMock<fixture::ContextePersoFake> contexte;
    InitLocaleLibparlance(*contexte.localisationPartagee);
    struct Cas {
        char const *nom;
        // 1 gives the French alphabet labels and 2 the intuitive transcription ones; 0 and 7 stand
        // for any other kind, whose house labels are empty while the international ones remain.
        int type;
        DLocale::eLocalesDisponibles locale;
        char const *maison;
        char const *infobulleMaison;
        char const *api;
        char const *infobulleApi;
    } const kCas[] = {
        {"francaisEnFrancais", 1, DLocale::kFrancaisCanada, "Afficher en APF", "Afficher en alphabet phonétique français",
         "Afficher en API", "Afficher en alphabet phonétique international"},
        {"anglaisEnFrancais", 2, DLocale::kFrancaisCanada, "Afficher en TPI",
         "Afficher en transcription phonétique intuitive", "Afficher en API",
         "Afficher en alphabet phonétique international"},
        {"francaisEnAnglais", 1, DLocale::kAnglaisEtatsUnis, "Show in APF", "Show in the French phonetic alphabet",
         "Show in IPA", "Show in the International Phonetic Alphabet"},
        {"anglaisEnAnglais", 2, DLocale::kAnglaisCanada, "Show in IPT", "Show in intuitive phonetic transcription",
         "Show in IPA", "Show in the International Phonetic Alphabet"},
        {"aucun", 0, DLocale::kFrancaisCanada, "", "", "Afficher en API", "Afficher en alphabet phonétique international"},
        {"autre", 7, DLocale::kAnglaisEtatsUnis, "", "", "Show in IPA", "Show in the International Phonetic Alphabet"},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // The same context changes language between cases, so labels kept from an earlier call
        // would fail here.
        contexte.locale = DLocale(c.locale);
        UtilitaireSansAlphabet const utilitaire(c.type);
        Bascule const b = Lis(utilitaire.DonneXMLAfficherAlphabetPhonetique(contexte));
        EXPECT_EQ(b.maison, QString::fromUtf8(c.maison));
        EXPECT_EQ(b.infobulleMaison, QString::fromUtf8(c.infobulleMaison));
        EXPECT_EQ(b.api, QString::fromUtf8(c.api));
        EXPECT_EQ(b.infobulleApi, QString::fromUtf8(c.infobulleApi));
    }
}

TEST(BasculeAlphabet, LabelsAreEscaped)
{
    int demandes = 0;
    UniChaine const xml = DonneXMLBasculeAlphabet(1, [&](ChaineLocalisable const &texte) {
        ++demandes;
        EXPECT_EQ(texte.Domaine(), "Ling");
        EXPECT_FALSE(texte.Contexte().empty()) << "a note for the translators";
        // Holds a quote, an ampersand and both angle brackets, so a label inserted raw would break
        // the attribute.
        return UniChaine(u"\"<a & b>\"");
    });
    // One request each for the label and tooltip of both alphabets.
    EXPECT_EQ(demandes, 4);
    EXPECT_EQ(xml.Texte().find(u"<a"), std::u16string::npos);
    Bascule const b = Lis(xml);
    EXPECT_EQ(b.maison, QStringLiteral("\"<a & b>\""));
    EXPECT_EQ(b.infobulleApi, QStringLiteral("\"<a & b>\""));
}

TEST(UtilitairePhonetiqueRegions, ByNumberAmongTheRegionsAndTheNeutralOne)
{
    fixture::UtilitairePhonetiqueFixture const en(eLangue::Anglais);
    RegionPhonetique r;
    ASSERT_TRUE(en.DonneRegionPourNo(2, r));
    EXPECT_EQ(r.PreteIdentificateur(), nbk::ChaineN(u"uk"));
    ASSERT_TRUE(en.DonneRegionPourNo(0, r));
    EXPECT_EQ(r.PreteIdentificateur(), nbk::ChaineN(u"defaut"));
    EXPECT_FALSE(en.DonneRegionPourNo(3, r));
    // The region found for 0 is still in r, which shows that a failed search does not write to its
    // output.
    EXPECT_EQ(r.PreteIdentificateur(), nbk::ChaineN(u"defaut")) << "left as it was";
    // This call takes an index, not a number: 0 is the first region, US, whereas number 0 above is
    // the neutral one.
    EXPECT_EQ(en.DonneRegion(0).PreteChainePourNote(), nbk::ChaineN(u"US"));
}

} // namespace
