#pragma once

// Checks on a correction bubble's page for the tests: it parses as XML (no DTD
// loaded, no network), holds only the page's own elements and attributes, and
// names only files of the display folder that exist; no address leaves it.
// Also the explanations of real sentences, as the sentence displays hand them
// to the bubble.

#include <string>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QString>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "Quorvel/detections/Tooltip.h"
#include "Quorvel/tests/soutien/TooltipEnregistreur.h"
#include "libcorekit/strings/UniChaine.h"

namespace soutien_quorvel {

// A bubble that also keeps the explanation XML it was given.
class TooltipGardeXML : public TooltipEnregistreur {
public:
    void AfficheXML(UniChaine const &xml) override
    {
        xmls.push_back(xml);
        Tooltip::AfficheXML(xml);
    }
    std::vector<UniChaine> xmls;
};

namespace detail_page {

inline QString Texte(xmlChar const *p) { return p != nullptr ? QString::fromUtf8(reinterpret_cast<char const *>(p)) : QString(); }

inline void Parcours(xmlNode const *n, QString const &dossierBase, QString const &dossierAffichage, bool dansTete,
                     std::vector<std::string> &fautes)
{
    static QSet<QString> const elements = {QStringLiteral("html"), QStringLiteral("head"), QStringLiteral("meta"), QStringLiteral("link"), QStringLiteral("script"),
                                           QStringLiteral("body"), QStringLiteral("div"),  QStringLiteral("span"), QStringLiteral("a"),    QStringLiteral("br"),
                                           QStringLiteral("b"),    QStringLiteral("i"),    QStringLiteral("s"),    QStringLiteral("em"),   QStringLiteral("strong"),
                                           QStringLiteral("sup"),  QStringLiteral("sub"),  QStringLiteral("u")};
    static QSet<QString> const enTete = {QStringLiteral("meta"), QStringLiteral("link"), QStringLiteral("script")};
    for (; n != nullptr; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        QString const nom = Texte(n->name);
        if (!elements.contains(nom))
            fautes.push_back("element <" + nom.toStdString() + ">");
        if (enTete.contains(nom) && !dansTete)
            fautes.push_back("<" + nom.toStdString() + "> outside the head");
        if (n->ns == nullptr || Texte(n->ns->href) != QStringLiteral("http://www.w3.org/1999/xhtml"))
            fautes.push_back("<" + nom.toStdString() + "> outside the XHTML namespace");
        for (xmlAttr const *a = n->properties; a != nullptr; a = a->next) {
            QString const attribut = Texte(a->name);
            xmlChar *v = xmlNodeGetContent(reinterpret_cast<xmlNode const *>(a));
            QString const valeur = Texte(v);
            xmlFree(v);
            bool permis = attribut == QStringLiteral("class");
            if (nom == QStringLiteral("body"))
                permis = (attribut == QStringLiteral("ondblclick") && valeur == QStringLiteral("double_clique()")) ||
                         (attribut == QStringLiteral("onload") && valeur == QStringLiteral("init_brenmar()"));
            if (nom == QStringLiteral("meta"))
                permis = attribut == QStringLiteral("http-equiv") || attribut == QStringLiteral("content");
            if (nom == QStringLiteral("link"))
                permis = attribut == QStringLiteral("rel") || attribut == QStringLiteral("type") || attribut == QStringLiteral("href");
            if (nom == QStringLiteral("script"))
                permis = attribut == QStringLiteral("src") || attribut == QStringLiteral("type");
            if (nom == QStringLiteral("a") && attribut == QStringLiteral("href"))
                permis = valeur.startsWith(QStringLiteral("qorvdico:"));
            if (!permis)
                fautes.push_back("attribute " + attribut.toStdString() + "=\"" + valeur.toStdString() + "\" on <" +
                                 nom.toStdString() + ">");
            // The scheme the value would be followed by; a parameter of the
            // program's own scheme is only text.
            QString const minuscule = valeur.trimmed().toLower();
            bool distante = false;
            for (char const *schema : {"javascript:", "http:", "https:", "file:", "data:", "ftp:", "//"})
                distante = distante || minuscule.startsWith(QLatin1String(schema));
            if (distante)
                fautes.push_back("address in " + attribut.toStdString() + "=\"" + valeur.toStdString() + "\"");
            // A file the page names: inside the display folder, and there.
            if ((nom == QStringLiteral("link") && attribut == QStringLiteral("href")) || (nom == QStringLiteral("script") && attribut == QStringLiteral("src"))) {
                QString const chemin = QDir::cleanPath(QDir(dossierBase).filePath(valeur));
                if (!chemin.startsWith(QDir::cleanPath(dossierAffichage) + u'/'))
                    fautes.push_back("file outside the display folder: " + valeur.toStdString());
                else if (!QFileInfo(chemin).isFile())
                    fautes.push_back("missing file: " + chemin.toStdString());
            }
        }
        Parcours(n->children, dossierBase, dossierAffichage, dansTete || nom == QStringLiteral("head"), fautes);
    }
}

} // namespace detail_page

// What is wrong with a page; empty when nothing is. dossierBase is the folder
// its relative names resolve in, dossierAffichage the display folder they must
// stay in.
inline std::vector<std::string> FautesPageInfobulle(UniChaine const &page, QString const &dossierBase,
                                                    QString const &dossierAffichage)
{
    std::vector<std::string> fautes;
    QByteArray const octets = QString(page).toUtf8();
    xmlDocPtr doc = xmlReadMemory(octets.constData(), static_cast<int>(octets.size()), "page.xhtml", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (doc == nullptr) {
        fautes.push_back("not well formed XML");
        return fautes;
    }
    if (doc->intSubset == nullptr || detail_page::Texte(doc->intSubset->ExternalID) != QStringLiteral("-//W3C//DTD XHTML 1.0 Strict//EN"))
        fautes.push_back("no XHTML 1.0 Strict document type");
    detail_page::Parcours(xmlDocGetRootElement(doc), dossierBase, dossierAffichage, false, fautes);
    xmlFreeDoc(doc);
    return fautes;
}

inline std::string Joins(std::vector<std::string> const &fautes)
{
    std::string s;
    for (std::string const &f : fautes)
        s += f + "\n";
    return s;
}

} // namespace soutien_quorvel
