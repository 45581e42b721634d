/*
 * A row of checkable buttons is built from a list of records, and their clicks become two signals.
 * Remplis creates the buttons, puts them in the chevron frame and in a button group, and ties each
 * to the frame's signal that swaps the long and short forms. A click comes back through the group
 * to PriseHomographeCliquay, which tells a record from the language link by its id. Remplis only
 * adds and reads the multilingual flag as it runs: call Vide and MetsMultilingue before it, and
 * MetsAJourVisibilite after it.
 */
#include "Quorvel/library-window/DBarreHomographes.h"

#include <QAction>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>

#include "Quorvel/application-core/FabriqueAccessibilite.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/dictionaries/MotResultatDictionnaire.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/composites/DFrameChevronnable.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/style/DStyleProxy.h"

namespace {

constexpr int kPoliceExposants = 25;

// Style sheet rules that depend on a dynamic property are matched when a widget is polished;
// without this, changing the property would leave the old look.
void Repolis(QWidget *w)
{
    w->style()->unpolish(w);
    w->style()->polish(w);
}

// {1}: the number of results in the other language.
constexpr ChaineLocalisablePluriel kLienAnglais("Aussi {1} résultat en anglais...", "Aussi {1} résultats en anglais...",
                                                "Barre des homographes", "Quorvel");
constexpr ChaineLocalisablePluriel kLienFrancais("Aussi {1} résultat en français...",
                                                 "Aussi {1} résultats en français...", "Barre des homographes",
                                                 "Quorvel");

QAccessibleInterface *CreeAccessibleBarre(QWidget *widget) { return new DBarreHomographesAccessible(widget); }

} // namespace

// ---- DWidgetChevronnable ----

DWidgetChevronnable::DWidgetChevronnable(QWidget *parent) : IWidgetChevronnable(parent)
{
    bouton = new QPushButton(this);
    bouton->setCheckable(true);
    bouton->setCursor(Qt::PointingHandCursor);
}

DWidgetChevronnable::~DWidgetChevronnable() = default;

// The checked state is copied once, at creation: an action kept longer does not follow the button.
QAction *DWidgetChevronnable::DonneQAction()
{
    auto *const action = new QAction(DonneTitre(), nullptr);
    action->setCheckable(true);
    action->setChecked(bouton->isChecked());
    // triggered comes from the user's choice and not from setChecked, so copying the state above
    // clicks nothing.
    connect(action, &QAction::triggered, this, &DWidgetChevronnable::PriseExecuteAction);
    return action;
}

// A real click, so that a choice in the menu takes the same path as the mouse: check, group, then
// the bar's signal.
void DWidgetChevronnable::PriseExecuteAction() { bouton->click(); }

// A QWidget subclass does not draw its style sheet background by itself; this primitive does it.
void DWidgetChevronnable::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter peintre(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &peintre, this);
}

// ---- DBoutonHomographe ----

DBoutonHomographe::DBoutonHomographe(QString const &texteLong, QString const &texteCourt, QWidget *barre)
    : DWidgetChevronnable(barre)
{
    this->texteLong = texteLong;
    this->texteCourt = texteCourt;
    auto *const disposition = new QHBoxLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(disposition);
    disposition->addWidget(bouton);
    bouton->setContentsMargins(0, 0, 0, 0);
    bouton->setObjectName(QStringLiteral("BoutonHomographes"));
    bouton->setProperty(DStyleProxy::DonneNomStyleDesactiveBevelBouton(), true);
    bouton->installEventFilter(this);
    // The button has no text of its own to give a useful width hint; its width is set by
    // AfficheFormeLongue and AfficheFormeCourte.
    bouton->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    // This layout must exist before CreeLabels is called, which adds the labels to it.
    dispositionBouton = new QHBoxLayout(bouton);
    RoutinesGeneralesQt::EnleveMargesDuLayout(dispositionBouton);
    dispositionBouton->setContentsMargins(5, 0, 5, 0);
    QStringList const morceauxLongs = DecoupeTexte(texteLong);
    // The labels of both forms live in the one layout from the start, all hidden. Hidden widgets
    // take no room there, so changing form is a matter of showing one set and hiding the other.
    labelsLongs = CreeLabels(morceauxLongs);
    tailleLongue = QSize(CalculeLargeur(morceauxLongs), bouton->height());
    QStringList const morceauxCourts = DecoupeTexte(texteCourt);
    labelsCourts = CreeLabels(morceauxCourts);
    tailleCourte = QSize(CalculeLargeur(morceauxCourts), bouton->height());
    connect(bouton, &QPushButton::toggled, this, &DBoutonHomographe::PriseSelectionLabel);
}

DBoutonHomographe::~DBoutonHomographe()
{
    // The filter comes off first, so that no event of the button's destruction reaches
    // eventFilter. The labels are children of the button and go with it.
    bouton->removeEventFilter(this);
    delete bouton;
    bouton = nullptr;
}

// "a<sup>1</sup>, nom" gives "a", "<sup>1</sup>" and ", nom". A text without superscript comes
// back as a single piece, and one that begins with a superscript gives an empty first piece.
QStringList DBoutonHomographe::DecoupeTexte(QString texte)
{
    QStringList morceaux;
    QString const ouvre = QStringLiteral("<sup>");
    QString const ferme = QStringLiteral("</sup>");
    qsizetype a = texte.indexOf(ouvre);
    qsizetype b = texte.lastIndexOf(ferme);
    // Requiring the last closing tag to lie after the first opening one ensures that a closing tag
    // remains once the front is cut off. An unclosed "<sup>" therefore ends the loop and stays in
    // the last piece.
    while (a >= 0 && b >= 0 && a < b) {
        morceaux << texte.left(a);
        texte.remove(0, a);
        qsizetype const fin = texte.indexOf(ferme) + ferme.size();
        morceaux << texte.left(fin);
        texte.remove(0, fin);
        a = texte.indexOf(ouvre);
        b = texte.lastIndexOf(ferme);
    }
    morceaux << texte;
    return morceaux;
}

// Only a whole superscript group takes the font from the preferences; without preferences it falls
// back to the widget's own, like the other pieces.
QFont DBoutonHomographe::PolicePour(QString const &morceau) const
{
    if (morceau.contains(QStringLiteral("<sup>")) && morceau.contains(QStringLiteral("</sup>")))
        if (PrefsQt *const prefs = PrefsQt::InstanceSiExiste())
            return prefs->DonnePolice(kPoliceExposants);
    return font();
}

QList<QLabel *> DBoutonHomographe::CreeLabels(QStringList const &morceaux)
{
    QList<QLabel *> labels;
    for (QString const &morceau : morceaux) {
        auto *const label = new QLabel(bouton);
        label->setMargin(0);
        label->setFont(PolicePour(morceau));
        label->setContentsMargins(0, 0, 0, 0);
        label->setAttribute(Qt::WA_TranslucentBackground);
        // The labels cover the button: they let the mouse through so that clicks and hovering
        // reach it.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setObjectName(QStringLiteral("LabelHomographes"));
        label->setTextFormat(Qt::AutoText);
        label->setText(morceau);
        label->hide();
        labels << label;
        dispositionBouton->addWidget(label);
    }
    return labels;
}

// Widths are measured in a document because plain font metrics would count the tags as text. Each
// piece is truncated to a whole number and added to a base of 15: pieces of 20.7 and 6.4 give 15 +
// 20 + 6 = 41. The fonts must be those CreeLabels uses, hence the shared PolicePour.
int DBoutonHomographe::CalculeLargeur(QStringList const &morceaux) const
{
    int largeur = 15;
    for (QString const &morceau : morceaux) {
        QTextDocument document;
        document.setDefaultFont(PolicePour(morceau));
        document.setDocumentMargin(0);
        document.setHtml(morceau);
        largeur += static_cast<int>(document.idealWidth());
    }
    return largeur;
}

// Call it before a form is first shown: the width is applied only when the form changes, so a
// later call would enlarge the stored sizes without widening the button. An icon 5 wide adds 5 + 5
// = 10 to both forms.
void DBoutonHomographe::AjouteIcone(QIcon const &icone, QSize taille)
{
    puce = new QLabel(bouton);
    puce->setMargin(0);
    puce->setFixedWidth(taille.width());
    puce->setAttribute(Qt::WA_TranslucentBackground);
    puce->setAttribute(Qt::WA_TransparentForMouseEvents);
    puce->setPixmap(icone.pixmap(taille, QIcon::Normal, QIcon::Off));
    dispositionBouton->insertWidget(0, puce);
    // Inserted at 1, between the icon just put at 0 and the labels of both forms.
    dispositionBouton->insertItem(1, new QSpacerItem(5, 0, QSizePolicy::Maximum, QSizePolicy::Fixed));
    taillePuce = taille;
    tailleLongue.rwidth() += taille.width() + 5;
    tailleCourte.rwidth() += taille.width() + 5;
}

void DBoutonHomographe::AfficheFormeLongue()
{
    // formeCourte is false from the start, while all labels are still hidden; formeChoisie tells
    // that state from a long form really shown, so the first call is not skipped.
    if (formeChoisie && !formeCourte)
        return;
    formeChoisie = true;
    formeCourte = false;
    bouton->setFixedWidth(tailleLongue.width());
    for (QLabel *l : labelsLongs)
        l->show();
    for (QLabel *l : labelsCourts)
        l->hide();
}

void DBoutonHomographe::AfficheFormeCourte()
{
    if (formeChoisie && formeCourte)
        return;
    formeChoisie = true;
    formeCourte = true;
    bouton->setFixedWidth(tailleCourte.width());
    for (QLabel *l : labelsCourts)
        l->show();
    for (QLabel *l : labelsLongs)
        l->hide();
}

void DBoutonHomographe::PriseChangeForme(int forme)
{
    if (forme)
        AfficheFormeLongue();
    else
        AfficheFormeCourte();
}

void DBoutonHomographe::PriseSelectionLabel(bool selectionne)
{
    // Both sets are marked, the hidden one too, so that a change of form shows the right state at
    // once. eventFilter does the same for hovering.
    for (QList<QLabel *> const *liste : {&labelsCourts, &labelsLongs})
        for (QLabel *l : *liste) {
            l->setProperty("selectionnay", selectionne);
            Repolis(l);
        }
}

bool DBoutonHomographe::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet == bouton && (evenement->type() == QEvent::HoverEnter || evenement->type() == QEvent::HoverLeave)) {
        bool const survol = evenement->type() == QEvent::HoverEnter;
        for (QList<QLabel *> const *liste : {&labelsLongs, &labelsCourts})
            for (QLabel *l : *liste) {
                l->setProperty("hover", survol);
                Repolis(l);
            }
    }
    // The events are only observed: the button still handles them for its own look.
    return false;
}

// ---- DBoutonLienHomographe ----

DBoutonLienHomographe::DBoutonLienHomographe(QString const &texte, QWidget *barre) : DWidgetChevronnable(barre)
{
    // Both forms share one text, so the link asks for the same width whether the bar is compact or
    // not.
    texteLong = texte;
    texteCourt = texte;
    // Set before the measuring below, which reads the font the button inherits from this widget.
    setFont(barre ? barre->font() : font());
    auto *const disposition = new QHBoxLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(disposition);
    disposition->addItem(new QSpacerItem(4, 0, QSizePolicy::Maximum, QSizePolicy::Fixed));
    disposition->addWidget(bouton);
    bouton->setObjectName(QStringLiteral("LienHomographes"));
    bouton->setText(texte);
    QFontMetrics const mesures(bouton->font());
    QSize const taille(mesures.boundingRect(texte).width(), mesures.height());
    tailleLongue = taille;
    tailleCourte = taille;
}

DBoutonLienHomographe::~DBoutonLienHomographe() = default;

void DBoutonLienHomographe::PriseChangeForme(int forme)
{
    formeCourte = forme == 0;
    bouton->setText(formeCourte ? texteCourt : texteLong);
}

// ---- DBarreHomographes ----

DBarreHomographes::DBarreHomographes(QWidget *parent) : QFrame(parent), groupe(std::make_unique<QButtonGroup>())
{
    setObjectName(QStringLiteral("BarreHomographes"));
    auto *const disposition = new QHBoxLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(disposition);
    disposition->setContentsMargins(10, 0, 4, 0);
    frame = new DFrameChevronnable(this);
    frame->setSpacing(0);
    frame->setVisible(true);
    disposition->addWidget(frame);
    puceDicoPerso = QIcon(QStringLiteral(":/Images/puceDicoPerso.png"));
    puceDicoPerso.addFile(QStringLiteral(":/Images/puceDicoPersoBlanc.png"), QSize(5, 5), QIcon::Active, QIcon::On);
    connect(groupe.get(), &QButtonGroup::buttonClicked, this, &DBarreHomographes::PriseHomographeCliquay);
    EnregistreInterfaceAccessible(QStringLiteral("DBarreHomographes"), &CreeAccessibleBarre);
}

DBarreHomographes::~DBarreHomographes()
{
    // The group, a member, is destroyed before the buttons, which are child widgets; emptying it
    // first leaves no button tied to it.
    VideGroupe();
}

void DBarreHomographes::VideGroupe()
{
    // buttons() returns its own list, so removing from the group does not disturb the loop.
    for (QAbstractButton *b : groupe->buttons())
        groupe->removeButton(b);
}

void DBarreHomographes::Vide()
{
    VideGroupe();
    frame->Vide();
    nbWidgets = 0;
}

// A button's id is the record's place in the whole list, not its rank among the buttons. For
// French, French / English / French gives buttons 0 and 2, so the index signalled can be used on
// the caller's list as it is.
void DBarreHomographes::Remplis(std::vector<Dictionnaire::MotResultat const *> const &liste, eLangue langue)
{
    int nbBoutons = 0;
    for (std::size_t i = 0; i < liste.size(); ++i) {
        Dictionnaire::MotResultat const *const r = liste[i];
        // Null records, records without a result and those of another language get no button, but
        // still take up an id.
        if (!r || !r->motResultat || r->motResultat->DonneLangue() != langue)
            continue;
        QString const texte = r->texte;
        auto *const b = new DBoutonHomographe(texte + QStringLiteral(", ") + QString(r->categorieLongue),
                                              texte + QStringLiteral(", ") + QString(r->categorieCourte), this);
        connect(frame, &DFrameChevronnable::SignalChangeForme, b, &DBoutonHomographe::PriseChangeForme);
        if (r->motResultat->VientDeDicoPerso())
            b->AjouteIcone(puceDicoPerso, QSize(5, 5));
        b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);
        frame->addWidget(b, 0);
        ++nbWidgets;
        ++nbBoutons;
        groupe->addButton(b->DonneBouton(), static_cast<int>(i));
    }
    if (groupe->buttons().size() == 1) {
        // A single homograph of the language has nothing to choose between.
        VideGroupe();
        frame->Vide();
        nbWidgets = 0;
    }
    // nbBoutons still counts a lone record whose button has just been removed: one French and
    // three English records leave 4 - 1 = 3 for the link.
    int const autres = static_cast<int>(liste.size()) - nbBoutons;
    if (autres <= 0 || !multilingue) {
        frame->addSpacer();
        return;
    }
    // The text names the other language: English in a French window, French in any other. The
    // count chooses between singular and plural, and its digits replace {1} just below.
    QString texte = UniChaine(LocalisateurContextuel(langue == eLangue::Francais ? kLienAnglais : kLienFrancais,
                                                     static_cast<uint64_t>(autres), *ContexteLocalisationQuorvel(),
                                                     Traductions::DonneLocalePourApplicationCourante()));
    texte.replace(QStringLiteral("{1}"), QString::number(autres));
    auto *const lien = new DBoutonLienHomographe(texte, this);
    connect(frame, &DFrameChevronnable::SignalChangeForme, lien, &DBoutonLienHomographe::PriseChangeForme);
    lien->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    frame->addSpacer();
    frame->addWidget(lien, 0);
    ++nbWidgets;
    // A negative id cannot meet a list position, and it avoids -1, by which QButtonGroup means "no
    // id".
    groupe->addButton(lien->DonneBouton(), kIdLien);
}

// toggle checks the button without a click, so SignalHomographeSelectionnay is not sent back to
// the caller. In an exclusive group, the default, the button already checked stays checked.
void DBarreHomographes::Selectionne(int index)
{
    if (QAbstractButton *const b = groupe->button(index))
        b->toggle();
}

void DBarreHomographes::MetsAJourVisibilite() { setVisible(nbWidgets != 0); }

void DBarreHomographes::PriseHomographeCliquay(QAbstractButton *bouton)
{
    int const id = groupe->id(bouton);
    if (id == kIdLien)
        emit SignalChangeLangue();
    else
        emit SignalHomographeSelectionnay(id);
}

// ---- DBarreHomographesAccessible ----

DBarreHomographesAccessible::DBarreHomographesAccessible(QWidget *widget)
    : QAccessibleWidget(widget, QAccessible::Client, QString())
{
}

// A name set on the widget itself wins; the default stands in only for a missing name, and the
// other kinds of text are left as they are.
QString DBarreHomographesAccessible::text(QAccessible::Text t) const
{
    QString const propre = QAccessibleWidget::text(t);
    if (propre.isEmpty() && t == QAccessible::Name)
        return QCoreApplication::translate("Quorvel", "Barre des homographes");
    return propre;
}
