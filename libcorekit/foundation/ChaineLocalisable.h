#pragma once

#include <compare>
#include <string_view>

// A user-interface text before translation: its message identifier (the French
// source text, UTF-8), its disambiguation context and its catalogue domain, as
// views on constant text that the object does not own (the program's literals).
class ChaineLocalisable {
public:
    constexpr ChaineLocalisable() = default;
    constexpr ChaineLocalisable(std::string_view chaine, std::string_view contexte, std::string_view domaine)
        : chaine(chaine), contexte(contexte), domaine(domaine)
    {
    }

    // Text shown unchanged: no context, no domain.
    static constexpr ChaineLocalisable ChaineNonLocalisable(std::string_view texte) { return ChaineLocalisable(texte); }

    constexpr std::string_view Chaine() const { return chaine; }
    constexpr std::string_view Contexte() const { return contexte; }
    constexpr std::string_view Domaine() const { return domaine; }

    friend bool operator==(ChaineLocalisable const &a, ChaineLocalisable const &b);
    // Field by field, each view byte by byte as unsigned characters, a prefix first.
    friend std::strong_ordering operator<=>(ChaineLocalisable const &a, ChaineLocalisable const &b);

protected:
    explicit constexpr ChaineLocalisable(std::string_view texte) : chaine(texte) {}

private:
    std::string_view chaine;
    std::string_view contexte;
    std::string_view domaine;
};

// The same for a text with a singular and a plural form.
class ChaineLocalisablePluriel {
public:
    constexpr ChaineLocalisablePluriel() = default;
    constexpr ChaineLocalisablePluriel(std::string_view singulier, std::string_view pluriel,
                                       std::string_view contexte, std::string_view domaine)
        : singulier(singulier), pluriel(pluriel), contexte(contexte), domaine(domaine)
    {
    }

    static constexpr ChaineLocalisablePluriel ChaineNonLocalisable(std::string_view singulier,
                                                                   std::string_view pluriel)
    {
        return ChaineLocalisablePluriel(singulier, pluriel);
    }

    constexpr std::string_view Singulier() const { return singulier; }
    constexpr std::string_view Pluriel() const { return pluriel; }
    constexpr std::string_view Contexte() const { return contexte; }
    constexpr std::string_view Domaine() const { return domaine; }

    friend bool operator==(ChaineLocalisablePluriel const &a, ChaineLocalisablePluriel const &b);
    friend std::strong_ordering operator<=>(ChaineLocalisablePluriel const &a, ChaineLocalisablePluriel const &b);

protected:
    constexpr ChaineLocalisablePluriel(std::string_view singulier, std::string_view pluriel)
        : singulier(singulier), pluriel(pluriel)
    {
    }

private:
    std::string_view singulier;
    std::string_view pluriel;
    std::string_view contexte;
    std::string_view domaine;
};
