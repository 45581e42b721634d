// The Markdown converter and its detection test on any text, through the string
// map in both modes, with a correction carried back.

#include "fuzz/FiltresFuzz.h"
#include "libtextfilters/converters/ConvertisseurMarkDown.h"

fuzz::Graines fuzz::FaisGraines()
{
    return fuzz::GrainesTextes({
        u"---\ntitle: x\n---\n# Titre {#id}\n\nUn **gras** et *it*, `code`, ``double``.\n\n```\nbloc\n```\n",
        u"- un\n  - sous [lien](http://x.org \"titre\")\n12. deux\n\n> cit\u00E9 _it_\n>> plus\n",
        u"| a | b |\n|---|:-:|\n| c | d |\n\nTexte[^1] <b>gras</b><br/> <http://x.org> <!-- c -->\n\n[^1]: note\n",
        u"Titre\n=====\n\n    code\n\n*[HTML]: Hyper\n![img](a.png){.c} \\* &copy; &amp; H~2~O x^2^ ~~barr\u00E9~~\n",
    });
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    fuzz::EntreeFiltre const entree = fuzz::LisEntreeFiltre(donnees, taille);
    (void)EstProbablementMarkdown(entree.texte.Chaine());
    ConvertisseurMarkDown md;
    fuzz::VerifieRapports(md, entree.texte);
    fuzz::VerifieChaines(md, entree);
    return 0;
}
