#pragma once

// Members of the personal-dictionary classes that other components use before the
// personal-dictionary engine completes them: the language of a word added from the
// corrector, the group type of the attributes, the headword of an import entry (the
// controller itself is declared in CtrlDicoPerso.h).

#include <cstdint>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/persodicts/AttributsDicoPerso.h"
#include "libparlance/persodicts/StructureDicoPerso.h"
#include "libparlance/prisms/InterfaceRechercheDico.h"

enum class eLangue : int32_t;
class InfoMot;

namespace rdico {

// A word the corrector proposes to add to a personal dictionary: its text, its
// language and the corrector's information on it (only referred to: the
// corrector's sentence owns it).
class LIBPARLANCE_EXPORT MotPourAjoutDuCorrecteur {
public:
    MotPourAjoutDuCorrecteur() = default;
    MotPourAjoutDuCorrecteur(UniChaine chaine, eLangue langue, InfoMot const *infoMot)
        : chaine(std::move(chaine)), langue(langue), infoMot(infoMot)
    {
    }

    UniChaine const &Chaine() const { return chaine; }
    eLangue Langue() const { return langue; }
    InfoMot const *DonneInfoMot() const { return infoMot; }

protected:
    UniChaine chaine;
    eLangue langue{};
    InfoMot const *infoMot = nullptr;
};

class FournisseurDicoParentRechercheDicoPerso;

// The search interface of one personal dictionary. It asks its provider for the
// main dictionary of a language, whose words its own entries extend.
class LIBPARLANCE_EXPORT RechercheDicoPerso : public InterfaceRechercheDico {
public:
    // Stores the provider (the manager that registers the dictionary); not owned.
    void MetsFournisseurDicoParent(FournisseurDicoParentRechercheDicoPerso *fournisseur_)
    {
        fournisseur = fournisseur_;
    }
    FournisseurDicoParentRechercheDicoPerso *DonneFournisseurDicoParent() const { return fournisseur; }

protected:
    FournisseurDicoParentRechercheDicoPerso *fournisseur = nullptr;

    static int _init() { return 0; }
};

} // namespace rdico

// One line of an import as the importer has read it: the headword and the texts
// of the inflected forms, by column (tab-separated) or by tag (XML).
class LIBPARLANCE_EXPORT ImportIntermediaireDicoPerso {
public:
    nbk::ChaineN &Vedette() { return vedette; }
    // The text of a column (0 to 3), the null text for another.
    nbk::ChaineN const &FlexionTabulee(int colonne) const
    {
        return colonne >= 0 && colonne < 4 ? flexionsTabulees[colonne] : nbk::kChaineNNulle;
    }
    void MetsFlexionTabulee(int colonne, nbk::ChaineN const &texte)
    {
        if (colonne >= 0 && colonne < 4)
            flexionsTabulees[colonne] = texte;
    }
    // The text under an inflection tag, the null text when the line has none.
    nbk::ChaineN const &FlexionXML(nbk::ChaineN const &balise) const
    {
        for (auto const &[b, texte] : flexionsXML)
            if (b == balise)
                return texte;
        return nbk::kChaineNNulle;
    }
    void AjouteFlexionXML(nbk::ChaineN const &balise, nbk::ChaineN const &texte)
    {
        flexionsXML.emplace_back(balise, texte);
    }
    bool EstXML() const { return estXML; }
    void MetsEstXML(bool oui) { estXML = oui; }

protected:
    nbk::ChaineN vedette;
    nbk::ChaineN flexionsTabulees[4];
    std::vector<std::pair<nbk::ChaineN, nbk::ChaineN>> flexionsXML;
    bool estXML = false;
};
