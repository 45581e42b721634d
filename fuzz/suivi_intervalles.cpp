// Random edits applied to rephrasing records and, in step, to a plain string;
// then a proposal over a block of the string whose differences are toggled in
// a random order and back. Invariants: a record still valid holds, at its
// interval, the text it recorded, and its interval is ordered and inside the
// text; every difference of the proposal names what the text holds at its
// position after each toggle; toggling every difference back, one at a time
// or the whole block at once, gives the text back.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Quorvel/rephrasing/ElementReformulation.h"
#include "Quorvel/rephrasing/IntervalleANePasReformuler.h"
#include "Quorvel/rephrasing/Reformulation.h"
#include "Quorvel/rephrasing/ReformulationsInfobulle.h"
#include "fuzz/GraineFuzz.h"
#include "libparlance/corrector/CtrlCorrReformulation.h"

namespace {

// Unlike assert, this stays active when NDEBUG is defined. The do/while makes it one statement, so
// it can follow an if or a for without braces, and __LINE__ gives the line of the use.
#define Verifie(condition)                                                                                             \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "suivi_intervalles: invariant of line %d broken\n", __LINE__);                    \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

// The fuzzer's bytes read one at a time; zeros once they run out.
struct Lecteur {
    uint8_t const *octets;
    std::size_t taille;
    std::size_t i = 0;
    // Loops test this to stop with the input, since the zeros of Octet would otherwise keep
    // feeding them.
    bool Fini() const { return i >= taille; }
    unsigned Octet() { return i < taille ? octets[i++] : 0u; }
    // Gives 0 to n - 1 from one byte: 0x10 with n = 12 gives 4. With n = 0 it returns 0 and
    // consumes nothing, which avoids a division by zero. One byte means a result of 255 at most,
    // even for a larger n.
    unsigned Borne(unsigned n) { return n == 0 ? 0 : Octet() % n; }
};

std::u16string const kTexte = u"Il a été décidé de partir tôt. Le chat dort sur le tapis rouge près de la porte.\n"
                              u"Nous avons reçu le colis hier soir, à 3 000 km d’ici.";

// A few letters, a blank, a line break and a surrogate pair to insert.
char16_t Caractere(unsigned n)
{
    // The array has nine units and a final zero, which the - 1 leaves out. The emoji counts as two
    // units, picked separately, so n = 7 inserts a lone high surrogate and the records must count
    // UTF-16 units, not characters.
    static constexpr char16_t kCars[] = u"ab é\n<&\U0001F600";
    return kCars[n % (sizeof(kCars) / sizeof(kCars[0]) - 1)];
}

// A record that has become invalid promises nothing more and is skipped.
void VerifieRecord(IntervalleQuiSeMetsAJour const &r, std::u16string const &texte)
{
    if (!r.EstValide())
        return;
    IntervallePos const i = r.DonneIntervalle();
    // Checked before substr, because a negative bound would turn into a huge unsigned one in the
    // casts.
    Verifie(0 <= i.debut && i.debut <= i.fin && static_cast<std::size_t>(i.fin) <= texte.size());
    Verifie(texte.substr(static_cast<std::size_t>(i.debut), static_cast<std::size_t>(i.fin - i.debut)) ==
            r.DonneTexte().Texte());
}

// Up to eight records, free to overlap, are laid on the text, then each edit is made in the plain
// string and announced to every record. The string is the reference the records are compared with.
void SuisEditions(Lecteur &l)
{
    std::u16string texte = kTexte;
    std::vector<std::shared_ptr<IntervalleQuiSeMetsAJour>> records;
    unsigned const n = 1 + l.Borne(8);
    for (unsigned k = 0; k < n; ++k) {
        int32_t const debut = static_cast<int32_t>(l.Borne(static_cast<unsigned>(texte.size())));
        // An interval is never empty and may reach the end of the text: with 100 units and debut
        // at 10, fin goes from 11 to 10 + 1 + 89 = 100.
        int32_t const fin = debut + 1 + static_cast<int32_t>(l.Borne(static_cast<unsigned>(texte.size()) - debut));
        IntervallePos const i(debut, fin);
        std::shared_ptr<IntervalleQuiSeMetsAJour> r;
        switch (l.Borne(3)) {
        case 0:
            r = std::make_shared<ElementReformulation>(i, UniChaine(), nullptr, eTypeReformulationReecriture, 1);
            break;
        case 1:
            r = std::make_shared<IntervalleANePasReformuler>(i, nullptr, false);
            break;
        default: {
            auto record = std::make_shared<Reformulation>();
            record->MetsIntervalle(i);
            r = record;
        }
        }
        // This is the text VerifieRecord later expects at the interval, however far edits have
        // moved it.
        r->MetsTexte(UniChaine(std::u16string_view(texte).substr(static_cast<std::size_t>(debut),
                                                                   static_cast<std::size_t>(fin - debut))));
        records.push_back(r);
    }
    unsigned const editions = l.Borne(24);
    for (unsigned e = 0; e < editions && !l.Fini(); ++e) {
        // The + 1 allows p at the very end, for an appended text, and d up to all that follows p.
        // On an emptied text both are 0.
        auto const p = static_cast<int32_t>(l.Borne(static_cast<unsigned>(texte.size()) + 1));
        auto const d = static_cast<int32_t>(l.Borne(static_cast<unsigned>(texte.size()) - p + 1));
        std::u16string insere;
        for (unsigned k = l.Borne(6); k > 0; --k)
            insere.push_back(Caractere(l.Octet()));
        texte.replace(static_cast<std::size_t>(p), static_cast<std::size_t>(d), insere);
        for (auto &r : records) {
            // The record is given the change of length and the replaced range as it was before the
            // edit. Replacing 3 units at 10 by 5 gives 2 and {10, 13}.
            r->MetsAJour(static_cast<int>(insere.size()) - d, {p, p + d}, false);
            VerifieRecord(*r, texte);
        }
    }
}

// The proposal: a few segments of a block replaced by short texts, in order
// and apart.
void BasculeDifferences(Lecteur &l)
{
    // A text before the block makes positions in the block differ from positions in the whole
    // text, so mixing them up shows.
    std::u16string const prefixe = u"Avant. ";
    std::u16string const original = u"Le chat dort sur le tapis rouge près de la porte.";
    std::u16string propose;
    std::vector<DiffReformulation::DifferenceRelative> differences;
    // Everything before curseur in the original is already carried into propose, changed or
    // copied.
    int32_t curseur = 0;
    while (curseur < static_cast<int32_t>(original.size()) && differences.size() < 6 && !l.Fini()) {
        auto const saut = static_cast<int32_t>(l.Borne(8));
        auto const longueur = static_cast<int32_t>(l.Borne(5));
        // Stopping leaves curseur where it was, and the rest of the original is copied after the
        // loop.
        if (curseur + saut + longueur > static_cast<int32_t>(original.size()))
            break;
        propose += original.substr(static_cast<std::size_t>(curseur), static_cast<std::size_t>(saut));
        std::u16string nouveau;
        for (unsigned k = l.Borne(5); k > 0; --k)
            nouveau.push_back(Caractere(l.Octet()));
        // Nothing removed and nothing inserted would not be a difference, so one letter is put in.
        if (longueur == 0 && nouveau.empty())
            nouveau = u"x";
        int32_t const debutO = curseur + saut;
        auto const debutP = static_cast<int32_t>(propose.size());
        propose += nouveau;
        // Both ranges count from the start of the block, the first in the original and the second
        // in the proposal. With a saut of 3, a longueur of 4 and "ab" as the new text, the first
        // difference is {3, 7} and {3, 5}: "chat" becomes "ab", and curseur moves to 7.
        differences.push_back({{debutO, debutO + longueur}, {debutP, debutP + static_cast<int32_t>(nouveau.size())}});
        curseur = debutO + longueur;
        // Differences apart: at least one character between two.
        if (curseur < static_cast<int32_t>(original.size())) {
            propose.push_back(original[static_cast<std::size_t>(curseur)]);
            ++curseur;
        }
    }
    // When the last difference ends the block, curseur equals the size, and substr then gives an
    // empty string.
    propose += original.substr(static_cast<std::size_t>(std::min<int32_t>(curseur, static_cast<int32_t>(original.size()))));
    if (differences.empty())
        return;
    DiffReformulation::ReformulationEtDiff alternative;
    alternative.reformulation = nbk::ChaineN(std::u16string_view(propose));
    alternative.differences = differences;
    auto const debutBloc = static_cast<int32_t>(prefixe.size());
    auto g = CreeGroupeDeDifferences(UniChaine(std::u16string_view(original)), alternative, debutBloc, false);
    Verifie(g != nullptr);
    // The flags are forced so that every difference can be toggled, whatever the group decided
    // about it.
    for (auto &d : g->differences) {
        d.nonConvertible = false;
        d.remplacable = true;
    }
    auto record = std::make_shared<Reformulation>();
    record->MetsIntervalle({debutBloc, debutBloc + static_cast<int32_t>(original.size())});
    record->propositions.push_back(g);
    // Text after the block as well, so that a replacement running too far would damage it and show
    // in the final comparison.
    std::u16string const depart = prefixe + original + u" Fin.";
    std::u16string texte = depart;
    auto const verifiePositions = [&] {
        for (DifferenceReformulation const &d : g->differences)
            Verifie(d.position >= 0 &&
                    texte.substr(static_cast<std::size_t>(d.position), static_cast<std::size_t>(d.texteCourant.Longueur())) ==
                        d.texteCourant.Texte());
    };
    // Replaces the text, tells the record, then flips the difference in the group. The flip comes
    // last, as the position and texts used before it describe the state before the toggle.
    auto const bascule = [&](uint64_t i) {
        // A copy, so the values stay those of the old state.
        DifferenceReformulation const d = g->DonneDifference(i);
        int32_t const longueur = d.texteCourant.Longueur();
        texte.replace(static_cast<std::size_t>(d.position), static_cast<std::size_t>(longueur), d.texteAlternatif.Texte());
        // Raised around MetsAJour alone, for an edit that applies the record's own proposal;
        // SuisEditions does not set it.
        record->applicationEnCours = true;
        record->MetsAJour(d.texteAlternatif.Longueur() - longueur, {d.position, d.position + longueur}, false);
        record->applicationEnCours = false;
        g->BasculeDifference(i);
        verifiePositions();
    };
    std::size_t const n = g->differences.size();
    // Some toggles in any order, then every applied one back.
    for (unsigned k = l.Borne(12); k > 0; --k)
        bascule(l.Borne(static_cast<unsigned>(n)));
    for (std::size_t i = 0; i < n; ++i)
        if (g->differences[i].appliquee)
            bascule(i);
    Verifie(texte == depart);
    Verifie(g->nbAppliquees == 0);
    // The whole block at once and back, with some differences ignored.
    for (std::size_t i = 0; i < n; ++i)
        g->MetsIgnoree(i, l.Borne(3) == 0);
    // The first turn applies the block and the second takes it back. The interval is read again
    // each turn, since the first may have changed its length, and the text to insert is fetched
    // before BasculeTout changes the group's state.
    for (int fois = 0; fois < 2; ++fois) {
        IntervallePos const i = record->DonneIntervalle();
        UniChaine const nouveau = g->DonneTexteABasculer();
        texte.replace(static_cast<std::size_t>(i.debut), static_cast<std::size_t>(i.fin - i.debut), nouveau.Texte());
        record->applicationEnCours = true;
        record->MetsAJour(nouveau.Longueur() - (i.fin - i.debut), i, false);
        record->applicationEnCours = false;
        g->BasculeTout(i.debut);
        verifiePositions();
    }
    Verifie(texte == depart);
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    for (std::string const &s :
         {std::string("\x03\x10\x20\x05\x01\x02\x30\x04\x07"), std::string("\x07\x00\x40\x01\x50\x02\x60\x02\x03\x09\x11"),
          std::string(64, '\x05'), std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f")})
        graines.push_back(s + '\x01' + s);
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    auto const [a, b] = fuzz::Coupe(std::string_view(reinterpret_cast<char const *>(donnees), taille));
    // Each half has its own reader, so edits that use up the first half take nothing from the
    // toggles.
    Lecteur edition{reinterpret_cast<uint8_t const *>(a.data()), a.size()};
    SuisEditions(edition);
    Lecteur proposition{reinterpret_cast<uint8_t const *>(b.data()), b.size()};
    BasculeDifferences(proposition);
    return 0;
}
