/*
 * Turns a tab-separated text and a list of Hunspell replacement pairs into the binary table of
 * lexical error transitions. One SourceTransitions value carries the state: the reader fills its
 * markers and rules, the merge appends to the same rules, and the writer copies both into the
 * table object that serialises them. The markers must be settled before the merge, which uses them
 * to decide how many rules a pair yields. Faults in the text leave the reader as exceptions
 * carrying the line number.
 */
#include "tools/recuperation/SourceTransitions.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "libcorekit/foundation/Flux.h"
#include "libparlance/prisms/RecuperationGraphique.h"
#include "modules/common/affixes/DictionnaireHunspell.h"

namespace recuperation {

namespace {

// Adds no state: it only makes the base's building and writing members callable from here.
class EcrivainTransitions : public TransitionsErreursLexicales {
public:
    using TransitionsErreursLexicales::AjouteRegle;
    using TransitionsErreursLexicales::MetsMarqueurs;
    void Ecris(nbk::FluxSortie &flux) const { TransitionsErreursLexicales::Ecris(flux); }
};

[[noreturn]] void Refuse(uint64_t ligne, std::string const &raison)
{
    throw std::runtime_error("ligne " + std::to_string(ligne) + " : " + raison);
}

// Starts with one empty field, so the first field exists even for an empty text. Empty fields are
// kept: "a", tab, tab, "-1" gives three fields, the middle one empty, which is how a rule can
// delete text.
std::vector<std::string> Champs(std::string const &texte)
{
    std::vector<std::string> champs(1);
    for (char c : texte) {
        if (c == '\t')
            champs.emplace_back();
        else
            champs.back().push_back(c);
    }
    return champs;
}

// The text as UTF-16; a text that does not come back the same is not UTF-8.
nbk::ChaineN Texte(std::string const &utf8, uint64_t ligne)
{
    nbk::ChaineN const t(utf8, nbk::ChaineN::kCodageUTF8);
    if (to_string(t) != utf8)
        Refuse(ligne, "UTF-8 non valide");
    return t;
}

std::u16string EnUtf16(std::u32string_view s)
{
    return std::u16string(nbk::ChaineN(nbk::affixes::DictionnaireHunspell::EnUtf8(s), nbk::ChaineN::kCodageUTF8).Prete());
}

} // namespace

SourceTransitions LisSourceTransitions(std::istream &entree)
{
    SourceTransitions s;
    std::string texte;
    bool premiere = true;
    // The loop header counts skipped lines too, so reported numbers match the file.
    for (uint64_t ligne = 1; std::getline(entree, texte); ++ligne) {
        if (!texte.empty() && texte.back() == '\r')
            texte.pop_back();
        if (texte.empty() || texte[0] == '#')
            continue;
        std::vector<std::string> const champs = Champs(texte);
        if (champs[0] == "marqueurs") {
            // Any earlier rule or marker line clears the flag, so a second declaration is refused
            // as well. Rules are checked against the markers as they are read; one read earlier
            // would escape that check.
            if (!premiere)
                Refuse(ligne, "les marqueurs se donnent avant toute règle");
            if (champs.size() != 3)
                Refuse(ligne, "deux marqueurs attendus");
            nbk::ChaineN const d = Texte(champs[1], ligne), f = Texte(champs[2], ligne);
            if (d.Longueur() != 1 || f.Longueur() != 1 || d == f)
                Refuse(ligne, "un caractère par marqueur, distincts");
            s.marqueurs = true;
            s.debut = d[0];
            s.fin = f[0];
            premiere = false;
            continue;
        }
        premiere = false;
        if (champs.size() != 3)
            Refuse(ligne, "trois champs attendus : source, remplacement, log-probabilité");
        nbk::ChaineN source = Texte(champs[0], ligne), remplacement = Texte(champs[1], ligne);
        double p = 0.0;
        std::string const &v = champs[2];
        auto const [bout, ec] = std::from_chars(v.data(), v.data() + v.size(), p);
        // The number must fill the whole field: "-0.5x" stops at the x and is refused. from_chars
        // also accepts "inf" and "nan", hence the finiteness test.
        if (ec != std::errc() || bout != v.data() + v.size() || !std::isfinite(p) || p > 0.0)
            Refuse(ligne, "log-probabilité attendue (0 ou moins) : « " + v + " »");
        // With markers ^ and $, "^f" to "^ph" passes and "^f" to "ph" is refused. These views
        // borrow from the two strings, so they must end before the strings are moved below.
        if (s.marqueurs) {
            std::u16string_view const src = source.Prete(), r = remplacement.Prete();
            if (!src.empty() && src.front() == s.debut && (r.empty() || r.front() != s.debut))
                Refuse(ligne, "remplacement sans le marqueur de début");
            if (!src.empty() && src.back() == s.fin && (r.empty() || r.back() != s.fin))
                Refuse(ligne, "remplacement sans le marqueur de fin");
        }
        s.regles.push_back(RegleTransition{std::move(source), std::move(remplacement), p});
    }
    return s;
}

std::size_t AjoutePairesRep(SourceTransitions &source, std::vector<nbk::affixes::PaireRemplacement> const &paires,
                            double logProbabilite)
{
    // Keyed by the two texts without the probability, so a pair matching an existing rule adds
    // nothing, whatever its weight. Duplicates already among the source's rules stay.
    std::set<std::pair<std::u16string, std::u16string>> presentes;
    for (RegleTransition const &r : source.regles)
        presentes.emplace(r.source.Prete(), r.remplacement.Prete());
    std::size_t ajoutees = 0;
    auto ajoute = [&](std::u16string t, std::u16string c) {
        if (presentes.emplace(t, c).second) {
            source.regles.push_back(RegleTransition{nbk::ChaineN(t), nbk::ChaineN(c), logProbabilite});
            ++ajoutees;
        }
    };
    for (nbk::affixes::PaireRemplacement const &p : paires) {
        if (p.tape == p.correct || p.correct.find(U' ') != std::u32string::npos)
            continue;
        if ((p.debut || p.fin) && !source.marqueurs)
            continue;
        std::u16string const t = EnUtf16(p.tape), c = EnUtf16(p.correct);
        if (!source.marqueurs) {
            ajoute(t, c);
            continue;
        }
        // An inner rule applies neither at the first character nor up to the
        // last one, so a pair free at one end also gets its rule bound there.
        std::u16string const d(1, source.debut), f(1, source.fin);
        // A free pair gives four rules, "f" to "ph" becoming f, f$, ^f and ^f$; a pair bound at
        // one end gives two, at both ends one.
        for (bool const auDebut : {false, true}) {
            if (p.debut && !auDebut)
                continue;
            for (bool const aLaFin : {false, true}) {
                if (p.fin && !aLaFin)
                    continue;
                ajoute((auDebut ? d : u"") + t + (aLaFin ? f : u""), (auDebut ? d : u"") + c + (aLaFin ? f : u""));
            }
        }
    }
    return ajoutees;
}

void EcrisTransitions(SourceTransitions const &source, nbk::FluxSortie &flux)
{
    EcrivainTransitions ecrivain;
    if (source.marqueurs)
        ecrivain.MetsMarqueurs(true, source.debut, source.fin);
    for (RegleTransition const &r : source.regles)
        ecrivain.AjouteRegle(r.source, r.remplacement, r.logProbabilite);
    ecrivain.Ecris(flux);
}

} // namespace recuperation
