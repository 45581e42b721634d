/*
 * Defines the closed vocabulary of the forms TSV, turns a reading into a line and writes the
 * finished file. Features go through OrdonneTraits before they are stored in a Lecture, Ligne
 * joins the fields, and EcritTsv checks every line again before it touches the disk. The checks
 * and the sorting share the same tables, so a new category or feature has to be added there first.
 */
#include "tools/extraction/Lecture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>

namespace quorvel::extraction {

namespace {

// The array size must match the list: a size too large would leave empty entries at the end, and
// EstCategorie would then accept an empty category.
constexpr std::array<std::string_view, 14> kCategories = {"nom",  "nompr", "adj",    "verbe", "aux",
                                                          "adv",  "prep",  "conj",   "det",   "pron",
                                                          "interj", "num", "abrev", "autre"};
// In the order they are written.
constexpr std::array<std::string_view, 23> kTraits = {"inf", "ppr", "ppa", "ipre", "iimp", "ipsi", "ifut", "cpre",
                                                      "spre", "simp", "impe", "1",  "2",    "3",    "m",    "f",
                                                      "epi", "sg",  "pl",  "inv", "cmp",  "sup",  "invje"};

// The position in kTraits is the sort key, so reordering that table changes the lines written. An
// unknown token gives -1.
int Rang(std::string_view t)
{
    auto const i = std::find(kTraits.begin(), kTraits.end(), t);
    return i == kTraits.end() ? -1 : static_cast<int>(i - kTraits.begin());
}

} // namespace

std::string Lecture::Ligne() const
{
    std::string l;
    // The 8 spare bytes cover four tabs and a region of at most two characters.
    l.reserve(forme.size() + lemme.size() + categorie.size() + traits.size() + 8);
    l += forme;
    l += '\t';
    l += lemme;
    l += '\t';
    l += categorie;
    l += '\t';
    l += traits;
    l += '\t';
    l += region;
    return l;
}

bool EstCategorie(std::string_view c) { return std::find(kCategories.begin(), kCategories.end(), c) != kCategories.end(); }

bool EstTrait(std::string_view t) { return Rang(t) >= 0; }

bool EstRegion(std::string_view r) { return r == "*" || r == "us" || r == "gb"; }

std::string OrdonneTraits(std::vector<std::string> traits)
{
    // {"sg", "ipre", "1"} have ranks 17, 3 and 11 and become "ipre 1 sg". Sorting also brings
    // equal features together, which std::unique needs. Unknown tokens come first and are refused
    // later by VerifieLigne.
    std::sort(traits.begin(), traits.end(), [](auto const &a, auto const &b) { return Rang(a) < Rang(b); });
    traits.erase(std::unique(traits.begin(), traits.end()), traits.end());
    std::string r;
    for (auto const &t : traits) {
        if (!r.empty())
            r += ' ';
        r += t;
    }
    return r;
}

namespace {

void VerifieLigne(std::string const &l, std::size_t no)
{
    auto faute = [&](std::string const &raison) {
        throw std::runtime_error("ligne " + std::to_string(no) + " à écrire (« " + l + " ») : " + raison);
    };
    std::vector<std::string_view> champs;
    std::size_t debut = 0;
    for (;;) {
        std::size_t const t = l.find('\t', debut);
        // The last field is added even when empty, so a trailing tab counts as one more field.
        champs.emplace_back(std::string_view(l).substr(debut, t == std::string::npos ? std::string::npos : t - debut));
        if (t == std::string::npos)
            break;
        debut = t + 1;
    }
    // Must come before any access to champs[0] to champs[4]. It also catches a tab inside a field.
    if (champs.size() != 5)
        faute("5 champs attendus");
    if (champs[0].empty() || champs[1].empty())
        faute("forme ou lemme vide");
    if (l.find('\n') != std::string::npos || l.find('\r') != std::string::npos)
        faute("fin de ligne dans un champ");
    if (!EstCategorie(champs[2]))
        faute("catégorie inconnue");
    if (!EstRegion(champs[4]))
        faute("région inconnue");
    std::string_view tr = champs[3];
    // Empty features are valid. A leading or double space gives an empty token, which EstTrait
    // refuses; a trailing space would end the loop unnoticed, hence the test at its end.
    while (!tr.empty()) {
        std::size_t const e = tr.find(' ');
        std::string_view const t = tr.substr(0, e);
        if (!EstTrait(t))
            faute("trait inconnu « " + std::string(t) + " »");
        if (e == std::string_view::npos)
            break;
        tr.remove_prefix(e + 1);
        if (tr.empty())
            faute("espace en fin de traits");
    }
}

} // namespace

void EcritTsv(std::string const &chemin, std::vector<std::string> const &lignes)
{
    // All lines are checked before a file is created, so a bad one leaves the disk untouched.
    for (std::size_t i = 0; i < lignes.size(); ++i)
        VerifieLigne(lignes[i], i + 1);
    // The same folder means the same file system, which rename needs. mkstemp replaces the X's in
    // place, so `modele` then holds the real name.
    std::string modele = chemin + ".tmp-XXXXXX";
    int const fd = mkstemp(modele.data());
    if (fd < 0)
        throw std::runtime_error(chemin + " : création du fichier temporaire impossible");
    // mkstemp makes the file private; the TSV is ordinary build output.
    fchmod(fd, 0644);
    FILE *f = fdopen(fd, "wb");
    if (!f) {
        // fdopen takes over the descriptor only on success; here it is still ours to close.
        close(fd);
        unlink(modele.c_str());
        throw std::runtime_error(chemin + " : ouverture du fichier temporaire impossible");
    }
    bool ok = true;
    for (auto const &l : lignes) {
        if (std::fwrite(l.data(), 1, l.size(), f) != l.size() || std::fputc('\n', f) == EOF) {
            ok = false;
            break;
        }
    }
    // The call stands before `&& ok` so that it runs even after a failed write; fclose in
    // particular must always release the stream. Flushing comes before fsync, which sees only what
    // has left the stdio buffer.
    ok = std::fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    // After a failure rename is not tried, so an earlier file at `chemin` keeps its content.
    if (!ok || std::rename(modele.c_str(), chemin.c_str()) != 0) {
        unlink(modele.c_str());
        throw std::runtime_error(chemin + " : écriture impossible");
    }
}

} // namespace quorvel::extraction
