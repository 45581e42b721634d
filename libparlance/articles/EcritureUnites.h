#pragma once

// Writing a long text straight into a UniChaine. An article appends thousands
// of short pieces to its buffer; building them in a text of its own and then
// appending that text copied every unit twice more. The string's units are
// reached through the access a derived class has to them, so that the string
// type and its users stay as they are.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "libcorekit/strings/UniChaine.h"

class EcritureUnites : private UniChaine {
public:
    EcritureUnites() = delete;

    // The units of s, to write into. The string's cached answer about
    // decomposed accents is dropped: call Modifie again once the writing is
    // over if anything may have asked in between.
    static std::u16string &Unites(UniChaine &s)
    {
        Modifie(s);
        return s.*(&EcritureUnites::texte);
    }
    static void Modifie(UniChaine &s) { s.*(&EcritureUnites::etatAccentNonBase) = 255; }

    // The units handed to a new string, without a copy.
    static UniChaine Prends(std::u16string &&unites)
    {
        UniChaine s;
        Unites(s) = std::move(unites);
        return s;
    }

    // A whole number in decimal digits, as the string's formatting writes it
    // for %d.
    static void AjouteEntier(std::u16string &sortie, int64_t valeur)
    {
        char chiffres[24];
        auto const fin = std::to_chars(chiffres, chiffres + sizeof chiffres, valeur).ptr;
        for (char const *c = chiffres; c != fin; ++c)
            sortie.push_back(static_cast<char16_t>(*c));
    }

    // A number written in decimal digits, to pass to AjouteGabarit.
    class Nombre {
    public:
        explicit Nombre(int64_t valeur)
        {
            char chiffres[24];
            auto const fin = std::to_chars(chiffres, chiffres + sizeof chiffres, valeur).ptr;
            for (char const *c = chiffres; c != fin; ++c)
                unites[n++] = static_cast<char16_t>(*c);
        }
        operator std::u16string_view() const { return {unites, n}; }

    private:
        char16_t unites[24] = {};
        std::size_t n = 0;
    };

    // The pattern with each "%s" or "%d" replaced by the next value in order
    // (the numbers passed written, see Nombre) and "%%" by "%", in one pass, as
    // the string's formatting gives them; a placeholder without a value, or a
    // "%" that ends the pattern, writes nothing. Meant for the fixed patterns
    // of the pages, which hold no other placeholder.
    static void AjouteGabarit(std::u16string &sortie, std::u16string_view gabarit,
                              std::initializer_list<std::u16string_view> valeurs)
    {
        auto valeur = valeurs.begin();
        std::size_t debut = 0;
        for (std::size_t i = gabarit.find(u'%'); i != std::u16string_view::npos; i = gabarit.find(u'%', debut)) {
            sortie.append(gabarit.substr(debut, i - debut));
            if (i + 1 >= gabarit.size()) {
                debut = gabarit.size();
                break;
            }
            char16_t const f = gabarit[i + 1];
            if (f == u'%') {
                sortie.push_back(u'%');
            } else if (valeur != valeurs.end()) {
                sortie.append(*valeur);
                ++valeur;
            }
            debut = i + 2;
        }
        if (debut < gabarit.size())
            sortie.append(gabarit.substr(debut));
    }
};
