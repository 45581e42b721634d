#pragma once

// The drop-down of propositions under the dictionaries window's headword
// field: the words the search as you type found for the typed text, grouped
// under their titles, one row per search-menu item. It never takes the focus:
// the field keeps it, and hands it the keys that move in the list (Up, Down,
// Page Up, Page Down), choose (Enter) or close it (Escape). A row chosen, by
// key or by click, is emitted with its item; the list then hides.
//
// Above the list, the search mode: "Correspond", "Contient" (with its three
// patterns: begins with, contains, ends with) and "Anagrammes". The mode is
// the library controller's search-as-you-type operator, kept among its
// settings; a change asks the owner to search the text again.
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

class CritereRechercheAvancee;

class ContextePerso;
class CtrlBibliotheque;
class ItemMenuRecherche;
class DControleBoutonsExclusifs;
class QListView;
class QRadioButton;
class QStandardItemModel;

class FenRechercheALaFrappe : public QFrame {
    Q_OBJECT
    using Ajout = std::function<void(std::shared_ptr<ItemMenuRecherche>)>;

public:
    // The mode selector's identifiers.
    enum eModeRecherche { kModeCorrespond = 0, kModeContient = 1, kModeAnagrammes = 2 };
    // The pattern buttons of "Contient", in their order.
    enum eMotif { kMotifDebut = 0, kMotifMilieu = 1, kMotifFin = 2 };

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
    // A criterion launcher heads the rows of every mode but "Correspond", and
    // "Tous les résultats" of the criterion follows the groups, when the
    // owner can show a search by criteria. Results for another text than the
    // pending one are dropped; results for the pending text choose their
    // first proposal (true then: the choice was made, or asked of the owner).
    bool MetsResultats(UniChaine const &texte, MotsResultats resultats,
                       InterfaceRovavo::OptionProposition const &options, bool jeton = false);
    // Shows the list with its top-left corner at the global point, as wide as
    // asked, as high as its rows (at most kNbLignesVisibles).
    void AfficheA(QPoint pointGlobal, int largeur);
    // The key the field received, when the list takes it (true: consumed).
    bool TraiteTouche(QKeyEvent const &evenement);
    // The selected row's item; null when none is selected.
    std::shared_ptr<ItemMenuRecherche> DonneItemSelectionne() const;
    // Chooses the row (or the next one that can be chosen): emits it, then
    // hides. When the owner's field no longer holds the text of the rows,
    // the choice waits for that text's results (the pending text).
    bool ChoisisLigne(int ligne);
    UniChaine const &DonneTexteEnAttente() const { return texteEnAttente; }
    // The next show selects the first row that can be chosen (the list
    // opened by Down from the field).
    void MetsDescendAuAffichage(bool d) { descendAuAffichage = d; }
    bool DescendAuAffichage() const { return descendAuAffichage; }
    // Whether the list or one of its buttons has the keyboard focus.
    bool AFocus() const;
    // One step left or right along "Correspond", the three patterns of
    // "Contient" and "Anagrammes" (Qt::Key_Left or Qt::Key_Right; false when
    // the end of the chain was already reached or another key was given).
    bool ChangeModeSelonTouche(int touche);
    // The controller's operator: 0, 3, 6, 9 or 10.
    int DonneOperateur() const;
    int DonneMode() const { return mode; }
    int DonneMotif() const;
    DControleBoutonsExclusifs *DonneSelecteurMode() const { return selecteurMode; }
    QFrame *DonneCadreMode() const { return cadreMode; }
    QFrame *DonneCadreMotifs() const { return cadreMotifs; }
    QRadioButton *DonneBoutonMotif(int motif) const;
    // The text of the owner's field, to tell whether the rows are up to date.
    void MetsTexteChamp(std::function<UniChaine()> f) { texteChamp = std::move(f); }
    // Whether the owner can show a search by criteria (the launcher rows).
    void MetsCriteresPossibles(std::function<bool()> f) { criteresPossibles = std::move(f); }
    void Vide();

    // The library controller whose recent searches an empty text shows.
    // Its operator sets the mode shown.
    void MetsCtrlBibliotheque(CtrlBibliotheque *c);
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
    // The operator changed: the owner searches its text again.
    void SignalMenuDoitEtreRafraichis();
    // After every change of mode or pattern.
    void SignalChangeMode();
    // The pending text's results came without a proposal to choose: the
    // owner validates the text as typed.
    void SignalValideSansProposition(UniChaine texte);

public slots:
    void PriseChangeMode();

protected:
    void hideEvent(QHideEvent *evenement) override;

private:
    void MontreOperateur(int operateur);
    void MetsOperateur(int operateur);
    void AjouteLanceurCritere(Ajout const &ajoute, InterfaceRovavo::OptionProposition const &options, bool premier);
    std::shared_ptr<CritereRechercheAvancee> ConstruisCritere(int operateur, InterfaceRovavo::OptionProposition const &options) const;
    void AjouteBasculeLangue(Ajout const &ajoute, InterfaceRovavo::OptionProposition const &options);
    void AjouteRecherchesRecentes(Ajout const &ajoute);
    void DeplaceSelection(int pas);
    bool LigneChoisissable(int ligne) const;
    int HauteurVoulue() const;

    ContextePerso const *contexte;
    CtrlBibliotheque *ctrlBibliotheque = nullptr;
    QKeySequence raccourci;
    QFrame *cadreMode = nullptr;
    QFrame *cadreMotifs = nullptr;
    DControleBoutonsExclusifs *selecteurMode = nullptr;
    QRadioButton *motifs[3] = {};
    int mode = kModeCorrespond;
    bool changementEnCours = false;
    std::function<UniChaine()> texteChamp;
    std::function<bool()> criteresPossibles;
    UniChaine texteEnAttente;
    bool descendAuAffichage = false;
    QListView *vue;
    QStandardItemModel *modele;
    UniChaine texte;
    MotsResultats resultats;
};
