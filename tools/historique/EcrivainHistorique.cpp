/*
 * Encodes each source line into a self-contained record, files it by number in one of four maps,
 * then turns the maps into sections of bytes. The maps supply the ascending key order and let
 * records come in any order, since references are written as plain numbers and not looked up. One
 * Ecrivain encodes the numbers and strings of the whole run. Output is assembled after the last
 * line has parsed, so an exception leaves no partial result.
 */
#include "tools/historique/EcrivainHistorique.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <stdexcept>

#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/readers/CodesHuffmanDicos.h"

namespace historique {

namespace {

using Octets = std::vector<unsigned char>;

std::vector<std::string> Coupe(std::string const &ligne, char separateur)
{
    std::vector<std::string> champs;
    std::string champ;
    std::istringstream flux(ligne);
    while (std::getline(flux, champ, separateur))
        champs.push_back(champ);
    // getline yields nothing after a final separator, so that empty field is added here: "a,"
    // gives "a" and "". An empty string gives no field at all.
    if (!ligne.empty() && ligne.back() == separateur)
        champs.emplace_back();
    return champs;
}

uint64_t Nombre(std::string const &texte, int noLigne)
{
    // stoull alone would accept a sign, leading blanks and trailing text: "12x" would read as 12.
    if (texte.empty() || texte.find_first_not_of("0123456789") != std::string::npos)
        throw std::runtime_error("line " + std::to_string(noLigne) + ": not a number: \"" + texte + "\"");
    return std::stoull(texte);
}

class Ecrivain {
public:
    Ecrivain() : code(*CodeHuffmanUniChaineHistoriqueCopie()) {}

    void Elias(Octets &o, uint64_t valeur)
    {
        nbk::TamponMemoire t;
        nbk::SerialiseurVarElias::Ecris(t, valeur);
        // The bytes belong to the temporary buffer, so they are copied into o before it is
        // destroyed.
        o.insert(o.end(), t.PreteDonneesBrutes(), t.PreteDonneesBrutes() + t.Taille());
    }

    void Texte(Octets &o, std::string const &utf8)
    {
        nbk::TamponMemoire t;
        code.EncodeTouteLaChaineAvecLongueur(UniChaine(utf8, UniChaine::kCodageUTF8), t);
        o.insert(o.end(), t.PreteDonneesBrutes(), t.PreteDonneesBrutes() + t.Taille());
    }

private:
    static nbk::CodeHuffmanUniChaine const *CodeHuffmanUniChaineHistoriqueCopie()
    {
        CodeHuffmanUniChaineHistorique::Initialise();
        return CodeHuffmanUniChaineHistorique::Partagee();
    }

    nbk::CodeHuffmanUniChaine code; // a copy: encoding keeps state in the code's table
};

unsigned LargeurPour(uint64_t valeur)
{
    unsigned largeur = 1;
    // The bound is tested first because a 64-bit shift would be undefined. 0 and 255 need 1 byte,
    // 256 needs 2.
    while (largeur < 8 && (valeur >> (8 * largeur)) != 0)
        ++largeur;
    return largeur;
}

void Nombre(Octets &o, uint64_t valeur, unsigned largeur)
{
    // Lowest byte first: 0x1234 on 2 bytes gives 34 12.
    for (unsigned i = 0; i < largeur; ++i)
        o.push_back(uint8_t(valeur >> (8 * i)));
}

// A section: header, index, data, the keys ascending.
void EcrisSection(Octets &sortie, std::map<uint64_t, Octets> const &enregistrements)
{
    Octets donnees;
    std::vector<std::pair<uint64_t, uint64_t>> index;
    uint64_t cleMax = 0;
    for (auto const &[cle, octets] : enregistrements) {
        // Taken before the append, so the offset counts from the start of the data. No length is
        // stored: a record ends at the next offset, the last one at the data size.
        index.emplace_back(cle, donnees.size());
        donnees.insert(donnees.end(), octets.begin(), octets.end());
        cleMax = std::max(cleMax, cle);
    }
    unsigned const k = LargeurPour(cleMax);
    // Offsets never decrease, so the last is the largest. With no record, index.back() would be
    // invalid; the test avoids it and both widths are 1.
    unsigned const v = LargeurPour(donnees.empty() ? 0 : index.back().second);
    // The header takes 14 bytes. Records of 3 and 4 bytes under keys 5 and 300 give k = 2, v = 1
    // and the index entries (5, 0) and (300, 3): 14 + 6 + 7 = 27 bytes.
    Nombre(sortie, 0, 4);
    sortie.push_back(uint8_t(k));
    sortie.push_back(uint8_t(v));
    Nombre(sortie, index.size(), 4);
    Nombre(sortie, donnees.size(), 4);
    for (auto const &[cle, valeur] : index) {
        Nombre(sortie, cle, k);
        Nombre(sortie, valeur, v);
    }
    sortie.insert(sortie.end(), donnees.begin(), donnees.end());
}

} // namespace

std::vector<unsigned char> EcrisDicoHistorique(std::string const &source, OptionsEcriture const &options)
{
    Ecrivain e;
    std::map<uint64_t, Octets> auteurs, oeuvres, citations, mots;
    std::istringstream flux(source);
    std::string ligne;
    int noLigne = 0;
    while (std::getline(flux, ligne)) {
        ++noLigne;
        // With CRLF line ends getline leaves the '\r', which would otherwise join the last field.
        if (!ligne.empty() && ligne.back() == '\r')
            ligne.pop_back();
        if (ligne.empty() || ligne[0] == '#')
            continue;
        auto erreur = [&](std::string const &raison) {
            return std::runtime_error("line " + std::to_string(noLigne) + ": " + raison);
        };
        std::vector<std::string> champs = Coupe(ligne, '\t');
        if (champs[0].size() < 3 || champs[0][1] != ' ')
            throw erreur("a record starts with a letter, a blank and a number");
        char const sorte = champs[0][0];
        uint64_t const no = Nombre(champs[0].substr(2), noLigne);
        Octets o;
        switch (sorte) {
        case 'A':
            if (champs.size() != 2)
                throw erreur("an author is A <no> <name>");
            e.Texte(o, champs[1]);
            // A number repeated within a kind replaces the earlier record.
            auteurs[no] = o;
            break;
        case 'O':
            if (champs.size() < 3)
                throw erreur("a work is O <no> <author no> <title> [<link>]...");
            e.Elias(o, Nombre(champs[1], noLigne));
            // The size test above keeps this subtraction from wrapping. Author 3, a title and one
            // link are stored as 3, 1, link, title.
            e.Elias(o, champs.size() - 3);
            for (std::size_t i = 3; i < champs.size(); ++i)
                e.Texte(o, champs[i]);
            e.Texte(o, champs[2]);
            oeuvres[no] = o;
            break;
        case 'C': {
            if (champs.size() < 3)
                throw erreur("a quotation is C <no> <work no> <text> [<form>]...");
            e.Elias(o, Nombre(champs[1], noLigne));
            e.Elias(o, champs.size() - 3);
            for (std::size_t i = 3; i < champs.size(); ++i) {
                std::string forme = champs[i];
                bool const deduite = !forme.empty() && forme[0] == '~';
                if (deduite)
                    forme.erase(0, 1);
                // When the first comma is missing, b is npos too, so one test covers both. Later
                // commas stay in the spelling: "~4,5,a,b" gives flag 1, start 4, length 5 and
                // "a,b".
                std::size_t const a = forme.find(','), b = a == std::string::npos ? a : forme.find(',', a + 1);
                if (b == std::string::npos)
                    throw erreur("a form is [~]<start>,<length>,<spelling>");
                o.push_back(deduite ? 1 : 0);
                e.Elias(o, Nombre(forme.substr(0, a), noLigne));
                e.Elias(o, Nombre(forme.substr(a + 1, b - a - 1), noLigne));
                e.Texte(o, forme.substr(b + 1));
            }
            e.Texte(o, champs[2]);
            citations[no] = o;
            break;
        }
        case 'L':
            if (champs.size() != 2)
                throw erreur("an alias is L <no> <target no>");
            // The first byte tells an alias (1) from a word (0 or 2). Both share mots, so the
            // later line wins when they have the same number.
            o.push_back(0x01);
            e.Elias(o, Nombre(champs[1], noLigne));
            mots[no] = o;
            break;
        case 'M': {
            if (champs.size() < 3)
                throw erreur("a word is M <no> <mark> <century> [<centuries>] [annexes=...]");
            std::vector<uint64_t> annexes;
            bool avecAnnexes = false;
            std::string siecles;
            for (std::size_t i = 3; i < champs.size(); ++i) {
                // Fields after the century are recognised by prefix, not position. A bare
                // "annexes=" still sets avecAnnexes and stores a count of 0.
                if (champs[i].rfind("annexes=", 0) == 0) {
                    avecAnnexes = true;
                    for (std::string const &n : Coupe(champs[i].substr(8), ','))
                        if (!n.empty())
                            annexes.push_back(Nombre(n, noLigne));
                } else {
                    siecles = champs[i];
                }
            }
            // The value 2 announces an annex list, so it is not set in the century-only layout,
            // where a word is just this byte and its first century.
            o.push_back(uint8_t(avecAnnexes && !options.siecleSeulement ? 0x02 : 0x00));
            if (!options.siecleSeulement)
                e.Elias(o, Nombre(champs[1], noLigne));
            e.Elias(o, Nombre(champs[2], noLigne));
            if (!options.siecleSeulement) {
                if (avecAnnexes) {
                    e.Elias(o, annexes.size());
                    for (uint64_t n : annexes)
                        e.Elias(o, n);
                }
                std::vector<std::string> parties;
                for (std::string const &p : Coupe(siecles, ';'))
                    if (!p.empty())
                        parties.push_back(p);
                // Empty parts are dropped first so that the count matches what follows:
                // "16:4,9;17:" is stored as 2, then 16, 2, 4, 9, then 17, 0.
                e.Elias(o, parties.size());
                for (std::string const &p : parties) {
                    std::size_t const deuxPoints = p.find(':');
                    if (deuxPoints == std::string::npos)
                        throw erreur("a century is <century>:<quotation no>,...");
                    e.Elias(o, Nombre(p.substr(0, deuxPoints), noLigne));
                    std::vector<uint64_t> nos;
                    for (std::string const &n : Coupe(p.substr(deuxPoints + 1), ','))
                        if (!n.empty())
                            nos.push_back(Nombre(n, noLigne));
                    e.Elias(o, nos.size());
                    for (uint64_t n : nos)
                        e.Elias(o, n);
                }
            }
            mots[no] = o;
            break;
        }
        default:
            throw erreur(std::string("unknown record kind '") + sorte + "'");
        }
    }
    Octets sortie;
    // Sections carry no name, only their order. The century-only layout omits these three entirely
    // instead of writing them empty.
    if (!options.siecleSeulement) {
        EcrisSection(sortie, auteurs);
        EcrisSection(sortie, oeuvres);
        EcrisSection(sortie, citations);
    }
    EcrisSection(sortie, mots);
    return sortie;
}

} // namespace historique
