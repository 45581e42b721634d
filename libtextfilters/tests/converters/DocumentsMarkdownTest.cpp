// The Markdown chain on the installed Markdown documents: every report inside its
// text, masking keeps the length, no code fence, link destination or emphasis
// marker reaches the internal text, prose does, and a correction of a word goes
// back in place.

#include <gtest/gtest.h>

#include "DocumentsMarkdown.h"
#include "SoutienFiltres.h"
#include "libtextfilters/converters/ConvertisseurMarkDown.h"
#include "libtextfilters/converters/FiltresCorrecteur.h"

using namespace soutien;

namespace {

std::size_t Compte(std::u16string_view texte, std::u16string_view motif)
{
    std::size_t n = 0;
    for (std::size_t p = texte.find(motif); p != std::u16string_view::npos; p = texte.find(motif, p + motif.size()))
        ++n;
    return n;
}

TEST(DocumentsMarkdown, InstalledDocumentsGiveTheirProse)
{
    std::vector<documentsmarkdown::Document> const documents = documentsmarkdown::DocumentsInstalles();
    if (documents.empty())
        GTEST_SKIP() << "no Markdown document installed";
    std::size_t readmes = 0;
    for (documentsmarkdown::Document const &d : documents) {
        SCOPED_TRACE(d.chemin);
        // The READMEs rich in markup are detected; debian-reference's, mostly
        // prose with a few headers, are not.
        if (d.chemin.ends_with("README.md.gz") && FiltresCorrecteur::DetecteFormat(N(d.texte)) == FormatMarkdown)
            ++readmes;
        ConvertisseurMarkDown md;
        RapportsDe(md, d.texte);
        EXPECT_EQ(Convertis(md, d.texte, kMasquage).interne.Longueur(), d.texte.size());
        Conversion const conv = Convertis(md, d.texte, kRemplacement);
        std::u16string const interne = U(conv.interne);
        EXPECT_EQ(interne.find(u"```"), std::u16string::npos);
        // A label that holds a bracket (a code span such as `operator[]`) ends at
        // its first "]": such links stay as text, the others go.
        EXPECT_LE(Compte(interne, u"]("), Compte(d.texte, u"](") / 20);
        EXPECT_EQ(interne.find(u"**"), std::u16string::npos);
        if (d.texte.size() > 1000) {
            EXPECT_GT(interne.size() * 4, d.texte.size()) << "most of a document is prose";
        }
        VerifieCorrectionPremierMot(conv);
    }
    EXPECT_GE(readmes, 2u);
}

} // namespace
