#pragma once

// Recording stand-ins for the correction zone and the corrector controller, as
// the corrected-text view sees them, and a counting undoable operation.

#include <functional>

#include <QRect>
#include <QSet>
#include <QStringList>

#include "Quorvel/correction-zone/IControleurVuesTexte.h"
#include "Quorvel/correction-zone/IServicesZoneTexte.h"
#include "Quorvel/correction-zone/MarquesTexteCorrige.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/tests/soutien/ZoneNeutre.h"

namespace essais_zone {

// The fields are independent of one another: setting infobulleVisible does not set aInfobulle or a
// rectangle, so a test must put them in a consistent state itself.
struct FausseZone : soutien_quorvel::ZoneNeutre {
    bool aInfobulle = false;
    bool infobulleVisible = false;
    QRect rectangleInfobulle;
    int ecart = 4;
    bool rouvrable = false;
    SouligneQt *souligneInfobulle = nullptr;
    bool texteSelectionneInfobulle = false;
    int copies = 0;
    int ajustements = 0;
    QList<double> zooms;
    int largeurMarge = 0;
    std::function<bool(int)> raccourci;
    QList<int> touchesProposees;
    bool raccourciFenetre = false;
    QList<int> menus;
    QList<LesMarquesSousPointeur> marquesRecues;
    QList<bool> focusVoisins;
    // Starts at -1, before any row is selected; SelectionneDocument then overwrites it.
    int ligneDocument = -1;
    QList<int> documentsSelectionnes;

    bool AInfobulle() const override { return aInfobulle; }
    bool InfobulleVisible() const override { return infobulleVisible; }
    QRect RectangleGlobalInfobulle() const override { return rectangleInfobulle; }
    int EcartVerticalInfobulle() const override { return ecart; }
    bool InfobulleRouvrable() const override { return rouvrable; }
    SouligneQt *SouligneDeLInfobulle() const override { return souligneInfobulle; }
    bool InfobulleATexteSelectionne() const override { return texteSelectionneInfobulle; }
    void CopieTexteInfobulle() override { ++copies; }
    void AjustePositionInfobulle() override { ++ajustements; }
    void ZoomeInfobulle(double f) override { zooms.append(f); }
    int LargeurMargeVisible() const override { return largeurMarge; }
    bool ExecuteRaccourciClavier(bool, bool, bool, int touche) override
    {
        // The key is noted before it is decided, so refused keys appear in the list as well. The
        // three modifier flags are dropped, and without a raccourci function each key is refused.
        touchesProposees.append(touche);
        return raccourci && raccourci(touche);
    }
    bool EstRaccourciDeLaFenetre(QKeyEvent const *) const override { return raccourciFenetre; }
    void DemandeMenuContextuel(int genre, eCommandesCorrecteur, eCommandesCorrecteur, bool, bool, QPoint) override
    {
        // Only the kind of menu is kept; the commands, flags and position are not recorded.
        menus.append(genre);
    }
    void RecoisMarquesSousPointeur(LesMarquesSousPointeur const &m) override { marquesRecues.append(m); }
    void DonneFocusControleVoisin(bool suivant) override { focusVoisins.append(suivant); }
    int DonneLigneDocumentCourant() const override { return ligneDocument; }
    void SelectionneDocument(int ligne) override
    {
        // Recorded and also made current, so that the view reads back its own choice: from -1,
        // SelectionneDocument(2) leaves 2 in the list and DonneLigneDocumentCourant then returns
        // 2.
        documentsSelectionnes.append(ligne);
        ligneDocument = ligne;
    }
    QRect rectangleListe;
    QRect DonneRectangleSelectionListe() const override { return rectangleListe; }
    // Holds the numeric word of each checked prism, the value DonneMot returns, and not the
    // IdPrisme itself.
    QSet<uint16_t> prismesCoches;
    bool DonneEtatCochePrisme(IdPrisme id) const override { return prismesCoches.contains(id.DonneMot()); }
    // The prisms, the bars and the documents list: the neutral answers.

    // The bubble's side.
    TexteCorrigeQt *vueInfobulle = nullptr;
    QString texteSelectionne;
    QRect barreDeControle;
    bool modeReformulation = false;
    std::function<QStringList()> textesLexicaux;
    std::function<void(bool)> reponseLexicale;
    int demandesLexicales = 0;
    int annulationsLexicales = 0;
    TexteCorrigeQt *DonneTexteCorrigeInfobulle() const override { return vueInfobulle; }
    UniChaine DonneTexteSelectionneInfobulle() const override { return UniChaine(texteSelectionne); }
    QRect DonneRectBarreDeControle() const override { return barreDeControle; }
    bool EstModeReformulation() const override { return modeReformulation; }
    void DemandePropositionsLexicalesInfobulle(std::function<QStringList()> textes,
                                               std::function<void(bool)> reponse) override
    {
        // The request is stored and left unanswered; the test calls reponseLexicale when it wants
        // the reply to arrive. A second request replaces both functions of the first, while the
        // counter keeps the total.
        ++demandesLexicales;
        textesLexicaux = std::move(textes);
        reponseLexicale = std::move(reponse);
    }
    // Both stored functions stay in place after a cancellation, so a test can still send a late
    // answer and see how the view takes it.
    void AnnuleDemandePropositionsLexicales() override { ++annulationsLexicales; }
};

// What is kept of a call to CliqueDansTexte; the four flags between nombre and droit are left out.
struct Clic {
    int position;
    int nombre;
    bool droit;
};

struct FauxControleur : IControleurVuesTexte {
    // Answers of the vetting; every edit accepted by default.
    std::function<bool(int, int, QString const &)> accepte;
    // The second argument is the caller's differer, passed by reference, so the function can set
    // it as well as return a result. Without a function the result is false and differer is left
    // untouched.
    std::function<bool(Clic const &, bool &)> clic;
    // Called for every accepted edit (a controller shifts the marks then).
    std::function<void(int, int, QString const &)> note;
    QStringList acceptations;
    QStringList notes;
    QList<Clic> clics;
    int selections = 0;
    int reports = 0;
    int fermetures = 0;
    int finsAnnulation = 0;
    int rafraichissements = 0;
    QList<int> quittes;
    bool reformulation = false;
    bool multiDocument = false;
    bool gardeSelection = false;

    void TraiteChangementSelection() override { ++selections; }
    bool CliqueDansTexte(int position, int nombre, bool, bool, bool, bool, bool droit, bool &differer) override
    {
        Clic const c{position, nombre, droit};
        // Recorded before the test's function runs, so that function already finds the current
        // click at the end of the list.
        clics.append(c);
        return clic ? clic(c, differer) : false;
    }
    bool AccepteModificationFenetre(int debut, int fin, UniChaine const &texte) override
    {
        QString const t = texte;
        // An edit of 3 to 5 with the text ab is written as "3-5:ab", even when it is then refused.
        // The text is substituted last, so a percent marker inside it is not taken for a
        // placeholder.
        acceptations.append(QStringLiteral("%1-%2:%3").arg(debut).arg(fin).arg(t));
        return accepte ? accepte(debut, fin, t) : true;
    }
    void NoteModificationFenetre(int debut, int fin, UniChaine const &texte) override
    {
        // Same format as acceptations, so the two lists can be compared directly: an edit that was
        // vetted but not noted appears in the first alone. The entry is written before the test's
        // function is called.
        notes.append(QStringLiteral("%1-%2:%3").arg(debut).arg(fin).arg(QString(texte)));
        if (note)
            note(debut, fin, texte);
    }
    void ReporteModificationEnAttente() override { ++reports; }
    void FermeInfobulle() override { ++fermetures; }
    void QuitteElementReformulation(ElementLDD *, int position) override { quittes.append(position); }
    void TermineAnnulationCorrections() override { ++finsAnnulation; }
    void RafraichisBlocs() override { ++rafraichissements; }
    eCommandesCorrecteur DonneCommandesPermisesPourMenu(int, eCommandesCorrecteur &actives) override
    {
        // Both the permitted commands and the active ones come back empty, and actives is written
        // so that the caller does not read an unset value.
        actives = static_cast<eCommandesCorrecteur>(0);
        return static_cast<eCommandesCorrecteur>(0);
    }
    void NotePlageVisible(int, int) override {}
    struct EvenementInfobulle {
        bool avecClic;
        int variante;
        int nbClics;
    };
    QList<EvenementInfobulle> evenementsInfobulle;
    QList<QPair<int, ParametresLien>> liensInfobulle;
    int groupesSelectionnes = 0;
    int dictionnairesSurMot = 0;
    int reglagesRupture = 0;
    QString texteACopier;
    void TraiteEvenementInfobulle(Tooltip *, bool avecClic, int variante, int nbClics) override
    {
        // The bubble's pointer is not kept, so the entries can still be read after the bubble is
        // gone.
        evenementsInfobulle.append({avecClic, variante, nbClics});
    }
    void TraiteUrlInfobulle(int genre, ParametresLien const &p) override { liensInfobulle.append({genre, p}); }
    void SelectionneDetectionDeInfobulle(Tooltip const *) override { ++groupesSelectionnes; }
    void OuvreDictionnairesSurMotInfobulle() override { ++dictionnairesSurMot; }
    UniChaine DonneTexteReformulationACopier(Tooltip const *) override { return UniChaine(texteACopier); }
    void AfficheReglagesRupture() override { ++reglagesRupture; }
    bool EstEnPrismeReformulation() const override { return reformulation; }
    bool EstMultiDocument() const override { return multiDocument; }
    bool GardeSelection() const override { return gardeSelection; }
};

// An undoable correction that counts its runs; its action is given by the test.
struct OperationComptee : OperationUndo {
    int *executions;
    std::function<bool()> action;
    QString libelle;
    OperationComptee(int *compteur, std::function<bool()> a, QString l = {})
        : executions(compteur), action(std::move(a)), libelle(std::move(l))
    {
    }
    bool Execute() override
    {
        // Counted before the action runs, so a run that returns false is included. Without an
        // action the run succeeds.
        ++*executions;
        return action ? action() : true;
    }
    bool EstDansGroupe() const override { return false; }
    UniChaine DonneLibelle() const override { return UniChaine(libelle); }
};

} // namespace essais_zone
