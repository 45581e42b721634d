// The HTML converter: forward conversion of any text through the string map in
// both modes, its detection, and the reverse conversion of a correction taken from
// the input. No report may run backwards or past the text; masking keeps the
// length; a correction either maps back or is refused with the map's exception.

#include <string>

#include "fuzz/FiltresFuzz.h"
#include "libtextfilters/converters/ConvertisseurHTML.h"

fuzz::Graines fuzz::FaisGraines()
{
    return fuzz::GrainesTextes({
        u"<p>Un</p><p>deux</p>",
        u"<ul><li>un<li>deux</ul><table><tr><td>a<td>b</table>",
        u"l'<em>autre</em> <strong>gras</strong> <h2>Titre</h2> mot<br>suite a<br/>b a<br />b",
        u"caf&eacute;s &EACUTE; AT&T rocks; ok &#233;&#xE9;&#x1F600;&#x110000;&#99999999999;&#12a;&#-5;&#;",
        u"<script>if (a</b) x;</script>suite <code>x</code> <!-- c -->texte <!-- c",
        u"  <!DOCTYPE html>\n<p>a</p> x /* note */ y a /* <b>x</b> <p>y",
        u"a < b et c > d <p>a</span>b</p> </div> <dl><dt>a<dd>b</dl>",
        u"<a title=\"x>y\" href='z'>lien</a> mot <a href=\"x",
        u"\x02\xD800<b>\xDC00</b>\r<p>a\rb</p>",
    });
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    fuzz::EntreeFiltre const entree = fuzz::LisEntreeFiltre(donnees, taille);
    ConvertisseurHTML::DetecteBalisesHTML(entree.texte.Chaine());
    ConvertisseurHTML html;
    fuzz::VerifieRapports(html, entree.texte);
    fuzz::VerifieChaines(html, entree);
    // The reverse conversion alone, before and after a document.
    ConvertisseurHTML neuf;
    fuzz::VerifieRapports(neuf, entree.correction, true);
    fuzz::VerifieRapports(html, entree.correction, true);
    return 0;
}
