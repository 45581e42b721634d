/*
 * Parses UTF-8 XML into a libxml2 tree, walks its elements with a visitor and writes the tree back
 * as text. Lis comes first: until it succeeds document is null, Parcours visits nothing and Ecris
 * returns an empty string. Parcours hands each element to the visitor as an Element, which points
 * into the tree and must not be used once the document is freed. Changes made through an Element
 * act on the tree itself, so a later Ecris shows them.
 */
#include "libcorekit/markup/ArbreXml.h"

#include <climits>
#include <cstring>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

namespace nbk {

namespace {

// A null pointer gives an empty string, so callers need not test what libxml2 returns.
std::string Texte(xmlChar const *texte)
{
    return texte ? std::string(reinterpret_cast<char const *>(texte)) : std::string();
}

// No network, no DTD loaded, entities left as they are written (undefined ones
// then fail the parse), CDATA read as text, and no message on stderr.
constexpr int kOptions = XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

} // namespace

// libxml2 keeps a declared namespace prefix apart from the name, so an element written w:p gives
// "p".
std::string ArbreXml::Element::Nom() const
{
    return Texte(noeud->name);
}

bool ArbreXml::Element::ANom(char const *nom) const
{
    return noeud->name && std::strcmp(reinterpret_cast<char const *>(noeud->name), nom) == 0;
}

// Namespace declarations are not in this list: an element with nothing but an xmlns counts as
// having no attributes.
bool ArbreXml::Element::AAttributs() const
{
    return noeud->properties != nullptr;
}

std::vector<std::string> ArbreXml::Element::NomsAttributs() const
{
    std::vector<std::string> noms;
    for (xmlAttr *attribut = noeud->properties; attribut; attribut = attribut->next)
        noms.push_back(Texte(attribut->name));
    return noms;
}

// A missing attribute and an empty one both give an empty string; NomsAttributs tells them apart.
std::string ArbreXml::Element::ValeurAttribut(std::string const &nom) const
{
    for (xmlAttr *attribut = noeud->properties; attribut; attribut = attribut->next) {
        if (Texte(attribut->name) == nom) {
            xmlChar *valeur = xmlNodeGetContent(reinterpret_cast<xmlNode *>(attribut));
            std::string texte = Texte(valeur);
            // xmlNodeGetContent returns a fresh allocation, to be freed here once copied.
            xmlFree(valeur);
            return texte;
        }
    }
    return std::string();
}

bool ArbreXml::Element::ADansSesAncetres(std::string const &nom) const
{
    // Starts at the parent, so the element itself does not count. The type test passes over the
    // document node that ends the chain.
    for (xmlNode *haut = noeud->parent; haut; haut = haut->parent) {
        if (haut->type == XML_ELEMENT_NODE && haut->name &&
            std::strcmp(reinterpret_cast<char const *>(haut->name), nom.c_str()) == 0)
            return true;
    }
    return false;
}

std::vector<std::pair<std::string, std::string>> ArbreXml::Element::Attributs() const
{
    std::vector<std::pair<std::string, std::string>> attributs;
    for (xmlAttr *attribut = noeud->properties; attribut; attribut = attribut->next) {
        xmlChar *valeur = xmlNodeGetContent(reinterpret_cast<xmlNode *>(attribut));
        attributs.emplace_back(Texte(attribut->name), Texte(valeur));
        xmlFree(valeur);
    }
    return attributs;
}

void ArbreXml::Element::RetireAttribut(std::string const &nom)
{
    xmlAttr *attribut = noeud->properties;
    while (attribut) {
        // Read first, because xmlRemoveProp frees the attribute. The loop goes on after a match,
        // as attributes with different prefixes may share a name.
        xmlAttr *suivant = attribut->next;
        if (Texte(attribut->name) == nom)
            xmlRemoveProp(attribut);
        attribut = suivant;
    }
}

std::string ArbreXml::Element::Source() const
{
    xmlBuffer *tampon = xmlBufferCreate();
    if (!tampon)
        return std::string();
    std::string source;
    // The two zeros ask for no indentation; a failed dump leaves the result empty.
    if (xmlNodeDump(tampon, noeud->doc, noeud, 0, 0) >= 0)
        source.assign(reinterpret_cast<char const *>(xmlBufferContent(tampon)),
                      static_cast<std::size_t>(xmlBufferLength(tampon)));
    xmlBufferFree(tampon);
    return source;
}

void ArbreXml::Element::RemplaceParTexte(std::string const &texte)
{
    if (texte.size() > static_cast<std::size_t>(INT_MAX))
        return;
    // The text becomes a text node, not parsed markup: a "<" in it is written back as an entity.
    xmlNode *remplacant = xmlNewDocTextLen(noeud->doc, reinterpret_cast<xmlChar const *>(texte.data()),
                                           static_cast<int>(texte.size()));
    if (!remplacant)
        return;
    // xmlReplaceNode only unlinks the old node, so it still has to be freed. With noeud null
    // afterwards, the Element's other methods, which dereference it, must not be called.
    xmlReplaceNode(noeud, remplacant);
    xmlFreeNode(noeud);
    noeud = nullptr;
}

ArbreXml::ArbreXml() = default;

ArbreXml::~ArbreXml()
{
    if (document)
        xmlFreeDoc(document);
}

bool ArbreXml::Lis(std::string_view utf8)
{
    // The previous tree goes before any check, so a failed read leaves no document rather than the
    // old one.
    if (document) {
        xmlFreeDoc(document);
        document = nullptr;
    }
    erreur.clear();
    if (utf8.empty()) {
        erreur = "empty text";
        return false;
    }
    // libxml2 takes the length as an int, which the cast below would otherwise cut short.
    if (utf8.size() > static_cast<std::size_t>(INT_MAX)) {
        erreur = "text too large";
        return false;
    }
    xmlParserCtxt *contexte = xmlNewParserCtxt();
    if (!contexte) {
        erreur = "no parser";
        return false;
    }
    document =
        xmlCtxtReadMemory(contexte, utf8.data(), static_cast<int>(utf8.size()), nullptr, "UTF-8", kOptions);
    if (!document) {
        // The error belongs to the context, so its message and line are copied before the context
        // is freed at the end.
        xmlError const *derniere = xmlCtxtGetLastError(contexte);
        erreur = derniere && derniere->message ? std::string(derniere->message) : std::string("not well-formed");
        while (!erreur.empty() && (erreur.back() == '\n' || erreur.back() == ' '))
            erreur.pop_back();
        if (derniere)
            erreur += " (line " + std::to_string(derniere->line) + ")";
    } else if (document->intSubset || document->extSubset) {
        // Reached after a successful parse: the tree is dropped, so callers never get one that
        // carries a DTD.
        erreur = "document type declaration refused";
        xmlFreeDoc(document);
        document = nullptr;
    } else if (!xmlDocGetRootElement(document)) {
        erreur = "no root element";
        xmlFreeDoc(document);
        document = nullptr;
    }
    xmlFreeParserCtxt(contexte);
    return document != nullptr;
}

// Visits elements in document order without recursion; a visitor that returns false skips the
// element's children.
void ArbreXml::Parcours(std::function<bool(Element &)> const &visiteur)
{
    if (!document)
        return;
    xmlNode *noeud = document->children;
    while (noeud) {
        // Taken before the visit, which may replace the element.
        xmlNode *suivant = noeud->next;
        // Kept for the climb below, since noeud may have been freed by the visit.
        xmlNode *parent = noeud->parent;
        bool descendre = false;
        if (noeud->type == XML_ELEMENT_NODE) {
            Element element(noeud);
            // The visitor's answer is tested first: false keeps the walk from touching noeud,
            // which RemplaceParTexte frees.
            descendre = visiteur(element) && noeud->children;
        }
        if (descendre) {
            noeud = noeud->children;
            continue;
        }
        if (suivant) {
            noeud = suivant;
            continue;
        }
        noeud = nullptr;
        // Climbs to the nearest ancestor with a next sibling. In <a><b><c/></b><d/></a>, after c
        // it reaches b and goes on to d; with none left the walk ends.
        for (xmlNode *haut = parent; haut && haut != reinterpret_cast<xmlNode *>(document); haut = haut->parent) {
            if (haut->next) {
                noeud = haut->next;
                break;
            }
        }
    }
}

std::string ArbreXml::Ecris() const
{
    if (!document)
        return std::string();
    xmlBuffer *tampon = xmlBufferCreate();
    if (!tampon)
        return std::string();
    std::string texte;
    xmlSaveCtxt *sauvegarde = xmlSaveToBuffer(tampon, "UTF-8", XML_SAVE_NO_DECL);
    if (sauvegarde) {
        bool const ok = xmlSaveDoc(sauvegarde, document) >= 0;
        // Closing flushes the output into tampon, so the text is read only after it.
        xmlSaveClose(sauvegarde);
        if (ok)
            texte.assign(reinterpret_cast<char const *>(xmlBufferContent(tampon)),
                         static_cast<std::size_t>(xmlBufferLength(tampon)));
    }
    xmlBufferFree(tampon);
    return texte;
}

} // namespace nbk
