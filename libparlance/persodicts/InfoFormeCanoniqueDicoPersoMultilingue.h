#pragma once

// The engine's own entries. The bilingual entry (language 6, categories 6 proper
// noun and 7 acronym) infers its category from its headword, generates its four
// inflected forms (masculine and feminine, singular and plural) from its form,
// keeps one definition per language and converts its inflections when the user
// changes its gender or number. The unmanaged-language entry keeps the language
// number of a dictionary that no loaded module handles, with its record, and
// otherwise stays inert, so that such entries survive reading, writing and
// merging. Each has its light-record class. Also the engine's default elision
// tests, used for words that no language table names.

#include <cstdint>
#include <memory>

#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"

namespace rdico {

class LIBPARLANCE_EXPORT InfoFormeDicoPersoMultilingue : public InfoFormeDicoPerso {
public:
    using InfoFormeDicoPerso::InfoFormeDicoPerso;
    std::shared_ptr<InfoFormeDicoPerso> Clone() const override;
    ~InfoFormeDicoPersoMultilingue() override;
    uint32_t Langue() const override { return 6; }
};

class LIBPARLANCE_EXPORT InfoFormeDicoPersoLangueNonGeree : public InfoFormeDicoPerso {
public:
    explicit InfoFormeDicoPersoLangueNonGeree(uint32_t langue) : langue(langue) {}
    InfoFormeDicoPersoLangueNonGeree(uint32_t langue, uint32_t identificateur, nbk::ChaineN forme, uint8_t etat,
                                     uint8_t info, uint8_t morpho, uint16_t categ)
        : InfoFormeDicoPerso(identificateur, std::move(forme), etat, info, morpho, categ), langue(langue)
    {
    }
    std::shared_ptr<InfoFormeDicoPerso> Clone() const override;
    ~InfoFormeDicoPersoLangueNonGeree() override;
    uint32_t Langue() const override { return langue; }
    UniChaine ChaineCateg(ContextePerso const &contexte, uint64_t options) const override;

private:
    uint32_t langue;
};

class LIBPARLANCE_EXPORT InfoFormeCanoniqueDicoPersoMultilingue : public InfoFormeCanoniqueDicoPersoGenreNombre {
public:
    InfoFormeCanoniqueDicoPersoMultilingue() = default;
    InfoFormeCanoniqueDicoPersoMultilingue(InfoFormeCanoniqueDicoPersoMultilingue const &) = default;
    InfoFormeCanoniqueDicoPersoMultilingue &operator=(InfoFormeCanoniqueDicoPersoMultilingue const &) = default;
    ~InfoFormeCanoniqueDicoPersoMultilingue() override;

    std::shared_ptr<InfoFormeCanoniqueDicoPerso> Clone() const override;
    uint32_t Langue() const override { return 6; }
    void MetsForme(nbk::ChaineN const &texte, bool inferer, bool normaliser) override;
    void MetsFormeEtInfere(nbk::ChaineN const &texte, bool garderCasse) override;
    void MetsCategEtInfere(uint32_t categ) override;
    std::shared_ptr<InfoFormeDicoPerso> DonneInfoFormeDicoPerso(uint8_t etat) const override;
    void RepareConfig() override;
    bool RepareConfigImportation(nbk::ChaineN const &vedette) override;
    uint8_t MasqueMorpho() const override;
    void MetsAJourFormeSelonFlexions() override;
    void MetsAJourFlexionSelonForme(bool normaliser, bool toutes) override;
    void MetsAJourFlexionsAvecImportation(ImportIntermediaireDicoPerso &import) override;
    bool EstNomCommercial() const override;
    uint8_t PanneauFlexions() const override;
    void FormesFlechiesAExporter(nbk::ListeC<PaireFormeBalise> &formes, nbk::ChaineN &balise) const override;
    std::shared_ptr<VerifieChangementMorpho> CreeVerifieChangementMorphoPtr() override { return nullptr; }
    uint8_t TypeFormeFlechiePrincipale() const override;
    nbk::ListeC<eLangue> LanguesPourDefinition() const override;
    void InitAvecForme(nbk::ChaineN const &texte) override;
    void AjusteTraitsApresImportation() override;
    bool EstUneConfigLegale(ChaineLocalisable *explication) const override;
    void InitChoixDefaut() override;
    bool CompareFlexions(std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &autre,
                         ListeFlexions &sortie) const override;
    void DonneResumeConjugaison(ContextePerso const &, nbk::ChaineN &, unsigned char *) const override {}
    bool CategValideSelonChaine(nbk::ChaineN const &texte) override;
    uint32_t DonneCategSelonChaine(nbk::ChaineN const &texte) override;
    nbk::ChaineN const &DonneChaineExportationSelonCategDicoPerso(ContextePerso const &contexte,
                                                                 uint32_t categ) override;

    // A proper noun with the demonym trait.
    bool EstGentile() const;

protected:
    // Sets the category (inferred from the headword for 0), resets the traits to
    // the category's default and generates the inflected forms.
    void InitCateg(uint32_t categ);
    void InitAvecFormeML(nbk::ChaineN const &texte, uint32_t categ);
    // The four inflected forms from the headword, first letter in capitals unless
    // the case is kept.
    void GenereFormeMorpho(bool garderCasse);
};

class LIBPARLANCE_EXPORT InfoFormeCanoniqueDicoPersoLangueNonGeree : public InfoFormeCanoniqueDicoPerso {
public:
    explicit InfoFormeCanoniqueDicoPersoLangueNonGeree(uint32_t langue) : langue(langue) {}
    InfoFormeCanoniqueDicoPersoLangueNonGeree(InfoFormeCanoniqueDicoPersoLangueNonGeree const &) = default;
    InfoFormeCanoniqueDicoPersoLangueNonGeree &operator=(InfoFormeCanoniqueDicoPersoLangueNonGeree const &) = default;
    ~InfoFormeCanoniqueDicoPersoLangueNonGeree() override;

    std::shared_ptr<InfoFormeCanoniqueDicoPerso> Clone() const override;
    uint32_t Langue() const override { return langue; }
    void MetsCategEtInfere(uint32_t categ) override { _MetsCateg(categ); }
    std::shared_ptr<InfoFormeDicoPerso> DonneInfoFormeDicoPerso(uint8_t etat) const override;
    bool RepareConfigImportation(nbk::ChaineN const &) override { return true; }
    uint8_t MasqueMorpho() const override { return 0; }
    void MetsAJourFormeSelonFlexions() override {}
    void MetsAJourFlexionSelonForme(bool, bool) override {}
    void MetsAJourFlexionsAvecImportation(ImportIntermediaireDicoPerso &) override {}
    bool PeutExporterXML() const override { return false; }
    uint8_t PanneauFlexions() const override;
    void FormesFlechiesAExporter(nbk::ListeC<PaireFormeBalise> &, nbk::ChaineN &) const override {}
    std::shared_ptr<VerifieChangementMorpho> CreeVerifieChangementMorphoPtr() override { return nullptr; }
    void MetsDefinition(eLangue, nbk::ChaineN const &) override {}
    nbk::ChaineN const &Definition(eLangue) const override;
    nbk::ListeC<eLangue> LanguesPourDefinition() const override { return {}; }
    bool EstUneConfigLegale(ChaineLocalisable *) const override { return true; }
    void DonneResumeConjugaison(ContextePerso const &, nbk::ChaineN &, unsigned char *) const override {}
    bool CategValideSelonChaine(nbk::ChaineN const &) override { return false; }
    uint32_t DonneCategSelonChaine(nbk::ChaineN const &) override { return 0; }
    nbk::ChaineN const &DonneChaineExportationSelonCategDicoPerso(ContextePerso const &, uint32_t) override;

private:
    uint32_t langue;
};

// Exactly one of the three is true for any word, judged on its first character:
// optional before an h (any case) or a y followed by something, mandatory before
// a vowel, forbidden otherwise (the empty word too).
LIBPARLANCE_EXPORT bool ElisionFacultativeParDefaut(nbk::ChaineN const &mot);
LIBPARLANCE_EXPORT bool ElisionObligatoireParDefaut(nbk::ChaineN const &mot);
LIBPARLANCE_EXPORT bool ElisionInterditeParDefaut(nbk::ChaineN const &mot);

} // namespace rdico
