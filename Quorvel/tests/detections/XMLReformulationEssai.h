#pragma once

// Reading the rephrasing bubble's XML back with libxml2 (no DTD, no network):
// whether it parses, and its text as the bubble would show it with one kind of
// marked segment left out.

#include <memory>
#include <string>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QString>
#include <QStringDecoder>

#include "libcorekit/strings/UniChaine.h"

namespace essais_reformulation {

using DocXML = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

inline DocXML LisXML(UniChaine const &xml)
{
    QByteArray const octets = QString(xml).toUtf8();
    return DocXML(xmlReadMemory(octets.constData(), static_cast<int>(octets.size()), "infobulle.xml", "UTF-8",
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
                  &xmlFreeDoc);
}

inline std::string Attribut(xmlNode const *n, char const *nom)
{
    xmlChar *v = xmlGetProp(n, reinterpret_cast<xmlChar const *>(nom));
    std::string r = v != nullptr ? reinterpret_cast<char const *>(v) : "";
    xmlFree(v);
    return r;
}

// The text of the node, <br/> as "\n", leaving out the texte_reformulation
// elements whose attribute sansAttribut is "vrai" (none when null).
inline void AjouteTexte(xmlNode const *n, char const *sansAttribut, std::string &sortie)
{
    for (xmlNode const *e = n->children; e != nullptr; e = e->next) {
        if (e->type == XML_TEXT_NODE || e->type == XML_CDATA_SECTION_NODE) {
            sortie += reinterpret_cast<char const *>(e->content);
        } else if (e->type == XML_ELEMENT_NODE) {
            std::string const nom = reinterpret_cast<char const *>(e->name);
            if (nom == "br")
                sortie += "\n";
            else if (sansAttribut == nullptr || nom != "texte_reformulation" ||
                     Attribut(e, sansAttribut) != "vrai")
                AjouteTexte(e, sansAttribut, sortie);
        }
    }
}

inline std::u16string TexteXML(xmlDoc *doc, char const *sansAttribut = nullptr)
{
    std::string texte;
    AjouteTexte(xmlDocGetRootElement(doc), sansAttribut, texte);
    // A leading U+FEFF belongs to the text: the decoder keeps it.
    QStringDecoder decodeur(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QString const t = decodeur(QByteArrayView(texte.data(), static_cast<qsizetype>(texte.size())));
    return t.toStdU16String();
}

// The text as the markup carries it: line ends as "\n", characters XML cannot
// carry as U+FFFD.
inline std::u16string NormaliseTexte(std::u16string const &s)
{
    std::u16string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char16_t const c = s[i];
        bool const haut = c >= 0xD800 && c <= 0xDBFF;
        bool const bas = c >= 0xDC00 && c <= 0xDFFF;
        if (c == u'\r') {
            if (i + 1 < s.size() && s[i + 1] == u'\n')
                ++i;
            r += u'\n';
        } else if ((c < 0x20 && c != u'\t' && c != u'\n') || c == 0xFFFE || c == 0xFFFF ||
                   (haut && !(i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF)) ||
                   (bas && !(i > 0 && s[i - 1] >= 0xD800 && s[i - 1] <= 0xDBFF))) {
            r += u'\uFFFD';
        } else {
            r += c;
        }
    }
    return r;
}

} // namespace essais_reformulation
