#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <list>
#include <string_view>
#include <utility>
#include <vector>

#include "libcorekit/lexicon/MapPos.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributs.h"
#include "libcorekit/strings/UniChaine.h"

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

// Attributed engine text: styles land on the text as attribute sets, unchanged
// stretches keep their segments, and a replacement takes the set of the character
// it replaces (of the character before it for an insertion after the start).
template <>
struct TraitsMapChaines<ChaineTemplateAvecAttributs<ChaineN>> {
    using A = ChaineTemplateAvecAttributs<ChaineN>;
    using P = A::P;
    static std::u16string_view Texte(A const &t) { return t.Chaine().Prete(); }
    static std::function<void(MapPos::Intervalle, uint32_t)> CallbackStyle(A &t)
    {
        return [&t](MapPos::Intervalle i, uint32_t style) {
            // A style outside the text is a converter's fault: it is left out.
            if (i.debut < 0 || i.fin < i.debut || static_cast<P>(i.fin) > t.Longueur())
                return;
            t.MetsAttribut(static_cast<P>(i.debut), static_cast<P>(i.Longueur()), style);
        };
    }
    static void AjouteSousChaine(A &sortie, A const &source, std::size_t position, std::size_t nombre)
    {
        if (nombre > 0)
            sortie.AjouteSousChaine(source, static_cast<P>(position), static_cast<P>(nombre));
    }
    static void AjouteConversion(A &sortie, MapPos::Intervalle i, ChaineN const &texte, A const &source)
    {
        P position = static_cast<P>(i.debut);
        if (i.EstVide() && position > 0)
            --position;
        sortie.AjouteFin(A(texte, source.AttributsAPosition(position, nullptr, nullptr)));
    }
    static void Remplace(A &t, std::size_t position, std::size_t nombre, ChaineN const &texte)
    {
        t.Remplace(static_cast<P>(position), static_cast<P>(nombre), texte);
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

    // An edit of one form of the text: intervalle is replaced by texte; an empty
    // interval next to text without counterpart falls as insertion says.
    struct Remplacement {
        MapPos::Intervalle intervalle;
        T texte;
        MapPos::Insertion insertion = MapPos::InsertionParDefaut;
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
                    AjouteConversion(sortie, i, r, texte);
                mapPos.RemplaceInterneSelonPosExternes(i, static_cast<int32_t>(r.Longueur()), a);
            });
        Traits::AjouteSousChaine(sortie, texte, curseur, n - curseur);
        return sortie;
    }

    // An edit of the external text carried to both forms: the internal text
    // receives the converted replacement. Returns the same edit expressed on the
    // internal form (what the next map of a chain receives). ExceptionPosIncorrecte,
    // changing nothing, when an end of the interval falls inside a replacement.
    Remplacement Remplace2CotesSelonPosExternes(Remplacement const &r) { return Remplace2Cotes(r, true); }
    // An edit of the internal text carried to both forms; returns it expressed on
    // the external form.
    Remplacement Remplace2CotesSelonPosInternes(Remplacement const &r) { return Remplace2Cotes(r, false); }

    // The same edit expressed on the other form (interval mapped, text
    // converted); the map is not changed.
    Remplacement RemplacementExterneAInterne(Remplacement const &r) const { return Traduis(r, true); }
    Remplacement RemplacementInterneAExterne(Remplacement const &r) const { return Traduis(r, false); }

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
    // A replacement as the converter reported it, waiting to be applied.
    struct EnAttente {
        MapPos::Intervalle intervalle;
        ChaineN texte;
        MapPos::Attributs attributs;
    };

    // The style callback that applies a style to texte (nothing for plain text).
    static CallbackStyle DonneCallbackStyle(T &texte) { return Traits::CallbackStyle(texte); }
    // Appends a replacement of the source's interval to the output.
    static void AjouteConversion(T &sortie, MapPos::Intervalle i, ChaineN const &texte, T const &source)
    {
        Traits::AjouteConversion(sortie, i, texte, source);
    }

    static int32_t LongueurDe(T const &t) { return static_cast<int32_t>(Traits::Texte(t).size()); }

    // The interval mapped to the other form with the edit's insertion; an end
    // inside a replacement block cannot be carried over.
    MapPos::Intervalle MappeExact(MapPos::Intervalle i, MapPos::Insertion insertion, bool versInterne,
                                  std::u16string_view message) const
    {
        bool inexact = false;
        MapPos::Intervalle const r = versInterne ? mapPos.IntervalleExterneAInterne(i, insertion, &inexact)
                                                 : mapPos.IntervalleInterneAExterne(i, insertion, &inexact);
        if (inexact)
            throw MapPos::ExceptionPosIncorrecte(UniChaine(message));
        return r;
    }

    Remplacement Traduis(Remplacement const &r, bool versInterne) const
    {
        if (mode == ModePositionsConservees)
            return r;
        MapPos::Intervalle const i =
            MappeExact(r.intervalle, r.insertion, versInterne,
                       u"MapChaines : ConvertisRemplacement sur positions pas un pour un");
        MapChaines temporaire(convertisseur, mode);
        T texte = versInterne ? temporaire.ConvertisExterneAInterne(r.texte)
                              : temporaire.ConvertisInterneAExterne(r.texte);
        return {i, std::move(texte), r.insertion};
    }

    Remplacement Remplace2Cotes(Remplacement const &r, bool depuisExterne)
    {
        if (mode == ModePositionsConservees) {
            // The same text lands on both sides.
            if (depuisExterne)
                mapPos.Remplace2CotesSelonPosExternes(r.intervalle, LongueurDe(r.texte), r.insertion);
            else
                mapPos.Remplace2CotesSelonPosInternes(r.intervalle, LongueurDe(r.texte), r.insertion);
            return r;
        }
        MapPos::Intervalle const i = MappeExact(r.intervalle, r.insertion, depuisExterne,
                                                u"MapChaines : Remplace sur positions pas un pour un");
        MapChaines temporaire(convertisseur, mode);
        T texte = depuisExterne ? temporaire.ConvertisExterneAInterne(r.texte)
                                : temporaire.ConvertisInterneAExterne(r.texte);
        if (depuisExterne)
            mapPos.RemplaceGeneralSelonPosExternes(r.intervalle, temporaire.mapPos, r.insertion);
        else
            mapPos.RemplaceGeneralSelonPosInternes(r.intervalle, temporaire.mapPos, r.insertion);
        return {i, std::move(texte), r.insertion};
    }

    T Convertis(T const &texte, bool versInterne)
    {
        T copie = texte;
        std::vector<EnAttente> attente;
        CallbackRemplacement rappel = [&attente](MapPos::Intervalle i, ChaineN const &r, MapPos::Attributs a) {
            attente.push_back({i, r, a});
        };
        CallbackStyle style = DonneCallbackStyle(copie);
        std::size_t const n = Traits::Texte(copie).size();
        mapPos.Init(static_cast<int32_t>(n));
        if (versInterne)
            convertisseur->ConvertisExterneAInterne(texte, rappel, style);
        else
            convertisseur->ConvertisInterneAExterne(texte, rappel, style);
        // Intervals outside the text are a converter's fault: they are left out
        // rather than read past the text.
        std::erase_if(attente, [n](EnAttente const &r) {
            return r.intervalle.debut < 0 || r.intervalle.fin < r.intervalle.debut ||
                   static_cast<std::size_t>(r.intervalle.fin) > n;
        });
        if (attente.empty())
            return copie;

        if (mode == ModePositionsConservees) {
            for (EnAttente const &r : attente) {
                std::size_t const d = static_cast<std::size_t>(r.intervalle.debut);
                std::size_t const f = static_cast<std::size_t>(r.intervalle.fin);
                std::size_t const nr = r.texte.Longueur();
                // A text longer than its interval cannot stand in it: the
                // interval is hidden whole, so that no markup is left to read.
                ChaineN remplissage;
                if (nr > f - d) {
                    remplissage.AjouteFin(char16_t(0x0007), f - d);
                } else {
                    remplissage.AjouteFin(char16_t(0x0007), f - d - nr);
                    remplissage.AjouteFin(r.texte);
                }
                if (remplissage.EstVide())
                    continue;
                Traits::Remplace(copie, d, f - d, remplissage);
            }
            return copie;
        }

        std::stable_sort(attente.begin(), attente.end(), [](EnAttente const &a, EnAttente const &b) {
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
            EnAttente const &r = attente[choisi];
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
                AjouteConversion(sortie, r.intervalle, r.texte, copie);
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

// A chain of string maps, each converting the output of the one before: the first
// map's external text is the chain's external text, the last map's internal text
// the chain's internal text. Converters are borrowed and shared by copies.
template <typename T>
class SuiteDeMapChaines {
public:
    using Map = MapChaines<T>;
    using Convertisseur = typename Map::Convertisseur;
    using Mode = typename Map::Mode;
    using Remplacement = typename Map::Remplacement;

    explicit SuiteDeMapChaines(Mode mode = Map::ModeNormal) : mode(mode) {}
    SuiteDeMapChaines(SuiteDeMapChaines const &) = default;
    SuiteDeMapChaines &operator=(SuiteDeMapChaines const &) = default;
    SuiteDeMapChaines(SuiteDeMapChaines &&autre) noexcept : mode(autre.mode) { maps.swap(autre.maps); }
    SuiteDeMapChaines &operator=(SuiteDeMapChaines &&autre) noexcept
    {
        maps.swap(autre.maps);
        std::swap(mode, autre.mode);
        return *this;
    }
    ~SuiteDeMapChaines() = default;

    // A new map with the chain's mode at the end of the chain.
    void AjouteConvertisseur(Convertisseur *convertisseur) { maps.emplace_back(convertisseur, mode); }
    std::list<Map> const &DonneMaps() const { return maps; }
    Mode DonneMode() const { return mode; }

    T ConvertisExterneAInterne(T const &texte)
    {
        T r = texte;
        for (Map &m : maps)
            r = m.ConvertisExterneAInterne(r);
        return r;
    }
    T ConvertisInterneAExterne(T const &texte)
    {
        T r = texte;
        for (auto m = maps.rbegin(); m != maps.rend(); ++m)
            r = m->ConvertisInterneAExterne(r);
        return r;
    }

    // The map from the chain's external text to its internal text (length 0 for
    // an empty chain).
    MapPos DonneMapPos() const
    {
        if (maps.empty())
            return MapPos(0);
        auto m = maps.begin();
        MapPos r = m->DonneMapPos();
        for (++m; m != maps.end(); ++m)
            r.RemplaceInterneSelonAutreMap(m->DonneMapPos());
        return r;
    }

    // An edit carried through every map in turn; returns it as the last map
    // (first, for the internal form) passed it on. Every interval is checked
    // before any map changes, so a refused edit leaves the whole chain as it was.
    Remplacement Remplace2CotesSelonPosExternes(Remplacement const &r)
    {
        MapPos::Intervalle i = r.intervalle;
        for (Map const &m : maps) {
            bool inexact = false;
            i = m.IntervalleExterneAInterne(i, r.insertion, &inexact);
            VerifieExact(inexact, m);
        }
        Remplacement x = r;
        for (Map &m : maps)
            x = m.Remplace2CotesSelonPosExternes(x);
        return x;
    }
    Remplacement Remplace2CotesSelonPosInternes(Remplacement const &r)
    {
        MapPos::Intervalle i = r.intervalle;
        for (auto m = maps.rbegin(); m != maps.rend(); ++m) {
            bool inexact = false;
            i = m->IntervalleInterneAExterne(i, r.insertion, &inexact);
            VerifieExact(inexact, *m);
        }
        Remplacement x = r;
        for (auto m = maps.rbegin(); m != maps.rend(); ++m)
            x = m->Remplace2CotesSelonPosInternes(x);
        return x;
    }
    Remplacement RemplacementExterneAInterne(Remplacement const &r) const
    {
        Remplacement x = r;
        for (Map const &m : maps)
            x = m.RemplacementExterneAInterne(x);
        return x;
    }
    Remplacement RemplacementInterneAExterne(Remplacement const &r) const
    {
        Remplacement x = r;
        for (auto m = maps.rbegin(); m != maps.rend(); ++m)
            x = m->RemplacementInterneAExterne(x);
        return x;
    }

    int32_t LongueurExterne() const { return maps.empty() ? 0 : maps.front().LongueurExterne(); }
    int32_t LongueurInterne() const { return maps.empty() ? 0 : maps.back().LongueurInterne(); }
    int32_t PosExterneAInterne(int32_t p, MapPos::SortePos s) const
    {
        for (Map const &m : maps)
            p = m.PosExterneAInterne(p, s);
        return p;
    }
    int32_t PosInterneAExterne(int32_t p, MapPos::SortePos s) const
    {
        for (auto m = maps.rbegin(); m != maps.rend(); ++m)
            p = m->PosInterneAExterne(p, s);
        return p;
    }
    // Only the first map knows the external text, only the last the internal one.
    bool PosExterneValide(int32_t p) const { return !maps.empty() && maps.front().PosExterneValide(p); }
    bool PosInterneValide(int32_t p) const { return !maps.empty() && maps.back().PosInterneValide(p); }
    bool IntervalleExterneValide(MapPos::Intervalle i) const
    {
        return !maps.empty() && maps.front().IntervalleExterneValide(i);
    }
    bool IntervalleInterneValide(MapPos::Intervalle i) const
    {
        return !maps.empty() && maps.back().IntervalleInterneValide(i);
    }
    // inexact receives whether any map met an end inside a replacement: an
    // interval rounded by one map stays rounded whatever the maps after it say.
    MapPos::Intervalle IntervalleExterneAInterne(MapPos::Intervalle i,
                                                 MapPos::Insertion ins = MapPos::InsertionParDefaut,
                                                 bool *inexact = nullptr) const
    {
        bool arrondi = false;
        for (Map const &m : maps) {
            bool ici = false;
            i = m.IntervalleExterneAInterne(i, ins, &ici);
            arrondi = arrondi || ici;
        }
        if (inexact)
            *inexact = arrondi;
        return i;
    }
    MapPos::Intervalle IntervalleInterneAExterne(MapPos::Intervalle i,
                                                 MapPos::Insertion ins = MapPos::InsertionParDefaut,
                                                 bool *inexact = nullptr) const
    {
        bool arrondi = false;
        for (auto m = maps.rbegin(); m != maps.rend(); ++m) {
            bool ici = false;
            i = m->IntervalleInterneAExterne(i, ins, &ici);
            arrondi = arrondi || ici;
        }
        if (inexact)
            *inexact = arrondi;
        return i;
    }
    // Every map in turn finds the interval, carried through the maps before it,
    // replaceable.
    bool IntervalleExterneRemplacable(MapPos::Intervalle i) const
    {
        for (Map const &m : maps) {
            if (!m.IntervalleExterneRemplacable(i))
                return false;
            i = m.IntervalleExterneAInterne(i);
        }
        return true;
    }
    bool IntervalleInterneRemplacable(MapPos::Intervalle i) const
    {
        for (auto m = maps.rbegin(); m != maps.rend(); ++m) {
            if (!m->IntervalleInterneRemplacable(i))
                return false;
            i = m->IntervalleInterneAExterne(i);
        }
        return true;
    }

private:
    // Positions-kept maps are the identity: only normal maps can refuse an edit.
    static void VerifieExact(bool inexact, Map const &m)
    {
        if (inexact && m.DonneMode() == Map::ModeNormal)
            throw MapPos::ExceptionPosIncorrecte(UniChaine(u"MapChaines : Remplace sur positions pas un pour un"));
    }

    std::list<Map> maps;
    Mode mode;
};

// A string edited in place by replacements addressed in the positions of its
// initial version (the string as it was when this object was built). The string
// is borrowed and must outlive this object.
template <typename T>
class ChaineMappee {
public:
    explicit ChaineMappee(T &chaine) : chaine(&chaine), mapPos(static_cast<int32_t>(chaine.Longueur())) {}
    ChaineMappee(ChaineMappee const &) = default;
    ChaineMappee(ChaineMappee &&) noexcept = default;
    ChaineMappee &operator=(ChaineMappee const &) = default;
    ChaineMappee &operator=(ChaineMappee &&) noexcept = default;
    ~ChaineMappee() = default;

    // Where a position of the initial version lies in the current string.
    MapPos::Intervalle DonnePosSelonOrig(int32_t position) const
    {
        return mapPos.IntervalleExterneAInterne({position, position});
    }

    // Replaces what [debut, debut + longueur) of the initial version has become.
    // An interval that touches a part already replaced cannot be placed exactly:
    // nothing changes. An interval outside the initial version throws
    // exceptions::IndexHorsBorne, changing nothing.
    T &RemplaceSelonPosOrig(int32_t debut, int32_t longueur, T const &texte)
    {
        // An end beyond 32 bits is held at the largest position, past any text.
        int64_t const fin = std::min<int64_t>(int64_t(debut) + longueur, INT32_MAX);
        MapPos::Intervalle const orig{debut, static_cast<int32_t>(fin)};
        bool inexact = false;
        MapPos::Intervalle const courant = mapPos.IntervalleExterneAInterne(orig, MapPos::InsertionParDefaut, &inexact);
        if (inexact)
            return *chaine;
        // The string first: should it refuse the range (edited behind this
        // object's back), the map is left as it was.
        using Pos = decltype(chaine->Longueur());
        chaine->Remplace(static_cast<Pos>(courant.debut), static_cast<Pos>(courant.Longueur()), texte);
        mapPos.RemplaceInterneSelonPosExternes(orig, static_cast<int32_t>(texte.Longueur()), {false, false});
        return *chaine;
    }

    MapPos const &DonneMapPos() const { return mapPos; }

private:
    T *chaine;
    MapPos mapPos;
};

} // namespace nbk
