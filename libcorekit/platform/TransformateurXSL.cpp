#include "libcorekit/platform/TransformateurXSL.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <unordered_map>

#include <QLoggingCategory>

#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/SAX2.h>
#include <libxml/uri.h>
#include <libxml/xmlIO.h>
#include <libxslt/documents.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/variables.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include "libcorekit/strings/UniChemin.h"

namespace {

Q_LOGGING_CATEGORY(lcXsl, "quorvel.xsl", QtWarningMsg)

// Messages of libxml2 and libxslt: kept out of the standard error stream, and
// shown at the debug level of the category above.
void MessageBibliotheque(void *, char const *format, ...)
{
    char texte[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(texte, sizeof texte, format, arguments);
    va_end(arguments);
    qCDebug(lcXsl, "%s", texte);
}

void ErreurStructuree(void *, xmlErrorPtr erreur)
{
    if (erreur != nullptr && erreur->message != nullptr)
        qCDebug(lcXsl, "%s", erreur->message);
}

// For the duration of a call on this thread, libxml2's messages go to the
// category rather than to the standard error stream (libxml2 keeps these
// handlers per thread).
class MessagesDetournes {
public:
    MessagesDetournes()
        : ancienneFonction(xmlStructuredError), ancienContexte(xmlStructuredErrorContext),
          ancienneGenerique(xmlGenericError), ancienContexteGenerique(xmlGenericErrorContext)
    {
        xmlSetStructuredErrorFunc(nullptr, ErreurStructuree);
        xmlSetGenericErrorFunc(nullptr, MessageBibliotheque);
    }
    ~MessagesDetournes()
    {
        xmlSetStructuredErrorFunc(ancienContexte, ancienneFonction);
        xmlSetGenericErrorFunc(ancienContexteGenerique, ancienneGenerique);
    }
    MessagesDetournes(MessagesDetournes const &) = delete;
    MessagesDetournes &operator=(MessagesDetournes const &) = delete;

private:
    xmlStructuredErrorFunc ancienneFonction;
    void *ancienContexte;
    xmlGenericErrorFunc ancienneGenerique;
    void *ancienContexteGenerique;
};

xsltDocLoaderFunc gChargeurOrigine = nullptr;

// Every document libxslt loads for a sheet (its imports and includes, the
// files read by document()) is loaded with the network forbidden.
xmlDocPtr ChargeurSansReseau(xmlChar const *uri, xmlDictPtr dictionnaire, int options, void *contexte,
                             xsltLoadType type)
{
    return gChargeurOrigine(uri, dictionnaire, options | XML_PARSE_NONET, contexte, type);
}

// What a sheet may do while it runs: read local files, nothing else.
xsltSecurityPrefsPtr gPreferencesSecurite = nullptr;

void InitialiseBibliotheques()
{
    static std::once_flag unique;
    std::call_once(unique, [] {
        xmlInitParser();
        xsltInit();
        xsltSetGenericErrorFunc(nullptr, MessageBibliotheque);
        gChargeurOrigine = xsltDocDefaultLoader;
        xsltSetLoaderFunc(ChargeurSansReseau);
        gPreferencesSecurite = xsltNewSecurityPrefs();
        xsltSetSecurityPrefs(gPreferencesSecurite, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
        xsltSetSecurityPrefs(gPreferencesSecurite, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
        xsltSetSecurityPrefs(gPreferencesSecurite, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
        xsltSetSecurityPrefs(gPreferencesSecurite, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
        // Imports and includes are checked against the default preferences.
        xsltSetDefaultSecurityPrefs(gPreferencesSecurite);
    });
}

// Entities of an input document that name an outside resource (a file, a URL)
// are declared as empty internal ones: nothing outside the text is ever read,
// and a reference to such an entity gives no text.
void DeclareEntite(void *contexte, xmlChar const *nom, int type, xmlChar const *idPublic, xmlChar const *idSysteme,
                   xmlChar *contenu)
{
    static xmlChar vide[] = "";
    switch (type) {
    case XML_EXTERNAL_GENERAL_PARSED_ENTITY:
        xmlSAX2EntityDecl(contexte, nom, XML_INTERNAL_GENERAL_ENTITY, nullptr, nullptr, vide);
        break;
    case XML_EXTERNAL_PARAMETER_ENTITY:
        xmlSAX2EntityDecl(contexte, nom, XML_INTERNAL_PARAMETER_ENTITY, nullptr, nullptr, vide);
        break;
    default:
        xmlSAX2EntityDecl(contexte, nom, type, idPublic, idSysteme, contenu);
        break;
    }
}

void SousEnsembleExterneIgnore(void *, xmlChar const *, xmlChar const *, xmlChar const *) {}

xmlParserInputPtr ResolutionRefusee(void *, xmlChar const *, xmlChar const *)
{
    return nullptr;
}

// Internal entities are expanded (as a reader of the document expects);
// external ones, the external DTD subset and the network are never used.
constexpr int kOptionsEntree = XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_NOERROR |
                               XML_PARSE_NOWARNING;

xmlDocPtr LisDocumentEntree(std::string_view utf8)
{
    if (utf8.size() > static_cast<std::size_t>(INT_MAX))
        return nullptr;
    xmlParserCtxtPtr analyseur = xmlNewParserCtxt();
    if (analyseur == nullptr)
        return nullptr;
    analyseur->sax->entityDecl = DeclareEntite;
    analyseur->sax->externalSubset = SousEnsembleExterneIgnore;
    analyseur->sax->resolveEntity = ResolutionRefusee;
    // The text is UTF-8 whatever its declaration says: it was a string in memory.
    xmlDocPtr document = xmlCtxtReadMemory(analyseur, utf8.data(), static_cast<int>(utf8.size()), nullptr, "UTF-8",
                                           kOptionsEntree);
    if (document != nullptr && !analyseur->wellFormed) {
        xmlFreeDoc(document);
        document = nullptr;
    }
    xmlFreeParserCtxt(analyseur);
    return document;
}

int AjouteAuTexte(void *contexte, char const *octets, int nb)
{
    static_cast<std::string *>(contexte)->append(octets, static_cast<std::size_t>(nb));
    return nb;
}

std::string CheminUTF8(UniChaine const &chemin)
{
    char const *utf8 = chemin.PreteUTF8();
    return utf8 != nullptr ? std::string(utf8) : std::string();
}

// The UTF-8 bytes up to the first zero byte.
std::string_view JusquAuZero(std::string const &octets)
{
    std::string_view vue(octets);
    std::size_t const zero = vue.find('\0');
    return zero == std::string_view::npos ? vue : vue.substr(0, zero);
}

} // namespace

TransformateurXSL::TransformateurXSL(UniChaine const &cheminFeuilleStyle)
{
    InitialiseBibliotheques();
    MessagesDetournes messages;

    std::string const chemin = CheminUTF8(cheminFeuilleStyle);
    if (chemin.empty())
        return;
    std::ifstream fichier(chemin, std::ios::binary);
    if (!fichier)
        return;
    std::string const contenu((std::istreambuf_iterator<char>(fichier)), std::istreambuf_iterator<char>());
    if (fichier.bad() || contenu.size() > static_cast<std::size_t>(INT_MAX))
        return;

    // The sheet's URI is its base: relative imports and document() calls
    // resolve beside it, whatever characters its path holds.
    xmlChar *uri = xmlPathToURI(reinterpret_cast<xmlChar const *>(chemin.c_str()));
    xmlDocPtr document = xmlReadMemory(contenu.data(), static_cast<int>(contenu.size()),
                                       reinterpret_cast<char const *>(uri), nullptr,
                                       XSLT_PARSE_OPTIONS | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlFree(uri);
    if (document == nullptr)
        return;
    feuilleStyle = xsltParseStylesheetDoc(document);
    if (feuilleStyle == nullptr) {
        xmlFreeDoc(document);
        return;
    }
    if (feuilleStyle->errors != 0) {
        xsltFreeStylesheet(feuilleStyle); // frees the document with it
        feuilleStyle = nullptr;
        return;
    }
    estPret = true;
}

TransformateurXSL::~TransformateurXSL()
{
    if (feuilleStyle != nullptr)
        xsltFreeStylesheet(feuilleStyle);
}

std::string TransformateurXSL::TransformeUTF8(std::string_view xml, Parametres const &parametres)
{
    if (!estPret)
        return std::string();
    std::lock_guard<std::mutex> garde(verrou);
    MessagesDetournes messages;

    xmlDocPtr document = LisDocumentEntree(xml);
    if (document == nullptr)
        return std::string();

    std::string sortie;
    xsltTransformContextPtr contexte = xsltNewTransformContext(feuilleStyle, document);
    if (contexte != nullptr) {
        xsltSetCtxtParseOptions(contexte, XSLT_PARSE_OPTIONS | XML_PARSE_NONET | XML_PARSE_NOERROR |
                                              XML_PARSE_NOWARNING);
        xsltSetCtxtSecurityPrefs(gPreferencesSecurite, contexte);
        xsltSetTransformErrorFunc(contexte, nullptr, MessageBibliotheque);
        std::vector<char const *> valeurs;
        for (auto const &p : parametres) {
            valeurs.push_back(p.first.c_str());
            valeurs.push_back(p.second.c_str());
        }
        valeurs.push_back(nullptr);
        if (!parametres.empty() && xsltQuoteUserParams(contexte, valeurs.data()) != 0) {
            xsltFreeTransformContext(contexte);
            xmlFreeDoc(document);
            return std::string();
        }
        xmlDocPtr resultat = xsltApplyStylesheetUser(feuilleStyle, document, nullptr, nullptr, nullptr, contexte);
        // An error during the run (xsl:message with terminate, a refused
        // resource read that the sheet cannot do without) fails the whole text.
        if (resultat != nullptr && contexte->state == XSLT_STATE_OK) {
            xmlOutputBufferPtr tampon =
                xmlOutputBufferCreateIO(AjouteAuTexte, nullptr, &sortie, xmlFindCharEncodingHandler("UTF-8"));
            if (tampon == nullptr || xsltSaveResultTo(tampon, resultat, feuilleStyle) < 0)
                sortie.clear();
            if (tampon != nullptr && xmlOutputBufferClose(tampon) < 0)
                sortie.clear();
        }
        if (resultat != nullptr)
            xmlFreeDoc(resultat);
        xsltFreeTransformContext(contexte);
    }
    xmlFreeDoc(document);
    return std::string(JusquAuZero(sortie));
}

UniChaine TransformateurXSL::Transforme(UniChaine const &xml, Parametres const &parametres)
{
    if (!estPret)
        return UniChaine();
    char const *utf8 = xml.PreteUTF8();
    std::string const sortie =
        TransformeUTF8(utf8 != nullptr ? std::string_view(utf8) : std::string_view(), parametres);
    return UniChaine(sortie, UniChaine::kCodageUTF8);
}

nbk::ChaineN TransformateurXSL::Transforme(nbk::ChaineN const &xml, Parametres const &parametres)
{
    if (!estPret)
        return nbk::ChaineN();
    UniChaine const texte(xml);
    char const *utf8 = texte.PreteUTF8();
    std::string const sortie =
        TransformeUTF8(utf8 != nullptr ? std::string_view(utf8) : std::string_view(), parametres);
    return nbk::ChaineN(sortie, nbk::ChaineN::kCodageUTF8);
}

// Cache ---------------------------------------------------------------------------

namespace {

// Transformers are shared with the transformations running on them, so that
// emptying the cache never frees a sheet in use.
struct CacheTransformateurs {
    std::mutex verrou;
    std::unordered_map<std::u16string, std::shared_ptr<TransformateurXSL>> parChemin;
};

CacheTransformateurs &Cache()
{
    // Released when the library is unloaded.
    static CacheTransformateurs cache;
    return cache;
}

std::shared_ptr<TransformateurXSL> TrouveTransformateur(UniChaine const &chemin, bool siDejaChargay)
{
    CacheTransformateurs &cache = Cache();
    std::lock_guard<std::mutex> garde(cache.verrou);
    auto trouve = cache.parChemin.find(chemin.Texte());
    if (trouve != cache.parChemin.end())
        return trouve->second;
    if (siDejaChargay)
        return nullptr;
    // Kept even when it is not ready: the file is not read again.
    auto transformateur = std::make_shared<TransformateurXSL>(chemin);
    cache.parChemin.emplace(chemin.Texte(), transformateur);
    return transformateur;
}

TransformateurXSL::Parametres EnUTF8(ParametresXSL const &parametres)
{
    TransformateurXSL::Parametres resultat;
    for (auto const &p : parametres) {
        UniChaine const nom(p.first);
        UniChaine const valeur(p.second);
        char const *n = nom.PreteUTF8();
        char const *v = valeur.PreteUTF8();
        resultat.emplace_back(n != nullptr ? n : "", v != nullptr ? v : "");
    }
    return resultat;
}

} // namespace

nbk::ChaineN TransformeSelonFichierXSL(nbk::ChaineN const &xml, UniChemin const &cheminFeuille,
                                       ParametresXSL const &parametres, bool siDejaChargay)
{
    if (xml.EstVide())
        return nbk::ChaineN();
    auto transformateur = TrouveTransformateur(cheminFeuille, siDejaChargay);
    return transformateur ? transformateur->Transforme(xml, EnUTF8(parametres)) : nbk::ChaineN();
}

UniChaine TransformeSelonFichierXSL(UniChaine const &xml, UniChemin const &cheminFeuille,
                                    ParametresXSL const &parametres, bool siDejaChargay)
{
    if (xml.EstVide())
        return UniChaine();
    auto transformateur = TrouveTransformateur(cheminFeuille, siDejaChargay);
    return transformateur ? transformateur->Transforme(xml, EnUTF8(parametres)) : UniChaine();
}

namespace RoutinesGenerales {

void TermTransformateurXSL()
{
    CacheTransformateurs &cache = Cache();
    std::unordered_map<std::u16string, std::shared_ptr<TransformateurXSL>> anciens;
    {
        std::lock_guard<std::mutex> garde(cache.verrou);
        anciens.swap(cache.parChemin);
    }
    // The transformers are deleted here, outside the lock.
}

} // namespace RoutinesGenerales
