#pragma once

// The personal dictionaries window for the tests: the real controller on the
// real documents, with the widgets replaced by recorders. The window keeps
// each action's enabled state and label as a real one does, records every
// call the controller makes with its arguments, and answers its file dialogs
// from a script. The two lists keep the rows they were given, tell the
// controller of a selection as a Qt view does (at once, also when the
// controller itself selects), and let the test select as a user would.

#include <deque>
#include <map>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/FenDicoPersoAbs.h"
#include "Quorvel/personal-dictionaries-window/VuesDicoPersoAbs.h"

namespace soutien_quorvel {

class FenDicoPersoEnregistreuse;

class VueListeDicosEnregistreuse : public VueListeDicosAbs {
public:
    explicit VueListeDicosEnregistreuse(FenDicoPersoEnregistreuse &fenetre) : fenetre(fenetre) {}

    void Actualise(CstFenetreDicoPerso::eActionActualisationListe action) override;
    void ActualiseItem(CstFenetreDicoPerso::eActionActualisationListe action,
                       CstFenetreDicoPerso::ItemDicoPerso const &item) override;
    void SelectionneDocument(nbk::ChaineN const &identifiant) override { SelectionneDocuments({identifiant}); }
    void SelectionneDocuments(std::vector<nbk::ChaineN> const &identifiants) override;
    void EditeNomDocument(nbk::ChaineN const &identifiant) override;

    // The user selects rows.
    void Choisis(std::vector<nbk::ChaineN> const &identifiants);
    // The row of an identifier; null when none.
    CstFenetreDicoPerso::ItemDicoPerso const *Ligne(nbk::ChaineN const &identifiant) const;
    // The rows, in the view's order (section, then sort key).
    std::vector<CstFenetreDicoPerso::ItemDicoPerso> lignes;
    std::vector<nbk::ChaineN> selection;
    QStringList appels;

private:
    FenDicoPersoEnregistreuse &fenetre;
};

class VueListeMotsEnregistreuse : public VueListeMotsAbs {
public:
    explicit VueListeMotsEnregistreuse(FenDicoPersoEnregistreuse &fenetre) : fenetre(fenetre) {}

    void MetsItems(Items const &items, std::vector<uint32_t> const &aSelectionner) override;
    void RemplaceItems(Items const &items) override;
    void RetireItems(Items const &items) override;
    void AjouteItems(Items const &items, bool selectionne) override;
    void SignaleSelection() override;
    void SelectionneElement(std::vector<uint32_t> const &numeros) override;
    void TrieSelonColonne(int, bool) override { ++tris; }
    void CacheColonneModifiay(bool cache) override { colonneModifiayCachee = cache; }
    void ReinitialiseSelection() override { selection.clear(); }
    Items const &DonneItems() const override { return items; }

    // The user selects the words of those numbers.
    void Choisis(std::vector<uint32_t> const &numeros);
    // The forms shown, sorted.
    QStringList Formes() const;
    Item Cherche(QString const &forme) const;

    Items items;
    std::vector<uint32_t> selection;
    int tris = 0;
    int remplacements = 0;
    int constructions = 0;
    bool colonneModifiayCachee = true;

private:
    FenDicoPersoEnregistreuse &fenetre;
};

class FenDicoPersoEnregistreuse : public FenDicoPersoAbs {
    Q_OBJECT

public:
    explicit FenDicoPersoEnregistreuse(ContextePerso *contexte);
    ~FenDicoPersoEnregistreuse() override;

    CtrlFenetreDicoPerso &Ctrl() const { return *DonneCtrl(); }
    VueListeDicosEnregistreuse vueDicos{*this};
    VueListeMotsEnregistreuse vueMots{*this};

    void ActiveAction(eAction action, bool active) override { actives[action] = active; }
    bool ActionEstActive(eAction action) const override;
    void ActiveFiltreLangue(bool active) override { filtreLangueActif = active; }
    void MetsAJourInfobulleAction(eAction) override {}
    void MetsTexteComptes(UniChaine const &texte) override { texteComptes = QString(texte); }
    void MetsTitreDocument(UniChaine const &titre) override { titreDocument = QString(titre); }
    void AfficheInfosDocument(int mode) override { Note(QStringLiteral("AfficheInfosDocument %1").arg(mode)); }
    void CocheFiltreLangue(int filtre) override { Note(QStringLiteral("CocheFiltreLangue %1").arg(filtre)); }
    void TransmetsAuPanneauEdition(bool, bool) override {}
    void MetsAJourPanneauEdition() override { ++misesAJourPanneau; }
    void AfficheMessagesPanneau(std::vector<DAlerteInfo> const &) override {}
    void EffaceMessagesPanneau() override { Note(QStringLiteral("EffaceMessagesPanneau")); }
    void DonneFocusPanneauEdition() override { Note(QStringLiteral("DonneFocusPanneauEdition")); }
    std::vector<UniChemin> AjouteDocumentsExistants(int type) override;
    UniChemin ImporteDocument(int type) override;
    UniChemin ExporteDocument(int type, UniChaine const &nom) override;
    void AfficheDansExplorateur(UniChemin const &fichier) override;
    void AfficheRapportImportation(ResultatImportationDicoPerso const &) override
    {
        Note(QStringLiteral("AfficheRapportImportation"));
    }
    void QuitteApplication() override { Note(QStringLiteral("QuitteApplication")); }
    void FermeFenetre() override;

    // The window closes as its close event would: when the controller agrees.
    bool DemandeFermeture();

    void Note(QString const &appel) { appels << appel; }

    std::map<int, bool> actives;
    bool filtreLangueActif = false;
    QString texteComptes;
    QString titreDocument;
    int misesAJourPanneau = 0;
    bool fermee = false;
    QStringList appels;
    // The answers of the file dialogs, in order; an empty path cancels.
    std::deque<std::vector<UniChemin>> fichiersAAjouter;
    std::deque<UniChemin> fichiersAImporter;
    std::deque<UniChemin> cheminsExport;
};

} // namespace soutien_quorvel
