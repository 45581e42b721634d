// The cleaning of a work's page XML on arbitrary bytes (after the engine's own
// rewriting of named references, which its tests cover): the output, when not
// empty, parses again, and holds no event attribute, no URL attribute of a
// refused scheme and no "javascript:" in any case.

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cctype>
#include <string>
#include <string_view>

#include "Quorvel/works/NettoyageOuvrage.h"
#include "fuzz/GraineFuzz.h"

namespace {

void VerifieNettoyage(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void VerifieNoeuds(xmlNode *noeud)
{
    // Iterative, as the cleaned tree can be as deep as the parser allows.
    while (noeud) {
        if (noeud->type == XML_ELEMENT_NODE) {
            for (xmlAttr *a = noeud->properties; a; a = a->next) {
                std::string const nom(reinterpret_cast<char const *>(a->name));
                VerifieNettoyage(!(nom.size() >= 2 && (nom[0] | 0x20) == 'o' && (nom[1] | 0x20) == 'n'));
                if (nom == "href" || nom == "src") {
                    xmlChar *v = xmlNodeGetContent(reinterpret_cast<xmlNode *>(a));
                    std::string const valeur(v ? reinterpret_cast<char const *>(v) : "");
                    xmlFree(v);
                    VerifieNettoyage(NettoyageOuvrage::EstUrlPermise(valeur));
                }
            }
            if (noeud->children) {
                noeud = noeud->children;
                continue;
            }
        }
        while (noeud && !noeud->next)
            noeud = noeud->parent && noeud->parent->type != XML_DOCUMENT_NODE ? noeud->parent : nullptr;
        if (noeud)
            noeud = noeud->next;
    }
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    return {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><page><entree><atome><a href=\"https://exemple.org\" "
        "class=\"lien_externe\">voir</a></atome><atome><a href=\"qorvdico:action=synonyme&amp;id=2\" "
        "onclick=\"f()\">beau</a></atome></entree></page>",
        "<page><div class=\"syn\" id=\"s1\"><a href='qorvdico:action=synonyme&amp;id=s1'>joli</a></div>"
        "<img src=\"%6Aavascript:x\"/><p><![CDATA[<a href=\"JavaScript:y\">z</a>]]></p></page>",
        "<page><atome><a href=\"http://x.org\"><b><a href=\"&#106;avascript:1\" data-x=\"1\">i</a></b></a></atome>"
        "<span ONMOUSEOVER=\"x\">t</span></page>",
        "<!DOCTYPE page [<!ENTITY j \"javascript:\">]><page><a href=\"&j;x\">a</a></page>",
    };
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::string const sortie =
        NettoyageOuvrage::NettoieUTF8(std::string_view(reinterpret_cast<char const *>(donnees), taille));
    if (sortie.empty())
        return 0;
    std::string minuscule(sortie);
    for (char &c : minuscule)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    VerifieNettoyage(minuscule.find("javascript:") == std::string::npos);
    xmlDoc *doc = xmlReadMemory(sortie.data(), static_cast<int>(sortie.size()), nullptr, "UTF-8",
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    VerifieNettoyage(doc != nullptr);
    VerifieNoeuds(doc->children);
    xmlFreeDoc(doc);
    return 0;
}
