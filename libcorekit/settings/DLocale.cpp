/*
 * Converts between language and country codes, stored preferences, the system's locale and DLocale
 * values. The system path starts at the environment: NomLocaleInterfaceSysteme reduces the first
 * usable variable to a name such as "fr_CA", and LocaleInterfaceSelonNom maps that name to one of
 * the three available locales, with Canadian French when nothing else fits. A DLocale built from
 * the follow-the-system preference takes this path, and CodePaysSysteme cuts the country out of
 * the same name. Nothing is cached here, so each of these calls reads the environment again.
 */
#include "libcorekit/settings/DLocale.h"

#include <charconv>
#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>

#include "libcorekit/tables/ConstantesGlobales.h"

namespace {

UniChaine Texte(std::u16string_view v)
{
    return UniChaine(v);
}

// Compares without regard to case for ASCII letters alone. Both a and b must be given in lower
// case, since just the code's own letters are folded.
bool EstLangue(std::u16string_view code, char16_t a, char16_t b)
{
    auto minuscule = [](char16_t c) -> char16_t { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    return code.size() == 2 && minuscule(code[0]) == a && minuscule(code[1]) == b;
}

// The name of a POSIX locale reduced to language and country: "fr_CA.UTF-8@euro"
// gives "fr_CA"; "C" and "POSIX" name no language.
std::string ReduitNomLocale(std::string_view nom)
{
    // With neither mark present, find_first_of gives npos and substr keeps the whole name.
    std::size_t const fin = nom.find_first_of(".@");
    std::string reduit(nom.substr(0, fin));
    for (char &c : reduit) {
        if (c == '-')
            c = '_';
    }
    // Tested after the cut, so "C.UTF-8" also counts as naming no language.
    if (reduit == "C" || reduit == "POSIX")
        return std::string();
    return reduit;
}

} // namespace

DLocale::DLocale(eLocalePreferences p)
{
    switch (p) {
    case kPrefSelonSysteme: *this = LocaleInterfaceSelonLocaleSysteme(); break;
    case kPrefFrancaisCanada: *this = DLocale(kFrancaisCanada); break;
    case kPrefAnglaisCanada: *this = DLocale(kAnglaisCanada); break;
    case kPrefAnglaisEtatsUnis: *this = DLocale(kAnglaisEtatsUnis); break;
    // No preference, or a number outside the list, keeps the member defaults: no language, no
    // country, locale 0.
    default: break;
    }
}

DLocale::DLocale(UniChaine const &nom)
{
    std::u16string_view const texte = nom.Texte();
    std::size_t const souligne = texte.find(u'_');
    // Exactly one underscore is required. "fr" and "fr_CA_x" both leave the object in its default,
    // invalid state.
    if (souligne == std::u16string_view::npos || texte.find(u'_', souligne + 1) != std::u16string_view::npos)
        return;
    langue = NomLangue::LanguePourCodeISO(Texte(texte.substr(0, souligne)));
    std::u16string_view const codePays = texte.substr(souligne + 1);
    // Another country leaves pays at kPaysAucun: "fr_FR" keeps the language French, but EstValide
    // is false and the locale number stays 0.
    if (codePays == u"CA")
        pays = kCanada;
    else if (codePays == u"US")
        pays = kEtatsUnis;
    // Only these three pairs have a locale number. "fr_US" is valid, with language and country
    // set, yet its number remains kAucune.
    if (langue == eLangue::Francais && pays == kCanada)
        locale = kFrancaisCanada;
    else if (langue == eLangue::Anglais && pays == kCanada)
        locale = kAnglaisCanada;
    else if (langue == eLangue::Anglais && pays == kEtatsUnis)
        locale = kAnglaisEtatsUnis;
}

UniChaine DLocale::DonneChaineFormatISO() const
{
    if (!EstValide())
        return UniChaine();
    UniChaine iso = NomLangue::CodeISO(langue);
    iso.AjouteFin(u'_');
    switch (pays) {
    case kCanada: iso += Texte(u"CA"); break;
    case kEtatsUnis: iso += Texte(u"US"); break;
    case kPaysAutre: iso += Texte(u"?"); break;
    default: break;
    }
    return iso;
}

// Works from the language without asking for a valid locale, so even a default-constructed DLocale
// gives "fr". English with a country other than Canada gives plain "en".
UniChaine DLocale::DonneChaineFormatISOPourXML() const
{
    switch (langue) {
    case eLangue::Invalide:
    case eLangue::Francais:
    case eLangue::Autre: return Texte(u"fr");
    case eLangue::Anglais: return Texte(pays == kCanada ? u"en_CA" : u"en");
    default: return UniChaine();
    }
}

eLangueAffichage DLocale::LangueAffichageSelonDLocaleAffichage(eLocalePreferences p)
{
    switch (p) {
    case kPrefSelonSysteme: return eLangueAffichage::SelonSysteme;
    case kPrefFrancaisCanada: return eLangueAffichage::Francais;
    case kPrefAnglaisCanada:
    case kPrefAnglaisEtatsUnis: return eLangueAffichage::Anglais;
    default: return eLangueAffichage::Aucune;
    }
}

UniChaine DLocale::NomLocaleInterfaceSysteme()
{
    // The message locale, in the order in which gettext itself consults the
    // environment; LANGUAGE may list several languages, the first one counts.
    for (char const *variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        char const *valeur = std::getenv(variable);
        if (valeur == nullptr || *valeur == '\0')
            continue;
        std::string_view v(valeur);
        // For a list such as "fr_CA:en" this keeps "fr_CA"; without a colon the value stays whole.
        v = v.substr(0, v.find(':'));
        std::string const reduit = ReduitNomLocale(v);
        // A value that reduces to nothing, such as "C", does not end the search: the next variable
        // is tried.
        if (!reduit.empty())
            return UniChaine(reduit, UniChaine::kCodageUTF8);
    }
    return UniChaine();
}

UniChaine DLocale::CodePaysSysteme()
{
    UniChaine const nom = NomLocaleInterfaceSysteme();
    std::u16string_view const texte = nom.Texte();
    std::size_t const souligne = texte.find(u'_');
    if (souligne == std::u16string_view::npos)
        return UniChaine();
    // Takes everything after the first underscore, so "fr_CA" gives "CA".
    return Texte(texte.substr(souligne + 1));
}

DLocale DLocale::LocaleInterfaceSelonNom(UniChaine const &nomSysteme)
{
    std::u16string nom = nomSysteme.Texte();
    for (char16_t &c : nom) {
        if (c == u'-')
            c = u'_';
    }
    std::u16string_view const v(nom);
    // Must come before the "en_" test, which would otherwise turn "en_US" into Canadian English.
    // The country decides for languages other than French: "es_US" gives American English, while
    // "fr_US" falls through to Canadian French.
    if (v.ends_with(u"_US") && !v.starts_with(u"fr"))
        return DLocale(kAnglaisEtatsUnis);
    if (v.starts_with(u"en_"))
        return DLocale(kAnglaisCanada);
    // Also the answer for an empty name, for "en" without a country and for other languages
    // outside the United States.
    return DLocale(kFrancaisCanada);
}

DLocale DLocale::LocaleInterfaceSelonLocaleSysteme()
{
    return LocaleInterfaceSelonNom(NomLocaleInterfaceSysteme());
}

DLocale::eLocalePreferences DLocale::LocalePreferencesSelonPays(eLangue langue, UniChaine const &codePays)
{
    if (langue == eLangue::Francais)
        return kPrefFrancaisCanada;
    // Every language but French gets an English preference, the invalid one included. The country
    // must be exactly "US"; an empty or different code gives Canadian English.
    return codePays.Texte() == u"US" ? kPrefAnglaisEtatsUnis : kPrefAnglaisCanada;
}

DLocale::eLocalePreferences DLocale::LocalePreferencesSelonPaysSysteme(eLangue langue)
{
    // French does not depend on the country, so the environment is not read for it.
    if (langue == eLangue::Francais)
        return kPrefFrancaisCanada;
    return LocalePreferencesSelonPays(langue, CodePaysSysteme());
}

UniChaine const &NomLangue::CodeISO(eLangue langue)
{
    switch (langue) {
    case eLangue::Francais: return nbk::constantes::kCodeISOFr;
    case eLangue::Anglais: return nbk::constantes::kCodeISOEn;
    case eLangue::Autre: return nbk::constantes::kCodeISOInconnu;
    // The result is a reference, so even "no language" must be answered with a lasting constant
    // rather than a temporary.
    default: return kUniChaineNulle;
    }
}

UniChaine const &NomLangue::CodeISOMaj(eLangue langue)
{
    switch (langue) {
    case eLangue::Francais: return nbk::constantes::kCodeISOMajFR;
    case eLangue::Anglais: return nbk::constantes::kCodeISOMajEN;
    case eLangue::Autre: return nbk::constantes::kCodeISOInconnu;
    default: return kUniChaineNulle;
    }
}

namespace {

constexpr char kDomaineNoyau[] = "Noyau";

// Picks the name to localise by language; a value outside the list gives an empty
// ChaineLocalisable.
ChaineLocalisable NomLocalisable(eLangue langue, char const *francais, char const *anglais, char const *autre)
{
    switch (langue) {
    case eLangue::Francais: return ChaineLocalisable(francais, "", kDomaineNoyau);
    case eLangue::Anglais: return ChaineLocalisable(anglais, "", kDomaineNoyau);
    case eLangue::Autre: return ChaineLocalisable(autre, "", kDomaineNoyau);
    default: return ChaineLocalisable();
    }
}

} // namespace

ChaineLocalisable NomLangue::ChaineLongue(eLangue langue)
{
    // The literal is split after the UTF-8 bytes of "ç" because a hexadecimal escape takes as many
    // digits as follow: joined, the "a" of "ais" would become part of the escape. The upper-case
    // form needs the same split before its "A".
    return NomLocalisable(langue, "fran\xC3\xA7" "ais", "anglais", "autre");
}

ChaineLocalisable NomLangue::ChaineLongueMaj(eLangue langue)
{
    return NomLocalisable(langue, "Fran\xC3\xA7" "ais", "Anglais", "Autre");
}

ChaineLocalisable NomLangue::ChaineLongueToutMaj(eLangue langue)
{
    return NomLocalisable(langue, "FRAN\xC3\x87" "AIS", "ANGLAIS", "AUTRE");
}

UniChaine NomLangue::NomEnum(eLangue langue)
{
    switch (langue) {
    case eLangue::Invalide: return Texte(u"eLangue::Invalide");
    case eLangue::Francais: return Texte(u"eLangue::Francais");
    case eLangue::Anglais: return Texte(u"eLangue::Anglais");
    case eLangue::Autre: return Texte(u"eLangue::Autre");
    default: return UniChaine();
    }
}

// Accepts a bare language code only: "FR" gives French, but "fr_CA" gives Invalide because its
// length is not 2.
eLangue NomLangue::LanguePourCodeISO(UniChaine const &code)
{
    std::u16string_view const v = code.Texte();
    if (EstLangue(v, u'f', u'r'))
        return eLangue::Francais;
    if (EstLangue(v, u'e', u'n'))
        return eLangue::Anglais;
    if (v == u"?")
        return eLangue::Autre;
    return eLangue::Invalide;
}

std::ostream &operator<<(std::ostream &flux, eLangue langue)
{
    // Plain digits: a number that names a language takes no grouping from the
    // stream's locale.
    char chiffres[16];
    // The longest 32-bit value, "-2147483648", takes 11 characters, so the conversion always fits
    // and its error code need not be looked at. No terminator is written, hence the explicit
    // length below.
    auto const fin = std::to_chars(chiffres, chiffres + sizeof chiffres, static_cast<int32_t>(langue)).ptr;
    return flux.write(chiffres, fin - chiffres);
}
