#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "libcorekit/lexicon/MapPos.h"
#include "libcorekit/strings/ChaineN.h"

namespace nbk {

// How a string map builds its output from one text type: where the converter's
// styles land and how a replacement text is appended. Plain engine text has no
// style; an attributed text type gives its own specialisation.
template <typename T>
struct TraitsMapChaines;

template <>
struct TraitsMapChaines<ChaineN> {
    static std::u16string_view Texte(ChaineN const &t) { return t.Prete(); }
    static std::function<void(MapPos::Intervalle, uint32_t)> CallbackStyle(ChaineN &)
    {
        return [](MapPos::Intervalle, uint32_t) {};
    }
    static void AjouteSousChaine(ChaineN &sortie, ChaineN const &source, std::size_t position, std::size_t nombre)
    {
        if (nombre > 0)
            sortie.AjouteFin(source.Prete().data() + position, nombre);
    }
    static void AjouteConversion(ChaineN &sortie, MapPos::Intervalle, ChaineN const &texte, ChaineN const &)
    {
        sortie.AjouteFin(texte);
    }
    static void Remplace(ChaineN &t, std::size_t position, std::size_t nombre, ChaineN const &texte)
    {
        t.Remplace(position, nombre, texte);
    }
};

// A text converted between its external form and its internal form by a pluggable
// converter, with the position map between the two forms. The converter reports
// changes as replacements of intervals of its input; the map assembles the output
// and records every replacement in the position map.
template <typename T>
class MapChaines {
public:
    using Traits = TraitsMapChaines<T>;
    using CallbackRemplacement = std::function<void(MapPos::Intervalle, ChaineN const &, MapPos::Attributs)>;
    using CallbackStyle = std::function<void(MapPos::Intervalle, uint32_t)>;

    enum Mode : int32_t {
        ModeNormal = 0,              // replacements change the length; the map records them
        ModePositionsConservees = 1, // the output keeps every position of the input
    };

    // The converter interface. Every change is reported as the replacement of an
    // interval of the input; a converter never builds the output itself.
    class Convertisseur {
    public:
        Convertisseur() = default;
        Convertisseur(Convertisseur const &) = default;
        Convertisseur(Convertisseur &&) = default;
        Convertisseur &operator=(Convertisseur const &) = default;
        Convertisseur &operator=(Convertisseur &&) = default;
        virtual ~Convertisseur() = default;
        virtual void ConvertisExterneAInterne(T const &, CallbackRemplacement const &, CallbackStyle const &) {}
        virtual void ConvertisInterneAExterne(T const &, CallbackRemplacement const &, CallbackStyle const &) {}
        virtual void ConvertisSequentiellement(T const &, CallbackRemplacement const &) {}

        // Among replacements of one start, the longest wins (mode ModeNormal).
        bool preferePlusLong = false;
    };

    // The converter is borrowed: it must outlive the map.
    MapChaines(Convertisseur *convertisseur, Mode mode) : convertisseur(convertisseur), mode(mode) {}
    MapChaines(MapChaines const &) = default;
    MapChaines(MapChaines &&) noexcept = default;
    MapChaines &operator=(MapChaines const &) = default;
    MapChaines &operator=(MapChaines &&) noexcept = default;
    ~MapChaines() = default;

    // The internal form of texte; the map then relates texte to it.
    T ConvertisExterneAInterne(T const &texte) { return Convertis(texte, true); }
    // The external form of texte; the map then relates it (external) to texte.
    T ConvertisInterneAExterne(T const &texte) { return Convertis(texte, false); }

    // The internal form through the converter's sequential conversion, whose
    // replacements come in increasing order; no style is applied.
    T ConversionRapideSequentielleSansStyle(T const &texte)
    {
        std::size_t const n = Traits::Texte(texte).size();
        mapPos.Init(static_cast<int32_t>(n));
        T sortie;
        std::size_t curseur = 0;
        convertisseur->ConvertisSequentiellement(
            texte, [&](MapPos::Intervalle i, ChaineN const &r, MapPos::Attributs a) {
                if (i.debut < 0 || static_cast<std::size_t>(i.debut) < curseur || i.fin < i.debut ||
                    static_cast<std::size_t>(i.fin) > n)
                    return;
                Traits::AjouteSousChaine(sortie, texte, curseur, static_cast<std::size_t>(i.debut) - curseur);
                curseur = static_cast<std::size_t>(i.fin);
                if (!r.EstVide())
                    Traits::AjouteConversion(sortie, i, r, texte);
                mapPos.RemplaceInterneSelonPosExternes(i, static_cast<int32_t>(r.Longueur()), a);
            });
        Traits::AjouteSousChaine(sortie, texte, curseur, n - curseur);
        return sortie;
    }

    MapPos const &DonneMapPos() const { return mapPos; }
    Mode DonneMode() const { return mode; }
    Convertisseur *DonneConvertisseur() const { return convertisseur; }

    int32_t LongueurExterne() const { return mapPos.LongueurExterne(); }
    int32_t LongueurInterne() const { return mapPos.LongueurInterne(); }
    int32_t PosExterneAInterne(int32_t p, MapPos::SortePos s) const { return mapPos.PosExterneAInterne(p, s); }
    int32_t PosInterneAExterne(int32_t p, MapPos::SortePos s) const { return mapPos.PosInterneAExterne(p, s); }
    bool PosExterneValide(int32_t p) const { return mapPos.PosExterneValide(p); }
    bool PosInterneValide(int32_t p) const { return mapPos.PosInterneValide(p); }
    MapPos::Intervalle IntervalleExterneAInterne(MapPos::Intervalle i,
                                                 MapPos::Insertion ins = MapPos::InsertionParDefaut,
                                                 bool *inexact = nullptr) const
    {
        return mapPos.IntervalleExterneAInterne(i, ins, inexact);
    }
    MapPos::Intervalle IntervalleInterneAExterne(MapPos::Intervalle i,
                                                 MapPos::Insertion ins = MapPos::InsertionParDefaut,
                                                 bool *inexact = nullptr) const
    {
        return mapPos.IntervalleInterneAExterne(i, ins, inexact);
    }
    bool IntervalleExterneValide(MapPos::Intervalle i) const { return mapPos.IntervalleExterneValide(i); }
    bool IntervalleInterneValide(MapPos::Intervalle i) const { return mapPos.IntervalleInterneValide(i); }
    bool IntervalleExterneRemplacable(MapPos::Intervalle i) const { return mapPos.IntervalleExterneRemplacable(i); }
    bool IntervalleInterneRemplacable(MapPos::Intervalle i) const { return mapPos.IntervalleInterneRemplacable(i); }

protected:
    struct Remplacement {
        MapPos::Intervalle intervalle;
        ChaineN texte;
        MapPos::Attributs attributs;
    };

    T Convertis(T const &texte, bool versInterne)
    {
        T copie = texte;
        std::vector<Remplacement> attente;
        CallbackRemplacement rappel = [&attente](MapPos::Intervalle i, ChaineN const &r, MapPos::Attributs a) {
            attente.push_back({i, r, a});
        };
        CallbackStyle style = Traits::CallbackStyle(copie);
        std::size_t const n = Traits::Texte(copie).size();
        mapPos.Init(static_cast<int32_t>(n));
        if (versInterne)
            convertisseur->ConvertisExterneAInterne(texte, rappel, style);
        else
            convertisseur->ConvertisInterneAExterne(texte, rappel, style);
        // Intervals outside the text are a converter's fault: they are left out
        // rather than read past the text.
        std::erase_if(attente, [n](Remplacement const &r) {
            return r.intervalle.debut < 0 || r.intervalle.fin < r.intervalle.debut ||
                   static_cast<std::size_t>(r.intervalle.fin) > n;
        });
        if (attente.empty())
            return copie;

        if (mode == ModePositionsConservees) {
            for (Remplacement const &r : attente) {
                std::size_t const d = static_cast<std::size_t>(r.intervalle.debut);
                std::size_t const f = static_cast<std::size_t>(r.intervalle.fin);
                std::size_t const nr = r.texte.Longueur();
                if (nr > f - d)
                    continue;
                ChaineN remplissage;
                remplissage.AjouteFin(char16_t(0x0007), f - d - nr);
                remplissage.AjouteFin(r.texte);
                Traits::Remplace(copie, d, f - d, remplissage);
            }
            return copie;
        }

        std::stable_sort(attente.begin(), attente.end(), [](Remplacement const &a, Remplacement const &b) {
            if (a.intervalle.debut != b.intervalle.debut)
                return a.intervalle.debut < b.intervalle.debut;
            return a.intervalle.fin < b.intervalle.fin;
        });
        T sortie;
        std::size_t c = 0;
        std::size_t k = 0;
        while (k < attente.size()) {
            std::size_t choisi = k;
            std::size_t suivant = k + 1;
            if (convertisseur->preferePlusLong && !attente[k].intervalle.EstVide()) {
                while (choisi + 1 < attente.size() &&
                       attente[choisi + 1].intervalle.debut == attente[choisi].intervalle.debut) {
                    ++choisi;
                    if (attente[choisi].intervalle.EstVide())
                        break;
                }
                suivant = choisi + 1;
                while (suivant < attente.size() && attente[suivant].intervalle.fin <= attente[choisi].intervalle.fin &&
                       attente[suivant].intervalle.debut != attente[choisi].intervalle.fin)
                    ++suivant;
            }
            Remplacement const &r = attente[choisi];
            std::size_t const debut = static_cast<std::size_t>(r.intervalle.debut);
            if (debut < c) {
                k = suivant;
                continue;
            }
            Traits::AjouteSousChaine(sortie, copie, c, debut - c);
            c = static_cast<std::size_t>(r.intervalle.fin);
            if (r.texte.EstVide()) {
                while (suivant < attente.size() && static_cast<std::size_t>(attente[suivant].intervalle.debut) < c &&
                       attente[suivant].texte.EstVide()) {
                    c = std::max(c, static_cast<std::size_t>(attente[suivant].intervalle.fin));
                    ++suivant;
                }
            } else {
                Traits::AjouteConversion(sortie, r.intervalle, r.texte, copie);
            }
            MapPos::Intervalle const fait{r.intervalle.debut, static_cast<int32_t>(c)};
            int32_t const longueur = static_cast<int32_t>(r.texte.Longueur());
            if (versInterne)
                mapPos.RemplaceInterneSelonPosExternes(fait, longueur, r.attributs);
            else
                mapPos.RemplaceExterneSelonPosInternes(fait, longueur, r.attributs);
            k = suivant;
        }
        Traits::AjouteSousChaine(sortie, copie, c, n - c);
        return sortie;
    }

    MapPos mapPos;
    Convertisseur *convertisseur;
    Mode mode;
};

} // namespace nbk
