/*
 * Fills in the virtual methods of TableChaineNoyau so that tests can work with plain
 * std::u16string keys and texts. TableTexte has its nodes made as NoeudTexte, which is what allows
 * its methods to cast a Noeud back without a check. During a search the untyped donnees pointer is
 * cast to ResultatsTable, so a caller must pass that type and no other. The search callbacks both
 * fill the two result lists and tell the search when it may stop or prune.
 */
#pragma once

// A small typed string table for the tests of the trie, its stored form and
// its searches: each key owns a text, stored in the stream form of ChaineN;
// the searches' results go to a ResultatsTable that the caller passes as the
// user data.

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "libcorekit/lexicon/TableChaineNoyau.h"
#include "libcorekit/strings/ChaineN.h"

namespace testtable {

using nbk::ChaineN;
using nbk::TableChaineNoyau;

inline ChaineN N(std::u16string const &s)
{
    return ChaineN(std::u16string_view(s));
}

// Copies the units into a new string, so the argument may be a temporary.
inline std::u16string U(ChaineN const &c)
{
    return std::u16string(c.Prete());
}

struct Forme {
    std::u16string clef;
    std::u16string donnee;
    uint16_t cout = 0;
    uint16_t consommee = 0;
    bool operator==(Forme const &) const = default;
};

struct FormeProbabiliste {
    std::u16string clef;
    double score = 0.0;
    std::vector<nbk::ProbabiliteTransformation::TRd> transformations;
};

struct ResultatsTable {
    std::vector<Forme> formes;
    // Kept sorted by increasing score, the weakest first.
    std::vector<FormeProbabiliste> probabilistes;

    std::vector<std::u16string> Clefs() const
    {
        std::vector<std::u16string> v;
        for (Forme const &f : formes)
            v.push_back(f.clef);
        return v;
    }
    std::vector<std::u16string> ClefsTriees() const
    {
        std::vector<std::u16string> v = Clefs();
        std::sort(v.begin(), v.end());
        return v;
    }
};

// These overrides deal with the text alone; runs and links belong to Noeud. LisDonnees has to
// consume exactly what EcrisDonnees produces, or the stored form no longer reads back.
class NoeudTexte : public TableChaineNoyau::Noeud {
public:
    NoeudTexte() = default;
    explicit NoeudTexte(ChaineN cars) : Noeud(std::move(cars)) {}

    void VideDonnees() override { donnee = ChaineN(); }
    void CopieDonnees(Noeud const &autre) override { donnee = static_cast<NoeudTexte const &>(autre).donnee; }
    ChaineN RepresentationDonnees() const override { return donnee; }
    Noeud *NouveauNoeudVide() const override { return new NoeudTexte(); }
    void LisDonnees(nbk::FluxEntree &flux) override { donnee.Lis(flux); }
    uint64_t EcrisDonnees(nbk::FluxSortie &flux) const override { return donnee.Ecris(flux); }

    ChaineN donnee;
};

class TableTexte : public TableChaineNoyau {
public:
    // Vide() is called here because virtual calls reach the overrides of TableTexte only once its
    // own constructor runs. A new table has a root and dumps as "(,,)", unlike a moved-from one,
    // which has none.
    TableTexte() { Vide(); }
    TableTexte(TableTexte const &) = default;
    TableTexte(TableTexte &&) noexcept = default;
    TableTexte &operator=(TableTexte const &) = default;
    TableTexte &operator=(TableTexte &&) noexcept = default;

    // True when the key is new; the key's text becomes donnee either way.
    bool Ajoute(std::u16string const &clef, std::u16string const &donnee = u"")
    {
        bool dejaLa = false;
        auto *n = static_cast<NoeudTexte *>(TrouveEmplacementEtInsere(N(clef), &dejaLa));
        n->donnee = N(donnee);
        return !dejaLa;
    }
    // The same through an insertion of keys in ascending order.
    bool Ajoute(InsertionEnOrdre &insertion, std::u16string const &clef, std::u16string const &donnee = u"")
    {
        // The key goes into the table that insertion was made for, not through this object, so the
        // two must be the same table.
        bool dejaLa = false;
        auto *n = static_cast<NoeudTexte *>(insertion.Insere(N(clef), &dejaLa));
        n->donnee = N(donnee);
        return !dejaLa;
    }
    // Each key with its own position in the list as its text ("1", "2", ...).
    void AjouteNumerotees(std::vector<std::u16string> const &clefs)
    {
        // A repeated key ends up with the position of its last occurrence.
        for (std::size_t i = 0; i < clefs.size(); ++i) {
            std::string const n = std::to_string(i + 1);
            Ajoute(clefs[i], std::u16string(n.begin(), n.end()));
        }
    }
    std::u16string Donnee(std::u16string const &clef) const
    {
        auto const *n = static_cast<NoeudTexte const *>(TrouveEmplacement(N(clef)));
        return n != nullptr ? U(n->donnee) : u"<absente>";
    }
    std::vector<std::u16string> Clefs() const
    {
        std::vector<std::u16string> v;
        Iterateur it = Iter();
        while (it.Prochain())
            v.push_back(U(it.Clef()));
        return v;
    }
    std::u16string Dump() const { return U(RepresentationLineaire()); }

    using TableChaineNoyau::EstAvant;

    // A maximum of 0 means no limit; both lists count towards the same maximum.
    bool ListePleine(uint64_t maximum, void *donnees) const override
    {
        auto const *r = static_cast<ResultatsTable const *>(donnees);
        return maximum != 0 && r->formes.size() + r->probabilistes.size() >= maximum;
    }
    void AjouteForme(char16_t const *cars, uint64_t nbCars, uint16_t cout, uint16_t consommee, Noeud const *noeud,
                     void *donnees) const override
    {
        auto *r = static_cast<ResultatsTable *>(donnees);
        r->formes.push_back({std::u16string(cars, nbCars), U(static_cast<NoeudTexte const *>(noeud)->donnee), cout,
                             consommee});
    }
    // Keeps one entry per key, the one with the best score, and at most maximum entries unless it
    // is 0. With a maximum of 2 and scores -5 and -2, a new key at -3 removes the -5 and leaves -3
    // and -2, while one at -6 is dropped, as is a tie with the weakest.
    void AjouteFormeProbabiliste(char16_t const *cars, uint64_t nbCars,
                                 nbk::ProbabiliteTransformation::TRd const *transformations, uint64_t nb,
                                 double probabilite, uint64_t maximum, Noeud const *, void *donnees) const override
    {
        auto *r = static_cast<ResultatsTable *>(donnees);
        FormeProbabiliste f{std::u16string(cars, nbCars), probabilite, {transformations, transformations + nb}};
        auto &l = r->probabilistes;
        auto meme = std::find_if(l.begin(), l.end(), [&](FormeProbabiliste const &g) { return g.clef == f.clef; });
        if (meme != l.end()) {
            if (meme->score >= probabilite)
                return;
            l.erase(meme);
        } else if (maximum != 0 && l.size() >= maximum) {
            if (l.front().score >= probabilite)
                return;
            l.erase(l.begin());
        }
        // Inserting at the upper bound keeps the list sorted without a new sort, and places a form
        // after those of equal score.
        l.insert(std::upper_bound(l.begin(), l.end(), probabilite,
                                  [](double p, FormeProbabiliste const &g) { return p < g.score; }),
                 std::move(f));
    }
    Noeud *NouveauNoeud(ChaineN const &cars) const override { return new NoeudTexte(cars); }
    // The score a new form has to beat, matching the test on the front entry in
    // AjouteFormeProbabiliste. While there is room, lowest() lets any finite score compete; min()
    // would be the smallest positive normal double. A nonzero maximum already reached guarantees
    // that front() exists.
    double SeuilProbabilite(uint64_t maximum, void *donnees) const override
    {
        auto const *r = static_cast<ResultatsTable const *>(donnees);
        if (maximum == 0 || r->probabilistes.size() < maximum)
            return std::numeric_limits<double>::lowest();
        return r->probabilistes.front().score;
    }
};

} // namespace testtable
