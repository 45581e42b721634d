#pragma once

// The held-out quality set as the tests and the benchmark read it: the lines of
// running text, the table of misspellings "faute<TAB>attendu<TAB>genre" and
// that of the other rules "famille<TAB>fautive<TAB>correcte" ("#" starts a
// comment line), and the tally of a checker's detections on the latter. Standard library only, so that the benchmark
// and the tests share it without linking anything.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace evaluation {

struct Faute {
    std::string faute;    // as typed, UTF-8
    std::string attendu;  // the correct word
    std::string genre;    // inversion, omission, doublement, erreur, voisine, accent
};

inline std::string LisFichierEvaluation(std::string const &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    if (!f)
        throw std::runtime_error(chemin + " : illisible");
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

// The non-empty lines of a text, without their line ends.
inline std::vector<std::string> LignesTexte(std::string_view texte)
{
    std::vector<std::string> lignes;
    while (!texte.empty()) {
        std::size_t const fin = texte.find('\n');
        std::string_view l = texte.substr(0, fin);
        if (!l.empty() && l.back() == '\r')
            l.remove_suffix(1);
        if (!l.empty())
            lignes.emplace_back(l);
        if (fin == std::string_view::npos)
            break;
        texte.remove_prefix(fin + 1);
    }
    return lignes;
}

// The fields of a line, cut at each tab.
inline std::vector<std::string> ChampsTabules(std::string const &ligne)
{
    std::vector<std::string> champs(1);
    for (char c : ligne) {
        if (c == '\t')
            champs.emplace_back();
        else
            champs.back().push_back(c);
    }
    return champs;
}

// Each line of a table that is not a comment, cut into its fields, with its
// number among the non-empty lines (for the error messages).
template <class Traite> void PourChaqueLigneTabulee(std::string_view texte, Traite &&traite)
{
    std::size_t numero = 0;
    for (std::string const &l : LignesTexte(texte)) {
        ++numero;
        if (l[0] == '#')
            continue;
        traite(numero, ChampsTabules(l));
    }
}

// The table's lines; a line that is not three non-empty fields (a cut or
// damaged file) raises std::runtime_error with its number, so that a damaged
// table cannot quietly shrink the measure.
inline std::vector<Faute> LisFautes(std::string_view texte)
{
    std::vector<Faute> fautes;
    PourChaqueLigneTabulee(texte, [&](std::size_t numero, std::vector<std::string> const &champs) {
        if (champs.size() != 3 || champs[0].empty() || champs[1].empty() || champs[2].empty())
            throw std::runtime_error("ligne " + std::to_string(numero) + " : trois champs attendus");
        fautes.push_back(Faute{champs[0], champs[1], champs[2]});
    });
    return fautes;
}

// ---- The held-out set of the rules beyond spelling ----

// The families of rules, as the held-out set names them.
inline constexpr char const *kFamillesRegles[] = {"espaces", "conventions", "repetitions", "majuscules"};

// The family of a rule's error code (the module's codes: blanks from 10,
// conventions from 20, repeated words from 30, capitals from 40); empty for
// any other code.
inline std::string FamilleDeCode(int code)
{
    if (code >= 10 && code < 50)
        return kFamillesRegles[code / 10 - 1];
    return {};
}

// A case: the sentence as typed and as it should be, with the family of its one
// fault ("correct" when the two are the same sentence).
struct CasRegle {
    std::string famille;
    std::string fautive;
    std::string correcte;
};

// The table's lines "famille<TAB>fautive<TAB>correcte"; a line that is not
// three fields, an unknown family, a "correct" line whose sentences differ or a
// fault line whose sentences are the same raises std::runtime_error.
inline std::vector<CasRegle> LisCasRegles(std::string_view texte)
{
    std::vector<CasRegle> cas;
    PourChaqueLigneTabulee(texte, [&](std::size_t numero, std::vector<std::string> const &champs) {
        std::string const ligne = "ligne " + std::to_string(numero) + " : ";
        if (champs.size() != 3 || champs[1].empty() || champs[2].empty())
            throw std::runtime_error(ligne + "trois champs attendus");
        bool const correct = champs[0] == "correct";
        bool connue = correct;
        for (char const *f : kFamillesRegles)
            connue = connue || champs[0] == f;
        if (!connue)
            throw std::runtime_error(ligne + "famille inconnue « " + champs[0] + " »");
        if (correct != (champs[1] == champs[2]))
            throw std::runtime_error(ligne + (correct ? "phrases différentes" : "aucune faute"));
        cas.push_back(CasRegle{champs[0], champs[1], champs[2]});
    });
    return cas;
}

// The UTF-16 length of a UTF-8 text (the engine's positions count UTF-16 units).
inline int32_t LongueurUTF16(std::string_view utf8)
{
    int32_t n = 0;
    for (unsigned char const c : utf8) {
        if ((c & 0xC0) != 0x80)
            n += c >= 0xF0 ? 2 : 1;
    }
    return n;
}

// Where the typed sentence differs from the right one, in UTF-16 units of the
// typed sentence: [debut, fin), empty where the fault is something missing.
inline std::pair<int32_t, int32_t> EcartCas(CasRegle const &c)
{
    std::string_view const a = c.fautive, b = c.correcte;
    std::size_t prefixe = 0;
    while (prefixe < a.size() && prefixe < b.size() && a[prefixe] == b[prefixe])
        ++prefixe;
    while (prefixe > 0 && (static_cast<unsigned char>(a[prefixe]) & 0xC0) == 0x80)
        --prefixe;  // not inside a character
    std::size_t suffixe = 0;
    while (suffixe < a.size() - prefixe && suffixe < b.size() - prefixe &&
           a[a.size() - 1 - suffixe] == b[b.size() - 1 - suffixe])
        ++suffixe;
    while (suffixe > 0 && (static_cast<unsigned char>(a[a.size() - suffixe]) & 0xC0) == 0x80)
        --suffixe;
    int32_t const debut = LongueurUTF16(a.substr(0, prefixe));
    return {debut, debut + LongueurUTF16(a.substr(prefixe, a.size() - prefixe - suffixe))};
}

// A checker's detection in a sentence, in UTF-16 units.
struct Reperage {
    std::string famille;
    int32_t debut = 0;
    int32_t fin = 0;
};

// Detections caught and false alarms per family over the cases of a table.
struct BilanRegles {
    struct Famille {
        std::size_t attendues = 0;
        std::size_t trouvees = 0;
        std::size_t fausses = 0;
    };
    Famille familles[std::size(kFamillesRegles)];
    std::size_t phrases = 0;

    static std::size_t Index(std::string const &famille)
    {
        for (std::size_t i = 0; i < std::size(kFamillesRegles); ++i)
            if (famille == kFamillesRegles[i])
                return i;
        return std::size(kFamillesRegles);
    }

    // One case and what a checker reported on its typed sentence: the fault is
    // caught by a detection of its family over its place or touching it (a
    // missing blank lies between two tokens); every other detection is a
    // false alarm of its own family.
    void Compte(CasRegle const &c, std::vector<Reperage> const &reperages)
    {
        ++phrases;
        auto const [debut, fin] = EcartCas(c);
        std::size_t const attendue = Index(c.famille);
        bool trouvee = false;
        for (Reperage const &r : reperages) {
            std::size_t const f = Index(r.famille);
            if (f == std::size(kFamillesRegles))
                continue;
            bool const surLaFaute = attendue == f && r.debut <= fin && r.fin >= debut;
            if (surLaFaute && !trouvee)
                trouvee = true;
            else if (!surLaFaute)
                ++familles[f].fausses;
        }
        if (attendue < std::size(kFamillesRegles)) {
            ++familles[attendue].attendues;
            familles[attendue].trouvees += trouvee ? 1 : 0;
        }
    }
};

} // namespace evaluation
