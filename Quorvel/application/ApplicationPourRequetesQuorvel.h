#pragma once

// The product's application of the requests: each entry point forwards to the
// running application objects (CApp, CAppWin, Appli), read through their
// process-wide pointers at every call, so that a request made before they
// exist or after they are gone changes nothing.

#include "Quorvel/application/ApplicationPourRequetes.h"

class ApplicationPourRequetesQuorvel : public ApplicationPourRequetes {
public:
    bool EnFermeture() const override;
    bool EstPrete() const override;
    void RedemarreMinuterieFermetureTerminal() override;
    void MetsModeSilencieux(bool silencieux) override;
    UniChaine ExecuteRequeteCorrecteurSimple(nlohmann::json &requete) override;
    bool TraiteRequeteVigimel(nlohmann::json &requete) override;
    void AfficheAlerteSansParent(UniChaine const &message, UniChaine const &explication) override;
    void FermeCorrecteurDocument(UniChaine const &idDocument) override;
    void NouveauDocumentInterne() override;
    void MontreFenAPropos() override;
    void OuvrePreferencesSurPage(int section) override;
    void MontreDictionnairePersonnel(QString const &nom) override;
    void LanceOutil(QorvDefs::eTypeModule module, uint32_t ouvrage, UniChaine const &mot, eLangue langue) override;
    bool DemandeFermeture(bool silencieux, bool fermeEditeurs) override;
    bool AucuneFenetreVisible() const override;
    void CacheFenetresModules() override;
    void MontreFenetresModules() override;
    void RafraichitMenuContextuel() override;
    bool TraiteOptionsAvantDemarrage(QStringList &arguments) override;
    void ExecuteLigneCommande(QStringList const &arguments) override;
};
