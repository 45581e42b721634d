/*
 * Builds three ICU locales, one for each interface language, attaches gettext catalogues to them
 * and looks texts up in them. Registering a domain or a folder rebuilds the three locales of the
 * context through GenererLocales and takes a new generation number, so registration belongs before
 * the look-ups. A look-up goes from a DonneChaine overload to the locale of the language, then to
 * Cherche, which answers null for anything untranslated and leaves the caller to fall back on the
 * source text. Localiser only binds a text to a context; the conversions of its result go through
 * Texte to the same DonneChaine overloads.
 */
#include "libcorekit/settings/Localisation.h"

#include <atomic>
#include <climits>
#include <exception>
#include <mutex>
#include <optional>

#include <QtGlobal>

#include <boost/locale/generator.hpp>
#include <boost/locale/gnu_gettext.hpp>
#include <boost/locale/localization_backend.hpp>
#include <boost/locale/message.hpp>

#include "libcorekit/settings/CatalogueMO.h"

namespace {

// The three interface languages: the name of the generated locale and the
// language folder of its catalogues.
struct Langue {
    // Given to the Boost generator, which builds the base locale from it.
    char const *nomLocale;
    // Passed whole as the language when the catalogues come from registered paths: en_CA then has
    // no separate country, so Boost does not go on to try en.
    char const *dossier;
    // Language and country are passed apart in the search-folder mode, where Boost tries en_CA
    // first and then en.
    char const *langue;
    char const *pays;
};
// GenererLocales pairs these rows by index with francais, anglais and anglaisCanada, so the order
// here must follow the order of its targets.
constexpr Langue kLangues[3] = {
    {"fr.UTF-8", "fr", "fr", ""},
    {"en.UTF-8", "en", "en", ""},
    {"en_CA.UTF-8", "en_CA", "en", "CA"},
};

// The base locales, generated once with ICU and shared by every context: a
// context only adds its message catalogues to them.
std::locale const &LocaleDeBase(int i)
{
    // A function-local static is initialised once even when several threads arrive together, so
    // the costly ICU generation is neither repeated nor raced.
    static std::locale const *const bases = [] {
        boost::locale::localization_backend_manager gestionnaire =
            boost::locale::localization_backend_manager::global();
        // The manager is a copy of the global one, so choosing ICU here leaves the rest of the
        // process with its own choice.
        gestionnaire.select("icu");
        boost::locale::generator generateur(gestionnaire);
        static std::locale const l[3] = {generateur(kLangues[0].nomLocale), generateur(kLangues[1].nomLocale),
                                         generateur(kLangues[2].nomLocale)};
        return l;
    }();
    return bases[i];
}

// The reader counts in int: larger counts keep their last nine decimal digits
// above a large base, so that plural rules on n > 1, n % 10 or n % 100 choose
// the same form as for the real count.
int CompteLecteur(uint64_t n)
{
    if (n <= static_cast<uint64_t>(catalogues_mo::kCompteMax))
        return static_cast<int>(n);
    // For example 5000000021 leaves 21 and gives 1000000021, which is still above 1 and still ends
    // in 21. The largest possible result, 1999999999, fits a 32-bit int.
    return 1000000000 + static_cast<int>(n % 1000000000u);
}

using Facette = boost::locale::message_format<char>;

Facette const *FacetteDe(std::locale const &l)
{
    // use_facet throws when the locale lacks the facet, hence the test first. The pointer is valid
    // only as long as a locale holding the facet lives.
    return std::has_facet<Facette>(l) ? &std::use_facet<Facette>(l) : nullptr;
}

// Looks one message up; null when there is no translation.
char const *Cherche(std::locale const &l, std::string_view domaine, std::string const &contexte,
                    std::string const &cle, std::optional<uint64_t> nombre)
{
    Facette const *f = FacetteDe(l);
    if (f == nullptr)
        return nullptr;
    // Boost answers a negative index for a domain the facet does not know.
    int const d = f->domain(std::string(domaine));
    if (d < 0)
        return nullptr;
    // For Boost a null context means a message without context, so an empty one is turned into
    // null rather than passed as a context of its own.
    char const *ctx = contexte.empty() ? nullptr : contexte.c_str();
    try {
        // The result points into the catalogue held by the facet, so the callers copy it into a
        // std::string at once. A message with a plural is found by its singular text, and the
        // count only picks the form.
        return nombre ? f->get(d, ctx, cle.c_str(), CompteLecteur(*nombre)) : f->get(d, ctx, cle.c_str());
    } catch (...) {
        // Whatever the reader throws, the message counts as untranslated.
        return nullptr;
    }
}

std::string_view Vue(char const *p)
{
    return p == nullptr ? std::string_view() : std::string_view(p);
}

} // namespace

namespace {

uint64_t NouvelleGeneration()
{
    // The first number handed out is 1. Relaxed ordering is enough: callers need distinct numbers,
    // which the atomic addition gives, and no ordering of other memory.
    static std::atomic<uint64_t> derniere{0};
    return derniere.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

ContexteLocalisation::ContexteLocalisation()
{
    GenererLocales();
}

// What is left of a moved context no longer gives its texts: it takes a
// number of its own.
ContexteLocalisation::ContexteLocalisation(ContexteLocalisation &&autre) noexcept
    : francais(std::move(autre.francais)), anglais(std::move(autre.anglais)),
      anglaisCanada(std::move(autre.anglaisCanada)), cheminsRessources(std::move(autre.cheminsRessources)),
      domaines(std::move(autre.domaines)), domainesAvecChemins(std::move(autre.domainesAvecChemins)),
      generation(autre.generation)
{
    autre.generation = NouvelleGeneration();
}

ContexteLocalisation &ContexteLocalisation::operator=(ContexteLocalisation &&autre) noexcept
{
    // Without this test a context moved onto itself would end with a new number although its texts
    // are meant to stay the same.
    if (this != &autre) {
        francais = std::move(autre.francais);
        anglais = std::move(autre.anglais);
        anglaisCanada = std::move(autre.anglaisCanada);
        cheminsRessources = std::move(autre.cheminsRessources);
        domaines = std::move(autre.domaines);
        domainesAvecChemins = std::move(autre.domainesAvecChemins);
        generation = autre.generation;
        autre.generation = NouvelleGeneration();
    }
    return *this;
}

void ContexteLocalisation::AjouteDomaine(std::string const &domaine, std::string const &cheminBase)
{
    // The first domain with a path switches the whole context: from then on GenererLocales no
    // longer uses the plain domains or the search folders, though both lists are kept.
    domainesAvecChemins.emplace_back(domaine, cheminBase);
    GenererLocales();
}

void ContexteLocalisation::AjouteDomaine(std::string const &domaine)
{
    domaines.push_back(domaine);
    GenererLocales();
}

void ContexteLocalisation::AjouteCheminRessources(std::string const &dossier)
{
    // The rebuild goes through all the registered domains again, so a folder may be added before
    // or after the domains it serves.
    cheminsRessources.push_back(dossier);
    GenererLocales();
}

bool ContexteLocalisation::EstVide() const
{
    return cheminsRessources.empty() && domaines.empty() && domainesAvecChemins.empty();
}

void ContexteLocalisation::GenererLocales()
{
    // Taken before the catalogues are loaded, so translations kept by a caller under the old
    // number are not mistaken for those of the new set.
    generation = NouvelleGeneration();
    QorvLocale *const cibles[3] = {&francais, &anglais, &anglaisCanada};
    bool const modeRessources = !domainesAvecChemins.empty();
    for (int i = 0; i < 3; ++i) {
        boost::locale::gnu_gettext::messages_info info;
        info.encoding = "UTF-8";
        if (modeRessources) {
            info.language = kLangues[i].dossier;
            // Boost composes the file names to try from each search path; without this one empty
            // entry it would have nothing to ask the callback for.
            info.paths.push_back(std::string());
            // The callback captures a copy of the pairs and so does not depend on the lifetime of
            // this context.
            auto const paires = domainesAvecChemins;
            info.callback = [paires](std::string const &nom, std::string const &) {
                return catalogues_mo::ChargeDepuisChemins(paires, nom);
            };
            for (auto const &paire : domainesAvecChemins) {
                boost::locale::gnu_gettext::messages_info::domain d;
                d.name = paire.first;
                d.encoding = "UTF-8";
                info.domains.push_back(d);
            }
        } else {
            info.language = kLangues[i].langue;
            info.country = kLangues[i].pays;
            info.paths = cheminsRessources;
            info.callback = [](std::string const &nom, std::string const &) {
                return catalogues_mo::ChargeFichier(nom);
            };
            for (auto const &nom : domaines) {
                boost::locale::gnu_gettext::messages_info::domain d;
                d.name = nom;
                d.encoding = "UTF-8";
                info.domains.push_back(d);
            }
        }
        std::locale const &base = LocaleDeBase(i);
        // Once created, the facet is handed to the new std::locale, which owns it by reference
        // count, so nothing here deletes it.
        Facette *facette = nullptr;
        try {
            facette = boost::locale::gnu_gettext::create_messages_facet<char>(info);
        } catch (...) {
            // Catalogues are checked before they are handed over; should the reader
            // still refuse one, the language goes on without translations.
            facette = nullptr;
        }
        *cibles[i] = QorvLocale(facette != nullptr ? std::locale(base, facette) : base);
    }
}

QorvLocale const &ContexteLocalisation::DonneQorvLocale(DLocale locale) const
{
    switch (locale.DonneEnumLocale()) {
    case DLocale::kAnglaisCanada: return anglaisCanada;
    case DLocale::kAnglaisEtatsUnis: return anglais;
    default: return francais;
    }
}

std::string ContexteLocalisation::DonneChaine(std::string_view identifiant, std::string_view contexte,
                                              std::string_view domaine, DLocale locale) const
{
    // gettext files keep their own header under the empty identifier, so an empty text must never
    // reach the look-up.
    if (domaine.empty() || identifiant.empty())
        return std::string(identifiant);
    std::string cle(identifiant);
    if (char const *t = Cherche(DonneQorvLocale(locale).Locale(), domaine, std::string(contexte), cle, std::nullopt))
        return std::string(t);
    return cle;
}

std::string ContexteLocalisation::DonneChaine(std::string_view singulier, std::string_view pluriel,
                                              std::string_view contexte, std::string_view domaine, uint64_t nombre,
                                              DLocale locale) const
{
    if (!domaine.empty() && !singulier.empty()) {
        if (char const *t = Cherche(DonneQorvLocale(locale).Locale(), domaine, std::string(contexte),
                                    std::string(singulier), nombre))
            return std::string(t);
    }
    // An untranslated count of 0 takes the plural, as 2 does. An empty domain or an empty singular
    // comes here without any look-up.
    return std::string(nombre == 1 ? singulier : pluriel);
}

std::string ContexteLocalisation::DonneChaine(char const *identifiant, char const *contexte, char const *domaine,
                                              DLocale locale) const
{
    // Vue turns null into an empty view and also selects the string_view overload; passing the raw
    // pointers on would call this same overload again without end.
    return DonneChaine(Vue(identifiant), Vue(contexte), Vue(domaine), locale);
}

std::string ContexteLocalisation::DonneChaine(char const *singulier, char const *pluriel, char const *contexte,
                                              char const *domaine, uint64_t nombre, DLocale locale) const
{
    return DonneChaine(Vue(singulier), Vue(pluriel), Vue(contexte), Vue(domaine), nombre, locale);
}

std::string ContexteLocalisation::DonneChaine(ChaineLocalisable const &texte, DLocale locale) const
{
    return DonneChaine(texte.Chaine(), texte.Contexte(), texte.Domaine(), locale);
}

std::string ContexteLocalisation::DonneChaine(ChaineLocalisablePluriel const &texte, uint64_t nombre,
                                              DLocale locale) const
{
    return DonneChaine(texte.Singulier(), texte.Pluriel(), texte.Contexte(), texte.Domaine(), nombre, locale);
}

LocalisateurContextuel::LocalisateurContextuel(ChaineLocalisable const &texte, ContexteLocalisation const &c,
                                               DLocale l)
    : singulier(texte), contexte(&c), locale(l)
{
}

LocalisateurContextuel::LocalisateurContextuel(ChaineLocalisablePluriel const &texte, uint64_t n,
                                               ContexteLocalisation const &c, DLocale l)
    : pluriel(texte), nombre(n), contexte(&c), locale(l)
{
}

std::string LocalisateurContextuel::Texte() const
{
    // The constructor used decides which of the two texts is filled, and the singular one is tried
    // first. A plural text whose singular is empty gives an empty result, whatever its plural
    // holds.
    if (!singulier.Chaine().empty())
        return contexte->DonneChaine(singulier.Chaine(), singulier.Contexte(), singulier.Domaine(), locale);
    if (!pluriel.Singulier().empty())
        return contexte->DonneChaine(pluriel.Singulier(), pluriel.Pluriel(), pluriel.Contexte(), pluriel.Domaine(),
                                     nombre, locale);
    return std::string();
}

LocalisateurContextuel::operator std::string() const
{
    return Texte();
}

LocalisateurContextuel::operator UniChaine() const
{
    return UniChaine(Texte(), UniChaine::kCodageUTF8);
}

LocalisateurContextuel::operator nbk::ChaineN() const
{
    // One look-up serves both the pointer and the length, and the local keeps the bytes alive
    // while they are converted.
    std::string const t = Texte();
    return nbk::ChaineN(t.data(), nbk::ChaineN::kCodageUTF8, t.size());
}

LocalisateurContextuel::operator QString() const
{
    std::string const t = Texte();
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

LocalisateurContextuel Localiser(ChaineLocalisable const &texte, ContexteLocalisation const &contexte, DLocale locale)
{
    return LocalisateurContextuel(texte, contexte, locale);
}

LocalisateurContextuel Localiser(ChaineLocalisablePluriel const &texte, uint64_t nombre,
                                 ContexteLocalisation const &contexte, DLocale locale)
{
    return LocalisateurContextuel(texte, nombre, contexte, locale);
}

// Outside any namespace, as the resource macro requires.
static void EnregistreRessourcesNoyau()
{
    Q_INIT_RESOURCE(corekit_catalogues);
}

QString RemplaceParametresNumerotes(QString const &modele, QStringList const &valeurs)
{
    QString resultat;
    resultat.reserve(modele.size() + 32);
    for (qsizetype i = 0; i < modele.size(); ++i) {
        // Only a brace, one digit from 1 to 9 and a closing brace count. "{0}" and "{10}" are
        // copied unchanged, and in "{{1}}" the outer braces stay around the value.
        if (modele[i] == u'{' && i + 2 < modele.size() && modele[i + 2] == u'}' && modele[i + 1] >= u'1' &&
            modele[i + 1] <= u'9') {
            // "{1}" gives index 0, so "{2} / {1}" with the values a and b becomes "b / a".
            qsizetype const n = modele[i + 1].unicode() - u'1';
            if (n < valeurs.size()) {
                resultat += valeurs[n];
                // Skips the digit and the closing brace; the loop's own step passes the opening
                // one. When the value is missing, only the brace is copied and the scan goes on at
                // the digit.
                i += 2;
                continue;
            }
        }
        resultat += modele[i];
    }
    return resultat;
}

void InitLocaleLibNoyau(ContexteLocalisation &contexte)
{
    // Must come before AjouteDomaine, which loads the catalogues at once: with the resources not
    // yet registered they would not be found, and the domain would stay untranslated.
    EnregistreRessourcesNoyau();
    contexte.AjouteDomaine("Noyau", ":/fichiers/Noyau");
}
