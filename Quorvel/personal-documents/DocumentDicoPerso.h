#pragma once

// The document of one personal dictionary (kind 1, "atq"), glossaries and the
// invalid dictionary included. The engine's personal-dictionary controller
// holds the dictionary; the document keeps only its identifier and asks the
// controller for everything. A companion file of the same folder and name
// with the extension "xml" moves with the dictionary.

#include "Quorvel/personal-documents/DocumentPersonnel.h"

class CtrlDicoPerso;

class DocumentDicoPerso : public DocumentPersonnelMots {
public:
    DocumentDicoPerso(ContextePerso *contexte, nbk::ChaineN const &identifiant);
    ~DocumentDicoPerso() override;

    bool DeplaceVers(UniChemin const &cible, UniChaine *erreur) override;
    int DonneType() const override { return kTypeDicoPerso; }
    void InitialiseSynchronisation(std::shared_ptr<DocumentPersonnel> const &soi) override;
    nbk::ChaineN DonneIdentifiant() const override { return identifiant; }
    // After the engine gave the dictionary a new identifier.
    void MetsIdentifiant(nbk::ChaineN const &nouveau) { identifiant = nouveau; }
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
    UniChaine DonneCompagnie() const override;
    std::unique_ptr<MotModifiable> DonneMotModifiable(unsigned int numero) const override;
    std::unique_ptr<MotModifiable> CreeMotModifiable(unsigned int numero, unsigned int langue) const override;
    // Built in parallel: the order of the entries is not the words' order.
    using DocumentPersonnelMots::DonneMotsModifiables;
    MotsModifiables DonneMotsModifiables(nbk::FileOperations *file) const override;
    uint64_t DonneGenerationMots() const override;
    int64_t DonneNombreDeMots() const override;
    std::unique_ptr<MotModifiable> DupliqueMot(unsigned int numero, nbk::ChaineN const &cible,
                                               UniChaine *erreur) override;
    bool EnregistreMot(MotModifiable &mot, UniChaine *erreur) override;
    bool EnregistreMots(std::vector<MotModifiable *> const &mots) override;
    bool EstActif() const override;
    ResultatImportationDicoPerso Importe(UniChemin const &fichier) override;
    std::unique_ptr<StOperationEnBlocSurMotsAbs> DonneStOperationEnBlocSurMots() override;
    void MetsActif(bool actif) override;
    void MetsCompagnie(UniChaine const &compagnie) override;
    void MetsAlerteMotsModifies(bool alerte) override;
    std::unique_ptr<MotModifiable> NouveauMot(unsigned int masqueLangue, UniChaine const &texte) override;
    MotsModifiables NouveauxMots(nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> &&mots) override;
    bool AAlerteMotsModifies() const override;
    void Reconstruis(UniChaine *rapport) override;
    bool SupprimeMot(unsigned int numero, UniChaine *erreur) override;

    // The companion file of a dictionary path: the same path, extension "xml".
    static UniChemin DonneCompagnon(UniChemin const &fichier);

private:
    CtrlDicoPerso &Ctrl() const;

    nbk::ChaineN identifiant;
};
