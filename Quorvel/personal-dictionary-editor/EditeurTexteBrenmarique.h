#pragma once

// A field of the rule panel (trigger, textual correction, correction word)
// with two faces. Idle, it paints a chip: the committed value as rich text
// (the word in bold and its category), highlighted under the mouse; a click
// on it is reported. Editing, it is a line edit whose every keystroke starts
// a search as you type; the results fill a floating list under the field
// (proposals, the typed text, the switch to the other language) and a row
// chosen is reported to the panel. GUI thread only.

#include <memory>
#include <vector>

#include <QList>
#include <QStandardItem>

#include "Quorvel/dictionaries/RechercheALaFrappe.h"
#include "libguikit/views/DLineEdit.h"

class ItemMenuRecherche;
class ItemMenuRecherchePropositionDicoPerso;

class DLabelElision;
class InterfaceUtilisantListeChoixFlottante;
class ListeChoixFlottante;
class PanneauEditionDicoAlerteQt;

class EditeurTexteBrenmarique : public DLineEdit, public ReceveurRechercheALaFrappe {
    Q_OBJECT

public:
    static constexpr QRgb kCouleurSurvol = 0xFFCBE8F6; // RGB 203, 232, 246

    EditeurTexteBrenmarique(PanneauEditionDicoAlerteQt *panneau, int genre,
                            InterfaceUtilisantListeChoixFlottante const *interface);
    // The searches deliver to nobody once the field is gone.
    ~EditeurTexteBrenmarique() override;

    int DonneGenre() const { return genre; }
    void ActiveEdition();
    bool EstEnEdition() const { return enEdition; }
    // The committed value and its chip; never reported as a text change.
    void MetsChaine(UniChaine const &texte, UniChaine const &pastille);
    UniChaine const &DonneChaine() const { return chaine; }
    QString DonneTextePastille() const;
    void ConnecteListe();
    void DeconnecteListe();
    bool ChoisisBasculeLangue();
    QRect DonneRectanglePastille() const;
    ListeChoixFlottante *PreteListeChoix() const { return liste.get(); }
    void MetsBasculeLangue(bool permise) { basculeLangue = permise; }

    void ChangePropositionsTerminay(RechercheProposition const &requete, MotsResultats resultats) override;

    // The chip's rectangle for a field of that size whose chip line is that
    // long: null for an empty chip.
    static QRect CalculeRectanglePastille(QRect const &champ, int longueurLigne, bool vide);

    bool eventFilter(QObject *objet, QEvent *evenement) override;
    QSize sizeHint() const override;

signals:
    void SignalFinEdition();
    void SignalFinEdition(QString const &nouvelleChaine);
    void SignalPastilleCliquay();
    void SignalSelectionListeChoix(QList<std::shared_ptr<QStandardItem>> rangee);
    void SignalTexteChangay(QString const &texte);

public slots:
    void PriseTermineEdition();

protected:
    void paintEvent(QPaintEvent *evenement) override;
    void mousePressEvent(QMouseEvent *evenement) override;
    void mouseMoveEvent(QMouseEvent *evenement) override;
    void moveEvent(QMoveEvent *evenement) override;

private:
    // The rows of the proposals, reused where they are free.
    std::vector<std::shared_ptr<ItemMenuRecherchePropositionDicoPerso>>
    LignesPropositions(std::vector<std::shared_ptr<Dictionnaire::MotResultat>> const &resultats);

    PanneauEditionDicoAlerteQt *panneau;
    int genre;
    InterfaceUtilisantListeChoixFlottante const *interface;
    UniChaine chaine;
    DLabelElision *pastille = nullptr;
    std::unique_ptr<ListeChoixFlottante> liste;
    bool enEdition = false;
    bool focusParClic = false;
    bool basculeLangue = true;
    bool detruit = false;
    // Proposal rows made for earlier deliveries, given the next results: a row
    // is a widget, costly to make at every keystroke, and a row that shows the
    // same word again keeps its measured size. Those the list holds since the
    // last delivery go with it when it is refilled.
    std::vector<std::shared_ptr<ItemMenuRecherchePropositionDicoPerso>> reserveLignes;
    std::vector<ItemMenuRecherchePropositionDicoPerso const *> lignesDansLaListe;
    // The typed-text row, the separator and the language switch of the last
    // delivery, copied into the list while they show the same (their widget
    // shared).
    std::unique_ptr<QStandardItem> ligneTexteGardee;
    UniChaine texteLigneGardee;
    UniChaine libelleLigneGardee;
    std::unique_ptr<QStandardItem> ligneBasculeGardee;
    eLangue langueBasculeGardee = eLangue::Invalide;
    std::unique_ptr<QStandardItem> separateurGarde;
};
