// The Markdown chain on the installed Markdown documents: every report inside its
// text, masking keeps the length, no code fence, link destination or emphasis
// marker reaches the internal text, prose does, and a correction of a word goes
// back in place.

#include <gtest/gtest.h>

#include "DocumentsMarkdown.h"
#include "SoutienFiltres.h"
#include "libcorekit/strings/UniCaractere.h"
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
        // A label's own brackets pair inside it (a code span such as
        // `operator[]`): nearly every link goes.
        EXPECT_LE(Compte(interne, u"]("), Compte(d.texte, u"](") / 20);
        // Every emphasis goes; stars the writer typed as such stay ("(**)", "`**`").
        for (std::size_t p = interne.find(u"**"); p != std::u16string::npos; p = interne.find(u"**", p + 2)) {
            std::size_t fin = p;
            while (fin < interne.size() && interne[fin] == u'*')
                ++fin;
            bool const avant = p > 0 && UniCaractere::EstAlphaNumerique(interne[p - 1]);
            bool const apres = fin < interne.size() && UniCaractere::EstAlphaNumerique(interne[fin]);
            EXPECT_FALSE(avant || apres) << Lisible(std::u16string_view(interne).substr(p > 20 ? p - 20 : 0, 40));
            p = fin - 2;
        }
        if (d.texte.size() > 1000) {
            EXPECT_GT(interne.size() * 4, d.texte.size()) << "most of a document is prose";
        }
        VerifieCorrectionPremierMot(conv);
    }
    EXPECT_GE(readmes, 2u);
}

} // namespace
