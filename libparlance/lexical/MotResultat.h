#pragma once

// Word results of the lexical interface: what a look-up answers for one word. The
// record holds the word cut into prefix, word without affixes and suffix, its
// canonical form, categories, label, ending, numbers, position in the text, the
// dictionary it comes from and, for a personal-dictionary word, its form (shared
// by copies). The lexical analysis completes these classes.

#include <cstdint>
#include <memory>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/lexical/InterfaceRovavo.h"
#include "libparlance/persodicts/InfoFormeDico.h"

// The kind of a word result; 1 is a wildcard result.
enum typeMotRes : int32_t {
    kMotResNormal = 0,
    kMotResJoker = 1,
};

class LIBPARLANCE_EXPORT MotResultatImpl : public InterfaceRovavo_MotResultat {
public:
    // Every member empty or 0, the insertion number -1.
    MotResultatImpl();
    // From a whole word: its first longueurPrefixe characters are the prefix, its
    // last longueurSuffixe the suffix, what lies between the word without affixes.
    // Lengths beyond the word are cut to it (the prefix first), so that a damaged
    // record never reads outside the word. The inflections, the dictionary
    // identifier and the form are taken over; the canonical form and the label stay
    // empty, the insertion number is -1.
    MotResultatImpl(UniChaine const &motEntier, UniChaine terminaison, UniChaine categ, UniChaine categPourTri,
                    int32_t noCateg, nbk::ListeC<uint8_t> nosFlexions, int32_t longueurPrefixe,
                    int32_t longueurSuffixe, uint32_t masqueFormat, int32_t reserve, int16_t debut, int16_t fin,
                    int32_t noMot, int32_t noMotRepresentant, typeMotRes type, nbk::ChaineN identDico,
                    std::shared_ptr<rdico::InfoFormeDico> infoForme);
    // From numbers: the word is stored whole as the word without affixes; the other
    // strings and the inflections stay empty, the numbers of position and format 0.
    MotResultatImpl(int32_t noMot, int32_t noMotRepresentant, UniChaine mot, int32_t noCateg, UniChaine prefixe,
                    UniChaine suffixe, typeMotRes type, nbk::ChaineN identDico,
                    std::shared_ptr<rdico::InfoFormeDico> infoForme);
    // Every member copied, the inflections duplicated, the form shared.
    MotResultatImpl(MotResultatImpl const &) = default;
    MotResultatImpl &operator=(MotResultatImpl const &) = default;
    ~MotResultatImpl() override;

    // Empties the word, the canonical form, both categories, the label, prefix and
    // suffix; the format mask, the numbers and the kind go to 0, the insertion
    // number to -1; the dictionary identifier is emptied and the form released. The
    // ending, start and end, the inflections and the further string stay.
    void Vide();

    // Prefix + word without affixes + suffix.
    UniChaine ChaineMot() const override;
    // Prefix + canonical form without affixes + suffix.
    UniChaine FormeCanonique() const override;
    int32_t NoMot() const override { return noMot; }

    // Whether the other word is among this word's translations into its language.
    // A null word is false without any look-up; the translations obtained are all
    // released.
    bool ACommeTraduction(InterfaceRovavo_MotResultat const *autre, InterfaceRovavo *interface) const;

    UniChaine const &ChaineMotSansAffixes() const { return mot; }
    UniChaine FormeCanoniqueSansAffixes() const override { return formeCanonique; }
    UniChaine const &ChaineCateg() const { return categ; }
    UniChaine ChaineCategPourTri() const override { return categPourTri; }
    UniChaine const &Prefixe() const { return prefixe; }
    UniChaine const &Suffixe() const { return suffixe; }
    UniChaine const &Etiquette() const { return etiquette; }
    UniChaine const &Terminaison() const { return terminaison; }
    uint32_t MasqueFormat() const { return masqueFormat; }
    int32_t NoInsertion() const { return noInsertion; }
    int32_t NoMotRepresentant() const override { return noMotRepresentant; }
    int32_t NoCateg() const { return noCateg; }
    int16_t DonneDebut() const { return debut; }
    void MetsDebut(int16_t valeur) { debut = valeur; }
    int16_t DonneFin() const { return fin; }
    void MetsFin(int16_t valeur) { fin = valeur; }
    nbk::ListeC<uint8_t> const &NosFlexions() const { return nosFlexions; }
    typeMotRes DonneTypeMot() const { return type; }
    bool EstJoker() const { return type == kMotResJoker; }
    nbk::ChaineN IdentDico() const override { return identDico; }
    std::shared_ptr<rdico::InfoFormeDico> const &InfoFormeDico() const { return infoForme; }
    // Whether a multi-word search keeps the word: by default a dictionary word
    // (a number other than 0); the language modules refine it.
    virtual bool AcceptePourRechercheMultimot() const { return noMot != 0; }

protected:
    UniChaine mot;
    UniChaine formeCanonique;
    UniChaine categ;
    UniChaine categPourTri;
    UniChaine prefixe;
    UniChaine suffixe;
    UniChaine etiquette;
    UniChaine terminaison;
    uint32_t masqueFormat = 0;
    int32_t noInsertion = -1;
    int32_t noMot = 0;
    int32_t noMotRepresentant = 0;
    int32_t noCateg = 0;
    int32_t reserve = 0;
    int16_t debut = 0;
    int16_t fin = 0;
    nbk::ListeC<uint8_t> nosFlexions;
    typeMotRes type = kMotResNormal;
    nbk::ChaineN identDico;
    std::shared_ptr<rdico::InfoFormeDico> infoForme;
    UniChaine autre;
};

// A result that stands for several readings; it never comes from a personal
// dictionary.
class LIBPARLANCE_EXPORT MotResultatAmbi : public MotResultatImpl {
public:
    virtual bool VientDeDicoPerso() const { return false; }
};
