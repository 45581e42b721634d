// Text preparation and the small tests on a text that the language identifier
// asks: pure functions of their input.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "libcorekit/strings/ComparaisonMalgray.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/text/CasseChaines.h"
#include "libparlance/text/ElisionMots.h"
#include "libparlance/text/IdentificateurLangue.h"
#include "libparlance/text/TestsCaracteres.h"

namespace {

using nbk::ChaineN;
using UC = UniCaractere;

constexpr ChaineN::Malgray kCasse = ChaineN::kMalgrayCasse;

bool ToutesLettres(std::u16string_view v)
{
    for (char16_t c : v)
        if (!UC::EstLettre(c))
            return false;
    return !v.empty();
}

// Whether the text may hold the motif from debut on, case ignored: a cheap
// unit-by-unit test that never says no where the full search (which also reads
// ligatures as their letters) finds it, so that the full search runs only on
// the few texts that pass it. A text holding a ligature always passes. One
// pass over the text: most units are neither a ligature nor the motif's first
// unit, and cost a look at two tables.
// Whether the motif or a ligature starts at i, case ignored: the look at one
// place of PeutContenirSansCasse (the motif is not empty).
[[gnu::always_inline]] inline bool PeutCommencerA(std::u16string_view t, std::u16string_view motif, std::size_t i)
{
    // Units equal case ignored (the search's only option here) are equal or
    // have the same small letter: a unit that is neither needs no further look.
    auto const egaux = [](char16_t a, char16_t b) { return a == b || UC::Minuscule(a) == UC::Minuscule(b); };
    // An ASCII unit is no ligature, and its small letter is its own but for
    // A to Z: when the motif starts with an ASCII unit, an ASCII unit is
    // passed on one comparison unless it is that unit in either case (a unit
    // and its small letter differ at most by 0x20: the comparison with 0x20
    // set lets through all that may be equal, and a few that are not, for the
    // full look).
    char16_t const m = motif[0];
    char16_t const c = t[i];
    if (m < 0x80 && c < 0x80 && (c | 0x20) != (m | 0x20))
        return false;
    if (UC::EstLigature(c))
        return true;
    if (!egaux(c, m) || t.size() - i < motif.size())
        return false;
    std::size_t k = 1;
    while (k < motif.size() && egaux(t[i + k], motif[k]))
        ++k;
    return k == motif.size();
}

// Whether a motif's first two units are ASCII: its places can then be passed
// eight at a time.
bool ParHuit(std::u16string_view motif)
{
    return motif.size() >= 2 && motif[0] < 0x80 && motif[1] < 0x80;
}

using Huit = uint16_t __attribute__((vector_size(16)));

// The places of a run of eight from i that need the look of PeutCommencerA
// for the motif (ParHuit): a unit that is not ASCII, or the motif's first
// letter followed by the second or by a unit that is not ASCII (either case
// each time). u0 and u1 are the units from i and from i + 1.
Huit ALireParHuit(Huit u0, Huit u1, std::u16string_view motif)
{
    uint16_t const bas0 = static_cast<uint16_t>(motif[0] | 0x20);
    uint16_t const bas1 = static_cast<uint16_t>(motif[1] | 0x20);
    return (u0 > 0x7F) | (((u0 | 0x20) == bas0) & (((u1 | 0x20) == bas1) | (u1 > 0x7F)));
}

bool AucuneParHuit(Huit aLire)
{
    uint64_t moities[2];
    std::memcpy(moities, &aLire, sizeof moities);
    return (moities[0] | moities[1]) == 0;
}

// Whether the text may hold the motif from debut on, case ignored: a cheap
// unit-by-unit test that never says no where the full search (which also reads
// ligatures as their letters) finds it, so that the full search runs only on
// the few texts that pass it. A text holding a ligature always passes. One
// pass over the text: most units are neither a ligature nor the motif's first
// unit, and cost a look at two tables.
bool PeutContenirSansCasse(std::u16string_view t, std::u16string_view motif, std::size_t debut)
{
    if (motif.empty())
        return true;
    std::size_t i = debut;
    if (ParHuit(motif)) {
        // Eight places at a time: the eight places of a run where one needs
        // the look are all looked at.
        for (; i + 9 <= t.size(); i += 8) {
            Huit u0;
            Huit u1;
            std::memcpy(&u0, t.data() + i, sizeof u0);
            std::memcpy(&u1, t.data() + i + 1, sizeof u1);
            if (AucuneParHuit(ALireParHuit(u0, u1, motif)))
                continue;
            for (std::size_t j = i; j < i + 8; ++j)
                if (PeutCommencerA(t, motif, j))
                    return true;
        }
    }
    for (; i < t.size(); ++i)
        if (PeutCommencerA(t, motif, i))
            return true;
    return false;
}

// PeutContenirSansCasse(t, motifs[k], 0) for the three motifs at once, as bit
// k of the answer, in one pass over the text for those read eight at a time:
// in a run of eight, the places that one of them needs looked at are looked
// at for each, as its own pass would.
//
// With point given, the same pass also looks for the first full stop among
// the units it reads eight at a time: *point receives its place, or npos with
// *lus the number of units read, none of them a full stop.
uint32_t PeuventContenirSansCasse(std::u16string_view t, std::array<std::u16string_view, 3> const &motifs,
                                  std::size_t *point = nullptr, std::size_t *lus = nullptr)
{
    if (point != nullptr) {
        *point = std::u16string_view::npos;
        *lus = 0;
    }
    uint32_t peuvent = 0;
    uint32_t restants = 0;
    // Each motif's two first units in small letters, in every lane; a motif
    // not read eight at a time, or already found, is left out of the runs
    // (0xFFFF equals no unit with 0x20 set).
    Huit bas0[3];
    Huit bas1[3];
    for (std::size_t k = 0; k < motifs.size(); ++k) {
        uint16_t b0 = 0xFFFF;
        uint16_t b1 = 0xFFFF;
        if (ParHuit(motifs[k])) {
            restants |= 1u << k;
            b0 = static_cast<uint16_t>(motifs[k][0] | 0x20);
            b1 = static_cast<uint16_t>(motifs[k][1] | 0x20);
        } else if (PeutContenirSansCasse(t, motifs[k], 0)) {
            peuvent |= 1u << k;
        }
        bas0[k] = Huit{} + b0;
        bas1[k] = Huit{} + b1;
    }
    auto const regarde = [&](std::size_t debut, std::size_t fin) {
        for (std::size_t k = 0; k < motifs.size(); ++k) {
            if (!(restants & (1u << k)))
                continue;
            for (std::size_t j = debut; j < fin; ++j)
                if (PeutCommencerA(t, motifs[k], j)) {
                    peuvent |= 1u << k;
                    restants &= ~(1u << k);
                    bas0[k] = Huit{} + uint16_t(0xFFFF);
                    break;
                }
        }
    };
    // The places of the run of eight from i that need the look.
    auto const aLireDe = [&](std::size_t i, Huit const &u0) {
        Huit u1;
        std::memcpy(&u1, t.data() + i + 1, sizeof u1);
        Huit const h0 = u0 | 0x20;
        Huit const h1 = u1 | 0x20;
        Huit const autre1 = u1 > 0x7F;
        return (u0 > 0x7F) | ((h0 == bas0[0]) & ((h1 == bas1[0]) | autre1)) |
               ((h0 == bas0[1]) & ((h1 == bas1[1]) | autre1)) | ((h0 == bas0[2]) & ((h1 == bas1[2]) | autre1));
    };
    std::size_t i = 0;
    for (; restants != 0 && i + 9 <= t.size(); i += 8) {
        Huit u0;
        std::memcpy(&u0, t.data() + i, sizeof u0);
        Huit const aLire = aLireDe(i, u0);
        if (point != nullptr && *point == std::u16string_view::npos) {
            // The scalar as a lane's own type: clang 14 fails on a char16_t beside a vector.
            Huit const points = u0 == uint16_t(u'.');
            if (!AucuneParHuit(points)) {
                uint16_t voies[8];
                std::memcpy(voies, &points, sizeof voies);
                std::size_t j = 0;
                while (voies[j] == 0)
                    ++j;
                *point = i + j;
            }
        }
        if (AucuneParHuit(aLire))
            continue;
        // Only the places whose lane is set can start a motif: the lane's
        // test is a necessary condition, place by place, for each motif.
        uint16_t voies[8];
        std::memcpy(voies, &aLire, sizeof voies);
        for (std::size_t j = 0; j < 8; ++j)
            if (voies[j] != 0)
                regarde(i + j, i + j + 1);
    }
    // The runs read eight at a time end before i.
    if (lus != nullptr)
        *lus = i;
    // The places left but the last, when the text holds a run of eight
    // before its last unit: as the run of eight that ends there, its places
    // before i (already looked at) left out.
    if (restants != 0 && t.size() >= 9 && i + 1 < t.size()) {
        std::size_t const debut = t.size() - 9;
        Huit u0;
        std::memcpy(&u0, t.data() + debut, sizeof u0);
        Huit const aLire = aLireDe(debut, u0);
        if (!AucuneParHuit(aLire)) {
            uint16_t voies[8];
            std::memcpy(voies, &aLire, sizeof voies);
            for (std::size_t j = i - debut; j < 8; ++j)
                if (voies[j] != 0)
                    regarde(debut + j, debut + j + 1);
        }
        i = t.size() - 1;
    }
    if (restants != 0)
        regarde(i, t.size());
    return peuvent;
}

bool ContientSansCasse(ChaineN const &texte, ChaineN const &motif, std::size_t *position, std::size_t debut)
{
    return PeutContenirSansCasse(texte.Prete(), motif.Prete(), debut) &&
           texte.Contient(motif, position, debut, kCasse);
}

// The worker's buffer of NettoiePourModele, kept from one text to the next.
struct TamponsModele {
    std::u16string garde;
};

// Out of line: inlined, the compiler computes the thread's copy again at each
// use of the buffers in the loops (a call each time in a shared library).
[[gnu::noinline]] TamponsModele &Tampons()
{
    thread_local TamponsModele tampons;
    return tampons;
}

// Whether NettoiePourModele keeps a run of units between spaces: not an
// abbreviation or an address (a full stop before a letter or digit, as in
// "p.ex." or "www.site"), nor an identifier or an address (a symbol after a
// letter, with two units after it at least), nor a number but an ordinal.
// One pass over the run.
// The ASCII units that none of the tests of MorceauGardePourModele looks at:
// neither a full stop, a symbol nor a digit (most units of a run).
std::array<bool, 0x80> const &NeutresPourModele()
{
    static std::array<bool, 0x80> const neutres = [] {
        std::array<bool, 0x80> n{};
        for (char16_t c = 0; c < 0x80; ++c)
            n[c] = c != u'.' && !UC::EstSymbole(c) && !UC::EstChiffre(c);
        return n;
    }();
    return neutres;
}

bool MorceauGardePourModele(std::u16string_view p)
{
    std::array<bool, 0x80> const &neutres = NeutresPourModele();
    bool chiffre = false;
    for (std::size_t i = 0; i < p.size(); ++i) {
        char16_t const c = p[i];
        if (c < 0x80 && neutres[c])
            continue;
        if (c == u'.' && i + 1 < p.size() && UC::EstLettreSansAccentOuChiffre(p[i + 1]))
            return false;
        if (i >= 1 && i + 2 < p.size() && UC::EstSymbole(c) && !UC::EstTDU(c) && c != u'\\' && c != u'%' &&
            UC::EstLettreSansAccent(p[i - 1]))
            return false;
        chiffre = chiffre || UC::EstChiffre(c);
    }
    if (!chiffre)
        return true;
    ChaineN const morceau(p);
    return !chaineling::ContientUnChiffre(morceau) || IdentificateurLangue::EstNombreOrdinal(morceau, true, true);
}

} // namespace

bool IdentificateurLangue::EstNombreOrdinal(ChaineN const &texte, bool suffixesFrancais, bool suffixesAnglais)
{
    std::u16string_view const t = texte.Prete();
    if (t.empty() || t.size() > 7)
        return false;
    std::size_t i = 0;
    while (i < t.size() && UC::EstChiffre(t[i]))
        ++i;
    if (i == 0 || i >= t.size() || t.size() - i > 3)
        return false;
    std::u16string_view const s = t.substr(i);
    if (suffixesAnglais)
        for (ChaineN const &suffixe : identlangue::kSuffixesOrdinauxAnglais)
            if (s == suffixe.Prete())
                return true;
    if (!suffixesFrancais)
        return false;
    for (ChaineN const &suffixe : identlangue::kSuffixesOrdinauxFrancais)
        if (s == suffixe.Prete())
            return true;
    return false;
}

namespace {

// What NettoiePourModele reads of an ASCII unit while it looks for a run's
// end: 0 a unit none of the run's tests looks at (NeutresPourModele), 1 the
// space that ends the run, 2 a unit that the run's tests must look at.
std::array<uint8_t, 0x80> const &SortesPourModele()
{
    static std::array<uint8_t, 0x80> const sortes = [] {
        std::array<uint8_t, 0x80> s{};
        for (char16_t c = 0; c < 0x80; ++c)
            s[c] = c == u' ' ? 1 : (NeutresPourModele()[c] ? 0 : 2);
        return s;
    }();
    return sortes;
}

// NettoiePourModele, with the run's end and whether the run's tests need to
// look at it found in two passes (the plain form) or in one (the fast one).
template <bool kRapide>
ChaineN &NettoiePourModeleSelon(ChaineN &texte);

// Whether the walk over the runs would give the text back as it stands: every
// unit one that no run's test looks at (neither a full stop, a symbol nor a
// digit, ASCII or not), or a space, with no two spaces in a row and no blank
// at either end. Each run is then kept (MorceauGardePourModele finds nothing
// to test in it), the "no 12" test never fires (no unit is a digit), and the
// runs, one space apart, make one span: the text itself. Most sentences are
// such a text once their final mark is off; they are read eight units at a
// time, ASCII letters and spaces at once, any other unit looked up alone.
bool RendTelQuelPourModele(std::u16string_view v)
{
    if (v.empty() || UC::EstBlanc(v.front()) || UC::EstBlanc(v.back()))
        return false;
    std::array<uint8_t, 0x80> const &sortes = SortesPourModele();
    // The ASCII letters must be units no test looks at, and the space the end
    // of a run, for the eight-unit test to stand for the table: checked once
    // from the table itself.
    static bool const lettresNeutres = [&sortes] {
        for (char16_t c = 0; c < 0x80; ++c) {
            bool const lettre = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
            if ((lettre && sortes[c] != 0) || (c == u' ' && sortes[c] != 1))
                return false;
        }
        return true;
    }();
    auto const unite = [&](std::size_t i) {
        char16_t const c = v[i];
        if (c >= 0x80)
            return !UC::EstSymbole(c) && !UC::EstChiffre(c);
        if (sortes[c] == 2)
            return false;
        return c != u' ' || i + 1 >= v.size() || v[i + 1] != u' ';
    };
    std::size_t i = 0;
    if (lettresNeutres) {
        using Huit = uint16_t __attribute__((vector_size(16)));
        for (; i + 9 <= v.size(); i += 8) {
            Huit u0;
            Huit u1;
            std::memcpy(&u0, v.data() + i, sizeof u0);
            std::memcpy(&u1, v.data() + i + 1, sizeof u1);
            Huit const lettre = ((u0 | 0x20) - static_cast<uint16_t>(u'a')) < 26;
            Huit const espace = u0 == 0x20;
            Huit const aLire = ~(lettre | espace) | (espace & (u1 == 0x20));
            uint64_t moities[2];
            std::memcpy(moities, &aLire, sizeof moities);
            if ((moities[0] | moities[1]) == 0)
                continue;
            for (std::size_t j = i; j < i + 8; ++j)
                if (!unite(j))
                    return false;
        }
    }
    for (; i < v.size(); ++i)
        if (!unite(i))
            return false;
    return true;
}

} // namespace

uint32_t identlangue::MotifsPossiblesPourDicos(ChaineN const &texte)
{
    std::array<std::u16string_view, 3> const motifs = {identlangue::kDebutsAdresseWeb[0].Prete(),
                                                       identlangue::kDebutsAdresseWeb[1].Prete(),
                                                       identlangue::kAuteursEtAl.Prete()};
    return PeuventContenirSansCasse(texte.Prete(), motifs);
}

ChaineN &identlangue::NettoiePourModeleSimple(ChaineN &texte)
{
    return NettoiePourModeleSelon<false>(texte);
}

ChaineN &IdentificateurLangue::NettoiePourModele(ChaineN &texte)
{
    return NettoiePourModeleSelon<true>(texte);
}

namespace {

template <bool kRapide>
ChaineN &NettoiePourModeleSelon(ChaineN &texte)
{
    // Leading marks, digits and blanks; one final mark.
    std::size_t debut = 0;
    std::u16string_view v = texte.Prete();
    while (v.size() - debut > 1) {
        char16_t const c = v[debut];
        if (UC::EstPonctuation(c) || UC::EstTiretOuTDU(c) || UC::EstSymbole(c) || UC::EstChiffre(c) || UC::EstBlanc(c))
            ++debut;
        else
            break;
    }
    // The text is read in place, and what is kept written to the worker's
    // buffers, kept from one text to the next: the cleaned text is the only
    // string made.
    v = v.substr(debut);
    if (v.size() > 1) {
        char16_t const c = v.back();
        if (UC::EstSymbole(c) || UC::EstChiffre(c) || (UC::EstPonctuation(c) && UC::EstLettre(v[v.size() - 2])))
            v.remove_suffix(1);
    }

    if constexpr (kRapide) {
        if (RendTelQuelPourModele(v)) {
            if (v.size() != texte.Longueur())
                texte = ChaineN(v);
            return texte;
        }
    }

    // The runs of units between spaces, read in place, each in one pass: a run
    // is copied only when it is kept, and made a string of its own only for
    // the tests that take one.
    TamponsModele &tampons = Tampons();
    std::u16string &garde = tampons.garde;
    garde.clear();
    auto const apresEspaces = [&v](std::size_t i) {
        while (i < v.size() && v[i] == u' ')
            ++i;
        return i;
    };
    // Each run kept is followed by one space. Kept runs one space apart in the
    // text are copied together, as the span of the text they make: most texts
    // are copied in one piece.
    std::size_t debutGarde = 0;
    std::size_t finGarde = std::u16string_view::npos;
    auto const copieGarde = [&] {
        if (finGarde == std::u16string_view::npos)
            return;
        garde.append(v.substr(debutGarde, finGarde - debutGarde));
        garde += u' ';
    };
    std::array<uint8_t, 0x80> const &sortes = SortesPourModele();
    for (std::size_t i = apresEspaces(0); i < v.size();) {
        std::size_t const debut = i;
        std::size_t fin = i;
        // Whether a unit of the run needs the run's tests: in the fast form,
        // found in the walk to the run's end. A run of units that none of
        // them looks at is kept (MorceauGardePourModele says so).
        bool aTester = true;
        if constexpr (kRapide) {
            uint8_t vues = 0;
            for (; fin < v.size(); ++fin) {
                char16_t const c = v[fin];
                uint8_t const sorte = c < 0x80 ? sortes[c] : 2;
                if (sorte == 1)
                    break;
                vues |= sorte;
            }
            aTester = vues != 0;
        } else {
            fin = v.find(u' ', i);
            if (fin == std::u16string_view::npos)
                fin = v.size();
        }
        std::u16string_view const p = v.substr(i, fin - i);
        // Where the next run starts (the text's end when there is none).
        i = apresEspaces(fin);
        // "no" before a number (no 12).
        if (i < v.size() && UC::EstChiffre(v[i]) && ChaineN(p).Egal(identlangue::kAbreviationNumero, kCasse))
            continue;
        if (aTester && !MorceauGardePourModele(p))
            continue;
        if (finGarde != std::u16string_view::npos && debut == finGarde + 1) {
            finGarde = fin;
            continue;
        }
        copieGarde();
        debutGarde = debut;
        finGarde = fin;
    }
    copieGarde();
    // Without its blanks at either end (NettoieBlancs'), before it is copied.
    std::u16string_view g = garde;
    while (!g.empty() && UC::EstBlanc(g.front()))
        g.remove_prefix(1);
    while (!g.empty() && UC::EstBlanc(g.back()))
        g.remove_suffix(1);
    texte = ChaineN(g);
    return texte;
}

} // namespace

namespace {

// NettoiePourDicos, with the e-mail check's first full stop looked for by a
// pass of its own (the plain form) or, while the text is as the motifs were
// read, in the motifs' pass (the fast one).
template <bool kRapide>
ChaineN NettoiePourDicosSelon(ChaineN const &t)
{
    std::u16string_view const vt = t.Prete();
    std::size_t debutDansT = 0;
    while (debutDansT < vt.size() && UC::EstBlanc(vt[debutDansT]))
        ++debutDansT;
    ChaineN r = t.NettoieBlancs();
    if (r.EstVide())
        return r;

    // Trailing marks.
    // With case alone forgiven, units are compared one by one: a text whose
    // last unit differs from a name's (nearly every text) cannot end with it.
    std::u16string_view const derniere = r.Prete().substr(r.Longueur() - 1);
    auto const terminePar = [&](ChaineN const &nom) {
        return (nom.EstVide() || nbk::UniCarEgalOption(derniere[0], nom.Prete().back(), kCasse)) &&
               r.TerminePar(nom, kCasse);
    };
    static constinit ChaineN const kVigimail(u"Vigimail!", TagStatique());
    // The names share their last unit ("!"): a text whose last unit is not
    // it, case forgiven, ends with none of them, and is compared once.
    static std::optional<char16_t> const derniereCommune = []() -> std::optional<char16_t> {
        std::optional<char16_t> commune;
        auto const prends = [&commune](ChaineN const &nom) {
            if (nom.EstVide() || (commune && *commune != nom.Prete().back()))
                return false;
            commune = nom.Prete().back();
            return true;
        };
        for (ChaineN const &nom : identlangue::kNomsVerificationCourriel)
            if (!prends(nom))
                return std::nullopt;
        return prends(kVigimail) ? commune : std::nullopt;
    }();
    bool garderFin = false;
    if (!derniereCommune || nbk::UniCarEgalOption(derniere[0], *derniereCommune, kCasse)) {
        for (ChaineN const &nom : identlangue::kNomsVerificationCourriel)
            garderFin = garderFin || terminePar(nom);
        garderFin = garderFin || terminePar(kVigimail);
    }
    {
        std::u16string_view const v = r.Prete();
        if (v.size() > 3 && v.back() == u'.' && UC::EstLettre(v[v.size() - 2]) && v[v.size() - 3] == u'.')
            garderFin = true;
    }
    while (!garderFin && !r.EstVide()) {
        std::u16string_view const v = r.Prete();
        std::size_t const n = v.size();
        char16_t const c = v.back();
        bool enlever = false;
        if (c == u'.') {
            std::size_t const finDansT = debutDansT + n;
            bool const reste = (n < 2 || v[n - 2] != u'.') && !(finDansT < vt.size() && vt[finDansT] == u'.') &&
                               (n < vt.size() || (n > 2 && UC::EstLettre(v[n - 2])));
            enlever = !reste;
        } else if (UC::EstPonctuation(c) || UC::EstSymbole(c) || UC::EstBlanc(c)) {
            enlever = true;
        } else if (UC::EstChiffre(c)) {
            bool garde = (n >= 2 && UC::EstLettre(v[n - 2])) ||
                         (n >= 3 && UC::EstTDU(v[n - 2]) && UC::EstLettre(v[n - 3]));
            if (!garde && n > 4) {
                // "no 5": the number of an address or a list.
                garde = (v[n - 4] == u'n' || v[n - 4] == u'N') && (v[n - 3] == u'o' || v[n - 3] == u'O') &&
                        (v[n - 2] == u' ' || v[n - 2] == u'\u00A0') && !UC::EstLettre(v[n - 5]);
            }
            enlever = !garde;
        }
        if (!enlever)
            break;
        r.EnleveFin(1);
    }
    if (r.EstVide())
        return r;

    // Leading characters: up to the first letter, or an ordinal number.
    {
        std::u16string_view const v = r.Prete();
        std::size_t pos = v.size();
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (UC::EstLettre(v[i])) {
                pos = i;
                break;
            }
            if (UC::EstChiffre(v[i]) && i < 7 && i + 1 < v.size() && UC::EstLettre(v[i + 1])) {
                std::size_t j = i + 1;
                while (j < v.size() && UC::EstLettre(v[j]))
                    ++j;
                if (IdentificateurLangue::EstNombreOrdinal(r.SousChaine(i, j - i), true, true)) {
                    pos = i;
                    break;
                }
            }
        }
        if (pos < v.size())
            r.EnleveDebut(pos);
    }
    if (r.EstVide())
        return r;

    // Web addresses, and whether an author list may close the text: which of
    // the three motifs the text may hold is read in one pass.
    std::array<std::u16string_view, 3> const motifs = {identlangue::kDebutsAdresseWeb[0].Prete(),
                                                       identlangue::kDebutsAdresseWeb[1].Prete(),
                                                       identlangue::kAuteursEtAl.Prete()};
    std::size_t point = std::u16string_view::npos;
    std::size_t lus = 0;
    uint32_t const peuvent = kRapide ? PeuventContenirSansCasse(r.Prete(), motifs, &point, &lus)
                                     : PeuventContenirSansCasse(r.Prete(), motifs);
    bool change = false;
    std::size_t position = 0;
    if (((peuvent & 1) && r.Contient(identlangue::kDebutsAdresseWeb[0], &position, 0, kCasse)) ||
        ((peuvent & 2) && r.Contient(identlangue::kDebutsAdresseWeb[1], &position, 0, kCasse))) {
        change = true;
        std::u16string_view const v = r.Prete();
        std::size_t fin = position;
        while (fin < v.size() && !UC::EstBlanc(v[fin]))
            ++fin;
        // The blanks on both sides of the address become one.
        if (position > 0 && UC::EstBlanc(v[position - 1]) && fin < v.size())
            ++fin;
        r.EnleveIntervalle(position, fin - position);
    }

    // An e-mail address: the first full stop, followed by a domain of two or
    // three letters.
    {
        std::u16string_view const v = r.Prete();
        // The motifs' pass read the text as it still is unless an address
        // was removed: the search goes on where that pass stopped.
        std::size_t const b =
            !kRapide || change ? v.find(u'.') : (point != std::u16string_view::npos ? point : v.find(u'.', lus));
        std::size_t const n = v.size();
        auto finOuSeparateur = [&](std::size_t i) { return i >= n || UC::EstPonctuation(v[i]) || UC::EstBlanc(v[i]); };
        if (b != std::u16string_view::npos && b > 0 && b + 2 < n && UC::EstAlphaNumerique(v[b - 1]) &&
            UC::EstLettre(v[b + 1]) && UC::EstLettre(v[b + 2])) {
            std::size_t fin = 0;
            if (finOuSeparateur(b + 3))
                fin = b + 3;
            else if (UC::EstLettre(v[b + 3]) && finOuSeparateur(b + 4))
                fin = b + 4;
            if (fin != 0) {
                std::size_t debut = b;
                while (debut > 0 && (UC::EstAlphaNumerique(v[debut - 1]) || v[debut - 1] == u'@'))
                    --debut;
                // The blanks on both sides of the address become one.
                if (debut > 0 && UC::EstBlanc(v[debut - 1]) && fin < n && UC::EstBlanc(v[fin]))
                    ++fin;
                r.EnleveIntervalle(debut, fin - debut);
                change = true;
            }
        }
    }

    // "et al" closing an author list: not looked for in a text left as it
    // was read, where it cannot be.
    for (std::size_t debut = 0;
         (change || (peuvent & 4)) && ContientSansCasse(r, identlangue::kAuteursEtAl, &position, debut);) {
        std::u16string_view const v = r.Prete();
        std::size_t const apres = position + identlangue::kAuteursEtAl.Longueur();
        if (apres >= v.size() || !UC::EstLettre(v[apres])) {
            std::size_t const nb = apres - position + (apres < v.size() && v[apres] == u'.' ? 1 : 0);
            r.EnleveIntervalle(position, nb);
            debut = position;
        } else {
            debut = apres;
        }
    }
    r.NettoieBlancs();
    return r;
}

} // namespace

ChaineN IdentificateurLangue::NettoiePourDicos(ChaineN const &t)
{
    return NettoiePourDicosSelon<true>(t);
}

ChaineN identlangue::NettoiePourDicosSimple(ChaineN const &t)
{
    return NettoiePourDicosSelon<false>(t);
}

namespace {

// How the Latin share counts each ASCII unit (none is a surrogate), worked
// out once from its own tests: 0 not at all, 1 as Latin, 2 as other; one
// table for each value of etendu.
using ClassesLatinAscii = std::array<std::array<uint8_t, 0x80>, 2>;

ClassesLatinAscii const &LesClassesLatinAscii()
{
    static ClassesLatinAscii const classes = [] {
        ClassesLatinAscii c{};
        for (int e = 0; e < 2; ++e)
            for (char16_t u = 0; u < 0x80; ++u)
                c[e][u] = UC::EstBlanc(u) || UC::EstChiffre(u) || UC::EstPonctuation(u) || UC::EstSymbole(u)
                              ? 0
                              : (UC::EstCaractereLatin(u, e != 0) ? 1 : 2);
        return c;
    }();
    return classes;
}

// Whether, for that value of etendu, the printable ASCII units (0x20 to
// 0x7E) count as Latin when they are letters A to Z in either case and not
// at all otherwise: eight of them can then be counted at once.
bool ImprimablesParLettres(bool etendu)
{
    static std::array<bool, 2> const parLettres = [] {
        std::array<bool, 2> r{};
        for (int e = 0; e < 2; ++e) {
            r[e] = true;
            for (char16_t u = 0x20; u <= 0x7E; ++u) {
                bool const lettre = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
                r[e] = r[e] && LesClassesLatinAscii()[e][u] == (lettre ? 1 : 0);
            }
        }
        return r;
    }();
    return parLettres[etendu ? 1 : 0];
}

// The counts of the Latin share, unit by unit from i: latin and autre grow,
// l shrinks by the units not counted (and by each pair of surrogates of a
// Latin character of the supplementary planes). Returns the next unit.
std::size_t CompteUniteLatin(std::u16string_view t, std::size_t i, bool etendu,
                             std::array<uint8_t, 0x80> const &ascii, int64_t &l, int64_t &latin, int64_t &autre)
{
    char16_t const c = t[i];
    if (c < 0x80) {
        uint8_t const classe = ascii[c];
        if (classe == 0)
            --l;
        else if (classe == 1)
            ++latin;
        else
            ++autre;
    } else if (UC::EstBlanc(c) || UC::EstChiffre(c) || UC::EstPonctuation(c) || UC::EstSymbole(c)) {
        --l;
    } else if (UC::EstHighSurrogate(c) && i + 1 < t.size() && UC::EstLowSurrogate(t[i + 1]) &&
               UC::EstCaractereLatinDansSupplementaryPlanes(c, t[i + 1])) {
        --l;
        ++i;
    } else if (UC::EstCaractereLatin(c, etendu)) {
        ++latin;
    } else {
        ++autre;
    }
    return i + 1;
}

bool ReponseLatin(int64_t l, int64_t latin, int64_t autre)
{
    if (latin == 0 && autre > 1)
        return false;
    return latin >= l / 2;
}

} // namespace

bool identlangue::EstMajoritairementLatinSimple(ChaineN const &texte, bool etendu)
{
    std::array<uint8_t, 0x80> const &ascii = LesClassesLatinAscii()[etendu ? 1 : 0];
    std::u16string_view const t = texte.Prete();
    int64_t l = static_cast<int64_t>(t.size());
    int64_t latin = 0;
    int64_t autre = 0;
    for (std::size_t i = 0; i < t.size() && l > 0;) {
        if (latin > l / 2)
            break;
        i = CompteUniteLatin(t, i, etendu, ascii, l, latin, autre);
    }
    return ReponseLatin(l, latin, autre);
}

bool IdentificateurLangue::EstMajoritairementLatin(ChaineN const &texte, bool etendu)
{
    // The counts only grow (latin, autre) or shrink (l), and l stays above 0
    // until the last unit: once latin is above half of l the answer is yes
    // whatever follows, so stopping there or counting on gives the same
    // answer. A run of eight printable ASCII units is counted at once, its
    // letters as Latin and the rest not at all, when the table says so.
    std::array<uint8_t, 0x80> const &ascii = LesClassesLatinAscii()[etendu ? 1 : 0];
    bool const parHuit = ImprimablesParLettres(etendu);
    std::u16string_view const t = texte.Prete();
    int64_t l = static_cast<int64_t>(t.size());
    int64_t latin = 0;
    int64_t autre = 0;
    using Huit = int16_t __attribute__((vector_size(16)));
    std::size_t i = 0;
    while (i < t.size() && latin <= l / 2) {
        if (parHuit && i + 8 <= t.size()) {
            Huit u;
            std::memcpy(&u, t.data() + i, sizeof u);
            // Units from 0x8000 up read as negative: not printable.
            Huit const imprimable = (u >= 0x20) & (u <= 0x7E);
            uint64_t moities[2];
            std::memcpy(moities, &imprimable, sizeof moities);
            if ((moities[0] & moities[1]) == ~uint64_t(0)) {
                // A printable unit with 0x20 set is a small letter only for
                // the letters in either case.
                Huit const bas = (u | 0x20) - static_cast<int16_t>(u'a');
                Huit const lettre = (bas >= 0) & (bas < 26);
                // Each lane is 0 or -1.
                int16_t voies[8];
                std::memcpy(voies, &lettre, sizeof voies);
                int64_t lettres = 0;
                for (int16_t const v : voies)
                    lettres -= v;
                latin += lettres;
                l -= 8 - lettres;
                i += 8;
                continue;
            }
        }
        i = CompteUniteLatin(t, i, etendu, ascii, l, latin, autre);
    }
    return ReponseLatin(l, latin, autre);
}

bool IdentificateurLangue::EstEnCasseDeTitre(ChaineN const &texte)
{
    ChaineN t = texte.NettoieBlancs();
    if (t.EstVide() || !t.CommenceParMajuscule())
        return false;
    char16_t const dernier = t.Prete().back();
    if (UC::EstPonctuation(dernier) || UC::EstSymbole(dernier))
        t.EnleveFin(1);
    if (!t.Contient(u' ', nullptr, 0, ChaineN::kMalgrayRien))
        return false;
    ListeBornes bornes;
    chaineling::JetonisePourRechercheDico(t, bornes);
    for (uint64_t k = 0; k + 1 < bornes.Taille(); ++k) {
        ChaineN const jeton = t.SousChaine(bornes[k], bornes[k + 1] - bornes[k]).NettoieBlancs();
        if (jeton.Longueur() > 3 && (!jeton.CommenceParMajuscule() || chaineling::ASlmtDesMajuscules(jeton)))
            return false;
    }
    return true;
}

bool IdentificateurLangue::ContientIndicesTypographiquesFrancais(ChaineN const &texte)
{
    static constexpr std::u16string_view kIndices = u"àâçèéêëîïôùûü«»";
    // The same look for each ASCII unit, made once.
    static std::array<bool, 0x80> const indicesAscii = [] {
        std::array<bool, 0x80> indices{};
        for (char16_t c = 0; c < 0x80; ++c)
            indices[c] = kIndices.find(UC::Minuscule(c)) != std::u16string_view::npos;
        return indices;
    }();
    static bool const aucunAscii = std::none_of(indicesAscii.begin(), indicesAscii.end(), [](bool b) { return b; });
    auto const indice = [](char16_t c) {
        return c < 0x80 ? indicesAscii[c] : kIndices.find(UC::Minuscule(c)) != std::u16string_view::npos;
    };
    std::u16string_view const t = texte.Prete();
    std::size_t i = 0;
    if (aucunAscii) {
        // Eight places at a time: a run of eight ASCII units needs no look.
        using Huit = uint16_t __attribute__((vector_size(16)));
        for (; i + 8 <= t.size(); i += 8) {
            Huit u;
            std::memcpy(&u, t.data() + i, sizeof u);
            auto const horsAscii = u > 0x7F;
            uint64_t moities[2];
            std::memcpy(moities, &horsAscii, sizeof moities);
            if ((moities[0] | moities[1]) == 0)
                continue;
            for (std::size_t j = i; j < i + 8; ++j)
                if (indice(t[j]))
                    return true;
        }
    }
    for (; i < t.size(); ++i)
        if (indice(t[i]))
            return true;
    return false;
}

bool IdentificateurLangue::ContientAutreQueLettres(ChaineN const &texte)
{
    for (char16_t c : texte.Prete())
        if (!UC::EstTDU(c) && !UC::EstLettre(c) && !UC::EstApostrophe(c))
            return true;
    return false;
}

bool IdentificateurLangue::EstNomDeDeuxMots(ChaineN const &texte)
{
    std::u16string_view const t = texte.Prete();
    if (!texte.CommenceParMajuscule())
        return false;
    std::size_t const p = t.find(u' ');
    if (p == std::u16string_view::npos || p <= 2 || t.size() - p - 1 < 3 || !UC::EstMajuscule(t[p + 1]) ||
        t.find(u' ', p + 1) != std::u16string_view::npos || t.find(u':') != std::u16string_view::npos)
        return false;
    if (!UC::EstLettre(t.back()) && (t.find(u',') == std::u16string_view::npos || t.back() == u','))
        return false;
    if (chaineling::ASlmtDesMajuscules(texte.SousChaine(0, p)))
        return false;
    return !chaineling::ASlmtDesMajuscules(texte.SousChaine(p + 1));
}

bool IdentificateurLangue::EstAffixe(ChaineN const &texte)
{
    std::u16string_view const t = texte.Prete();
    if (t.size() < 2)
        return false;
    ChaineN w;
    if (UC::EstTiretOuTDU(t.front()))
        w = texte.SousChaine(1);
    else if (UC::EstTiretOuTDU(t.back()))
        w = texte.SousChaine(0, t.size() - 1);
    else
        return false;
    return ToutesLettres(w.Prete()) && (chaineling::ASlmtDesMinuscules(w) || chaineling::ASlmtDesMajuscules(w));
}

bool IdentificateurLangue::EstReferenceBibliographique(ChaineN const &texte)
{
    std::u16string_view const t = texte.Prete();
    if (t.size() < 7 || !UC::EstChiffre(t.back()) || !UC::EstMajuscule(t.front()))
        return false;
    for (std::size_t i = 1; i < t.size(); ++i) {
        if (t[i - 1] != u' ' || !UC::EstMinuscule(t[i]))
            continue;
        std::size_t j = i;
        while (j + 1 < t.size() && UC::EstLettre(t[j]))
            ++j;
        std::u16string_view const mot = t.substr(i, j - i);
        bool connu = false;
        for (ChaineN const &m : identlangue::kMotsBibliographiques)
            connu = connu || mot == m.Prete();
        if (!connu)
            return false;
    }
    return true;
}
