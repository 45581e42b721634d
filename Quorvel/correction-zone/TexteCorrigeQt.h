#pragma once

#include <algorithm>

// The text view of the corrector: the text under correction, filled by the
// controller through a queue of attributed insertions and colour changes, with
// the underlines, highlights and separators of the detections drawn over it.
// What the user types is vetted by the controller and recorded for undo, with
// the corrections the controller applies, on one undo stack. Clicks are offered
// to the controller first; hovering over a mark is reported to the zone.
//
// TexteCorrigeQtLayout lays out and draws a document of the view page by page
// for printing.
//
// Every operation does nothing (and answers 0, empty or false) while the view
// has no zone or controller, or once it is closing.
//
// GUI thread only.

#include <memory>
#include <optional>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QScroller>
#include <QSet>
#include <QSizeF>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QVector>

#include "Quorvel/correction-zone/CoucheCouleurs.h"
#include "Quorvel/corrector/CouleurSurlignage.h"
#include "Quorvel/correction-zone/MarquesTexteCorrige.h"
#include "Quorvel/correction-zone/ReglesMarques.h"
#include "Quorvel/correction-zone/SegmentTexte.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributs.h"
#include "libcorekit/strings/UniChaine.h"

class ElementLDD;
class IControleurVuesTexte;
class IServicesZoneTexte;
class OperationUndo;
class OperationUndoQt;
class QMimeData;
class QPrinter;
class QUndoStack;
class QAction;
class TexteCorrigeQt;


// What a run of colour changes over one text leaves, as the fewest changes:
// each position takes the colour of the last change over it; the stretches
// come in text order, neighbours of one colour joined, empty ones left out.
std::vector<ChangementCouleur> CouleursLaisseesPar(std::vector<ChangementCouleur> const &changements);

class TexteCorrigeQtLayout : public QAbstractTextDocumentLayout {
    Q_OBJECT

public:
    TexteCorrigeQtLayout(QTextDocument *document, TexteCorrigeQt *vue);
    ~TexteCorrigeQtLayout() override;

    void draw(QPainter *painter, PaintContext const &contexte) override;
    int hitTest(QPointF const &point, Qt::HitTestAccuracy precision) const override;
    int pageCount() const override;
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame *cadre) const override;
    QRectF blockBoundingRect(QTextBlock const &bloc) const override;

protected:
    void documentChanged(int position, int retires, int ajoutes) override;

private:
    // Lays every block out at the page width, moving a line that would cross a
    // page's bottom to the next page.
    void Dispose();

    QPointer<TexteCorrigeQt> vue;
    qreal hauteur = 0;
    qreal largeur = 0;
};

// One queued change of the text: 1 an insertion, 2 a colour change, 0 none.
struct OperationTexteEnAttente {
    int genre = 0;
    int position = -1;
    int longueur = -1;
    nbk::ChaineNAvecAttributs texte;
    QColor couleurInsertion;
    QColor couleurAttribut;
};

// The geometry of a range on one line (see DonneGeometriePosition).
struct GeometriePosition {
    int gauche = 0;
    int haut = 0;
    int largeur = 0;
    int hauteur = 0;
    QRect ligne;
};

class TexteCorrigeQt : public QTextEdit {
    Q_OBJECT

public:
    // The two opaque colours the rephrasing controller gives its highlights.
    static QColor CouleurReformulation1() { return QColor(250, 234, 219); }
    static QColor CouleurReformulation2() { return QColor(217, 234, 250); }
    // The scroll range starts this far above the first line.
    static constexpr int kEspaceAuDessus = 25;

    // Without a zone and a controller the view is a plain text editor that can be
    // printed (the printer's own tests use it so).
    explicit TexteCorrigeQt(IServicesZoneTexte *zone = nullptr, IControleurVuesTexte *controleur = nullptr,
                            QWidget *parent = nullptr);
    ~TexteCorrigeQt() override;

    bool EstPret() const { return zone != nullptr && controleur != nullptr && !fermeture; }
    // Set by the zone before it is torn down: the view does nothing from then on.
    void MetsEnFermeture() { fermeture = true; }

    // ---- Queued changes ----
    void InsereTexteAttribue(nbk::ChaineNAvecAttributs const &texte, int genreCouleur, int position);
    void ChangeAttributTexte(int position, int longueur, int genreCouleur);
    QColor DonneCouleurTexte(int genre, QColor const &defaut) const;
    int NombreOperationsEnAttente() const { return static_cast<int>(enAttente.size()); }
    int IntervalleAccumulation() const { return minuterieAccumulation.interval(); }
    bool InsertionEnAttenteDans(int debut, int fin) const;
    bool InsertionEnAttenteVisible() const;
    // Whether the document holds, at the position, exactly what inserting the
    // text would write: its characters, their attributes and the paragraphs'
    // format; the colour of a text state too when genreCouleur is one (above
    // 0). False while changes are queued.
    bool TexteAttribueEnPlace(nbk::ChaineNAvecAttributs const &texte, int position, int genreCouleur) const;

    // ---- Shown colours ----
    // A colour change is drawn over the document, not written in it (see
    // CoucheCouleurs). The format the character at the position is shown
    // with: the document's, in the colour the view draws it; a paragraph
    // break's is the one the next paragraph reads as its own. Whatever reads
    // the colours the user sees reads them here.
    QTextCharFormat DonneFormatAffiche(int position) const;
    CoucheCouleurs const &DonneCoucheCouleurs() const { return *couche; }

    // ---- Reading ----
    int DonneLongueurTexte() const;
    int DonneLongueurDocument() const;
    UniChaine DonneTexte(int debut, int fin) const;
    UniChaine DonneToutLeTexte() const;
    UniChaine DonneTexteSelectionne() const;
    void DonneSelection(int &debut, int &fin) const;
    // The selection's start and end (start not after end).
    void DonneSelectionTexte(int &debut, int &fin) const;

    // ---- Direct changes ----
    void SupprimeTexte(int debut, int fin);
    // Removals between these are one edit of the document, laid out once at
    // the end; they nest.
    void DebuteSuppressionsGroupees();
    void TermineSuppressionsGroupees();
    // The edits between these are one edit of the document too: Qt lays the
    // text out and reports the change once, at the end (the view is ready
    // for painting again only then). With the flag, every edit between kept
    // the plain-text copy up to date itself. They nest.
    void DebuteEditionsGroupees();
    void TermineEditionsGroupees(bool copieSuivie);
    // While a group is open, Qt has not reported its changes yet.
    bool GroupeOuvert() const { return editionsGroupees > 0 || suppressionsGroupees > 0; }
    void RemplaceIntervalle(int debut, int fin, UniChaine const &texte, bool commeEditionUtilisateur);
    // Inserts through the cursor, in the format it gives (its neighbour's),
    // the text then showing the colour its neighbour shows.
    void InsereHeritant(QTextCursor &curseur, QString const &texte);
    // Whether a user edit putting this text in place is, here and now, vetted
    // before it is made: RemplaceIntervalle then either makes exactly that
    // edit or leaves the text as it was, and nothing else changes it.
    bool RemplaceSansDetour(QString const &texte) const;
    void MontreIntervalle(int debut, int fin, bool centrer);
    void SelectionneIntervalle(int debut, int fin, bool montrer, bool centrer);
    // SelectionneIntervalle without scrolling; only noted while a deferral
    // (below) is open.
    void SelectionneIntervalleDiffere(int debut, int fin);
    // Between these, the selections that SelectionneIntervalleDiffere and
    // the run's edits ask for are only noted: the window's cursor is set
    // once, to the last one, when the last pair ends, and the controller
    // learns that selection then. The window and the controller go on
    // reading the cursor as it was meanwhile. A turn of replace-all selects
    // and replaces many matches; only its last selection is seen. They nest.
    void DebuteSelectionDifferee();
    void TermineSelectionDifferee();
    void SelectionneTout();
    // Flushes, then selects the word under the cursor; with the flag, only when
    // the cursor (or the selection) lies inside a word, no word separator just
    // before it nor at its end.
    void EtendSelectionAuMot(bool seulementDansUnMot);
    // Moves the cursor: 0 to its paragraph's start (the previous one's when it is
    // there already), 1 to its paragraph's end (the next one's when it is there
    // already), 2 and 3 to its line's start and end, 4 and 5 to the text's.
    void DeplaceCurseur(int genre, bool garderAncre);
    void DeselectionneTexte();
    void MetsLectureSeule(bool modifiable);
    void SuspendsMisesAJourTexte();
    void ReprendsMisesAJourTexte();
    void ArreteMinuterieTexte();
    void ArreteMinuteriesMarques();
    void Reinitialise();
    void AjusteMarges();

    // ---- Geometry ----
    void DonnePlageVisible(bool avecMarge, int &premier, int &dernier) const;
    // The text position under a point of the viewport: Qt's cursorForPosition.
    int PositionSousPoint(QPoint const &point) const;
    GeometriePosition DonneGeometriePosition(int debut, int fin, ElementLDD *element, bool sansLargeurCaractere,
                                             bool avecMarges) const;
    SegmentsTexte DonneSegmentsIntervalle(int debut, int fin, ElementLDD *element) const;
    void DonnePointPourPosition(int position, int &haut, int &bas);
    // The height, in document coordinates, of the middle of the small letters of
    // the line that holds the detection's position; 0 and 0 without one.
    void DonnePointPourDetection(ElementLDD const *detection, int &y1, int &y2);
    void DonnePositionPourPoint(int haut, int bas, int &premier, int &dernier) const;
    QRect DonneRectangleSelectionListe() const;
    void AjusteEtendueDefilement(int minimum, int maximum);
    // How far the bottom of the zone's bubble lies below the available area of
    // its screen; 0 without a bubble.
    int DepassementInfobulle() const;
    // At the end of the scroll range with the bubble below the screen, the range
    // grows so that the text can be scrolled up until the bubble fits.
    void EtendDefilementPourInfobulle();

    // ---- Printing ----
    void DebuteImpression(QPrinter *imprimante);
    void TermineImpression(QPrinter *imprimante);
    bool EstEnImpression() const { return enImpression; }
    // After printing: asks the controller to place the caret at debut as a plain
    // click would (the selection [debut, fin] is put back when it does not take
    // the click, or without a controller), then sets both scroll values.
    void RestaurePositionEtDefilement(int debut, int fin, int horizontal, int vertical);

    // ---- Marks ----
    void InscrisSouligne(SouligneQt *souligne);
    void DesinscrisSouligne(SouligneQt *souligne);
    void InscrisSeparateur(SeparateurQt *separateur);
    void DesinscrisSeparateur(SeparateurQt *separateur);
    void AjouteSurlignement(int debut, int fin, CouleurSurlignage const &couleur, OptionsSurlignage const &selection,
                            ElementLDD *element);
    void RetireSurlignements(int debut, int fin, bool seulementReformulation);
    void ActualiseMarques(int debut, int fin);
    // After an edit of delta characters at the position (made already).
    void DecaleMarques(int position, int delta);
    // After [debut, fin) was replaced by longueur characters.
    void DecaleMarquesRemplacement(int debut, int fin, int longueur);
    // A mark's end or a separator's position was set: the bound that lets an
    // edit past every mark skip them follows it.
    void EtendBorneMarques(int position) const { borneMarques = std::max(borneMarques, position); }
    // Within a turn of grouped edits the marks follow the edits at the turn's
    // end; this has them follow the edits kept so far now. Every reader of a
    // mark's range or of the marks calls it first.
    void AppliqueDecalagesEnAttente() const
    {
        if (!decalagesEnAttente.EstVide())
            AppliqueDecalages();
    }
    LesMarquesSousPointeur DonneMarquesSousPointeur(QPoint const &point) const;
    LesMarquesSousPointeur const &DonneMarquesMemorisees() const { return marquesSousPointeur; }
    QList<Surligne *> const &DonneSurlignements() const
    {
        AppliqueDecalagesEnAttente();
        return surlignements;
    }
    QSet<SouligneQt *> const &DonneSoulignes() const
    {
        AppliqueDecalagesEnAttente();
        return soulignes;
    }
    QSet<SeparateurQt *> const &DonneSeparateurs() const
    {
        AppliqueDecalagesEnAttente();
        return separateurs;
    }

    // ---- Undo ----
    UniChaine DebuteMacroUndo(UniChaine const &texte);
    void TermineMacroUndo();
    void AjouteOperationUndo(OperationUndo *operation);
    void IncrementeCompteurUndo();
    bool RienAAnnuler() const;
    bool PeutRetablir() const;
    void VideUndo();
    // Marks the recorded corrections the test picks as no longer runnable.
    void PerimeOperations(std::function<bool(OperationUndo const &)> const &perimee);
    void AnnuleOuRetablis(bool annuler);
    // Undo and redo asked while the controller shows its sentences again:
    // they run, in order, once the text is whole.
    int NombreAnnulationsDifferees() const { return static_cast<int>(annulationsDifferees.size()); }
    // While a run of edits is to be one step (a replace-all), its edits are
    // vetted and written back without a step of their own; the run's owner
    // then records its step with AjouteOperationTexteDocument.
    void SuspendsHistoriqueEditions() { ++historiqueSuspendu; }
    // False while an outer run still holds the history.
    bool ReprendsHistoriqueEditions();
    // Takes a step that has already run and that rewrites the document
    // itself (not the window's text) when undone and redone; owns it.
    void AjouteOperationTexteDocument(OperationUndo *operation);
    QAction *CreeActionAnnuler(QObject *parent, QString const &prefixe);
    QAction *CreeActionRetablir(QObject *parent, QString const &prefixe);
    QUndoStack *DonnePileUndo() const { return pileUndo; }
    QTextCursor &DonneCurseurTravail() { return curseurTravail; }

    // ---- Hover ----
    void MetAJourMarquesSousPointeur(QPoint const &point);
    void AjustePointeurSouris(QPoint const &point);

    IServicesZoneTexte *DonneZone() const { return zone; }
    IControleurVuesTexte *DonneControleur() const { return controleur; }

    // Timers, visible to the tests.
    QTimer &MinuterieEdition() { return minuterieEdition; }
    QTimer &MinuterieHorsMarque() { return minuterieHorsMarque; }
    QTimer &MinuterieClicDiffere() { return minuterieClicDiffere; }
    QTimer &MinuterieRetablisCurseur() { return minuterieRetablisCurseur; }

signals:
    void SignalZoom(int delta);
    void SignalTexteCorrigeRedessinay();
    // Just before the text is painted, with the stretch on screen (its first
    // and last positions, margin included): what gives the text formats
    // lazily (the search highlight) gives them there now.
    void SignalAvantPeintureTexte(int debut, int fin);
    void SignalTexteAChange();
    void SignalSelectionChange();

public slots:
    void PriseAccumulTimer();
    void PriseZoom(double taille);
    void PriseRafraichisToi();
    void PriseRedessineToi();
    void PriseMarquesDeplacees();

protected slots:
    void PriseTimerSurMarqueTexte();
    void PriseTimerHorsMarqueTexte();
    void PriseTimerEditionTexte();
    void PriseTimerClicSourisDifferay();
    void PrisePositionCurseurAChange();
    void PriseSelectionAChange();
    void PriseTexteAChange(int position, int retires, int ajoutes);
    void PriseFermetureCorrecteur();
    void PriseEtenduChangayBarreDefilementVerticale(int minimum, int maximum);
    void PriseChangementValeurBarreDefilementVerticale();
    void PriseBarreVerticaleRelachay();
    void PriseSuivreChangementBarreVerticale();
    void PriseChangementTexte();
    void PriseFinDefilementReformulation();
    void PriseAjusteDistanceDefilementVertical(int action);
    void PriseDefilementTactile(QScroller::State etat);

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *objet, QEvent *e) override;
    QSize sizeHint() const override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;
    // What is copied carries the colours shown.
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(QMimeData const *source) override;

private:
    friend class OperationUndoQt;
    friend class StModificationProgrammationelle;
    friend class StJeSuisDansTexteAChange;
    friend class TexteCorrigeQtLayout;

    // The walk of the two shifts above over the marks and the separators:
    // marque gives a mark's interval its new one, separateur a separator's
    // position its new one (an empty answer keeps it); answers the marks' new
    // bound, the furthest end among them.
    template <typename Marque, typename Separateur>
    int DecaleEtBorne(Marque &&marque, Separateur &&separateur) const;
    void AppliqueDecalages() const;
    // The edits of the current turn the marks have not followed yet.
    mutable regles_marques::SuiteEditions decalagesEnAttente;

    // While one paint pass places its marks, the top-left corner of each
    // paragraph, by paragraph number: the layout measures a paragraph's box over
    // all its lines, and a long text's paragraph has thousands.
    mutable QHash<int, QPointF> originesParagraphes;
    mutable bool memoriseOrigines = false;
    // What the last paint pass read of the layout before the text was drawn: Qt
    // drops a paragraph's shaping once it has drawn it, and every position asked
    // of it afterwards would analyse the whole paragraph again.
    struct MarquesDeLaPasse {
        int debutVisible = 0;
        int finVisible = 0;
        // The height of each separator's line.
        QVector<int> separateurs;
    };
    MarquesDeLaPasse marquesPasse;
    struct StPassePeinture {
        explicit StPassePeinture(TexteCorrigeQt *v) : vue(v)
        {
            vue->originesParagraphes.clear();
            vue->memoriseOrigines = true;
        }
        ~StPassePeinture()
        {
            vue->memoriseOrigines = false;
            vue->originesParagraphes.clear();
        }
        StPassePeinture(StPassePeinture const &) = delete;
        StPassePeinture &operator=(StPassePeinture const &) = delete;
        TexteCorrigeQt *vue;
    };

    int LongueurDoc() const;
    std::unique_ptr<CoucheCouleurs> couche;
    // Qt's editing control, whose repaint requests the view silences while it
    // hands it the stretches of the layer to draw.
    QPointer<QObject> controleTexte;
    // Before the text is drawn: the layer's stretches in [debut, fin) become
    // the extra selections Qt draws over the text.
    void PrepareCouleursAffichees(int debut, int fin);
    // The layer's stretches over one paragraph, as the ranges its layout draws.
    QList<QTextLayout::FormatRange> FormatsAffichesDuBloc(QTextBlock const &bloc) const;
    // The document's text, paragraph separators as line feeds.
    QString TexteBrutVue() const;
    QRect RectangleCurseur(int position) const;
    void OublieMarquesSousPointeur();
    void DemandeRedessin();
    // Whether [debut, fin] lies more than a screen above or below the view as
    // the document is laid out now: a mark there changes no pixel in view.
    // False whenever that is not known for sure (queued or grouped edits,
    // marks yet to follow them, printing, another layout).
    bool LoinDeLaVue(int debut, int fin) const;
    void AppliqueInsertion(OperationTexteEnAttente const &op);
    bool EstDansPrismeReformulation() const;
    void PrepareVagues();
    // Reads, before the text is drawn, the segments of the marks in view and the
    // separators' heights; bouge is set when a mark's segments moved.
    void PrepareMarques(bool &bouge);
    bool SouligneHorsPeinture(SouligneQt const *s) const;
    void DessineSelectionEtSurlignements(QPainter &peintre);
    // The separators run across the frame; unless printing, segments far from it
    // are skipped.
    void DessineSoulignes(QPainter &peintre, QRect const &cadre);
    void MemoriseMaximumDefilement();
    bool FiltreDefilementTactile(QEvent *e);
    void RefuseEdition(int position);
    // A user edit of a run without undo steps of its own (a replace-all),
    // vetted before it is made and made once. False, and nothing done, for
    // a text holding separators the document reads back otherwise.
    bool RemplaceEnEditionDeRun(int debut, int fin, QString const &texte);
    // Set while an edit keeps the plain-text copy up to date itself, so that
    // the change handler does not copy the whole text again.
    bool copieSuivieParEdition = false;
    int suppressionsGroupees = 0;
    QTextCursor curseurGroupe;
    int editionsGroupees = 0;
    QTextCursor curseurEditions;
    // The cursor is set, or only noted while a deferral is open. The noted
    // cursors follow the document's edits as the window's own would.
    void PlaceCurseur(QTextCursor const &curseur);
    int selectionsDifferees = 0;
    // The first and the last cursor noted since the deferral opened.
    QTextCursor premierCurseurDiffere;
    QTextCursor curseurDiffere;

    int positionCurseurMemorisee = 0;
    int compteurUndo = 0;
    QUndoStack *pileUndo = nullptr;
    // The window's plain text as its change handler last knew it. While a
    // turn's edits are grouped, the replacements a run makes in it are only
    // noted, in the window's order, and made in one pass when the copy is
    // next read or the group ends: a replacement made in place moves the
    // whole text after it, which made a long run quadratic.
    struct RemplacementCopie {
        qsizetype debut = 0; // in the copy as the replacements before it left it
        qsizetype fin = 0;
        QString texte;
        qsizetype decalageApres = 0; // how much it and the ones before lengthen the copy
    };
    mutable QString copieTexte;
    mutable std::vector<RemplacementCopie> remplacementsCopie;
    // How much the noted replacements lengthen the copy.
    mutable qsizetype ecartRemplacementsCopie = 0;
    // Makes the noted replacements in the copy, in one pass.
    void FaisRemplacementsCopie() const;
    // [debut, fin) of the copy as the noted replacements make it, without
    // making them.
    QString PartieCopie(qsizetype debut, qsizetype fin) const;
    // The copy with the noted replacements made.
    QString const &Copie() const
    {
        FaisRemplacementsCopie();
        return copieTexte;
    }
    qsizetype LongueurCopie() const { return copieTexte.size() + ecartRemplacementsCopie; }
    void MetsCopie(QString texte);
    // Replaces [debut, fin) of the copy, given in the copy as it now stands.
    void RemplaceDansCopie(qsizetype debut, qsizetype fin, QString const &texte);
    bool dansUndo = false;
    bool demandeVidage = false;
    QColor couleurTexte;
    QColor couleurSelection;
    bool undoBloque = false;
    QVector<bool> annulationsDifferees;
    int historiqueSuspendu = 0;
    QTimer minuterieAnnulationsDifferees;
    void ReprendsAnnulationsDifferees();
    int largeurColonne = 0;
    QTimer minuterieAccumulation;
    int nombreInsertionsEnAttente = 0;
    bool curseurGlisse = false;
    // The content position of the last touch drag, while a finger scrolls.
    std::optional<QPoint> derniereGlisse;
    int maximumMemorise = 0;
    bool ajusteEtendue = false;
    bool fermeture = false;
    int compteurProgrammatique = 0;
    bool dansTexteAChange = false;
    QTimer minuterieEdition;
    QTimer minuterieHorsMarque;
    QTimer minuterieFinDefilementReformulation;
    QTimer minuterieRetablisCurseur;
    LesMarquesSousPointeur marquesSousPointeur;
    int defilementMemorise = -1;
    IServicesZoneTexte *zone = nullptr;
    IControleurVuesTexte *controleur = nullptr;
    QWidget *parentVue = nullptr;
    QList<Surligne *> surlignements;
    QSet<SouligneQt *> soulignes;
    QSet<SeparateurQt *> separateurs;
    QTextCursor curseurTravail;
    QTimer minuterieClicDiffere;
    std::unique_ptr<QMouseEvent> pressionMemorisee;
    QElapsedTimer tempsDernierePression;
    QElapsedTimer tempsPressionPrecedente;
    qint64 ecartPressions = -1;
    QPoint pointDernierePression{-11111, -11111};
    QPoint pointPressionPrecedente{-11111, -11111};
    bool basculeTripleClic = false;
    bool pressionDiffereeEnAttente = false;
    bool relachementVu = false;
    bool garderSelectionAuRelachement = false;
    int hauteurLigne = 0;
    QPixmap vagueOrange;
    QPixmap vagueGrise;
    QColor couleurVagueOrange;
    QColor couleurVagueGrise;
    double periodeVague = 0;
    double largeurEpaisse = 0;
    double largeurVague = 0;
    double largeurFine = 0;
    double decalageTic = 1;
    QTimer minuterieRedessin;
    QList<OperationTexteEnAttente> enAttente;
    // The characters the queued insertions add, kept as they are queued and
    // applied: the length of the text is asked at every queued insertion.
    qint64 longueurInsertionsEnAttente = 0;
    // At least every mark's end and every separator's position (once they
    // follow the edits kept): the sentences
    // of a text being opened come at its end, past every mark, and then no
    // mark needs to be looked at.
    mutable int borneMarques = 0;
    bool enImpression = false;
};

// While one exists, document changes of the view are its own, not user edits.
class StModificationProgrammationelle {
public:
    explicit StModificationProgrammationelle(TexteCorrigeQt *vue);
    StModificationProgrammationelle(StModificationProgrammationelle const &) = delete;
    StModificationProgrammationelle &operator=(StModificationProgrammationelle const &) = delete;
    ~StModificationProgrammationelle();

private:
    TexteCorrigeQt *vue;
};

// Marks the handling of a document change; selection changes wait meanwhile.
class StJeSuisDansTexteAChange {
public:
    explicit StJeSuisDansTexteAChange(TexteCorrigeQt *vue);
    StJeSuisDansTexteAChange(StJeSuisDansTexteAChange const &) = delete;
    StJeSuisDansTexteAChange &operator=(StJeSuisDansTexteAChange const &) = delete;
    ~StJeSuisDansTexteAChange();

private:
    TexteCorrigeQt *vue;
};
