/*
 * Answers Qt's questions about sizes, sub-rectangles and hints on top of a base style, and draws
 * tagged text as rich text. Several hooks look for dynamic properties on the widget and leave the
 * answer to the base where none applies. Rich text follows one path: the option's state gives a
 * context, the context picks a table of tag rules, and a document made on first use lays the text
 * out. Rich menu items take that path twice, to be measured in sizeFromContents and drawn in
 * DessineItemMenuRiche, so a change to the rules must reach both.
 */
#include "libguikit/style/DStyleProxy.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include "libguikit/core/DLabelElision.h"
#include "libguikit/core/ModulateurFont.h"
#include "libguikit/core/ThemesQt.h"
#include "libguikit/style/DocumentTexteStyle_p.h"
#include "libguikit/views/DLineEdit.h"

namespace {

// A property that was never set reads as an invalid variant, whose toBool() is false, so an
// unmarked widget and a null one both get the default behaviour.
bool ProprieteVraie(QWidget const *widget, char const *nom)
{
    return widget != nullptr && widget->property(nom).toBool();
}

// The theme colours the style adds: its button hover colour, and the colours of
// the tab widget's close and add buttons that the general style sheet names.
struct CouleurAjoutee {
    char16_t const *nom;
    QRgb couleur;
};
// DonneCouleurBoutonMouseOver() reads the first name back; renaming it here alone would cut that
// getter off from its colour.
constexpr CouleurAjoutee kCouleursAjoutees[] = {
    {u"couleurBoutonDStyleProxyMouseOver", qRgb(0xE5, 0xF1, 0xFB)},
    {u"couleurFondBoutonFermetureSurvol", qRgb(0xDD, 0xDD, 0xDD)},
    {u"couleurFondBoutonFermetureNonSelectionnaySurvol", qRgb(0xCC, 0xCC, 0xCC)},
    {u"couleurFondBoutonAjoutOngletSurvol", qRgb(0xD8, 0xD8, 0xD8)},
    {u"couleurFondBoutonAjoutOngletEnfonce", qRgb(0xCF, 0xCF, 0xCF)},
};

} // namespace

// A null style is replaced by a new Fusion style, and QProxyStyle owns the base it receives. The
// two rich-text documents stay null until a tagged text is measured or drawn.
DStyleProxy::DStyleProxy(QStyle *style)
    : QProxyStyle(style != nullptr ? style : QStyleFactory::create(QStringLiteral("Fusion")))
{
    texte_riche_style::EnregistreMapDeRegles();
    labelElision = new DLabelElision();
    chevron = QIcon(QStringLiteral(":/Images/chevron-DToolButton.svg"));
    for (CouleurAjoutee const &c : kCouleursAjoutees)
        ThemesQt::Instance()->AjouterVariable(QString::fromUtf16(c.nom), QColor(c.couleur));
}

DStyleProxy::~DStyleProxy()
{
    // Either document is still null if no rich text came up; delete accepts a null pointer.
    delete documentRendu;
    delete documentMesureMenu;
    delete labelElision;
}

// These literals serve as property keys. Call the getter instead of retyping a name: the values do
// not share one pattern, as "DStyleMenuSansSectionACocher" shows.
char const *DStyleProxy::DonneNomAttributPourStyle() { return "DStyleProxy"; }
char const *DStyleProxy::DonneNomAttributPourStyleBoutonCheckable() { return "DStyleProxyBoutonCheckable"; }
char const *DStyleProxy::DonneNomAttributPourStyleMonochrome() { return "DStyleProxyMonochrome"; }
char const *DStyleProxy::DonneNomAttributPourStyleScrolling() { return "DStyleProxyScrolling"; }
char const *DStyleProxy::DonneNomAttributStyleBoutonSansDecalage() { return "DStyleProxyBoutonSansDecalage"; }
char const *DStyleProxy::DonneNomAttributStyleChampTexteSansLigneDecoratrice()
{
    return "DStyleProxyChampTexteSansLigneDecoratrice";
}
char const *DStyleProxy::DonneNomAttributStyleComboBoxSansFleche() { return "DStyleProxyComboBoxSansFleche"; }
char const *DStyleProxy::DonneNomAttributStyleCrochetMenu() { return "DStyleProxyCrochetMenu"; }
char const *DStyleProxy::DonneNomAttributMenuCochableSansLaSectionACocher() { return "DStyleMenuSansSectionACocher"; }
char const *DStyleProxy::DonneNomProprieteEnsembleReglesTexteRiche() { return "DStyleProxyEnsembleRegles"; }
char const *DStyleProxy::DonneNomProprietePossedeRegleTexteRiche() { return "DStyleProxyTexteRiche"; }
char const *DStyleProxy::DonneNomStyleBoutonsStyleHomographes() { return "DStyleProxyBoutonsStyleHomographes"; }
char const *DStyleProxy::DonneNomStyleComboBoxSansFrame() { return "DStyleProxyComboBoxSansFrame"; }
char const *DStyleProxy::DonneNomStyleCouleurBordure() { return "DonneNomStyleCouleurBordure"; }
char const *DStyleProxy::DonneNomStyleDesactiveBevelBouton() { return "DStyleProxyBtnSansBevel"; }
char const *DStyleProxy::DonneNomStyleDesactiveFlecheMenuBouton() { return "DStyleProxyBtnSansFlecheMenu"; }
char const *DStyleProxy::DonneNomStyleEspacementReduitCaseCochay() { return "DStyleProxyEspacementReduitCaseCochay"; }
char const *DStyleProxy::DonneNomStyleFocusSansRect() { return "DStyleProcyFocusSansRect"; }
char const *DStyleProxy::DonneNomStyleListSeparateur() { return "DonneNomStyleListSeparateur"; }
char const *DStyleProxy::DonneNomStyleSelecteurDictionnaires() { return "DStyleProxySelecteurDictionnaires"; }
char const *DStyleProxy::DonneNomStyleSelecteurGuides() { return "DStyleProxySelecteurGuides"; }

QColor DStyleProxy::DonneCouleurBoutonMouseOver() const
{
    return ThemesQt::Instance()->DonneCouleur(QStringLiteral("couleurBoutonDStyleProxyMouseOver"));
}

void DStyleProxy::polish(QWidget *widget)
{
    // The base polishes first, so that the field's palette update comes after whatever the base
    // has changed.
    QProxyStyle::polish(widget);
    if (auto *champ = qobject_cast<DLineEdit *>(widget))
        champ->MetsAJourPalette();
}

int DStyleProxy::styleHint(StyleHint hint, QStyleOption const *option, QWidget const *widget,
                           QStyleHintReturn *returnData) const
{
    if (hint == SH_Menu_Scrollable && ProprieteVraie(widget, DonneNomAttributPourStyleScrolling()))
        return 1;
    // Zero makes a combo box open a drop-down list; Fusion would ask for a menu-like popup when
    // the box is not editable.
    if (hint == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

int DStyleProxy::pixelMetric(PixelMetric metric, QStyleOption const *option, QWidget const *widget) const
{
    // Without a widget there is no property to read, so the base's value goes out unchanged.
    if (widget == nullptr)
        return QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing: {
        int valeur = QProxyStyle::pixelMetric(metric, option, widget);
        if (!ProprieteVraie(widget, DonneNomAttributPourStyle()))
            return valeur;
        // Halved before the scaling and in whole numbers: a spacing of 7 becomes 3.
        if (metric == PM_CheckBoxLabelSpacing && ProprieteVraie(widget, DonneNomStyleEspacementReduitCaseCochay()))
            valeur /= 2;
        double const modulateur = RoutinesGeneralesQt::ModulateurFont::Instance()->DonneModulateurEffectif();
        // Written as a negation so that NaN is caught along with zero and negative factors, none
        // of which can serve as a divisor for a size.
        if (!(modulateur > 0))
            return valeur;
        // The fraction is cut, not rounded: 20 with a factor of 1.5 gives 13, and with 1.25 gives
        // 16.
        return static_cast<int>(valeur / modulateur);
    }
    case PM_ButtonShiftHorizontal:
        // On a widget a pressed button's content does not move sideways; the vertical shift is
        // dropped only where the property asks for it.
        return 0;
    case PM_ButtonShiftVertical:
        if (ProprieteVraie(widget, DonneNomAttributStyleBoutonSansDecalage()))
            return 0;
        break;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QRect DStyleProxy::subControlRect(ComplexControl control, QStyleOptionComplex const *option, SubControl sc,
                                  QWidget const *widget) const
{
    if (option == nullptr)
        return QRect();
    if (control == CC_ComboBox && ProprieteVraie(widget, DonneNomAttributStyleComboBoxSansFleche())) {
        if (sc == SC_ComboBoxArrow)
            return QRect();
        if (sc == SC_ComboBoxEditField) {
            QRect champ = QProxyStyle::subControlRect(control, option, sc, widget);
            // Asked of the base and not of this method, which answers an empty rectangle for the
            // arrow and would add nothing to the field.
            QRect const fleche = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
            // The field takes over the arrow's width: one that ends at 95 beside an arrow 20 wide
            // now ends at 115.
            champ.setRight(champ.right() + fleche.width());
            return champ;
        }
    }
    return QProxyStyle::subControlRect(control, option, sc, widget);
}

QRect DStyleProxy::subElementRect(SubElement element, QStyleOption const *option, QWidget const *widget) const
{
    if (option == nullptr)
        return QRect();
    switch (element) {
    case SE_ItemViewItemCheckIndicator:
        if (auto const *vue = qstyleoption_cast<QStyleOptionViewItem const *>(option)) {
            QRect r = QProxyStyle::subElementRect(element, option, widget);
            // A box without text is centred in its cell: in a cell that starts at 10 and is 100
            // wide, a box 16 wide moves to 10 + (100 - 16) / 2 = 52. Beside a text it keeps the
            // base's place.
            if (vue->text.isEmpty() && (vue->features & QStyleOptionViewItem::HasCheckIndicator))
                r.moveLeft(vue->rect.left() + (vue->rect.width() - r.width()) / 2);
            return r;
        }
        break;
    case SE_ItemViewItemDecoration:
        if (widget != nullptr && widget->inherits("QTableView")) {
            if (auto const *vue = qstyleoption_cast<QStyleOptionViewItem const *>(option)) {
                // The option is const, so a copy carries the shift. Only the left edge moves by
                // one pixel; the right edge stays.
                QStyleOptionViewItem copie(*vue);
                copie.rect.setLeft(copie.rect.left() + 1);
                return QProxyStyle::subElementRect(element, &copie, widget);
            }
        }
        break;
    case SE_LineEditContents:
        if (option != nullptr)
            return option->rect.adjusted(4, 0, -4, 0);
        break;
    default:
        break;
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

// Starts from the base's size and corrects it by kind. The order counts: a widget marked for
// scrolling leaves with its height capped before the menu bar and item corrections are reached.
QSize DStyleProxy::sizeFromContents(ContentsType type, QStyleOption const *option, QSize const &contentsSize,
                                    QWidget const *widget) const
{
    if (option == nullptr)
        return contentsSize;
    QSize taille = QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
    if (type == CT_MenuItem && ProprieteVraie(widget, DonneNomProprietePossedeRegleTexteRiche())) {
        auto const *item = qstyleoption_cast<QStyleOptionMenuItem const *>(option);
        UniChaine const texte = item != nullptr ? UniChaine(item->text) : UniChaine();
        // The property test above has already shown that the widget exists, so its font can be
        // read when the option is not a menu item's.
        QFont const police = item != nullptr ? item->font : widget->font();
        TableReglesBalises const regles = DonneInterpreteurPourContexte(DonneContexte(option), widget);
        if (texte.Longueur() <= texte_riche_style::kLongueurMaxTexteRiche && texte_riche_style::ContientBaliseConnue(texte, regles)) {
            if (documentMesureMenu == nullptr)
                documentMesureMenu = new style_interne::DocumentTexteStyle();
            documentMesureMenu->PrendsHtml(texte_riche_style::InterpretePourAffichage(texte, regles), police);
            // The laid-out width replaces the base's, since a tag takes no room once it is
            // interpreted.
            taille.setWidth(documentMesureMenu->DonneLargeurNaturelle() + 71);
        } else {
            labelElision->PrendsTexte(texte, true);
            labelElision->AjusteElision(labelElision->size());
            QFontMetrics const mesures(police);
            // Swaps the font's measure of the text for the label's: a base width of 120, with 60
            // from the font and 66 from the label, gives 126.
            taille.setWidth(taille.width() + labelElision->DonneLongueurLigne() - mesures.boundingRect(texte).width());
        }
    }
    if (ProprieteVraie(widget, DonneNomAttributPourStyleScrolling())) {
        taille.setHeight(qMin(taille.height(), widget->maximumHeight()));
        return taille;
    }
    // Computed from the contents and not from the base's answer: 60 by 16 becomes 86 by 29.
    if (type == CT_MenuBarItem)
        return contentsSize + QSize(26, 13);
    if (type == CT_ItemViewItem) {
        if (auto const *vue = qstyleoption_cast<QStyleOptionViewItem const *>(option); vue != nullptr && vue->icon.isNull())
            taille.setHeight(taille.height() + 4);
    }
    return taille;
}

// Rich text.

TableReglesBalises DStyleProxy::DonneReglesDeBase()
{
    // The lambda runs at the first call only, and later calls return a copy of the finished table.
    // Keys are tag names without brackets; each rule is made from an opening and a closing text,
    // and the line break closes with nothing.
    static TableReglesBalises const base = [] {
        TableReglesBalises t;
        t[UniChaine(u"br/")] =
            InterpreteurChaineSemantique::CreeFonctionRemplacerBalisesAvecTexte(UniChaine(u"<br>"), UniChaine());
        for (char16_t const *nom : {u"i", u"b", u"sup"}) {
            QString const n = QString::fromUtf16(nom);
            t[UniChaine(nom)] = InterpreteurChaineSemantique::CreeFonctionRemplacerBalisesAvecTexte(
                UniChaine(QStringLiteral("<%1>").arg(n)), UniChaine(QStringLiteral("</%1>").arg(n)));
        }
        return t;
    }();
    return base;
}

eContextePourStyle DStyleProxy::DonneContexte(QStyleOption const *option)
{
    if (option == nullptr)
        return eContexteNormal;
    bool const itemMenu = qstyleoption_cast<QStyleOptionMenuItem const *>(option) != nullptr;
    // Selection is tested before hover, so an item that is both counts as selected. A menu item
    // that is only hovered stays in the normal context.
    if (option->state & State_Selected)
        return itemMenu ? eContexteItemMenuSelectionne : eContexteSelection;
    if ((option->state & State_MouseOver) && !itemMenu)
        return eContexteSurvol;
    return eContexteNormal;
}

// Without a widget the base rules apply; with a widget whose property is missing or of a foreign
// type the table is empty. A context absent from the map also gives an empty table, with no
// fallback on the normal context's rules.
TableReglesBalises DStyleProxy::DonneInterpreteurPourContexte(eContextePourStyle contexte, QWidget const *widget) const
{
    if (widget == nullptr)
        return DonneReglesDeBase();
    QVariant const valeur = widget->property(DonneNomProprieteEnsembleReglesTexteRiche());
    if (!valeur.isValid())
        return {};
    QMetaType const type = QMetaType::fromType<MapDeRegles>();
    MapDeRegles regles;
    if (valeur.metaType() == type)
        regles = valeur.value<MapDeRegles>();
    else if (valeur.canConvert(type))
        regles = valeur.value<MapDeRegles>();
    else
        return {};
    auto const it = regles.constFind(contexte);
    return it != regles.constEnd() ? it.value() : TableReglesBalises();
}

// Returns false when it has drawn nothing, so that the caller can draw the text plainly. Forcing
// skips both the length limit and the search for a known tag.
bool DStyleProxy::DessinerTexteRiche(QPainter *painter, UniChaine const &texte, QRect const &rect, bool actif,
                                     QPalette const &palette, int dx, int dy, eContextePourStyle contexte,
                                     Qt::Alignment alignement, QWidget const *widget, bool force) const
{
    if (painter == nullptr)
        return false;
    TableReglesBalises const regles = DonneInterpreteurPourContexte(contexte, widget);
    if (!force && (texte.Longueur() > texte_riche_style::kLongueurMaxTexteRiche || !texte_riche_style::ContientBaliseConnue(texte, regles)))
        return false;
    if (documentRendu == nullptr)
        documentRendu = new style_interne::DocumentTexteStyle();
    // A huge text is not interpreted (the base style draws it, unless forced).
    QString const html = texte_riche_style::InterpretePourAffichage(texte, regles);
    painter->save();
    painter->translate(dx, dy);
    painter->setBrush(Qt::transparent);
    documentRendu->PrendsHtml(html, painter->font());
    // The mask keeps Qt's alignment bits; higher text flags that a caller passes along, such as
    // TextWordWrap (0x1000), are dropped.
    documentRendu->Dessine(painter, rect, palette, actif, alignement & Qt::Alignment(0x1FF));
    painter->restore();
    return true;
}

DStyleProxy::ChainesItemMenu DStyleProxy::DonneChainesDansItemMenu(QStyleOptionMenuItem const &option) const
{
    ChainesItemMenu chaines;
    // Only the first tab splits: a second one stays in the shortcut part. Without a tab the whole
    // text is the label and the shortcut is empty.
    qsizetype const tab = option.text.indexOf(u'\t');
    if (tab < 0) {
        chaines.libelle = UniChaine(option.text);
    } else {
        chaines.libelle = UniChaine(option.text.left(tab));
        chaines.raccourci = UniChaine(option.text.mid(tab + 1));
    }
    return chaines;
}

// Draws the item in two passes. For "Ouvrir", a tab and "Ctrl+O", the base receives only the tab
// and "Ctrl+O" and paints the item without its label; the label is then laid over it, 32 pixels
// in, or 4 when the check column is left out.
void DStyleProxy::DessineItemMenuRiche(QStyleOptionMenuItem const &option, QPainter *painter,
                                       QWidget const *widget) const
{
    QStyleOptionMenuItem copie(option);
    int decalage = 32;
    if (ProprieteVraie(widget, DonneNomAttributMenuCochableSansLaSectionACocher())) {
        copie.checkType = QStyleOptionMenuItem::NotCheckable;
        decalage = 4;
    }
    ChainesItemMenu const chaines = DonneChainesDansItemMenu(option);
    copie.text = chaines.raccourci.EstVide() ? QString() : QStringLiteral("\t") + QString(chaines.raccourci);
    QProxyStyle::drawControl(CE_MenuItem, &copie, painter, widget);
    // Forced, because the base was given no label: a refusal of a long or untagged text would
    // leave the item without its name.
    DessinerTexteRiche(painter, chaines.libelle, option.rect, true, option.palette, decalage, 0,
                       DonneContexte(&option), Qt::AlignLeft | Qt::AlignVCenter, widget, true);
}
