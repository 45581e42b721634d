#pragma once

// The data of the proverbs feature: the proverb themes, each with a 16-bit
// identifier, and the words that occur in proverbs (sub-words), each with its
// entry number, looked up by text or by beginning while the user types. Look-ups
// ignore case, accents, ligatures and typographic variants, and return the texts
// as stored, in the data's order.
//
// The data file is mapped read-only and stays mapped for the object's life. It is
// three structures back to back, with no header of its own: the themes automaton
// (at offset 0, A bytes), the theme identifiers indexed by the themes' entry
// numbers (at A, B bytes; each record the identifier alone, one Elias-coded
// integer) and the sub-words automaton (at A + B, to the end).
//
// Construction lets the file layer's failures through
// (nbk::exceptions::OuvertureEchouee when the file cannot be opened,
// MemoireInsuffisante when it cannot be mapped) and raises
// nbk::exceptions::TableNonValide for an empty, truncated or foreign file: every
// offset and count is checked against the mapped size, and every theme's entry
// number against the identifiers' record count. An empty path maps nothing and
// gives empty look-ups. A look-up that finds nothing returns an empty list. The
// object does not change after construction; look-ups only read.
//
// The class is abstract: the class that derives from it names the data file.

#include <cstdint>
#include <memory>
#include <utility>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"

class LIBPARLANCE_EXPORT DonneesThemesProverbes {
public:
    // A proverb theme: its text and its identifier. A move takes the text over and
    // copies the identifier.
    class Theme {
    public:
        Theme() = default;
        Theme(nbk::ChaineN chaine, uint16_t id) : chaine(std::move(chaine)), id(id) {}
        nbk::ChaineN const &Chaine() const { return chaine; }
        uint16_t ID() const { return id; }

        nbk::ChaineN chaine;
        uint16_t id = 0;
    };

    // A word of the proverbs: its text and its entry number in the data.
    class SousMotProverbe {
    public:
        SousMotProverbe() = default;
        SousMotProverbe(nbk::ChaineN mot, int32_t no) : mot(std::move(mot)), no(no) {}
        nbk::ChaineN const &Chaine() const { return mot; }
        int32_t ID() const { return no; }

        nbk::ChaineN mot;
        int32_t no = 0;
    };

    // Maps the file and opens its three structures (see above for the failures).
    explicit DonneesThemesProverbes(UniChemin const &chemin);
    DonneesThemesProverbes(DonneesThemesProverbes const &) = delete;
    DonneesThemesProverbes &operator=(DonneesThemesProverbes const &) = delete;
    // Releases the sub-words, the identifiers, the themes, then the mapping.
    virtual ~DonneesThemesProverbes();

    // The path of the data file, as the deriving class names it.
    virtual UniChemin DonneChemin() const = 0;

    // The themes whose text is the given text.
    nbk::ListeC<Theme> DonneThemes(nbk::ChaineN const &texte) const { return TrouveTheme(texte, false); }
    // The themes whose text begins with the given text.
    nbk::ListeC<Theme> DonneThemesCommencant(nbk::ChaineN const &texte) const { return TrouveTheme(texte, true); }
    // The words of proverbs that are the given text.
    nbk::ListeC<SousMotProverbe> DonneSousMotsProverbes(nbk::ChaineN const &texte) const
    {
        return TrouveSousMotsProverbes(texte, false);
    }
    // The words of proverbs that begin with the given text.
    nbk::ListeC<SousMotProverbe> DonneSousMotsProverbesCommencant(nbk::ChaineN const &texte) const
    {
        return TrouveSousMotsProverbes(texte, true);
    }

    // The comparison options of every look-up: case, accents, ligatures and
    // typographic variants ignored.
    static constexpr uint32_t kMalgrayRecherche = 15;

protected:
    nbk::ListeC<Theme> TrouveTheme(nbk::ChaineN const &texte, bool commencant) const;
    nbk::ListeC<SousMotProverbe> TrouveSousMotsProverbes(nbk::ChaineN const &texte, bool commencant) const;

private:
    struct Structures;
    std::unique_ptr<Structures> structures;
};

// The proverbs data read from a file named by its path.
class LIBPARLANCE_EXPORT DonneesThemesProverbesFichier : public DonneesThemesProverbes {
public:
    explicit DonneesThemesProverbesFichier(UniChemin chemin);
    ~DonneesThemesProverbesFichier() override;

    UniChemin DonneChemin() const override { return chemin; }

private:
    UniChemin chemin;
};
