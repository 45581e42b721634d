#pragma once

// The personal dictionaries window's own dialogs: the result of an import,
// with its details and its saved report, and the information of the selected
// document (name, owner, dates, description). GUI thread only.

#include <optional>

#include <QDialog>
#include <QPointer>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/personal/ResultatImportationDicoPerso.h"

class CtrlFenetreDicoPerso;
class FenDicoPersoAbs;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QVBoxLayout;

// What an import brought in and what it refused. Window-modal for its
// parent, shown without waiting; deleted when closed.
class FenAjoutDicoImportation : public QDialog {
    Q_OBJECT

public:
    FenAjoutDicoImportation(ResultatImportationDicoPerso const &resultat, FenDicoPersoAbs *fenetre);
    ~FenAjoutDicoImportation() override;

    // The report as written: Windows-1252 when every character fits, else
    // UTF-8 with its byte-order mark.
    static QByteArray CodeRapport(UniChaine const &texte);

    QTabWidget *DonneOnglets() const { return onglets; }
    QFrame *DonneCadreDetails() const { return cadreDetails; }
    QLabel *DonneLabelIcone() const { return labelIcone; }
    QLabel *DonneLabelMessage() const { return labelMessage; }
    QLabel *DonneLabelMotsAjoutes() const { return labelMotsAjoutes; }
    QString DonneDerniereErreur() const { return derniereErreur; }

public slots:
    void PriseAfficheDetails();
    void PriseFermerEtSauvegarder();

private:
    void VideBoutons();

    ResultatImportationDicoPerso resultat;
    QPointer<FenDicoPersoAbs> fenetre;
    QFrame *cadreDetails = nullptr;
    QVBoxLayout *dispositionDetails = nullptr;
    QHBoxLayout *dispositionBoutons = nullptr;
    QTabWidget *onglets = nullptr;
    QLabel *labelIcone = nullptr;
    QLabel *labelMessage = nullptr;
    QLabel *labelMotsAjoutes = nullptr;
    QString derniereErreur;
};

// The information of the document selected in the window. One per process,
// hidden or shown; every show reloads it; closing it saves the edits.
class FenInfosDocumentPersonnel : public QDialog {
    Q_OBJECT

public:
    static constexpr int kLongueurMaxDescription = 500;

    // What the window shows of a document.
    struct Infos {
        bool lectureSeule = true;
        bool synchronise = false;
        UniChaine nom;
        UniChaine proprietaire;
        std::optional<qint64> dateCreation;
        std::optional<qint64> dateModification;
        UniChaine description;
        UniChaine chemin;
    };

    FenInfosDocumentPersonnel(CtrlFenetreDicoPerso *ctrl, QWidget *parent);

    // The record of the selected document (the defaults when none is).
    static Infos DonneInfosDocumentSelectionne(CtrlFenetreDicoPerso &ctrl);
    // The description the documents' table keeps for a document.
    static UniChaine DonneDescription(nbk::ChaineN const &identifiant);
    static void MetsDescription(nbk::ChaineN const &identifiant, UniChaine const &description);
    // A date of the record in the system's long format, local time; empty
    // for none.
    static QString FormateDate(std::optional<qint64> const &millisecondes);

    nbk::ChaineN const &DonneIdentifiant() const { return identifiant; }
    QLineEdit *DonneChampNom() const { return champNom; }
    QPlainTextEdit *DonneChampDescription() const { return champDescription; }
    QLabel *DonneLabelCree() const { return labelCree; }
    QLabel *DonneLabelModifie() const { return labelModifie; }
    QLabel *DonneLabelProprietaire() const { return labelProprietaire; }

signals:
    void SignalRafraichisDonnees();

public slots:
    void PriseRafraichisDonnees();
    void PriseSauvegarderInfos();

public:
    void SauvegardeInfos() { PriseSauvegarderInfos(); }

private:
    void LimiteDescription();

    CtrlFenetreDicoPerso *ctrl;
    QGridLayout *grille = nullptr;
    QLineEdit *champNom = nullptr;
    QLabel *labelProprietaire = nullptr;
    QLabel *labelCree = nullptr;
    QLabel *labelModifie = nullptr;
    QLabel *labelDescription = nullptr;
    QPlainTextEdit *champDescription = nullptr;
    QFrame *remplissage = nullptr;
    Infos infos;
    nbk::ChaineN identifiant;
    QString dernierTexteValide;
    bool limitation = false;
};
