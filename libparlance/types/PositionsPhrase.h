#pragma once

// The small position types that travel with sentences: an interval of
// positions, a stretch of one language, an extract of a sentence (a stretch a
// prism detection shows) and a list of extracts kept in an analysis arena.

#include <cstdint>
#include <utility>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/ExportParlance.h"

class Tas;

// Options of a prism detection and of its extracts (a 32-bit flag word).
enum eOptionsDetectPrisme : uint32_t {
    eOptionsDetectPrismeAucune = 0,
    // The extract is set apart from what precedes it.
    eOptionsDetectPrismeSeparateurAGauche = 0x40,
};

struct LIBPARLANCE_EXPORT IntervallePos {
    int32_t debut = 0;
    int32_t fin = 0;

    IntervallePos() = default;
    IntervallePos(int32_t debut_, int32_t fin_) : debut(debut_), fin(fin_) {}

    int32_t Longueur() const { return fin - debut; }
    // 1 when this interval strictly contains the other (starts before it and
    // ends after it) or, inclusive, starts at or before it and ends at or after it.
    int Contient(IntervallePos const &autre, bool inclusif) const
    {
        if (inclusif)
            return debut <= autre.debut && fin >= autre.fin ? 1 : 0;
        return debut < autre.debut && fin > autre.fin ? 1 : 0;
    }
    // By start, then by end.
    bool operator<(IntervallePos const &autre) const
    {
        return debut != autre.debut ? debut < autre.debut : fin < autre.fin;
    }
    bool operator==(IntervallePos const &) const = default;
};

struct LIBPARLANCE_EXPORT EmpanLangue {
    int32_t debut = 0;
    int32_t fin = 0;
    eLangue langue{};

    EmpanLangue() = default;
    EmpanLangue(int32_t debut_, int32_t fin_, eLangue langue_) : debut(debut_), fin(fin_), langue(langue_) {}
    bool operator==(EmpanLangue const &) const = default;
};

struct LIBPARLANCE_EXPORT ExtraitPhrase {
    int32_t debut = 0;
    int32_t fin = 0;
    eOptionsDetectPrisme options = eOptionsDetectPrismeAucune;

    // By start, then the longer first: of two extracts with the same start, the
    // one that ends later comes first.
    bool operator<(ExtraitPhrase const &autre) const
    {
        return debut != autre.debut ? debut < autre.debut : fin > autre.fin;
    }
    bool SeparateurAGauche() const { return (options & eOptionsDetectPrismeSeparateurAGauche) != 0; }
    bool operator==(ExtraitPhrase const &) const = default;
};

// Extracts whose array lives in an analysis arena, which owns the memory and
// frees it only with itself. A list is moved, never copied: two lists sharing
// one array would go out of step as soon as one of them grew (the other would
// keep the old array and count). A moved-from list is empty and keeps its
// arena, where it can grow again. A list grows by taking a new array of twice
// the capacity (4 at first) from its arena, the old one being abandoned there.
class LIBPARLANCE_EXPORT ListeExtraitsPhrase {
public:
    ListeExtraitsPhrase() = default;
    // Empty, growing in tas.
    explicit ListeExtraitsPhrase(Tas *tas_) : tas(tas_) {}
    // A copy of the other's extracts in tas: same count and capacity.
    ListeExtraitsPhrase(Tas *tas_, ListeExtraitsPhrase const *autre);
    // Adopts nombre extracts in an array of capacite held by the arena tas.
    ListeExtraitsPhrase(ExtraitPhrase *entrees_, uint64_t nombre_, uint64_t capacite_, Tas *tas_)
        : entrees(entrees_), nombre(nombre_), capacite(capacite_), tas(tas_)
    {
    }
    ListeExtraitsPhrase(ListeExtraitsPhrase const &) = delete;
    ListeExtraitsPhrase &operator=(ListeExtraitsPhrase const &) = delete;
    ListeExtraitsPhrase(ListeExtraitsPhrase &&autre) noexcept
        : entrees(std::exchange(autre.entrees, nullptr)), nombre(std::exchange(autre.nombre, 0)),
          capacite(std::exchange(autre.capacite, 0)), tas(autre.tas)
    {
    }
    ListeExtraitsPhrase &operator=(ListeExtraitsPhrase &&autre) noexcept
    {
        if (this != &autre) {
            entrees = std::exchange(autre.entrees, nullptr);
            nombre = std::exchange(autre.nombre, 0);
            capacite = std::exchange(autre.capacite, 0);
            tas = autre.tas;
        }
        return *this;
    }

    // Appends the extract unless it is empty (start not before end).
    void AjouteExtrait(ExtraitPhrase const &extrait);

    uint64_t NbExtraits() const { return nombre; }
    uint64_t Capacite() const { return capacite; }
    Tas *PreteTas() const { return tas; }
    ExtraitPhrase const *begin() const { return entrees; }
    ExtraitPhrase const *end() const { return entrees + nombre; }
    ExtraitPhrase const &operator[](uint64_t i) const { return entrees[i]; }

private:
    ExtraitPhrase *entrees = nullptr;
    uint64_t nombre = 0;
    uint64_t capacite = 0;
    Tas *tas = nullptr;
};

// What a sentence's lengths per language say about it: the length measured over
// the languages asked, its share of the sentence, the language with the most of
// it (0 when none), and that language's own share of the sentence.
struct LIBPARLANCE_EXPORT InfoLangues {
    int32_t lgTotale = 0;
    double ratio = 0.0;
    int32_t langueDominante = 0;
    double partLangueDominante = 0.0;
};
