#pragma once

#include <cstdint>
#include <memory>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/markup/Element.h"
#include "libcorekit/strings/ChaineN.h"

namespace nbk {

class ParseurXML;

// A tag of the forgiving markup reader: its kind, its lower-cased name and its
// attributes (names keep their case, values are taken as written, unique names in
// ascending order). Tags are cut into tokens by a few character rules; nothing
// here checks structure.
class Balise : public Element {
public:
    enum typBalise : int32_t {
        Indefinie = 0,
        Ouvrante = 1,
        Fermante = 2,
        OuvranteFermante = 3,
    };

    using ListeChaines = ListeT<ChaineN>;
    using TableAttributs = TableTriee<ChaineN, ChaineN>;

    Balise(Balise const &) = default;
    Balise(Balise &&) = default;
    Balise &operator=(Balise const &) = default;
    Balise &operator=(Balise &&) = default;
    ~Balise() override;

    // A tag built from the text "<...>"; throws exceptions::IndexHorsBorne when
    // the text holds fewer tokens than a name needs.
    static std::shared_ptr<Balise> ConstruitBalise(ChaineN const &texte);

    bool EstBalise() const override { return true; }

    void MetsType(typBalise type) { monType = type; }
    typBalise DonneType() const { return monType; }
    bool EstOuvrante() const { return monType == Ouvrante; }
    bool EstFermante() const { return monType == Fermante; }
    bool EstOuvranteFermante() const { return monType == OuvranteFermante; }
    // The elements written without an end tag: br, link and meta only.
    bool EstBaliseSansFin() const;

    ChaineN const &PreteMonNom() const { return monNom; }
    ChaineN const &PreteChaineOrig() const { return maChaineOrig; }

    // The attribute names, ascending.
    ListeChaines DonneMesAttributs() const;
    // The value, or the empty string when there is no such attribute.
    ChaineN const &PreteValeurAttribut(ChaineN const &nom) const;
    bool ContientAttribut(ChaineN const &nom) const;
    bool ContientValeur(ChaineN const &valeur) const;

    // The tag written back as markup. In values, the double quote, "<" and any
    // "&" that does not already start a predefined entity or a valid character
    // reference are escaped, so that text taken from outside cannot break the
    // markup, while values read raw from a file (where references stay as
    // written) come back as they were.
    ChaineN GenereXML() const;

protected:
    friend class ParseurXML;

    explicit Balise(ChaineN const &texteOrig) : maChaineOrig(texteOrig) {}
    Balise(ChaineN const &texteOrig, ChaineN const &nom) : maChaineOrig(texteOrig), monNom(nom) {}

    void ConstruitCorpsInstance(ChaineN const &texte);
    static ListeChaines SepareEnJeton(ChaineN const &texte);

    void AjoutAttribut(ChaineN const &nom, ChaineN const &valeur);
    void AjoutAttribut(ChaineN const &nom);

    typBalise monType = Indefinie;
    ChaineN maChaineOrig;
    ChaineN monNom;
    TableAttributs mesAttributs;
};

// A declaration ("<?xml ...?>"): a tag in its data, but not counted as a tag.
class Declaration : public Balise {
public:
    ~Declaration() override;

    bool EstBalise() const override { return false; }
    bool EstDeclaration() const override { return true; }

protected:
    friend class ParseurXML;

    explicit Declaration(ChaineN const &texteOrig) : Balise(texteOrig) {}
};

} // namespace nbk
