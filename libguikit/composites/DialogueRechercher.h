#pragma once

// The toolkit's find (and replace) dialog: search and replace fields, search,
// replace, replace-all and close buttons, three groups of choices (content mode,
// options, direction) of which a mask shows some, F3 and Shift+F3 for next and
// previous. It remembers where it was when hidden, so that a caller can reopen it
// there. The view set with MetsCallback does the searching. GUI thread only.

#include <QDialog>

#include "libguikit/ExportGuikit.h"
#include "libguikit/composites/WidgetRechercheAbstrait.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class LIBGUIKIT_EXPORT DialogueRechercher : public QDialog, public WidgetRechercheAbstrait {
    Q_OBJECT

public:
    DialogueRechercher(QWidget *parent, bool avecRemplacement, short masqueChoix);
    ~DialogueRechercher() override;

    // Opens at that position ((-1, -1): where the window system puts it).
    void AfficheToi(CstRecherche::eTypeRecherche type, UniChaine chaine, ProprieteWidgetRecherche const &position);
    void AfficheToi(CstRecherche::eTypeRecherche type, UniChaine chaine) override;
    void AfficheToi() override;
    void AfficheMessageTexteIntrouvable(bool estListe) const override;
    void CacheToi() override;
    QWidget *DonneMoiEnWidget() override;
    void MetsChaineAChercher(UniChaine chaine) override;
    void ModifieSensRecherche(CstRecherche::eTypeRecherche type) override;
    void PrendsChaineRecherche(QString const &chaine) override;
    void PrendsChaineRemplacement(QString const &chaine) override;
    void PrendsFocus() override;
    void ChercherSuivant() override;
    void ChercherPrecedent() override;
    void ActualiserEtatPanneau() override;

    // The position remembered at the last hiding.
    ProprieteWidgetRecherche PositionMemorisee() const { return position; }
    // Takes the window's current position as the remembered one and returns it.
    ProprieteWidgetRecherche DonnePropriete();
    static QString MessageIntrouvable(short options, bool estListe);

    QLineEdit *PreteChampRecherche() const { return champRecherche; }
    QLineEdit *PreteChampRemplacement() const { return champRemplacement; }
    QPushButton *PreteBoutonChercher() const { return boutonChercher; }
    QPushButton *PreteBoutonRemplacer() const { return boutonRemplacer; }
    QPushButton *PreteBoutonToutRemplacer() const { return boutonToutRemplacer; }
    QPushButton *PreteBoutonFermer() const { return boutonFermer; }
    QRadioButton *PreteContient() const { return contient; }
    QRadioButton *PreteCommencePar() const { return commencePar; }
    QRadioButton *PreteMotEntier() const { return motEntier; }
    QCheckBox *PreteBoucler() const { return boucler; }
    QCheckBox *PreteCasse() const { return casse; }
    QRadioButton *PreteVersLeHaut() const { return versLeHaut; }
    QRadioButton *PreteVersLeBas() const { return versLeBas; }
    QGroupBox *PreteGroupeContenu() const { return groupeContenu; }
    QGroupBox *PreteGroupeOptions() const { return groupeOptions; }
    QGroupBox *PreteGroupeSens() const { return groupeSens; }

signals:
    void SignalWidgetCachay();

public slots:
    void PriseBoutonFermer() override;
    void PriseActualiserEtatPanneau() override;
    void PriseBoutonChercher() override;
    void PriseChercherSuivant() override;
    void PriseChercherPrecedent() override;
    void PriseBoutonRemplacerTout() override;
    void PriseBoutonRemplacer() override;

protected:
    void showEvent(QShowEvent *evenement) override;

private:
    void ActualisePosition();

    ProprieteWidgetRecherche position;
    QLineEdit *champRecherche = nullptr;
    QLabel *etiquetteRemplacement = nullptr;
    QLineEdit *champRemplacement = nullptr;
    QPushButton *boutonChercher = nullptr;
    QPushButton *boutonRemplacer = nullptr;
    QPushButton *boutonToutRemplacer = nullptr;
    QPushButton *boutonFermer = nullptr;
    QRadioButton *contient = nullptr;
    QRadioButton *commencePar = nullptr;
    QRadioButton *motEntier = nullptr;
    QCheckBox *boucler = nullptr;
    QCheckBox *casse = nullptr;
    QRadioButton *versLeHaut = nullptr;
    QRadioButton *versLeBas = nullptr;
    QGroupBox *groupeOptions = nullptr;
    QGroupBox *groupeContenu = nullptr;
    QGroupBox *groupeSens = nullptr;
    // Set while CacheToi closes the dialog, whose finished signal comes back here.
    bool enCache = false;
};
