#pragma once

// The conjugation work: the tables of a verb as the engine writes them from
// the lexicon's inflections, made with a set of named options (pronominal
// form, auxiliary, agreement, phonetic transcription and its variant,
// condensed display). The phonetic and condensed choices are the user's and
// kept in the preferences; the others belong to one verb and are dropped by a
// new headword. The page's switches come back as actions that rebuild it.
//
// GUI thread only.

#include <memory>

#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "libcorekit/foundation/TableTriee.h"

class XMLGenerateurConjugaisons;

class CtrlConjugaison : public CtrlDictionnaires {
public:
    using Options = nbk::TableTriee<UniChaine, unsigned>;

    explicit CtrlConjugaison(IFenOuvrages *proprietaire = nullptr);
    ~CtrlConjugaison() override;

    UniChaine DonneNomOuvrage(int nombre) const override;
    UniChaine DonneNomOuvrageSelonOptions(eLangue langue, int nombre) const override;
    UniChaine DonneTitrePage(UniChaine const &vedette, bool mode) override;
    UniChaine DonneTitreOuvrage(UniChaine const &vedette, eLangue langue) override;
    QorvDefs::eTypeDictionnaire DonneTypeOuvrage() const override;
    bool RafraichisSiNecessaire() override;
    void PrendsMot(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte) override;
    void MetsListeMots(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte, UniChaine const &complement,
                       int valeur) override;
    UniChaine DonneDonneesEtat() override;
    UniChaine DonneContenuTexte() override;
    UniChaine DonneListeFormesHtml(bool gras) override;
    void IdentifieMotDansContexte(InterfaceRovavo_MotResultat const *mot, int &index,
                                  std::vector<UniChaine> &formes) override;
    void MetsAuxiliaire(int auxiliaire) override;
    EtatAbstrait *CreeEtat() override;
    void RetablisEtat(EtatAbstrait const *etat) override;
    EtatAbstrait *CreeEtatPourLien(ParametresLien const &parametres) override;
    bool ExecuterActionQorvdico(TypeAction action, ParametresLien const &parametres) override;

    // Switches the phonetic transcription (in the engine's preferences and in
    // ours) and gives the new choice.
    bool BasculePhonetique();
    // "ns" and "vs" written for "nous" and "vous" (a form copied from a
    // condensed table) given back in full.
    static UniChaine DeveloppePronomsAbreges(UniChaine const &texte);

    Options const &DonneOptions() const { return options; }
    bool AffichePhonetique() const { return phonetique; }
    bool EstCondensay() const { return condensay; }
    int32_t DonneVariantePhonetique() const { return variantePhonetique; }
    XMLGenerateurConjugaisons *DonneGenerateur() const { return generateur.get(); }

private:
    XMLGenerateurConjugaisons *NouveauGenerateur() const;
    UniChaine PageDe(XMLGenerateurConjugaisons *generateur) const;
    void FusionneOptions(ParametresLien const &parametres);
    // The page made again with the options as they are now.
    void Reconstruis();

    Options options;
    bool auxiliaireConj = false;
    bool phonetique = false;
    bool condensay = false;
    int32_t variantePhonetique = 0;
    std::unique_ptr<XMLGenerateurConjugaisons> generateur;
    // The tables the new word was counted with, kept for its first page while
    // the options stay as they were.
    std::unique_ptr<XMLGenerateurConjugaisons> generateurCompte;
    UniChaine page;
    int32_t reserve = 0;
};
