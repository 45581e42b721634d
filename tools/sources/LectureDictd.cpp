/*
 * Loads a dictd dictionary whole into memory and hands out its articles as views. The constructor
 * reads the data first, unpacking it if it is gzip, because each index line is then checked
 * against the size of that text. The lookups scan the entries in index order and slice the text
 * without copying, so the views and entry pointers they return must not outlive the reader.
 */
#include "tools/sources/LectureDictd.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Gzip.h"

namespace sources {

namespace {

// Tested after each digit, this bound keeps the next step, at most 2^48 × 64 + 63, far from
// overflowing 64 bits.
constexpr uint64_t kMaxNombreDictd = uint64_t(1) << 48;

int ChiffreDictd(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return 26 + (c - 'a');
    if (c >= '0' && c <= '9')
        return 52 + (c - '0');
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

std::string LisFichierDictd(std::string const &chemin)
{
    std::ifstream entree(chemin, std::ios::binary);
    if (!entree)
        throw ErreurDictd(chemin, 1, "cannot be read");
    return std::string(std::istreambuf_iterator<char>(entree), std::istreambuf_iterator<char>());
}

} // namespace

ErreurDictd::ErreurDictd(std::string const &fichier, std::size_t ligne, std::string const &raison)
    : std::runtime_error(fichier + ":" + std::to_string(ligne) + ": " + raison)
{
}

bool DecodeNombreDictd(std::string_view texte, uint64_t &valeur)
{
    if (texte.empty())
        return false;
    uint64_t v = 0;
    for (char c : texte) {
        int const chiffre = ChiffreDictd(c);
        if (chiffre < 0)
            return false;
        // The most significant digit comes first: "BA" gives 1, then 1 × 64 + 0 = 64.
        v = v * 64 + uint64_t(chiffre);
        if (v > kMaxNombreDictd)
            return false;
    }
    // Written on success only, so a refused text leaves the caller's value as it was.
    valeur = v;
    return true;
}

LectureDictd::LectureDictd(std::string const &index, std::string const &donnees, std::size_t limite)
{
    std::string const brut = LisFichierDictd(donnees);
    // The casts matter where char is signed: 0x8B would then read as negative and never match.
    bool const gzip = brut.size() >= 2 && static_cast<unsigned char>(brut[0]) == 0x1F
                      && static_cast<unsigned char>(brut[1]) == 0x8B;
    if (gzip) {
        try {
            texte = nbk::DecompresseGzip(brut, limite);
        } catch (nbk::exceptions::Exception const &e) {
            throw ErreurDictd(donnees, 1,
                              "damaged or truncated dictzip data (" + to_string(e.MessageComplet()) + ")");
        }
    } else {
        if (brut.size() > limite)
            throw ErreurDictd(donnees, 1, "data larger than the limit");
        texte = brut;
    }

    std::string const lignes = LisFichierDictd(index);
    std::istringstream flux(lignes);
    std::string ligne;
    std::size_t no = 0;
    while (std::getline(flux, ligne)) {
        // Blank lines count too, so that a reported number matches the index file.
        ++no;
        if (!ligne.empty() && ligne.back() == '\r')
            ligne.pop_back();
        if (ligne.empty())
            continue;
        std::size_t const t1 = ligne.find('\t');
        // A missing first tab is passed on as npos, since npos + 1 would wrap to 0 and search from
        // the start.
        std::size_t const t2 = t1 == std::string::npos ? t1 : ligne.find('\t', t1 + 1);
        if (t2 == std::string::npos)
            throw ErreurDictd(index, no, "expected headword, offset and length separated by tabs");
        std::size_t const t3 = ligne.find('\t', t2 + 1);
        EntreeDictd e;
        e.vedette = ligne.substr(0, t1);
        e.ligne = no;
        std::string_view const vue(ligne);
        if (!DecodeNombreDictd(vue.substr(t1 + 1, t2 - t1 - 1), e.decalage))
            throw ErreurDictd(index, no, "bad base-64 offset");
        // The length ends at a third tab if there is one; whatever follows it is ignored.
        if (!DecodeNombreDictd(vue.substr(t2 + 1, t3 == std::string::npos ? std::string::npos : t3 - t2 - 1),
                               e.longueur))
            throw ErreurDictd(index, no, "bad base-64 length");
        // Comparing with the remainder avoids the overflow that adding offset and length could
        // cause. With 100 bytes and offset 90, length 10 passes and 11 is refused.
        if (e.decalage > texte.size() || e.longueur > texte.size() - e.decalage)
            throw ErreurDictd(index, no, "article outside the data (" + std::to_string(texte.size()) + " bytes)");
        entrees.push_back(std::move(e));
    }
}

std::string_view LectureDictd::Article(EntreeDictd const &entree) const
{
    // The constructor checked every entry it made; another one may be anything.
    if (entree.decalage > texte.size() || entree.longueur > texte.size() - entree.decalage)
        return {};
    return std::string_view(texte).substr(size_t(entree.decalage), size_t(entree.longueur));
}

// A headword indexed several times yields one view per line; an unknown one yields an empty list.
std::vector<std::string_view> LectureDictd::Articles(std::string_view vedette) const
{
    std::vector<std::string_view> articles;
    for (EntreeDictd const &e : entrees)
        if (e.vedette == vedette)
            articles.push_back(Article(e));
    return articles;
}

std::vector<EntreeDictd const *> LectureDictd::Articles() const
{
    std::vector<EntreeDictd const *> articles;
    // rfind from position 0 can match only at the start, making this a prefix test.
    for (EntreeDictd const &e : entrees)
        if (e.vedette.rfind("00database", 0) != 0 && e.vedette.rfind("00-database", 0) != 0)
            articles.push_back(&e);
    return articles;
}

} // namespace sources
