// Versions of the text-agent interface: reading, comparing, intersecting ranges.

#include "libappcore/connector/RoutinesVersions.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "libcorekit/lexicon/Jetoniseur.h"

namespace {

std::vector<UniChaine> Parties(UniChaine const &version)
{
    return UniChaineJetonise(version, u'.', false, false);
}

UniChaine DepuisEntier(int32_t n)
{
    std::string const texte = std::to_string(n);
    return UniChaine(texte, UniChaine::kCodageUTF8);
}

bool EstBlanc(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

// Whether the part reads as a number: blanks, a sign, then at least one digit.
bool ADesChiffres(UniChaine const &partie)
{
    std::u16string const &t = partie.Texte();
    std::size_t i = 0;
    while (i < t.size() && EstBlanc(t[i]))
        ++i;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    return i < t.size() && t[i] >= u'0' && t[i] <= u'9';
}

} // namespace

namespace RoutinesGestionVersions {

UniChaine DonneVersionCh(uint32_t edition, uint32_t miseAJour)
{
    // Written as signed numbers, as the peers write them: an absent update (-1)
    // passed through the unsigned argument comes back as "-1".
    UniChaine v = DepuisEntier(static_cast<int32_t>(edition));
    v.AjouteFin(u'.');
    v.AjouteFin(DepuisEntier(static_cast<int32_t>(miseAJour)));
    return v;
}

uint32_t DonneVersionEdition(UniChaine version)
{
    std::vector<UniChaine> const parties = Parties(version);
    return parties.empty() ? 0u : static_cast<uint32_t>(parties[0].DonneEntier());
}

int32_t DonneVersionMiseAjour(UniChaine version)
{
    std::vector<UniChaine> const parties = Parties(version);
    return parties.size() < 2 ? -1 : parties[1].DonneEntier();
}

bool EstVersionLisible(UniChaine const &version)
{
    std::vector<UniChaine> const parties = Parties(version);
    return !parties.empty() && ADesChiffres(parties[0]) && parties[0].DonneEntier() >= 0;
}

bool EstCompatible(UniChaine a, UniChaine b)
{
    return DonneVersionEdition(a) == DonneVersionEdition(b);
}

bool EstVersionMajeurePlusRecent(UniChaine a, UniChaine b)
{
    return DonneVersionEdition(b) > DonneVersionEdition(a);
}

bool EstVersionMajeurePlusRecentOuEgale(UniChaine a, UniChaine b)
{
    return DonneVersionEdition(b) >= DonneVersionEdition(a);
}

bool EstVersionPlusRecent(UniChaine a, UniChaine b)
{
    uint32_t const ea = DonneVersionEdition(a);
    uint32_t const eb = DonneVersionEdition(b);
    if (eb != ea)
        return eb > ea;
    // An absent update (-1) counts as 0; other updates compare as read.
    auto const miseAJour = [](UniChaine const &v) {
        int32_t const m = DonneVersionMiseAjour(v);
        return m == -1 ? 0 : m;
    };
    return miseAJour(b) > miseAJour(a);
}

bool EstVersionPlusRecentOuEgale(UniChaine a, UniChaine b)
{
    uint32_t const ea = DonneVersionEdition(a);
    uint32_t const eb = DonneVersionEdition(b);
    if (eb != ea)
        return eb > ea;
    int32_t const ub = DonneVersionMiseAjour(b);
    if (ub == -1)
        return true;
    int32_t const ua = DonneVersionMiseAjour(a);
    if (ua == -1)
        return false;
    return ub >= ua;
}

UniChaine DonnneVersionMinPourEdition(UniChaine min, UniChaine max, uint32_t edition)
{
    uint32_t const emin = DonneVersionEdition(min);
    if (edition < emin || edition > DonneVersionEdition(max))
        return UniChaine();
    if (edition == emin)
        return DonneVersionCh(edition, static_cast<uint32_t>(DonneVersionMiseAjour(min)));
    return DonneVersionCh(edition, 0);
}

UniChaine DonnneVersionMaxPourEdition(UniChaine min, UniChaine max, uint32_t edition)
{
    uint32_t const emax = DonneVersionEdition(max);
    if (edition < DonneVersionEdition(min) || edition > emax)
        return UniChaine();
    if (edition == emax)
        return DonneVersionCh(edition, static_cast<uint32_t>(DonneVersionMiseAjour(max)));
    // The edition alone: every update of it.
    return DepuisEntier(static_cast<int32_t>(edition));
}

bool DonneVersionPrisEnCharge(UniChaine min1, UniChaine max1, UniChaine min2, UniChaine max2, UniChaine &minCommune,
                              UniChaine &maxCommune)
{
    minCommune = UniChaine();
    maxCommune = UniChaine();
    // A bound whose edition is negative would read as the newest of all editions.
    for (UniChaine const *borne : {&min1, &max1, &min2, &max2})
        if (!EstVersionLisible(*borne))
            return false;
    uint32_t const e1a = DonneVersionEdition(min1), e1b = DonneVersionEdition(max1);
    uint32_t const e2a = DonneVersionEdition(min2), e2b = DonneVersionEdition(max2);
    uint32_t const bas = std::max(std::min(e1a, e1b), std::min(e2a, e2b));
    uint32_t const haut = std::min(std::max(e1a, e1b), std::max(e2a, e2b));
    if (bas >= e1a && bas <= e1b && bas >= e2a && bas <= e2b)
        minCommune = DonneVersionCh(bas, 0);
    UniChaine const x1 = DonnneVersionMaxPourEdition(min1, max1, haut);
    UniChaine const x2 = DonnneVersionMaxPourEdition(min2, max2, haut);
    if (x1.EstVide() || x2.EstVide())
        return false;
    // The older of the two, an edition alone counting as newer than its updates.
    maxCommune = EstVersionPlusRecentOuEgale(x2, x1) ? x2 : x1;
    return true;
}

bool DonneSiVersionConnecteurEstAJour(UniChaine reference, UniChaine version, char16_t separateur)
{
    if (version.EstVide())
        return false;
    auto const nombres = [separateur](UniChaine const &v) {
        std::vector<UniChaine> const parties = UniChaineJetonise(v, separateur, true, false);
        std::array<int, 3> n{};
        for (std::size_t i = 0; i < n.size() && i < parties.size(); ++i)
            n[i] = parties[i].DonneEntier();
        return n;
    };
    return nombres(version) >= nombres(reference);
}

} // namespace RoutinesGestionVersions

namespace RoutinesAgentTexteur {

namespace {

UniChaine VersionMin()
{
    return UniChaine(u"1.0");
}

UniChaine VersionMax()
{
    return UniChaine(u"1.2");
}

} // namespace

UniChaine DonneVersionActuellementPriseEnCharge()
{
    return VersionMax();
}

UniChaine DonneVersionMaximalePriseEnChargeParAgentVorlink()
{
    return DonneVersionActuellementPriseEnCharge();
}

UniChaine DonneVersionMaximalePriseEnChargeParQuorvelBureau()
{
    return DonneVersionActuellementPriseEnCharge();
}

UniChaine DonneVersionMinimalePriseEnChargeParAgentVorlink()
{
    return VersionMin();
}

UniChaine DonneVersionMinimalePriseEnChargeParQuorvelBureau()
{
    return VersionMin();
}

bool EstCompatibleAvecAgentVorlink(UniChaine const &minPair, UniChaine const &maxPair, UniChaine &minCommune,
                                   UniChaine &maxCommune)
{
    return RoutinesGestionVersions::DonneVersionPrisEnCharge(minPair, maxPair, VersionMin(), VersionMax(), minCommune,
                                                             maxCommune);
}

bool EstCompatibleAvecQuorvelBureau(UniChaine const &minPair, UniChaine const &maxPair, UniChaine &minCommune,
                                    UniChaine &maxCommune)
{
    return EstCompatibleAvecAgentVorlink(minPair, maxPair, minCommune, maxCommune);
}

bool VersionPrendEnChargePrimitiveCorrigeAvecContexte(UniChaine versionPair)
{
    return RoutinesGestionVersions::EstVersionLisible(versionPair) &&
           RoutinesGestionVersions::EstVersionPlusRecentOuEgale(UniChaine(u"1.1"), versionPair);
}

bool VersionPrendEnChargePrimitiveDebuteCorrectionAutomatique(UniChaine versionPair)
{
    return RoutinesGestionVersions::EstVersionLisible(versionPair) &&
           RoutinesGestionVersions::EstVersionPlusRecentOuEgale(UniChaine(u"1.2"), versionPair);
}

} // namespace RoutinesAgentTexteur
