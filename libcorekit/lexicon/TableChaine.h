#pragma once

// A typed string table: the trie of TableChaineNoyau where every key owns one
// value of type T. T is default-constructible, copyable and movable, compares
// with ==, and has a stored form, which ValeurTableChaine<T> reads and writes
// (by default through T's own members "void Lis(FluxEntree &)" and
// "uint64_t Ecris(FluxSortie &) const"; a type without them specialises it).
//
// The searches hand back each key found with a copy of its value:
//   - FormesPour, FormesCommencant, FormesPourAnagrammes, FormesPourJoker fill a
//     ListeFormes; a key found again with an equal value keeps one record, the
//     one with the fewer corrections, so a value type whose == always answers
//     false keeps every report;
//   - FormesProbabilistes fills a ListeFormesProbabilistes kept sorted by score
//     (the weakest first), one record per key, at most the maximum asked.
//
// The core's rules hold: one thread changes a table at a time; any number may
// search it at once while nobody changes it.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "libcorekit/lexicon/TableChaineNoyau.h"
#include "libcorekit/strings/ChaineN.h"

namespace nbk {

template <typename T>
struct ValeurTableChaine {
    static void Lis(FluxEntree &flux, T &valeur) { valeur.Lis(flux); }
    static uint64_t Ecris(FluxSortie &flux, T const &valeur) { return valeur.Ecris(flux); }
    // The text a linear dump shows for the value: none unless specialised.
    static ChaineN Representation(T const &) { return ChaineN(); }
};

template <typename T>
class TableChaine : public TableChaineNoyau {
public:
    class NoeudT : public Noeud {
    public:
        NoeudT() = default;
        explicit NoeudT(ChaineN cars) : Noeud(std::move(cars)) {}

        void VideDonnees() override { valeur = T(); }
        void CopieDonnees(Noeud const &autre) override { valeur = static_cast<NoeudT const &>(autre).valeur; }
        ChaineN RepresentationDonnees() const override { return ValeurTableChaine<T>::Representation(valeur); }
        Noeud *NouveauNoeudVide() const override { return new NoeudT(); }
        void LisDonnees(FluxEntree &flux) override { ValeurTableChaine<T>::Lis(flux, valeur); }
        uint64_t EcrisDonnees(FluxSortie &flux) const override { return ValeurTableChaine<T>::Ecris(flux, valeur); }

        T valeur{};
    };

    // A key found by a search.
    struct _Forme {
        ChaineN forme;
        uint8_t nbCorrections = 0;   // the cost of the match, 0 when exact
        uint16_t longueurConsommee = 0; // the units of the searched text the match used
        T valeur{};
    };
    using ListeFormes = std::vector<_Forme>;

    struct _FormeProbabiliste {
        ChaineN forme;
        std::vector<ProbabiliteTransformation::TRd> transformations;
        double score = 0.0;
        T valeur{};
    };
    using ListeFormesProbabilistes = std::vector<_FormeProbabiliste>;

    TableChaine() { Vide(); }
    TableChaine(TableChaine const &) = default;
    TableChaine(TableChaine &&) noexcept = default;
    TableChaine &operator=(TableChaine const &) = default;
    TableChaine &operator=(TableChaine &&) noexcept = default;
    ~TableChaine() override = default;

    // The key's value; null when the key is not in the table.
    T *Trouve(ChaineN const &clef)
    {
        auto *n = static_cast<NoeudT *>(TrouveEmplacement(clef));
        return n != nullptr && n->EstClef() ? &n->valeur : nullptr;
    }
    T const *Trouve(ChaineN const &clef) const { return const_cast<TableChaine *>(this)->Trouve(clef); }
    // The key's value, the key inserted with a default value when it was not
    // there; *dejaLa (when given) tells whether it was.
    T &TrouveOuInsere(ChaineN const &clef, bool *dejaLa = nullptr)
    {
        return static_cast<NoeudT *>(TrouveEmplacementEtInsere(clef, dejaLa))->valeur;
    }

    // The same through an insertion of keys in ascending order (a bulk build).
    T &TrouveOuInsere(InsertionEnOrdre &insertion, ChaineN const &clef, bool *dejaLa = nullptr)
    {
        return static_cast<NoeudT *>(insertion.Insere(clef, dejaLa))->valeur;
    }

    // Calls f(key, value) for each key in ascending order of its units.
    template <typename F>
    void PourChaque(F &&f) const
    {
        Iterateur it = Iter();
        while (it.Prochain())
            f(it.Clef(), static_cast<NoeudT const *>(it.NoeudCourant())->valeur);
    }

    // ---- Typed searches (see TableChaineNoyau for what each finds) ----
    bool FormesPour(ChaineN const &mot, _OptionRecherche const &options, uint64_t maximum, ListeFormes &formes,
                    RecuperationForme recuperation = nullptr, uint64_t debut = 0,
                    ChaineN const &motNormalise = ChaineN()) const
    {
        Collecteur c{&formes, nullptr};
        return TableChaineNoyau::FormesPour(mot, options, maximum, &c, recuperation, debut, motNormalise);
    }
    bool FormesCommencant(ChaineN const &prefixe, _OptionRecherche const &options, uint64_t maximum,
                          ListeFormes &formes, RecuperationForme recuperation = nullptr) const
    {
        Collecteur c{&formes, nullptr};
        return TableChaineNoyau::FormesCommencant(prefixe, options, maximum, &c, recuperation);
    }
    bool FormesPourAnagrammes(ChaineN const &mot, _OptionRecherche const &options, uint64_t maximum,
                              ListeFormes &formes) const
    {
        Collecteur c{&formes, nullptr};
        return TableChaineNoyau::FormesPourAnagrammes(mot, options, maximum, &c);
    }
    bool FormesPourJoker(ChaineN const &motif, uint64_t drapeaux, uint64_t maximum, ListeFormes &formes) const
    {
        Collecteur c{&formes, nullptr};
        return TableChaineNoyau::FormesPourJoker(motif, drapeaux, maximum, &c);
    }
    bool FormesProbabilistes(ChaineN const &mot, _OptionRecherche const &options, uint64_t maximum,
                             uint64_t maxErreurs, ListeFormesProbabilistes &formes,
                             ProbabiliteTransformation const &probabilites) const
    {
        Collecteur c{nullptr, &formes};
        return TableChaineNoyau::FormesProbabilistes(mot, options, maximum, maxErreurs, &c, probabilites);
    }

protected:
    // What a search fills: one of the two lists.
    struct Collecteur {
        ListeFormes *formes;
        ListeFormesProbabilistes *probabilistes;
    };

    bool ListePleine(uint64_t maximum, void *donnees) const override
    {
        auto const *c = static_cast<Collecteur const *>(donnees);
        uint64_t const n = c->formes != nullptr ? c->formes->size() : c->probabilistes->size();
        return maximum != 0 && n >= maximum;
    }

    void AjouteForme(char16_t const *cars, uint64_t nbCars, uint16_t cout, uint16_t longueurConsommee,
                     Noeud const *noeud, void *donnees) const override
    {
        auto *c = static_cast<Collecteur *>(donnees);
        if (c->formes == nullptr)
            return;
        T const &valeur = static_cast<NoeudT const *>(noeud)->valeur;
        uint8_t const nb = uint8_t(std::min<uint16_t>(cout, 0xFF));
        std::u16string_view const forme(cars, nbCars);
        for (_Forme &f : *c->formes) {
            if (f.forme.Prete() == forme && f.valeur == valeur) {
                if (nb < f.nbCorrections) {
                    f.nbCorrections = nb;
                    f.longueurConsommee = longueurConsommee;
                }
                return;
            }
        }
        c->formes->push_back(_Forme{ChaineN(forme), nb, longueurConsommee, valeur});
    }

    void AjouteFormeProbabiliste(char16_t const *cars, uint64_t nbCars,
                                 ProbabiliteTransformation::TRd const *transformations, uint64_t nbTransformations,
                                 double probabilite, uint64_t maximum, Noeud const *noeud,
                                 void *donnees) const override
    {
        auto *c = static_cast<Collecteur *>(donnees);
        if (c->probabilistes == nullptr)
            return;
        ListeFormesProbabilistes &l = *c->probabilistes;
        std::u16string_view const forme(cars, nbCars);
        _FormeProbabiliste nouvelle{ChaineN(forme),
                                    {transformations, transformations + nbTransformations},
                                    probabilite,
                                    static_cast<NoeudT const *>(noeud)->valeur};
        auto meme = std::find_if(l.begin(), l.end(), [&](_FormeProbabiliste const &f) { return f.forme.Prete() == forme; });
        if (meme != l.end()) {
            if (meme->score >= probabilite)
                return;
            *meme = std::move(nouvelle);
        } else if (maximum == 0 || l.size() < maximum) {
            l.push_back(std::move(nouvelle));
        } else if (!l.empty() && probabilite > l.front().score) {
            l.front() = std::move(nouvelle);
        } else {
            return;
        }
        std::stable_sort(l.begin(), l.end(),
                         [](_FormeProbabiliste const &a, _FormeProbabiliste const &b) { return a.score < b.score; });
    }

    Noeud *NouveauNoeud(ChaineN const &cars) const override { return new NoeudT(cars); }

    double SeuilProbabilite(uint64_t maximum, void *donnees) const override
    {
        auto const *c = static_cast<Collecteur const *>(donnees);
        if (c->probabilistes == nullptr || maximum == 0 || c->probabilistes->size() < maximum)
            return std::numeric_limits<double>::lowest();
        return c->probabilistes->front().score;
    }
};

} // namespace nbk
