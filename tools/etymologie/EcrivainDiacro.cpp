/*
 * Compiles a tab-separated text into the binary image of an etymology dictionary, returned as
 * bytes. EcrisDicoDiacro reads the source line by line and encodes each record at once through a
 * shared Sortie, which also notes every reference that has to be checked. Once all lines are read,
 * those references are resolved, and the records are packed into seventeen blocks by BlocListe,
 * BlocIndex and BlocTable. The header is written last because it holds the block sizes. Faults in
 * the source leave as std::runtime_error with the line number in front.
 */
#include "tools/etymologie/EcrivainDiacro.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>
#include <stdexcept>

#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/readers/CodesHuffmanDicos.h"

namespace diacro {

namespace {

using Octets = std::vector<unsigned char>;

// Raised for a fault in the current source line, without its number; EcrisDicoDiacro catches it
// and adds the number. It derives from runtime_error, not logic_error, so the handler in Nombre
// does not catch the one thrown inside its own try block.
struct Erreur : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Empty fields are kept, the last one included: "a,,b" gives three fields and "a," gives two. An
// empty text gives no field at all, which lets an empty list be written as nothing.
std::vector<std::string> Coupe(std::string const &texte, char separateur)
{
    std::vector<std::string> champs;
    std::string champ;
    std::istringstream flux(texte);
    while (std::getline(flux, champ, separateur))
        champs.push_back(champ);
    // std::getline yields nothing after a final separator, so the empty last field has to be added
    // by hand.
    if (!texte.empty() && texte.back() == separateur)
        champs.emplace_back();
    return champs;
}

// Base 0 lets the prefix choose the base: "16" and "0x10" are both 16, while "010" is octal and
// gives 8. A minus sign is accepted and wraps modulo 2^64, so "-1" becomes -1 again once cast to a
// signed type.
uint64_t Nombre(std::string const &texte)
{
    try {
        std::size_t lu = 0;
        uint64_t const v = std::stoull(texte, &lu, 0);
        // std::stoull stops at the first character it cannot use, so without this test "12abc"
        // would pass as 12.
        if (lu != texte.size())
            throw Erreur("not a number: \"" + texte + "\"");
        // invalid_argument (no digits) and out_of_range (more than 64 bits) both derive from
        // logic_error, so one handler turns both into an Erreur.
        return v;
    } catch (std::logic_error const &) {
        throw Erreur("not a number: \"" + texte + "\"");
    }
}

// Where a record points: an entry of a string list (0 to 6) or of the language
// block, or a record of the G, P or E table.
enum Bloc { kBlocLangues = 7, kBlocG, kBlocP, kBlocE };

// A reference met on a line, checked once the whole source is read (the entries
// may come later in the source): the reader refuses a record that points at
// nothing, so the writer refuses it first and names the line.
struct Renvoi {
    int bloc;
    uint64_t index;
    // Source line that made the reference, kept because the check runs long after that line was
    // read.
    int ligne;
};

// Encoder shared by all records of one run. Its writing methods append to the byte vector they are
// given, while renvois gathers references across the whole source. The caller must set ligne
// before it encodes a line, since Renvoie stamps that value on each reference.
class Sortie {
public:
    Sortie() : code(*CodeHuffmanUniChaineDiacro::Partagee()) {}

    int ligne = 0;
    std::vector<Renvoi> renvois;

    void Renvoie(int bloc, uint64_t index) { renvois.push_back({bloc, index, ligne}); }

    // Each value goes through a buffer of its own and is appended as whole bytes, so whatever
    // follows starts on a byte boundary.
    void Elias(Octets &o, uint64_t v)
    {
        nbk::TamponMemoire t;
        nbk::SerialiseurVarElias::Ecris(t, v);
        o.insert(o.end(), t.PreteDonneesBrutes(), t.PreteDonneesBrutes() + t.Taille());
    }
    void Texte(Octets &o, std::string const &utf8)
    {
        nbk::TamponMemoire t;
        code.EncodeTouteLaChaineAvecLongueur(UniChaine(utf8, UniChaine::kCodageUTF8), t);
        o.insert(o.end(), t.PreteDonneesBrutes(), t.PreteDonneesBrutes() + t.Taille());
    }
    // Lowest byte first, whatever the host's byte order: 0x0210 on two bytes gives 10 02. Bits
    // above the given width are dropped, so the caller picks a width that holds the value.
    static void Fixe(Octets &o, uint64_t v, unsigned largeur)
    {
        for (unsigned i = 0; i < largeur; ++i)
            o.push_back(uint8_t(v >> (8 * i)));
    }

    // A word of a pattern, a parent or an etymon.
    void Mot(Octets &o, std::string const &texte, uint8_t *certitude = nullptr)
    {
        // The star is the short form of a word that consists of its flags alone: four bytes and no
        // number after them.
        if (texte == "*") {
            Fixe(o, 0x4000, 2);
            Fixe(o, 0, 2);
            return;
        }
        uint64_t noMot = 0, d = 0, d2 = 0, x = 0, ft = 0, fv = 0, r = 0;
        bool avecX = false, avecF = false, avecI = false, avecR = false, avecFa = false;
        std::vector<std::pair<uint64_t, uint64_t>> intervalles;
        std::string fa;
        for (std::string const &champ : Coupe(texte, ',')) {
            std::size_t const egal = champ.find('=');
            if (egal == std::string::npos)
                throw Erreur("a word field is <name>=<value>: \"" + champ + "\"");
            std::string const nom = champ.substr(0, egal), valeur = champ.substr(egal + 1);
            if (nom == "n") noMot = Nombre(valeur);
            else if (nom == "d") d = Nombre(valeur);
            else if (nom == "d2") d2 = Nombre(valeur);
            else if (nom == "x") { x = Nombre(valeur); avecX = true; }
            else if (nom == "ft") { ft = Nombre(valeur); avecF = true; }
            else if (nom == "fv") { fv = Nombre(valeur); avecF = true; }
            else if (nom == "r") { r = Nombre(valeur); avecR = true; }
            else if (nom == "fa") { fa = valeur; avecFa = true; }
            else if (nom == "c" && certitude) *certitude = uint8_t(Nombre(valeur));
            else if (nom == "i") {
                avecI = true;
                // Intervals are separated by dots because the comma already separates fields:
                // "i=0-3.5-8" gives two intervals.
                for (std::string const &p : Coupe(valeur, '.')) {
                    std::size_t const tiret = p.find('-');
                    if (tiret == std::string::npos)
                        throw Erreur("an interval is <start>-<end>");
                    intervalles.emplace_back(Nombre(p.substr(0, tiret)), Nombre(p.substr(tiret + 1)));
                }
            } else
                throw Erreur("unknown word field \"" + nom + "\"");
        }
        // The flags follow from the fields present, so the source need not set them in d. Field x
        // is announced by 0x0200 unless d already has 0x0400; either bit makes x be written below.
        // A bit set through d without its field writes the default, for example 0 for x.
        if (avecX && !(d & 0x0400)) d |= 0x0200;
        if (avecF) d |= 0x0100;
        if (avecI) d |= 0x0080;
        if (avecR) d |= 0x1000;
        if (avecFa) d2 |= 0x0020;
        Fixe(o, d, 2);
        Fixe(o, d2, 2);
        // With 0x4000 the record ends after the flags, as for the star, so no reference is noted
        // and any other field given is left out.
        if (d & 0x4000)
            return;
        // The reader takes the form from list 0 before list 2.
        if (d & 0x0010)
            Renvoie(0, noMot);
        else if (d2 & 0x0040)
            Renvoie(2, noMot);
        // ft and fv share one flag, so giving one of them also writes and checks the other, as
        // entry 0 of its list.
        if (d & 0x0600)
            Renvoie(1, x);
        if (d & 0x0100) {
            Renvoie(6, ft);
            Renvoie(5, fv);
        }
        // The flags tell which values are present, so these must stay in this order and under the
        // same masks as the tests above. Nothing else marks where one value ends and the next
        // begins.
        Elias(o, noMot);
        if (d & 0x0600) Elias(o, x);
        if (d & 0x0100) { Elias(o, ft); Elias(o, fv); }
        if (d & 0x0080) {
            Elias(o, intervalles.size());
            for (auto [s, e] : intervalles) { o.push_back(uint8_t(s)); o.push_back(uint8_t(e)); }
        }
        if (d & 0x1000) o.push_back(uint8_t(r));
        // These bytes are copied as they stand, not Huffman-coded, and closed by a zero byte
        // because no length is written.
        if (d2 & 0x0020) { o.insert(o.end(), fa.begin(), fa.end()); o.push_back(0); }
    }

    // Encodes one parent from parts separated by "|". The parts may come in any order, since they
    // are gathered first and written in a fixed one. A missing part counts as 0 or as an empty
    // list, and a part given twice keeps its last value.
    void Parrain(Octets &o, std::string const &texte)
    {
        uint64_t t = 0, f = 0;
        std::vector<std::string> mots, langues, sens;
        for (std::string const &partie : Coupe(texte, '|')) {
            if (partie.size() < 2 || partie[1] != '=')
                throw Erreur("a parent part is t=, f=, m=, l= or s=: \"" + partie + "\"");
            std::string const valeur = partie.substr(2);
            switch (partie[0]) {
            case 't': t = Nombre(valeur); break;
            case 'f': f = Nombre(valeur); break;
            case 'm': mots = Coupe(valeur, '+'); break;
            case 'l': langues = Coupe(valeur, '+'); break;
            case 's': sens = Coupe(valeur, '+'); break;
            default: throw Erreur("unknown parent part \"" + partie + "\"");
            }
        }
        o.push_back(uint8_t(t));
        o.push_back(uint8_t(f));
        Elias(o, mots.size());
        for (std::string const &m : mots) {
            uint8_t certitude = 0;
            Mot(o, m, &certitude);
            // The certainty byte stands after the word's own bytes, which is why Mot hands it back
            // instead of writing it. It stays 0 when the word has no c field.
            o.push_back(certitude);
        }
        // Splits off an optional mark: "3@2" puts "3" in avant and returns 2, while "3" alone
        // returns 0.
        auto marque = [](std::string const &s, std::string &avant) {
            std::size_t const a = s.find('@');
            avant = s.substr(0, a);
            return a == std::string::npos ? 0 : Nombre(s.substr(a + 1));
        };
        Elias(o, langues.size());
        for (std::string const &l : langues) {
            std::string no;
            uint64_t const m = marque(l, no);
            Elias(o, Nombre(no));
            Renvoie(kBlocLangues, Nombre(no));
            o.push_back(uint8_t(m));
        }
        Elias(o, sens.size());
        for (std::string const &s : sens) {
            std::string indexes;
            uint64_t const m = marque(s, indexes);
            // For "12/0/4/0@1" the four numbers are written, then the mark 1. Entry 12 of list 3
            // and entry 4 of list 1 must exist; the two zeros are written but not checked.
            std::vector<std::string> const i = Coupe(indexes, '/');
            if (i.size() != 4)
                throw Erreur("a sense is <sense>/<i1>/<i2>/<i3>[@<mark>]");
            for (std::string const &n : i)
                Elias(o, Nombre(n));
            // The sense is always read; a translation index of 0 means none.
            Renvoie(3, Nombre(i[0]));
            for (std::size_t k = 1; k < 4; ++k)
                if (Nombre(i[k]) > 0)
                    Renvoie(1, Nombre(i[k]));
            o.push_back(uint8_t(m));
        }
    }

private:
    nbk::CodeHuffmanUniChaine code;
};

// Smallest number of bytes that holds v, from 1 to 8: 0 and 255 take 1, 256 takes 2. The test l <
// 8 comes first because shifting a 64-bit value by 64 is undefined.
unsigned LargeurPour(uint64_t v)
{
    unsigned l = 1;
    while (l < 8 && (v >> (8 * l)) != 0)
        ++l;
    return l;
}

// A string list or the language block: count, width, offsets, records.
Octets BlocListe(Sortie &s, std::vector<Octets> const &enregistrements)
{
    Octets donnees;
    std::vector<uint64_t> decalages;
    for (Octets const &e : enregistrements) {
        // The offset is taken before the record is appended, so it marks the record's start,
        // counted from the first data byte.
        decalages.push_back(donnees.size());
        donnees.insert(donnees.end(), e.begin(), e.end());
    }
    // Offsets never decrease, so the last one is the largest and sets the width for all. Records
    // of 200, 100 and 50 bytes start at 0, 200 and 300, which needs 2 bytes each. An empty list
    // still writes its count and a width of 1.
    unsigned const w = LargeurPour(decalages.empty() ? 0 : decalages.back());
    Octets o;
    s.Elias(o, enregistrements.size());
    o.push_back(uint8_t(w));
    for (uint64_t d : decalages)
        Sortie::Fixe(o, d, w);
    o.insert(o.end(), donnees.begin(), donnees.end());
    return o;
}

// An index by word number: records shared by several keys are written once.
Octets BlocIndex(Sortie &s, std::map<int64_t, std::size_t> const &cles, std::vector<Octets> const &enregistrements)
{
    Octets donnees;
    std::vector<uint64_t> adresses;
    for (Octets const &e : enregistrements) {
        adresses.push_back(donnees.size());
        donnees.insert(donnees.end(), e.begin(), e.end());
    }
    uint64_t cleMax = 0, adresseMax = 0;
    for (auto const &[cle, i] : cles) {
        // Keys are measured as the 32-bit values written below, so a key never takes more than 4
        // bytes.
        cleMax = std::max<uint64_t>(cleMax, uint32_t(cle));
        adresseMax = std::max(adresseMax, adresses[i]);
    }
    unsigned const p = LargeurPour(cleMax), q = LargeurPour(adresseMax);
    Octets o;
    s.Elias(o, cles.size());
    o.push_back(uint8_t(p));
    o.push_back(uint8_t(q));
    for (auto const &[cle, i] : cles) {
        Sortie::Fixe(o, uint32_t(cle), p);
        Sortie::Fixe(o, adresses[i], q);
    }
    o.insert(o.end(), donnees.begin(), donnees.end());
    return o;
}

// A G, P or E table and its data block.
std::pair<Octets, Octets> BlocTable(Sortie &s, std::map<uint64_t, Octets> const &enregistrements)
{
    uint64_t const nombre = enregistrements.empty() ? 1 : enregistrements.rbegin()->first + 1;
    Octets donnees;
    std::vector<uint64_t> decalages(nombre, 0);
    for (auto const &[id, e] : enregistrements) {
        decalages[id] = donnees.size();
        donnees.insert(donnees.end(), e.begin(), e.end());
    }
    unsigned const w = LargeurPour(*std::max_element(decalages.begin(), decalages.end()));
    Octets table;
    s.Elias(table, nombre);
    table.push_back(uint8_t(w));
    for (uint64_t d : decalages)
        Sortie::Fixe(table, d, w);
    // Returned apart because the file places the three tables together, ahead of their three data
    // blocks.
    return {table, donnees};
}

} // namespace

std::vector<unsigned char> EcrisDicoDiacro(std::string const &source)
{
    Sortie s;
    uint8_t tete = 0;
    // Entries of these lists and of the language block carry no number in the source: their index
    // is their order of appearance, so moving a line changes what references to it mean.
    std::vector<Octets> listes[7];
    std::vector<Octets> langues;
    std::vector<int32_t> exclus;
    std::vector<Octets> fusions;
    std::map<int64_t, std::size_t> clesRemarques, clesMots;
    std::vector<Octets> remarques, mots;
    std::vector<std::pair<uint32_t, Octets>> origines;
    std::map<uint64_t, Octets> tableG, tableP, tableE;

    std::istringstream flux(source);
    std::string ligne;
    int noLigne = 0;
    while (std::getline(flux, ligne)) {
        ++noLigne;
        s.ligne = noLigne;
        // Lets sources with CRLF line ends through; the carriage return would otherwise end up in
        // the last field.
        if (!ligne.empty() && ligne.back() == '\r')
            ligne.pop_back();
        if (ligne.empty() || ligne[0] == '#')
            continue;
        try {
            std::vector<std::string> const champs = Coupe(ligne, '\t');
            std::vector<std::string> const tete0 = Coupe(champs[0], ' ');
            std::string const sorte = tete0[0];
            // Fetches the part after the blank in the first field, as "3" in "liste 3". It stays
            // text because a remark gives several numbers there, separated by commas. Kinds
            // without a number do not call it.
            auto numero = [&]() {
                if (tete0.size() != 2)
                    throw Erreur("\"" + sorte + "\" is followed by a blank and a number");
                return tete0[1];
            };
            Octets o;
            if (sorte == "tete") {
                tete = uint8_t(Nombre(numero()));
            } else if (sorte == "liste") {
                uint64_t const n = Nombre(numero());
                if (n > 6 || champs.size() < 2)
                    throw Erreur("a list entry is liste <0 to 6> <text> [<article>]");
                s.Texte(o, champs[1]);
                // Only entries of list 4 have an article number after the text. It is written as 0
                // when left out, so the records of that list keep one layout.
                if (n == 4)
                    s.Elias(o, champs.size() > 2 ? Nombre(champs[2]) : 0);
                listes[n].push_back(o);
            } else if (sorte == "langue") {
                if (champs.size() != 6)
                    throw Erreur("a language is langue <abbreviated> <long> <flags> <simple language> <article>");
                s.Texte(o, champs[1]);
                s.Texte(o, champs[2]);
                Sortie::Fixe(o, Nombre(champs[3]), 2);
                s.Elias(o, Nombre(champs[4]));
                s.Renvoie(4, Nombre(champs[4]));
                s.Elias(o, Nombre(champs[5]));
                langues.push_back(o);
            } else if (sorte == "exclu") {
                exclus.push_back(int32_t(Nombre(numero())));
            } else if (sorte == "fusion") {
                if (champs.size() != 3)
                    throw Erreur("a merge group is fusion <word>;<word>... <replacement>");
                std::vector<std::string> const motif = Coupe(champs[1], ';');
                s.Elias(o, motif.size());
                for (std::string const &m : motif)
                    s.Mot(o, m);
                s.Mot(o, champs[2]);
                fusions.push_back(o);
            } else if (sorte == "remarque") {
                if (champs.size() < 2)
                    throw Erreur("a remark is remarque <word no>,... <marked> <line>...");
                o.push_back(uint8_t(Nombre(champs[1])));
                s.Elias(o, champs.size() - 2);
                for (std::size_t i = 2; i < champs.size(); ++i)
                    s.Texte(o, champs[i]);
                for (std::string const &n : Coupe(numero(), ','))
                    clesRemarques[int64_t(Nombre(n))] = remarques.size();
                remarques.push_back(o);
            } else if (sorte == "mot") {
                if (champs.size() < 2)
                    throw Erreur("a word record is mot <word no> <cardinality> [<G>,<P>,<P>,<E>]...");
                o.push_back(uint8_t(Nombre(champs[1])));
                s.Elias(o, champs.size() - 2);
                for (std::size_t i = 2; i < champs.size(); ++i) {
                    std::vector<std::string> const ids = Coupe(champs[i], ',');
                    if (ids.size() != 4)
                        throw Erreur("an etymology is <G>,<P>,<P related>,<E>");
                    // The second and third ids both point into the P table, so the slot's position
                    // alone tells them apart. An id of 0 means none.
                    int const tables[4] = {kBlocG, kBlocP, kBlocP, kBlocE};
                    for (std::size_t k = 0; k < 4; ++k) {
                        s.Elias(o, Nombre(ids[k]));
                        s.Renvoie(tables[k], Nombre(ids[k]));
                    }
                }
                // As for remarks, the position is read before the push_back. A word number given
                // twice points to its last record.
                clesMots[int64_t(Nombre(numero()))] = mots.size();
                mots.push_back(o);
            } else if (sorte == "origine") {
                if (champs.size() != 4)
                    throw Erreur("an origin is origine <word no> <key> <simple language> <birth type>");
                Sortie::Fixe(o, Nombre(champs[1]), 2);
                Sortie::Fixe(o, Nombre(champs[2]), 2);
                s.Renvoie(4, Nombre(champs[2]));
                o.push_back(uint8_t(Nombre(champs[3])));
                origines.emplace_back(uint32_t(Nombre(numero())), o);
            } else if (sorte == "P") {
                s.Elias(o, champs.size() - 1);
                for (std::size_t i = 1; i < champs.size(); ++i)
                    s.Parrain(o, champs[i]);
                // Assignment replaces an earlier record with the same number. The references noted
                // for the replaced one remain in the list and are still checked.
                tableP[Nombre(numero())] = o;
            } else if (sorte == "E") {
                if (champs.size() < 3 || champs.size() > 5)
                    throw Erreur("an etymon is E <id> <P id> <word> [<components>] [<descendants>]");
                s.Elias(o, Nombre(champs[1]));
                s.Renvoie(kBlocP, Nombre(champs[1]));
                s.Mot(o, champs[2]);
                std::vector<std::string> composants, descendants;
                // "-" stands for an empty list, which makes it possible to give descendants
                // without components.
                if (champs.size() > 3 && champs[3] != "-")
                    composants = Coupe(champs[3], ';');
                if (champs.size() > 4 && champs[4] != "-")
                    descendants = Coupe(champs[4], ',');
                s.Elias(o, composants.size());
                for (std::string const &c : composants)
                    s.Mot(o, c);
                s.Elias(o, descendants.size());
                for (std::string const &d : descendants) {
                    s.Elias(o, Nombre(d));
                    s.Renvoie(kBlocE, Nombre(d));
                }
                tableE[Nombre(numero())] = o;
            } else if (sorte == "G") {
                s.Elias(o, champs.size() - 1);
                for (std::size_t i = 1; i < champs.size(); ++i) {
                    std::size_t const deuxPoints = champs[i].find(':');
                    if (deuxPoints == std::string::npos)
                        throw Erreur("a sub-group is <P id>:<E id>,<E id>...");
                    s.Elias(o, Nombre(champs[i].substr(0, deuxPoints)));
                    s.Renvoie(kBlocP, Nombre(champs[i].substr(0, deuxPoints)));
                    std::vector<std::string> ids;
                    // Empty ids are dropped before counting because the count is written ahead of
                    // them: "5:" gives a sub-group of P 5 with no etymon, and "5:12,13" one with
                    // two.
                    for (std::string const &id : Coupe(champs[i].substr(deuxPoints + 1), ','))
                        if (!id.empty())
                            ids.push_back(id);
                    s.Elias(o, ids.size());
                    for (std::string const &id : ids) {
                        s.Elias(o, Nombre(id));
                        s.Renvoie(kBlocE, Nombre(id));
                    }
                }
                tableG[Nombre(numero())] = o;
            } else {
                throw Erreur("unknown record kind \"" + sorte + "\"");
            }
        } catch (Erreur const &e) {
            throw std::runtime_error("line " + std::to_string(noLigne) + ": " + e.what());
        }
    }

    // References are checked in source order and the first one that fails stops the run. For lists
    // and languages 0 is an ordinary entry that must exist; for the G, P and E tables it means
    // none.
    for (Renvoi const &r : s.renvois) {
        std::string manque;
        if (r.bloc < 7 && r.index >= listes[r.bloc].size())
            manque = "list " + std::to_string(r.bloc) + " has no entry " + std::to_string(r.index);
        else if (r.bloc == kBlocLangues && r.index >= langues.size())
            manque = "the language block has no entry " + std::to_string(r.index);
        else if (r.bloc > kBlocLangues && r.index != 0) { // 0: none
            std::map<uint64_t, Octets> const &table = r.bloc == kBlocG ? tableG : r.bloc == kBlocP ? tableP : tableE;
            if (table.count(r.index) == 0)
                manque = std::string(1, "GPE"[r.bloc - kBlocG]) + " " + std::to_string(r.index) + " is not given";
        }
        if (!manque.empty())
            throw std::runtime_error("line " + std::to_string(r.ligne) + ": " + manque);
    }

    std::sort(exclus.begin(), exclus.end());
    // A word may have several origins; the stable sort keeps them in source order, so the output
    // does not depend on how the library orders equal keys.
    std::stable_sort(origines.begin(), origines.end(),
                     [](auto const &a, auto const &b) { return a.first < b.first; });

    // The position in this array is the position in the file. The language block sits between
    // lists 3 and 4, which shifts lists 4 to 6 to positions 5 to 7; the tables take 11 to 13 and
    // their data 14 to 16.
    Octets blocs[17];
    for (int i = 0; i < 4; ++i)
        blocs[i] = BlocListe(s, listes[i]);
    blocs[4] = BlocListe(s, langues);
    for (int i = 4; i < 7; ++i)
        blocs[i + 1] = BlocListe(s, listes[i]);
    blocs[8] = BlocIndex(s, clesRemarques, remarques);
    blocs[9] = BlocIndex(s, clesMots, mots);
    s.Elias(blocs[10], origines.size());
    for (auto const &[noMot, o] : origines) {
        // Each entry is 9 bytes: 4 for the word number and 5 encoded when the line was read. The
        // fixed size makes an offset table unnecessary.
        Sortie::Fixe(blocs[10], noMot, 4);
        blocs[10].insert(blocs[10].end(), o.begin(), o.end());
    }
    std::map<uint64_t, Octets> const *tables[3] = {&tableG, &tableP, &tableE};
    for (int i = 0; i < 3; ++i) {
        auto [table, donnees] = BlocTable(s, *tables[i]);
        blocs[11 + i] = table;
        blocs[14 + i] = donnees;
    }

    // The braces create a vector holding the one byte tete; parentheses would create tete zero
    // bytes instead.
    Octets fichier{tete};
    // The header gives the sizes in block order: lists 0-3, languages, lists
    // 4-6, remark index, word index, word-language table, the three tables, the
    // three data blocks.
    for (Octets const &b : blocs)
        s.Elias(fichier, b.size());
    // Merge groups and exclusions belong to the header and have no size among those above, only a
    // count. The blocks start right after the last exclusion, so each one is found by adding up
    // the sizes before it.
    s.Elias(fichier, fusions.size());
    for (Octets const &f : fusions)
        fichier.insert(fichier.end(), f.begin(), f.end());
    s.Elias(fichier, exclus.size());
    for (int32_t e : exclus)
        Sortie::Fixe(fichier, uint32_t(e), 4);
    for (Octets const &b : blocs)
        fichier.insert(fichier.end(), b.begin(), b.end());
    return fichier;
}

} // namespace diacro
