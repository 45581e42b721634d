#pragma once

// The application style of every program: the program wraps its base style
// (Fusion here) in one DStyleProxy and installs it with QApplication::setStyle
// before it builds a window:
//
//   QApplication::setStyle(new DStyleProxy(QStyleFactory::create("Fusion")));
//
// It keeps the base style's look and changes what the toolkit needs: flat rounded
// highlights, accent bars and underlines, a chevron indicator, controls that keep
// their active colours in inactive windows, rich-text menu items and item texts,
// and per-widget variants. A widget chooses a variant by a dynamic property set to
// true whose name one of the static getters gives; without the property, or
// without a widget, a hook behaves by default.
//
// Every hook survives what Qt or a caller may hand it: a null widget, an option of
// another type than the branch expects (the base style answers), empty rectangles,
// and markup that the tag interpreter refuses (the text is shown as plain text;
// nothing is thrown out of a hook). Rich text drawn by the style never loads an
// image or any other resource that the text names.
//
// GUI thread only. The application owns the style once it is installed.

#include <QColor>
#include <QIcon>
#include <QPainterPath>
#include <QPointer>
#include <QProxyStyle>
#include <QRectF>

#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"
#include "libguikit/style/ReglesTexteRiche.h"

class DLabelElision;
class QStyleOptionMenuItem;
class QStyleOptionViewItem;

namespace style_interne {
class DocumentTexteStyle;
}

class LIBGUIKIT_EXPORT DStyleProxy : public QProxyStyle {
    Q_OBJECT

public:
    // The two parts of a menu item's text, split at its first tab.
    struct ChainesItemMenu {
        UniChaine libelle;
        UniChaine raccourci;
    };

    // Wraps the style (taken over, as QProxyStyle does; null wraps the
    // application's default style) and adds the theme colour
    // "couleurBoutonDStyleProxyMouseOver" and the tab buttons' colours.
    explicit DStyleProxy(QStyle *style = nullptr);
    ~DStyleProxy() override;

    // The names of the dynamic properties by which widgets choose variants.
    static char const *DonneNomAttributPourStyle();
    static char const *DonneNomAttributPourStyleBoutonCheckable();
    static char const *DonneNomAttributPourStyleMonochrome();
    static char const *DonneNomAttributPourStyleScrolling();
    static char const *DonneNomAttributStyleBoutonSansDecalage();
    static char const *DonneNomAttributStyleChampTexteSansLigneDecoratrice();
    static char const *DonneNomAttributStyleComboBoxSansFleche();
    static char const *DonneNomAttributStyleCrochetMenu();
    static char const *DonneNomAttributMenuCochableSansLaSectionACocher();
    static char const *DonneNomProprieteEnsembleReglesTexteRiche();
    static char const *DonneNomProprietePossedeRegleTexteRiche();
    static char const *DonneNomStyleBoutonsStyleHomographes();
    static char const *DonneNomStyleComboBoxSansFrame();
    static char const *DonneNomStyleCouleurBordure();
    static char const *DonneNomStyleDesactiveBevelBouton();
    static char const *DonneNomStyleDesactiveFlecheMenuBouton();
    static char const *DonneNomStyleEspacementReduitCaseCochay();
    static char const *DonneNomStyleFocusSansRect();
    static char const *DonneNomStyleListSeparateur();
    static char const *DonneNomStyleSelecteurDictionnaires();
    static char const *DonneNomStyleSelecteurGuides();

    // The button hover colour, theme variable "couleurBoutonDStyleProxyMouseOver".
    QColor DonneCouleurBoutonMouseOver() const;

    // The rules of "<br/>", "<i>", "<b>" and "<sup>", built once.
    static TableReglesBalises DonneReglesDeBase();

    // The selection accent bar: 2 pixels wide at the item's left edge, inset by 2
    // at the top and the bottom. Also used by the applications' item delegates.
    static void DessineSelecteurAccentListe(QPainter *painter, QStyleOptionViewItem const &option,
                                            QWidget const *widget, QColor const &couleur);

    void polish(QWidget *widget) override;
    using QProxyStyle::polish;

    void drawItemText(QPainter *painter, QRect const &rect, int flags, QPalette const &pal, bool enabled,
                      QString const &text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
    void drawItemPixmap(QPainter *painter, QRect const &rect, int alignment, QPixmap const &pixmap) const override;
    void drawPrimitive(PrimitiveElement element, QStyleOption const *option, QPainter *painter,
                       QWidget const *widget = nullptr) const override;
    void drawControl(ControlElement element, QStyleOption const *option, QPainter *painter,
                     QWidget const *widget = nullptr) const override;
    QRect subElementRect(SubElement element, QStyleOption const *option, QWidget const *widget) const override;
    void drawComplexControl(ComplexControl control, QStyleOptionComplex const *option, QPainter *painter,
                            QWidget const *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, QStyleOptionComplex const *option, SubControl sc,
                         QWidget const *widget) const override;
    int pixelMetric(PixelMetric metric, QStyleOption const *option = nullptr,
                    QWidget const *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, QStyleOption const *option, QSize const &contentsSize,
                           QWidget const *widget) const override;
    int styleHint(StyleHint hint, QStyleOption const *option = nullptr, QWidget const *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

    // The pure shapes of the look, public for the tests and the delegates.
    // A path with its own radius at each corner: top-left a, top-right b,
    // bottom-left c, bottom-right d.
    static QPainterPath DonneRectArondi(QRectF const &rect, double a, double b, double c, double d);
    // A tab: narrowed by 1.5 on each side, top corners rounded with radius 3.
    static QPainterPath DonneFormeOnglet(QRectF const &rect);

    // The drawing context of an option.
    static eContextePourStyle DonneContexte(QStyleOption const *option);

private:
    TableReglesBalises DonneInterpreteurPourContexte(eContextePourStyle contexte, QWidget const *widget) const;
    bool DessinerTexteRiche(QPainter *painter, UniChaine const &texte, QRect const &rect, bool actif,
                            QPalette const &palette, int dx, int dy, eContextePourStyle contexte,
                            Qt::Alignment alignement, QWidget const *widget, bool force) const;
    ChainesItemMenu DonneChainesDansItemMenu(QStyleOptionMenuItem const &option) const;
    void DessineIndicateur(QPainter *painter, QStyleOption const *option) const;
    static bool PossedeDPIEntier(QWidget const *widget);
    static void SansAnimationSiEchelleFractionnaire(QStyleOption const *option, QWidget const *widget);
    void DessineControle(ControlElement element, QStyleOption const *option, QPainter *painter,
                         QWidget const *widget) const;
    void DessineItemMenuRiche(QStyleOptionMenuItem const &option, QPainter *painter, QWidget const *widget) const;

    // Measures rich-text menu items; made on first need.
    mutable style_interne::DocumentTexteStyle *documentMesureMenu = nullptr;
    // Lays out and draws rich text; made on first need.
    mutable style_interne::DocumentTexteStyle *documentRendu = nullptr;
    // The widget of the latest drawControl, read by drawItemPixmap: buttons of the
    // base style draw their icons from inside drawControl.
    mutable QPointer<QWidget> widgetCourant;
    // Measures plain menu items.
    DLabelElision *labelElision = nullptr;
    // The chevron drawn in place of down arrows; its engine keeps the pixmaps
    // drawn at each size.
    QIcon chevron;
};
