#include "libcorekit/settings/CatalogueMO.h"

#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>

#include <QFile>
#include <QString>

#include <boost/locale/gnu_gettext.hpp>
#include <boost/locale/message.hpp>

namespace catalogues_mo {

namespace {

constexpr uint32_t kMagique = 0x950412deu;
constexpr uint32_t kMagiqueInverse = 0xde120495u;
constexpr std::size_t kTailleEntete = 28;

class Lecteur {
public:
    Lecteur(std::string_view o, bool inverse) : octets(o), inverse(inverse) {}

    // The 32-bit word at a position already known to lie inside the bytes.
    uint32_t Mot(uint64_t position) const
    {
        uint32_t v;
        std::memcpy(&v, octets.data() + position, 4);
        if (inverse)
            v = (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
        return v;
    }

    bool Contient(uint64_t debut, uint64_t taille) const
    {
        return debut <= octets.size() && taille <= octets.size() - debut;
    }

    // A table of n (length, offset) pairs whose strings all lie inside the bytes,
    // each followed by its zero.
    bool TableValide(uint64_t debut, uint64_t n) const
    {
        if (!Contient(debut, n * 8))
            return false;
        for (uint64_t i = 0; i < n; ++i) {
            uint64_t const longueur = Mot(debut + i * 8);
            uint64_t const decalage = Mot(debut + i * 8 + 4);
            if (!Contient(decalage, longueur + 1) || octets[decalage + longueur] != '\0')
                return false;
        }
        return true;
    }

private:
    std::string_view octets;
    bool inverse;
};

bool StructureValide(std::string_view octets)
{
    if (octets.size() < kTailleEntete)
        return false;
    uint32_t magique;
    std::memcpy(&magique, octets.data(), 4);
    if (magique != kMagique && magique != kMagiqueInverse)
        return false;
    Lecteur const l(octets, magique == kMagiqueInverse);
    if ((l.Mot(4) >> 16) > 1)
        return false;
    uint64_t const n = l.Mot(8);
    uint64_t const originaux = l.Mot(12);
    uint64_t const traductions = l.Mot(16);
    uint64_t const tailleHachage = l.Mot(20);
    uint64_t const hachage = l.Mot(24);
    if (!l.TableValide(originaux, n) || !l.TableValide(traductions, n))
        return false;
    if (tailleHachage == 0)
        return true;
    // The reader steps through the hash table by 1 + h % (size - 2).
    if (tailleHachage < 3 || !l.Contient(hachage, tailleHachage * 4))
        return false;
    for (uint64_t i = 0; i < tailleHachage; ++i) {
        if (l.Mot(hachage + i * 4) > n)
            return false;
    }
    return true;
}

// Loads the bytes once into a message reader on their own, so that a header the
// reader rejects (an unknown character set, a broken plural rule) refuses the
// catalogue here instead of failing the whole context later.
bool LecteurAccepte(std::string_view octets)
{
    boost::locale::gnu_gettext::messages_info info;
    info.language = "xx";
    info.encoding = "UTF-8";
    info.paths.push_back(std::string());
    boost::locale::gnu_gettext::messages_info::domain d;
    d.name = "essai";
    d.encoding = "UTF-8";
    info.domains.push_back(d);
    std::vector<char> const copie(octets.begin(), octets.end());
    bool demande = false;
    info.callback = [&](std::string const &, std::string const &) {
        demande = true;
        return copie;
    };
    try {
        auto *facette = boost::locale::gnu_gettext::create_messages_facet<char>(info);
        if (facette == nullptr)
            return false;
        // The locale owns the facet from here on.
        std::locale const proprietaire(std::locale::classic(), facette);
        (void)proprietaire;
    } catch (std::exception const &) {
        return false;
    }
    return demande;
}

} // namespace

bool EstValide(std::string_view octets)
{
    return StructureValide(octets) && LecteurAccepte(octets);
}

std::vector<char> LisFichier(std::string const &chemin)
{
    QFile fichier(QString::fromUtf8(chemin.data(), static_cast<qsizetype>(chemin.size())));
    if (!fichier.exists() || !fichier.open(QIODevice::ReadOnly))
        return {};
    QByteArray const tout = fichier.readAll();
    fichier.close();
    return std::vector<char>(tout.begin(), tout.end());
}

namespace {

std::vector<char> LisCatalogue(std::string const &chemin)
{
    std::vector<char> octets = LisFichier(chemin);
    if (octets.empty() || !EstValide(std::string_view(octets.data(), octets.size())))
        return {};
    return octets;
}

std::vector<std::string> Composants(std::string const &chemin)
{
    std::vector<std::string> parties;
    std::size_t debut = 0;
    while (debut <= chemin.size()) {
        std::size_t fin = chemin.find('/', debut);
        if (fin == std::string::npos)
            fin = chemin.size();
        if (fin > debut)
            parties.push_back(chemin.substr(debut, fin - debut));
        debut = fin + 1;
    }
    return parties;
}

} // namespace

std::vector<char> ChargeDepuisChemins(std::vector<std::pair<std::string, std::string>> const &domaines,
                                      std::string const &nomDemande)
{
    std::size_t const barre = nomDemande.rfind('/');
    std::string domaine = barre == std::string::npos ? nomDemande : nomDemande.substr(barre + 1);
    if (std::size_t const point = domaine.rfind('.'); point != std::string::npos)
        domaine.erase(point);

    std::string const *base = nullptr;
    for (auto const &[nom, chemin] : domaines) {
        if (nom == domaine) {
            base = &chemin;
            break;
        }
    }
    if (base == nullptr)
        return {};

    std::vector<std::string> const parties = Composants(nomDemande);
    if (parties.size() <= 2)
        return {};
    std::string const &dossierLangue = parties.front();

    if (domaine == "LingL")
        return LisCatalogue(*base + dossierLangue + ".mo");

    std::string dossierMaj = dossierLangue;
    if (!dossierMaj.empty() && dossierMaj[0] >= 'a' && dossierMaj[0] <= 'z')
        dossierMaj[0] = static_cast<char>(dossierMaj[0] - 'a' + 'A');
    std::string const premier = *base + dossierMaj + ".mo";
    if (std::vector<char> octets = LisCatalogue(premier); !octets.empty())
        return octets;

    std::size_t const coupe = premier.rfind('/');
    std::string const second =
        (coupe == std::string::npos ? std::string() : premier.substr(0, coupe + 1)) + dossierLangue + ".mo";
    return LisCatalogue(second);
}

std::vector<char> ChargeFichier(std::string const &nomDemande)
{
    return LisCatalogue(nomDemande);
}

} // namespace catalogues_mo
