#pragma once

// The entry of a personal dictionary of a module's language (French or English):
// the engine's entry with the module's answers. Its category comes from the
// language's table, its panel from the category, its inflected forms from the
// language's rules and the lexicon (nouns and adjectives get their gender and
// number forms, verbs the conjugated forms of a model verb, kept as trait string
// 40 and changeable), its definition from one trait string per language. The
// language itself is the description it is given (DescriptionDicoPerso.h); the
// module and its description live as long as the process.

#include <memory>

#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"

namespace modules {

class DescriptionDicoPerso;
class ModuleLangue;

// The light record of a module's stored form.
class InfoFormeDicoPersoModule : public rdico::InfoFormeDicoPerso {
public:
    InfoFormeDicoPersoModule(uint32_t langue, uint32_t identificateur, nbk::ChaineN forme, uint8_t etat, uint8_t info,
                             uint8_t morpho, uint16_t categ)
        : rdico::InfoFormeDicoPerso(identificateur, std::move(forme), etat, info, morpho, categ), langue(langue)
    {
    }
    std::shared_ptr<rdico::InfoFormeDicoPerso> Clone() const override;
    uint32_t Langue() const override { return langue; }

private:
    uint32_t langue;
};

// The category class of the modules: the engine's texts, with the gender written
// also for words with all four forms (genre 1: French proper nouns) or never
// (genre 2: languages whose words have none).
class CategDicoPersoModule : public rdico::CategDicoPersoML {
public:
    CategDicoPersoModule(uint32_t no, uint8_t panneau, ChaineLocalisable const &etiquette,
                         ChaineLocalisable const &nomLong, ChaineLocalisable const &nomCourt, int genre)
        : rdico::CategDicoPersoML(no, panneau, etiquette, nomLong, nomCourt), genre(genre)
    {
    }
    UniChaine ChaineCateg(ContextePerso const &contexte, uint64_t flags, uint8_t info,
                          uint8_t masqueMorpho) const override;

private:
    int genre;
};

class EntreeDicoPerso : public rdico::InfoFormeCanoniqueDicoPersoGenreNombre {
public:
    EntreeDicoPerso(DescriptionDicoPerso const &description, ModuleLangue *module);

    std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> Clone() const override;
    uint32_t Langue() const override;
    void MetsForme(nbk::ChaineN const &texte, bool inferer, bool normaliser) override;
    void MetsFormeEtInfere(nbk::ChaineN const &texte, bool drapeau) override;
    bool FlexionsSontInferees() const override;
    void MetsCategEtInfere(uint32_t categ) override;
    std::shared_ptr<rdico::InfoFormeDicoPerso> DonneInfoFormeDicoPerso(uint8_t etat) const override;
    bool RepareConfigImportation(nbk::ChaineN const &vedette) override;
    uint8_t MasqueMorpho() const override;
    void MetsAJourFormeSelonFlexions() override;
    void MetsAJourFlexionSelonForme(bool normaliser, bool toutes) override;
    void MetsAJourFlexionsAvecImportation(ImportIntermediaireDicoPerso &import) override;
    uint8_t PanneauFlexions() const override;
    void FormesFlechiesAExporter(nbk::ListeC<rdico::PaireFormeBalise> &formes, nbk::ChaineN &balise) const override;
    std::shared_ptr<rdico::VerifieChangementMorpho> CreeVerifieChangementMorphoPtr() override { return nullptr; }
    uint8_t TypeFormeFlechiePrincipale() const override;
    nbk::ListeC<eLangue> LanguesPourDefinition() const override;
    void InitAvecForme(nbk::ChaineN const &texte) override;
    void InitAvecInfoMot(InfoMot const *infoMot, nbk::ChaineN const &texte, uint32_t categ) override;
    void DonneResumeConjugaison(ContextePerso const &contexte, nbk::ChaineN &resume,
                                unsigned char *groupe) const override;
    bool CategValideSelonChaine(nbk::ChaineN const &texte) override;
    uint32_t DonneCategSelonChaine(nbk::ChaineN const &texte) override;
    nbk::ChaineN const &DonneChaineExportationSelonCategDicoPerso(ContextePerso const &contexte,
                                                                 uint32_t categ) override;

    // ---- Verbs and gender ----
    // The model verb whose forms the verb takes.
    nbk::ChaineN const &ModeleVerbe() const { return ChaineDuTrait(kTraitModele); }
    // Takes another model (the user's choice) and regenerates the forms.
    void MetsModeleVerbe(nbk::ChaineN const &modele);
    // A feminine noun: its forms are types 3 and 4.
    void MetsFeminin(bool feminin);
    // Regenerates the inflected forms from the form, the category and the model.
    void GenereFlexions();

    DescriptionDicoPerso const &Description() const { return *description; }

private:
    static constexpr uint32_t kTraitModele = 40;

    DescriptionDicoPerso const *description;
    ModuleLangue *module;
    bool feminin = false;

    // The last forms generated, with what they were generated from: the
    // editors set a word's form twice for one keystroke and infer the old form
    // again to compare, and each inference reads hundreds of lexicon forms.
    // Copies of the entry take it along.
    struct DernieresFlexions {
        bool valide = false;
        uint32_t categ = 0;
        bool feminin = false;
        uint64_t lexique = 0;
        nbk::ChaineN forme;
        nbk::ChaineN modele;
        ListeFlexions formes;
    };
    DernieresFlexions dernieres;
};

} // namespace modules
