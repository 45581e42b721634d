#pragma once

// A small table in front of a map of words met before, which most words of a
// text find again: one probe of a slot chosen from the word's length and its
// first and last units, against the map's hash, bucket walk and compare.
// It only points into the map: a slot is trusted after its key, the map's own
// string, compares equal to the word, so a slot two words share answers for
// the last one noted and sends the other to the map. Every entry of the map
// must be noted again after the map drops any (Vide, before or after).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace analyseur {

template <typename Valeur>
class AccesMotsVus {
public:
    static constexpr std::size_t kBitsCases = 12;
    static constexpr std::size_t kNbCases = std::size_t{1} << kBitsCases;

    AccesMotsVus() : cases(std::make_unique<Case[]>(kNbCases)) {}

    // The fingerprint of a word: its length, and its first and last four units
    // (the whole word up to eight units).
    static uint64_t Empreinte(std::u16string_view texte)
    {
        std::size_t const n = texte.size();
        uint64_t debut = 0, fin = 0;
        if (n >= 4) {
            std::memcpy(&debut, texte.data(), sizeof debut);
            std::memcpy(&fin, texte.data() + n - 4, sizeof fin);
        } else {
            for (char16_t c : texte)
                debut = (debut << 16) | c;
            fin = debut;
        }
        uint64_t h = (debut ^ (fin * 0x9E3779B97F4A7C15ull) ^ n) * 0xFF51AFD7ED558CCDull;
        return h ^ (h >> 29);
    }

    // The value noted for that word, or null.
    Valeur *Trouve(std::u16string_view texte, uint64_t empreinte) const
    {
        Case const &c = cases[Indice(empreinte)];
        if (c.empreinte != empreinte || c.cle == nullptr || c.cle->size() != texte.size() ||
            !Egaux(c.cle->data(), texte.data(), texte.size()))
            return nullptr;
        return c.valeur;
    }

    // Asks the memory for the word's slot ahead of Trouve: a segment's words
    // are known before they are looked up, so their slots arrive together
    // instead of one wait a word. A hint only; nothing is read. Both hints
    // are inlined: a call that changes nothing is dropped by the compiler.
    [[gnu::always_inline]] void Annonce(uint64_t empreinte) const
    {
        char const *const c = reinterpret_cast<char const *>(&cases[Indice(empreinte)]);
        __builtin_prefetch(c);
        __builtin_prefetch(c + sizeof(Case) - 1); // a slot may cross a line
    }

    // Once the slot has come (after Annonce): asks for what it names (the key
    // and the value, in the map's node), when its fingerprint is the word's.
    // The slot is read, never the key nor the value.
    [[gnu::always_inline]] void AnnonceCle(uint64_t empreinte) const
    {
        Case const &c = cases[Indice(empreinte)];
        if (c.empreinte != empreinte || c.cle == nullptr)
            return;
        __builtin_prefetch(c.cle);
        // The value whole, up to four lines: a hit reads most of it.
        char const *const v = reinterpret_cast<char const *>(c.valeur);
        constexpr std::size_t kLigne = 64;
        constexpr std::size_t kLignes = std::min<std::size_t>((sizeof(Valeur) + kLigne - 1) / kLigne, 4);
        for (std::size_t k = 0; k < kLignes; ++k)
            __builtin_prefetch(v + k * kLigne);
        if constexpr (sizeof(Valeur) % kLigne != 0)
            __builtin_prefetch(v + sizeof(Valeur) - 1);
    }

    // Four units at a time, the last four read again from the end: a word is
    // short, and a call to the library's compare would cost more.
    static bool Egaux(char16_t const *a, char16_t const *b, std::size_t n)
    {
        if (n < 4) {
            for (std::size_t i = 0; i < n; ++i)
                if (a[i] != b[i])
                    return false;
            return true;
        }
        for (std::size_t i = 0; i + 4 < n; i += 4)
            if (Lis64(a + i) != Lis64(b + i))
                return false;
        return Lis64(a + n - 4) == Lis64(b + n - 4);
    }

    // cle and valeur live in the map until it drops them.
    void Note(std::u16string const &cle, uint64_t empreinte, Valeur *valeur)
    {
        cases[Indice(empreinte)] = Case{empreinte, &cle, valeur};
    }

    void Vide()
    {
        for (std::size_t i = 0; i < kNbCases; ++i)
            cases[i] = Case();
    }

private:
    struct Case {
        uint64_t empreinte = 0;
        std::u16string const *cle = nullptr;
        Valeur *valeur = nullptr;
    };
    static uint64_t Lis64(char16_t const *p)
    {
        uint64_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static std::size_t Indice(uint64_t empreinte) { return static_cast<std::size_t>(empreinte >> (64 - kBitsCases)); }

    std::unique_ptr<Case[]> cases;
};

} // namespace analyseur
