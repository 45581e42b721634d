#pragma once

// The drop-down of propositions under the dictionaries window's headword
// field: the words the search as you type found for the typed text, grouped
// under their titles, one row per search-menu item. It never takes the focus:
// the field keeps it, and hands it the keys that move in the list (Up, Down,
// Page Up, Page Down), choose (Enter) or close it (Escape). A row chosen, by
// key or by click, is emitted with its item; the list then hides.
//
// The records are shared with the items of the rows, so a row outlives no
// record and no record is freed while a row shows it.
//
// GUI thread only.

#include <functional>
#include <memory>

#include <QFrame>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>

#include "Quorvel/dictionaries/RechercheALaFrappe.h"
#include "Quorvel/works/ItemMenuRecherche.h"
#include "libcorekit/strings/UniChaine.h"

class ContextePerso;
class CtrlBibliotheque;
class ItemMenuRecherche;
class QListView;
class QStandardItemModel;

class FenRechercheALaFrappe : public QFrame {
    Q_OBJECT

public:
    // The most rows shown at once; the list scrolls past them.
    static constexpr int kNbLignesVisibles = 12;

    // The context groups the propositions; the parent is the window the list
    // belongs to (the list itself is a tool window above it).
    FenRechercheALaFrappe(ContextePerso const *contexte, QWidget *parent);
    ~FenRechercheALaFrappe() override;

    // Replaces the rows by the propositions for the text: a title over each
    // group when there are several, then a row per proposition; for a match
    // search whose first word is no exact form, "Tous les résultats" of the
    // near words; when the other language is in use, the row that shows its
    // results. An empty text shows the recent searches instead. Nothing is
    // selected. Without a row to choose the list hides.
    void MetsResultats(UniChaine const &texte, MotsResultats resultats,
                       InterfaceRovavo::OptionProposition const &options);
    // Shows the list with its top-left corner at the global point, as wide as
    // asked, as high as its rows (at most kNbLignesVisibles).
    void AfficheA(QPoint pointGlobal, int largeur);
    // The key the field received, when the list takes it (true: consumed).
    bool TraiteTouche(QKeyEvent const &evenement);
    // The selected row's item; null when none is selected.
    std::shared_ptr<ItemMenuRecherche> DonneItemSelectionne() const;
    // Chooses the selected row (or the row given): emits it, then hides.
    bool ChoisisLigne(int ligne);
    void Vide();

    // The library controller whose recent searches an empty text shows.
    void MetsCtrlBibliotheque(CtrlBibliotheque *c) { ctrlBibliotheque = c; }
    // The shortcut the language switch's row shows ("Ctrl+Shift+L").
    void MetsRaccourci(QKeySequence const &r) { raccourci = r; }
    // Chooses the row showing the shortcut (the language switch); false
    // when none does.
    bool SelectionneItemRaccourci();
    // Whether a row can be chosen: shown to the user even without proposals.
    bool AUneLigneChoisissable() const;

    UniChaine const &DonneTexte() const { return texte; }
    MotsResultats const &DonneMotsPropositions() const { return resultats; }
    QListView *DonneVue() const { return vue; }
    QStandardItemModel *DonneModele() const { return modele; }
    // The rows that can be chosen (the propositions), in their order.
    int DonneNbPropositions() const;

signals:
    void SignalItemMenuRechercheSelectionnee(std::shared_ptr<ItemMenuRecherche> item);

private:
    using Ajout = std::function<void(std::shared_ptr<ItemMenuRecherche>)>;
    void AjouteBasculeLangue(Ajout const &ajoute, InterfaceRovavo::OptionProposition const &options);
    void AjouteRecherchesRecentes(Ajout const &ajoute);
    void DeplaceSelection(int pas);
    bool LigneChoisissable(int ligne) const;
    int HauteurVoulue() const;

    ContextePerso const *contexte;
    CtrlBibliotheque *ctrlBibliotheque = nullptr;
    QKeySequence raccourci;
    QListView *vue;
    QStandardItemModel *modele;
    UniChaine texte;
    MotsResultats resultats;
};
