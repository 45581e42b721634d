#include "Quorvel/detections/Tooltip.h"

#include <cstring>
#include <string>
#include <string_view>

#include <QByteArray>
#include <QString>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include "Quorvel/detections/ElementLDD.h"
#include "libcorekit/settings/RoutinesGenerales.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/articles/XMLGenerateurOuvrage.h"

namespace {

// The page, line by line. {1} is the bubble's own style sheet, {2} the script
// block (which ends with its own line feed), {3} the explanation as XHTML.
constexpr std::u16string_view kGabaritPage =
    u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
    u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
    u"<html xmlns=\"http://www.w3.org/1999/xhtml\">\n"
    u"<head>\n"
    u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"></meta>\n"
    u"<link rel=\"stylesheet\" type=\"text/css\" href=\"infobulle.css\"></link>\n"
    u"<link rel=\"stylesheet\" type=\"text/css\" href=\"_variables_infobulle.css\"></link>\n"
    u"<link rel=\"stylesheet\" type=\"text/css\" href=\"{1}\"></link>\n"
    u"<script src=\"infobulle.js\" type=\"text/javascript\"></script>\n"
    u"<script src=\"../dicosquorvel_executerQorvdico.js\" type=\"text/javascript\"></script>\n"
    u"{2}\n"
    u"<script src=\"../jquery-3.7.1.min.js\" type=\"text/javascript\"></script>\n"
    u"</head>\n"
    u"<body ondblclick=\"double_clique()\" onload=\"init_brenmar()\">\n"
    u"{3}\n"
    u"</body>\n"
    u"</html>";

constexpr char16_t const *kScriptsPage[] = {u"../dicosquorvel_selectionneSurClic.js",
                                            u"../dicosquorvel_miseAJourSelection.js", u"../coordonnees.js"};

// {1} to {9} replaced in one pass, so that an argument holding "{3}" stays as
// it is.
std::u16string Remplis(std::u16string_view gabarit, std::u16string_view const *arguments, std::size_t nb)
{
    std::u16string sortie;
    sortie.reserve(gabarit.size() + 64);
    for (std::size_t i = 0; i < gabarit.size(); ++i) {
        if (gabarit[i] == u'{' && i + 2 < gabarit.size() && gabarit[i + 2] == u'}' && gabarit[i + 1] >= u'1' &&
            static_cast<std::size_t>(gabarit[i + 1] - u'1') < nb) {
            sortie += arguments[gabarit[i + 1] - u'1'];
            i += 2;
        } else {
            sortie += gabarit[i];
        }
    }
    return sortie;
}

// What the tooltip sheet writes, and all the page may carry: the sheet makes
// blocks, spans, the light inline markup and links of the program's scheme.
// Anything else (an element, an attribute, an address) did not come from the
// sheet's own templates and is dropped, keeping its text.
bool EstElementPermis(char const *nom)
{
    static constexpr char const *kPermis[] = {"div", "span", "a",  "br",  "b",   "i",
                                              "s",   "em",   "strong", "sup", "sub", "u"};
    for (char const *p : kPermis)
        if (std::strcmp(nom, p) == 0)
            return true;
    return false;
}

bool EstAttributPermis(xmlNode const *element, xmlAttr const *attribut)
{
    char const *nom = reinterpret_cast<char const *>(attribut->name);
    if (attribut->ns != nullptr)
        return false;
    if (std::strcmp(nom, "class") == 0)
        return true;
    if (std::strcmp(nom, "href") != 0 || std::strcmp(reinterpret_cast<char const *>(element->name), "a") != 0)
        return false;
    // Links only in the program's own scheme, which the bubble's script reads.
    xmlChar *valeur = xmlNodeGetContent(reinterpret_cast<xmlNode const *>(attribut));
    bool const permis = valeur != nullptr && std::strncmp(reinterpret_cast<char const *>(valeur), "qorvdico:", 9) == 0;
    xmlFree(valeur);
    return permis;
}

void Assainis(xmlNode *parent)
{
    xmlNode *n = parent->children;
    while (n != nullptr) {
        // Taken first: the children an element gives up sit before it, already
        // cleaned, and are not walked again.
        xmlNode *const suivant = n->next;
        if (n->type == XML_ELEMENT_NODE) {
            Assainis(n);
            if (!EstElementPermis(reinterpret_cast<char const *>(n->name))) {
                while (xmlNode *enfant = n->children) {
                    xmlUnlinkNode(enfant);
                    xmlAddPrevSibling(n, enfant);
                }
                xmlUnlinkNode(n);
                xmlFreeNode(n);
            } else {
                xmlAttr *a = n->properties;
                while (a != nullptr) {
                    xmlAttr *const attributSuivant = a->next;
                    if (!EstAttributPermis(n, a))
                        xmlRemoveProp(a);
                    a = attributSuivant;
                }
            }
        } else if (n->type != XML_TEXT_NODE) {
            xmlUnlinkNode(n);
            xmlFreeNode(n);
        }
        n = suivant;
    }
}

// The sheet writes HTML (void elements without end tag, HTML entities); the
// page is XHTML. The fragment is read by the HTML parser (no network) and
// written back as XHTML, cleaned on the way.
std::string EnXHTML(QByteArray const &html)
{
    std::string enveloppe = "<html><head><meta charset=\"UTF-8\"></head><body>";
    enveloppe.append(html.constData(), static_cast<std::size_t>(html.size()));
    enveloppe += "</body></html>";
    htmlDocPtr doc = htmlReadMemory(enveloppe.data(), static_cast<int>(enveloppe.size()), nullptr, "UTF-8",
                                    HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    if (doc == nullptr)
        return std::string();
    xmlNode *corps = nullptr;
    if (xmlNode *racine = xmlDocGetRootElement(doc))
        for (xmlNode *n = racine->children; n != nullptr && corps == nullptr; n = n->next)
            if (n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<char const *>(n->name), "body") == 0)
                corps = n;
    std::string sortie;
    if (corps != nullptr) {
        Assainis(corps);
        xmlBufferPtr tampon = xmlBufferCreate();
        if (tampon != nullptr) {
            if (xmlSaveCtxtPtr ecriture = xmlSaveToBuffer(tampon, "UTF-8", XML_SAVE_XHTML | XML_SAVE_NO_DECL)) {
                for (xmlNode *n = corps->children; n != nullptr; n = n->next)
                    xmlSaveTree(ecriture, n);
                if (xmlSaveClose(ecriture) >= 0)
                    sortie.assign(reinterpret_cast<char const *>(xmlBufferContent(tampon)),
                                  static_cast<std::size_t>(xmlBufferLength(tampon)));
            }
            xmlBufferFree(tampon);
        }
    }
    xmlFreeDoc(doc);
    return sortie;
}

} // namespace

Tooltip::~Tooltip()
{
    // The row outlives the bubble: it must not point at it any more.
    if (element != nullptr && element->DonneProprietaire() == this)
        element->MetsProprietaire(nullptr);
}

void Tooltip::MetsCible(int nouveauDebut, int nouvelleFin, Affichage *nouvelAffichage, Souligne *nouveauSouligne,
                        ElementLDD *nouvelElement, int nouveauJeton, bool indicateur)
{
    noJeton = nouveauJeton;
    indicateurCible = indicateur;
    souligne = nouveauSouligne;
    debut = nouveauDebut;
    fin = nouvelleFin;
    affichage = nouvelAffichage;
    drapeau1 = false;
    affichageDirect = false;
    drapeau2 = false;
    drapeau3 = false;
    if (element != nullptr)
        element->MetsProprietaire(nullptr);
    element = nouvelElement;
    if (element != nullptr)
        element->MetsProprietaire(this);
}

void Tooltip::MetsEtat(int nouvelEtat)
{
    etat = nouvelEtat;
    if (etat == kFermee)
        masquee = false;
}

UniChaine Tooltip::ComposePage(UniChaine const &contenu)
{
    std::u16string scripts;
    for (char16_t const *nom : kScriptsPage) {
        scripts += u"<script src=\"";
        scripts += nom;
        scripts += u"\" type=\"text/javascript\"></script>\n";
    }
    std::u16string_view const arguments[] = {u"infobulle_qt.css", scripts, contenu.Texte()};
    return UniChaine(Remplis(kGabaritPage, arguments, 3));
}

UniChaine Tooltip::ComposeContenu(UniChaine const &xml)
{
    try {
        UniChemin const feuille = XMLGenerateurOuvrage::DonneCheminCompletFichierXSLInfobulle();
        if (xml.EstVide() || feuille.EstVide())
            return UniChaine();
        UniChaine const html = RoutinesGenerales::AppliqueTransformationXSL_Fichier(xml, feuille, {});
        if (html.EstVide())
            return UniChaine();
        std::string const xhtml = EnXHTML(QString(html).toUtf8());
        return UniChaine(QString::fromUtf8(xhtml.data(), static_cast<qsizetype>(xhtml.size())));
    } catch (...) {
        // Whatever went wrong, the bubble shows an empty page, not an alert.
        return UniChaine();
    }
}

void Tooltip::AfficheXML(UniChaine const &xml)
{
    UniChaine page;
    try {
        UniChaine const contenu = ComposeContenu(xml);
        if (!contenu.EstVide()) {
            page = ComposePage(contenu);
            affichageDirect = false;
        }
    } catch (...) {
        page = UniChaine();
    }
    AffichePage(page, XMLGenerateurOuvrage::DonneDossierDeBaseInfobulle());
}
