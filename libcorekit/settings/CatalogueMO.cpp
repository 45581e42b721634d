#include "libcorekit/settings/CatalogueMO.h"

#include <algorithm>
#include <climits>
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

// The plural rule of a catalogue, checked before the message reader compiles
// and evaluates it. The reader parses the rule recursively and evaluates it in
// int, with no check of its own: a deep rule would exhaust its stack, and a
// rule that overflows or divides by zero (INT_MIN / -1 included) would be
// undefined or raise a signal at the first plural look-up. The grammar is C's
// (conditional, ||, &&, ==, !=, <, >, <=, >=, +, -, *, /, %, !, parentheses,
// n and decimal numbers), and each value is followed as the interval of all it
// can take for the counts the look-ups pass (0 to kCompteMax): a rule is
// accepted only when no operation can overflow int or divide by zero.
class AnalyseurPluriel {
public:
    explicit AnalyseurPluriel(std::string_view texte) : texte(texte) {}

    bool Valide()
    {
        if (texte.size() > kLongueurMax)
            return false;
        Intervalle v;
        if (!Conditionnelle(v, 0))
            return false;
        Blancs();
        return position == texte.size();
    }

private:
    static constexpr int64_t kIntMin = INT32_MIN, kIntMax = INT32_MAX;
    static constexpr std::size_t kLongueurMax = 1024;
    // Of the expression tree, which the reader evaluates recursively.
    static constexpr int kProfondeurMax = 64;
    // Of the parse: every parenthesis takes several levels, in the reader too.
    static constexpr int kNiveauMax = 400;

    struct Intervalle {
        int64_t bas = 0, haut = 0;
        int profondeur = 1; // of the expression tree, as the reader evaluates it
    };

    static bool DansInt(int64_t v) { return v >= kIntMin && v <= kIntMax; }

    void Blancs()
    {
        while (position < texte.size() && (texte[position] == ' ' || texte[position] == '\t' ||
                                           texte[position] == '\r' || texte[position] == '\n'))
            ++position;
    }

    bool Lis(std::string_view jeton)
    {
        Blancs();
        if (texte.substr(position, jeton.size()) != jeton)
            return false;
        position += jeton.size();
        return true;
    }

    // A binary operation on two intervals; false when it may overflow int or divide by zero.
    static bool Opere(char op, Intervalle const &a, Intervalle const &b, Intervalle &r)
    {
        r.profondeur = std::max(a.profondeur, b.profondeur) + 1;
        if (r.profondeur > kProfondeurMax)
            return false;
        switch (op) {
        case '+':
            r.bas = a.bas + b.bas;
            r.haut = a.haut + b.haut;
            break;
        case '-':
            r.bas = a.bas - b.haut;
            r.haut = a.haut - b.bas;
            break;
        case '*': {
            int64_t const p[4] = {a.bas * b.bas, a.bas * b.haut, a.haut * b.bas, a.haut * b.haut};
            r.bas = *std::min_element(p, p + 4);
            r.haut = *std::max_element(p, p + 4);
            break;
        }
        case '/':
        case '%': {
            if (b.bas <= 0 && b.haut >= 0)
                return false;
            // INT_MIN / -1 and INT_MIN % -1 trap.
            if (a.bas == kIntMin && b.bas <= -1 && b.haut >= -1)
                return false;
            if (op == '/') {
                int64_t const p[4] = {a.bas / b.bas, a.bas / b.haut, a.haut / b.bas, a.haut / b.haut};
                r.bas = *std::min_element(p, p + 4);
                r.haut = *std::max_element(p, p + 4);
            } else {
                int64_t const m = std::max(b.bas < 0 ? -b.bas : b.bas, b.haut < 0 ? -b.haut : b.haut) - 1;
                r.bas = a.bas < 0 ? std::max(a.bas, -m) : 0;
                r.haut = a.haut > 0 ? std::min(a.haut, m) : 0;
            }
            break;
        }
        default: // comparisons and logical operators give 0 or 1
            r.bas = 0;
            r.haut = 1;
            break;
        }
        return DansInt(r.bas) && DansInt(r.haut);
    }

    bool Conditionnelle(Intervalle &v, int niveau)
    {
        if (niveau > kNiveauMax || !Binaire(v, 0, niveau + 1))
            return false;
        if (!Lis("?"))
            return true;
        Intervalle oui, non;
        if (!Conditionnelle(oui, niveau + 1) || !Lis(":") || !Conditionnelle(non, niveau + 1))
            return false;
        v.bas = std::min(oui.bas, non.bas);
        v.haut = std::max(oui.haut, non.haut);
        v.profondeur = std::max({v.profondeur, oui.profondeur, non.profondeur}) + 1;
        return v.profondeur <= kProfondeurMax;
    }

    // Binary operators by precedence, loosest first; each level is left-associative.
    bool Binaire(Intervalle &v, int rang, int niveau)
    {
        static constexpr std::string_view kRangs[][4] = {
            {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};
        constexpr int kNbRangs = 6;
        if (niveau > kNiveauMax)
            return false;
        if (rang == kNbRangs)
            return Unaire(v, niveau + 1);
        if (!Binaire(v, rang + 1, niveau + 1))
            return false;
        for (;;) {
            std::string_view op;
            for (std::string_view candidat : kRangs[rang]) {
                if (candidat.empty())
                    break;
                // "<=" is tried before "<".
                if (Lis(candidat)) {
                    op = candidat;
                    break;
                }
            }
            if (op.empty())
                return true;
            Intervalle droite;
            if (!Binaire(droite, rang + 1, niveau + 1))
                return false;
            char const code = op.size() == 1 && rang >= 4 ? op[0] : 'c';
            Intervalle r;
            if (!Opere(code, v, droite, r))
                return false;
            v = r;
        }
    }

    bool Unaire(Intervalle &v, int niveau)
    {
        if (niveau > kNiveauMax)
            return false;
        Blancs();
        if (position < texte.size() && texte[position] == '!' &&
            (position + 1 >= texte.size() || texte[position + 1] != '=')) {
            ++position;
            if (!Unaire(v, niveau + 1))
                return false;
            v.bas = 0;
            v.haut = 1;
            return ++v.profondeur <= kProfondeurMax;
        }
        if (Lis("-")) {
            if (!Unaire(v, niveau + 1))
                return false;
            int64_t const bas = -v.haut;
            v.haut = -v.bas;
            v.bas = bas;
            return DansInt(v.bas) && DansInt(v.haut) && ++v.profondeur <= kProfondeurMax;
        }
        if (Lis("(")) {
            if (!Conditionnelle(v, niveau + 1))
                return false;
            return Lis(")");
        }
        if (Lis("n")) {
            v = {0, kCompteMax, 1};
            return true;
        }
        Blancs();
        std::size_t const debut = position;
        int64_t valeur = 0;
        while (position < texte.size() && texte[position] >= '0' && texte[position] <= '9') {
            valeur = valeur * 10 + (texte[position] - '0');
            if (valeur > kIntMax)
                return false;
            ++position;
        }
        if (position == debut)
            return false;
        v = {valeur, valeur, 1};
        return true;
    }

    std::string_view texte;
    std::size_t position = 0;
};

// The header is the translation of the first entry, read as a C string; the
// reader takes its rule after the first "plural=" up to the end of the line or
// a semicolon.
bool ReglePlurielDeLEnteteValide(std::string_view entete)
{
    entete = entete.substr(0, entete.find('\0'));
    std::size_t const cle = entete.find("plural=");
    if (cle == std::string_view::npos)
        return true;
    std::string_view regle = entete.substr(cle + 7);
    regle = regle.substr(0, regle.find_first_of("\r\n;"));
    return regle.empty() || ReglePlurielValide(regle);
}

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
    // The reader takes the first entry as the header, without checking that
    // there is one.
    if (n == 0 || !l.TableValide(originaux, n) || !l.TableValide(traductions, n))
        return false;
    if (!ReglePlurielDeLEnteteValide(octets.substr(l.Mot(traductions + 4), l.Mot(traductions) + 1)))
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
    bool demande = false;
    try {
        auto *facette = CreeLecteurSurOctets(octets, &demande);
        if (facette == nullptr)
            return false;
        // The locale owns the facet from here on.
        std::locale const proprietaire(std::locale::classic(), facette);
        (void)proprietaire;
    } catch (...) {
        return false;
    }
    return demande;
}

} // namespace

boost::locale::message_format<char> *CreeLecteurSurOctets(std::string_view octets, bool *demande)
{
    boost::locale::gnu_gettext::messages_info info;
    info.language = "xx";
    info.encoding = "UTF-8";
    info.paths.push_back(std::string());
    boost::locale::gnu_gettext::messages_info::domain d;
    d.name = "essai";
    d.encoding = "UTF-8";
    info.domains.push_back(d);
    // The reader copies what the callback returns while it is being built.
    std::vector<char> const copie(octets.begin(), octets.end());
    info.callback = [&](std::string const &, std::string const &) {
        if (demande)
            *demande = true;
        return copie;
    };
    return boost::locale::gnu_gettext::create_messages_facet<char>(info);
}

bool ReglePlurielValide(std::string_view regle)
{
    return AnalyseurPluriel(regle).Valide();
}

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
