#pragma once

// What the standard detector keeps of a text, as (text, category) pairs in
// order, for tables of sentences and their forms.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "modules/common/formes/DetecteurDeFormesStandard.h"

namespace formestrouvees {

struct Trouvee {
    std::u16string texte;
    CategFS categ;
    bool operator==(Trouvee const &) const = default;
};

inline std::ostream &operator<<(std::ostream &o, Trouvee const &t)
{
    return o << nbk::ChaineN(t.texte).PreteUTF8().get() << " (" << static_cast<int>(t.categ) << ")";
}

// The forms of a detector already made over texte.
inline std::vector<Trouvee> Trouvees(DetecteurFormesSpecialesStandard &d, std::u16string const &texte)
{
    std::vector<Trouvee> r;
    for (DetecteurFormesSpeciales::_typForme const &f : d.Detecte())
        r.push_back({texte.substr(f.debut, f.longueur), f.categ});
    return r;
}

// The forms of a new detector over texte; a second walk must take nothing new.
inline std::vector<Trouvee> Detecte(std::u16string const &texte)
{
    DetecteurFormesSpecialesStandard d{nbk::ChaineN(texte)};
    std::vector<Trouvee> r = Trouvees(d, texte);
    EXPECT_EQ(d.Detecte().Taille(), r.size());
    return r;
}

} // namespace formestrouvees
