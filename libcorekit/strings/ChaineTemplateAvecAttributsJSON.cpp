// Outward forms of attributed strings: the marked-up text, the JSON form that
// the programs exchange, and the conversions between the two instances.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributs.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributsSegments.h"

namespace nbk {

namespace {

template <typename T>
constexpr bool kEstChaineN = std::is_same_v<T, ChaineN>;

// ---- Base64 (standard alphabet, "=" padding, no line breaks) ----

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string EncodeBase64(std::string_view octets)
{
    std::string sortie;
    sortie.reserve((octets.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= octets.size(); i += 3) {
        uint32_t const v = (uint32_t(uint8_t(octets[i])) << 16) | (uint32_t(uint8_t(octets[i + 1])) << 8) |
                           uint32_t(uint8_t(octets[i + 2]));
        sortie += kAlphabet[(v >> 18) & 63];
        sortie += kAlphabet[(v >> 12) & 63];
        sortie += kAlphabet[(v >> 6) & 63];
        sortie += kAlphabet[v & 63];
    }
    std::size_t const reste = octets.size() - i;
    if (reste > 0) {
        uint32_t v = uint32_t(uint8_t(octets[i])) << 16;
        if (reste == 2)
            v |= uint32_t(uint8_t(octets[i + 1])) << 8;
        sortie += kAlphabet[(v >> 18) & 63];
        sortie += kAlphabet[(v >> 12) & 63];
        sortie += reste == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        sortie += '=';
    }
    return sortie;
}

constexpr uint32_t ValeurBase64(char c)
{
    if (c >= 'A' && c <= 'Z')
        return uint32_t(c - 'A');
    if (c >= 'a' && c <= 'z')
        return uint32_t(c - 'a' + 26);
    if (c >= '0' && c <= '9')
        return uint32_t(c - '0' + 52);
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    // Outside the alphabet: six bits all ones, as the peers' decoder reads it.
    return 63;
}

// The value of every byte, as ValeurBase64 gives it, for the decoder's loop.
struct TableBase64 {
    uint8_t valeurs[256];
    constexpr TableBase64() : valeurs()
    {
        for (int c = 0; c < 256; ++c)
            valeurs[c] = static_cast<uint8_t>(ValeurBase64(static_cast<char>(c)));
    }
};
constexpr TableBase64 kTableBase64;

// Four characters give three bytes; a "=" in the third or fourth place ends
// the text. A last group cut short gives the whole bytes its characters hold.
// Zone texts of several megabytes come this way: the whole groups are decoded
// into the final buffer, the last group as the rule above says.
std::string DecodeBase64(std::string_view texte)
{
    std::string sortie(texte.size() / 4 * 3 + 3, '\0');
    char *ecrit = sortie.data();
    uint8_t const *const v = kTableBase64.valeurs;
    std::size_t i = 0;
    for (; i + 4 <= texte.size() && texte[i + 2] != '=' && texte[i + 3] != '='; i += 4) {
        uint32_t const groupe = (uint32_t(v[uint8_t(texte[i])]) << 18) | (uint32_t(v[uint8_t(texte[i + 1])]) << 12) |
                                (uint32_t(v[uint8_t(texte[i + 2])]) << 6) | uint32_t(v[uint8_t(texte[i + 3])]);
        ecrit[0] = char(uint8_t(groupe >> 16));
        ecrit[1] = char(uint8_t(groupe >> 8));
        ecrit[2] = char(uint8_t(groupe));
        ecrit += 3;
    }
    if (i < texte.size()) {
        std::size_t const n = std::min<std::size_t>(4, texte.size() - i);
        if (n >= 2) {
            uint32_t const a = ValeurBase64(texte[i]);
            uint32_t const b = ValeurBase64(texte[i + 1]);
            *ecrit++ = char(uint8_t((a << 2) | (b >> 4)));
            if (n >= 3 && texte[i + 2] != '=') {
                uint32_t const c = ValeurBase64(texte[i + 2]);
                *ecrit++ = char(uint8_t(((b & 15) << 4) | (c >> 2)));
                if (n >= 4 && texte[i + 3] != '=') {
                    uint32_t const d = ValeurBase64(texte[i + 3]);
                    *ecrit++ = char(uint8_t(((c & 3) << 6) | d));
                }
            }
        }
    }
    sortie.resize(static_cast<std::size_t>(ecrit - sortie.data()));
    return sortie;
}

// ---- Reading the runs of other programs ----

// A run member read as a number: absent is 0, another JSON kind is a type
// error. Values that do not fit in 32 bits, signed or not, are refused rather
// than truncated into a position that looks valid.
int64_t LisMembre(nlohmann::json const &element, char const *cle)
{
    if (!element.is_object())
        throw std::invalid_argument("run is not an object");
    auto it = element.find(cle);
    if (it == element.end())
        return 0;
    int64_t valeur;
    if (it->is_number_unsigned()) {
        uint64_t const u = it->get<uint64_t>();
        if (u > std::numeric_limits<uint32_t>::max())
            throw std::out_of_range("run member out of range");
        valeur = static_cast<int64_t>(u);
    } else if (it->is_number_integer()) {
        valeur = it->get<int64_t>();
    } else if (it->is_number_float()) {
        double const d = it->get<double>();
        if (!(d > -2147483649.0 && d < 4294967296.0))
            throw std::out_of_range("run member out of range");
        valeur = static_cast<int64_t>(d);
    } else {
        throw std::invalid_argument("run member is not a number");
    }
    if (valeur < std::numeric_limits<int32_t>::min())
        throw std::out_of_range("run member out of range");
    return valeur;
}

// The UTF-8 form of a text as the JSON form carries it.
template <typename T>
std::string UTF8PourJSON(T const &texte, bool entier)
{
    std::u16string_view unites;
    if constexpr (kEstChaineN<T>)
        unites = texte.Prete();
    else
        unites = texte.Texte();
    if (!entier) {
        std::size_t const zero = unites.find(u'\0');
        if (zero != std::u16string_view::npos)
            unites = unites.substr(0, zero);
    }
    return UniChaine::ConvertisseurUTF8DuFil().to_bytes(unites);
}

// ---- Markup events ----

template <typename P>
struct Evenement {
    int32_t sorte; // 0 opening, 1 closing
    P debut;
    P fin;
    unsigned int bit;

    P Position() const { return sorte == 0 ? debut : fin; }
    P Longueur() const { return fin - debut; }
};

// Whether x comes before y: by position, closings before openings, the outer
// tag opening first and the inner tag closing first.
template <typename P>
bool Avant(Evenement<P> const &x, Evenement<P> const &y)
{
    P const px = x.Position();
    P const py = y.Position();
    if (px != py)
        return px < py;
    if (x.sorte != y.sorte)
        return x.sorte == 1;
    if (x.sorte == 0)
        return x.Longueur() > y.Longueur();
    return x.Longueur() < y.Longueur();
}

// The sort the peers use, so that equal events (same place, kind and length)
// come out in the same order as theirs: quicksort with the middle element as
// pivot down to ranges of 16, then insertion sort.
template <typename P>
void TrieEvenements(std::vector<Evenement<P>> &v, int64_t bas, int64_t haut)
{
    while (haut - bas + 1 > 16) {
        std::swap(v[static_cast<std::size_t>((bas + haut) / 2)], v[static_cast<std::size_t>(haut)]);
        Evenement<P> const pivot = v[static_cast<std::size_t>(haut)];
        int64_t i = bas;
        int64_t j = haut;
        for (;;) {
            while (i < j && Avant(v[static_cast<std::size_t>(i)], pivot))
                ++i;
            bool fini = false;
            for (;;) {
                --j;
                if (j <= i) {
                    fini = true;
                    break;
                }
                if (!Avant(pivot, v[static_cast<std::size_t>(j)]))
                    break;
            }
            if (fini)
                break;
            std::swap(v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(j)]);
            ++i;
            if (i >= j)
                break;
        }
        int64_t const k = i;
        std::swap(v[static_cast<std::size_t>(k)], v[static_cast<std::size_t>(haut)]);
        if (k - bas >= 2)
            TrieEvenements(v, bas, k - 1);
        if (haut - k < 2)
            return;
        bas = k + 1;
    }
    for (int64_t m = bas + 1; m <= haut; ++m) {
        Evenement<P> const e = v[static_cast<std::size_t>(m)];
        int64_t p = m;
        while (p > bas && Avant(e, v[static_cast<std::size_t>(p - 1)])) {
            v[static_cast<std::size_t>(p)] = v[static_cast<std::size_t>(p - 1)];
            --p;
        }
        v[static_cast<std::size_t>(p)] = e;
    }
}

} // namespace

template <typename T>
T ChaineTemplateAvecAttributs<T>::ChaineBalisee(Correspondance const &table) const
{
    std::set<unsigned int> bits;
    for (auto const &segment : Attributs())
        for (unsigned int n = 0; n < 32; ++n)
            if (segment.second & (1u << n))
                bits.insert(1u << n);

    std::vector<Evenement<P>> evenements;
    evenements.reserve(16);
    for (unsigned int bit : bits)
        for (auto const &run : DonneSetIntervallesPourAttribut(bit)) {
            P const debut = boost::icl::first(run);
            P const fin = boost::icl::last_next(run);
            evenements.push_back({0, debut, fin, bit});
            evenements.push_back({1, debut, fin, bit});
        }
    if (evenements.size() > 1)
        TrieEvenements(evenements, 0, static_cast<int64_t>(evenements.size()) - 1);

    T resultat = chaine;
    for (auto it = evenements.rbegin(); it != evenements.rend(); ++it) {
        T balise(std::u16string_view(it->sorte == 0 ? u"<" : u"</"));
        balise += table.BalisePourAttribut(it->bit);
        balise += T(std::u16string_view(u">"));
        resultat.Remplace(it->Position(), 0, balise);
    }
    return resultat;
}

template <typename T>
void ChaineTemplateAvecAttributs<T>::EncodeEnJSON(nlohmann::json &cible, bool base64) const
{
    std::string texte = UTF8PourJSON(chaine, base64 || !kEstChaineN<T>);
    if (base64)
        texte = EncodeBase64(texte);
    cible["_dib30"] = std::move(texte);
    if (Attributs().empty())
        return;
    nlohmann::json runs = nlohmann::json::array();
    for (auto const &segment : Attributs()) {
        nlohmann::json run;
        run["_dib49"] = static_cast<uint32_t>(boost::icl::first(segment.first));
        run["_dib50"] = static_cast<uint32_t>(boost::icl::last_next(segment.first));
        run["Style"] = static_cast<uint32_t>(segment.second);
        runs.push_back(std::move(run));
    }
    cible["_dib97"] = std::move(runs);
}

template <typename T>
ChaineTemplateAvecAttributs<T> ChaineTemplateAvecAttributs<T>::DecodeDeJSON(nlohmann::json const &source,
                                                                             bool base64)
{
    if (!source.is_object())
        return ChaineTemplateAvecAttributs();
    std::string octets = source.value("_dib30", std::string());
    if (base64)
        octets = DecodeBase64(octets);
    ChaineTemplateAvecAttributs resultat;
    if constexpr (kEstChaineN<T>)
        resultat.chaine = ChaineN(octets, ChaineN::kCodageUTF8);
    else
        resultat.chaine = UniChaine(octets, UniChaine::kCodageUTF8);

    // Runs come from other programs: one that does not fit the text drops them
    // all, and the text is kept without attributes.
    try {
        MapAttributs lus;
        auto const runs = source.find("_dib97");
        if (runs != source.end() && runs->is_array()) {
            int64_t const longueur = static_cast<int64_t>(resultat.Longueur());
            for (nlohmann::json const &element : *runs) {
                int64_t const debut = LisMembre(element, "_dib49");
                int64_t const fin = LisMembre(element, "_dib50");
                unsigned int const ensemble = static_cast<uint32_t>(LisMembre(element, "Style"));
                if (debut < 0)
                    exceptions::LanceIndexHorsBorne(static_cast<uint64_t>(debut), 0, static_cast<uint64_t>(longueur));
                if (fin < 0)
                    exceptions::LanceIndexHorsBorne(static_cast<uint64_t>(fin), 0, static_cast<uint64_t>(longueur));
                if constexpr (kEstChaineN<T>) {
                    // An end below the start counts 2^32 positions further on.
                    uint64_t const finLue = static_cast<uint64_t>(debut) +
                                            static_cast<uint32_t>(static_cast<uint64_t>(fin) - static_cast<uint64_t>(debut));
                    if (finLue > static_cast<uint64_t>(longueur))
                        exceptions::LanceIndexHorsBorne(finLue, 0, static_cast<uint64_t>(longueur));
                    lus.add(std::make_pair(IntervalleDe<P>(static_cast<P>(debut), static_cast<P>(finLue)), ensemble));
                } else {
                    if (fin > longueur)
                        exceptions::LanceIndexHorsBorne(static_cast<uint64_t>(fin), 0, static_cast<uint64_t>(longueur));
                    if (debut < fin)
                        lus.add(std::make_pair(IntervalleDe<P>(static_cast<P>(debut), static_cast<P>(fin)), ensemble));
                }
            }
        }
        if (!lus.empty())
            resultat.AttributsModifiables() = std::move(lus);
    } catch (...) {
        resultat.attributs.reset();
    }
    return resultat;
}

template <typename T>
T ChaineTemplateAvecAttributs<T>::SerialiseEnJSON() const
{
    nlohmann::json valeur;
    EncodeEnJSON(valeur, false);
    std::string const texte = valeur.dump();
    if constexpr (kEstChaineN<T>)
        return ChaineN(texte, ChaineN::kCodageUTF8);
    else
        return UniChaine(texte, UniChaine::kCodageUTF8);
}

template <typename T>
ChaineTemplateAvecAttributs<T> ChaineTemplateAvecAttributs<T>::DeserialiseDeJSON(T const &texte)
{
    if (texte.EstVide())
        return ChaineTemplateAvecAttributs();
    std::string octets = UTF8PourJSON(texte, false);
    return DecodeDeJSON(nlohmann::json::parse(octets), false);
}

#define INSTANCIE_FORMES(C)                                                                                      \
    template C ChaineTemplateAvecAttributs<C>::ChaineBalisee(Correspondance const &) const;                      \
    template void ChaineTemplateAvecAttributs<C>::EncodeEnJSON(nlohmann::json &, bool) const;                    \
    template ChaineTemplateAvecAttributs<C> ChaineTemplateAvecAttributs<C>::DecodeDeJSON(nlohmann::json const &, \
                                                                                         bool);                  \
    template C ChaineTemplateAvecAttributs<C>::SerialiseEnJSON() const;                                          \
    template ChaineTemplateAvecAttributs<C> ChaineTemplateAvecAttributs<C>::DeserialiseDeJSON(C const &);

INSTANCIE_FORMES(ChaineN)
INSTANCIE_FORMES(UniChaine)
#undef INSTANCIE_FORMES

} // namespace nbk

nbk::ChaineTemplateAvecAttributs<nbk::ChaineN> T(nbk::ChaineTemplateAvecAttributs<UniChaine> const &s)
{
    nbk::ChaineTemplateAvecAttributs<nbk::ChaineN> resultat(T(s.Chaine()));
    for (auto const &segment : s.Attributs()) {
        int const debut = boost::icl::first(segment.first);
        int const fin = boost::icl::last_next(segment.first);
        resultat.MetsAttribut(static_cast<uint64_t>(static_cast<int64_t>(debut)),
                              static_cast<uint64_t>(static_cast<int64_t>(fin) - debut), segment.second);
    }
    return resultat;
}

nbk::ChaineTemplateAvecAttributs<UniChaine> T(nbk::ChaineTemplateAvecAttributs<nbk::ChaineN> const &s)
{
    nbk::ChaineTemplateAvecAttributs<UniChaine> resultat(T(s.Chaine()));
    for (auto const &segment : s.Attributs()) {
        uint64_t const debut = boost::icl::first(segment.first);
        uint64_t const fin = boost::icl::last_next(segment.first);
        resultat.MetsAttribut(static_cast<int>(debut), static_cast<int>(fin - debut), segment.second);
    }
    return resultat;
}
