#pragma once

// The dialog that says which documents of a corrected folder to leave out:
// those whose content the corrector does not handle well, and those whose name
// holds one of the given texts. It reads the folder's exclusion filter from
// the folder's data, stores the edited one back and, opened from a
// correction, opens the folder again so that its documents list follows.
// When the folder's data cannot be written the dialog says so and stays open.
//
// GUI thread only; modal.

#include <functional>

#include <QDialog>

#include "Quorvel/shell-windows/MetaInfoMultiDoc.h"
#include "libcorekit/strings/UniChemin.h"

class IServicesZoneTexte;
class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

class DDialogueFiltreExclMultiDoc : public QDialog {
    Q_OBJECT

public:
    // Opens a folder again as a folder correction. The product asks the
    // application (CApp::PriseOuvrirDossier); tests record it.
    using OuvreurDossier = std::function<void(QString const &dossier)>;
    static void MetsOuvreurDossier(OuvreurDossier ouvreur);
    // Makes this dialog the one the folder agent shows for a folder just picked.
    static void Installe();

    // For a folder just picked: no owner, no parent.
    explicit DDialogueFiltreExclMultiDoc(UniChemin dossier);
    // From a correction: the folder of the zone's agent.
    DDialogueFiltreExclMultiDoc(IServicesZoneTexte *proprietaire, QWidget *parent);
    ~DDialogueFiltreExclMultiDoc() override;

    UniChemin const &DonneDossier() const { return dossier; }
    FiltreExclusionMultiDoc const &DonneFiltre() const { return filtre; }
    QLineEdit *DonneChampNoms() const { return champNoms; }
    QCheckBox *DonneCaseTypesInconnus() const { return caseTypes; }
    QDialogButtonBox *DonneBoutons() const { return boutons; }
    // Empty unless the last store failed.
    QString DonneMessageEchec() const;

    // The line edit's text as exclusion strings: canonical composition, cut at
    // every ";", empty pieces kept, nothing trimmed.
    static std::vector<UniChaine> DecoupeExclusions(QString const &texte);

public slots:
    void InitialiseInterfaceDialogue();
    void PriseAppliqueFiltreExclusion();

private:
    UniChemin dossier;
    IServicesZoneTexte *proprietaire = nullptr;
    FiltreExclusionMultiDoc filtre;
    QLabel *titre = nullptr;
    QCheckBox *caseTypes = nullptr;
    QLabel *texteCase = nullptr;
    QLabel *etiquetteNoms = nullptr;
    QLineEdit *champNoms = nullptr;
    QLabel *aide = nullptr;
    QLabel *echec = nullptr;
    QDialogButtonBox *boutons = nullptr;
};
