/*
 * Builds the error record, looks up its details and renders it as text for the traces. The details
 * are optional, and each value is one of three shapes, so a reader has to allow for a missing map,
 * a missing key and a value of another shape. DonneTexte walks the map in key order, taking each
 * name from DonneNomCle and each value from AjouteValeur.
 */
#include "Quorvel/cloud-sync/DErreur.h"

#include <charconv>
#include <mutex>
#include <string>

#include <QString>

DErreur::DErreur(std::string_view domaine, int64_t code) : domaine(domaine), code(code) {}

DErreur::DErreur(std::string_view domaine, int64_t code, std::optional<Details> details)
    : domaine(domaine), code(code), details(std::move(details))
{
}

std::optional<UniChaine> DErreur::DonneDetailTexte(eCleInfoErreur cle) const
{
    if (!details.has_value())
        return std::nullopt;
    auto const i = details->find(cle);
    if (i == details->end())
        return std::nullopt;
    // A list or a map under this key gives none, just as a missing key does.
    if (auto const *texte = std::get_if<UniChaine>(&i->second))
        return *texte;
    return std::nullopt;
}

char const *DErreur::DonneNomCle(eCleInfoErreur cle)
{
    // There is no default case, so a compiler that warns about switches can point out a key added
    // to the enum and not named here.
    switch (cle) {
    case eCleErreurSousJacente:
        return "erreurSousJacente";
    case eCleMessage:
        return "message";
    case eCleExplication:
        return "explication";
    case eCleHttpStatusCode:
        return "httpStatusCode";
    case eCleJsonErreur:
        return "jsonErreur";
    case eCleTtl:
        return "ttl";
    case eCleDoublons:
        return "doublons";
    }
    return "";
}

namespace {

// The list a, b gives "[ a b]" and the map a to b, c to d gives "{{a, b}{c, d}}". Nothing is
// quoted or escaped, so this is text to read, not to parse.
void AjouteValeur(QString &texte, ValeurInfoErreur const &valeur)
{
    if (auto const *simple = std::get_if<UniChaine>(&valeur)) {
        texte += QString(*simple);
    } else if (auto const *liste = std::get_if<std::vector<UniChaine>>(&valeur)) {
        texte += u'[';
        for (UniChaine const &element : *liste) {
            texte += u' ';
            texte += QString(element);
        }
        texte += u']';
    } else if (auto const *table = std::get_if<std::map<UniChaine, UniChaine>>(&valeur)) {
        texte += u'{';
        for (auto const &[cle, v] : *table) {
            texte += u'{';
            texte += QString(cle);
            texte += QStringLiteral(", ");
            texte += QString(v);
            texte += u'}';
        }
        texte += u'}';
    }
}

} // namespace

UniChaine DErreur::DonneTexte() const
{
    // The address tells apart the lines one record writes from another's.
    char adresse[2 + 2 * sizeof(void *) + 1] = "0x";
    // The end passed is one short of the array, which keeps room for the final zero.
    auto const fin = std::to_chars(adresse + 2, adresse + sizeof adresse - 1,
                                   reinterpret_cast<std::uintptr_t>(this), 16);
    *fin.ptr = '\0';
    // The longest code, -9223372036854775808, takes 20 characters. No zero is added: the length
    // comes from finCode.
    char chiffres[24];
    auto const finCode = std::to_chars(chiffres, chiffres + sizeof chiffres, code);

    QString texte = QStringLiteral("[DErreur ");
    texte += QLatin1StringView(adresse);
    texte += QStringLiteral("] {\"domaine\": ");
    texte += QString::fromUtf8(domaine.data(), static_cast<qsizetype>(domaine.size()));
    texte += QStringLiteral(", \"code\": ");
    texte += QLatin1StringView(chiffres, finCode.ptr - chiffres);
    if (details.has_value()) {
        for (auto const &[cle, valeur] : *details) {
            texte += QStringLiteral(", \"");
            texte += QLatin1StringView(DonneNomCle(cle));
            texte += QStringLiteral("\": ");
            AjouteValeur(texte, valeur);
        }
    }
    texte += u'}';
    return UniChaine(texte);
}

bool operator==(DErreur const &a, DErreur const &b)
{
    // A record without details differs from one whose map is empty.
    return a.domaine == b.domaine && a.code == b.code && a.details == b.details;
}

void DErreur::EnregistreTypesQt()
{
    static std::once_flag fait;
    // Threads that arrive during the first call wait until both types are registered.
    std::call_once(fait, [] {
        qRegisterMetaType<DErreur>("DErreur");
        qRegisterMetaType<std::optional<DErreur>>("std::optional<DErreur>");
    });
}
