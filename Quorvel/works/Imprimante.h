#pragma once

// The program's printer object: one instance for the process, through which
// every window prints. It decides the page geometry (margins, a header strip, a
// footer strip and, while the library's note window is set, a note strip), draws
// the header (module title and page number) and the footer (product name and
// version, the print date when the setting asks for it, and a text or the rights
// notice), and lays out the contents it prints itself page by page inside the
// body: a work's tree list, the text under correction with its underlines, the
// detailed analysis, the thumbnails of an illustrations screen, and one
// illustration. The HTML viewer prints web pages through it as its abstract
// printer.
//
// The arithmetic (geometry, pagination, grids, column widths) lives in the pure
// functions below, which the printing routines call.
//
// A printer whose device cannot be opened (a folder that cannot be written)
// makes each routine return false without drawing. GUI thread only.

#include <functional>
#include <utility>
#include <vector>

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QPrinter>
#include <QRect>
#include <QString>

#include "libguikit/core/DImprimanteAbs.h"

class ContextePerso;
class DAfficheurHtmlAbstraitPourQuorvel;
class EcranVignettes;
class EcranVisuel;
#include "Quorvel/works/FenNote.h"
class QPaintDevice;
class QPainter;
class QStandardItem;
class QTreeView;
class TexteCorrigeQt;

// The six rectangles of a page, in printer device pixels.
enum eRectanglePage : int { kRectPage = 0, kRectPapier, kRectCorps, kRectEntete, kRectPied, kRectNote };

// The geometry of a page of printable area (moved to the origin) and paper, at
// that resolution (dots per inch), with or without a note strip.
DImprimanteAbs::ZonesPage CalculeRectanglesPage(int resolution, QRect const &page, QRect const &papier,
                                                bool avecNote);

// Whether a page is printed: always when the print range is not a page range;
// otherwise when it lies between the first and last pages (a first page of 0
// means from the start, a last page of 0 to the end).
bool PageDansIntervalle(bool intervallePages, int premiere, int derniere, int page);

// Where the rows of a list go: each row's page (from 1) and top, given the
// body's top and bottom, the height of the header row repeated at the top of
// each page, and the rows' heights. A row taller than a page is cut to the body
// (drawn clipped) rather than pushing pages without end.
struct PlacementLigne {
    int page = 1;
    int y = 0;
    int hauteur = 0;
};
std::vector<PlacementLigne> PlaceLignesListe(int haut, int bas, int hauteurEntete, std::vector<int> const &hauteurs);

// The grid of a thumbnails page: 3 columns and 4 rows when the area is taller
// than wide, else 4 by 3; the cell size rounded.
struct GrilleVignettes {
    int colonnes = 0;
    int rangees = 0;
    int largeurCellule = 0;
    int hauteurCellule = 0;
    int gauche = 0; // left of the first cell, the grid centred in the area
};
GrilleVignettes CalculeGrilleVignettes(QRect const &zone);
// The thumbnails area of every page: the body moved down by 100 pixels and 100
// shorter, less the caption strip (0.125 inch) at its bottom and, for the grid,
// less the title strip (0.4 inch + 100) at each end.
QRect ZoneVignettesPage(QRect const &corps, int resolution);
QRect ZoneTitreVignettes(QRect const &corps, int resolution);
QRect ZoneLegendeVignettes(QRect const &corps, int resolution);
QRect ZoneGrilleVignettes(QRect const &corps, int resolution);

class Imprimante : public DImprimanteAbs {
    Q_OBJECT

public:
    // The list kinds of ImprimeListe.
    enum eTypeListe : int { kListeChampLexical = 0, kListeCombinaisons = 1, kListeRimes = 2, kListeOuvrage = 3 };
    using Horloge = std::function<QDateTime()>;

    // The instance (created on first use); sets the header title: the title
    // when not empty, otherwise the module title of the kind.
    static Imprimante *Instance(int type, QString const &titre, int inutilise = 0);
    // The title of a module kind ("Quorvel – Correcteur" for 1, ...).
    static QString DonneTitreModule(int type);
    static QString const &DonneTitreEntete() { return titreEntete; }
    static void MetsTitreEntete(QString titre) { titreEntete = std::move(titre); }
    // The clock of the footer's date (the system's by default; tests fix it).
    static void MetsHorloge(Horloge horloge);

    void MetsWidgetNote(FenNote *note);
    FenNote *DonneWidgetNote() const { return note; }

    // The printer's geometry (the note strip while a note is set).
    ZonesPage CalculeRectangles(QPrinter *imprimante) const;
    ZonesPage CalculeRectanglesDevice(QPaintDevice *device) const;

    // ---- DImprimanteAbs ----
    void DessineEntete(QPrinter *imprimante, QPainter *painter, int page) override;
    // The footer with the rights notice.
    void DessinePiedDePage(QPrinter *imprimante, QPainter *painter, int page) override;
    ZonesPage DonneZonesPage(QPrinter *imprimante) override { return CalculeRectangles(imprimante); }
    QWidget *DonneWidgetAImprimer() override;
    void TermineImpression() override;

    // Draws the header, the footer (with the text, the rights notice when it is
    // empty) and the note of one page.
    void DecorePage(QPaintDevice *device, QPainter *painter, int page, QString const &texte);
    void DessineEnteteDans(QPainter &painter, QRect const &entete, int page) const;
    void DessinePiedDans(QPainter &painter, QRect const &pied, QString const &texte) const;

    bool ImprimeAfficheurHtml(QPrinter *imprimante, DAfficheurHtmlAbstraitPourQuorvel *afficheur,
                              bool avecEnteteEtPied);
    bool ImprimeAfficheurHtmlAvecCadre(QPrinter *imprimante, DAfficheurHtmlAbstraitPourQuorvel *afficheur);

    // ---- Contents ----
    bool ImprimeListe(ContextePerso const *contexte, QPrinter *imprimante, QTreeView *vue, int typeListe,
                      int nombreColonnes);
    // The widths of the columns (device pixels) from a parent item down. A cell
    // carrying a works-list entry is measured by the text it prints (the context
    // names the suppletive mark).
    static QList<int> CalculeLargeursColonnes(QPainter &painter, QRect const &corps, QStandardItem *parent,
                                              int indentation, int nombreColonnes, int resolution,
                                              QTreeView const *vue, ContextePerso const *contexte = nullptr);
    static int HauteurLigne(QPainter &painter, QRect const &corps, QList<QStandardItem *> const &cellules,
                            ContextePerso const *contexte = nullptr);
    bool ImprimeTexteCorrige(QPrinter *imprimante, TexteCorrigeQt *vue, int defilementHorizontal,
                             int defilementVertical);
    bool ImprimeAnalyseDetaillee(QPrinter *imprimante, QString const &html, QString const &titre);
    bool ImprimeVignettes(QPrinter *imprimante, EcranVignettes *ecran);
    bool ImprimeVisuel(QPrinter *imprimante, EcranVisuel *ecran);

public slots:
    void PriseImprimePageQWebFrame(QPrinter *imprimante, QPainter &painter, int page);
    void PriseImprimePageQWebFrameSansEnteteEtPied(QPrinter *imprimante, QPainter &painter, int page);

private:
    Imprimante();
    ~Imprimante() override;
    void DessineNote(QPainter &painter, QRect const &zone);
    QString DonneTexteDate() const;

    QString texte;
    QPointer<FenNote> note;

    static QString titreEntete;
};
