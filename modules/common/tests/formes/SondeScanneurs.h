#pragma once

// A standard detector for tests: it can run without its position tests, and it
// can run one scanner at every boundary to see where that scanner proposes a
// form (taking none).

#include <cstddef>
#include <utility>
#include <vector>

#include "modules/common/formes/DetecteurDeFormesStandard.h"

namespace sondescanneurs {

enum class Scanneur { kCourriel, kChemin, kURL, kCodePostal, kSymbole, kInitiales };

using D = DetecteurFormesSpecialesStandard;

// A detector that can also be run without its position tests, and that can run
// one scanner at every boundary to see where it proposes a form.
class Sonde : public D {
public:
    using D::D;
    using D::DetecteSansTestsDePosition;

    std::vector<std::size_t> Propositions(Scanneur s)
    {
        std::vector<std::size_t> debuts;
        TableScanneur table;
        for (std::size_t i = 0; i + 1 < Frontieres().Taille(); ++i) {
            std::size_t const p = Frontieres()[i];
            if (p >= Texte().Longueur())
                continue;
            char16_t const *t = Texte().PreteUniCString() + p;
            std::size_t index = i;
            sonde = true;
            propose = false;
            switch (s) {
            case Scanneur::kCourriel: ScanCourriel(t, p, index, table, false); break;
            case Scanneur::kChemin: ScanCheminWindows(t, p, index, table, false); break;
            case Scanneur::kURL: ScanURL(t, p, index, table, false); break;
            case Scanneur::kCodePostal: ScanCodePostal(t, p, index, table, false); break;
            case Scanneur::kSymbole: ScanSymbole(t, p, index, table, false); break;
            case Scanneur::kInitiales: ScanInitiales(t, p, index, table, false); break;
            }
            sonde = false;
            if (propose)
                debuts.push_back(p);
        }
        return debuts;
    }

protected:
    bool AjouteForme(_typForme forme, TableScanneur &table, std::size_t &indexFrontiere, bool drapeau,
                     bool depuisScanneur) override
    {
        if (sonde) {
            propose = true;
            return false;
        }
        return D::AjouteForme(std::move(forme), table, indexFrontiere, drapeau, depuisScanneur);
    }

private:
    bool sonde = false;
    bool propose = false;
};

} // namespace sondescanneurs
