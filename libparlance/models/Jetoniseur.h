#pragma once

// The tokenizers of the neural correction engine: a tokenizer cuts texts into
// model tokens, each carrying its vocabulary identifier and its interval in the
// caller's text. Every tokenizer first normalises the text (quotation marks,
// apostrophes, blanks) with Jetoniseur::Convertisseur, cuts the normalised text,
// and maps every token interval back through the position map the normalisation
// made, so that a correction lands on the characters the user typed.
//
// A tokenizer is built complete by its constructor and only read afterwards: any
// number of threads may tokenise with one tokenizer at once.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/lexicon/MapChaines.h"
#include "libcorekit/lexicon/MapPos.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/JetonNeuronal.h"

namespace AnalyseNeuronale {

class LIBPARLANCE_EXPORT Jetoniseur {
public:
    using Jetons = nbk::ListeT<Jeton>;
    using ListeJetons = nbk::ListeT<Jetons>;
    using Textes = nbk::ListeT<nbk::ChaineN>;
    using Carte = nbk::MapChaines<nbk::ChaineN>;

    // The normaliser every tokenizer applies first. Walking the text it reports,
    // in increasing position: « » “ ” as the straight double quote; two
    // apostrophes in a row as one double quote; any other apostrophe as U+0027; a
    // blank other than U+0020 as U+0020. With SupprimeBlancs it also deletes a
    // blank before a comma and a blank between a digit and an "e" that a blank
    // follows (⟨12 e siècle⟩ becomes ⟨12e siècle⟩).
    class LIBPARLANCE_EXPORT Convertisseur : public Carte::Convertisseur {
    public:
        explicit Convertisseur(bool supprimeBlancs = false) : SupprimeBlancs(supprimeBlancs) {}
        void ConvertisSequentiellement(nbk::ChaineN const &texte, Carte::CallbackRemplacement const &rappel) override;

        bool SupprimeBlancs = false;
    };

    // One text normalised: the converter, the position map between the normalised
    // text (internal) and the text given (external), and the normalised text.
    struct LIBPARLANCE_EXPORT TexteNormalise {
        TexteNormalise(nbk::ChaineN const &texte, bool supprimeBlancs);
        TexteNormalise(TexteNormalise const &) = delete;
        TexteNormalise &operator=(TexteNormalise const &) = delete;

        Convertisseur convertisseur;
        Carte carte;
        nbk::ChaineN texte;
    };

    Jetoniseur() = default;
    Jetoniseur(Jetoniseur const &) = default;
    Jetoniseur(Jetoniseur &&) = default;
    Jetoniseur &operator=(Jetoniseur const &) = default;
    Jetoniseur &operator=(Jetoniseur &&) = default;
    virtual ~Jetoniseur();

    virtual int IdJetonInconnu() const = 0;
    virtual int IdJetonCLS() const = 0;
    virtual int IdJetonSEP() const = 0;
    virtual int IdJetonPAD() const = 0;
    virtual int IdJetonVirgule() const = 0;
    // The token that stands for a cut in a long sentence: "…" at 0, empty interval.
    virtual Jeton JetonPointsDeSuspension() const = 0;
    // resultat receives exactly one token list per text, in the order of textes
    // (whatever it held is destroyed). Positions are positions in each text given;
    // every interval lies inside its text and the tokens come by ascending start.
    // With ajouteCLSetSEP the list starts with the sequence-start token and ends
    // with the sequence-end token; without it neither is added (the engine's
    // trait texts of reference mode, whose tokens follow the sentence's own).
    virtual void Jetonise(ListeJetons &resultat, Textes const &textes, bool ajouteCLSetSEP) const = 0;

protected:
    // The special token (one of speciaux) that starts at curseur, or after one
    // blank there; null when none does. debut receives its start.
    static nbk::ChaineN const *TrouveJetonSpecial(nbk::ChaineN const &texte, std::size_t curseur,
                                                  nbk::ListeT<nbk::ChaineN> const &speciaux, std::size_t &debut);

    // A special string (one of JetonsSpeciaux) written in the text at curseur, or
    // after one blank there, becomes one token with an empty interval at its
    // start, which ajoute(debut, special) adds; curseur then moves past it.
    // False, curseur unchanged, when none starts there.
    template <typename Ajoute>
    bool JetoniseJetonSpecial(nbk::ChaineN const &texte, std::size_t &curseur, Ajoute &&ajoute) const
    {
        std::size_t debut = 0;
        nbk::ChaineN const *special = TrouveJetonSpecial(texte, curseur, JetonsSpeciaux, debut);
        if (!special)
            return false;
        ajoute(debut, *special);
        curseur = debut + special->Longueur();
        return true;
    }

    // The token of the interval [debut, fin) of the normalised text, its interval
    // mapped through carte to the caller's text, appended to liste.
    static void AjouteJeton(Jetons &liste, std::size_t debut, std::size_t fin, int id, nbk::ChaineN const &texte,
                            Carte const &carte)
    {
        nbk::MapPos::Intervalle const externe = carte.IntervalleInterneAExterne(
            nbk::MapPos::Intervalle{static_cast<int32_t>(debut), static_cast<int32_t>(fin)},
            nbk::MapPos::InsertionParDefaut);
        liste.Ajoute(Jeton(externe.debut, externe.fin, id, texte));
    }

    // The frame every tokenizer shares: one empty list per text, then each text
    // normalised and cut by coupe(normalised text, list, text given).
    template <typename Coupe>
    static void CadreJetonise(ListeJetons &resultat, Textes const &textes, bool supprimeBlancs, Coupe &&coupe)
    {
        resultat = ListeJetons(textes.Taille() > 0 ? textes.Taille() : 1);
        // Room for about a token per four units, so that a long sentence's list
        // is not moved again and again as it grows.
        for (uint64_t i = 0; i < textes.Taille(); ++i)
            resultat.Ajoute(Jetons(std::max<uint64_t>(16, textes[i].Longueur() / 4 + 2)));
        for (uint64_t i = 0; i < textes.Taille(); ++i) {
            TexteNormalise const normalise(textes[i], supprimeBlancs);
            coupe(normalise, resultat[i], textes[i]);
        }
    }

    // The strings that are one token wherever a text holds them; none in a
    // tokenizer that has no such string.
    nbk::ListeT<nbk::ChaineN> JetonsSpeciaux;
};

} // namespace AnalyseNeuronale
