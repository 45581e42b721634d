#pragma once

// The document of one list of personal alert rules (kind 2, "aprs"). The rules
// are the engine's: the document shares the engine's list, found by identifier
// in the context's personal alerts, and forwards every change to it. Without
// an engine list every operation gives its neutral answer.

#include <memory>

#include "Quorvel/personal-documents/DocumentPersonnel.h"
#include "libparlance/personal/DicoAlertesPerso.h"

class AlertesPerso;
class MotModifiableDicoAlerte;

class DocumentDicoAlerte : public DocumentPersonnelMots {
public:
    DocumentDicoAlerte(ContextePerso *contexte, nbk::ChaineN const &identifiant);
    ~DocumentDicoAlerte() override;

    bool DeplaceVers(UniChemin const &cible, UniChaine *erreur) override;
    int DonneType() const override { return kTypeDicoAlerte; }
    void InitialiseSynchronisation(std::shared_ptr<DocumentPersonnel> const &soi) override;
    nbk::ChaineN DonneIdentifiant() const override;
    UniChaine DonneNom() const override;
    DicoPrefUtilisateur DonnePreferences() const override;
    bool EstEnLectureSeule() const override;
    bool Exporte(UniChemin const &cible, UniChaine &message, UniChaine *detail) override;
    void MetsLectureSeule(bool lectureSeule) override;
    bool Renomme(UniChaine const &nom, UniChaine *erreur) override;
    void Recharge() override;
    DocumentPersonnel &Copie(DocumentPersonnel const &autre) override;

    std::vector<InfoDicoReseau> DonneDocumentsReseau() const override;
    std::vector<DAlerteInfo> DonneMessagesBlocage() const override;
    std::unique_ptr<MotModifiable> DonneMotModifiableParIdUnique(nbk::ChaineN const &idUnique) const override;
    std::unique_ptr<MotModifiable> DonneMotModifiable(unsigned int numero) const override;
    std::unique_ptr<MotModifiable> CreeMotModifiable(unsigned int numero, unsigned int langue) const override;
    using DocumentPersonnelMots::DonneMotsModifiables;
    MotsModifiables DonneMotsModifiables(nbk::FileOperations *file) const override;
    int64_t DonneNombreDeMots() const override;
    std::unique_ptr<MotModifiable> DupliqueMot(unsigned int numero, nbk::ChaineN const &cible,
                                               UniChaine *erreur) override;
    bool EnregistreMot(MotModifiable &mot, UniChaine *erreur) override;
    bool EnregistreMots(std::vector<MotModifiable *> const &mots) override;
    bool EstActif() const override;
    ResultatImportationDicoPerso Importe(UniChemin const &fichier) override;
    std::unique_ptr<StOperationEnBlocSurMotsAbs> DonneStOperationEnBlocSurMots() override;
    void MetsActif(bool actif) override;
    void MetsAlerteMotsModifies(bool) override {}
    std::unique_ptr<MotModifiable> NouveauMot(unsigned int masqueLangue, UniChaine const &texte) override;
    MotsModifiables NouveauxMots(nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> &&mots) override;
    void Reconstruis(UniChaine *rapport) override;
    bool SupprimeMot(unsigned int numero, UniChaine *erreur) override;

    // The typed entry of a rule; null for 1 and for a number no rule has.
    std::unique_ptr<MotModifiableDicoAlerte> DonneMotModifiableDicoAlerte(unsigned int numero) const;
    // The list's rules; null without engine list.
    DicoAlertesPerso::ListeAlertes const *DonneRegles() const;
    // The engine drops the list (its file stays).
    bool RetireDuMoteur();
    std::shared_ptr<DicoAlertesPerso> const &DonneListe() const { return liste; }

private:
    AlertesPerso &Alertes() const;
    // Writes the list after a store, or leaves it to the batch under way.
    bool EcritOuDiffere() const;
    std::unique_ptr<MotModifiableDicoAlerte> EntreePourRegle(std::shared_ptr<DicoAlertesPerso> const &dans,
                                                             nbk::ChaineN const &identDico, unsigned int numero) const;

    std::shared_ptr<DicoAlertesPerso> liste;
};
