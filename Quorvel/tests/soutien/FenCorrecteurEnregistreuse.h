#pragma once

// The recording corrector window of the corrector tests: it implements the
// window and undo interfaces of a correction zone without widgets. Every call
// is written into its journal, one line with its arguments
// ("RemplaceIntervalle 2 5 \"mot\" 0", "AjusteBoutonsEtMenus 0x408"); the
// window's text is kept as a QString to which the text operations apply, so
// that tests compare it with the document; and a real QUndoStack takes the
// controller's operations as the correction zone's view does: each is wrapped
// into a command whose undo and redo run the operation, the redo of the push
// skipped (the operation has already run), the label taken from the operation
// unless it belongs to a batch, commands never merged.
//
// Each issue that adds an operation to the window interface adds its
// recording here.

#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QStringList>
#include <QUndoCommand>
#include <QUndoStack>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/FenAnaDet.h"
#include "Quorvel/tests/soutien/TooltipEnregistreur.h"

class OperationUndo;
class Souligne;

namespace soutien_quorvel {

// The undo command of a controller operation (a correction, kind 2 of the
// zone's commands): owns the operation.
class CommandeUndoCorrection : public QUndoCommand {
public:
    static constexpr int kGenre = 2;

    explicit CommandeUndoCorrection(OperationUndo *operation);
    ~CommandeUndoCorrection() override;

    void undo() override;
    void redo() override;
    // -1: never merged with another command.
    int id() const override { return -1; }

    int Genre() const { return kGenre; }
    OperationUndo *DonneOperation() const { return operation.get(); }
    // Whether the last run of the operation succeeded.
    bool DernierResultat() const { return dernierResultat; }

private:
    std::unique_ptr<OperationUndo> operation;
    bool sauteRetablissement = true;
    bool dernierResultat = true;
};

// The recording detailed-analysis window: its calls go into the journal of
// the corrector window that gives it ("FenAnaDet MetsNbAnalyses 1 3"), and
// it keeps the lines, bottom text and pages it was given.
class FenAnaDetEnregistreuse : public FenAnaDet {
public:
    explicit FenAnaDetEnregistreuse(QStringList &journal) : journal(journal) {}
    void MetsNbAnalyses(int courante, int nombre) override;
    void SelectionneLigne(int ligne) override;
    void DeselectionneLigne() override;
    void AfficheLignes(std::vector<UniChaine> const &lignes) override;
    void MetsTexteBas(UniChaine const &texte) override;
    void ActiveImpression() override;
    void DesactiveImpression() override;
    void AjouteAnalyseImpression() override;

    std::vector<UniChaine> lignes;
    UniChaine texteBas;
    bool impressionActive = false;
    int nbPagesImpression = 0;

    // The margin walk and the detailed analysis: "FenAnaDet MetsEntete
    // \"<header>\" 1", "FenAnaDet MetsActive 0", "FenAnaDet Montre".
    void MetsEntete(UniChaine const &texte, bool drapeau) override;
    void MetsActive(bool oui) override;
    void Montre() override;
    UniChaine entete;
    bool active = true;
    int nbMontrages = 0;

private:
    QStringList &journal;
};

class FenCorrecteurEnregistreuse : public IFenCorrecteur {
public:
    explicit FenCorrecteurEnregistreuse(QString texteInitial = QString());
    ~FenCorrecteurEnregistreuse() override;

    // The calls received, in order.
    QStringList const &Journal() const { return journal; }
    void ViderJournal() { journal.clear(); }
    // True when a line of the journal begins with the text.
    bool ARecu(QString const &debut) const;

    QString const &Texte() const { return texte; }
    void MetsTexte(QString const &nouveau)
    {
        texte = nouveau;
        etatsTexte.assign(static_cast<std::size_t>(texte.size()), 1);
    }
    void MetsSelection(int position, int ancre);
    void MetsVisible(bool oui) { visible = oui; }
    void MetsCtrlCorrecteur(CtrlCorrecteur *ctrl) { ctrlCorrecteur = ctrl; }
    QUndoStack &Pile() { return pile; }
    // The next n replacements of a range throw, as a window that cannot take them.
    void RefuseRemplacements(int n) { remplacementsARefuser = n; }
    bool EstEnLectureSeule() const { return lectureSeule; }
    eCommandesCorrecteur DernieresCommandes() const { return commandes; }
    // Undo and redo as the text view does them: the stack's step, then the
    // controller's follow-up when the step was the corrector's.
    void Annule();
    void Refais();
    // The batches that showed the progress page; a slice counter read by
    // tests that stop a batch from its page (called before each slice).
    int NbProgressions() const { return progressions; }
    std::function<void(int)> avantTranche;
    int NiveauSuspension() const { return suspensions; }

    // ---- IGestionnaireUndo ----
    UniChaine DebuteMacroUndo(UniChaine const &libelle) override;
    void AjouteOperationUndo(OperationUndo *operation) override;
    void TermineMacroUndo() override;
    void IncrementeCompteurUndo() override;
    bool RienAAnnuler() const override;
    bool PeutRetablir() const override;
    void VideUndo() override;

    // ---- IFenCorrecteur ----
    void RemplaceIntervalle(int debut, int fin, UniChaine const &nouveau, bool commeEditionUtilisateur) override;
    void SupprimeTexte(int debut, int fin) override;
    UniChaine DonneTexte(int debut, int fin) const override;
    UniChaine DonneToutLeTexte() const override;
    int DonneLongueurTexte() const override;
    UniChaine DonneTexteSelectionne() const override;
    void DonneSelection(int &position, int &ancre) const override;
    void DeselectionneTexte() override;
    void MetsLectureSeule(bool oui) override;
    void SuspendsMisesAJourTexte() override;
    void ReprendsMisesAJourTexte() override;
    void DonneFocusTexte() override;
    void MetsTitre(UniChaine const &titre) override;
    bool EstVisible() const override;
    void DesactiveImpression() override;
    void AjusteBoutonsEtMenus(eCommandesCorrecteur commandesPermises) override;
    void ActualiseListeDetections() override;
    void TermineMiseAJourGroupee() override;
    void TexteurAttache() override;
    void AppliqueReglageAffichage(int reglage) override;
    void MetsAvantPlan() override;
    void SelectionnePrisme(Filtre const *prisme) override;
    void ChoisisPrismeInitial() override;
    CtrlCorrecteur *DonneCtrlCorrecteur() const override;
    // The progress page runs the slices at once, in a loop.
    void AfficheProgression(std::function<bool()> const &tranche) override;

    // ---- What the sentence displays put into the window ----
    // The text runs are inserted into the text, each character keeping the
    // text state it was drawn in; underlines and separators are recording
    // objects whose window ranges and positions the tests read.
    void RemplaceTexteAttribue(nbk::ChaineNAvecAttributs const &texte, int genre, int position) override;
    void ChangeAttributTexte(int position, int longueur, int genre) override;
    Separateur *CreeSeparateur() override;
    Separateur *InitialiseSeparateur(Separateur *separateur, int position) override;
    Souligne *CreeSouligneIntervalle(AffichageJeton *bloc, int debut, int fin) override;
    void DeplaceSouligne(Souligne *souligne, int debut, int fin) override;
    void IntervalleAnalyse(int debut, int fin) override;
    void DonneZoneVisible(int &debut, int &fin) const override;
    void AjouteSurlignement(int debut, int fin, CouleurSurlignage const &couleur, OptionsSurlignage const &options,
                            ElementLDD *element) override;
    void SurligneIntervalle(int debut, int fin, bool selectif) override;
    void ActualiseMarques(int debut, int fin) override;
    void SelectionneIntervalle(int debut, int fin, bool defiler, bool centrer, bool b, bool avecBloc, int debutBloc,
                               int finBloc, bool d) override;

    // ---- The documents filters and the removal of displays ----
    // "MontreZonesDeTravail 1", "ArreteMinuterieTexte".
    void MontreZonesDeTravail(bool montrer) override;
    void ArreteMinuterieTexte() override;

    // ---- The statistics and the documents list ----
    // "MetsFiltreVueMultiDoc <main>|<sentences>|<words>|<characters>",
    // "ActualiseBarreStats", "MetsLangueDuPanneau 1 2", "SelectionneDocument 3",
    // "ActualiseOnglet"; the last statistics texts are kept.
    void MetsFiltreVueMultiDoc(UniChaine const &principal, UniChaine const &phrases, UniChaine const &mots,
                               UniChaine const &caracteres) override;
    void ActualiseBarreStats() override;
    void MetsLangueDuPanneau(bool parLangue, int langue) override;
    void SelectionneDocument(int document) override;
    void ActualiseOnglet() override;
    QStringList textesStatistiques;

    // ---- A change of the current prism ----
    // "DebuteChangementPrisme", "TermineChangementPrisme", "AfficheRegroupement
    // <raw name>", "DefileVersSelectionListe", "AfficheListe 1",
    // "AppliqueRechercheLibre 0"; the two pane checks answer the members below.
    void DebuteChangementPrisme() override;
    void TermineChangementPrisme() override;
    void AfficheRegroupement(Filtre const *prisme) override;
    void DefileVersSelectionListe() override;
    void AfficheListe(bool rechercheLibre) override;
    void AppliqueRechercheLibre(bool change) override;
    bool AccepteLanguesAffichees(int masque) const override;
    bool AccepteLignePanneau(Filtre const *prisme, int ligne) const override;
    bool accepteLanguesAffichees = true;
    bool accepteLignesPanneaux = true;

    // ---- What the corrector's commands ask ----
    // "AffichePropositionsLexicales", "AffichePropositionsSynonymes",
    // "CopieToutLeTexte", "Ferme" (the list's scrolling is journalled above).
    void AffichePropositionsLexicales() override;
    void AffichePropositionsSynonymes() override;
    void CopieToutLeTexte() override;
    void Ferme() override;
    // "MetsTexteEtat \"<text>\"", "InitialisePourTexteur",
    // "InitialisePourTexteurPremiereFois", "DemandeQuitterApplication 1",
    // "TexteurDesactive". The status text is kept.
    void MetsTexteEtat(UniChaine const &texte) override;
    void InitialisePourTexteur() override;
    void InitialisePourTexteurPremiereFois() override;
    void DemandeQuitterApplication(bool oui) override;
    void TexteurDesactive() override;
    QString texteEtat;

    // The highlights the window holds, in the order they were added; a
    // removal takes those lying inside its range (none are cut: the tests
    // read what the corrector asked for).
    struct Surlignement {
        int debut = 0;
        int fin = 0;
        CouleurSurlignage couleur;
        ElementLDD *element = nullptr;
    };
    std::vector<Surlignement> const &Surlignements() const { return surlignements; }

    // The text state of each character (1 for text put by other operations).
    std::vector<int> const &EtatsTexte() const { return etatsTexte; }
    // The runs of equal state, as (state, text), in order.
    std::vector<std::pair<int, QString>> Passages() const;
    void MetsZoneVisible(int debut, int fin)
    {
        debutZone = debut;
        finZone = fin;
    }
    // The window range an underline was last moved to; (-1, -1) when never.
    std::pair<int, int> BornesSouligne(Souligne const *souligne) const;
    // The recording window makes its own underlines (false: the display makes
    // them without window).
    void MetsCreeSoulignes(bool oui) { creeSoulignes = oui; }
    // Separators made and the position given to each (-1 before), by order.
    std::vector<int> PositionsSeparateurs() const;
    int NbSeparateursVivants() const;

    // ---- Following the current detection ----
    // The detailed-analysis window (made when asked, as the zone does); the
    // corrections list, shown or not, and its selected rows as the test sets them.
    FenAnaDet *DonneFenAnalyseDetaillee() override;
    FenAnaDetEnregistreuse *FenAnalyse() const { return fenAnalyse.get(); }
    void RafraichisListeCorrections(ElementLDD *element, bool deploie) override;
    bool LDDEstOuverte() const override { return listeOuverte; }
    void DonneRangeesSelectionnees(std::vector<RangeeSelectionnee> &rangees) const override;
    void MontreIntervalle(int debut, int fin, int mode) override;
    // Unlike the real list, the double keeps its rows when their display is
    // remade: the controller must tell such rows from the ones alive.
    void MetsListeOuverte(bool oui, std::vector<ElementLDD *> selection = {});
    // The rows as given, numbers included: a row whose storage now holds
    // another element, without waiting on the allocator to reuse it.
    void MetsRangeesSelectionnees(std::vector<RangeeSelectionnee> rangees) { rangeesSelectionnees = std::move(rangees); }
    // The row the corrections list last showed.
    ElementLDD *DernierElementMontre() const { return dernierElementMontre; }

    // ---- The correction bubble ----
    // "CreeInfobulle", "ActualiseVisibiliteInfobulle 1", "MontreSelection 0".
    // The bubble is made on the first request and lives as long as the window.
    Tooltip *CreeInfobulle() override;
    TooltipEnregistreur *Infobulle() const { return infobulle.get(); }
    void ActualiseVisibiliteInfobulle(bool montrer) override;
    void MontreSelection(bool montrer) override;

    // ---- The margin ----
    // (the margin's recordings and the text layout of its pixel questions)
    // The margin's pixel questions are answered from the window's text laid
    // out in a QTextDocument with the fixed test font (DejaVu Sans, 12 pixels)
    // at a fixed width, paragraph marks as block breaks; the visible range is
    // the zone set by MetsZoneVisible. Positions outside the text, and heights
    // above its first line or below its last, have no line: (-1, -1).
    static constexpr int kLargeurMiseEnPage = 400;
    static constexpr int kTaillePoliceMiseEnPage = 12;
    void DonnePlageVisibleAvecMarge(int &debut, int &fin) const override;
    std::pair<int, int> DonnePointPourPosition(int position) const override;
    std::pair<int, int> DonnePositionPourPoint(std::pair<int, int> const &hauteurs) const override;
    // The layout of the current text (rebuilt when the text changed).
    QTextDocument const &MiseEnPage() const;
    // Another width lays the text out again, as a resize or a zoom does.
    void MetsLargeurMiseEnPage(int largeur)
    {
        largeurMiseEnPage = largeur;
        miseEnPage.reset();
    }

private:
    // The line under a height, as (block, line number); false when none.
    bool LigneA(int y, QTextBlock &bloc, int &ligne) const;
    mutable std::unique_ptr<QTextDocument> miseEnPage;
    mutable QString texteMisEnPage;
    int largeurMiseEnPage = kLargeurMiseEnPage;

public:

    // ---- Clicks, keys and the detections list ----

    // ---- The bubble's links ----
    // "ActualiseBarreFavorisEtBoutons", "AjouteAuxFavoris \"vedette\" 1".
    void ActualiseBarreFavorisEtBoutons() override;
    void AjouteAuxFavoris(std::shared_ptr<Favori> const &favori, eLangue langue) override;

    // ---- The margin walk and the detailed analysis ----

    // ---- Rephrasing ----

    // ---- The deferred update ----
    // "DemandeMiseAJourDifferee".
    void DemandeMiseAJourDifferee() override;

private:
    std::unique_ptr<TooltipEnregistreur> infobulle;
    void Note(QString const &ligne) const;
    // The range [debut, fin) of the text, -1 as the end and bounds clamped to it.
    void Borne(int &debut, int &fin) const;
    int remplacementsARefuser = 0;
    int progressions = 0;

    mutable QStringList journal;
    QString texte;
    int selectionPosition = 0;
    int selectionAncre = 0;
    bool visible = true;
    bool lectureSeule = false;
    int suspensions = 0;
    int macros = 0;
    eCommandesCorrecteur commandes = cmdAucune;
    CtrlCorrecteur *ctrlCorrecteur = nullptr;
    QUndoStack pile;
    std::vector<int> etatsTexte;
    int debutZone = 0;
    int finZone = 1 << 30;
    bool creeSoulignes = true;
    std::vector<Surlignement> surlignements;
    std::map<Souligne const *, std::pair<int, int>> bornesSoulignes;
    // Shared with the separators, which outlive neither the window nor the
    // test; each separator writes its slot when placed and when deleted.
    struct EtatSeparateur {
        int position = -1;
        bool vivant = true;
    };
    std::shared_ptr<std::vector<EtatSeparateur>> separateurs = std::make_shared<std::vector<EtatSeparateur>>();
    std::unique_ptr<FenAnaDetEnregistreuse> fenAnalyse;
    bool listeOuverte = false;
    std::vector<RangeeSelectionnee> rangeesSelectionnees;
    ElementLDD *dernierElementMontre = nullptr;
};

} // namespace soutien_quorvel
