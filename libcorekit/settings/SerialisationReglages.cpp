// The stored forms of settings trees: property trees (and their JSON and XML
// texts) and preference stores.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include "libcorekit/markup/ProfondeurJSON.h"
#include "libcorekit/settings/ConteneurPrefs.h"
#include "libcorekit/settings/Reglage.h"
#include "libcorekit/settings/Reglages.h"
#include "libcorekit/strings/Base64.h"

namespace pt = boost::property_tree;

namespace {

// Texts read from outside may nest no deeper than this: the parsers recurse.
constexpr int kProfondeurMax = 512;
// The element name given to the items of lists in the XML form.
constexpr char kNomElementListe[] = "element";

UniChaine DepuisUTF8(std::string const &texte)
{
    return UniChaine(texte, UniChaine::kCodageUTF8);
}

pt::ptree::path_type Chemin(UniChaine const &cle)
{
    return pt::ptree::path_type(to_string(cle), '.');
}

// ---- numbers and booleans, whatever the process's locale ----

std::string_view SansEspaces(std::string_view s)
{
    constexpr std::string_view kEspaces = " \t\n\v\f\r";
    std::size_t debut = s.find_first_not_of(kEspaces);
    if (debut == std::string_view::npos)
        return {};
    std::size_t fin = s.find_last_not_of(kEspaces);
    return s.substr(debut, fin - debut + 1);
}

// A decimal integer with an optional sign, surrounding white space allowed.
bool LisEntier(std::string const &texte, int &resultat)
{
    std::string_view s = SansEspaces(texte);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    if (s.empty() || s.front() == '+')
        return false;
    int v = 0;
    auto [fin, erreur] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (erreur != std::errc() || fin != s.data() + s.size())
        return false;
    resultat = v;
    return true;
}

// "true", "false", or an integer 1 or 0.
bool LisBooleen(std::string const &texte, bool &resultat)
{
    std::string_view s = SansEspaces(texte);
    if (s == "true" || s == "false") {
        resultat = s == "true";
        return true;
    }
    int v = 0;
    if (!LisEntier(std::string(s), v) || (v != 0 && v != 1))
        return false;
    resultat = v == 1;
    return true;
}

std::string EcrisEntier(int v)
{
    char tampon[16];
    auto [fin, erreur] = std::to_chars(tampon, tampon + sizeof tampon, v);
    return std::string(tampon, fin);
}

std::string EcrisBooleen(bool v)
{
    return v ? "true" : "false";
}

std::optional<std::string> DonneeA(pt::ptree const &arbre, UniChaine const &cle)
{
    auto noeud = arbre.get_child_optional(Chemin(cle));
    if (!noeud)
        return std::nullopt;
    return noeud->data();
}

// ---- keys that are both a value and a prefix ----

// The JSON writer cannot give one object both a value and members, as a key that
// is a value and the prefix of other keys needs ("a" and "a.b"). Such a value
// travels as the member "." of its object, a name no key part can have since
// '.' separates the parts; every other tree is written as before.
constexpr char kMembreValeur[] = ".";

void RangeValeursDesPrefixes(pt::ptree &noeud)
{
    for (auto &enfant : noeud)
        RangeValeursDesPrefixes(enfant.second);
    if (!noeud.empty() && !noeud.data().empty()) {
        noeud.push_front(pt::ptree::value_type(kMembreValeur, pt::ptree(noeud.data())));
        noeud.data().clear();
    }
}

// The reverse, on a tree read from JSON (whose nesting is already capped).
void RetrouveValeursDesPrefixes(pt::ptree &noeud)
{
    for (auto it = noeud.begin(); it != noeud.end();) {
        if (it->first == kMembreValeur && it->second.empty()) {
            noeud.data() = it->second.data();
            it = noeud.erase(it);
        } else {
            RetrouveValeursDesPrefixes(it->second);
            ++it;
        }
    }
}

// ---- nesting of outside texts ----

[[noreturn]] void LanceJSONTropProfond()
{
    throw pt::json_parser_error("nesting deeper than 512 levels", std::string(), 0);
}

[[noreturn]] void LanceXMLTropProfond()
{
    throw pt::xml_parser_error("nesting deeper than 512 levels", std::string(), 0);
}

// The deepest nesting of arrays and objects outside strings. The reader stops at
// the first error, before which it agrees with this count, so a text that passes
// never makes it recurse deeper.
void VerifieProfondeurJSON(std::string const &texte)
{
    if (PositionJSONTropProfond(texte, kProfondeurMax) != std::string_view::npos)
        LanceJSONTropProfond();
}

// An upper bound of the element nesting the XML reader can reach: comments and
// character data are skipped as the reader skips them, other markup up to the
// first '>' (never further than the reader), start tags with their quoted values.
void VerifieProfondeurXML(std::string const &texte)
{
    int profondeur = 0;
    std::size_t n = texte.size();
    auto passeJusqua = [&](std::size_t i, std::string_view fin) {
        std::size_t p = texte.find(fin, i);
        return p == std::string::npos ? n : p + fin.size();
    };
    std::size_t i = 0;
    while (i < n) {
        if (texte[i] != '<') {
            ++i;
            continue;
        }
        std::string_view reste(texte.data() + i, n - i);
        if (reste.starts_with("<!--")) {
            i = passeJusqua(i + 4, "-->");
        } else if (reste.starts_with("<![CDATA[")) {
            i = passeJusqua(i + 9, "]]>");
        } else if (reste.starts_with("<!") || reste.starts_with("<?")) {
            i = passeJusqua(i + 2, ">");
        } else if (reste.starts_with("</")) {
            if (profondeur > 0)
                --profondeur;
            i = passeJusqua(i + 2, ">");
        } else {
            std::size_t j = i + 1;
            char guillemet = 0;
            for (; j < n; ++j) {
                char c = texte[j];
                if (guillemet) {
                    if (c == guillemet)
                        guillemet = 0;
                } else if (c == '"' || c == '\'') {
                    guillemet = c;
                } else if (c == '>') {
                    break;
                }
            }
            bool vide = j < n && texte[j - 1] == '/';
            if (!vide && ++profondeur > kProfondeurMax)
                LanceXMLTropProfond();
            i = j < n ? j + 1 : n;
        }
    }
}

// ---- element names of the XML form ----

bool EstHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool DebutNomXML(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (c >= 0xC0 && c <= 0xD6) ||
           (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
           (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
           (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool SuiteNomXML(char32_t c)
{
    return DebutNomXML(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

void AjouteUTF8(std::string &s, char32_t c)
{
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The code point at i (advanced past it); a byte that starts no well-formed
// sequence is returned alone, with the marker 0x80000000 added.
char32_t LisUTF8(std::string const &s, std::size_t &i)
{
    auto octet = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = octet(i);
    int suite = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (suite == 0) {
        ++i;
        return b;
    }
    if (suite > 0 && i + static_cast<std::size_t>(suite) < s.size()) {
        char32_t c = b & (0x3F >> suite);
        bool valide = true;
        for (int k = 1; k <= suite; ++k) {
            unsigned char o = octet(i + static_cast<std::size_t>(k));
            valide = valide && (o & 0xC0) == 0x80;
            c = (c << 6) | (o & 0x3F);
        }
        static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (valide && c >= kMinimum[suite] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF)) {
            i += static_cast<std::size_t>(suite) + 1;
            return c;
        }
    }
    ++i;
    return 0x80000000u | b;
}

void AjouteEchappement(std::string &s, char32_t c)
{
    char hex[16];
    int chiffres = c > 0xFFFF ? 8 : 4;
    std::snprintf(hex, sizeof hex, chiffres == 8 ? "%08X" : "%04X", static_cast<unsigned int>(c));
    s += "_x";
    s += hex;
    s += '_';
}

// A key part as an XML element name: a nameless node (a list item) is named
// "element"; every character that may not stand where it stands is written
// "_xHHHH_" ("_xHHHHHHHH_" beyond the first plane), and so is an underscore
// followed by "x", so that decoding gives the part back exactly.
std::string EncodeNomXML(std::string const &nom)
{
    if (nom.empty())
        return kNomElementListe;
    std::string resultat;
    std::size_t i = 0;
    bool premier = true;
    while (i < nom.size()) {
        std::size_t debut = i;
        char32_t c = LisUTF8(nom, i);
        bool ok = (c & 0x80000000u) == 0 && (premier ? DebutNomXML(c) : SuiteNomXML(c)) && c != ':';
        if (c == '_' && i < nom.size() && nom[i] == 'x')
            ok = false;
        if (ok)
            resultat.append(nom, debut, i - debut);
        else
            AjouteEchappement(resultat, c & 0x7FFFFFFFu);
        premier = false;
    }
    return resultat;
}

// The escape "_xHHHH_" or "_xHHHHHHHH_" at i, if there is one: its code point,
// with fin past it.
std::optional<char32_t> LisEchappement(std::string const &nom, std::size_t i, std::size_t &fin)
{
    if (nom.compare(i, 2, "_x") != 0)
        return std::nullopt;
    for (std::size_t chiffres : {std::size_t(4), std::size_t(8)}) {
        std::size_t f = i + 2 + chiffres;
        if (f >= nom.size() || nom[f] != '_')
            continue;
        bool hex = true;
        for (std::size_t k = i + 2; k < f; ++k)
            hex = hex && EstHex(nom[k]);
        if (!hex)
            continue;
        auto c = static_cast<char32_t>(std::stoul(nom.substr(i + 2, chiffres), nullptr, 16));
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            continue;
        fin = f + 1;
        return c;
    }
    return std::nullopt;
}

// The reverse of EncodeNomXML (list items keep their name, which no reader uses).
std::string DecodeNomXML(std::string const &nom)
{
    std::string resultat;
    std::size_t i = 0;
    while (i < nom.size()) {
        std::size_t fin = 0;
        if (auto c = LisEchappement(nom, i, fin)) {
            AjouteUTF8(resultat, *c);
            i = fin;
        } else {
            resultat += nom[i++];
        }
    }
    return resultat;
}

void EncodeNomsXML(pt::ptree const &source, pt::ptree &cible)
{
    cible.data() = source.data();
    for (auto const &[nom, enfant] : source) {
        pt::ptree &copie = cible.push_back(std::make_pair(EncodeNomXML(nom), pt::ptree()))->second;
        EncodeNomsXML(enfant, copie);
    }
}

// Decodes the names and drops what the reader adds beside the elements
// (attributes and comments, whose names begin with '<').
void DecodeNomsXML(pt::ptree const &source, pt::ptree &cible)
{
    cible.data() = source.data();
    for (auto const &[nom, enfant] : source) {
        if (!nom.empty() && nom.front() == '<')
            continue;
        pt::ptree &copie = cible.push_back(std::make_pair(DecodeNomXML(nom), pt::ptree()))->second;
        DecodeNomsXML(enfant, copie);
    }
}

bool AUneRacine(Reglage const *r)
{
    Reglage const *p = r->DonneParent();
    for (int i = 0; p && i < 100; ++i, p = p->DonneParent())
        if (p->DonneType() == kReglageRacine)
            return true;
    return false;
}

// The text texte() under the key of a setting of one value; nothing for a
// setting without a key.
template <typename Texte>
void EcrisSousCle(pt::ptree &arbre, UniChaine const &cle, Texte const &texte)
{
    if (!cle.EstVide())
        arbre.put(Chemin(cle), texte());
}

// Hands lis the text under the key, when the setting has a key and the tree a
// value there.
template <typename Lis>
void LisSousCle(pt::ptree const &arbre, UniChaine const &cle, Lis const &lis)
{
    if (cle.EstVide())
        return;
    if (auto donnee = DonneeA(arbre, cle))
        lis(*donnee);
}

bool FiltreSelectionne(Reglage const *r, eFiltreSerialisation filtre)
{
    bool verrouille = r->EstVerrouille();
    bool synchro = r->PeutSynchroniser();
    bool selonVerrou = (filtre & (verrouille ? kFiltreVerrouilles : kFiltreNonVerrouilles)) != 0;
    bool selonSynchro = (filtre & (synchro ? kFiltreSynchronisables : kFiltreNonSynchronisables)) != 0;
    return selonVerrou && selonSynchro;
}

} // namespace

// ---- nodes and property trees ----

void ReglageDeTypeBooleen::Serialise(pt::ptree &arbre) const
{
    EcrisSousCle(arbre, DonneCleBrute(), [&] { return EcrisBooleen(valeur); });
}

void ReglageDeTypeBooleen::Deserialise(pt::ptree const &arbre)
{
    ChangementValeur const changement;
    LisSousCle(arbre, DonneCleBrute(), [&](std::string const &donnee) {
        bool lu = valeur;
        LisBooleen(donnee, lu);
        valeur = lu;
    });
}

void ReglageDeTypeEntier::Serialise(pt::ptree &arbre) const
{
    EcrisSousCle(arbre, DonneCleBrute(), [&] { return EcrisEntier(valeur); });
}

void ReglageDeTypeEntier::Deserialise(pt::ptree const &arbre)
{
    ChangementValeur const changement;
    LisSousCle(arbre, DonneCleBrute(), [&](std::string const &donnee) {
        int lu = valeur;
        LisEntier(donnee, lu);
        valeur = lu;
    });
}

void ReglageDeTypeChaine::Serialise(pt::ptree &arbre) const
{
    EcrisSousCle(arbre, DonneCleBrute(), [&] { return to_string(ValeurChaine()); });
}

void ReglageDeTypeChaine::Deserialise(pt::ptree const &arbre)
{
    LisSousCle(arbre, DonneCleBrute(), [&](std::string const &donnee) { MetsValeur(DepuisUTF8(donnee)); });
}

void ReglageDeTypeBlob::Serialise(pt::ptree &arbre) const
{
    EcrisSousCle(arbre, DonneCleBrute(),
                 [&] { return nbk::Base64::EncodeOctets(valeur.PreteDonneesBrutes(), valeur.Taille()); });
}

void ReglageDeTypeBlob::Deserialise(pt::ptree const &arbre)
{
    if (DonneCleBrute().EstVide())
        return;
    valeur.Vide();
    std::string texte = DonneeA(arbre, DonneCleBrute()).value_or(std::string());
    std::string octets;
    // Text that is not Base64 leaves the buffer empty rather than half decoded.
    if (nbk::Base64::DecodeOctets(texte.data(), texte.size(), octets) && !octets.empty())
        valeur.Mets(octets.data(), octets.size());
}

void ReglageDeTypeListeDeChaines::Serialise(pt::ptree &arbre) const
{
    nbk::ListeT<UniChaine> const liste = ValeurListeDeChaines();
    if (DonneCleBrute().EstVide() || liste.EstVide())
        return;
    pt::ptree &noeud = arbre.put(Chemin(DonneCleBrute()), std::string());
    for (UniChaine const &texte : liste)
        noeud.push_back(std::make_pair(std::string(), pt::ptree(to_string(texte))));
}

void ReglageDeTypeListeDeChaines::Deserialise(pt::ptree const &arbre)
{
    if (DonneCleBrute().EstVide())
        return;
    nbk::ListeT<UniChaine> lue;
    if (auto noeud = arbre.get_child_optional(Chemin(DonneCleBrute())))
        for (auto const &enfant : *noeud)
            lue.Ajoute(DepuisUTF8(enfant.second.data()));
    std::lock_guard const l(*verrou);
    valeur = std::move(lue);
}

void ReglageDeTypeListeDeChainesEtBool::Serialise(pt::ptree &arbre) const
{
    Liste const liste = ValeurListeDeChainesEtBool();
    if (DonneCleBrute().EstVide() || liste.EstVide())
        return;
    pt::ptree &noeud = arbre.put(Chemin(DonneCleBrute()), std::string());
    for (auto const &element : liste) {
        pt::ptree item;
        item.push_back(std::make_pair(std::string("actif"), pt::ptree(EcrisBooleen(element.second))));
        item.push_back(std::make_pair(std::string("chaine"), pt::ptree(to_string(element.first))));
        noeud.push_back(std::make_pair(std::string(), std::move(item)));
    }
}

void ReglageDeTypeListeDeChainesEtBool::Deserialise(pt::ptree const &arbre)
{
    if (DonneCleBrute().EstVide())
        return;
    Liste lue;
    auto noeud = arbre.get_child_optional(Chemin(DonneCleBrute()));
    pt::ptree const vide;
    for (auto const &enfant : noeud ? *noeud : vide) {
        bool actif = false;
        if (auto a = enfant.second.get_child_optional(pt::ptree::path_type("actif", '.')))
            if (!LisBooleen(a->data(), actif))
                actif = false;
        UniChaine texte;
        if (auto c = enfant.second.get_child_optional(pt::ptree::path_type("chaine", '.')))
            texte = DepuisUTF8(c->data());
        lue.Ajoute(nbk::Paire<UniChaine, bool>(texte, actif));
    }
    std::lock_guard const l(*verrou);
    valeur = std::move(lue);
}

// ---- nodes and preference stores ----

void ReglageDeTypeBooleen::Serialise(ConteneurPrefs *conteneur) const
{
    UniChaine cle = CleConteneur(conteneur);
    if (!cle.EstVide())
        conteneur->MetsBooleen(cle, valeur);
}

void ReglageDeTypeBooleen::Deserialise(ConteneurPrefs *conteneur)
{
    ChangementValeur const changement;
    UniChaine cle = CleConteneur(conteneur);
    bool lu = valeur;
    if (cle.EstVide())
        return;
    if (conteneur->DonneBooleen(cle, lu)) {
        valeur = lu;
        return;
    }
    UniChaine ancienne = DonneAncienneCle(conteneur->DonneSeparateur());
    if (!ancienne.EstVide() && conteneur->DonneBooleen(ancienne, lu))
        valeur = PossedeOption(kOptionAncienneCleInverse) ? !lu : lu;
}

void ReglageDeTypeEntier::Serialise(ConteneurPrefs *conteneur) const
{
    UniChaine cle = CleConteneur(conteneur);
    if (!cle.EstVide())
        conteneur->MetsEntier(cle, valeur);
}

void ReglageDeTypeEntier::Deserialise(ConteneurPrefs *conteneur)
{
    ChangementValeur const changement;
    UniChaine cle = CleConteneur(conteneur);
    if (cle.EstVide())
        return;
    int lu = 0;
    bool trouve = conteneur->DonneEntier(cle, lu);
    if (!trouve) {
        UniChaine ancienne = DonneAncienneCle(conteneur->DonneSeparateur());
        trouve = !ancienne.EstVide() && conteneur->DonneEntier(ancienne, lu);
    }
    if (trouve && ValeurAcceptable(lu))
        valeur = lu;
}

bool ReglageDeTypeEntier::ValeurAcceptable(int v) const
{
    TypeReglage t = DonneType();
    int n = NbEnfants();
    auto entreBornes = [&] { return v >= EnfantALIndex(0)->ValeurEntier() && v <= EnfantALIndex(1)->ValeurEntier(); };
    if ((t == kReglageChoixBoutons || t == kReglageChoixListe) && n > 0)
        return TrouveValeurParmiEnfants(v);
    if (t == kReglageEntierEchelle)
        return PossedeOption(kOptionEntreBornes) && n == 2 ? entreBornes() : TrouveValeurParmiEnfants(v);
    if (t == kReglageEntierBornes) {
        if (n == 2)
            return entreBornes();
        if (n != 0) {
            std::cerr << "$$$$$$ ReglageDeTypeEntier::Deserialise :  nombre d'enfants invalide: " << n << std::endl;
            return false;
        }
    }
    return true;
}

namespace {

// A value written under the node's key in the container; nothing when the node
// has no key there.
template <typename T>
void EcritValeur(UniChaine const &cle, ConteneurPrefs *conteneur,
                 void (ConteneurPrefs::*mets)(UniChaine const &, T const &), T const &valeur)
{
    if (!cle.EstVide())
        (conteneur->*mets)(cle, valeur);
}

// A value read under the node's key, else under its former key, so that stores
// written before a key was renamed still give their value.
template <typename T>
void LisValeur(Reglage const &reglage, UniChaine const &cle, ConteneurPrefs *conteneur,
               bool (ConteneurPrefs::*donne)(UniChaine const &, T &), T &valeur)
{
    if (cle.EstVide() || (conteneur->*donne)(cle, valeur))
        return;
    UniChaine const ancienne = reglage.DonneAncienneCle(conteneur->DonneSeparateur());
    if (!ancienne.EstVide())
        (conteneur->*donne)(ancienne, valeur);
}

} // namespace

void ReglageDeTypeChaine::Serialise(ConteneurPrefs *conteneur) const
{
    EcritValeur(CleConteneur(conteneur), conteneur, &ConteneurPrefs::MetsChaine, ValeurChaine());
}

void ReglageDeTypeChaine::Deserialise(ConteneurPrefs *conteneur)
{
    UniChaine lue = ValeurChaine();
    LisValeur(*this, CleConteneur(conteneur), conteneur, &ConteneurPrefs::DonneChaine, lue);
    MetsValeur(std::move(lue));
}

void ReglageDeTypeBlob::Serialise(ConteneurPrefs *conteneur) const
{
    EcritValeur(CleConteneur(conteneur), conteneur, &ConteneurPrefs::MetsTampon, valeur);
}

void ReglageDeTypeBlob::Deserialise(ConteneurPrefs *conteneur)
{
    LisValeur(*this, CleConteneur(conteneur), conteneur, &ConteneurPrefs::DonneTampon, valeur);
}

void ReglageDeTypeListeDeChaines::Serialise(ConteneurPrefs *conteneur) const
{
    EcritValeur(CleConteneur(conteneur), conteneur, &ConteneurPrefs::MetsListeChaines,
                static_cast<nbk::ListeT<UniChaine> const &>(ValeurListeDeChaines()));
}

void ReglageDeTypeListeDeChaines::Deserialise(ConteneurPrefs *conteneur)
{
    nbk::ListeT<UniChaine> lue = static_cast<ReglageDeTypeListeDeChaines const &>(*this).ValeurListeDeChaines();
    LisValeur(*this, CleConteneur(conteneur), conteneur, &ConteneurPrefs::DonneListeChaines, lue);
    std::lock_guard const l(*verrou);
    valeur = std::move(lue);
}

void ReglageDeTypeListeDeChainesEtBool::Serialise(ConteneurPrefs *conteneur) const
{
    EcritValeur(CleConteneur(conteneur), conteneur, &ConteneurPrefs::MetsListeDeChainesEtBool,
                static_cast<Liste const &>(ValeurListeDeChainesEtBool()));
}

void ReglageDeTypeListeDeChainesEtBool::Deserialise(ConteneurPrefs *conteneur)
{
    Liste lue = static_cast<ReglageDeTypeListeDeChainesEtBool const &>(*this).ValeurListeDeChainesEtBool();
    LisValeur(*this, CleConteneur(conteneur), conteneur, &ConteneurPrefs::DonneListeDeChainesEtBool, lue);
    std::lock_guard const l(*verrou);
    valeur = std::move(lue);
}

// ---- the whole set ----

void Reglages::Serialise(pt::ptree &arbre, bool sousRacineSeulement) const
{
    for (Tableau const &tableau : tableaux)
        for (Reglage const *r : tableau)
            if (!sousRacineSeulement || AUneRacine(r))
                r->Serialise(arbre);
}

void Reglages::Deserialise(pt::ptree const &arbre)
{
    for (Tableau const &tableau : tableaux)
        for (Reglage *r : tableau)
            r->Deserialise(arbre);
}

void Reglages::Serialise(ConteneurPrefs *conteneur, eFiltreSerialisation filtre, bool sousRacineSeulement) const
{
    for (Tableau const &tableau : tableaux)
        for (Reglage const *r : tableau)
            if (FiltreSelectionne(r, filtre) && (!sousRacineSeulement || AUneRacine(r)))
                r->Serialise(conteneur);
}

void Reglages::Deserialise(ConteneurPrefs *conteneur)
{
    for (Tableau const &tableau : tableaux)
        for (Reglage *r : tableau)
            r->Deserialise(conteneur);
}

void Reglages::SerialiseSiAbsent(ConteneurPrefs *conteneur)
{
    for (Tableau const &tableau : tableaux)
        for (Reglage *r : tableau)
            r->SerialiseSiAbsent(conteneur);
}

UniChaine Reglages::SerialiseEnJSON() const
{
    pt::ptree arbre;
    Serialise(arbre, false);
    RangeValeursDesPrefixes(arbre);
    std::ostringstream flux;
    pt::write_json(flux, arbre, true);
    return DepuisUTF8(flux.str());
}

void Reglages::DeserialiseDeJSON(UniChaine const &json)
{
    std::string texte = to_string(json);
    VerifieProfondeurJSON(texte);
    std::istringstream flux(texte);
    pt::ptree arbre;
    pt::read_json(flux, arbre);
    RetrouveValeursDesPrefixes(arbre);
    Deserialise(arbre);
}

UniChaine Reglages::SerialiseEnXML() const
{
    pt::ptree arbre;
    Serialise(arbre, false);
    pt::ptree nomme;
    EncodeNomsXML(arbre, nomme);
    std::ostringstream flux;
    pt::write_xml(flux, nomme, pt::xml_writer_make_settings<std::string>(' ', 0, "utf-8"));
    return DepuisUTF8(flux.str());
}

void Reglages::DeserialiseDeXML(UniChaine const &xml)
{
    std::string texte = to_string(xml);
    VerifieProfondeurXML(texte);
    std::istringstream flux(texte);
    pt::ptree lu;
    pt::read_xml(flux, lu, 0);
    pt::ptree arbre;
    DecodeNomsXML(lu, arbre);
    Deserialise(arbre);
}
