// The LaTeX chain on documents written from the installed French and English
// manuals: the prose of every paragraph reaches the internal text in order, no
// markup does, only formulas, labels and placeholders are masked, and words
// corrected in the internal text land on the same words of the source.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DocumentsLaTeX.h"
#include "PagesDebian.h"
#include "SoutienFiltres.h"
#include "libtextfilters/converters/ConvertisseurCommentairesLaTeX.h"
#include "libtextfilters/converters/ConvertisseurLaTeX.h"

using namespace soutien;
using documentslatex::Langue;

namespace {

// One generated document with what it was made from: the paragraphs stay beside the source so that
// a test can look for each of them again in the converted text.
struct DocumentEssai {
    Langue langue;
    std::vector<std::u16string> paragraphes;
    std::u16string source;
    std::size_t nbUtilises = 0;
};

// Built on the first call and shared by the tests of this process, since reading a manual and
// writing its document is slow. A language whose manual is absent is left out, so an empty vector
// means that neither is installed and the tests skip.
std::vector<DocumentEssai> const &Documents()
{
    static std::vector<DocumentEssai> const documents = [] {
        std::vector<DocumentEssai> r;
        for (Langue const langue : {Langue::Francais, Langue::Anglais}) {
            if (!documentslatex::ManuelInstalle(langue))
                continue;
            DocumentEssai d{langue, documentslatex::Paragraphes(langue), {}};
            // Called directly rather than through DocumentLaTeX, which would keep neither the
            // paragraphs nor the count of those written.
            d.source = documentslatex::EcrisDocument(d.paragraphes, langue, 200'000, &d.nbUtilises);
            r.push_back(std::move(d));
        }
        return r;
    }();
    return documents;
}

// ASCII letters only: an accented letter ends a word here, so the caller has to reject the pieces
// on either side of it.
bool Lettre(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

} // namespace

TEST(DocumentsLaTeX, AreWrittenFromTheManuals)
{
    if (Documents().empty())
        GTEST_SKIP() << "debian-reference-fr and -en are not installed";
    for (DocumentEssai const &d : Documents()) {
        SCOPED_TRACE(d.langue == Langue::Francais ? "fr" : "en");
        EXPECT_GT(d.paragraphes.size(), 300u);
        // EcrisDocument adds paragraphs until the size is reached and then closes the document, so
        // the source is at least as long as asked.
        EXPECT_GE(d.source.size(), 200'000u);
        // Each mark comes from its own remainder of the paragraph's index. The itemize list is the
        // last to turn up, at index 10, so a document of this size holds them many times over.
        for (std::u16string_view const marque :
             {u"\\section{", u"\\emph{", u"\\textbf{", u"\\cite{", u"$x_{i}", u"\\[", u"\\intertext{",
              u"\\begin{itemize}", u"\\gls{", u"\\acrfull{", u"\\newglossaryentry{", u"% "}) {
            EXPECT_NE(d.source.find(marque), std::u16string::npos) << Lisible(marque);
        }
        if (d.langue == Langue::Francais) {
            EXPECT_NE(d.source.find(u"\\'e"), std::u16string::npos);
        }
        // The same manual and size give the same document.
        EXPECT_EQ(documentslatex::EcrisDocument(d.paragraphes, d.langue, 200'000), d.source);
    }
}

TEST(DocumentsLaTeX, ProseReachesTheInternalTextAndMarkupDoesNot)
{
    if (Documents().empty())
        GTEST_SKIP() << "debian-reference-fr and -en are not installed";
    for (DocumentEssai const &d : Documents()) {
        SCOPED_TRACE(d.langue == Langue::Francais ? "fr" : "en");
        ConvertisseurCommentairesLaTeX commentaires;
        ConvertisseurLaTeX latex;
        // The suite is given the addresses of the two locals, which are declared before it and so
        // outlive it. Comments are added ahead of LaTeX, the order that FiltresCorrecteur also
        // uses.
        SuiteMapFiltres suite(kRemplacement);
        suite.AjouteConvertisseur(&commentaires);
        suite.AjouteConvertisseur(&latex);
        ChaineNAvecAttributs const source(N(d.source));
        ChaineNAvecAttributs const interne = suite.ConvertisExterneAInterne(source);
        EXPECT_TRUE(commentaires.ConversionComplete());
        EXPECT_TRUE(latex.ConversionComplete());
        std::u16string const texte = U(interne);
        // (The braces and dollars of the manuals' prose are escaped: they stay.)
        for (std::u16string_view const balise :
             {u"\\", u"emph", u"textbf", u"newglossaryentry", u"documentclass", u"intertext", u"itemize"}) {
            EXPECT_EQ(texte.find(balise), std::u16string::npos) << Lisible(balise);
        }
        // Every word of the paragraphs used, in order.
        std::vector<std::u16string> mots;
        pages::AjouteMots(texte, mots);
        std::size_t curseur = 0;
        std::size_t utilises = 0;
        // The writer starts again from the first paragraph when they run out. Below this bound it
        // has not done so, and paragraphes[k] is the k-th paragraph written.
        ASSERT_LE(d.nbUtilises, d.paragraphes.size());
        for (std::size_t k = 0; k < d.nbUtilises; ++k) {
            std::vector<std::u16string> attendus;
            pages::AjouteMots(d.paragraphes[k], attendus);
            for (std::u16string const &m : attendus) {
                // The cursor only moves forward and skips what the document adds between the
                // paragraphs' words, such as titles, glossary terms and list items. Looking for "a
                // b" in "a x b" passes over x. A lost or misplaced word sends the cursor to the
                // end, where the assertion stops the test.
                while (curseur < mots.size() && mots[curseur] != m)
                    ++curseur;
                ASSERT_LT(curseur, mots.size()) << "word " << Lisible(m) << " of paragraph " << utilises;
                ++curseur;
            }
            ++utilises;
        }
        EXPECT_GT(utilises, 100u);
        // Masked: the placeholders, formulas, citation labels (runs of masked
        // segments, whatever other style they carry).
        std::vector<std::pair<std::size_t, std::size_t>> masques;
        for (auto const &segment : attributs::SegmentsDe(interne)) {
            if (!(segment.ensemble & StylesFiltres::kMasque))
                continue;
            auto const d = static_cast<std::size_t>(segment.debut), f = static_cast<std::size_t>(segment.fin);
            // Segments that touch are joined: [3, 5) and [5, 9) become [3, 9). Without this, a
            // formula cut by a change of another style would be compared in pieces and match
            // nothing below.
            if (!masques.empty() && masques.back().second == d)
                masques.back().second = f;
            else
                masques.emplace_back(d, f);
        }
        EXPECT_GT(masques.size(), 100u);
        for (auto const &[d, f] : masques) {
            std::u16string const masque = texte.substr(d, f - d);
            // Citations are written only at indices with i % 5 == 2, so their labels are ref2 and
            // ref7: i = 12 gives ref2, i = 17 gives ref7. The last form is $x_{i}^{2} + \alpha$
            // once its braces and script marks are gone.
            bool const attendu = masque == u"[TeX]" || masque.starts_with(u"ref") || masque.starts_with(u"sec:") ||
                                 masque == u"xi2 + \u03B1";
            EXPECT_TRUE(attendu) << Lisible(masque);
        }
    }
}

TEST(DocumentsLaTeX, CorrectionsLandOnTheirWords)
{
    if (Documents().empty())
        GTEST_SKIP() << "debian-reference-fr and -en are not installed";
    for (DocumentEssai const &d : Documents()) {
        SCOPED_TRACE(d.langue == Langue::Francais ? "fr" : "en");
        // Cut at a fixed length, wherever that falls, so the converters also meet a text without
        // its \end{document}.
        std::u16string const extrait = d.source.substr(0, 30'000);
        for (MapFiltres::Mode const mode : {kRemplacement, kMasquage}) {
            ConvertisseurCommentairesLaTeX commentaires;
            ConvertisseurLaTeX latex;
            Conversion c{SuiteMapFiltres(mode), ChaineNAvecAttributs(N(extrait)), {}};
            c.suite.AjouteConvertisseur(&commentaires);
            c.suite.AjouteConvertisseur(&latex);
            c.interne = c.suite.ConvertisExterneAInterne(c.source);
            std::u16string const interne = U(c.interne);
            std::size_t corriges = 0;
            // Every twentieth word of ASCII letters outside masked text.
            std::size_t n = 0;
            for (std::size_t i = 0; i < interne.size();) {
                if (!Lettre(interne[i])) {
                    ++i;
                    continue;
                }
                std::size_t j = i;
                while (j < interne.size() && Lettre(interne[j]))
                    ++j;
                // A run next to a non-ASCII character is probably part of a longer word: "système"
                // would give "syst" and "me", and both are passed over.
                bool const bord = (i > 0 && interne[i - 1] >= 0x80) || (j < interne.size() && interne[j] >= 0x80);
                bool const masque =
                    c.interne.AttributsAPosition(static_cast<nbk::ChaineNAvecAttributs::P>(i), nullptr, nullptr) &
                    StylesFiltres::kMasque;
                // The counter moves only for words that pass the first two conditions, so eligible
                // words 0, 20, 40 and so on are tried.
                if (!bord && !masque && n++ % 20 == 0) {
                    std::u16string const mot = interne.substr(i, j - i);
                    SuiteMapFiltres::Remplacement externe;
                    try {
                        externe = c.suite.RemplacementInterneAExterne(
                            {I{static_cast<int32_t>(i), static_cast<int32_t>(j)}, ChaineNAvecAttributs(N(u"Q" + mot))});
                    } catch (nbk::MapPos::ExceptionPosIncorrecte const &) {
                        // A word the converter wrote (a glossary term, a symbol)
                        // cannot be corrected in part.
                        i = j;
                        // The index must already be past the word here, or the loop would try the
                        // same word for ever.
                        continue;
                    }
                    std::size_t const de = static_cast<std::size_t>(externe.intervalle.debut);
                    std::size_t const fe = static_cast<std::size_t>(externe.intervalle.fin);
                    // Checked first because compare throws when its start lies beyond the end of
                    // the string.
                    ASSERT_LE(fe, extrait.size());
                    // A word the converter wrote (a glossary term) has no place of
                    // its own in the source.
                    if (extrait.compare(de, fe - de, mot) == 0) {
                        EXPECT_EQ(U(externe.texte), u"Q" + mot);
                        ++corriges;
                    }
                }
                i = j;
            }
            // Refused and displaced words are passed over in silence above, so this minimum is
            // what fails when the mapping breaks broadly. More than 100 corrections need at least
            // 2,001 eligible words.
            EXPECT_GT(corriges, 100u);
        }
    }
}
