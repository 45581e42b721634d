/*
 * Reads the two kinds of data a text source sends: its identification text, from which the
 * constructor takes the host window, and its JSON reply, which LisZonesDeTexte turns into zones.
 * The two treat bad input differently: an unusable window number becomes 0, while a malformed zone
 * throws a JSON type error. The other methods are mostly neutral defaults of the interface
 * classes.
 */
#include "Quorvel/application-core/InterfacesTexteur.h"

#include <algorithm>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "Quorvel/application-core/InfosInterfaceTexteur.h"
#include "libappcore/connector/CommandesJson.h"

namespace {

// The window identifier of an "Id" piece: its leading decimal digits between
// the quotes, 0 without any. A run of digits too long for 64 bits names no
// window: 0 too, rather than the digits read before the overflow, which would
// name another one.
uint64_t InterfTexteurLisIdFenetre(std::u16string const &morceau)
{
    // The value runs from the first "=" to the next one or to the end, then loses its first and
    // last characters, the quotes: Id="42" gives "42" with its quotes, then 42.
    std::size_t const egal = morceau.find(u'=');
    if (egal == std::u16string::npos)
        return 0;
    std::size_t const finValeur = morceau.find(u'=', egal + 1);
    std::u16string valeur = morceau.substr(egal + 1, finValeur == std::u16string::npos ? std::u16string::npos
                                                                                        : finValeur - egal - 1);
    if (valeur.size() < 2)
        return 0;
    valeur = valeur.substr(1, valeur.size() - 2);
    uint64_t resultat = 0;
    for (char16_t c : valeur) {
        if (c < u'0' || c > u'9')
            break;
        uint64_t const chiffre = static_cast<uint64_t>(c - u'0');
        // Tested before multiplying, since unsigned overflow would wrap silently. With resultat at
        // 1844674407370955161, a digit 5 still fits and gives the largest 64-bit value; a digit 6
        // lowers the bound by one and is refused.
        if (resultat > (std::numeric_limits<uint64_t>::max() - chiffre) / 10)
            return 0;
        resultat = resultat * 10 + chiffre;
    }
    return resultat;
}

// A selection position of the zone list: a number (or a boolean) within the
// signed 32-bit range; anything else refuses the reply as a wrong kind would.
int64_t InterfTexteurLisPosition(nlohmann::json const &element, char const *nom)
{
    // An absent position counts as 0, but one present as JSON null reaches the throw below.
    auto const membre = element.find(nom);
    if (membre == element.end())
        return 0;
    if (membre->is_boolean())
        return membre->get<bool>() ? 1 : 0;
    if (membre->is_number_integer()) {
        // Unsigned values are compared as unsigned: read as int64_t, a very large one would turn
        // negative and be judged on the wrong number.
        if (membre->is_number_unsigned()) {
            uint64_t const u = membre->get<uint64_t>();
            if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
                return static_cast<int64_t>(u);
        } else {
            int64_t const v = membre->get<int64_t>();
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
                return v;
        }
    } else if (membre->is_number_float()) {
        double const d = membre->get<double>();
        // The bounds are one unit wider and strict because the cast cuts towards zero:
        // 2147483647.9 is accepted and becomes 2147483647, while 2147483648.0 is refused. NaN
        // fails both comparisons and is refused too.
        if (d > static_cast<double>(std::numeric_limits<int32_t>::min()) - 1.0 &&
            d < static_cast<double>(std::numeric_limits<int32_t>::max()) + 1.0)
            return static_cast<int64_t>(d); // a fraction is cut off
    }
    throw nlohmann::json::type_error::create(302, std::string("position out of range or of the wrong kind: ") + nom,
                                             membre.operator->());
}

} // namespace

InterfaceTexteur::InterfaceTexteur(UniChaine const &identificationDonnee) : identification(identificationDonnee)
{
    std::u16string const texte(identification.Donnees(), static_cast<std::size_t>(identification.Longueur()));
    std::size_t debut = 0;
    // Splits on ";" and looks for Id=" anywhere in each piece, so when several pieces match, the
    // last one decides. The loop ends because debut passes the size after the final piece, which
    // may be empty.
    while (debut <= texte.size()) {
        std::size_t fin = texte.find(u';', debut);
        if (fin == std::u16string::npos)
            fin = texte.size();
        std::u16string const morceau = texte.substr(debut, fin - debut);
        if (morceau.find(u"Id=\"") != std::u16string::npos)
            fenetreHote = InterfTexteurLisIdFenetre(morceau);
        debut = fin + 1;
    }
}

InterfaceTexteur::~InterfaceTexteur() = default;

InterfaceAgentTexteur::InterfaceAgentTexteur(UniChaine const &identificationDonnee)
    : InterfaceTexteur(identificationDonnee)
{
}

InterfaceAgentTexteur::~InterfaceAgentTexteur() = default;

UniChaine InterfaceAgentTexteur::DonneTypeAgentChaine()
{
    // The array has no terminating zero, so the length must be passed with it.
    char16_t const marque[] = {7, 17};
    return UniChaine(marque, 2);
}

bool InterfaceAgentTexteur::EtablisLien(UniChaine const &, UniChaine const &, int) { return true; }

void InterfaceAgentTexteur::MetsInfos(InfosInterfaceTexteur const &nouvelles)
{
    // Replaces the former description with a copy, so the caller's object need not outlive the
    // call. The copy's partage still points to the same shared object.
    infos = std::make_unique<InfosInterfaceTexteur>(nouvelles);
}

// InterfaceTexteur is named here too because it is a virtual base: the most derived class
// constructs it, and the initialiser in InterfaceAgentTexteur is then skipped.
InterfaceQuorvelAgentTexteur::InterfaceQuorvelAgentTexteur(UniChaine const &identificationDonnee)
    : InterfaceTexteur(identificationDonnee), InterfaceAgentTexteur(identificationDonnee)
{
}

InterfaceQuorvelAgentTexteur::~InterfaceQuorvelAgentTexteur() = default;

void InterfaceQuorvelAgentTexteur::DonneZonesDeTexte(ListeZonesDeTexte &, ListeZonesDeTexte const &) {}

void InterfaceQuorvelAgentTexteur::RafraichisZonesDeTexte(ListeZonesDeTexte &zones)
{
    // The second list is empty: no earlier zones are passed on. With the default
    // DonneZonesDeTexte, zones stays as it was.
    DonneZonesDeTexte(zones, ListeZonesDeTexte());
}

InterfaceAgentCourrielleur::InterfaceAgentCourrielleur(UniChaine const &identificationDonnee)
    : InterfaceTexteur(identificationDonnee)
{
}

InterfaceAgentCourrielleur::~InterfaceAgentCourrielleur() = default;

InterfaceZoneDeTexte::~InterfaceZoneDeTexte() = default;

bool InterfaceZoneDeTexte::RemplaceDansCopie(int, int, UniChaine const &) { return false; }

InterfaceQuorvelZoneDeTexte::~InterfaceQuorvelZoneDeTexte() = default;

InfosZoneDeTexte::InfosZoneDeTexte(UniChaine identifiantDonne, TexteZone texteDonne, int32_t debut, int32_t fin)
    : identifiant(std::move(identifiantDonne)), texte(std::move(texteDonne)), debutSelection(debut),
      finSelection(fin)
{
}

InfosZoneDeTexte::~InfosZoneDeTexte() = default;

// Appends the zones of a reply to the caller's list, keeping those already there. A reply that is
// not an object throws, whereas a missing list, or one that is not an array, adds nothing and
// raises no error.
void LisZonesDeTexte(nlohmann::json const &reponse, std::vector<std::shared_ptr<InfosZoneDeTexte>> &zones)
{
    if (!reponse.is_object())
        throw nlohmann::json::type_error::create(306, "cannot use value() with a reply that is not an object",
                                                 &reponse);
    auto const liste = reponse.find("_dib100");
    if (liste == reponse.end() || !liste->is_array())
        return;
    // Zones are gathered apart and handed over after the last one is read, so a bad element in the
    // middle throws without leaving half a reply in the caller's list.
    std::vector<std::shared_ptr<InfosZoneDeTexte>> lues;
    lues.reserve(liste->size());
    for (nlohmann::json const &element : *liste) {
        if (!element.is_object())
            throw nlohmann::json::type_error::create(302, "a zone is not an object", &element);
        auto const id = element.find("_dib99");
        if (id == element.end() || !id->is_string())
            throw nlohmann::json::type_error::create(302, "a zone has no identifier", &element);
        UniChaine identifiant = DecodeChaineDeLaCommandeJson(id->get_ref<std::string const &>());
        TexteZone texte = TexteZone::DecodeDeJSON(element, true);
        int64_t debut = InterfTexteurLisPosition(element, "_dib31");
        int64_t fin = InterfTexteurLisPosition(element, "_dib32");
        int64_t const longueur = static_cast<int64_t>(texte.Longueur());
        // The start is limited first because it is the lower bound for the end, and std::clamp
        // needs a lower bound no greater than the upper. For a text of length 10, a selection from
        // 12 to 5 becomes 10 to 10, an empty one at the end. The results also fit the 32-bit casts
        // below.
        debut = std::clamp<int64_t>(debut, 0, longueur);
        fin = std::clamp<int64_t>(fin, debut, longueur);
        lues.push_back(std::make_shared<InfosZoneDeTexte>(std::move(identifiant), std::move(texte),
                                                          static_cast<int32_t>(debut), static_cast<int32_t>(fin)));
    }
    for (auto &zone : lues)
        zones.push_back(std::move(zone));
}

// The message and explanation go to the base exception; the type code is kept here for the
// handler.
ExceptionTraiteDetection::ExceptionTraiteDetection(UniChaine const &message, UniChaine const &explication,
                                                   int typeDonne)
    : nbk::exceptions::Exception(message, explication), type(typeDonne)
{
}

ExceptionTraiteDetection::~ExceptionTraiteDetection() = default;
