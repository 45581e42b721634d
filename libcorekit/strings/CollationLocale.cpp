/*
 * Compares texts by a language's collation, reducing each to lower-case, composed UTF-8 bytes and
 * handing both to the collate facet of a locale. Two sources of locale sit side by side: one
 * replaceable locale shared by all UniChaine comparisons, and a fixed table of three entries,
 * filled on demand, for the ChaineN sorters. A sorter only holds a pointer into that table, so its
 * locale belongs to the table and outlives the sorter.
 */
#include "libcorekit/strings/CollationLocale.h"

#include <cstring>
#include <memory>
#include <string>

#include <QString>

#include <boost/locale/generator.hpp>
#include <boost/locale/localization_backend.hpp>

#include "libcorekit/foundation/OperationUnique.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libcorekit/tables/OrdreChargement.h"

namespace {

// Every collation locale comes from ICU: the C library's locales may be
// missing on the machine and collate by bytes.
std::locale GenereLocale(std::string const &nom)
{
    // The ICU choice is made on a copy of the backend manager, so the process-wide manager keeps
    // its own selection.
    boost::locale::localization_backend_manager gestionnaire = boost::locale::localization_backend_manager::global();
    gestionnaire.select("icu");
    boost::locale::generator generateur(gestionnaire);
    return generateur(nom + ".UTF8");
}

// The facet's result is reduced to its sign, which lets callers rely on exactly -1, 0 or 1.
int CompareOctets(std::locale const &locale, std::string const &a, std::string const &b)
{
    auto const &facette = std::use_facet<std::collate<char>>(locale);
    int const r = facette.compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size());
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// Lengths are passed explicitly both ways, so a zero unit inside the text does not cut it short.
std::u16string ComposeNFC(std::u16string_view unites)
{
    QString const texte = QString::fromUtf16(unites.data(), static_cast<qsizetype>(unites.size()));
    QString const compose = texte.normalized(QString::NormalizationForm_C);
    return std::u16string(reinterpret_cast<char16_t const *>(compose.utf16()),
                          static_cast<std::size_t>(compose.size()));
}

std::string EnUTF8(std::u16string_view unites)
{
    return UniChaine::ConvertisseurUTF8DuFil().to_bytes(unites);
}

// The collation locale of UniChaine, a copy of the global locale at load.
std::locale &LocaleComparaison()
{
    // A function-local static is built at the first call, so code that runs during static
    // initialization can already use it.
    static std::locale sLocaleComparaison;
    return sLocaleComparaison;
}

// Taken at load so that the copy is that of the global locale of that moment.
[[maybe_unused]] std::locale const &sPriseAuChargement = LocaleComparaison();

struct EntreeCache {
    char const *identifiant;
    nbk::OperationUnique garde;
    std::unique_ptr<std::locale> locale;
};

} // namespace

void UniChaineInitialiseOuUtiliseLocale(UniChaine const &nom)
{
    LocaleComparaison() = GenereLocale(std::string(nom.PreteUTF8()));
}

int UniChaineCompareLocale(UniChaine const &a, UniChaine const &b)
{
    // Composition comes first so that E followed by U+0301 is the single unit É when the lower
    // case is applied.
    std::string const octetsA = EnUTF8(UniChaine(ComposeNFC(a.Texte())).Minusculise().Texte());
    std::string const octetsB = EnUTF8(UniChaine(ComposeNFC(b.Texte())).Minusculise().Texte());
    return CompareOctets(LocaleComparaison(), octetsA, octetsB);
}

namespace nbk {

char const *const TriChaineNLocale::kfr_CA = "fr_CA";
char const *const TriChaineNLocale::ken_CA = "en_CA";

namespace {

COREKIT_CHARGE(kOrdreCacheCollateurs) EntreeCache sCacheCollators[3] = {
    {nullptr, {}, nullptr},
    {TriChaineNLocale::kfr_CA, {}, nullptr},
    {TriChaineNLocale::ken_CA, {}, nullptr},
};

// The first pass compares addresses, which also finds the default entry for null. A "fr_CA" held
// in another buffer is found by the second pass, and "de_DE" gives null.
EntreeCache *EntreePour(char const *identifiant)
{
    for (EntreeCache &e : sCacheCollators) {
        if (e.identifiant == identifiant)
            return &e;
    }
    // Equal texts at another address name the same locale: the addresses of
    // literals are not reliable across libraries.
    if (identifiant != nullptr) {
        for (EntreeCache &e : sCacheCollators) {
            if (e.identifiant != nullptr && std::strcmp(e.identifiant, identifiant) == 0)
                return &e;
        }
    }
    return nullptr;
}

} // namespace

std::locale const *CollatorDansCache(char const *identifiant)
{
    EntreeCache *entree = EntreePour(identifiant);
    if (entree == nullptr)
        return nullptr;
    // The name is resolved inside the guarded operation, so the default entry keeps the locale
    // that was valid at its first request.
    entree->garde([entree] {
        std::string nom;
        if (entree->identifiant != nullptr)
            nom = entree->identifiant;
        else
            nom = DonneLocaleValide(DLocale(DLocale::kAucune)).DonneChaineFormatISO().PreteUTF8();
        entree->locale = std::make_unique<std::locale>(GenereLocale(nom));
    });
    return entree->locale.get();
}

// An unknown identifier falls back to the null entry, which the table always has; ComparePrepares
// relies on this when it dereferences the pointer untested.
TriChaineNLocale::TriChaineNLocale(char const *identifiant) : locale(CollatorDansCache(identifiant))
{
    if (locale == nullptr)
        locale = CollatorDansCache(nullptr);
}

int64_t TriChaineNLocale::Compare(ChaineN const &a, ChaineN const &b) const
{
    return ComparePrepares(PrepareTri(a), PrepareTri(b));
}

// No locale takes part here, so one prepared text can serve sorters of different languages.
std::string TriChaineNLocale::PrepareTri(ChaineN const &texte)
{
    return EnUTF8(ComposeNFC(texte.Minusculise().Prete()));
}

int64_t TriChaineNLocale::ComparePrepares(std::string const &a, std::string const &b) const
{
    return CompareOctets(*locale, a, b);
}

// A null result can go straight to the constructor, where it selects the default entry.
char const *TriChaineNLocale::IdentLocalePourLangue(eLangue langue)
{
    switch (langue) {
    case eLangue::Francais: return kfr_CA;
    case eLangue::Anglais: return ken_CA;
    default: return nullptr;
    }
}

} // namespace nbk

void UniChaine::InitialiseOuUtiliseLocale(UniChaine const &nom)
{
    UniChaineInitialiseOuUtiliseLocale(nom);
}

int UniChaine::CompareLocale(UniChaine const &autre) const
{
    return UniChaineCompareLocale(*this, autre);
}
