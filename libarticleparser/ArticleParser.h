#pragma once

// The encyclopedia page transformer's table of operations: the one header that
// the library libarticleparser and its callers both include. The program never
// links the library; it loads it by file name (ChargeurArticleParser below),
// resolves CreeArticleParser and reaches every operation through the table.
//
// Both sides link the same libcorekit.so, so they share one heap and one
// definition of UniChaine, std::vector and ComplementEnLigne: the texts of
// slots 0 and 2 are made with new[] by the library and freed with delete[] by
// the caller; the table is made with new and freed with delete. The layout
// checks below and the loading test guard that agreement.

#include <cstddef>
#include <cstdint>
#include <atomic>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QString>
#include <QtGlobal>

#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/settings/LecteurServeurJson.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

// One style sheet or script of the encyclopedia pages that the maker's
// complements server may offer in a newer version.
struct ComplementEnLigne {
    int32_t type = 0;       // 1 style sheet, 2 script
    UniChaine contenu;      // the text to use: empty from the library, filled by the caller
    UniChaine adresse;      // the newest version's https address, empty without a complements server
    UniChaine contenuLocal; // the installed copy, empty when it is missing
};

struct ArticleParser;

// The caller's handle: one word holding the table's address, passed first to
// every operation. The library never reads it.
struct PoigneeArticleParser {
    ArticleParser const *table = nullptr;
};
static_assert(sizeof(PoigneeArticleParser) == 8);

// Texts in and out of slots 0 to 2 are NUL-terminated UTF-8; a null pointer
// reads as an empty text.
using FnTransformePageImage = char *(*)(PoigneeArticleParser *, char const *page, char const *adresse,
                                        char const *prefixeFichier, char const *titreArticle);
using FnEstArticleBloque = bool (*)(PoigneeArticleParser *, char const *titre, char const *page);
using FnInsereBlocEnTete = char *(*)(PoigneeArticleParser *, char const *page, char const *adresse);
using FnMetsComplementsEnLigne = void (*)(PoigneeArticleParser *, std::vector<ComplementEnLigne> const &);
using FnTesteUrl = bool (*)(PoigneeArticleParser *, UniChaine const &);
using FnDonneTitrePourUrl = UniChaine (*)(PoigneeArticleParser *, UniChaine const &);
using FnDonneComplementsEnLigne = std::vector<ComplementEnLigne> (*)(PoigneeArticleParser *);
using FnMetsLangueActive = void (*)(PoigneeArticleParser *, bool);

struct ArticleParser {
    FnTransformePageImage TransformePageImage;             // 0: new text, never null
    FnEstArticleBloque EstArticleBloque;                   // 1
    FnInsereBlocEnTete InsereBlocEnTete;                   // 2: new text, null without a head
    FnMetsComplementsEnLigne MetsComplementsEnLigne;       // 3
    FnTesteUrl EstUrlFichier;                              // 4
    FnTesteUrl EstUrlArticle;                              // 5
    FnTesteUrl EstUrlArticleAvecAncre;                     // 6
    FnTesteUrl EstUrlRecherche;                            // 7
    FnTesteUrl EstUrlInterne;                              // 8
    FnDonneTitrePourUrl DonneTitrePourUrl;                 // 9
    FnDonneComplementsEnLigne DonneComplementsEnLigne;     // 10
    FnTesteUrl EstUrlFrancaise;                            // 11
    FnTesteUrl EstUrlAnglaise;                             // 12
    FnMetsLangueActive MetsLangueFrancaiseActive;          // 13
    FnMetsLangueActive MetsLangueAnglaiseActive;           // 14
};
static_assert(sizeof(ArticleParser) == 120);
static_assert(offsetof(ArticleParser, TransformePageImage) == 0);
static_assert(offsetof(ArticleParser, EstArticleBloque) == 8);
static_assert(offsetof(ArticleParser, InsereBlocEnTete) == 16);
static_assert(offsetof(ArticleParser, MetsComplementsEnLigne) == 24);
static_assert(offsetof(ArticleParser, EstUrlFichier) == 32);
static_assert(offsetof(ArticleParser, EstUrlArticle) == 40);
static_assert(offsetof(ArticleParser, EstUrlArticleAvecAncre) == 48);
static_assert(offsetof(ArticleParser, EstUrlRecherche) == 56);
static_assert(offsetof(ArticleParser, EstUrlInterne) == 64);
static_assert(offsetof(ArticleParser, DonneTitrePourUrl) == 72);
static_assert(offsetof(ArticleParser, DonneComplementsEnLigne) == 80);
static_assert(offsetof(ArticleParser, EstUrlFrancaise) == 88);
static_assert(offsetof(ArticleParser, EstUrlAnglaise) == 96);
static_assert(offsetof(ArticleParser, MetsLangueFrancaiseActive) == 104);
static_assert(offsetof(ArticleParser, MetsLangueAnglaiseActive) == 112);
static_assert(sizeof(bool) == 1);

// The library's one export: a new table (made with new), the library's state
// set up on the first call.
using FnCreeArticleParser = ArticleParser *(*)();
inline constexpr char kNomCreeArticleParser[] = "CreeArticleParser";

// The command schemes that the scripts of encyclopedia pages send by
// navigation (selection state, double-clicked word, work-page actions): the
// only links an encyclopedia page may make the program act on.
inline constexpr char16_t const *kCommandesPagesEncyclopedie[] = {u"qorvetatselection:", u"qorvdoubleclic:",
                                                                   u"qorvdico:"};

namespace articleparser {

// The folders of an installation, found from libcorekit's application folder
// (the folder set by the tests, else QUORVEL_APP_DIR, else the executable's):
// the base two folders above it, "Ling/" and "Ling/AffichageDictionnaires/" in
// it, and "Config/" beside the application folder. Empty without an
// application folder.
inline QString DonneDossierBase()
{
    QString const application = QString(RoutinesGeneralesQt::DonneDossierApplicationCourant());
    if (application.isEmpty())
        return {};
    return QDir::cleanPath(application + QStringLiteral("/../.."));
}
inline UniChaine DonneDossierDictionnaires()
{
    QString const base = DonneDossierBase();
    return base.isEmpty() ? UniChaine() : UniChaine(base + QStringLiteral("/Ling"));
}
inline UniChaine DonneDossierAffichageDictionnaires()
{
    QString const base = DonneDossierBase();
    return base.isEmpty() ? UniChaine() : UniChaine(base + QStringLiteral("/Ling/AffichageDictionnaires"));
}
inline UniChaine DonneDossierConfiguration()
{
    QString const application = QString(RoutinesGeneralesQt::DonneDossierApplicationCourant());
    if (application.isEmpty())
        return {};
    return UniChaine(QDir::cleanPath(application + QStringLiteral("/../Config")));
}

} // namespace articleparser

// The encyclopedia's hosts: the four that the server-selection file may change
// (its "Encyclopedie" object: "fr", "en", "medias", "complements") and the two
// constants of the build that sit beside them, so that every caller takes all
// of them from one place.
struct HotesEncyclopedie {
    UniChaine francais = UniChaine(u"fr.wikipedia.org");
    UniChaine anglais = UniChaine(u"en.wikipedia.org");
    UniChaine medias = UniChaine(u"upload.wikimedia.org");
    UniChaine complements; // no complements server unless one is configured
    UniChaine siteEditeur = UniChaine(u"www.brenmar.com");
    UniChaine motHoteInterne = UniChaine(u"quorvel");
};

namespace articleparser {

// A setting's value as a host: a bare name, or the authority of an https
// address; empty when it is neither (a path, a query, a user part, a blank or
// a character no host name has).
inline QString HoteDeValeur(QString valeur)
{
    if (valeur.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive)) {
        valeur = valeur.mid(8);
        if (valeur.endsWith(u'/'))
            valeur.chop(1);
    }
    if (valeur.isEmpty() || valeur.size() > 253)
        return {};
    for (QChar const c : valeur) {
        char16_t const u = c.unicode();
        bool const permis = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
                            u == u'.' || u == u'-' || u == u':' || u == u'[' || u == u']' || u > 0x7F;
        if (!permis || c.isSpace() || c.isSurrogate())
            return {};
    }
    return valeur;
}

// The hosts read from a "serveur.json" (no cache; a missing, untrusted or
// malformed file, or member, keeps the default, said once per process).
inline HotesEncyclopedie LisHotesEncyclopedieDepuis(UniChemin const &chemin)
{
    HotesEncyclopedie hotes;
    struct Membre {
        char16_t const *nom;
        UniChaine *hote;
    } const membres[] = {{u"fr", &hotes.francais},
                         {u"en", &hotes.anglais},
                         {u"medias", &hotes.medias},
                         {u"complements", &hotes.complements}};
    for (Membre const &m : membres) {
        QString const valeur =
            chemin.EstVide()
                ? QString()
                : QString(serveur_json::LisMembreObjetFichier(chemin, UniChaine(u"Encyclopedie"), UniChaine(m.nom)));
        QString const hote = HoteDeValeur(valeur);
        if (!hote.isEmpty()) {
            *m.hote = UniChaine(hote);
            continue;
        }
        static std::atomic<bool> dits[4];
        if (!dits[&m - membres].exchange(true))
            qInfo().noquote() << "serveur.json: Encyclopedie." + QString::fromUtf16(m.nom) +
                                     (QString(*m.hote).isEmpty() ? QStringLiteral(": none")
                                                                 : QStringLiteral(": default ") + QString(*m.hote));
    }
    return hotes;
}

} // namespace articleparser

// The hosts of the installation's "serveur.json", read once at first use.
inline HotesEncyclopedie const &LisHotesEncyclopedie()
{
    static HotesEncyclopedie const hotes = [] {
        UniChaine const config = articleparser::DonneDossierConfiguration();
        UniChemin const chemin =
            config.EstVide() ? UniChemin() : UniChemin(UniChaine(QString(config) + QStringLiteral("/serveur.json")));
        return articleparser::LisHotesEncyclopedieDepuis(chemin);
    }();
    return hotes;
}

// Loads "libarticleparser" from a folder (the program's by default), resolves
// CreeArticleParser, calls it once and makes the handle. At the end the library
// is unloaded, then the table and the handle are freed.
class ChargeurArticleParser {
public:
    explicit ChargeurArticleParser(QString dossier = QString())
    {
        if (dossier.isEmpty())
            dossier = QString(RoutinesGeneralesQt::DonneDossierApplicationCourant());
        bibliotheque.setFileName(dossier + QStringLiteral("/libarticleparser"));
        if (!bibliotheque.load()) {
            erreur = QStringLiteral("libarticleparser not available: ") + bibliotheque.errorString();
            return;
        }
        auto const cree = reinterpret_cast<FnCreeArticleParser>(bibliotheque.resolve(kNomCreeArticleParser));
        if (cree == nullptr) {
            erreur = QStringLiteral("libarticleparser not available: no entry CreeArticleParser");
            bibliotheque.unload();
            return;
        }
        table = cree();
        poignee = new PoigneeArticleParser{table};
    }
    ChargeurArticleParser(ChargeurArticleParser const &) = delete;
    ChargeurArticleParser &operator=(ChargeurArticleParser const &) = delete;
    ~ChargeurArticleParser()
    {
        if (bibliotheque.isLoaded())
            bibliotheque.unload();
        delete table;
        delete poignee;
    }

    bool EstDisponible() const { return table != nullptr; }
    QString const &DonneErreur() const { return erreur; }
    ArticleParser const *Table() const { return table; }
    PoigneeArticleParser *Poignee() const { return poignee; }

private:
    QLibrary bibliotheque;
    ArticleParser *table = nullptr;
    PoigneeArticleParser *poignee = nullptr;
    QString erreur;
};
