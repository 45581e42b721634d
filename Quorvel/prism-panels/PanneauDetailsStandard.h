#pragma once

// The panel of a prism that has a secondary panel and no class of its own
// (the free search among them): the prism's tree of choices as rows, the
// settings controls of the chosen filters and, at the bottom, a "Note" box
// with the guide link of the current filter, which opens its article. The
// zone builds it empty, fills it once for its prism and keeps it; a change of
// the panel language rebuilds the rows, which find their choices again in the
// controller's check states.
//
// GUI thread only.

#include <memory>

#include <QMetaType>

#include "Quorvel/prism-panels/PanneauParent.h"
#include "libparlance/types/IdMot.h"

class Filtre;
class IZonePanneaux;
class LignePrisme;
class QFrame;
class QGroupBox;
class QLabel;
class QVBoxLayout;
class UniChaineFormatee;

Q_DECLARE_METATYPE(IdArticle)

class PanneauDetailsStandard : public PanneauParent {
    Q_OBJECT

public:
    PanneauDetailsStandard(CtrlCorrecteur &ctrl, QWidget *parent);
    ~PanneauDetailsStandard() override;

    // Fills the panel for the prism; nothing for null or a filled panel.
    void RemplisPourFiltre(Filtre const *filtre);
    bool EstRempli() const;
    // A widget added under the rows (the zone's own link).
    void AjouteWidget(QWidget *w);
    // The guide link of the filter in the note box, or the box hidden.
    void MetsAJourNote(Filtre const *filtre);
    // The formatted text with its plain text elided to the width.
    static QString TexteNoteElide(UniChaineFormatee const &texte, QFont const &police, int largeur);

    void AppliqueFiltreCourant() override;
    Filtre const *DonneFiltreCourant() const override;
    void Actualise() override;
    void Reconstruis() override;

    // ---- For the rows ----
    QVBoxLayout *DonneLayoutLignes() const { return layoutLignes; }
    QFrame *DonneCadreLignes() const { return cadreLignes; }
    void MetsFiltreCourant(Filtre const *filtre) { filtreCourant = filtre; }
    IZonePanneaux *DonneZone() const;

    LignePrisme *DonneRacine() const { return racine.get(); }
    QGroupBox *DonneBoiteNote() const { return boiteNote; }
    QLabel *DonneEtiquetteNote() const { return etiquetteNote; }

signals:
    void SignalGuideCliquay(IdArticle article);

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    void AjouteNote();
    Filtre const *FiltreDeLaNote() const;

    std::unique_ptr<LignePrisme> racine;
    QFrame *cadreLignes = nullptr;
    QVBoxLayout *layoutLignes = nullptr;
    QLabel *etiquetteNote = nullptr;
    QGroupBox *boiteNote = nullptr;
    Filtre const *filtreCourant = nullptr;
    bool curseurChange = false;
};
