// End to end on real documents: the installed HTML manuals of debian-reference-fr
// and -en, and SubRip files written from their sentences. Both modes convert; a
// correction of one word, carried back, changes the source at that word only; the
// words libxml2's HTML parser reads in each page reach our internal text in order.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "PagesDebian.h"
#include "SoutienFiltres.h"
#include "libtextfilters/converters/ConvertisseurHTML.h"
#include "libtextfilters/converters/ConvertisseurSRT.h"

using namespace soutien;

namespace {

struct PageLue {
    std::string nom;
    std::string octets;
    std::u16string texte;
};

std::vector<PageLue> const &Pages()
{
    // Read once, on the first call, then shared by the tests of this file through a const
    // reference. If the directory is missing the list is empty and nothing is thrown.
    static std::vector<PageLue> const pages = [] {
        std::vector<PageLue> r;
        for (auto const &chemin : pages::PagesInstallees()) {
            PageLue p{chemin.filename().string(), pages::Octets(chemin), {}};
            p.texte = pages::Texte(p.octets);
            r.push_back(std::move(p));
        }
        return r;
    }();
    return pages;
}

bool EstMotASCII(std::u16string_view m)
{
    // True for an empty word as well; the caller tests the length first.
    return std::all_of(m.begin(), m.end(), [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); });
}

// The n-th word of at least six ASCII letters of the internal text, with its
// internal position; the word must stand alone (letters neither before nor after).
std::pair<std::size_t, std::u16string> MotAChoisir(std::u16string const &interne, int rang)
{
    std::vector<std::u16string> mots;
    std::size_t i = 0;
    int vus = 0;
    while (i < interne.size()) {
        // Skipping to the next letter or digit and then taking the whole run ensures that a word
        // is never a piece of a longer one.
        while (i < interne.size() && !UniCaractere::EstAlphaNumerique(interne[i]))
            ++i;
        std::size_t const debut = i;
        while (i < interne.size() && UniCaractere::EstAlphaNumerique(interne[i]))
            ++i;
        std::u16string_view const mot(interne.data() + debut, i - debut);
        // The order of the conditions matters: the counter comes last, so it advances only for
        // words that meet all the others. The rank starts at 0, so 40 asks for the 41st such word.
        if (mot.size() >= 6 && EstMotASCII(mot) && mot != u"HTML" && vus++ == rang)
            return {debut, std::u16string(mot)};
    }
    return {std::u16string::npos, {}};
}

} // namespace

TEST(PagesDebian, AreInstalled)
{
    // With no pages the correction test below would loop zero times and pass; this assertion is
    // what reports that the manuals are absent.
    ASSERT_GE(Pages().size(), 30u) << "scripts/setup.sh installs debian-reference-fr and debian-reference-en in "
                                   << pages::kDossierManuels;
}

TEST(PagesDebian, ConvertInBothModesAndTakeACorrectionBack)
{
    for (PageLue const &page : Pages()) {
        SCOPED_TRACE(page.nom);
        ConvertisseurHTML html;
        ChaineNAvecAttributs const source(N(page.texte));
        RapportsDe(html, source);

        Conversion const masque = Convertis(html, source, kMasquage);
        ASSERT_EQ(masque.interne.Longueur(), source.Longueur()) << "masking keeps every position";

        Conversion const remplace = Convertis(html, source, kRemplacement);
        auto const [position, mot] = MotAChoisir(U(remplace.interne), 40);
        // Too few words in a page gives npos, which must not reach the casts to int32_t below.
        ASSERT_NE(position, std::u16string::npos);

        // A correction that the reverse conversion must escape.
        std::u16string const correction = mot + u"&\u00E9";
        // The interval is in internal positions with its end excluded: a six-letter word at 100
        // gives 100 to 106.
        SuiteMapFiltres::Remplacement const r{
            I{static_cast<int32_t>(position), static_cast<int32_t>(position + mot.size())},
            ChaineNAvecAttributs(N(correction))};
        SuiteMapFiltres::Remplacement const externe = remplace.suite.RemplacementInterneAExterne(r);
        std::size_t const debut = static_cast<std::size_t>(externe.intervalle.debut);
        // Checks the position map by itself, before any text is rebuilt, so a shifted map fails
        // here with a clear message instead of as a difference between two whole pages.
        ASSERT_EQ(page.texte.substr(debut, static_cast<std::size_t>(externe.intervalle.Longueur())), mot)
            << "the word stands in the source where the map says";
        // The ampersand must be escaped in any case. The accented letter may come back as an
        // entity or as itself, depending on what the converter reports for this page, so the
        // expected text follows its answer.
        std::u16string const attendue = mot + u"&amp;" + (html.EntitesPourNonAscii() ? u"&eacute;" : u"\u00E9");
        EXPECT_EQ(U(externe.texte), attendue);
        std::u16string const corrigee = CorrigeSource(remplace, r.intervalle.debut, r.intervalle.fin, correction);
        EXPECT_EQ(corrigee, page.texte.substr(0, debut) + attendue + page.texte.substr(debut + mot.size()))
            << "the source differs at that word only";

        // In masking mode the word lies at its source position and goes back as it is.
        EXPECT_EQ(U(masque.interne).substr(debut, mot.size()), mot);
        // Source positions serve directly as internal positions here because masking keeps the
        // length. Unlike in replacement mode, the ampersand is expected back unescaped.
        std::u16string const corrigeeMasque = CorrigeSource(masque, static_cast<int32_t>(debut),
                                                             static_cast<int32_t>(debut + mot.size()), correction);
        EXPECT_EQ(corrigeeMasque, page.texte.substr(0, debut) + correction + page.texte.substr(debut + mot.size()));
    }
}

namespace {


} // namespace

TEST(PagesDebian, WordsOfLibxml2ReachTheInternalTextInOrder)
{
    std::size_t total = 0;
    for (PageLue const &page : Pages()) {
        SCOPED_TRACE(page.nom);
        std::vector<std::u16string> const attendus = pages::MotsLibxml2(page.octets);
        // Guards against a vacuous pass: a page that libxml2 cannot parse yields no words, and the
        // loop below would then find nothing missing.
        ASSERT_GT(attendus.size(), 100u);
        ConvertisseurHTML html;
        std::u16string const interne = Interne(html, page.texte, kRemplacement);
        std::vector<std::u16string> nos;
        pages::AjouteMots(interne, nos);
        // Index in our words just after the last match. The expected words need only be a
        // subsequence, so extra words on our side are skipped. With a, c, b on our side and a, b,
        // c expected, b matches at index 2 and c is then missing, which is how a wrong order
        // shows.
        std::size_t j = 0;
        std::size_t manquants = 0;
        for (std::u16string const &m : attendus) {
            std::size_t k = j;
            while (k < nos.size() && nos[k] != m)
                ++k;
            if (k < nos.size()) {
                j = k + 1;
                continue;
            }
            // The index stays where it was after a miss, so the next word is searched from the
            // same place and one lost word does not make all the following ones fail. Only the
            // first five misses of a page are printed, but all are counted.
            if (++manquants <= 5)
                ADD_FAILURE() << "libxml2's word " << Lisible(m) << " is missing after our word " << j << " ("
                              << (j < nos.size() ? Lisible(nos[j]) : std::string("end")) << ")";
        }
        EXPECT_EQ(manquants, 0u);
        total += attendus.size();
    }
    EXPECT_GT(total, 150000u);
}

namespace {

// A SubRip file of the sentences of the manuals: numbers, time codes, one or two
// lines of text, style tags, blank lines; with the text the corrector must see.
struct FichierSRT {
    std::u16string source;
    std::u16string attendu;
    std::u16string motCorrige; // a word of the last block
};

// Builds the file and the expected text side by side from the same words, so that the two can
// differ only by numbers, time codes, tags and extra line breaks.
FichierSRT EcrisSRT(std::vector<std::u16string> const &mots, std::u16string_view saut, std::size_t nbBlocs)
{
    FichierSRT f;
    std::size_t m = 0;
    // A block takes at most 11 words, so the margin of 16 keeps the index inside the list.
    for (std::size_t b = 0; b < nbBlocs && m + 16 < mots.size(); ++b) {
        char tampon[64];
        std::snprintf(tampon, sizeof tampon, "%zu", b + 1);
        std::u16string const numero(tampon, tampon + std::char_traits<char>::length(tampon));
        // Block 1 gives 00:00:01,007 --> 00:00:01,008. The end is capped at 999 milliseconds to
        // keep three digits, so in block 857 the start and the end are equal.
        std::snprintf(tampon, sizeof tampon, "00:%02zu:%02zu,%03zu --> 00:%02zu:%02zu,%03zu", b / 60 % 60, b % 60,
                      b * 7 % 1000, b / 60 % 60, b % 60, b * 7 % 1000 + 1 > 999 ? 999 : b * 7 % 1000 + 1);
        std::u16string const temps(tampon, tampon + std::char_traits<char>::length(tampon));
        std::u16string texte, visible;
        std::size_t const nbMots = 3 + b % 9;
        for (std::size_t k = 0; k < nbMots; ++k, ++m) {
            std::u16string const &mot = mots[m];
            // In every third block one separator near the middle is a line break instead of a
            // space. It goes into the expected text too, since a break inside a subtitle is kept.
            std::u16string const separateur = k == 0 ? u"" : (k == nbMots / 2 && b % 3 == 0) ? std::u16string(saut) : u" ";
            texte += separateur;
            visible += separateur;
            // The three tags sit on different words, so a block can hold more than one: block 17
            // meets all three conditions. Each block has at least three words, so the third always
            // exists.
            if (k == 1 && b % 4 == 1) {
                texte += u"<i>" + mot + u"</i>";
            } else if (k == 2 && b % 5 == 2) {
                texte += u"{b}" + mot + u"{/b}";
            } else if (k == 0 && b % 7 == 3) {
                texte += u"<font color=\"#ffffff\">" + mot + u"</font>";
            } else {
                texte += mot;
            }
            visible += mot;
            // Overwritten for each word, so after the loops it holds the last word of the file.
            f.motCorrige = mot;
        }
        if (b > 0) {
            // One line break stays after a text; the blank lines go.
            f.source += std::u16string(saut) + std::u16string(saut);
            if (b % 6 == 0)
                f.source += std::u16string(saut);
            f.attendu += std::u16string(saut);
        }
        f.source += numero + std::u16string(saut) + temps + std::u16string(saut) + texte;
        f.attendu += visible;
    }
    f.source += saut;
    f.attendu += saut;
    return f;
}

} // namespace

TEST(PagesDebian, SubRipFilesOfTheirSentencesConvertAndTakeCorrectionsBack)
{
    std::vector<std::u16string> mots;
    for (PageLue const &page : Pages())
        if (page.nom.starts_with("ch01") || page.nom.starts_with("ch02"))
            for (std::u16string const &m : pages::MotsLibxml2(page.octets))
                mots.push_back(m);
    // 2000 blocks use 13,993 words, so this amount lets the generator write all of them.
    ASSERT_GT(mots.size(), 20000u);
    for (std::u16string_view saut : {std::u16string_view(u"\n"), std::u16string_view(u"\r\n")}) {
        SCOPED_TRACE(saut.size() == 1 ? "\\n" : "\\r\\n");
        FichierSRT const f = EcrisSRT(mots, saut, 2000);
        ConvertisseurSRT srt;
        RapportsDe(srt, f.source);
        Conversion const remplace = Convertis(srt, f.source, kRemplacement);
        EXPECT_EQ(U(remplace.interne), f.attendu);
        Conversion const masque = Convertis(srt, f.source, kMasquage);
        EXPECT_EQ(masque.interne.Longueur(), f.source.size());

        // Searching from the end finds the right instance even if the word is frequent, because
        // only a line break follows the last word in both texts. The last block has four words and
        // its last one carries no tag, so the same search works in the source.
        std::size_t const p = f.attendu.rfind(f.motCorrige);
        std::u16string const corrigee = CorrigeSource(remplace, static_cast<int32_t>(p),
                                                      static_cast<int32_t>(p + f.motCorrige.size()), u"CORRIGÉ");
        std::size_t const q = f.source.rfind(f.motCorrige);
        EXPECT_EQ(corrigee, f.source.substr(0, q) + u"CORRIGÉ" + f.source.substr(q + f.motCorrige.size()));
    }
}
