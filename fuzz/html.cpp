// The HTML reader: the tree it builds from any text, then a walk over it.

#include "fuzz/GraineFuzz.h"
#include "libcorekit/markup/ElementHtml.h"
#include "libcorekit/markup/ParseurHTML.h"
#include "libcorekit/strings/ChaineN.h"

namespace {

void Parcours(nbk::ElementHtml const &e, int profondeur)
{
    e.DonneNom();
    e.DonneTexte();
    e.DonneType();
    e.PreteValeurAttribut(UniChaine(u"href"));
    if (profondeur > 200)
        return;
    for (auto const &enfant : e.PreteEnfants())
        if (enfant)
            Parcours(*enfant, profondeur + 1);
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    // The project writes no HTML: seeds of the shapes the reader meets in mail.
    return {"<html><head><title>T</title></head><body><p class=\"a\">Un <b>mot</b><br>"
            "<a href='x'>lien</a></p><!-- c --><script>if (a<b) x();</script></body></html>",
            "<p>Paragraphe<p>non fermé<ul><li>un<li>deux</ul>&eacute;&amp;&#x41;"};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    nbk::ChaineN const texte(reinterpret_cast<char const *>(donnees), nbk::ChaineN::kCodageUTF8, taille);
    nbk::ParseurHTML parseur;
    if (std::shared_ptr<nbk::ElementHtml> racine = parseur.Analyse(texte))
        Parcours(*racine, 0);
    return 0;
}
